#include "ui/XcbPixels.h"

#include <QGuiApplication>
#include <QPoint>
#include <QRect>
#include <QtGui/qguiapplication_platform.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace XcbPixels {

namespace {

constexpr int BytesPerPixel = 4;

const xcb_visualtype_t* RootVisual(const xcb_screen_t& screen)
{
    for (auto depth = xcb_screen_allowed_depths_iterator(&screen); depth.rem; xcb_depth_next(&depth)) {
        for (auto visual = xcb_depth_visuals_iterator(depth.data); visual.rem; xcb_visualtype_next(&visual)) {
            if (visual.data->visual_id == screen.root_visual)
                return visual.data;
        }
    }
    return nullptr;
}

bool TakesQtPixels(xcb_connection_t* connection)
{
    const xcb_setup_t* setup = xcb_get_setup(connection);
    if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST)
        return false;
    bool inWords = false;
    for (auto format = xcb_setup_pixmap_formats_iterator(setup); format.rem; xcb_format_next(&format)) {
        if (format.data->depth == Depth)
            inWords = format.data->bits_per_pixel == 32 && format.data->scanline_pad == 32;
    }
    if (!inWords)
        return false;
    for (auto screen = xcb_setup_roots_iterator(setup); screen.rem; xcb_screen_next(&screen)) {
        const xcb_visualtype_t* visual = RootVisual(*screen.data);
        if (screen.data->root_depth != Depth || visual == nullptr || visual->_class != XCB_VISUAL_CLASS_TRUE_COLOR
            || visual->red_mask != 0xff0000 || visual->green_mask != 0xff00 || visual->blue_mask != 0xff)
            return false;
    }
    return true;
}

} // namespace

xcb_connection_t* QtConnection()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr && TakesQtPixels(x11->connection()) ? x11->connection() : nullptr;
}

int WholeRatio(qreal ratio)
{
    const auto whole = static_cast<int>(std::lround(ratio));
    return whole >= 1 && std::abs(ratio - whole) < 1e-6 ? whole : 0;
}

xcb_gcontext_t QuietContext(xcb_connection_t* connection, xcb_drawable_t drawable)
{
    const xcb_gcontext_t context = xcb_generate_id(connection);
    const std::uint32_t noExposures = 0;
    xcb_create_gc(connection, context, drawable, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
    return context;
}

void Send(xcb_connection_t* connection, xcb_gcontext_t context, const QImage& picture, const QRect& part,
          xcb_drawable_t drawable, QPoint to)
{
    // Requests have a largest size; a tall part goes in bands of rows.
    const std::size_t most = std::size_t{xcb_get_maximum_request_length(connection)} * 4 - sizeof(xcb_put_image_request_t);
    const auto width = static_cast<std::size_t>(part.width());
    const int band = std::max(1, static_cast<int>(most / (width * BytesPerPixel)));
    std::vector<std::uint32_t> pixels;
    for (int top = part.top(); top <= part.bottom(); top += band) {
        const int rows = std::min(band, part.bottom() + 1 - top);
        pixels.resize(width * static_cast<std::size_t>(rows));
        for (int y = 0; y < rows; ++y) {
            const auto* line = reinterpret_cast<const std::uint32_t*>(picture.constScanLine(top + y)) + part.left();
            std::copy_n(line, width, pixels.begin() + static_cast<std::ptrdiff_t>(width) * y);
        }
        xcb_put_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, drawable, context, static_cast<std::uint16_t>(width),
                      static_cast<std::uint16_t>(rows), static_cast<std::int16_t>(to.x()),
                      static_cast<std::int16_t>(to.y() + top - part.top()), 0, Depth,
                      static_cast<std::uint32_t>(pixels.size() * BytesPerPixel), reinterpret_cast<const std::uint8_t*>(pixels.data()));
    }
}

} // namespace XcbPixels
