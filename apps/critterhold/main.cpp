#include "engine/app/AppOptions.h"
#include "engine/app/AppRunner.h"

// The game executable. `critterhold --headless --frames N [--dt S] [--editor]` runs N frames
// on the manual clock; the window, the game's bootstrap and their options plug into the runner.
int main(int argc, char** argv) {
    Engine::AppRunner app(Engine::AppOptions::Parse(argc, argv));
    return app.Run();
}
