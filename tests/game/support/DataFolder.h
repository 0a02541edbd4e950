#pragma once
// A fresh, empty data folder for the player's preferences under the system's temporary folder,
// "<stem>_<process id>" so test processes running side by side never share one. The preferences
// are stored there from construction; the folder is removed again when it goes. It is a path, so
// a test writes files into it as into any folder.
#include "engine/storage/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

namespace TestSupport {

// The running test's name, for a stem of its own per test.
inline std::string CurrentTestName() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return info ? info->name() : "none";
}

class DataFolder : public std::filesystem::path {
public:
    explicit DataFolder(const std::string& stem)
        : std::filesystem::path(std::filesystem::temp_directory_path() / (stem + "_" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(*this);
        std::filesystem::create_directories(*this);
        Engine::PlayerPrefs::SetDataDirectory(*this);
    }
    ~DataFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(*this, ignored);
    }
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;
};

} // namespace TestSupport
