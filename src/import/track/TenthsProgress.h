#pragma once
// Progress for the command line: a report as each tenth of a step is reached.
#include <functional>
#include <string>

#include "import/recorder/ImportProgress.h"

namespace ralvio::Import {

// Calls `tenth` with 1, 2, ... 10 as each tenth of a step is done, every tenth
// once even when an advance skips over several; never cancels.
class TenthsProgress : public ImportProgress {
public:
    explicit TenthsProgress(std::function<void(int tenths)> tenth) : tenth_(std::move(tenth)) {}

    void start(const std::string& label, int64_t total) override;
    bool advance(int64_t done) override;
    void finish() override {}

private:
    std::function<void(int)> tenth_;
    int64_t total_ = 0;
    int reached_ = 0;
};

}  // namespace ralvio::Import
