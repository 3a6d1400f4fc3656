#!/usr/bin/env python3
"""Writes the fuzz targets' seed corpora (fuzz/corpus/<target>/) from the repository's own samples,
sessions, tables and layouts, plus small files made here (PNGs of every colour type, variants of
drawings, preference and resource files). Run it again after the formats change; its output is
committed, so CI needs nothing but the files. Each target's found/ folder holds inputs kept from
long runs (merged to those that add coverage, the smallest kept); this script leaves it alone."""

import base64
import json
import random
import re
import struct
import zlib
from pathlib import Path

FUZZ = Path(__file__).resolve().parent
ROOT = FUZZ.parent
CORPUS = FUZZ / "corpus"


def write(target, name, data):
    folder = CORPUS / target
    folder.mkdir(parents=True, exist_ok=True)
    if isinstance(data, str):
        data = data.encode("utf-8")
    (folder / name).write_bytes(data)


def fresh(*targets):
    for target in targets:
        folder = CORPUS / target
        if folder.is_dir():
            for path in folder.iterdir():
                if path.is_file():
                    path.unlink()


# --- PNG -----------------------------------------------------------------------------------------


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def pack_row(values, depth):
    if depth >= 8:
        width = depth // 8
        return b"".join(v.to_bytes(width, "big") for v in values)
    out, acc, bits = bytearray(), 0, 0
    for v in values:
        acc = (acc << depth) | (v & ((1 << depth) - 1))
        bits += depth
        if bits == 8:
            out.append(acc)
            acc, bits = 0, 0
    if bits:
        out.append(acc << (8 - bits))
    return bytes(out)


ADAM7 = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2),
         (0, 1, 1, 2)]


def png(width, height, colour, depth, pixel, palette=None, trns=None, phys=None, interlace=False,
        filters=(0,)):
    """pixel(x, y) answers the samples of a pixel (a tuple)."""
    def rows(xs, ys):
        raw = bytearray()
        for n, y in enumerate(ys):
            raw.append(filters[n % len(filters)] if filters[n % len(filters)] == 0 else 0)
            samples = [s for x in xs for s in pixel(x, y)]
            raw += pack_row(samples, depth)
        return bytes(raw)

    if interlace:
        data = b"".join(
            rows(range(x0, width, dx), range(y0, height, dy))
            for x0, y0, dx, dy in ADAM7 if x0 < width and y0 < height)
    else:
        data = rows(range(width), range(height))
    out = b"\x89PNG\r\n\x1a\n"
    out += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, depth, colour, 0, 0,
                                      1 if interlace else 0))
    if phys:
        out += chunk(b"pHYs", struct.pack(">IIB", phys[0], phys[1], 1))
    if palette:
        out += chunk(b"PLTE", b"".join(bytes(c) for c in palette))
    if trns is not None:
        out += chunk(b"tRNS", trns)
    out += chunk(b"IDAT", zlib.compress(data, 9))
    out += chunk(b"IEND", b"")
    return out


def png_seeds():
    seeds = {}
    m = lambda bits: (1 << bits) - 1
    for depth in (1, 2, 4, 8, 16):
        seeds[f"gray{depth}.png"] = png(5, 3, 0, depth, lambda x, y, d=depth: ((x + y) & m(d),))
    seeds["gray8-trns.png"] = png(4, 4, 0, 8, lambda x, y: (x * 60,), trns=b"\x00\x00")
    for depth in (8, 16):
        seeds[f"rgb{depth}.png"] = png(3, 2, 2, depth,
                                       lambda x, y, d=depth: (x * 40 & m(d), y & m(d), m(d)))
        seeds[f"rgba{depth}.png"] = png(3, 3, 6, depth,
                                        lambda x, y, d=depth: (x & m(d), y & m(d), 7, m(d) // 2))
        seeds[f"grayalpha{depth}.png"] = png(2, 3, 4, depth, lambda x, y, d=depth: (x, m(d) - y))
    pal = [(255, 0, 0), (0, 255, 0), (0, 0, 255), (9, 9, 9)]
    for depth in (1, 2, 4, 8):
        seeds[f"palette{depth}.png"] = png(6, 2, 3, depth,
                                           lambda x, y, d=depth: ((x + y) % min(4, 1 << d),),
                                           palette=pal[:min(4, 1 << depth)])
    seeds["palette8-trns.png"] = png(4, 2, 3, 8, lambda x, y: (x % 4,), palette=pal,
                                     trns=b"\x00\x80")
    seeds["rgb8-trns.png"] = png(2, 2, 2, 8, lambda x, y: (x, y, 0), trns=b"\x00\x01\x00\x00\x00\x00")
    seeds["rgb8-phys.png"] = png(2, 2, 2, 8, lambda x, y: (x, y, 0), phys=(11811, 11811))
    seeds["rgba8-interlaced.png"] = png(9, 9, 6, 8, lambda x, y: (x * 20, y * 20, 0, 200),
                                        interlace=True)
    seeds["gray1-interlaced.png"] = png(10, 7, 0, 1, lambda x, y: ((x ^ y) & 1,), interlace=True)
    seeds["one-pixel.png"] = png(1, 1, 2, 8, lambda x, y: (1, 2, 3))
    good = seeds["rgb8.png"]
    seeds["truncated.png"] = good[: len(good) - 20]
    seeds["bad-crc.png"] = good[:30] + bytes([good[30] ^ 1]) + good[31:]
    seeds["signature-only.png"] = good[:8]
    return seeds


# --- drawings ------------------------------------------------------------------------------------


def drawing_seeds():
    seeds = {"default.json": (ROOT / "samples/default.json").read_text()}
    d = lambda obj: json.dumps(obj, indent=1)
    seeds["doc-example.json"] = d({
        "format": "velor-drawing", "title": "Two shapes",
        "objects": [{"id": "box", "kind": "rectangle", "bounds": [10, 10, 60, 40],
                     "style": {"fill": {"Color": "Sky"}}},
                    {"id": "dot", "kind": "ellipse", "bounds": [70, 10, 90, 30]}],
        "selection": ["box"]})
    seeds["empty.json"] = "{}"
    seeds["one-object.json"] = d({"objects": [{"id": "a", "kind": "curve"}]})
    seeds["document.json"] = d({"document": {
        "units": "in", "rulerUnits": "pt", "worldScale": 2.5, "resolution": {"h": 72, "v": 150},
        "origin": [1, 2], "rotationCenter": [3, 4], "tool": "rectangle", "view": False,
        "externalBitmaps": ["a.png", "b.tif"],
        "colorStyles": [{"name": "a", "rgb": "#000000"}, {"name": "B", "gray": 0},
                        {"name": "c", "cmyk": [100, 0, 50, 0]}],
        "defaultStyles": {"graphic": {"fill": {"Color": "a"}}}},
        "objects": [{"id": "x", "kind": "rectangle", "bounds": [0, 0, 1, 1]}]})
    for unit in ("mm", "cm", "pt", "pc", "m", "doc"):
        seeds[f"units-{unit}.json"] = d({"document": {"units": unit, "rulerUnits": {
            "x": "px", "y": "km"}}, "objects": [{"id": "r", "kind": "rectangle",
                                                 "bounds": [-5, -5, 5, 5]}], "selection": ["r"]})
    seeds["layers.json"] = d({
        "layers": [{"name": "A", "visible": False}, {"name": "B", "locked": True}],
        "objects": [{"id": "h", "kind": "ellipse", "layer": "A"},
                    {"id": "l", "kind": "rectangle", "layer": "B", "locked": True}],
        "selection": ["h", "l"]})
    seeds["codes.json"] = d({"objects": [
        {"id": "u", "class": 0, "type": 0}, {"id": "c", "kind": "control"},
        {"id": "k", "kind": "connector"}, {"id": "s", "kind": "symbol"},
        {"id": "t", "kind": "table"}, {"id": "m", "kind": "dimension"},
        {"id": "n", "kind": "contour"}, {"id": "g", "kind": "guideline"},
        {"id": "q", "class": 1, "type": 41}],
        "selection": {"objects": ["u", "c"], "counts": [1, 2, 1, 0], "primaryMode": True,
                      "primary": "c", "override": "k", "canLock": True, "canUnlock": False,
                      "editCount": 1, "firstEdited": None, "textLinkState": 1,
                      "internetCapable": False}})
    seeds["bitmap-numbers.json"] = d({"objects": [
        {"id": "b", "kind": "bitmap", "bitmap": {
            "width": 20, "height": 10, "imageType": 10, "planes": 1, "bitsPerPlane": 8,
            "paletteSize": 16, "deviceN": True, "duotone": False, "resolution": 72,
            "linked": "ext.png"}}], "selection": ["b"]})
    seeds["bitmap-png.json"] = d({"objects": [
        {"id": "p", "kind": "bitmap", "bounds": [0, 0, 10, 10],
         "bitmap": {"png": "logo.png", "linked": True}}], "selection": ["p"]})
    seeds["text.json"] = d({"objects": [
        {"id": "a", "kind": "artisticText", "text": "one two\nthree"},
        {"id": "p", "kind": "paragraphText", "text": {
            "content": "x y\n\nz", "words": 9, "characters": 3, "lines": 2, "paragraphs": 1,
            "fonts": ["Sans", "Serif"], "html": False}}], "selection": ["p", "a"]})
    seeds["effects.json"] = d({"objects": [
        {"id": "e", "kind": "rectangle", "categories": ["fill", "effects", "halo"],
         "active": ["fill"], "style": {"fill": {"Color": "x", "Sub": {"Deep": 1}},
                                       "outline": {"Width": 1, "Dashed": True, "Name": "n"}},
         "effects": [
             {"category": "GaussianBlur", "name": "Gaussian Blur", "type": 47,
              "properties": {"Radius": 3}, "zIndex": 2},
             {"category": "Emboss", "type": 38, "visible": False, "offset": [1, -1],
              "deleted": True}]}], "selection": ["e"]})
    seeds["links.json"] = d({"objects": [
        {"id": "a", "kind": "rectangle", "link": "https://example.org/", "anchor": "top"},
        {"id": "b", "kind": "rectangle", "sourceLink": None,
         "link": {"url": "mailto:a@b", "targetFrame": "_self", "altText": "alt"}},
        {"id": "c", "kind": "bitmap", "sourceLink": "file:/x", "bitmap": {"width": 1,
                                                                       "height": 1}}],
        "selection": ["a", "b", "c"]})
    seeds["polygon-ole.json"] = d({"objects": [
        {"id": "p", "kind": "polygon", "polygon": {"sides": 7, "sharpness": 10, "star": True,
                                                    "complexStar": True}, "logicalPath": True},
        {"id": "o", "kind": "ole", "ole": {"type": "Chart", "location": "Linked"}},
        {"id": "v", "kind": "control", "mediaFor": "p"}], "selection": ["o"]})
    seeds["groups.json"] = d({"objects": [
        {"id": "g", "members": [
            {"id": "g2", "kind": "group", "members": [{"id": "a", "kind": "ellipse"}]},
            {"id": "b", "kind": "rectangle", "bounds": [1, 1, 2, 2]}]}],
        "selection": ["g", "a"]})
    seeds["tools.json"] = d({
        "document": {"tool": "knife"},
        "tools": [{"name": "knife", "state": "aaaaaaaa-0000-0000-0000-000000000001",
                   "baseState": "aaaaaaaa-0000-0000-0000-000000000000",
                   "categories": ["outline"],
                   "objectTypeKey": "3f0e6a2c-8d41-4b7a-9c55-1e2f7a9b0c38",
                   "buttonKey": "7c2d9e14-5b63-4f08-a1d7-6e3b2c4f9a51", "represents": [39]},
                  {"name": "pick", "state": "5f85cc01-041c-11d4-b32e-00a0c9e8a837"}],
        "objects": [{"id": "c", "kind": "contour"}]})
    # Refused drawings: each a different error road.
    seeds["err-duplicate-key.json"] = '{"objects": [{"id": "a", "kind": "x", "kind": "y"}]}'
    seeds["err-unknown-key.json"] = '{"objects": [{"id": "a", "kind": "ellipse", "colour": 1}]}'
    seeds["err-unknown-id.json"] = '{"objects": [{"id": "a", "kind": "ellipse"}], "selection": ["b"]}'
    seeds["err-nul.json"] = '{"title": "a\x00"}'
    seeds["err-range.json"] = '{"document": {"worldScale": 1e300, "resolution": -1}}'
    seeds["err-deep.json"] = "[" * 300 + "]" * 300
    seeds["err-syntax.json"] = '{"objects": [{"id": }'
    # The JSON itself: every escape, raw UTF-8 of each length, numbers of every form, white space.
    seeds["escapes.json"] = (
        '{"title": "q\\" b\\\\ s\\/ \\b\\f\\n\\r\\t \\u0041\\u00e9\\u20ac\\ud83d\\ude00",\n'
        ' "objects": [{"id": "a\\u0062", "kind": "rectangle", "bounds": [-1.5e2, 0.25, 1E+1, 2e-0]}]}')
    seeds["utf8.json"] = json.dumps({"title": "\u00dcn\u00efc\u00f8d\u00e9 \u20ac \U0001F600",
                                     "objects": [{"id": "\u00e9", "kind": "artisticText",
                                                  "text": "\u0416 \u4e2d \U0001F600"}]},
                                    ensure_ascii=False, indent=1)
    seeds["whitespace.json"] = '\t{\r\n "objects"\t:\n[ ] ,"selection" : [ ]\r\n}\n'
    seeds["nesting.json"] = d({"objects": [{"id": "e", "kind": "rectangle", "style": {
        "fill": {"Color": "x", "List": [1, [2, [3]], {"a": None}], "B": True, "N": -0.0}}}]})
    bad = {
        "err-escape.json": '{"title": "\\x"}', "err-surrogate-high.json": '{"title": "\\ud800"}',
        "err-surrogate-low.json": '{"title": "\\udc00"}',
        "err-surrogate-pair.json": '{"title": "\\ud800\\u0041"}',
        "err-hex.json": '{"title": "\\u12"}', "err-hex-digit.json": '{"title": "\\u12g4"}',
        "err-control.json": '{"title": "a\tb"}', "err-unclosed.json": '{"title": "abc',
        "err-leading-zero.json": '{"objects": [{"id": "a", "bounds": [01, 0, 1, 1]}]}',
        "err-fraction.json": '{"document": {"worldScale": 1.}}',
        "err-exponent.json": '{"document": {"worldScale": 1e}}',
        "err-minus.json": '{"document": {"worldScale": -}}',
        "err-plus.json": '{"document": {"worldScale": +1}}',
        "err-literal.json": '{"document": {"view": tru}}', "err-null.json": '{"title": nul}',
        "err-trailing.json": '{} x', "err-empty.json": '', "err-blank.json": ' \n\t ',
        "err-comma.json": '{"objects": [],}', "err-array-comma.json": '{"objects": [1,]}',
        "err-colon.json": '{"objects" []}', "err-key.json": '{objects: []}',
        "err-not-object.json": '[1, 2]',
    }
    seeds.update(bad)
    for name, raw in {"err-utf8-ff.json": b'{"title": "\xff"}',
                      "err-utf8-overlong.json": b'{"title": "\xc0\xaf"}',
                      "err-utf8-surrogate.json": b'{"title": "\xed\xa0\x80"}',
                      "err-utf8-short.json": b'{"title": "\xe2\x82"}',
                      "err-utf8-high.json": b'{"title": "\xf4\x90\x80\x80"}',
                      "err-utf8-continuation.json": b'{"title": "\x80"}'}.items():
        seeds[name] = raw
    return seeds


# --- sessions ------------------------------------------------------------------------------------


def session_text(path):
    text = path.read_text()
    # Files are named inside the fuzzers' scratch folder, where the sample drawing and its PNGs are.
    text = re.sub(r"^open .*$", "open default.json", text, flags=re.M)
    text = re.sub(r"/tmp/opdock-session-([\w-]+\.png)", r"\1", text)
    return text


def session_seeds(with_files):
    seeds = {}
    sources = sorted((ROOT / "tests/e2e/sessions").glob("*.ops"))
    sources += sorted((ROOT / "tests/e2e/persist").glob("*.ops"))
    sources.append(ROOT / "samples/default-session.ops")
    for path in sources:
        text = session_text(path)
        if not with_files:
            text = "\n".join(l for l in text.splitlines()
                             if not re.match(r"\s*(open|image|pref)\b", l)) + "\n"
        seeds[path.stem + ".ops"] = text
    # Lines each command refuses, and values of every kind the session reads; the last line has no
    # line end.
    seeds["errors.ops"] = "\n".join([
        "help", "help get", "help nosuch", "nosuchcommand arg", "get", "get ObjectPropertiesDS",
        "get NoSuchDS Prop", "get ObjectPropertiesDS NoSuchProp",
        "set ObjectPropertiesDS SelectedObjectType x", "set DockerPreferencesDS WidgetVisibility maybe",
        "set DockerPreferencesDS WidgetVisibility true", "set ObjectPropertiesDS ScrollTo not-a-guid",
        "set ObjectPropertiesDS CollapseMode many", "run ObjectPropertiesDS NoSuchCommand",
        "expect GeneralPropertiesDS WordCount wrong", "context drop", "context drop docker",
        "context drop nosuch", "context other Styles", "context other Fill", "context other",
        "get ObjectPropertiesDS ObjectContext", "context drop other", "trace bogus", "trace all",
        "event NoSuchEvent 1", "event NoSuchEvent", "event SelectionChange extra",
        "event UpdateRulers active true", "event UpdateRulers none 0", "event UpdateRulers bogus 1",
        'event StylePropertiesChange Fill "a b"', "event StyleSheetChange x",
        "event DocUnitChange 1 1 x", "event DocUnitChange -1 1 1.0", "event BitmapPropertyChange",
        "trace off", "undo", "redo", "feature HaloUI maybe", "feature HaloUI on", "tool", "tool nosuch",
        "select nosuch", "close", "close", "select shape", "docker sideways", "docker open",
        "docker close", "key Nope", "hold alt", "hold ctrl+shift", "click 99", "rows",
        'heading "a long heading" with words', '"unterminated', 'say "a \\"quoted\\" word" # a comment',
        "expect ObjectPropertiesDS SelectedObjectType " + "a" * 90 + "\u00e9" * 5,
        "get ObjectPropertiesDS " + "\u00e9" * 60])
    if with_files:
        seeds["file-errors.ops"] = "\n".join([
            "pref", "pref NoSuch", "pref WidgetVisibility maybe", "pref WidgetVisibility 1",
            "pref Other/Key value", "pref Other/Key", "open", "open nosuch.json", "open a b",
            "image ObjectPropertiesDS NoSuchList 1 96 a.png", "image ObjectPropertiesDS ColorImages",
            "image ObjectPropertiesDS ColorImages Sky 0 z.png", "open default.json",
            "image InternetPropertiesDS BehaviourImageList 99 96 c.png 16 16", "close", "open logo.png"])
        seeds["files.ops"] = (
            "open default.json\nselect photo\nimage ObjectPropertiesDS ColorImages Sky 96 s.png\n"
            "image InternetPropertiesDS BehaviourImageList 1 192 b.png 16 16\n"
            "pref WidgetVisibility\npref WidgetVisibility 0\npref ObjectProperties/Other x\n"
            "open ../outside.json\nopen missing.json\nclose\n")
    return seeds


# --- preferences and resources -------------------------------------------------------------------


def pref_seeds():
    return {
        "one.json": '{"ObjectProperties/WidgetVisibility": "0"}',
        "two.json": '{"ObjectProperties/WidgetVisibility": "1", "Other/Key": "text"}',
        "empty.json": "{}",
        "unicode.json": '{"ObjectProperties/\\u00e9t\\u00e9": "\\ud83d\\ude00", "k": ""}',
        "bad-value.json": '{"ObjectProperties/WidgetVisibility": "maybe"}',
        "not-text.json": '{"ObjectProperties/WidgetVisibility": 1}',
        "nested.json": '{"a": {"b": "c"}}',
        "array.json": '["ObjectProperties/WidgetVisibility", "0"]',
        "truncated.json": '{"ObjectProperties/WidgetVisibility": "0"',
        "duplicate.json": '{"k": "1", "k": "2"}',
        "blank.json": "",
    }


def resource_seeds():
    english = (ROOT / "resources/ObjectPropertiesIntl.en.json").read_text()
    g = "60d7ce35-3622-4d03-bbbb-25d4c29478d1"
    return {
        "en.json": english,
        "small.json": json.dumps({"language": "en", "texts": {g: "Words: %d"}}),
        "no-language.json": json.dumps({"texts": {g.upper(): "%s %s %5.2f %-3d %%"}}),
        "formats.json": json.dumps({"texts": {
            g: "%1$s %2$d", "3b560d10-0405-4d38-8382-02ff353a38d7": "%*d %.*f",
            "2843a375-b818-4b9b-8605-c94ecd35d739": "%300d %lld %x %o %c %e %g %p"}}),
        "case-twins.json": json.dumps({"texts": {g: "a", g.upper(): "b"}}),
        "not-guid.json": json.dumps({"texts": {"hello": "x"}}),
        "not-text.json": json.dumps({"texts": {g: 3}}),
        "empty.json": "{}",
        "bad.json": '{"texts": {',
        "language-not-text.json": json.dumps({"language": 3, "texts": {}}),
        "texts-not-object.json": json.dumps({"texts": [g]}),
        "unknown-member.json": json.dumps({"texts": {}, "comment": "x"}),
        "not-hex.json": json.dumps({"texts": {g[:-1] + "z": "x"}}),
        "dash-moved.json": json.dumps({"texts": {g[:8] + "3-" + g[10:]: "x"}}),
        "not-object.json": json.dumps([g]),
        "no-texts.json": json.dumps({"language": "xx"}),
    }


# --- XML, expressions, links, drops --------------------------------------------------------------


def expressions():
    tables = (ROOT / "src/docker/PanelTables.h").read_text()
    found = sorted(set(re.findall(r'L"(\*[^"]*)"', tables)))
    found += ["*Bind(DataSource=FuzzDS;Path=Mode)", "*Not(*Not(*Bind(DataSource=FuzzDS;Path=Mode)))",
              "*If(*Bind(DataSource=FuzzDS;Path=Mode),'yes','no')", "literal text", "*Bind()",
              "*If(*Not(*Bind(DataSource=FuzzDS;Path=Mode;BindType=TwoWay)),'','x'))"]
    return found


XML_FRAGMENTS = [
    "<container guid='4abf02f7-168c-4f07-a8a0-96292c0d6f8f' ref='x' dock='top'>"
    "<itemRef ref='59e78ecd-2ef5-4b4d-b593-0c9f7324ada3' dock='fill'/></container>",
    "<itemData caption='Gaussian Blur' category='GaussianBlur' visible='1' selected='0' z='2'/>",
    "<r id='1'><a x='y'>t</a><b/><![CDATA[c]]><!-- c --><?pi x?></r>",
    "<?xml version='1.0' encoding='utf-8'?><!DOCTYPE r><r a='&amp;&lt;&#x263A;'>&quot;</r>",
    "<items><item text='Link' icon='0'/><item text='Bookmark' icon='3'/></items>",
    "<a xmlns:p='urn:x'><p:b p:c='1'>2.5</p:b><d>true</d><e>-7</e></a>",
]


def xml_seeds():
    seeds = {}
    for n, fragment in enumerate(XML_FRAGMENTS):
        # First byte: how the rest becomes wide text (0: bytes, 1: UTF-8).
        seeds[f"fragment{n}-bytes.xml"] = b"\x00" + fragment.encode()
        seeds[f"fragment{n}-utf8.xml"] = b"\x01" + fragment.encode()
    for n, path in enumerate(["//a", "/r/*[1]/@x", "count(//*)", "//*[@id='1']/.."]):
        seeds[f"xpath{n}.xml"] = b"\x01" + (path + "\n" + XML_FRAGMENTS[2]).encode()
    return seeds


def drop_seeds():
    return {
        "move.bin": b"\x01application/x-velorndedata\n\n<itemData category='Emboss'/>",
        "above.bin": b"\x0bapplication/x-velorndedata\ntext/uri-list\n\n<itemData category='GaussianBlur'/>",
        "foreign.bin": b"\x30text/plain\n\n<x/>",
        "none.bin": b"\x07\n",
    }


# Filter contents: forms of the effects table as other programs write them, what the writer writes
# (hidden rows, effects without an SVG form, typed records, the pass-through), and what must be
# refused (other primitives, wiring, colour spaces, malformed numbers and records).
SVG_INVERT = ('<feComponentTransfer><feFuncR type="table" tableValues="1 0"/>'
              '<feFuncG type="table" tableValues="1 0"/><feFuncB type="table" tableValues="1 0"/>'
              '</feComponentTransfer>')
SVG_FILTERS = [
    '<feGaussianBlur stdDeviation="2.5"/>',
    SVG_INVERT,
    '<feColorMatrix type="saturate" values="0"/>',
    '<feColorMatrix type="matrix" values="0.393 0.769 0.189 0 0 0.349 0.686 0.168 0 0 0.272 0.534 '
    '0.131 0 0 0 0 0 1 0"/>',
    '<feColorMatrix type="hueRotate" values="90"/>',
    '<feComponentTransfer><feFuncR type="linear" slope="1.2" intercept="0.1"/><feFuncG type="linear" '
    'slope="1.2" intercept="0.1"/><feFuncB type="linear" slope="1.2" intercept="0.1"/>'
    '<feFuncA type="identity"/></feComponentTransfer>',
    '<feOffset dx="3" dy="-2"/>',
    '<feGaussianBlur in="SourceGraphic" stdDeviation="1" result="a"/><feOffset in="a" dx="1" '
    'result="b"/>' + SVG_INVERT.replace("<feComponentTransfer>", '<feComponentTransfer in="b">'),
    '<feGaussianBlur stdDeviation="3" color-interpolation-filters="sRGB" velorfx:key="GaussianBlur" '
    'velorfx:name="Gaussian Blur" velorfx:source-offset-x="1" velorfx:source-offset-y="-1">'
    '<velorfx:property name="EffectType" type="int" value="47"/>'
    '<velorfx:property name="Radius" type="int" value="3"/>'
    '<velorfx:property name="Label" type="text" value="a\\u{a}b"/>'
    '<velorfx:property name="Raw" type="bytes" value="\\x{ff}"/>'
    '<velorfx:property name="Big" type="uint64" value="18446744073709551615"/>'
    '<velorfx:substyle key="Curve" name="Tone"><velorfx:property name="Points" type="double" '
    'value="-0"/></velorfx:substyle></feGaussianBlur>'
    '<velorfx:effect key="Emboss" visible="true"><velorfx:property name="EffectType" type="int" '
    'value="38"/></velorfx:effect>'
    '<velorfx:effect key="Invert2" visible="false"><velorfx:property name="EffectType" type="int" '
    'value="139"/></velorfx:effect>',
    '<velorfx:effect key="Sepia" visible="false"><velorfx:property name="EffectType" type="int" '
    'value="98"/><velorfx:property name="Amount" type="float" value="40"/></velorfx:effect>'
    '<feOffset velorfx:role="pass-through"/>',
    '<feTurbulence baseFrequency="0.05"/><feGaussianBlur stdDeviation="1"/>',
    '<feOffset in="b" result="a" dx="1"/><feOffset in="a" result="b" dy="1"/>',
    '<feGaussianBlur stdDeviation="NaN"/><feGaussianBlur stdDeviation="-1e400"/>',
    '<feGaussianBlur stdDeviation="1" stdDeviation="2"/>',
    '<velorfx:effect key="X_Visible"><velorfx:substyle key="s"><velorfx:substyle key="s"/>'
    '</velorfx:substyle></velorfx:effect>',
]


def svg_filter_seeds():
    seeds = {}
    head = ('<svg xmlns="http://www.w3.org/2000/svg" xmlns:velorfx="https://velor.example/ns/effects">'
            '<defs>')
    for n, content in enumerate(SVG_FILTERS):
        # First byte: bit 0 keeps blank text, bit 1 makes the inherited colour space sRGB.
        for flags, attributes in ((0, ' color-interpolation-filters="sRGB"'), (2, ''),
                                  (1, ' style="color-interpolation-filters:sRGB"')):
            doc = f'{head}<filter id="f{n}"{attributes}>\n {content}\n</filter></defs></svg>'
            seeds[f"filter{n}-{flags}.svg"] = bytes([flags]) + doc.encode()
    seeds["prefixed.svg"] = b"\x00" + (
        '<s:svg xmlns:s="http://www.w3.org/2000/svg"><s:filter color-interpolation-filters="sRGB">'
        '<s:feGaussianBlur stdDeviation="3"/></s:filter></s:svg>').encode()
    return seeds


LINKS = ["https://example.org/photos/meadow", "http://a", "mailto:a@b", "file:/tmp/x", "/abs/path",
         "-rf", "javascript:alert(1)", "HTTPS://EXAMPLE.ORG", "https://a\nb", ""]


# --- SVG ---------------------------------------------------------------------------------------

SVG_HEAD = ('<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
            'xmlns:inkscape="http://www.inkscape.org/namespaces/inkscape" '
            'xmlns:sodipodi="http://sodipodi.sourceforge.net/DTD/sodipodi-0.dtd" '
            'width="100mm" height="100mm" viewBox="0 0 100 100">')


def svg_seeds():
    """Real drawings made elsewhere (the committed public-domain fixtures, cut to their first 4 KB
    where longer, which leaves some malformed), the hand-made layers fixture, and small files for
    each road of the reader."""
    seeds = {}
    for path in sorted((ROOT / "tests/real-drawings/openclipart").glob("*.svg")):
        data = path.read_bytes()
        seeds[f"real-{path.stem}.svg"] = data
        if len(data) > 4096:
            seeds[f"real-{path.stem}-cut.svg"] = data[:4096]
    seeds["layers.svg"] = (ROOT / "tests/platform/svg/fixtures/layers.svg").read_bytes()
    seeds["filter-objects.svg"] = (ROOT / "tests/platform/svg/fixtures/filters.svg").read_bytes()
    logo = base64.b64encode((ROOT / "samples/logo.png").read_bytes()).decode()
    bodies = {
        "shapes": '<rect x="1" y="2" width="3" height="4" rx="1"/><circle cx="5" cy="5" r="2"/>'
                  '<ellipse rx="3" ry="1" transform="rotate(30)"/><line x2="9" y2="9"/>'
                  '<polyline points="0,0 5,5 9,0"/><polygon points="0 0 5 5 9 0"/>'
                  '<path d="M0 0 C 0 9 9 9 9 0 S 1 2 3 4 Q 5 6 7 8 T 1 1 A 5 5 30 1 0 9 9 z"/>',
        "transforms": '<g transform="translate(10,5) scale(2) rotate(45 5 5) skewX(10) skewY(5) '
                      'matrix(1 0 0 1 2 3)"><rect width="1e3" height="1e-3"/></g>',
        "layers": '<g inkscape:groupmode="layer" inkscape:label="A" sodipodi:insensitive="true">'
                  '<g inkscape:groupmode="layer" style="display:none"><rect width="1" height="1"/>'
                  '</g></g><rect width="1" height="1" visibility="hidden"/>',
        "links": '<a xlink:href="https://example.org" target="_blank" xlink:title="t">'
                 '<rect width="1" height="1"/></a><a href="#x" aria-label="y"><g/></a>',
        "images": f'<image width="9" height="9" xlink:href="data:image/png;base64,{logo}"/>'
                  '<image href="logo.png"/><image width="1" height="1" href="fifo.png"/>'
                  '<image width="1" height="1" href="folder.png"/><image href="missing.png"/>'
                  '<image href="/dev/zero"/><image href="data:;base64,AAAA"/>',
        "text": '<text x="1 2 3" y="10" font-size="5em" text-anchor="middle">one <tspan x="0" '
                'y="20">two</tspan><tspan>three</tspan></text><text style="inline-size:50">'
                'wrapped words</text><flowRoot><flowRegion><rect width="50" height="50"/>'
                '</flowRegion><flowPara>a b</flowPara></flowRoot>',
        "uses": '<defs><symbol id="s" viewBox="0 0 10 10"><circle r="5"/></symbol>'
                '<g id="g"><use href="#s" width="20" height="20"/><use href="#g"/></g></defs>'
                '<use xlink:href="#g" x="5" y="5"/><use href="#missing"/><svg x="1" width="50%" '
                'viewBox="0 0 5 5" preserveAspectRatio="xMaxYMin slice"><rect width="5" '
                'height="5"/></svg>',
        "switch": '<switch><foreignObject requiredExtensions="x"/><rect systemLanguage="fr" '
                  'width="1" height="1"/><g requiredFeatures="y"/></switch>',
        "filters": '<defs color-interpolation-filters="sRGB"><filter id="b"><feGaussianBlur '
                   'stdDeviation="2"/></filter><filter id="c"><feGaussianBlur stdDeviation="1" '
                   'result="s"/><feColorMatrix in="s" type="saturate" values="0"/></filter>'
                   '<filter id="n"><feTurbulence/></filter></defs><rect filter="url(#b)" '
                   'width="9" height="9"/><circle style="filter:url(&quot;#c&quot;)" r="3"/>'
                   '<rect filter="url(#c)"/><rect filter="url(#n)"/><rect filter="url(#gone)"/>'
                   '<g filter="url(#b)"/><rect filter="url(#b) blur(1px)"/>',
        "damaged": '<path d="M 0 0 L x"/><rect width="wide" height="1"/><rect transform="rot(1)"/>'
                   '<polygon points="1 2 a"/><foo/><bar:baz xmlns:bar="urn:x"/>',
    }
    for name, body in bodies.items():
        seeds[f"{name}.svg"] = SVG_HEAD + body + "</svg>"
    seeds["deep.svg"] = SVG_HEAD + "<g>" * 300 + "<rect width='1' height='1'/>" + "</g>" * 300 + "</svg>"
    seeds["entities.svg"] = ('<?xml version="1.0"?><!DOCTYPE svg [<!ENTITY ns_svg '
                             '"http://www.w3.org/2000/svg"><!ENTITY w "word">]>'
                             '<svg xmlns="&ns_svg;"><text>&w; &amp;</text></svg>')
    seeds["bare.svg"] = '<svg width="10pt" height="5in"><rect width="1" height="1"/></svg>'
    return seeds


def svg_words():
    words = ["<svg", "</svg>", "<g", "</g>", "/>", ">", '="', '" ', "xmlns=", "xlink:href=",
             "href=", "inkscape:groupmode=\"layer\"", "inkscape:label=", "sodipodi:insensitive=",
             "style=", "display:none", "visibility:hidden", "transform=", "viewBox=",
             "preserveAspectRatio=", "width=", "height=", "points=", " d=", "<!DOCTYPE", "<!ENTITY",
             "<![CDATA[", "]]>", "<!--", "-->", "&amp;", "&#x41;", "data:image/png;base64,",
             "logo.png", "fifo.png", "folder.png", "translate(", "rotate(", "scale(", "matrix(",
             "skewX(", "url(#", "filter=", "filter:", "color-interpolation-filters=",
             "sRGB", "stdDeviation=", "result=", " in=", "inline-size:", "shape-inside:", "font-size:", "text-anchor:",
             "mm", "pt", "px", "in", "cm", "%", "em", "1e308", "-0", "NaN"]
    for element in ["rect", "circle", "ellipse", "path", "line", "polyline", "polygon", "text",
                    "tspan", "flowRoot", "flowRegion", "flowPara", "image", "use", "symbol", "defs",
                    "switch", "a", "title", "desc", "foreignObject", "metadata", "filter",
                    "feGaussianBlur", "feColorMatrix", "feOffset", "feComponentTransfer"]:
        words += [f"<{element}", f"</{element}>"]
    return words


# --- dictionaries --------------------------------------------------------------------------------


def model_seeds():
    """The docker model's inputs are its choices, a byte each: bytes of a fixed generator, short
    and long runs of them, and runs of one byte (every first choice, every last)."""
    rng = random.Random(20250103)
    seeds = {f"run{size}.bin": bytes(rng.randrange(256) for _ in range(size))
             for size in (8, 32, 128, 256, 512, 768, 1024)}
    seeds["zeros.bin"] = bytes(512)
    seeds["ones.bin"] = b"\xff" * 512
    return seeds


def dictionary(name, words):
    lines = []
    for w in dict.fromkeys(words):
        escaped = "".join(c if 32 <= ord(c) < 127 and c not in '"\\' else
                          "".join(f"\\x{b:02X}" for b in c.encode()) for c in w)
        lines.append(f'"{escaped}"')
    (FUZZ / "dict").mkdir(exist_ok=True)
    (FUZZ / "dict" / f"{name}.dict").write_text(
        "# Words of this target's input format; written by fuzz/make_seeds.py.\n"
        + "\n".join(lines) + "\n")


def drawing_words():
    doc = (ROOT / "docs/drawing-format.md").read_text()
    keys = sorted(set(re.findall(r"`([A-Za-z][A-Za-z0-9]*)`", doc)))
    words = [f'"{k}"' for k in keys] + [f'"{k}":' for k in keys]
    words += ['{"', '":', '": "', '", "', '[', ']', '{}', '[]', 'true', 'false', 'null', '-1',
              '1e12', '0.5', '"#3a8fd9"', '"velor-drawing"', '"logo.png"', '"photo.png"',
              '"GaussianBlur"', '"StackedBitmapEffects"', '"Color"', '"Width"', '"Radius"',
              '\\u0000', '\\ud83d']
    return words


def session_words(with_files):
    doc = (ROOT / "docs/opdock.md").read_text()
    commands = sorted(set(re.findall(r"^\| `([a-z-]+)", doc, flags=re.M)))
    commands += ["heading", "help", "quit"]
    if not with_files:
        commands = [c for c in commands if c not in ("open", "image", "pref")]
    names = []
    for header in sorted((ROOT / "src").glob("*/*Names.h")):
        names += re.findall(r'"([A-Za-z]+)"', header.read_text())
    ids = re.findall(r'"id": "([^"]+)"', (ROOT / "samples/default.json").read_text())
    words = [c + " " for c in commands] + [" " + n for n in names] + [" " + i for i in ids]
    words += [" on", " off", " true", " false", " active", " none", " ctrl", " shift", " up",
              " above", " below", " position ", " to ", " offering ", " caption", " visibility", " settings",
              " Styles", " docker", " notify", " host", " all", " HaloUI", " Styles::Widgets",
              " Guidelines::Docker", " SelectionChange", " ActiveViewChange", " BaseStateChange",
              " ObjectStyleChanged", " PreUpdateObjectProperties", " Delete", " Enter", " Escape",
              " Up", " Down", " Home", " End", ' "', "\\\"", " #", "\n"]
    if with_files:
        words += [" default.json", " logo.png", " photo.png", " x.png", " ../", " /tmp/",
                  " WidgetVisibility", " ObjectProperties/WidgetVisibility", " 96", " 192"]
    return words


def main():
    targets = ["drawing_fuzz", "drawing_file_fuzz", "png_fuzz", "session_fuzz",
               "session_files_fuzz", "pref_text_fuzz", "pref_file_fuzz", "resource_table_fuzz",
               "resource_file_fuzz", "xml_fuzz", "binding_expression_fuzz", "drop_data_fuzz",
               "source_link_fuzz", "image_render_fuzz", "svg_filter_fuzz", "svg_reader_fuzz",
               "docker_model_fuzz"]
    fresh(*targets)

    for name, data in drawing_seeds().items():
        write("drawing_fuzz", name, data)
        write("drawing_file_fuzz", name, data)
    for name in ("logo.png", "photo.png"):
        write("png_fuzz", name, (ROOT / "samples" / name).read_bytes())
    for name, data in png_seeds().items():
        write("png_fuzz", name, data)
    for name, data in session_seeds(False).items():
        write("session_fuzz", name, data)
    for name, data in session_seeds(True).items():
        write("session_files_fuzz", name, data)
    for name, data in pref_seeds().items():
        write("pref_text_fuzz", name, data)
        write("pref_file_fuzz", name, data)
    # Stored integers, in range and out of it.
    for n, text in enumerate(["-2147483648", "2147483647", "2147483648", "-2147483649", "007",
                              "000000000012", "0000000000012", "-", "-0", "12a", "+1"]):
        write("pref_text_fuzz", f"int{n}.txt", text)
    # The store placed otherwise (the first byte): through a link, read-only, a loop of links, a
    # folder, a link to no file yet, a file of two names.
    for mode, placement in enumerate(["link", "read-only", "loop", "folder", "dangling",
                                      "hard-link"], 1):
        for name in ("one.json", "truncated.json"):
            write("pref_file_fuzz", f"{placement}-{name}", bytes([mode]) + pref_seeds()[name].encode())
    for name, data in resource_seeds().items():
        write("resource_table_fuzz", name, data)
        write("resource_file_fuzz", name, data)
    for name, data in xml_seeds().items():
        write("xml_fuzz", name, data)
    for n, text in enumerate(expressions()):
        write("binding_expression_fuzz", f"expression{n}.txt", text)
    for name, data in drop_seeds().items():
        write("drop_data_fuzz", name, data)
    for n, link in enumerate(LINKS):
        write("source_link_fuzz", f"link{n}.txt", link)
    for name, data in svg_filter_seeds().items():
        write("svg_filter_fuzz", name, data)
    for name, data in svg_seeds().items():
        write("svg_reader_fuzz", name, data)
    # Painting commands: bytes the FuzzedDataProvider turns into fills, ellipses and list entries.
    for n, data in enumerate([bytes(range(64)), bytes([2, 1, 0, 5] * 16), b"\x03" * 40,
                              bytes([1, 0, 0, 0, 10, 10, 40, 40, 255, 0, 0, 255] * 4)]):
        write("image_render_fuzz", f"paint{n}.bin", data)
    for name, data in model_seeds().items():
        write("docker_model_fuzz", name, data)

    dictionary("svg_reader_fuzz", svg_words())
    dictionary("drawing_fuzz", drawing_words())
    dictionary("drawing_file_fuzz", drawing_words())
    dictionary("png_fuzz", ["\x89PNG\r\n\x1a\n", "IHDR", "PLTE", "IDAT", "IEND", "tRNS", "pHYs",
                            "gAMA", "sBIT", "bKGD", "iCCP", "sRGB", "tEXt", "zTXt", "iTXt",
                            "acTL", "\x00\x00\x00\x0d", "\x00\x00\x00\x00", "\xff\xff\xff\xff",
                            "\x78\x9c", "\x78\xda", "\x08\x06\x00\x00\x00", "\x10\x02\x00\x00\x00",
                            "\x01\x00\x00\x00\x00", "\x08\x03\x00\x00\x01"])
    dictionary("session_fuzz", session_words(False))
    dictionary("session_files_fuzz", session_words(True))
    pref_words = ['{"', '": "', '", "', '"}', "ObjectProperties/", "WidgetVisibility", '"0"', '"1"',
                  "\\u0000", "\\ud800", "\\\"", "null", "true", "[]", "{}"]
    dictionary("pref_text_fuzz", pref_words + ["-2147483648", "2147483647", "4294967296"])
    dictionary("pref_file_fuzz", pref_words + ["\x01", "\x02", "\x03", "\x04", "\x05", "\x06"])
    res_words = ['"language"', '"texts"', '"en"', '{"', '": "', '", "', "60d7ce35-3622-4d03-bbbb-",
                 "25d4c29478d1", "%d", "%s", "%5.2f", "%-3d", "%%", "%1$s", "%*d", "%.*f", "%300d",
                 "%lld", "%x", "%c", "%e", "%g", "%p", "%n", "\\u00d7", "\\u0000"]
    dictionary("resource_table_fuzz", res_words)
    dictionary("resource_file_fuzz", res_words)
    dictionary("xml_fuzz", ["<container", "<itemRef", "<itemData", "guid=", "ref=", "dock=",
                            "caption=", "category=", "visible=", "selected=", "<![CDATA[", "]]>",
                            "<!--", "-->", "<?xml", "?>", "<!DOCTYPE", "&amp;", "&#x", "xmlns:",
                            "/>", "</", "//", "@", "*[", "]", "..", "text()", "node()", "count(",
                            "last()", "descendant::", "ancestor::", "following-sibling::"])
    dictionary("binding_expression_fuzz", ["*Bind(", "*Not(", "*If(", "DataSource=", "Path=",
                                           "BindType=", "TwoWay", ";", ",", "'", ")", "FuzzDS",
                                           "Mode", "ObjectPropertiesDS", "CollapseMode"])
    dictionary("drop_data_fuzz", ["application/x-velorndedata", "text/uri-list", "\n", "<itemData", "category=",
                                  "'GaussianBlur'", "'Emboss'", "'Sepia'", "/>"])
    dictionary("svg_filter_fuzz", ["<filter", "</filter>", "<feGaussianBlur", "stdDeviation=",
                                   "<feComponentTransfer", "<feFuncR", "<feFuncG", "<feFuncB",
                                   "<feFuncA", "type=", "tableValues=", "slope=", "intercept=",
                                   "<feColorMatrix", "values=", "saturate", "matrix", "hueRotate",
                                   "<feOffset", "dx=", "dy=", "in=", "result=", "SourceGraphic",
                                   "color-interpolation-filters=", "sRGB", "linearRGB", "style=",
                                   "primitiveUnits=", "xlink:href=", "edgeMode=",
                                   "xmlns:velorfx=\"https://velor.example/ns/effects\"",
                                   "<velorfx:effect", "<velorfx:property", "<velorfx:substyle",
                                   "velorfx:key=", "velorfx:name=", "velorfx:role=",
                                   "velorfx:source-offset-x=", "key=", "name=", "visible=",
                                   "value=", "\"int\"", "\"double\"", "\"text\"", "\"bytes\"",
                                   "\"uint64\"", "\\u{", "\\x{", "NaN", "1e400", "-0", "/>"])
    dictionary("source_link_fuzz", ["http://", "https://", "mailto:", "file:/", "file://", "/",
                                    "-", "%00", "\\u", "javascript:", "\n", "\x7f"])


if __name__ == "__main__":
    main()
