/*
 * Checks how the list of offered ports is built from what was detected and what was used before.
 * PortChoices pairs a detected port's name with the line settings at the end of the last answer,
 * and falls back to 115200 baud when that answer gives none or has a bad field. RememberedFirst
 * then puts earlier answers ahead of that list and merges those that match a ready answer in full.
 */
#include "terminal/PortChoices.h"

#include <gtest/gtest.h>

namespace {

const std::vector<DetectedPort> TwoBoards = {
    {"ttyACM0", "Pico", "Raspberry Pi", 0x2e8a, 0x000a},
    {"ttyUSB0", "CP2102 USB to UART Bridge Controller", "Silicon Labs", 0x10c4, 0xea60},
};

TEST(PortChoices, OneAnswerPerPortWithTheLastBaud)
{
    // The second name has colons of its own, so the baud must be looked for from the end: the text
    // after the first colon is "00:14.0-usb-0:1.0-port0:9600", not a baud.
    for (const char* last : {"ttyS0:9600", "/dev/serial/by-path/pci-0000:00:14.0-usb-0:1.0-port0:9600"}) {
        const auto choices = PortChoices(TwoBoards, last);
        ASSERT_EQ(choices.size(), 2u);
        EXPECT_EQ(choices[0].Answer, "ttyACM0:9600") << last;
        EXPECT_EQ(choices[0].Details, "Pico (Raspberry Pi) 2e8a:000a");
        EXPECT_EQ(choices[1].Answer, "ttyUSB0:9600") << last;
        EXPECT_EQ(choices[1].Details, "CP2102 USB to UART Bridge Controller (Silicon Labs) 10c4:ea60");
    }
}

TEST(PortChoices, TheLastFrameAndFlowControlComeWithTheBaud)
{
    // The settings are put in a fixed order, frame before flow control, whichever came first:
    // ":9600:rtscts:7e1" is lent as ":9600:7e1:rtscts", with the frame's letter case kept. In the
    // tcp answer the colons of the address and the port number 4000 must not be taken for the
    // baud, which is 57600.
    const struct {
        const char* Last;
        const char* First;
    } cases[] = {
        {"ttyS0:9600:7E1", "ttyACM0:9600:7E1"},
        {"ttyS0:9600:rtscts:7e1", "ttyACM0:9600:7e1:rtscts"},
        {"tcp://[::1]:4000:57600:xonxoff", "ttyACM0:57600:xonxoff"},
        // An answer with a bad field lends nothing: the default baud alone.
        {"ttyS0:9600:9N1", "ttyACM0:115200"},
        {"ttyS0:115200:8N1:rts", "ttyACM0:115200"},
        {"ttyS0::8N1", "ttyACM0:115200"},
        {"ttyS0:9600 xon=on", "ttyACM0:115200"},
        {"ttyS0:0:7E1", "ttyACM0:115200"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PortChoices(TwoBoards, c.Last)[0].Answer, c.First) << c.Last;
}

TEST(PortChoices, DefaultBaudAndSparseDetails)
{
    const std::vector<DetectedPort> plain = {{"ttyS0", "", "", std::nullopt, std::nullopt},
                                             {"ttyUSB1", "USB Serial", "USB Serial", 0x1a86, 0x7523}};
    for (const char* last : {"", "ttyUSB0", "ttyUSB0:"}) {
        const auto choices = PortChoices(plain, last);
        EXPECT_EQ(choices[0].Answer, "ttyS0:115200") << last;
        EXPECT_EQ(choices[0].Details, "");
        // A maker's name equal to the product's is not repeated in brackets, and the ids stay. The
        // port above has no texts and no ids, so its details are empty.
        EXPECT_EQ(choices[1].Details, "USB Serial 1a86:7523");
    }
    EXPECT_TRUE(PortChoices({}, "x:1").empty());
}

TEST(PortChoices, RememberedAnswersComeFirstAndOnce)
{
    // Detected with 9600 baud, so the remembered ttyUSB0:9600 matches a ready answer in full while
    // ttyACM0:115200 shares just the port.
    const std::vector<PortChoice> detected = PortChoices(TwoBoards, "ttyUSB0:9600");
    const AnswerOptions everything{EnterSends::CrLf, true, true, {false, true}};
    const AnswerOptions plain;
    const auto choices = RememberedFirst({{"/dev/pts/3:1200", std::nullopt},
                                          {"ttyUSB0:9600", everything},
                                          {"ttyACM0:115200", plain}},
                                         detected);
    const struct {
        std::string Answer;
        std::string Details;
        std::optional<AnswerOptions> Options;
    } expected[] = {
        {"/dev/pts/3:1200", "last used", std::nullopt},   // kept by an older version: no options of its own
        {"ttyUSB0:9600",
         "CP2102 USB to UART Bridge Controller (Silicon Labs) 10c4:ea60, last used with enter crlf, echo, utf8, DTR off, RTS on",
         everything},
        {"ttyACM0:115200", "last used with enter cr", plain},   // another baud: the ready answer stays below
        {"ttyACM0:9600", "Pico (Raspberry Pi) 2e8a:000a", std::nullopt},
    };
    // Three remembered answers and two detected ones make four entries, as ttyUSB0:9600 is in both
    // lists. The check must stop the test, since the loop indexes choices by the expected count.
    ASSERT_EQ(choices.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(choices[i].Answer, expected[i].Answer) << i;
        EXPECT_EQ(choices[i].Details, expected[i].Details) << i;
        EXPECT_EQ(choices[i].Options, expected[i].Options) << i;
    }
    const std::vector<PortChoice> bare = {{"ttyS0:115200", ""}};
    // With no details to follow, the note stands without a leading comma.
    EXPECT_EQ(RememberedFirst({{"ttyS0:115200", std::nullopt}}, bare)[0].Details, "last used");
    EXPECT_EQ(RememberedFirst({}, detected).size(), 2u);
}

} // namespace
