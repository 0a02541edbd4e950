/*
 * Keeps typed preferences in a map in memory and mirrors them to a JSON file. The constructor
 * loads the file once; after that, getters and setters touch only the map, and _dirty records
 * whether Save has work to do. Save replaces the file through a temporary one, so a failure part
 * way leaves the previous file in place. A file that cannot be read or parsed is moved aside, and
 * _unreadableInPlace blocks saving over it until that move succeeds.
 */
#include "engine/storage/PreferenceStore.h"

#include "engine/core/Log.h"
#include "engine/files/ReadLimits.h"
#include "engine/json/Json.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <ctime>
#include <limits>
#include <unistd.h>

namespace Engine {
namespace {

constexpr const char* FormatName = "critterhold-preferences";
// Parse accepts this number alone, so raising it makes existing files unreadable unless Parse
// learns to take the older one as well.
constexpr int FormatVersion = 1;

std::string ErrorText(int error) { return std::strerror(error); }

// UTC and free of separators such as colons, so it can go into a file name. The result has 16
// characters for a four-digit year, well within the buffer.
std::string Timestamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%dT%H%M%SZ", &utc);
    return buffer;
}

// JSON numbers cannot hold NaN or the infinities: those are written as text.
Json FloatEntry(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    return ToJson(value);
}

// The reverse of FloatEntry: the three texts must match those written there. Whole numbers are
// accepted too, so 3 reads as 3.0f; other text gives nullopt, which Parse treats as a bad entry.
std::optional<float> ReadFloatEntry(const Json& value) {
    if (value.is_number()) return static_cast<float>(value.get<double>());
    if (!value.is_string()) return std::nullopt;
    const auto& text = value.get_ref<const std::string&>();
    if (text == "NaN") return std::numeric_limits<float>::quiet_NaN();
    if (text == "Infinity") return std::numeric_limits<float>::infinity();
    if (text == "-Infinity") return -std::numeric_limits<float>::infinity();
    return std::nullopt;
}

} // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file, std::shared_ptr<FileOperations> files)
    : _file(std::move(file)), _files(files ? std::move(files) : FileOperations::System()) {
    Load();
}

// Wraps each value in an object whose single key names its type, as in {"volume": {"float": 0.5}}.
// Without it, a float that happens to be whole could not be told from an int on reading.
std::string PreferenceStore::Serialize(const std::map<std::string, Value, std::less<>>& entries) {
    Json document = Json::object();
    document["format"] = FormatName;
    document["version"] = FormatVersion;
    Json values = Json::object();
    for (const auto& [key, value] : entries) {
        Json entry = Json::object();
        if (auto* s = std::get_if<std::string>(&value)) entry["string"] = *s;
        else if (auto* i = std::get_if<int32_t>(&value)) entry["int"] = *i;
        else entry["float"] = FloatEntry(std::get<float>(value));
        values[key] = std::move(entry);
    }
    document["entries"] = std::move(values);
    // Strings that are not valid UTF-8 are written with replacement characters, never dropped whole.
    return document.dump(1, '\t', false, Json::error_handler_t::replace) + "\n";
}

// All or nothing: the first bad entry rejects the whole document, so a damaged file is never
// loaded in part and then saved back with the rest missing. Each path that returns nullopt sets
// error first.
std::optional<std::map<std::string, PreferenceStore::Value, std::less<>>> PreferenceStore::Parse(std::string_view text,
                                                                                                 std::string& error) {
    Json document;
    try {
        // A key written twice is a sign of damage too, but its last value is still the one to keep.
        document = ParseJson(text, "Preferences");
    } catch (const JsonError& e) {
        error = e.what();
        return std::nullopt;
    }
    if (!document.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    auto format = document.find("format");
    if (format == document.end() || !format->is_string() || format->get<std::string>() != FormatName) {
        error = "not a preferences file";
        return std::nullopt;
    }
    auto version = document.find("version");
    // The version must be stored as an integer; 1.0 is refused like a different version.
    if (version == document.end() || !version->is_number_integer() || version->get<int64_t>() != FormatVersion) {
        error = "unknown version";
        return std::nullopt;
    }
    auto values = document.find("entries");
    if (values == document.end() || !values->is_object()) {
        error = "no entries";
        return std::nullopt;
    }
    std::map<std::string, Value, std::less<>> entries;
    for (const auto& [key, entry] : values->items()) {
        // Exactly one type key is allowed: {"int": 1, "float": 2} leaves open which value counts.
        if (!entry.is_object() || entry.size() != 1) {
            error = "entry \"" + key + "\" is malformed";
            return std::nullopt;
        }
        const auto only = entry.begin();
        const std::string& type = only.key();
        const Json& value = only.value();
        if (type == "string" && value.is_string()) {
            entries[key] = value.get<std::string>();
        } else if (type == "int" && value.is_number_integer() && !value.is_number_unsigned()) {
            // The parser stores non-negative integers as unsigned, so this branch is where
            // negative ones arrive: -2147483648 passes, -2147483649 does not.
            auto v = value.get<int64_t>();
            if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
                error = "entry \"" + key + "\" is out of range";
                return std::nullopt;
            }
            entries[key] = static_cast<int32_t>(v);
        } else if (type == "int" && value.is_number_unsigned()) {
            // Read as unsigned on purpose. Taken as int64_t, 18446744073709551615 would wrap to -1
            // and slip through the range check.
            auto v = value.get<uint64_t>();
            if (v > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
                error = "entry \"" + key + "\" is out of range";
                return std::nullopt;
            }
            entries[key] = static_cast<int32_t>(v);
        } else if (auto number = type == "float" ? ReadFloatEntry(value) : std::nullopt) {
            entries[key] = *number;
        } else {
            // Also reached when the type is known but the value does not fit it, as in {"int":
            // "5"} or {"int": 1.5}.
            error = "entry \"" + key + "\" has an unknown type";
            return std::nullopt;
        }
    }
    return entries;
}

// A missing file is the normal first start and leaves the map empty without a warning. Any other
// read error, or text that Parse refuses, also starts empty but sets the file aside first. _dirty
// is not set here, so loading alone never causes a write.
void PreferenceStore::Load() {
    std::string text;
    int error = _files->ReadFile(_file.string(), text);
    if (error == ENOENT) return;
    std::string reason;
    if (error != 0) {
        reason = DescribeReadError(error);
    } else {
        auto parsed = Parse(text, reason);
        if (parsed) {
            _entries = std::move(*parsed);
            return;
        }
    }
    // Parser messages can quote the input, so the log gets at most 200 bytes of the reason.
    if (reason.size() > 200) reason = reason.substr(0, 200) + "...";
    Log::Warning("Preferences: cannot read \"" + _file.string() + "\" (" + reason +
                 "); it is kept aside and the preferences start empty");
    // Set before the attempt, because MoveAside clears it on success. If the move fails the flag
    // stays, which is why the result can be ignored here: Save tries again.
    _unreadableInPlace = true;
    MoveAside();
}

// Takes no lock itself: it runs from the constructor, through Load, and from Save, which already
// holds _mutex.
bool PreferenceStore::MoveAside() {
    std::string base = _file.string() + ".unreadable-" + Timestamp();
    std::string target = base;
    // Two moves within one second share a timestamp, and rename would replace an existing target,
    // so base, base-1, base-2 and so on are tried. The bound keeps the search finite.
    for (int n = 1; _files->Exists(target) && n < 1000; ++n) target = base + "-" + std::to_string(n);
    int error = _files->Rename(_file.string(), target);
    if (error == ENOENT) error = 0; // already gone: nothing to protect
    if (error != 0) {
        Log::Error("Preferences: cannot move the unreadable \"" + _file.string() + "\" aside: " + ErrorText(error) +
                   "; it will not be overwritten");
        return false;
    }
    // When the source was already gone nothing was moved, so the message depends on the target
    // being there.
    if (_files->Exists(target)) Log::Warning("Preferences: the unreadable file is kept as \"" + target + "\"");
    _unreadableInPlace = false;
    return true;
}

// Values are not converted between types: a key stored as an int gives the default here, just as a
// missing key does. GetInt and GetFloat follow the same rule, while HasKey is true for a key of
// any type.
std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    std::lock_guard lock(_mutex);
    auto found = _entries.find(key);
    if (found != _entries.end())
        if (auto* s = std::get_if<std::string>(&found->second)) return *s;
    return std::string(defaultValue);
}

int32_t PreferenceStore::GetInt(std::string_view key, int32_t defaultValue) const {
    std::lock_guard lock(_mutex);
    auto found = _entries.find(key);
    if (found != _entries.end())
        if (auto* i = std::get_if<int32_t>(&found->second)) return *i;
    return defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    std::lock_guard lock(_mutex);
    auto found = _entries.find(key);
    if (found != _entries.end())
        if (auto* f = std::get_if<float>(&found->second)) return *f;
    return defaultValue;
}

bool PreferenceStore::HasKey(std::string_view key) const {
    std::lock_guard lock(_mutex);
    return _entries.find(key) != _entries.end();
}

// Returns a copy made under the lock, so later changes to the store do not affect it.
std::optional<PreferenceStore::Value> PreferenceStore::Get(std::string_view key) const {
    std::lock_guard lock(_mutex);
    auto found = _entries.find(key);
    if (found == _entries.end()) return std::nullopt;
    return found->second;
}

// The common path of the typed setters. A new type replaces the old value outright, and int 1 and
// float 1 count as different.
void PreferenceStore::Set(std::string_view key, Value value) {
    std::lock_guard lock(_mutex);
    auto found = _entries.find(key);
    if (found == _entries.end()) {
        _entries.emplace(std::string(key), std::move(value));
    } else {
        // Storing an equal value leaves _dirty alone, which spares a disk write. NaN never equals
        // itself, so setting it again does mark a change.
        if (found->second == value) return;
        found->second = std::move(value);
    }
    _dirty = true;
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }
void PreferenceStore::SetInt(std::string_view key, int32_t value) { Set(key, value); }
void PreferenceStore::SetFloat(std::string_view key, float value) { Set(key, value); }

void PreferenceStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(_mutex);
    auto found = _entries.find(key);
    if (found == _entries.end()) return;
    _entries.erase(found);
    _dirty = true;
}

// Marks a change even if the map was already empty, so the next Save writes the file; DeleteKey
// does so only when it removed something.
void PreferenceStore::DeleteAll() {
    std::lock_guard lock(_mutex);
    _entries.clear();
    _dirty = true;
}

bool PreferenceStore::HasUnsavedChanges() const {
    std::lock_guard lock(_mutex);
    return _dirty;
}

size_t PreferenceStore::Count() const {
    std::lock_guard lock(_mutex);
    return _entries.size();
}

// The order is what protects the old file: write the temporary, sync it, close it, rename it over
// the target, then sync the folder. The lock is held throughout, so what is written is one
// consistent state and setters wait for the disk.
bool PreferenceStore::Save() {
    std::lock_guard lock(_mutex);
    if (!_dirty) return true;
    const std::string path = _file.string();
    auto fail = [&](FileOperation step, int error) {
        Log::Error("Preferences: cannot save \"" + path + "\": " + ToString(step) + " failed: " + ErrorText(error) +
                   "; the previous file is kept");
        return false;
    };
    // A second chance to move the file that Load could not; the cause, such as a full or read-only
    // disk, may have passed.
    if (_unreadableInPlace && !MoveAside()) {
        Log::Error("Preferences: not saved, so as not to overwrite the unreadable \"" + path + "\"");
        return false;
    }
    std::string folder = _file.parent_path().string();
    // A bare file name has an empty parent path, which the folder calls below cannot open.
    if (folder.empty()) folder = ".";
    if (int error = _files->CreateDirectories(folder)) return fail(FileOperation::CreateDirectories, error);

    // Each save writes its own temporary file: two copies of the game (or two stores in one) saving
    // the same file at once must never rename the other's half-written file away.
    static std::atomic<unsigned> saves{0};
    // The temporary sits beside the target, because rename replaces a file atomically only within
    // one file system.
    const std::string temporary =
        path + "." + std::to_string(::getpid()) + "." + std::to_string(saves.fetch_add(1)) + ".tmp";
    const std::string text = Serialize(_entries);
    // A file over the cap would be refused as damaged at the next start: keep the old one.
    if (text.size() > ReadLimits::StoredDocumentBytes) {
        Log::Error("Preferences: not saved: \"" + path + "\" would be " + std::to_string(text.size()) +
                   " bytes, over the cap of " + std::to_string(ReadLimits::StoredDocumentBytes) +
                   "; the previous file is kept");
        return false;
    }
    int descriptor = -1;
    if (int error = _files->OpenForWrite(temporary, descriptor)) return fail(FileOperation::Open, error);
    // Gives up after the temporary was opened: it closes the descriptor if still open and removes
    // the leftover. The results of both are ignored, so the first error is the one reported.
    auto abandon = [&](FileOperation step, int error, bool open) {
        if (open) _files->Close(descriptor);
        _files->Remove(temporary);
        return fail(step, error);
    };
    if (int error = _files->Write(descriptor, text.data(), text.size())) return abandon(FileOperation::Write, error, true);
    // Synced before the rename; otherwise a power cut could leave the new name pointing at
    // contents that never reached the disk.
    if (int error = _files->Fsync(descriptor)) return abandon(FileOperation::Fsync, error, true);
    // Passes false because a descriptor is not closed twice: after a failed close its number may
    // already belong to another file.
    if (int error = _files->Close(descriptor)) return abandon(FileOperation::Close, error, false);
    if (int error = _files->Rename(temporary, path)) return abandon(FileOperation::Rename, error, false);
    // The new file is in place; until the folder is synced a power cut could still bring back
    // the old one, so report the failure and keep the changes marked for the next save.
    if (int error = _files->FsyncDirectory(folder)) {
        Log::Error("Preferences: saved \"" + path + "\" but " + ToString(FileOperation::FsyncDirectory) +
                   " failed: " + ErrorText(error));
        return false;
    }
    // Cleared only here, so after any earlier failure the next Save tries again.
    _dirty = false;
    return true;
}

} // namespace Engine
