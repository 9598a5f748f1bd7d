#pragma once

#include "gdi-compare/PictureDiff.h"
#include "gdi-compare/RgbPicture.h"

#include <QString>

#include <string>

// The block around the differing pixels (with a margin), or the whole
// picture when there are none.
struct Crop {
    int Left, Top, Width, Height;
};
Crop CropAroundDiff(const PictureDiff& diff, int pictureWidth, int pictureHeight);

// Writes <prefix>.reference.png, <prefix>.overlay.png and <prefix>.diff.png:
// the crop enlarged, a pixel a square with a dark grid between. In the
// difference, pixels that agree are dimmed, green ones are lit only in the
// reference, red ones only in the overlay, yellow ones lit in both colours.
bool WriteDiffPngs(const RgbPicture& reference, const RgbPicture& overlay, const PictureDiff& diff,
                   const QString& prefix);

// The crop as text, a row a line headed by its y: '#' lit in both, 'R' only in
// the reference, 'O' only in the overlay, '*' lit in different colours.
std::string DiffArt(const RgbPicture& reference, const RgbPicture& overlay, const PictureDiff& diff);
