#pragma once
// Every key of Ralvio.ini with its type and default. The file is read and
// written key by key at each use (ProfileFile); nothing is cached here.
#include <cstdint>
#include <optional>
#include <string>

namespace ralvio::Settings {

// The windows that keep their placement in Ralvio.ini, each in a section of
// its own named after the window (also its objectName); in the order of the
// placement table.
enum class WindowSection {
    Main,
    SpeedProfile,
    AltPlot,
    OverView,
    Gps,
    Notes,
    RoadBook,
    StageMap,
    Camera2,
    TripMeter
};
inline constexpr int kWindowSectionCount = static_cast<int>(WindowSection::TripMeter) + 1;

constexpr const char* sectionName(WindowSection window) {
    constexpr const char* kNames[kWindowSectionCount] = {
        "Form1",    "FrmSpeedProfile", "FrmAltPlot",  "FrmOverView", "FrmGPS",
        "FrmNotes", "FrmRoadBook",     "FrmStageMap", "FrmCamera2",  "FrmTrip1"};
    return kNames[static_cast<int>(window)];
}

struct IntKey {
    const char* section;
    const char* key;
    int32_t defaultValue;
};
struct BoolKey {
    const char* section;
    const char* key;
    bool defaultValue;
};
struct StringKey {
    const char* section;
    const char* key;
    const char* defaultValue;
};

// Video
inline constexpr IntKey kItemIndex{"Video", "ItemIndex", 0};
inline constexpr IntKey kPosition{"Video", "Position", 99999};
inline constexpr int32_t kNoPosition = 99999;
inline constexpr IntKey kImageUpdateInterval{"Video", "Image update interval (ms)", 20};
inline constexpr IntKey kReverseSpeed{"Video", "Reverse speed", 10};
inline constexpr BoolKey kWrcPace{"Video", "ImgWRCpace", false};
inline constexpr BoolKey kShowSecondCamera{"Video", "Show second camera if available", false};
inline constexpr StringKey kDefaultImportVideo{"Video", "Default import video", "xxx.MPG"};
// Notes
inline constexpr IntKey kAdvanceDist{"Notes", "AdvanceDist", 50};
// Camera
inline constexpr IntKey kCameraDelayAtStart{"Camera", "Camera delay at start (ms)", 500};
// Sound
inline constexpr StringKey kSoundLib{"Sound", "SoundLib", ""};
inline constexpr IntKey kIntroOrvar{"Sound", "IntroOrvar", 0};
inline constexpr IntKey kInterferenceThreshold{"Sound", "Threshold for display interference time (ms)", 2000};
// Common / System
inline constexpr BoolKey kFirstStart{"Common", "first_start", true};
inline constexpr BoolKey kDeleteSearchPath{"System", "DeleteSearchPath", true};
// Trip meter
inline constexpr BoolKey kTripStayOnTop{sectionName(WindowSection::TripMeter), "StayOnTop", true};

// Limits the setting commands apply.
inline constexpr int32_t kMinUpdateInterval = 20;
inline constexpr int32_t kMinReverseSpeed = 5;
inline constexpr int32_t kMaxReverseSpeed = 20;
inline constexpr int32_t kMinAdvanceDist = 20;

int32_t read(const IntKey& key);
bool read(const BoolKey& key);
std::string read(const StringKey& key);
bool write(const IntKey& key, int32_t value);
bool write(const BoolKey& key, bool value);
bool write(const StringKey& key, const std::string& value);

// Window placement: Left/Top of the frame, Width/Height of the client area.
struct Placement {
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;
};

struct PlacementDefaults {
    WindowSection window;
    const char* section;
    Placement read;                       // defaults when a key is missing
    std::optional<Placement> firstStart;  // written at the first start with measured data
    bool sizeStored = true;               // false for the trip meter (sized to its picture)
};

// The defaults of a window's section.
const PlacementDefaults& placementDefaults(WindowSection window);
// All of them, in the order of the placement table.
const PlacementDefaults* allPlacementDefaults(int* count);

Placement readPlacement(WindowSection window);
// Writes Left and Top, and Width and Height when the window stores its size.
bool writePlacement(WindowSection window, const Placement& placement);

}  // namespace ralvio::Settings
