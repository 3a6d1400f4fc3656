/*
 * Checks that the application hands out the effects service by its GUID and refuses other GUIDs. A
 * fetched service belongs to the caller, records the categories attached to it and traces each
 * attach. A refused fetch must leave the caller's output values alone.
 */
#include "host/effects/IFXAppServices.h"
#include "host/utils/Any.h"
#include "platform/document/Application.h"
#include "platform/effects/FXAppServices.h"
#include "platform/trace/HostCallTrace.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

TEST(FXAppServices, FetchedByItsGuidAndOwnedByTheCaller) {
    velor::Application app;
    const GUID id = GUID::Parse(IFXAppServices::ServiceId);
    ASSERT_FALSE(id.IsEmpty());
    EXPECT_TRUE(app.QueryService(id));
    // The parser also accepts the braced form.
    EXPECT_TRUE(app.QueryService(GUID::Parse(L"{cdd61be5-b2dd-b4b5-44ef-3e682e7acf2a}")));

    VlrUtils::Any first, second;
    ASSERT_TRUE(app.GetService(id, first, second));
    ASSERT_TRUE(first.Is<IFXAppServices*>());
    EXPECT_TRUE(second.IsEmpty());
    // The value holds a plain pointer that the caller must delete, so it is wrapped at once.
    std::unique_ptr<IFXAppServices> services(first.Get<IFXAppServices*>());
    ASSERT_NE(services, nullptr);

    std::vector<std::string> calls;
    velor::trace::SetHostCallSink([&](const std::string& line) { calls.push_back(line); });
    services->AttachCategory(Styles::PropertyKey(L"StackedBitmapEffects"), nullptr, nullptr);
    services->AttachCategory(Styles::PropertyKey(L"Fill"), nullptr, nullptr);
    // The sink refers to the local list, so it is removed before that list goes out of scope.
    velor::trace::SetHostCallSink(nullptr);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"fx attach StackedBitmapEffects", "fx attach Fill"}));
    // The list of attached categories is read through the platform class, hence the cast; the
    // order of attaching is kept.
    auto* platform = dynamic_cast<velor::FXAppServices*>(services.get());
    ASSERT_NE(platform, nullptr);
    EXPECT_EQ(platform->AttachedCategories(),
              (std::vector<Styles::PropertyKey>{Styles::PropertyKey(L"StackedBitmapEffects"),
                                                Styles::PropertyKey(L"Fill")}));

    // Every fetch is a new instance.
    VlrUtils::Any again, unused;
    ASSERT_TRUE(app.GetService(id, again, unused));
    std::unique_ptr<IFXAppServices> other(again.Get<IFXAppServices*>());
    // Both instances are still alive here, so different addresses prove that they are separate
    // objects.
    EXPECT_NE(other.get(), services.get());
}

TEST(FXAppServices, OtherGuidsAreNoService) {
    velor::Application app;
    for (const wchar_t* text :
         {L"", L"cdd61be5-b2dd-b4b5-44ef-3e682e7acf2b", L"00000000-0000-0000-0000-000000000000"}) {
        // The second text differs from the braced id in the test above only in its last digit, so
        // a partial match would be caught.
        const GUID id = GUID::Parse(text);
        EXPECT_FALSE(app.QueryService(id)) << text;
        // Filled beforehand, so that a failed fetch which clears or overwrites either value is
        // noticed.
        VlrUtils::Any first(7), second(8);
        EXPECT_FALSE(app.GetService(id, first, second)) << text;
        EXPECT_EQ(first.Get<int>(), 7);
        EXPECT_EQ(second.Get<int>(), 8);
    }
}

} // namespace
