/*
 * Turns a settings text into line settings and writes the frame and flow part back as text. Each
 * pair goes either straight into a working copy of the settings or, for flow control and the modem
 * lines, into a FlowKeys that is judged once the whole text is read. The caller's settings are
 * replaced only after both steps succeed.
 */
#include "serial/LineSettings.h"

#include "serial/SettingChoices.h"

#include <charconv>

using namespace SettingChoices;

namespace {

bool IsBlank(char ch) { return ch == ' ' || ch == '\t'; }

// The whole value must be digits: "9600x" stops short of the end, an empty value is an error, and
// 4294967296 overflows. 3000000000 fits the type but exceeds MaxBaudRate.
std::optional<std::uint32_t> ParseBaudRate(std::string_view value)
{
    std::uint32_t rate = 0;
    const char* end = value.data() + value.size();
    const auto [stop, error] = std::from_chars(value.data(), end, rate);
    if (error != std::errc() || stop != end || rate == 0 || rate > MaxBaudRate)
        return std::nullopt;
    return rate;
}

enum class RtsKey { On, Off, Handshake };

constexpr Choices<RtsKey, 3> RtsWords{{{"on", RtsKey::On}, {"off", RtsKey::Off}, {"hs", RtsKey::Handshake}}};

// The keys of flow control and the modem lines, which only together say
// what the line does.
struct FlowKeys {
    // A plain bool suffices here because a missing key means off; the optionals below keep a
    // missing key apart from "off".
    bool Xon = false;
    bool Octs = false;
    std::optional<bool> Dtr;
    std::optional<RtsKey> Rts;
};

// Field may be the value's own type or an optional of it, so one helper serves both LineSettings
// and FlowKeys. A failed parse leaves the field untouched.
template <typename T, typename Field>
bool Store(std::optional<T> parsed, Field& field)
{
    if (!parsed)
        return false;
    field = *parsed;
    return true;
}

bool ApplyPair(std::string_view key, std::string_view value, LineSettings& settings, FlowKeys& flow)
{
    if (EqualsIgnoringCase(key, "baud"))
        return Store(ParseBaudRate(value), settings.BaudRate);
    if (EqualsIgnoringCase(key, "parity"))
        return Store(Parse(value, ParityWords), settings.Parity);
    if (EqualsIgnoringCase(key, "data"))
        return Store(Parse(value, DataBitsWords), settings.DataBits);
    if (EqualsIgnoringCase(key, "stop"))
        return Store(Parse(value, StopBitsWords), settings.StopBits);
    if (EqualsIgnoringCase(key, "xon"))
        return Store(Parse(value, OnOffWords), flow.Xon);
    if (EqualsIgnoringCase(key, "octs"))
        return Store(Parse(value, OnOffWords), flow.Octs);
    if (EqualsIgnoringCase(key, "dtr"))
        return Store(Parse(value, OnOffWords), flow.Dtr);
    if (EqualsIgnoringCase(key, "rts"))
        return Store(Parse(value, RtsWords), flow.Rts);
    return false;
}

bool ApplyFlowKeys(const FlowKeys& keys, LineSettings& settings)
{
    // Without an rts key the optional is empty and compares unequal, so this is false.
    const bool rtsHandshake = keys.Rts == RtsKey::Handshake;
    // octs=on and rts=hs are valid only as a pair, and the pair excludes xon=on. Checking before
    // the first assignment keeps a refused combination from changing settings.
    if (keys.Octs != rtsHandshake || (keys.Octs && keys.Xon))
        return false;
    settings.Flow = keys.Octs ? FlowControl::RtsCts : keys.Xon ? FlowControl::XonXoff : FlowControl::None;
    if (keys.Dtr)
        settings.Dtr = keys.Dtr;
    if (rtsHandshake)
        settings.Rts.reset();   // the handshake drives it
    else if (keys.Rts)
        settings.Rts = *keys.Rts == RtsKey::On;
    return true;
}

} // namespace

bool ApplySettingsText(std::string_view text, LineSettings& settings)
{
    LineSettings result = settings;
    // Starts afresh for each text, so flow control from an earlier one does not carry over.
    FlowKeys flow;
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (IsBlank(text[pos])) {
            ++pos;
            continue;
        }
        std::size_t end = pos;
        while (end < text.size() && !IsBlank(text[end]))
            ++end;
        const std::string_view pair = text.substr(pos, end - pos);
        // Splits at the first '='; "baud=" gives an empty value, which ParseBaudRate refuses.
        const std::size_t equals = pair.find('=');
        if (equals == std::string_view::npos
            || !ApplyPair(pair.substr(0, equals), pair.substr(equals + 1), result, flow))
            return false;
        pos = end;
    }
    // Waits for the last pair, so "rts=hs octs=on" works in either order.
    if (!ApplyFlowKeys(flow, result))
        return false;
    settings = result;
    return true;
}

std::string FrameAndFlowPairs(const LineSettings& settings)
{
    std::string pairs = "parity=";
    pairs += WordOf(settings.Parity, ParityWords);
    pairs += " data=" + std::to_string(settings.DataBits);
    pairs += " stop=";
    pairs += WordOf(settings.StopBits, StopBitsWords);
    // No pair is written for FlowControl::None, since ApplySettingsText turns flow control off
    // when the text leaves it out.
    if (settings.Flow == FlowControl::XonXoff)
        pairs += " xon=on";
    else if (settings.Flow == FlowControl::RtsCts)
        pairs += " octs=on rts=hs";
    return pairs;
}
