#pragma once
// The maker's logo in a small borderless window that the main window keeps at
// its lower right corner during playback.
#include <QWidget>

class QLabel;

namespace ralvio {

inline constexpr const char* kMakerTelephone = "+46 31 555 01 00";

class TFrmTorvaLogga : public QWidget {
    Q_OBJECT
public:
    TFrmTorvaLogga();
    QLabel* imgTorvaLogga() const { return img_; }

private:
    QLabel* img_;
};

}  // namespace ralvio
