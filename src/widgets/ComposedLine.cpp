/*
 * Measures a font once for each character and each pair, then builds lines by adding up those
 * measures instead of shaping the text. forFont() hands out shared tables, which the constructor
 * fills by laying out samples with LayOutOneLine(), and compose() only reads them. An early return
 * from the constructor leaves the tables half filled and composes_ false, so compose() must test
 * that flag before it reads any. FontsGeneration() tells forFont() when its kept tables are out of
 * date.
 */
#include "widgets/ComposedLine.h"

#include <QGuiApplication>
#include <QList>
#include <QTextLine>
#include <QTextOption>
#include <QVarLengthArray>
#include <cmath>
#include <utility>
#include <vector>

namespace ralvio {

int FontsGeneration() {
    static int generation = 0;
    // The initialiser runs once, on the first call, so the application must exist by then: without
    // it no connection is made and the count stays 0.
    static const bool watching = [] {
        if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            QObject::connect(app, &QGuiApplication::fontDatabaseChanged, [] { ++generation; });
        return true;
    }();
    (void)watching;
    return generation;
}

void LayOutOneLine(QTextLayout& layout, const QString& text, const QFont& font) {
    layout.setText(text);
    layout.setFont(font);
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    option.setAlignment(Qt::AlignLeft);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(0x01000000);
    line.setPosition(QPointF(0, 0));
    layout.endLayout();
}

// Gives the index shared by all the tables: '7' is 7, '.' is 10 and the blank is 13.
int ComposedLine::letter(QChar c) {
    for (int l = 0; l < kLetters; ++l)
        if (kAlphabet[l] == c.unicode()) return l;
    return -1;
}

ComposedLine::ComposedLine(const QFont& font) {
    QTextLayout layout;
    // The layout of `text`, when it is one run of the font's face on one
    // baseline; its glyphs then.
    const auto oneRun = [&](const QString& text) -> std::optional<QGlyphRun> {
        LayOutOneLine(layout, text, font);
        const QList<QGlyphRun> runs = layout.glyphRuns();
        const QTextLine line = layout.lineAt(0);
        // One glyph for each character rules out ligatures, and a single run rules out a second
        // face filling in for a missing character.
        if (runs.size() != 1 || runs[0].glyphIndexes().size() != text.size()) return std::nullopt;
        // The first sample, "0", sets the face, flags, ascent and height that every later sample
        // must match.
        if (!single_.rawFont().isValid()) {
            single_ = runs[0];
            ascent_ = line.ascent();
            height_ = line.ascent() + line.descent();
        } else if (runs[0].rawFont() != single_.rawFont() || runs[0].flags() != single_.flags() ||
                   line.ascent() != ascent_ || line.ascent() + line.descent() != height_) {
            return std::nullopt;
        }
        for (const QPointF& at : runs[0].positions())
            if (at.y() != ascent_) return std::nullopt;
        if (runs[0].positions()[0].x() != 0) return std::nullopt;
        return runs[0];
    };
    for (int a = 0; a < kLetters; ++a) {
        const std::optional<QGlyphRun> run = oneRun(QString(QChar(kAlphabet[a])));
        if (!run) return;
        glyph_[a] = run->glyphIndexes()[0];
        width_[a] = layout.lineAt(0).naturalTextWidth();
        // A glyph that reaches past its advance (a slash), or a blank, which adds
        // nothing to the natural width, does not end a composed line.
        ends_[a] = kAlphabet[a] != u' ' && layout.lineAt(0).horizontalAdvance() == width_[a];
    }
    // All 441 ordered pairs are tried, since "1." and ".1" may be kerned differently.
    for (int a = 0; a < kLetters; ++a)
        for (int b = 0; b < kLetters; ++b) {
            const std::optional<QGlyphRun> run = oneRun(QString(QChar(kAlphabet[a])) + QChar(kAlphabet[b]));
            if (!run || run->glyphIndexes() != QList<quint32>{glyph_[a], glyph_[b]}) return;
            // The second glyph's x holds the first one's advance and the kerning together: an
            // advance of 8 pulled back by 1 is kept as 7.
            spacing_[a][b] = run->positions()[1].x();
            // A kerning that moves or widens the second glyph would not compose.
            const QTextLine line = layout.lineAt(0);
            if (kAlphabet[b] != u' ' && line.naturalTextWidth() != spacing_[a][b] + width_[b]) return;
            if (ends_[b] && line.horizontalAdvance() != line.naturalTextWidth()) return;
        }
    composes_ = true;
}

std::shared_ptr<const ComposedLine> ComposedLine::forFont(const QFont& font) {
    static std::vector<std::pair<QFont, std::shared_ptr<const ComposedLine>>> made;
    static int madeIn = FontsGeneration();
    if (madeIn != FontsGeneration()) {
        // Labels that still hold old tables keep them alive through their shared_ptr; clearing
        // only makes the next request measure again.
        made.clear();
        madeIn = FontsGeneration();
    }
    for (const auto& [f, line] : made)
        if (f == font) return line;
    if (made.size() >= 16) made.clear();  // a few fonts are in use; keep no more
    made.emplace_back(font, std::make_shared<const ComposedLine>(font));
    return made.back().second;
}

std::optional<ComposedLine::Line> ComposedLine::compose(const QString& text) const {
    // Blanks are refused at the start here and at the end by ends_, which is false for them.
    if (!composes_ || text.isEmpty() || text.front() == u' ') return std::nullopt;
    QVarLengthArray<int, 24> letters;
    for (const QChar c : text) {
        const int l = letter(c);
        if (l < 0) return std::nullopt;
        letters.append(l);
    }
    if (!ends_[letters.back()]) return std::nullopt;
    QList<quint32> glyphs(letters.size());
    QList<QPointF> positions(letters.size());
    qreal x = 0;
    for (qsizetype k = 0; k < letters.size(); ++k) {
        glyphs[k] = glyph_[letters[k]];
        positions[k] = QPointF(x, ascent_);
        // The last glyph has no spacing after it, so its own width closes the line: three digits
        // spaced 7 apart and 7 wide stand at 0, 7 and 14, and the line is 21 wide.
        if (k + 1 < letters.size()) x += spacing_[letters[k]][letters[k + 1]];
    }
    // Copying single_ brings the font and flags along; its glyphs, positions and bounds are then
    // replaced.
    Line line{single_, x + width_[letters.back()], height_};
    line.run.setGlyphIndexes(glyphs);
    line.run.setPositions(positions);
    line.run.setBoundingRect(QRectF(0, 0, line.width, std::ceil(height_)));
    return line;
}

}  // namespace ralvio
