/*
 * Binds the avatar controllers, their picture service and the scene's views in the feature's
 * context once the feature is enabled.
 */
#include "game/run/avatars/MonstersAvatarsFeature.h"

#include "framework/context/ContextBase.h"
#include "game/run/avatars/MonsterAvatarController.h"
#include "game/run/avatars/MonsterAvatarView.h"
#include "game/run/avatars/MonstersAvatarsLayoutView.h"
#include "game/run/avatars/MonstersAvatarsRootController.h"
#include "game/run/avatars/MonstersAvatarsService.h"

namespace Game {

void MonstersAvatarsFeature::OnFeatureEnabled() {
    Corvane::Essence::ContextBase& context = Context();
    context.BindController<MonsterAvatarController>().AsMultiply();
    context.BindController<MonstersAvatarsRootController>().NonLazy();
    context.Bind<MonstersAvatarsService>();
    // Bound as a list because the root controller's constructor takes a vector of avatar views,
    // along with the layout bound next.
    context.BindListFromHierarchy<MonsterAvatarView>();
    context.BindFromHierarchy<MonstersAvatarsLayoutView>();
}

} // namespace Game
