// The page's side of the game, run before the program inside its module: the canvas, the
// data folder on the browser's storage (IndexedDB), pausing when hidden, and sound once the
// player has touched the page (browsers keep audio suspended until a gesture). The loading bar
// and the data's scripts are index.html's.

Module.canvas = document.getElementById('canvas');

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

// Hidden (another tab or app, the screen off) or closing: no animation frame runs now, so the
// game is told at once. It pauses and stops its sound as on a focus loss; the audio context is
// suspended, which silences what is already playing; and the data folder is copied, since the
// page may be closed next. Shown again, the sound comes back and a paused game's popup waits.
(function () {
  var hidden = false, suspended = false;
  function audio() {
    return Module.SDL2 && Module.SDL2.audioContext;
  }
  function hide() {
    if (hidden || !Module.calledRun) return;
    hidden = true;
    _quarvosHidden();
    var context = audio();
    if (context && context.state === 'running') {
      context.suspend();
      suspended = true;
    }
    Module.quarvosSave();
  }
  function show() {
    if (!hidden) return;
    hidden = false;
    var context = audio();
    if (suspended && context) context.resume();
    suspended = false;
    _quarvosShown();
  }
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') hide();
    else show();
  });
  window.addEventListener('pagehide', hide);
  window.addEventListener('pageshow', function () {
    if (document.visibilityState === 'visible') show();
  });
})();

// SDL's own resume hook listens for clicks and keys only; on a touch-only device it may never
// fire, so every kind of gesture resumes the audio.
['touchend', 'pointerup', 'mousedown', 'keydown'].forEach(function (type) {
  document.addEventListener(type, function () {
    var context = Module.SDL2 && Module.SDL2.audioContext;
    if (context && context.state === 'suspended') context.resume();
  }, true);
});
