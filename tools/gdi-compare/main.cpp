// gdi-compare: the overlay's pixels against the Windows GDI's, drawn by the
// reference program under Wine, over seeded random cases of every kind.

#include "gdi-compare/CaseKinds.h"
#include "gdi-compare/DiffPictures.h"
#include "gdi-compare/OverlayPicture.h"
#include "gdi-compare/PictureDiff.h"
#include "gdi-compare/ReferenceGdi.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QStandardPaths>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// The exit status that test harnesses such as Automake's count as skipped rather than failed.
constexpr int SkippedStatus = 77;

constexpr std::string_view Usage =
    "usage: gdi-compare [--cases N] [--seed S] [--kind NAME]... [--save-differing DIR]\n"
    "       gdi-compare --one CASE [--out PREFIX]\n"
    "\n"
    "Draws seeded random cases of each kind with the overlay and with the\n"
    "reference program (built from its C source with the cross compiler and\n"
    "run under Wine) and prints a table: kind, cases, identical, differing\n"
    "pixels, worst case.\n"
    "\n"
    "  --reference FILE     the reference program's source (default: the\n"
    "                       repository's tools/gdi-compare/reference/GdiReference.c)\n"
    "  --cases N            cases per kind (default 300)\n"
    "  --seed S             the seed of the cases (default 1)\n"
    "  --kind NAME          only this kind (may be given more than once)\n"
    "  --save-differing DIR every differing case as DIR/<kind>-<n>.txt\n"
    "  --one CASE           one file of command lines: the differing pixels as\n"
    "                       text and PREFIX.reference.png, .overlay.png and\n"
    "                       .diff.png, enlarged around the difference\n"
    "  --out PREFIX         (default: CASE without its extension)\n"
    "  --work DIR           the program, its Wine prefix and pictures in passing\n"
    "                       (default: the user's cache folder)\n"
    "  --wine PATH, --cc PATH  Wine and the cross compiler, when not found\n"
    "\n"
    "Exit status 0 when done, 1 when the reference failed, 2 for a bad command\n"
    "line, 77 when Wine or the cross compiler is missing (skipped).\n";

// Empty fields carry meaning: no Kinds means every kind, an empty SaveDiffering saves nothing, an
// empty One selects the table over all kinds, and an empty Out derives the prefix from the case
// file.
struct Options {
    ReferenceSetup Reference;
    int Cases = 300;
    std::uint64_t Seed = 1;
    std::vector<std::string> Kinds;
    QString SaveDiffering;
    QString One;
    QString Out;
};

template <typename Number>
bool ReadNumber(std::string_view text, Number& number)
{
    // The whole text must be used up, so "300x" is refused, as are an empty text and a number too
    // large for the type. A minus sign is refused for the unsigned seed.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size();
}

// The options that take a path or a name as they stand.
QString* TextOption(Options& options, std::string_view word)
{
    // The pointers lead into the caller's options, which are then written through them, so a new
    // text option needs just one more entry here. An unknown word gives a null pointer.
    const std::pair<std::string_view, QString*> fields[] = {
        {"--reference", &options.Reference.Source},   {"--work", &options.Reference.WorkDir},
        {"--wine", &options.Reference.Wine},          {"--cc", &options.Reference.Compiler},
        {"--save-differing", &options.SaveDiffering}, {"--one", &options.One},
        {"--out", &options.Out},
    };
    for (const auto& [name, field] : fields) {
        if (word == name)
            return field;
    }
    return nullptr;
}

// Defaults are set first and options overwrite them, so the last of a repeated option wins, except
// for --kind, which collects its values. Empty means a bad command line, for which main prints the
// usage.
std::optional<Options> ParseOptions(int argc, char** argv)
{
    Options options;
    options.Reference.Source = QUILL_GDI_REFERENCE_SOURCE;
    options.Reference.WorkDir =
        QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + "/quillmoor-gdi-compare";
    // Every option takes exactly one value, so words are read in pairs and the loop stops before a
    // last word that has no partner.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view word = argv[i];
        const std::string_view value = argv[i + 1];
        if (word == "--cases") {
            if (!ReadNumber(value, options.Cases) || options.Cases < 1)
                return std::nullopt;
        } else if (word == "--seed") {
            if (!ReadNumber(value, options.Seed))
                return std::nullopt;
        } else if (word == "--kind") {
            options.Kinds.emplace_back(value);
        } else if (QString* field = TextOption(options, word)) {
            *field = QString::fromLocal8Bit(value.data(), static_cast<qsizetype>(value.size()));
        } else {
            return std::nullopt;
        }
    }
    // With the program's name, complete pairs make argc odd. An even count, such as 4 for "--cases
    // 5 --seed", means that the last option lacks its value; a lone "--help" ends here too.
    if (argc % 2 == 0)
        return std::nullopt;
    return options;
}

// Reads one command a line, the form in which SaveCase writes them, so a saved differing case can
// be passed straight to --one. An unreadable file gives no value, while an empty file gives a case
// without lines.
std::optional<CaseLines> ReadCase(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    CaseLines lines;
    while (!file.atEnd()) {
        // readLine keeps the line end, so trimming removes it along with outer spaces; lines left
        // empty are dropped.
        const QByteArray line = file.readLine().trimmed();
        if (!line.isEmpty())
            lines.emplace_back(line.toStdString());
    }
    return lines;
}

std::string Joined(const CaseLines& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += (text.empty() ? "" : "; ") + line;
    return text;
}

// Compares a single case from a file and returns the exit status: 0 when the comparison was
// carried out, even if pixels differ, and 1 when reading, drawing or writing failed.
int CompareOne(const ReferenceGdi& reference, const Options& options)
{
    const auto lines = ReadCase(options.One);
    if (!lines) {
        std::cerr << "gdi-compare: cannot read " << options.One.toStdString() << '\n';
        return 1;
    }
    QString whyNot;
    // A batch of one case, so front() below is its picture.
    const auto pictures = reference.Draw({*lines}, whyNot);
    if (!pictures) {
        std::cerr << "gdi-compare: " << whyNot.toStdString() << '\n';
        return 1;
    }
    const RgbPicture overlay = DrawWithOverlay(*lines);
    const PictureDiff diff = ComparePictures(pictures->front(), overlay);
    QString prefix = options.Out;
    // Only the last extension is dropped: cases/arc.2.txt gives the prefix cases/arc.2, next to
    // the case file.
    if (prefix.isEmpty()) {
        const QFileInfo info(options.One);
        prefix = info.path() + "/" + info.completeBaseName();
    }
    // Written before the check for identity, so matching pictures also give PNGs, which then show
    // the whole picture.
    if (!WriteDiffPngs(pictures->front(), overlay, diff, prefix)) {
        std::cerr << "gdi-compare: cannot write " << prefix.toStdString() << ".*.png\n";
        return 1;
    }
    if (diff.Identical()) {
        std::cout << "identical\n";
        return 0;
    }
    // The text picture labels its rows but not its columns, so the crop's first x is printed here.
    // For a single differing pixel at x 100 it is 89, and the pixel stands at the twelfth mark of
    // its row.
    std::cout << diff.Count << " differing pixels within x " << diff.Left << ".." << diff.Right << ", y "
              << diff.Top << ".." << diff.Bottom << "\n"
              << "(# both, R reference only, O overlay only, * other colour; the crop starts at x "
              << CropAroundDiff(diff, overlay.Width, overlay.Height).Left << ")\n"
              << DiffArt(pictures->front(), overlay, diff);
    return 0;
}

// Running totals for one row of the table. WorstCase stays empty until a case differs.
struct KindResult {
    std::string_view Name;
    int Cases = 0;
    int Identical = 0;
    std::size_t DifferingPixels = 0;
    std::size_t WorstPixels = 0;
    std::string WorstCase;
};

// Names must match exactly, with the same case and spaces.
bool Wanted(const Options& options, std::string_view kind)
{
    return options.Kinds.empty() || std::find(options.Kinds.begin(), options.Kinds.end(), kind) != options.Kinds.end();
}

void SaveCase(const QString& folder, std::string_view kind, int index, const CaseLines& lines)
{
    // Spaces become hyphens so that the file name needs no quoting in a shell: case 12 of a kind
    // named "thick pens" goes to thick-pens-12.txt. The index counts from 0.
    QString name = QString::fromUtf8(kind.data(), static_cast<qsizetype>(kind.size())).replace(' ', '-');
    QFile file(folder + QString("/%1-%2.txt").arg(name).arg(index));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        for (const std::string& line : lines)
            file.write((line + "\n").c_str());
    }
}

// Prints one Markdown row per wanted kind. Differences are results, not failures, so the status is
// 1 only when the reference cannot draw; rows already printed then remain.
int CompareKinds(const ReferenceGdi& reference, const Options& options)
{
    if (!options.SaveDiffering.isEmpty())
        QDir().mkpath(options.SaveDiffering);
    std::printf("| kind | cases | identical | differing pixels | worst case |\n|---|---:|---:|---:|---|\n");
    const std::span<const CaseKind> kinds = CaseKinds();
    // The position k goes into the seed below, so inserting or reordering kinds changes the cases
    // of those that move, while adding one at the end leaves the others as they were.
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        if (!Wanted(options, kinds[k].Name))
            continue;
        // Each kind draws from its own sequence, so that a kind's cases do
        // not depend on which other kinds run, nor the first N on the count.
        SeededRandom random(options.Seed * 0x9E3779B97F4A7C15ULL + k);
        // All cases are made before any is drawn, so that the reference can take them in batches
        // instead of starting Wine for each.
        std::vector<CaseLines> cases;
        for (int i = 0; i < options.Cases; ++i)
            cases.push_back(kinds[k].Make(random));
        QString whyNot;
        // The pictures of a whole kind are in memory together: about 165 MB for the default 300
        // cases at 550 KB each.
        const auto pictures = reference.Draw(cases, whyNot);
        if (!pictures) {
            std::cerr << "gdi-compare: " << whyNot.toStdString() << '\n';
            return 1;
        }
        KindResult result;
        result.Name = kinds[k].Name;
        for (std::size_t i = 0; i < cases.size(); ++i) {
            // Draw returns exactly one picture per case in the same order, so the index pairs
            // them.
            const PictureDiff diff = ComparePictures((*pictures)[i], DrawWithOverlay(cases[i]));
            ++result.Cases;
            if (diff.Identical()) {
                ++result.Identical;
                continue;
            }
            result.DifferingPixels += diff.Count;
            // Strictly greater, so the first of equally bad cases is kept: counts of 5, 9 and 9
            // report the second.
            if (diff.Count > result.WorstPixels) {
                result.WorstPixels = diff.Count;
                result.WorstCase = std::to_string(diff.Count) + " px: " + Joined(cases[i]);
            }
            if (!options.SaveDiffering.isEmpty())
                SaveCase(options.SaveDiffering, kinds[k].Name, static_cast<int>(i), cases[i]);
        }
        // Cases is at least 1 here because ParseOptions refuses less, so the division is defined.
        // The name is copied to a string because %s needs a terminating zero, which a string_view
        // does not promise. With 297 of 300 identical, the cell reads "297 (99.0 %)".
        std::printf("| %s | %d | %d (%.1f %%) | %zu | %s |\n", std::string(result.Name).c_str(), result.Cases,
                    result.Identical, 100.0 * result.Identical / result.Cases, result.DifferingPixels,
                    result.WorstCase.empty() ? "-" : result.WorstCase.c_str());
        // Shows each finished row at once, even when the output is a pipe, since the next kind may
        // take a while.
        std::fflush(stdout);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Created before the options are read because Qt may remove arguments of its own from argc and
    // argv.
    QCoreApplication application(argc, argv);
    const auto options = ParseOptions(argc, argv);
    if (!options) {
        std::cerr << Usage;
        return 2;
    }
    QString whyNot;
    // Done once for either mode, so a missing tool ends the run before any case is made or read.
    const auto reference = ReferenceGdi::Prepare(options->Reference, whyNot);
    if (!reference) {
        std::cerr << "gdi-compare: skipped: " << whyNot.toStdString() << '\n';
        return SkippedStatus;
    }
    return options->One.isEmpty() ? CompareKinds(*reference, *options) : CompareOne(*reference, *options);
}
