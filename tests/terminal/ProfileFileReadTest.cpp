/*
 * Checks what reading the profile file from disk gives for the kinds of thing that can lie at its
 * path. A case sets up the path in a temporary directory, then ReadProfileFile either returns the
 * profiles or a fault. A path where nothing exists gives neither.
 */
#include "terminal/ProfileFile.h"

#include "support/SpecialFiles.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

namespace fs = std::filesystem;

// The sample's "answer" is accepted though it is not listed here: the keys name the further
// options a profile may hold.
const std::vector<std::string> Keys = {"log"};
const std::string Sound = "[pico]\nanswer = ttyACM0:115200\n";

// The file is the user's: what they link in is read, and nothing holds the
// start or is read without bound.
TEST(ProfileFileRead, OnlyARegularFileIsReadAndWhatIsMissingIsNoFault)
{
    const struct {
        const char* Name;
        std::function<void(const TempDirectory&, const fs::path&)> Make;
        int Profiles;
        std::optional<std::string> Fault;   // its beginning
    } cases[] = {
        {"missing", [](const TempDirectory&, const fs::path&) {}, 0, std::nullopt},
        {"a regular file", [](const TempDirectory&, const fs::path& file) { WriteWholeFile(file, Sound); }, 1,
         std::nullopt},
        {"a symlink to the user's dotfiles", [](const TempDirectory& dir, const fs::path& file) {
             WriteWholeFile(dir.File("dotfiles.conf"), Sound);
             fs::create_symlink(dir.File("dotfiles.conf"), file);
         }, 1, std::nullopt},
        {"a dangling symlink", [](const TempDirectory& dir, const fs::path& file) {
             // The link itself exists, so this is a fault, unlike a path with nothing at it.
             fs::create_symlink(dir.File("gone.conf"), file);
         }, 0, "cannot be read: "},
        {"a FIFO", [](const TempDirectory&, const fs::path& file) { MakeFifo(file); }, 0, "cannot be read: "},
        {"a symlink to a device", [](const TempDirectory&, const fs::path& file) {
             fs::create_symlink("/dev/zero", file);
         }, 0, "cannot be read: "},
        {"a directory", [](const TempDirectory&, const fs::path& file) { fs::create_directory(file); }, 0,
         "cannot be read: "},
        {"too big", [](const TempDirectory&, const fs::path& file) {
             // A sound profile stands before the filler, so a reader that cut the file at the
             // bound would return one profile and fail the case.
             WriteWholeFile(file, Sound + std::string(MaxProfileFileBytes, '#'));
         }, 0, "larger than 64 KiB"},
    };
    for (const auto& c : cases) {
        // A fresh directory for each case keeps one case's link or FIFO out of the next one's way.
        const TempDirectory dir;
        const fs::path file = dir.File(std::string(ProfileFileName));
        c.Make(dir, file);
        const ProfileFileRead read = ReadProfileFile(file.string(), Keys);
        EXPECT_EQ(read.Profiles.size(), static_cast<std::size_t>(c.Profiles)) << c.Name;
        ASSERT_EQ(read.Fault.has_value(), c.Fault.has_value()) << c.Name;
        if (c.Fault) {
            EXPECT_EQ(read.Fault->Line, 0) << c.Name;
            EXPECT_TRUE(read.Fault->What.starts_with(*c.Fault)) << c.Name << ": " << read.Fault->What;
        }
    }
}

} // namespace
