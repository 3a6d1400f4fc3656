/*
 * Checks event delivery from the shared broadcaster to listeners that register member functions by
 * event name. Raise passes its arguments to the handlers, whose parameter types form the event's
 * signature. The tests cover mismatched arguments, the listener's lifetime, held events, and a
 * subscriber destroyed while an event is being delivered. All of them use one broadcaster, so each
 * must end without leaving a subscription or a hold behind.
 */
#include "host/framework/AppEventListener.h"
#include "host/framework/IAppEventBroadcaster.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class Recorder : public AppEventListener {
public:
    Recorder() : AppEventListener(true) {}
    void SetupAppEventListeners() override {
        // Stops a second setup from adding the same handlers again, which would deliver each event
        // twice.
        if (registrationsMade)
            return;
        AddAppEventHandler(L"Test.Selection", this, &Recorder::OnSelection);
        AddAppEventHandler(L"Test.Units", this, &Recorder::OnUnits);
        registrationsMade = true;
    }
    void OnSelection() { log.push_back(L"selection"); }
    void OnUnits(unsigned a, unsigned b, double scale) {
        // The sum and the scaled value show that all three arguments arrived in place: 1, 2 and
        // 2.5 give "units 3 25".
        log.push_back(L"units " + std::to_wstring(a + b) + L" " + std::to_wstring(int(scale * 10)));
    }
    std::vector<std::wstring> log;
};

auto& Events() {
    return IAppEventBroadcaster::GetInstance();
}

TEST(AppEvents, SubscribedHandlersGetTypedArguments) {
    Recorder recorder;
    recorder.RegisterAppEventListeners();
    recorder.RegisterAppEventListeners(); // once only
    Events().Raise(L"Test.Selection");
    // The u suffixes matter, since the handler takes unsigned values and arguments are not
    // converted.
    Events().Raise(L"Test.Units", 1u, 2u, 2.5);
    EXPECT_EQ(recorder.log, (std::vector<std::wstring>{L"selection", L"units 3 25"}));
    EXPECT_EQ(Events().SignatureOf(L"Test.Units")->size(), 3u);
}

TEST(AppEvents, WrongArgumentsAreReportedNotDelivered) {
    Recorder recorder;
    recorder.RegisterAppEventListeners();
    // A wrong number of arguments and a wrong type are told apart: one argument instead of three
    // is an invalid argument, while three plain ints are a bad cast.
    EXPECT_THROW(Events().Raise(L"Test.Units", 1u), std::invalid_argument);
    EXPECT_THROW(Events().Raise(L"Test.Units", 1, 2, 3), std::bad_cast);
    EXPECT_TRUE(recorder.log.empty());
}

TEST(AppEvents, NothingArrivesBeforeRegistrationOrAfterDestruction) {
    {
        Recorder recorder;
        Events().Raise(L"Test.Selection");
        EXPECT_TRUE(recorder.log.empty());
        recorder.RegisterAppEventListeners();
        recorder.UnregisterAppEventListeners();
        Events().Raise(L"Test.Selection");
        EXPECT_TRUE(recorder.log.empty());
        // Registered again so that the end of the block, and not an explicit call, has to remove
        // the subscription.
        recorder.RegisterAppEventListeners();
    }
    Events().Raise(L"Test.Selection"); // the destroyed recorder is no longer subscribed
    // The signature disappears with the last subscriber, so the optional is empty.
    EXPECT_FALSE(Events().SignatureOf(L"Test.Selection").has_value());
}

TEST(AppEvents, HeldNameKeepsOnePendingEventUntilReleased) {
    Recorder recorder;
    recorder.RegisterAppEventListeners();
    Events().Hold(L"Test.Selection");
    Events().Raise(L"Test.Selection");
    Events().Raise(L"Test.Selection");
    EXPECT_TRUE(recorder.log.empty());
    EXPECT_TRUE(Events().IsPending(L"Test.Selection"));
    // Two raises were made during the hold, but the release delivers just one. Afterwards a raise
    // is delivered at once again.
    Events().Release(L"Test.Selection");
    EXPECT_EQ(recorder.log.size(), 1u);
    EXPECT_FALSE(Events().IsPending(L"Test.Selection"));
    Events().Raise(L"Test.Selection");
    EXPECT_EQ(recorder.log.size(), 2u);
}

TEST(AppEvents, HandlerMayUnsubscribeAnotherDuringDelivery) {
    auto recorder = std::make_unique<Recorder>();
    recorder->RegisterAppEventListeners();
    // Subscribed after the recorder, so it runs second and destroys a listener of the very event
    // being delivered. It refers to the local pointer and must be unsubscribed before the test
    // ends.
    int key = Events().Subscribe(L"Test.Selection",
                                 VlrUtils::Delegate::Of<void()>([&] { recorder.reset(); }));
    // The first subscriber runs, then the second destroys it; nothing runs on a dead object.
    Events().Raise(L"Test.Selection");
    // The second raise must not reach the destroyed recorder; resetting the empty pointer again
    // does nothing.
    Events().Raise(L"Test.Selection");
    Events().Unsubscribe(key);
    EXPECT_EQ(recorder, nullptr);
}

} // namespace
