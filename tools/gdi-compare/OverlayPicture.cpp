/*
 * Draws a case on a new overlay by parsing and running its lines in order, then unpacks the pixels
 * into the byte layout the reference uses, so the two can be compared byte by byte.
 */
#include "gdi-compare/OverlayPicture.h"

#include "decoders/GraphicsCommand.h"
#include "decoders/GraphicsDispatch.h"
#include "graphics/GraphicsOverlay.h"

RgbPicture DrawWithOverlay(const CaseLines& lines)
{
    GraphicsOverlay overlay;
    for (const std::string& line : lines) {
        // The callback throws away the text it is handed; just the pixels matter here.
        if (const auto command = ParseGraphicsLine(line))
            RunGraphicsCommand(*command, overlay, [](std::string_view) {});
    }
    const PixelBitmap& pixels = overlay.Pixels();
    RgbPicture picture{pixels.Width(), pixels.Height(), {}};
    picture.Bytes.reserve(static_cast<std::size_t>(3) * pixels.Width() * pixels.Height());
    for (int y = 0; y < pixels.Height(); ++y) {
        for (int x = 0; x < pixels.Width(); ++x) {
            // Red sits in bits 16 to 23, green in 8 to 15 and blue in 0 to 7: 0xFF8000 becomes
            // 255, 128, 0.
            const Pixel pixel = pixels.At(x, y);
            picture.Bytes.push_back(static_cast<std::uint8_t>(pixel >> 16));
            picture.Bytes.push_back(static_cast<std::uint8_t>(pixel >> 8));
            picture.Bytes.push_back(static_cast<std::uint8_t>(pixel));
        }
    }
    return picture;
}
