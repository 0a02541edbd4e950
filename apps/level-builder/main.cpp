// level-builder SRC_DIR OUT_DIR: turns the level sources of SRC_DIR into the level files of
// OUT_DIR. With --check it writes nothing and fails when an output is missing or out of date.
// Exit status: 0 all good, 1 a source was refused (or an output is stale), 2 bad arguments.
#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "game/tools/levelbuilder/LevelPipeline.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    using Game::LevelBuilder::LevelPipeline;
    std::vector<std::string> paths;
    LevelPipeline::Mode mode = LevelPipeline::Mode::Write;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--check") {
            mode = LevelPipeline::Mode::Check;
        } else if (!arg.empty() && arg[0] == '-') {
            std::fprintf(stderr, "level-builder: unknown option %s\n", arg.c_str());
            return 2;
        } else {
            paths.push_back(arg);
        }
    }
    if (paths.size() != 2) {
        std::fprintf(stderr, "usage: level-builder [--check] SRC_DIR OUT_DIR\n");
        return 2;
    }
    Engine::Log::SetStderrEnabled(false);
    Engine::Runtime runtime;
    const LevelPipeline::Result result = LevelPipeline::Run(paths[0], paths[1], mode);
    for (const std::string& written : result.Written) std::printf("level-builder: wrote %s\n", written.c_str());
    for (const std::string& error : result.Errors) std::fprintf(stderr, "level-builder: %s\n", error.c_str());
    return result.Ok() ? 0 : 1;
}
