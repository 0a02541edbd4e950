/*
 * Looks the menu's shared model up at every read, so values confirmed in the menu count from the
 * next read.
 */
#include "game/shell/ab/ABTestServiceDebug.h"

#include "engine/routines/Waits.h"
#include "game/shell/ab/ABModel.h"

namespace Game {

Engine::Routine ABTestServiceDebug::Initialize() { co_await Engine::NextFrame(); }

int ABTestServiceDebug::GetIntValue(ABVariables variable) {
    std::shared_ptr<ABModel> model = ABMenuModel::Get();
    return model ? model->GetValue(variable) : 0;
}

} // namespace Game
