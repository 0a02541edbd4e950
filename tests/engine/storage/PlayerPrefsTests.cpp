/*
 * Exercises the static preferences front end: values survive a save and reload, file failures
 * reach the caller, and the data folder is found in a fixed order of precedence. The state is
 * shared by the whole process, so each test first points it at a folder of its choosing.
 */
#include "engine/storage/PlayerPrefs.h"

#include "StorageFixture.h"

#include <cerrno>
#include <cstdlib>

namespace Engine {
namespace {

using Testing::StorageTest;

// Remembers one environment variable and puts it back at scope end, even when a test returns
// early. Without it a changed HOME would leak into later tests of the same process.
class EnvironmentGuard {
public:
    explicit EnvironmentGuard(const char* name) : _name(name) {
        if (const char* value = std::getenv(name)) _value = value;
    }
    ~EnvironmentGuard() {
        if (_value) ::setenv(_name, _value->c_str(), 1);
        else ::unsetenv(_name);
    }

private:
    // Only the pointer is kept, so the name must outlive the guard; string literals do.
    const char* _name;
    // Empty means the variable was not set, which differs from being set to an empty string and is
    // undone with unsetenv.
    std::optional<std::string> _value;
};

TEST_F(StorageTest, PlayerPrefsKeepsValuesAcrossAReload) {
    PlayerPrefs::SetDataDirectory(Folder);
    PlayerPrefs::SetString("PlayerState", "{}");
    PlayerPrefs::SetInt("NewMonstersQueue", 1);
    PlayerPrefs::SetFloat("OneTimeOffer_cooldown", 1.5f);
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_TRUE(std::filesystem::exists(File));

    PlayerPrefs::SetInt("unsaved", 1);
    // Reload discards memory and reads the file again, so the key set after the save disappears.
    PlayerPrefs::Reload();
    EXPECT_FALSE(PlayerPrefs::HasKey("unsaved"));
    EXPECT_EQ(PlayerPrefs::GetString("PlayerState"), "{}");
    EXPECT_EQ(PlayerPrefs::GetInt("NewMonstersQueue"), 1);
    EXPECT_EQ(PlayerPrefs::GetFloat("OneTimeOffer_cooldown"), 1.5f);
    EXPECT_EQ(PlayerPrefs::GetInt("CompleteEvent", -1), -1);

    PlayerPrefs::DeleteKey("NewMonstersQueue");
    EXPECT_FALSE(PlayerPrefs::HasKey("NewMonstersQueue"));
    PlayerPrefs::DeleteAll();
    // The deletion must be saved first, or the reload would bring the old values back from the
    // file.
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Reload();
    EXPECT_FALSE(PlayerPrefs::HasKey("PlayerState"));
}

TEST_F(StorageTest, PlayerPrefsFileFailuresGoThroughTheSeam) {
    PlayerPrefs::SetDataDirectory(Folder);
    auto files = std::make_shared<FaultyFileOperations>();
    PlayerPrefs::SetFileOperations(files);
    PlayerPrefs::SetInt("a", 1);
    // Only the next write fails. The same change is still pending, so the second Save can succeed.
    files->FailNext(FileOperation::Write, ENOSPC);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_TRUE(Log.Contains(LogType::Error, "No space left on device"));
    EXPECT_TRUE(PlayerPrefs::Save());
}

TEST_F(StorageTest, DataDirectoryResolution) {
    EnvironmentGuard data("CRITTERHOLD_DATA_DIR"), xdg("XDG_DATA_HOME"), home("HOME");
    // An empty path drops any explicit folder, so the lookup turns to the environment.
    PlayerPrefs::SetDataDirectory({});
    ::setenv("CRITTERHOLD_DATA_DIR", Folder.c_str(), 1);
    // The game's own variable names the folder itself, while the two general ones below get a
    // subfolder appended.
    EXPECT_EQ(PlayerPrefs::DataDirectory(), Folder);
    ::unsetenv("CRITTERHOLD_DATA_DIR");
    ::setenv("XDG_DATA_HOME", "/xdg", 1);
    EXPECT_EQ(PlayerPrefs::DataDirectory(), "/xdg/critterhold");
    ::unsetenv("XDG_DATA_HOME");
    ::setenv("HOME", "/home/someone", 1);
    EXPECT_EQ(PlayerPrefs::DataDirectory(), "/home/someone/.local/share/critterhold");
    // HOME is still set at this point, so the result shows that an explicit folder wins over the
    // environment.
    PlayerPrefs::SetDataDirectory(Folder / "explicit");
    EXPECT_EQ(PlayerPrefs::DataDirectory(), Folder / "explicit");
}

} // namespace
} // namespace Engine
