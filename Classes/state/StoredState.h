// StoredState.h -- typed reads and writes of the keys in StoreKeys, for every screen.
#pragma once

#include <string>

#include "state/StoreKeys.h"

// Thin, stateless: every call goes straight to the engine's settings store, so what a screen
// reads is always what was last written (no cache to fall out of step).
class StoredState {
public:
    static int get(const IntKey& key);
    static bool get(const BoolKey& key);
    static float get(const FloatKey& key);
    static std::string get(const StringKey& key);
    static int get(const LevelIntKey& key);

    static void set(const IntKey& key, int value);
    static void set(const BoolKey& key, bool value);
    static void set(const FloatKey& key, float value);
    static void set(const StringKey& key, const std::string& value);
    static void set(const LevelIntKey& key, int value);

    // Adds amount to a stored counter, saturating at StoreKeys::kCounterMax (and at the int's
    // low end for a negative amount): a sum never wraps. Returns the value stored.
    static int add(const IntKey& key, int amount);

    // Writes value only when it is greater than the stored one (stars, best scores, locknum).
    // Returns whether it wrote.
    static bool raise(const IntKey& key, int value);
    static bool raise(const LevelIntKey& key, int value);

    static bool has(const char* keyName);

    StoredState() = delete;
};
