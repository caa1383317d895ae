#include "vcl/CheckedSaveDialog.h"

#include <QDialogButtonBox>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QTreeView>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "rtl/FileName.h"

CheckedSaveDialog::CheckedSaveDialog(QWidget* parent) : QFileDialog(parent) {
    setOption(QFileDialog::DontUseNativeDialog);
    reason_ = new QLabel(this);
    reason_->setObjectName("refusalReason");
    reason_->setWordWrap(true);
    reason_->hide();
    if (auto* grid = qobject_cast<QGridLayout*>(layout()))
        grid->addWidget(reason_, grid->rowCount(), 0, 1, grid->columnCount());
    // The detail view's size, type and date columns take the room their text
    // needs, in any language, each time a folder's listing arrives.
    if (auto* tree = findChild<QTreeView*>("treeView")) {
        auto fit = [tree] {
            for (int column = 1; column < tree->header()->count(); ++column)
                tree->resizeColumnToContents(column);
        };
        if (auto* files = qobject_cast<QFileSystemModel*>(tree->model()))
            connect(files, &QFileSystemModel::directoryLoaded, this, fit);
        connect(this, &QFileDialog::directoryEntered, this, fit);
    }
    // Qt greys out Save for a name too long for the folder, without a word;
    // Save stays usable here, so that pressing it says why the name is refused.
    if (auto* edit = findChild<QLineEdit*>("fileNameEdit"))
        connect(edit, &QLineEdit::textChanged, this, [this] {
            ShowRefusal({});
            if (Refusal().isEmpty()) return;
            if (auto* box = findChild<QDialogButtonBox*>("buttonBox"))
                if (QPushButton* save = box->button(QDialogButtonBox::Save)) save->setEnabled(true);
        });
}

QString CheckedSaveDialog::Refusal() const {
    const QStringList files = selectedFiles();
    if (files.isEmpty()) return {};
    const std::optional<FileNameRefusal> refusal = RefuseFileName(files.front().toStdString());
    return refusal ? QString::fromStdString(RefusalMessage(*refusal)) : QString();
}

void CheckedSaveDialog::ShowRefusal(const QString& reason) {
    reason_->setText(reason);
    reason_->setVisible(!reason.isEmpty());
}

void CheckedSaveDialog::accept() {
    const QString reason = Refusal();
    if (!reason.isEmpty()) {
        ShowRefusal(reason);
        return;
    }
    QFileDialog::accept();
}
