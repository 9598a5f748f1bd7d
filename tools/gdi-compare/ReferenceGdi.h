#pragma once

#include "gdi-compare/CaseLines.h"
#include "gdi-compare/RgbPicture.h"

#include <QString>

#include <optional>
#include <vector>

// Where the reference program and its tools are.
struct ReferenceSetup {
    QString Source;    // the reference program's C source
    QString WorkDir;   // its .exe, the Wine prefix, the pictures in passing
    QString Wine;      // empty: wine64 on the PATH, then /usr/lib/wine/wine64
    QString Compiler;  // empty: x86_64-w64-mingw32-gcc on the PATH
};

// The Windows GDI drawing the cases, through the reference program under
// Wine. It only draws: what it draws is compared, nothing of it is learnt.
class ReferenceGdi {
public:
    // Finds Wine and the cross compiler and builds the program when its
    // source is newer; empty, with the reason in whyNot, when something is
    // missing or the build fails.
    static std::optional<ReferenceGdi> Prepare(const ReferenceSetup& setup, QString& whyNot);

    // One picture per case, each drawn from the set-up state; empty when Wine
    // fails or a picture does not come back whole.
    std::optional<std::vector<RgbPicture>> Draw(const std::vector<CaseLines>& cases, QString& whyNot) const;

private:
    QString WorkDir;
    QString Wine;
    QString Program;

    std::optional<std::vector<RgbPicture>> DrawBatch(const CaseLines* cases, std::size_t count, QString& whyNot) const;
};
