#include "vcl/Dialogs.h"

#include <QColorDialog>
#include <QFile>
#include <QFileDialog>
#include <string_view>
#include <vector>

#include "vcl/CheckedSaveDialog.h"
#include "vcl/Controls.h"
#include "vcl/JapaneseDialogs.h"

namespace {

// The window the dialog belongs to: that of the form, or other control, that
// owns it.
QWidget* DialogParent(const TComponent& dialog) {
    for (TComponent* c = dialog.Owner(); c; c = c->Owner())
        if (auto* control = dynamic_cast<TControl*>(c)) return control->Widget()->window();
    return nullptr;
}

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(separator, start)) != std::string_view::npos;
         start = at + 1)
        parts.emplace_back(text.substr(start, at - start));
    parts.emplace_back(text.substr(start));
    return parts;
}

// The texts of the filter entries, as the dialog shows them.
std::vector<std::string> FilterTexts(std::string_view filter) {
    std::vector<std::string> texts;
    const std::vector<std::string> parts = Split(filter, '|');
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) texts.push_back(parts[i]);
    return texts;
}

// The filter entries as Qt writes them: "text (pattern pattern)".
std::vector<std::string> QtNameFilters(std::string_view filter) {
    std::vector<std::string> entries;
    const std::vector<std::string> parts = Split(filter, '|');
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        std::string patterns;
        for (const std::string& pattern : Split(parts[i + 1], ';'))
            patterns += (patterns.empty() ? "" : " ") + pattern;
        entries.push_back(parts[i] + " (" + patterns + ")");
    }
    return entries;
}

}  // namespace

bool TColorDialog::Execute() {
    UseJapaneseDialogs();
    QColorDialog dialog(ToQColor(color_), DialogParent(*this));
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted) return false;
    color_ = FromQColor(dialog.selectedColor());
    return true;
}

bool TSaveDialog::Execute() {
    UseJapaneseDialogs();
    CheckedSaveDialog dialog(DialogParent(*this));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setOption(QFileDialog::HideNameFilterDetails);  // "htmlファイル", no patterns
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    QStringList filters;
    for (const std::string& entry : QtNameFilters(filter_))
        filters << QString::fromStdString(entry);
    dialog.setNameFilters(filters);
    if (filterIndex_ >= 1 && filterIndex_ <= filters.size())
        dialog.selectNameFilter(filters[filterIndex_ - 1]);
    dialog.setDefaultSuffix(QString::fromStdString(defaultExt_));
    dialog.setHistory({});
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    // The name as the file system spells it: Qt's file-name encoding turns
    // the text back into the bytes it was read from.
    fileName_ = QFile::encodeName(dialog.selectedFiles().front()).toStdString();
    // The dialog names the chosen entry by its text alone, its patterns hidden.
    const QString chosen = dialog.selectedNameFilter();
    const std::vector<std::string> texts = FilterTexts(filter_);
    for (std::size_t i = 0; i < texts.size(); ++i)
        if (chosen == QString::fromStdString(texts[i]) || chosen == filters.value(static_cast<qsizetype>(i)))
            filterIndex_ = static_cast<int>(i) + 1;
    return true;
}
