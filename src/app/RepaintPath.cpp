/*
 * Sets one environment variable, and only where it is absent: even an empty value counts as set.
 */
#include "app/RepaintPath.h"

#include <QByteArray>
#include <QtGlobal>

void RepaintOverTheConnection()
{
    constexpr const char* Variable = "QT_XCB_NO_MITSHM";
    if (!qEnvironmentVariableIsSet(Variable))
        qputenv(Variable, QByteArrayLiteral("1"));
}
