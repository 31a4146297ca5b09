#include <vector>

#include "sdk_fixture.h"

using namespace engine;

TEST_F(SdkTest, InitFinishesAfterTheDelayAndCallsEachSubscriberOnce) {
    SdkOptions options;
    options.initDelaySeconds = 0.3f;
    Sdk& sdk = MakeSdk(options);
    int early = 0;
    double calledAt = -1;
    sdk.SubscribeOnInitFinished([&](const SdkInitResult& r) {
        EXPECT_TRUE(r.success);
        ++early;
        calledAt = engine.time().unscaledTime;
    });
    Frames(15);  // 0.25 s
    EXPECT_FALSE(sdk.initialized());
    EXPECT_EQ(early, 0);
    ASSERT_TRUE(engine.RunUntil([&] { return sdk.initialized(); }, 60, FRAME));
    EXPECT_EQ(early, 1);
    EXPECT_GE(calledAt, 0.3 - 1e-6);
    EXPECT_LT(calledAt, 0.3 + 2 * FRAME);

    // Late subscribers are called at once, during the call; nothing is called twice later.
    int late = 0;
    sdk.SubscribeOnInitFinished([&](const SdkInitResult&) { ++late; });
    EXPECT_EQ(late, 1);
    Frames(30);
    EXPECT_EQ(early, 1);
    EXPECT_EQ(late, 1);
}

TEST_F(SdkTest, UnsubscribeByTokenRemovesExactlyThatHandler) {
    SdkOptions options;
    options.initDelaySeconds = 0;
    Sdk& sdk = MakeSdk(options);
    std::vector<std::string> calls;
    // Two handlers of the same shape: removal goes by token, not by what the handler looks like.
    auto make = [&](std::string name) {
        return [&calls, name](const SdkInitResult&) { calls.push_back(name); };
    };
    int first = sdk.SubscribeOnInitFinished(make("first"));
    int second = sdk.SubscribeOnInitFinished(make("second"));
    int third = 0;
    // A handler may remove a later one while initialisation is being reported.
    sdk.SubscribeOnInitFinished([&](const SdkInitResult&) {
        calls.push_back("remover");
        sdk.UnsubscribeOnInitFinished(third);
    });
    third = sdk.SubscribeOnInitFinished(make("third"));
    sdk.UnsubscribeOnInitFinished(second);
    EXPECT_NE(first, second);
    Frames(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "remover"}));
    sdk.UnsubscribeOnInitFinished(first);  // already called: harmless
}

TEST_F(SdkTest, ThrowingInitHandlerIsLoggedAndOthersStillRun) {
    SdkOptions options;
    options.initDelaySeconds = 0;
    Sdk& sdk = MakeSdk(options);
    int after = 0;
    sdk.SubscribeOnInitFinished([](const SdkInitResult&) { throw std::runtime_error("boom"); });
    sdk.SubscribeOnInitFinished([&](const SdkInitResult&) { ++after; });
    Frames(2);
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(Log::Contains("boom"));
}
