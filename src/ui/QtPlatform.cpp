#include "ui/QtPlatform.h"

#include <QMessageBox>
#include <QThread>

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
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Quillmoor"), shown, QMessageBox::Ok, MessageParent);
    box.exec();
}

void QtPlatform::Sleep(int ms)
{
    QThread::msleep(static_cast<unsigned long>(ms));
}
