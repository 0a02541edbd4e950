#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/ScratchPool.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace Engine {

namespace {
template <class T>
typename ScratchPool<T>::Lease Scratch() {
    static ScratchPool<T> pool;
    return pool.Take();
}

void Rebuild(GameObject& object) {
    if (!object.ActiveInHierarchy()) return;
    // The first component of each type found before any layout runs: layouts only move and size
    // rectangles, they add no components, but they are user code all the same.
    if (object.GetComponent<ContentSizeFitter>()) {
        auto fitters = Scratch<ContentSizeFitter*>();
        object.GetComponents(*fitters);
        for (auto* fitter : *fitters)
            if (fitter->IsEnabled()) fitter->SetLayout();
    }
    if (object.GetComponent<LayoutGroup>()) {
        auto groups = Scratch<LayoutGroup*>();
        object.GetComponents(*groups);
        for (auto* group : *groups)
            if (group->IsEnabled()) group->SetLayout();
    }
    for (size_t i = 0; i < object.Children().size(); ++i) Rebuild(*object.Children()[i]);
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
