// Filters of drawings made by people, not for this editor: Debian's clip art and librsvg's test
// fixtures (`scripts/bootstrap.sh --real-drawings` installs both). A check over thousands of files,
// so not one of the tests: scripts/check-real-drawings.sh runs it. None may upset the reader, and
// each one it recognises must come back as the same rows once written again.

#include "platform/svg/SvgFilterReader.h"
#include "platform/svg/SvgFilterWriter.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

using velor::svg::ReadSvgFilter;
using velor::svg::SvgEffectRow;
using velor::svg::SvgFilterRead;

namespace {

constexpr const char* kFolders[] = {"/usr/share/openclipart/svg",
                                    "/usr/libexec/installed-tests/RSVG/fixtures"};

struct Survey {
    int files = 0;
    int filters = 0;
    int recognised = 0;
};

void ExpectSameRows(const std::vector<SvgEffectRow>& a, const std::vector<SvgEffectRow>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].key, b[i].key);
        EXPECT_EQ(a[i].Type(), b[i].Type());
        EXPECT_EQ(a[i].visible, b[i].visible);
        EXPECT_TRUE(a[i].style->SameContent(*b[i].style));
    }
}

Survey ReadAll(const std::filesystem::path& folder) {
    Survey survey;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.path().extension() != ".svg")
            continue;
        pugi::xml_document doc;
        if (!doc.load_file(entry.path().c_str()))
            continue;
        ++survey.files;
        for (const pugi::xpath_node& n : doc.select_nodes("//*[local-name()='filter']")) {
            ++survey.filters;
            const SvgFilterRead read = ReadSvgFilter(n.node());
            if (!read.recognised) {
                EXPECT_TRUE(read.rows.empty());
                continue;
            }
            ++survey.recognised;
            SCOPED_TRACE(entry.path().string());
            pugi::xml_document out;
            pugi::xml_node filter = out.append_child("svg");
            filter.append_attribute("xmlns") = "http://www.w3.org/2000/svg";
            filter = filter.append_child("filter");
            velor::svg::WriteSvgFilter(read.rows, filter);
            const SvgFilterRead again = ReadSvgFilter(filter);
            EXPECT_TRUE(again.recognised) << again.reason;
            ExpectSameRows(again.rows, read.rows);
        }
    }
    return survey;
}

TEST(RealFilters, EveryFilterIsReadAndThoseRecognisedComeBackTheSame) {
    Survey all;
    for (const char* folder : kFolders) {
        if (!std::filesystem::is_directory(folder)) {
            // A machine without the drawings must not pass by reading none.
            ADD_FAILURE() << folder << " is missing: run scripts/bootstrap.sh --real-drawings";
            continue;
        }
        const Survey s = ReadAll(folder);
        all.files += s.files;
        all.filters += s.filters;
        all.recognised += s.recognised;
    }
    // Thousands of drawings with a few hundred filters, of which some are effects of the table.
    EXPECT_GT(all.files, 5000);
    EXPECT_GT(all.filters, 200);
    EXPECT_GT(all.recognised, 0);
    std::printf("%d drawings, %d filters, %d recognised\n", all.files, all.filters, all.recognised);
}

TEST(RealFilters, AMasksInvertIsAnInvertRow) {
    // A mask's filter as an illustration program writes it: a colour matrix that inverts, in sRGB.
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file("/usr/share/openclipart/svg/recreation/music/xylophone_ganson.svg"));
    const pugi::xml_node filter = doc.select_node("//*[local-name()='filter']").node();
    const SvgFilterRead read = ReadSvgFilter(filter);
    ASSERT_TRUE(read.recognised) << read.reason;
    ASSERT_EQ(read.rows.size(), 1u);
    EXPECT_EQ(read.rows[0].key, L"Invert");
    EXPECT_EQ(read.rows[0].Type(), 139);
}

} // namespace
