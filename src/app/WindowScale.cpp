#include "app/WindowScale.h"

#include <QtGlobal>

namespace {

constexpr const char* ScaleVariable = "QT_SCALE_FACTOR";

} // namespace

QByteArray ScaledFactor(const QByteArray& userFactor, int scale)
{
    bool number = false;
    double factor = userFactor.toDouble(&number);
    if (!number || !(factor > 0))
        factor = 1;
    return QByteArray::number(factor * scale);
}

void ScaleEveryWindow(int scale)
{
    // Qt draws the screen's images at the larger size without smoothing, so
    // each pixel becomes a block of scale x scale; text is drawn anew at the size.
    if (scale != 1)
        qputenv(ScaleVariable, ScaledFactor(qgetenv(ScaleVariable), scale));
}
