#pragma once

#include "engine/reflect/Reflect.h"

#include <memory>
#include <string>

namespace Engine {
struct Sprite;
}

namespace Game {

class ILoadableAsset;

// Characters given as the prize of a feature (by the feature's name: "Words", "Tournament",
// "Missions"). A feature asks here first and gives a hat when no character is available.
class ICharacterSkinProvider {
public:
    virtual ~ICharacterSkinProvider() = default;
    virtual void Initialize() = 0;
    virtual bool HasAvailableSkins(const std::string& featureName) const = 0;
    // The icon of the feature's next character; null when there is none.
    virtual ILoadableAsset* GetLoadableSprite(const std::string& featureName) const = 0;
    virtual std::shared_ptr<Engine::Sprite> GetSkinSprite(const std::string& featureName) const = 0;
    // Makes the feature's next character the active one.
    virtual void ClaimSkin(const std::string& featureName) = 0;
};
REFLECT_INTERFACE(ICharacterSkinProvider);

// The provider while super-heroes are off: it never has a character to give.
class CharacterFakeSkinProvider : public ICharacterSkinProvider {
public:
    CharacterFakeSkinProvider() = default;
    void Initialize() override {}
    bool HasAvailableSkins(const std::string&) const override { return false; }
    ILoadableAsset* GetLoadableSprite(const std::string&) const override { return nullptr; }
    std::shared_ptr<Engine::Sprite> GetSkinSprite(const std::string&) const override { return nullptr; }
    void ClaimSkin(const std::string&) override {}
};
REFLECT_TYPE(CharacterFakeSkinProvider, Game::ICharacterSkinProvider);

} // namespace Game
