/*
 * Holds RepaintOverTheConnection to setting QT_XCB_NO_MITSHM to 1 when the environment has no such
 * variable, and to leaving a value that is already there as it is, even 0.
 */
#include "app/RepaintPath.h"
#include "support/ScopedEnvironmentVariable.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

TEST(RepaintPath, OverTheConnectionUnlessTheUserChose)
{
    {
        const ScopedEnvironmentVariable unset("QT_XCB_NO_MITSHM", nullptr);
        RepaintOverTheConnection();
        ASSERT_NE(std::getenv("QT_XCB_NO_MITSHM"), nullptr);
        EXPECT_EQ(std::string(std::getenv("QT_XCB_NO_MITSHM")), "1");
    }
    const ScopedEnvironmentVariable chosen("QT_XCB_NO_MITSHM", "0");
    RepaintOverTheConnection();
    EXPECT_EQ(std::string(std::getenv("QT_XCB_NO_MITSHM")), "0");
}

} // namespace
