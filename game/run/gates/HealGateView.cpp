#include "game/run/gates/HealGateView.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"

namespace Game {

void HealGateView::OnTriggerEnter(Engine::Collider& other) {
    if (other.GetGameObject().CompareTag("Hero")) Passed.Invoke();
}

} // namespace Game
