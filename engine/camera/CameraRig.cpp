/*
 * Keeps the lists of virtual cameras, brains and running impulses, and steps the brains from two
 * frame phases. A step calls ManualUpdate on the brains of that phase, which come back to the rig
 * for HighestPriority and ImpulseOffset. Cameras and brains are held by handle, so a destroyed one
 * reads as null and is skipped until the next Add or Remove of its kind drops it.
 */
#include "engine/camera/CameraRig.h"

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/scene/SystemRegistry.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <numbers>

namespace Engine {

CameraRig::CameraRig() : _registry(&SystemRegistry::Current()) {
    _lateStep = _registry->Register(FramePhase::CameraRig, "Camera rig", [this] { StepBrains(false); });
    _fixedStep = _registry->Register(FramePhase::FixedStepLate, "Camera rig (fixed step)", [this] { StepBrains(true); });
}

CameraRig::~CameraRig() {
    // Both steps capture this, so they must go before the rig does; the stored pointer reaches the
    // registry they were added to.
    _registry->Unregister(_lateStep);
    _registry->Unregister(_fixedStep);
}

CameraRig& CameraRig::Current() { return SystemRegistry::Current().GetOrAdd<CameraRig>(); }

uint64_t CameraRig::Add(VirtualCamera& camera) {
    // Removing first prevents a double entry and gives a camera that is enabled again a fresh,
    // higher order.
    Remove(camera);
    uint64_t order = _nextActivation++;
    _cameras.push_back({Handle<VirtualCamera>(&camera), order});
    return order;
}

void CameraRig::Remove(VirtualCamera& camera) {
    std::erase_if(_cameras, [&](const CameraEntry& e) { return !e.Camera || e.Camera.Get() == &camera; });
}

VirtualCamera* CameraRig::HighestPriority() const {
    VirtualCamera* best = nullptr;
    uint64_t bestOrder = 0;
    for (const auto& entry : _cameras) {
        VirtualCamera* camera = entry.Camera.Get();
        if (!camera || !camera->IsActiveAndEnabled()) continue;
        // Priority decides first, then the later activation: of priority 10 with orders 3 and 5
        // the camera of order 5 wins, but priority 11 with order 1 beats both.
        if (!best || camera->Priority > best->Priority || (camera->Priority == best->Priority && entry.Order > bestOrder)) {
            best = camera;
            bestOrder = entry.Order;
        }
    }
    return best;
}

std::vector<VirtualCamera*> CameraRig::Cameras() const {
    std::vector<VirtualCamera*> out;
    for (const auto& entry : _cameras)
        if (VirtualCamera* camera = entry.Camera.Get()) out.push_back(camera);
    return out;
}

bool CameraRig::IsLive(const VirtualCamera& camera) const {
    for (const auto& handle : _brains)
        if (CameraBrain* brain = handle.Get(); brain && brain->ActiveVirtualCamera() == &camera) return true;
    return false;
}

void CameraRig::Add(CameraBrain& brain) {
    Remove(brain);
    _brains.emplace_back(&brain);
}

void CameraRig::Remove(CameraBrain& brain) {
    std::erase_if(_brains, [&](const Handle<CameraBrain>& b) { return !b || b.Get() == &brain; });
}

void CameraRig::StepBrains(bool fixedStep) {
    // A copy, since a brain's listeners may enable or disable brains; kept between steps so
    // that once warm a step allocates nothing.
    _stepping.assign(_brains.begin(), _brains.end());
    for (const auto& handle : _stepping) {
        CameraBrain* brain = handle.Get();
        if (!brain || !brain->IsActiveAndEnabled()) continue;
        // Each brain belongs to one of the two phases, so it is not updated twice in a frame that
        // runs both.
        if ((brain->UpdateMethod == CameraUpdateMethod::FixedUpdate) != fixedStep) continue;
        brain->ManualUpdate(brain->IgnoreTimeScale ? Time::UnscaledDeltaTime() : Time::DeltaTime());
    }
}

void CameraRig::AddImpulse(Impulse impulse) { _impulses.push_back(std::move(impulse)); }

// An impulse's start and its later age must be read from the same clock, so both go through here
// with the definition's IgnoreTimeScale.
double CameraRig::Now(bool unscaled) { return unscaled ? Time::UnscaledTimeAsDouble() : Time::GameTimeAsDouble(); }

Vector3 CameraRig::ImpulseOffset() {
    // Ended impulses are dropped here, on demand, and not by a step of their own.
    std::erase_if(_impulses, [](const Impulse& i) { return i.IsOver(Now(i.Definition.IgnoreTimeScale)); });
    Vector3 sum(0.0f);
    for (const Impulse& impulse : _impulses) sum += impulse.Offset(Now(impulse.Definition.IgnoreTimeScale));
    return sum;
}

Vector3 CameraRig::NextPhases() {
    std::uniform_real_distribution<float> phase(0.0f, 2.0f * std::numbers::pi_v<float>);
    // Drawn one after another, so a given generator state yields the same x, y and z.
    float x = phase(_random), y = phase(_random), z = phase(_random);
    return {x, y, z};
}

} // namespace Engine
