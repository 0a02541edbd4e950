#pragma once

#include <map>
#include <string>
#include <utility>

namespace Engine {

// Cross-fade durations between named clips. A fade from one clip to another is, first match
// wins: the entry for that pair, the entry for "from that clip to any", the entry for "from any
// to that clip", the default.
class ClipTransitions {
public:
    float DefaultFade = 0.25f;

    void Set(const std::string& from, const std::string& to, float seconds) { _pairs[{from, to}] = seconds; }
    void SetFromAny(const std::string& to, float seconds) { _fromAny[to] = seconds; }
    void SetToAny(const std::string& from, float seconds) { _toAny[from] = seconds; }
    bool HasPair(const std::string& from, const std::string& to) const { return _pairs.count({from, to}) > 0; }
    void Clear();

    float Fade(const std::string& from, const std::string& to) const;

private:
    std::map<std::pair<std::string, std::string>, float> _pairs;
    std::map<std::string, float> _fromAny;
    std::map<std::string, float> _toAny;
};

} // namespace Engine
