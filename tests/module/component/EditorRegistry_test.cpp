/*
 * Checks that the component keeps its property editors sorted by the value each one reports, with
 * equal values in order of registration and without nulls or duplicates. The fixture counts the
 * editors already present, makes fakes that outlive the test, and picks its own out of the shared
 * list by address.
 */
#include "component/ObjectPropertiesComponent.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class FakeEditor final : public ObjectProperties::IPropertyEditor {
public:
    explicit FakeEditor(std::int32_t order) : order(order) {}
    bool SetObjectStyles(IDazoDocComponent*, DataContext*, std::span<WNodeHandle* const>) override {
        return true;
    }
    void SetTargetStyle(DataContext*, const std::vector<Styles::Style*>&, bool,
                        const std::vector<Styles::PropertyKey>&,
                        const std::set<std::vector<Styles::PropertyKey>>&) override {}
    std::int32_t GetSortOrderValue() const override {
        // Counts the calls, which lets a test limit how often a registration asks an editor for
        // its value.
        ++asked;
        return order;
    }
    std::int32_t order;
    mutable int asked = 0;
};

// The component is one per process and an editor cannot be withdrawn, so editors live for the
// process; each test looks only at its own.
struct Registry : ::testing::Test {
    ObjectPropertiesComponent& component = ObjectPropertiesComponent::Instance();
    std::vector<FakeEditor*> editors;
    // Taken while the fixture is built, before the test registers anything; it reads component,
    // which must therefore be declared above it.
    std::size_t before = component.Editors().size();

    FakeEditor* Make(std::int32_t order) {
        // The vector may move its unique_ptrs as it grows, but the editors themselves stay put, so
        // the raw pointers held by the registry remain valid. Make does not register the editor.
        static std::vector<std::unique_ptr<FakeEditor>> alive;
        return editors.emplace_back(alive.emplace_back(std::make_unique<FakeEditor>(order)).get());
    }
    std::vector<std::int32_t> OrdersOfOurs() const {
        std::vector<std::int32_t> orders;
        for (auto* editor : component.Editors())
            for (const FakeEditor* ours : editors)
                if (editor == ours)
                    orders.push_back(ours->order);
        return orders;
    }
};

TEST_F(Registry, KeepsEditorsInAscendingOrderWithoutDuplicates) {
    FakeEditor* ten = Make(10);
    component.Register(Make(30));
    component.Register(ten);
    component.Register(Make(20));
    component.Register(ten);
    component.Register(nullptr);
    EXPECT_EQ(OrdersOfOurs(), (std::vector<std::int32_t>{10, 20, 30}));
    // Five calls add three editors: the second registration of ten and the null are ignored.
    EXPECT_EQ(component.Editors().size(), before + 3);
}

TEST_F(Registry, LaterEditorOfEqualValueStaysBehindAtAnySize) {
    std::vector<FakeEditor*> equal;
    // Even steps get 1000 and odd ones 1005, twenty of each. Common std::sort implementations use
    // insertion sort on short ranges, which happens to keep equal items in order; forty items go
    // beyond that.
    for (int i = 0; i < 40; ++i) {
        equal.push_back(Make(i % 2 ? 1005 : 1000));
        component.Register(equal.back());
    }
    std::vector<FakeEditor*> seen;
    for (auto* editor : component.Editors())
        for (auto* e : equal)
            if (editor == e)
                seen.push_back(e);
    std::vector<FakeEditor*> expected;
    for (int pass : {1000, 1005})
        for (auto* e : equal)
            if (e->order == pass)
                expected.push_back(e);
    EXPECT_EQ(seen, expected);
}

TEST_F(Registry, ValueChangedAfterPlacementNeverRunsOffTheRegistry) {
    FakeEditor* a = Make(2000);
    FakeEditor* b = Make(2001);
    component.Register(a);
    component.Register(b);
    // The registry now reads 5000, 2001 and is no longer sorted when 2002 arrives. The insertion
    // must still end within the list, add the editor once, and ask b for its value at most once.
    a->order = 5000; // out of order now
    b->asked = 0;
    component.Register(Make(2002));
    EXPECT_EQ(component.Editors().size(), before + 3);
    EXPECT_LE(b->asked, 1);
}

} // namespace
