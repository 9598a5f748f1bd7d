/*
 * Turns the rows of a text screen into UTF-8 text, one line for each row.
 */
#include "render/ScreenText.h"

#include "terminal/TextWindow.h"

#include <QString>

std::string PlainScreenText(const TextScreen& screen)
{
    QString text;
    for (const std::u32string& line : TextWindowLines(screen)) {
        // In an all-blank row the search gives npos, and npos + 1 wraps to 0, so the row becomes
        // an empty line.
        const std::u32string_view trimmed = std::u32string_view(line).substr(0, line.find_last_not_of(U' ') + 1);
        text += QString::fromUcs4(trimmed.data(), static_cast<qsizetype>(trimmed.size()));
        text += QLatin1Char('\n');
    }
    return text.toStdString();
}
