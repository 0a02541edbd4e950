#pragma once

#include "game/content/hero/HeroRig.h"

#include <vector>

namespace Game {

// The six hero characters, in the order of CharactersSettings.Skins; each is registered as a
// template at "Characters/<Name>", where its character file's template reference loads it from.
namespace CharacterRoster {

const std::vector<HeroRig::CharacterLook>& Looks();
// "Characters/<Name>".
std::string TemplatePath(const HeroRig::CharacterLook& look);
void RegisterTemplates();

} // namespace CharacterRoster

} // namespace Game
