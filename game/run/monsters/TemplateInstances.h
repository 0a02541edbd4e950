#pragma once

#include <string>

namespace Engine {
class GameObject;
class Transform;
} // namespace Engine

namespace Game {

// Templates are kept inactive so that nothing in them runs; an instance of one is a live object
// like any other: active, named as the template, under the parent at the template's own local
// placement.
Engine::GameObject* InstantiateTemplate(const Engine::GameObject& original, Engine::Transform& parent, bool active = true);

// The template object registered under a name (ObjectTemplates), built on first use and cached
// by the resources; null (and the resources' error line) when nothing is registered there.
Engine::GameObject* FindTemplate(const std::string& name);

} // namespace Game
