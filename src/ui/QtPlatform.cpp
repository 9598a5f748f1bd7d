#include "ui/QtPlatform.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTextBoundaryFinder>
#include <QThread>

namespace {

// Breaks the words of text that are wider than width (a long host name, a
// device path) where they reach it: a message box breaks lines only between
// words, and a word too wide for the window would widen the box past it.
QString BreakLongWords(const QString& text, const QFontMetrics& metrics, int width)
{
    QString broken;
    broken.reserve(text.size());
    int wordWidth = 0;
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype start = 0, end; (end = characters.toNextBoundary()) != -1; start = end) {
        const QStringView character = QStringView(text).sliced(start, end - start);
        if (character == u" " || character == u"\n") {
            wordWidth = 0;
        } else {
            const int characterWidth = metrics.horizontalAdvance(character.toString());
            if (wordWidth > 0 && wordWidth + characterWidth > width) {
                broken += QLatin1Char('\n');
                wordWidth = 0;
            }
            wordWidth += characterWidth;
        }
        broken += character;
    }
    return broken;
}

// The widest a line of a message may be: well inside the window, so that the
// box with its margins stays narrower than it.
int MessageLineWidth(const QWidget* window)
{
    const QScreen* screen = window != nullptr ? window->screen() : QGuiApplication::primaryScreen();
    const int limit = window != nullptr ? window->width() : screen->availableGeometry().width();
    return limit * 3 / 4;
}

} // namespace

QtPlatform::QtPlatform()
{
    Clock.start();
}

std::uint32_t QtPlatform::GetTickCount()
{
    return static_cast<std::uint32_t>(Clock.elapsed());
}

void QtPlatform::Beep(int hz, int ms)
{
    Tone.Beep(hz, ms);
}

void QtPlatform::ShowMessage(const std::string& text)
{
    // Messages use CR to start a new line.
    // The system's error texts come in the locale's encoding.
    QString shown = QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Quillmoor"), {}, QMessageBox::Ok, MessageParent);
    // A port name or an answer is never taken for markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(BreakLongWords(shown, QFontMetrics(box.font()), MessageLineWidth(MessageParent)));
    box.exec();
}

void QtPlatform::Sleep(int ms)
{
    QThread::msleep(static_cast<unsigned long>(ms));
}
