/*
 * Lays out a grid of monster rigs and keeps each rig playing its clips in turn.
 * BuildMonsterGallery builds three sizes per monster, places them in a cell, and gives each rig
 * root a MonsterClipCycler through SetClips. From then on Update counts down the time left, and
 * PlayNext starts the next clip and sets a new countdown from its length and wrap mode. A cycler
 * without a player or clips does nothing.
 */
#include "game/content/monsters/MonsterGallery.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/content/monsters/MonsterLooks.h"
#include "game/content/monsters/MonsterRig.h"

#include <algorithm>

namespace Game {

void MonsterClipCycler::SetClips(Engine::ClipPlayer& player, std::vector<std::shared_ptr<Engine::AnimationClip>> clips) {
    _player = Engine::Handle<Engine::ClipPlayer>(&player);
    _clips = std::move(clips);
    for (const auto& clip : _clips) player.AddClip(clip);
    _next = 0;
    // No time left makes the next Update start the first clip at once.
    _left = 0.0f;
}

void MonsterClipCycler::PlayNext() {
    Engine::ClipPlayer* player = _player.Get();
    if (!player || _clips.empty()) return;
    const auto& clip = _clips[_next];
    _next = (_next + 1) % _clips.size();
    player->Play(clip->Name(), 0.15f);
    _current = clip->Name();
    switch (clip->Wrap()) {
    case Engine::WrapMode::Loop: _left = 2.0f * clip->Length(); break;
    case Engine::WrapMode::ClampForever: _left = clip->Length() + 0.5f; break;
    case Engine::WrapMode::Once: _left = clip->Length(); break;
    }
}

void MonsterClipCycler::Update() {
    _left -= Engine::Time::DeltaTime();
    if (_left <= 0.0f) PlayNext();
}

// A copied handle would still drive the original's player, so the map swaps in the clone's.
void MonsterClipCycler::OnCloned(const Engine::CloneMap& map) { _player = map.Remap(_player); }

MonsterGallery BuildMonsterGallery(Engine::Transform* parent, int columns) {
    // At least one column, since the cell index is divided by it.
    columns = std::max(1, columns);
    MonsterGallery gallery;
    gallery.Root = Engine::GameObject::Create("MonsterGallery", parent);
    const float cellWidth = 4.4f, cellHeight = 2.4f;
    int index = 0;
    bool first = true;
    for (MonsterType type : EnumMembers<MonsterType>()) {
        if (!FindMonsterLook(type)) continue;
        Engine::GameObject* cell = Engine::GameObject::Create(ToString(type), &gallery.Root->GetTransform());
        // With 6 columns, index 7 is column 1 of row 1, so the cell sits at x 4.4, y -2.4.
        cell->GetTransform().SetLocalPosition({(index % columns) * cellWidth, -(index / columns) * cellHeight, 0.0f});
        gallery.Cells.push_back(cell);
        float x = 0.0f;
        for (MonsterSize size : {MonsterSize::Small, MonsterSize::Medium, MonsterSize::Large}) {
            MonsterRig rig = BuildMonsterRig(type, size, &cell->GetTransform());
            // Each rig takes a slot of twice `half` plus a 0.15 gap, so a wider collider gets more
            // room: a radius of 0.5 gives 1.6 + 0.15 = 1.75.
            const float half = rig.ColliderRadius * 1.6f;
            x += half;
            rig.Root->GetTransform().SetLocalPosition({x, 0.0f, 0.0f});
            rig.Root->GetTransform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
            x += half + 0.15f;
            std::vector<std::shared_ptr<Engine::AnimationClip>> clips;
            for (MonsterAnimationType animation : EnumMembers<MonsterAnimationType>())
                clips.push_back(BuildMonsterClip(type, size, animation));
            rig.Root->AddComponent<MonsterClipCycler>()->SetClips(*rig.ClipPlayer, std::move(clips));
            const Engine::Bounds b = rig.Renderer->WorldBounds();
            // Starts from the first rig's box, read after placing, so the default Area isn't
            // included.
            if (first) gallery.Area = b, first = false;
            else gallery.Area.Encapsulate(b.Min()), gallery.Area.Encapsulate(b.Max());
        }
        ++index;
    }
    return gallery;
}

} // namespace Game
