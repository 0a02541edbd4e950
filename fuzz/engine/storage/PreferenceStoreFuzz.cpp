// Feeds arbitrary bytes to the preference store as the content of its file: loading must never
// crash, and whatever it accepts must survive a save and a reload unchanged.
#include "engine/core/Log.h"
#include "engine/storage/PreferenceStore.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

class MemoryFile : public Engine::FileOperations {
public:
    explicit MemoryFile(std::string contents) : Contents(std::move(contents)) {}
    int ReadFile(const std::string&, std::string& contents) override {
        if (!Present) return ENOENT;
        contents = Contents;
        return 0;
    }
    int Rename(const std::string&, const std::string&) override {
        Present = false; // moved aside
        return 0;
    }
    bool Exists(const std::string&) override { return false; }
    std::string Contents;
    bool Present = true;
};

void Check(const std::string& text) {
    auto file = std::make_shared<MemoryFile>(text);
    Engine::PreferenceStore store("/nonexistent/preferences.json", file);

    std::string error;
    auto parsed = Engine::PreferenceStore::Parse(text, error);
    if (!parsed) return;
    if (store.Count() != parsed->size()) std::abort();
    std::string saved = Engine::PreferenceStore::Serialize(*parsed);
    auto reread = Engine::PreferenceStore::Parse(saved, error);
    if (!reread || Engine::PreferenceStore::Serialize(*reread) != saved) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (Engine::Log::SetStderrEnabled(false), true);
    (void)quiet;
    std::string text(reinterpret_cast<const char*>(data), size);
    Check(text);
    // The same bytes as the entries of a well-formed header, to reach the entry checks quickly.
    Check(R"({"format":"critterhold-preferences","version":1,"entries":)" + text + "}");
    return 0;
}
