// The values the page's style panels show beside the module's fields, read from an SVG drawing:
// numbers as a person reads them, not every digit a unit conversion leaves.
#include "app/opdock/host/Host.h"
#include "app/opdock/serve/PanelValues.h"
#include "app/opdock/session/Session.h"
#include "app/opdock/text/ValueText.h"
#include "platform/document/Document.h"
#include "platform/document/Editor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

namespace {

std::string ValueOf(const std::vector<opdock::PanelValue>& values, const std::string& label) {
    for (const auto& value : values)
        if (value.label == label)
            return value.value;
    return "(none)";
}

TEST(PanelValues, StyleNumbersShowAtMostThreeDecimals) {
    const auto file = std::filesystem::temp_directory_path() /
                      ("panel-values-" + std::to_string(::getpid()) + ".svg");
    // A pixel's outline is 0.26458333... mm, an opacity a fraction of any length.
    std::ofstream(file) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">
  <rect id="px" width="10" height="10" stroke="#000" stroke-width="1" opacity="0.123456"/>
  <rect id="mm" width="10" height="10" stroke="#000" stroke-width="3.7795276"/>
  <rect id="big" width="10" height="10" stroke="#000" stroke-width="1e6"/>
</svg>)";
    opdock::Host host{opdock::HostOptions{OP_MODULE_PATH, "", "en"}};
    std::ostringstream out, err;
    opdock::Session session{host, out, err};
    session.Execute({"open", file.string()});
    std::filesystem::remove(file);
    const opdock::ValueText text;
    const struct {
        const char* object;
        const char* panel;
        const char* label;
        const char* shown;
    } cases[] = {
        {"px", "Outline", "Width", "0.265"},
        {"px", "Transparency", "Opacity", "0.123"},
        {"mm", "Outline", "Width", "1"},
        {"big", "Outline", "Width", "264583.333"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.object) + " " + c.panel);
        session.Execute({"select", c.object});
        const velor::Document& document = *host.Editor().ActiveDocument();
        EXPECT_EQ(ValueOf(opdock::PanelValues(document, c.panel, text), c.label), c.shown);
    }
}

} // namespace
