// The hero's clips are registered before every test of this program.
#include "tests/game/support/HeroClipsForEveryTest.h"
