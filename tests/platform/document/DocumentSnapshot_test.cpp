/*
 * Checks which differences the text snapshots of a document show. Snapshot reflects the selection
 * and ContentSnapshot does not, while ContentSnapshot has to tell apart property values by their
 * type as well as their number. Both tests change the sample drawing and compare whole snapshot
 * texts.
 */
#include "SandboxFixture.h"

#include "host/styles/Style.h"
#include "host/styles/StyleCategories.h"

#include <cstdint>
#include <string>
#include <vector>

using velor::testing::SandboxTest;

namespace {

using DocumentSnapshot = SandboxTest;

TEST_F(DocumentSnapshot, TheContentLeavesTheSelectionOut) {
    velor::Document& doc = OpenSample();
    const std::string whole = doc.Snapshot();
    const std::string content = doc.ContentSnapshot();
    // The sample opens with shape alone selected, so this is a real change and Snapshot has to
    // differ.
    Select({"shape", "glow"});
    EXPECT_NE(doc.Snapshot(), whole);
    EXPECT_EQ(doc.ContentSnapshot(), content);
    EXPECT_EQ(content.find("\"selection\""), std::string::npos);
    // Leaving out the selection must not leave out the selected object itself.
    EXPECT_NE(content.find("\"glow\""), std::string::npos);
}

// An undo that gives a value back as another type of the same number must not pass unseen.
TEST_F(DocumentSnapshot, ValuesOfOtherTypesOfTheSameNumberDiffer) {
    velor::Document& doc = OpenSample();
    Styles::Style* style = GetObjectStyle(&doc, &Object("shape"), true);
    const Styles::PropertyKey key(L"Width");
    const VlrUtils::Any values[] = {VlrUtils::Any(1),
                                    VlrUtils::Any(1u),
                                    VlrUtils::Any(std::int64_t{1}),
                                    VlrUtils::Any(std::uint64_t{1}),
                                    VlrUtils::Any(1.0),
                                    VlrUtils::Any(1.0f),
                                    VlrUtils::Any(true)};
    std::vector<std::string> seen;
    for (const VlrUtils::Any& value : values) {
        style->SetProperty(key, value);
        // Compares with each earlier snapshot, not just the last, so the seven values are checked
        // in all 21 pairs.
        for (const std::string& earlier : seen)
            EXPECT_NE(doc.ContentSnapshot(), earlier) << value.Type().name();
        seen.push_back(doc.ContentSnapshot());
    }
    // Text keeps its own kind too: narrow text is not the wide text it reads as.
    style->SetProperty(key, VlrUtils::Any(std::wstring(L"1")));
    const std::string wide = doc.ContentSnapshot();
    style->SetProperty(key, VlrUtils::Any(std::string("1")));
    EXPECT_NE(doc.ContentSnapshot(), wide);
}

} // namespace
