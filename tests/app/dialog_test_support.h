// Small helpers shared by the tests of the dialogs' safety.
#pragma once

#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <filesystem>
#include <set>
#include <string>

#include "tests/app/gui_test_support.h"

// Every path below `dir`, with its size for files.
inline std::set<std::string> Listing(const std::filesystem::path& dir) {
    std::set<std::string> entries;
    if (!std::filesystem::exists(dir)) return entries;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir)) {
        std::string entry = e.path().string();
        if (e.is_regular_file()) entry.append(" ").append(std::to_string(e.file_size()));
        entries.insert(std::move(entry));
    }
    return entries;
}

// The save dialog's file name field.
inline QLineEdit* FileNameEdit(QWidget* dialog) {
    auto* files = qobject_cast<QFileDialog*>(dialog);
    return files ? files->findChild<QLineEdit*>("fileNameEdit") : nullptr;
}

// Goes through steps 1 and 2 with the given options.
inline void ToStepThree(TForm1* form, int typeNo, int youbiNo, int memoranNo) {
    form->nen->SetText("2025");
    form->tuki->SetText("10");
    QTest::mouseClick(form->tugi0->Widget(), Qt::LeftButton);
    for (TControl* c : {static_cast<TControl*>(form->type[typeNo]),
                        static_cast<TControl*>(form->youbi[youbiNo]),
                        static_cast<TControl*>(form->memoran[memoranNo]),
                        static_cast<TControl*>(form->tugi1)})
        QTest::mouseClick(c->Widget(), Qt::LeftButton);
}
