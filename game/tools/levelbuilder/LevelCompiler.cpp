/*
 * Turns a parsed level source into the level record and its JSON text. CompileLevel first builds
 * the road spline on a temporary scene object, then moves one marker along it and copies the
 * marker's position and rotation into a record for each copy of each item. The road has to be
 * finished before the first item, because the length check and the tracer both use its spline. The
 * temporary objects belong to a ToolScene, which lives as long as the call.
 */
#include "game/tools/levelbuilder/LevelCompiler.h"

#include "engine/math/Rotation.h"
#include "engine/scene/GameObject.h"
#include "engine/spline/SplineComponent.h"
#include "game/run/roadtools/FastSplineTracer.h"
#include "game/run/roadtools/SplineBuilder.h"

namespace Game::LevelBuilder {

namespace {

// A record of type R at the tracer's placement, with the item's own fields.
template <class R>
R MakeRecord(const LevelSourceItem& item, const Engine::Vector3& position, const Engine::Quaternion& rotation) {
    R record;
    Engine::FromJson(item.Fields, record);
    record.Position = position;
    record.Rotation = rotation;
    return record;
}

// The scene objects the road tools need, for one build.
struct ToolScene {
    Engine::GameObject* Road = nullptr;
    Engine::GameObject* Marker = nullptr;
    ToolScene() {
        Road = Engine::GameObject::Create("Level builder road");
        Marker = Engine::GameObject::Create("Level builder marker");
    }
    // Runs when CompileLevel throws as well, so a refused level leaves neither object behind for
    // the next one.
    ~ToolScene() {
        Engine::Object::DestroyImmediate(Marker);
        Engine::Object::DestroyImmediate(Road);
    }
    ToolScene(const ToolScene&) = delete;
    ToolScene& operator=(const ToolScene&) = delete;
};

} // namespace

LevelData CompileLevel(const LevelSource& source, const std::string& file) {
    ToolScene scene;
    auto* spline = scene.Road->AddComponent<Engine::SplineComponent>();
    auto* builder = scene.Road->AddComponent<SplineBuilder>();
    builder->_splineComputer = Engine::Handle<Engine::SplineComponent>(spline);
    builder->_sampleRate = source.SampleRate;
    builder->_segments = source.Road;
    // The spline, sample rate and segments are set before this call, and the length is read after
    // it.
    builder->Rebuild();
    const double length = spline->Length();

    auto* tracer = scene.Marker->AddComponent<FastSplineTracer>();
    tracer->_spline = Engine::Handle<Engine::SplineComponent>(spline);

    LevelData level;
    level.Name = source.Name;
    level.ID = source.ID;
    level.IsTutorial = source.IsTutorial;
    level.MaxSquadSize = source.MaxSquadSize;
    level.Spline = spline->GetSpline();

    for (const LevelSourceItem& item : source.Items) {
        for (int copy = 0; copy < item.Count; ++copy) {
            // Copy 0 stands at Distance itself: with Distance 10, Step 5 and Count 3 the copies
            // stand at 10, 15 and 20.
            const float distance = item.Distance + item.Step * static_cast<float>(copy);
            // The small tolerance lets an item stand at the very end of the road although its
            // distance is a float and the length a double.
            if (static_cast<double>(distance) > length + 1e-3) {
                throw LevelSourceError(file + ":" + std::to_string(item.Line) + ": " + item.Label + ": Distance: " + Engine::Json(distance).dump() +
                                       (item.Count > 1 ? " (copy " + std::to_string(copy + 1) + " of the row)" : "") +
                                       " is beyond the road's end at " + Engine::Json(static_cast<float>(length)).dump());
            }
            // One marker serves all items, so both offsets are set again for every copy, before
            // SetDistance; the transform is read after it.
            tracer->_positionOffset = {item.Offset, item.Height};
            tracer->_rotationOffset = {0.0f, item.Yaw, 0.0f};
            tracer->SetDistance(distance);
            // The road samples have size 1, so the offsets are world units.
            const Engine::Vector3 position = scene.Marker->GetTransform().Position();
            const Engine::Quaternion rotation = scene.Marker->GetTransform().Rotation();
            switch (item.Kind) {
                case ItemKind::MonsterGate: level.Gates.push_back(MakeRecord<MonsterGateLevelData>(item, position, rotation)); break;
                case ItemKind::EvoGate: level.EvoGates.push_back(MakeRecord<EvoGateLevelData>(item, position, rotation)); break;
                case ItemKind::ChestGate: level.ChestGates.push_back(MakeRecord<ChestGateLevelData>(item, position, rotation)); break;
                case ItemKind::GunGate: level.GunGates.push_back(MakeRecord<GunGateLevelData>(item, position, rotation)); break;
                case ItemKind::Obstacle: level.Obstacles.push_back(MakeRecord<ObstacleLevelData>(item, position, rotation)); break;
                case ItemKind::Spikes: level.Spikes.push_back(MakeRecord<SpikesData>(item, position, rotation)); break;
                case ItemKind::Wall: level.Walls.push_back(MakeRecord<WallLevelData>(item, position, rotation)); break;
                case ItemKind::Object: level.Objects.push_back(MakeRecord<ObjectLevelData>(item, position, rotation)); break;
                case ItemKind::SkinPlaceholder:
                    // A single record, not a list: ParseLevelSource refuses a second placeholder
                    // of a kind and a Row on one, so nothing is overwritten here.
                    level.SkinPlaceholder = MakeRecord<SkinPlaceholderData>(item, position, rotation);
                    break;
                case ItemKind::LetterPlaceholder:
                    level.LetterPlaceholder = MakeRecord<LetterPlaceholderData>(item, position, rotation);
                    break;
            }
        }
    }
    return level;
}

// LevelPipeline compares this text with the file on disk byte for byte, so a change of the format
// makes existing outputs count as different.
std::string WriteLevelText(const LevelData& level) { return Engine::ToJson(level).dump(2) + "\n"; }

} // namespace Game::LevelBuilder
