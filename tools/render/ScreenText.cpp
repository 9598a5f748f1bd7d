#include "render/ScreenText.h"

#include "terminal/TextWindow.h"

#include <QString>

std::string PlainScreenText(const TextScreen& screen)
{
    QString text;
    for (const std::string& line : TextWindowLines(screen)) {
        const std::size_t end = line.find_last_not_of(' ') + 1;
        for (std::size_t i = 0; i < end; ++i) {
            const char32_t unicode = ScreenCharToUnicode(static_cast<std::uint8_t>(line[i]));
            text += QString::fromUcs4(&unicode, 1);
        }
        text += QLatin1Char('\n');
    }
    return text.toStdString();
}
