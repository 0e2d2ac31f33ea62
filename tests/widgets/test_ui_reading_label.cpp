// Readings laid out once per text: each must look and size itself exactly as
// the plain label it stands for, for every text the program shows in it, and
// repaint no more than that label.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QFontDatabase>
#include <QLabel>
#include <QPainter>
#include <QProxyStyle>
#include <QStyle>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "support/ReadingTexts.h"
#include "support/TestMedia.h"
#include "support/UiApplication.h"
#include "widgets/ComposedLine.h"
#include "widgets/Fonts.h"
#include "widgets/LabelText.h"
#include "widgets/PictureControl.h"
#include "widgets/ReadingLabel.h"

using namespace ralvio;
using namespace ralvio::test;

namespace {

// Texts a label may be given that are no reading: empty, blanks at either
// end, a mnemonic mark, markup, a tab, two lines, accents, right to left.
std::vector<std::string> oddTexts() {
    return {"",         "0",    "Total time", " 12",       "12 ",         "a&b",
            "<b>1</b>", "x\ty", "two\nlines", "\u00c4rla", "\u05e9\u05dc"};
}

template <std::vector<std::string> (*readings)()>
std::vector<std::string> withOdd() {
    std::vector<std::string> texts = readings(), odd = oddTexts();
    texts.insert(texts.end(), odd.begin(), odd.end());
    return texts;
}

// Some of every kind, for the looks no reading has.
std::vector<std::string> sampleTexts() {
    std::vector<std::string> texts = oddTexts();
    for (auto* kind : {speedTexts, tripTexts, totalTimeTexts}) {
        const std::vector<std::string> all = kind();
        for (std::size_t i = 0; i < all.size(); i += 23) texts.push_back(all[i]);
    }
    return texts;
}

// Notes' captions as the running line shows them.
std::vector<std::string> noteCaptions() {
    std::vector<std::string> texts = oddTexts();
    for (const char* note :
         {"Notes", "L4 100 R3 into crest", "6R>150 jump! don't cut", "K+R2 tightens (long)",
          "\xc3\x96ver bridge / narrow", "4L-  50  +  R5 & L3+", "caution: ice!!", "1 2 3 4 5 6 7 8 9"})
        texts.emplace_back(note);
    return texts;
}

// The labels' looks: the program's readings, other alignments and boxes, and
// the cases left to QLabel.
struct Look {
    const char* name;
    const char* family;  // null: the default face
    int pixelSize;
    bool bold;
    Qt::Alignment alignment;            // none: QLabel's own
    QSize fixedSize;                    // empty: sized to the text
    bool ownBackground;                 // an opaque fill in the palette's window colour
    std::function<void(QLabel&)> more;  // further settings
    bool taken;                         // laid out by LabelText (its texts permitting)
    std::vector<std::string> (*texts)();
};

void setFontOf(QLabel& label, const std::function<void(QFont&)>& change) {
    QFont font = label.font();
    change(font);
    label.setFont(font);
}

const Look kLooks[] = {
    {"speed", Fonts::kArial, 32, true, {}, {}, true, nullptr, true, withOdd<speedTexts>},
    {"total time", Fonts::kArial, 16, true, {}, {}, false, nullptr, true, withOdd<totalTimeTexts>},
    {"caption", Fonts::kArial, 16, false, {}, {}, false, nullptr, true, sampleTexts},
    {"trip",
     nullptr,
     21,
     true,
     Qt::AlignRight | Qt::AlignVCenter,
     {100, 26},
     true,
     nullptr,
     true,
     withOdd<tripTexts>},
    {"trip in tahoma",
     Fonts::kTahoma,
     21,
     true,
     Qt::AlignRight | Qt::AlignVCenter,
     {100, 26},
     true,
     nullptr,
     true,
     sampleTexts},
    {"note caption", Fonts::kTahoma, 21, true, {}, {}, false, nullptr, true, noteCaptions},
    {"small tahoma", Fonts::kTahoma, 11, false, {}, {}, false, nullptr, true, sampleTexts},
    {"centred, tall", Fonts::kArial, 16, true, Qt::AlignCenter, {91, 37}, false, nullptr, true, sampleTexts},
    {"bottom right, narrow",
     Fonts::kArial,
     21,
     true,
     Qt::AlignRight | Qt::AlignBottom,
     {23, 19},
     false,
     nullptr,
     true,
     sampleTexts},
    {"top left, short",
     Fonts::kArial,
     32,
     true,
     Qt::AlignLeft | Qt::AlignTop,
     {60, 20},
     true,
     nullptr,
     true,
     sampleTexts},
    {"disabled",
     Fonts::kArial,
     16,
     true,
     {},
     {},
     false,
     [](QLabel& l) { l.setEnabled(false); },
     true,
     sampleTexts},
    {"margin", Fonts::kArial, 16, true, {}, {}, false, [](QLabel& l) { l.setMargin(3); }, false, sampleTexts},
    {"indent", Fonts::kArial, 16, true, {}, {}, false, [](QLabel& l) { l.setIndent(5); }, false, sampleTexts},
    {"frame",
     Fonts::kArial,
     16,
     true,
     {},
     {},
     false,
     [](QLabel& l) { l.setFrameStyle(QFrame::Box); },
     false,
     sampleTexts},
    {"word wrap",
     Fonts::kArial,
     16,
     true,
     {},
     {},
     false,
     [](QLabel& l) { l.setWordWrap(true); },
     false,
     sampleTexts},
    {"selectable",
     Fonts::kArial,
     16,
     true,
     {},
     {},
     false,
     [](QLabel& l) { l.setTextInteractionFlags(Qt::TextSelectableByMouse); },
     false,
     sampleTexts},
    {"point size",
     Fonts::kArial,
     0,
     true,
     {},
     {},
     false,
     [](QLabel& l) { setFontOf(l, [](QFont& f) { f.setPointSize(13); }); },
     false,
     sampleTexts},
    {"underlined",
     Fonts::kArial,
     16,
     true,
     {},
     {},
     false,
     [](QLabel& l) { setFontOf(l, [](QFont& f) { f.setUnderline(true); }); },
     false,
     sampleTexts},
};

void applyLook(QLabel& label, const Look& look) {
    QFont font = label.font();
    if (look.family) font.setFamily(look.family);
    if (look.pixelSize > 0) font.setPixelSize(look.pixelSize);
    font.setBold(look.bold);
    label.setFont(font);
    if (look.alignment) label.setAlignment(look.alignment);
    QPalette colours = label.palette();
    colours.setColor(QPalette::WindowText, look.ownBackground ? Qt::red : QColor(20, 30, 140));
    colours.setColor(QPalette::Window, QColor(0x80, 0, 0));
    label.setPalette(colours);
    label.setAutoFillBackground(look.ownBackground);
    if (look.more) look.more(label);
}

// The plain label and the reading, alike but for the class; each shows a text
// as the program shows it: sized to it, or in a fixed box.
struct Pair {
    QWidget parent;
    QLabel* plain;
    QLabel* reading;
    const Look& look;

    Pair(QLabel* plainLabel, QLabel* readingLabel, const Look& l)
        : plain(plainLabel), reading(readingLabel), look(l) {
        for (QLabel* label : {plain, reading}) {
            label->setParent(&parent);
            applyLook(*label, look);
            if (!look.fixedSize.isEmpty()) label->resize(look.fixedSize);
        }
    }
    void show(const QString& text) {
        for (QLabel* label : {plain, reading}) {
            label->setText(text);
            if (look.fixedSize.isEmpty()) label->adjustSize();
        }
    }
};

void expectAlike(Pair& pair, const std::vector<std::string>& texts) {
    // Each text, then back over the last ones (shown already: a speed goes
    // back and forth).
    std::vector<std::string> shown = texts;
    for (std::size_t k = 0; k < 20 && k < texts.size(); ++k) shown.push_back(texts[texts.size() - 1 - k]);
    for (std::size_t k = 0; k < 20 && k < texts.size(); ++k)
        shown.push_back(texts[texts.size() - 1 - (k % 3)]);
    for (const std::string& s : shown) {
        const QString text = QString::fromStdString(s);
        pair.show(text);
        SCOPED_TRACE(pair.look.name + std::string(": '") + s + "'");
        ASSERT_EQ(pair.reading->sizeHint(), pair.plain->sizeHint());
        ASSERT_EQ(pair.reading->size(), pair.plain->size());
        ASSERT_TRUE(sameImage(rendered(*pair.reading), rendered(*pair.plain)));
    }
}

}  // namespace

TEST(ReadingLabel, everyReadingLooksAndSizesAsThePlainLabel) {
    test::uiApplication();
    ASSERT_STREQ(QApplication::style()->metaObject()->className(), "QFusionStyle")
        << "the style the readings are drawn in";
    for (const Look& look : kLooks) {
        Pair pair(new QLabel, new ReadingLabel<QLabel>, look);
        expectAlike(pair, look.texts());
    }
}

TEST(ReadingLabel, aPictureControlReadingLooksAndSizesAsThePlainControl) {
    test::uiApplication();
    for (const Look& look : kLooks) {
        Pair pair(new PictureControl("LblTrip", nullptr),
                  new ReadingLabel<PictureControl>("LblTrip", nullptr), look);
        EXPECT_EQ(pair.reading->objectName(), "LblTrip");
        EXPECT_TRUE(qobject_cast<PictureControl*>(pair.reading)) << "the type stays";
        expectAlike(pair, look.texts());
    }
}

// The layout is taken exactly where the table says: the cases above are not
// all left to QLabel (which would make them alike trivially).
TEST(ReadingLabel, theLayoutIsTakenForPlainLinesOnly) {
    test::uiApplication();
    for (const Look& look : kLooks) {
        QLabel label;
        applyLook(label, look);
        struct Text {
            const char* text;
            bool taken;
        };
        for (const Text& t : {Text{"123 km/h", true}, Text{"12.345", true}, Text{"62:03", true},
                              Text{"-7", true}, Text{"Ärla", true}, Text{"", false}, Text{" 12", false},
                              Text{"12 ", false}, Text{"<b>1</b>", false}, Text{"two\nlines", false},
                              Text{"x\ty", false}, Text{"\u05e9\u05dc", false}}) {
            SCOPED_TRACE(look.name + std::string(": '") + t.text + "'");
            label.setText(QString::fromUtf8(t.text));
            LabelText text;
            EXPECT_EQ(text.sizeHint(label).has_value(), look.taken && t.taken);
        }
    }
    // Another style, or a style sheet, draws the text its own way.
    QLabel label("123");
    QProxyStyle proxy;
    label.setStyle(&proxy);
    EXPECT_FALSE(LabelText().sizeHint(label).has_value()) << "a proxy of the style";
    label.setStyle(nullptr);
    label.setStyleSheet("color: red;");
    EXPECT_FALSE(LabelText().sizeHint(label).has_value()) << "a style sheet";
}

// A new text repaints the same widgets as with the plain label: the label,
// and beneath a see-through one its parent and the sibling it overlaps.
TEST(ReadingLabel, aNewReadingRepaintsNoMoreWidgetsThanThePlainLabel) {
    test::uiApplication();
    struct Window {
        QWidget top;
        QLabel* beneath;
        QLabel* label;
        QLabel* beside;
        explicit Window(QLabel* reading) : label(reading) {
            top.setObjectName("Top");
            top.resize(200, 60);
            beneath = new QLabel("Total time", &top);
            beneath->setObjectName("Beneath");
            beneath->move(8, 10);
            label->setParent(&top);
            label->setObjectName("Reading");
            label->move(50, 10);
            beside = new QLabel("far", &top);
            beside->setObjectName("Beside");
            beside->move(150, 10);
            for (QLabel* l : {beneath, label, beside}) {
                QFont f = l->font();
                f.setFamily(Fonts::kArial);
                f.setPixelSize(16);
                l->setFont(f);
                l->adjustSize();
            }
            beside->raise();
            label->raise();
        }
    };
    Window plain(new QLabel("0")), reading(new ReadingLabel<QLabel>("0"));
    struct Paints : QObject {
        std::multiset<std::string> painted;
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::Paint) painted.insert(o->objectName().toStdString());
            return false;
        }
    } paints;
    for (Window* w : {&plain, &reading}) {
        w->top.show();
        ASSERT_TRUE(test::waitUntil([&] { return w->top.isVisible(); }));
    }
    QCoreApplication::processEvents();
    qApp->installEventFilter(&paints);
    for (const char* text : {"1:05", "1:06", "12:00", "9"}) {
        std::multiset<std::string> seen[2];
        int k = 0;
        for (Window* w : {&plain, &reading}) {
            paints.painted.clear();
            w->label->setText(text);
            w->label->adjustSize();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
            seen[k++] = paints.painted;
        }
        EXPECT_EQ(seen[1], seen[0]) << text;
        EXPECT_EQ(seen[0].count("Reading"), 1u) << text;
        EXPECT_EQ(seen[0].count("Beside"), 0u) << text;
    }
    qApp->removeEventFilter(&paints);
}

// A line composed of its characters is the line QTextLayout lays out: the
// same glyphs at the same places in the same face, as wide and as high, for
// every trip, total time and speed, in the readings' faces and others; a text
// with another character, or a blank at an end, is not composed.
TEST(ComposedLine, composesEveryTripTimeAndSpeedAsTheLayoutDoes) {
    test::uiApplication();
    struct Face {
        const char* family;
        int pixelSize;
        bool bold;
    };
    std::vector<std::string> texts = tripTexts(), times = totalTimeTexts(), speeds = speedTexts();
    texts.insert(texts.end(), times.begin(), times.end());
    texts.insert(texts.end(), speeds.begin(), speeds.end());
    const std::size_t readings = texts.size();
    // Blanks at an end or doubled, a slash at the end (it reaches past its
    // advance), the units' letters alone or in another order.
    for (const char* odd : {" 12", "12 ", " ", "km/h", "MPH 3", "1  2", "hmk/", "12/", "3.-:"})
        texts.emplace_back(odd);
    int composedFaces = 0;
    for (const Face& face :
         {Face{Fonts::kArial, 21, true}, Face{Fonts::kArial, 16, true}, Face{Fonts::kArial, 32, true},
          Face{Fonts::kArial, 16, false}, Face{Fonts::kTahoma, 21, true}, Face{Fonts::kTahoma, 11, false},
          Face{"DejaVu Sans", 13, false}}) {
        QFont font(face.family);
        font.setPixelSize(face.pixelSize);
        font.setBold(face.bold);
        const ComposedLine composer(font);
        QTextLayout layout;
        int composed = 0, ofAlphabet = 0;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const std::string& s = texts[i];
            const QString text = QString::fromStdString(s);
            const std::optional<ComposedLine::Line> line = composer.compose(text);
            bool inAlphabet = true;
            for (QChar c : text) inAlphabet = inAlphabet && QStringView(ComposedLine::kAlphabet).contains(c);
            SCOPED_TRACE(face.family + std::to_string(face.pixelSize) + ": '" + s + "'");
            if (!inAlphabet || text.startsWith(u' ') || text.endsWith(u' ')) {
                EXPECT_FALSE(line.has_value());
                continue;
            }
            if (i < readings) ++ofAlphabet;
            if (!line) continue;
            if (i < readings) ++composed;
            LayOutOneLine(layout, text, font);
            const QList<QGlyphRun> runs = layout.glyphRuns();
            ASSERT_EQ(runs.size(), 1);
            ASSERT_EQ(line->run.glyphIndexes(), runs[0].glyphIndexes());
            ASSERT_EQ(line->run.positions(), runs[0].positions());
            ASSERT_TRUE(line->run.rawFont() == runs[0].rawFont());
            ASSERT_EQ(line->width, layout.lineAt(0).naturalTextWidth());
            ASSERT_EQ(line->width, layout.lineAt(0).horizontalAdvance());
            ASSERT_EQ(line->height, layout.lineAt(0).ascent() + layout.lineAt(0).descent());
        }
        // The readings' own face composes every text they show.
        if (QString(face.family) == Fonts::kArial) {
            EXPECT_EQ(composed, ofAlphabet);
        }
        composedFaces += composed > 0;
    }
    EXPECT_GE(composedFaces, 4);
}

// A face added to the application after a reading was drawn is the face the
// plain label draws from then on: the reading must draw it too, not the face
// it measured before.
TEST(ReadingLabel, aFaceAddedLaterIsDrawnAsThePlainLabelDrawsIt) {
    test::uiApplication();
    const QString file = QStringLiteral("/usr/share/wine/fonts/ms_sans_serif.ttf");  // beside Wine's Tahoma
    ASSERT_TRUE(QFile::exists(file));
    ASSERT_FALSE(QFontDatabase::families().contains("MS Sans Serif")) << "not known before";
    const Look look{"added face", "MS Sans Serif", 16, true, {}, {}, false, nullptr, true, nullptr};
    Pair pair(new QLabel, new ReadingLabel<QLabel>, look);
    const char* texts[] = {"12.345", "123 km/h"};
    QImage before[2];
    for (int k = 0; k < 2; ++k) {
        pair.show(texts[k]);
        before[k] = rendered(*pair.plain);
        EXPECT_TRUE(sameImage(rendered(*pair.reading), before[k])) << texts[k];
    }
    const int added = QFontDatabase::addApplicationFont(file);
    ASSERT_GE(added, 0);
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(texts[k]);
        pair.show(texts[k]);
        const QImage plain = rendered(*pair.plain);
        EXPECT_NE(plain, before[k]) << "the plain label draws the added face";
        EXPECT_EQ(pair.reading->size(), pair.plain->size());
        EXPECT_TRUE(sameImage(rendered(*pair.reading), plain));
    }
    QFontDatabase::removeApplicationFont(added);
}
