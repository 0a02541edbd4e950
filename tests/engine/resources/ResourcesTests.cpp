/*
 * Covers loading assets by path and type: files with caching, custom loaders, assets registered
 * from code, refused paths, logged failures, and async requests finished by runtime frames or by
 * PumpAsync. Resources keeps process-wide state, so the fixture resets it around each test and
 * points it at a temporary content folder. Tests write files there, load them by relative path and
 * look for errors in the captured log. A load that fails returns null.
 */
#include "engine/files/ReadLimits.h"
#include "engine/resources/Resources.h"

#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "engine/resources/Wav.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <stb_image_write.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace Engine {
namespace {

namespace fs = std::filesystem;

// A type with no file loader in these tests, so it can only come from Register or RegisterFactory.
struct ObjectTemplate {
    std::string Name;
};

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Reset comes before SetContentDirectory because it also forgets the content folder.
        Resources::Reset();
        // The process id and test name keep tests running at the same time out of each other's
        // folders.
        _root = fs::temp_directory_path() / ("critterhold-resources-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(_root);
        // Hats is made here because WritePng, unlike Write, creates no parent folders.
        fs::create_directories(_root / "content" / "Hats");
        Resources::SetContentDirectory(_root / "content");
    }
    void TearDown() override {
        Resources::Reset();
        fs::remove_all(_root);
    }
    void Write(const std::string& relative, std::string_view bytes) {
        fs::path file = _root / "content" / relative;
        fs::create_directories(file.parent_path());
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // before a test loads it.
        std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    void WritePng(const std::string& relative, int width, int height) {
        std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
        // In the 3 by 2 image the 24 bytes run from 0 to 161 and all differ, so swapped rows or
        // channels would show.
        for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i * 7);
        fs::path file = _root / "content" / relative;
        ASSERT_NE(stbi_write_png(file.c_str(), width, height, 4, pixels.data(), width * 4), 0);
        _pixels = pixels;
    }

    fs::path _root;
    std::vector<uint8_t> _pixels;
    // As a member it exists before SetUp runs, so it captures the whole test.
    LogCapture _log;
};

TEST_F(ResourcesTest, LoadsFilesByPathWithOrWithoutExtension) {
    Write("Localization.txt", "id;en\nhello;Hello");
    Write("Levels/level1.json", R"({"road":[1,2,3]})");
    auto text = Resources::Load<TextAsset>("Localization");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->Text, "id;en\nhello;Hello");
    EXPECT_EQ(Resources::Load<TextAsset>("Localization.txt"), text); // cached: the same object

    auto json = Resources::Load<Json>("Levels/level1");
    ASSERT_TRUE(json);
    EXPECT_EQ((*json)["road"].size(), 3u);
    // The leading "./" and the doubled slash are normalised away, and a file already loaded as
    // Json can still be loaded as text.
    EXPECT_EQ(Resources::Load<TextAsset>("./Levels//level1.json")->Text, R"({"road":[1,2,3]})");
}

// Odd files in the content folder are errors naming them, found at once: a pipe or a device is
// never read, a file over its cap never loaded, a JSON document nested too deep never walked.
TEST_F(ResourcesTest, OddOversizedOrTooDeepFilesAreErrorsNamingThem) {
    const fs::path content = _root / "content";
    // Opening a pipe that has no writer would block, so the loader has to check the file type
    // before it opens the file.
    ASSERT_EQ(::mkfifo((content / "Pipe.json").c_str(), 0600), 0);
    // The link's target decides: a device that never ends has no size to hold against a cap.
    fs::create_symlink("/dev/zero", content / "Zero.json");
    { std::ofstream create(content / "Big.json"); }
    // Extends the file to one byte over the cap without writing its contents.
    fs::resize_file(content / "Big.json", ReadLimits::SettingsFileBytes + 1);
    Write("Deep.json", std::string(100000, '[') + std::string(100000, ']'));
    struct Case {
        const char* Path;
        std::string Reason;
    };
    for (const Case& c : {Case{"Pipe", "not a regular file (a pipe)"}, Case{"Zero", "not a regular file (a device)"},
                          Case{"Big", "larger than 8388608 bytes"},
                          Case{"Deep", "arrays and objects are nested deeper than 64 levels"}}) {
        // Cleared for each case, so that a message left by an earlier one cannot satisfy the
        // check.
        _log.Clear();
        EXPECT_FALSE(Resources::Load<Json>(c.Path)) << c.Path;
        const std::string file = (content / (std::string(c.Path) + ".json")).string();
        EXPECT_TRUE(_log.Contains(LogType::Error, "Cannot load resource \"" + std::string(c.Path) + "\" from \"" + file +
                                                      "\": " + c.Reason))
            << c.Path;
    }
}

TEST_F(ResourcesTest, DecodesImagesAndSounds) {
    WritePng("Hats/Cap.png", 3, 2);
    auto image = Resources::Load<ImageData>("Hats/Cap");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->Width, 3);
    EXPECT_EQ(image->Height, 2);
    // PNG is lossless, so the decoded bytes must match exactly.
    EXPECT_EQ(image->Pixels, _pixels);

    WavData sound{22050, 1, {0.0f, 0.5f, -0.5f}};
    auto bytes = EncodeWav(sound);
    Write("Sounds/click.wav", std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    auto wav = Resources::Load<WavData>("Sounds/click");
    ASSERT_TRUE(wav);
    EXPECT_EQ(wav->SampleRate, 22050);
    EXPECT_EQ(wav->Samples.size(), 3u);
}

TEST_F(ResourcesTest, MissingOrBrokenResourcesAreLoggedErrors) {
    EXPECT_EQ(Resources::Load<TextAsset>("Nope/Missing"), nullptr);
    EXPECT_TRUE(_log.Contains(LogType::Error, "Resource not found: \"Nope/Missing\""));

    Write("Broken.json", "{oops");
    EXPECT_EQ(Resources::Load<Json>("Broken"), nullptr);
    // A file that exists but cannot be parsed gets a different message from one that is not found.
    EXPECT_TRUE(_log.Contains(LogType::Error, "Cannot load resource \"Broken\""));
    Write("Hats/Bad.png", "not a png");
    EXPECT_EQ(Resources::Load<ImageData>("Hats/Bad"), nullptr);
    EXPECT_TRUE(_log.Contains(LogType::Error, "Cannot load resource \"Hats/Bad\""));
}

TEST_F(ResourcesTest, PathsMustStayInsideTheContentFolder) {
    Write("inside.txt", "ok");
    // This file really exists, so the paths leading to it have to be refused, not merely fail to
    // be found.
    std::ofstream(_root / "secret.txt") << "outside";
    // Covers parent steps, absolute paths, a climb out through an existing folder, the bare
    // parent, the empty path, backslashes and a drive letter.
    for (const char* path : {"../secret", "/etc/passwd", "Hats/../../secret", "..", "", "\\etc\\passwd", "C:/x"}) {
        _log.Clear();
        EXPECT_EQ(Resources::Load<TextAsset>(path), nullptr) << path;
        EXPECT_TRUE(_log.Contains(LogType::Error, "Resource path refused")) << path;
    }
    EXPECT_EQ(Resources::NormalizePath("a\\b/./c"), "a/b/c");
    EXPECT_TRUE(Resources::Load<TextAsset>("inside"));
}

TEST_F(ResourcesTest, CodeBuiltAssetsLoadLikeFiles) {
    auto cap = std::make_shared<ObjectTemplate>(ObjectTemplate{"Cap"});
    Resources::Register<ObjectTemplate>("Hats/Cap", cap);
    EXPECT_EQ(Resources::Load<ObjectTemplate>("Hats/Cap"), cap);

    int built = 0;
    // built counts the factory's runs. The first Load runs it and caches the result; Unload drops
    // that result but keeps the factory, so the next Load runs it again.
    Resources::RegisterFactory<ObjectTemplate>("Monsters/Blob", [&] {
        ++built;
        return std::make_shared<ObjectTemplate>(ObjectTemplate{"Blob"});
    });
    auto blob = Resources::Load<ObjectTemplate>("Monsters/Blob");
    ASSERT_TRUE(blob);
    EXPECT_EQ(blob->Name, "Blob");
    EXPECT_EQ(Resources::Load<ObjectTemplate>("Monsters/Blob"), blob);
    EXPECT_EQ(built, 1);
    EXPECT_TRUE(Resources::Unload("Monsters/Blob"));
    // Since blob is still held, the new object cannot reuse its address, which makes comparing
    // pointers meaningful.
    EXPECT_NE(Resources::Load<ObjectTemplate>("Monsters/Blob"), blob); // built anew, the old one still held
    EXPECT_EQ(built, 2);

    // Asking for a registered asset as another type gives null and an error.
    EXPECT_EQ(Resources::Load<TextAsset>("Hats/Cap"), nullptr);
    EXPECT_TRUE(_log.Contains(LogType::Error, "Resource \"Hats/Cap\" is a"));

    Resources::Unregister("Hats/Cap");
    EXPECT_EQ(Resources::Load<ObjectTemplate>("Hats/Cap"), nullptr);
}

TEST_F(ResourcesTest, UnloadDropsTheCachedCopy) {
    Write("note.txt", "one");
    auto first = Resources::Load<TextAsset>("note");
    Write("note.txt", "two");
    // The file has changed on disk, but the cached copy is returned until it is unloaded.
    EXPECT_EQ(Resources::Load<TextAsset>("note")->Text, "one");
    EXPECT_TRUE(Resources::UnloadAsset(first));
    // Nothing is cached for this asset any more, so a second unload reports false.
    EXPECT_FALSE(Resources::UnloadAsset(first));
    EXPECT_EQ(Resources::Load<TextAsset>("note")->Text, "two");
    EXPECT_EQ(first->Text, "one");
}

TEST_F(ResourcesTest, LoadersForNewTypes) {
    struct Upper {
        std::string Text;
    };
    Resources::RegisterLoader<Upper>({".up"}, [](std::span<const uint8_t> bytes, std::string& error) -> std::shared_ptr<Upper> {
        if (bytes.empty()) {
            // The loader's own error text ends up in the logged message.
            error = "empty";
            return nullptr;
        }
        auto asset = std::make_shared<Upper>();
        // The bytes are unsigned, so toupper never gets a negative value, which would be
        // undefined.
        for (auto b : bytes) asset->Text.push_back(static_cast<char>(std::toupper(b)));
        return asset;
    });
    Write("shout.up", "hey");
    Write("quiet.up", "");
    EXPECT_EQ(Resources::Load<Upper>("shout")->Text, "HEY");
    EXPECT_EQ(Resources::Load<Upper>("quiet"), nullptr);
    EXPECT_TRUE(_log.Contains(LogType::Error, "empty"));
}

TEST_F(ResourcesTest, AsyncLoadsCompleteOnALaterFrame) {
    Runtime runtime;
    Write("Hats/Cap.txt", "cap");
    Resources::Register<ObjectTemplate>("Monsters/Blob", std::make_shared<ObjectTemplate>(ObjectTemplate{"Blob"}));
    runtime.RunFrame();

    auto text = Resources::LoadAsync<TextAsset>("Hats/Cap");
    auto blob = Resources::LoadAsync<ObjectTemplate>("Monsters/Blob");
    auto missing = Resources::LoadAsync<TextAsset>("Hats/None");
    int completions = 0;
    text->OnCompleted([&](AsyncOperation& op) {
        ++completions;
        EXPECT_TRUE(op.IsDone());
    });
    // Even a registered asset such as the blob is requested like the files here, and all three
    // requests finish in the next frame.
    EXPECT_FALSE(text->IsDone());
    EXPECT_EQ(text->Asset(), nullptr);
    EXPECT_EQ(text->Progress(), 0.0f);

    runtime.RunFrame();
    ASSERT_TRUE(text->IsDone());
    EXPECT_EQ(text->Asset()->Text, "cap");
    EXPECT_EQ(blob->Asset()->Name, "Blob");
    EXPECT_TRUE(missing->IsDone());
    EXPECT_EQ(missing->Asset(), nullptr);
    EXPECT_TRUE(_log.Contains(LogType::Error, "Resource not found: \"Hats/None\""));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Resources::PendingRequests(), 0u);
    // A further frame must not run the callback again.
    runtime.RunFrame();
    EXPECT_EQ(completions, 1);
}

TEST_F(ResourcesTest, AsyncLoadsAskedBeforeTheRuntimeStartsCompleteInItsFirstFrame) {
    Write("a.txt", "a");
    auto request = Resources::LoadAsync<TextAsset>("a");
    Runtime runtime;
    // Constructing the runtime does not finish the request; its first frame does.
    EXPECT_FALSE(request->IsDone());
    runtime.RunFrame();
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->Asset()->Text, "a");
}

TEST_F(ResourcesTest, AsyncLoadsWithoutARuntimeCompleteAtThePumpAfterTheNext) {
    Write("a.txt", "a");
    auto request = Resources::LoadAsync<TextAsset>("a");
    // The first pump leaves the new request pending and the second completes it.
    Resources::PumpAsync();
    EXPECT_FALSE(request->IsDone());
    Resources::PumpAsync();
    EXPECT_TRUE(request->IsDone());
}

TEST_F(ResourcesTest, ContentFolderFromTheEnvironment) {
    // Drops the folder set by SetUp, which would otherwise hide the environment variable.
    Resources::Reset();
    ::setenv("CRITTERHOLD_CONTENT_DIR", _root.c_str(), 1);
    EXPECT_EQ(Resources::ContentDirectory(), _root);
    ::unsetenv("CRITTERHOLD_CONTENT_DIR");
    // With the variable gone and no further Reset, the folder is worked out anew: "content" beside
    // the running executable, which Linux gives through /proc/self/exe.
    EXPECT_EQ(Resources::ContentDirectory().filename(), "content");
    EXPECT_EQ(Resources::ContentDirectory().parent_path(), fs::read_symlink("/proc/self/exe").parent_path());
}

} // namespace
} // namespace Engine
