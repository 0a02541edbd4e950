#pragma once

namespace Game {

// What turns its guns toward its facing on request: a monster evolution or a character model.
class IGunSnap {
public:
    virtual ~IGunSnap() = default;
    virtual void SnapGun() = 0;
    virtual void UnSnapGun() = 0;
};

} // namespace Game
