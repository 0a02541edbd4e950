#pragma once

namespace Engine {
class Object;
}

namespace Game {

// Marks an edited object for saving in the editor's asset database; the running game has
// nothing to save, so it does nothing.
class DirtyUtil {
public:
    static void SetDirty(Engine::Object* object) { (void)object; }
};

} // namespace Game
