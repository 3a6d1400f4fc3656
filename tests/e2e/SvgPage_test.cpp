// The page offers SVG drawings as it offers the others: opened when asked for, what their reading
// left out among the answer's warnings, and Select all taking what an editor's would.
#include "app/opdock/host/Host.h"
#include "app/opdock/serve/DockerPage.h"
#include "app/opdock/session/Session.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

using nlohmann::json;

namespace {

const std::filesystem::path kFixtures =
    std::filesystem::path(OP_SAMPLES_DIR) / ".." / "tests/platform/svg/fixtures";
const std::filesystem::path kFilters = kFixtures / "filters.svg";
const std::string kLayers =
    (std::filesystem::path(OP_SAMPLES_DIR) / ".." / "tests/platform/svg/fixtures/layers.svg")
        .string();

TEST(SvgPage, SvgDrawingsOpenWithTheirWarningsAndSelectAll) {
    const auto odd = std::filesystem::temp_directory_path() /
                     ("svg-page-" + std::to_string(::getpid()) + ".svg");
    std::ofstream(odd) << "<svg xmlns='http://www.w3.org/2000/svg'><foo/><rect id='only' "
                          "width='1' height='1'/></svg>";
    opdock::Host host{opdock::HostOptions{OP_MODULE_PATH, "", "en"}};
    std::ostringstream out, err;
    opdock::Session session{host, out, err};
    opdock::DockerPage page(
        session, out, err,
        {{"layers.svg", kLayers, nullptr, {}}, {"odd.svg", odd.string(), nullptr, {}}},
        [](const std::string&, const std::string&) {});
    page.OpenFirst();

    page.Act(json::parse(R"({"action":"select","all":true})"));
    const json drawing = page.State({"drawing"})["drawing"];
    // Not the moon (hidden), the sky (on a locked layer) nor the note (on a hidden one).
    EXPECT_EQ(drawing["objectCount"], 10);
    EXPECT_EQ(drawing["selectedCount"], 7);
    std::vector<std::string> selected;
    for (const auto& object : drawing["objects"])
        if (object["selected"].get<bool>())
            selected.push_back(object["id"]);
    EXPECT_THAT(selected, ::testing::UnorderedElementsAre("frame", "sun", "house", "road", "pond",
                                                          "tree", "switch-3"));

    // The page names the drawing by its file name, never by where it is on this machine.
    const json opened = page.Act(json::parse(R"({"action":"open","drawing":1})"));
    EXPECT_THAT(opened["warnings"].get<std::vector<std::string>>(),
                ::testing::ElementsAre(
                    "opdock: warning: odd.svg: 1 element of kinds the editor does not know: foo"));
    std::filesystem::remove(odd);
}

// The undo part says whether the drawing differs from its file: after an edit following a save,
// again; back at the saved state by undo or redo, no more; and for good once the records that
// led to the saved state are gone.
TEST(SvgPage, TheUndoPartSaysWhetherTheDrawingHasUnsavedChanges) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("svg-page-unsaved-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto file = folder / "filters.svg";
    std::filesystem::copy_file(kFilters, file, std::filesystem::copy_options::overwrite_existing);
    opdock::Host host{opdock::HostOptions{OP_MODULE_PATH, "", "en"}};
    std::ostringstream out, err;
    opdock::Session session{host, out, err};
    opdock::DockerPage page(session, out, err, {{"filters.svg", file.string(), nullptr, {}}},
                            [](const std::string&, const std::string&) {});
    page.OpenFirst();
    const auto unsaved = [&page] { return page.State({"undo"})["undo"]["unsaved"]; };
    EXPECT_EQ(unsaved(), false) << "as opened";

    const std::string invert =
        R"({"action":"run","source":"EffectsPropertiesDS","command":"OnInvert"})";
    const std::string sepia =
        R"({"action":"run","source":"EffectsPropertiesDS","command":"OnSepia"})";
    struct Step {
        std::string action;
        bool unsaved;
    };
    const std::vector<Step> steps = {
        {R"({"action":"select","ids":["grey"]})", false},
        {invert, true},
        {R"({"action":"save"})", false},
        {sepia, true},
        {R"({"action":"undo"})", false},
        {R"({"action":"undo"})", true},
        {R"({"action":"redo"})", false},
        {R"({"action":"undo"})", true},
        {sepia, true}, // the saved state can no longer be reached
        {R"({"action":"undo"})", true},
        {R"({"action":"redo"})", true},
        {R"({"action":"save"})", false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.action);
        const json answer = page.Act(json::parse(step.action));
        EXPECT_EQ(unsaved(), step.unsaved);
        // A change of it comes with the answer, for the page to show at once.
        if (step.action.find("select") == std::string::npos) {
            EXPECT_EQ(answer["state"]["undo"]["unsaved"], step.unsaved);
        }
    }
    // A refused save changes nothing.
    page.Act(json::parse(invert));
    std::ofstream(file, std::ios::app) << "<!-- changed elsewhere -->\n";
    EXPECT_ANY_THROW(page.Act(json::parse(R"({"action":"save"})")));
    EXPECT_EQ(unsaved(), true);
    std::filesystem::remove_all(folder);
}

/// The primitives of each filter the canvas is sent, by object: "feGaussianBlur feOffset".
std::map<std::string, std::string> FiltersShown(const json& part) {
    std::map<std::string, std::string> shown;
    for (const json& object : part["objects"]) {
        pugi::xml_document filter;
        EXPECT_TRUE(filter.load_string(
            part["filters"][object["filter"].get<std::size_t>()].get<std::string>().c_str()));
        std::string primitives;
        for (pugi::xml_node p : filter.child("svg").child("filter").children())
            primitives += (primitives.empty() ? "" : " ") + std::string(p.name());
        shown[object["id"]] = primitives;
    }
    return shown;
}

// The canvas shows the drawing as it was read; an effects edit sends, beside it, the filter of
// each object whose stack now draws otherwise, so the canvas swaps that filter alone.
TEST(SvgPage, EffectsEditsSendTheFiltersOfTheObjectsTheyChanged) {
    opdock::Host host{opdock::HostOptions{OP_MODULE_PATH, "", "en"}};
    std::ostringstream out, err;
    opdock::Session session{host, out, err};
    opdock::DockerPage page(session, out, err, {{"filters.svg", kFilters.string(), nullptr, {}}},
                            [](const std::string&, const std::string&) {});
    page.OpenFirst();
    using Shown = std::map<std::string, std::string>;
    const std::string blurred = "feGaussianBlur feComponentTransfer";
    struct Step {
        const char* action;
        Shown shown;
    };
    const std::vector<Step> steps = {
        {R"({"action":"select","ids":["blurred","noisy"]})", {}},
        // The noise is not changed by an edit of the blur beside it: it keeps the file's filter.
        {R"({"action":"run","source":"EffectsPropertiesDS","command":"OnInvert"})",
         {{"blurred", blurred}, {"noisy", "feComponentTransfer"}}},
        {R"({"action":"undo"})", {}},
        {R"({"action":"select","ids":["blurred"]})", {}},
        {R"({"action":"run","source":"EffectsPropertiesDS","command":"OnInvert"})",
         {{"blurred", blurred}}},
        // Hidden, the new effect draws nothing: the file's filter draws the object again.
        {R"({"action":"click","row":0,"part":"visibility"})", {}},
        {R"({"action":"click","row":0,"part":"visibility"})", {{"blurred", blurred}}},
        {R"({"action":"key","key":"Delete"})", {{"blurred", blurred}}}, // nothing selected
        {R"({"action":"click","row":1})", {{"blurred", blurred}}},
        {R"({"action":"key","key":"Delete"})", {{"blurred", "feComponentTransfer"}}},
        {R"({"action":"undo"})", {{"blurred", blurred}}},
        {R"({"action":"undo"})", {}},
        {R"({"action":"redo"})", {{"blurred", blurred}}},
        {R"({"action":"drag","rows":[1],"to":0,"place":"above"})",
         {{"blurred", "feComponentTransfer feGaussianBlur"}}},
    };
    Shown before;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.action);
        const json answer = page.Act(json::parse(step.action));
        const json part = page.State({"filters"})["filters"];
        EXPECT_EQ(FiltersShown(part), step.shown);
        // A change comes with the answer; an action that changes no stack sends none.
        const json sent = answer.value("state", json::object()).value("filters", json());
        if (step.shown != before) {
            EXPECT_EQ(sent, part);
        } else if (std::string(step.action).find("\"select\"") != std::string::npos) {
            EXPECT_TRUE(sent.is_null());
        }
        before = step.shown;
    }
    // Two objects given one stack share one filter.
    page.Act(json::parse(R"({"action":"select","ids":["grey","also-grey"]})"));
    page.Act(json::parse(R"({"action":"run","source":"EffectsPropertiesDS","command":"OnSepia"})"));
    const json part = page.State({"filters"})["filters"];
    EXPECT_EQ(part["filters"].size(), 2u) << part.dump();
    EXPECT_EQ(FiltersShown(part),
              (Shown{{"also-grey", "feGaussianBlur feColorMatrix feColorMatrix"},
                     {"blurred", "feComponentTransfer feGaussianBlur"},
                     {"grey", "feGaussianBlur feColorMatrix feColorMatrix"}}));
}

} // namespace
