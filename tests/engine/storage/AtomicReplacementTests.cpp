#include "engine/storage/PreferenceStore.h"

#include "StorageFixture.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <random>
#include <sys/wait.h>
#include <thread>

namespace Engine {
namespace {

using Testing::StorageTest;

// Every saved state is internally consistent, so a torn or mixed file would show.
std::string Payload(int counter) {
    std::string text;
    text.reserve(30000);
    while (text.size() < 30000) text += std::to_string(counter) + ":";
    return text;
}

void WriteState(PreferenceStore& store, int counter) {
    store.SetInt("counter", counter);
    store.SetString("payload", Payload(counter));
    store.SetFloat("half", counter / 2.0f);
}

// A disk that takes data in small pieces, as a slow or busy one does: a kill then lands inside
// the writing of a file far more often than it would with one large write.
class ChunkedFileOperations : public FileOperations {
public:
    int Write(int descriptor, const char* data, size_t size) override {
        while (size > 0) {
            size_t piece = std::min<size_t>(size, 16);
            if (int error = FileOperations::Write(descriptor, data, piece)) return error;
            data += piece;
            size -= piece;
        }
        return 0;
    }
};

[[noreturn]] void RunWriter(const std::filesystem::path& file, int progress) {
    // A bounded loop of saves, in count and in time; the parent kills it long before the end.
    // One byte down the pipe after each save tells the parent the loop is under way.
    Log::SetStderrEnabled(false);
    PreferenceStore store(file, std::make_shared<ChunkedFileOperations>());
    int counter = store.GetInt("counter");
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (int i = 0; i < 20000 && std::chrono::steady_clock::now() < until; ++i) {
        WriteState(store, ++counter);
        if (!store.Save()) _exit(2);
        char tick = 1;
        if (::write(progress, &tick, 1) != 1) _exit(3);
    }
    _exit(0);
}

TEST_F(StorageTest, AWriterKilledAtAnyMomentLeavesTheOldOrTheNewCompleteState) {
    {
        PreferenceStore store(File);
        WriteState(store, 0);
        ASSERT_TRUE(store.Save());
    }
    std::mt19937 random(20240611);
    int lastCounter = 0;
    int advanced = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (int round = 0; round < 40 && std::chrono::steady_clock::now() < deadline; ++round) {
        int pipe[2];
        ASSERT_EQ(::pipe(pipe), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipe[0]);
            RunWriter(File, pipe[1]);
        }
        ::close(pipe[1]);
        // Wait for two saves to learn how long one takes here (debug, sanitizers, a slow disk),
        // then kill at a random moment within the next one.
        char tick;
        ASSERT_EQ(::read(pipe[0], &tick, 1), 1);
        auto first = std::chrono::steady_clock::now();
        ASSERT_EQ(::read(pipe[0], &tick, 1), 1);
        auto cycle = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - first);
        auto limit = std::clamp<long>(cycle.count(), 1, 20000);
        std::this_thread::sleep_for(std::chrono::microseconds(random() % limit));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ::close(pipe[0]);
        ASSERT_TRUE(WIFSIGNALED(status) || WEXITSTATUS(status) == 0) << "the writer failed to save";

        std::string error;
        auto entries = PreferenceStore::Parse(ReadAll(File), error);
        ASSERT_TRUE(entries) << "round " << round << ": " << error.substr(0, 200);
        int counter = std::get<int32_t>(entries->at("counter"));
        EXPECT_EQ(std::get<std::string>(entries->at("payload")), Payload(counter)) << "round " << round;
        EXPECT_EQ(std::get<float>(entries->at("half")), counter / 2.0f);
        EXPECT_GE(counter, lastCounter);
        if (counter > lastCounter) ++advanced;
        lastCounter = counter;
    }
    EXPECT_GT(advanced, 0);
    Log.Clear();
    PreferenceStore reopened(File);
    EXPECT_EQ(reopened.GetInt("counter"), lastCounter);
    EXPECT_EQ(Log.Count(LogType::Warning), 0);
}

} // namespace
} // namespace Engine
