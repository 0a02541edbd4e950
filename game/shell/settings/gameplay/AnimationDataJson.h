#pragma once

#include "game/shell/data/AnimationData.h"
#include "game/shell/settings/loading/SettingsReader.h"

namespace Game::Settings {

// An animation of a settings list: {"Trigger": "Running", "AnimationClip": "animations/Hero/Run",
// "Speed": 1}. The clip is a content path, loaded through the engine's resources when the
// settings load (the content code registers its clips before that); a path that gives no clip is
// an error of the field.
template <>
struct SettingsTraits<AnimationData> {
    static void Read(SettingsReader& reader, const Engine::Json& json, AnimationData& value, const std::string& field);
};

} // namespace Game::Settings
