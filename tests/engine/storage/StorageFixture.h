/*
 * Gives each storage test a private directory, the path of the prefs file in it, and helpers that
 * read, write and list files in binary mode. SetUp prepares paths and the directory but leaves
 * PlayerPrefs alone; TearDown then clears the static PlayerPrefs settings a test may have changed.
 */
#pragma once

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace Engine::Testing {

// A fresh data folder per test, removed afterwards.
class StorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        Folder = std::filesystem::temp_directory_path() /
                 ("critterhold-storage-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A leftover folder is possible when an earlier process with the same id ended before
        // TearDown.
        std::filesystem::remove_all(Folder);
        std::filesystem::create_directories(Folder);
        File = Folder / PlayerPrefs::FileName;
    }
    void TearDown() override {
        // These settings are static and outlive the fixture, so the next test would inherit them.
        PlayerPrefs::SetFileOperations(nullptr);
        PlayerPrefs::SetDataDirectory({});
        std::filesystem::remove_all(Folder);
    }

    static std::string ReadAll(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    static void WriteAll(const std::filesystem::path& file, const std::string& text) {
        std::ofstream(file, std::ios::binary) << text;
    }
    std::vector<std::filesystem::path> FilesInFolder() const {
        std::vector<std::filesystem::path> files;
        for (auto& entry : std::filesystem::directory_iterator(Folder)) files.push_back(entry.path().filename());
        // Directory iteration order is unspecified; sorting makes comparisons repeatable.
        std::sort(files.begin(), files.end());
        return files;
    }

    std::filesystem::path Folder;
    std::filesystem::path File;
    LogCapture Log;
};

} // namespace Engine::Testing
