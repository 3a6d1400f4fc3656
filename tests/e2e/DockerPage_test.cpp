// The page's side of the docker, driven as the page drives it: views, actions and what they
// announce, with the real module loaded.
#include "PageFixture.h"
#include "app/opdock/serve/DockerPage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace {

using nlohmann::json;

// A new PageRun, with its own engine, is built for each test, so selections, undo steps and output
// do not carry over. Actions go in through Act, state comes back through page.State, and what the
// engine announces meanwhile gathers in published.
struct PageRun : ::testing::Test {
    // Declared ahead of engine, whose callback writes here: members are built in this order and
    // destroyed in reverse, so the vector is there for as long as the engine can call back.
    std::vector<std::pair<std::string, std::string>> published;
    e2e_test::PageEngine engine{[this](const std::string& event, const std::string& data) {
                                    published.emplace_back(event, data);
                                },
                                2};
    // These three are references into engine, not copies, so they must stay declared after it.
    opdock::Session& session = engine.session;
    std::ostringstream& out = engine.out;
    opdock::DockerPage& page = engine.page;

    // The text must be well-formed JSON: a syntax error throws the parser's own exception here,
    // before the page sees anything.
    json Act(const std::string& text) { return page.Act(json::parse(text)); }

    /// What `show SECTION` prints now.
    std::string Shown(const std::string& section) {
        // The session prints into out, which is emptied after the read and not before. Text left
        // there by an earlier command would come back ahead of the section, and tests that compare
        // the whole output would fail.
        session.Execute({"show", section});
        std::string text = out.str();
        out.str({});
        return text;
    }
};

// Rebuilds the text of `show` from the page's JSON and compares the two, so a field, label or row
// that one side gains and the other lacks fails here. The spacing in the strings below is part of
// what is compared.
TEST_F(PageRun, TheViewIsWhatShowPrints) {
    for (const char* id : {"shape", "photo", "badge", "glow"}) {
        SCOPED_TRACE(id);
        Act(std::string(R"({"action":"select","ids":[")") + id + "\"]}");
        const json state = page.State({});
        // The page's JSON and the text of `show` agree: panels and fields, rows, the bookmark.
        std::string docker;
        // The panels are compared as an open docker prints them, so the test stops here if the
        // docker is closed.
        ASSERT_TRUE(state["docker"]["open"].get<bool>());
        for (const auto& panel : state["docker"]["panels"]) {
            docker += "  " + panel["title"].get<std::string>() + "\n";
            for (const auto& field : panel["fields"])
                docker += "    " + field["label"].get<std::string>() + ": " +
                          field["value"].get<std::string>() + "\n";
        }
        // `show docker` prints more than this block, hence a search. Because the block is joined
        // to the "panels:" heading before it and the collapse mode after it, an extra or missing
        // panel still breaks the match.
        EXPECT_NE(Shown("docker").find("panels:\n" + docker + "collapse mode: " +
                                       state["docker"]["collapseMode"].get<std::string>()),
                  std::string::npos);
        std::string rows;
        // A row reads mark, caption, then its notes. A selected, hidden row "Emboss" that has
        // settings becomes "  [x] Emboss  (hidden)  [settings]".
        for (const auto& row : state["effects"]["rows"])
            rows += "  " + std::string(row["selected"].get<bool>() ? "[x] " : "[ ] ") +
                    row["caption"].get<std::string>() +
                    (row["visible"].get<bool>() ? "" : "  (hidden)") +
                    (row["settings"].get<bool>() ? "  [settings]" : "") + "\n";
        // Compared whole, unlike the docker: this works because Shown("docker") has already
        // emptied out.
        EXPECT_EQ(Shown("effects"),
                  "effects:\n" + rows + "  delete: " +
                      (state["effects"]["deleteEnabled"].get<bool>() ? "enabled" : "disabled") +
                      "\n");
        // An empty name is printed as its placeholder in round brackets without quotes, a real
        // name in quotes, so a name that happens to equal the placeholder still looks different.
        const std::string bookmark = state["internet"]["bookmarkName"];
        EXPECT_NE(
            Shown("internet")
                .find("  bookmark name: " +
                      (bookmark.empty()
                           ? "(" + state["internet"]["bookmarkNameEmpty"].get<std::string>() + ")"
                           : "\"" + bookmark + "\"")),
            std::string::npos);
        EXPECT_EQ(state["drawing"]["selectedCount"], 1);
    }
    // With parts named, the state holds those and nothing else; an empty list, as above, asks for
    // the default set.
    const json state = page.State({"drawing", "effects"});
    EXPECT_EQ(state.size(), 2u);
    // An exact count and a fixed first entry: adding, removing or reordering the effect commands
    // means changing these two lines as well.
    EXPECT_EQ(state["effects"]["commands"].size(), 135u);
    EXPECT_EQ(state["effects"]["commands"][0]["caption"], "3D Rotate");
}

TEST_F(PageRun, ActionsAnnounceTheirPartsAndTrace) {
    // The answer's "changed" names the parts the page should refresh. The check is for a superset,
    // so an action may name further parts without failing the test.
    const json answer = Act(R"({"action":"select","ids":["glow"]})");
    EXPECT_THAT(answer["changed"].get<std::vector<std::string>>(),
                ::testing::IsSupersetOf({"selection", "docker", "effects"}));
    // Must stop the test when nothing was published, since back() on an empty vector below is
    // undefined.
    ASSERT_FALSE(published.empty());
    EXPECT_THAT(published, ::testing::Contains(
                               ::testing::Pair("trace", ::testing::HasSubstr("SelectionChange"))));
    // "changed" comes after the traces, so a listener that refreshes on it has already received
    // the trace of what happened.
    EXPECT_EQ(published.back().first, "changed");

    // A row drag is one undo step the page hears of, and undo takes it back.
    const auto captions = [this] {
        std::vector<std::string> names;
        const json state = page.State({"effects"});
        for (const auto& row : state["effects"]["rows"])
            names.push_back(row["caption"]);
        return names;
    };
    const auto before = captions();
    // The drag below moves row 2, so there must be at least three rows.
    ASSERT_GE(before.size(), 3u);
    // Dropping row 2 above row 0 turns captions a, b, c into c, a, b. Captions are all that is
    // compared, so the move shows only while these rows do not all carry the same name.
    const json dragged = Act(R"({"action":"drag","rows":[2],"to":0,"place":"above"})");
    EXPECT_THAT(dragged["changed"].get<std::vector<std::string>>(),
                ::testing::IsSupersetOf({"effects", "undo"}));
    EXPECT_NE(captions(), before);
    EXPECT_TRUE(page.State({"undo"})["undo"]["canUndo"].get<bool>());
    // A single undo has to bring back the whole order; a drag recorded as several steps would
    // leave it half restored.
    Act(R"({"action":"undo"})");
    EXPECT_EQ(captions(), before);
}

TEST_F(PageRun, BookmarkNameIsSetAndUndone) {
    Act(R"({"action":"select","ids":["badge"]})");
    const std::string before = page.State({"internet"})["internet"]["bookmarkName"];
    // The value holds spaces and quotes on purpose. The backslashes are JSON escapes inside a raw
    // string, so the name set is a b "c", and it must come back with its quotes intact.
    Act(R"({"action":"set","source":"InternetPropertiesDS","property":"AnchorName","value":"a b \"c\""})");
    EXPECT_EQ(page.State({"internet"})["internet"]["bookmarkName"], "a b \"c\"");
    const json undo = page.State({"undo"})["undo"];
    EXPECT_TRUE(undo["canUndo"].get<bool>());
    // An undo step needs a text as well as being available, since the page gets both in the same
    // part.
    EXPECT_FALSE(undo["undoText"].get<std::string>().empty());
    Act(R"({"action":"undo"})");
    EXPECT_EQ(page.State({"internet"})["internet"]["bookmarkName"], before);
    Act(R"({"action":"redo"})");
    EXPECT_EQ(page.State({"internet"})["internet"]["bookmarkName"], "a b \"c\"");
}

TEST_F(PageRun, BehaviourSwitchesWithTheRowsValue) {
    Act(R"({"action":"select","ids":["button"]})");
    const json internet = page.State({"internet"})["internet"];
    // Stops the test before index 1 is used on a shorter list.
    ASSERT_EQ(internet["behaviours"].size(), 2u);
    // Refers into internet, the state taken before the switch. The row's own value is sent back as
    // it came, so the test does not depend on how behaviours are encoded.
    const json& bookmark = internet["behaviours"][1];
    Act(json{{"action", "set"},
             {"source", "InternetPropertiesDS"},
             {"property", "CurrentBehaviour"},
             {"value", bookmark["value"]}}
            .dump());
    const json after = page.State({"internet"})["internet"];
    EXPECT_TRUE(after["behaviours"][1]["current"].get<bool>());
    // The two behaviours show different panels, so equal panels would mean the switch changed the
    // mark on the row but not the docker.
    EXPECT_NE(after["panels"], internet["panels"]);
}

// Select all takes the objects of the layers that are shown and unlocked: in the sample drawing
// every object but the one on its locked layer "Background".
TEST_F(PageRun, DrawingsOpenByNumberAndSelectAllTakesEveryObjectOfOpenLayers) {
    Act(R"({"action":"select","all":true})");
    const json drawing = page.State({"drawing"})["drawing"];
    // Keeps the loop below from passing on an empty or nearly empty drawing.
    EXPECT_GT(drawing["objectCount"].get<int>(), 10);
    int onOpenLayers = 0;
    for (const auto& object : drawing.at("objects")) {
        const bool open = object["layer"] != "Background";
        // Adding the bool counts the objects on layers other than "Background".
        onOpenLayers += open;
        EXPECT_EQ(object["selected"].get<bool>(), open) << object["id"];
    }
    EXPECT_EQ(drawing["selectedCount"], onOpenLayers);
    // Exactly one object may sit on the locked layer; a second one added there in the sample
    // drawing breaks this sum.
    EXPECT_EQ(onOpenLayers + 1, drawing["objectCount"].get<int>());

    Act(R"({"action":"open","drawing":1})");
    EXPECT_TRUE(page.State({"drawings"})["drawings"][1]["active"].get<bool>());
    EXPECT_EQ(page.State({"drawing"})["drawing"]["selectedCount"], 1); // its own selection
    Act(R"({"action":"open","drawing":0})");
    EXPECT_TRUE(page.State({"drawings"})["drawings"][0]["active"].get<bool>());
    // The first drawing still has everything selected after the other was opened and left: the
    // selection belongs to the drawing and is not reset by switching.
    EXPECT_EQ(page.State({"drawing"})["drawing"]["selectedCount"], onOpenLayers);
}

// A selection change sends the selection as runs of the listed objects, not their records again:
// the runs say what the drawing part's flags say, and the answer leaves the list out.
TEST_F(PageRun, TheSelectionIsSentAsRunsOfTheListedObjects) {
    // Taken once, because runs are positions in this list. The comparisons below rely on a
    // selection change leaving the order of the objects alone.
    const json objects = page.State({"drawing"})["drawing"]["objects"];
    // An unknown id is recorded as a failure and answered with 0, so the test goes on but cannot
    // pass.
    const auto at = [&objects](const std::string& id) {
        for (std::size_t i = 0; i < objects.size(); ++i)
            if (objects[i]["id"] == id)
                return i;
        ADD_FAILURE() << "no object " << id;
        return std::size_t{0};
    };
    struct Case {
        const char* action;
        std::vector<std::string> ids;
    };
    // Expected ids are tested for membership, so their order is free. Select all names none: the
    // comparison with the drawing's flags covers it.
    const std::vector<Case> cases = {
        {R"({"action":"select","ids":[]})", {}},
        {R"({"action":"select","ids":["glow"]})", {"glow"}},
        {R"({"action":"select","ids":["badge","shape","glow"]})", {"shape", "glow", "badge"}},
        {R"({"action":"select","all":true})", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        const json answer = Act(c.action);
        ASSERT_TRUE(answer.contains("state"));
        EXPECT_FALSE(answer["state"].contains("drawing")) << "the list is not sent again";
        const json selection = answer["state"]["selection"];
        const json drawing = page.State({"drawing"})["drawing"];
        // The selection carried in the answer must equal one asked for afterwards, so the page
        // need not ask again.
        EXPECT_EQ(selection, page.State({"selection"})["selection"]);
        EXPECT_EQ(selection["count"], drawing["selectedCount"]);
        // Spreads the runs out into one flag per object. A run includes its start and excludes its
        // end: [0,2] and [4,5] over five objects give yes, yes, no, no, yes.
        std::vector<bool> inRuns(objects.size(), false);
        std::size_t last = 0;
        for (const auto& run : selection["ranges"]) {
            const std::size_t from = run[0], to = run[1];
            EXPECT_LT(from, to);
            // last is 0 only before the first run, as a run that is not empty ends at 1 or later.
            // The comparison is strict, so [0,2] followed by [2,3] fails: touching runs have to be
            // joined into [0,3].
            EXPECT_TRUE(last == 0 || from > last) << "runs are apart and in order";
            // Fatal, because the loop below writes to inRuns up to this end.
            ASSERT_LE(to, objects.size());
            for (std::size_t i = from; i < to; ++i)
                inRuns[i] = true;
            last = to;
        }
        for (std::size_t i = 0; i < objects.size(); ++i)
            EXPECT_EQ(inRuns[i], drawing["objects"][i]["selected"].get<bool>()) << objects[i]["id"];
        for (const std::string& id : c.ids)
            EXPECT_TRUE(inRuns[at(id)]) << id;
    }
    // Select all is a run a layer at most, as the list runs layer by layer.
    EXPECT_LE(page.State({"selection"})["selection"]["ranges"].size(),
              page.State({"drawing"})["drawing"]["layers"].size());
}

// A member of a group is no row of the list: the row of the object holding it says the
// selection is inside, in the selection's runs and in the drawing's flags alike.
TEST_F(PageRun, TheRowOfAGroupHoldingASelectedMemberSaysSo) {
    const json objects = page.State({"drawing"})["drawing"]["objects"];
    struct Case {
        const char* action;
        std::vector<std::string> holding;
    };
    // "left" and "right" are members of the group "pair". In the second case "shape" is selected
    // in its own right, so it holds nothing and only the group is expected.
    const std::vector<Case> cases = {
        {R"({"action":"select","ids":["left"]})", {"pair"}},
        {R"({"action":"select","ids":["shape","right"]})", {"pair"}},
        {R"({"action":"select","ids":["pair","left"]})", {}}, // selected itself: no more to say
        {R"({"action":"select","ids":["shape"]})", {}},
        {R"({"action":"select","ids":[]})", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        const json selection = Act(c.action)["state"]["selection"];
        const json drawing = page.State({"drawing"})["drawing"];
        std::vector<std::string> inRuns, flagged;
        // A selection without a "holding" entry counts as no runs. The extra bound keeps a run
        // that is too long from indexing past the list; the comparison below still reports runs
        // that are wrong.
        for (const auto& run : selection.value("holding", json::array()))
            for (std::size_t i = run.at(0); i < run.at(1) && i < objects.size(); ++i)
                inRuns.push_back(objects[i]["id"]);
        // Both vectors are filled in list order, so they can be compared directly with the
        // expected ids.
        for (const auto& object : drawing["objects"])
            if (object.value("holdsSelection", false))
                flagged.push_back(object["id"]);
        EXPECT_EQ(inRuns, c.holding);
        EXPECT_EQ(flagged, c.holding);
    }
}

// Every malformed action is refused before anything runs: the state is the same after it.
TEST_F(PageRun, MalformedActionsChangeNothing) {
    // Starts from a selection that the refused actions do not ask for: one that ran partly, such
    // as a select of "shape", would show as a changed state.
    Act(R"({"action":"select","ids":["glow"]})");
    // All of these are valid JSON, so the refusal is the page's and not the parser's. They cover a
    // wrong outer shape, missing or mistyped arguments, arguments that exclude each other, unknown
    // ones, and values outside the permitted set or range.
    const char* refused[] = {
        R"([1,2])",
        R"({"ids":["shape"]})",
        R"({"action":7})",
        R"({"action":"format-disk"})",
        R"({"action":"select","ids":"shape"})",
        R"({"action":"select","ids":["shape",3]})",
        R"({"action":"select","all":false})",
        R"({"action":"select","ids":["shape"],"all":true})",
        R"({"action":"select","ids":["shape"],"file":"/etc/passwd"})",
        R"({"action":"tool","name":""})",
        R"({"action":"set","source":"InternetPropertiesDS","property":"AnchorName"})",
        R"({"action":"set","source":"InternetPropertiesDS","property":"AnchorName","value":[1]})",
        R"({"action":"click","row":-1})",
        R"({"action":"click","row":1.5})",
        R"({"action":"click","row":0,"part":"everything"})",
        R"({"action":"click","row":0,"ctrl":"yes"})",
        R"({"action":"drag","rows":[],"to":0,"place":"above"})",
        R"({"action":"drag","rows":[1],"to":0,"place":"inside"})",
        R"({"action":"key","key":"F13"})",
        R"({"action":"undo","steps":2})",
        R"({"action":"open","drawing":2})",
        R"({"action":"open","drawing":"/etc/passwd"})",
        R"({"action":"docker"})",
    };
    // The default state leaves out the data sources and colour styles, so the comparison covers
    // the other parts.
    const json before = page.State({});
    for (const char* action : refused) {
        SCOPED_TRACE(action);
        EXPECT_THROW(Act(action), opdock::BadRequest);
        EXPECT_EQ(page.State({}), before);
    }
    // One unknown part refuses the whole request, even beside a known one.
    EXPECT_THROW(page.State({"drawing", "secrets"}), opdock::BadRequest);
    // What the session refuses passes through as its own error, also changing nothing.
    for (const char* action :
         {R"({"action":"select","ids":["shape","nope"]})", R"({"action":"click","row":99})",
          R"({"action":"tool","name":"NoSuchTool"})",
          R"({"action":"run","source":"NoSuchDS","command":"X"})"}) {
        // These are well formed but name something that does not exist, so the exception type is
        // left open. With "shape" found and "nope" not, the selection must stay on "glow" and not
        // move to the half that was found.
        SCOPED_TRACE(action);
        EXPECT_ANY_THROW(Act(action));
        EXPECT_EQ(page.State({}), before);
    }
}

// The bound values are read only when asked for, as `get` reads them.
TEST_F(PageRun, DataSourcesAreReadWhenAskedFor) {
    EXPECT_FALSE(page.State({}).contains("sources"));
    Act(R"({"action":"select","ids":["badge"]})");
    const json sources = page.State({"sources"})["sources"];
    const auto internet = std::find_if(sources.begin(), sources.end(), [](const json& source) {
        return source["name"] == "InternetPropertiesDS";
    });
    // Fatal here and for the property below, as both iterators are dereferenced next.
    ASSERT_NE(internet, sources.end());
    const auto& properties = (*internet)["properties"];
    const auto anchor = std::find_if(properties.begin(), properties.end(),
                                     [](const json& p) { return p["name"] == "AnchorName"; });
    ASSERT_NE(anchor, properties.end());
    EXPECT_TRUE((*anchor)["writable"].get<bool>());
    EXPECT_EQ((*anchor)["type"], "text");
    // The value in the page's JSON is bare while `get` prints it in quotes, so the quotes are
    // added for the comparison.
    session.Execute({"get", "InternetPropertiesDS", "AnchorName"});
    EXPECT_EQ("InternetPropertiesDS.AnchorName = \"" + (*anchor)["value"].get<std::string>() +
                  "\"\n",
              out.str());
    out.str({});
    // A set announces "sources" as changed although the default state omits them, so a page that
    // is showing them knows to ask again.
    const json answer = Act(
        R"({"action":"set","source":"InternetPropertiesDS","property":"AnchorName","value":"x"})");
    EXPECT_THAT(answer["changed"].get<std::vector<std::string>>(), ::testing::Contains("sources"));
}

// Drawing the data sources' block reads no property whose read changes its data source: a list
// control's read (the effects list resets the list's command, the colour list draws its swatches
// into the image list) is the list control's to make. Those properties are listed, not read.
TEST_F(PageRun, ReadingTheDataSourcesChangesNothing) {
    Act(R"({"action":"select","ids":["glow"]})");
    // A marker: reading the effects list resets this command, so the typed text survives only if
    // the list was left unread.
    Act(R"({"action":"set","source":"EffectsPropertiesDS","property":"VirtualCommand",)"
        R"("value":"typed by hand"})");
    // The actions above publish events of their own; clearing them leaves the read of the sources
    // as the one thing measured.
    published.clear();
    const json sources = page.State({"sources"})["sources"];
    EXPECT_THAT(published, ::testing::IsEmpty()); // no announcement, no host call
    // Asked through the session, so the check does not rest on the page's own account of the
    // value.
    session.Execute({"get", "EffectsPropertiesDS", "VirtualCommand"});
    EXPECT_EQ(out.str(), "EffectsPropertiesDS.VirtualCommand = \"typed by hand\"\n");
    // The swatches exist only once the colour list has been read, so a refused icon shows that the
    // read above did not touch it.
    EXPECT_THROW(page.Icon("ObjectPropertiesDS", "ColorImages", "Sky", 1), opdock::BadRequest);

    // A property that is not listed gives a null JSON value after the failure is recorded; value()
    // on null throws, which ends the test there.
    const auto property = [&sources](const std::string& source, const std::string& name) {
        for (const json& s : sources)
            if (s["name"] == source)
                for (const json& p : s["properties"])
                    if (p["name"] == name)
                        return p;
        ADD_FAILURE() << source << "." << name << " is not listed";
        return json();
    };
    // The first pair is written out to fix the element type, which lets the rest be plain braces.
    for (const auto& [source, name] : {std::pair{"EffectsPropertiesDS", "EffectsList"},
                                       {"ObjectPropertiesDS", "ColorResourceList"},
                                       {"ObjectPropertiesDS", "MoreColorResourcesListContent"},
                                       {"InternetPropertiesDS", "CurrentBehaviour"}}) {
        SCOPED_TRACE(std::string(source) + "." + name);
        const json p = property(source, name);
        // The fallbacks in these three checks are wrong answers on purpose: an entry lacking
        // "read", "value" or "reason" fails instead of passing by default.
        EXPECT_FALSE(p.value("read", true));
        EXPECT_EQ(p.value("value", "?"), "");
        EXPECT_FALSE(p.value("reason", "").empty());
    }
    const json virtualCommand = property("EffectsPropertiesDS", "VirtualCommand");
    EXPECT_TRUE(virtualCommand.value("read", false));
    EXPECT_EQ(virtualCommand.value("value", ""), "typed by hand");
}

// The colour styles are read only when asked for, since the read draws their swatches; then every
// entry's icon key names its swatch in ColorImages.
TEST_F(PageRun, ColourStylesAreListedWhenAskedWithTheirSwatches) {
    EXPECT_FALSE(page.State({}).contains("colorStyles"));
    // Selecting an object announces the colour styles as changed, but the answer does not carry
    // them, as sending them would mean drawing the swatches.
    const json answer = Act(R"({"action":"select","ids":["glow"]})");
    EXPECT_THAT(answer["changed"].get<std::vector<std::string>>(),
                ::testing::Contains("colorStyles"));
    EXPECT_FALSE(answer["state"].contains("colorStyles"));
    // Has to come before the read below, which is what puts "Sky" into the image list.
    EXPECT_THROW(page.Icon("ObjectPropertiesDS", "ColorImages", "Sky", 1), opdock::BadRequest);

    const json styles = page.State({"colorStyles"})["colorStyles"];
    // Names the source and list to pass to Icon along with an entry's key.
    EXPECT_EQ(styles["iconList"],
              json({{"source", "ObjectPropertiesDS"}, {"list", "ColorImages"}}));
    std::vector<std::string> texts;
    for (const json& entry : styles["entries"]) {
        texts.push_back(entry["text"]);
        for (int scale : {1, 2}) {
            const std::string png =
                page.Icon("ObjectPropertiesDS", "ColorImages", entry["icon"], scale);
            // A PNG starts with one byte that is not text, followed by these three letters.
            EXPECT_EQ(png.substr(1, 3), "PNG") << entry["icon"];
        }
    }
    // The order ignores case: comparing plain bytes would put "ink" last, after the capitalised
    // names.
    EXPECT_EQ(texts, (std::vector<std::string>{"ink", "Leaf", "Paper", "Sky", "Sunset"}));
}

TEST_F(PageRun, IconsAreImageListEntriesAsPng) {
    Act(R"({"action":"select","ids":["button"]})");
    const json internet = page.State({"internet"})["internet"];
    const std::string key = internet["behaviours"][0]["icon"];
    const std::string one = page.Icon("InternetPropertiesDS", "BehaviourImageList", key, 1);
    const std::string two = page.Icon("InternetPropertiesDS", "BehaviourImageList", key, 2);
    // A PNG signature alone takes eight bytes, so a usable image is longer.
    ASSERT_GT(one.size(), 8u);
    EXPECT_EQ(one.substr(1, 3), "PNG");
    EXPECT_GT(two.size(), one.size()); // drawn at twice the resolution
    // This call and the four after it differ from the good one in a single argument each: the
    // scale, a property that is no image list, an unknown list, an unknown source and an unknown
    // key.
    EXPECT_THROW(page.Icon("InternetPropertiesDS", "BehaviourImageList", key, 5),
                 opdock::BadRequest);
    EXPECT_THROW(page.Icon("InternetPropertiesDS", "AnchorName", key, 1), opdock::BadRequest);
    EXPECT_THROW(page.Icon("InternetPropertiesDS", "NoSuchList", key, 1), opdock::BadRequest);
    EXPECT_THROW(page.Icon("NoSuchDS", "BehaviourImageList", key, 1), opdock::BadRequest);
    EXPECT_THROW(page.Icon("InternetPropertiesDS", "BehaviourImageList", "no-such-key", 1),
                 opdock::BadRequest);
}

} // namespace

namespace {

// The page says why the menu adds nothing, for each kind of selection.
TEST_F(PageRun, TheEffectsViewSaysWhyNoEffectCanBeAdded) {
    struct Case {
        const char* select;
        const char* why;
    };
    for (const Case& c : {
             Case{R"({"action":"select","ids":[]})", "Select an object to add an effect to it."},
             Case{R"({"action":"select","ids":["backdrop"]})", "The selected objects are locked."},
             Case{R"({"action":"select","ids":["guide"]})",
                  "The selected objects take no effects."},
             Case{R"({"action":"select","ids":["guide","shape"]})", ""},
             Case{R"({"action":"select","ids":["glow"]})", ""},
         }) {
        Act(c.select);
        EXPECT_EQ(page.State({"effects"})["effects"]["addBlocked"], c.why) << c.select;
    }
}

// Two rows of one effect are told apart by their keys in the stack.
TEST_F(PageRun, EffectsRowsNameTheirCategories) {
    // "shape" must start without effects, as the comparison below expects exactly the three rows
    // added here.
    Act(R"({"action":"select","ids":["shape"]})");
    for (int i = 0; i < 3; ++i)
        Act(R"({"action":"run","source":"EffectsPropertiesDS","command":"OnInvert"})");
    std::vector<std::pair<std::string, std::string>> rows;
    const json state = page.State({"effects"});
    for (const auto& row : state["effects"]["rows"])
        rows.emplace_back(row["caption"], row["category"]);
    // The captions are all alike, so the category is what tells the rows apart. The first key is
    // the bare name and the later ones carry a number, with the highest number at the top of the
    // list.
    EXPECT_EQ(rows, (std::vector<std::pair<std::string, std::string>>{
                        {"Invert", "Invert3"}, {"Invert", "Invert2"}, {"Invert", "Invert"}}));
}

} // namespace
