// The page by touch and pointer, and its layout: a tap or click on the picture, the on-screen
// keys, the device's own keyboard through a text input, full screen, and the picture placed at a
// whole scale (picture_scale.js). Every key reaches the game as the physical key would
// (Module.page.press), through the PC key table and the console's own lock state.
(function () {
  'use strict';

  const page = Module.page;
  const body = document.body;
  const stage = document.getElementById('stage');
  const canvas = document.getElementById('screen');
  const typing = document.getElementById('typing');

  // --- the picture ---
  function place() {
    const at = korvPictureLayout(stage.clientWidth, stage.clientHeight, window.devicePixelRatio);
    canvas.style.left = at.left + 'px';
    canvas.style.top = at.top + 'px';
    canvas.style.width = at.width + 'px';
    canvas.style.height = at.height + 'px';
  }
  // A zoom or a move to another screen changes the device pixel ratio, and with it the scale.
  function placeAtEachRatio() {
    place();
    matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`)
        .addEventListener('change', placeAtEachRatio, { once: true });
  }
  new ResizeObserver(place).observe(stage);
  placeAtEachRatio();

  // A tap or click anywhere on the picture (border included) is a key press, at once on the
  // finger's touch.
  stage.addEventListener('pointerdown', (event) => {
    if (event.button > 0) return;
    event.preventDefault();
    page.tap();
  });
  stage.addEventListener('contextmenu', (event) => event.preventDefault());

  // --- the on-screen keys ---
  // A press on a button leaves the focus where it is, so that the device's keyboard stays up.
  for (const button of document.querySelectorAll('#side button')) {
    button.addEventListener('pointerdown', (event) => event.preventDefault());
  }
  for (const button of document.querySelectorAll('#pad button')) {
    button.addEventListener('click', () => page.press(button.dataset.code));
  }
  // The keys fold away once the page sees a physical key, and come back at the next touch.
  window.addEventListener('keydown', (event) => {
    if (event.target !== typing && event.code) body.classList.add('folded');
  });
  window.addEventListener('pointerdown', (event) => {
    if (event.pointerType === 'touch') body.classList.remove('folded');
  }, true);

  // --- the device's keyboard ---
  // The key of each character on a US keyboard: [code, with Shift].
  const keyOfCharacter = new Map([[' ', ['Space', false]], ['\n', ['Enter', false]]]);
  for (let i = 0; i < 26; ++i) {
    const code = 'Key' + String.fromCharCode(65 + i);
    keyOfCharacter.set(String.fromCharCode(97 + i), [code, false]);
    keyOfCharacter.set(String.fromCharCode(65 + i), [code, true]);
  }
  const shiftedDigits = ')!@#$%^&*(';
  for (let digit = 0; digit < 10; ++digit) {
    keyOfCharacter.set(String(digit), ['Digit' + digit, false]);
    keyOfCharacter.set(shiftedDigits[digit], ['Digit' + digit, true]);
  }
  // (No destructuring in the loop's head: Emscripten's optimizer mangles it.)
  const punctuation = [
    ['Minus', '-', '_'], ['Equal', '=', '+'], ['BracketLeft', '[', '{'],
    ['BracketRight', ']', '}'], ['Backslash', '\\', '|'], ['Semicolon', ';', ':'],
    ['Quote', "'", '"'], ['Backquote', '`', '~'], ['Comma', ',', '<'], ['Period', '.', '>'],
    ['Slash', '/', '?']];
  for (const key of punctuation) {
    keyOfCharacter.set(key[1], [key[0], false]);
    keyOfCharacter.set(key[2], [key[0], true]);
  }

  // Each character as its key; one the keyboard has no key for is left out.
  function typeText(text) {
    for (const character of text.replace(/\r\n?/g, '\n')) {
      const key = keyOfCharacter.get(character);
      if (key) page.press(key[0], { shift: key[1] });
    }
  }

  // The input always holds something before the caret, so that a deletion is reported even at
  // the start of the game's line.
  const kKept = '  ';
  function keepInputReady() {
    typing.value = kKept;
    typing.setSelectionRange(kKept.length, kKept.length);
  }
  typing.addEventListener('focus', keepInputReady);
  typing.addEventListener('keydown', (event) => {
    // Keys of an input method, and keys without a physical name (a device's keyboard), are the
    // input's: they come back as text. A physical key goes on to the page's own handler.
    if (event.isComposing || event.keyCode === 229) {
      event.stopPropagation();
      return;
    }
    if (event.code && event.code !== 'Unidentified') return;
    event.stopPropagation();
    if (event.key === 'Enter' || event.key === 'Backspace') {
      event.preventDefault();
      page.press(event.key);
    }
  });
  typing.addEventListener('input', (event) => {
    if (event.isComposing || event.inputType === 'insertCompositionText') return;
    if (event.inputType === 'deleteContentBackward') page.press('Backspace');
    else if (event.inputType === 'insertLineBreak' || event.inputType === 'insertParagraph') {
      page.press('Enter');
    } else if (event.data) typeText(event.data);
    keepInputReady();
  });
  // An input method's composed text, character by character, once it is committed.
  typing.addEventListener('compositionend', (event) => {
    typeText(event.data || '');
    keepInputReady();
  });
  typing.addEventListener('change', keepInputReady);

  const keyboard = document.getElementById('keyboard');
  keyboard.addEventListener('click', () => {
    if (document.activeElement === typing) typing.blur();
    else typing.focus({ preventScroll: true });
  });
  typing.addEventListener('focus', () => keyboard.setAttribute('aria-pressed', 'true'));
  typing.addEventListener('blur', () => keyboard.setAttribute('aria-pressed', 'false'));

  // --- full screen ---
  const full = document.getElementById('fullscreen');
  const root = document.documentElement;
  const fullScreenShown = () => document.fullscreenElement || document.webkitFullscreenElement;
  if (!document.fullscreenEnabled && !document.webkitFullscreenEnabled) full.hidden = true;
  full.addEventListener('click', () => {
    const change = fullScreenShown()
        ? (document.exitFullscreen || document.webkitExitFullscreen).call(document)
        : (root.requestFullscreen || root.webkitRequestFullscreen).call(root, { navigationUI: 'hide' });
    if (change && change.catch) change.catch(() => {});
  });
  const showFullScreen = () => full.setAttribute('aria-pressed', fullScreenShown() ? 'true' : 'false');
  document.addEventListener('fullscreenchange', showFullScreen);
  document.addEventListener('webkitfullscreenchange', showFullScreen);
})();
