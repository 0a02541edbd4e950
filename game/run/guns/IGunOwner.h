#pragma once

namespace Game {

// What carries guns: a monster evolution (MonsterEvolutionView) or the hero (HeroView). A gun
// turns toward its owner's facing while snapped; it finds its owner among its own object and
// its parents.
class IGunOwner {
public:
    virtual ~IGunOwner() = default;
    // True for the hero, whose guns are character guns.
    virtual bool CarriesCharacterGuns() const = 0;
};

} // namespace Game
