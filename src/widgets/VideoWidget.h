#pragma once
// Paints the latest picture of a FrameSource into the source's display
// rectangle (the whole widget when that is empty); the rest stays black. The
// owner names the widget and keeps the source alive while it is attached.
#include <QWidget>

#include "platform/FrameSource.h"

namespace ralvio {

class VideoWidget : public QWidget {
public:
    explicit VideoWidget(QWidget* parent = nullptr);
    ~VideoWidget() override;

    void setSource(FrameSource* source);  // nullptr detaches
    FrameSource* source() const { return source_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    FrameSource* source_ = nullptr;
};

}  // namespace ralvio
