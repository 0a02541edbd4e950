#include "game/shell/assets/ObjectTemplates.h"

#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "game/shell/assets/AssetReference.h"

#include <memory>
#include <string>

namespace Game {

void ObjectTemplates::Register(std::string_view path, Builder builder) {
    const std::string name = AssetReference::AssetNameOf(path);
    Engine::Resources::RegisterFactory<Engine::GameObject>(
        path, [name, builder = std::move(builder)]() -> std::shared_ptr<Engine::GameObject> {
            Engine::GameObject* root = Engine::GameObject::Create(name);
            root->SetActive(false);
            Engine::Object::DontDestroyOnLoad(root);
            builder(*root);
            // The scene owns the object; the asset's last holder destroys it, unless the runtime
            // that made it is gone already.
            return std::shared_ptr<Engine::GameObject>(root, [life = Engine::Handle<Engine::GameObject>(root)](
                                                                 Engine::GameObject*) {
                if (Engine::GameObject* live = life.Get()) Engine::Object::Destroy(live);
            });
        });
}

} // namespace Game
