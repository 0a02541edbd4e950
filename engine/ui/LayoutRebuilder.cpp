#include "engine/ui/LayoutRebuilder.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace Engine {

namespace {
void Rebuild(GameObject& object) {
    if (!object.ActiveInHierarchy()) return;
    for (auto* fitter : object.GetComponents<ContentSizeFitter>())
        if (fitter->IsEnabled()) fitter->SetLayout();
    for (auto* group : object.GetComponents<LayoutGroup>())
        if (group->IsEnabled()) group->SetLayout();
    for (auto& child : object.Children()) Rebuild(*child);
}
} // namespace

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
    if (auto* ui = UiSystem::TryCurrent()) ui->MarkLayout(rect);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) { RebuildTree(rect); }

void LayoutRebuilder::RebuildTree(RectTransform& root) { Rebuild(root.GetGameObject()); }

void LayoutRebuilder::ClearMarks() {
    if (auto* ui = UiSystem::TryCurrent()) ui->ClearLayoutMarks();
}

bool LayoutRebuilder::HasMarks() {
    auto* ui = UiSystem::TryCurrent();
    return ui && ui->HasLayoutMarks();
}

} // namespace Engine
