#pragma once

#include "gdi-compare/RgbPicture.h"

#include <cstddef>

// Where two pictures of the same size differ.
struct PictureDiff {
    std::size_t Count = 0;  // differing pixels
    int Left = 0, Top = 0, Right = -1, Bottom = -1;  // their bounds, inclusive

    bool Identical() const { return Count == 0; }
};

PictureDiff ComparePictures(const RgbPicture& a, const RgbPicture& b);
