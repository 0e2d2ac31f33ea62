#include "shell/Program.h"

#include "common/SettingsKeys.h"
#include "export/GoogleEarthCommands.h"
#include "export/TraceExportCommands.h"
#include "import/ImportCommands.h"
#include "import/LogImportCommands.h"
#include "import/recorder/ImportProgressDialog.h"
#include "notes/NotesCommands.h"
#include "platform/Dialogs.h"
#include "platform/MpvClipPlayer.h"
#include "session/AppState.h"
#include "shell/SettingsCommands.h"
#include "shell/ShellCommands.h"
#include "stagetools/StageToolsCommands.h"
#include "sync/SyncCommands.h"
#include "views/CodecCommands.h"
#include "views/GpsRoadBookOverviewCommands.h"
#include "views/RoadAheadView.h"
#include "views/ViewsCommands.h"
#include "widgets/ReadinessLabel.h"

namespace ralvio {

Program::Program(AppState& state, const QStringList& arguments, ProgramOptions options)
    : state_(state),
      mpvStageVideo_(std::make_unique<MpvPlayer>(options.player)),
      camera2Player_(std::make_unique<MpvPlayer>(options.player)),
      mpvNoteCalls_(options.noteCallPlayer ? nullptr : std::make_unique<MpvClipPlayer>(options.player)),
      stageVideo_(options.stageVideo ? options.stageVideo : mpvStageVideo_.get()),
      noteCallPlayer_(options.noteCallPlayer ? options.noteCallPlayer : mpvNoteCalls_.get()) {
    // Every question to the user goes through these: the modal boxes over the main window, or the caller's.
    UserDialogs& dialogs = options.dialogs ? *options.dialogs : Dialogs::userDialogs();
    AppWindows& w = windows_;

    // The main window and its start-up sequence come before every other window.
    w.main = std::make_unique<MainWindow>(state, dialogs);
    MainWindow& main = *w.main;
    if (!options.dialogs) Dialogs::setParentWindow(&main);
    playback_ = std::make_unique<PlaybackController>(state, *stageVideo_, main, dialogs, instruments_,
                                                     std::move(options.clock));
    loader_ = std::make_unique<StageLoader>(state, *playback_, main, dialogs, instruments_);
    main.bindPlayback(*playback_, *loader_, *stageVideo_);
    // The note calls check the sound library at every stage load, the first in the start-up.
    state.notes.soundLibrary = Settings::read(Settings::kSoundLib);
    noteCalls_ = std::make_unique<NoteCalls>(state, *noteCallPlayer_, main, dialogs);
    loader_->setSoundLibraryCheck([this] { noteCalls_->soundLibrary().checkSoundLibrary(); });
    commandHost_ = std::make_unique<WindowCommandHost>(main, state, dialogs);
    CommandHost& host = *commandHost_;
    auto& shell = add<ShellCommands>(host);
    auto& settings = add<SettingsCommands>(host, *stageVideo_);
    add<StageToolsCommands>(host, *loader_);
    auto& codec = add<CodecCommands>(host, [&shell] { shell.exitProgram(); });
    main.setFirstStartCheck([&codec] { codec.firstStartCheck(); });
    // Drawn on the main window's own surface, under its controls.
    roadAhead_ = new RoadAheadView(main.centralWidget());
    roadAhead_->follow(state);
    main.startUp(arguments);

    w.speedProfile = std::make_unique<ProfileWindow>(state, ProfileKind::Speed);
    w.overview = std::make_unique<OverviewWindow>(state);
    w.logo = std::make_unique<LogoWindow>(state.shell.shown.logo);
    w.altPlot = std::make_unique<ProfileWindow>(state, ProfileKind::Altitude);
    w.gps = std::make_unique<GpsWindow>(state);
    w.notes = std::make_unique<NotesWindow>(state);
    w.roadBook = std::make_unique<RoadBookWindow>(state);
    w.stageMap = std::make_unique<StageMapWindow>(state);
    w.tripMeter = std::make_unique<TripMeterWindow>(state, dialogs);
    w.camera2 = std::make_unique<SecondCameraWindow>(state, *camera2Player_, dialogs);

    main.setLogoWindow(w.logo.get());
    main.setFirstStageShown([this] { windows_.stageMap->readinessLabel()->setReady(true); });
    settings.setSoundLibraryChanged([this](const std::string& folder) {
        windows_.notes->setSoundLibrary(QString::fromStdString(folder));
    });
    settings.setSecondCameraHider([this] { windows_.camera2->hide(); });
    notesCommands_ = &add<NotesCommands>(host, *w.notes, *noteCalls_);
    playback_->setFollowingVideo(w.camera2.get());
    add<ViewsCommands>(host, *playback_, *w.speedProfile, *w.altPlot, *w.stageMap);
    add<GpsRoadBookOverviewCommands>(host, *w.gps, *w.roadBook, *w.overview);
    importProgress_ = std::make_unique<Import::ImportProgressDialog>(&main);
    add<ImportCommands>(host, *loader_, noteCalls_->soundLibrary(), *stageVideo_, *importProgress_);
    add<LogImportCommands>(host, *loader_, noteCalls_->soundLibrary(), *importProgress_);
    add<GoogleEarthCommands>(host);
    add<TraceExportCommands>(host);
    syncCommands_ = &add<SyncCommands>(host, *playback_, *loader_);
    // Under every control, the video area too (the intro picture may have lowered it).
    roadAhead_->lower();
    registerInstruments();
}

// The playback's order: each instrument's hooks run in this order.
void Program::registerInstruments() {
    AppWindows& w = windows_;
    instruments_.add(*w.camera2);       // positions in the caption, first thing of a tick
    instruments_.add(*w.tripMeter);     // the trip
    instruments_.add(*roadAhead_);      // the road ahead
    instruments_.add(*w.stageMap);      // stage map: trace and trail
    instruments_.add(*w.altPlot);       // altitude plot: profile and trail
    instruments_.add(*w.speedProfile);  // speed profile: profile and trail
    instruments_.add(*w.gps);           // GPS text
    instruments_.add(*w.notes);         // notes window: the ticker
    instruments_.add(*noteCalls_);  // note calls: the spoken notes, after the notes window placed the cursors
    instruments_.add(*w.roadBook);  // road book: the next picture
    instruments_.add(*syncCommands_);  // sync tools: the marks go with a stage pick
}

Program::~Program() {
    // The players stop before their pictures' widgets go.
    stageVideo_->close();
    mpvStageVideo_->close();
    camera2Player_->close();
}

}  // namespace ralvio
