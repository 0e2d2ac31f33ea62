#pragma once
// ImportProgress as a window: a modal progress dialog with Cancel that shows
// itself only once a step has run for half a second.
#include <QPointer>

#include "import/recorder/ImportProgress.h"

class QProgressDialog;
class QWidget;

namespace ralvio::Import {

class ImportProgressDialog : public ImportProgress {
public:
    static constexpr int kMinimumDurationMs = 500;
    static constexpr const char* kObjectName = "ImportProgress";

    explicit ImportProgressDialog(QWidget* parent);
    ~ImportProgressDialog() override;

    void start(const std::string& label, int64_t total) override;
    bool advance(int64_t done) override;
    void finish() override;

    // The dialog of the step under way (nullptr between steps).
    QProgressDialog* dialog() const { return dialog_; }

private:
    int scaled(int64_t parts) const;

    QWidget* parent_;
    QPointer<QProgressDialog> dialog_;
    int64_t divisor_ = 1;  // the dialog counts in int
};

}  // namespace ralvio::Import
