#pragma once

#include "engine/resources/Resources.h"
#include "game/shell/services/factories/ObjectsFactory.h"
#include "game/shell/settings/loading/ContentRef.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Game {

// Loads the template a prefabs-settings field names, registers its view with the objects factory on the given
// layer, and keeps the template's root alive in `held` for as long as the factory clones it. A field that names no
// template, or a template without the view, stops the start-up with the field's name: a level would otherwise
// build with pieces silently missing.
template <class View>
void RegisterTemplate(ObjectsFactory& factory, const TemplateRef& ref, const char* field, ObjectsFactory::Layer layer,
                      std::shared_ptr<std::vector<View*>> list, std::vector<std::shared_ptr<Engine::GameObject>>& held) {
    std::shared_ptr<Engine::GameObject> root = ref.IsSet() ? Engine::Resources::Load<Engine::GameObject>(ref.Name) : nullptr;
    View* view = root ? root->GetComponent<View>() : nullptr;
    if (!view) {
        throw std::runtime_error("PrefabsSettings." + std::string(field) + ": the template \"" + ref.Name + "\" has no " +
                                 Engine::TypeOf<View>().Name());
    }
    held.push_back(std::move(root));
    factory.RegisterFactory(*view, layer, std::move(list));
}

} // namespace Game
