/*
 * Turns a content path and a type into a shared asset, kept in one process-wide state guarded by a
 * recursive mutex. A load normalizes the path, then looks in the cache, then among assets
 * registered in code, and last among files, where the loaders of the type say which extensions to
 * try and how to decode the bytes. Asynchronous requests wait in a queue until a pump finds them
 * old enough and runs the same load for them. Registering or unloading a path drops its cache
 * entries, so the next load resolves it afresh.
 */
#include "engine/resources/Resources.h"

#include "engine/core/Log.h"
#include "engine/files/ReadLimits.h"
#include "engine/files/RegularFile.h"
#include "engine/json/Json.h"
#include "engine/resources/Wav.h"
#include "engine/app/StartupHooks.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

#include <cstdlib>
#include <cxxabi.h>
#include <map>
#include <mutex>
#include <optional>
#include <unistd.h>

#include <stb_image.h>

namespace Engine {
namespace ResourcesDetail {

// Declared this early because the startup hook added in GetState calls it.
void EnsurePumpInCurrentRuntime();

namespace {

// The type is part of the key, so "Game/Rules" can be cached both as a TextAsset and as a Json, as
// two separate entries.
struct Key {
    std::type_index Type;
    std::string Path;
    bool operator<(const Key& other) const {
        if (Type != other.Type) return Type < other.Type;
        return Path < other.Path;
    }
};

// What code put under a path. Register fills Asset and RegisterFactory fills Factory; the other
// stays empty. If both are empty, as after registering a null asset, a load of the path logs an
// error and gives nothing.
struct Registration {
    std::type_index Type;
    std::string TypeName;
    AnyPtr Asset;
    FactoryFunc Factory;
};

struct Loader {
    std::vector<std::string> Extensions;
    LoadFunc Load;
};

// The mutex is recursive because it stays held while factories and loaders run, and these may load
// or register other paths on the same thread. Functions here also nest their locks, as when
// StoreRegistration calls Unload.
struct State {
    std::recursive_mutex Mutex;
    std::optional<std::filesystem::path> ContentDirectory;
    std::map<Key, AnyPtr> Cache;
    // Keyed by path alone, unlike the cache: a path has one registration, whatever its type, and
    // loading it as another type is an error.
    std::map<std::string, Registration> Registered;
    // A type may have several loaders. A multimap keeps equal keys in insertion order, so they are
    // tried in the order they were added, built-in ones first.
    std::multimap<std::type_index, Loader> Loaders;
    std::vector<std::shared_ptr<ResourceRequestBase>> Pending;
    // Counts the calls of PumpAsync; it gives requests an age when there is no runtime whose
    // frames could be counted.
    int64_t Pumps = 0;
    bool BuiltInsAdded = false;
};

void AddBuiltInLoaders(State& state);

State& GetState() {
    static State state;
    std::lock_guard lock(state.Mutex);
    if (!state.BuiltInsAdded) {
        // Set before the set-up below, so that a nested GetState call on this thread passes
        // straight through instead of adding the loaders twice.
        state.BuiltInsAdded = true;
        AddBuiltInLoaders(state);
        // Requests made before a runtime existed are pumped by the first one that starts.
        StartupHooks::Add("Resources async loads", [] {
            auto& s = GetState();
            std::lock_guard hookLock(s.Mutex);
            if (!s.Pending.empty()) EnsurePumpInCurrentRuntime();
        });
    }
    // The lock taken above ends here, so callers lock the mutex again before they touch the state.
    return state;
}

void AddLoader(State& state, std::type_index type, std::vector<std::string> extensions, LoadFunc load) {
    state.Loaders.emplace(type, Loader{std::move(extensions), std::move(load)});
}

void AddBuiltInLoaders(State& state) {
    AddLoader(state, typeid(TextAsset), {".txt", ".json", ".csv", ".bytes", ".xml", ".yaml", ".html", ".htm"},
              [](std::span<const uint8_t> bytes, std::string&) -> AnyPtr {
                  auto asset = std::make_shared<TextAsset>();
                  // Copies by length, so zero bytes inside a .bytes file are kept.
                  asset->Text.assign(reinterpret_cast<const char*>(bytes.data()), bytes.size());
                  return asset;
              });
    AddLoader(state, typeid(Json), {".json"}, [](std::span<const uint8_t> bytes, std::string& error) -> AnyPtr {
        try {
            return std::make_shared<Json>(
                ParseJson(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), "Resources"));
        } catch (const JsonError& e) {
            error = e.what();
            return nullptr;
        }
    });
    AddLoader(state, typeid(ImageData), {".png", ".jpg", ".jpeg", ".tga", ".bmp", ".gif", ".psd"},
              [](std::span<const uint8_t> bytes, std::string& error) -> AnyPtr {
                  // stb_image takes the length as an int, so a larger size must be turned away
                  // before the cast below.
                  if (bytes.size() > static_cast<size_t>(INT32_MAX)) {
                      error = "file too large";
                      return nullptr;
                  }
                  int width = 0, height = 0, channels = 0;
                  // The final 4 asks for RGBA whatever the file holds; `channels` receives the
                  // file's own count and is not used for the size.
                  stbi_uc* pixels = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height,
                                                          &channels, 4);
                  if (pixels == nullptr) {
                      const char* reason = stbi_failure_reason();
                      error = reason ? reason : "cannot decode the image";
                      return nullptr;
                  }
                  auto image = std::make_shared<ImageData>();
                  image->Width = width;
                  image->Height = height;
                  // Four bytes per pixel: a 2 by 3 image gives 24 bytes. Widening the width first
                  // makes the whole product a size_t rather than an int. The copy must come before
                  // stbi_image_free, since stb_image owns its buffer.
                  image->Pixels.assign(pixels, pixels + static_cast<size_t>(width) * height * 4);
                  stbi_image_free(pixels);
                  return image;
              });
    AddLoader(state, typeid(WavData), {".wav"}, [](std::span<const uint8_t> bytes, std::string& error) -> AnyPtr {
        auto decoded = DecodeWav(bytes, &error);
        if (!decoded) return nullptr;
        return std::make_shared<WavData>(std::move(*decoded));
    });
}

// Worked out anew on each call, not stored. An empty environment variable counts as unset. If the
// link to the executable cannot be read, the result is the relative "content", which depends on
// the working directory.
std::filesystem::path DefaultContentDirectory() {
    if (const char* dir = std::getenv("CRITTERHOLD_CONTENT_DIR"); dir && *dir) return dir;
    std::error_code error;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return "content";
    return exe.parent_path() / "content";
}

std::filesystem::path ContentDirectoryLocked(State& state) {
    return state.ContentDirectory ? *state.ContentDirectory : DefaultContentDirectory();
}

// JSON content (settings, levels) has a tighter cap than images and sounds.
size_t ReadCapFor(const std::filesystem::path& file) {
    return file.extension() == ".json" ? ReadLimits::SettingsFileBytes : ReadLimits::ContentFileBytes;
}

// Loads `path` (already normal) as the given type; logs and gives nothing when it cannot.
AnyPtr LoadLocked(State& state, std::type_index type, const std::string& typeName, const std::string& path) {
    Key key{type, path};
    if (auto cached = state.Cache.find(key); cached != state.Cache.end()) return cached->second;

    if (auto registered = state.Registered.find(path); registered != state.Registered.end()) {
        Registration& entry = registered->second;
        // Stops here rather than falling through to the files: a registration hides a file of the
        // same path even when the types differ.
        if (entry.Type != type) {
            Log::Error("Resource \"" + path + "\" is a " + entry.TypeName + ", not a " + typeName);
            return nullptr;
        }
        AnyPtr asset = entry.Asset;
        if (!asset && entry.Factory) {
            // A copy, because a factory that registers its own path again would replace the entry
            // and destroy the function while it runs. `entry` is not used after the call for the
            // same reason.
            FactoryFunc factory = entry.Factory; // the factory may register or load other paths
            try {
                asset = factory();
            } catch (const std::exception& e) {
                Log::Error("Cannot build resource \"" + path + "\": " + e.what());
                return nullptr;
            }
        }
        if (!asset) {
            Log::Error("Cannot build resource \"" + path + "\"");
            return nullptr;
        }
        // A built asset is kept in the cache and not in the registration, so unloading it makes
        // the factory run again.
        state.Cache[key] = asset;
        return asset;
    }

    auto [begin, end] = state.Loaders.equal_range(type);
    if (begin == end) {
        Log::Error("Resource \"" + path + "\": no loader for " + typeName);
        return nullptr;
    }
    const std::filesystem::path root = ContentDirectoryLocked(state);
    // Includes the dot, and is empty when the last part of the path has none. The comparisons with
    // it are exact, so ".PNG" does not match ".png".
    const std::string extension = std::filesystem::path(path).extension().string();
    // "Hats/Cap.png" and "Hats/Cap" name one asset: cache it under the path without its extension.
    for (auto it = begin; it != end && !extension.empty(); ++it) {
        for (const auto& ext : it->second.Extensions) {
            if (ext != extension) continue;
            // For "Hats/Cap.png" this keeps 12 - 4 = 8 characters, "Hats/Cap". `path` itself is
            // unchanged, since the file search still needs the full name.
            key.Path = path.substr(0, path.size() - extension.size());
            if (auto cached = state.Cache.find(key); cached != state.Cache.end()) return cached->second;
        }
    }
    for (auto it = begin; it != end; ++it) {
        std::vector<std::filesystem::path> candidates;
        // The path as written goes first if it already ends in an extension of this loader. Then
        // each extension is appended: "Hats/Cap" tries Hats/Cap.png, Hats/Cap.jpg and so on, and a
        // name with a dot in it, such as "Level.1", still finds Level.1.png.
        for (const auto& ext : it->second.Extensions)
            if (!extension.empty() && ext == extension) candidates.push_back(root / path);
        for (const auto& ext : it->second.Extensions) candidates.push_back(root / (path + ext));
        for (const auto& file : candidates) {
            std::string bytes;
            const size_t cap = ReadCapFor(file);
            const FileReadResult read = ReadRegularFile(file.string(), bytes, cap);
            // Only a missing file moves the search on. The first candidate that exists settles the
            // result: if it cannot be read or decoded, the load fails and later extensions are not
            // tried.
            if (read.Status == FileReadStatus::Missing) continue;
            std::string error;
            AnyPtr asset;
            if (read.Ok()) {
                LoadFunc load = it->second.Load;
                // An exception from a loader ends as a logged error, the same as an empty result
                // with a reason.
                try {
                    asset = load(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()),
                                 error);
                } catch (const std::exception& e) {
                    error = e.what();
                }
            } else {
                error = read.Describe(cap);
            }
            if (!asset) {
                Log::Error("Cannot load resource \"" + path + "\" from \"" + file.string() + "\": " +
                           (error.empty() ? std::string("unknown error") : error));
                return nullptr;
            }
            state.Cache[key] = asset;
            return asset;
        }
    }
    Log::Error("Resource not found: \"" + path + "\" (" + typeName + ") in \"" + root.string() + "\"");
    return nullptr;
}

// An asset or a factory registered in code takes the path over from whatever was loaded or
// registered there before.
void StoreRegistration(std::string_view path, Registration registration) {
    std::string normal = Resources::NormalizePath(path);
    if (normal.empty()) {
        Log::Error("Resource path refused: \"" + std::string(path) + "\"");
        return;
    }
    auto& state = GetState();
    std::lock_guard lock(state.Mutex);
    // Runs under the same lock as the replacement, so no other thread can cache the old asset
    // again in between. It drops the path for every type, since a registration covers them all.
    Resources::Unload(normal);
    state.Registered.insert_or_assign(normal, std::move(registration));
}

} // namespace

// The demangled name comes from malloc, so it is copied into the string before it is freed. If
// demangling fails, the raw name is used; freeing null does nothing.
std::string TypeName(const std::type_info& type) {
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string result = status == 0 && name ? name : type.name();
    std::free(name);
    return result;
}

// The mutex is held for the whole load, including file reading and decoding, so two threads asking
// for one asset do not both build it.
AnyPtr Load(std::type_index type, const std::string& typeName, std::string_view path) {
    std::string normal = Resources::NormalizePath(path);
    if (normal.empty()) {
        Log::Error("Resource path refused: \"" + std::string(path) + "\" (it must stay inside the content folder)");
        return nullptr;
    }
    auto& state = GetState();
    std::lock_guard lock(state.Mutex);
    return LoadLocked(state, type, typeName, normal);
}

void Register(std::type_index type, const std::string& typeName, std::string_view path, AnyPtr asset) {
    StoreRegistration(path, Registration{type, typeName, std::move(asset), nullptr});
}

void RegisterFactory(std::type_index type, const std::string& typeName, std::string_view path, FactoryFunc factory) {
    StoreRegistration(path, Registration{type, typeName, nullptr, std::move(factory)});
}

void RegisterLoader(std::type_index type, std::vector<std::string> extensions, LoadFunc load) {
    auto& state = GetState();
    std::lock_guard lock(state.Mutex);
    AddLoader(state, type, std::move(extensions), std::move(load));
}

// Runs the pump in the AsyncLoads phase of the runtime that owns it.
class AsyncLoadSystem {
public:
    explicit AsyncLoadSystem(SystemRegistry& registry) {
        registry.Register(FramePhase::AsyncLoads, "Resources async loads", [] { Resources::PumpAsync(); });
    }
};

// Adds the pump at most once per runtime. Without a current runtime it does nothing, and the
// requests stay queued until the startup hook calls it again or code pumps by hand.
void EnsurePumpInCurrentRuntime() {
    World* world = World::TryCurrent();
    if (world == nullptr) return;
    SystemRegistry& systems = world->Systems();
    if (systems.Get<AsyncLoadSystem>() == nullptr) systems.Add<AsyncLoadSystem>(systems);
}

// In a runtime, a request made on frame 10 is left alone by a pump on frame 10 and is ready on
// frame 11. The stored world is compared as an address and not dereferenced, because that runtime
// may be gone.
bool AsyncAccess::Ready(const ResourceRequestBase& request, const void* world, int64_t frame, int64_t pumps) {
    // Inside a runtime: made on an earlier frame (or under a runtime that is gone).
    if (world != nullptr) return request._world != world || request._frame < frame;
    // PumpAsync raises the count after this test. A request stamped 3 meets 3 at the next pump and
    // waits, then meets 4 at the one after and is ready.
    return request._pump < pumps;
}

// The asset is stored before Complete, so whoever reacts to completion can read it. A failed load
// completes too, with an empty asset.
void AsyncAccess::Finish(ResourceRequestBase& request) {
    request._asset = Load(request._type, request._typeName, request._path);
    request.Complete();
}

// The path is not checked here; a refused one is reported when the request is finished. The stamps
// must be set before the move into the queue, which empties `request`.
void AsyncAccess::Enqueue(std::shared_ptr<ResourceRequestBase> request) {
    auto& state = GetState();
    std::lock_guard lock(state.Mutex);
    request->_world = World::TryCurrent();
    request->_frame = Time::FrameCount();
    request->_pump = state.Pumps;
    state.Pending.push_back(std::move(request));
    EnsurePumpInCurrentRuntime();
}

bool UnloadAsset(const void* asset) {
    if (asset == nullptr) return false;
    auto& state = GetState();
    std::lock_guard lock(state.Mutex);
    bool found = false;
    // Goes on after a match, as one asset may be cached under several paths or types. An asset
    // registered in code stays registered and can be loaded again.
    for (auto it = state.Cache.begin(); it != state.Cache.end();) {
        if (it->second.get() == asset) {
            it = state.Cache.erase(it);
            found = true;
        } else {
            ++it;
        }
    }
    return found;
}

} // namespace ResourcesDetail

using namespace ResourcesDetail;

void Resources::SetContentDirectory(std::filesystem::path directory) {
    auto& state = GetState();
    std::lock_guard lock(state.Mutex);
    state.ContentDirectory = std::move(directory);
    // Cached files came from the old folder. Registered assets leave the cache too, but their
    // registrations remain.
    state.Cache.clear();
}

std::filesystem::path Resources::ContentDirectory() {
    auto& state = GetState();
    std::lock_guard lock(state.Mutex);
    return ContentDirectoryLocked(state);
}

// Splits at both slashes and joins the parts that count, so "Hats\\./Cap/" becomes "Hats/Cap". Any
// ".." part refuses the whole path, even in "a/../b". A path with nothing left, such as ".", also
// comes out empty and is treated as refused.
std::string Resources::NormalizePath(std::string_view path) {
    std::string out;
    size_t i = 0;
    if (path.empty() || path.front() == '/' || path.front() == '\\') return {};
    // `i` may equal the size, after a trailing slash; the part is then empty and the loop ends on
    // the next test.
    while (i <= path.size()) {
        size_t end = path.find_first_of("/\\", i);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(i, end - i);
        if (part == "..") return {};
        // C file calls end a name at a zero byte, so the file opened would differ from the path
        // checked and cached.
        if (part.find('\0') != std::string_view::npos) return {};
        if (!part.empty() && part != ".") {
            if (!out.empty()) out.push_back('/');
            out.append(part);
        }
        i = end + 1;
    }
    // "C:..." style drive paths are absolute elsewhere; refuse them here too.
    if (out.size() >= 2 && out[1] == ':') return {};
    return out;
}

void Resources::Unregister(std::string_view path) {
    std::string normal = NormalizePath(path);
    auto& state = GetState();
    std::lock_guard lock(state.Mutex);
    state.Registered.erase(normal);
    Unload(normal);
}

bool Resources::Unload(std::string_view path) {
    std::string normal = NormalizePath(path);
    auto& state = GetState();
    std::lock_guard lock(state.Mutex);
    const std::string extension = std::filesystem::path(normal).extension().string();
    const std::string stem = normal.substr(0, normal.size() - extension.size());
    bool found = false;
    for (auto it = state.Cache.begin(); it != state.Cache.end();) {
        // "Hats/Cap.png" also drops "Hats/Cap", the key its load was cached under. In the other
        // direction, "Hats/Cap" does not drop an entry whose key includes the extension.
        if (it->first.Path == normal || it->first.Path == stem) {
            it = state.Cache.erase(it);
            found = true;
        } else {
            ++it;
        }
    }
    return found;
}

void Resources::UnloadAll() {
    auto& state = GetState();
    std::lock_guard lock(state.Mutex);
    state.Cache.clear();
}

void Resources::PumpAsync() {
    auto& state = GetState();
    // Ready requests move to this local list and are finished after the lock is released.
    // Completing one may run code that queues new requests, which would otherwise change the list
    // being walked. Requests finish in the order they were made.
    std::vector<std::shared_ptr<ResourceRequestBase>> ready;
    {
        std::lock_guard lock(state.Mutex);
        const void* world = World::TryCurrent();
        const int64_t frame = Time::FrameCount();
        auto& pending = state.Pending;
        for (auto it = pending.begin(); it != pending.end();) {
            if (AsyncAccess::Ready(**it, world, frame, state.Pumps)) {
                ready.push_back(*it);
                it = pending.erase(it);
            } else {
                ++it;
            }
        }
        ++state.Pumps;
    }
    for (auto& request : ready) AsyncAccess::Finish(*request);
}

size_t Resources::PendingRequests() {
    auto& state = GetState();
    std::lock_guard lock(state.Mutex);
    return state.Pending.size();
}

// The pump count and the flag for the built-in loaders are kept; clearing the flag would add those
// loaders a second time.
void Resources::Reset() {
    auto& state = GetState();
    std::lock_guard lock(state.Mutex);
    state.ContentDirectory.reset();
    state.Cache.clear();
    state.Registered.clear();
    state.Pending.clear();
}

} // namespace Engine
