#pragma once
// The trip, the total time and the speed are new texts at almost every
// record: laying each out (shaping it) costs more than drawing it. They are
// made of digits, a few marks and a unit, which a font places glyph by glyph with at most a kerning
// between neighbours; such a line is built from each character's glyph and
// each pair's spacing, once measured in the font.
//
// The font is checked once, for every character and every pair of the
// alphabet: a pair must lay out as the two characters' own glyphs, on one
// baseline, in the same face, spaced as measured and as wide as that spacing
// and the second character's own width. Where anything differs the font
// composes nothing and its texts are laid out as usual.
#include <QFont>
#include <QGlyphRun>
#include <QString>
#include <QTextLayout>
#include <array>
#include <memory>
#include <optional>

namespace ralvio {

// Counts the changes of the application's fonts (a font added or removed):
// a face measured or a line laid out before one may no longer be the face a
// font stands for.
int FontsGeneration();

// Lays out `text` in `layout` as one line, as QPainter::drawText does: left to
// right, left-aligned, not wrapped, its glyphs kept for drawing.
void LayOutOneLine(QTextLayout& layout, const QString& text, const QFont& font);

class ComposedLine {
public:
    // The characters lines are built of: digits, the marks of the readings'
    // formats and the letters of the speed's units. A blank stands only
    // between others.
    static constexpr char16_t kAlphabet[] = u"0123456789.-: /kmhMPH";
    static constexpr int kLetters = sizeof(kAlphabet) / sizeof(kAlphabet[0]) - 1;

    struct Line {
        QGlyphRun run;  // on the baseline, from x 0
        qreal width;    // the natural width, as QTextLine::naturalTextWidth
        qreal height;   // ascent and descent
    };

    // The font's measures, made and checked on first use; shared by the labels in that font.
    static std::shared_ptr<const ComposedLine> forFont(const QFont& font);

    // The line as QTextLayout lays out `text` in the font; nothing when the
    // text has a character outside the alphabet or the font does not compose.
    std::optional<Line> compose(const QString& text) const;

    explicit ComposedLine(const QFont& font);

private:
    static int letter(QChar c);

    bool composes_ = false;
    QGlyphRun single_;  // a run in the font's face, for its font and flags
    qreal ascent_ = 0;
    qreal height_ = 0;
    std::array<quint32, kLetters> glyph_{};
    std::array<qreal, kLetters> width_{};
    std::array<bool, kLetters> ends_{};                            // may end a line: its width is its advance
    std::array<std::array<qreal, kLetters>, kLetters> spacing_{};  // from one glyph to the next
};

}  // namespace ralvio
