// Subscribers of "PreUpdateObjectProperties" and property editors run in the middle of the
// docker's update and may change the selection; the rest of the update must not read what the
// old selection list pointed at (ASan runs catch it if it does).
#include "component/ObjectPropertiesComponent.h"
#include "module/docker/DockerFixture.h"

#include <memory>

namespace {

using docker_test::DockerFixture;
using docker_test::Drawing;

const std::string kObjects = R"([
  {"id": "a", "kind": "rectangle", "bounds": [0, 0, 10, 10], "anchor": "first",
   "effects": [{"category": "Emboss", "type": 38}]},
  {"id": "b", "kind": "ellipse", "bounds": [0, 0, 10, 10], "anchor": "second"},
  {"id": "c", "kind": "bitmap", "bounds": [0, 0, 10, 10], "bitmap": {"width": 4, "height": 4}}
])";

struct Reselecting : DockerFixture {
    void SetUp() override {
        DockerFixture::SetUp();
        OpenDocker();
        context->CreateRegisteredDataSources();
        Open(Drawing(kObjects));
    }
    std::wstring Anchor() const {
        return velor::binding::ReadProperty(*context->GetDataSource(L"InternetPropertiesDS"),
                                            L"AnchorName")
            .Get<std::wstring>();
    }
};

TEST_F(Reselecting, ASubscriberThatChangesTheSelection) {
    bool reselected = false;
    auto& events = IAppEventBroadcaster::GetInstance();
    const int key =
        events.Subscribe(L"PreUpdateObjectProperties", VlrUtils::Delegate::Of<void()>([&] {
                             if (reselected)
                                 return;
                             reselected = true;
                             Select({"b"});
                         }));
    Select({"a", "c"});
    events.Unsubscribe(key);
    EXPECT_TRUE(reselected);
    // The nested update of the new selection ran last... then the outer one finished with the
    // selection it started from.
    EXPECT_EQ(Anchor(), L"first");
    Select({"b"});
    EXPECT_EQ(Anchor(), L"second");
}

/// An editor that, when armed, changes the selection when it is handed the objects.
class ReselectingEditor final : public ObjectProperties::IPropertyEditor {
public:
    bool SetObjectStyles(IDazoDocComponent*, DataContext*, std::span<WNodeHandle* const>) override {
        if (armed) {
            armed = false;
            fixture->Select({"b"});
        }
        return false;
    }
    void SetTargetStyle(DataContext*, const std::vector<Styles::Style*>&, bool,
                        const std::vector<Styles::PropertyKey>&,
                        const std::set<std::vector<Styles::PropertyKey>>&) override {}
    std::int32_t GetSortOrderValue() const override { return -1000; }

    bool armed = false;
    Reselecting* fixture = nullptr;
};

TEST_F(Reselecting, AnEditorThatChangesTheSelection) {
    // Editors cannot be withdrawn: this one lives for the process and is disarmed after use.
    static ReselectingEditor editorOfTest;
    ObjectPropertiesComponent::Instance().Register(&editorOfTest);
    editorOfTest.fixture = this;
    editorOfTest.armed = true;
    Select({"a", "c"});
    EXPECT_FALSE(editorOfTest.armed);
    editorOfTest.fixture = nullptr;
    EXPECT_EQ(Anchor(), L"first");
}

} // namespace
