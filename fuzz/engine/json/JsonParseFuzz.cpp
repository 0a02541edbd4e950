// The one parser of outside JSON, fed arbitrary text, very deep nesting and very wide objects: it
// must never crash or recurse without bound, never accept a document deeper than the limit, give
// back what it accepted unchanged, and keep its messages short.
#include "engine/core/Log.h"
#include "engine/files/ReadLimits.h"
#include "engine/json/Json.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Record {
    int Count = 0;
    std::vector<float> Values;
    std::string Name;
    ENGINE_JSON_FIELDS(Record, Count, Values, Name)
};

// Depth of the deepest container, walked with a stack of our own.
int DepthOf(const Engine::Json& root) {
    int deepest = 0;
    std::vector<std::pair<const Engine::Json*, int>> pending{{&root, 0}};
    while (!pending.empty()) {
        auto [json, depth] = pending.back();
        pending.pop_back();
        if (!json->is_structured()) continue;
        if (depth + 1 > deepest) deepest = depth + 1;
        for (const auto& item : *json) pending.emplace_back(&item, depth + 1);
    }
    return deepest;
}

void Check(const std::string& text) {
    size_t duplicates = 0;
    Engine::Json json;
    try {
        json = Engine::ParseJson(text, [&](const std::string&, const std::string&) { ++duplicates; });
    } catch (const Engine::JsonError& e) {
        if (std::string(e.what()).size() > 240) std::abort();
        return;
    }
    if (DepthOf(json) > Engine::ReadLimits::JsonDepth) std::abort();
    if (Engine::JsonDetail::Excerpt(json).size() > 40) std::abort();
    // What was accepted is written back and read again unchanged, keys in the same order.
    const std::string written = json.dump(-1, ' ', false, Engine::Json::error_handler_t::replace);
    try {
        size_t again = 0;
        Engine::Json reread = Engine::ParseJson(written, [&](const std::string&, const std::string&) { ++again; });
        if (again != 0 || reread.dump(-1, ' ', false, Engine::Json::error_handler_t::replace) != written) std::abort();
    } catch (const Engine::JsonError&) {
        std::abort();
    }
    // Reading it as a record fails with a message, never a crash.
    try {
        Record record;
        Engine::FromJson(json, record);
    } catch (const Engine::JsonError& e) {
        if (std::string(e.what()).size() > 400) std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (Engine::Log::SetStderrEnabled(false), true);
    static_cast<void>(quiet);
    if (size == 0) return 0;
    const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 3) {
    case 0: Check(rest); break;
    case 1: {
        // Deep: the text inside a nesting of brackets as deep as the next bytes say (up to 65,535).
        const size_t depth = size >= 3 ? (static_cast<size_t>(data[1]) << 8 | data[2]) : 70;
        std::string deep;
        for (size_t i = 0; i < depth; ++i) deep += (i % 2 == 0) ? "[" : "{\"k\":";
        deep += rest.empty() ? "0" : rest;
        for (size_t i = depth; i-- > 0;) deep += (i % 2 == 0) ? "]" : "}";
        Check(deep);
        break;
    }
    default: {
        // Wide: one object with a key per byte pair (many repeats), values from the text.
        std::string wide = "{";
        for (size_t i = 0; i + 1 < rest.size(); i += 2) {
            if (i > 0) wide += ",";
            wide += "\"k" + std::to_string(static_cast<unsigned char>(rest[i]) * 7 + (static_cast<unsigned char>(rest[i + 1]) % 7)) +
                    "\":" + std::to_string(static_cast<unsigned char>(rest[i + 1]));
        }
        wide += "}";
        Check(wide);
        break;
    }
    }
    return 0;
}
