#pragma once
// A drawing surface with a pen that stays where the last line ended, as the
// profiles and the map need it: the playback's tick draws one more line from
// wherever the last drawing left the pen. Draws into a QImage it does not own;
// lines are aliased, with round ends, as on a plain window surface.
#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <utility>
#include <vector>

namespace ralvio {

class PenCanvas {
public:
    explicit PenCanvas(QImage* surface = nullptr) : surface_(surface) {}

    void setSurface(QImage* surface) { surface_ = surface; }
    QImage* surface() const { return surface_; }

    void setPen(QColor colour, int width) {
        colour_ = colour;
        width_ = width;
    }
    void setColour(QColor colour) { colour_ = colour; }
    QColor colour() const { return colour_; }
    int width() const { return width_; }

    void moveTo(QPoint p) { pos_ = p; }
    QPoint pos() const { return pos_; }

    // Each returns the surface rectangle it touched (for the repaint). A line
    // to where the pen stands, in the same opaque colour and width as the dot
    // drawn there last, on a surface untouched since, touches nothing: the
    // tick of a record that has not moved repaints nothing.
    QRect lineTo(QPoint p);
    // Lines from the pen through the points, in runs of one colour each
    // (`colours` empty: all in the pen's colour); the pen ends at the last point
    // in the colour of the last run.
    QRect polyline(const std::vector<QPoint>& points, const std::vector<QColor>& colours = {});
    // The circle in the square centre +- radius, outlined with the pen and filled with `fill`.
    QRect circle(QPoint centre, int radius, QColor fill);
    void fill(QColor colour);

private:
    QRect around(QRect r) const;

    QImage* surface_;
    // The surface as it was just after the pen drew a dot where it stands (a
    // line to where it already was): the same opaque dot again changes no pixel.
    qint64 dotDrawnOn_ = 0;
    std::pair<QRgb, int> dotPen_{};
    QPoint pos_;
    QColor colour_ = Qt::black;
    int width_ = 1;
};

}  // namespace ralvio
