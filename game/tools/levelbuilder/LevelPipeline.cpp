/*
 * Builds a folder of level sources into level files and sorts the outcome of each into written,
 * unchanged or error. Run parses a source, checks its name against those already built, compiles
 * it and compares the text with the current output; a file is written only in Write mode and only
 * when the text differs. An exception ends the work on one source, not the run.
 */
#include "game/tools/levelbuilder/LevelPipeline.h"

#include "game/tools/levelbuilder/LevelCompiler.h"
#include "game/tools/levelbuilder/LevelSource.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

namespace Game::LevelBuilder {

namespace fs = std::filesystem;

namespace {

// Binary, as in WriteAtomically, so that line ends aren't translated and the comparison in Run
// sees the exact bytes.
std::optional<std::string> ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Temporary name, then rename: the old file is replaced whole or not at all.
void WriteAtomically(const fs::path& path, const std::string& text) {
    const fs::path temporary = path.string() + ".tmp";
    {
        // The inner block closes the stream before the rename below.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) throw LevelSourceError(path.string() + ": cannot write " + temporary.string());
        out << text;
        out.flush();
        if (!out) {
            out.close();
            fs::remove(temporary);
            throw LevelSourceError(path.string() + ": writing " + temporary.string() + " failed");
        }
    }
    std::error_code error;
    // The error_code form doesn't throw, so the temporary file can be removed before the failure
    // is reported.
    fs::rename(temporary, path, error);
    if (error) {
        fs::remove(temporary);
        throw LevelSourceError(path.string() + ": cannot replace it: " + error.message());
    }
}

} // namespace

LevelPipeline::Result LevelPipeline::Run(const fs::path& sourceDir, const fs::path& outputDir, Mode mode) {
    Result result;
    std::error_code error;
    if (!fs::is_directory(sourceDir, error)) {
        result.Errors.push_back(sourceDir.string() + ": no such folder of level sources");
        return result;
    }
    std::vector<fs::path> sources;
    for (const auto& entry : fs::directory_iterator(sourceDir))
        if (entry.is_regular_file() && entry.path().extension() == ".json") sources.push_back(entry.path());
    // Directory order is unspecified. Sorting fixes the order of the messages and which of two
    // sources with one name is built: the earlier path, if it compiles.
    std::sort(sources.begin(), sources.end());
    // A failure is not reported here; it shows when WriteAtomically cannot open its temporary
    // file.
    if (mode == Mode::Write) fs::create_directories(outputDir, error);

    std::map<std::string, std::string> names; // level name -> the source that has it
    for (const fs::path& path : sources) {
        const std::string file = path.filename().string();
        try {
            std::optional<std::string> text = ReadText(path);
            if (!text) throw LevelSourceError(file + ": cannot be read");
            LevelSource source = ParseLevelSource(*text, file);
            if (auto it = names.find(source.Name); it != names.end())
                throw LevelSourceError(file + ":" + std::to_string(source.NameLine) + ": Name: \"" + source.Name +
                                       "\" is the name of " + it->second + " too");
            const std::string output = WriteLevelText(CompileLevel(source, file));
            // Only a source that builds claims its name.
            names.emplace(source.Name, file);
            const fs::path target = outputDir / path.filename();
            // Empty when the output can't be opened, as when it doesn't exist yet; that counts as
            // a difference.
            const std::optional<std::string> current = ReadText(target);
            if (current && *current == output) {
                result.Unchanged.push_back(target.string());
            } else if (mode == Mode::Check) {
                result.Errors.push_back(target.string() + (current ? " differs from " : " is missing for ") + file +
                                        ": run level-builder to regenerate it");
            } else {
                WriteAtomically(target, output);
                result.Written.push_back(target.string());
            }
        } catch (const std::exception& e) {
            result.Errors.push_back(e.what());
        }
    }
    return result;
}

} // namespace Game::LevelBuilder
