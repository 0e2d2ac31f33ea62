/*
 * Maps typed setting keys and window placements to entries of the settings file through
 * ProfileFile. The overloads of read and write choose the value type from the key's type.
 * Placements go through a compile-time table indexed by window, which supplies the section name,
 * the defaults and whether a size is stored.
 */
#include "common/SettingsKeys.h"

#include <iterator>

#include "platform/ProfileFile.h"

namespace ralvio::Settings {

int32_t read(const IntKey& k) {
    return ProfileFile::readInt(kRalvioIni, k.section, k.key, k.defaultValue);
}
bool read(const BoolKey& k) {
    return ProfileFile::readBool(kRalvioIni, k.section, k.key, k.defaultValue);
}
std::string read(const StringKey& k) {
    return ProfileFile::readString(kRalvioIni, k.section, k.key, k.defaultValue);
}
bool write(const IntKey& k, int32_t v) {
    return ProfileFile::writeInt(kRalvioIni, k.section, k.key, v);
}
bool write(const BoolKey& k, bool v) {
    return ProfileFile::writeBool(kRalvioIni, k.section, k.key, v);
}
bool write(const StringKey& k, const std::string& v) {
    return ProfileFile::writeString(kRalvioIni, k.section, k.key, v);
}

namespace {

// The speed profile's top and the altitude plot's height differ between the
// read defaults and the first-start values; both are kept as they are.
using W = WindowSection;

// Takes the section name from the window itself, so a table row cannot pair a window with another
// window's section.
constexpr PlacementDefaults row(W w, Placement read, std::optional<Placement> firstStart,
                                bool sizeStored = true) {
    return {w, sectionName(w), read, firstStart, sizeStored};
}

// In the order of WindowSection.
constexpr PlacementDefaults kPlacements[kWindowSectionCount] = {
    row(W::Main, {0, 0, 836, 520}, Placement{0, 0, 836, 520}),
    row(W::SpeedProfile, {0, 620, 834, 80}, Placement{0, 630, 834, 80}),
    row(W::AltPlot, {0, 715, 839, 80}, Placement{0, 715, 839, 60}),
    row(W::OverView, {87, 46, 592, 542}, Placement{87, 46, 592, 542}),
    row(W::Gps, {845, 413, 430, 23}, Placement{845, 413, 430, 23}),
    row(W::Notes, {0, 573, 836, 28}, Placement{0, 573, 836, 28}),
    row(W::RoadBook, {844, 0, 428, 380}, Placement{844, 0, 428, 380}),
    row(W::StageMap, {845, 468, 427, 299}, Placement{845, 468, 427, 299}),
    row(W::Camera2, {845, 468, 427, 299}, std::nullopt),
    row(W::TripMeter, {667, 78, 0, 0}, Placement{667, 78, 0, 0}, false),
};

// Evaluated by the compiler only. Lookups index the table by enum value, so a swapped or forgotten
// row would hand one window the defaults of another; here it stops the build instead.
constexpr bool inEnumOrder() {
    for (int i = 0; i < kWindowSectionCount; ++i)
        if (static_cast<int>(kPlacements[i].window) != i) return false;
    return true;
}
static_assert(inEnumOrder(), "the placement table follows WindowSection");

}  // namespace

// The reference points into a static table and stays valid for the whole run. The value must be a
// real enumerator, as the index is not checked.
const PlacementDefaults& placementDefaults(WindowSection window) {
    return kPlacements[static_cast<int>(window)];
}

// The count may be null when the caller does not need it.
const PlacementDefaults* allPlacementDefaults(int* count) {
    if (count) *count = static_cast<int>(std::size(kPlacements));
    return kPlacements;
}

Placement readPlacement(WindowSection window) {
    const PlacementDefaults& d = placementDefaults(window);
    Placement p;
    p.left = ProfileFile::readInt(kRalvioIni, d.section, "Left", d.read.left);
    p.top = ProfileFile::readInt(kRalvioIni, d.section, "Top", d.read.top);
    // Without a stored size, width and height stay 0, which the screen fitting reads as "keep the
    // current size".
    if (d.sizeStored) {
        p.width = ProfileFile::readInt(kRalvioIni, d.section, "Width", d.read.width);
        p.height = ProfileFile::readInt(kRalvioIni, d.section, "Height", d.read.height);
    }
    return p;
}

bool writePlacement(WindowSection window, const Placement& p) {
    const char* section = sectionName(window);
    bool ok = ProfileFile::writeInt(kRalvioIni, section, "Left", p.left);
    // The write stands to the left of && so that it still runs after an earlier one failed. The
    // result is true only if every write succeeded.
    ok = ProfileFile::writeInt(kRalvioIni, section, "Top", p.top) && ok;
    if (placementDefaults(window).sizeStored) {
        ok = ProfileFile::writeInt(kRalvioIni, section, "Width", p.width) && ok;
        ok = ProfileFile::writeInt(kRalvioIni, section, "Height", p.height) && ok;
    }
    return ok;
}

}  // namespace ralvio::Settings
