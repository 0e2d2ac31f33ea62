#pragma once
// The items of the main window's menus, by what they do. Their captions,
// shortcuts and object names are the menu's own (shell/MainMenu.cpp).
#include <cstddef>

namespace ralvio {

enum class MenuItem {
    // File
    Exit,
    // Settings
    ReverseSpeed,
    UpdateInterval,
    SoundDefinitionsFolder,
    AdvanceCallDistance,
    InstallVideoCodec,
    ShowSecondCamera,
    // Tools
    InsertNewVideo,
    InsertNewVideoWithGpsLog,
    InsertNewDescription,
    ImportRaceModeNotes,
    EditEventName,
    EditStageName,
    PosForStartOfData,
    PosForStartOfStage,
    PosForFlyingFinish,
    HideFlyingFinishFlag,
    HideStartFlag,
    SetDx,
    SetLowerPartOfVideoToHide,
    SyncDataToVideo,
    ResetSync,
    MarkSyncPoint,
    FitSyncToMarks,
    NoSyncAtImport,
    SetCameraDelayAtStart,
    AlignGpsPlotToStageMap,
    ResetGpsMapAlignment,
    SetSoundVolume,
    CheckForMissingSounds,
    ExportAltitudeProfile,
    ExportStageTrace,
    DeleteAllSearchPaths,
    AutoDeleteSearchPaths,
    EditStageDefinitionFile,
    // Top level
    Help,
    About,
};

inline constexpr std::size_t kMenuItemCount = static_cast<std::size_t>(MenuItem::About) + 1;

constexpr std::size_t indexOf(MenuItem item) {
    return static_cast<std::size_t>(item);
}

}  // namespace ralvio
