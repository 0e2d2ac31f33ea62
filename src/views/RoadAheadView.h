#pragma once
// The plan of the road ahead, drawn over the left column of the main window.
//
// A transparent child of the main window, deaf to the mouse, that paints in
// the main window's client coordinates: the origin and the area are given in
// the main window's pixels, and the widget keeps itself over that area (the
// left column from x 0 to twice the origin's x, from the upper limit to 25
// pixels below the origin, plus the pen's width). It stacks itself below its
// siblings, like a drawing on the window's own surface, so controls stay on top.
//
// redraw() walks the records once and keeps the points; the paint event only
// paints what was kept, so a repaint reads no records. A tick at the record
// already drawn, from an unchanged file, walks nothing and repaints nothing;
// a new drawing repaints only around the old road and the new one.
//
// While playing, the next record is almost always one step on: after each
// redraw the drawing of the record that step ahead is prepared on a worker
// thread, strokes and all, as a finished image (RoadAheadPreparer). A redraw
// that finds it ready takes it, and the paint only puts the image on the
// screen; otherwise (a jump, a stage change, the worker not done) the redraw
// walks the records and the paint strokes, as they would without it.
#include <QStaticText>
#include <QWidget>

#include "playback/Instrument.h"
#include "playback/RoadAheadGeometry.h"
#include "views/RoadAheadPreparer.h"
#include "views/RoadAheadStrokes.h"

namespace ralvio {

class MeasuredDataFile;
struct AppState;

class RoadAheadView : public QWidget, public Instrument {
    Q_OBJECT
public:
    explicit RoadAheadView(QWidget* mainWindow = nullptr);

    // As an instrument: drawn at every tick for the current record, from the
    // origin and limit the main window's layout left in the state; when none
    // of these, the record nor the file changed, the drawing stands.
    void follow(const AppState& state) { state_ = &state; }
    void ticked(const PlaybackPosition& at) override;
    // The sync tools moved the record or rewrote the file: drawn for it at once.
    void recordMatched(const PlaybackPosition& at) override { ticked(at); }
    void recordsRewritten(const PlaybackPosition& at) override { ticked(at); }
    // The main window's repaint at a stage change erases it.
    void stageClosed() override { clear(); }

    // Where the car is drawn, in main-window pixels; the widget moves over the
    // area around it. A tick takes it from the state's LayoutGeometry.
    void setOrigin(int curveOriginX, int curveOriginY);
    // Upper edge of the area relative to the origin (negative: above it).
    void setLimitY(int limitY);
    // The same from the "Total time" value label's top and height.
    void setLimitFromLabel(int labelTop, int labelHeight);

    // Draws the view for record dataIndex of the open file: the scale bar, the
    // car and the road from dataIndex on. Without a file, or at its last
    // record, only the scale bar and the car.
    void redraw(const MeasuredDataFile& data, int dataIndex, double dx);
    // Erases the drawing (nothing is shown until the next redraw).
    void clear();

    bool hasDrawing() const { return shown_; }
    const RoadAheadDrawing& drawing() const { return drawing_; }
    int curveOriginX() const { return input_.curveOriginX; }
    int curveOriginY() const { return input_.curveOriginY; }
    int limitY() const { return input_.limitY; }

    // Whether the next drawing is prepared ahead (on unless turned off).
    void setPreparesAhead(bool on);
    // How the redraws got their drawings so far.
    struct RedrawPaths {
        int prepared = 0;  // taken ready from the worker: the paint draws its image
        int walked = 0;    // walked on the GUI thread: the paint strokes
    };
    const RedrawPaths& redrawPaths() const { return paths_; }
    // Hands the pending job to the worker, and blocks until it is done (tests, benchmarks).
    void finishPreparing();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    using Source = RoadAheadSource;

    void placeOver(const QRect& area);
    void repaintChanged(const RoadAheadDrawing& before, bool wasShown);
    QRect baseArea() const;
    QSize scaleTextSize() const;
    int pixelRatio() const;
    void prepareNext();

    const AppState* state_ = nullptr;
    RoadAheadInput input_;
    RoadAheadDrawing drawing_;
    RoadAheadDrawing previous_;    // kept for its storage: no allocation per redraw
    std::vector<QPoint> painted_;  // the road as the pen draws it: straight runs joined
    mutable QSize scaleText_;      // the scale text's size in the widget's font
    QStaticText scaleLabel_;       // laid out once: a repaint that reaches it only draws its glyphs
    Source drawnFrom_;
    bool shown_ = false;

    RoadAheadImage image_;     // of drawing_, when it came prepared
    PreparedRoadAhead spare_;  // storage for the next job
    RoadAheadPreparer preparer_;
    bool preparesAhead_ = true;
    bool prepareDue_ = false;  // a hand-over is posted for after the paint
    int32_t step_ = 1;         // the records between the last two redraws: the next one is as far on
    RedrawPaths paths_;
};

}  // namespace ralvio
