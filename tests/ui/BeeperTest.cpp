#include "support/QtWidgetsTestApplication.h"
#include "ui/Beeper.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(Beeper, ReturnsAtOnceAndMergesRequestsWhileSounding)
{
    QtWidgetsTestApplication application;
    Beeper beeper;
    for (int bel = 0; bel < 10000; ++bel)   // a line of noise full of BELs
        beeper.Beep(440, 250);
    EXPECT_TRUE(beeper.Sounding());           // still sounding: nobody waited for the tone
    EXPECT_TRUE(QTest::qWaitFor([&] { return !beeper.Sounding(); }, 5000));
    beeper.Beep(440, 20);
    EXPECT_TRUE(beeper.Sounding());
    // Tearing the audio back end down under a tone that still sounds has
    // tripped an assertion inside libpulse's own thread at exit.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !beeper.Sounding(); }, 5000));
}

TEST(Beeper, NothingToPlayForNoTime)
{
    QtWidgetsTestApplication application;
    Beeper beeper;
    beeper.Beep(440, 0);
    EXPECT_FALSE(beeper.Sounding());
}

} // namespace
