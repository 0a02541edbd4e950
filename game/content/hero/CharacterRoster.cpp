/*
 * Defines the hero characters as colour and size variations on the boy and registers one template
 * for each. MakeLooks fills the list, Looks builds it once on first use, and RegisterTemplates
 * gives each entry a closure that passes it to HeroRig::BuildCharacter when the template is built.
 * The characters therefore share one rig and one set of joint names; only the look differs.
 */
#include "game/content/hero/CharacterRoster.h"

#include "engine/scene/GameObject.h"
#include "game/shell/assets/ObjectTemplates.h"

namespace Game::CharacterRoster {

namespace {

Engine::Color Rgb(float r, float g, float b) { return Engine::Color{r, g, b, 1.0f}; }

HeroRig::CharacterLook Look(const char* name, Engine::Color shirt, Engine::Color trousers, Engine::Color hair, Engine::Color gun,
                            float bulk = 1.0f) {
    // Starting from the boy means that skin, shoes, gun barrel, hair styles and gun size carry
    // over unless MakeLooks changes them afterwards.
    HeroRig::CharacterLook look = HeroRig::BoyLook();
    look.Name = name;
    look.Shirt = shirt;
    look.Trousers = trousers;
    look.Hair = hair;
    look.GunBody = gun;
    look.Bulk = bulk;
    return look;
}

std::vector<HeroRig::CharacterLook> MakeLooks() {
    using S = SkinHairStyle;
    std::vector<HeroRig::CharacterLook> looks;
    looks.push_back(HeroRig::BoyLook());
    // Colours kept apart from the road, the arenas and the monsters' palettes, and from each other.
    looks.push_back(Look("Girl", Rgb(0.93f, 0.35f, 0.62f), Rgb(0.30f, 0.25f, 0.55f), Rgb(0.85f, 0.62f, 0.25f), Rgb(0.40f, 0.85f, 0.95f), 0.92f));
    HeroRig::CharacterLook ninja = Look("Ninja", Rgb(0.12f, 0.12f, 0.16f), Rgb(0.10f, 0.10f, 0.13f), Rgb(0.05f, 0.05f, 0.06f),
                                        Rgb(0.85f, 0.15f, 0.15f));
    ninja.Skin = Rgb(0.93f, 0.76f, 0.62f);
    // Replaces the inherited list; BuildCharacter makes one hair part per listed style, so this
    // character gets none for headphones.
    ninja.HairStyles = {S::Cropped, S::Full, S::Hidden, S::Sleek}; // no headphones under a mask
    looks.push_back(ninja);
    HeroRig::CharacterLook knight = Look("Knight", Rgb(0.68f, 0.70f, 0.75f), Rgb(0.42f, 0.44f, 0.50f), Rgb(0.55f, 0.38f, 0.18f),
                                         Rgb(0.95f, 0.80f, 0.20f), 1.1f);
    // Only the size handed to GunView changes; BuildCharacter uses the same gun mesh dimensions
    // for every look.
    knight.Gun = GunSize::Medium;
    looks.push_back(knight);
    HeroRig::CharacterLook astronaut = Look("Astronaut", Rgb(0.95f, 0.95f, 0.97f), Rgb(0.85f, 0.86f, 0.90f), Rgb(0.20f, 0.15f, 0.12f),
                                            Rgb(0.25f, 0.55f, 1.00f), 1.08f);
    looks.push_back(astronaut);
    looks.push_back(Look("Pirate", Rgb(0.75f, 0.12f, 0.12f), Rgb(0.28f, 0.20f, 0.12f), Rgb(0.12f, 0.08f, 0.05f), Rgb(0.60f, 0.45f, 0.25f)));
    return looks;
}

} // namespace

const std::vector<HeroRig::CharacterLook>& Looks() {
    static const std::vector<HeroRig::CharacterLook> looks = MakeLooks();
    return looks;
}

std::string TemplatePath(const HeroRig::CharacterLook& look) { return std::string("Characters/") + look.Name; }

void RegisterTemplates() {
    // The look is copied into the closure, which runs after the loop has ended.
    for (const HeroRig::CharacterLook& look : Looks())
        ObjectTemplates::Register(TemplatePath(look), [look](Engine::GameObject& root) { HeroRig::BuildCharacter(root, look); });
}

} // namespace Game::CharacterRoster
