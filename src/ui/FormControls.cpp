/*
 * Makes the fonts, backgrounds, flat buttons and captions that give the window's controls one look
 * at fixed pixel sizes.
 */
#include "ui/FormControls.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QToolButton>

namespace FormControls {

namespace {

constexpr int SpeedButtonWidth = 121;
constexpr int SpeedButtonHeight = 41;

} // namespace

QFont PixelFont(const QString& face, int pixels, QFont::StyleHint hint)
{
    QFont font(face);
    font.setStyleHint(hint);
    // QFontInfo describes the font really found, not the one asked for, so a missing face replaced
    // by a proportional one is caught here. The size is set afterwards because the system font
    // brings its own.
    if (hint == QFont::Monospace && !QFontInfo(font).fixedPitch())
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(pixels);
    return font;
}

void SetBackground(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    // Without this a child widget would not paint the palette's colour.
    widget->setAutoFillBackground(true);
}

QFont StatusFont()
{
    return PixelFont(QStringLiteral("Courier New"), 11, QFont::Monospace);
}

QToolButton* SpeedButton(QWidget* panel, int left, int top, const QString& caption)
{
    auto* button = new QToolButton(panel);
    button->setText(caption);
    button->setAutoRaise(true);
    // A click leaves the keyboard focus where it was.
    button->setFocusPolicy(Qt::NoFocus);
    button->setGeometry(left, top, SpeedButtonWidth, SpeedButtonHeight);
    return button;
}

QString Caption(const char* text)
{
    QString caption = QString::fromLatin1(text);
    caption.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return caption;
}

} // namespace FormControls
