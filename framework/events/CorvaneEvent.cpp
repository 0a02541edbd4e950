/*
 * Gives each event a random 32-bit hash at construction and frees it at destruction, using one
 * mutex-guarded pool of taken hashes.
 */
#include "framework/events/CorvaneEvent.h"

#include <mutex>
#include <random>
#include <unordered_set>

namespace Corvane::Essence {

namespace {

struct HashPool {
    std::mutex Mutex;
    std::mt19937 Generator{std::random_device{}()};
    std::unordered_set<int32_t> Taken;
};

HashPool& Pool() {
    // Built during the first event's constructor, so static events may initialize in any order and
    // the pool is destroyed after them.
    static HashPool pool;
    return pool;
}

int32_t DrawHash() {
    HashPool& pool = Pool();
    std::lock_guard lock(pool.Mutex);
    std::uniform_int_distribution<int32_t> draw(INT32_MIN, INT32_MAX);
    int32_t hash = draw(pool.Generator);
    while (!pool.Taken.insert(hash).second) hash = draw(pool.Generator);
    return hash;
}

} // namespace

CorvaneEventBase::CorvaneEventBase() : _hash(DrawHash()) {}

CorvaneEventBase::~CorvaneEventBase() {
    HashPool& pool = Pool();
    std::lock_guard lock(pool.Mutex);
    // From here on a new event may draw this number.
    pool.Taken.erase(_hash);
}

} // namespace Corvane::Essence
