// web/app/BrowserStore.h -- for the browser page: the game's settings store kept in the
// browser's lasting storage (IndexedDB, through emscripten's IDBFS mounted at kFolder).
#pragma once

#include <string>

// The page mounts the folder and reads what IndexedDB holds into it before the game starts
// (page.js). The store's SQLite file lives there; every commit starts a copy of the folder back
// to IndexedDB at once, and hiding or closing the page starts one too, so a page closed
// normally loses nothing. When the browser will not keep it (private mode, storage full or
// refused), the page says so once on screen and the game plays on with the store in memory.
class BrowserStore {
public:
    static constexpr const char* kFolder = "/persist";
    static constexpr const char* kFile = "/persist/settings.sqlite";

    // Opens the store and hooks its commits to the copy to IndexedDB.
    static void open();
    // Starts a copy to IndexedDB now (one at a time; asked again meanwhile, it runs once more).
    static void save();
    // The store's last word before the page goes away: pending changes committed, then saved.
    static void closeAndSave();
};
