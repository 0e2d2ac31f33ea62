#include "platform/Dialogs.h"

#include <QApplication>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>
#include <algorithm>

#include "platform/UserDialogs.h"

namespace ralvio::Dialogs {

namespace {

const QString kCaption = QStringLiteral("Ralvio");

// Room for a window manager's title: the caption in the title font, the
// buttons of the title bar (close, maximise, minimise, a menu) and the frame.
int titleBarWidthFor(const QString& caption) {
    QFont title = QApplication::font("QMdiSubWindowTitleBar");
    title.setBold(true);
    return QFontMetrics(title).horizontalAdvance(caption) + 4 * 32 + 40;
}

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
    // The caption is often the only question asked: wide enough for the title bar to
    // show it all. The box sizes itself to its layout, so the field is made wider.
    if (auto* field = box.findChild<QLineEdit*>()) {
        const int margins = box.sizeHint().width() - field->sizeHint().width();
        field->setMinimumWidth(std::max(field->sizeHint().width(), titleBarWidthFor(caption) - margins));
    }
    if (box.exec() != QDialog::Accepted) return defaultText;
    return box.textValue();
}

namespace {

class BoxDialogs : public UserDialogs {
public:
    void showMessage(const std::string& text) override { Dialogs::showMessage(QString::fromStdString(text)); }
    bool confirm(const std::string& text) override { return Dialogs::confirm(QString::fromStdString(text)); }
    std::string inputBox(const std::string& caption, const std::string& prompt,
                         const std::string& defaultText) override {
        return Dialogs::inputBox(QString::fromStdString(caption), QString::fromStdString(prompt),
                                 QString::fromStdString(defaultText))
            .toStdString();
    }
};

}  // namespace

UserDialogs& userDialogs() {
    static BoxDialogs dialogs;
    return dialogs;
}

}  // namespace ralvio::Dialogs
