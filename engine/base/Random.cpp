/*
 * Passes each call to the current context's RandomSource and keeps nothing itself, so seed, state
 * and lock belong to the context, and drawing in one leaves another's sequence alone.
 */
#include "engine/base/Random.h"

#include "engine/Context.h"
#include "engine/base/RandomSource.h"

namespace engine {

void Random::seed(long seedValue) { Context::current().random().seed(seedValue); }
long Random::nextLong() { return Context::current().random().nextLong(); }
double Random::nextFraction() { return Context::current().random().nextFraction(); }
int Random::range(int lo, int hi) { return Context::current().random().range(lo, hi); }
void Random::lockSeed(bool locked) { Context::current().random().lockSeed(locked); }
bool Random::seedLocked() { return Context::current().random().seedLocked(); }

}  // namespace engine
