/*
 * Changes the caller's flag and the label's text together in setReady, which the constructor also
 * uses.
 */
#include "widgets/ReadinessLabel.h"

namespace ralvio {

ReadinessLabel::ReadinessLabel(QWidget& window, bool& ready) : QLabel(&window), ready_(ready) {
    setObjectName("LblMode");
    hide();
    setReady(ready);
}

void ReadinessLabel::setReady(bool ready) {
    ready_ = ready;
    setText(ready ? "Running" : "Start");
}

}  // namespace ralvio
