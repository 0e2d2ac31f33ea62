/*
 * Shows one import step at a time in a QProgressDialog, whose int range is fitted to 64-bit counts
 * by a divisor chosen in start().
 */
#include "import/recorder/ImportProgressDialog.h"

#include <QProgressDialog>
#include <limits>

namespace ralvio::Import {

ImportProgressDialog::ImportProgressDialog(QWidget* parent) : parent_(parent) {}

ImportProgressDialog::~ImportProgressDialog() {
    finish();
}

int ImportProgressDialog::scaled(int64_t parts) const {
    return static_cast<int>(parts / divisor_);
}

void ImportProgressDialog::start(const std::string& label, int64_t total) {
    finish();
    // Totals below the int maximum keep divisor 1; 5000000000 gets 3 and counts to 1666666666.
    divisor_ = total / std::numeric_limits<int>::max() + 1;
    // At least 1, since a range of 0 to 0 would show a busy indicator.
    dialog_ = new QProgressDialog(QString::fromStdString(label), QStringLiteral("Cancel"), 0,
                                  std::max(1, scaled(total)), parent_);
    dialog_->setObjectName(kObjectName);
    dialog_->setWindowModality(Qt::WindowModal);
    dialog_->setAutoClose(false);
    dialog_->setAutoReset(false);
    dialog_->setMinimumDuration(kMinimumDurationMs);
    dialog_->setValue(0);
}

bool ImportProgressDialog::advance(int64_t done) {
    // The QPointer is also null once the parent has deleted the dialog.
    if (!dialog_) return true;
    // A modal dialog handles its events here, the Cancel button's among them.
    dialog_->setValue(std::min(scaled(done), dialog_->maximum()));
    return !dialog_->wasCanceled();
}

void ImportProgressDialog::finish() {
    delete dialog_.data();
    dialog_ = nullptr;
}

}  // namespace ralvio::Import
