#include "engine/fx/floating_numbers.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "engine/assets/registry.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/world_text.h"
#include "engine/tween/ease.h"
#include "engine/ui/canvas.h"

namespace engine {
namespace {

// Wide enough for any short label; the text is centred on the number's point.
constexpr Vec2 TEXT_RECT{20, 5};
// Lifetimes are summed from frame deltas; a tenth of a millisecond of slack ends a 1 s number after
// exactly 20 frames of 0.05 s despite rounding.
constexpr float END_SLACK = 1e-4f;
// Share of the way to its pushed place that a stacked number glides each real second (about 0.1 s).
constexpr float LIFT_RATE = 20;
// Numbers whose points are this many spacings apart sideways or closer share a column (numbers are
// wider than high).
constexpr float COVER_ACROSS = 2.0f;

}  // namespace

void FloatingNumberStyle::Spawn(Vec3 position, int value, const Ref<SceneObject>& follow) const {
    FloatingNumbers::Of(Engine::Current()).Spawn(*this, position, value, follow);
}

void FloatingNumberStyle::Spawn(Vec3 position, std::string_view text, const Ref<SceneObject>& follow) const {
    FloatingNumbers::Of(Engine::Current()).Spawn(*this, position, text, follow);
}

FloatingNumbers& FloatingNumbers::Of(Engine& engine) {
    if (auto* s = engine.FindService<FloatingNumbers>()) return *s;
    return engine.AddService<FloatingNumbers>(engine);
}

FloatingNumbers::~FloatingNumbers() = default;

bool FloatingNumbers::Usable(const Entry& e) {
    return e.object && !e.object->destroyPending() && e.text;
}

SceneObject* FloatingNumbers::Root() {
    if (!root_ || root_->destroyPending()) {
        entries_.clear();  // the pool goes with its old root (shutdown, a tool destroyed it)
        entries_.reserve(MAX_NUMBERS);
        root_ = engine_.CreateObject("FloatingNumbers");
        root_->MarkSurviveSceneLoad();
        // The numbers are drawn with the world-space canvases, after them: a number rising over an
        // enemy's hit-point bar is seen over it, not hidden behind it.
        auto* canvas = root_->AddComponent<Canvas>();
        canvas->renderMode = CanvasMode::WorldSpace;
        canvas->sortingOrder = CANVAS_ORDER;
        canvas->RefreshRoot();
        root_->transform().SetPositionAndRotation(Vec3(0), Quat(1, 0, 0, 0));
        root_->transform().SetLocalScale(Vec3(1));
    }
    return root_.get();
}

void FloatingNumbers::MakeObject(Entry& entry) {
    SceneObject* obj = engine_.CreateObject("FloatingNumber", Root());
    auto* text = obj->AddComponent<WorldText>();
    text->visible = false;
    text->alignment = TextAnchor::Center;
    text->rectSize = TEXT_RECT;
    entry.object = obj;
    entry.text = text;
    entry.live = false;
}

void FloatingNumbers::Warm(int count) {
    Root();
    count = std::min(count, MAX_NUMBERS);
    while (static_cast<int>(entries_.size()) < count) {
        entries_.emplace_back();
        MakeObject(entries_.back());
    }
}

FloatingNumbers::Entry* FloatingNumbers::Take() {
    Root();
    for (Entry& e : entries_) {
        if (!e.live) {
            if (!Usable(e)) MakeObject(e);  // something destroyed a pooled object
            return &e;
        }
    }
    if (static_cast<int>(entries_.size()) < MAX_NUMBERS) {
        entries_.emplace_back();
        MakeObject(entries_.back());
        return &entries_.back();
    }
    // Full: the oldest live number makes way.
    Entry* oldest = &entries_.front();
    for (Entry& e : entries_) {
        if (e.serial < oldest->serial) oldest = &e;
    }
    End(*oldest);
    if (!Usable(*oldest)) MakeObject(*oldest);
    return oldest;
}

SceneObject* FloatingNumbers::Spawn(const FloatingNumberStyle& style, Vec3 position, int value,
                                    const Ref<SceneObject>& follow) {
    char digits[16];
    char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    return Spawn(style, position, std::string_view(digits, static_cast<std::size_t>(end - digits)), follow);
}

SceneObject* FloatingNumbers::Spawn(const FloatingNumberStyle& style, Vec3 position, std::string_view text,
                                    const Ref<SceneObject>& follow) {
    Entry* e = Take();
    e->style = style;
    if (!(e->style.lifetime > 0)) {
        Log::Warning("floating number \"" + std::string(text) + "\": style lifetime " +
                     std::to_string(style.lifetime) + " is not above 0; it ends at the next update");
        e->style.lifetime = 0;
    }
    e->live = true;
    e->age = 0;
    e->lift = e->shownLift = 0;
    e->pushes = 0;
    e->leaving = false;
    e->serial = nextSerial_++;
    e->anchor = position;
    e->follow = follow;
    e->following = follow.alive();
    e->offset = e->following ? position - follow->transform().position() : Vec3(0);

    WorldText& t = *e->text;
    t.text.assign(text.data(), text.size());
    t.font = style.font;
    t.fontSize = style.fontSize;
    t.color = style.color;
    t.sortingOrder = style.sortingOrder;
    t.shadowColor = style.shadowColor;
    t.shadowOffset = style.shadowOffset;
    t.visible = true;
    if (style.stackSpacing > 0) MakeRoom(*e);
    Camera* main = Camera::Main();
    Place(*e, main ? main->transform().rotation() : Quat(1, 0, 0, 0));
    return e->object.get();
}

Vec3 FloatingNumbers::Point(const Entry& e) const {
    const FloatingNumberStyle& s = e.style;
    const float life = s.lifetime > 0 ? std::clamp(e.age / s.lifetime, 0.0f, 1.0f) : 1.0f;
    return e.anchor + Vec3(0, s.rise * EaseValue(Ease::OutQuad, life) + e.shownLift, 0);
}

void FloatingNumbers::MakeRoom(const Entry& newcomer) {
    // The stacking numbers around the newcomer, lowest first (where their pushes will take them).
    const float spacing = newcomer.style.stackSpacing;
    std::array<Entry*, MAX_NUMBERS> around{};
    std::array<float, MAX_NUMBERS> heights{};
    std::size_t count = 0;
    for (Entry& e : entries_) {
        if (&e == &newcomer || !e.live || e.style.stackSpacing <= 0 || !Usable(e)) continue;
        const Vec3 d = Point(e) + Vec3(0, e.lift - e.shownLift, 0) - newcomer.anchor;
        if (std::fabs(d.x) > COVER_ACROSS * spacing || d.y < -spacing) continue;
        std::size_t i = count++;
        for (; i > 0 && heights[i - 1] > d.y; --i) {
            around[i] = around[i - 1];
            heights[i] = heights[i - 1];
        }
        around[i] = &e;
        heights[i] = d.y;
    }
    // Each one covered by the one below it moves up to a spacing above it.
    float floor = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (heights[i] >= floor + spacing) break;  // the rest of the column stands clear
        Entry& e = *around[i];
        e.lift += floor + spacing - heights[i];
        floor += spacing;
        if (++e.pushes >= FloatingNumberStyle::MAX_STACK) FadeNow(e);
    }
    // Rapid fire spreads its numbers up a column by their own rise, with no pushes: past the newest
    // few, the older ones of the column fade out now rather than pile up the screen.
    for (std::size_t i = 0; i < count; ++i) {
        int newer = 0;
        for (std::size_t k = 0; k < count; ++k) newer += around[k]->serial > around[i]->serial ? 1 : 0;
        if (newer >= FloatingNumberStyle::MAX_COLUMN - 1) FadeNow(*around[i]);
    }
}

void FloatingNumbers::FadeNow(Entry& e) {
    e.age = std::max(e.age, e.style.lifetime - e.style.fadeDuration);
    e.leaving = true;
}

void FloatingNumbers::KeepApart() {
    // Numbers of one column rise at their own pace (the younger faster): one that catches up with the
    // one above it pushes that one on, so the column stays readable all its life.
    std::array<Entry*, MAX_NUMBERS> column{};
    std::array<float, MAX_NUMBERS> heights{};
    std::size_t count = 0;
    for (Entry& e : entries_) {
        if (!e.live || e.style.stackSpacing <= 0 || !Usable(e)) continue;
        const float y = Point(e).y + e.lift - e.shownLift;
        std::size_t i = count++;
        for (; i > 0 && (heights[i - 1] > y || (heights[i - 1] == y && column[i - 1]->serial < e.serial));
             --i) {
            column[i] = column[i - 1];
            heights[i] = heights[i - 1];
        }
        column[i] = &e;
        heights[i] = y;
    }
    for (std::size_t k = 1; k < count; ++k) {
        Entry& upper = *column[k];
        for (std::size_t m = 0; m < k; ++m) {
            const Entry& lower = *column[m];
            const float spacing = std::max(upper.style.stackSpacing, lower.style.stackSpacing);
            if (std::fabs(upper.anchor.x - lower.anchor.x) > COVER_ACROSS * spacing) continue;
            const float need = heights[m] + spacing;
            if (heights[k] < need) {
                upper.lift += need - heights[k];
                heights[k] = need;
            }
        }
    }
}

void FloatingNumbers::Place(Entry& e, const Quat& facing) {
    const FloatingNumberStyle& s = e.style;
    if (e.following) {
        if (SceneObject* target = e.follow.get()) {
            e.anchor = target->transform().position() + e.offset;
        } else {
            e.following = false;  // the target is gone: stay where it was last seen
        }
    }
    Vec3 at = Point(e);
    if (s.towardCamera != 0) at -= (facing * Vec3(0, 0, 1)) * s.towardCamera;  // the camera looks along +z

    float scale = 1;
    if (s.punchScale != 1 && s.punchDuration > 0 && e.age < s.punchDuration) {
        scale = s.punchScale + (1 - s.punchScale) * EaseValue(Ease::OutQuad, e.age / s.punchDuration);
    }
    float alpha = 1;
    float left = s.lifetime - e.age;
    if (s.fadeDuration > 0 && left < s.fadeDuration) alpha = std::clamp(left / s.fadeDuration, 0.0f, 1.0f);

    Transform& t = e.object->transform();
    t.SetPositionAndRotation(at, facing);
    t.SetLocalScale(Vec3(scale));
    Color c = s.color;
    c.a *= alpha;
    e.text->color = c;
}

void FloatingNumbers::End(Entry& e) {
    e.live = false;
    e.follow.reset();
    if (WorldText* text = e.text.get()) text->visible = false;
}

void FloatingNumbers::Clear() {
    for (Entry& e : entries_) {
        if (e.live) End(e);
    }
}

int FloatingNumbers::liveCount() const {
    return static_cast<int>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.live && Usable(e); }));
}

int FloatingNumbers::pooledCount() const {
    return static_cast<int>(entries_.size());
}

void FloatingNumbers::OnAfterLateUpdate(Engine& engine) {
    if (!root_) {
        entries_.clear();
        return;
    }
    float dt = engine.time().deltaTime;
    const float glide = std::min(1.0f, engine.time().unscaledDeltaTime * LIFT_RATE);
    KeepApart();
    Camera* main = nullptr;
    bool looked = false;
    for (Entry& e : entries_) {
        if (!e.live) continue;
        if (!Usable(e)) {  // destroyed from outside
            e.live = false;
            continue;
        }
        // One made way for newer numbers: it goes at least as fast as real time, so a slow motion
        // does not hold the column's old numbers on screen.
        e.age += e.leaving ? std::max(dt, engine.time().unscaledDeltaTime) : dt;
        e.shownLift += (e.lift - e.shownLift) * glide;
        if (e.age >= e.style.lifetime - END_SLACK) {
            End(e);
            continue;
        }
        if (!looked) {
            main = Camera::Main();
            looked = true;
        }
        Place(e, main ? main->transform().rotation() : Quat(1, 0, 0, 0));
    }
}

}  // namespace engine

RECOIL_RECORD(engine::FloatingNumberStyle, "FloatingNumberStyle", t) {
    t.Field("color", &engine::FloatingNumberStyle::color);
    t.Field("fontSize", &engine::FloatingNumberStyle::fontSize);
    t.Field("font", &engine::FloatingNumberStyle::font);
    t.Field("rise", &engine::FloatingNumberStyle::rise);
    t.Field("lifetime", &engine::FloatingNumberStyle::lifetime);
    t.Field("fadeDuration", &engine::FloatingNumberStyle::fadeDuration);
    t.Field("punchScale", &engine::FloatingNumberStyle::punchScale);
    t.Field("punchDuration", &engine::FloatingNumberStyle::punchDuration);
    t.Field("sortingOrder", &engine::FloatingNumberStyle::sortingOrder);
    t.Field("towardCamera", &engine::FloatingNumberStyle::towardCamera);
    t.Field("stackSpacing", &engine::FloatingNumberStyle::stackSpacing);
    t.Field("shadowColor", &engine::FloatingNumberStyle::shadowColor);
    t.Field("shadowOffset", &engine::FloatingNumberStyle::shadowOffset);
}
