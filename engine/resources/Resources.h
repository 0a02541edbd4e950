#pragma once

#include "engine/resources/Assets.h"
#include "engine/routines/AsyncOperation.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace Engine {

class ResourceRequestBase;

namespace ResourcesDetail {
struct AsyncAccess;

using AnyPtr = std::shared_ptr<void>;
using LoadFunc = std::function<AnyPtr(std::span<const uint8_t> bytes, std::string& error)>;
using FactoryFunc = std::function<AnyPtr()>;

std::string TypeName(const std::type_info& type);
AnyPtr Load(std::type_index type, const std::string& typeName, std::string_view path);
void Register(std::type_index type, const std::string& typeName, std::string_view path, AnyPtr asset);
void RegisterFactory(std::type_index type, const std::string& typeName, std::string_view path, FactoryFunc factory);
void RegisterLoader(std::type_index type, std::vector<std::string> extensions, LoadFunc load);
bool UnloadAsset(const void* asset);

} // namespace ResourcesDetail

// An asynchronous load: it completes on a later frame than the one that asked, in the frame's
// AsyncLoads phase, before frame routines resume (so a routine that co_awaits it, or polls
// IsDone, goes on in that same frame). Asset() is empty until then, and after a failed load.
class ResourceRequestBase : public AsyncOperation {
public:
    ResourceRequestBase(std::type_index type, std::string typeName, std::string path)
        : _type(type), _typeName(std::move(typeName)), _path(std::move(path)) {}
    const std::string& Path() const { return _path; }

private:
    friend struct ResourcesDetail::AsyncAccess;
    std::type_index _type;
    std::string _typeName;
    std::string _path;
    const void* _world = nullptr;
    int64_t _frame = 0;
    int64_t _pump = 0;

protected:
    ResourcesDetail::AnyPtr _asset;
};

template <typename T>
class ResourceRequest : public ResourceRequestBase {
public:
    using ResourceRequestBase::ResourceRequestBase;
    std::shared_ptr<T> Asset() const { return std::static_pointer_cast<T>(_asset); }
};

namespace ResourcesDetail {
struct AsyncAccess {
    static void Enqueue(std::shared_ptr<ResourceRequestBase> request);
    static bool Ready(const ResourceRequestBase& request, const void* world, int64_t frame, int64_t pumps);
    static void Finish(ResourceRequestBase& request);
};
} // namespace ResourcesDetail

// Assets by path, from the content folder or built in code. A path is relative to the content
// folder, written with "/" and without its extension ("Hats/Cap" finds Hats/Cap.png for an
// image); a path with the extension works too. Absolute paths and ".." are refused. Assets built
// in code register under a path and load through the same calls as files. A loaded asset stays
// cached until unloaded. A missing or broken resource logs an error naming the path and gives
// an empty pointer. Main thread.
//
// Built-in types: TextAsset (.txt .json .csv .bytes .xml .yaml .html .htm), Json (.json),
// ImageData (.png .jpg .jpeg .tga .bmp .gif .psd), WavData (.wav). Other engine areas add
// their own types with RegisterLoader.
class Resources {
public:
    // The content folder: set here (the --content-dir switch), else $CRITTERHOLD_CONTENT_DIR,
    // else content/ beside the executable.
    static void SetContentDirectory(std::filesystem::path directory);
    static std::filesystem::path ContentDirectory();

    template <typename T>
    static std::shared_ptr<T> Load(std::string_view path) {
        return std::static_pointer_cast<T>(ResourcesDetail::Load(typeid(T), ResourcesDetail::TypeName(typeid(T)), path));
    }

    template <typename T>
    static std::shared_ptr<ResourceRequest<T>> LoadAsync(std::string_view path) {
        auto request =
            std::make_shared<ResourceRequest<T>>(typeid(T), ResourcesDetail::TypeName(typeid(T)), std::string(path));
        ResourcesDetail::AsyncAccess::Enqueue(request);
        return request;
    }

    // An asset built in code, under a path; replaces an earlier registration of that path.
    template <typename T>
    static void Register(std::string_view path, std::shared_ptr<T> asset) {
        ResourcesDetail::Register(typeid(T), ResourcesDetail::TypeName(typeid(T)), path, std::move(asset));
    }

    // An asset built in code on its first load (and again after it is unloaded).
    template <typename T>
    static void RegisterFactory(std::string_view path, std::function<std::shared_ptr<T>()> factory) {
        ResourcesDetail::RegisterFactory(typeid(T), ResourcesDetail::TypeName(typeid(T)), path,
                                         [factory = std::move(factory)]() -> ResourcesDetail::AnyPtr { return factory(); });
    }

    // How files become a T: tried for each extension in order. The function gives the asset,
    // or nothing and the reason in `error`.
    template <typename T>
    static void RegisterLoader(std::vector<std::string> extensions,
                               std::function<std::shared_ptr<T>(std::span<const uint8_t>, std::string& error)> load) {
        ResourcesDetail::RegisterLoader(
            typeid(T), std::move(extensions),
            [load = std::move(load)](std::span<const uint8_t> bytes, std::string& error) -> ResourcesDetail::AnyPtr {
                return load(bytes, error);
            });
    }

    static void Unregister(std::string_view path);
    // Drops the cached assets of a path (holders keep theirs); true when one was cached.
    static bool Unload(std::string_view path);
    template <typename T>
    static bool UnloadAsset(const std::shared_ptr<T>& asset) {
        return ResourcesDetail::UnloadAsset(asset.get());
    }
    static void UnloadAll();

    // The frame's async phase: completes the requests made on earlier frames. A running
    // runtime calls it in its AsyncLoads phase (registered with the first request); code without
    // a runtime calls it once per step, and a request then completes at the pump after the next.
    static void PumpAsync();
    static size_t PendingRequests();

    // The path in its normal form ("a/b"), or empty when it is refused.
    static std::string NormalizePath(std::string_view path);

    // Back to a fresh state: no cache, registered assets, pending requests or content folder
    // override (tests). Loaders stay: they are code, not state.
    static void Reset();
};

} // namespace Engine
