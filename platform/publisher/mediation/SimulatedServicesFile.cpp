/*
 * Turns a JSON settings file into option structs for the simulated mediation and store. Both entry
 * points read the file afresh and hand its text to their parser, which starts from the struct's
 * own initial values and overwrites just the fields that are present and valid. A bad field
 * therefore costs only itself, while text that cannot be parsed gives the plain defaults. Problems
 * are logged rather than thrown to the caller.
 */
#include "platform/publisher/mediation/SimulatedServicesFile.h"

#include "engine/core/Log.h"
#include "engine/files/RegularFile.h"
#include "engine/json/Json.h"
#include "engine/resources/Resources.h"

#include <exception>

namespace Zentrio {

namespace {

// On false the reason is already logged and the callers don't use the text. Files over MaxBytes
// are meant to fail here, before any parsing.
bool ReadFile(std::string& text) {
    const std::string path = (Engine::Resources::ContentDirectory() / SimulatedServicesFile::RelativePath).string();
    const Engine::FileReadResult result = Engine::ReadRegularFile(path, text, SimulatedServicesFile::MaxBytes);
    if (result.Ok()) return true;
    Engine::Log::Warning(std::string(SimulatedServicesFile::RelativePath) + ": " +
                         (result.Status == Engine::FileReadStatus::Missing ? std::string("no such file")
                                                                           : result.Describe(SimulatedServicesFile::MaxBytes)) +
                         "; the code defaults are used");
    return false;
}

// Returns a pointer into root, so root has to outlive its use. A section that is absent gives null
// silently, as leaving it out is allowed; one of the wrong type is logged first.
const Engine::Json* Section(const Engine::Json& root, const char* name, const std::string& source) {
    if (!root.is_object()) {
        Engine::Log::Error(source + ": expected an object");
        return nullptr;
    }
    auto found = root.find(name);
    if (found == root.end()) return nullptr;
    if (!found->is_object()) {
        Engine::Log::Error(source + ": " + name + ": expected an object");
        return nullptr;
    }
    return &*found;
}

// Leaves value untouched unless the field is valid, which is how the caller's initial value serves
// as the default. Both bounds are allowed, and whole numbers are accepted too.
void ReadNumber(const Engine::Json& section, const char* key, double min, double max, double& value, const std::string& where) {
    auto found = section.find(key);
    if (found == section.end()) return;
    // The type test comes first, because reading a string or an object as a double would throw and
    // so discard the whole section instead of this one field.
    if (!found->is_number() || found->get<double>() < min || found->get<double>() > max) {
        // With the key joined on, a message starts like "platform/simulated-services.json:
        // Mediation.FillChance: expected a number from 0.000000 to 1.000000".
        Engine::Log::Error(where + "." + key + ": expected a number from " + std::to_string(min) + " to " +
                           std::to_string(max) + "; the default is kept");
        return;
    }
    value = found->get<double>();
}

// Returns true only when value was set. The comparison is exact, so "Watched" is refused where
// "watched" is known, and a value that is not a string gets the same error.
bool ReadWord(const Engine::Json& section, const char* key, std::initializer_list<const char*> words, std::string& value,
              const std::string& where) {
    auto found = section.find(key);
    if (found == section.end()) return false;
    if (found->is_string()) {
        const std::string text = found->get<std::string>();
        for (const char* word : words)
            if (text == word) {
                value = text;
                return true;
            }
    }
    Engine::Log::Error(where + "." + key + ": not one of the known words; the default is kept");
    return false;
}

} // namespace

SimulatedMediationOptions SimulatedServicesFile::ParseMediation(const std::string& text, const std::string& source) {
    SimulatedMediationOptions options;
    try {
        // Kept in a local for the whole block, since section points into it.
        const Engine::Json root = Engine::ParseJson(text, source);
        const Engine::Json* section = Section(root, "Mediation", source);
        if (!section) return options;
        const std::string where = source + ": Mediation";
        ReadNumber(*section, "InitDelay", 0.0, 3600.0, options.InitDelay, where);
        ReadNumber(*section, "FillChance", 0.0, 1.0, options.FillChance, where);
        ReadNumber(*section, "LoadLatency", 0.0, 600.0, options.LoadLatency, where);
        ReadNumber(*section, "RetryDelay", 0.0, 600.0, options.RetryDelay, where);
        ReadNumber(*section, "AdDuration", 0.0, 600.0, options.AdDuration, where);
        ReadNumber(*section, "RevenueMin", 0.0, 100.0, options.RevenueMin, where);
        ReadNumber(*section, "RevenueMax", 0.0, 100.0, options.RevenueMax, where);
        // Compared after both are read, because one field alone can cross the other's default:
        // RevenueMin 0.05 with the default RevenueMax 0.02 becomes the range 0.02 to 0.05.
        if (options.RevenueMax < options.RevenueMin) {
            Engine::Log::Error(where + ": RevenueMax is below RevenueMin; the range is taken the other way round");
            std::swap(options.RevenueMin, options.RevenueMax);
        }
        std::string outcome;
        // The words here and the mapping below must stay in step: a word added only to the list
        // would end up as Watched.
        if (ReadWord(*section, "Outcome", {"watched", "closed", "failed"}, outcome, where)) {
            options.Outcome = outcome == "closed" ? SimulatedAdOutcome::Closed
                              : outcome == "failed" ? SimulatedAdOutcome::Failed
                                                    : SimulatedAdOutcome::Watched;
        }
    } catch (const std::exception& e) {
        Engine::Log::Error(source + ": " + e.what() + "; the code defaults are used");
        // A fresh struct, so fields read before the exception are dropped and the result is never
        // half from the file.
        return SimulatedMediationOptions{};
    }
    return options;
}

SimulatedServicesFile::StoreDefaults SimulatedServicesFile::ParseStore(const std::string& text, const std::string& source) {
    StoreDefaults defaults;
    try {
        const Engine::Json root = Engine::ParseJson(text, source);
        const Engine::Json* section = Section(root, "Store", source);
        if (!section) return defaults;
        const std::string where = source + ": Store";
        // The outcome stays a word, so it can be read straight into the field; a refused word
        // leaves "confirm" in place.
        ReadWord(*section, "Outcome", {"confirm", "cancel", "fail", "pending", "throw"}, defaults.Outcome, where);
        ReadNumber(*section, "Latency", 0.0, 600.0, defaults.Latency, where);
    } catch (const std::exception& e) {
        Engine::Log::Error(source + ": " + e.what() + "; the code defaults are used");
        return StoreDefaults{};
    }
    return defaults;
}

SimulatedMediationOptions SimulatedServicesFile::MediationDefaults() {
    std::string text;
    // Returns before parsing, so an unreadable file gives one warning and no parse error on top.
    if (!ReadFile(text)) return {};
    return ParseMediation(text, RelativePath);
}

// Reads the same file as MediationDefaults but looks only at the "Store" object, so errors in one
// section's fields do not affect the other.
SimulatedServicesFile::StoreDefaults SimulatedServicesFile::Store() {
    std::string text;
    if (!ReadFile(text)) return {};
    return ParseStore(text, RelativePath);
}

} // namespace Zentrio
