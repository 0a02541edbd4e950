#pragma once

namespace Game {

class MonsterSettingsData;

// Fills a monster design from the editor's asset folders; the running game has none to read,
// so it does nothing.
class MonsterDataUtil {
public:
    static void Fill(MonsterSettingsData& data) { (void)data; }
};

} // namespace Game
