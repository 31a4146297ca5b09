/*
 * Turns marked-up text into plain text plus runs, which are byte ranges of that text with one
 * style each. The parser scans from one '<' to the next, keeps a list of open tags and recomputes
 * the current style whenever that list changes. Text is added through a single helper that extends
 * or starts a run, so the runs cover the output in order without gaps. Whatever is not a
 * recognised, well-formed tag is kept as visible text.
 */
#include "engine/ui/rich_text.h"

#include <cctype>
#include <cstdlib>
#include <string>

namespace engine {
namespace {

struct Named {
    const char* name;
    Color color;
};
// Names must be lower case, since the lookup lowers the requested name and then compares exactly.
constexpr Named NAMED_COLORS[] = {
    {"black", {0, 0, 0, 1}},
    {"blue", {0, 0, 1, 1}},
    {"brown", {0.65f, 0.16f, 0.16f, 1}},
    {"cyan", {0, 1, 1, 1}},
    {"darkblue", {0, 0, 0.63f, 1}},
    {"gray", {0.5f, 0.5f, 0.5f, 1}},
    {"green", {0, 1, 0, 1}},
    {"grey", {0.5f, 0.5f, 0.5f, 1}},
    {"lightblue", {0.68f, 0.85f, 0.9f, 1}},
    {"lime", {0, 1, 0, 1}},
    {"magenta", {1, 0, 1, 1}},
    {"maroon", {0.5f, 0, 0, 1}},
    {"navy", {0, 0, 0.5f, 1}},
    {"olive", {0.5f, 0.5f, 0, 1}},
    {"orange", {1, 0.65f, 0, 1}},
    {"purple", {0.63f, 0.13f, 0.94f, 1}},
    {"red", {1, 0, 0, 1}},
    {"silver", {0.75f, 0.75f, 0.75f, 1}},
    {"teal", {0, 0.5f, 0.5f, 1}},
    {"white", {1, 1, 1, 1}},
    {"yellow", {1, 0.92f, 0.016f, 1}},
};

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which bytes of UTF-8 text can be where char is signed.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Quotes around a tag value are allowed: <color="#FF0000">.
std::string_view Unquote(std::string_view s) {
    s = Trim(s);
    // The length test keeps a lone quote from counting as both the opening and the closing one.
    // Blanks inside the quotes stay.
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
        s = s.substr(1, s.size() - 2);
    return s;
}

// Accepts "24" and "24px" but not "24pt", and leaves `out` alone on failure. The copy into a
// string supplies the terminator that strtof needs.
bool ParseSize(std::string_view v, float& out) {
    std::string text(Unquote(v));
    if (text.size() > 2 && Lower(text.substr(text.size() - 2)) == "px") text.resize(text.size() - 2);
    if (text.empty() || text.size() > 16) return false;
    char* end = nullptr;
    float f = std::strtof(text.c_str(), &end);
    // The whole text must be consumed. Writing !(f > 0) also rejects NaN, and the upper limit
    // rejects infinity.
    if (end != text.c_str() + text.size() || !(f > 0) || f > 1000) return false;
    out = f;
    return true;
}

enum class TagName { Color, Size, Bold, Wave, Bounce };

// Matches the whole name without trimming, so "color " is unknown. Both spellings of colour give
// one tag, so either closes the other.
bool NameOf(std::string_view name, TagName& out) {
    std::string n = Lower(name);
    if (n == "color" || n == "colour")
        out = TagName::Color;
    else if (n == "size")
        out = TagName::Size;
    else if (n == "b")
        out = TagName::Bold;
    else if (n == "wave")
        out = TagName::Wave;
    else if (n == "bounce")
        out = TagName::Bounce;
    else
        return false;
    return true;
}

}  // namespace

bool NamedTextColor(std::string_view name, Color& out) {
    std::string n = Lower(name);
    for (const Named& c : NAMED_COLORS) {
        if (n == c.name) {
            out = c.color;
            return true;
        }
    }
    return false;
}

RichText PlainText(std::string_view text) {
    RichText out;
    out.text = std::string(text);
    // Empty text gets no run at all rather than one of length zero.
    if (!text.empty()) out.runs.push_back({0, text.size(), {}});
    return out;
}

RichText ParseRichText(std::string_view markup) {
    RichText out;
    // Open tags in order; the style is the base with each open tag applied in turn, so closing one
    // out of order leaves the effect of the others.
    struct Open {
        TagName name;
        Color color;
        float size = 0;
    };
    std::vector<Open> stack;
    TextStyle style;
    // Starts from the default style each time, so of two open tags that set the same thing the
    // later wins: in <color=red><color=blue>a</color>b, "b" is red again.
    auto restyle = [&] {
        style = TextStyle{};
        for (const Open& o : stack) {
            switch (o.name) {
                case TagName::Color:
                    style.hasColor = true;
                    style.color = o.color;
                    break;
                case TagName::Size:
                    style.size = o.size;
                    break;
                case TagName::Bold:
                    style.bold = true;
                    break;
                // Wave and bounce share one field, so the one opened last decides the motion.
                case TagName::Wave:
                    style.motion = TextMotion::Wave;
                    break;
                case TagName::Bounce:
                    style.motion = TextMotion::Bounce;
                    break;
            }
        }
    };
    auto append = [&](std::string_view piece) {
        if (piece.empty()) return;
        // Adjacent pieces of equal style become one run: "a<b></b>b" yields a single run of length
        // 2.
        if (!out.runs.empty() && out.runs.back().style == style &&
            out.runs.back().start + out.runs.back().length == out.text.size()) {
            out.runs.back().length += piece.size();
        } else {
            // The run must be added before the text grows, because the current length is its
            // start.
            out.runs.push_back({out.text.size(), piece.size(), style});
        }
        out.text.append(piece);
    };

    std::size_t i = 0;
    while (i < markup.size()) {
        std::size_t lt = markup.find('<', i);
        if (lt == std::string_view::npos) {
            append(markup.substr(i));
            break;
        }
        append(markup.substr(i, lt - i));
        std::size_t gt = markup.find('>', lt + 1);
        std::size_t nextLt = markup.find('<', lt + 1);
        // In "a < b <b>c</b>" another '<' comes before the first '>', so the first one is plain
        // text and scanning resumes right behind it, in time to find the real tag.
        if (gt == std::string_view::npos || (nextLt != std::string_view::npos && nextLt < gt)) {
            // Not a tag: the '<' is text.
            append(markup.substr(lt, 1));
            i = lt + 1;
            continue;
        }
        std::string_view body = markup.substr(lt + 1, gt - lt - 1);
        std::string_view whole = markup.substr(lt, gt - lt + 1);
        i = gt + 1;
        bool closing = !body.empty() && body.front() == '/';
        if (closing) body.remove_prefix(1);
        std::size_t eq = body.find('=');
        bool hasValue = eq != std::string_view::npos;
        std::string_view name = hasValue ? body.substr(0, eq) : body;
        std::string_view value = hasValue ? body.substr(eq + 1) : std::string_view{};
        // A line break takes the current style and opens nothing, so it never enters the stack.
        if (!closing && !hasValue && Lower(name) == "br") {
            append("\n");
            continue;
        }
        TagName tag;
        // Unknown names, and closing tags with a value such as </color=red>, are shown as written,
        // brackets included.
        if (!NameOf(name, tag) || (closing && hasValue)) {
            append(whole);
            continue;
        }
        if (closing) {
            // Ends the latest open tag of this name; one that was never opened is dropped.
            for (std::size_t k = stack.size(); k-- > 0;) {
                // Searching from the end closes the innermost tag of this name, even if tags of
                // other names were opened after it.
                if (stack[k].name == tag) {
                    stack.erase(stack.begin() + static_cast<std::ptrdiff_t>(k));
                    break;
                }
            }
            restyle();
            continue;
        }
        // The white and the zero size are only fillers: restyle() reads just the field that
        // belongs to the tag's name.
        Open open{tag, Color::White(), 0};
        bool ok = true;
        switch (tag) {
            case TagName::Color: {
                std::string v(Unquote(value));
                if (!hasValue)
                    ok = false;
                else if (!v.empty() && v[0] == '#')
                    ok = ParseHtmlColor(v.c_str(), open.color);
                else
                    ok = NamedTextColor(v, open.color);
                break;
            }
            case TagName::Size:
                ok = hasValue && ParseSize(value, open.size);
                break;
            case TagName::Bold:
            case TagName::Wave:
            case TagName::Bounce:
                // These tags take no value, so <b=1> is shown as text.
                ok = !hasValue;
                break;
        }
        // A rejected tag is not pushed, so its closing tag has nothing of its own to end:
        // <color=foo>x</color> alone shows "<color=foo>x".
        if (!ok) {
            append(whole);
            continue;
        }
        stack.push_back(open);
        restyle();
    }
    // Tags still open here need no closing; their style simply ran to the end of the text.
    return out;
}

}  // namespace engine
