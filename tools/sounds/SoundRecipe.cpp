/*
 * Turns recipe JSON into a RecipeBook and stops at the first broken rule, throwing
 * std::invalid_argument with the source, the path to the place and the reason. ParseRecipes walks
 * from the document to its clips and their layers. At each level CheckKeys runs first, because it
 * proves that the value is an object before fields are looked up in it. Number and ParseWave then
 * read single fields.
 */
#include "tools/sounds/SoundRecipe.h"

#include <cctype>
#include <cmath>
#include <set>
#include <stdexcept>

namespace Tools::Sounds {

namespace {

// Being marked as not returning lets ParseWave end in a call to this without a return value.
[[noreturn]] void Fail(std::string_view source, const std::string& where, const std::string& message) {
    throw std::invalid_argument(std::string(source) + ": " + where + ": " + message);
}

// Matches on the prefix, so "//" and "//note" are both skipped, whatever value they hold.
bool IsComment(const std::string& key) { return key.rfind("//", 0) == 0; }

void CheckKeys(std::string_view source, const std::string& where, const Engine::Json& object,
               const std::set<std::string>& known) {
    // Refusing unknown names keeps a misspelled optional field, such as "Hld" for "Hold", from
    // silently leaving the default in place.
    if (!object.is_object()) Fail(source, where, "expected an object");
    for (auto it = object.begin(); it != object.end(); ++it)
        if (!IsComment(it.key()) && !known.contains(it.key())) Fail(source, where, "unknown field \"" + it.key() + "\"");
}

double Number(std::string_view source, const std::string& where, const Engine::Json& object, const char* key,
              double fallback, double min, double max) {
    auto it = object.find(key);
    // The fallback is not held to the range, so a caller can pass one outside it to recognise an
    // absent field, as is done for a clip's Length.
    if (it == object.end()) return fallback;
    if (!it->is_number()) Fail(source, where + "." + key, "expected a number");
    const double value = it->get<double>();
    // Both limits are allowed values. The isfinite test is needed because every comparison with
    // NaN is false, so NaN would pass the range checks.
    if (!std::isfinite(value) || value < min || value > max)
        Fail(source, where + "." + key, "must be from " + std::to_string(min) + " to " + std::to_string(max));
    return value;
}

Wave ParseWave(std::string_view source, const std::string& where, const Engine::Json& object) {
    auto it = object.find("Wave");
    if (it == object.end()) Fail(source, where, "missing field \"Wave\"");
    if (!it->is_string()) Fail(source, where + ".Wave", "expected a string");
    const std::string name = it->get<std::string>();
    if (name == "sine") return Wave::Sine;
    if (name == "square") return Wave::Square;
    if (name == "triangle") return Wave::Triangle;
    if (name == "saw") return Wave::Saw;
    if (name == "noise") return Wave::Noise;
    Fail(source, where + ".Wave", "expected sine, square, triangle, saw or noise, got \"" + name + "\"");
}

// A clip name becomes a file name: letters, digits and '_' only.
bool IsPlainName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    // isalnum is undefined for negative values, which bytes above 127 become where char is signed,
    // hence the cast. With no dot or slash accepted, "../A" fails and a name cannot lead out of
    // the output folder.
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
    return true;
}

} // namespace

RecipeBook ParseRecipes(std::string_view text, std::string_view source) {
    Engine::Json root;
    try {
        root = Engine::ParseJson(text, source);
    } catch (const std::exception& e) {
        // Parser exceptions are turned into the same type as the other failures, so a caller has
        // one type to catch.
        Fail(source, "document", e.what());
    }
    CheckKeys(source, "document", root, {"SampleRate", "Clips"});
    RecipeBook book;
    // A fraction is cut off: 44100.5 becomes 44100.
    book.SampleRate = static_cast<int>(Number(source, "document", root, "SampleRate", 48000, 8000, 192000));
    auto clips = root.find("Clips");
    // An empty array passes and gives a book without recipes; a missing one is refused.
    if (clips == root.end() || !clips->is_array()) Fail(source, "Clips", "expected an array of clips");
    std::set<std::string> names;
    for (size_t i = 0; i < clips->size(); ++i) {
        const Engine::Json& clip = (*clips)[i];
        std::string where = "Clips[" + std::to_string(i) + "]";
        CheckKeys(source, where, clip, {"Name", "Length", "Peak", "Seed", "Layers"});
        Recipe recipe;
        auto name = clip.find("Name");
        if (name == clip.end() || !name->is_string() || !IsPlainName(name->get<std::string>()))
            Fail(source, where + ".Name", "expected a name of letters, digits and '_'");
        recipe.Name = name->get<std::string>();
        where += " (" + recipe.Name + ")";
        // Clips are written under their names, so two with the same name would overwrite each
        // other. The comparison is exact, so "a" and "A" count as different.
        if (!names.insert(recipe.Name).second) Fail(source, where, "a second clip of this name");
        recipe.Length = Number(source, where, clip, "Length", 0.0, 0.01, 10.0);
        // A given Length is at least 0.01, so exactly 0.0 can only be the fallback and means that
        // the field is absent.
        if (recipe.Length == 0.0) Fail(source, where, "missing field \"Length\"");
        recipe.Peak = Number(source, where, clip, "Peak", 0.0, 0.0, 1.0);
        // The upper limit is the largest 32-bit unsigned value, which a double holds exactly, so
        // the cast stays in range.
        recipe.Seed = static_cast<unsigned>(Number(source, where, clip, "Seed", 1, 1, 4294967295.0));
        auto layers = clip.find("Layers");
        if (layers == clip.end() || !layers->is_array() || layers->empty()) Fail(source, where + ".Layers", "expected at least one layer");
        for (size_t j = 0; j < layers->size(); ++j) {
            const Engine::Json& item = (*layers)[j];
            const std::string at = where + ".Layers[" + std::to_string(j) + "]";
            // This list must match the reads below: a field read but not listed would be refused
            // as unknown, and one listed but not read would be ignored without a message.
            CheckKeys(source, at, item,
                      {"Wave", "Start", "Length", "Frequency", "EndFrequency", "Sweep", "Amplitude", "Attack", "Hold", "Decay",
                       "Curve", "LowPass", "HighPass", "Duty", "Vibrato", "VibratoDepth"});
            Layer layer;
            layer.Shape = ParseWave(source, at, item);
            // The limit is the clip's own Length, which therefore has to be read before the
            // layers. In a clip of 0.5 s a Start of 0.5 passes and 0.6 is refused.
            layer.Start = Number(source, at, item, "Start", 0.0, 0.0, recipe.Length);
            layer.Length = Number(source, at, item, "Length", 0.0, 0.0, 10.0);
            layer.Frequency = Number(source, at, item, "Frequency", 440.0, 1.0, 20000.0);
            layer.EndFrequency = Number(source, at, item, "EndFrequency", 0.0, 0.0, 20000.0);
            // Without the field the layer keeps the default that Layer itself sets; the numeric
            // fields take theirs from the calls here.
            if (auto sweep = item.find("Sweep"); sweep != item.end()) {
                if (!sweep->is_string() || (*sweep != "exp" && *sweep != "linear")) Fail(source, at + ".Sweep", "expected exp or linear");
                layer.ExponentialSweep = *sweep == "exp";
            }
            layer.Amplitude = Number(source, at, item, "Amplitude", 0.5, 0.0, 1.0);
            layer.Attack = Number(source, at, item, "Attack", 0.005, 0.0, 10.0);
            layer.Hold = Number(source, at, item, "Hold", 0.0, 0.0, 10.0);
            layer.Decay = Number(source, at, item, "Decay", 0.1, 0.0, 10.0);
            layer.Curve = Number(source, at, item, "Curve", 3.0, 0.1, 20.0);
            layer.LowPass = Number(source, at, item, "LowPass", 0.0, 0.0, 24000.0);
            layer.HighPass = Number(source, at, item, "HighPass", 0.0, 0.0, 24000.0);
            layer.Duty = Number(source, at, item, "Duty", 0.5, 0.05, 0.95);
            layer.Vibrato = Number(source, at, item, "Vibrato", 0.0, 0.0, 50.0);
            layer.VibratoDepth = Number(source, at, item, "VibratoDepth", 0.0, 0.0, 0.5);
            recipe.Layers.push_back(layer);
        }
        // The recipe is local to this pass of the loop and not used again, so its layers can be
        // moved instead of copied.
        book.Recipes.push_back(std::move(recipe));
    }
    return book;
}

} // namespace Tools::Sounds
