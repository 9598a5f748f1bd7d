#include "decoders/ErrorList.h"

#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

TEST(ErrorList, KeepsTheNewestThousandOldestFirst)
{
    ErrorList errors;
    for (int n = 0; n < 1005; ++n)
        errors.Add("entry " + std::to_string(n));
    ASSERT_EQ(errors.Entries().size(), ErrorList::MaxEntries);
    EXPECT_EQ(errors.Entries().front(), "entry 5");
    EXPECT_EQ(errors.Entries()[1], "entry 6");
    EXPECT_EQ(errors.Entries().back(), "entry 1004");
}

TEST(ErrorList, TheThousandAndFirstDropsTheFirst)
{
    ErrorList errors;
    for (int n = 0; n < 1000; ++n)
        errors.Add(std::to_string(n));
    EXPECT_EQ(errors.Entries().front(), "0");
    errors.Add("new");
    EXPECT_EQ(errors.Entries().size(), 1000u);
    EXPECT_EQ(errors.Entries().front(), "1");
    EXPECT_EQ(errors.Entries().back(), "new");
}

TEST(ErrorList, MarkerAndTextMakeOneEntry)
{
    ErrorList errors;
    errors.Add("<ESC>", "[5H");
    errors.Add("<DLE>", "");
    EXPECT_EQ(errors.Entries(), (std::deque<std::string>{"<ESC>[5H", "<DLE>"}));
}

TEST(ErrorList, SavesEveryEntryUnchangedWithCrLf)
{
    TempDirectory dir;
    ScopedWorkingDirectory inDir(dir.Path());
    ErrorList errors;
    errors.Add("<ESC>[5H");
    errors.Add("<DLE>");
    errors.Add("<DLE>PLOT 10");
    errors.Add("<ESC>[12\r");  // a sequence ended by a CR
    errors.Add("<ESC>\x1b\x00\xff\n"s);
    ASSERT_TRUE(errors.Save(ErrorListFileName));
    EXPECT_EQ(ReadWholeFile(dir.File("ErrorList.TXT")),
              "<ESC>[5H\r\n<DLE>\r\n<DLE>PLOT 10\r\n<ESC>[12\r\r\n<ESC>\x1b\x00\xff\n\r\n"s);
}

TEST(ErrorList, EmptyListReplacesAnEarlierFileWithAnEmptyOne)
{
    TempDirectory dir;
    ScopedWorkingDirectory inDir(dir.Path());
    WriteWholeFile(dir.File("ErrorList.TXT"), "from an earlier run\r\n");
    ASSERT_TRUE(ErrorList().Save(ErrorListFileName));
    EXPECT_EQ(ReadWholeFile(dir.File("ErrorList.TXT")), "");
}

TEST(ErrorList, SaveThatCannotWriteReturnsFalse)
{
    TempDirectory dir;
    ErrorList errors;
    errors.Add("<ESC>c");
    EXPECT_FALSE(errors.Save(dir.Path().string()));  // a directory
    EXPECT_FALSE(errors.Save(dir.File("missing").string() + "/ErrorList.TXT"));
    EXPECT_EQ(errors.Entries().size(), 1u);
}

} // namespace
