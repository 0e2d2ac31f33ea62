#pragma once
// The stage map: the stage's map picture stretched over the window, with the
// GPS trace drawn into it: the whole trace in blue (yellow where the note
// calls crowd), the driven part in red. A left click on the picture seeks to
// the trace point nearest to it. Four bars and two rotate buttons align the
// trace to the picture; "Save alignment" stores it with the stage.
//
// The trace lives in picture pixels (mapX, mapY cached in the records), so it
// stretches with the picture. A stage without a map picture gets its trace
// drawn on the window itself, fitted to the client area.
#include <QImage>
#include <functional>
#include <string>

#include "playback/Instrument.h"
#include "views/MapMapping.h"
#include "views/PenCanvas.h"
#include "widgets/PlacedWindow.h"

class QLabel;
class QPushButton;
class QScrollBar;

namespace ralvio {

struct AppState;

class ReadinessLabel;
class Transport;
class UserDialogs;

class StageMapWindow : public PlacedWindow, public Instrument {
    Q_OBJECT
public:
    static constexpr const char* kIconHintOpened = "Hide map for stage";
    static constexpr const char* kNoMapMessage = "No stage map available";

    explicit StageMapWindow(AppState& state);

    struct Binding {
        Transport* transport = nullptr;
        UserDialogs* dialogs = nullptr;
        std::function<void()> storeStageRecord;           // the current stage into Stages.def
        std::function<void(const QString&)> setIconHint;  // the hint of the main window's map icon
    };
    void bind(Binding binding) { bound_ = std::move(binding); }

    // "Start" until the first stage has been shown after start-up.
    ReadinessLabel* readinessLabel() const { return readinessLabel_; }
    QWidget* pictureView() const { return pictureView_; }
    QScrollBar* xOffsetBar() const { return xOffsetBar_; }
    QScrollBar* yOffsetBar() const { return yOffsetBar_; }
    QScrollBar* xScaleBar() const { return xScaleBar_; }
    QScrollBar* yScaleBar() const { return yScaleBar_; }
    QPushButton* rotateClockwiseButton() const { return rotateClockwiseButton_; }
    QPushButton* rotateAnticlockwiseButton() const { return rotateAnticlockwiseButton_; }
    QPushButton* saveButton() const { return saveButton_; }

    // The alignment the bars correct, and the bars as they stand (the state's MapAligning).
    const MapAlignment& workingAlignment() const;
    const AlignmentBars& bars() const;
    // Whether the trace is drawn into the map picture (else on the window itself).
    bool showsPicture() const { return onPicture_; }
    const QImage& picture() const { return picture_; }
    const QImage& surface() const { return surface_; }

    // The trace fitted to the surface when the stage has no saved alignment
    // (then turned by its rotation); the clean picture again.
    void fitTraceToMap();
    // The trace placed by the working alignment and the bars, turned, drawn.
    void applyMapAlignment();
    void drawTrace();
    // The driven part in red, from the stage start up to (not including) `target`.
    void drawTraceProgress(int32_t target);
    void rotateClockwise();
    void rotateAnticlockwise();
    void saveAlignment();

    // The main window's map icon: opens the window with the trace, or closes it.
    void openOrClose();
    // "Align GPS plot to stage map": the bars and buttons come out.
    void showAlignmentControls();
    // "Reset alignment GPS/map": the saved alignment goes, the trace is fitted again.
    void resetAlignment();

    // Instrument
    void stagePicked() override;
    void stageOpening() override;
    void stageClosed() override { hide(); }
    void dataOpened(const PlaybackPosition* atStart) override;
    void jumped(const PlaybackPosition& at) override;
    void ticked(const PlaybackPosition& at) override;
    // The red trail ends at the record the sync tools left current.
    void recordMatched(const PlaybackPosition& at) override { redrawUpTo(at); }
    void recordsRewritten(const PlaybackPosition& at) override { redrawUpTo(at); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void redrawUpTo(const PlaybackPosition& at);
    enum class Picture { None, Readable, Unreadable };

    void createControls();
    void layoutBars();
    bool ready() const;
    bool drawable() const;
    int32_t stageStart() const;
    std::string pictureFile() const;
    // The picture as the file holds it; Unreadable keeps the last good one of that file.
    Picture currentPicture();
    // The clean picture into the drawing (erasing what was drawn into it).
    Picture reloadPicture();
    // Chooses the surface the next drawing goes on and sets its pen.
    PenCanvas& surfaceFor(QColor colour);
    void repaintTouched(QRect touched);
    void setWorkingAlignment(const MapAlignment& alignment);
    // The bars showing the state's.
    void showBars();
    // Bars back to 1000 without realigning, the window shown.
    void resetBarsAndShow();
    void barMoved(int32_t AlignmentBars::*bar, int value);
    void pictureClicked(QMouseEvent* event);
    void fileError();
    void storeStageRecord();

    AppState& state_;
    Binding bound_;
    ReadinessLabel* readinessLabel_ = nullptr;
    QWidget* pictureView_ = nullptr;
    QScrollBar* xOffsetBar_ = nullptr;
    QScrollBar* yOffsetBar_ = nullptr;
    QScrollBar* xScaleBar_ = nullptr;
    QScrollBar* yScaleBar_ = nullptr;
    QPushButton* rotateClockwiseButton_ = nullptr;
    QPushButton* rotateAnticlockwiseButton_ = nullptr;
    QPushButton* saveButton_ = nullptr;
    QLabel* workingLabels_[4] = {};  // LblXoffset, LblYoffset, LblXscale, LblYscale

    QImage clean_;           // the map picture as read
    std::string cleanPath_;  // the file it was read from
    QImage picture_;         // the map picture with the drawings in it
    QImage surface_;         // the window's own surface, client size
    PenCanvas picturePen_{&picture_};
    PenCanvas surfacePen_{&surface_};
    bool onPicture_ = false;
    bool fileErrorShown_ = false;
};

}  // namespace ralvio
