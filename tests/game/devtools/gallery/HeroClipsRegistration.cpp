// HeroSettings names the hero's clips by content path, and the clips are built in code: as in the
// game, they are registered before any settings load, here before every test (a test may reset
// the resources).
#include "game/content/hero/HeroRig.h"

#include <gtest/gtest.h>

namespace {

class HeroClipsRegistration : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { Game::HeroRig::RegisterClips(); }
};

const bool Registered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new HeroClipsRegistration);
    return true;
}();

} // namespace
