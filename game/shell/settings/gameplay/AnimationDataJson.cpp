/*
 * Reads one animation entry of a settings list from JSON and resolves its clip path to a loaded
 * clip. Problems go to the reader under the full field path, so a bad entry does not stop the
 * others from being checked.
 */
#include "game/shell/settings/gameplay/AnimationDataJson.h"

#include "engine/resources/Resources.h"
#include "game/shell/settings/loading/ContentRef.h"

namespace Game::Settings {

void SettingsTraits<AnimationData>::Read(SettingsReader& reader, const Engine::Json& json, AnimationData& value,
                                         const std::string& field) {
    if (!json.is_object()) {
        reader.Mismatch(field, "an object", json);
        return;
    }
    reader.WarnUnknownKeys(json, field, [](const std::string& key) {
        return key == "Trigger" || key == "AnimationClip" || key == "Speed";
    });
    // An absent key and an explicit null are treated alike: the member keeps the value it came in
    // with. Speed and AnimationClip follow the same rule.
    if (auto found = json.find("Trigger"); found != json.end() && !found->is_null()) {
        reader.Read(*found, value.Trigger, SettingsReader::Join(field, "Trigger"));
    }
    if (auto found = json.find("Speed"); found != json.end() && !found->is_null()) {
        reader.Read(*found, value.Speed, SettingsReader::Join(field, "Speed"));
    }
    if (auto found = json.find("AnimationClip"); found != json.end() && !found->is_null()) {
        const std::string clipField = SettingsReader::Join(field, "AnimationClip");
        // The path is read into a temporary reference first, because the animation data holds the
        // loaded clip and not its path.
        ContentRef<Engine::AnimationClip> clip;
        reader.Read(*found, clip, clipField);
        // A reference that is not set loads nothing and is no error; only a path that yields no
        // clip is reported.
        if (clip.IsSet()) {
            value.AnimationClip = clip.Load();
            if (!value.AnimationClip) reader.Error(clipField, "no animation clip at \"" + clip.Path + "\"");
        }
    }
}

} // namespace Game::Settings
