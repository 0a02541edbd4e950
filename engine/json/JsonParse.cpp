// Reading JSON from outside: one parser for every document the game did not build itself.

#include "engine/core/Log.h"
#include "engine/files/ReadLimits.h"
#include "engine/json/Json.h"

#include <string>
#include <vector>

namespace Engine {
namespace {

// Builds the document from the parser's events (the parser itself keeps an explicit stack, so it
// never recurses): refuses to open a container past the depth limit and reports keys seen twice.
class DocumentBuilder {
public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    DocumentBuilder(Json& root, const JsonDuplicateKeyHandler& onDuplicateKey)
        : _root(root), _onDuplicateKey(onDuplicateKey) {}

    bool null() { return Add(Json(nullptr)); }
    bool boolean(bool value) { return Add(Json(value)); }
    bool number_integer(number_integer_t value) { return Add(Json(value)); }
    bool number_unsigned(number_unsigned_t value) { return Add(Json(value)); }
    bool number_float(number_float_t value, const string_t&) { return Add(Json(value)); }
    bool string(string_t& value) { return Add(Json(std::move(value))); }
    bool binary(binary_t& value) { return Add(Json(std::move(value))); }

    bool start_object(std::size_t) { return Open(Json::object()); }
    bool start_array(std::size_t) { return Open(Json::array()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    bool key(string_t& key) {
        Level& level = _levels.back();
        auto& object = level.Value->get_ref<Json::object_t&>();
        auto [entry, added] = object.emplace(std::move(key), Json());
        if (!added) {
            // The last one wins, in the place of the first.
            entry->second = Json();
            if (_onDuplicateKey) _onDuplicateKey(PathOfOpenLevels(), entry->first);
        }
        level.Key = &entry->first;
        _element = &entry->second;
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) {
        _error = error.what();
        return false;
    }

    bool TooDeep() const { return _tooDeep; }
    const std::string& Error() const { return _error; }

private:
    struct Level {
        Json* Value;
        const std::string* Key = nullptr; // the key being read, for an object
        size_t Index = 0;                 // the next index, for an array
    };

    // Where the next value goes: the root, the end of the open array or the key just read.
    Json* Place(Json&& value) {
        if (_levels.empty()) {
            _root = std::move(value);
            return &_root;
        }
        Level& level = _levels.back();
        if (level.Value->is_array()) {
            auto& array = level.Value->get_ref<Json::array_t&>();
            array.push_back(std::move(value));
            ++level.Index;
            return &array.back();
        }
        *_element = std::move(value);
        return _element;
    }

    bool Add(Json&& value) {
        Place(std::move(value));
        return true;
    }

    bool Open(Json&& container) {
        if (_levels.size() >= static_cast<size_t>(ReadLimits::JsonDepth)) {
            _tooDeep = true;
            return false;
        }
        Json* placed = Place(std::move(container));
        _levels.push_back(Level{placed});
        return true;
    }

    bool Close() {
        _levels.pop_back();
        return true;
    }

    // "_presets[2].Type": the keys and indices of the containers open around the current one.
    std::string PathOfOpenLevels() const {
        std::string path;
        for (size_t i = 0; i + 1 < _levels.size(); ++i) {
            const Level& level = _levels[i];
            if (level.Value->is_array()) {
                path += "[" + std::to_string(level.Index - 1) + "]";
            } else if (level.Key) {
                if (!path.empty()) path += ".";
                path += *level.Key;
            }
        }
        return path;
    }

    Json& _root;
    const JsonDuplicateKeyHandler& _onDuplicateKey;
    std::vector<Level> _levels;
    Json* _element = nullptr;
    bool _tooDeep = false;
    std::string _error;
};

// The parser's own messages quote the last token read, which can be a whole unterminated string.
std::string Bounded(std::string message) {
    constexpr size_t limit = 240;
    if (message.size() > limit) message = message.substr(0, limit - 3) + "...";
    return message;
}

} // namespace

Json ParseJson(std::string_view text, const JsonDuplicateKeyHandler& onDuplicateKey) {
    Json root;
    DocumentBuilder builder(root, onDuplicateKey);
    bool complete = false;
    try {
        complete = Json::sax_parse(text.begin(), text.end(), &builder);
    } catch (const Json::exception& e) {
        throw JsonError(Bounded(e.what()));
    }
    if (builder.TooDeep())
        throw JsonError("arrays and objects are nested deeper than " + std::to_string(ReadLimits::JsonDepth) +
                        " levels");
    if (!complete) throw JsonError(Bounded(builder.Error().empty() ? "malformed JSON" : builder.Error()));
    return root;
}

Json ParseJson(std::string_view text, std::string_view source) {
    const std::string where = source.empty() ? std::string("JSON") : std::string(source);
    return ParseJson(text, [&](const std::string& path, const std::string& key) {
        Log::Warning(where + ": duplicate key " + JsonDetail::QuotedExcerpt(key) +
                     (path.empty() ? std::string() : " in " + JsonDetail::QuotedExcerpt(path)) +
                     "; the last one is used");
    });
}

Json ParseJson(std::string_view text) { return ParseJson(text, std::string_view()); }

} // namespace Engine
