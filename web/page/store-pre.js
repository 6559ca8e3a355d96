// web/page/store-pre.js -- runs inside the game's module before main(): mounts the store's folder
// on IndexedDB and reads what it holds, so the game starts on the player's saved progress.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/persist');
  const trouble = (why) => {
    if (Module.quorvelStoreTrouble) Module.quorvelStoreTrouble(why);
  };
  if (typeof indexedDB === 'undefined' || !indexedDB) {
    trouble('no IndexedDB in this browser');
    return;
  }
  try {
    FS.mount(IDBFS, {}, '/persist');
  } catch (e) {
    trouble('cannot use IndexedDB: ' + e);
    return;
  }
  addRunDependency('quorvel-store');
  FS.syncfs(true, function (error) {
    if (error) trouble('cannot read IndexedDB: ' + (error.message || error));
    removeRunDependency('quorvel-store');
  });
  // Closing or leaving the page: whatever the last commits wrote goes to IndexedDB.
  window.addEventListener('pagehide', function () {
    if (Module._quorvel_store_sync) Module._quorvel_store_sync();
  });
});
