// The page offers SVG drawings as it offers the others: opened when asked for, what their reading
// left out among the answer's warnings, and Select all taking what an editor's would.
#include "app/opdock/host/Host.h"
#include "app/opdock/serve/DockerPage.h"
#include "app/opdock/session/Session.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using nlohmann::json;

namespace {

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

} // namespace
