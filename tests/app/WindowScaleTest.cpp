/*
 * Checks that ScaledFactor multiplies the user's factor by the scale, taking an empty, unreadable,
 * negative or zero factor as one.
 */
#include "app/WindowScale.h"

#include <gtest/gtest.h>

namespace {

TEST(ScaledFactor, MultipliesTheUsersFactorOrOne)
{
    EXPECT_EQ(ScaledFactor("", 2), "2");
    EXPECT_EQ(ScaledFactor("1.5", 2), "3");
    EXPECT_EQ(ScaledFactor("1.25", 3), "3.75");
    EXPECT_EQ(ScaledFactor("big", 4), "4");
    EXPECT_EQ(ScaledFactor("-2", 2), "2");
    EXPECT_EQ(ScaledFactor("0", 2), "2");
}

} // namespace
