// engine/io/StoreTransaction.h -- for code that writes several settings that belong together.
#pragma once

#include "engine/io/SettingsStore.h"

namespace engine {

// A scope over a group of settings writes: reads inside it already see the group's values; the
// group goes to the file in one commit at commit(), and nothing of it remains (neither in the
// file nor in what reads see) when the scope ends without commit(). Groups opened inside an
// open group join it.
class StoreTransaction {
public:
    explicit StoreTransaction(SettingsStore& store = SettingsStore::instance());
    ~StoreTransaction();

    // True when the group is in the file. False when it waits in memory (the file is busy, full
    // or read-only: it is saved later, whole) or was already ended.
    bool commit();
    // Ends the group now, dropping its writes.
    void rollback();

private:
    StoreTransaction(const StoreTransaction&) = delete;
    StoreTransaction& operator=(const StoreTransaction&) = delete;

    SettingsStore& store_;
    bool open_ = true;
};

}  // namespace engine
