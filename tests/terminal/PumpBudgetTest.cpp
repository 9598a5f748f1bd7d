// The pump's receive budget holds between graphics commands, not only between
// slices: one slice of costly commands cannot hold the window for long.
#include "support/SessionHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

constexpr std::uint32_t CommandCostMs = 1;

// A clock on which every point plotted on the overlay's top row has cost
// CommandCostMs, like the clock of a pump busy with costly commands.
class CommandClock : public FakePlatform {
public:
    const GraphicsOverlay* Overlay = nullptr;

    std::uint32_t GetTickCount() override { return Now + CommandCostMs * Plotted(); }

    std::uint32_t Plotted() const
    {
        std::uint32_t points = 0;
        for (int x = 0; Overlay != nullptr && x < Overlay->GraphicsWidth(); ++x)
            points += Overlay->Pixels().At(x, 0) != 0 ? 1 : 0;
        return points;
    }
};

TEST(PumpBudget, StopsAfterTheCommandThatSpendsItAndKeepsTheRestForTheNextTick)
{
    CommandClock clock;
    FakeSerialPort port;
    Session terminal(clock, port);
    clock.Overlay = &terminal.Parts().Overlay;
    terminal.Connect("ttyFAKE" + std::string(":115200"));
    std::string commands;
    for (int x = 0; x < 10; ++x)
        commands += "\x10PLOT " + std::to_string(x) + " 0\r\n";
    ASSERT_LE(commands.size(), Pump::ReceiveSliceBytes);   // one slice
    port.Incoming.push_back(commands + "done");

    // The command whose cost spends the budget ends the tick.
    terminal.Tick();
    EXPECT_EQ(clock.Plotted(), (Pump::ReceiveBudgetMs + CommandCostMs - 1) / CommandCostMs);
    EXPECT_EQ(terminal.Parts().Screen.CursorCol, 1);
    EXPECT_EQ(port.CallsOf(PortStep::Read), 1);

    // Each further tick takes what its budget allows, in order, from what the
    // link kept; the port is not read again until that is used up.
    std::uint32_t worstTickMs = 0;
    for (int tick = 0; tick < 20 && terminal.Parts().Link.HoldsReceived(); ++tick) {
        EXPECT_EQ(port.CallsOf(PortStep::Read), 1);
        const std::uint32_t start = clock.GetTickCount();
        terminal.Tick();
        worstTickMs = std::max(worstTickMs, clock.GetTickCount() - start);
    }
    EXPECT_EQ(clock.Plotted(), 10u);
    EXPECT_LE(worstTickMs, Pump::ReceiveBudgetMs + CommandCostMs);
    EXPECT_EQ(RowText(terminal.Parts().Screen, 1), "done");
    EXPECT_EQ(RowText(terminal.Parts().Screen, 2), "");   // every LF after a command was dropped
}

} // namespace
