// Picture buttons: their grey look while disabled, and text shown on them.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>
#include <QWidget>
#include <memory>

#include "common/Pictures.h"
#include "support/TestMedia.h"
#include "support/UiApplication.h"
#include "widgets/PictureControl.h"

using namespace ralvio;

namespace {

// The application's style, counting the grey pictures it makes.
class CountingStyle : public QProxyStyle {
public:
    mutable int disabledPictures = 0;
    // Counts the Disabled mode alone and passes each call on, so the picture stays the one the
    // base style makes. The counter is mutable because this override is const.
    QPixmap generatedIconPixmap(QIcon::Mode mode, const QPixmap& pixmap,
                                const QStyleOption* option) const override {
        if (mode == QIcon::Disabled) ++disabledPictures;
        return QProxyStyle::generatedIconPixmap(mode, pixmap, option);
    }
};

// The mark is 10 by 20 pixels from (4, 4), off centre in the 32 by 32 picture, so a shifted or
// mirrored drawing would not match.
QImage picture(QColor fill, QColor mark) {
    QImage img(32, 32, QImage::Format_ARGB32_Premultiplied);
    img.fill(fill);
    QPainter p(&img);
    p.fillRect(4, 4, 10, 20, mark);
    return img;
}

// What the control shows on a plain background.
QImage shown(QWidget& w) {
    return w.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The style's grey look of `img` for the control, drawn where the control draws it.
QImage expectedGrey(PictureControl& c, const QPixmap& img) {
    QStyleOption option;
    option.initFrom(&c);
    // Asks the control's own style, so with a CountingStyle this call raises the counter as well.
    const QPixmap grey = c.style()->generatedIconPixmap(QIcon::Disabled, img, &option);
    QImage out(c.size(), QImage::Format_RGB32);
    // A widget's palette() answers for its present state: while the control is disabled, this is
    // the Disabled group's window colour.
    out.fill(c.palette().color(QPalette::Window));
    QPainter p(&out);
    c.style()->drawItemPixmap(&p, c.contentsRect(), c.alignment(), grey);
    return out;
}

}  // namespace

TEST(PictureControl, greyLookIsMadeOnceAndFollowsThePictureAndThePalette) {
    test::uiApplication();
    auto* style = new CountingStyle;
    QWidget parent;
    parent.setStyle(style);
    auto* c = new PictureControl("ImgTest", &parent);
    // A style set on a parent does not reach its children, so the control is given it directly.
    c->setStyle(style);
    c->setAutoFillBackground(true);
    c->setPicture(picture(QColor(40, 120, 200), Qt::white));
    c->setEnabled(false);

    EXPECT_EQ(shown(*c), expectedGrey(*c, c->pixmap()));
    // Read only after both images exist, since working out the expected one counts too.
    const int made = style->disabledPictures;
    for (int k = 0; k < 10; ++k) c->repaint();
    (void)shown(*c);
    EXPECT_EQ(style->disabledPictures, made) << "painting again makes no new grey picture";

    // A picture set on the label directly, and another palette: each its own look.
    c->setPixmap(QPixmap::fromImage(picture(QColor(200, 50, 50), Qt::black)));
    EXPECT_EQ(shown(*c), expectedGrey(*c, c->pixmap())) << "the new picture";
    QPalette colours = c->palette();
    // Only the Disabled group changes, which is the one the control shows now; the enabled look
    // below keeps its old background.
    colours.setColor(QPalette::Disabled, QPalette::Window, QColor(20, 60, 20));
    c->setPalette(colours);
    EXPECT_EQ(shown(*c), expectedGrey(*c, c->pixmap())) << "the new palette";

    c->setEnabled(true);
    QImage plain(c->size(), QImage::Format_RGB32);
    plain.fill(c->palette().color(QPalette::Window));
    // The temporary painter ends with this statement, so the image is finished before it is
    // compared.
    QPainter(&plain).drawPixmap(0, 0, c->pixmap());
    EXPECT_EQ(shown(*c), plain) << "enabled: the picture itself";
    // setStyle() does not take ownership: both widgets outlive the style here, so they must let go
    // of it before it is deleted.
    c->setStyle(nullptr);
    parent.setStyle(nullptr);
    delete style;
}

TEST(PictureControl, aReadingInThePalettesColoursLooksAsOneStyledRedOnMaroonAndRepaintsAlone) {
    test::uiApplication();
    // Two readings side by side in a face: the palette's and a style sheet's.
    QWidget face;
    face.resize(300, 60);
    QFont font = face.font();
    font.setPixelSize(21);
    font.setBold(true);
    // Both labels get the same size, font and alignment, so their images can be compared whole. At
    // 0 and 150 with a width of 120 they do not overlap.
    auto make = [&](int left) {
        auto* label = new PictureControl("LblTrip", &face);
        label->setGeometry(left, 10, 120, 30);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setFont(font);
        return label;
    };
    PictureControl* byPalette = make(0);
    QPalette colours = byPalette->palette();
    colours.setColor(QPalette::WindowText, Qt::red);
    colours.setColor(QPalette::Window, QColor(0x80, 0, 0));
    byPalette->setPalette(colours);
    // The opaque fill lets Qt repaint this label without first painting the face under it, which
    // the paint count below relies on.
    byPalette->setAutoFillBackground(true);
    PictureControl* bySheet = make(150);
    bySheet->setStyleSheet("color: red; background-color: maroon;");

    // Installed on the face alone, so paints of the labels are not counted. Returning false lets
    // each event go on to the face.
    class PaintCount : public QObject {
    public:
        int paints = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            paints += e->type() == QEvent::Paint;
            return false;
        }
    } faceCount;
    face.installEventFilter(&faceCount);
    face.show();
    ASSERT_TRUE(test::waitUntil([&] { return face.isVisible(); }));
    for (const char* reading : {"0", "999", "1.005", "12.345", "-7", "Trip 1", "Reset"}) {
        byPalette->setText(reading);
        bySheet->setText(reading);
        const QImage a = byPalette->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage b = bySheet->grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(a, b) << reading;
        // Lets the repaints still pending from the two new texts happen before the count starts at
        // zero.
        QCoreApplication::processEvents();
        faceCount.paints = 0;
        // The added 0 makes the text differ from the one shown ("-7" becomes "-70"), so the label
        // has something to repaint.
        byPalette->setText(QString(reading) + "0");
        QCoreApplication::processEvents();
        EXPECT_EQ(faceCount.paints, 0) << "the face beneath is not painted again for " << reading;
    }
}

TEST(PictureControl, anEnabledPictureLooksAsTheLabelDrawsIt) {
    test::uiApplication();
    // Icons with see-through corners, over a coloured background, beside plain labels.
    QWidget parent;
    parent.resize(200, 100);
    parent.setAutoFillBackground(true);
    QPalette colours = parent.palette();
    colours.setColor(QPalette::Window, QColor(30, 160, 70));
    parent.setPalette(colours);
    for (auto [which, available] :
         {std::pair{Pictures::Icon::GPS, true}, std::pair{Pictures::Icon::Google, false}}) {
        const QImage img = Pictures::icon(which, available);
        auto* control = new PictureControl("ImgIcon", &parent);
        control->setPicture(img);
        // The control starts at x 10 and the label at 60, so icons up to 50 pixels wide stay
        // apart.
        control->move(10, 10);
        auto* label = new QLabel(&parent);
        label->setPixmap(QPixmap::fromImage(img));
        label->setGeometry(60, 10, img.width(), img.height());
        // Grabs the parent rather than each child, so its green is blended in where the icons are
        // see-through.
        const QImage all = parent.grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(all.copy(QRect(control->pos(), control->size())), all.copy(label->geometry()));
        // Both go before the next round, which puts its own pair in the same places.
        delete control;
        delete label;
    }
}
