/*
 * Builds the entries of the connect prompt from detected ports and remembered answers. PortChoices
 * gives every detected port the settings of the last answer, and RememberedFirst then merges such
 * a list behind the remembered answers. The merge compares whole answer strings, so both lists
 * have to spell an answer the same way for a duplicate to be found.
 */
#include "terminal/PortChoices.h"

#include "terminal/ConnectAnswer.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace {

// What follows the port in a ready answer: the baud, frame and flow control
// of the last answer, or DefaultBaud alone when it is not a sound one.
std::string SettingsOf(std::string_view answer)
{
    // The answer is split only after the fault check has passed, since the split's result is
    // dereferenced untested. A faulty answer leaves every field empty, which gives ":115200"
    // below.
    const ConnectAnswerFields fields =
        FindConnectAnswerFault(answer) ? ConnectAnswerFields{} : *SplitConnectAnswer(answer);
    std::string settings(1, ':');
    settings += fields.Baud.empty() ? DefaultBaud : fields.Baud;
    for (const std::string_view field : {fields.Frame, fields.Flow}) {
        if (!field.empty()) {
            settings += ':';
            settings += field;
        }
    }
    return settings;
}

// Padded to four digits, so 0x403 reads "0403"; the buffer has room for these and the ending NUL.
std::string Hex4(std::uint16_t value)
{
    char text[8];
    std::snprintf(text, sizeof text, "%04x", static_cast<unsigned>(value));
    return text;
}

// Appended piece by piece: for "literal" + std::string&& g++ 12 at -O3 warns
// of overlapping copies that cannot happen (-Wrestrict, GCC bug 105651).
std::string DetailsOf(const DetectedPort& port)
{
    std::string details = port.Description;
    const auto separate = [&details] {
        if (!details.empty())
            details += ' ';
    };
    // A maker that merely repeats the description is left out.
    if (!port.Manufacturer.empty() && port.Manufacturer != port.Description) {
        separate();
        details += '(';
        details += port.Manufacturer;
        details += ')';
    }
    // The ids are shown only as a pair; one alone is dropped.
    if (port.VendorId && port.ProductId) {
        separate();
        details += Hex4(*port.VendorId);
        details += ':';
        details += Hex4(*port.ProductId);
    }
    return details;
}

} // namespace

std::vector<PortChoice> PortChoices(const std::vector<DetectedPort>& ports, std::string_view lastAnswer)
{
    const std::string settings = SettingsOf(lastAnswer);
    std::vector<PortChoice> choices;
    choices.reserve(ports.size());
    for (const DetectedPort& port : ports)
        choices.push_back({port.Name + settings, DetailsOf(port)});
    return choices;
}

std::vector<PortChoice> RememberedFirst(const std::vector<AnswerWithOptions>& remembered,
                                        const std::vector<PortChoice>& detected)
{
    const auto detectedAs = [&](const std::string& answer) {
        // Port and settings must both match: a remembered "ttyUSB0:9600" does not match a detected
        // "ttyUSB0:115200", so both are listed.
        return std::find_if(detected.begin(), detected.end(),
                            [&](const PortChoice& choice) { return choice.Answer == answer; });
    };
    const auto isRemembered = [&](const std::string& answer) {
        return std::any_of(remembered.begin(), remembered.end(),
                           [&](const AnswerWithOptions& held) { return held.Answer == answer; });
    };
    std::vector<PortChoice> choices;
    choices.reserve(remembered.size() + detected.size());
    for (const AnswerWithOptions& held : remembered) {
        const auto port = detectedAs(held.Answer);
        // A remembered answer stays in the list when its port is not detected; it then reads only
        // "last used".
        std::string details = port != detected.end() && !port->Details.empty() ? port->Details + ", last used" : "last used";
        if (held.Options) {
            details += " with ";
            details += AnswerOptionsText(*held.Options);
        }
        choices.push_back({held.Answer, std::move(details), held.Options});
    }
    for (const PortChoice& choice : detected)
        if (!isRemembered(choice.Answer))
            choices.push_back(choice);
    return choices;
}
