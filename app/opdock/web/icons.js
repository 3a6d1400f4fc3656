// The entries of the module's image lists, as the page's api/icon draws them: at the device's
// pixel ratio (rounded up, 1 to 4), shown at their size at 96 dpi, so a 16 px icon stays sharp.
import { el } from './dom.js';

export function iconScale() {
  const s = Math.ceil(window.devicePixelRatio || 1);
  return Math.min(4, Math.max(1, Number.isFinite(s) ? s : 1));
}

export function iconUrl(iconList, key) {
  const q = new URLSearchParams({
    source: iconList.source, list: iconList.list, key: String(key), scale: String(iconScale()),
  });
  return `api/icon?${q.toString()}`;
}

// An img of the entry key of iconList; alt says what it pictures ('' when the text beside it does).
export function iconImg(iconList, key, alt) {
  const scale = iconScale();
  const img = el('img', { class: 'icon', alt: alt || '', src: iconUrl(iconList, key), width: 16, height: 16 });
  img.addEventListener('load', () => {
    if (img.naturalWidth) {
      img.width = Math.round(img.naturalWidth / scale);
      img.height = Math.round(img.naturalHeight / scale);
    }
  });
  img.addEventListener('error', () => { img.classList.add('broken'); });
  return img;
}
