// The page's side of the game, joined to the compiled game by Module.page: the key events, the
// game's turns of waiting, the canvas, the Web Audio tones, the line beside the canvas and the
// end of the program with its "Play again". The touch side (page_touch.js) presses keys through
// press() and tap().
Module.page = (function () {
  'use strict';

  // How a key event is told to the game (BrowserPage.cpp); a tap is the pointer key pressed.
  const KeyKind = { down: 0, up: 1, blur: 2, tap: 3 };
  // A change of tone is placed this far behind the audio the output holds ready, so that the
  // ticks the page takes a little late still sound on their own grid; never more than the
  // longest delay behind its moment.
  const kAudioLeadSeconds = 0.025;
  const kLongestAudioDelay = 0.25;
  // The tone clock's speaker: a square wave of 1193180 / divisor Hz; tones above hearing sound as
  // silence (the audio output could not carry them anyway).
  const kBaseClockHz = 1193180;
  const kHighestAudibleHz = 20000;
  const kVolume = 0.12;
  // After this long without a tone the audio stops rendering silence, so that a waiting page
  // costs nothing; the next tone starts it again.
  const kAudioRestMs = 500;
  const kBellHz = 800;
  const kBellSeconds = 0.12;

  const keyEvents = [];
  let playing = true;  // false once the program has ended, until it starts again
  let playAgain = null;  // starts the program again once it has ended
  let wake = null;  // ends the game's current turn of waiting
  let timer = 0;
  const soon = new MessageChannel();  // a turn without a timer's clamp
  soon.port1.onmessage = () => { if (wake) wake(); };

  // The browser's own keys, which the page leaves to it (and the game never sees): reload, full
  // screen and the developer tools (F5, F11, F12), zoom (Ctrl or Cmd with + - 0), the developer
  // tools' Ctrl+Shift+I and J, and everything with Cmd (macOS), which the PC keyboard lacks.
  // Every other key is the game's, Ctrl+R (Insert in the line editor) included.
  const kBrowserKeys = new Set(['F5', 'F11', 'F12']);
  const kZoomKeys = new Set(['Equal', 'Minus', 'Digit0', 'NumpadAdd', 'NumpadSubtract',
                             'Numpad0']);
  const kDeveloperKeys = new Set(['KeyI', 'KeyJ']);
  function browserKeeps(event) {
    if (event.metaKey || kBrowserKeys.has(event.code)) return true;
    if (event.ctrlKey && kZoomKeys.has(event.code)) return true;
    return event.ctrlKey && event.shiftKey && kDeveloperKeys.has(event.code);
  }

  function queue(event) {
    keyEvents.push(event);
    if (wake) wake();
  }
  function queueKey(kind, code, held) {
    queue({ kind: kind, code: code, shift: !!held.shift, ctrl: !!held.ctrl, alt: !!held.alt });
  }
  // The physical key that played again, while it is still held: its repeats and its coming up
  // are not the new program's.
  let keyStillHeld = null;
  // After the program's end, the Y key plays again; any other key does nothing. Whether it
  // played again.
  function keyAfterTheEnd(kind, code) {
    if (kind !== KeyKind.down || code !== 'KeyY' || !playAgain) return false;
    playAgain();
    return true;
  }
  function onKey(kind) {
    return (event) => {
      if (browserKeeps(event)) return;
      event.preventDefault();
      audio.allow();
      const code = event.code || '';
      if (code === keyStillHeld) {
        if (kind === KeyKind.up) keyStillHeld = null;
        return;
      }
      if (!playing) {
        if (!event.repeat && keyAfterTheEnd(kind, code)) keyStillHeld = code;
        return;
      }
      queueKey(kind, code, { shift: event.shiftKey, ctrl: event.ctrlKey, alt: event.altKey });
    };
  }
  window.addEventListener('keydown', onKey(KeyKind.down));
  window.addEventListener('keyup', onKey(KeyKind.up));
  window.addEventListener('blur', () => {
    if (playing) queueKey(KeyKind.blur, '', {});
  });

  // --- sound ---
  const audio = {
    context: null,
    wave: null,
    level: null,
    restTimer: 0,
    delay: kAudioLeadSeconds,  // seconds from a change's moment to its place on the audio clock
    changes: 0,  // tone changes placed on the audio clock
    late: 0,     // of them, those whose moment had already passed there
    // Audio may start only after the player has pressed a key; before that it stays silent.
    allow() {
      if (!this.context) {
        const Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) return;
        this.context = new Context();
        this.wave = this.context.createOscillator();
        this.wave.type = 'square';
        this.level = this.context.createGain();
        this.level.gain.value = 0;
        this.wave.connect(this.level).connect(this.context.destination);
        this.wave.start();
        this.rest();
      }
    },
    // Lets the audio stop rendering once no tone has sounded for a while.
    rest() {
      clearTimeout(this.restTimer);
      this.restTimer = setTimeout(() => {
        if (this.context.state === 'running') this.context.suspend();
      }, kAudioRestMs);
    },
    // The audio clock's time for a moment of the page's clock (milliseconds): when the output
    // plays that moment (from its own pairing of the two clocks while it runs), put off by the
    // audio it holds ready ahead of the present, which only grows, so that every change keeps
    // its distance from the others.
    timeOf(atMs) {
      const c = this.context;
      const stamp = c.state === 'running' && c.getOutputTimestamp ? c.getOutputTimestamp() : null;
      const now = performance.now();
      const heard = stamp && stamp.contextTime > 0
          ? (ms) => stamp.contextTime + (ms - stamp.performanceTime) / 1000
          : (ms) => c.currentTime + (ms - now) / 1000;
      this.delay = Math.min(kLongestAudioDelay,
                            Math.max(this.delay, c.currentTime - heard(now) + kAudioLeadSeconds));
      const t = heard(atMs) + this.delay;
      this.changes++;
      if (t < c.currentTime) this.late++;
      return Math.max(c.currentTime, t);
    },
    sound(divisor, atMs) {
      if (!this.context) return;
      clearTimeout(this.restTimer);
      if (this.context.state === 'suspended') this.context.resume();
      const hz = kBaseClockHz / divisor;
      const t = this.timeOf(atMs);
      this.wave.frequency.setValueAtTime(Math.min(hz, kHighestAudibleHz), t);
      this.level.gain.setValueAtTime(hz > kHighestAudibleHz ? 0 : kVolume, t);
    },
    off(atMs) {
      if (!this.context) return;
      this.level.gain.setValueAtTime(0, this.timeOf(atMs));
      this.rest();
    },
    bell() {
      if (!this.context) return;
      const ring = () => {
        const t = this.context.currentTime + kAudioLeadSeconds;
        const beep = this.context.createOscillator();
        const level = this.context.createGain();
        beep.type = 'square';
        beep.frequency.value = kBellHz;
        level.gain.value = kVolume;
        beep.connect(level).connect(this.context.destination);
        beep.start(t);
        beep.stop(t + kBellSeconds);
        this.rest();
      };
      clearTimeout(this.restTimer);
      if (this.context.state === 'suspended') this.context.resume().then(ring);
      else ring();
    },
  };

  // --- the canvas ---
  const canvas = document.getElementById('screen');
  // Desynchronized: a change of the canvas reaches the screen without waiting for the page's
  // next frame, which costs the browser less at each paint (the blink, each aiming step).
  const pen = canvas.getContext('2d', { alpha: false, desynchronized: true });
  const stage = document.getElementById('stage');
  const line = document.getElementById('line');
  const again = document.getElementById('again');
  let border = -1;  // the border's colour as the canvas last showed it (RGBA as one word)

  function say(text) {
    line.textContent = text;
  }

  // The stage around the canvas takes the border's colour, so that the border fills whatever
  // the picture leaves of it.
  function showBorder(pixels) {
    const colour = HEAPU32[pixels >> 2];
    if (colour === border) return;
    border = colour;
    const hex = (shift) => ((colour >>> shift) & 0xFF).toString(16).padStart(2, '0');
    stage.style.backgroundColor = '#' + hex(0) + hex(8) + hex(16);
  }

  again.addEventListener('click', () => { if (playAgain) playAgain(); });

  return {
    // For the tests and the benchmark: the paints of the canvas, the game's turns of waiting, and
    // a hook called after each paint with the page's time.
    framesDrawn: 0,
    firstPaintAt: null,
    turns: 0,
    onDraw: null,
    audioFigures() {
      return { state: audio.context ? audio.context.state : 'none', changes: audio.changes,
               late: audio.late };
    },

    now() { return performance.now(); },

    // Fills the event into the game's buffers: the code's name and the modifiers; -1 when none.
    takeKeyEvent(codeBuffer, size) {
      const event = keyEvents.shift();
      if (!event) return -1;
      stringToUTF8(event.code, codeBuffer, size);
      return event.kind | (event.shift ? 4 : 0) | (event.ctrl ? 8 : 0) | (event.alt ? 16 : 0);
    },

    // The game's turn of waiting: until `ms` have passed (none: -1) or a new key event comes.
    // Events already queued do not end it: the game took what it wanted of them before it
    // waited, and a sleep that leaves them queued must not spin.
    waitFor(ms) {
      this.turns++;
      return new Promise((resolve) => {
        wake = () => {
          clearTimeout(timer);
          wake = null;
          resolve();
        };
        if (ms === 0) soon.port2.postMessage(0);
        else if (ms > 0) timer = setTimeout(wake, ms);
      });
    },

    // Puts the changed rectangle of the game's picture (RGBA in the game's memory) on the canvas.
    show(pixels, width, height, x, y, w, h) {
      if (canvas.width !== width || canvas.height !== height) {
        canvas.width = width;
        canvas.height = height;
      }
      const rgba = new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4);
      pen.putImageData(new ImageData(rgba, width, height), 0, 0, x, y, w, h);
      if (x === 0 && y === 0) showBorder(pixels);
      const now = performance.now();
      if (this.firstPaintAt === null) this.firstPaintAt = now;
      this.framesDrawn++;
      if (this.onDraw) this.onDraw(now);
    },

    sound(divisor, atMs) { audio.sound(divisor, atMs); },
    off(atMs) { audio.off(atMs); },
    bell() { audio.bell(); },

    // A key pressed (and let go) by the page itself, by KeyboardEvent.code, as the physical key
    // would be: the on-screen keys, the characters of the text input.
    press(code, held = {}) {
      audio.allow();
      if (!playing) {
        keyAfterTheEnd(KeyKind.down, code);
        return;
      }
      queueKey(KeyKind.down, code, held);
      queueKey(KeyKind.up, code, held);
    },
    // A tap or click on the picture.
    tap() {
      audio.allow();
      if (playing) queueKey(KeyKind.tap, '', {});
    },

    // The program has ended: resolves when the player asks to play again (the button or the Y
    // key), with no key of the ended program left queued.
    ended() {
      playing = false;
      say('Game over');
      again.hidden = false;
      return new Promise((resolve) => {
        playAgain = () => {
          playAgain = null;
          again.hidden = true;
          keyEvents.length = 0;
          say('');
          playing = true;
          resolve();
        };
      });
    },
    failed(what) {
      playing = false;
      playAgain = null;
      again.hidden = true;
      say('The game stopped: ' + what);
    },
  };
})();

Module.onAbort = (what) => Module.page.failed(String(what));
