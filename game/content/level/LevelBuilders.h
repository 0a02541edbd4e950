#pragma once

// The builders the scene and the templates share.
namespace Engine {
class GameObject;
}

namespace Game {
class FinishTrackEndSegmentView;
class FinishTrackSegmentView;
class MainArenaView;
} // namespace Game

namespace Game::Content {

MainArenaView* BuildMainArena(Engine::GameObject& root);
FinishTrackSegmentView* BuildTrackSegment(Engine::GameObject& root);
FinishTrackEndSegmentView* BuildTrackEnd(Engine::GameObject& root);

} // namespace Game::Content
