#include "widgets/LabelText.h"

#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QTextLine>
#include <algorithm>
#include <utility>

namespace ralvio {

namespace {

// A label QLabel draws as one plain line in its whole rectangle with the
// style's drawItemText, which in Fusion is QPainter::drawText in the label's
// foreground brush (whether enabled or not). Fusion itself, not a proxy or a
// style sheet, whose drawItemText may do otherwise.
bool labelTaken(const QLabel& label) {
    if (label.frameShape() != QFrame::NoFrame || label.margin() != 0 || label.indent() > 0 ||
        label.wordWrap() || !label.contentsMargins().isNull() || label.buddy())
        return false;
    if (label.textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard))
        return false;
    if (label.alignment() & Qt::AlignJustify) return false;
    const QStyle* style = label.style();
    return style && qstrcmp(style->metaObject()->className(), "QFusionStyle") == 0;
}

// Plain text that QPainter::drawText lays out as it stands, left to right on
// one line: printable Latin characters only (no line breaks, tabs, length
// variants or right-to-left script), without blanks at either end (those
// move a right-aligned line by a width the layout keeps to itself).
bool textTaken(const QLabel& label, const QString& text) {
    if (text.isEmpty() || text.front() == u' ' || text.back() == u' ') return false;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (!((u >= 0x20 && u < 0x7f) || (u >= 0xa0 && u < 0x250))) return false;
    }
    const Qt::TextFormat format = label.textFormat();
    return format == Qt::PlainText || (format == Qt::AutoText && !Qt::mightBeRichText(text));
}

// A font whose layout does not depend on the device's resolution, without
// lines drawn along the text.
bool fontTaken(const QFont& font) {
    return font.pixelSize() > 0 && !font.underline() && !font.overline() && !font.strikeOut();
}

}  // namespace

bool LabelText::laidOut(const QLabel& label, const QFont& font) {
    if (!labelTaken(label)) return false;
    const QString text = label.text();
    if (generation_ != FontsGeneration()) {
        // The font may stand for another face now: measure and lay out anew.
        generation_ = FontsGeneration();
        text_ = QString();
        handled_ = false;
        composer_.reset();
        recent_.clear();
    }
    if (text == text_ && font == font_) return handled_;
    text_ = text;
    font_ = font;
    handled_ = textTaken(label, text) && fontTaken(font);
    if (!handled_) return false;
    if (!composer_ || !(font == composerFont_)) {
        composer_ = ComposedLine::forFont(font);
        composerFont_ = font;
    }
    if (std::optional<ComposedLine::Line> line = composer_->compose(text)) {
        composed_ = std::move(line->run);
        width_ = advance_ = line->width;
        height_ = line->height;
        return true;
    }
    composed_ = QGlyphRun();
    if (!(font == recentFont_)) {
        recent_.clear();
        recentFont_ = font;
    }
    auto found = std::find_if(recent_.begin(), recent_.end(), [&](const Laid& l) { return l.text == text; });
    if (found == recent_.end()) {
        if (recent_.size() < kRecent) recent_.emplace_back();
        found = recent_.end() - 1;  // new, or the one laid out longest ago
        if (!found->layout) found->layout = std::make_unique<QTextLayout>();
        found->text = text;
        LayOutOneLine(*found->layout, text, font);
        const QTextLine line = found->layout->lineAt(0);
        found->width = line.naturalTextWidth();
        found->advance = line.horizontalAdvance();
        found->height = line.ascent() + line.descent();
    }
    std::rotate(recent_.begin(), found, found + 1);
    width_ = recent_.front().width;
    advance_ = recent_.front().advance;
    height_ = recent_.front().height;
    return true;
}

std::optional<QSize> LabelText::sizeHint(const QLabel& label) {
    label.ensurePolished();
    if (!laidOut(label, label.font())) return std::nullopt;
    // QFontMetrics::boundingRect of the text, aligned to whole pixels, as
    // QLabel takes it without margins.
    return QRectF(0, 0, width_, height_).toAlignedRect().size().expandedTo(label.minimumSize());
}

bool LabelText::paint(QLabel& label) {
    if (!laidOut(label, label.font())) return false;
    QPainter painter(&label);
    if (!laidOut(label, painter.font())) {
        painter.end();
        return false;
    }
    const QRectF r(label.contentsRect());
    const int flags = QStyle::visualAlignment(Qt::LeftToRight, label.alignment());
    painter.setPen(QPen(label.palette().brush(label.foregroundRole()), painter.pen().widthF()));

    // Where QPainter::drawText places the line in `r` (not rounded to pixels:
    // the glyphs are), and whether it clips it.
    qreal yoff = 0;
    if (flags & Qt::AlignBottom)
        yoff = r.height() - height_;
    else if (flags & Qt::AlignVCenter)
        yoff = (r.height() - height_) / 2;
    qreal xoff = 0;
    if (flags & Qt::AlignRight)
        xoff = r.width() - width_;
    else if (flags & Qt::AlignHCenter)
        xoff = (r.width() - width_) / 2;
    if (!r.contains(QRectF(r.x() + xoff, r.y() + yoff, width_, height_)))
        painter.setClipRect(r, Qt::IntersectClip);

    xoff = 0;
    if (flags & Qt::AlignRight)
        xoff = r.width() - advance_;
    else if (flags & Qt::AlignHCenter)
        xoff = (r.width() - advance_) / 2;
    const QPointF at(r.x() + xoff, r.y() + yoff);
    if (!composed_.isEmpty())
        painter.drawGlyphRun(at, composed_);
    else
        recent_.front().layout->lineAt(0).draw(&painter, at);
    return true;
}

}  // namespace ralvio
