#include "DockerFixture.h"

#include "platform/drawing/LargeDrawing.h"

namespace docker_test {
namespace {

// Big enough for the walk to be split across worker threads; every flag a single object raises
// must survive, wherever that object falls.
TEST_F(DockerFixture, FlagsRaisedByOneObjectAmongManyAreNotLost) {
    OpenDocker();
    const std::wstring Character = L"5dfa6bd8-6e55-9d99-4886-4a9c76174f85";
    const std::wstring Frame = L"4abf02f7-168c-4f07-a8a0-96292c0d6f8f";
    for (std::size_t objects : {20'000u, 200'001u}) {
        velor::LargeDrawingSpec plan;
        plan.objects = objects;
        // Rectangles everywhere but one paragraph text object in the middle.
        plan.kinds.assign(objects, {1, 1});
        plan.kinds[objects / 2] = {1, 6};
        editor->Adopt(velor::BuildLargeDrawing(plan));
        const auto panels = Panels();
        EXPECT_EQ(std::count(panels.begin(), panels.end(), Character), 1) << objects;
        EXPECT_EQ(std::count(panels.begin(), panels.end(), Frame), 1) << objects;
        EXPECT_EQ(Int(L"Fillable"), 1);
        editor->Close();
    }
}

TEST_F(DockerFixture, NoObjectOfACategoryLeavesItsFlagDown) {
    OpenDocker();
    velor::LargeDrawingSpec plan;
    plan.objects = 50'000;
    plan.kinds = {{1, 5}}; // bitmaps: no fill
    editor->Adopt(velor::BuildLargeDrawing(plan));
    const auto panels = Panels();
    EXPECT_EQ(std::count(panels.begin(), panels.end(), L"0fc6d5d0-e499-2aab-40e8-3f133b10d675"), 0);
    EXPECT_EQ(Int(L"Fillable"), 0);
    EXPECT_EQ(Int(L"Outlineable"), 1);
}

// The walk stops once every category applies, effects among them: an object with every category
// but effects leaves the walk going, and the next object's effects still count.
TEST_F(DockerFixture, TheWalkGoesOnUntilItHasAskedForEffects) {
    const std::wstring Effects = L"59e78ecd-2ef5-4b4d-b593-0c9f7324ada3";
    OpenDocker();
    Open(Drawing(R"([{"id": "most", "kind": "paragraphText", "categories": ["fill", "outline",
                       "transparency", "halo", "character", "paragraph", "frame"]},
                     {"id": "fx", "kind": "rectangle", "categories": ["effects"]}])"));
    for (const auto& selection :
         {std::vector<std::string>{"most", "fx"}, std::vector<std::string>{"fx", "most"}}) {
        SCOPED_TRACE(selection.front() + " first");
        Select({});
        Select(selection);
        const auto panels = Panels();
        EXPECT_EQ(std::count(panels.begin(), panels.end(), Effects), 1);
    }
    Select({"most"});
    const auto panels = Panels();
    EXPECT_EQ(std::count(panels.begin(), panels.end(), Effects), 0);
}

} // namespace
} // namespace docker_test
