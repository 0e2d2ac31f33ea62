#pragma once
// How a long import step tells how far it has come, and learns that the user
// cancelled it. The window shows a progress dialog with Cancel once the step
// has run for about half a second; tests answer from a script.
#include <cstdint>
#include <string>

namespace ralvio::Import {

class ImportProgress {
public:
    virtual ~ImportProgress() = default;
    // A step of `total` parts begins.
    virtual void start(const std::string& label, int64_t total) = 0;
    // `done` of the parts are done. False: the user cancelled, and the step stops.
    virtual bool advance(int64_t done) = 0;
    // The step ended, completed or not.
    virtual void finish() = 0;
};

// Runs every step to its end and shows nothing.
class NoProgress : public ImportProgress {
public:
    void start(const std::string&, int64_t) override {}
    bool advance(int64_t) override { return true; }
    void finish() override {}
};

}  // namespace ralvio::Import
