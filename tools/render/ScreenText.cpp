/*
 * Joins the text window's lines into one UTF-8 string, converting each after its blanks are cut.
 */
#include "render/ScreenText.h"

#include "terminal/TextWindow.h"

#include <QString>

std::string PlainScreenText(const TextScreen& screen)
{
    QString text;
    for (const std::string& line : TextWindowLines(screen)) {
        // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, which leaves an
        // empty line.
        const std::string_view trimmed = std::string_view(line).substr(0, line.find_last_not_of(' ') + 1);
        const std::u32string unicode = ScreenTextToUnicode(trimmed);
        text += QString::fromUcs4(unicode.data(), static_cast<qsizetype>(unicode.size()));
        text += QLatin1Char('\n');
    }
    return text.toStdString();
}
