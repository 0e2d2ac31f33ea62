#pragma once
// Answers the modal dialogs the code under test shows (header only, for
// test_ui_ programs). Create it before the call that shows the dialog:
//
//     ModalAnswer answer(ModalAnswer::input("25"));
//     window.UpdateIntervalClick();
//     EXPECT_EQ(answer.last().caption, "Input image update interval (minimum 20 ms)");
//
// A timer polls QApplication::activeModalWidget() every 20 ms and applies the
// planned answers in order. While the object lives, a dialog beyond the plan is
// closed (rejected) and fails the test, so a test never hangs on a box; a planned
// answer whose dialog never comes fails the test after the timeout or at the end.
// When several are alive, the one made last answers (a test-wide ModalAnswer::none()
// guard with local answers inside it); plan several answers in one for a sequence.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <deque>
#include <initializer_list>
#include <vector>

#include "support/UiApplication.h"

namespace ralvio::test {

// What a dialog showed when it was answered.
struct SeenDialog {
    QString kind;         // "message", "input", "file" or "dialog"
    QString objectName;   // "MessageBox", "ConfirmBox", "InputBox" for the program's boxes
    QString parentName;   // objectName of the window it was shown over, "" when none
    QString caption;      // window title
    QString text;         // message box text; an input box's text as opened; a file dialog's folder
    QString prompt;       // input box label
    QStringList buttons;  // message box button texts
    QSize size;           // the box's size as shown
};

class ModalAnswer {
public:
    enum class Action { Ok, Yes, No, Cancel, Input };
    struct Step {
        Action action;
        QString text;  // for Input: typed into an input box, or the file chosen in a file dialog
    };

    static Step ok() { return {Action::Ok, {}}; }
    static Step yes() { return {Action::Yes, {}}; }
    static Step no() { return {Action::No, {}}; }
    static Step cancel() { return {Action::Cancel, {}}; }
    static Step input(const QString& text) { return {Action::Input, text}; }

    explicit ModalAnswer(Step step, int timeoutMs = 10000) : ModalAnswer({step}, timeoutMs) {}
    ModalAnswer(std::initializer_list<Step> steps, int timeoutMs = 10000)
        : ModalAnswer(std::vector<Step>(steps), timeoutMs) {}
    // The answers of a table row.
    explicit ModalAnswer(const std::vector<Step>& steps, int timeoutMs = 10000)
        : steps_(steps.begin(), steps.end()), timeoutMs_(timeoutMs) {
        uiApplication();
        live().push_back(this);
        waiting_.start();
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start();
    }
    // No dialog expected: any modal dialog is closed and fails the test.
    static ModalAnswer none() { return ModalAnswer(std::initializer_list<Step>{}); }

    ~ModalAnswer() {
        timer_.stop();
        if (answered_) answered_->removeEventFilter(&shownAgain_);
        std::erase(live(), this);
        if (!steps_.empty())
            ADD_FAILURE() << steps_.size()
                          << " planned dialog answer(s) not used; dialogs seen: " << seenList();
    }
    ModalAnswer(const ModalAnswer&) = delete;
    ModalAnswer& operator=(const ModalAnswer&) = delete;

    // Every planned answer has been given.
    bool done() const { return steps_.empty(); }
    // Runs the event loop until done (dialogs shown from timers), at most ms.
    bool waitUntilDone(int ms = 10000) {
        QElapsedTimer t;
        t.start();
        while (!done() && t.elapsed() < ms) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            QThread::msleep(5);
        }
        return done();
    }

    const std::vector<SeenDialog>& dialogs() const { return seen_; }
    // The last dialog answered; an empty record (and a failure) when there was none.
    SeenDialog last() const {
        if (seen_.empty()) {
            ADD_FAILURE() << "no dialog was shown";
            return {};
        }
        return seen_.back();
    }

private:
    static std::vector<ModalAnswer*>& live() {
        static std::vector<ModalAnswer*> answers;
        return answers;
    }

    void poll() {
        if (live().back() != this) {  // a later one answers; our wait starts when it is gone
            waiting_.restart();
            return;
        }
        QWidget* w = QApplication::activeModalWidget();
        // The dialog just answered may still be on screen at the next poll on a
        // busy machine; it is not a new one, unless it was shown again since
        // (one file dialog asked twice in a row).
        if (w && w == answered_ && !shownAgain_.shown) return;
        if (!w || !w->isVisible()) {
            if (!steps_.empty() && waiting_.elapsed() > timeoutMs_) {
                ADD_FAILURE() << "no modal dialog appeared within " << timeoutMs_ << " ms";
                steps_.clear();
            }
            return;
        }
        seen_.push_back(describe(w));
        if (answered_) answered_->removeEventFilter(&shownAgain_);
        answered_ = w;
        shownAgain_.shown = false;
        w->installEventFilter(&shownAgain_);
        waiting_.restart();
        if (steps_.empty()) {
            ADD_FAILURE() << "unexpected dialog: " << describeText(seen_.back());
            closeUnanswered(w);
            return;
        }
        const Step step = steps_.front();
        steps_.pop_front();
        apply(step, w);
    }

    static SeenDialog describe(QWidget* w) {
        SeenDialog d;
        d.kind = QStringLiteral("dialog");
        d.objectName = w->objectName();
        if (QWidget* parent = w->parentWidget()) d.parentName = parent->objectName();
        d.caption = w->windowTitle();
        d.size = w->size();
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            d.kind = QStringLiteral("message");
            d.text = box->text();
            for (QAbstractButton* b : box->buttons()) d.buttons << b->text();
        } else if (auto* input = qobject_cast<QInputDialog*>(w)) {
            d.kind = QStringLiteral("input");
            d.text = input->textValue();
            d.prompt = input->labelText();
        } else if (auto* files = qobject_cast<QFileDialog*>(w)) {
            d.kind = QStringLiteral("file");
            d.text = files->directory().absolutePath();
        }
        return d;
    }

    static std::string describeText(const SeenDialog& d) {
        return (d.kind + " \"" + d.caption + "\": \"" + d.text + "\"" +
                (d.prompt.isEmpty() ? QString() : " prompt \"" + d.prompt + "\""))
            .toStdString();
    }

    std::string seenList() const {
        std::string out = seen_.empty() ? "none" : "";
        for (const SeenDialog& d : seen_) out += (out.empty() ? "" : "; ") + describeText(d);
        return out;
    }

    static void closeUnanswered(QWidget* w) {
        if (auto* dialog = qobject_cast<QDialog*>(w))
            dialog->reject();
        else
            w->close();
        if (w->isVisible()) w->hide();
    }

    void wrongKind(const Step& step, QWidget* w) {
        static const char* names[] = {"OK", "Yes", "No", "Cancel", "Input"};
        ADD_FAILURE() << "cannot answer " << names[static_cast<int>(step.action)] << " to "
                      << describeText(seen_.back());
        closeUnanswered(w);
    }

    void apply(const Step& step, QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        auto* dialog = qobject_cast<QDialog*>(w);
        if (box) {
            QAbstractButton* button = nullptr;
            switch (step.action) {
                case Action::Ok:
                    button = box->button(QMessageBox::Ok);
                    break;
                case Action::Yes:
                    button = box->button(QMessageBox::Yes);
                    break;
                case Action::No:
                    button = box->button(QMessageBox::No);
                    break;
                case Action::Cancel:
                    button = box->button(QMessageBox::Cancel) ? box->button(QMessageBox::Cancel)
                                                              : box->escapeButton();
                    break;
                case Action::Input:
                    break;
            }
            if (button)
                button->click();
            else
                wrongKind(step, w);
            return;
        }
        if (!dialog) return wrongKind(step, w);
        switch (step.action) {
            case Action::Ok:
                dialog->accept();
                return;
            case Action::Cancel:
                dialog->reject();
                return;
            case Action::Input:
                if (auto* input = qobject_cast<QInputDialog*>(w)) {
                    input->setTextValue(step.text);
                    input->accept();
                    return;
                }
                if (auto* files = qobject_cast<QFileDialog*>(w)) {
                    files->selectFile(step.text);
                    // A shown dialog leaves its name field alone while that field has
                    // the focus, so the name is typed into it as well.
                    if (auto* name = files->findChild<QLineEdit*>("fileNameEdit")) name->setText(step.text);
                    static_cast<QDialog*>(files)->accept();  // QFileDialog::accept is protected
                    if (files->isVisible()) {  // the dialog refused the file (say, it does not exist)
                        ADD_FAILURE() << "file dialog refused " << step.text.toStdString();
                        files->reject();
                    }
                    return;
                }
                return wrongKind(step, w);
            case Action::Yes:
            case Action::No:
                return wrongKind(step, w);
        }
    }

    // Tells when the dialog last answered is shown again.
    class ShownAgain : public QObject {
    public:
        bool shown = false;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Show) shown = true;
            return false;
        }
    };

    std::deque<Step> steps_;
    int timeoutMs_;
    QTimer timer_;
    QElapsedTimer waiting_;
    std::vector<SeenDialog> seen_;
    QPointer<QWidget> answered_;
    ShownAgain shownAgain_;
};

}  // namespace ralvio::test
