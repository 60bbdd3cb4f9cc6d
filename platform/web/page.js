// The page's side of the game, run before the program inside its module: the canvas, the
// loading bar, the data folder on the browser's storage (IndexedDB), and sound once the player
// has touched the page (browsers keep audio suspended until a gesture).

Module.canvas = document.getElementById('canvas');

// Emscripten reports the data download as "... (loaded/total)", and "" once the game runs.
Module.setStatus = function (text) {
  var loading = document.getElementById('loading');
  var part = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);
  if (part) loading.firstElementChild.style.width = (100 * part[1] / part[2]) + '%';
  if (!text) loading.hidden = true;
};

// The store's folder is read from the browser's storage before main runs.
Module.preRun = (Module.preRun || []).concat(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('quarvos-data');
  FS.syncfs(true, function (error) {
    if (error) console.warn('quarvos: cannot read the saved data:', error);
    removeRunDependency('quarvos-data');
  });
});

// Copies the folder back to the browser's storage: after every flush of the store, and when the
// page is hidden (it may be closed next). One copy runs at a time; a request during one runs
// once it ends. quarvosSaves counts the copies finished; quarvosSaving() is true while one runs
// or waits.
Module.quarvosSaves = 0;
(function () {
  var saving = false, again = false;
  Module.quarvosSaving = function () {
    return saving || again;
  };
  Module.quarvosSave = function () {
    if (!Module.calledRun) return;
    if (saving) {
      again = true;
      return;
    }
    saving = true;
    FS.syncfs(false, function (error) {
      saving = false;
      if (error) console.warn('quarvos: cannot save the data:', error);
      else Module.quarvosSaves++;
      if (again) {
        again = false;
        Module.quarvosSave();
      }
    });
  };
})();
document.addEventListener('visibilitychange', function () {
  if (document.visibilityState === 'hidden') Module.quarvosSave();
});

// SDL's own resume hook listens for clicks and keys only; on a touch-only device it may never
// fire, so every kind of gesture resumes the audio.
['touchend', 'pointerup', 'mousedown', 'keydown'].forEach(function (type) {
  document.addEventListener(type, function () {
    var context = Module.SDL2 && Module.SDL2.audioContext;
    if (context && context.state === 'suspended') context.resume();
  }, true);
});
