#include "engine/core/Log.h"

#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    bool headless = false;
    long frames = -1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--headless") == 0) headless = true;
        else if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) frames = std::atol(argv[++i]);
    }
    if (!headless) {
        Engine::Log::Error("critterhold: the window is not built yet; run with --headless");
        return 1;
    }
    for (long frame = 0; frames < 0 || frame < frames; ++frame) {
    }
    Engine::Log::Info("critterhold: ran " + std::to_string(frames) + " frames");
    return Engine::Log::ErrorCount() == 0 ? 0 : 1;
}
