#pragma once
// The pictures of the playback controls and of the trip meter, drawn at run
// time at the sizes the windows use: the start and flying-finish flags over
// the video, the throttle lamps, the WRC-pace toggle, the trip meter body and
// its buttons, the note-call advance bar and the intro title card.
//
// Each call draws the same pixels for the same arguments (antialiased, on a
// transparent or opaque ARGB image). The texts on them need fonts, so a
// QGuiApplication must exist before the first call.
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

#include "playback/Readouts.h"

namespace ralvio {

// Sizes and places, in pixels.
inline constexpr QSize kFlagPictureSize{134, 134};   // ImgStart, ImgFF
inline constexpr QSize kThrottleLampSize{30, 30};    // ImgThrottleGreen, ImgThrottleYellow, ImgTrottleRed
inline constexpr QSize kWrcPacePictureSize{80, 25};  // ImgWRCpaceIn, ImgWRCpaceOut
inline constexpr QSize kAdvanceBarSize{100, 25};     // ImgAdvance at its full width
inline constexpr QSize kTripMeterSize{174, 104};     // ImgView
inline constexpr QRect kTripReadingRect{18, 24, 100, 26};  // where LblTrip sits on ImgView
inline constexpr QSize kTripButtonSize{24, 24};
inline constexpr QPoint kTripNextButtonPos{97, 62};      // ImgNEXT, ImgNEXTActive
inline constexpr QPoint kTripResetButtonPos{126, 62};    // ImgRESET, ImgRESETActive
inline constexpr QPoint kTripSetHaltButtonPos{126, 14};  // ImgSETHALTgreen

// ThrottleLamp (full throttle, medium, braking) is the readouts' own: one type for both.
enum class TripButton { Next, Reset, SetHaltGreen };

// 134 x 134: a green flag on a pole over a green "START" board.
QImage StartFlagPicture();
// 134 x 134: a chequered flag on a pole over a yellow "FF" board.
QImage FlyingFinishFlagPicture();
// 30 x 30: the lit lamp in a chrome bezel; transparent outside the bezel.
QImage ThrottleLampPicture(ThrottleLamp lamp);
// 80 x 25: the "WRC pace" switch; on (ImgWRCpaceIn) is lit, off (ImgWRCpaceOut) grey.
QImage WrcPacePicture(bool on);
// 174 x 104: the trip meter body with its maroon reading window and the
// sockets the buttons sit in.
QImage TripMeterPicture();
// 24 x 24: a button of the trip meter; pressed is its look while held down
// (ImgNEXTActive, ImgRESETActive).
QImage TripButtonPicture(TripButton button, bool pressed = false);
// 100 x 25: the filled advance bar; the window shows as much of its width as
// the advance time asks for.
QImage AdvanceBarPicture();
// Any size: the title card "Ralvio" on a road scene. An empty size gives a null image.
QImage IntroPicture(QSize size);

}  // namespace ralvio
