/*
 * Turns the JSON text of the data folder's override file into a map of scalar values and a list of
 * problem lines. LoadFromDataFolder reads the file and passes its text to Parse, which checks each
 * member in turn. A fault in the text as a whole leaves no values, while a bad entry costs only
 * itself. Nothing is logged or thrown for bad JSON here; the caller has to look at Problems.
 */
#include "platform/publisher/remoteconfig/RemoteConfigOverrides.h"

#include "engine/files/RegularFile.h"
#include "engine/storage/PlayerPrefs.h"

#include <cmath>
#include <filesystem>
#include <system_error>

namespace Zentrio {

namespace {

// The bytes are taken as unsigned, so those of 0x80 and up (UTF-8 text) pass. As signed chars they
// would be negative, count as below 0x20 and be refused.
bool IsPrintableKey(std::string_view key) {
    for (unsigned char c : key)
        if (c < 0x20 || c == 0x7f) return false;
    return true;
}

} // namespace

RemoteConfigOverrides RemoteConfigOverrides::Parse(std::string_view text) {
    RemoteConfigOverrides result;
    if (text.size() > MaxFileBytes) {
        result.Problems.push_back("the text is longer than " + std::to_string(MaxFileBytes) + " bytes");
        return result;
    }
    Engine::Json root;
    try {
        root = Engine::ParseJson(text, [&](const std::string& path, const std::string& key) {
            result.Problems.push_back("duplicate key " + Engine::JsonDetail::QuotedExcerpt(key) +
                                      (path.empty() ? std::string() : " in " + Engine::JsonDetail::QuotedExcerpt(path)) +
                                      "; the last one is used");
        });
    } catch (const std::exception& e) {
        result.Problems.push_back(std::string("not valid JSON: ") + e.what());
        return result;
    }
    if (!root.is_object()) {
        result.Problems.push_back("the text is not a JSON object");
        return result;
    }
    for (const auto& [key, value] : root.items()) {
        // Counts accepted entries, so skipped ones do not use up the limit. Exactly 256 good
        // entries raise no problem; a further member ends the loop.
        if (result.Values.size() >= MaxEntries) {
            result.Problems.push_back("more than " + std::to_string(MaxEntries) + " entries; the rest is skipped");
            break;
        }
        if (key.empty() || key.size() > MaxKeyLength || !IsPrintableKey(key)) {
            result.Problems.push_back("a key that is empty, longer than " + std::to_string(MaxKeyLength) +
                                      " characters or not printable is skipped");
            continue;
        }
        const bool number = value.is_number() && std::isfinite(value.get<double>());
        // The type is tested before get_ref, which throws when the value is not a string.
        const bool scalar = number || value.is_boolean() || (value.is_string() && value.get_ref<const std::string&>().size() <= MaxStringLength);
        if (!scalar) {
            result.Problems.push_back("\"" + key + "\": only numbers, bools and short strings are taken");
            continue;
        }
        result.Values[key] = value;
    }
    return result;
}

RemoteConfigOverrides RemoteConfigOverrides::LoadFromDataFolder() {
    const std::filesystem::path path = Engine::PlayerPrefs::DataDirectory() / FileName;
    std::string text;
    const Engine::FileReadResult read = Engine::ReadRegularFile(path.string(), text, MaxFileBytes);
    // Having no file is the ordinary case, so it is kept apart from the read failures below, which
    // are reported.
    if (read.Status == Engine::FileReadStatus::Missing) return {};
    if (!read.Ok()) {
        RemoteConfigOverrides result;
        result.Problems.push_back(read.Status == Engine::FileReadStatus::TooLarge
                                      ? "the file is larger than " + std::to_string(MaxFileBytes) + " bytes"
                                      : "the file cannot be read: " + read.Describe(MaxFileBytes));
        return result;
    }
    return Parse(text);
}

} // namespace Zentrio
