// Rich-text markup and label layout (shaping runs headless: fonts come from the system).
#include <gtest/gtest.h>

#include <random>

#include "engine/ui/label.h"
#include "engine/ui/rich_text.h"
#include "ui_fixture.h"

using namespace engine;
using uitest::UiFixture;

namespace {

// One run as a table row expects it. The defaults describe unstyled text, so {"plain"} alone means
// no colour, size 0, not bold and no motion; color counts only when hasColor is true.
struct Expected {
    std::string text;
    bool hasColor = false;
    Color color;
    float size = 0;
    bool bold = false;
    TextMotion motion = TextMotion::None;
};

}  // namespace

// Each row parses its markup, then compares the text left after tags are taken out and the style
// of every run in order.
TEST(RichTextParse, Table) {
    // Alpha 80 in #00FF0080 is hexadecimal, 128 of 255, so halfGreen expects about 0.502 and not
    // 0.8.
    const Color red(1, 0, 0, 1), yellow(1, 0.92f, 0.016f, 1), halfGreen(0, 1, 0, 128.0f / 255.0f);
    struct Case {
        const char* markup;
        std::string shown;
        std::vector<Expected> runs;
    };
    // Closing a tag ends only its own property, even when tags cross: after </color> in the red
    // and size 20 row, "b" loses the red but keeps size 20. A rejected opening tag stays in the
    // text while its closing tag still disappears, as the notacolor row shows.
    const Case cases[] = {
        {"plain", "plain", {{"plain"}}},
        {"<color=red>R</color>G", "RG", {{"R", true, red}, {"G"}}},
        {"<color=#00FF0080>x</color>", "x", {{"x", true, halfGreen}}},
        {"<color=\"#FF0000\">q</color>", "q", {{"q", true, red}}},
        {"<size=50>big <color=yellow>Y</color></size> s",
         "big Y s",
         {{"big ", false, {}, 50}, {"Y", true, yellow, 50}, {" s"}}},
        {"<color=red><size=20>a</color>b</size>c",
         "abc",
         {{"a", true, red, 20}, {"b", false, {}, 20}, {"c"}}},
        {"<b>B</b><wave>W</wave><bounce>U</bounce>",
         "BWU",
         {{"B", false, {}, 0, true},
          {"W", false, {}, 0, false, TextMotion::Wave},
          {"U", false, {}, 0, false, TextMotion::Bounce}}},
        {"line<br>two\nthree", "line\ntwo\nthree", {{"line\ntwo\nthree"}}},
        // Left as written: unknown tags, bad values, a '<' that opens nothing.
        {"<i>x</i>", "<i>x</i>", {{"<i>x</i>"}}},
        {"<color=notacolor>x</color>", "<color=notacolor>x", {{"<color=notacolor>x"}}},
        {"<size=abc>x", "<size=abc>x", {{"<size=abc>x"}}},
        {"<size=-3>x", "<size=-3>x", {{"<size=-3>x"}}},
        {"a < b > c", "a < b > c", {{"a < b > c"}}},
        {"<color=red", "<color=red", {{"<color=red"}}},
        {"<<b>x</b>", "<x", {{"<"}, {"x", false, {}, 0, true}}},
        {"</b>stray", "stray", {{"stray"}}},
        {"<b=1>x", "<b=1>x", {{"<b=1>x"}}},
        {"", "", {}},
    };
    for (const Case& c : cases) {
        RichText r = ParseRichText(c.markup);
        EXPECT_EQ(r.text, c.shown) << c.markup;
        // This has to stop the test on a mismatch, because the loop below indexes r.runs by the
        // expected count and would read past the end of a shorter list.
        ASSERT_EQ(r.runs.size(), c.runs.size()) << c.markup;
        for (std::size_t i = 0; i < c.runs.size(); ++i) {
            const TextRun& run = r.runs[i];
            const Expected& e = c.runs[i];
            // start and length are byte offsets into the shown text, not the markup. For
            // "<color=red>R</color>G" the second run starts at 1 with length 1.
            EXPECT_EQ(r.text.substr(run.start, run.length), e.text) << c.markup << " run " << i;
            EXPECT_EQ(run.style.hasColor, e.hasColor) << c.markup << " run " << i;
            if (e.hasColor) {
                EXPECT_NEAR(run.style.color.r, e.color.r, 1e-3f) << c.markup;
                EXPECT_NEAR(run.style.color.g, e.color.g, 1e-3f) << c.markup;
                EXPECT_NEAR(run.style.color.b, e.color.b, 1e-3f) << c.markup;
                EXPECT_NEAR(run.style.color.a, e.color.a, 1e-3f) << c.markup;
            }
            EXPECT_EQ(run.style.size, e.size) << c.markup << " run " << i;
            EXPECT_EQ(run.style.bold, e.bold) << c.markup << " run " << i;
            EXPECT_EQ(run.style.motion, e.motion) << c.markup << " run " << i;
        }
    }
}

TEST(RichTextParse, MalformedMarkupNeverBreaksLabels) {
    UiFixture ui;
    SceneObject* canvas = ui.Canvas();
    RectTransform* rt = ui.Box(canvas, "Label", {0, 0}, {300, 200});
    auto* label = rt->object().AddComponent<Label>();
    // The fixed seed makes the sequence repeatable, so a failing string comes up again on the next
    // run with the same standard library.
    std::mt19937 rng(7);
    // The last three bytes form one UTF-8 character but are picked singly, so the strings can also
    // contain broken sequences.
    const std::string alphabet = "<>=/#colrsizebwav \n\"0123456789AF\xe4\xbc\xa4";
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1), len(0, 40);
    for (int i = 0; i < 1500; ++i) {
        std::string s;
        for (std::size_t n = len(rng); n > 0; --n) s.push_back(alphabet[pick(rng)]);
        RichText r = ParseRichText(s);
        // Parsing may only shorten the text: tags vanish, and <br> turns four bytes into one
        // newline.
        ASSERT_LE(r.text.size(), s.size()) << s;
        std::size_t covered = 0;
        for (const TextRun& run : r.runs) {
            // Each run must start where the previous one ended. With the total checked after the
            // loop, the runs cover the text with no gap or overlap, and empty text passes with
            // none.
            ASSERT_EQ(run.start, covered) << s;
            covered += run.length;
        }
        ASSERT_EQ(covered, r.text.size()) << s;
        // One string in ten, 150 in all, also goes through layout. No result is compared; it only
        // has to finish.
        if (i % 10 == 0) {
            label->text = s;
            label->Rebuild();
            label->characterCount();
        }
    }
}

// Fields are assigned directly and read back with no Rebuild or frame in between, so the getters
// themselves must reflect the latest values.
TEST(LabelLayout, LatinAndCjkBoundsCharacterPositionsAndSizes) {
    UiFixture ui;
    SceneObject* canvas = ui.Canvas();
    RectTransform* rt = ui.Box(canvas, "Label", {0, 0}, {600, 200});
    auto* label = rt->object().AddComponent<Label>();
    label->fontSize = 40;
    label->text = "伤害: {0}";
    // Characters are counted, not bytes: two ideographs, colon, space and three for {0} make 7,
    // though the string holds 11 bytes.
    EXPECT_EQ(label->characterCount(), 7);
    UIRect b = label->renderedBounds();
    EXPECT_GT(b.width, 100);
    // y grows upwards, so text aligned to the top of the 200 high rectangle ends at 200.
    EXPECT_NEAR(b.yMax(), 200, 0.01f) << "top alignment";
    EXPECT_NEAR(label->textLeftEdge(), 0, 0.01f);
    EXPECT_NEAR(label->firstCharacterPosition().x, 0, 2.0f);
    // Ideographs are about one em wide each.
    float cjkAdvance = label->CharacterPosition(1).x - label->CharacterPosition(0).x;
    EXPECT_NEAR(cjkAdvance, 40, 6);
    for (int i = 1; i < 7; ++i)
        EXPECT_GT(label->CharacterPosition(i).x, label->CharacterPosition(i - 1).x) << i;

    label->alignment = TextAnchor::Right;
    label->text = "Score";
    EXPECT_NEAR(label->renderedBounds().xMax(), 600, 0.01f);
    label->alignment = TextAnchor::Center;
    EXPECT_NEAR(label->renderedBounds().center().x, 300, 0.01f);
    EXPECT_NEAR(label->renderedBounds().center().y, 100, 0.01f);

    // A bigger <size> makes its line taller; a line break adds a line; tags do not count as characters.
    label->text = "A";
    float small = label->renderedBounds().height;
    label->text = "<size=80>A</size>";
    // Size 80 doubles the label's 40; asking for 1.7 times leaves room for font metrics.
    EXPECT_GT(label->renderedBounds().height, small * 1.7f);
    EXPECT_EQ(label->characterCount(), 1);
    label->text = "one\ntwo";
    EXPECT_EQ(label->lineCount(), 2);
    label->richText = false;
    label->text = "<b>x</b>";
    // With richText off the tags are ordinary characters: 3 + 1 + 4 = 8.
    EXPECT_EQ(label->characterCount(), 8);

    // Word wrap and auto size keep long text inside the rectangle.
    label->richText = true;
    label->text = "the quick brown fox jumps over the lazy dog again and again";
    label->wordWrap = true;
    EXPECT_GT(label->lineCount(), 1);
    EXPECT_LE(label->renderedBounds().width, 600.5f);
    label->autoSize = true;
    label->fontSizeMin = 8;
    label->fontSizeMax = 120;
    rt->sizeDelta = {300, 60};
    // The text already needed several lines at size 40 in a width of 600, so it cannot fit 300 by
    // 60 unless auto size goes below 40.
    EXPECT_LT(label->shownFontSize(), 40);
    EXPECT_LE(label->renderedBounds().height, 60.5f);
    EXPECT_LE(label->renderedBounds().width, 300.5f);
}
