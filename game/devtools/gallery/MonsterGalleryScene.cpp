/*
 * Shows each monster design in three sizes on one grid and moves them all through the same clips
 * together. Start launches a coroutine that registers the content, starts the asset loads, waits a
 * limited number of frames and builds one cell per design and size. Layout then chooses a common
 * cell size, arranges the grid, fits the camera to it and logs the cells' screen rectangles.
 * Update waits for the ready flag, which is set last, so the clip count begins with a finished
 * grid.
 */
#include "game/devtools/gallery/MonsterGalleryScene.h"

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/routines/Waits.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "game/content/monsters_templates/MonsterContentRegistrar.h"
#include "game/content/monsters_templates/MonsterTemplates.h"
#include "game/run/monsters/MonsterEvolutionView.h"
#include "game/run/monsters/MonsterMarkers.h"
#include "game/run/monsters/MonstersFactory.h"
#include "game/shell/data/GameEnum.h"
#include "game/shell/settings/SettingsContainer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace Game {

namespace {

// Cells are created in this order, so each design reads from small to large, left to right. Layout
// counts on three sizes per design, both in dividing the cells and in choosing the columns.
constexpr MonsterSize Sizes[] = {MonsterSize::Small, MonsterSize::Medium, MonsterSize::Large};
// Frames to wait for the assets before building what is there.
constexpr int MaxLoadFrames = 30;
// Turned from facing the camera, so the shapes read in depth.
constexpr float FacingYaw = 205.0f;

} // namespace

MonsterGalleryScene& MonsterGalleryScene::BuildScene() {
    auto& render = Engine::RenderSettings::Current();
    render.Sky = Engine::SkyMode::SolidColor;
    render.Fog = false;
    render.AmbientLight = Engine::Color(0.55f, 0.55f, 0.6f, 1.0f);

    Engine::GameObject* root = Engine::GameObject::Create("MonsterGalleryScene");
    // Built inactive, so that the gallery starts with its fields set.
    root->SetActive(false);
    auto* settings = root->AddComponent<SettingsContainer>();
    Engine::GameObject* cameraObject = Engine::GameObject::Create("Gallery Camera", &root->GetTransform());
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<Engine::Camera>();
    camera->FieldOfView = CameraFieldOfView;
    camera->ClearColor = Background;
    Engine::GameObject* sun = Engine::GameObject::Create("Sun", &root->GetTransform());
    sun->GetTransform().SetEulerAngles(Engine::Vector3(35.0f, 20.0f, 0.0f));
    auto* light = sun->AddComponent<Engine::Light>();
    light->Intensity = 0.8f;
    auto* gallery = root->AddComponent<MonsterGalleryScene>();
    gallery->_settings = Engine::Handle<SettingsContainer>(settings);
    gallery->_camera = Engine::Handle<Engine::Camera>(camera);
    root->SetActive(true);
    return *gallery;
}

// The coroutine gets a handle instead of a plain pointer, so that it can tell after a wait whether
// the gallery still exists.
void MonsterGalleryScene::Start() { StartCoroutine(BuildRoutine(Engine::Handle<MonsterGalleryScene>(this))); }

Engine::Routine MonsterGalleryScene::BuildRoutine(Engine::Handle<MonsterGalleryScene> self) {
    SettingsContainer* settings = self->_settings.Get();
    if (!settings) throw std::logic_error("[MonsterGalleryScene] No settings container.");
    // The content is registered before any design is asked for its assets.
    MonsterContentRegistrar::Register(*settings);
    auto monsters = settings->Get<MonstersSettings>();
    auto projectiles = settings->Get<ProjectilesSettings>();
    auto orbs = settings->Get<OrbsSettings>();
    if (!monsters || !projectiles || !orbs) {
        throw std::logic_error("[MonsterGalleryScene] The monster settings are missing.");
    }
    const auto designs = AllMonsterDesigns(*monsters);

    std::vector<ILoadableAsset*> assets;
    for (const auto& design : designs)
        for (ILoadableAsset* asset : design->GetLoadableAssets()) {
            assets.push_back(asset);
            // Each load runs as its own coroutine, so they proceed side by side and the loop below
            // waits for all of them at once.
            self->StartCoroutine(asset->LoadAsync());
        }
    for (int frame = 0; frame < MaxLoadFrames; ++frame) {
        // Checked before each wait, so assets that are already loaded cost no frame. After 30
        // frames the build goes on with whatever has arrived.
        if (std::all_of(assets.begin(), assets.end(), [](ILoadableAsset* asset) { return asset->IsLoaded(); })) break;
        Engine::NextFrame next;
        co_await next;
        // The gallery may be destroyed during the wait, and nothing below may touch it then.
        if (!self) co_return;
    }

    Engine::GameObject* grid = Engine::GameObject::Create("Grid", &self->GetTransform());
    auto* bad = Engine::GameObject::Create("GalleryMonsters", &grid->GetTransform())->AddComponent<MonstersBadView>();
    auto* level = Engine::GameObject::Create("GalleryLevel", &grid->GetTransform())->AddComponent<LevelView>();
    // The factory is given references to the level and monsters views, so both are placed in the
    // scene under the grid before it is made.
    self->_factory = std::make_unique<MonstersFactory>(*level, *bad, monsters, projectiles, orbs);
    for (const auto& design : designs) {
        for (MonsterSize size : Sizes) {
            Engine::GameObject* cell =
                Engine::GameObject::Create(ToString(design->Type) + ToString(size), &grid->GetTransform());
            Cell entry;
            entry.Type = design->Type;
            entry.Size = size;
            // A failure costs just this one evolution: it is logged and the other cells are still
            // built.
            try {
                MonsterEvolutionView* view = self->_factory->CreateEvolution(*design, size, cell->GetTransform());
                view->GetGameObject().SetActive(true);
                view->GetTransform().SetLocalEulerAngles(Engine::Vector3(0.0f, FacingYaw, 0.0f));
                view->PlayAnimationImmediately(ClipCycle[0]);
                entry.View = Engine::Handle<MonsterEvolutionView>(view);
            } catch (const std::exception& error) {
                Engine::Log::Error(error.what());
            }
            // Added even when the view could not be made. The empty cell keeps three entries per
            // design, so the following monsters stay in their columns.
            self->_cells.push_back(entry);
        }
    }
    self->Layout();
    self->_isReady = true;
}

void MonsterGalleryScene::Layout() {
    Engine::Camera* camera = _camera.Get();
    if (!camera || _cells.empty()) return;
    // One scale for all: a cell fits the tallest evolution.
    float tallest = 0.5f;
    // The height is measured from the view's origin to its head point. Cells with no view or no
    // head point are passed over, and the starting value of 0.5 keeps the cell size above zero if
    // none can be measured.
    for (const Cell& cell : _cells) {
        MonsterEvolutionView* view = cell.View.Get();
        Engine::Transform* head = view ? view->HeadPoint() : nullptr;
        if (head) tallest = std::max(tallest, head->Position().y - view->GetTransform().Position().y);
    }
    // The tallest monster takes 1 / 1.35, about 74%, of its cell. Standing 8% above the bottom
    // edge, it leaves about 18% free over its head point.
    const float size = tallest * 1.35f;
    const size_t monsters = _cells.size() / 3;
    const float aspect = std::max(0.1f, camera->Aspect());
    // With n monsters in a row the grid is 3n cells wide and monsters / n high, so matching the
    // camera's aspect gives n as the root of monsters * aspect / 3. For 12 monsters at 16:9 that
    // is about 2.67, rounded to 3, which makes 9 columns and 4 rows. At least one is kept, so the
    // columns never come to zero.
    const int monstersPerRow =
        std::max(1, static_cast<int>(std::lround(std::sqrt(static_cast<float>(monsters) * aspect / 3.0f))));
    const int columns = monstersPerRow * 3;
    const int rows = static_cast<int>((_cells.size() + columns - 1) / columns);
    for (size_t i = 0; i < _cells.size(); ++i) {
        Cell& cell = _cells[i];
        const int column = static_cast<int>(i % columns);
        // Rows are counted from the top, while world y grows upwards, so the first monsters get
        // the highest row number.
        const int row = rows - 1 - static_cast<int>(i / columns);
        cell.WorldMin = Engine::Vector3(column * size, row * size, 0.0f);
        cell.WorldMax = cell.WorldMin + Engine::Vector3(size, size, 0.0f);
        if (MonsterEvolutionView* view = cell.View.Get()) {
            // The parent is moved, not the view, so the view keeps its own place and turn within
            // the cell.
            view->GetTransform().Parent()->SetPosition(cell.WorldMin + Engine::Vector3(size * 0.5f, size * 0.08f, 0.0f));
        }
    }
    const float width = columns * size;
    const float height = rows * size;
    const float halfAngle = CameraFieldOfView * 0.5f * Engine::Mathf::Deg2Rad;
    // The camera must be far enough back for both height and width, so the larger distance wins.
    // 0.52 is half the grid plus a small margin. With cells of size 1, 9 columns and 4 rows at
    // 16:9, the height needs about 23.8 units and the width about 30.1, so 30.1 is used.
    const float distance = std::max(height * 0.52f / std::tan(halfAngle), width * 0.52f / (std::tan(halfAngle) * aspect));
    camera->GetTransform().SetPosition(Engine::Vector3(width * 0.5f, height * 0.5f, -distance));
    camera->GetTransform().SetEulerAngles(Engine::Vector3(0.0f));
    // The clip planes lie four cells before and behind the grid, which keeps the depth range
    // narrow although the camera is far away. The near plane does not go below 0.3.
    camera->NearClipPlane = std::max(0.3f, distance - size * 4.0f);
    camera->FarClipPlane = distance + size * 4.0f;
    for (const Cell& cell : _cells) {
        // Projected after the camera has been placed, since the result depends on its position.
        // The camera looks straight along z, so the lower left corner of the cell is also the
        // lower left on screen.
        const Engine::Vector3 a = camera->WorldToScreenPoint(cell.WorldMin);
        const Engine::Vector3 b = camera->WorldToScreenPoint(cell.WorldMax);
        char line[160];
        std::snprintf(line, sizeof line, "[MonsterGalleryScene] cell %s %s %.1f %.1f %.1f %.1f", ToString(cell.Type).c_str(),
                      ToString(cell.Size).c_str(), a.x, a.y, b.x, b.y);
        Engine::Log::Info(line);
    }
}

void MonsterGalleryScene::Update() {
    if (!_isReady) return;
    // The count runs to 90 before the index moves on, wrapping from the last clip to the first.
    // One index serves all cells, so every monster changes clip on the same frame.
    if (++_clipFrames < ClipFrames) return;
    _clipFrames = 0;
    _clipIndex = (_clipIndex + 1) % std::size(ClipCycle);
    for (const Cell& cell : _cells)
        if (MonsterEvolutionView* view = cell.View.Get()) view->PlayAnimation(ClipCycle[_clipIndex]);
}

} // namespace Game
