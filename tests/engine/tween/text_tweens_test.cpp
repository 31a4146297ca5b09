/*
 * Checks text effects that work on visible characters while markup tags and multi-byte characters
 * stay whole. A typewriter and a counter run on the engine and collect what they write, so the
 * tests see both the texts and how often they were written. The counting, cutting and number
 * formatting functions are also called directly on edge cases.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/tween/text_tweens.h"
#include "engine/tween/tweens.h"

namespace engine {
namespace {

TEST(TextTweensTest, TypewriterRevealsRichTextWithoutBreakingTags) {
    Engine engine;
    const std::string text = "<color=#00FF00>Hi</color> <b>you</b>!!";  // 8 visible characters
    std::vector<std::string> shown;
    // Eight visible characters in 1 s make one per step of 0.125, and the ninth step adds no
    // write. Tags that follow the last shown character come along with it, so the space already
    // brings "<b>".
    TypeText(Tweens::Of(engine), nullptr, text, 1.0f, [&](const std::string& s) {
        shown.push_back(s);
    }).SetEase(Ease::Linear);
    engine.Run(9, 0.125f);
    const std::vector<std::string> expected = {
        "<color=#00FF00>H",
        "<color=#00FF00>Hi</color>",
        "<color=#00FF00>Hi</color> <b>",
        "<color=#00FF00>Hi</color> <b>y",
        "<color=#00FF00>Hi</color> <b>yo",
        "<color=#00FF00>Hi</color> <b>you</b>",
        "<color=#00FF00>Hi</color> <b>you</b>!",
        text,
    };
    EXPECT_EQ(shown, expected);
}

TEST(TextTweensTest, RichTextCounting) {
    // length counts visible characters, and prefix is how many of them to keep. Zero characters
    // still yield the leading tag. In the unclosed case "unclosed " gives 9 and "<color=red"
    // another 10, so 19.
    struct Case {
        const char* text;
        std::size_t length;
        std::size_t prefix;
        const char* expected;
    };
    const Case cases[] = {
        {"<size=40>Big</size>", 3, 0, "<size=40>"},
        {"a < b", 5, 3, "a <"},                            // a lone '<' is text
        {"caf\xc3\xa9!", 5, 4, "caf\xc3\xa9"},             // one character, two bytes
        {"<b>unclosed <color=red", 19, 8, "<b>unclosed"},  // no closing '>': text
        {"line\nbreak", 10, 5, "line\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(RichTextLength(c.text), c.length);
        std::string out;
        RichTextPrefix(c.text, c.prefix, out);
        EXPECT_EQ(out, c.expected);
    }
}

TEST(TextTweensTest, CounterWritesFormattedNumbersOnChange) {
    Engine engine;
    std::vector<std::string> writes;
    auto& tweens = Tweens::Of(engine);
    CountTo(
        tweens, nullptr, 0, 12345, 1, [&](const std::string& s) { writes.push_back(s); }, true)
        .SetEase(Ease::Linear);
    engine.Run(4, 0.125f);
    EXPECT_EQ(writes.back(), "6,173");  // 6172.5 rounds up
    engine.Run(4, 0.125f);
    EXPECT_EQ(writes.back(), "12,345");

    // The first counter has finished after its 8 steps and adds nothing more to the list.
    writes.clear();
    CountTo(tweens, nullptr, 0, 2, 1, [&](const std::string& s) {
        writes.push_back(s);
    }).SetEase(Ease::Linear);
    engine.Run(8, 0.125f);
    // The eight steps give 0.25, 0.5 and so on up to 2, which round to 0, 1, 1, 1, 1, 2, 2, 2. A
    // text is written only when it changes, so three writes remain.
    EXPECT_EQ(writes, (std::vector<std::string>{"0", "1", "2"}));

    struct Case {
        int value;
        bool thousands;
        const char* text;
    };
    const Case cases[] = {{0, true, "0"},
                          {999, true, "999"},
                          {1000, true, "1,000"},
                          {-1234567, true, "-1,234,567"},
                          {-1234567, false, "-1234567"}};
    // Shared by all cases, so FormatCount has to replace the old content and not add to it.
    std::string out;
    for (const auto& c : cases) {
        FormatCount(c.value, c.thousands, out);
        EXPECT_EQ(out, c.text);
    }
}

}  // namespace
}  // namespace engine
