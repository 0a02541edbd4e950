#include "game/run/avatars/MonstersAvatarsLayoutView.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

namespace Game {

void MonstersAvatarsLayoutView::Show() { GetGameObject().SetActive(true); }

void MonstersAvatarsLayoutView::Redraw() {
    Engine::Transform& row = GetTransform();
    int shown = 0;
    for (int i = 0; i < row.ChildCount(); ++i) {
        Engine::Transform* child = row.GetChild(i);
        if (!child->GetGameObject().ActiveSelf()) continue;
        const Engine::Vector2 position(_spacing * static_cast<float>(shown++), 0.0f);
        if (auto* rect = child->GetGameObject().GetComponent<Engine::RectTransform>()) rect->SetAnchoredPosition(position);
        else child->SetLocalPosition({position.x, position.y, 0.0f});
    }
}

} // namespace Game
