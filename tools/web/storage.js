// Runs inside the game's module before main (linked with --pre-js): the game's data folder, which
// SDL puts under /libsdl, lives in the browser's IndexedDB, so progress outlasts a reload.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir('/libsdl');
  FS.mount(IDBFS, {}, '/libsdl');
  // main waits until the saved files are back in the folder.
  addRunDependency('sprinkles-storage');
  FS.syncfs(true, function (error) {
    if (error)
      console.warn('Sprinkles: the saved progress could not be read from this browser (' + error + '); this visit is not kept');
    removeRunDependency('sprinkles-storage');
  });
});

// Called by the game after each file it writes (sdl_browser.cpp). The copy to IndexedDB runs in the
// background, one at a time; writes made meanwhile are copied by one more round when it ends.
(function () {
  var running = false;
  var again = false;
  Module['sprinklesSyncStorage'] = function () {
    if (running) {
      again = true;
      return;
    }
    running = true;
    FS.syncfs(false, function (error) {
      running = false;
      if (error)
        console.warn('Sprinkles: the progress could not be stored in this browser (' + error + ')');
      if (Module['onStorageSynced'])
        Module['onStorageSynced'](!error);
      if (again) {
        again = false;
        Module['sprinklesSyncStorage']();
      }
    });
  };
})();
