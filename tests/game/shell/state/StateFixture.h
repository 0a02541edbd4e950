#pragma once

#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

namespace Game::Testing {

// A fresh runtime, a captured log and a preference store in a temporary folder of its own.
class StateTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device seed;
        Folder = std::filesystem::temp_directory_path() / ("critterhold_shell_" + std::to_string(seed()));
        std::filesystem::create_directories(Folder);
        Engine::PlayerPrefs::SetDataDirectory(Folder);
        Runtime = std::make_unique<Engine::Runtime>();
    }
    void TearDown() override {
        Runtime.reset();
        Engine::PlayerPrefs::SetDataDirectory({});
        std::error_code ignored;
        std::filesystem::remove_all(Folder, ignored);
    }

    // What the store holds on disk under the key (the store is read again from its file).
    static std::string StoredOnDisk(const std::string& key) {
        Engine::PlayerPrefs::Reload();
        return Engine::PlayerPrefs::GetString(key);
    }
    static void Store(const std::string& key, const std::string& text) {
        Engine::PlayerPrefs::SetString(key, text);
        ASSERT_TRUE(Engine::PlayerPrefs::Save());
    }

    std::filesystem::path Folder;
    std::unique_ptr<Engine::Runtime> Runtime;
    Engine::LogCapture Log;
};

} // namespace Game::Testing
