#pragma once

#include <cstddef>

namespace Engine::ReadLimits {

// Every cap on what the game reads from outside, in one place. A file or document over its cap
// is refused before it is parsed, so a huge or endless input can neither exhaust memory nor
// make start-up crawl.

constexpr size_t MiB = 1024 * 1024;

// preferences.json, which holds every stored document (profile, monsters, ...). Larger is taken
// as damaged: moved aside and reported, and the store starts empty.
constexpr size_t StoredDocumentBytes = 16 * MiB;

// A settings file, level or named asset under the content folder. Larger is refused, naming
// the file.
constexpr size_t SettingsFileBytes = 8 * MiB;

// Any other content file loaded through Resources (images, sounds, text).
constexpr size_t ContentFileBytes = 64 * MiB;

// remote_config.json in the data folder: a handful of scalar overrides.
constexpr size_t RemoteConfigBytes = 64 * 1024;

// How deep arrays and objects may nest in JSON read from outside. Nothing we author or store
// comes close (a few levels); a deeper document is refused as damaged while it is parsed, before
// anything walks it.
constexpr int JsonDepth = 64;

} // namespace Engine::ReadLimits
