#include "platform/publisher/remoteconfig/RemoteConfigOverrides.h"

#include "engine/storage/PlayerPrefs.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace Zentrio {

namespace {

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
        root = Engine::ParseJson(text);
    } catch (const std::exception& e) {
        result.Problems.push_back(std::string("not valid JSON: ") + e.what());
        return result;
    }
    if (!root.is_object()) {
        result.Problems.push_back("the text is not a JSON object");
        return result;
    }
    for (const auto& [key, value] : root.items()) {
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
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return {};
    const auto size = std::filesystem::file_size(path, error);
    if (error) {
        RemoteConfigOverrides result;
        result.Problems.push_back("the file cannot be read: " + error.message());
        return result;
    }
    if (size > MaxFileBytes) {
        RemoteConfigOverrides result;
        result.Problems.push_back("the file is larger than " + std::to_string(MaxFileBytes) + " bytes");
        return result;
    }
    std::ifstream in(path, std::ios::binary);
    std::string text(static_cast<size_t>(size), '\0');
    if (!in.read(text.data(), static_cast<std::streamsize>(text.size()))) {
        RemoteConfigOverrides result;
        result.Problems.push_back("the file cannot be read");
        return result;
    }
    return Parse(text);
}

} // namespace Zentrio
