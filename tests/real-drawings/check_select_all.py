#!/usr/bin/env python3
"""Checks `select all` in opdock against a reading of the same files made here, with Python's own
XML parser: the number of objects selected and the kinds the summary names must be those of every
top-level object (directly under the root or a layer, a group counted once) that is not hidden
itself, on the layers that are shown and unlocked.
    check_select_all.py OPDOCK FILE_OR_FOLDER...
Prints one line per file and "N passed, M failed"; exits 1 when any failed."""

import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
from collections import Counter
from pathlib import Path

SVG = "http://www.w3.org/2000/svg"
INKSCAPE = "http://www.inkscape.org/namespaces/inkscape"
SODIPODI = "http://sodipodi.sourceforge.net/DTD/sodipodi-0.dtd"

# What the editor calls each element's kind (singular, plural).
KINDS = {
    "rect": ("Rectangle", "Rectangles"),
    "circle": ("Ellipse", "Ellipses"),
    "ellipse": ("Ellipse", "Ellipses"),
    "path": ("Curve", "Curves"),
    "line": ("Curve", "Curves"),
    "polyline": ("Curve", "Curves"),
    "polygon": ("Polygon", "Polygons"),
    "text": ("Artistic Text", "Artistic Texts"),
    "flowRoot": ("Paragraph Text", "Paragraph Texts"),
    "image": ("Bitmap", "Bitmaps"),
    "g": ("Group", "Groups"),
    "svg": ("Group", "Groups"),
    "switch": ("Group", "Groups"),
    "use": ("Symbol", "Symbols"),
}
SINGULAR = {plural: one for one, plural in KINDS.values()}


def local(tag):
    """The local name of an SVG element (or of one in no namespace); None for another namespace."""
    if not isinstance(tag, str):
        return None
    if tag.startswith("{"):
        ns, name = tag[1:].split("}", 1)
        return name if ns == SVG else None
    return tag


def style_of(element):
    declarations = {}
    for part in element.get("style", "").split(";"):
        if ":" in part:
            name, value = part.split(":", 1)
            declarations[name.strip()] = value.strip()
    return declarations


def hidden(element):
    style = style_of(element)
    return (style.get("display", element.get("display")) == "none"
            or style.get("visibility", element.get("visibility")) in ("hidden", "collapse"))


def kind(element):
    name = local(element.tag)
    if name == "text":
        style = style_of(element)
        wraps = style.get("inline-size", element.get("inline-size"))
        inside = style.get("shape-inside", element.get("shape-inside", ""))
        if (wraps and float(re.match(r"[\d.]*", wraps).group() or 0) > 0) or inside.startswith("url("):
            return KINDS["flowRoot"][0]
    return KINDS[name][0] if name in KINDS else None


def top_level(parent, layer_open, out):
    for child in parent:
        name = local(child.tag)
        if name == "g" and child.get(f"{{{INKSCAPE}}}groupmode") == "layer":
            locked = child.get(f"{{{SODIPODI}}}insensitive") not in (None, "false", "0")
            top_level(child, layer_open and not locked and not hidden(child), out)
        elif name == "a":
            top_level(child, layer_open, out)
        elif kind(child) and layer_open and not hidden(child):
            out.append(kind(child))


def expected(path):
    root = ET.parse(path).getroot()
    found = []
    top_level(root, True, found)
    return Counter(found)


def shown(opdock, path):
    """What opdock's summary says after select all: (count, {kind: n}, other kinds, group of)."""
    with tempfile.TemporaryDirectory() as folder:
        run = subprocess.run([opdock, "--drawing", str(path), "-i", "--prefs", f"{folder}/p.json"],
                             input="select all\nshow summary\n", capture_output=True, text=True,
                             timeout=120)
    if run.returncode != 0:
        raise RuntimeError(f"opdock failed: {run.stderr.strip()}")
    summary = run.stdout[run.stdout.rindex("summary:"):]
    count = re.search(r"selection: (\d+|Nothing) (?:objects? )?selected", summary)
    count = 0 if count is None or count.group(1) == "Nothing" else int(count.group(1))
    types = re.search(r"types: (.*)", summary)
    kinds, others = {}, 0
    if types:
        text = types.group(1)
        group = re.fullmatch(r"Group of \d+ Objects?", text)
        if group:
            return count, {"Group": 1}, 0
        more = re.search(r" and (\d+) other kinds?$", text)
        if more:
            others = int(more.group(1))
            text = text[:more.start()]
        for item in text.split(", "):
            counted = re.fullmatch(r"(\d+) (.*)", item)
            n, name = (int(counted.group(1)), counted.group(2)) if counted else (1, item)
            kinds[SINGULAR.get(name, name)] = n
    return count, kinds, others


def main():
    opdock, targets = sys.argv[1], sys.argv[2:]
    files = []
    for target in map(Path, targets):
        files += sorted(target.glob("*.svg")) if target.is_dir() else [target]
    passed = failed = 0
    for path in files:
        want = expected(path)
        count, kinds, others = shown(opdock, path)
        problems = []
        if count != sum(want.values()):
            problems.append(f"{count} selected, {sum(want.values())} expected")
        for name, n in kinds.items():
            if want.get(name) != n:
                problems.append(f"{n} {name} named, {want.get(name, 0)} expected")
        if len(kinds) + others != len(want):
            problems.append(f"{len(kinds) + others} kinds named, {len(want)} expected")
        if problems:
            failed += 1
            print(f"FAIL {path.name}: {'; '.join(problems)}")
        else:
            passed += 1
            print(f"ok   {path.name}: {count} selected, {dict(want)}")
    print(f"{passed} passed, {failed} failed")
    return 1 if failed or not files else 0


if __name__ == "__main__":
    sys.exit(main())
