#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Tools::Sounds {

struct PipelineResult {
    bool Ok = true;
    std::vector<std::string> Messages; // one line per problem or per clip written
};

// Builds every clip of the recipes file into `outDir` (<Name>.wav), writing a file only when its
// bytes change (through a temporary name and a rename, so a reader never sees half a file). In
// check mode nothing is written: a clip whose file is missing or differs, and a WAV file in the
// folder that no recipe names, are reported and make the result fail.
PipelineResult RunPipeline(const std::filesystem::path& recipes, const std::filesystem::path& outDir, bool check);

} // namespace Tools::Sounds
