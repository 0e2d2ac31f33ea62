#pragma once
// The faces that stand in for the ones the windows were designed with: Arial
// is Liberation Sans (same widths), Tahoma is Wine's Tahoma (same widths),
// loaded from its Debian folder. Both come with the project's setup.
namespace ralvio::Fonts {

inline constexpr const char* kArial = "Liberation Sans";
inline constexpr const char* kTahoma = "Tahoma";

// Makes Wine's Tahoma known to the application (once, after the QApplication exists).
// False when its files are not there; a widget asking for Tahoma then gets the
// system's closest face.
bool install();

}  // namespace ralvio::Fonts
