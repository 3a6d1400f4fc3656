// Saving the drawings people made, not for this editor: Debian's clip art and librsvg's test
// fixtures (`scripts/bootstrap.sh --real-drawings` installs both). A check over thousands of files,
// so not one of the tests: scripts/check-real-drawings.sh runs it. Each drawing saved unedited must
// be its bytes; with links, bookmarks and stacks set on some of its objects, it must read back with
// them, or (a file in another encoding) the save be refused.

#include "platform/document/Document.h"
#include "platform/effects/EffectStack.h"
#include "platform/styles/CategoryBits.h"
#include "platform/svg/SvgDrawing.h"
#include "platform/svg/SvgEffectRow.h"
#include "platform/svg/SvgReader.h"
#include "platform/svg/SvgWriter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using velor::Drawing;
using velor::LinkFacts;
using velor::Node;

namespace {

constexpr const char* kFolders[] = {"/usr/share/openclipart/svg",
                                    "/usr/libexec/installed-tests/RSVG/fixtures"};

/// An object's link, bookmark and rows (effect types, negative when hidden): what a save writes.
struct Edited {
    LinkFacts link;
    std::wstring bookmark;
    std::vector<int> rows;
    bool operator==(const Edited&) const = default;
};

Edited EditedOf(const Node& node) {
    Edited out;
    if (const auto* facts = node.FindFacts()) {
        out.link = facts->link;
        out.bookmark = facts->anchor;
    }
    const Styles::Style* style = node.FindStyle();
    if (const Styles::Style* stack =
            style ? style->FindSubstyle(velor::CategoryKey(velor::Category::Effects)) : nullptr)
        for (const auto& row : velor::svg::RowsOfStack(*stack))
            out.rows.push_back(row.visible ? row.Type() : -row.Type());
    return out;
}

void Edit(const velor::SvgDrawing& svg) {
    std::size_t i = 0;
    for (const auto& object : svg.Objects()) {
        ++i;
        if (i % 3 == 0)
            object.node->Facts().link.url = L"https://velor.example/" + std::to_wstring(i);
        if (i % 4 == 1)
            object.node->Facts().anchor = L"mark " + std::to_wstring(i);
        if (i % 5 == 2 && object.node->applicable & velor::Bit(velor::Category::Effects)) {
            velor::svg::SvgEffectRow row;
            row.key = L"Invert";
            row.style = std::make_unique<Styles::Style>(Styles::PropertyKey(row.key), L"Invert");
            row.style->SetProperty(velor::fx::EffectTypeKey(), 139);
            row.visible = i % 2 == 0;
            std::vector<velor::svg::SvgEffectRow> rows;
            rows.push_back(std::move(row));
            object.node->GetStyle(true)->SetSubstyle(velor::CategoryKey(velor::Category::Effects),
                                                     velor::svg::StackOfRows(rows));
        }
    }
}

TEST(RealSaves, EveryDrawingSavesByteForByteAndReadsBackItsEdits) {
    int files = 0, unedited = 0, edited = 0, refused = 0;
    for (const char* folder : kFolders) {
        if (!std::filesystem::is_directory(folder))
            continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            if (entry.path().extension() != ".svg")
                continue;
            Drawing d;
            try {
                d = velor::SvgReader().ReadFile(entry.path());
            } catch (const std::exception&) {
                continue; // refused at reading: the reader's checks say why
            }
            ++files;
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string bytes{std::istreambuf_iterator<char>(in), {}};
            if (velor::SvgSaveBytes(*d.document) == bytes)
                ++unedited;
            else
                ADD_FAILURE() << entry.path() << ": saved unedited, it differs";
            const velor::SvgDrawing& svg = *d.document->Svg();
            Edit(svg);
            std::string saved;
            try {
                saved = velor::SvgSaveBytes(*d.document);
            } catch (const velor::SaveError& error) {
                ++refused;
                EXPECT_FALSE(svg.Patchable()) << error.what();
                continue;
            }
            const Drawing again = velor::SvgReader().ReadText(saved, entry.path().string(),
                                                              entry.path().parent_path());
            const auto& before = svg.Objects();
            const auto& after = again.document->Svg()->Objects();
            ASSERT_EQ(after.size(), before.size()) << entry.path();
            bool same = true;
            for (std::size_t i = 0; i < before.size() && same; ++i) {
                same = before[i].node->Id() == after[i].node->Id() &&
                       EditedOf(*before[i].node) == EditedOf(*after[i].node);
                EXPECT_TRUE(same) << entry.path() << ": " << before[i].node->Id();
            }
            edited += same;
        }
    }
    std::printf("%d drawings, %d saved unedited byte for byte, %d edited read back, %d refused\n",
                files, unedited, edited, refused);
    EXPECT_GT(files, 0);
}

} // namespace
