#pragma once
// Window placements read from the settings file, limited to what the screens
// can show: a stored size of 30000 x 30000 would otherwise make a window, and
// the video picture inside it, of several GiB.
#include <vector>

#include "common/SettingsKeys.h"

namespace ralvio {

// The usable part of one screen (its available geometry), in desktop pixels.
struct ScreenArea {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// `placement` (frame left/top, client width/height) put on the screen that
// holds most of it, else on the first screen: the client size no larger than
// that screen less `frameWidth` x `frameHeight` (what the window adds around
// its client area), and the window moved just far enough to lie on the
// screen. A placement that fits is returned as it is; sizes below 1 are left
// alone (they mean "keep the current size"). Without screens only the size
// is limited, to kMaxClientSide.
Settings::Placement fitToScreens(const Settings::Placement& placement, const std::vector<ScreenArea>& screens,
                                 int frameWidth = 0, int frameHeight = 0);

inline constexpr int kMaxClientSide = 8192;

}  // namespace ralvio
