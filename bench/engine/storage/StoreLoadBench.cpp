// Loading and saving the preference store against parsing the same text into the library's plain
// (unordered) JSON document, for stores of 1,000 to 80,000 entries: the ordered document must grow
// about linearly, as the plain one does.
#include "bench/common/SameRunTimes.h"
#include "engine/core/Log.h"
#include "engine/storage/PreferenceStore.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>
#include <utility>

namespace {

using Entries = std::map<std::string, Engine::PreferenceStore::Value, std::less<>>;

Entries MakeEntries(int64_t count) {
    Entries entries;
    for (int64_t i = 0; i < count; ++i) {
        // For the three sizes used here 7919 shares no factor with count, so the product modulo
        // count visits each number once and no key repeats: with count 1000, i = 1, 2 gives 919,
        // 838. Another count must keep this, or entries would overwrite each other and the store
        // would be smaller than asked.
        const std::string key = "Monster_" + std::to_string(i * 7919 % count) + "_progress";
        if (i % 3 == 0) entries[key] = std::string(R"({"_type":3,"State":1})");
        else if (i % 3 == 1) entries[key] = static_cast<int32_t>(i);
        else entries[key] = static_cast<float>(i) / 8.0f;
    }
    return entries;
}

// One store file per size, written once for the whole run.
const std::filesystem::path& StoreFile(int64_t count) {
    // Static, so the paths outlive a single benchmark and main can find them again; map references
    // stay valid when other sizes are added.
    static std::map<int64_t, std::filesystem::path> files;
    auto& file = files[count];
    // An empty path means operator[] has just created the entry, so the file is written on the
    // first request for a size only.
    if (file.empty()) {
        // The process id keeps two runs at the same time from sharing a file.
        file = std::filesystem::temp_directory_path() /
               ("critterhold-bench-" + std::to_string(::getpid()) + "-" + std::to_string(count) + ".json");
        // The temporary stream closes at the end of this statement, so the text is flushed before
        // a caller opens the file.
        std::ofstream(file, std::ios::binary) << Engine::PreferenceStore::Serialize(MakeEntries(count));
    }
    return file;
}

// The file is prepared before the loop; building the store, counting and destroying it are all
// timed.
void BM_StoreLoad(benchmark::State& state) {
    const auto& file = StoreFile(state.range(0));
    for (auto _ : state) {
        Engine::PreferenceStore store(file);
        benchmark::DoNotOptimize(store.Count());
    }
}

void BM_StoreSave(benchmark::State& state) {
    const Entries entries = MakeEntries(state.range(0));
    for (auto _ : state) {
        std::string text = Engine::PreferenceStore::Serialize(entries);
        benchmark::DoNotOptimize(text.data());
    }
}

// Starts from text already in memory, so the store_load ratio also carries the cost of going
// through a file.
void BM_UnorderedParse(benchmark::State& state) {
    const std::string text = Engine::PreferenceStore::Serialize(MakeEntries(state.range(0)));
    for (auto _ : state) {
        auto document = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(document.size());
    }
}

BENCHMARK(BM_StoreLoad)->Arg(1000)->Arg(10000)->Arg(80000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoreSave)->Arg(1000)->Arg(10000)->Arg(80000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnorderedParse)->Arg(1000)->Arg(10000)->Arg(80000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    Engine::Log::SetStderrEnabled(false);
    const int status = Bench::RunWithSummary(argc, argv, [](const Bench::SameRunTimes& times) {
        const std::pair<const char*, const char*> named[] = {
            {"BM_StoreLoad", "store_load"}, {"BM_StoreSave", "store_save"}, {"BM_UnorderedParse", "unordered_parse"}};
        for (const char* n : {"1000", "10000", "80000"}) {
            // The third pair is the baseline itself and is left out here, but its growth is
            // printed below.
            for (const auto& [subject, name] : {named[0], named[1]}) {
                if (auto ratio = times.Ratio(std::string(subject) + "/" + n, std::string("BM_UnorderedParse/") + n))
                    std::printf("%s / unordered_parse, %s entries: %.2fx\n", name, n, *ratio);
            }
        }
        // Growth from 10,000 to 80,000 entries: linear is 8x, quadratic 64x; the bound is 15x.
        for (const auto& [subject, name] : named) {
            if (auto ratio = times.Ratio(std::string(subject) + "/80000", std::string(subject) + "/10000"))
                std::printf("%s 80000 / %s 10000: %.2fx\n", name, name, *ratio);
        }
    });
    // Runs after the benchmarks, which still need the files; StoreFile first writes any size that
    // was not loaded, for example under a filter.
    for (int64_t count : {1000, 10000, 80000}) std::filesystem::remove(StoreFile(count));
    return status;
}
