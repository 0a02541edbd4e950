/*
 * Keeps a copy of the latest frame and a bounded log of effect calls, so both can be queried after
 * the caller's frame is gone. Render refreshes the copy, and the Find methods search it by object
 * name, so their pointers hold only until the next Render. Effect and capture requests both end in
 * RecordEffect, which hands out slots from a fixed pool.
 */
#include "engine/render/NullRenderBackend.h"

#include <algorithm>

namespace Engine {

void NullRenderBackend::Render(const RenderFrame& frame) {
    ++_frames;
    _last.CopyKeeping(frame);
    if (frame.Overlay) _overlay = *frame.Overlay;
    else _overlay.Clear();
    // The frame refers to its overlay by pointer, so the copy must point at the member, not at the
    // caller's list.
    _last.Overlay = &_overlay;
    if (_keepHistory) {
        _history.push_back(_last);
        // The next Render overwrites _overlay, so an older frame that kept the pointer would show
        // a newer overlay.
        _history.back().Overlay = nullptr;
    }
}

bool NullRenderBackend::Capture(const std::string& path) {
    _captures.push_back(path);
    RecordEffect("Capture", {}, path);
    return false;
}

void NullRenderBackend::RecordEffect(std::string_view kind, std::string_view objectName, std::string_view detail) {
    if (_effects.empty()) {
        // Every slot at once, on the first call: the log allocates nothing after it (names and
        // details up to the reserved length, as a rule they are).
        constexpr size_t Reserved = 48;
        _effects.resize(EffectLogCapacity);
        for (EffectCall& slot : _effects) {
            slot.ObjectName.reserve(Reserved);
            slot.Detail.reserve(Reserved);
        }
    }
    if (_effectCount == EffectLogCapacity) {
        // Full: forget the older half. Rotating swaps the entries, so every slot keeps its storage.
        std::rotate(_effects.begin(), _effects.begin() + EffectLogCapacity / 2, _effects.end());
        // With 512 slots, entries 256 to 511 have moved to 0 to 255 and the count drops to 256, so
        // the next call overwrites slot 256.
        _effectCount -= EffectLogCapacity / 2;
    }
    EffectCall& call = _effects[_effectCount++];
    call.Kind.assign(kind);
    call.ObjectName.assign(objectName);
    call.Detail.assign(detail);
}

namespace {
template <class T>
const T* FindByName(const std::vector<T>& items, std::string_view name) {
    // When several items share a name, the first one submitted wins.
    for (auto& item : items)
        if (item.ObjectName == name) return &item;
    return nullptr;
}
} // namespace

const MeshDrawItem* NullRenderBackend::FindMesh(std::string_view objectName) const { return FindByName(_last.Meshes, objectName); }
const TextDrawItem* NullRenderBackend::FindText(std::string_view objectName) const { return FindByName(_last.Texts, objectName); }
const ParticleDrawItem* NullRenderBackend::FindParticles(std::string_view objectName) const {
    return FindByName(_last.Particles, objectName);
}
const LineDrawItem* NullRenderBackend::FindLine(std::string_view objectName) const { return FindByName(_last.Lines, objectName); }
const SpriteDrawItem* NullRenderBackend::FindSprite(std::string_view objectName) const {
    return FindByName(_last.Sprites, objectName);
}

// An empty objectName matches every object, so only the kind is compared.
size_t NullRenderBackend::CountEffects(std::string_view kind, std::string_view objectName) const {
    size_t n = 0;
    for (auto& e : Effects())
        if (e.Kind == kind && (objectName.empty() || e.ObjectName == objectName)) ++n;
    return n;
}

} // namespace Engine
