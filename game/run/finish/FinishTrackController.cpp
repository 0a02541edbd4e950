/*
 * Builds a row of track segments and an end piece from templates, then moves and colours them as
 * level events arrive. Build runs once at initialization, and a load places the track at the last
 * arena before Reset hides it and stops its routines. A won battle starts a tween that slides the
 * segment container out, and the final kick starts a routine that colours the segments behind the
 * boss. Both work on the same ordered segment list, held through handles so that destroyed views
 * are skipped. Environment presets replace the materials and the resting colours that Reset
 * applies.
 */
#include "game/run/finish/FinishTrackController.h"

#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/routines/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "framework/animation/Easing.h"
#include "framework/animation/Tweener.h"
#include "game/run/monsters/TemplateInstances.h"
#include "game/shell/data/ShaderProperties.h"
#include "game/shell/events/BattleEvents.h"
#include "game/shell/events/GameEvents.h"
#include "game/shell/events/LevelEvents.h"
#include "game/shell/settings/gameplay/EnvironmentSettings.h"

#include <cmath>
#include <string>
#include <utility>

namespace Game {

using Corvane::Animation::Tweener;
using Corvane::Animation::DataTypes::Easing;
using Events::BattleEvents;
using Events::GameEvents;
using Events::LevelEvents;

namespace {

// How far behind the boss the paint runs.
constexpr float PaintBehindBoss = 2.0f;

// Alpha stays as it is and the sums are not clamped: a channel of 0.9 raised by 0.3 becomes 1.2.
Engine::Color Brighter(Engine::Color color, float amount) {
    color.r += amount;
    color.g += amount;
    color.b += amount;
    return color;
}

} // namespace

// The resting colours are read from the _settings member, which is declared before them and so
// already set; the parameter has been moved from by then.
FinishTrackController::FinishTrackController(FinishTrackView& view, std::shared_ptr<GameModel> model,
                                             std::shared_ptr<FinishTrackSettings> settings,
                                             std::shared_ptr<MultiplierService> multiplierService)
    : _view(&view), _model(std::move(model)), _settings(std::move(settings)), _multiplierService(std::move(multiplierService)),
      _trackColorA(_settings->TrackColorA), _trackColorB(_settings->TrackColorB) {
    AddListener(LevelEvents::Restart, this, &FinishTrackController::Reset);
    AddListener(LevelEvents::Loaded, this, &FinishTrackController::Place);
    AddListener(BattleEvents::Win, this, &FinishTrackController::Show);
    AddListener(GameEvents::FinalKick, this, &FinishTrackController::Paint);
    AddListener(GameEvents::Upgrade, this, &FinishTrackController::OnUpgrade);
    AddListener(GameEvents::EnvironmentPresetApplied, this, &FinishTrackController::Restyle);
}

void FinishTrackController::OnInitialized() {
    // The segments have to exist first, because Reset colours and hides whatever the list holds.
    Build();
    Reset();
}

void FinishTrackController::OnDisabled() { SetTrackActive(false); }

void FinishTrackController::Build() {
    if (_isBuilt) return;
    // Set before the checks below, so a build that fails is not tried again and does not leave
    // duplicates.
    _isBuilt = true;
    FinishTrackView* view = _view.Get();
    Engine::Transform* container = view ? view->SegmentsContainer() : nullptr;
    if (!container) {
        LogError("The finish track has no segments container: no segments built.");
        return;
    }
    const Engine::GameObject* segmentTemplate = FindTemplate(_settings->SegmentPrefab.Name);
    if (!segmentTemplate) LogError("No segment template \"" + _settings->SegmentPrefab.Name + "\": no segments built.");
    // Segment i sits at i times the segment length: with a length of 10 they stand at 0, 10, 20
    // and so on. Without a template the loop does not run, but the end piece is still built.
    for (int i = 0; segmentTemplate && i < _settings->TotalSegments; ++i) {
        Engine::GameObject* segment = InstantiateTemplate(*segmentTemplate, *container, false);
        segment->GetTransform().SetLocalPosition({0.0f, 0.0f, _settings->SegmentLength * static_cast<float>(i)});
        FinishTrackSegmentView* segmentView = segment->GetComponent<FinishTrackSegmentView>();
        if (!segmentView) {
            LogError("The segment template \"" + _settings->SegmentPrefab.Name + "\" has no segment view.");
            Engine::Object::Destroy(segment);
            // The remaining copies would come from the same template and lack the view too, so the
            // loop ends here.
            break;
        }
        // The list stays in order of rising z. PaintCoroutine relies on that, both to stop at the
        // first segment not yet reached and to turn an index into a gradient position.
        _segments.emplace_back(segmentView);
    }
    if (const Engine::GameObject* endTemplate = FindTemplate(_settings->EndPrefab.Name)) {
        Engine::GameObject* end = InstantiateTemplate(*endTemplate, *container);
        end->GetTransform().SetLocalPosition({0.0f, 0.0f, _settings->TrackLength()});
        _endSegment = Engine::Handle<FinishTrackEndSegmentView>(end->GetComponent<FinishTrackEndSegmentView>());
        if (!_endSegment) LogError("The end template \"" + _settings->EndPrefab.Name + "\" has no end segment view.");
    } else {
        LogError("No end segment template \"" + _settings->EndPrefab.Name + "\".");
    }
    view->SetColliderLenght(_settings->TrackColliderLength());
}

std::vector<FinishTrackSegmentView*> FinishTrackController::Segments() const {
    std::vector<FinishTrackSegmentView*> segments;
    for (const auto& handle : _segments) {
        // Destroyed segments are left out, so an index in the result can differ from the one in
        // _segments.
        if (FinishTrackSegmentView* segment = handle.Get()) segments.push_back(segment);
    }
    return segments;
}

void FinishTrackController::SetTrackActive(bool value) {
    if (FinishTrackView* view = _view.Get()) view->GetGameObject().SetActive(value);
}

void FinishTrackController::Reset() {
    for (const auto& handle : _segments) {
        FinishTrackSegmentView* segment = handle.Get();
        if (!segment) continue;
        // Only the stored resting colours are used, so whatever Paint left on a segment is gone
        // before the next run.
        segment->SetColors(_trackColorA, _trackColorB);
        segment->GetGameObject().SetActive(false);
    }
    if (FinishTrackEndSegmentView* end = _endSegment.Get()) {
        end->SetColors(_trackColorA, _trackColorB);
        end->SetMultiplier(_multiplierService->GetMaxMultiplier());
    }
    SetTrackActive(false);
    // A slide left running would switch the segments just hidden back on, and a paint left running
    // would recolour them.
    StopAllCoroutines();
}

void FinishTrackController::Place() {
    if (FinishTrackView* view = _view.Get()) {
        const ArenaTransformData& arena = _model->LastArenaTransformData();
        // The offset is given in the arena's own axes; multiplying by the rotation turns it into
        // world space before it is added.
        view->GetTransform().SetPosition(arena.Position + arena.Rotation * _settings->ArenaOffset);
        view->GetTransform().SetRotation(arena.Rotation);
    }
    Reset();
}

void FinishTrackController::Show() {
    FinishTrackView* view = _view.Get();
    if (!view || !view->SegmentsContainer()) return;
    SetTrackActive(true);
    // The tween captures handles and plain copies instead of the controller, and checks each
    // handle on every step, so objects destroyed during the slide are passed over.
    const Engine::Handle<Engine::Transform> container(view->SegmentsContainer());
    const std::vector<Engine::Handle<FinishTrackSegmentView>> segments = _segments;
    const float length = _settings->TrackLength();
    const float segmentLength = _settings->SegmentLength;
    StartCoroutine(Tweener::Tween(_settings->ShowSegmentsDuration, &Easing::QuintOut,
                                  [container, segments, length, segmentLength](float progress) {
                                      Engine::Transform* slide = container.Get();
                                      if (!slide) return;
                                      const float v = progress * length;
                                      Engine::Vector3 position = slide->LocalPosition();
                                      // The container's z runs from minus the track length up to
                                      // 0, where the segments reach their built places.
                                      position.z = v - length;
                                      slide->SetLocalPosition(position);
                                      // Segments appear from the far end as they leave the arena.
                                      for (const auto& handle : segments) {
                                          FinishTrackSegmentView* segment = handle.Get();
                                          if (!segment || segment->GetGameObject().ActiveSelf()) continue;
                                          // A segment appears once its z plus one segment length
                                          // has passed the track's origin. With a track of 50 and
                                          // segments of 10, the one at 40 appears as soon as v
                                          // exceeds 0, the one at 20 when v exceeds 20, and the
                                          // one at 0 when v exceeds 40.
                                          if (segment->GetTransform().LocalPosition().z > std::fabs(v - length) - segmentLength) {
                                              segment->GetGameObject().SetActive(true);
                                          }
                                      }
                                  }));
}

void FinishTrackController::Paint() { StartCoroutine(PaintCoroutine()); }

Engine::Routine FinishTrackController::PaintCoroutine() {
    // An empty list would divide by zero in the step and make back() undefined.
    if (_segments.empty()) co_return;
    const float half = _settings->SegmentLength * 0.5f;
    // Each segment takes two neighbouring samples of the gradient. With 5 segments the step is
    // 0.1, so segment 2 gets the colours at 0.4 and 0.5, the last one those at 0.8 and 0.9, and
    // the end piece finishes at 1.
    const float step = 1.0f / (2.0f * static_cast<float>(_segments.size()));
    // The reference stays valid across the waits because the gradient lives in the settings object
    // the controller holds.
    const Engine::Gradient& gradient = _settings->TrackGradient;
    FinishTrackSegmentView* last = _segments.back().Get();
    const float lastZ = last ? last->GetTransform().LocalPosition().z : 0.0f;
    FinishTrackEndSegmentView* end = _endSegment.Get();
    const float endZ = (end ? end->GetTransform().LocalPosition().z : _settings->TrackLength()) + half;
    float painted = 0.0f;
    size_t next = 0;
    while (next < _segments.size()) {
        // Up to the last segment's z the paint follows the boss. From there it moves on by itself
        // towards the end piece, so the last segment gets finished wherever the boss stops.
        if (painted >= lastZ) {
            painted = Engine::Mathf::MoveTowards(painted, endZ, _settings->LastSegmentsPaintingSpeed);
        } else if (FinishTrackView* view = _view.Get()) {
            // In the track's local space z is the distance along the track, however the arena is
            // turned.
            painted = view->GetTransform().InverseTransformPoint(_model->BossPosition).z - PaintBehindBoss;
        }
        // Segments below next are finished and not visited again, so the paint does not come off
        // if the boss moves back. One pass can finish several segments when the boss covers more
        // than one in a frame.
        for (size_t i = next; i < _segments.size(); ++i) {
            FinishTrackSegmentView* segment = _segments[i].Get();
            if (!segment) {
                next = i + 1;
                continue;
            }
            const float z = segment->GetTransform().LocalPosition().z;
            const float index = static_cast<float>(i);
            // A segment's z is treated as its middle. For one at 20 with a length of 10, the first
            // colour changes once the paint is past 20 and the second once it is past 25.
            if (painted > z + half) {
                segment->SetColors(gradient.Evaluate(2.0f * step * index),
                                   Brighter(gradient.Evaluate(step + 2.0f * step * index), _settings->SecondColorBrightness));
                next = i + 1;
            } else {
                if (z < painted) segment->SetColors(gradient.Evaluate(2.0f * step * index), _trackColorB);
                break;
            }
        }
        if (next >= _segments.size()) break;
        Engine::NextFrame frame;
        co_await frame;
    }
    Engine::WaitForSeconds delay(_settings->LastSegmentPaintingDelay);
    co_await delay;
    // The end piece is looked up again because the pointer taken at the start may have died during
    // the waits.
    if (FinishTrackEndSegmentView* endSegment = _endSegment.Get()) endSegment->SetColors(_trackColorA, gradient.Evaluate(1.0f));
}

void FinishTrackController::Restyle(const EnvironmentPreset* preset) {
    // Without a preset or a loadable material the track keeps its present look.
    if (!preset) return;
    std::shared_ptr<Engine::Material> material = preset->ArenaMaterial.Load();
    if (!material) return;
    for (const auto& handle : _segments) {
        if (FinishTrackSegmentView* segment = handle.Get()) segment->SetMaterial(material);
    }
    if (FinishTrackEndSegmentView* end = _endSegment.Get()) end->SetMaterial(material);
    // A material without the two track colours leaves the resting colours as they were.
    if (material->HasProperty(ShaderProperties::ColorR())) _trackColorA = material->GetColor(ShaderProperties::ColorR());
    if (material->HasProperty(ShaderProperties::ColorG())) _trackColorB = material->GetColor(ShaderProperties::ColorG());
}

void FinishTrackController::OnUpgrade(const UpgradeType& type) {
    // Other upgrade types leave the shown number alone; Reset refreshes it as well.
    if (type != UpgradeType::Power) return;
    if (FinishTrackEndSegmentView* end = _endSegment.Get()) end->SetMultiplier(_multiplierService->GetMaxMultiplier());
}

} // namespace Game
