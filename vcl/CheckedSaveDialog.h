// Qt's save dialog with every refusal explained: a name that the folder's
// file system cannot hold, or one with control characters, is refused with
// the reason shown in the dialog, which stays open for another name.
#pragma once

#include <QFileDialog>
#include <string>

class QLabel;

// Why `path` (UTF-8, the name as it will be created) cannot be saved to, in
// Japanese; empty when nothing is wrong with the name itself.
std::string FileNameRefusal(const std::string& path);

class CheckedSaveDialog : public QFileDialog {
public:
    explicit CheckedSaveDialog(QWidget* parent);

    void accept() override;

private:
    // The reason for the name in the field, or empty.
    QString Refusal() const;
    void ShowRefusal(const QString& reason);

    QLabel* reason_;
};
