// What the session asks the window to show is shown from the window's own
// event loop once the tick or command that asked has returned, one dialog at
// a time: never inside a tick, never over another of the window's dialogs.

#include "FormHarness.h"
#include "support/TempDirectory.h"
#include "ui/LineMonitorWindow.h"

#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace {

using namespace std::chrono_literals;

std::string ReadFailed(const PseudoTerminal& device)
{
    return "Serial I/O error: ReadFile failed\r(5)  Input/output error: " + device.SlavePath();
}

// The device goes, and the pump's ticks notice.
void UnplugAndTick(FormHarness& h)
{
    h.Device.Unplug();
    ASSERT_TRUE(h.TickUntil([&] { return !h.Terminal().Parts().Link.Connected(); }));
}

TEST(CarryOut, AFailureInATickIsShownOnceTheTickHasReturned)
{
    FormHarness h;
    h.Connect();
    bool inTick = false;
    bool shownInTick = false;
    h.Platform.WhileShowing = [&] { shownInTick = shownInTick || inTick; };
    h.Device.Unplug();
    ASSERT_TRUE(h.Device.WaitUntilTerminalCanRead(5s));
    inTick = true;
    h.Form.Timer3Timer();
    inTick = false;
    EXPECT_FALSE(h.Terminal().Parts().Link.Connected());
    EXPECT_TRUE(h.Platform.Messages.empty());
    h.RunPosted();
    EXPECT_EQ(h.Platform.Messages, std::vector<std::string>{ReadFailed(h.Device)});
    EXPECT_FALSE(shownInTick);
}

TEST(CarryOut, ASecondFailureDuringAMessageWaitsForIt)
{
    TempDirectory dir;
    FormHarness h;
    h.Connect();
    h.Dialogs.LogFile = dir.Path().string();   // a folder: no log is created there
    int showing = 0;
    int deepest = 0;
    h.Platform.WhileShowing = [&] {
        deepest = std::max(deepest, ++showing);
        // While the first message is up its event loop runs the ticks, and
        // the device goes.
        if (h.Platform.Messages.size() == 1) {
            UnplugAndTick(h);
            QCoreApplication::sendPostedEvents(&h.Form);
        }
        --showing;
    };
    h.Form.SpeedButton2Click();
    h.RunPosted();
    EXPECT_EQ(deepest, 1);
    EXPECT_EQ(h.Platform.Messages, (std::vector<std::string>{"The log file cannot be created: " + dir.Path().string()
                                                                 + "\rIs a directory",
                                                             ReadFailed(h.Device)}));
}

TEST(CarryOut, NothingOpensOverAFileDialogOrTheHexSendsPrompt)
{
    const std::vector<std::pair<const char*, std::function<void(FormHarness&)>>> dialogs = {
        {"the log's", [](FormHarness& h) { h.Form.SpeedButton2Click(); }},
        {"the monitor's save",
         [](FormHarness& h) {
             h.Form.SpeedButton9Click();
             h.Form.Monitor()->SaveButton->click();
         }},
        {"the hex send's", [](FormHarness& h) { h.Form.SpeedButton10Click(); }},
    };
    for (const auto& [name, open] : dialogs) {
        SCOPED_TRACE(name);
        FormHarness h;
        h.Connect();
        std::size_t toldWhileChoosing = 1;
        h.Dialogs.WhileChoosing = [&] {
            UnplugAndTick(h);
            QCoreApplication::sendPostedEvents(&h.Form);
            toldWhileChoosing = h.Platform.Messages.size();
        };
        open(h);   // the dialog is cancelled
        EXPECT_EQ(toldWhileChoosing, 0u);
        h.RunPosted();
        EXPECT_EQ(h.Platform.Messages, std::vector<std::string>{ReadFailed(h.Device)});
    }
}

} // namespace
