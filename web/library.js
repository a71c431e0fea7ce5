// Calls from the game's C++ into the page.
mergeInto(LibraryManager.library, {
  // Called after a save or a removal in the player's folder.
  vela_storage_changed: function () {
    Module['velaStorage'].changed();
  },
  // This tab holds the player's folder; another tab of the game has it otherwise.
  vela_storage_exclusive: function () {
    return Module['velaStorage'].exclusive ? 1 : 0;
  },
  // A touch screen is there (a phone, a tablet, a touch laptop).
  vela_touch_screen: function () {
    return (navigator.maxTouchPoints > 0 || 'ontouchstart' in window) ? 1 : 0;
  },
  // The screen the game now shows, on the page's body (data-screen).
  vela_screen_shown: function (name) {
    document.body.dataset.screen = UTF8ToString(name);
  },
  // The browser window's inner size in CSS pixels, for the first canvas size.
  vela_page_size: function (w, h) {
    HEAP32[w >> 2] = window.innerWidth;
    HEAP32[h >> 2] = window.innerHeight;
  },
});
