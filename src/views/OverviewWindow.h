#pragma once
// The overview map of all stages of the event, the picture the organiser put
// beside the stage videos. It only shows and zooms it: a left click zooms in
// about the clicked point, any other button out, and the menu zooms about the
// top left. Not tied to the playback; it keeps the picture it was opened with.
#include <optional>
#include <string>

#include "views/OverviewZoom.h"
#include "widgets/PlacedWindow.h"

class QAction;
class QMenuBar;
class QMouseEvent;
class QScrollArea;

namespace ralvio {

struct AppState;

class StretchedPicture;

class OverviewWindow : public PlacedWindow {
    Q_OBJECT
public:
    static constexpr const char* kPictureHint = "Left click to zoom in. Right click to zoom out";

    explicit OverviewWindow(AppState& state);

    StretchedPicture* picture() const { return picture_; }
    QScrollArea* scrollArea() const { return scrollArea_; }
    QAction* zoomInItem() const { return zoomIn_; }
    QAction* zoomOutItem() const { return zoomOut_; }
    double zoomFactor() const { return zoom_.factor(); }
    // CW x CH: the client area under the menu bar, scroll bars included.
    OverviewSize clientSize() const;

    // Reads the picture in place of the one shown; on failure the message,
    // and the window stays as it was.
    bool loadPicture(const std::string& path, std::string& error);

    void zoomInClicked();
    void zoomOutClicked();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void sizeImage();
    void pictureMouseDown(QMouseEvent* event);
    void scrollToWanted();

    OverviewZoom zoom_;
    std::optional<OverviewScroll> wantedScroll_;  // where the last click asked to scroll
    QMenuBar* menu_ = nullptr;
    QAction* zoomIn_ = nullptr;
    QAction* zoomOut_ = nullptr;
    QScrollArea* scrollArea_ = nullptr;
    StretchedPicture* picture_ = nullptr;
};

}  // namespace ralvio
