// web/page/page.js -- the page around the game: its URL parameters become the program's options,
// the notices the game asks for are shown over it, the browser's back gesture is the back key,
// and the service worker is registered so a second visit plays offline.
'use strict';

(function () {
  // URL parameter -> the program's option; a flag takes no value ("autoplay", "stats", "quiet").
  const OPTIONS = {
    level: '--level', seed: '--seed', scene: '--scene', skill: '--skill', frames: '--frames',
    purchases: '--purchases', speed: '--speed', 'fb-user': '--fb-user', autoplay: '--autoplay', stats: '--stats', quiet: '--quiet',
  };
  const FLAGS = new Set(['autoplay', 'stats', 'quiet']);

  function programArguments(search) {
    const args = [];
    for (const [name, value] of new URLSearchParams(search)) {
      const option = OPTIONS[name];
      if (!option) {
        console.log('quorvel: the page ignores the URL parameter ' + JSON.stringify(name));
        continue;
      }
      if (FLAGS.has(name)) {
        if (value !== '0' && value !== 'false') args.push(option);
      } else {
        args.push(option, value);
      }
    }
    return args;
  }

  const notice = document.getElementById('notice');
  let noticeTimer = 0;
  function showNotice(text, seconds) {
    notice.textContent = text;
    notice.style.display = 'block';
    clearTimeout(noticeTimer);
    if (seconds > 0) noticeTimer = setTimeout(() => { notice.style.display = 'none'; }, seconds * 1000);
  }

  let storeTroubleShown = false;
  window.Module = {
    arguments: programArguments(location.search),
    canvas: document.getElementById('canvas'),
    // Pictures are decoded by the renderer while the loading screen shows, sounds by Web Audio
    // when first asked for: nothing is decoded while the data loads.
    noImageDecoding: true,
    noAudioDecoding: true,
    quorvelEvents: [],
    print: (text) => console.log(text),
    printErr: (text) => console.log(text),
    onRuntimeInitialized: () => { document.getElementById('loading').style.display = 'none'; },
    // The data's download as it goes ("Downloading data... (3000000/11000000)" from the loader).
    setStatus: (text) => {
      const m = /\((\d+)\/(\d+)\)/.exec(text || '');
      if (m && Number(m[2]) > 0)
        document.getElementById('loading').textContent = `Loading… ${Math.floor((100 * Number(m[1])) / Number(m[2]))} %`;
    },
    // The store cannot be kept (private mode, storage full or refused): said once, play goes on.
    quorvelStoreTrouble: (reason) => {
      console.log('quorvel: the store is not persisted: ' + reason);
      if (storeTroubleShown) return;
      storeTroubleShown = true;
      showNotice('This browser does not keep your progress (' + reason + '). You can play on; ' +
                 'what you win lasts until the page is closed.', 10);
    },
    quorvelRefused: (line) => showNotice('Quorvel cannot start: ' + line, 0),
    // The back key on the menu closes the app, as on a phone: the page says how to come back.
    onQuorvelFinished: (why) => {
      if (why === 'closed') showNotice('Quorvel has closed. Reload the page to play again.', 0);
    },
  };

  // The browser's back gesture (or button) is the phone's back key: one history entry is kept
  // in hand, and each time it is used up the game gets a back key and a new one is pushed.
  history.replaceState({ quorvel: 'base' }, '');
  history.pushState({ quorvel: 'game' }, '');
  window.addEventListener('popstate', () => {
    if (Module._quorvel_back) Module._quorvel_back();
    history.pushState({ quorvel: 'game' }, '');
  });

  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    navigator.serviceWorker.register('sw.js').catch((e) => console.log('quorvel: no offline copy: ' + e));
  }
})();

// For tests and the curious: the game's state as JSON, where a named widget is drawn (CSS
// pixels), the frame statistics, and the texts sent to the Java side.
window.quorvel = {
  state: () => JSON.parse(Module.ccall('quorvel_state', 'string', [], [])),
  where: (path) => JSON.parse(Module.ccall('quorvel_where', 'string', ['string'], [path])),
  stats: () => JSON.parse(Module.ccall('quorvel_stats', 'string', [], [])),
  events: () => Module.quorvelEvents.map((line) => JSON.parse(line)),
  saves: () => (Module.quorvelStoreSync ? Module.quorvelStoreSync.saves : 0),
};
