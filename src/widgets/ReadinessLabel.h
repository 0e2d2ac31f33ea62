#pragma once
// The hidden label LblMode of a window that follows the playback: it shows the
// window's readiness flag, "Start" (must not draw yet) or "Running".
#include <QLabel>

namespace ralvio {

class ReadinessLabel : public QLabel {
public:
    // `ready` is the window's flag in the state; the label shows it.
    ReadinessLabel(QWidget& window, bool& ready);
    bool ready() const { return ready_; }
    void setReady(bool ready);

private:
    bool& ready_;
};

}  // namespace ralvio
