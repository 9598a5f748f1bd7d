/*
 * Builds the device's longer texts as strings that already hold their renditions and line ends.
 * The functions keep nothing between calls and share only constants, so they can be called in any
 * order. Banner and table are put together from Styled pieces, the listing from plain lines.
 */
#include "simdevice/DeviceTexts.h"

#include "simdevice/TerminalBytes.h"

#include <array>
#include <string_view>

namespace {

// The index is the last digit of the colour code, so the order matters: 5 is magenta, shown as 35.
constexpr std::array<std::string_view, 8> ColourNames{"black", "red", "green", "yellow",
                                                      "blue", "magenta", "cyan", "white"};

} // namespace

std::string Banner()
{
    std::string text = Styled({1, 33}, "Quillmoor SimDevice");
    text += Styled({36}, "  simulated microcontroller, BASIC-ish monitor");
    text += CrLf;
    text += Styled({32}, "32K RAM, graphics layer 640 x 288");
    text += ". Type " + Styled({1}, "help") + " for the commands.";
    text += CrLf;
    return text;
}

std::string ProgramListing()
{
    // The numbers follow DemoDrawing's base layout: the ARC box from 30 to 190 is centre 110 with
    // radius 80, and 64 steps of 2.5 give the sine's length of 160.
    static constexpr std::string_view Lines[] = {
        "10 REM QUILLMOOR DEMO",
        "20 PRINT CHR$(16);\"?\": INPUT W, H",
        "30 GOSUB 100: REM CLOCK FACE",
        "40 GOSUB 200: REM SINE PLOT",
        "50 GOSUB 300: REM FILLED STAR",
        "60 END",
        "100 ARC 30, 56, 190, 216, 0, 0",
        "110 FOR H = 0 TO 11: LINE ...: NEXT H",
        "120 RETURN",
        "200 MOVETO 240, 136",
        "210 FOR X = 1 TO 64: DRAWTO 240 + X * 2.5, 136 - 64 * SIN(X / 5.09): NEXT X",
        "220 RETURN",
        "300 FOR C = 0 TO 9: LINE ...: NEXT C",
        "310 FILL 530, 136",
        "320 RETURN",
    };
    std::string text;
    for (std::string_view line : Lines) {
        text += line;
        text += CrLf;
    }
    return text;
}

std::string ColourTable()
{
    constexpr std::size_t LabelWidth = 11;
    std::string text(LabelWidth, ' ');
    // Appended piece by piece: for "literal" + std::string&& g++ 12 at -O3
    // warns of overlapping copies that cannot happen (-Wrestrict, GCC bug 105651).
    for (int back = 0; back < 8; ++back) {
        // A heading takes six columns, the same as a cell below it: five for " Abc " and one
        // blank.
        text += " 4";
        text += std::to_string(back);
        text += "   ";
    }
    text += CrLf;
    for (int fore = 0; fore < 8; ++fore) {
        std::string label(1, '3');
        label += std::to_string(fore);
        label += ' ';
        label += ColourNames[static_cast<std::size_t>(fore)];
        // Pads to the heading's indent, and would cut a longer name: "35 magenta" has 10
        // characters, which leaves one blank.
        label.resize(LabelWidth, ' ');
        text += label;
        for (int back = 0; back < 8; ++back)
            text += Styled({30 + fore, 40 + back}, " Abc ") + " ";
        text += CrLf;
    }
    text += Styled({1}, "bold") + "  " + Styled({2}, "dim") + "  " + Styled({4}, "underline") + "  " +
            Styled({7}, "reverse") + "  " + Styled({1, 4, 7, 33, 44}, "all at once");
    text += CrLf;
    return text;
}
