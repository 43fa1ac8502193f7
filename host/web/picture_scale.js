// Where the canvas lies in its stage, in CSS pixels: the 320 x 200 frame at the largest whole
// number of DEVICE pixels to a frame pixel at which it fits, its pixels 6/5 as high as wide as on
// the 4:3 screen it was made for, centred on whole device pixels, in as much of its border (the
// canvas is 352 x 220, a twentieth of the frame each side) as the stage has room for; the stage
// shows the border's colour beyond. Only where even 1x does not fit is the frame scaled down.
// Returns { scale, left, top, width, height } (scale in device pixels a frame pixel across).
function korvPictureLayout(stageWidth, stageHeight, devicePixelRatio) {
  'use strict';
  const kFrameWidth = 320;
  const kFrameHeight = 200;
  const kBorderShare = 20;
  const kPixelHeight = 6 / 5;
  const frameHeight = kFrameHeight * kPixelHeight;
  const borderedWidth = kFrameWidth + 2 * kFrameWidth / kBorderShare;
  const borderedHeight = (kFrameHeight + 2 * kFrameHeight / kBorderShare) * kPixelHeight;
  const ratio = devicePixelRatio > 0 ? devicePixelRatio : 1;
  // Device pixels of the stage; a hair of rounding in the CSS sizes does not lose a scale.
  const across = Math.floor(stageWidth * ratio + 1e-6);
  const down = Math.floor(stageHeight * ratio + 1e-6);
  let scale = Math.min(Math.floor(across / kFrameWidth), Math.floor(down / frameHeight));
  if (scale < 1) scale = Math.min(across / kFrameWidth, down / frameHeight);
  const width = borderedWidth * scale;
  const height = borderedHeight * scale;
  const left = Math.round((across - width) / 2);
  const top = Math.round((down - height) / 2);
  return { scale, left: left / ratio, top: top / ratio, width: width / ratio, height: height / ratio };
}
