#include "terminal/ByteNotation.h"

#include "screen/Utf8Decoder.h"
#include "terminal/OutgoingText.h"

#include <array>

namespace {

std::u32string Characters(std::string_view text)
{
    std::u32string characters;
    Utf8Decoder decoder;
    for (const char byte : text) {
        for (const char32_t character : decoder.Feed(static_cast<std::uint8_t>(byte)))
            characters.push_back(character);
    }
    if (decoder.Pending())
        characters.push_back(Utf8Decoder::Replacement);
    return characters;
}

std::string Utf8(char32_t character)
{
    std::string text;
    AppendOutgoing(text, character, true);
    return text;
}

std::optional<int> HexValue(char32_t ch)
{
    if (ch >= U'0' && ch <= U'9')
        return static_cast<int>(ch - U'0');
    if (ch >= U'a' && ch <= U'f')
        return static_cast<int>(ch - U'a' + 10);
    if (ch >= U'A' && ch <= U'F')
        return static_cast<int>(ch - U'A' + 10);
    return std::nullopt;
}

bool IsBlank(char32_t ch) { return ch == U' ' || ch == U'\t'; }
// Where a hex send's item of hex bytes ends: another item begins.
bool EndsHexItem(char32_t ch) { return IsBlank(ch) || ch == U'"' || ch == U'\\'; }
bool IsOctal(char32_t ch) { return ch >= U'0' && ch <= U'7'; }

struct SimpleEscape {
    char32_t Letter;
    char Byte;
};
constexpr std::array<SimpleEscape, 12> SimpleEscapes{{
    {U'a', '\a'}, {U'b', '\b'}, {U'e', '\x1b'}, {U'f', '\f'}, {U'n', '\n'}, {U'r', '\r'},
    {U't', '\t'}, {U'v', '\v'}, {U'\\', '\\'}, {U'\'', '\''}, {U'"', '"'}, {U'?', '?'},
}};

// One pass over a text's characters, collecting bytes until the first fault.
class NotationReader {
public:
    // hexSend: quotes and backslashes begin items of their own, and text
    // outside them is told to go in quotes.
    NotationReader(std::string_view text, bool utf8, bool hexSend = false)
        : Text(Characters(text)), Utf8Out(utf8), HexSend(hexSend)
    {
    }

    bool AtHexItemEnd() const { return AtEnd() || (HexSend ? EndsHexItem(Peek()) : IsBlank(Peek())); }

    bool AtEnd() const { return Next == Text.size(); }
    char32_t Peek() const { return Text[Next]; }
    bool Failed() const { return Result.Fault.has_value(); }

    NotationBytes Take()
    {
        if (Failed())
            Result.Bytes.clear();
        return std::move(Result);
    }

    void SkipBlanks()
    {
        while (!AtEnd() && IsBlank(Peek()))
            ++Next;
    }

    void Literal() { AppendOutgoing(Result.Bytes, Text[Next++], Utf8Out); }

    // At a backslash.
    void Escape()
    {
        const std::size_t at = Next++;
        if (AtEnd())
            return Fault(at, "a \\ with nothing after it");
        const char32_t letter = Text[Next++];
        for (const SimpleEscape& simple : SimpleEscapes) {
            if (simple.Letter == letter) {
                Result.Bytes.push_back(simple.Byte);
                return;
            }
        }
        if (letter == U'x') {
            int value = 0;
            int digits = 0;
            for (; digits < 2 && !AtEnd() && HexValue(Peek()); ++digits)
                value = value * 16 + *HexValue(Text[Next++]);
            if (digits == 0)
                return Fault(at, "\\x needs a hex digit");
            Result.Bytes.push_back(static_cast<char>(value));
            return;
        }
        if (IsOctal(letter)) {
            int value = static_cast<int>(letter - U'0');
            for (int digits = 1; digits < 3 && !AtEnd() && IsOctal(Peek()); ++digits)
                value = value * 8 + static_cast<int>(Text[Next++] - U'0');
            if (value > 0xFF)
                return EscapeFault(at, Utf8String(at + 1, Next), " is more than a byte");
            Result.Bytes.push_back(static_cast<char>(value));
            return;
        }
        EscapeFault(at, Utf8(letter), " is not an escape");
    }

    // Two hex digits, at the first.
    void HexByte()
    {
        const std::optional<int> high = HexValue(Peek());
        if (!high)
            return NotHex(Next);
        const std::size_t first = Next++;
        if (AtHexItemEnd())
            return Fault(first, "a hex byte needs two digits");
        const std::optional<int> low = HexValue(Peek());
        if (!low)
            return NotHex(Next);
        ++Next;
        Result.Bytes.push_back(static_cast<char>(*high * 16 + *low));
    }

    // At the opening quote.
    void Quoted()
    {
        const std::size_t opening = Next++;
        while (!Failed()) {
            if (AtEnd())
                return Fault(opening, "the quote is not closed");
            if (Peek() == U'"') {
                ++Next;
                return;
            }
            if (Peek() == U'\\')
                Escape();
            else
                Literal();
        }
    }

    void NotHex(std::size_t at) { Fault(at, Utf8(Text[at]) + (HexSend ? " is not a hex digit; text goes in quotes" : " is not a hex digit")); }

private:
    void Fault(std::size_t at, std::string reason) { Result.Fault = NotationFault{at + 1, std::move(reason)}; }
    // Appended piece by piece: for "literal" + std::string&& g++ 12 at -O3
    // warns of overlapping copies that cannot happen (-Wrestrict, GCC bug 105651).
    void EscapeFault(std::size_t at, const std::string& escape, const char* reason)
    {
        std::string text(1, '\\');
        text += escape;
        text += reason;
        Fault(at, std::move(text));
    }

    std::string Utf8String(std::size_t from, std::size_t to) const
    {
        std::string text;
        for (std::size_t i = from; i < to; ++i)
            text += Utf8(Text[i]);
        return text;
    }

    const std::u32string Text;
    const bool Utf8Out;
    const bool HexSend;
    std::size_t Next = 0;
    NotationBytes Result;
};

} // namespace

NotationBytes ReadHexSend(std::string_view text, bool utf8)
{
    NotationReader reader(text, utf8, true);
    for (reader.SkipBlanks(); !reader.AtEnd() && !reader.Failed(); reader.SkipBlanks()) {
        const char32_t first = reader.Peek();
        if (first == U'"') {
            reader.Quoted();
        } else if (first == U'\\') {
            while (!reader.Failed() && !reader.AtEnd() && !IsBlank(reader.Peek()) && reader.Peek() != U'"') {
                if (reader.Peek() == U'\\')
                    reader.Escape();
                else
                    reader.Literal();
            }
        } else {
            while (!reader.Failed() && !reader.AtHexItemEnd())
                reader.HexByte();
        }
    }
    return reader.Take();
}

NotationBytes ReadEscapedText(std::string_view text, bool utf8)
{
    NotationReader reader(text, utf8);
    while (!reader.AtEnd() && !reader.Failed()) {
        if (reader.Peek() == U'\\')
            reader.Escape();
        else
            reader.Literal();
    }
    return reader.Take();
}

NotationBytes ReadHexPairs(std::string_view text)
{
    NotationReader reader(text, false);
    for (reader.SkipBlanks(); !reader.AtEnd() && !reader.Failed(); reader.SkipBlanks())
        reader.HexByte();
    return reader.Take();
}

void AppendEscapedByte(std::string& text, std::uint8_t byte)
{
    static constexpr char Digits[] = "0123456789abcdef";
    switch (byte) {
    case '\\':
        text += "\\\\";
        return;
    case '\r':
        text += "\\r";
        return;
    case '\n':
        text += "\\n";
        return;
    case '\t':
        text += "\\t";
        return;
    case 0x1b:
        text += "\\e";
        return;
    default:
        break;
    }
    if (byte >= 0x20 && byte < 0x7f) {
        text.push_back(static_cast<char>(byte));
        return;
    }
    text += "\\x";
    text.push_back(Digits[byte >> 4]);
    text.push_back(Digits[byte & 0x0f]);
}

std::string FaultText(const NotationFault& fault)
{
    std::string text = "position ";
    text += std::to_string(fault.Position);
    text += ": ";
    text += fault.Reason;
    return text;
}
