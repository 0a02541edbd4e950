/*
 * Builds the kit gallery in-process once per language, in a fresh runtime, and checks its labels.
 * The device language is set before the scene is built, and the frames run before the labels are
 * read. Each label is compared with the localized text for its id, then its mesh is rebuilt to
 * count missing glyphs.
 */
#include "engine/app/Runtime.h"
#include "engine/native/DeviceLanguage.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Label.h"
#include "engine/ui/RichText.h"
#include "game/devtools/gallery/KitGallery.h"
#include "game/ui/localization/LocalizationService.h"

#include <gtest/gtest.h>

using namespace Game;

TEST(KitGallery, EveryLabelTakesTheTextOfItsLanguageWithEveryGlyph) {
    for (Engine::SystemLanguage language :
         {Engine::SystemLanguage::English, Engine::SystemLanguage::Japanese, Engine::SystemLanguage::Korean}) {
        SCOPED_TRACE(Engine::DeviceLanguage::Name(language));
        Engine::Runtime runtime;
        Engine::Resources::SetContentDirectory(CRITTERHOLD_SOURCE_CONTENT_DIR);
        Engine::DeviceLanguage::SetForTests(language);
        KitGallery& gallery = KitGallery::BuildScene();
        // One frame past LogFrame, so the labels are read only once the gallery has had that many
        // frames.
        runtime.RunFrames(KitGallery::LogFrame + 1);
        ASSERT_NE(gallery.Localization(), nullptr);
        EXPECT_EQ(gallery.Localization()->Language(), language);
        ASSERT_EQ(gallery.Labels().size(), 11u);
        for (const auto& entry : gallery.Labels()) {
            SCOPED_TRACE(entry.Id);
            Engine::Label* label = entry.Label.Get();
            ASSERT_NE(label, nullptr);
            std::string expected = gallery.Localization()->GetLocalizedText(entry.Id);
            ASSERT_FALSE(expected.empty());
            // Text views upper-case (a no-op for kana and hangul); buttons and the hint keep the case.
            EXPECT_TRUE(label->Text() == expected || label->Text() == Engine::ToUpperInvariant(expected)) << label->Text();
            label->ForceMeshUpdate();
            EXPECT_EQ(label->MissingGlyphCount(), 0);
            // Japanese and Korean labels must carry no bold or italic; the English style is left
            // open.
            if (language != Engine::SystemLanguage::English) {
                EXPECT_EQ(label->Style, Engine::FontStyles::Normal);
            }
        }
        Engine::Resources::Reset();
    }
    // Clears the override, which would otherwise outlast this test in the same process.
    Engine::DeviceLanguage::SetForTests(std::nullopt);
}
