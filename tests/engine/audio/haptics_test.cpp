/*
 * Checks what Haptics records about its requests: their order and engine time, how much history it
 * keeps, and what a device backend does with no controller. The first test uses the shared
 * instance from Haptics::Get(), while the others build their own, so their counts start from
 * nothing.
 */
#include <gtest/gtest.h>

#include "engine/audio/haptics.h"
#include "engine/core/engine.h"

using namespace engine;

TEST(HapticsTest, RequestsAreRecordedInOrderWithTheirTime) {
    Log::SetQuiet(true);
    Engine engine;
    Haptics& haptics = Haptics::Get();
    EXPECT_EQ(haptics.backendKind(), HapticsBackendKind::Null);
    haptics.Impact(HapticKind::LightImpact);
    // Three steps of 0.1 s put the next request at 0.3 s. The check on it has a tolerance because
    // 0.1f is not exact.
    engine.Run(3, 0.1f);
    haptics.Impact(HapticKind::MediumImpact);
    haptics.Impact(HapticKind::None);

    auto recent = haptics.Recent();
    ASSERT_EQ(recent.size(), 3u);
    EXPECT_EQ(recent[0].kind, HapticKind::LightImpact);
    EXPECT_EQ(recent[1].kind, HapticKind::MediumImpact);
    EXPECT_EQ(recent[2].kind, HapticKind::None);
    EXPECT_DOUBLE_EQ(recent[0].realTime, 0);
    EXPECT_NEAR(recent[1].realTime, 0.3, 1e-6);
    for (const auto& r : recent) EXPECT_FALSE(r.felt);
    EXPECT_EQ(haptics.requestCount(), 3u);
}

TEST(HapticsTest, HistoryKeepsTheNewestRequests) {
    Haptics haptics;
    const std::size_t total = Haptics::HISTORY_CAPACITY + 6;
    for (std::size_t i = 0; i < total; ++i) haptics.Impact(static_cast<HapticKind>(i % 10));
    auto recent = haptics.Recent();
    ASSERT_EQ(recent.size(), Haptics::HISTORY_CAPACITY);
    // Six requests more than the history holds push out i = 0 to 5, so the oldest one left is i =
    // 6.
    EXPECT_EQ(recent.front().kind, static_cast<HapticKind>(6 % 10));
    EXPECT_EQ(recent.back().kind, static_cast<HapticKind>((total - 1) % 10));
    // The count covers every request made, including those the history has dropped.
    EXPECT_EQ(haptics.requestCount(), total);
    haptics.ClearHistory();
    EXPECT_TRUE(haptics.Recent().empty());
    haptics.Impact(HapticKind::Success);
    ASSERT_EQ(haptics.Recent().size(), 1u);
    EXPECT_EQ(haptics.Recent()[0].kind, HapticKind::Success);
}

TEST(HapticsTest, DeviceBackendWithoutAControllerFeelsNothing) {
    Log::SetQuiet(true);
    Haptics haptics(HapticsBackendKind::Device);
    haptics.Impact(HapticKind::HeavyImpact);
    haptics.Impact(HapticKind::HeavyImpact);
    ASSERT_EQ(haptics.Recent().size(), 2u);
    // No controller here (the test machine has none): requests are kept, nothing is felt.
    EXPECT_FALSE(haptics.Recent()[0].felt);
    EXPECT_EQ(HapticPulseFor(HapticKind::None).milliseconds, 0);
    EXPECT_GT(HapticPulseFor(HapticKind::HeavyImpact).lowMotor,
              HapticPulseFor(HapticKind::LightImpact).lowMotor);
}
