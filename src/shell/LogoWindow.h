#pragma once
// The maker's logo in a small borderless window that the main window keeps at
// its lower right corner during playback.
#include <QWidget>

class QLabel;

namespace ralvio {

inline constexpr const char* kMakerTelephone = "+46 31 555 01 00";

class LogoWindow : public QWidget {
    Q_OBJECT
public:
    // `shown` is the state's flag of this window being shown.
    explicit LogoWindow(bool& shown);
    QLabel* logoPicture() const { return picture_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QLabel* picture_;
    bool& shown_;
};

}  // namespace ralvio
