#pragma once

#include "game/shell/settings/loading/SettingsReader.h"
#include "game/shell/settings/loading/SettingsSource.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <typeindex>
#include <utility>

namespace Game::Settings {

// The named designer assets of one load: formatters, rounding rules, monster designs, character
// skins... each read once from <folder>/<name>.json on first use and shared by every field that
// names it. A name is a plain file name (letters, digits, " ", "_", "-", "."; no folders), so an
// authored name can never reach a file outside its kind's folder.
class SettingsLibrary {
public:
    SettingsLibrary(const ISettingsSource& source, SettingsReport& report) : _source(source), _report(report) {}

    // The asset, or null after an error reported on the requesting field (bad name, no such
    // file) or in the asset's own file (malformed JSON: its defaults are not used).
    template <class T>
    std::shared_ptr<T> Get(const std::string& name, SettingsReader& requester, const std::string& field) {
        static_assert(NamedAsset<T>);
        const std::string folder = NamedAssetFolder<T>::Value;
        if (!IsValidName(name)) {
            requester.Error(field, "\"" + name + "\" is not a valid asset name");
            return nullptr;
        }
        const std::string path = folder + "/" + name + ".json";
        const Key key{std::type_index(typeid(T)), name};
        if (auto found = _cache.find(key); found != _cache.end()) return std::static_pointer_cast<T>(found->second);
        if (_loading.count(key)) {
            requester.Error(field, "\"" + name + "\" refers back to itself (" + path + ")");
            return nullptr;
        }
        std::optional<std::string> text = ReadFile(path, requester, field);
        if (!text) {
            requester.Error(field, "no asset named \"" + name + "\" (" + path + " is missing)");
            return nullptr;
        }
        std::optional<Engine::Json> json = Parse(path, *text);
        if (!json) {
            _cache[key] = nullptr;
            return nullptr;
        }
        _loading.insert(key);
        auto asset = std::make_shared<T>();
        SettingsReader reader(this, _report, path);
        reader.Read(*json, *asset);
        _loading.erase(key);
        _cache[key] = asset;
        return asset;
    }

    const ISettingsSource& Source() const { return _source; }
    SettingsReport& Report() const { return _report; }

    static bool IsValidName(const std::string& name);
    // The text parsed as JSON; none (and an error on the file) when it is malformed.
    std::optional<Engine::Json> Parse(const std::string& path, const std::string& text);

private:
    using Key = std::pair<std::type_index, std::string>;
    std::optional<std::string> ReadFile(const std::string& path, SettingsReader& requester, const std::string& field);

    const ISettingsSource& _source;
    SettingsReport& _report;
    std::map<Key, std::shared_ptr<void>> _cache;
    std::set<Key> _loading;
};

} // namespace Game::Settings

namespace Game::Settings {

template <class E>
void SettingsReader::ReadShared(const Engine::Json& json, std::shared_ptr<E>& value, const std::string& field) {
    static_assert(NamedAsset<E>, "a shared settings field holds a named asset kind (NamedAssetFolder)");
    if (json.is_string()) {
        if (!_library) {
            Error(field, "a named asset cannot be looked up here");
            return;
        }
        if (auto asset = _library->Get<E>(json.get<std::string>(), *this, field)) value = std::move(asset);
        return;
    }
    if (!json.is_object()) {
        Mismatch(field, "an asset name or an object", json);
        return;
    }
    auto inlineAsset = std::make_shared<E>();
    Read(json, *inlineAsset, field);
    value = std::move(inlineAsset);
}

template <class T>
void SettingsReader::ReadNamedCopy(const Engine::Json& json, T& value, const std::string& field) {
    if (!_library) {
        Error(field, "a named asset cannot be looked up here");
        return;
    }
    if (auto asset = _library->Get<T>(json.get<std::string>(), *this, field)) value = *asset;
}

} // namespace Game::Settings

