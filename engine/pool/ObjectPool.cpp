/*
 * Holds the non-template part of ObjectPool: the double-release warning every instantiation
 * shares.
 */
#include "engine/pool/ObjectPool.h"

namespace Engine::PoolDetail {

void WarnDoubleRelease() {
    Log::Warning("ObjectPool: trying to release an object that has already been released to the pool; ignored");
}

} // namespace Engine::PoolDetail
