// The game's captions, rasterised by a canvas of the page's own.
import {TEXT_WIDTH_SHIFT} from './shared-numbers.js';

// "Times New Roman" is Liberation Serif, which has its metrics.
function cssFont(face, heightPx) {
  if (face === 'Times New Roman') {
    return `${heightPx}px "Liberation Serif", serif`;
  }
  return `${heightPx}px sans-serif`;
}

// The game's characters are single bytes (Latin-1).
function latin1(bytes) {
  let text = '';
  for (const b of bytes) {
    text += String.fromCharCode(b);
  }
  return text;
}

export function createText() {
  const canvas = document.createElement('canvas');
  const context = canvas.getContext('2d', {willReadFrequently: true});

  function lineMetrics(bytes, face, heightPx) {
    context.font = cssFont(face, heightPx);
    const m = context.measureText(latin1(bytes));
    const ascent = Math.ceil(m.fontBoundingBoxAscent);
    return {
      width: Math.ceil(m.width),
      ascent,
      height: ascent + Math.ceil(m.fontBoundingBoxDescent),
    };
  }

  return {
    // One line's width and height, packed into one number.
    measure(bytes, face, heightPx) {
      const m = lineMetrics(bytes, face, heightPx);
      return m.width * 2 ** TEXT_WIDTH_SHIFT + m.height;
    },
    // The line's coverage (0 to 255 a pixel, top row first) into `out`.
    draw(bytes, face, heightPx, width, height, out) {
      const m = lineMetrics(bytes, face, heightPx);
      canvas.width = width;
      canvas.height = height;
      context.font = cssFont(face, heightPx);
      context.fillStyle = '#fff';
      context.textBaseline = 'alphabetic';
      context.fillText(latin1(bytes), 0, m.ascent);
      const rgba = context.getImageData(0, 0, width, height).data;
      for (let i = 0; i < out.length; ++i) {
        out[i] = rgba[4 * i + 3];
      }
    },
  };
}
