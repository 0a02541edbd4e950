#pragma once
// HeroSettings names the hero's clips by content path, and the clips are built in code: as in the
// game, they are registered before any settings load, here before every test (a test may reset
// the resources). Include this header in one source file of a test program whose tests load the
// game's settings.
#include "game/content/hero/HeroRig.h"

#include <gtest/gtest.h>

namespace TestSupport {

class HeroClipsRegistration : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { Game::HeroRig::RegisterClips(); }
};

inline const bool HeroClipsRegistered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new HeroClipsRegistration);
    return true;
}();

} // namespace TestSupport
