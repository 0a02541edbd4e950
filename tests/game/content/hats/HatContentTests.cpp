/*
 * Checks that the hat templates and icons match the authored skin shop catalogue, and that each
 * hat shows mostly its main colour. The first test registers the assets, loads the settings and
 * resolves each item's references, then compares the names found with the hats that can be built.
 * The second test builds the hats directly on new objects and counts their vertex colours.
 */
#include "engine/app/Runtime.h"
#include "engine/math/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "game/content/hats/HatContent.h"
#include "game/features/skinshop/model/SkinShopSettings.h"
#include "tests/game/shell/settings/SettingsTestSupport.h"

#include <gtest/gtest.h>

#include <set>

using namespace Game;

TEST(HatContent, EveryHatOfTheCatalogueHasItsTemplateAndIconAndNoHatIsLeftOut) {
    Engine::Runtime runtime;
    // Has to run before the loads below, which look the templates and icons up by path.
    HatContent::RegisterAssets();
    Settings::SettingsReport report;
    auto settings = SettingsTest::LoadOne<SkinShopSettings>(SettingsTest::AuthoredSettings(), report);
    ASSERT_FALSE(report.HasErrors()) << report.ErrorText();
    std::set<std::string> named;
    for (const SkinShopBundleSettingsData& bundle : settings->Bundles) {
        for (const SkinShopSkinSettingsData& item : bundle.Items) {
            const std::string name = item.SpriteReference.AssetName();
            named.insert(name);
            auto hat = Engine::Resources::Load<Engine::GameObject>(item.PrefabReference.GetAssetPath().value_or(""));
            ASSERT_NE(hat, nullptr) << name;
            // The icon's asset name is the key: with the suffix added, it must give the name of
            // the template.
            EXPECT_EQ(hat->Name(), name + HatContent::TemplateSuffix);
            auto* filter = hat->GetComponent<Engine::MeshFilter>();
            ASSERT_NE(filter, nullptr) << name;
            EXPECT_NE(hat->GetComponent<Engine::MeshRenderer>(), nullptr);
            EXPECT_GT(filter->SharedMesh()->Vertices.size(), 20u) << name;
            auto icon = Engine::Resources::Load<Engine::Sprite>(item.SpriteReference.GetAssetPath().value_or(""));
            ASSERT_NE(icon, nullptr) << name;
        }
    }
    std::set<std::string> built;
    for (const HatContent::Hat& hat : HatContent::Hats()) built.insert(hat.Name);
    // Comparing whole sets works in both directions: a catalogue item without a hat fails, and so
    // does a hat that no item uses.
    EXPECT_EQ(named, built);
}

TEST(HatContent, AHatIsDrawnMostlyInItsMainColour) {
    Engine::Runtime runtime;
    for (const HatContent::Hat& hat : HatContent::Hats()) {
        Engine::GameObject* root = Engine::GameObject::Create(hat.Name);
        ASSERT_TRUE(HatContent::BuildHat(hat.Name, *root));
        const Engine::Mesh& mesh = *root->GetComponent<Engine::MeshFilter>()->SharedMesh();
        size_t main = 0;
        for (const Engine::Color& color : mesh.Colors) main += color == hat.Main ? 1 : 0;
        // A strict majority of the vertices is needed: out of 100, 51 in the main colour pass and
        // 50 fail.
        EXPECT_GT(main * 2, mesh.Colors.size()) << hat.Name;
    }
    Engine::GameObject* none = Engine::GameObject::Create("None");
    // An unknown name must be reported by the return value.
    EXPECT_FALSE(HatContent::BuildHat("NoSuchHat", *none));
}
