#include "platform/drawing/DrawingReader.h"

#include "host/document/ObjectProps.h"
#include "platform/document/ObjectKinds.h"
#include "platform/document/TextStatistics.h"
#include "platform/drawing/DrawingError.h"
#include "platform/drawing/LocatedJson.h"
#include "platform/drawing/PngImage.h"
#include "platform/styles/AnyValue.h"
#include "platform/styles/CategoryBits.h"
#include "platform/tools/ToolBox.h"
#include "platform/utils/Text.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <limits>
#include <sstream>

namespace velor {
namespace {

using json = nlohmann::json;
using Pointer = json::json_pointer;

/// A value of the file and where it is.
struct Field {
    const json& value;
    Pointer at;

    Field operator[](const std::string& key) const { return {value.at(key), at / key}; }
    Field operator[](std::size_t i) const { return {value.at(i), at / i}; }
    bool Has(const std::string& key) const { return value.is_object() && value.contains(key); }
};

struct Kind {
    std::string_view name;
    std::uint32_t classCode;
    std::uint32_t typeCode;
};

constexpr Kind kKinds[] = {
    {"rectangle", ClassCode::Drawing, TypeCode::Rectangle},
    {"ellipse", ClassCode::Drawing, TypeCode::Ellipse},
    {"curve", ClassCode::Drawing, TypeCode::Curve},
    {"artisticText", ClassCode::Drawing, TypeCode::ArtisticText},
    {"bitmap", ClassCode::Drawing, TypeCode::Bitmap},
    {"paragraphText", ClassCode::Drawing, TypeCode::ParagraphText},
    {"group", ClassCode::Drawing, TypeCode::Group},
    {"ole", ClassCode::Drawing, TypeCode::Ole},
    {"polygon", ClassCode::Drawing, TypeCode::Polygon},
    {"guideline", ClassCode::Drawing, TypeCode::Guideline},
    {"table", ClassCode::Drawing, TypeCode::Table},
    {"dimension", ClassCode::Drawing, TypeCode::Dimension},
    {"blend", ClassCode::Drawing, TypeCode::Blend},
    {"contour", ClassCode::Drawing, TypeCode::Contour},
    {"control", ClassCode::Control, 0},
    {"connector", ClassCode::Connector, 0},
    {"symbol", ClassCode::Symbol, 0},
};

struct UnitName {
    std::string_view name;
    UNIT_CODE code;
};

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
    double docUnits;
};

constexpr CoordinateUnit kCoordinateUnits[] = {
    {"mm", 10000.0},
    {"cm", 100000.0},
    {"in", kDocUnitsPerInch},
    {"pt", kDocUnitsPerInch / 72},
    {"pc", kDocUnitsPerInch / 6},
    {"m", 1e7},
    {"doc", 1.0},
};

std::string Quote(std::string_view s) {
    return fmt::format("'{}'", s);
}

class Parser {
public:
    Parser(const LocatedJson& json, std::string file, std::filesystem::path base,
           const ToolBox& tools)
        : json_(json), file_(std::move(file)), base_(std::move(base)), tools_(tools) {}

    Drawing Run() {
        const Field root{json_.Root(), Pointer()};
        Expect(root, json::value_t::object, "a drawing must be a JSON object");
        AllowKeys(root, {"format", "title", "document", "layers", "tools", "objects", "selection"},
                  "the drawing");
        if (root.Has("format") && Text(root["format"]) != "velor-drawing")
            Fail(root["format"], "the format must be \"velor-drawing\"");
        std::string title =
            root.Has("title") ? Text(root["title"]) : std::filesystem::path(file_).stem().string();
        out_.document = std::make_unique<Document>(FromUtf8(title));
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
            Expect(objects, json::value_t::array, "'objects' must be an array");
            for (std::size_t i = 0; i < objects.value.size(); ++i)
                ReadObject(objects[i], nullptr);
        }
        for (const auto& link : mediaLinks_)
            link.node->Facts().mediaDependent = Find(link.at);
        if (root.Has("selection"))
            ReadSelection(root["selection"]);
        return std::move(out_);
    }

private:
    // ---- reporting and checking ----

    [[noreturn]] void Fail(const Field& f, const std::string& message) const {
        throw DrawingError(file_, json_.LineOf(f.at), message);
    }

    static std::string Name(const Field& f) {
        const std::string last = f.at.empty() ? std::string("drawing") : f.at.back();
        return Quote(last);
    }

    void Expect(const Field& f, json::value_t type, const std::string& message) const {
        if (f.value.type() != type)
            Fail(f, message);
    }

    void AllowKeys(const Field& f, std::initializer_list<std::string_view> keys,
                   const std::string& what) const {
        for (const auto& [key, value] : f.value.items()) {
            if (std::find(keys.begin(), keys.end(), key) == keys.end())
                Fail(f[key], "unknown key " + Quote(key) + " in " + what);
        }
    }

    std::string Text(const Field& f) const {
        if (!f.value.is_string())
            Fail(f, Name(f) + " must be a text");
        return f.value.get<std::string>();
    }

    std::wstring WText(const Field& f) const { return FromUtf8(Text(f)); }

    bool Flag(const Field& f) const {
        if (!f.value.is_boolean())
            Fail(f, Name(f) + " must be true or false");
        return f.value.get<bool>();
    }

    double Number(const Field& f) const {
        if (!f.value.is_number())
            Fail(f, Name(f) + " must be a number");
        const double v = f.value.get<double>();
        if (!std::isfinite(v))
            Fail(f, Name(f) + " must be a finite number");
        return v;
    }

    std::int64_t Integer(const Field& f, std::int64_t min, std::int64_t max) const {
        if (!f.value.is_number_integer())
            Fail(f, Name(f) + " must be a whole number");
        if (f.value.is_number_unsigned() &&
            f.value.get<std::uint64_t>() > static_cast<std::uint64_t>(max))
            Fail(f, Name(f) + " must be at most " + std::to_string(max));
        const auto v = f.value.get<std::int64_t>();
        if (v < min || v > max)
            Fail(f, Name(f) + " must be between " + std::to_string(min) + " and " +
                        std::to_string(max));
        return v;
    }

    std::int32_t Coordinate(const Field& f) const {
        const double v = std::round(Number(f) * unitScale_);
        if (v < std::numeric_limits<std::int32_t>::min() ||
            v > std::numeric_limits<std::int32_t>::max())
            Fail(f, "the coordinate is outside the drawing");
        return static_cast<std::int32_t>(v);
    }

    CPoint Point(const Field& f) const {
        if (!f.value.is_array() || f.value.size() != 2)
            Fail(f, Name(f) + " must be an array of two numbers [x, y]");
        return CPoint{Coordinate(f[0]), Coordinate(f[1])};
    }

    Field Array(const Field& f) const {
        Expect(f, json::value_t::array, Name(f) + " must be an array");
        return f;
    }

    Field Object(const Field& f) const {
        Expect(f, json::value_t::object, Name(f) + " must be an object");
        return f;
    }

    VlrUtils::Guid GuidOf(const Field& f) const {
        const auto guid = VlrUtils::Guid::Parse(Text(f));
        if (guid.IsEmpty())
            Fail(f, Name(f) + " must be a GUID such as \"1a105015-994f-44cc-b29c-2e23d6765870\"");
        return guid;
    }

    Node* Find(const Field& f) const {
        const std::string id = Text(f);
        Node* node = doc_->FindNode(id);
        if (!node)
            Fail(f, "unknown object id " + Quote(id));
        return node;
    }

    UNIT_CODE Unit(const Field& f) const {
        const std::string name = Text(f);
        for (const auto& u : kUnitNames)
            if (u.name == name)
                return u.code;
        Fail(f,
             "unknown unit " + Quote(name) + " (in, mm, cm, pt, pc, px, ft, m, km, mi, yd, c, dd)");
    }

    Styles::PropertyKey CategoryNamed(const Field& f) const {
        const std::string name = Text(f);
        if (name.empty())
            Fail(f, "a category needs a name");
        for (int i = 0; i < kCategoryCount; ++i)
            if (kCategoryFileNames[i] == name)
                return CategoryKey(static_cast<Category>(i));
        return Styles::PropertyKey(FromUtf8(name));
    }

    // ---- document ----

    void ReadDocument(const Field& f) {
        Object(f);
        AllowKeys(f,
                  {"units", "rulerUnits", "worldScale", "resolution", "origin", "rotationCenter",
                   "colorStyles", "tool", "defaultStyles", "externalBitmaps", "view"},
                  "'document'");
        if (f.Has("units")) {
            const std::string name = Text(f["units"]);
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
            if (r.value.is_object()) {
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
            prefs.SetWorldScale(scale);
        }
        if (f.Has("resolution")) {
            const Field r = f["resolution"];
            double h, v;
            if (r.value.is_object()) {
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
            for (const auto& [key, kind] : kinds)
                if (d.Has(key))
                    ReadCategories(d[key], *doc_->DefaultStyle(kind));
        }
        if (f.Has("externalBitmaps")) {
            const Field list = Array(f["externalBitmaps"]);
            for (std::size_t i = 0; i < list.value.size(); ++i)
                doc_->ExternalLinkedBitmaps().push_back(WText(list[i]));
        }
        if (f.Has("view"))
            doc_->SetHasView(Flag(f["view"]));
    }

    void ReadColorStyles(const Field& f) {
        Array(f);
        for (std::size_t i = 0; i < f.value.size(); ++i) {
            const Field s = Object(f[i]);
            AllowKeys(s, {"name", "rgb", "cmyk", "gray"}, "a colour style");
            if (!s.Has("name"))
                Fail(s, "a colour style needs a 'name'");
            const std::wstring name = WText(s["name"]);
            if (name.empty())
                Fail(s["name"], "a colour style needs a name");
            const int models = s.Has("rgb") + s.Has("cmyk") + s.Has("gray");
            if (models != 1)
                Fail(s, "a colour style needs exactly one of 'rgb', 'cmyk' and 'gray'");
            CLR_COLORSPEC color;
            if (s.Has("rgb")) {
                const std::string text = Text(s["rgb"]);
                const bool hex = text.size() == 7 && text[0] == '#' &&
                                 std::all_of(text.begin() + 1, text.end(), [](char c) {
                                     return std::isxdigit(static_cast<unsigned char>(c));
                                 });
                if (!hex)
                    Fail(s["rgb"], "'rgb' must be written \"#rrggbb\"");
                const auto v = std::stoul(text.substr(1), nullptr, 16);
                color.model = CLR_MODEL::RGB;
                color.components = {static_cast<std::uint8_t>(v >> 16),
                                    static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v),
                                    0};
            } else if (s.Has("cmyk")) {
                const Field c = s["cmyk"];
                if (!c.value.is_array() || c.value.size() != 4)
                    Fail(c, "'cmyk' must be four numbers from 0 to 100");
                color.model = CLR_MODEL::CMYK;
                for (std::size_t k = 0; k < 4; ++k)
                    color.components[k] = static_cast<std::uint8_t>(
                        std::lround(Integer(c[k], 0, 100) * 255.0 / 100.0));
            } else {
                color.model = CLR_MODEL::Grayscale;
                color.components[0] = static_cast<std::uint8_t>(Integer(s["gray"], 0, 255));
            }
            if (doc_->ColorStyles().GetIndexOfColorStyleName(name) >= 0)
                Fail(s["name"], "the colour style " + Quote(ToUtf8(name)) + " is defined twice");
            doc_->ColorStyles().SetColorStyle(name, color);
        }
    }

    void ReadLayers(const Field& f) {
        Array(f);
        if (f.value.empty())
            Fail(f, "a drawing needs at least one layer");
        std::vector<Layer> layers;
        for (std::size_t i = 0; i < f.value.size(); ++i) {
            const Field l = Object(f[i]);
            AllowKeys(l, {"name", "visible", "locked"}, "a layer");
            if (!l.Has("name"))
                Fail(l, "a layer needs a 'name'");
            Layer layer{WText(l["name"])};
            if (layer.name.empty())
                Fail(l["name"], "a layer needs a name");
            if (std::any_of(layers.begin(), layers.end(),
                            [&](const Layer& o) { return o.name == layer.name; }))
                Fail(l["name"], "the layer " + Quote(ToUtf8(layer.name)) + " is defined twice");
            if (l.Has("visible"))
                layer.visible = Flag(l["visible"]);
            if (l.Has("locked"))
                layer.locked = Flag(l["locked"]);
            layers.push_back(std::move(layer));
        }
        doc_->ReplaceLayers(std::move(layers));
    }

    // ---- tools ----

    void ReadTools(const Field& f) {
        Array(f);
        for (std::size_t i = 0; i < f.value.size(); ++i) {
            const Field t = Object(f[i]);
            AllowKeys(t,
                      {"name", "state", "baseState", "categories", "objectTypeKey", "buttonKey",
                       "represents"},
                      "a tool");
            if (!t.Has("name") || !t.Has("state"))
                Fail(t, "a tool needs a 'name' and a 'state'");
            ToolDefinition tool;
            tool.name = WText(t["name"]);
            if (tool.name.empty())
                Fail(t["name"], "a tool needs a name");
            tool.state = GuidOf(t["state"]);
            if (t.Has("baseState"))
                tool.baseState = GuidOf(t["baseState"]);
            if (t.Has("categories")) {
                const Field c = Array(t["categories"]);
                tool.categories.emplace();
                for (std::size_t k = 0; k < c.value.size(); ++k)
                    tool.categories->push_back(CategoryNamed(c[k]));
            }
            if (t.Has("objectTypeKey") || t.Has("buttonKey"))
                tool.panelKeys.emplace(t.Has("objectTypeKey") ? WText(t["objectTypeKey"])
                                                              : std::wstring(),
                                       t.Has("buttonKey") ? WText(t["buttonKey"]) : std::wstring());
            if (t.Has("represents")) {
                const Field r = Array(t["represents"]);
                for (std::size_t k = 0; k < r.value.size(); ++k)
                    tool.represents.push_back(
                        static_cast<std::uint32_t>(Integer(r[k], 0, 0xFFFFFFFF)));
            }
            out_.tools.push_back(std::move(tool));
        }
    }

    // ---- styles ----

    /// A style in a file: an object whose keys are property names (with a scalar value) or
    /// substyle names (with an object value).
    void ReadStyleContent(const Field& f, Styles::Style& style) {
        Object(f);
        for (const auto& [key, value] : f.value.items()) {
            const Field item = f[key];
            if (key.empty())
                Fail(item, "a style property needs a name");
            const Styles::PropertyKey name(FromUtf8(key));
            if (value.is_object()) {
                ReadStyleContent(item, *style.GetSubstyle(name, true));
                continue;
            }
            try {
                style.SetProperty(name, ValueFromJson(value));
            } catch (const std::invalid_argument& e) {
                Fail(item, Quote(key) + ": " + e.what());
            }
        }
    }

    /// An object's (or a default) style: its categories under their file names ("fill") or full
    /// names.
    void ReadCategories(const Field& f, Styles::Style& style) {
        Object(f);
        for (const auto& [key, value] : f.value.items()) {
            const Field item = f[key];
            if (key.empty())
                Fail(item, "a style category needs a name");
            if (!value.is_object())
                Fail(item, "the style category " + Quote(key) + " must be an object");
            ReadStyleContent(item, *style.GetSubstyle(CategoryFromKey(key), true));
        }
    }

    static Styles::PropertyKey CategoryFromKey(const std::string& key) {
        for (int i = 0; i < kCategoryCount; ++i)
            if (kCategoryFileNames[i] == key)
                return CategoryKey(static_cast<Category>(i));
        return Styles::PropertyKey(FromUtf8(key));
    }

    void ReadEffects(const Field& f, Node& node) {
        Array(f);
        Styles::Style& stack =
            *node.GetStyle(true)->GetSubstyle(CategoryKey(Category::Effects), true);
        const std::size_t count = f.value.size();
        for (std::size_t i = 0; i < count; ++i) {
            const Field e = Object(f[i]);
            AllowKeys(e,
                      {"category", "name", "type", "zIndex", "visible", "deleted", "offset",
                       "properties"},
                      "an effect");
            if (!e.Has("category") || !e.Has("type"))
                Fail(e, "an effect needs a 'category' and a 'type'");
            const std::wstring category = WText(e["category"]);
            if (category.empty())
                Fail(e["category"], "an effect needs a category");
            const Styles::PropertyKey key(category);
            if (stack.FindSubstyle(key))
                Fail(e["category"],
                     "the effect " + Quote(ToUtf8(category)) + " is in the stack twice");
            auto effect = std::make_unique<Styles::Style>(key, e.Has("name") ? WText(e["name"])
                                                                             : std::wstring());
            effect->SetProperty(
                Styles::PropertyKey(L"EffectType"),
                static_cast<int>(Integer(e["type"], 0, std::numeric_limits<std::int32_t>::max())));
            if (e.Has("properties"))
                ReadStyleContent(e["properties"], *effect);
            stack.SetSubstyle(key, std::move(effect));
            auto side = [&](const wchar_t* suffix) {
                return Styles::PropertyKey(category + suffix);
            };
            // Listed top first: the first effect gets the highest z-index.
            const int z = e.Has("zIndex")
                              ? static_cast<int>(Integer(e["zIndex"],
                                                         std::numeric_limits<std::int32_t>::min(),
                                                         std::numeric_limits<std::int32_t>::max()))
                              : static_cast<int>(count - 1 - i);
            stack.SetProperty(side(L"_Z_Index"), z);
            stack.SetProperty(side(L"_Visible"), e.Has("visible") ? Flag(e["visible"]) : true);
            if (e.Has("deleted") && Flag(e["deleted"]))
                stack.SetProperty(side(L"_Deleted"), true);
            if (e.Has("offset")) {
                const CPoint offset = Point(e["offset"]);
                stack.SetProperty(side(L"_Effect_Source_Offset_X"), offset.x);
                stack.SetProperty(side(L"_Effect_Source_Offset_Y"), offset.y);
            }
        }
    }

    // ---- objects ----

    void ReadObject(const Field& f, Node* group) {
        Object(f);
        AllowKeys(f, {"id",      "kind",        "class",      "type",   "layer", "bounds",
                      "locked",  "hidden",      "categories", "active", "style", "effects",
                      "bitmap",  "sourceLink",  "link",       "anchor", "text",  "ole",
                      "polygon", "logicalPath", "mediaFor",   "members"},
                  "an object");
        if (!f.Has("id"))
            Fail(f, "an object needs an 'id'");
        const Field idField = f["id"];
        const std::string id = Text(idField);
        if (id.empty())
            Fail(idField, "an object needs an id");
        if (doc_->FindNode(id))
            Fail(idField, "the object id " + Quote(id) + " is used twice");

        std::uint32_t classCode = ClassCode::Drawing;
        std::uint32_t typeCode = 0;
        bool typed = false;
        if (f.Has("kind")) {
            const std::string name = Text(f["kind"]);
            auto it = std::find_if(std::begin(kKinds), std::end(kKinds),
                                   [&](const Kind& k) { return k.name == name; });
            if (it == std::end(kKinds))
                Fail(f["kind"], "unknown kind " + Quote(name));
            classCode = it->classCode;
            typeCode = it->typeCode;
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

        Node& node = doc_->AddNode(id, classCode, typeCode, group);
        node.applicable = DefaultApplicableCategories(classCode, typeCode);
        if (f.Has("layer")) {
            if (group)
                Fail(f["layer"], "a group member is on its group's layer");
            const std::wstring name = WText(f["layer"]);
            const std::int32_t layer = doc_->FindLayer(name);
            if (layer < 0)
                Fail(f["layer"], "unknown layer " + Quote(ToUtf8(name)));
            node.layer = layer;
        }
        bool hasBounds = false;
        if (f.Has("bounds")) {
            const Field b = f["bounds"];
            if (!b.value.is_array() || b.value.size() != 4)
                Fail(b, "'bounds' must be four numbers [left, top, right, bottom]");
            node.bounds =
                CRect{Coordinate(b[0]), Coordinate(b[1]), Coordinate(b[2]), Coordinate(b[3])};
            hasBounds = true;
        }
        if (f.Has("locked"))
            node.locked = Flag(f["locked"]);
        if (f.Has("hidden"))
            node.hidden = Flag(f["hidden"]);
        if (f.Has("categories"))
            node.applicable = Categories(f["categories"], node.otherApplicable);
        if (f.Has("active"))
            node.statedActive = Categories(f["active"], node.otherActive);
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
            const Field s = f["sourceLink"];
            WSourceLinkProp record;
            record.id = OBJPROP_SOURCE_LINK;
            if (!s.value.is_null())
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
        if (f.Has("logicalPath"))
            node.Facts().logicalPathFlags = Flag(f["logicalPath"]) ? 1 : 0;
        if (f.Has("mediaFor"))
            mediaLinks_.push_back({&node, f["mediaFor"]});
        if (f.Has("members")) {
            const Field m = Array(f["members"]);
            node.MakeGroup();
            for (std::size_t i = 0; i < m.value.size(); ++i)
                ReadObject(m[i], &node);
            if (!hasBounds)
                node.bounds = UnionOf(node.Members());
        }
    }

    static CRect UnionOf(const std::vector<Node*>& nodes) {
        CRect box;
        bool any = false;
        for (const Node* n : nodes) {
            const CRect& b = n->bounds;
            const CRect r{std::min(b.left, b.right), std::min(b.top, b.bottom),
                          std::max(b.left, b.right), std::max(b.top, b.bottom)};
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

    std::uint32_t Categories(const Field& f, std::vector<Styles::PropertyKey>& others) const {
        Array(f);
        std::uint32_t mask = 0;
        others.clear();
        for (std::size_t i = 0; i < f.value.size(); ++i) {
            const Styles::PropertyKey key = CategoryNamed(f[i]);
            const int bit = CategoryBitOf(key);
            if (bit >= 0)
                mask |= std::uint32_t{1} << bit;
            else if (std::find(others.begin(), others.end(), key) == others.end())
                others.push_back(key);
        }
        return mask;
    }

    void ReadLink(const Field& f, Node& node) {
        LinkFacts& link = node.Facts().link;
        if (f.value.is_string()) {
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
        if (f.value.is_string()) {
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
            for (std::size_t i = 0; i < fonts.value.size(); ++i)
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
        auto facts = std::make_unique<BitmapFacts>();
        _UDIIMG& image = facts->image;
        if (f.Has("png")) {
            const Field p = f["png"];
            const std::filesystem::path path = base_ / std::filesystem::path(Text(p));
            try {
                image = LoadPng(path);
            } catch (const PngError& e) {
                Fail(p, e.what());
            }
            facts->file = FromUtf8(Text(p));
        }
        _RIMAGE& raster = image.base;
        const std::int32_t kMaxSide = 1 << 20;
        if (f.Has("width"))
            raster.width = static_cast<std::int32_t>(Integer(f["width"], 1, kMaxSide));
        if (f.Has("height"))
            raster.height = static_cast<std::int32_t>(Integer(f["height"], 1, kMaxSide));
        if (raster.width == 0 || raster.height == 0)
            Fail(f, "a bitmap needs a 'png' file or its 'width' and 'height'");
        if (f.Has("imageType"))
            raster.type = static_cast<std::int32_t>(Integer(f["imageType"], 0, 255));
        if (f.Has("planes"))
            raster.planes = static_cast<std::int32_t>(Integer(f["planes"], 1, 32));
        if (f.Has("bitsPerPlane"))
            raster.bitsPerPlane = static_cast<std::int32_t>(Integer(f["bitsPerPlane"], 1, 32));
        if (f.Has("paletteSize")) {
            const auto n = Integer(f["paletteSize"], 0, 32767);
            RIP_PALETTE palette;
            palette.count = static_cast<std::int16_t>(n);
            palette.entries.resize(static_cast<std::size_t>(n));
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
            const Field l = f["linked"];
            image.externallyLinked = true;
            std::wstring file =
                l.value.is_boolean() ? (Flag(l) ? facts->file : std::wstring()) : WText(l);
            if (l.value.is_boolean() && !Flag(l)) {
                image.externallyLinked = false;
            } else {
                if (file.empty())
                    Fail(l, "a linked bitmap needs its file: 'linked' is a file name, or true with "
                            "'png'");
                auto& list = doc_->ExternalLinkedBitmaps();
                auto it = std::find(list.begin(), list.end(), file);
                if (it == list.end())
                    it = list.insert(list.end(), file);
                facts->record.linkIndex = static_cast<std::int32_t>(it - list.begin());
            }
        }
        if (!hasBounds) {
            // Without bounds a bitmap takes the size its resolution gives it.
            double dpiX = doc_->Prefs().GetHPixelResolution(),
                   dpiY = doc_->Prefs().GetVPixelResolution();
            if (raster.xPixelsPerMeter && raster.yPixelsPerMeter) {
                dpiX = raster.xPixelsPerMeter * 0.0254;
                dpiY = raster.yPixelsPerMeter * 0.0254;
            }
            if (f.Has("resolution"))
                dpiX = dpiY = Number(f["resolution"]);
            if (dpiX <= 0 || dpiY <= 0)
                Fail(f, "a bitmap's resolution must be above 0");
            const double w = raster.width / dpiX * kDocUnitsPerInch;
            const double h = raster.height / dpiY * kDocUnitsPerInch;
            if (w > std::numeric_limits<std::int32_t>::max() ||
                h > std::numeric_limits<std::int32_t>::max())
                Fail(f, "the bitmap is too large for the drawing at its resolution");
            node.bounds = CRect{0, 0, static_cast<std::int32_t>(std::lround(w)),
                                static_cast<std::int32_t>(std::lround(h))};
        } else if (f.Has("resolution")) {
            Fail(f["resolution"],
                 "'resolution' sizes a bitmap without 'bounds'; this one has bounds");
        }
        node.Facts().bitmap = std::move(facts);
    }

    // ---- selection ----

    void ReadSelection(const Field& f) {
        std::vector<WNodeHandle*> nodes;
        auto list = [&](const Field& ids) {
            Array(ids);
            for (std::size_t i = 0; i < ids.value.size(); ++i) {
                Node* node = Find(ids[i]);
                if (std::find(nodes.begin(), nodes.end(), node) != nodes.end())
                    Fail(ids[i], "the object " + Quote(node->Id()) + " is selected twice");
                nodes.push_back(node);
            }
        };
        if (f.value.is_array()) {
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
            if (!c.value.is_array() || c.value.size() != 4)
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
        if (f.Has("firstEdited"))
            s.firstEdited = f["firstEdited"].value.is_null() ? nullptr : Find(f["firstEdited"]);
        if (f.Has("textLinkState"))
            s.textLinkState = static_cast<std::int32_t>(
                Integer(f["textLinkState"], std::numeric_limits<std::int32_t>::min(),
                        std::numeric_limits<std::int32_t>::max()));
        if (f.Has("internetCapable"))
            s.canHaveInternetBehaviour = Flag(f["internetCapable"]);
    }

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
    double unitScale_ = 10000.0; // millimetres
    std::vector<MediaLink> mediaLinks_;
};

} // namespace

Drawing DrawingReader::ReadFile(const std::filesystem::path& file) const {
    // Only a regular file of a sane size: a device or a pipe would be read without end.
    constexpr std::uintmax_t maxBytes = 512u << 20;
    std::error_code error;
    if (!std::filesystem::exists(file, error))
        throw DrawingError(file.string(), 0, "cannot open the drawing");
    if (!std::filesystem::is_regular_file(file, error))
        throw DrawingError(file.string(), 0, "not a drawing: no regular file");
    if (std::filesystem::file_size(file, error) > maxBytes)
        throw DrawingError(file.string(), 0, "the drawing is larger than 512 MB");
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw DrawingError(file.string(), 0, "cannot open the drawing");
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad())
        throw DrawingError(file.string(), 0, "cannot read the drawing");
    return ReadText(text.str(), file.string(), file.parent_path());
}

Drawing DrawingReader::ReadText(std::string_view text, const std::string& name,
                                const std::filesystem::path& base) const {
    const LocatedJson json = LocatedJson::Parse(text, name);
    try {
        return Parser(json, name, base, tools_).Run();
    } catch (const DrawingError&) {
        throw;
    } catch (const std::exception& e) {
        // Anything else the model refuses (an id, a text that is not UTF-8) still names the file.
        throw DrawingError(name, 0, e.what());
    }
}

} // namespace velor
