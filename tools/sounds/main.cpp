// sound-synth RECIPES OUT_DIR [--check]: the game's sound clips from their recipes.
#include "tools/sounds/SoundPipeline.h"

#include <cstdio>
#include <string>

// Options and paths may come in any order. Exit status is 2 for bad usage, 1 when the pipeline
// reports failure and 0 on success.
int main(int argc, char** argv) {
    bool check = false;
    std::string paths[2];
    int count = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--check") check = true;
        else if (count < 2 && argument.rfind("--", 0) != 0) paths[count++] = argument;
        else {
            std::fprintf(stderr, "usage: sound-synth RECIPES OUT_DIR [--check]\n");
            return 2;
        }
    }
    // Extra paths are already rejected in the loop, so this catches zero or one path.
    if (count != 2) {
        std::fprintf(stderr, "usage: sound-synth RECIPES OUT_DIR [--check]\n");
        return 2;
    }
    const Tools::Sounds::PipelineResult result = Tools::Sounds::RunPipeline(paths[0], paths[1], check);
    // Messages are printed in both outcomes; only the stream differs.
    for (const std::string& line : result.Messages) std::fprintf(result.Ok ? stdout : stderr, "%s\n", line.c_str());
    return result.Ok ? 0 : 1;
}
