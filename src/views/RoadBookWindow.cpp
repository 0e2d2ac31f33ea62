/*
 * Turns what the follower reports into a window title and a picture stretched over the client
 * area; playback events reach the follower first, which calls back here.
 */
#include "views/RoadBookWindow.h"

#include <QResizeEvent>

#include "platform/TextCodec.h"
#include "session/AppState.h"
#include "widgets/StretchedPicture.h"

namespace ralvio {

RoadBookWindow::RoadBookWindow(AppState& state)
    : PlacedWindow(Settings::WindowSection::RoadBook), follower_(state, *this) {
    setWindowTitle(kDesignCaption);
    // resizeEvent uses the picture, so it has to exist before anything can resize the window.
    picture_ = new StretchedPicture("ImgRoadBookInfo", this);
    restorePlacement();
    reportShownIn(state.shell.shown.roadBook);
}

void RoadBookWindow::showCaption(const std::string& caption) {
    // The caption holds Windows-1252 bytes and is decoded before Qt shows it.
    setWindowTitle(TextCodec::fromWindows1252(caption));
}

void RoadBookWindow::showPicture(const QImage& picture, const std::string& whyEmpty) {
    // Every entry sizes the picture to the client area as it stands.
    picture_->setGeometry(rect());
    picture_->setPicture(picture, QString::fromStdString(whyEmpty));
}

void RoadBookWindow::resizeEvent(QResizeEvent* event) {
    PlacedWindow::resizeEvent(event);
    picture_->setGeometry(rect());
}

}  // namespace ralvio
