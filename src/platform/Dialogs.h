#pragma once
// Modal message, confirmation and input boxes: each blocks until answered, so
// the command that asks goes on with the answer. Tests answer them through
// QApplication::activeModalWidget().
#include <QString>

class QWidget;

namespace ralvio {
class UserDialogs;
}

namespace ralvio::Dialogs {

void showMessage(const QString& text);
// Yes/No box; true for Yes.
bool confirm(const QString& text);
// The answer, or defaultText when cancelled.
QString inputBox(const QString& caption, const QString& prompt, const QString& defaultText);

// Parent of the boxes (the main window once it exists).
void setParentWindow(QWidget* parent);

// The same boxes for the core, with UTF-8 texts.
UserDialogs& userDialogs();

}  // namespace ralvio::Dialogs
