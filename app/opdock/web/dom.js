// Small helpers for building the page's DOM. Texts are set with textContent, never parsed as HTML:
// everything from the server is outside input.

export const $ = (id) => document.getElementById(id);

// A count with its noun, as a person reads it: "1 property", "2 properties", "0 commands". The
// rules of the program's own (platform/utils/Counted.h): a consonant and "y" become "ies"; "s",
// "x", "z", "ch" and "sh" take "es"; every other word takes "s".
export function counted(count, noun) {
  if (count === 1) return `1 ${noun}`;
  let plural;
  if (/[^aeiou]y$/i.test(noun)) plural = `${noun.slice(0, -1)}ies`;
  else if (/(s|x|z|ch|sh)$/i.test(noun)) plural = `${noun}es`;
  else plural = `${noun}s`;
  return `${count} ${plural}`;
}

export function el(tag, props, ...children) {
  const node = document.createElement(tag);
  if (props) {
    for (const [k, v] of Object.entries(props)) {
      if (v === undefined || v === null || v === false) continue;
      if (k === 'class') node.className = v;
      else if (k === 'text') node.textContent = String(v);
      else if (k === 'dataset') Object.assign(node.dataset, v);
      else if (k.startsWith('on')) node.addEventListener(k.slice(2), v);
      else if (v === true) node.setAttribute(k, '');
      else node.setAttribute(k, String(v));
    }
  }
  for (const c of children) {
    if (c === null || c === undefined || c === false) continue;
    node.append(c instanceof Node ? c : document.createTextNode(String(c)));
  }
  return node;
}
