#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Game::LevelBuilder {

// From a folder of level sources to the folder of level files the game reads: every "*.json" of
// the source folder becomes the file of the same name in the output folder. A source that is
// refused writes nothing (its previous output stays as it was); the others are still built.
// Each output is written to a temporary name first and then renamed over the old one, so a
// reader never sees half a file.
class LevelPipeline {
public:
    enum class Mode {
        Write, // write the outputs that changed
        Check  // write nothing; an output that is missing or differs is a finding
    };

    struct Result {
        std::vector<std::string> Written;   // output files written (Write)
        std::vector<std::string> Unchanged; // outputs already up to date
        std::vector<std::string> Errors;    // refused sources and, in Check mode, stale outputs
        bool Ok() const { return Errors.empty(); }
    };

    // Needs a running Engine::Runtime.
    static Result Run(const std::filesystem::path& sourceDir, const std::filesystem::path& outputDir, Mode mode);
};

} // namespace Game::LevelBuilder
