/*
 * Shows a picture in a scroll area under a menu bar and zooms it by menu or mouse. OverviewZoom
 * holds the factor and does the sums; this window passes it the client area, gives the picture the
 * resulting size and moves the scroll bars. A click also leaves its scroll target in
 * wantedScroll_, which is applied again whenever a bar's range changes, until the user scrolls,
 * zooms by menu or resizes the window.
 */
#include "views/OverviewWindow.h"

#include <QMenuBar>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>

#include "session/AppState.h"
#include "views/PictureFile.h"
#include "widgets/StretchedPicture.h"

namespace ralvio {

OverviewWindow::OverviewWindow(AppState& state) : PlacedWindow(Settings::WindowSection::OverView) {
    setWindowTitle("FrmOverView");
    menu_ = new QMenuBar(this);
    menu_->setObjectName("MainMenu1");
    zoomIn_ = menu_->addAction("Zoom in");
    zoomIn_->setObjectName("ZoomIn");
    zoomOut_ = menu_->addAction("Zoom out");
    zoomOut_->setObjectName("ZoomOut");
    connect(zoomIn_, &QAction::triggered, this, &OverviewWindow::zoomInClicked);
    connect(zoomOut_, &QAction::triggered, this, &OverviewWindow::zoomOutClicked);

    scrollArea_ = new QScrollArea(this);
    scrollArea_->setObjectName("OverViewScrollBox");
    scrollArea_->setFrameShape(QFrame::NoFrame);
    // The picture's size comes from sizeImage alone; a resizable widget would be fitted to the
    // scroll area and lose its zoom.
    scrollArea_->setWidgetResizable(false);
    scrollArea_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Made without a parent because setWidget below takes ownership.
    picture_ = new StretchedPicture("ImgOverView", nullptr);
    picture_->setToolTip(kPictureHint);
    scrollArea_->setWidget(picture_);
    connect(picture_, &StretchedPicture::mouseDown, this, &OverviewWindow::pictureMouseDown);
    for (QScrollBar* bar : {scrollArea_->horizontalScrollBar(), scrollArea_->verticalScrollBar()}) {
        connect(bar, &QScrollBar::rangeChanged, this, &OverviewWindow::scrollToWanted);
        // actionTriggered comes from the user's scrolling and not from setValue, so scrollToWanted
        // does not cancel its own target.
        connect(bar, &QScrollBar::actionTriggered, this, [this] { wantedScroll_.reset(); });
    }

    setHeightAboveClient(menu_->sizeHint().height());
    restorePlacement();
    reportShownIn(state.shell.shown.overview);
}

OverviewSize OverviewWindow::clientSize() const {
    // Never negative: a window lower than its menu bar has a client height of 0.
    return {width(), std::max(0, height() - menu_->sizeHint().height())};
}

bool OverviewWindow::loadPicture(const std::string& path, std::string& error) {
    PictureFile::Loaded loaded = PictureFile::load(path);
    if (!loaded.ok()) {
        error = loaded.error;
        return false;
    }
    // No resizing is needed, as the shown size depends on the client area and the zoom factor, not
    // on the picture's own pixels. The factor carries over from the picture before.
    picture_->setPicture(loaded.image);
    return true;
}

void OverviewWindow::sizeImage() {
    const OverviewSize size = zoom_.imageSize(clientSize());
    picture_->resize(size.width, size.height);
}

// The scroll positions stay; the scroll area limits them to the new ranges.
void OverviewWindow::zoomInClicked() {
    wantedScroll_.reset();
    if (zoom_.zoomIn(clientSize())) sizeImage();
}

void OverviewWindow::zoomOutClicked() {
    wantedScroll_.reset();
    if (zoom_.zoomOut(clientSize())) sizeImage();
}

void OverviewWindow::pictureMouseDown(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const OverviewScroll scroll =
        zoom_.zoomAbout(event->button() == Qt::LeftButton, at.x(), at.y(), clientSize());
    // Stored before sizeImage, since the new size can change the ranges at once and so call
    // scrollToWanted. The direct call below covers ranges that did not change.
    wantedScroll_ = scroll;
    sizeImage();
    scrollToWanted();
}

// The scroll bars the larger picture brings take their room a moment later and
// change the ranges again: the click's positions hold until the user scrolls.
void OverviewWindow::scrollToWanted() {
    if (!wantedScroll_) return;
    scrollArea_->horizontalScrollBar()->setValue(wantedScroll_->x);
    scrollArea_->verticalScrollBar()->setValue(wantedScroll_->y);
}

void OverviewWindow::resizeEvent(QResizeEvent* event) {
    PlacedWindow::resizeEvent(event);
    wantedScroll_.reset();
    const OverviewSize client = clientSize();
    // With a height of 400 and a menu of 22, the client height is 378: the menu takes the top 22
    // pixels and the scroll area starts at 22.
    menu_->setGeometry(0, 0, width(), height() - client.height);
    scrollArea_->setGeometry(0, height() - client.height, client.width, client.height);
    sizeImage();
}

}  // namespace ralvio
