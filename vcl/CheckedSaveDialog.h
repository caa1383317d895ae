// Qt's save dialog with every refusal explained: a name that RefuseFileName
// refuses is refused with the reason shown in the dialog, which stays open
// for another name.
#pragma once

#include <QFileDialog>

class QLabel;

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
