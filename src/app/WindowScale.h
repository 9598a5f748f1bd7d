#pragma once

#include <QByteArray>

// The value for QT_SCALE_FACTOR that draws every window scale times larger
// than the user's own factor would (1 when unset or unreadable, as Qt takes it).
QByteArray ScaledFactor(const QByteArray& userFactor, int scale);

// Qt reads QT_SCALE_FACTOR when the application object is made, so this runs
// before it. Scale 1 leaves the environment as it is.
void ScaleEveryWindow(int scale);
