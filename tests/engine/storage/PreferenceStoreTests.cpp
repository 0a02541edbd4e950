/*
 * Drives the preference store against real files and injected disk errors. A store reads its file
 * on construction, keeps changes in memory, and on Save writes a temporary file that is renamed
 * over the old one. The tests hold it to two promises: a failed save leaves the earlier file and
 * the unsaved changes intact, and a file it cannot read is moved aside, not overwritten. Results
 * are often read back through a second store, so that they come from the disk and not from memory.
 */
#include "engine/storage/PreferenceStore.h"

#include "StorageFixture.h"
#include "engine/files/ReadLimits.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>

namespace Engine {
namespace {

using Testing::StorageTest;

// Counts leftover temporary files directly in the folder of the given file. The folder must exist,
// or the iterator throws.
int TemporaryFilesBeside(const std::filesystem::path& file) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path()))
        if (entry.path().extension() == ".tmp") ++count;
    return count;
}

// Two copies of the game sharing a data folder (the test runs do) save the same file at once:
// neither may lose its save because the other renamed its temporary file away.
TEST_F(StorageTest, TwoProcessesSavingTheSameFileAtOnceBothSucceed) {
    constexpr int Saves = 200;
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        PreferenceStore store(File);
        int failed = 0;
        for (int i = 0; i < Saves; ++i) {
            // The value differs on each pass because a save without changes writes nothing, and
            // the two processes would then hardly meet.
            store.SetInt("child", i);
            if (!store.Save()) ++failed;
        }
        // Leaves at once, so the child runs neither the rest of this test nor the destructors and
        // clean-up that belong to the parent.
        std::_Exit(failed == 0 ? 0 : 1);
    }
    PreferenceStore store(File);
    int failed = 0;
    for (int i = 0; i < Saves; ++i) {
        store.SetInt("parent", i);
        // Failures are counted, not asserted, so the loop runs on and the child is still waited
        // for.
        if (!store.Save()) ++failed;
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_EQ(failed, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(TemporaryFilesBeside(File), 0);
    PreferenceStore reread(File);
    // Each save replaces the whole file from one store's memory. The last one wins, and the other
    // process's key may be missing.
    EXPECT_TRUE(reread.HasKey("parent") || reread.HasKey("child"));
}

TEST_F(StorageTest, RoundTripOfEveryValueType) {
    {
        PreferenceStore store(File);
        // In a raw string the escape is six plain characters. The store must return them as they
        // are and not decode them into a letter.
        store.SetString("PlayerState", R"({"_levelNumber":3,"<PlayerName>k__BackingField":"Zo\u00eb"})");
        store.SetString("empty", "");
        store.SetInt("CompleteEvent", -1);
        store.SetInt("max", std::numeric_limits<int32_t>::max());
        store.SetInt("min", std::numeric_limits<int32_t>::min());
        store.SetFloat("OneTimeOffer_cooldown", 0.1f);
        // JSON has no number for NaN or infinity, so these two need a form of their own in the
        // file.
        store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        store.SetFloat("inf", -std::numeric_limits<float>::infinity());
        EXPECT_TRUE(store.HasUnsavedChanges());
        ASSERT_TRUE(store.Save());
        EXPECT_FALSE(store.HasUnsavedChanges());
    }
    PreferenceStore store(File);
    EXPECT_EQ(store.Count(), 8u);
    EXPECT_EQ(store.GetString("PlayerState"), R"({"_levelNumber":3,"<PlayerName>k__BackingField":"Zo\u00eb"})");
    // Reading the value would not do, since an empty string is also the default for a missing key.
    EXPECT_TRUE(store.HasKey("empty"));
    EXPECT_EQ(store.GetInt("CompleteEvent"), -1);
    EXPECT_EQ(store.GetInt("max"), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(store.GetInt("min"), std::numeric_limits<int32_t>::min());
    // Exact equality: the text in the file must carry enough digits to give back the same float.
    EXPECT_EQ(store.GetFloat("OneTimeOffer_cooldown"), 0.1f);
    // NaN never equals itself, so it needs its own check.
    EXPECT_TRUE(std::isnan(store.GetFloat("nan")));
    EXPECT_EQ(store.GetFloat("inf"), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(Log.Count(LogType::Warning) + Log.Count(LogType::Error), 0);
}

TEST_F(StorageTest, TypedReadsFallBackToTheDefault) {
    PreferenceStore store(File);
    store.SetString("text", "5");
    // A string holding digits is not converted; a value of another type counts as absent and the
    // default is returned.
    EXPECT_EQ(store.GetInt("text", 7), 7);
    EXPECT_EQ(store.GetFloat("missing", 2.5f), 2.5f);
    EXPECT_EQ(store.GetString("missing", "0"), "0");
    store.SetInt("text", 5); // a set replaces any type
    EXPECT_EQ(store.GetInt("text"), 5);
    // The earlier string is gone. One key holds one value, whatever its type.
    EXPECT_EQ(store.GetString("text", "none"), "none");
}

TEST_F(StorageTest, DeleteKeyAndDeleteAllReachTheFile) {
    PreferenceStore store(File);
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    ASSERT_TRUE(store.Save());
    store.DeleteKey("a");
    // Deleting an unknown key does nothing and does not disturb the save.
    store.DeleteKey("never there");
    ASSERT_TRUE(store.Save());
    // A temporary store reads the file afresh, so these checks see what reached the disk.
    EXPECT_FALSE(PreferenceStore(File).HasKey("a"));
    EXPECT_TRUE(PreferenceStore(File).HasKey("b"));
    store.DeleteAll();
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(PreferenceStore(File).Count(), 0u);
}

TEST_F(StorageTest, SaveWithoutChangesWritesNothing) {
    auto files = std::make_shared<FaultyFileOperations>();
    PreferenceStore store(File, files);
    EXPECT_TRUE(store.Save());
    store.SetInt("a", 1);
    EXPECT_TRUE(store.Save());
    store.SetInt("a", 1); // same value
    EXPECT_TRUE(store.Save());
    // Three saves but one rename: the first had nothing to write, and setting an equal value does
    // not mark the store as changed.
    EXPECT_EQ(files->Calls(FileOperation::Rename), 1);
}

TEST_F(StorageTest, CreatesTheDataFolder) {
    // Three folder levels are missing, and the save has to create them all.
    PreferenceStore store(Folder / "deeper" / "still" / "prefs.json");
    store.SetInt("a", 1);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(PreferenceStore(Folder / "deeper" / "still" / "prefs.json").GetInt("a"), 1);
}

TEST_F(StorageTest, AnUnreadableFileIsMovedAsideAndKept) {
    // The cases range from text that is not complete JSON to well-formed JSON with an unknown
    // version, format name or shape. 4294967296 is 2^32: cut down to 32 bits it would become 0 and
    // pass for a valid int, so the range must be checked before narrowing.
    const std::string damaged[] = {
        "{\"format\":\"critterhold-preferences\",\"version\":1,\"entries\":{\"a\":{\"int\":1}", // cut short
        "",
        "\x00\x01garbage",
        R"({"format":"critterhold-preferences","version":2,"entries":{}})",
        R"({"format":"critterhold-preferences","version":1,"entries":{"a":{"int":"x"}}})",
        R"({"format":"critterhold-preferences","version":1,"entries":{"a":{"int":4294967296}}})",
        R"({"format":"other","version":1,"entries":{}})",
        R"([1,2,3])",
    };
    for (const auto& text : damaged) {
        // Starts each case with an empty folder, so the file counts below concern this case alone.
        std::filesystem::remove_all(Folder);
        std::filesystem::create_directories(Folder);
        WriteAll(File, text);
        Log.Clear();
        PreferenceStore store(File);
        EXPECT_EQ(store.Count(), 0u);
        EXPECT_TRUE(Log.Contains(LogType::Warning, "cannot read")) << text;
        auto files = FilesInFolder();
        ASSERT_EQ(files.size(), 1u) << text;
        // A search that may match only at position 0 is a prefix test; the rest of the name
        // varies.
        EXPECT_EQ(files[0].string().rfind("preferences.json.unreadable-", 0), 0u) << files[0];
        // Moving aside keeps the contents byte for byte, so the player's data can still be
        // recovered by hand.
        EXPECT_EQ(ReadAll(Folder / files[0]), text);

        store.SetInt("fresh", 1); // the store works on, beside the kept file
        ASSERT_TRUE(store.Save());
        // The kept file and the newly written one.
        EXPECT_EQ(FilesInFolder().size(), 2u);
        EXPECT_EQ(ReadAll(Folder / files[0]), text);
    }
}

// A pipe would block the first read for ever and /dev/zero would fill memory: both are refused
// at once, without reading, and moved aside like any other unreadable file.
TEST_F(StorageTest, APipeOrADeviceInPlaceOfTheFileIsRefusedAtOnce) {
    struct Case {
        const char* Name;
        const char* Reason;
    };
    for (const Case& c : {Case{"pipe", "a pipe, socket or device, not a regular file"},
                          Case{"device", "a pipe, socket or device, not a regular file"},
                          Case{"folder", "a folder, not a file"}}) {
        std::filesystem::remove_all(Folder);
        std::filesystem::create_directories(Folder);
        // The type has to be checked before the file is opened for reading, because opening a pipe
        // with no writer would itself block.
        if (std::string(c.Name) == "pipe") ASSERT_EQ(::mkfifo(File.c_str(), 0600), 0);
        else if (std::string(c.Name) == "device") std::filesystem::create_symlink("/dev/zero", File);
        else std::filesystem::create_directory(File);
        Log.Clear();
        PreferenceStore store(File);
        EXPECT_EQ(store.Count(), 0u);
        EXPECT_TRUE(Log.Contains(LogType::Warning, c.Reason)) << c.Name;
        // Whatever stood in place of the file is renamed as it is, which frees the name for the
        // save below.
        auto kept = FilesInFolder();
        ASSERT_EQ(kept.size(), 1u) << c.Name;
        EXPECT_EQ(kept[0].string().rfind("preferences.json.unreadable-", 0), 0u) << c.Name;
        store.SetInt("fresh", 1);
        EXPECT_TRUE(store.Save()) << c.Name;
        EXPECT_EQ(PreferenceStore(File).GetInt("fresh"), 1);
    }
}

TEST_F(StorageTest, AFileOverTheCapIsDamagedAndMovedAside) {
    { std::ofstream grow(File); }
    // The cap itself is still allowed, so one byte more is the smallest size that must be refused.
    std::filesystem::resize_file(File, ReadLimits::StoredDocumentBytes + 1); // sparse: no real write
    PreferenceStore store(File);
    EXPECT_EQ(store.Count(), 0u);
    EXPECT_TRUE(Log.Contains(LogType::Warning, "larger than the cap of 16777216 bytes"));
    auto kept = FilesInFolder();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(std::filesystem::file_size(Folder / kept[0]), ReadLimits::StoredDocumentBytes + 1);

    // Nor is a store written that the next start would refuse.
    store.SetString("huge", std::string(ReadLimits::StoredDocumentBytes, 'x'));
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(Log.Contains(LogType::Error, "over the cap of 16777216"));
    // The refused value stays in memory, so a save after shrinking it can still succeed.
    EXPECT_TRUE(store.HasUnsavedChanges());
}

TEST_F(StorageTest, ADocumentNestedTooDeepIsDamagedAndKept) {
    // About 200,000 bytes, far below the size cap, so depth is the only reason to refuse it. A
    // parser that recursed once per bracket could run out of stack here.
    const std::string text = R"({"format":"critterhold-preferences","version":1,"entries":{"a":{"string":)" +
                             std::string(100000, '[') + std::string(100000, ']') + "}}}";
    WriteAll(File, text);
    PreferenceStore store(File);
    EXPECT_EQ(store.Count(), 0u);
    EXPECT_TRUE(Log.Contains(LogType::Warning, "nested deeper than 64 levels"));
    auto kept = FilesInFolder();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(ReadAll(Folder / kept[0]), text);
}

TEST_F(StorageTest, EightyThousandEntriesLoadAndSave) {
    {
        PreferenceStore store(File);
        // Enough entries to make work that grows with the square of their number show up as a very
        // slow test.
        for (int i = 0; i < 80000; ++i) store.SetInt("key-" + std::to_string(i), i);
        ASSERT_TRUE(store.Save());
    }
    PreferenceStore store(File);
    ASSERT_EQ(store.Count(), 80000u);
    EXPECT_EQ(store.GetInt("key-0", -1), 0);
    EXPECT_EQ(store.GetInt("key-79999", -1), 79999);
    store.SetInt("key-40000", -1);
    // One changed entry rewrites the whole document, so the count is checked again afterwards.
    ASSERT_TRUE(store.Save());
    PreferenceStore reread(File);
    EXPECT_EQ(reread.Count(), 80000u);
    EXPECT_EQ(reread.GetInt("key-40000"), -1);
}

TEST_F(StorageTest, AReadErrorAlsoMovesTheFileAside) {
    {
        PreferenceStore writer(File);
        writer.SetInt("x", 1);
        ASSERT_TRUE(writer.Save());
    }
    std::string before = ReadAll(File);
    auto files = std::make_shared<FaultyFileOperations>();
    // The fault is armed before the store is built, because the constructor does the reading.
    files->FailNext(FileOperation::Read, EIO);
    PreferenceStore store(File, files);
    EXPECT_TRUE(Log.Contains(LogType::Warning, "Input/output error"));
    // The file on disk is sound, but the store could not learn that. It treats it like a damaged
    // one, so that a later save cannot replace data it has not seen.
    EXPECT_FALSE(std::filesystem::exists(File));
    auto kept = FilesInFolder();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(ReadAll(Folder / kept[0]), before);
}

TEST_F(StorageTest, AnUnreadableFileThatCannotBeMovedIsNeverOverwritten) {
    WriteAll(File, "damaged");
    auto files = std::make_shared<FaultyFileOperations>();
    // The count of 2 covers the attempt at load and the repeated attempt at the first save. The
    // third rename goes through.
    files->FailNext(FileOperation::Rename, EROFS, 2); // at load, and again at the first save
    PreferenceStore store(File, files);
    EXPECT_TRUE(Log.Contains(LogType::Error, "cannot move the unreadable"));
    store.SetInt("a", 1);
    // As long as the damaged file sits under the real name, the save gives up instead of renaming
    // over it.
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(ReadAll(File), "damaged");
    // Once the disk lets it, the damaged file is moved aside first, then the new one written.
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(PreferenceStore(File).GetInt("a"), 1);
    auto kept = FilesInFolder();
    ASSERT_EQ(kept.size(), 2u);
    // Index 1 relies on sorted names: the plain file name comes before the longer one that extends
    // it.
    EXPECT_EQ(ReadAll(Folder / kept[1]), "damaged");
}

// One failing step and the errno it reports; each pair becomes a test of its own.
struct Fault {
    FileOperation Operation;
    int Error;
};

// Readable test names, e.g. "Write_ENOSPC".
std::string FaultName(const ::testing::TestParamInfo<Fault>& info) {
    // Indexed by the numeric value of the operation, so the order must follow the FileOperation
    // enum. A new enumerator needs its name here at the same position.
    static const char* const operations[] = {"Read",   "Open",   "Write",          "Fsync",
                                             "Close",  "Rename", "Remove",         "FsyncDirectory",
                                             "CreateDirectories"};
    // Any errno other than the first two is labelled EIO. A further code needs its own branch,
    // since two cases with the same name would clash in the test framework.
    const char* error = info.param.Error == ENOSPC ? "ENOSPC" : info.param.Error == EROFS ? "EROFS" : "EIO";
    return std::string(operations[static_cast<int>(info.param.Operation)]) + "_" + error;
}

// Combines the storage fixture with a parameter, so each fault runs with the fixture's own folder
// and log.
class StorageFaultTest : public StorageTest, public ::testing::WithParamInterface<Fault> {};

TEST_P(StorageFaultTest, AFailedSaveIsLoggedAndKeepsThePreviousFile) {
    const Fault fault = GetParam();
    auto files = std::make_shared<FaultyFileOperations>();
    PreferenceStore store(File, files);
    store.SetString("PlayerState", "old");
    // A healthy save comes first, so there is a previous file for the failed one to preserve.
    ASSERT_TRUE(store.Save());
    const std::string before = ReadAll(File);

    store.SetString("PlayerState", std::string(100000, 'n'));
    // Armed only now, so the fault strikes the second save. That save still creates the folder,
    // syncs and renames, although the folder already exists.
    files->FailNext(fault.Operation, fault.Error);
    Log.Clear();
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(Log.Contains(LogType::Error, ToString(fault.Operation))) << ToString(fault.Operation);
    // The log must name both the step that failed and the system's reason, so that a full disk can
    // be told from a read-only one.
    EXPECT_TRUE(Log.Contains(LogType::Error, std::strerror(fault.Error)));
    EXPECT_EQ(ReadAll(File), before);
    EXPECT_EQ(PreferenceStore(File).GetString("PlayerState"), "old");
    // A save that fails after creating its temporary file also has to remove it.
    EXPECT_EQ(TemporaryFilesBeside(File), 0);
    EXPECT_TRUE(store.HasUnsavedChanges());

    // The change is still in memory; the next save, on a healthy disk, writes it.
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(PreferenceStore(File).GetString("PlayerState"), std::string(100000, 'n'));
}

// These are the steps up to and including the rename, where a failure must leave the old file in
// place. The folder sync comes after the rename and has its own test, because by then the new file
// is already visible.
INSTANTIATE_TEST_SUITE_P(Faults, StorageFaultTest,
                         ::testing::Values(Fault{FileOperation::CreateDirectories, EROFS},
                                           Fault{FileOperation::Open, EROFS}, Fault{FileOperation::Open, ENOSPC},
                                           Fault{FileOperation::Write, ENOSPC}, Fault{FileOperation::Write, EIO},
                                           Fault{FileOperation::Fsync, EIO}, Fault{FileOperation::Fsync, ENOSPC},
                                           Fault{FileOperation::Close, EIO}, Fault{FileOperation::Rename, EROFS},
                                           Fault{FileOperation::Rename, EIO}, Fault{FileOperation::Rename, ENOSPC}),
                         FaultName);

TEST_F(StorageTest, AFailedFolderSyncIsReportedButTheNewFileIsInPlace) {
    auto files = std::make_shared<FaultyFileOperations>();
    PreferenceStore store(File, files);
    store.SetInt("a", 2);
    files->FailNext(FileOperation::FsyncDirectory, EIO);
    // The sync makes the rename durable. Without it the new file can be read but might not survive
    // a power cut, so the save reports failure and keeps the changes marked as unsaved.
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(Log.Contains(LogType::Error, "fsync of the folder failed"));
    EXPECT_EQ(PreferenceStore(File).GetInt("a"), 2);
    EXPECT_TRUE(store.HasUnsavedChanges());
    // Still marked as changed, so this save writes again and does not return early.
    EXPECT_TRUE(store.Save());
}

TEST(PreferenceStoreFormat, ParseRejectsWhatSerializeNeverWrites) {
    // One entry per stored type. Comparing the parsed map with this one also compares the types,
    // so an int coming back as a float would fail.
    std::map<std::string, PreferenceStore::Value, std::less<>> entries{{"a", 1}, {"b", std::string("x")}, {"c", 0.5f}};
    std::string error;
    auto parsed = PreferenceStore::Parse(PreferenceStore::Serialize(entries), error);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(*parsed, entries);
    // An entry holds exactly one typed value. Two types at once, an unknown type and a word in
    // place of a float are each refused, with no guess at what was meant.
    EXPECT_FALSE(PreferenceStore::Parse(R"({"format":"critterhold-preferences","version":1,"entries":{"a":{"int":1,"float":2}}})", error));
    EXPECT_FALSE(PreferenceStore::Parse(R"({"format":"critterhold-preferences","version":1,"entries":{"a":{"bool":true}}})", error));
    EXPECT_FALSE(PreferenceStore::Parse(R"({"format":"critterhold-preferences","version":1,"entries":{"a":{"float":"many"}}})", error));
}

} // namespace
} // namespace Engine
