/*
 * Brings a folder of WAV files in line with a recipes file. RunPipeline parses the recipes,
 * synthesizes each clip in memory, compares it with the file on disk and then writes it or, in
 * check mode, reports it. Recipes that cannot be read or parsed end the run at once, while a
 * problem with one clip marks the result as failed and lets the others go on. A last pass over the
 * folder reports WAV files without a recipe in both modes and does not delete them.
 */
#include "tools/sounds/SoundPipeline.h"

#include "engine/files/ReadLimits.h"
#include "engine/files/RegularFile.h"
#include "tools/sounds/SoundRecipe.h"
#include "tools/sounds/Synthesizer.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <stdexcept>

namespace Tools::Sounds {

namespace {

std::string ReadBytes(const std::filesystem::path& file, bool& found) {
    std::string bytes;
    // Every failed read counts as not found, whatever its cause, so a file that exists but cannot
    // be read is also reported as missing in check mode.
    found = Engine::ReadRegularFile(file.string(), bytes, Engine::ReadLimits::ContentFileBytes).Ok();
    return bytes;
}

bool WriteReplacing(const std::filesystem::path& file, const std::vector<uint8_t>& bytes, std::string& error) {
    // Placed beside the target, so the rename stays within one folder. A leftover ends in ".tmp"
    // and is not taken for a clip by the pass over the folder.
    const std::filesystem::path temporary = file.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            error = "cannot write " + temporary.string();
            return false;
        }
    }
    std::error_code code;
    std::filesystem::rename(temporary, file, code);
    if (code) {
        // The message is built first because the removal below reuses code and overwrites the
        // rename's error.
        error = "cannot rename " + temporary.string() + ": " + code.message();
        std::filesystem::remove(temporary, code);
        return false;
    }
    return true;
}

} // namespace

PipelineResult RunPipeline(const std::filesystem::path& recipes, const std::filesystem::path& outDir, bool check) {
    PipelineResult result;
    std::string text;
    const Engine::FileReadResult read = Engine::ReadRegularFile(recipes.string(), text, Engine::ReadLimits::SettingsFileBytes);
    if (!read.Ok()) {
        result.Ok = false;
        result.Messages.push_back(recipes.string() + ": " + read.Describe(Engine::ReadLimits::SettingsFileBytes));
        return result;
    }
    RecipeBook book;
    try {
        book = ParseRecipes(text, recipes.filename().string());
    } catch (const std::invalid_argument& e) {
        result.Ok = false;
        result.Messages.push_back(e.what());
        return result;
    }
    std::set<std::string> named;
    for (const Recipe& recipe : book.Recipes) {
        const std::string fileName = recipe.Name + ".wav";
        // Recorded before the outcome is known, so a clip that fails to be written is not also
        // reported as having no recipe.
        named.insert(fileName);
        const std::filesystem::path file = outDir / fileName;
        const std::vector<uint8_t> bytes = SynthesizeWav(recipe, book.SampleRate);
        bool found = false;
        const std::string current = ReadBytes(file, found);
        // The size test has to come first, since std::equal reads as many characters from current
        // as bytes holds. The cast matters where char is signed: byte 200 would be read as -56 and
        // never match.
        const bool same = found && current.size() == bytes.size() && std::equal(bytes.begin(), bytes.end(), current.begin(),
                                                                               [](uint8_t a, char b) { return a == static_cast<uint8_t>(b); });
        if (same) continue;
        if (check) {
            result.Ok = false;
            result.Messages.push_back(fileName + ": " + (found ? "differs from its recipe" : "missing"));
            continue;
        }
        std::string error;
        if (!WriteReplacing(file, bytes, error)) {
            result.Ok = false;
            result.Messages.push_back(fileName + ": " + error);
            continue;
        }
        result.Messages.push_back(fileName + ": written");
    }
    std::error_code code;
    // With the error code, a folder that cannot be opened gives an empty loop instead of an
    // exception, and the failure is reported below.
    for (const auto& entry : std::filesystem::directory_iterator(outDir, code)) {
        if (entry.path().extension() != ".wav" || named.contains(entry.path().filename().string())) continue;
        result.Ok = false;
        result.Messages.push_back(entry.path().filename().string() + ": no recipe names this clip");
    }
    if (code) {
        result.Ok = false;
        result.Messages.push_back(outDir.string() + ": " + code.message());
    }
    return result;
}

} // namespace Tools::Sounds
