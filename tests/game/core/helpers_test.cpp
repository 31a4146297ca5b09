/*
 * Checks the small static helpers for rounding, colour, shuffling, text search, number formatting
 * and object lookup, mostly through tables of inputs and expected results. The helpers are called
 * directly, and an engine is built just for the object lookup. Two tests touch state outside
 * themselves: the random seed, set before shuffling, and the current number format, which is put
 * back at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/loc/number_format.h"
#include "game/core/pelko_extensions.h"
#include "game/core/transform_extensions.h"

using namespace game;

namespace {

TEST(PelkoExtensionsTest, RoundToNearestHalvesToEven) {
    struct Case {
        float value;
        int multiple;
        int expected;
    };
    // The quotient is rounded, then multiplied back: 125 / 50 is 2.5, which goes to the even 2 and
    // gives 100, while 175 / 50 is 3.5 and goes to 4, giving 200. A multiple of 0 must not divide;
    // 7.5 is then rounded to a whole number, 8.
    const Case cases[] = {
        {125, 50, 100},   {175, 50, 200}, {174.9f, 50, 150}, {-75, 50, -100}, {-25, 50, 0},
        {1049, 50, 1050}, {15, 10, 20},   {25, 10, 20},      {0, 50, 0},      {7.5f, 0, 8},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PelkoExtensions::RoundToNearest(c.value, c.multiple), c.expected)
            << c.value << " / " << c.multiple;
    }
}

TEST(PelkoExtensionsTest, DarkerMovesTowardOpaqueBlack) {
    struct Case {
        engine::Color in;
        float amount;
        engine::Color out;
    };
    // Alpha moves as well, toward 1, so the fully transparent second colour ends opaque.
    const Case cases[] = {
        {{1, 1, 1, 1}, 0.25f, {0.75f, 0.75f, 0.75f, 1}},
        {{0.2f, 0.4f, 0.8f, 0}, 1.0f, {0, 0, 0, 1}},
        {{1, 0.5f, 0, 0.5f}, 2.0f, {0, 0, 0, 1}},         // amount clamped to 1
        {{1, 0.5f, 0, 0.5f}, -1.0f, {1, 0.5f, 0, 0.5f}},  // and to 0
    };
    for (const auto& c : cases) {
        engine::Color d = PelkoExtensions::Darker(c.in, c.amount);
        EXPECT_FLOAT_EQ(d.r, c.out.r);
        EXPECT_FLOAT_EQ(d.g, c.out.g);
        EXPECT_FLOAT_EQ(d.b, c.out.b);
        EXPECT_FLOAT_EQ(d.a, c.out.a);
    }
}

TEST(PelkoExtensionsTest, ShuffleKeepsItsElements) {
    // A fixed seed keeps the order repeatable, so the check that 30 elements changed places cannot
    // fail by chance on some runs.
    engine::Random::Seed(3);
    std::vector<int> empty;
    PelkoExtensions::Shuffle(empty);
    EXPECT_TRUE(empty.empty());
    std::vector<int> one{5};
    PelkoExtensions::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{5});
    std::vector<int> many;
    for (int i = 0; i < 30; ++i) many.push_back(i);
    std::vector<int> shuffled = many;
    PelkoExtensions::Shuffle(shuffled);
    EXPECT_NE(shuffled, many);
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, many);
}

TEST(PelkoExtensionsTest, ContainsCaseInsensitive) {
    EXPECT_FALSE(PelkoExtensions::ContainsCaseInsensitive(nullptr, "x"));
    EXPECT_TRUE(PelkoExtensions::ContainsCaseInsensitive("BlueIce", "ice"));
    EXPECT_TRUE(PelkoExtensions::ContainsCaseInsensitive("BlueIce", "BLUE"));
    EXPECT_FALSE(PelkoExtensions::ContainsCaseInsensitive("BlueIce", "fire"));
    EXPECT_TRUE(PelkoExtensions::ContainsCaseInsensitive("", ""));
    EXPECT_TRUE(PelkoExtensions::ContainsCaseInsensitive("Glace Été", "ÉTÉ"));  // beyond ASCII
}

TEST(TransformExtensionsTest, FormattedText) {
    struct Case {
        float value;
        int decimals;
        const char* expected;
    };
    // Whole values get neither grouping nor decimals, so 1000 stays plain while 1000.5 gains its
    // comma. 2.25 at one decimal reads 2.3, not the 2.2 of half to even.
    const Case cases[] = {
        {12, 2, "12"},    {1000, 1, "1000"}, {1234567, 0, "1234567"}, {1000.5f, 1, "1,000.5"},
        {-2.5f, 1, "-2"}, {2.25f, 1, "2.3"}, {0.5f, 0, "1"},          {12345.75f, 2, "12,345.75"},
    };
    engine::NumberFormat::SetCurrent(engine::NumberFormat::Invariant());
    for (const auto& c : cases) {
        EXPECT_EQ(TransformExtensions::FormattedText(c.value, c.decimals), c.expected) << c.value;
    }
    // In the player's culture; whole values stay plain in every culture.
    engine::NumberFormat::SetCurrent({",", "."});
    EXPECT_EQ(TransformExtensions::FormattedText(1000.5f, 1), "1.000,5");
    EXPECT_EQ(TransformExtensions::FormattedText(2.5f, 1), "2,5");
    EXPECT_EQ(TransformExtensions::FormattedText(1000, 1), "1000");
    // The format outlives this test, so later ones would otherwise print with swapped separators.
    engine::NumberFormat::ResetCurrent();
}

// The search goes depth first: the target below "first" wins over the one directly under the root,
// although that one is nearer. The starting object itself is not a match.
TEST(TransformExtensionsTest, FindObjectWithNamePrefersTheFirstSubtree) {
    engine::Engine engine;
    auto* root = engine.CreateObject("root");
    auto* first = engine.CreateObject("first", root);
    auto* grandchild = engine.CreateObject("target", first);
    engine.CreateObject("target", root);
    EXPECT_EQ(TransformExtensions::FindObjectWithName(root->transform(), "target"), grandchild);
    EXPECT_EQ(TransformExtensions::FindObjectWithName(root->transform(), "root"), nullptr);
    EXPECT_EQ(TransformExtensions::FindObjectWithName(root->transform(), "none"), nullptr);
}

}  // namespace
