#pragma once

#include <gtest/gtest.h>

#include <QImage>

#include <string>

// The committed file golden/<name>, byte for byte.
std::string GoldenBytes(const std::string& name);

// Whether the picture equals golden/<name>.png pixel for pixel. When it does
// not, the picture is saved next to the test program as <name>.actual.png
// for a look, and the message counts the differing pixels.
::testing::AssertionResult MatchesGoldenImage(const QImage& picture, const std::string& name);
