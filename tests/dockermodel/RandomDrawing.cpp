/*
 * Turns a stream of random choices into the JSON of one drawing. A Maker works in a fixed order:
 * layers first, since objects name them, then objects, which may hold further objects, then the
 * selection, drawn from the ids the objects took. The choices all come from the one RandomSource,
 * so the same answers give the same drawing, and adding, dropping or moving a draw changes what
 * follows it for a given seed or input.
 */
#include "dockermodel/RandomDrawing.h"

#include "platform/effects/EffectCatalog.h"
#include "platform/utils/Text.h"

#include <algorithm>
#include <string>
#include <vector>

namespace dockermodel {
namespace {

using nlohmann::json;

struct Kind {
    const char* name;
    bool text;
};

// Kinds that take effects by default and kinds that do not (ole, guideline, table, control), and
// an object of no known class.
const std::vector<Kind> kKinds = {
    {"rectangle", false}, {"ellipse", false},      {"curve", false},   {"artisticText", true},
    {"bitmap", false},    {"paragraphText", true}, {"polygon", false}, {"ole", false},
    {"guideline", false}, {"table", false},        {"symbol", false},  {"control", false},
    {"unknown", false},
};

// Soft stands here twice, so 2 picks in 8 give it and effects sharing a name turn up more often;
// others bring quotes, a backslash, a letter outside ASCII and length.
const std::vector<std::string> kNames = {
    "Soft",  "Glow",       "Blur",        "Soft",
    "Émail", "\"Quoted\"", "Back\\slash", "Long name of an effect that goes on"};
const std::vector<std::string> kTexts = {"",          "a",          "Home page",  "Startseite",
                                         "Ünïcödé ✓", "\"quoted\"", "back\\slash"};

class Maker {
public:
    explicit Maker(RandomSource& random) : random_(random) {}

    json Drawing() {
        json drawing = {{"format", "velor-drawing"}, {"title", "model"}};
        json layers = json::array({{{"name", "Layer 1"}}});
        // Adds 0 to 2 layers after the first, named from the count so far: with one present the
        // next is Layer 2. Only these go into layerNames_, so no object names Layer 1.
        for (int i = random_.Between(0, 2); i > 0; --i) {
            const std::string name = "Layer " + std::to_string(layers.size() + 1);
            layers.push_back({{"name", name},
                              {"locked", random_.Percent(40)},
                              {"visible", !random_.Percent(30)}});
            layerNames_.push_back(name);
        }
        drawing["layers"] = layers;
        json objects = json::array();
        for (int i = random_.Between(1, 7); i > 0; --i)
            objects.push_back(Object(0));
        drawing["objects"] = objects;
        // Has to follow the objects, as ids_ is filled while they are made. Groups, their members
        // and locked or hidden objects can all be selected.
        json selection = json::array();
        for (const std::string& id : ids_)
            if (random_.Percent(20))
                selection.push_back(id);
        drawing["selection"] = selection;
        return drawing;
    }

private:
    // Takes its id before making members, so a group is numbered ahead of what it holds: a first
    // group with two plain members is o1, the members o2 and o3, the next object o4.
    json Object(int depth) {
        const std::string id = "o" + std::to_string(ids_.size() + 1);
        ids_.push_back(id);
        json object = {{"id", id}};
        const int x = random_.Between(0, 150), y = random_.Between(0, 200);
        object["bounds"] = {x, y, x + random_.Between(1, 50), y + random_.Between(1, 50)};
        // Only top-level objects name a layer. The test for an empty list has to come before Pick,
        // which would index into an empty vector, since Below(0) gives 0.
        if (depth == 0 && !layerNames_.empty() && random_.Percent(40))
            object["layer"] = random_.Pick(layerNames_);
        if (random_.Percent(12))
            object["locked"] = true;
        if (random_.Percent(10))
            object["hidden"] = true;
        // Groups are made at depth 0 or 1, which ends the recursion: an object at depth 2 is never
        // a group.
        if (depth < 2 && random_.Percent(15)) {
            json members = json::array();
            for (int i = random_.Between(1, 3); i > 0; --i)
                members.push_back(Object(depth + 1));
            object["members"] = members;
            object.erase("bounds");
        } else {
            const Kind& kind = random_.Pick(kKinds);
            if (std::string(kind.name) == "unknown") {
                object["class"] = 0;
                object["type"] = 0;
            } else {
                object["kind"] = kind.name;
            }
            if (kind.text)
                object["text"] = random_.Pick(kTexts);
            if (std::string(kind.name) == "bitmap")
                object["bitmap"] = {{"width", random_.Between(1, 64)},
                                    {"height", random_.Between(1, 64)}};
            // Now and then the categories that apply are stated, effects among them or not.
            if (random_.Percent(10))
                object["categories"] = random_.Percent(50) ? json{"fill", "effects"} : json{"fill"};
        }
        // Replaces the whole style, so it has to stay ahead of the steps below that add entries
        // inside it; those create the style if this one made none.
        if (random_.Percent(40))
            object["style"] = {{"fill", {{"Color", random_.Percent(50) ? "Sky" : "Sunset"}}}};
        if (random_.Percent(55))
            object["effects"] = Effects();
        if (random_.Percent(10)) {
            // Stacking data whose effect is gone: never a row.
            object["style"]["effects"]["Ghost_Z_Index"] = random_.Between(-5, 50);
            if (random_.Percent(50))
                object["style"]["effects"]["Ghost_Visible"] = false;
        }
        if (random_.Percent(8)) {
            // An effect written into the style itself, its stacking data of types no command
            // writes: a z-index that is no int, a visibility that is no bool.
            object["style"]["effects"]["Odd"] = {{"EffectType", random_.Between(0, 142)}};
            object["style"]["effects"]["Odd_Z_Index"] = random_.Percent(50) ? json(2.5) : json("3");
            object["style"]["effects"]["Odd_Visible"] = random_.Between(0, 1);
        }
        if (random_.Percent(25)) {
            if (random_.Percent(50))
                object["link"] = "https://example.com/" + id;
            else
                object["link"] = {{"url", random_.Percent(70) ? "https://example.com/" : ""},
                                  {"targetFrame", random_.Percent(50) ? "_blank" : ""},
                                  {"altText", random_.Pick(kTexts)}};
        }
        // Three names, mark0 to mark2, serve the whole drawing, so several objects can share one.
        if (random_.Percent(15))
            object["anchor"] = "mark" + std::to_string(random_.Below(3));
        return object;
    }

    json Effects() {
        const auto catalog = velor::fx::EffectCatalog();
        json effects = json::array();
        std::vector<std::string> used;
        // The bound is drawn once: 0 to 12 in about one case in ten, else 0 to 5. It counts tries,
        // not effects, as a repeated category is skipped below.
        for (int i = random_.Between(0, random_.Percent(10) ? 12 : 5); i > 0; --i) {
            json effect;
            std::string category;
            // One draw splits the cases: 0 to 69 a catalog effect, 70 to 79 one of two fixed
            // types, 80 to 91 an unknown one, 92 to 99 a category without rows.
            const std::uint32_t what = random_.Below(100);
            if (what < 70) {
                const velor::fx::EffectInfo& info =
                    catalog[random_.Below(static_cast<std::uint32_t>(catalog.size()))];
                category = velor::ToUtf8(info.category);
                effect["type"] = info.type;
                if (random_.Percent(80))
                    effect["name"] = velor::ToUtf8(info.displayName);
            } else if (what < 80) {
                // The two types listed above every other effect.
                const velor::fx::EffectInfo* info = velor::fx::FindEffect(
                    static_cast<VlrFX::EffectType>(random_.Percent(50) ? 39 : 78));
                category = velor::ToUtf8(info->category);
                effect["type"] = info->type;
            } else if (what < 92) {
                // An effect the editor does not know, perhaps under a known one's name.
                category = "Custom" + std::to_string(random_.Below(4));
                effect["type"] = random_.Percent(50) ? 4 : random_.Between(143, 1000);
                if (random_.Percent(70))
                    effect["name"] = random_.Pick(kNames);
            } else {
                // Categories that are never rows.
                category = random_.Percent(50) ? "EnvelopeEffect" : "PerspectiveEffect";
                effect["type"] = random_.Between(0, 142);
            }
            // Keeps categories unique within one object: 5 tries of which three draw Custom1 leave
            // at most 3 effects.
            if (std::find(used.begin(), used.end(), category) != used.end())
                continue;
            used.push_back(category);
            effect["category"] = category;
            // About 40 in 100 get no z-index. The rest mostly fall on the 12 values from -3 to 8,
            // so ties are common, and now and then on the largest 32-bit int, which has no room
            // above it.
            if (random_.Percent(60))
                effect["zIndex"] = random_.Percent(10) ? 2147483647 : random_.Between(-3, 8);
            if (random_.Percent(25))
                effect["visible"] = false;
            if (random_.Percent(10))
                effect["deleted"] = true;
            if (random_.Percent(15))
                effect["offset"] = {random_.Between(-5, 5), random_.Between(-5, 5)};
            if (random_.Percent(30))
                effect["properties"] = {{"Radius", random_.Between(1, 9)}};
            effects.push_back(effect);
        }
        return effects;
    }

    RandomSource& random_;
    std::vector<std::string> ids_;
    std::vector<std::string> layerNames_;
};

} // namespace

// Uses a new Maker for each drawing, as ids and layer names left from an earlier one would leak
// into the next.
nlohmann::json RandomDrawing(RandomSource& random) {
    return Maker(random).Drawing();
}

} // namespace dockermodel
