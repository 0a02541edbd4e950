#include "game/run/obstacles/DamageBaseView.h"

// The base has no code of its own; the hazards that derive from it bring theirs.
