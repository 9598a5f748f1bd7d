#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QToolButton;
class QWidget;

// Builders for the window's small controls, placed at pixel positions.
namespace FormControls {

// Fonts by face and pixel height, with a fallback of the same kind where the
// face is missing.
QFont PixelFont(const QString& face, int pixels, QFont::StyleHint hint);

// The status labels' height and font.
constexpr int StatusLabelHeight = 14;
QFont StatusFont();

void SetBackground(QWidget* widget, const QColor& colour);

// A flat button with a caption of one or two lines ("\r" breaks it).
QToolButton* SpeedButton(QWidget* panel, int left, int top, const QString& caption);

// Captions use CR as the line break.
QString Caption(const char* text);

} // namespace FormControls
