#include "platform/Dialogs.h"

#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

namespace ralvio::Dialogs {

namespace {

const QString kCaption = QStringLiteral("Ralvio");

QPointer<QWidget>& parentWindow() {
    static QPointer<QWidget> parent;
    return parent;
}

}  // namespace

void setParentWindow(QWidget* parent) {
    parentWindow() = parent;
}

void showMessage(const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, kCaption, text, QMessageBox::Ok, parentWindow().data());
    box.setObjectName(QStringLiteral("MessageBox"));
    box.exec();
}

bool confirm(const QString& text) {
    QMessageBox box(QMessageBox::Question, kCaption, text, QMessageBox::Yes | QMessageBox::No,
                    parentWindow().data());
    box.setObjectName(QStringLiteral("ConfirmBox"));
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

QString inputBox(const QString& caption, const QString& prompt, const QString& defaultText) {
    QInputDialog box(parentWindow().data());
    box.setObjectName(QStringLiteral("InputBox"));
    box.setInputMode(QInputDialog::TextInput);
    box.setWindowTitle(caption);
    box.setLabelText(prompt);
    box.setTextValue(defaultText);
    if (box.exec() != QDialog::Accepted) return defaultText;
    return box.textValue();
}

}  // namespace ralvio::Dialogs
