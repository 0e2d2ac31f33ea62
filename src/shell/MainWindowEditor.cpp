// The text editor the stage tools open over the description list, with BtnSync
// as its save button, and the description list's height.
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include "platform/TextCodec.h"
#include "shell/MainWindow.h"

namespace ralvio {

namespace {

// BtnSync's caption while no text is edited.
constexpr const char* kIdleSaveCaption = "Service";

}  // namespace

// Without a height the list reaches the bottom of the client area: with a client height of 600 and
// the list at y 200 it becomes 400 high. The width stays as it is.
void MainWindow::setDescriptionListHeight(std::optional<int> height) {
    QListWidget* list = ui_.descriptionList;
    list->resize(list->width(), height.value_or(clientSize().height() - list->y()));
}

void MainWindow::placeTextEditor() {
    if (!ui_.textEditor) return;
    const QListWidget* list = ui_.descriptionList;
    // Covers the list's column with 5 pixels free above and below: a client height of 600 gives an
    // editor 590 high. Without an open editor the method returns before this.
    ui_.textEditor->setGeometry(list->x(), 5, list->width(), clientSize().height() - 10);
}

void MainWindow::openTextEditor(const std::vector<std::string>& lines, const std::string& saveCaption) {
    // At most one editor exists: text still open from an earlier call is dropped unsaved, and
    // deleting null does nothing.
    delete ui_.textEditor;
    auto* editor = new QPlainTextEdit(centralWidget());
    editor->setObjectName("TextEditor");
    editor->setLineWrapMode(QPlainTextEdit::NoWrap);
    editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    editor->setPlainText(TextCodec::fromWindows1252(lines).join(QChar('\n')));
    ui_.textEditor = editor;
    placeTextEditor();
    editor->show();
    editor->raise();
    editor->setFocus();
    ui_.syncButton->setText(QString::fromStdString(saveCaption));
    ui_.syncButton->show();
}

std::vector<std::string> MainWindow::textEditorLines() const {
    std::vector<std::string> lines;
    if (!ui_.textEditor) return lines;
    const QString text = ui_.textEditor->toPlainText();
    // Splitting an empty text would give one empty line, so it is caught here and yields no lines,
    // the same result as with no editor open.
    if (text.isEmpty()) return lines;
    for (const QString& line : text.split(QChar('\n'))) lines.push_back(TextCodec::toWindows1252(line));
    return lines;
}

void MainWindow::closeTextEditor() {
    delete ui_.textEditor;
    ui_.textEditor = nullptr;
    ui_.syncButton->hide();
    ui_.syncButton->setText(kIdleSaveCaption);
}

}  // namespace ralvio
