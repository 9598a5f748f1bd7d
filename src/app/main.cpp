#include "serial/QtPortEnumerator.h"
#include "serial/QtSerialPort.h"
#include "ui/QtPlatform.h"
#include "ui/QtUserDialogs.h"
#include "ui/TForm1.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillmoor"));
    QtPlatform platform;
    QtSerialPort port;
    QtPortEnumerator ports;
    QtUserDialogs dialogs(nullptr, ports);
    TForm1 form(platform, port, dialogs);
    platform.SetMessageParent(&form);
    dialogs.SetParent(&form);
    form.show();
    return application.exec();
}
