#pragma once

#include "gdi-compare/RgbPicture.h"

#include <utility>
#include <vector>

// Where two pictures of the same size differ.
struct PictureDiff {
    std::vector<std::pair<int, int>> Pixels;  // row by row
    int Left = 0, Top = 0, Right = -1, Bottom = -1;  // their bounds, inclusive

    bool Identical() const { return Pixels.empty(); }
};

PictureDiff ComparePictures(const RgbPicture& a, const RgbPicture& b);
