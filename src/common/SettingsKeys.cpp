/*
 * Gives typed access to the settings file and keeps the table of window placements. The read and
 * write overloads pass a key's section, name and default to ProfileFile, so a key constant picks
 * the right type by itself. Placements go through the same calls, one key per coordinate, with
 * their defaults taken from the table.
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
const PlacementDefaults kPlacements[] = {
    {"Form1", {0, 0, 836, 520}, Placement{0, 0, 836, 520}, true},
    {"FrmSpeedProfile", {0, 620, 834, 80}, Placement{0, 630, 834, 80}, true},
    {"FrmAltPlot", {0, 715, 839, 80}, Placement{0, 715, 839, 60}, true},
    {"FrmOverView", {87, 46, 592, 542}, Placement{87, 46, 592, 542}, true},
    {"FrmGPS", {845, 413, 430, 23}, Placement{845, 413, 430, 23}, true},
    {"FrmNotes", {0, 573, 836, 28}, Placement{0, 573, 836, 28}, true},
    {"FrmRoadBook", {844, 0, 428, 380}, Placement{844, 0, 428, 380}, true},
    {"FrmStageMap", {845, 468, 427, 299}, Placement{845, 468, 427, 299}, true},
    {"FrmCamera2", {845, 468, 427, 299}, std::nullopt, true},
    {"FrmTrip1", {667, 78, 0, 0}, Placement{667, 78, 0, 0}, false},
};

}  // namespace

// Compares by text and case-sensitively, so "form1" finds nothing. The result points into the
// static table, so it stays valid and must not be freed.
const PlacementDefaults* placementDefaults(const std::string& section) {
    for (const auto& p : kPlacements)
        if (section == p.section) return &p;
    return nullptr;
}

// Returns the first element of the table; count is the only way to learn its length, though a
// caller may pass null for it.
const PlacementDefaults* allPlacementDefaults(int* count) {
    if (count) *count = static_cast<int>(std::size(kPlacements));
    return kPlacements;
}

// Each key falls back to its own default, so a section with only Left stored still yields a full
// placement.
Placement readPlacement(const PlacementDefaults& d) {
    Placement p;
    p.left = ProfileFile::readInt(kRalvioIni, d.section, "Left", d.read.left);
    p.top = ProfileFile::readInt(kRalvioIni, d.section, "Top", d.read.top);
    // Without a stored size, width and height stay 0, which fitToScreens takes as "keep the
    // current size".
    if (d.sizeStored) {
        p.width = ProfileFile::readInt(kRalvioIni, d.section, "Width", d.read.width);
        p.height = ProfileFile::readInt(kRalvioIni, d.section, "Height", d.read.height);
    }
    return p;
}

bool writePlacement(const char* section, const Placement& p, bool sizeStored) {
    bool ok = ProfileFile::writeInt(kRalvioIni, section, "Left", p.left);
    // The write stands left of && so that it runs even after an earlier one failed; the other way
    // round, one failure would skip the remaining keys.
    ok = ProfileFile::writeInt(kRalvioIni, section, "Top", p.top) && ok;
    if (sizeStored) {
        ok = ProfileFile::writeInt(kRalvioIni, section, "Width", p.width) && ok;
        ok = ProfileFile::writeInt(kRalvioIni, section, "Height", p.height) && ok;
    }
    return ok;
}

}  // namespace ralvio::Settings
