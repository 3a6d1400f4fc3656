#!/usr/bin/env bash
# Edits real drawings made elsewhere as a person would in opdock -i, saves a copy and checks it:
# select all and show, then on one shape an alternative text, a bookmark, two effects, a reorder,
# one effect hidden, undo and redo, and `save COPY`. The copy must open again with the same rows,
# text and bookmark, differ from the original only in the touched element (and the filter, `a`
# and `defs` made for it), and render with rsvg-convert as cleanly as the original does. Each
# drawing's session file and copy are kept in the work folder (printed). Not part of the default
# tests (needs `scripts/bootstrap.sh --real-drawings`).
#   scripts/check-real-edits.sh [FILE.svg ...]
# Exit status: 1 when any drawing fails a check.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
opdock="${OPDOCK:-$root/build/ci/app/opdock/opdock}"
if [ ! -x "$opdock" ]; then
    echo "check-real-edits: no opdock at $opdock (build the ci preset, or set OPDOCK)" >&2
    exit 2
fi
command -v rsvg-convert >/dev/null || {
    echo "check-real-edits: no rsvg-convert (run scripts/bootstrap.sh --real-drawings)" >&2
    exit 2
}
clip=/usr/share/openclipart/svg
fixtures=/usr/libexec/installed-tests/RSVG/fixtures
files=("$@")
if [ ${#files[@]} -eq 0 ]; then
    # Of varied kinds: large, layered, text, embedded and linked images, filters, `use`, no
    # viewBox, millimetres, points and inches, flowed text.
    files=(
        "$clip/food/fruit/fruitcollection_leif_lod_07.svg"
        "$clip/people/clothing/hats/jacob_leisler_mo_01.svg"
        "$clip/geography/europe_francesco_rollan_.svg"
        "$clip/geography/eclipse_josu_alcalde_ba_01r.svg"
        "$clip/shapes/stars/estrella_02.svg"
        "$clip/science/evolution_steps_marcelo__01.svg"
        "$clip/science/astronomy/venus_dan_gerhards_01.svg"
        "$clip/shapes/fancy_red_button_matt_to_01.svg"
        "$clip/shapes/arrows/arrow_-_next_01.svg"
        "$clip/containers/cesto_architetto_frances_01.svg"
        "$clip/unsorted/ec2.py_fearzip_01.svg"
        "$clip/science/scale_01.svg"
        "$clip/recreation/sand_castle_nathan_hawke_01.svg"
        "$clip/science/astronomy/full_moon_dan_gerhards_01.svg"
        "$fixtures/reftests/svg1.1/filters-blend-01-b.svg"
        "$fixtures/dimensions/bug760112-wilber.svg"
        "$fixtures/reftests/svg1.1/struct-symbol-01-b.svg"
        "$fixtures/reftests/svg1.1/filters-gauss-01-b.svg"
    )
fi
work="$(mktemp -d /tmp/real-edits.XXXXXX)"
echo "work folder: $work"
OPDOCK="$opdock" python3 - "$work" "${files[@]}" <<'EOF'
import difflib
import os
import re
import subprocess
import sys
import xml.etree.ElementTree as ET

work, files = sys.argv[1], sys.argv[2:]
opdock = os.environ["OPDOCK"]
SVG = "{http://www.w3.org/2000/svg}"
SODIPODI = "{http://sodipodi.sourceforge.net/DTD/sodipodi-0.dtd}"
SHAPES = {"rect", "circle", "ellipse", "path", "polygon", "polyline", "line", "text", "image"}
HIDDEN_IN = {"defs", "symbol", "clipPath", "mask", "pattern", "marker", "switch", "flowRoot",
             "linearGradient", "radialGradient", "filter", "metadata"}
ALT = "QA alternative text"
BOOKMARK = "qa-bookmark"


def local(tag):
    return tag.split("}", 1)[-1] if isinstance(tag, str) else ""


def pick_shape(root):
    """The id of the first drawn shape with an id of its own, reached through groups only."""
    ids = {}
    def walk(node, depth):
        for child in node:
            name = local(child.tag)
            if not child.tag.startswith(SVG) or name in HIDDEN_IN:
                continue
            # A locked object takes no edits.
            if child.get(SODIPODI + "insensitive") not in (None, "false", "0"):
                continue
            style = (child.get("style") or "") + (child.get("display") or "")
            if "none" in style.replace(" ", "").split("display:")[-1][:4]:
                continue
            if name in SHAPES and child.get("id") and child.get("id") not in ids:
                return child.get("id")
            if name in {"g", "a", "svg"}:
                found = walk(child, depth + 1)
                if found:
                    return found
        return None
    return walk(root, 0)


def run(args, stdin):
    return subprocess.run([opdock, "--prefs", "/dev/null", *args], input=stdin,
                          capture_output=True, text=True, timeout=120)


def rows_of(output):
    # The rows without which are selected: that is the docker's, not the drawing's.
    return [re.sub(r" selected=\w+", "", l) for l in output.splitlines()
            if re.match(r"^\d+ \"", l)]


def elements_by_id(root):
    return {e.get("id"): e for e in root.iter() if e.get("id")}


failures = 0
for n, original in enumerate(files):
    problems = []
    name = os.path.basename(original)
    try:
        tree = ET.parse(original)
    except ET.ParseError as error:
        print(f"{name}: skipped, not XML here ({error})")
        continue
    shape = pick_shape(tree.getroot())
    if not shape:
        print(f"{name}: skipped, no shape with an id")
        continue
    copy = os.path.join(work, f"{n:02d}-{name}")
    session = os.path.join(work, f"{n:02d}-{name}.ops")
    with open(session, "w") as out:
        out.write("\n".join([
            "select all", "show",
            f"select {shape}",
            f"set InternetPropertiesDS AltComments \"{ALT}\"",
            "set InternetPropertiesDS CurrentBehaviour \"<itemData guid='1'/>\"",
            f"set InternetPropertiesDS AnchorName {BOOKMARK}",
            "run EffectsPropertiesDS OnInvert",
            "run EffectsPropertiesDS OnSepia",
            "drag 0 to 1 below",
            "click 1 visibility",
            "undo", "undo", "redo", "redo",
            "rows",
            f"save {copy}",
            "",
        ]))
    before = open(original, "rb").read()
    edit = run(["--drawing", original, "-i"], open(session).read())
    if open(original, "rb").read() != before:
        problems.append("the original changed")
    if edit.returncode != 0 or f"saved {copy}" not in edit.stdout:
        problems.append(f"the session failed ({edit.returncode}): "
                        + " | ".join(l for l in edit.stderr.splitlines() if "error" in l))
    if not os.path.exists(copy):
        print(f"FAIL {name}: " + "; ".join(problems + ["no copy"]))
        failures += 1
        continue
    rows = rows_of(edit.stdout)
    if len(rows) != 2 or sum("visible=no" in r for r in rows) != 1:
        problems.append(f"rows before the save: {rows}")

    # It opens again with the same edits.
    again = run(["--drawing", copy, "-i"],
                f"select {shape}\nrows\nget InternetPropertiesDS AltComments\n"
                "get InternetPropertiesDS AnchorName\n")
    if again.returncode != 0:
        problems.append(f"the copy does not open again: {again.stderr.strip()[:200]}")
    if rows_of(again.stdout) != rows:
        problems.append(f"rows read back {rows_of(again.stdout)} != {rows}")
    if f'AltComments = "{ALT}"' not in again.stdout:
        problems.append("alternative text not read back")
    if f'AnchorName = "{BOOKMARK}"' not in again.stdout:
        problems.append("bookmark not read back")

    # Only the touched element differs: every other element with an id is as it was.
    try:
        saved = ET.parse(copy).getroot()
        old, new = elements_by_id(tree.getroot()), elements_by_id(saved)
        target = old.get(shape)
        filter_ref = re.search(r"url\(#([^)]+)\)", (target.get("style") or "") +
                               (target.get("filter") or "")) if target is not None else None
        touched = {shape, filter_ref.group(1) if filter_ref else None}
        for key, element in old.items():
            if key in touched:
                continue
            if key not in new:
                problems.append(f"#{key} is gone")
            elif dict(element.attrib) != dict(new[key].attrib):
                problems.append(f"#{key} changed")
        made = [k for k in new if k not in old]
        if any(not k.startswith("filter-") for k in made):
            problems.append(f"ids made: {made}")
    except ET.ParseError as error:
        problems.append(f"the copy is not XML: {error}")
    changed = sum(1 for l in difflib.unified_diff(
        before.decode("utf-8", "replace").splitlines(),
        open(copy, "rb").read().decode("utf-8", "replace").splitlines(), n=0)
        if l[:1] in "+-" and l[:3] not in ("+++", "---"))

    # It renders as cleanly as the original.
    # To a file: rsvg-convert writes to nothing but a regular file.
    def render(path):
        png = os.path.join(work, "render.png")
        r = subprocess.run(["rsvg-convert", "-o", png, path], capture_output=True, text=True,
                           timeout=120)
        return r.returncode, r.stderr.strip()
    was, now = render(original), render(copy)
    if was[0] != 0:
        problems.append(f"rsvg-convert fails on the original: {was[1][:200]}")
    elif now[0] != 0:
        problems.append(f"rsvg-convert fails on the copy: {now[1][:200]}")
    if now[1] and not was[1]:
        problems.append(f"rsvg-convert complains about the copy: {now[1][:200]}")

    verdict = "FAIL" if problems else "ok  "
    failures += bool(problems)
    print(f"{verdict} {name}: #{shape}, {changed} lines differ"
          + (": " + "; ".join(problems) if problems else ""))
sys.exit(1 if failures else 0)
EOF
