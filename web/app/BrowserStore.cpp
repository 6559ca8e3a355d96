#include "BrowserStore.h"

#include <emscripten.h>

#include "engine/io/SettingsStore.h"

using namespace engine;

namespace {

// The copy to IndexedDB. One runs at a time; a commit during it asks for one more after it.
// The first failure is shown on the page (page.js's quorvelStoreTrouble) and logged.
// clang-format off
EM_JS(void, browserStoreSync, (), {
    const s = Module.quorvelStoreSync || (Module.quorvelStoreSync = {running: false, again: false, saves: 0});
    if (s.running) { s.again = true; return; }
    s.running = true;
    FS.syncfs(false, function (error) {
        s.running = false;
        if (error) Module.quorvelStoreTrouble('cannot save to IndexedDB: ' + (error.message || error));
        else s.saves++;
        if (s.again) { s.again = false; _quorvel_store_sync(); }
    });
});
// clang-format on

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void quorvel_store_sync() { browserStoreSync(); }

void BrowserStore::open() {
    SettingsStore& store = SettingsStore::instance();
    store.open(kFile);
    store.setAfterCommit([] { browserStoreSync(); });
}

void BrowserStore::save() { browserStoreSync(); }

void BrowserStore::closeAndSave() {
    SettingsStore::instance().flush();
    browserStoreSync();
}
