#pragma once

#include "support/VirtualDisplay.h"

#include <QString>
#include <QStringList>

#include <map>
#include <memory>

// What a bench of the real program is given: "--name value" options first
// (a name in `flags` takes no value), then the programs to measure, this
// build's quillmoor when none is named.
struct BenchArguments {
    std::map<QString, QString> Options;
    QStringList Programs;

    BenchArguments(QStringList arguments, const QStringList& flags = {});
    bool Has(const QString& name) const { return Options.count(name) != 0; }
    int Number(const QString& name, int otherwise) const;
};

// An Xvfb of the bench's own. None, having said so under the bench's name,
// when Xvfb is not installed (exitStatus 0: a machine without it skips the
// bench) or did not start (exitStatus 1).
std::unique_ptr<VirtualDisplay> BenchDisplay(const char* bench, int& exitStatus);
