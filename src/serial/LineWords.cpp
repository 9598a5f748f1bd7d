/*
 * Translates between line settings and their short words, and puts settings into phrases for
 * messages. The flow words are read and written through one table, while the longer names serve
 * messages only. The two Apply functions assign nothing until the whole word has been understood.
 */
#include "serial/LineWords.h"

#include "serial/SettingChoices.h"

#include <vector>

using namespace SettingChoices;

namespace {

constexpr Choices<FlowControl, 3> FlowWords{{
    {"none", FlowControl::None}, {"rtscts", FlowControl::RtsCts}, {"xonxoff", FlowControl::XonXoff},
}};

// How a message names a setting.
constexpr Choices<ParityMode, 5> ParityNames{{
    {"no parity", ParityMode::None}, {"odd parity", ParityMode::Odd}, {"even parity", ParityMode::Even},
    {"mark parity", ParityMode::Mark}, {"space parity", ParityMode::Space},
}};
constexpr Choices<StopBitsMode, 3> StopBitsNames{{
    {"1 stop bit", StopBitsMode::One}, {"1.5 stop bits", StopBitsMode::OnePointFive}, {"2 stop bits", StopBitsMode::Two},
}};

std::string_view FlowName(FlowControl flow)
{
    switch (flow) {
    case FlowControl::RtsCts:
        return "RTS/CTS flow control";
    case FlowControl::XonXoff:
        return "XON/XOFF flow control";
    case FlowControl::None:
        break;
    }
    return "no flow control";
}

// Shifts ASCII letters only, whatever the locale: 'e' (101) becomes 101 - 97 + 65 = 69, 'E'.
// Everything else passes through.
char Upper(char ch) { return (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 'a' + 'A') : ch; }

} // namespace

bool ApplyFrameWord(std::string_view word, LineSettings& settings)
{
    // The length check also keeps the substr calls below in range. It refuses "8N1.5", so a frame
    // that FrameWord writes for 1.5 stop bits cannot be read back here.
    if (word.size() != 3)
        return false;
    // One character each, so stop bits are 1 or 2.
    const auto dataBits = Parse(word.substr(0, 1), DataBitsWords);
    const auto parity = Parse(word.substr(1, 1), ParityWords);
    const auto stopBits = Parse(word.substr(2, 1), StopBitsWords);
    // All three parts are checked before the first assignment, so a word with one bad character,
    // such as "8X1", leaves settings untouched.
    if (!dataBits || !parity || !stopBits)
        return false;
    settings.DataBits = *dataBits;
    settings.Parity = *parity;
    settings.StopBits = *stopBits;
    return true;
}

bool ApplyFlowWord(std::string_view word, LineSettings& settings)
{
    const auto flow = Parse(word, FlowWords);
    if (!flow)
        return false;
    settings.Flow = *flow;
    return true;
}

std::string FrameWord(const LineSettings& settings)
{
    std::string word = std::to_string(settings.DataBits);
    // Only the first letter of the parity word is used, which keeps parity to one character in the
    // frame.
    word += Upper(WordOf(settings.Parity, ParityWords).front());
    word += WordOf(settings.StopBits, StopBitsWords);
    return word;
}

std::string_view FlowWord(FlowControl flow)
{
    return WordOf(flow, FlowWords);
}

std::string LineSummary(std::string_view portName, const LineSettings& settings)
{
    // Appended piece by piece: g++ 12 at -O3 warns of overlapping copies in
    // "literal" + std::string&& that cannot happen (GCC bug 105651).
    std::string summary(portName);
    summary += ' ';
    summary += std::to_string(settings.BaudRate);
    summary += ' ';
    summary += FrameWord(settings);
    if (settings.Flow != FlowControl::None) {
        summary += ' ';
        summary += FlowWord(settings.Flow);
    }
    return summary;
}

std::string KeptSettingsWords(const LineSettings& asked, const LineSettings& kept)
{
    std::vector<std::string> differences;
    if (kept.BaudRate != asked.BaudRate)
        differences.push_back(std::to_string(kept.BaudRate) + " baud");
    if (kept.DataBits != asked.DataBits)
        differences.push_back(std::to_string(kept.DataBits) + " data bits");
    if (kept.Parity != asked.Parity)
        differences.emplace_back(WordOf(kept.Parity, ParityNames));
    if (kept.StopBits != asked.StopBits)
        differences.emplace_back(WordOf(kept.StopBits, StopBitsNames));
    if (kept.Flow != asked.Flow)
        differences.emplace_back(FlowName(kept.Flow));
    std::string words;
    // The last phrase is joined with "and", earlier ones with commas. Three differences take no
    // separator at index 0, a comma at 1 and "and" at 2: "9600 baud, 7 data bits and even parity".
    for (std::size_t index = 0; index < differences.size(); ++index) {
        if (index > 0)
            words += index + 1 == differences.size() ? " and " : ", ";
        words += differences[index];
    }
    return words;
}
