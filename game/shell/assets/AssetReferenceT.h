#pragma once

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/routines/Waits.h"
#include "game/shell/assets/AssetHolds.h"
#include "game/shell/assets/AssetReference.h"
#include "game/shell/assets/ILoadableAsset.h"

#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>

namespace Game {

namespace AssetsDetail {
std::string ShortTypeName(const std::type_info& type);
// Makes sure the engine knows how to load assets of that type (sprites from images).
void PrepareLoaders(const std::type_info& type);
} // namespace AssetsDetail

// A reference to an asset of the engine type T, loaded from the resources in the background.
// The loaded asset is shared by every reference of the same path; it stays in memory while any
// load of it has not been released.
template <class T>
class AssetReferenceT : public AssetReference, public ILoadableAsset {
public:
    AssetReferenceT() = default;
    explicit AssetReferenceT(std::string guid) : AssetReference(std::move(guid)) {}
    AssetReferenceT(const AssetReferenceT&) = default;
    AssetReferenceT& operator=(const AssetReferenceT&) = default;

    // True when the reference names a path.
    bool IsValid() const override { return !m_AssetPath.empty(); }
    std::type_index GetAssetType() const override { return typeid(T); }

    // Acquires a hold, then loads the asset unless it is in memory (ending at once then). Two
    // loads at the same time share one request. A missing or mistyped asset logs
    // "Failed to load asset reference: <name> at path: <path>." and leaves nothing loaded.
    Engine::Routine LoadAsync() override {
        return Load(Entry(), AssetName(), GetAssetPath().value_or(std::string()));
    }
    // False while a load runs; else whether the asset is in memory.
    bool IsLoaded() const override {
        auto entry = Entry();
        return entry && !entry->Request && entry->Instance;
    }
    // Gives back one hold (nothing when none is held); the last one unloads the asset.
    void Release() override {
        if (auto entry = Entry()) AssetHolds::Release(*entry);
    }
    // The loaded asset; null with the error "Asset reference <name> of type <T> is not loaded."
    std::shared_ptr<T> GetInstance() const {
        auto entry = Entry();
        if (entry && !entry->Request && entry->Instance) return std::static_pointer_cast<T>(entry->Instance);
        Engine::Log::Error("Asset reference " + AssetName() + " of type " + AssetsDetail::ShortTypeName(typeid(T)) +
                           " is not loaded.");
        return nullptr;
    }

private:
    std::shared_ptr<AssetHolds::Entry> Entry() const {
        auto path = GetAssetPath();
        if (!path) return nullptr;
        return AssetHolds::Find(typeid(T), *path);
    }

    // Holds only what it copied: the reference may go away while the load runs.
    static Engine::Routine Load(std::shared_ptr<AssetHolds::Entry> entry, std::string name, std::string path) {
        if (!entry) {
            Engine::Log::Error("Failed to load asset reference: " + name + " at path: " + path + ".");
            co_return;
        }
        ++entry->Holds;
        if (entry->Instance && !entry->Request) co_return;
        if (!entry->Request) {
            AssetsDetail::PrepareLoaders(typeid(T));
            entry->Request = Engine::Resources::LoadAsync<T>(path);
        }
        std::shared_ptr<Engine::ResourceRequestBase> request = entry->Request;
        while (!request->IsDone()) co_await Engine::NextFrame();
        if (entry->Request == request) {
            // The first waiter to see the request done settles it for all.
            entry->Request.reset();
            std::shared_ptr<T> asset = std::static_pointer_cast<Engine::ResourceRequest<T>>(request)->Asset();
            if (!asset) Engine::Log::Error("Failed to load asset reference: " + name + " at path: " + path + ".");
            else if (entry->Holds > 0) entry->Instance = std::move(asset);
            else Engine::Resources::UnloadAsset(asset); // every hold was given back while it loaded
        }
        // A failed load holds nothing.
        if (!entry->Instance && entry->Holds > 0) --entry->Holds;
    }
};

} // namespace Game
