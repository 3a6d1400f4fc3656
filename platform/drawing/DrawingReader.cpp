/*
 * Turns the JSON text of a drawing into a Drawing: a Document with its layers, styles and objects,
 * the tools the file defines and the active tool. ReadFile and ReadText both go through Read,
 * which gives one Parser the located JSON tree and runs it once. The Parser walks the tree with
 * Field, a value together with its key or index, so a failure can name the line and the key.
 * Tools, settings, layers, objects and selection are read in that order, since later parts look up
 * what earlier ones put into the shared document.
 */
#include "platform/drawing/DrawingReader.h"

#include <cctype>
#include <cerrno>
#include <system_error>

#include "host/document/ObjectProps.h"
#include "platform/document/ObjectKinds.h"
#include "platform/document/TextStatistics.h"
#include "platform/drawing/DrawingError.h"
#include "platform/drawing/LocatedJson.h"
#include "platform/drawing/PngImage.h"
#include "platform/drawing/Repeats.h"
#include "platform/styles/AnyValue.h"
#include "platform/styles/CategoryBits.h"
#include "platform/tools/ToolBox.h"
#include "platform/utils/Text.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <unordered_map>

namespace velor {
namespace {

using Value = LocatedJson::Value;
using Type = LocatedJson::Type;

/// A value of the file and where it is: under a key, at an index, or the whole drawing.
struct Field {
    Value value;
    // A view of the text passed to operator[], or of the key that MemberAt gave, so it must not
    // outlive either. Empty for an array element and for the root.
    std::string_view key;
    std::size_t index = kRoot;

    // The two highest values of std::size_t, which no array index reaches, so index alone tells
    // the three places apart: 3 for the element [3], kKey for a member, kRoot for the whole
    // drawing.
    static constexpr std::size_t kRoot = static_cast<std::size_t>(-1);
    static constexpr std::size_t kKey = static_cast<std::size_t>(-2);

    /// The member under key, which the caller knows is there (Has).
    Field operator[](std::string_view k) const { return {value.Find(k).value(), k, kKey}; }
    // The caller knows that i is in range, from a loop up to Size() or from a check of the exact
    // length, as for [x, y].
    Field operator[](std::size_t i) const { return {value.At(i), {}, i}; }
    bool Has(std::string_view k) const { return value.Find(k).has_value(); }
    /// The member i of an object, in key order.
    Field Member(std::size_t i) const {
        const LocatedJson::Member m = value.MemberAt(i);
        return {m.value, m.key, kKey};
    }
};

struct UnitName {
    std::string_view name;
    UNIT_CODE code;
};

// Unit compares names exactly, so "MM" is unknown. Its error message lists the names by hand: a
// unit added here has to be added there too.
constexpr UnitName kUnitNames[] = {
    {"in", UNIT_CODE::Inches}, {"mm", UNIT_CODE::Millimeters}, {"pc", UNIT_CODE::Picas},
    {"pt", UNIT_CODE::Points}, {"cm", UNIT_CODE::Centimeters}, {"px", UNIT_CODE::Pixels},
    {"ft", UNIT_CODE::Feet},   {"m", UNIT_CODE::Meters},       {"km", UNIT_CODE::Kilometers},
    {"mi", UNIT_CODE::Miles},  {"yd", UNIT_CODE::Yards},       {"c", UNIT_CODE::Ciceros},
    {"dd", UNIT_CODE::Didots},
};

/// Document units per unit of the coordinates in a file.
struct CoordinateUnit {
    std::string_view name;
    // A coordinate times this gives document units: 2.5 in a file with "cm" is 250000.
    double docUnits;
};

// ReadDocument matches these names exactly and repeats them in its error message, which has to
// follow a change here. A point is a 72nd of an inch and a pica a 6th; "doc" takes the numbers as
// document units already.
constexpr CoordinateUnit kCoordinateUnits[] = {
    {"mm", 10000.0},
    {"cm", 100000.0},
    {"in", kDocUnitsPerInch},
    {"pt", kDocUnitsPerInch / 72},
    {"pc", kDocUnitsPerInch / 6},
    {"m", 1e7},
    {"doc", 1.0},
};

/// The style keys seen so far: a scan of the first few (an object names few categories), then one
/// bit for each key of the pool.
class KeySet {
public:
    /// False when key was seen before.
    bool Insert(const Styles::PropertyKey& key) {
        // An empty bits_ means that the keys are still in few_. The 17th different key moves the
        // 16 before it into bits_, which stays filled from then on, so each call looks in just one
        // of the two stores.
        if (bits_.empty()) {
            if (std::find(few_.begin(), few_.end(), key) != few_.end())
                return false;
            if (few_.size() < kFew) {
                few_.push_back(key);
                return true;
            }
            // few_ holds no key twice, so what Mark returns tells nothing here.
            for (const Styles::PropertyKey& k : few_)
                Mark(k.Id());
            few_.clear();
        }
        return Mark(key.Id());
    }

private:
    static constexpr std::size_t kFew = 16;

    // Sets the bit of a key's id and returns whether it was clear before. The vector grows at
    // least to double its size, so slowly rising ids do not resize it each time: from 100 bits, id
    // 100 leads to 200 bits and id 500 to 501.
    bool Mark(std::uint32_t id) {
        if (id >= bits_.size())
            bits_.resize(std::max<std::size_t>(std::size_t{id} + 1, 2 * bits_.size()));
        if (bits_[id])
            return false;
        bits_[id] = true;
        return true;
    }

    std::vector<Styles::PropertyKey> few_;
    std::vector<bool> bits_;
};

/// The largest drawing scale: see 'worldScale' in docs/drawing-format.md.
constexpr double kMaxWorldScale = 1e12;

std::string Quote(std::string_view s) {
    return fmt::format("'{}'", s);
}

/// A scalar of the file as the style values take it; an array or an object as an empty one (they
/// are refused by their type).
nlohmann::json ScalarJson(const Value& v) {
    // Signed and unsigned numbers are kept apart, since a value above the range of std::int64_t
    // would not fit GetInt64. Null leaves the switch and becomes a JSON null.
    switch (v.GetType()) {
    case Type::Boolean:
        return v.GetBool();
    case Type::Integer:
        return v.GetInt64();
    case Type::Unsigned:
        return v.GetUInt64();
    case Type::Float:
        return v.GetDouble();
    case Type::String:
        return std::string(v.GetString());
    case Type::Array:
        return nlohmann::json::array();
    case Type::Object:
        return nlohmann::json::object();
    case Type::Null:
        break;
    }
    return nullptr;
}

/// The substyles of style in key order, taken out of it (from the end: nothing shifts).
Styles::Style::SubstyleList TakeSubstyles(Styles::Style& style) {
    Styles::Style::SubstyleList out;
    out.reserve(style.Substyles().size());
    while (!style.Substyles().empty()) {
        // Copied before the call below, which takes the entry that the key belongs to out of the
        // list.
        const Styles::PropertyKey key = style.Substyles().back().first;
        out.emplace_back(key, style.TakeSubstyle(key));
    }
    // Taken from the back, the entries come in falling key order. MergeStyle walks the result from
    // the front and counts on rising order.
    std::reverse(out.begin(), out.end());
    return out;
}

/// Puts from's content into into as setting each of its properties there, and reading each of
/// its substyles into into's of that key, would. Both lists are in key order: one pass over both
/// puts every entry at the end of into's lists, where one by one each could shift the rest.
void MergeStyle(Styles::Style& into, Styles::Style& from) {
    // Compares by the text of the keys, the order of both lists. Two entries have the same key
    // when neither is less than the other.
    const auto less = [](const auto& a, const auto& b) { return a.first.Text() < b.first.Text(); };
    // When from has no properties, into's list is left alone rather than emptied and filled again.
    if (!from.Properties().empty()) {
        // A copy, because the loop below empties into's own list. from's properties are only read,
        // so a reference is enough for them.
        Styles::Style::PropertyList mine = into.Properties();
        const Styles::Style::PropertyList& theirs = from.Properties();
        while (!into.Properties().empty())
            into.RemoveProperty(into.Properties().back().first);
        std::size_t i = 0, j = 0;
        while (i < mine.size() || j < theirs.size()) {
            // With a, c in mine and b, c in theirs, the passes set a, then b, then c with the
            // value of theirs; the c of mine is stepped over without being set.
            if (j == theirs.size() || (i < mine.size() && less(mine[i], theirs[j]))) {
                into.SetProperty(mine[i].first, mine[i].second);
                ++i;
            } else {
                if (i < mine.size() && !less(theirs[j], mine[i]))
                    ++i; // the same key: theirs stands
                into.SetProperty(theirs[j].first, theirs[j].second);
                ++j;
            }
        }
    }
    if (!from.Substyles().empty()) {
        // Substyles are moved and not copied, so both styles give theirs up here. Afterwards from
        // has no substyles left, though it still has its properties.
        Styles::Style::SubstyleList mine = TakeSubstyles(into);
        Styles::Style::SubstyleList theirs = TakeSubstyles(from);
        std::size_t i = 0, j = 0;
        while (i < mine.size() || j < theirs.size()) {
            if (j == theirs.size() || (i < mine.size() && less(mine[i], theirs[j]))) {
                into.SetSubstyle(mine[i].first, std::move(mine[i].second));
                ++i;
            } else if (i < mine.size() && !less(theirs[j], mine[i])) {
                // A key on both sides: the two substyles are merged by the same rule, so at every
                // depth from's value wins for a shared property and the other properties of into
                // stay.
                MergeStyle(*mine[i].second, *theirs[j].second);
                into.SetSubstyle(mine[i].first, std::move(mine[i].second));
                ++i;
                ++j;
            } else {
                into.SetSubstyle(theirs[j].first, std::move(theirs[j].second));
                ++j;
            }
        }
    }
}

// Builds one Drawing from one tree. The index maps and the waiting media links grow during the run
// and are not reset, and Run moves the result out, so a Parser is good for a single Run.
class Parser {
public:
    // json and tools are kept as references and must outlive the Parser. file goes into the error
    // messages and the fallback title, base is the folder from which PNG names are resolved.
    Parser(const LocatedJson& json, std::string file, std::filesystem::path base,
           const ToolBox& tools)
        : json_(json), file_(std::move(file)), base_(std::move(base)), tools_(tools) {}

    // Tools come before the settings because 'tool' in 'document' may name one of them. Layers
    // come before the objects that name them, and the selection comes last because it looks up
    // object ids.
    Drawing Run() {
        const Field root{json_.Root(), {}, Field::kRoot};
        Expect(root, Type::Object, "a drawing must be a JSON object");
        AllowKeys(root, {"format", "title", "document", "layers", "tools", "objects", "selection"},
                  "the drawing");
        if (root.Has("format") && Text(root["format"]) != "velor-drawing")
            Fail(root["format"], "the format must be \"velor-drawing\"");
        // Without a title the file name stands in, less its folder and its last extension:
        // "plans/house.json" gives "house".
        std::string title = root.Has("title") ? std::string(Text(root["title"]))
                                              : std::filesystem::path(file_).stem().string();
        out_.document = std::make_unique<Document>(FromUtf8(title));
        // A plain pointer for the read methods, which all work on this one document. out_ keeps it
        // alive until Run hands the drawing over.
        doc_ = out_.document.get();
        if (root.Has("tools"))
            ReadTools(root["tools"]);
        // The document settings first: the coordinate unit governs the rest.
        if (root.Has("document"))
            ReadDocument(root["document"]);
        if (root.Has("layers"))
            ReadLayers(root["layers"]);
        if (root.Has("objects")) {
            const Field objects = root["objects"];
            Expect(objects, Type::Array, "'objects' must be an array");
            for (std::size_t i = 0; i < objects.value.Size(); ++i)
                ReadObject(objects[i], nullptr);
        }
        // By now the objects of the file are all in the document, so 'mediaFor' can name one that
        // stands further down than the object with the link.
        for (const auto& link : mediaLinks_)
            link.node->Facts().mediaDependent = Find(link.at);
        if (root.Has("selection"))
            ReadSelection(root["selection"]);
        // out_ is a member, so without the move the return would try to copy it.
        return std::move(out_);
    }

private:
    // ---- reporting and checking ----

    [[noreturn]] void Fail(const Field& f, const std::string& message) const {
        // Ends the whole read. The line is that of the value in f, so callers pass the narrowest
        // field they have: the wrong key itself rather than the object around it.
        throw DrawingError(file_, f.value.Line(), message);
    }

    // How a message names a place: by its key, or by its index alone in an array, so the third
    // element reads '2'.
    static std::string Name(const Field& f) {
        if (f.index == Field::kRoot)
            return Quote("drawing");
        return Quote(f.index == Field::kKey ? std::string(f.key) : std::to_string(f.index));
    }

    void Expect(const Field& f, Type type, std::string_view message) const {
        if (f.value.GetType() != type)
            Fail(f, std::string(message));
    }

    // Makes a misspelt key an error instead of a setting that is silently ignored. f must already
    // be known as an object, since its members are asked for; of several unknown keys the first in
    // key order is reported.
    void AllowKeys(const Field& f, std::initializer_list<std::string_view> keys,
                   std::string_view what) const {
        for (std::size_t i = 0; i < f.value.Size(); ++i) {
            const Field item = f.Member(i);
            if (std::find(keys.begin(), keys.end(), item.key) == keys.end())
                Fail(item, "unknown key " + Quote(item.key) + " in " + std::string(what));
        }
    }

    std::string_view Text(const Field& f) const {
        if (!f.value.IsString())
            Fail(f, Name(f) + " must be a text");
        return f.value.GetString();
    }

    std::wstring WText(const Field& f) const { return FromUtf8(Text(f)); }

    bool Flag(const Field& f) const {
        if (!f.value.IsBoolean())
            Fail(f, Name(f) + " must be true or false");
        return f.value.GetBool();
    }

    double Number(const Field& f) const {
        if (!f.value.IsNumber())
            Fail(f, Name(f) + " must be a number");
        const double v = f.value.GetDouble();
        // The range checks of the callers count on a finite value. Infinity would pass the test
        // dpiX <= 0 in ReadBitmap, for one, and give a bitmap of width 0.
        if (!std::isfinite(v))
            Fail(f, Name(f) + " must be a finite number");
        return v;
    }

    std::int64_t Integer(const Field& f, std::int64_t min, std::int64_t max) const {
        if (!f.value.IsInteger())
            Fail(f, Name(f) + " must be a whole number");
        // A value above the range of std::int64_t has no true signed form, so unsigned numbers are
        // held against max before GetInt64 is used. The cast of max relies on callers passing a
        // max that is not negative.
        if (f.value.IsUnsigned() && f.value.GetUInt64() > static_cast<std::uint64_t>(max))
            Fail(f, Name(f) + " must be at most " + std::to_string(max));
        const auto v = f.value.GetInt64();
        if (v < min || v > max)
            Fail(f, Name(f) + " must be between " + std::to_string(min) + " and " +
                        std::to_string(max));
        return v;
    }

    // Scales by the file's unit and rounds to the nearest document unit, halves away from zero:
    // 12.34567 in millimetres becomes 123457. The range is checked while the value is still a
    // double, since converting one that does not fit std::int32_t is undefined. In millimetres the
    // limit is about 214748.
    std::int32_t Coordinate(const Field& f) const {
        const double v = std::round(Number(f) * unitScale_);
        if (v < std::numeric_limits<std::int32_t>::min() ||
            v > std::numeric_limits<std::int32_t>::max())
            Fail(f, "the coordinate is outside the drawing");
        return static_cast<std::int32_t>(v);
    }

    CPoint Point(const Field& f) const {
        if (!f.value.IsArray() || f.value.Size() != 2)
            Fail(f, Name(f) + " must be an array of two numbers [x, y]");
        return CPoint{Coordinate(f[0]), Coordinate(f[1])};
    }

    // The messages are made only when they are needed: these run for every object.
    Field Array(const Field& f) const {
        if (!f.value.IsArray())
            Fail(f, Name(f) + " must be an array");
        return f;
    }

    // Hands f back so that a caller can check a field and name it in one step, as in Object(f[i]).
    Field Object(const Field& f) const {
        if (!f.value.IsObject())
            Fail(f, Name(f) + " must be an object");
        return f;
    }

    VlrUtils::Guid GuidOf(const Field& f) const {
        const auto guid = VlrUtils::Guid::Parse(Text(f));
        if (guid.IsEmpty())
            Fail(f, Name(f) + " must be a GUID such as \"1a105015-994f-44cc-b29c-2e23d6765870\"");
        return guid;
    }

    // Throws instead of returning null, so callers use the result unchecked. It finds only objects
    // added so far, which is why Run holds the media links back until the end.
    Node* Find(const Field& f) const {
        const std::string id(Text(f));
        Node* node = doc_->FindNode(id);
        if (!node)
            Fail(f, "unknown object id " + Quote(id));
        return node;
    }

    UNIT_CODE Unit(const Field& f) const {
        const std::string name(Text(f));
        for (const auto& u : kUnitNames)
            if (u.name == name)
                return u.code;
        Fail(f,
             "unknown unit " + Quote(name) + " (in, mm, cm, pt, pc, px, ft, m, km, mi, yd, c, dd)");
    }

    // A file name such as "fill" gives the key of a built-in category. Any other name becomes a
    // key of its own text, so an unfamiliar category is accepted and only an empty name is
    // refused.
    Styles::PropertyKey CategoryNamed(const Field& f) const {
        const std::string name(Text(f));
        if (name.empty())
            Fail(f, "a category needs a name");
        for (int i = 0; i < kCategoryCount; ++i)
            if (kCategoryFileNames[i] == name)
                return CategoryKey(static_cast<Category>(i));
        return Styles::PropertyKey(FromUtf8(name));
    }

    /// The index of the layer of that name, or -1. Layers are looked up once per object: by a
    /// map made on first use (the layers are all read by then).
    std::int32_t LayerNamed(const std::wstring& name) {
        // An empty map means that it is not built yet. Going from the last layer to the first lets
        // the lowest index stand if a name should occur more than once, as each assignment
        // replaces the one before.
        if (layerIndex_.empty()) {
            const auto& layers = doc_->Layers();
            for (std::size_t i = layers.size(); i-- > 0;)
                layerIndex_[layers[i].name] = static_cast<std::int32_t>(i);
        }
        auto it = layerIndex_.find(name);
        return it == layerIndex_.end() ? -1 : it->second;
    }

    /// The index of the file in the document's external bitmap list, added at its end when it is
    /// not there yet.
    std::int32_t ExternalBitmapIndex(const std::wstring& file) {
        // The list may already hold files from 'externalBitmaps'. The loop below takes up where
        // the last call stopped, so an entry is put into the map once, however many bitmaps ask.
        auto& list = doc_->ExternalLinkedBitmaps();
        // The list may hold a name twice ('externalBitmaps'): the first one counts.
        for (; bitmapsIndexed_ < list.size(); ++bitmapsIndexed_)
            bitmapIndex_.emplace(list[bitmapsIndexed_], static_cast<std::int32_t>(bitmapsIndexed_));
        // For the list a, b, a the map holds a at 0 and b at 1. Asking for a gives 0; asking for c
        // adds it at the end and gives 3.
        auto [it, added] = bitmapIndex_.emplace(file, static_cast<std::int32_t>(list.size()));
        if (added) {
            list.push_back(file);
            // The map has the new entry already, so the count moves past it and stays level with
            // the list.
            ++bitmapsIndexed_;
        }
        return it->second;
    }

    // ---- document ----

    void ReadDocument(const Field& f) {
        Object(f);
        AllowKeys(f,
                  {"units", "rulerUnits", "worldScale", "resolution", "origin", "rotationCenter",
                   "colorStyles", "tool", "defaultStyles", "externalBitmaps", "view"},
                  "'document'");
        // Set before 'origin' and 'rotationCenter' are read below, since Point scales by it.
        // Without 'units' the coordinates are in millimetres.
        if (f.Has("units")) {
            const std::string name(Text(f["units"]));
            auto it = std::find_if(std::begin(kCoordinateUnits), std::end(kCoordinateUnits),
                                   [&](const CoordinateUnit& u) { return u.name == name; });
            if (it == std::end(kCoordinateUnits))
                Fail(f["units"],
                     "unknown coordinate unit " + Quote(name) + " (mm, cm, in, pt, pc, m, doc)");
            unitScale_ = it->docUnits;
        }
        WPrefsDoc& prefs = doc_->Prefs();
        if (f.Has("rulerUnits")) {
            const Field r = f["rulerUnits"];
            // One name sets both axes. An object may name just one axis, and the other then keeps
            // the unit that the preferences hold.
            if (r.value.IsObject()) {
                AllowKeys(r, {"x", "y"}, "'rulerUnits'");
                prefs.SetRulerUnits(r.Has("x") ? Unit(r["x"]) : prefs.GetXRulerUnits(),
                                    r.Has("y") ? Unit(r["y"]) : prefs.GetYRulerUnits());
            } else {
                const UNIT_CODE u = Unit(r);
                prefs.SetRulerUnits(u, u);
            }
        }
        if (f.Has("worldScale")) {
            const double scale = Number(f["worldScale"]);
            if (scale <= 0)
                Fail(f["worldScale"], "'worldScale' must be above 0");
            // Sizes times the scale are what the summary shows: far beyond this they run to
            // hundreds of digits, and then overflow to nothing at all.
            if (scale > kMaxWorldScale)
                Fail(f["worldScale"], "'worldScale' must be at most 1000000000000 (1e12)");
            prefs.SetWorldScale(scale);
        }
        if (f.Has("resolution")) {
            const Field r = f["resolution"];
            double h, v;
            // Here too an object may state one direction and leave the other as it is, while a
            // single number serves both. The limits below are tested on the pair that results.
            if (r.value.IsObject()) {
                AllowKeys(r, {"h", "v"}, "'resolution'");
                h = r.Has("h") ? Number(r["h"]) : prefs.GetHPixelResolution();
                v = r.Has("v") ? Number(r["v"]) : prefs.GetVPixelResolution();
            } else {
                h = v = Number(r);
            }
            if (h <= 0 || v <= 0 || h > 1e6 || v > 1e6)
                Fail(r, "a resolution must be above 0 and at most 1000000 pixels per inch");
            prefs.SetPixelResolution(h, v);
        }
        if (f.Has("origin"))
            prefs.SetDrawingOrigin(Point(f["origin"]));
        if (f.Has("rotationCenter"))
            doc_->SetRotationCenter(Point(f["rotationCenter"]));
        if (f.Has("colorStyles"))
            ReadColorStyles(f["colorStyles"]);
        if (f.Has("tool")) {
            const Field t = f["tool"];
            const std::wstring name = WText(t);
            // The active tool may come from the tool box or from the 'tools' of this file, which
            // Run has read before the document settings.
            if (!tools_.Find(name) &&
                std::none_of(out_.tools.begin(), out_.tools.end(),
                             [&](const ToolDefinition& d) { return d.name == name; }))
                Fail(t, "unknown tool " + Quote(Text(t)));
            out_.activeTool = name;
        }
        if (f.Has("defaultStyles")) {
            const Field d = Object(f["defaultStyles"]);
            AllowKeys(d, {"graphic", "artisticText", "paragraphText"}, "'defaultStyles'");
            const std::pair<const char*, DefaultStyleKind> kinds[] = {
                {"graphic", DefaultStyleKind::Graphic},
                {"artisticText", DefaultStyleKind::ArtisticText},
                {"paragraphText", DefaultStyleKind::ParagraphText}};
            // ReadCategories writes into the document's own default style, so a category that the
            // file leaves out stays as the document has it.
            for (const auto& [key, kind] : kinds)
                if (d.Has(key))
                    ReadCategories(d[key], *doc_->DefaultStyle(kind));
        }
        if (f.Has("externalBitmaps")) {
            const Field list = Array(f["externalBitmaps"]);
            // Objects are read later, so these files come before those that ReadBitmap adds, in
            // the order written. Repeated names are kept, which leaves the indices in step with
            // the file's list.
            for (std::size_t i = 0; i < list.value.Size(); ++i)
                doc_->ExternalLinkedBitmaps().push_back(WText(list[i]));
        }
        if (f.Has("view"))
            doc_->SetHasView(Flag(f["view"]));
    }

    void ReadColorStyles(const Field& f) {
        Array(f);
        for (std::size_t i = 0; i < f.value.Size(); ++i) {
            const Field s = Object(f[i]);
            AllowKeys(s, {"name", "rgb", "cmyk", "gray"}, "a colour style");
            if (!s.Has("name"))
                Fail(s, "a colour style needs a 'name'");
            const std::wstring name = WText(s["name"]);
            if (name.empty())
                Fail(s["name"], "a colour style needs a name");
            // Each Has counts as 0 or 1, so the sum is the number of colour models given; none and
            // more than one are refused alike.
            const int models = s.Has("rgb") + s.Has("cmyk") + s.Has("gray");
            if (models != 1)
                Fail(s, "a colour style needs exactly one of 'rgb', 'cmyk' and 'gray'");
            CLR_COLORSPEC color;
            if (s.Has("rgb")) {
                const std::string text(Text(s["rgb"]));
                // Checked character by character because std::stoul is less strict: it takes a
                // leading sign and stops quietly at the first character that is no hex digit. Six
                // digits also keep the value within 24 bits.
                const bool hex = text.size() == 7 && text[0] == '#' &&
                                 std::all_of(text.begin() + 1, text.end(), [](char c) {
                                     return std::isxdigit(static_cast<unsigned char>(c));
                                 });
                if (!hex)
                    Fail(s["rgb"], "'rgb' must be written \"#rrggbb\"");
                const auto v = std::stoul(text.substr(1), nullptr, 16);
                color.model = CLR_MODEL::RGB;
                // Each cast keeps the lowest eight bits: "#ff8000" gives v = 0xff8000, from which
                // come 0xff, 0x80 and 0x00.
                color.components = {static_cast<std::uint8_t>(v >> 16),
                                    static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v),
                                    0};
            } else if (s.Has("cmyk")) {
                const Field c = s["cmyk"];
                if (!c.value.IsArray() || c.value.Size() != 4)
                    Fail(c, "'cmyk' must be four numbers from 0 to 100");
                color.model = CLR_MODEL::CMYK;
                // Percent become a byte: 50 gives 127.5, which lround takes up to 128, and 100
                // gives 255. Only whole percents are accepted, as Integer reads them.
                for (std::size_t k = 0; k < 4; ++k)
                    color.components[k] = static_cast<std::uint8_t>(
                        std::lround(Integer(c[k], 0, 100) * 255.0 / 100.0));
            } else {
                color.model = CLR_MODEL::Grayscale;
                color.components[0] = static_cast<std::uint8_t>(Integer(s["gray"], 0, 255));
            }
            // Checked after the colour has been read, so a faulty colour is reported before a
            // repeated name.
            if (doc_->ColorStyles().GetIndexOfColorStyleName(name) >= 0)
                Fail(s["name"], "the colour style " + Quote(ToUtf8(name)) + " is defined twice");
            doc_->ColorStyles().SetColorStyle(name, color);
        }
    }

    void ReadLayers(const Field& f) {
        Array(f);
        // An empty list is refused, whereas a drawing without the key 'layers' keeps what the new
        // Document starts with.
        if (f.value.Empty())
            Fail(f, "a drawing needs at least one layer");
        std::vector<Layer> layers;
        SeenSet<std::wstring> names;
        for (std::size_t i = 0; i < f.value.Size(); ++i) {
            const Field l = Object(f[i]);
            AllowKeys(l, {"name", "visible", "locked"}, "a layer");
            if (!l.Has("name"))
                Fail(l, "a layer needs a 'name'");
            Layer layer{WText(l["name"])};
            if (layer.name.empty())
                Fail(l["name"], "a layer needs a name");
            if (!names.Insert(layer.name))
                Fail(l["name"], "the layer " + Quote(ToUtf8(layer.name)) + " is defined twice");
            if (l.Has("visible"))
                layer.visible = Flag(l["visible"]);
            if (l.Has("locked"))
                layer.locked = Flag(l["locked"]);
            layers.push_back(std::move(layer));
        }
        // Replaces the whole list, including any layer the Document had before. LayerNamed makes
        // its map from this result when the first object names a layer.
        doc_->ReplaceLayers(std::move(layers));
    }

    // ---- tools ----

    void ReadTools(const Field& f) {
        Array(f);
        for (std::size_t i = 0; i < f.value.Size(); ++i) {
            const Field t = Object(f[i]);
            AllowKeys(t,
                      {"name", "title", "state", "baseState", "categories", "objectTypeKey",
                       "buttonKey", "represents"},
                      "a tool");
            if (!t.Has("name") || !t.Has("state"))
                Fail(t, "a tool needs a 'name' and a 'state'");
            ToolDefinition tool;
            tool.name = WText(t["name"]);
            if (tool.name.empty())
                Fail(t["name"], "a tool needs a name");
            if (t.Has("title"))
                tool.title = WText(t["title"]);
            tool.state = GuidOf(t["state"]);
            if (t.Has("baseState"))
                tool.baseState = GuidOf(t["baseState"]);
            if (t.Has("categories")) {
                const Field c = Array(t["categories"]);
                // Set before the loop so that an empty list counts as a statement: "categories":
                // [] gives a list with nothing in it, while leaving the key out gives no list at
                // all.
                tool.categories.emplace();
                for (std::size_t k = 0; k < c.value.Size(); ++k)
                    tool.categories->push_back(CategoryNamed(c[k]));
            }
            // One of the two keys is enough to set the pair; the one not given is then an empty
            // text.
            if (t.Has("objectTypeKey") || t.Has("buttonKey"))
                tool.panelKeys.emplace(t.Has("objectTypeKey") ? WText(t["objectTypeKey"])
                                                              : std::wstring(),
                                       t.Has("buttonKey") ? WText(t["buttonKey"]) : std::wstring());
            if (t.Has("represents")) {
                const Field r = Array(t["represents"]);
                for (std::size_t k = 0; k < r.value.Size(); ++k)
                    tool.represents.push_back(
                        static_cast<std::uint32_t>(Integer(r[k], 0, 0xFFFFFFFF)));
            }
            out_.tools.push_back(std::move(tool));
        }
    }

    // ---- styles ----

    /// A style in a file: an object whose keys are property names (with a scalar value) or
    /// substyle names (with an object value). The members come in key order, so into a new style
    /// every one goes at the end of its list.
    void ReadStyleContent(const Field& f, Styles::Style& style) {
        Object(f);
        for (std::size_t i = 0; i < f.value.Size(); ++i) {
            const Field item = f.Member(i);
            if (item.key.empty())
                Fail(item, "a style property needs a name");
            const Styles::PropertyKey name(FromUtf8(item.key));
            if (item.value.IsObject()) {
                // A nested object is read by the same method into the substyle of its name, which
                // is created when it is not there, so styles can nest to the depth the file gives
                // them.
                ReadStyleContent(item, *style.GetSubstyle(name, true));
                continue;
            }
            try {
                // A value that the styles do not take is refused with std::invalid_argument. It is
                // turned into a DrawingError here, where the line and the key of the value are
                // still known.
                style.SetProperty(name, ValueFromJson(ScalarJson(item.value)));
            } catch (const std::invalid_argument& e) {
                Fail(item, Quote(item.key) + ": " + e.what());
            }
        }
    }

    /// An object's (or a default) style: its categories under their file names ("fill") or full
    /// names.
    void ReadCategories(const Field& f, Styles::Style& style) {
        Object(f);
        for (std::size_t i = 0; i < f.value.Size(); ++i) {
            const Field item = f.Member(i);
            if (item.key.empty())
                Fail(item, "a style category needs a name");
            if (!item.value.IsObject())
                Fail(item, "the style category " + Quote(item.key) + " must be an object");
            const Styles::PropertyKey category = CategoryFromKey(item.key);
            // Also taken when the style had the category before this call, as a default style may.
            // In the merge, what is read now wins: where both members set one property, the value
            // of the member later in key order stands.
            if (Styles::Style* named = style.GetSubstyle(category, false)) {
                // The category under its other name as well ("fill" and "Fill"): read on its own,
                // then merged in, as if read into it.
                Styles::Style more(category);
                ReadStyleContent(item, more);
                MergeStyle(*named, more);
            } else {
                ReadStyleContent(item, *style.GetSubstyle(category, true));
            }
        }
    }

    // The same lookup as in CategoryNamed, for a member's key instead of a text value, and the two
    // have to map names alike. ReadCategories has refused an empty key before it calls this.
    static Styles::PropertyKey CategoryFromKey(std::string_view key) {
        for (int i = 0; i < kCategoryCount; ++i)
            if (kCategoryFileNames[i] == key)
                return CategoryKey(static_cast<Category>(i));
        return Styles::PropertyKey(FromUtf8(key));
    }

    // Fills the effect stack of an object: one substyle for each effect under its category and, on
    // the stack itself, properties named after the category that hold z-index, visibility,
    // deletion and offset.
    void ReadEffects(const Field& f, Node& node) {
        Array(f);
        Styles::Style& stack =
            *node.GetStyle(true)->GetSubstyle(CategoryKey(Category::Effects), true);
        // The effects and their side properties are gathered, then put into the stack in key
        // order: one by one in file order, each would go into the middle of its list. They are
        // sorted by a copy of their keys' UTF-8 text (the same order, mostly held in place), not
        // through the keys' pooled texts.
        struct Effect {
            std::string order;
            Styles::PropertyKey key;
            std::unique_ptr<Styles::Style> style;
        };
        struct Side {
            std::string order;
            Styles::PropertyKey key;
            VlrUtils::Any value;
        };
        std::vector<Effect> effects;
        std::vector<Side> sides;
        const Styles::PropertyKey effectType(L"EffectType");
        KeySet seen;
        const std::size_t count = f.value.Size();
        effects.reserve(count);
        // Each effect brings at least two side properties, z-index and visibility; a deletion and
        // an offset add up to three more.
        sides.reserve(2 * count);
        for (std::size_t i = 0; i < count; ++i) {
            const Field e = Object(f[i]);
            AllowKeys(e,
                      {"category", "name", "type", "zIndex", "visible", "deleted", "offset",
                       "properties"},
                      "an effect");
            if (!e.Has("category") || !e.Has("type"))
                Fail(e, "an effect needs a 'category' and a 'type'");
            const std::string_view categoryText = Text(e["category"]);
            const std::wstring category = FromUtf8(categoryText);
            if (category.empty())
                Fail(e["category"], "an effect needs a category");
            const Styles::PropertyKey key(category);
            // The stack can hold effects already when the object's 'style' gave it some. Those of
            // this list do not reach the stack before the end, so seen has to catch repeats among
            // them.
            if (stack.FindSubstyle(key) || !seen.Insert(key))
                Fail(e["category"],
                     "the effect " + Quote(ToUtf8(category)) + " is in the stack twice");
            auto effect = std::make_unique<Styles::Style>(key, e.Has("name") ? WText(e["name"])
                                                                             : std::wstring());
            effect->SetProperty(
                effectType,
                static_cast<int>(Integer(e["type"], 0, std::numeric_limits<std::int32_t>::max())));
            if (e.Has("properties"))
                ReadStyleContent(e["properties"], *effect);
            effects.push_back({std::string(categoryText), key, std::move(effect)});
            // Names a property after its effect: the category "Shadow" and "_Visible" make
            // "Shadow_Visible". The suffixes are plain ASCII, so widening them one char at a time
            // is exact.
            auto side = [&](const char* suffix, VlrUtils::Any value) {
                const std::string_view ascii(suffix);
                sides.push_back(
                    {std::string(categoryText) + suffix,
                     Styles::PropertyKey(category + std::wstring(ascii.begin(), ascii.end())),
                     std::move(value)});
            };
            // Listed top first: the first effect gets the highest z-index.
            const int z = e.Has("zIndex")
                              ? static_cast<int>(Integer(e["zIndex"],
                                                         std::numeric_limits<std::int32_t>::min(),
                                                         std::numeric_limits<std::int32_t>::max()))
                              : static_cast<int>(count - 1 - i);
            // Three effects without 'zIndex' get 2, 1 and 0. Z-index and visibility are written
            // for every effect, while "deleted": false writes nothing, just like a missing key.
            side("_Z_Index", z);
            side("_Visible", e.Has("visible") ? Flag(e["visible"]) : true);
            if (e.Has("deleted") && Flag(e["deleted"]))
                side("_Deleted", true);
            if (e.Has("offset")) {
                const CPoint offset = Point(e["offset"]);
                side("_Effect_Source_Offset_X", offset.x);
                side("_Effect_Source_Offset_Y", offset.y);
            }
        }
        const auto byOrder = [](const auto& a, const auto& b) { return a.order < b.order; };
        // No two effects here share a category, so the order of equal entries does not matter and
        // a plain sort will do.
        std::sort(effects.begin(), effects.end(), byOrder);
        // Of side properties under one key (none, as the suffixes go), the last stands.
        std::stable_sort(sides.begin(), sides.end(), byOrder);
        // Into the stack itself when it is empty (mostly); else beside it, then merged in.
        const bool empty = stack.Properties().empty() && stack.Substyles().empty();
        std::optional<Styles::Style> added;
        if (!empty)
            added.emplace(stack.GetCategoryName());
        Styles::Style& into = empty ? stack : *added;
        for (Effect& effect : effects)
            into.SetSubstyle(effect.key, std::move(effect.style));
        for (Side& side : sides)
            into.SetProperty(side.key, std::move(side.value));
        if (added)
            MergeStyle(stack, *added);
    }

    // ---- objects ----

    void ReadObject(const Field& f, Node* group) {
        // The order of the steps matters: the codes are settled before the node is made, and
        // 'bounds' is read before 'bitmap' and 'members', which size the object only when no
        // bounds are given. group is null for an object at the top level.
        Object(f);
        AllowKeys(f, {"id",      "kind",        "class",      "type",   "layer", "bounds",
                      "locked",  "hidden",      "categories", "active", "style", "effects",
                      "bitmap",  "sourceLink",  "link",       "anchor", "text",  "ole",
                      "polygon", "logicalPath", "mediaFor",   "members"},
                  "an object");
        if (!f.Has("id"))
            Fail(f, "an object needs an 'id'");
        const Field idField = f["id"];
        const std::string id(Text(idField));
        if (id.empty())
            Fail(idField, "an object needs an id");

        // A repeated id is told before anything wrong with the codes, but found by adding the
        // object: the id is looked up once, not twice. An error in the codes waits till then.
        std::uint32_t classCode = ClassCode::Drawing;
        std::uint32_t typeCode = 0;
        std::optional<DrawingError> codesError;
        try {
            // 'kind' sets both codes, and 'class' or 'type' may then replace one of them; 'class'
            // alone leaves the type at 0. With none of the three an object that has members is a
            // plain group, and one without members is an error.
            bool typed = false;
            if (f.Has("kind")) {
                const std::string_view name = Text(f["kind"]);
                const std::optional<ObjectCodes> codes = CodesOfFileKind(name);
                if (!codes)
                    Fail(f["kind"], "unknown kind " + Quote(name));
                classCode = codes->classCode;
                typeCode = codes->typeCode;
                typed = true;
            }
            if (f.Has("class")) {
                classCode = static_cast<std::uint32_t>(Integer(f["class"], 0, 31));
                typed = true;
            }
            if (f.Has("type")) {
                typeCode = static_cast<std::uint32_t>(Integer(f["type"], 0, 0xFFFFFFFF));
                typed = true;
            }
            if (!typed && !f.Has("members"))
                Fail(f, "the object " + Quote(id) + " needs a 'kind' or its 'class' and 'type'");
            if (!typed)
                typeCode = TypeCode::Group;
        } catch (const DrawingError& e) {
            codesError = e;
        }
        Node* added = nullptr;
        try {
            added = &doc_->AddNode(id, classCode, typeCode, group);
        } catch (const std::invalid_argument&) {
            // The exception alone does not tell why the node was refused. If the id is not in the
            // document, the cause is not a repeat, and the exception goes on to Read, which adds
            // the file name.
            if (!doc_->FindNode(id))
                throw;
            Fail(idField, "the object id " + Quote(id) + " is used twice");
        }
        // The node has been added with codes that may be half read. That does no harm, as the
        // throw ends the run and the document goes with the Parser.
        if (codesError)
            throw *codesError;
        Node& node = *added;
        // The set that goes with the codes. A 'categories' list further down replaces it as a
        // whole and does not add to it.
        node.applicable = DefaultApplicableCategories(classCode, typeCode);
        if (f.Has("layer")) {
            if (group)
                Fail(f["layer"], "a group member is on its group's layer");
            const std::wstring name = WText(f["layer"]);
            const std::int32_t layer = LayerNamed(name);
            if (layer < 0)
                Fail(f["layer"], "unknown layer " + Quote(ToUtf8(name)));
            node.layer = layer;
        }
        bool hasBounds = false;
        if (f.Has("bounds")) {
            const Field b = f["bounds"];
            if (!b.value.IsArray() || b.value.Size() != 4)
                Fail(b, "'bounds' must be four numbers [left, top, right, bottom]");
            // The sides are kept as written, even when left is greater than right; UnionOf puts
            // them in order for its own use.
            node.bounds =
                CRect{Coordinate(b[0]), Coordinate(b[1]), Coordinate(b[2]), Coordinate(b[3])};
            hasBounds = true;
        }
        if (f.Has("locked"))
            node.locked = Flag(f["locked"]);
        if (f.Has("hidden"))
            node.hidden = Flag(f["hidden"]);
        // Categories beyond the drawing model's own are rare: they live in the object's facts.
        if (f.Has("categories")) {
            std::vector<Styles::PropertyKey> others;
            node.applicable = Categories(f["categories"], others);
            if (!others.empty())
                node.Facts().otherApplicable = std::move(others);
        }
        if (f.Has("active")) {
            std::vector<Styles::PropertyKey> others;
            node.statedActive = Categories(f["active"], others);
            if (!others.empty())
                node.Facts().otherActive = std::move(others);
        }
        if (f.Has("style"))
            ReadCategories(f["style"], *node.GetStyle(true));
        if (f.Has("effects"))
            ReadEffects(f["effects"], node);
        if (f.Has("bitmap")) {
            if (classCode != ClassCode::Drawing || typeCode != TypeCode::Bitmap)
                Fail(f["bitmap"], "only a bitmap object (class 1, type 5) has 'bitmap' data");
            ReadBitmap(f["bitmap"], node, hasBounds);
        }
        if (f.Has("sourceLink")) {
            // Null still makes a record, one without link text. That differs from leaving the key
            // out, where no record is made.
            const Field s = f["sourceLink"];
            WSourceLinkProp record;
            record.id = OBJPROP_SOURCE_LINK;
            if (!s.value.IsNull())
                record.linkText = WText(s);
            node.Facts().sourceLink = std::move(record);
        }
        if (f.Has("link"))
            ReadLink(f["link"], node);
        if (f.Has("anchor"))
            node.Facts().anchor = WText(f["anchor"]);
        if (f.Has("text"))
            ReadText(f["text"], node);
        if (f.Has("ole")) {
            const Field o = Object(f["ole"]);
            AllowKeys(o, {"type", "location"}, "'ole'");
            OleFacts ole;
            if (o.Has("type"))
                ole.type = WText(o["type"]);
            if (o.Has("location"))
                ole.location = WText(o["location"]);
            node.Facts().ole = std::move(ole);
        }
        if (f.Has("polygon")) {
            const Field p = Object(f["polygon"]);
            if (classCode != ClassCode::Drawing || typeCode != TypeCode::Polygon)
                Fail(p, "only a polygon object (class 1, type 20) has 'polygon' data");
            AllowKeys(p, {"sides", "sharpness", "star", "complexStar"}, "'polygon'");
            // Starts with 5 sides and zeros; each key given replaces one field, so "polygon": {}
            // describes a pentagon without sharpness.
            SYMPOLY_PROP_DATA data{5, 0, 0, 0};
            if (p.Has("sides"))
                data.sides = static_cast<std::int32_t>(Integer(p["sides"], 3, 500));
            if (p.Has("sharpness"))
                data.sharpness = static_cast<std::int32_t>(Integer(p["sharpness"], 0, 100));
            if (p.Has("star"))
                data.star = Flag(p["star"]);
            if (p.Has("complexStar"))
                data.complexStar = Flag(p["complexStar"]);
            node.Facts().polygon = data;
        }
        // True and false are both written, as 1 and 0. Without the key the field is not touched.
        if (f.Has("logicalPath"))
            node.Facts().logicalPathFlags = Flag(f["logicalPath"]) ? 1 : 0;
        // Only noted here, since the object it names may not have been read yet; Run looks it up
        // at the end. The address of node is kept until then, so adding further objects must not
        // move this one.
        if (f.Has("mediaFor"))
            mediaLinks_.push_back({&node, f["mediaFor"]});
        if (f.Has("members")) {
            const Field m = Array(f["members"]);
            // Done before the loop and whatever the list holds, so "members": [] makes a group
            // too.
            node.MakeGroup();
            for (std::size_t i = 0; i < m.value.Size(); ++i)
                ReadObject(m[i], &node);
            // The members are finished at this point, and inner groups have settled their own
            // bounds in the recursion, so the union covers the whole depth. A group without
            // members gets a default CRect.
            if (!hasBounds)
                node.bounds = UnionOf(node.Members());
        }
    }

    static CRect UnionOf(const std::vector<Node*>& nodes) {
        CRect box;
        bool any = false;
        for (const Node* n : nodes) {
            const CRect& b = n->bounds;
            // Bounds may be written with their sides swapped, so each pair is put in order first:
            // left 30 and right 10 count as 10 to 30.
            const CRect r{std::min(b.left, b.right), std::min(b.top, b.bottom),
                          std::max(b.left, b.right), std::max(b.top, b.bottom)};
            // The first rectangle becomes the box as it is. Uniting it with the default CRect
            // instead would draw that rectangle into the result.
            if (!any) {
                box = r;
                any = true;
                continue;
            }
            box = CRect{std::min(box.left, r.left), std::min(box.top, r.top),
                        std::max(box.right, r.right), std::max(box.bottom, r.bottom)};
        }
        return box;
    }

    // Splits a list of categories in two: one with a bit of its own goes into the returned mask,
    // so bit 3 adds 8, and the others go into others in file order, each once. others is emptied
    // first, so nothing from the caller is kept.
    std::uint32_t Categories(const Field& f, std::vector<Styles::PropertyKey>& others) const {
        Array(f);
        std::uint32_t mask = 0;
        others.clear();
        KeySet seen;
        for (std::size_t i = 0; i < f.value.Size(); ++i) {
            const Styles::PropertyKey key = CategoryNamed(f[i]);
            const int bit = CategoryBitOf(key);
            if (bit >= 0)
                mask |= std::uint32_t{1} << bit;
            else if (seen.Insert(key))
                others.push_back(key);
        }
        return mask;
    }

    void ReadLink(const Field& f, Node& node) {
        // A plain text is short for an object with only 'url'. In the long form the fields that
        // are not given are left as they are.
        LinkFacts& link = node.Facts().link;
        if (f.value.IsString()) {
            link.url = WText(f);
            return;
        }
        Object(f);
        AllowKeys(f, {"url", "targetFrame", "altText"}, "'link'");
        if (f.Has("url"))
            link.url = WText(f["url"]);
        if (f.Has("targetFrame"))
            link.targetFrame = WText(f["targetFrame"]);
        if (f.Has("altText"))
            link.altText = WText(f["altText"]);
    }

    void ReadText(const Field& f, Node& node) {
        if (!IsTextType(node.ClassCode(), node.TypeCode()))
            Fail(f, "only a text object (artistic or paragraph text) has 'text'");
        TextFacts text;
        if (f.value.IsString()) {
            text.content = WText(f);
            text.statistics = CountText(text.content);
            node.Facts().text = std::move(text);
            return;
        }
        Object(f);
        AllowKeys(f, {"content", "words", "characters", "lines", "paragraphs", "fonts", "html"},
                  "'text'");
        if (f.Has("content"))
            text.content = WText(f["content"]);
        // Counted from the content first, so each key below replaces just the figure it names:
        // with only 'words' stated, the characters, lines and paragraphs still come from the text.
        text.statistics = CountText(text.content);
        constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
        auto& s = text.statistics;
        if (f.Has("words"))
            s.words = static_cast<std::int32_t>(Integer(f["words"], 0, kMax));
        if (f.Has("characters"))
            s.characters = static_cast<std::int32_t>(Integer(f["characters"], 0, kMax));
        if (f.Has("lines"))
            s.lines = static_cast<std::int32_t>(Integer(f["lines"], 0, kMax));
        if (f.Has("paragraphs"))
            s.paragraphs = static_cast<std::int32_t>(Integer(f["paragraphs"], 0, kMax));
        if (f.Has("fonts")) {
            const Field fonts = Array(f["fonts"]);
            for (std::size_t i = 0; i < fonts.value.Size(); ++i)
                s.fonts.push_back(WText(fonts[i]));
        }
        if (f.Has("html"))
            text.html = Flag(f["html"]);
        node.Facts().text = std::move(text);
    }

    void ReadBitmap(const Field& f, Node& node, bool hasBounds) {
        Object(f);
        AllowKeys(f,
                  {"png", "width", "height", "imageType", "planes", "bitsPerPlane", "paletteSize",
                   "deviceN", "duotone", "linked", "resolution"},
                  "'bitmap'");
        // On the heap from the start, because record.image below points to the image inside it.
        // That address still holds when the pointer is moved into the node's facts at the end.
        auto facts = std::make_unique<BitmapFacts>();
        _UDIIMG& image = facts->image;
        if (f.Has("png")) {
            const Field p = f["png"];
            // A relative name is resolved from base_. facts->file keeps the name as the drawing
            // writes it and not the joined path, and "linked": true uses that name.
            const std::filesystem::path path = base_ / std::filesystem::path(Text(p));
            try {
                image = LoadPng(path);
            } catch (const PngError& e) {
                Fail(p, e.what());
            }
            facts->file = FromUtf8(Text(p));
        }
        _RIMAGE& raster = image.base;
        // A side may have up to 1048576 pixels. Where a PNG was loaded its values are the starting
        // point, and each key below replaces one of them.
        const std::int32_t kMaxSide = 1 << 20;
        if (f.Has("width"))
            raster.width = static_cast<std::int32_t>(Integer(f["width"], 1, kMaxSide));
        if (f.Has("height"))
            raster.height = static_cast<std::int32_t>(Integer(f["height"], 1, kMaxSide));
        // Both sides must be known by now, from the PNG or from the keys, so 'width' alone is not
        // enough without a PNG.
        if (raster.width == 0 || raster.height == 0)
            Fail(f, "a bitmap needs a 'png' file or its 'width' and 'height'");
        if (f.Has("imageType"))
            raster.type = static_cast<std::int32_t>(Integer(f["imageType"], 0, 255));
        if (f.Has("planes"))
            raster.planes = static_cast<std::int32_t>(Integer(f["planes"], 1, 32));
        if (f.Has("bitsPerPlane"))
            raster.bitsPerPlane = static_cast<std::int32_t>(Integer(f["bitsPerPlane"], 1, 32));
        if (f.Has("paletteSize")) {
            // 32767 is the most that the 16-bit count can hold.
            const auto n = Integer(f["paletteSize"], 0, 32767);
            RIP_PALETTE palette;
            palette.count = static_cast<std::int16_t>(n);
            palette.entries.resize(static_cast<std::size_t>(n));
            // The multiplication repeats the index in three bytes: entry 128 is 0x808080 and entry
            // 255 is 0xffffff. From 256 on the product needs more than 24 bits and the remainder
            // cuts it back, so entry 256 is 0x010100.
            for (std::size_t i = 0; i < palette.entries.size(); ++i)
                palette.entries[i] = static_cast<std::uint32_t>(i * 0x010101u % 0x1000000u);
            raster.palette = std::move(palette);
        }
        if (f.Has("deviceN"))
            image.deviceN = Flag(f["deviceN"]);
        if (f.Has("duotone"))
            image.duotone = Flag(f["duotone"]);
        facts->record.id = OBJPROP_BITMAP;
        facts->record.image = &facts->image;
        if (f.Has("linked")) {
            // 'linked' has three forms: false for a bitmap that is not linked, true for the file
            // named by 'png', or a text that names the file itself. True without 'png' and an
            // empty text end in the same error.
            const Field l = f["linked"];
            image.externallyLinked = true;
            std::wstring file =
                l.value.IsBoolean() ? (Flag(l) ? facts->file : std::wstring()) : WText(l);
            if (l.value.IsBoolean() && !Flag(l)) {
                image.externallyLinked = false;
            } else {
                if (file.empty())
                    Fail(l, "a linked bitmap needs its file: 'linked' is a file name, or true with "
                            "'png'");
                facts->record.linkIndex = ExternalBitmapIndex(file);
            }
        }
        if (!hasBounds) {
            // Without bounds a bitmap takes the size its resolution gives it.
            double dpiX = doc_->Prefs().GetHPixelResolution(),
                   dpiY = doc_->Prefs().GetVPixelResolution();
            // Pixels per metre become pixels per inch: 3937 times 0.0254 is about 100. The image's
            // own values count only when both are there. They go before the document's resolution,
            // and a stated 'resolution' goes before both.
            if (raster.xPixelsPerMeter && raster.yPixelsPerMeter) {
                dpiX = raster.xPixelsPerMeter * 0.0254;
                dpiY = raster.yPixelsPerMeter * 0.0254;
            }
            if (f.Has("resolution"))
                dpiX = dpiY = Number(f["resolution"]);
            if (dpiX <= 0 || dpiY <= 0)
                Fail(f, "a bitmap's resolution must be above 0");
            // 300 pixels at 150 per inch are 2 inches, and so twice kDocUnitsPerInch. The size
            // stays a double until it is known to fit, as the rectangle holds 32-bit numbers.
            const double w = raster.width / dpiX * kDocUnitsPerInch;
            const double h = raster.height / dpiY * kDocUnitsPerInch;
            if (w > std::numeric_limits<std::int32_t>::max() ||
                h > std::numeric_limits<std::int32_t>::max())
                Fail(f, "the bitmap is too large for the drawing at its resolution");
            node.bounds = CRect{0, 0, static_cast<std::int32_t>(std::lround(w)),
                                static_cast<std::int32_t>(std::lround(h))};
        } else if (f.Has("resolution")) {
            // With bounds given, a resolution would change nothing, so it is refused rather than
            // ignored.
            Fail(f["resolution"],
                 "'resolution' sizes a bitmap without 'bounds'; this one has bounds");
        }
        node.Facts().bitmap = std::move(facts);
    }

    // ---- selection ----

    void ReadSelection(const Field& f) {
        // Filled by the lambda below through its reference capture, then moved into Select by
        // either form of the selection.
        std::vector<WNodeHandle*> nodes;
        auto list = [&](const Field& ids) {
            Array(ids);
            const std::size_t count = ids.value.Size();
            nodes.reserve(count);
            // Every id is looked up first, then the list checked for repeats at once; the error
            // is the one met first in the list, as if each id were checked in turn.
            std::size_t i = 0;
            for (; i < count; ++i) {
                const Value id = ids[i].value;
                // A value that is not a text counts as not found, so GetString is asked only of
                // texts. Which of the two was wrong is told by Find further down.
                Node* node = id.IsString() ? doc_->FindNode(id.GetString()) : nullptr;
                if (!node)
                    break;
                nodes.push_back(node);
            }
            // The loop stops at the first miss, so nodes[k] belongs to ids[k] and the index of a
            // repeat is also its place in the file. For a, a, x with x unknown the repeat is
            // reported; for a, x, a the unknown x is, as the second a was not reached.
            const std::size_t repeat = FirstRepeat(std::span<WNodeHandle* const>(nodes));
            if (repeat != kNoRepeat)
                Fail(ids[repeat],
                     "the object " + Quote(Node::Of(nodes[repeat]).Id()) + " is selected twice");
            // This call throws whenever it is reached: the id at i was either no text or not in
            // the document, and Find has the message for both.
            if (i < count)
                Find(ids[i]);
        };
        // A bare array is short for an object with only 'objects'.
        if (f.value.IsArray()) {
            list(f);
            doc_->Select(std::move(nodes));
            return;
        }
        Object(f);
        AllowKeys(f,
                  {"objects", "primary", "primaryMode", "override", "counts", "canLock",
                   "canUnlock", "editCount", "firstEdited", "textLinkState", "internetCapable"},
                  "'selection'");
        if (f.Has("objects"))
            list(f["objects"]);
        // Runs without 'objects' too, with an empty list. The statements are written after it, and
        // each field is set only when its key is in the file.
        doc_->Select(std::move(nodes));
        SelectionStatements& s = doc_->State().Statements();
        if (f.Has("primary"))
            s.primary = Find(f["primary"]);
        if (f.Has("primaryMode"))
            s.primaryMode = Flag(f["primaryMode"]);
        if (f.Has("override"))
            doc_->SetOverrideObject(Find(f["override"]));
        if (f.Has("counts")) {
            const Field c = f["counts"];
            if (!c.value.IsArray() || c.value.Size() != 4)
                Fail(c, "'counts' must be four whole numbers, for the categories 0 to 3");
            std::array<std::size_t, 4> counts{};
            for (std::size_t k = 0; k < 4; ++k)
                counts[k] = static_cast<std::size_t>(
                    Integer(c[k], 0, std::numeric_limits<std::int32_t>::max()));
            doc_->Selection().StateCounts(counts);
        }
        if (f.Has("canLock"))
            s.canLock = Flag(f["canLock"]);
        if (f.Has("canUnlock"))
            s.canUnlock = Flag(f["canUnlock"]);
        if (f.Has("editCount"))
            s.editCount = static_cast<std::int32_t>(
                Integer(f["editCount"], 0, std::numeric_limits<std::int32_t>::max()));
        // Null states that there is no first edited object, while leaving the key out leaves the
        // field as it is.
        if (f.Has("firstEdited"))
            s.firstEdited = f["firstEdited"].value.IsNull() ? nullptr : Find(f["firstEdited"]);
        if (f.Has("textLinkState"))
            s.textLinkState = static_cast<std::int32_t>(
                Integer(f["textLinkState"], std::numeric_limits<std::int32_t>::min(),
                        std::numeric_limits<std::int32_t>::max()));
        if (f.Has("internetCapable"))
            s.canHaveInternetBehaviour = Flag(f["internetCapable"]);
    }

    // A 'mediaFor' that waits for the end of Run. The id is kept as a Field and not as a text, so
    // that an unknown one is reported at its own line.
    struct MediaLink {
        Node* node;
        Field at;
    };

    const LocatedJson& json_;
    std::string file_;
    std::filesystem::path base_;
    const ToolBox& tools_;
    Drawing out_;
    Document* doc_ = nullptr;
    // The unit when the file names none; 'units' in the document settings replaces it. Coordinate
    // multiplies by it.
    double unitScale_ = 10000.0; // millimetres
    std::vector<MediaLink> mediaLinks_;
    // Made by LayerNamed on first use and not refreshed afterwards, so the layers must not change
    // once an object has named one.
    std::unordered_map<std::wstring, std::int32_t> layerIndex_;
    std::unordered_map<std::wstring, std::int32_t> bitmapIndex_;
    // How many entries from the front of the document's list are in bitmapIndex_. The map stays
    // right only as long as the list grows at its end.
    std::size_t bitmapsIndexed_ = 0;
};

} // namespace

namespace {

Drawing Read(const LocatedJson& json, const std::string& name, const std::filesystem::path& base,
             const ToolBox& tools) {
    try {
        return Parser(json, name, base, tools).Run();
    } catch (const DrawingError&) {
        // Passed on untouched, since it names its file and line already. In the handler below it
        // would lose the line and get the file name in front a second time.
        throw;
    } catch (const std::exception& e) {
        // Anything else the model refuses (an id, a text that is not UTF-8) still names the file.
        throw DrawingError(name, 0, e.what());
    }
}

} // namespace

std::string FileErrorText(const std::error_code& error) {
    // The system's words, in the case of the rest of the message ("no such file or directory").
    std::string text = error.message();
    // An empty text has no first character to change. The cast is needed because std::tolower is
    // undefined for negative char values.
    if (!text.empty())
        text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    return text;
}

std::string LastFileErrorText() {
    // A stream can fail without setting errno. EIO then stands in, as the text for 0 would speak
    // of success.
    return FileErrorText(std::error_code(errno ? errno : EIO, std::generic_category()));
}

Drawing DrawingReader::ReadFile(const std::filesystem::path& file) const {
    // Only a regular file of a sane size: a device or a pipe would be read without end.
    constexpr std::uintmax_t maxBytes = 512u << 20;
    std::error_code error;
    // status follows symbolic links, so a link to a regular file is accepted. A missing file may
    // show as an error code or only as a status, and both lead to the same kind of message.
    const auto status = std::filesystem::status(file, error);
    if (error || !std::filesystem::exists(status))
        throw DrawingError(
            file.string(), 0,
            "cannot open the drawing: " +
                FileErrorText(error ? error
                                    : std::make_error_code(std::errc::no_such_file_or_directory)));
    if (!std::filesystem::is_regular_file(status))
        throw DrawingError(file.string(), 0, "not a drawing: no regular file");
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (size > maxBytes)
        throw DrawingError(file.string(), 0, "the drawing is larger than 512 MB");
    // Cleared so that LastFileErrorText cannot pick up a value left by some earlier call.
    errno = 0;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw DrawingError(file.string(), 0, "cannot open the drawing: " + LastFileErrorText());
    // In one piece, into one buffer of the file's size (left as it comes: it is read over at once).
    auto buffer = std::make_unique_for_overwrite<char[]>(static_cast<std::size_t>(size));
    in.read(buffer.get(), static_cast<std::streamsize>(size));
    // Takes the count that was read and not size: a file that shrank since it was measured fills
    // only part of the buffer, and the rest of it was never initialised.
    std::string_view text(buffer.get(), static_cast<std::size_t>(in.gcount()));
    std::string grown;
    // A read that came up short has set eof, so peek is asked only when the full size arrived; it
    // then shows whether more follows.
    if (!in.eof() && !in.bad() && in.peek() != std::ifstream::traits_type::eof()) {
        // The file grew since it was measured: the rest too.
        grown.assign(text);
        grown.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        text = grown;
    }
    if (in.bad())
        throw DrawingError(file.string(), 0, "cannot read the drawing");
    const LocatedJson json = LocatedJson::Parse(text, file.string());
    // The tree holds its own texts: the file's text is not needed while the drawing is made.
    buffer.reset();
    // Swapping with an empty string gives the memory back, which clear() need not do. text pointed
    // into one of the two buffers, so it must not be read from here on.
    std::string().swap(grown);
    // The folder of the drawing is the base, so PNG files are named relative to the drawing and
    // not to the working directory.
    return Read(json, file.string(), file.parent_path(), tools_);
}

Drawing DrawingReader::ReadText(std::string_view text, const std::string& name,
                                const std::filesystem::path& base) const {
    // The tree is a temporary that lives until the end of this statement, so the Parser's
    // reference to it holds for the whole run. name takes the place of a file name in messages and
    // in the title of an untitled drawing.
    return Read(LocatedJson::Parse(text, name), name, base, tools_);
}

} // namespace velor
