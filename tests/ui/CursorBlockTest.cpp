// The cursor block blinks by what it paints: shown, what a label with "_" on
// red draws, pixel for pixel; not shown, whatever lies beneath.

#include "support/QtWidgetsTestApplication.h"
#include "support/ScopedEnvironmentVariable.h"
#include "ui/CursorBlock.h"
#include "ui/FormControls.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

void ExpectTheLabelsPictureOrTheGroundBeneath(const char* scale)
{
    const ScopedEnvironmentVariable scaled("QT_SCALE_FACTOR", scale);
    QtWidgetsTestApplication application;
    QWidget ground;
    ground.setFixedSize(40, 30);
    FormControls::SetBackground(&ground, QColor(0, 0, 255));
    auto* block = new CursorBlock(&ground);
    block->move(16, 12);
    QLabel label(QStringLiteral("_"));
    label.setAlignment(Qt::AlignCenter);
    label.setFixedSize(block->size());
    FormControls::SetBackground(&label, QColor(255, 0, 0));
    const QImage expected = label.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const auto blockPicture = [&] {
        return ground.grab(block->geometry()).toImage().convertToFormat(QImage::Format_RGB32);
    };
    ASSERT_TRUE(block->Shows());
    EXPECT_EQ(blockPicture(), expected);
    block->SetShown(false);
    QImage beneath(expected.size(), QImage::Format_RGB32);
    beneath.fill(QColor(0, 0, 255));
    EXPECT_EQ(blockPicture(), beneath);
    block->SetShown(true);
    EXPECT_EQ(blockPicture(), expected);
}

TEST(CursorBlock, ShowsWhatTheLabelDrawsOrTheGroundBeneath)
{
    ExpectTheLabelsPictureOrTheGroundBeneath("1");
}

TEST(CursorBlock, ShowsWhatTheLabelDrawsAtTwiceTheSize)
{
    ExpectTheLabelsPictureOrTheGroundBeneath("2");
}

} // namespace
