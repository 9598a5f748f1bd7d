/*
 * Checks test pictures against the committed ones and hands out committed files as raw bytes. The
 * comparison stops at the first thing that settles it: an unreadable golden picture, then
 * differing sizes, then the pixels.
 */
#include "GoldenImage.h"

#include "support/TempDirectory.h"

#include <filesystem>
#include <sstream>

std::string GoldenBytes(const std::string& name)
{
    return ReadWholeFile(std::filesystem::path(QUILL_GOLDEN_DIR) / name);
}

::testing::AssertionResult MatchesGoldenImage(const QImage& picture, const std::string& name)
{
    const QString goldenPath = QStringLiteral(QUILL_GOLDEN_DIR "/%1.png").arg(QString::fromStdString(name));
    // Both pictures go to one format, so pixel() values differ only where colours do. A golden
    // file that cannot be read stays null through the conversion.
    const QImage golden = QImage(goldenPath).convertToFormat(QImage::Format_RGB32);
    const QImage actual = picture.convertToFormat(QImage::Format_RGB32);
    if (golden.isNull())
        return ::testing::AssertionFailure() << "cannot read " << goldenPath.toStdString();
    std::ostringstream difference;
    if (golden.size() != actual.size()) {
        difference << actual.width() << " x " << actual.height() << " instead of " << golden.width() << " x "
                   << golden.height();
    } else {
        int count = 0;
        // count++ runs only for a differing pixel, so the message describes the first one in row
        // order but counts them all.
        for (int y = 0; y < golden.height(); ++y)
            for (int x = 0; x < golden.width(); ++x)
                if (golden.pixel(x, y) != actual.pixel(x, y) && count++ == 0)
                    difference << "first at (" << x << ", " << y << "): " << std::hex << actual.pixel(x, y)
                               << " instead of " << golden.pixel(x, y) << std::dec << "; ";
        if (count == 0)
            return ::testing::AssertionSuccess();
        difference << count << " pixels differ";
    }
    const QString actualPath = QStringLiteral(QUILL_ACTUAL_DIR "/%1.actual.png").arg(QString::fromStdString(name));
    actual.save(actualPath);
    return ::testing::AssertionFailure() << name << ": " << difference.str() << "; the picture is in "
                                         << actualPath.toStdString();
}
