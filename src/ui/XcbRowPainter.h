#pragma once

#include "ui/RowPainter.h"
#include "ui/StatusLabels.h"

#include <QImage>
#include <QRegion>

#include <xcb/xcb.h>

#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

// The row drawn on an X server without Qt's painting: the row is a window of
// its own, and each label's character cells are pictures kept in a pixmap on
// the server, so that a change is a copy there of the cells that changed, a
// few requests and one flush, with no painting, no backing store and no
// round trip. A cell's picture is what the label draws in it, which depends
// on its character and the neighbours whose ink reaches into it, its place
// in the label and the background: drawn once by Qt (the same glyphs as
// QtRowPainter's), then copied. Where the pixel ratio is no whole number,
// cells do not fall on whole pixels and the row is painted by Qt and its
// changed part sent.
class XcbRowPainter final : public RowPainter {
public:
    // None where the display's pixels are not 24-bit true colour in 32-bit
    // words, low byte first, or the pixel ratio is no whole number.
    static std::unique_ptr<RowPainter> Make(StatusLabels& row);
    ~XcbRowPainter() override;
    XcbRowPainter(const XcbRowPainter&) = delete;
    XcbRowPainter& operator=(const XcbRowPainter&) = delete;

    void Changed(const QRect& area) override;
    void Done() override;
    void Paint(const QRegion& area) override;

private:
    // A cell of a label: its character with its neighbours (0 past the
    // ends), its place, its width on the screen and its background.
    struct CellKey {
        std::uint16_t Index;
        char16_t Before;
        char16_t Character;
        char16_t After;
        std::uint16_t Width;
        QRgb Background;
        QRgb Ink;
        friend bool operator==(const CellKey&, const CellKey&) = default;
    };
    struct CellKeyHash {
        std::size_t operator()(const CellKey& key) const;
    };
    // The part of a label a cell takes, in pixels of the screen from the label's left.
    struct Span {
        int Left;
        int Right;
    };

    XcbRowPainter(StatusLabels& row, xcb_connection_t* connection, int ratio);

    // Whether the row's window is there to draw on; sets the pixmap up.
    bool ReadyToDraw();
    // Drops every cell kept, for cells at another pixel ratio.
    void Forget(int ratio);
    void Draw(const QRect& part);
    void DrawLabel(StatusLabels::Label label, const QRect& area);
    void FillOwnColour(std::span<const QRect> parts);
    void DrawPaintedByQt(const QRect& part);
    // A picture of the label, or of the whole row, as Qt paints it.
    QImage LabelPicture(StatusLabels::Label label, const QColor& background, const QColor& ink) const;
    QImage RowPicture() const;
    Span CellSpan(int index, int characters, int labelWidth) const;
    // The cell's place in the pixmap, if it is kept there; a place for a new
    // one, all of them forgotten once the pixmap is full.
    std::optional<QPoint> Kept(const CellKey& key) const;
    QPoint Keep(const CellKey& key);
    int ScreenPixels(int logical) const { return logical * Ratio; }

    StatusLabels& Row;
    xcb_connection_t* Connection;
    xcb_window_t Window = 0;
    xcb_gcontext_t Gc = 0;
    xcb_pixmap_t Pictures = 0;   // the cells' pictures, side by side
    std::optional<std::uint32_t> Foreground;   // the fill colour set in the GC
    int Ratio;   // the whole-number pixel ratio the cells are kept for; 0 when it is none
    int SlotWidth = 0;
    int SlotHeight = 0;
    std::unordered_map<CellKey, int, CellKeyHash> Slots;
    std::vector<QRect> Pending;   // the parts changed since the last showing
};
