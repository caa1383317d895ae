#include "vcl/CheckedSaveDialog.h"

#include <unistd.h>

#include <QDialogButtonBox>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QTreeView>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <climits>
#include <filesystem>

#include "vcl/Utf8.h"

namespace {

// Characters that a file name must not hold: they are invisible or change how
// the name lists (line breaks, tabs, C1 controls, and the bidirectional
// controls that turn text around).
bool IsControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x061C || c == 0x200E || c == 0x200F ||
           (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

long NameMax(const std::filesystem::path& dir) {
    const long max = pathconf(dir.empty() ? "." : dir.c_str(), _PC_NAME_MAX);
    return max > 0 ? max : NAME_MAX;
}

}  // namespace

std::string FileNameRefusal(const std::string& path) {
    const std::filesystem::path p(path);
    const std::string name = p.filename().string();
    for (std::size_t at = 0; at < name.size();)
        if (IsControl(NextCodePoint(name, at)))
            return "ファイル名に制御文字（改行、タブ、文字の向きを変える記号など）は使えません";
    const long max = NameMax(p.parent_path());
    if (static_cast<long>(name.size()) > max)
        return "ファイル名が長すぎます（このフォルダーでは拡張子を含めて " + std::to_string(max) +
               " バイトまでですが、" + std::to_string(name.size()) + " バイトあります）";
    if (path.size() >= PATH_MAX) return "フォルダーを含めたパスが長すぎます";
    return {};
}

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
    return QString::fromStdString(FileNameRefusal(files.front().toStdString()));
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
