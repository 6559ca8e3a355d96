/*
 * Passes each typed read or write to the one shared settings store, using the key's name and, for
 * reads, its default. The key's type picks the overload, so a value is read back as the kind it
 * was written. The add and raise methods read first and then write, so their result rests on the
 * value found at that moment.
 */
#include "state/StoredState.h"

#include <algorithm>

#include "engine/base/Saturating.h"
#include "engine/io/SettingsStore.h"

namespace {
engine::SettingsStore& store() { return engine::SettingsStore::instance(); }
}  // namespace

int StoredState::get(const IntKey& key) { return store().getIntegerForKey(key.name, key.defaultValue); }
bool StoredState::get(const BoolKey& key) { return store().getBoolForKey(key.name, key.defaultValue); }
float StoredState::get(const FloatKey& key) { return store().getFloatForKey(key.name, key.defaultValue); }
std::string StoredState::get(const StringKey& key) { return store().getStringForKey(key.name, key.defaultValue); }
int StoredState::get(const LevelIntKey& key) { return store().getIntegerForKey(key.name, key.defaultValue); }

void StoredState::set(const IntKey& key, int value) { store().setIntegerForKey(key.name, value); }
void StoredState::set(const BoolKey& key, bool value) { store().setBoolForKey(key.name, value); }
void StoredState::set(const FloatKey& key, float value) { store().setFloatForKey(key.name, value); }
void StoredState::set(const StringKey& key, const std::string& value) { store().setStringForKey(key.name, value); }
void StoredState::set(const LevelIntKey& key, int value) { store().setIntegerForKey(key.name, value); }

int StoredState::add(const IntKey& key, int amount) {
    // With 2147483640 stored, adding 10 gives 2147483647, not a negative count.
    const int sum = std::min(engine::saturatingAdd(get(key), amount), StoreKeys::kCounterMax);
    set(key, sum);
    return sum;
}

bool StoredState::raise(const IntKey& key, int value) {
    if (get(key) >= value) return false;
    set(key, value);
    return true;
}

bool StoredState::raise(const LevelIntKey& key, int value) {
    // An equal value does not count as a raise, and a level never written reads as 0, so a first
    // score of 0 stores nothing and returns false.
    if (get(key) >= value) return false;
    set(key, value);
    return true;
}

// Tells a key never written from one that holds its default value, which get cannot do.
bool StoredState::has(const char* keyName) { return store().hasKey(keyName); }
