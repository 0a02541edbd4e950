/*
 * Checks the row of level points: which levels it covers, which sprite and number each point gets,
 * how passed points and the current one look, and when the row shows. The fixture registers
 * recognisable sprites, loads settings that name them by path, builds five points by hand and
 * gives the controller a fixed rule for level types. Each test moves the shared model to a level
 * and dispatches Loaded, then reads the result from the views. The pulse test also runs frames,
 * because the scale follows the clock.
 */
#include "engine/app/Runtime.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/shell/events/LevelEvents.h"
#include "game/ui/hud/level/LevelsProgressController.h"
#include "tests/game/run/flow/FlowTestSupport.h"
#include "tests/game/shell/settings/SettingsTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace Game;
using namespace Game::Events;

namespace {

// Every fourth level (3, 7, 11, ...) a bonus level, level 9 a boss level, the rest regular.
class TypedLevels : public ILevelsService {
public:
    void Initialize() override {}
    // The boss test comes first, though the two rules do not collide: 9 % 4 is 1, so level 9 would
    // otherwise be regular. Levels count from zero here, so level 3 is the fourth.
    LevelType GetLevelType(int level) const override {
        if (level == 9) return LevelType::Boss;
        return level % 4 == 3 ? LevelType::Bonus : LevelType::Regular;
    }
    // The tests vary only the level type; this and the other answers below are constants that
    // satisfy the interface.
    int GetLevelIndex(int, LevelType) const override { return 0; }
    const LevelData& GetLevelData(int) const override { return _data; }
    bool IsFirstCycle(int, LevelType) const override { return true; }
    int GetRegularLevelsCycle() const override { return 1; }

private:
    LevelData _data;
};

// Each sprite is as many pixels wide as its slot in this list (10 + 2i), named by its path.
const std::vector<std::string> SpritePaths = {"test/RegularNormal", "test/RegularActive", "test/BossNormal", "test/BossActive",
                                              "test/BonusNormal",   "test/BonusActive",   "test/GymNormal",  "test/GymActive"};

class LevelsProgressTest : public ::testing::Test {
protected:
    LevelsProgressTest() {
        for (size_t i = 0; i < SpritePaths.size(); ++i) {
            const std::string path = SpritePaths[i];
            // A different size for each slot lets a test tell from a point's size which sprite it
            // was fitted to: slot 0 gives 10 pixels, slot 5 gives 20.
            const int size = 10 + 2 * static_cast<int>(i);
            // Path and size are captured by value, because the factory can be called after this
            // loop's variables are gone.
            Engine::Resources::RegisterFactory<Engine::Sprite>(path, [path, size] {
                auto sprite = Engine::Sprite::FromTexture(std::make_shared<Engine::Texture2D>(size, size));
                sprite->Name = path;
                return sprite;
            });
        }
        Settings::SettingsReport report;
        // Loaded after the sprites are registered, so each path in the text already has a factory
        // behind it. LevelsInBar must match the number of points built below.
        settings = SettingsTest::LoadText<LevelsProgressSettings>(
            R"({"AvailableFromLevel": 1, "LevelsInBar": 5, "PulseSpeed": 2, "PulseAmplitude": 0.1,
                "_regularPointNormal": "test/RegularNormal", "_regularPointActive": "test/RegularActive",
                "_bossPointNormal": "test/BossNormal", "_bossPointActive": "test/BossActive",
                "_bonusPointNormal": "test/BonusNormal", "_bonusPointActive": "test/BonusActive",
                "_gymPointNormal": "test/GymNormal", "_gymPointActive": "test/GymActive"})",
            report);
        Engine::GameObject* row = Engine::GameObject::Create("Row");
        view = row->AddComponent<LevelsProgressView>();
        // Each point is nested as outer, inner, number. The image and the number both sit on or
        // under the inner transform, so scaling the inner one scales them together and leaves the
        // outer one alone.
        for (int i = 0; i < 5; ++i) {
            Engine::GameObject* outer = Engine::GameObject::Create("Point", &row->GetTransform());
            Engine::GameObject* inner = Engine::GameObject::Create("Inner", &outer->GetTransform());
            auto* image = inner->AddComponent<Engine::Image>();
            auto* number = Engine::GameObject::Create("Number", &inner->GetTransform())->AddComponent<Engine::Label>();
            auto* point = outer->AddComponent<LevelsProgressPointView>();
            point->_outerTransform = Engine::Handle<Engine::RectTransform>(&Engine::RectTransform::Of(*outer));
            point->_innerTransform = Engine::Handle<Engine::RectTransform>(&Engine::RectTransform::Of(*inner));
            point->_image = Engine::Handle<Engine::Image>(image);
            point->_numberText = Engine::Handle<Engine::Label>(number);
            view->_points.emplace_back(point);
        }
        // Hidden from the start, so the tests can tell whether the controller switched the row on.
        row->SetActive(false);
        context = Engine::GameObject::Create("Context")->AddComponent<FlowTest::Context>();
        context->Add(std::make_shared<LevelsProgressController>(*view, model, settings, std::make_shared<TypedLevels>()));
        context->Initialize();
    }
    // Only moves forward: asking for a level below the current one keeps the number and still
    // dispatches Loaded. Cases that share a fixture must therefore come in ascending order, as 1
    // and then 7 do below.
    void LoadLevel(int level) {
        while (model->LevelNumber() < level) model->IncreaseLevelNumber();
        context->DispatchEvent(LevelEvents::Loaded);
    }
    LevelsProgressPointView& Point(int i) { return *view->GetPoint(static_cast<size_t>(i)); }
    // A point without a sprite gives an empty name, so an unfilled row can be checked without
    // dereferencing null.
    std::string SpriteOf(int i) { return Point(i)._image->GetSprite() ? Point(i)._image->GetSprite()->Name : ""; }
    // A dash stands for a switched-off number label, whatever text it still holds, so leftover
    // text is not taken for a visible number.
    std::string NumberOf(int i) {
        Engine::Label* label = Point(i)._numberText.Get();
        return label->GetGameObject().ActiveSelf() ? label->Text() : "-";
    }

    // Declared first, so it is constructed before the scene objects are created in the constructor
    // body and destroyed after the other members.
    Engine::Runtime runtime;
    std::shared_ptr<GameModel> model = std::make_shared<GameModel>();
    std::shared_ptr<LevelsProgressSettings> settings;
    LevelsProgressView* view = nullptr;
    FlowTest::Context* context = nullptr;
};

} // namespace

TEST_F(LevelsProgressTest, TheRowIsAWindowAroundTheCurrentLevel) {
    struct Case {
        int Level;
        std::vector<std::string> Sprites;
        std::vector<std::string> Numbers;
    };
    // Numbers are the level plus one. Level 1 centred would start the row at -1, so it covers 0 to
    // 4, with bonus level 3 showing no number. Level 7 covers 5 to 9: regular levels 5, 6 and 8
    // show 6, 7 and 9, while bonus level 7 and boss level 9 show none. Only the current level has
    // the active sprite of its type.
    for (const Case& c : {
             // Near the start the row begins at the first level, the current one second.
             Case{1,
                  {"test/RegularNormal", "test/RegularActive", "test/RegularNormal", "test/BonusNormal", "test/RegularNormal"},
                  {"1", "2", "3", "-", "5"}},
             // Further on the current level stands in the middle.
             Case{7,
                  {"test/RegularNormal", "test/RegularNormal", "test/BonusActive", "test/RegularNormal", "test/BossNormal"},
                  {"6", "7", "-", "9", "-"}},
         }) {
        SCOPED_TRACE(c.Level);
        LoadLevel(c.Level);
        EXPECT_TRUE(view->GetGameObject().ActiveSelf());
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(SpriteOf(i), c.Sprites[static_cast<size_t>(i)]) << i;
            EXPECT_EQ(NumberOf(i), c.Numbers[static_cast<size_t>(i)]) << i;
        }
    }
}

TEST_F(LevelsProgressTest, PassedPointsInColourTheRestGreyAndTheCurrentOnePulses) {
    LoadLevel(7);
    // Levels 5 .. 9 with 7 current: 5, 6, 7 passed.
    for (int i = 0; i < 5; ++i) {
        // The current level, at index 2, counts as passed for the colouring.
        const bool passed = i <= 2;
        EXPECT_FLOAT_EQ(Point(i).Grayscale(), passed ? 0.0f : 1.0f) << i;
        // Points still ahead are brightened as well as greyed, here to 1.4.
        EXPECT_FLOAT_EQ(Point(i).Brightness(), passed ? 1.0f : 1.4f) << i;
    }
    // Sized to the sprite: the bonus sprite (slot 5) is 20 pixels; the outer takes the inner size.
    EXPECT_EQ(Point(2)._innerTransform->SizeDelta(), Engine::Vector2(20.0f));
    // The outer size is checked apart from the inner one, since it has to be set as well and does
    // not follow from the nesting.
    EXPECT_EQ(Point(2)._outerTransform->SizeDelta(), Engine::Vector2(20.0f));
    // Both start outside the range the scale can reach, so the first frame replaces them.
    float low = 10.0f, high = 0.0f;
    // At PulseSpeed 2 a full swing takes pi seconds, about 189 frames at 60 a second, so 240
    // frames are sure to pass both the lowest and the highest point.
    for (int frame = 0; frame < 240; ++frame) {
        runtime.RunFrame();
        const float scale = Point(2)._innerTransform->GetTransform().LocalScale().x;
        // This is 1 + amplitude + amplitude * sin(time * speed). With amplitude 0.1 the scale
        // swings about 1.1 from 1.0 to 1.2, so the point never shrinks below its normal size. The
        // time is the unscaled one, read after the frame has run, and must be the same value the
        // controller used.
        EXPECT_NEAR(scale, 0.1f + (0.1f * std::sin(Engine::Time::UnscaledTime() * 2.0f) + 1.0f), 1e-4f);
        low = std::min(low, scale);
        high = std::max(high, scale);
        // The neighbour is passed too, but only the current point may pulse.
        EXPECT_FLOAT_EQ(Point(1)._innerTransform->GetTransform().LocalScale().x, 1.0f);
    }
    EXPECT_NEAR(low, 1.0f, 0.01f);
    EXPECT_NEAR(high, 1.2f, 0.01f);
}

TEST_F(LevelsProgressTest, TheRowWaitsForItsFirstLevelAndTheInterface) {
    // Level 0 lies below AvailableFromLevel, which is 1, so Loaded must neither show the row nor
    // fill its points.
    LoadLevel(0);
    runtime.RunFrames(30);
    EXPECT_FALSE(view->GetGameObject().ActiveSelf());
    EXPECT_EQ(SpriteOf(0), ""); // not filled
    LoadLevel(2);
    EXPECT_TRUE(view->GetGameObject().ActiveSelf());
    // Starting the level hides the row; the frames after it leave time for the hide to finish.
    context->DispatchEvent(LevelEvents::Started);
    runtime.RunFrames(30);
    EXPECT_FALSE(view->GetGameObject().ActiveSelf());
    // The row is already hidden here, so this checks that Restart does not bring it back while the
    // interface is off.
    model->IsEnabledUI = false;
    context->DispatchEvent(LevelEvents::Restart);
    runtime.RunFrames(30);
    EXPECT_FALSE(view->GetGameObject().ActiveSelf());
}
