#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QRawFont>
#include <QString>

class QColor;
class QPainter;
class QRect;

// Text in a fixed-pitch font drawn as a label draws it, pixel for pixel,
// but from the font's cached glyphs at fixed advances: a change costs a few
// glyph copies, no text layout.
class LabelGlyphs {
public:
    // The height of the labels the text is centred in.
    LabelGlyphs(const QFont& font, int labelHeight);

    // The glyphs of a text, ready to draw.
    QGlyphRun Glyphs(const QString& text) const;
    // The width a label sizes itself to for the text.
    int Width(const QString& text) const;
    // How far apart the characters are.
    qreal Advance() const { return CharacterAdvance; }
    // The columns, counted from the label's left, whose pixels a change of
    // text may alter: from the character before the first that differs to
    // the one after the last, since a glyph's ink reaches a little into its
    // neighbours' cells; they may reach past the label's end. Empty (first >=
    // last) when nothing differs.
    struct Columns {
        int First = 0;
        int Last = 0;
    };
    Columns Changed(const QString& before, const QString& after) const;

    // The label: its place filled with the background, the glyphs over it,
    // nothing drawn outside the place.
    void Draw(QPainter& painter, const QRect& place, const QGlyphRun& glyphs, const QColor& background,
              const QColor& text) const;

private:
    QFont Font;
    QRawFont Raw;
    qreal CharacterAdvance;
    qreal Baseline;
};
