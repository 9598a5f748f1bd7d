#include "ui/XcbRowPainter.h"

#include "ui/FormControls.h"
#include "ui/QtRowPainter.h"
#include "ui/XcbPixels.h"

#include <QCoreApplication>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <span>

namespace {

// Room for the cells of some thousand label texts.
constexpr int SlotColumns = 64;
constexpr int SlotRows = 16;
constexpr std::size_t MaxKeptCells = SlotColumns * SlotRows;

} // namespace

using XcbPixels::WholeRatio;

std::size_t XcbRowPainter::CellKeyHash::operator()(const CellKey& key) const
{
    const std::uint64_t characters = std::uint64_t{key.Before} << 32 | std::uint64_t{key.Character} << 16 | key.After;
    const std::uint64_t place = std::uint64_t{key.Index} << 48 | std::uint64_t{key.Width} << 32 | key.Background;
    return std::hash<std::uint64_t>()((characters * 0x9E3779B97F4A7C15u ^ place) + key.Ink);
}

std::unique_ptr<RowPainter> XcbRowPainter::Make(StatusLabels& row)
{
    xcb_connection_t* connection = XcbPixels::QtConnection();
    const int ratio = WholeRatio(row.devicePixelRatioF());
    if (connection == nullptr || ratio == 0)
        return nullptr;
    // A window of its own, which Qt neither paints nor covers with the
    // window's backing store; the widgets beside it stay Qt's own, drawn in
    // the window's backing store as they were (none of them lies over the
    // row). Made native, each would be a window of the server's, moved and
    // measured there, the cursor block at every move.
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    row.setAttribute(Qt::WA_NativeWindow);
    row.setAttribute(Qt::WA_PaintOnScreen);
    return std::unique_ptr<RowPainter>(new XcbRowPainter(row, connection, ratio));
}

XcbRowPainter::XcbRowPainter(StatusLabels& row, xcb_connection_t* connection, int ratio)
    : Row(row), Connection(connection), Ratio(ratio)
{
}

XcbRowPainter::~XcbRowPainter()
{
    if (Pictures != 0)
        xcb_free_pixmap(Connection, Pictures);
    if (Gc != 0)
        xcb_free_gc(Connection, Gc);
}

void XcbRowPainter::Changed(const QRect& area)
{
    Pending.push_back(area);
}

void XcbRowPainter::Done()
{
    if (Pending.empty())
        return;
    if (ReadyToDraw()) {
        for (const QRect& part : Pending)
            Draw(part);
    }
    Pending.clear();
    xcb_flush(Connection);
}

void XcbRowPainter::Paint(const QRegion& area)
{
    // Qt paints everything anew when the pixel ratio changes: the time to look.
    const int ratio = WholeRatio(Row.devicePixelRatioF());
    if (ratio != Ratio)
        Forget(ratio);
    if (ReadyToDraw()) {
        for (const QRect& part : area)
            Draw(part);
    }
    xcb_flush(Connection);
}

void XcbRowPainter::Forget(int ratio)
{
    Ratio = ratio;
    Slots.clear();
    if (Pictures != 0)
        xcb_free_pixmap(Connection, Pictures);
    Pictures = 0;
}

bool XcbRowPainter::ReadyToDraw()
{
    const auto window = static_cast<xcb_window_t>(Row.internalWinId());
    if (window == 0)
        return false;   // shown later; the window's first paint draws everything
    if (window != Window) {
        if (Gc != 0)
            xcb_free_gc(Connection, Gc);
        Window = window;
        Gc = XcbPixels::QuietContext(Connection, Window);
        Foreground.reset();
    }
    if (Pictures == 0 && Ratio != 0) {
        // The widest cell: a character and the last one's rounding.
        SlotWidth = static_cast<int>(std::ceil(Row.Glyphs().Advance() * Ratio)) + 2 * Ratio + 1;
        SlotHeight = ScreenPixels(FormControls::StatusLabelHeight);
        Pictures = xcb_generate_id(Connection);
        xcb_create_pixmap(Connection, XcbPixels::Depth, Pictures, Window, static_cast<std::uint16_t>(SlotColumns * SlotWidth),
                          static_cast<std::uint16_t>(SlotRows * SlotHeight));
    }
    return true;
}

void XcbRowPainter::Draw(const QRect& part)
{
    if (Ratio == 0) {
        DrawPaintedByQt(part);
        return;
    }
    // Every label spans the labels' height from the top: what the shown
    // ones leave of the part, by columns, and all below them, is the row's
    // own colour.
    std::array<std::pair<int, int>, StatusLabels::LabelCount> covered{};
    std::size_t labels = 0;
    for (int label = 0; label < StatusLabels::LabelCount; ++label) {
        const auto name = static_cast<StatusLabels::Label>(label);
        const QRect place = Row.Place(name) & part;
        if (!Row.Shows(name) || place.isEmpty())
            continue;
        DrawLabel(name, place);
        covered[labels++] = {place.left(), place.right() + 1};
    }
    std::sort(covered.begin(), covered.begin() + static_cast<std::ptrdiff_t>(labels));
    const int labelsEnd = std::min(part.bottom() + 1, FormControls::StatusLabelHeight);
    std::array<QRect, StatusLabels::LabelCount + 2> bare;
    std::size_t bareParts = 0;
    int column = part.left();
    for (std::size_t label = 0; label <= labels; ++label) {
        const int until = label < labels ? covered[label].first : part.right() + 1;
        if (until > column && labelsEnd > part.top())
            bare[bareParts++] = QRect(column, part.top(), until - column, labelsEnd - part.top());
        if (label < labels)
            column = std::max(column, covered[label].second);
    }
    if (part.bottom() + 1 > std::max(labelsEnd, part.top()))
        bare[bareParts++] = QRect(part.left(), std::max(labelsEnd, part.top()), part.width(),
                                  part.bottom() + 1 - std::max(labelsEnd, part.top()));
    FillOwnColour({bare.data(), bareParts});
}

void XcbRowPainter::FillOwnColour(std::span<const QRect> parts)
{
    if (parts.empty())
        return;
    const std::uint32_t own = Row.OwnColour().rgb() & 0xffffffu;
    if (Foreground != own) {
        Foreground = own;
        xcb_change_gc(Connection, Gc, XCB_GC_FOREGROUND, &own);
    }
    std::array<xcb_rectangle_t, StatusLabels::LabelCount + 2> rectangles{};
    std::size_t count = 0;
    for (const QRect& part : parts) {
        rectangles[count++] = {static_cast<std::int16_t>(ScreenPixels(part.left())), static_cast<std::int16_t>(ScreenPixels(part.top())),
                               static_cast<std::uint16_t>(ScreenPixels(part.width())),
                               static_cast<std::uint16_t>(ScreenPixels(part.height()))};
    }
    xcb_poly_fill_rectangle(Connection, Window, Gc, static_cast<std::uint32_t>(count), rectangles.data());
}

XcbRowPainter::Span XcbRowPainter::CellSpan(int index, int characters, int labelWidth) const
{
    const auto start = [&](int cell) {
        return std::min(labelWidth, static_cast<int>(std::floor(cell * Row.Glyphs().Advance() * Ratio)));
    };
    return {start(index), index + 1 >= characters ? labelWidth : start(index + 1)};
}

void XcbRowPainter::DrawLabel(StatusLabels::Label label, const QRect& area)
{
    const QRect place = Row.Place(label);
    const QString text = Row.Text(label);
    const QColor background = Row.Background(label);
    const QColor& ink = Row.TextColour();
    const auto characters = static_cast<int>(text.size());
    const QRect onScreen(ScreenPixels(place.left()), ScreenPixels(place.top()), ScreenPixels(place.width()),
                         ScreenPixels(place.height()));
    const QRect target(ScreenPixels(area.left()), ScreenPixels(area.top()), ScreenPixels(area.width()),
                       ScreenPixels(area.height()));
    const auto character = [&](int index) { return index >= 0 && index < characters ? text[index].unicode() : u'\0'; };
    QImage picture;   // drawn by Qt the first time a cell of this text is new
    for (int index = 0; index < std::max(characters, 1); ++index) {
        const Span span = CellSpan(index, characters, onScreen.width());
        const QRect cell = QRect(onScreen.left() + span.Left, onScreen.top(), span.Right - span.Left, onScreen.height()) & target;
        if (cell.isEmpty())
            continue;
        const CellKey key{static_cast<std::uint16_t>(index), character(index - 1), character(index), character(index + 1),
                          static_cast<std::uint16_t>(span.Right - span.Left), background.rgb(), ink.rgb()};
        std::optional<QPoint> slot = Kept(key);
        if (!slot) {
            if (picture.isNull())
                picture = LabelPicture(label, background, ink);
            if (span.Right - span.Left > SlotWidth || onScreen.height() > SlotHeight) {
                XcbPixels::Send(Connection, Gc, picture, cell.translated(-onScreen.topLeft()), Window, cell.topLeft());
                continue;
            }
            slot = Keep(key);
            XcbPixels::Send(Connection, Gc, picture, QRect(span.Left, 0, span.Right - span.Left, onScreen.height()), Pictures, *slot);
        }
        const QPoint from = *slot + cell.topLeft() - QPoint(onScreen.left() + span.Left, onScreen.top());
        xcb_copy_area(Connection, Pictures, Window, Gc, static_cast<std::int16_t>(from.x()), static_cast<std::int16_t>(from.y()),
                      static_cast<std::int16_t>(cell.left()), static_cast<std::int16_t>(cell.top()),
                      static_cast<std::uint16_t>(cell.width()), static_cast<std::uint16_t>(cell.height()));
    }
}

std::optional<QPoint> XcbRowPainter::Kept(const CellKey& key) const
{
    const auto found = Slots.find(key);
    if (found == Slots.end())
        return std::nullopt;
    return QPoint(found->second % SlotColumns * SlotWidth, found->second / SlotColumns * SlotHeight);
}

QPoint XcbRowPainter::Keep(const CellKey& key)
{
    if (Slots.size() >= MaxKeptCells)
        Slots.clear();
    Slots.emplace(key, static_cast<int>(Slots.size()));
    return *Kept(key);
}

QImage XcbRowPainter::LabelPicture(StatusLabels::Label label, const QColor& background, const QColor& ink) const
{
    const QRect place = Row.Place(label);
    QImage picture(place.size() * Ratio, XcbPixels::PictureFormat);
    picture.setDevicePixelRatio(Ratio);
    QPainter painter(&picture);
    Row.Glyphs().Draw(painter, QRect(QPoint(), place.size()), Row.GlyphRun(label), background, ink);
    return picture;
}

QImage XcbRowPainter::RowPicture() const
{
    const qreal ratio = Row.devicePixelRatioF();
    QImage picture((QSizeF(Row.size()) * ratio).toSize(), XcbPixels::PictureFormat);
    picture.setDevicePixelRatio(ratio);
    QPainter painter(&picture);
    PaintLabels(painter, Row, QRegion(Row.rect()));
    return picture;
}

void XcbRowPainter::DrawPaintedByQt(const QRect& part)
{
    const QImage picture = RowPicture();
    const qreal ratio = picture.devicePixelRatio();
    const QRect pixels = QRectF(QPointF(part.topLeft()) * ratio, QSizeF(part.size()) * ratio).toAlignedRect() & picture.rect();
    if (!pixels.isEmpty())
        XcbPixels::Send(Connection, Gc, picture, pixels, Window, pixels.topLeft());
}
