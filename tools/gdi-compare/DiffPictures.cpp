/*
 * Turns a reference picture, an overlay picture and the difference already found between them into
 * three enlarged PNGs or a block of text. Both outputs cut the same crop around the differing
 * pixels, then sort its pixels by how the two pictures agree, and that kind becomes a colour in
 * the PNG or a character in the text. Bounds come from the reference, so both pictures must have
 * the same size.
 */
#include "gdi-compare/DiffPictures.h"

#include <QImage>

#include <algorithm>
#include <utility>

namespace {

constexpr int Margin = 6;
constexpr int SmallestCrop = 24;
constexpr int LargestScale = 16;
constexpr int EnlargedSide = 640;

QRgb ColourAt(const RgbPicture& picture, int x, int y)
{
    // Widened before the multiplication so that the index is worked out in size_t, not int.
    const std::size_t at = 3 * (static_cast<std::size_t>(y) * picture.Width + x);
    return qRgb(picture.Bytes[at], picture.Bytes[at + 1], picture.Bytes[at + 2]);
}

// How a pixel of the overlay compares with the reference's; the pictures and
// the text mark the same kinds.
enum class Agreement { Dark, Same, ReferenceOnly, OverlayOnly, OtherColour };

// Lit means that some channel is not zero, so a pixel painted black counts as dark, the same as
// one never drawn.
Agreement Compare(const RgbPicture& reference, const RgbPicture& overlay, int x, int y)
{
    const bool inReference = reference.Lit(x, y);
    const bool inOverlay = overlay.Lit(x, y);
    if (!inReference && !inOverlay)
        return Agreement::Dark;
    if (!inOverlay)
        return Agreement::ReferenceOnly;
    if (!inReference)
        return Agreement::OverlayOnly;
    return ColourAt(reference, x, y) == ColourAt(overlay, x, y) ? Agreement::Same : Agreement::OtherColour;
}

QRgb DiffColour(const RgbPicture& reference, const RgbPicture& overlay, int x, int y)
{
    switch (Compare(reference, overlay, x, y)) {
    case Agreement::Dark:
    case Agreement::Same: {
        // Both pictures hold the same colour here, so either could be read. A third of the
        // brightness, 255 becoming 85, keeps the shape visible behind the full-strength difference
        // colours.
        const QRgb colour = ColourAt(reference, x, y);
        return qRgb(qRed(colour) / 3, qGreen(colour) / 3, qBlue(colour) / 3);
    }
    case Agreement::ReferenceOnly:
        return qRgb(0, 255, 0);
    case Agreement::OverlayOnly:
        return qRgb(255, 0, 0);
    case Agreement::OtherColour:
        break;
    }
    return qRgb(255, 255, 0);
}

char DiffMark(const RgbPicture& reference, const RgbPicture& overlay, int x, int y)
{
    switch (Compare(reference, overlay, x, y)) {
    case Agreement::Dark:
        return '.';
    case Agreement::Same:
        return '#';
    case Agreement::ReferenceOnly:
        return 'R';
    case Agreement::OverlayOnly:
        return 'O';
    case Agreement::OtherColour:
        break;
    }
    return '*';
}

// One pixel of the crop as a scale x scale square, a grid line on its top
// and left sides when the squares are large enough to show one.
template <typename ColourOf>
bool WriteEnlarged(const Crop& crop, ColourOf colourOf, const QString& path)
{
    // The longer side decides: a crop of 24 gives 640 / 24 = 26, held to 16, so the image is 384
    // pixels wide. A side above 640 divides to 0, which the lower bound lifts to 1.
    const int scale = std::clamp(EnlargedSide / std::max(crop.Width, crop.Height), 1, LargestScale);
    QImage image(crop.Width * scale, crop.Height * scale, QImage::Format_RGB32);
    const QRgb grid = qRgb(40, 40, 40);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Below a scale of 4 the grid would cover too much of each square, so it is left out.
            const bool onGrid = scale >= 4 && (x % scale == 0 || y % scale == 0);
            image.setPixel(x, y, onGrid ? grid : colourOf(crop.Left + x / scale, crop.Top + y / scale));
        }
    }
    return image.save(path, "PNG");
}

} // namespace

Crop CropAroundDiff(const PictureDiff& diff, int pictureWidth, int pictureHeight)
{
    if (diff.Identical())
        return {0, 0, pictureWidth, pictureHeight};
    // Works on one axis. A single differing pixel at 100 gives 94 to 106, which is 13 wide; the
    // missing 11 are split 5 and 6, giving 89 to 112, exactly 24.
    const auto span = [](int low, int high, int limit) {
        int first = low - Margin;
        int last = high + Margin;
        const int grow = SmallestCrop - (last - first + 1);
        if (grow > 0) {
            first -= grow / 2;
            last += grow - grow / 2;
        }
        // Clamping comes last and does not shift the crop, so near an edge it can be narrower than
        // the smallest crop: a pixel at 0 gives 0 to 12.
        first = std::max(first, 0);
        last = std::min(last, limit - 1);
        return std::pair{first, last - first + 1};
    };
    const auto [left, width] = span(diff.Left, diff.Right, pictureWidth);
    const auto [top, height] = span(diff.Top, diff.Bottom, pictureHeight);
    return {left, top, width, height};
}

bool WriteDiffPngs(const RgbPicture& reference, const RgbPicture& overlay, const PictureDiff& diff,
                   const QString& prefix)
{
    const Crop crop = CropAroundDiff(diff, reference.Width, reference.Height);
    // The inner function holds a reference to the picture, which is enough because it is used up
    // within this call.
    const auto plain = [](const RgbPicture& picture) {
        return [&picture](int x, int y) { return ColourAt(picture, x, y); };
    };
    const auto differences = [&](int x, int y) { return DiffColour(reference, overlay, x, y); };
    // The files are written in this order and the first failure stops the rest, so a false result
    // can leave some of them on disc.
    return WriteEnlarged(crop, plain(reference), prefix + ".reference.png") &&
           WriteEnlarged(crop, plain(overlay), prefix + ".overlay.png") &&
           WriteEnlarged(crop, differences, prefix + ".diff.png");
}

std::string DiffArt(const RgbPicture& reference, const RgbPicture& overlay, const PictureDiff& diff)
{
    const Crop crop = CropAroundDiff(diff, reference.Width, reference.Height);
    std::string art;
    for (int y = crop.Top; y < crop.Top + crop.Height; ++y) {
        const std::string label = std::to_string(y);
        // Pads the row number to a column of five, so 7 gets four spaces and 123 gets two. The cap
        // at 4 keeps the unsigned subtraction from wrapping and leaves at least one space.
        art += std::string(5 - std::min<std::size_t>(label.size(), 4), ' ') + label + ' ';
        for (int x = crop.Left; x < crop.Left + crop.Width; ++x)
            art += DiffMark(reference, overlay, x, y);
        art += '\n';
    }
    return art;
}
