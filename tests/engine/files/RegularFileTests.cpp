/*
 * Checks a file reader that takes a byte limit and reports its result as a status instead of
 * throwing. It accepts regular files, also through symbolic links, and refuses folders, pipes and
 * devices. The tests create real entries in a temporary folder that is removed afterwards.
 */
#include "engine/files/RegularFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine {
namespace {

class RegularFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder.
        // Clearing it first removes leftovers from a run that ended early under the same id.
        Folder = std::filesystem::temp_directory_path() / ("critterhold-files-" + std::to_string(::getpid()));
        std::filesystem::remove_all(Folder);
        std::filesystem::create_directories(Folder);
    }
    void TearDown() override { std::filesystem::remove_all(Folder); }
    std::string Path(const char* name) const { return (Folder / name).string(); }
    std::filesystem::path Folder;
};

TEST_F(RegularFileTest, ReadsOnlyRegularFilesUpToTheCap) {
    // The temporary stream closes at the end of the statement, so the content is on disk before it
    // is read.
    std::ofstream(Path("small.json")) << "{\"a\":1}";
    std::string text;
    // The text is exactly 7 bytes, so the limit is inclusive: 7 succeeds and 6 is too large.
    EXPECT_TRUE(ReadRegularFile(Path("small.json"), text, 7).Ok());
    EXPECT_EQ(text, "{\"a\":1}");

    auto tooLarge = ReadRegularFile(Path("small.json"), text, 6);
    EXPECT_EQ(tooLarge.Status, FileReadStatus::TooLarge);
    EXPECT_EQ(tooLarge.Describe(6), "larger than 6 bytes");
    // A refused read also empties the text left by the earlier success, so a caller can't mistake
    // old content for new.
    EXPECT_TRUE(text.empty());

    EXPECT_EQ(ReadRegularFile(Path("absent.json"), text, 100).Status, FileReadStatus::Missing);
    std::filesystem::create_symlink(Path("absent.json"), Path("dangling.json"));
    EXPECT_EQ(ReadRegularFile(Path("dangling.json"), text, 100).Status, FileReadStatus::Missing);
    std::filesystem::create_symlink(Path("small.json"), Path("link.json"));
    EXPECT_TRUE(ReadRegularFile(Path("link.json"), text, 100).Ok());
}

// Each of these would block for ever or read without end if it were opened and read.
TEST_F(RegularFileTest, FoldersPipesAndDevicesAreRefusedAtOnce) {
    ASSERT_EQ(::mkfifo(Path("pipe.json").c_str(), 0600), 0);
    // The link itself is harmless to inspect; the status must describe its target, the device.
    std::filesystem::create_symlink("/dev/zero", Path("zero.json"));
    std::filesystem::create_directory(Path("folder.json"));
    struct Case {
        const char* Name;
        const char* Shown;
    };
    for (const Case& c : {Case{"pipe.json", "not a regular file (a pipe)"},
                          Case{"zero.json", "not a regular file (a device)"},
                          Case{"folder.json", "not a regular file (a folder)"}}) {
        std::string text;
        auto result = ReadRegularFile(Path(c.Name), text, 1 << 20);
        EXPECT_EQ(result.Status, FileReadStatus::NotRegular) << c.Name;
        EXPECT_EQ(result.Describe(1 << 20), c.Shown);
        EXPECT_TRUE(text.empty());
    }
}

} // namespace
} // namespace Engine
