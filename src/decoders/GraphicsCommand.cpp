#include "decoders/GraphicsCommand.h"

#include "decoders/NumberParsing.h"

namespace {

struct CommandForm {
    char Letter;
    std::string_view LongName;  // upper case; empty for the size query
    std::size_t ArgumentCount;
};

constexpr std::array<CommandForm, 10> CommandTable{{
    {'C', "CLEAR", 4},
    {'I', "INK", 4},
    {'L', "LINE", 4},
    {'P', "PLOT", 2},
    {'A', "ARC", 6},
    {'F', "FILL", 2},
    {'M', "MOVETO", 2},
    {'D', "DRAWTO", 2},
    {'S', "SCROLL", 6},
    {'?', "", 0},
}};

// Bytes 127..255 are not separators: they belong to the token they stand in.
bool IsSeparator(char ch)
{
    const auto code = static_cast<unsigned char>(ch);
    return code <= ' ' || ch == ',' || ch == ';';
}

// Only a to z: the device's words are ASCII, and the locale must not matter.
char UpperAscii(char ch) { return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch; }

bool EqualsUpperCased(std::string_view word, std::string_view upperName)
{
    if (word.size() != upperName.size())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (UpperAscii(word[i]) != upperName[i])
            return false;
    return true;
}

// A one-character word is the letter itself; a longer one must be a long name.
const CommandForm* FindCommand(std::string_view word)
{
    for (const CommandForm& form : CommandTable) {
        const bool matches = word.size() == 1 ? UpperAscii(word.front()) == form.Letter
                                              : EqualsUpperCased(word, form.LongName);
        if (matches)
            return &form;
    }
    return nullptr;
}

// The runs of non-separators in a line, one after another.
class TokenReader {
public:
    explicit TokenReader(std::string_view line) : Rest(line) {}

    // The next token; empty once the line is used up.
    std::string_view Next()
    {
        std::size_t start = 0;
        while (start < Rest.size() && IsSeparator(Rest[start]))
            ++start;
        std::size_t end = start;
        while (end < Rest.size() && !IsSeparator(Rest[end]))
            ++end;
        const std::string_view token = Rest.substr(start, end - start);
        Rest.remove_prefix(end);
        return token;
    }

private:
    std::string_view Rest;
};

} // namespace

std::optional<GraphicsCommand> ParseGraphicsLine(std::string_view line)
{
    TokenReader tokens(line);
    const std::string_view word = tokens.Next();
    if (word.empty())
        return std::nullopt;
    const CommandForm* form = FindCommand(word);
    if (form == nullptr)
        return std::nullopt;
    GraphicsCommand command;
    command.Letter = form->Letter;
    // A missing token is empty, which is no number.
    for (std::size_t n = 0; n < form->ArgumentCount; ++n)
        if (!ParseNumberToken(tokens.Next(), command.Args[n]))
            return std::nullopt;
    return command;
}
