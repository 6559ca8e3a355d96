/*
 * Passes a scope's begin, commit and rollback on to the store; open_ lets only the first ending
 * through, so destruction after commit() does nothing.
 */
#include "engine/io/StoreTransaction.h"

namespace engine {

StoreTransaction::StoreTransaction(SettingsStore& store) : store_(store) { store_.beginGroup(); }

StoreTransaction::~StoreTransaction() { rollback(); }

bool StoreTransaction::commit() {
    if (!open_) return false;
    open_ = false;
    return store_.commitGroup();
}

void StoreTransaction::rollback() {
    if (!open_) return;
    open_ = false;
    store_.rollbackGroup();
}

}  // namespace engine
