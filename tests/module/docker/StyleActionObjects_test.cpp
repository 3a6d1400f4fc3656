// What the docker hands the property editors: the objects a style action on the selection acts on,
// without a copy of the selection for each update.
#include "DockerFixture.h"
#include "component/ObjectPropertiesComponent.h"
#include "host/component/IPropertyEditor.h"
#include "host/styles/StyleCategories.h"

#include <span>
#include <vector>

namespace docker_test {
namespace {

/// Keeps where the objects it was last handed lie, and which they were.
class KeepingEditor final : public ObjectProperties::IPropertyEditor {
public:
    bool SetObjectStyles(IDazoDocComponent*, DataContext*,
                         std::span<WNodeHandle* const> objects) override {
        at = objects.data();
        handed.assign(objects.begin(), objects.end());
        return true;
    }
    void SetTargetStyle(DataContext*, const std::vector<Styles::Style*>&, bool,
                        const std::vector<Styles::PropertyKey>&,
                        const std::set<std::vector<Styles::PropertyKey>>&) override {}
    std::int32_t GetSortOrderValue() const override { return -3000; }

    WNodeHandle* const* at = nullptr;
    std::vector<WNodeHandle*> handed;
};

KeepingEditor& Keeper() {
    // Editors live for the process: the registry has no way to remove one.
    static KeepingEditor editor;
    static const bool registered = (ObjectPropertiesComponent::Instance().Register(&editor), true);
    (void)registered;
    return editor;
}

TEST_F(DockerFixture, EditorsAreHandedTheSelectionsOwnListOrOneMadeOncePerSelection) {
    KeepingEditor& keeper = Keeper();
    OpenDocker();
    Open(Drawing(R"([{"id": "a", "kind": "ellipse"}, {"id": "b", "kind": "rectangle"},
                     {"id": "c", "kind": "rectangle", "locked": true},
                     {"id": "g", "members": [{"id": "m1", "kind": "curve"},
                                             {"id": "m2", "kind": "curve"}]}])"));
    velor::Document& doc = *editor->ActiveDocument();
    struct Case {
        std::vector<std::string> selected;
        bool plain;
        std::vector<std::string> acted;
    };
    const Case cases[] = {
        {{"a", "b"}, true, {"a", "b"}},
        {{"b", "a"}, true, {"b", "a"}},
        {{"a", "c", "b"}, false, {"a", "b"}},
        {{"g", "a"}, false, {"m1", "m2", "a"}},
    };
    for (const Case& c : cases) {
        Select(c.selected);
        std::vector<WNodeHandle*> acted;
        for (const auto& id : c.acted)
            acted.push_back(editor->FindObject(id));
        EXPECT_EQ(keeper.handed, acted) << c.selected.front();
        EXPECT_EQ(keeper.handed, GetActiveNodesForStyleAction(&doc, doc.Selection().GetObjects()));
        const auto* first = keeper.at;
        if (c.plain) {
            EXPECT_EQ(first, doc.Selection().GetObjects().data()) << "a copy of the selection";
        }
        // Another update of the same selection hands over the same list again.
        Raise(L"SelectionChange");
        EXPECT_EQ(keeper.at, first) << c.selected.front();
        EXPECT_EQ(keeper.handed, acted);
    }
}

} // namespace
} // namespace docker_test
