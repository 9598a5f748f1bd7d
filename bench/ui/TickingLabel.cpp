// The least a Qt window can do while a time label counts in tenths: one
// label, changed ten times a second by a precise timer, and nothing else.
// idle_cpu runs it beside the terminal, as the floor the toolkit sets.

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QLabel label;
    label.setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label.setFixedSize(80, 16);
    label.show();
    QElapsedTimer clock;
    clock.start();
    QTimer tenths;
    tenths.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tenths, &QTimer::timeout, [&] {
        label.setText(QString::number(static_cast<double>(clock.elapsed() / 100) / 10.0, 'f', 1) + QLatin1Char('s'));
    });
    tenths.start(100);
    return QApplication::exec();
}
