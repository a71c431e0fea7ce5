// The player's files (profile, run, settings) live in IndexedDB: copied into /vela-user before the
// game starts, and written back after every save. The copy back runs in the background and never
// holds up a frame; a failed one is tried again, and the game is told so it can say so.
var velaStorage = {
  dir: '/vela-user',
  loaded: false,
  busy: false,
  pending: false,
  timer: null,
  failures: 0,
  QUIET_TRIES: 3,
  // Whether this tab holds the folder: a second tab of the game plays without writing it, or the two
  // would copy over each other's saves.
  exclusive: true,

  load: function () {
    FS.mkdir(velaStorage.dir);
    FS.mount(IDBFS, {}, velaStorage.dir);
    addRunDependency('vela-user');
    var attempt = 0;
    var tryLoad = function () {
      FS.syncfs(true, function (err) {
        if (err && ++attempt < 3) {
          setTimeout(tryLoad, 200 * attempt);
          return;
        }
        // Without the stored copy nothing may be written back: an empty folder would replace it.
        velaStorage.loaded = !err;
        if (err) console.warn('vela: stored files cannot be read (' + err + '); nothing will be kept');
        removeRunDependency('vela-user');
      });
    };
    tryLoad();
  },

  // A save finished inside the folder.
  changed: function () {
    velaStorage.pending = true;
    if (!velaStorage.busy && velaStorage.timer === null) velaStorage.push();
  },

  push: function () {
    velaStorage.timer = null;
    if (!velaStorage.loaded) {
      if (velaStorage.failures++ === 0) velaStorage.report(false);
      return;
    }
    velaStorage.busy = true;
    velaStorage.pending = false;
    FS.syncfs(false, function (err) {
      velaStorage.busy = false;
      if (err) {
        // A save that renames its temporary file while the copy is under way fails it, and the
        // next try succeeds; the player hears of it only when tries keep failing.
        velaStorage.failures++;
        velaStorage.pending = true;
        if (velaStorage.failures === velaStorage.QUIET_TRIES) {
          console.warn('vela: storing saved files keeps failing (' + err + '); still trying');
          velaStorage.report(false);
        }
        velaStorage.timer = setTimeout(velaStorage.push, Math.min(30000, 100 * Math.pow(2, velaStorage.failures)));
        return;
      }
      if (velaStorage.failures >= velaStorage.QUIET_TRIES) velaStorage.report(true);
      velaStorage.failures = 0;
      if (velaStorage.pending) velaStorage.push();
    });
  },

  report: function (ok) {
    if (Module['_vela_storage_report']) Module['_vela_storage_report'](ok ? 1 : 0);
  },
};

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(velaStorage.load);
Module['preRun'].push(function () {
  // Browsers without Web Locks cannot tell; the tab counts as the only one.
  if (!navigator.locks || typeof AbortController !== 'function') return;
  addRunDependency('vela-lock');
  var settled = false;
  var settle = function (held) {
    if (settled) return;
    settled = true;
    velaStorage.exclusive = held;
    removeRunDependency('vela-lock');
  };
  // A reloaded tab may ask before its old page has let go: give that a moment.
  var giveUp = new AbortController();
  var timer = setTimeout(function () { giveUp.abort(); }, 1500);
  navigator.locks
    .request('vela-user', { signal: giveUp.signal }, function () {
      clearTimeout(timer);
      settle(true);
      // Held for the life of the tab.
      return new Promise(function () {});
    })
    .catch(function () { settle(false); });
});

// A tab that goes away gets one last try at what is still waiting.
addEventListener('pagehide', function () {
  if (velaStorage.pending && !velaStorage.busy) velaStorage.push();
});
Module['velaStorage'] = velaStorage;
