/*
 * Sets each character at its index times the width of "0", which is why the font must be
 * fixed-pitch. Glyphs prepares a text, Draw paints it into a label's place, and Changed tells
 * which columns need painting again. The measures are taken once in the constructor, so an object
 * serves one font and one label height.
 */
#include "ui/LabelGlyphs.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QRect>

#include <algorithm>
#include <cmath>

LabelGlyphs::LabelGlyphs(const QFont& font, int labelHeight)
    : Font(font), Raw(QRawFont::fromFont(font)), CharacterAdvance(QFontMetricsF(font).horizontalAdvance(QLatin1Char('0')))
{
    // Where a label's text, centred in its height, has its baseline.
    const QFontMetricsF metrics(font);
    // With a height of 14, an ascent of 9 and a descent of 3, the baseline is (14 - 12) / 2 + 9 =
    // 10 below the top.
    Baseline = (labelHeight - (metrics.ascent() + metrics.descent())) / 2 + metrics.ascent();
}

QGlyphRun LabelGlyphs::Glyphs(const QString& text) const
{
    QList<QPointF> positions;
    positions.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i)
        positions.append(QPointF(static_cast<qreal>(i) * CharacterAdvance, 0));
    QGlyphRun run;
    run.setRawFont(Raw);
    run.setGlyphIndexes(Raw.glyphIndexesForString(text));
    run.setPositions(positions);
    return run;
}

int LabelGlyphs::Width(const QString& text) const
{
    // The large rectangle is only room for the text; the result is the width the text takes in it.
    return QFontMetrics(Font).boundingRect(QRect(0, 0, 2000, 2000), Qt::AlignLeft | Qt::TextExpandTabs, text).width();
}

LabelGlyphs::Columns LabelGlyphs::Changed(const QString& before, const QString& after) const
{
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype first = 0;
    while (first < shorter && before[first] == after[first])
        ++first;
    if (first == before.size() && first == after.size())
        return {};
    qsizetype end = std::max(before.size(), after.size());
    // The same tail, aligned at the end, is unchanged only when the lengths agree.
    while (before.size() == after.size() && end > first + 1 && before[end - 1] == after[end - 1])
        --end;
    // From "0123" to "0193", first is 2 and end is 3. At an advance of 7 the columns run from 7 -
    // 1 = 6 to 28 + 1 = 29, the extra pixel guarding against rounding.
    const auto left = static_cast<int>(std::floor(static_cast<qreal>(first - 1) * CharacterAdvance)) - 1;
    const auto right = static_cast<int>(std::ceil(static_cast<qreal>(end + 1) * CharacterAdvance)) + 1;
    // A change in the first character gives a negative left, which is raised to 0.
    return {std::max(left, 0), right};
}

void LabelGlyphs::Draw(QPainter& painter, const QRect& place, const QGlyphRun& glyphs, const QColor& background,
                       const QColor& text) const
{
    // Filled even for an empty text, so that the old one is erased.
    painter.fillRect(place, background);
    if (glyphs.glyphIndexes().isEmpty())
        return;
    painter.save();
    painter.setClipRect(place, Qt::IntersectClip);
    painter.setPen(text);
    painter.drawGlyphRun(QPointF(place.left(), place.top() + Baseline), glyphs);
    painter.restore();
}
