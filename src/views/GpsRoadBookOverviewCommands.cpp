/*
 * Ties six icon pictures to three windows. The plain GPS, road book and overview pictures toggle
 * their window by the shown flags in the shared AppState, the GPS and road book pictures for "not
 * available" only show a message, and both overview pictures run the same toggle. Opening sets the
 * icon's "Hide" hint here, while closing goes through the window's shownChanged signal, which puts
 * the other hint back whoever closed it.
 */
#include "views/GpsRoadBookOverviewCommands.h"

#include "commands/IconBar.h"
#include "common/CompanionFiles.h"
#include "platform/UserDialogs.h"
#include "playback/MainWindowView.h"
#include "session/AppState.h"
#include "views/GpsWindow.h"
#include "views/OverviewWindow.h"
#include "views/RoadBookWindow.h"

namespace ralvio {

namespace {

using P = IconPicture;
constexpr BarIcon kGps{Pictures::Icon::GPS};
constexpr BarIcon kRoadBook{Pictures::Icon::RoadBook};
constexpr BarIcon kOverview{Pictures::Icon::OverView};

}  // namespace

GpsRoadBookOverviewCommands::GpsRoadBookOverviewCommands(CommandHost& host, GpsWindow& gps,
                                                         RoadBookWindow& roadBook, OverviewWindow& overview)
    : host_(host), state_(host.state()), gps_(gps), roadBook_(roadBook), overview_(overview) {
    host.bind(kGps, [this] { gpsClicked(); });
    host.bind({Pictures::Icon::GPS, P::NotAvailable}, [this] { gpsNoClicked(); });
    host.bind(kRoadBook, [this] { roadBookClicked(); });
    host.bind({Pictures::Icon::RoadBook, P::NotAvailable}, [this] { roadBookNoClicked(); });
    // Both overview pictures open it: the picture may have come since the stage was chosen.
    host.bind(kOverview, [this] { overviewClicked(); });
    host.bind({Pictures::Icon::OverView, P::NotAvailable}, [this] { overviewClicked(); });

    // A window closed by the user or by a stage change: the next click opens it.
    QObject::connect(&gps, &PlacedWindow::shownChanged, &gps, [this](bool shown) {
        // Only closing is handled here; the "Hide" hint is set by the click that opens the window.
        if (!shown) host_.setHint(kGps, iconSlot(Pictures::Icon::GPS).hint);
    });
    QObject::connect(&roadBook, &PlacedWindow::shownChanged, &roadBook, [this](bool shown) {
        if (!shown) host_.setHint(kRoadBook, kViewRoadBookHint);
    });
    QObject::connect(&overview, &PlacedWindow::shownChanged, &overview, [this](bool shown) {
        if (!shown) host_.setHint(kOverview, kViewOverviewHint);
    });
}

void GpsRoadBookOverviewCommands::gpsClicked() {
    if (state_.shell.shown.gps) {
        gps_.hide();
    } else {
        // No hint is set in the hiding branch, because hide() brings it back through shownChanged.
        host_.setHint(kGps, kHideGpsHint);
        gps_.show();
        // Ticks leave a hidden window's text alone, so the current record is read once on opening.
        gps_.showGpsText(state_.transport.dataIndex);
    }
    host_.view().takeFocus();
}

void GpsRoadBookOverviewCommands::gpsNoClicked() {
    host_.dialogs().showMessage(kNoGpsMessage);
}

void GpsRoadBookOverviewCommands::roadBookClicked() {
    // Without a road book file the click does nothing, not even close the window.
    if (roadBook_.follower().file().empty()) return;
    if (state_.shell.shown.roadBook) {
        roadBook_.hide();
        return;
    }
    // Each opening restarts the follower, before the window appears; closing leaves it alone.
    roadBook_.follower().restart(RoadBookFollower::Caption::Opening);
    host_.setHint(kRoadBook, kHideRoadBookHint);
    roadBook_.show();
}

void GpsRoadBookOverviewCommands::roadBookNoClicked() {
    host_.dialogs().showMessage(kNoRoadBookMessage);
}

void GpsRoadBookOverviewCommands::overviewClicked() {
    const StageSession& stage = state_.stage;
    // Looked up again at every click, so a picture added or removed since the last one is noticed.
    // With none found, an open window stays open as well.
    const std::string path =
        Companion::locate(Companion::overviewPicture(stage.record.videoFile), stage.eventFolder);
    if (path.empty()) return;
    if (state_.shell.shown.overview) {
        overview_.hide();
        return;
    }
    std::string error;
    // The picture is read at each opening, before the hint changes. On failure the window stays
    // hidden and its icon still offers to view it.
    if (!overview_.loadPicture(path, error)) {
        host_.dialogs().showMessage(error);
        return;
    }
    host_.setHint(kOverview, kHideOverviewHint);
    overview_.show();
}

}  // namespace ralvio
