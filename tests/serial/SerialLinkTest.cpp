/*
 * Drives a serial link against a fake port and a fake platform, then judges it by the calls the
 * port recorded, the messages the platform collected and the link's own answers. A test scripts
 * the fakes first, by setting the port's current settings, its incoming chunks, or the steps that
 * fail or throw, and only then calls the link, because an open consumes that script at once.
 * Device ports open in one call. Network ports stay pending, and the test moves the fake clock and
 * calls ContinueOpen itself. The failure tables put a fault at one step, compare the exact
 * message, and most then reopen to show that the link recovers.
 */
#include "support/FakePlatform.h"
#include "support/FakeSerialPort.h"
#include "support/ShowingLink.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <optional>
#include <ostream>
#include <utility>
#include <vector>

namespace {

// Names all four frame settings but neither dtr nor rts, so an open with it sets no modem line.
// Tests that count SetModemLine calls rely on that, and others append dtr= or rts= to this text to
// bring the step in.
const std::string GoodSettings = "baud=115200 parity=n data=8 stop=1";

// The order of the members matters: Link is constructed from Port and Platform, so they have to be
// declared before it. They are then built first and destroyed last.
struct LinkHarness {
    FakeSerialPort Port;
    FakePlatform Platform;
    ShowingLink Link{Port, Platform};

    void Open(const std::string& portName = "ttyUSB0", const std::string& settings = GoodSettings)
    {
        Link.Open(portName, settings);
    }
};

TEST(SerialLink, OpenRunsEveryStepWithTheLinesSettings)
{
    LinkHarness h;
    // Each of these values differs from the one asked for below, so a setting the link failed to
    // take from the text would show up in Applied.
    h.Port.Current = LineSettings{9600, 7, ParityMode::Even, StopBitsMode::Two};
    h.Open("ttyUSB0", "baud=250000 parity=n data=8 stop=1");
    EXPECT_TRUE(h.Link.Connected());
    EXPECT_TRUE(h.Platform.Messages.empty());
    EXPECT_EQ(h.Port.OpenedPath, "/dev/ttyUSB0");
    EXPECT_EQ(h.Port.InputBytes, 1024u);
    EXPECT_EQ(h.Port.OutputBytes, 1024u);
    EXPECT_EQ(h.Port.Applied, (LineSettings{250000, 8, ParityMode::None, StopBitsMode::One}));
    EXPECT_EQ(h.Port.ReadWait, std::chrono::milliseconds(0));   // a read never holds the window
}

TEST(SerialLink, SettingsTheTextLeavesOutStayAsThePortReportedThemButFlowControlIsOff)
{
    LinkHarness h;
    h.Port.Current = LineSettings{9600, 7, ParityMode::Even, StopBitsMode::Two, FlowControl::RtsCts};
    // Only the speed is given, so 7E2 has to come from what the port reported. RTS/CTS was
    // reported too, yet None is expected: flow control is not inherited and must be asked for in
    // the text.
    h.Open("ttyUSB0", "baud=300");
    EXPECT_EQ(h.Port.Applied, (LineSettings{300, 7, ParityMode::Even, StopBitsMode::Two, FlowControl::None}));
}

TEST(SerialLink, TheModemLinesAreSetAfterTheSettingsAndReadOnceTheLineIsOpen)
{
    LinkHarness h;
    h.Open("ttyUSB0", "baud=115200 parity=n data=8 stop=1 dtr=off rts=on");
    ASSERT_TRUE(h.Link.Connected());
    // The exact order is checked. The two SetModemLine calls are DTR and then RTS, and they follow
    // ApplySettings. ReadModemLines comes last, so the state the link shows is what the port
    // reports after the changes.
    EXPECT_EQ(h.Port.Sequence, (std::vector<PortStep>{PortStep::Open, PortStep::SetupBuffers, PortStep::ReadSettings,
                                                      PortStep::ApplySettings, PortStep::SetModemLine,
                                                      PortStep::SetModemLine, PortStep::SetTimeouts,
                                                      PortStep::ReadModemLines}));
    EXPECT_EQ(h.Port.LineChanges, (std::vector<std::pair<ModemLine, bool>>{{ModemLine::Dtr, false}, {ModemLine::Rts, true}}));
    EXPECT_TRUE(h.Link.HasModemLines());
    EXPECT_FALSE(h.Link.ModemLineOn(ModemLine::Dtr));
    EXPECT_TRUE(h.Link.ModemLineOn(ModemLine::Rts));
    EXPECT_EQ(h.Link.ModemLinesText(), "DTR off, RTS on");
}

TEST(SerialLink, ModemLinesTheSettingsLeaveAloneAreOnlyRead)
{
    LinkHarness h;
    h.Port.Lines = {true, false};
    h.Open("ttyUSB0", "baud=115200 parity=n data=8 stop=1 dtr=on");
    EXPECT_EQ(h.Port.LineChanges, (std::vector<std::pair<ModemLine, bool>>{{ModemLine::Dtr, true}}));
    EXPECT_EQ(h.Link.ModemLinesText(), "DTR on, RTS off");
    // This open uses settings without dtr or rts. The count of SetModemLine calls therefore stays
    // at the one made by the first open, and DTR keeps the state it was given then.
    h.Open();
    EXPECT_EQ(h.Port.CallsOf(PortStep::SetModemLine), 1);
    EXPECT_EQ(h.Link.ModemLinesText(), "DTR on, RTS off");
}

// A pseudo-terminal, or a port that cannot say: the line opens and says so.
TEST(SerialLink, APortWithoutModemLinesOpensAndSaysSo)
{
    for (const std::string& settings : {GoodSettings, GoodSettings + " dtr=on rts=off", GoodSettings + " rts=on"}) {
        LinkHarness h;
        h.Port.HasModemLines = false;
        h.Open("ttyUSB0", settings);
        EXPECT_TRUE(h.Link.Connected()) << settings;
        EXPECT_TRUE(h.Platform.Messages.empty()) << settings;
        EXPECT_FALSE(h.Link.HasModemLines()) << settings;
        EXPECT_EQ(h.Link.ModemLinesText(), "no modem lines") << settings;
        // Reaching SetTimeouts shows that the open went on past the modem line step. A port that
        // has no such lines is treated differently from one whose SetModemLine fails with an
        // error, which ends the open.
        EXPECT_EQ(h.Port.CallsOf(PortStep::SetTimeouts), 1) << settings;
        EXPECT_LE(h.Port.CallsOf(PortStep::SetModemLine), 1) << settings;   // the first answer tells
        EXPECT_FALSE(h.Link.ToggleModemLine(ModemLine::Dtr)) << settings;
        EXPECT_FALSE(h.Link.SetModemLine(ModemLine::Rts, true)) << settings;
        EXPECT_TRUE(h.Link.Connected()) << settings;
    }
}

TEST(SerialLink, AModemLineReadThatFailsOrThrowsOnlyHidesTheLines)
{
    for (const bool throws : {false, true}) {
        LinkHarness h;
        // A returned failure and an exception take different paths through the link, so both are
        // tried. Either way the read of the lines is optional: the open succeeds, no message is
        // shown, and the lines are reported as absent.
        if (throws)
            h.Port.Throws.insert(PortStep::ReadModemLines);
        else
            h.Port.Failures[PortStep::ReadModemLines] = PortStatus::Failure(5, "Input/output error");
        h.Open();
        EXPECT_TRUE(h.Link.Connected()) << throws;
        EXPECT_TRUE(h.Platform.Messages.empty()) << throws;
        EXPECT_EQ(h.Link.ModemLinesText(), "no modem lines") << throws;
    }
}

// A far end answers for the lines later (a network server): a new look tells
// whether they changed.
TEST(SerialLink, TheModemLinesAreReadAgainWhenAsked)
{
    LinkHarness h;
    // The result means "something changed", not "the read worked". It is false while closed, false
    // when the port reports the same lines as before, and true only for the read that finds RTS
    // dropped.
    EXPECT_FALSE(h.Link.RereadModemLines());
    h.Open();
    EXPECT_FALSE(h.Link.RereadModemLines());
    h.Port.Lines.Rts = false;
    EXPECT_TRUE(h.Link.RereadModemLines());
    EXPECT_EQ(h.Link.ModemLinesText(), "DTR on, RTS off");
    EXPECT_FALSE(h.Link.RereadModemLines());
    // With the read failing, the new RTS value on the port must not come through. The link answers
    // false and keeps the last state it managed to read.
    h.Port.Failures[PortStep::ReadModemLines] = PortStatus::Failure(5, "Input/output error");
    h.Port.Lines.Rts = true;
    EXPECT_FALSE(h.Link.RereadModemLines());
    EXPECT_EQ(h.Link.ModemLinesText(), "DTR on, RTS off");
}

TEST(SerialLink, WhileConnectedDtrAndRtsToggle)
{
    LinkHarness h;
    h.Open();
    EXPECT_EQ(h.Link.ModemLinesText(), "DTR on, RTS on");
    EXPECT_TRUE(h.Link.ToggleModemLine(ModemLine::Dtr));
    EXPECT_EQ(h.Link.ModemLinesText(), "DTR off, RTS on");
    EXPECT_TRUE(h.Link.ToggleModemLine(ModemLine::Rts));
    EXPECT_TRUE(h.Link.ToggleModemLine(ModemLine::Dtr));
    EXPECT_EQ(h.Link.ModemLinesText(), "DTR on, RTS off");
    // RTS is already off here. The call still goes to the port and succeeds, which is why
    // LineChanges ends with a second {Rts, false}: setting a line is not skipped when the state
    // would stay the same.
    EXPECT_TRUE(h.Link.SetModemLine(ModemLine::Rts, false));
    EXPECT_EQ(h.Port.LineChanges, (std::vector<std::pair<ModemLine, bool>>{
                                      {ModemLine::Dtr, false}, {ModemLine::Rts, false}, {ModemLine::Dtr, true},
                                      {ModemLine::Rts, false}}));
    EXPECT_TRUE(h.Platform.Messages.empty());
}

TEST(SerialLink, AModemLineThePortRefusesStaysAsItWasAndTheLineCarriesOn)
{
    LinkHarness h;
    h.Open();
    h.Port.Failures[PortStep::SetModemLine] = PortStatus::Failure(5, "Input/output error");
    EXPECT_FALSE(h.Link.ToggleModemLine(ModemLine::Dtr));
    // The returned failure is cleared before the throw is armed, so each toggle meets one kind of
    // fault. The link may change its remembered state only after the port accepts, otherwise the
    // text below would show a line as off.
    h.Port.Failures.clear();
    h.Port.Throws.insert(PortStep::SetModemLine);
    EXPECT_FALSE(h.Link.ToggleModemLine(ModemLine::Rts));
    EXPECT_TRUE(h.Link.Connected());
    EXPECT_TRUE(h.Platform.Messages.empty());
    EXPECT_EQ(h.Link.ModemLinesText(), "DTR on, RTS on");
}

TEST(SerialLink, UnderRtsCtsTheHandshakeHasRts)
{
    LinkHarness h;
    h.Open("ttyUSB0", "baud=115200 parity=n data=8 stop=1 octs=on rts=hs");
    EXPECT_EQ(h.Port.Applied.Flow, FlowControl::RtsCts);
    EXPECT_EQ(h.Link.ModemLinesText(), "DTR on, RTS handshake");
    // RTS belongs to the handshake, so the link refuses the toggle itself and the port sees no
    // SetModemLine call. DTR is not part of RTS/CTS and can still be toggled.
    EXPECT_FALSE(h.Link.ToggleModemLine(ModemLine::Rts));
    EXPECT_EQ(h.Port.CallsOf(PortStep::SetModemLine), 0);
    EXPECT_TRUE(h.Link.ToggleModemLine(ModemLine::Dtr));
    EXPECT_EQ(h.Link.ModemLinesText(), "DTR off, RTS handshake");
}

TEST(SerialLink, WhileClosedThereIsNoLineToTellOrToSet)
{
    LinkHarness h;
    EXPECT_EQ(h.Link.LineSummary(), "");
    EXPECT_EQ(h.Link.ModemLinesText(), "");
    EXPECT_FALSE(h.Link.HasModemLines());
    EXPECT_FALSE(h.Link.ToggleModemLine(ModemLine::Dtr));
    h.Open();
    h.Link.SerialClose();
    EXPECT_EQ(h.Link.LineSummary(), "");
    EXPECT_EQ(h.Link.ModemLinesText(), "");
    EXPECT_FALSE(h.Link.HasModemLines());
    EXPECT_FALSE(h.Link.SetModemLine(ModemLine::Rts, false));
    EXPECT_EQ(h.Port.CallsOf(PortStep::SetModemLine), 0);
    // A failed open must leave no summary behind either, although the same link was open earlier
    // in this test and had one.
    h.Port.Failures[PortStep::Open] = PortStatus::Failure(2, "No such file or directory");
    h.Open();
    EXPECT_EQ(h.Link.LineSummary(), "");
}

TEST(SerialLink, TheSummaryNamesThePortAsGivenAndTheSettingsInForce)
{
    const struct {
        const char* Port;
        std::string Settings;
        const char* Summary;
    } cases[] = {
        {"ttyUSB0", GoodSettings, "ttyUSB0 115200 8N1"},
        {"ttyUSB0", "baud=9600 parity=e data=7 stop=1 octs=on rts=hs", "ttyUSB0 9600 7E1 rtscts"},
        {"/dev/pts/7", "baud=300 stop=2 xon=on", "/dev/pts/7 300 6O2 xonxoff"},
    };
    for (const auto& c : cases) {
        LinkHarness h;
        // Supplies what the third case leaves out: "baud=300 stop=2 xon=on" keeps 6 data bits and
        // odd parity from here and gives 6O2. The reported RTS/CTS must not leak into the summary,
        // so the first case ends after 8N1 with no flow control word.
        h.Port.Current = LineSettings{4800, 6, ParityMode::Odd, StopBitsMode::One, FlowControl::RtsCts};
        h.Open(c.Port, c.Settings);
        EXPECT_EQ(h.Link.LineSummary(), c.Summary);
        EXPECT_EQ(h.Link.LineInForce(), h.Port.Applied);
    }
}

struct PathCase {
    // GoogleTest finds this function by argument-dependent lookup and uses it to print the
    // parameter. Without it, a failing test would not show the case by its name, and some cases
    // here hold thousands of characters.
    friend void PrintTo(const PathCase& c, std::ostream* os) { *os << c.Name; }
    const char* Name;
    std::string PortName;
    std::string Path;
};

class DevicePathTable : public ::testing::TestWithParam<PathCase> {};

// A name without a slash is put under /dev/, while one with a slash is passed on unchanged, even
// when it is relative. The empty name has no slash, so it becomes "/dev/" and is left for the port
// to refuse or accept.
TEST_P(DevicePathTable, NamesTheDevice)
{
    LinkHarness h;
    h.Open(GetParam().PortName);
    EXPECT_EQ(h.Port.OpenedPath, GetParam().Path);
}

// The last argument turns Name into part of the test's name. GoogleTest accepts only letters,
// digits and underscores there, and names within one suite must be unique, so new cases have to
// keep to that.
INSTANTIATE_TEST_SUITE_P(Cases, DevicePathTable, ::testing::Values(
    PathCase{"BareNameIsUnderDev", "ttyACM0", "/dev/ttyACM0"},
    PathCase{"PathIsUsedAsGiven", "/dev/pts/7", "/dev/pts/7"},
    PathCase{"RelativePathIsUsedAsGiven", "serial/by-id", "serial/by-id"},
    PathCase{"LongNameIsNeverCut", std::string(300, 'n'), "/dev/" + std::string(300, 'n')},
    PathCase{"LongPathIsNeverCut", "/" + std::string(4200, 'p'), "/" + std::string(4200, 'p')},
    PathCase{"ColonsBelongToTheName", "/dev/serial/by-path/pci-0000:00:14.0-usb-0:1.0-port0",
             "/dev/serial/by-path/pci-0000:00:14.0-usb-0:1.0-port0"},
    PathCase{"EmptyNameIsDevItself", "", "/dev/"}),
    [](const ::testing::TestParamInfo<PathCase>& info) { return std::string(info.param.Name); });

struct OpenFailureCase {
    friend void PrintTo(const OpenFailureCase& c, std::ostream* os) { *os << c.Name; }
    const char* Name;
    std::optional<PortStep> Step;   // none: the settings text is what fails
    bool Throws;
    std::string Settings;
    // The whole text is compared. A failed step gives its name, then after a carriage return the
    // code in brackets, the system's text and the path. A step that throws gives only its name and
    // "exception", as there is no status to quote.
    std::string Message;
    int Closes;   // a port that never opened is not closed
    // Comes last and has a default so that rows which only need some error can leave it out. It is
    // not used by rows that throw or that have no Step.
    PortStatus Status = PortStatus::Failure(5, "Input/output error");
};

// Builds a failure that also carries advice, which the link is expected to append after the path
// on a line of its own.
PortStatus Advised(int code, std::string text, std::string advice)
{
    PortStatus status = PortStatus::Failure(code, std::move(text));
    status.Advice = std::move(advice);
    return status;
}

class OpenFailureTable : public ::testing::TestWithParam<OpenFailureCase> {};

TEST_P(OpenFailureTable, TellsTheStepAndLeavesTheLinkClosed)
{
    const OpenFailureCase& c = GetParam();
    LinkHarness h;
    // When Step is empty, neither branch runs and the port is left in working order, so the
    // failure has to come from the settings text alone.
    if (c.Step && c.Throws)
        h.Port.Throws.insert(*c.Step);
    else if (c.Step)
        h.Port.Failures[*c.Step] = c.Status;
    h.Open("ttyUSB0", c.Settings);
    EXPECT_FALSE(h.Link.Connected());
    EXPECT_EQ(h.Platform.Messages, std::vector<std::string>{c.Message});
    // Closes is 0 for the rows where Open itself fails and 1 for every later step, including the
    // rejected settings text, because by then the port is open and must be released.
    EXPECT_EQ(h.Port.CallsOf(PortStep::Close), c.Closes);
    EXPECT_FALSE(h.Port.IsOpen);

    // Nothing stays broken: the next attempt at a good port works.
    h.Port.Failures.clear();
    h.Port.Throws.clear();
    h.Open();
    EXPECT_TRUE(h.Link.Connected());
    // The count is still one, so the successful reopen showed no message of its own.
    EXPECT_EQ(h.Platform.Messages.size(), 1u);
}

// For SetCommState the link compares what was asked with what the port still has, and names only
// the differences. Asking for 9600 7E1 on a port at 9600 8N1 gives "8 data bits and no parity",
// with no word about the speed or the stop bit. The first row shows a trailing full stop and line
// end being removed from the system text, and the Held row shows the link's message using "in use
// by another program" in place of the system's words.
INSTANTIATE_TEST_SUITE_P(Cases, OpenFailureTable, ::testing::Values(
    OpenFailureCase{"CreateFileNoSuchDevice", PortStep::Open, false, GoodSettings,
                    "Serial I/O error: CreateFile failed\r(2)  No such file or directory: /dev/ttyUSB0", 0,
                    PortStatus::Failure(2, "No such file or directory.\r\n")},
    // The port's advice is a line of its own; the link adds none.
    OpenFailureCase{"CreateFilePermissionDenied", PortStep::Open, false, GoodSettings,
                    "Serial I/O error: CreateFile failed\r(13)  Permission denied: /dev/ttyUSB0\rJoin the group.", 0,
                    Advised(13, "Permission denied", "Join the group.")},
    OpenFailureCase{"CreateFileNotPermitted", PortStep::Open, false, GoodSettings,
                    "Serial I/O error: CreateFile failed\r(1)  Operation not permitted: /dev/ttyUSB0", 0,
                    PortStatus::Failure(1, "Operation not permitted")},
    OpenFailureCase{"CreateFileHeldElsewhere", PortStep::Open, false, GoodSettings,
                    "Serial I/O error: CreateFile failed\r(16)  in use by another program: /dev/ttyUSB0", 0,
                    PortStatus::Held(16, "Device or resource busy")},
    OpenFailureCase{"SetupComm", PortStep::SetupBuffers, false, GoodSettings,
                    "Serial I/O error: SetupComm failed\r(5)  Input/output error: /dev/ttyUSB0", 1},
    OpenFailureCase{"GetCommState", PortStep::ReadSettings, false, GoodSettings,
                    "Serial I/O error: GetCommState failed\r(5)  Input/output error: /dev/ttyUSB0", 1},
    OpenFailureCase{"BuildCommDCB", std::nullopt, false, "baud=fast parity=n data=8 stop=1",
                    "Serial I/O error: BuildCommDCB failed", 1},
    // What did not stick is read back from the port, which still has 9600 8N1.
    OpenFailureCase{"SetCommState", PortStep::ApplySettings, false, GoodSettings,
                    "Serial I/O error: SetCommState failed\r(22)  Invalid argument: /dev/ttyUSB0: the device keeps 9600 baud", 1,
                    PortStatus::Failure(22, "Invalid argument")},
    OpenFailureCase{"SetCommStateRefusesAFrame", PortStep::ApplySettings, false, "baud=9600 parity=e data=7 stop=1",
                    "Serial I/O error: SetCommState failed\r(22)  Invalid argument: /dev/ttyUSB0: the device keeps 8 data bits "
                    "and no parity", 1,
                    PortStatus::Failure(22, "Invalid argument")},
    OpenFailureCase{"SetCommStateRefusesFlowControl", PortStep::ApplySettings, false,
                    "baud=9600 parity=n data=8 stop=2 xon=on",
                    "Serial I/O error: SetCommState failed\r(95)  Operation not supported: /dev/ttyUSB0: the device keeps 1 "
                    "stop bit and no flow control", 1,
                    PortStatus::Failure(95, "Operation not supported")},
    OpenFailureCase{"EscapeCommFunction", PortStep::SetModemLine, false, GoodSettings + " dtr=off",
                    "Serial I/O error: EscapeCommFunction failed\r(5)  Input/output error: /dev/ttyUSB0", 1},
    OpenFailureCase{"SetCommTimeouts", PortStep::SetTimeouts, false, GoodSettings,
                    "Serial I/O error: SetCommTimeouts failed\r(5)  Input/output error: /dev/ttyUSB0", 1},
    OpenFailureCase{"CreateFileThrows", PortStep::Open, true, GoodSettings, "Serial I/O error: CreateFile exception", 0},
    OpenFailureCase{"SetupCommThrows", PortStep::SetupBuffers, true, GoodSettings, "Serial I/O error: SetupComm exception", 1},
    OpenFailureCase{"GetCommStateThrows", PortStep::ReadSettings, true, GoodSettings, "Serial I/O error: GetCommState exception", 1},
    OpenFailureCase{"SetCommStateThrows", PortStep::ApplySettings, true, GoodSettings, "Serial I/O error: SetCommState exception", 1},
    OpenFailureCase{"EscapeCommFunctionThrows", PortStep::SetModemLine, true, GoodSettings + " rts=on",
                    "Serial I/O error: EscapeCommFunction exception", 1},
    OpenFailureCase{"SetCommTimeoutsThrows", PortStep::SetTimeouts, true, GoodSettings, "Serial I/O error: SetCommTimeouts exception", 1}),
    [](const ::testing::TestParamInfo<OpenFailureCase>& info) { return std::string(info.param.Name); });

TEST(SerialLink, SettingsTheParserRejectsNeverReachThePort)
{
    LinkHarness h;
    // An empty value is rejected just like a wrong one. Parsing comes before ApplySettings, so the
    // port keeps its old settings instead of getting a partly filled set.
    h.Open("ttyUSB0", "baud= parity=n data=8 stop=1");
    EXPECT_EQ(h.Platform.Messages, std::vector<std::string>{"Serial I/O error: BuildCommDCB failed"});
    EXPECT_EQ(h.Port.CallsOf(PortStep::ApplySettings), 0);
}

TEST(SerialLink, OpenWhileConnectedClosesTheOldConnectionFirst)
{
    LinkHarness h;
    h.Open();
    h.Open("ttyUSB1");
    EXPECT_TRUE(h.Link.Connected());
    // The single Close belongs to the first connection. The second one is still open at this
    // point.
    EXPECT_EQ(h.Port.CallsOf(PortStep::Close), 1);
    EXPECT_EQ(h.Port.OpenedPath, "/dev/ttyUSB1");
}

// Everything the link holds, read as the pump reads, a slice at a time.
std::string ReadAll(SerialLink& link, std::size_t slice = SerialLink::ReadAheadBytes)
{
    std::string received;
    // Stops at the first empty result, which is how the link says that nothing is waiting. Each
    // piece is copied into received before the next call, so no view has to stay valid across
    // calls.
    for (std::string_view got; !(got = link.SerialReadAvailable(slice)).empty();)
        received += got;
    return received;
}

TEST(SerialLink, BytesComeInTheOrderOfFewPortReads)
{
    LinkHarness h;
    h.Open();
    h.Port.Incoming = {"abc", "de"};
    // Five bytes in slices of at most two take at least three calls that return data and one that
    // returns nothing. The port is read only three times, so what is left of a chunk must be
    // served from the link's own store.
    EXPECT_EQ(ReadAll(h.Link, 2), "abcde");
    EXPECT_EQ(h.Port.CallsOf(PortStep::Read), 3);   // two chunks, then one that found nothing
    EXPECT_TRUE(h.Link.Connected());
    EXPECT_FALSE(h.Link.ReadBusy());
    EXPECT_TRUE(h.Platform.Messages.empty());
}

TEST(SerialLink, AChunkLargerThanTheReadAheadIsHandedOutWhole)
{
    LinkHarness h;
    h.Open();
    std::string chunk;
    // The extra 5 bytes keep the length from being a whole number of read-aheads, so the last
    // slice is a short one. Steps of 31 run through all 256 byte values, zero included, and make
    // neighbouring bytes differ, so lost or swapped bytes show in the comparison.
    for (std::size_t i = 0; i < SerialLink::ReadAheadBytes * 2 + 5; ++i)
        chunk.push_back(static_cast<char>(i * 31));
    h.Port.Incoming = {chunk};
    EXPECT_EQ(ReadAll(h.Link), chunk);
}

TEST(SerialLink, CloseDropsBytesReadAheadSoAReconnectStartsAfresh)
{
    LinkHarness h;
    h.Open();
    h.Port.Incoming = {"old bytes"};
    // Taking one byte makes the link read the chunk and leaves "ld bytes" held inside it. Without
    // that remainder the test would not prove that closing drops it.
    ASSERT_EQ(h.Link.SerialReadAvailable(1), "o");
    h.Link.SerialClose();
    EXPECT_EQ(h.Link.SerialReadAvailable(), "");
    h.Open();
    h.Port.Incoming = {"N"};
    EXPECT_EQ(ReadAll(h.Link), "N");
}

TEST(SerialLink, WriteHandsTheWholeTextToThePort)
{
    LinkHarness h;
    h.Open();
    // The length is given because the text contains a zero byte: 9 + 9 characters for the two
    // lines, then \0 and \xff, make 20. Built from the pointer alone, the string would end before
    // the zero and the last two bytes would go untested.
    const std::string text("line one\rline two\r\0\xff", 20);
    h.Link.SerialWrite(text);
    EXPECT_EQ(h.Port.Written, text);
    EXPECT_FALSE(h.Link.WriteBusy());
}

// A step of the port that fails, or throws, and the message that tells it.
struct StepFailureCase {
    friend void PrintTo(const StepFailureCase& c, std::ostream* os) { *os << c.Name; }
    const char* Name;
    PortStep Step;
    bool Throws;
    PortStatus Status;
    std::string Message;

    // Arms exactly one kind of fault. Status is ignored when Throws is set, which is why those
    // rows pass an empty one.
    void MakeFail(FakeSerialPort& port) const
    {
        if (Throws)
            port.Throws.insert(Step);
        else
            port.Failures[Step] = Status;
    }
};

class TransferFailureTable : public ::testing::TestWithParam<StepFailureCase> {};

TEST_P(TransferFailureTable, ClosesTheLinkBeforeTellingAndStaysBusyUntilDismissed)
{
    const StepFailureCase& c = GetParam();
    LinkHarness h;
    h.Open();
    c.MakeFail(h.Port);
    const bool reading = c.Step == PortStep::Read;

    // These three start at the opposite of what is expected. If no message were ever shown, the
    // callback would not run and the checks below would fail instead of passing by accident.
    bool connectedWhileShown = true;
    bool busyWhileShown = false;
    bool nestedRead = true;
    // Runs while the message is on display, the moment when a real event loop could call back into
    // the link. The link has to be closed already but still busy in the failed direction, so that
    // a nested call cannot reach the port or raise a second message.
    h.Platform.WhileShowing = [&] {
        connectedWhileShown = h.Link.Connected();
        busyWhileShown = reading ? h.Link.ReadBusy() : h.Link.WriteBusy();
        // A timer tick during the message neither reads nor writes.
        nestedRead = !h.Link.SerialReadAvailable().empty();
        h.Link.SerialWrite("nested");
    };
    if (reading)
        EXPECT_EQ(h.Link.SerialReadAvailable(), "");
    else
        h.Link.SerialWrite("text");

    EXPECT_EQ(h.Platform.Messages, std::vector<std::string>{c.Message});
    EXPECT_FALSE(connectedWhileShown);
    EXPECT_TRUE(busyWhileShown);
    EXPECT_FALSE(nestedRead);
    // The count covers the nested attempts too. In a read case the one Read is the call that
    // failed, and the nested write adds no Write; in a write case it is the other way round.
    EXPECT_EQ(h.Port.CallsOf(PortStep::Read), reading ? 1 : 0);
    EXPECT_EQ(h.Port.CallsOf(PortStep::Write), reading ? 0 : 1);
    EXPECT_EQ(h.Port.CallsOf(PortStep::Close), 1);
    EXPECT_FALSE(h.Link.Connected());
    EXPECT_FALSE(h.Link.ReadBusy());
    EXPECT_FALSE(h.Link.WriteBusy());

    h.Port.Failures.clear();
    h.Port.Throws.clear();
    h.Open();
    EXPECT_TRUE(h.Link.Connected());
}

// The link tidies the system text before quoting it: any trailing mix of full stops, blanks and
// line ends goes, and 300 characters are cut to 255 before the path is added. A step name given by
// In replaces ReadFile or WriteFile, and a status without a code leaves out the bracketed number.
// The ECONNRESET row expects the number and wording that Linux gives.
INSTANTIATE_TEST_SUITE_P(Cases, TransferFailureTable, ::testing::Values(
    StepFailureCase{"ReadFile", PortStep::Read, false, PortStatus::Failure(5, "Input/output error"),
                        "Serial I/O error: ReadFile failed\r(5)  Input/output error: /dev/ttyUSB0"},
    StepFailureCase{"WriteFile", PortStep::Write, false, PortStatus::Failure(5, "Input/output error"),
                        "Serial I/O error: WriteFile failed\r(5)  Input/output error: /dev/ttyUSB0"},
    StepFailureCase{"SystemTextLosesLineEndsAndFullStops", PortStep::Read, false,
                        PortStatus::Failure(22, "The device does not recognize the command.\r\n ."),
                        "Serial I/O error: ReadFile failed\r(22)  The device does not recognize the command: /dev/ttyUSB0"},
    StepFailureCase{"SystemTextIsCutTo255", PortStep::Write, false, PortStatus::Failure(1, std::string(300, 'w')),
                        "Serial I/O error: WriteFile failed\r(1)  " + std::string(255, 'w') + ": /dev/ttyUSB0"},
    // A socket names its own steps, and the far end's orderly close has no code.
    StepFailureCase{"ThePortsOwnStep", PortStep::Read, false, PortStatus::SystemFailure(ECONNRESET).In("recv"),
                        "Serial I/O error: recv failed\r(104)  Connection reset by peer: /dev/ttyUSB0"},
    StepFailureCase{"ClosedInOrder", PortStep::Write, false,
                        PortStatus::ClosedByFarEnd("Connection closed by the server").In("send"),
                        "Serial I/O error: send failed\rConnection closed by the server: /dev/ttyUSB0"},
    StepFailureCase{"ReadFileThrows", PortStep::Read, true, {}, "Serial I/O error: ReadFile exception"},
    StepFailureCase{"WriteFileThrows", PortStep::Write, true, {}, "Serial I/O error: WriteFile exception"}),
    [](const ::testing::TestParamInfo<StepFailureCase>& info) { return std::string(info.param.Name); });

TEST(SerialLink, WhileClosedWritesAndBreaksDoNothingAndTellNothing)
{
    LinkHarness h;
    EXPECT_EQ(h.Link.SerialReadAvailable(), "");
    h.Link.SerialWrite("lost");
    h.Link.SerialSetBreak();
    h.Link.SerialClearBreak();
    h.Link.SerialClose();
    // Not even Close may reach the port, since the link never opened it.
    EXPECT_TRUE(h.Port.Calls.empty());
    EXPECT_TRUE(h.Platform.Messages.empty());
}

TEST(SerialLink, CloseTwiceClosesOnce)
{
    LinkHarness h;
    h.Open();
    h.Link.SerialClose();
    h.Link.SerialClose();
    EXPECT_FALSE(h.Link.Connected());
    EXPECT_EQ(h.Port.CallsOf(PortStep::Close), 1);
    EXPECT_TRUE(h.Platform.Messages.empty());
}

TEST(SerialLink, BreakSetsAndClearsTheLine)
{
    LinkHarness h;
    h.Open();
    h.Link.SerialSetBreak();
    h.Link.SerialClearBreak();
    EXPECT_EQ(h.Port.Breaks, (std::vector<bool>{true, false}));
}

TEST(SerialLink, FailuresOfBreakAndCloseAreIgnored)
{
    LinkHarness h;
    h.Open();
    h.Port.Failures[PortStep::SetBreak] = PortStatus::Failure(25, "Inappropriate ioctl for device");
    h.Link.SerialSetBreak();
    // The same step covers setting and clearing the break, so the first call meets the returned
    // failure and the second the exception.
    h.Port.Throws.insert(PortStep::SetBreak);
    h.Link.SerialClearBreak();
    EXPECT_TRUE(h.Link.Connected());
    // Even when the port throws while closing, the link must count itself as closed. Otherwise it
    // would stay connected to a port it has given up.
    h.Port.Throws.insert(PortStep::Close);
    h.Link.SerialClose();
    EXPECT_FALSE(h.Link.Connected());
    EXPECT_TRUE(h.Platform.Messages.empty());
}

// A board on the network: the open goes on in the event loop, and the link
// carries it on at every tick until the port has connected or failed, or the
// bound has passed.
struct OpeningHarness : LinkHarness {
    // Collects what the link reports when a pending open ends: an empty string for success,
    // otherwise the full failure message.
    std::vector<std::string> Finished;

    OpeningHarness()
    {
        // Failures serves here as the scripted answer to the Open step. InProgress is not an error
        // to the link but tells it to wait, and Progress is the answer for each later
        // ContinueOpen.
        Port.Failures[PortStep::Open] = PortStatus::InProgress().In("connect");
        Port.Progress = PortStatus::InProgress().In("connect");
        Link.OnOpenFinished([this](const std::string& failure) { Finished.push_back(failure); });
        Open("tcp://lab-pi:4000", GoodSettings);
    }
};

TEST(SerialLinkOpening, GoesOnUntilThePortHasConnectedThenSetsTheLine)
{
    OpeningHarness h;
    EXPECT_TRUE(h.Link.Opening());
    EXPECT_FALSE(h.Link.Connected());
    EXPECT_EQ(h.Port.OpenedPath, "tcp://lab-pi:4000");
    EXPECT_EQ(h.Port.Sequence, std::vector<PortStep>{PortStep::Open});
    // One millisecond short of the bound the open must still be waiting. Together with the test
    // that advances by exactly OpenBoundMs, this fixes the limit: it is reached at the bound, not
    // after it.
    h.Platform.Advance(SerialLink::OpenBoundMs - 1);
    h.Link.ContinueOpen();
    EXPECT_TRUE(h.Link.Opening());
    EXPECT_TRUE(h.Finished.empty());

    h.Port.Progress = PortStatus::Success();
    h.Link.ContinueOpen();
    EXPECT_FALSE(h.Link.Opening());
    EXPECT_TRUE(h.Link.Connected());
    EXPECT_EQ(h.Finished, std::vector<std::string>{""});
    // The port's own steps: a network port sends the settings once connected.
    EXPECT_EQ(h.Port.Sequence, (std::vector<PortStep>{PortStep::Open, PortStep::OpenProgress, PortStep::OpenProgress,
                                                      PortStep::ApplySettings, PortStep::ReadModemLines}));
    EXPECT_EQ(h.Link.LineSummary(), "tcp://lab-pi:4000 115200 8N1");
    // Once the open has finished, further ticks must do nothing, so the callback is not called a
    // second time.
    h.Link.ContinueOpen();
    EXPECT_EQ(h.Finished.size(), 1u);
    EXPECT_TRUE(h.Platform.Messages.empty());
}

class LaterFailureTable : public ::testing::TestWithParam<StepFailureCase> {};

TEST_P(LaterFailureTable, IsToldAsAPortsOpenFailureAndClosesThePort)
{
    const StepFailureCase& c = GetParam();
    OpeningHarness h;
    // Progress is set to success so that rows failing at ApplySettings get that far. In the rows
    // for OpenProgress, the fault armed by MakeFail has to win over this value.
    h.Port.Progress = PortStatus::Success();
    c.MakeFail(h.Port);
    h.Link.ContinueOpen();
    EXPECT_FALSE(h.Link.Opening());
    EXPECT_FALSE(h.Link.Connected());
    // A pending open tells its failure through the callback and leaves the platform's messages
    // empty, unlike an open that fails within the call. The port is closed once, although it never
    // finished connecting.
    EXPECT_EQ(h.Finished, std::vector<std::string>{c.Message});
    EXPECT_TRUE(h.Platform.Messages.empty());
    EXPECT_EQ(h.Port.CallsOf(PortStep::Close), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, LaterFailureTable, ::testing::Values(
    StepFailureCase{"Refused", PortStep::OpenProgress, false, PortStatus::Failure(111, "Connection refused").In("connect"),
                     "Serial I/O error: connect failed\r(111)  Connection refused: tcp://lab-pi:4000"},
    StepFailureCase{"NotFound", PortStep::OpenProgress, false, PortStatus::Failure(-2, "Name or service not known").In("connect"),
                     "Serial I/O error: connect failed\r(-2)  Name or service not known: tcp://lab-pi:4000"},
    // No group to join makes a network address reachable.
    StepFailureCase{"PermissionDenied", PortStep::OpenProgress, false, PortStatus::Failure(13, "Permission denied").In("connect"),
                     "Serial I/O error: connect failed\r(13)  Permission denied: tcp://lab-pi:4000"},
    StepFailureCase{"ClosedInOrder", PortStep::ApplySettings, false,
                     PortStatus::ClosedByFarEnd("Connection closed by the server").In("send"),
                     "Serial I/O error: send failed\rConnection closed by the server: tcp://lab-pi:4000"},
    // A throw is told in the step the open was in.
    StepFailureCase{"ProgressThrows", PortStep::OpenProgress, true, {}, "Serial I/O error: connect exception"},
    StepFailureCase{"SettingsRefused", PortStep::ApplySettings, false,
                     PortStatus::Failure(107, "Transport endpoint is not connected").In("send"),
                     "Serial I/O error: send failed\r(107)  Transport endpoint is not connected: tcp://lab-pi:4000"},
    // A port that names no step: the link's word for the open.
    StepFailureCase{"NoStepNamed", PortStep::OpenProgress, false, PortStatus::Failure(111, "Connection refused"),
                     "Serial I/O error: open failed\r(111)  Connection refused: tcp://lab-pi:4000"}),
    [](const ::testing::TestParamInfo<StepFailureCase>& info) { return std::string(info.param.Name); });

TEST(SerialLinkOpening, ADeadHostIsGivenUpAtTheBound)
{
    OpeningHarness h;
    // The port still answers that it is in progress, so the link itself has to make up the timeout
    // status. The step name "connect" comes from the port's last answer.
    h.Platform.Advance(SerialLink::OpenBoundMs);
    h.Link.ContinueOpen();
    EXPECT_FALSE(h.Link.Opening());
    EXPECT_EQ(h.Finished,
              std::vector<std::string>{"Serial I/O error: connect failed\r(110)  Connection timed out: tcp://lab-pi:4000"});
    EXPECT_EQ(h.Port.CallsOf(PortStep::Close), 1);
    EXPECT_FALSE(h.Port.IsOpen);
}

TEST(SerialLinkOpening, TheBoundKeepsTheStepThePortIsIn)
{
    OpeningHarness h;
    h.Port.Progress = PortStatus::InProgress().In("lookup");
    // This tick lets the link learn the new step before the time runs out. The open began with
    // "connect", so "lookup" in the message shows that the latest step is kept, not the first.
    h.Link.ContinueOpen();
    h.Platform.Advance(SerialLink::OpenBoundMs);
    h.Link.ContinueOpen();
    EXPECT_EQ(h.Finished,
              std::vector<std::string>{"Serial I/O error: lookup failed\r(110)  Connection timed out: tcp://lab-pi:4000"});
}

TEST(SerialLinkOpening, CloseOrAnotherOpenGivesItUpUntold)
{
    OpeningHarness h;
    h.Link.SerialClose();
    EXPECT_FALSE(h.Link.Opening());
    EXPECT_EQ(h.Port.CallsOf(PortStep::Close), 1);
    // The port would now report success, but the open was given up. A late tick must not bring the
    // connection back to life.
    h.Port.Progress = PortStatus::Success();
    h.Link.ContinueOpen();
    EXPECT_FALSE(h.Link.Connected());

    h.Port.Progress = PortStatus::InProgress().In("connect");
    h.Open("tcp://lab-pi:4000");
    // Removes the scripted InProgress for Open, so the next open succeeds within the call. It
    // first has to drop the one still pending, which accounts for the second Close; neither
    // abandoned open is reported to the callback.
    h.Port.Failures.clear();
    h.Open();
    EXPECT_EQ(h.Port.CallsOf(PortStep::Close), 2);
    EXPECT_TRUE(h.Link.Connected());
    EXPECT_TRUE(h.Finished.empty());
    EXPECT_TRUE(h.Platform.Messages.empty());
}

TEST(SerialLinkOpening, WhileOpeningNothingIsReadWrittenOrBroken)
{
    OpeningHarness h;
    // Data is waiting on purpose. The empty read then proves that the link held back, not that
    // there was nothing to read.
    h.Port.Incoming = {"early"};
    EXPECT_EQ(h.Link.SerialReadAvailable(), "");
    h.Link.SerialWrite("keys");
    h.Link.SerialSetBreak();
    EXPECT_EQ(h.Port.CallsOf(PortStep::Read), 0);
    EXPECT_EQ(h.Port.CallsOf(PortStep::Write), 0);
    EXPECT_TRUE(h.Port.Breaks.empty());
    // Text written during the open is dropped, not queued, so it will not be sent once the
    // connection stands.
    EXPECT_EQ(h.Link.QueuedOutput(), 0u);
}

TEST(SerialLinkOpening, TheLinesNotesTellWhenTheServerHasHadItsTime)
{
    OpeningHarness h;
    h.Port.Notes = "waiting for the server's answers";
    EXPECT_EQ(h.Link.LineNotes(), "");
    // This delay before the connection shows where the answer time starts. Counted from the open,
    // the second query below would already be past AnswerBoundMs; it still asks with false, so the
    // time runs from the moment of connecting. One more millisecond turns it to true.
    h.Platform.Advance(1000);
    h.Port.Progress = PortStatus::Success();
    h.Link.ContinueOpen();
    EXPECT_EQ(h.Link.LineNotes(), "waiting for the server's answers");
    h.Platform.Advance(SerialLink::AnswerBoundMs - 1);
    h.Link.LineNotes();
    h.Platform.Advance(1);
    h.Link.LineNotes();
    EXPECT_EQ(h.Port.NotesAsked, (std::vector<bool>{false, false, true}));
    h.Link.SerialClose();
    EXPECT_EQ(h.Link.LineNotes(), "");
    // The count stays at three, so neither the query before the connection nor the one after the
    // close was passed on to the port.
    EXPECT_EQ(h.Port.NotesAsked.size(), 3u);
}

} // namespace
