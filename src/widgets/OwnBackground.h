#pragma once
// A reading that changes often, drawn over a group box, makes the group box
// repaint beneath it at every change (the label is see-through). Painting the
// label's own background in the one colour the group box shows there spares
// that repaint and looks the same.
class QLabel;
class QRect;

namespace ralvio {

// Gives `label` its own background in the colour its parent shows beneath it,
// when that is one colour over all of `room` (the parent's pixels the label
// may cover as its text changes); otherwise (a gradient, a frame line
// beneath) leaves it see-through. True when done. Call again after a change
// of style, palette or place.
bool PaintOwnBackground(QLabel* label, const QRect& room);

}  // namespace ralvio
