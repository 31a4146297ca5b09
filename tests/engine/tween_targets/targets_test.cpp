// The tween adapters of materials, UI widgets, render components, virtual cameras and audio sources, on one
// table: each case makes its component, starts a linear one-second tween and says how to read the tweened
// value.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/world_text.h"
#include "engine/tween/targets/audio_tweens.h"
#include "engine/tween/targets/material_tweens.h"
#include "engine/tween/targets/render_tweens.h"
#include "engine/tween/targets/ui_tweens.h"
#include "engine/tween/targets/vcam_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_image.h"
#include "engine/vcam/virtual_camera.h"

namespace engine {
namespace {

// An eighth of a second is exact in binary floating point, so eight frames add up to exactly 1 s.
// A one-second tween is therefore due on the eighth frame, not one frame early or late through
// rounding.
constexpr float FRAME = 0.125f;
// Counted in frames, not seconds: 4 frames of 0.125 s make 0.5 s. It goes in as the frame count of
// Engine::Run, so changing FRAME means changing this as well.
constexpr int HALF_SECOND = 4;

// A started tween and how to see what it drives.
struct Probe {
    SceneObject* object = nullptr;  // owns the tween's target
    // Use this only before frames run. A tween's object goes back to a pool when the tween
    // completes and may then serve another tween, so the tests copy it into a TweenHandle first
    // and ask the handle afterwards.
    Tween* tween = nullptr;
    // Reads the live value through a raw component pointer, so it must not be called once the
    // object is destroyed.
    std::function<Vec4()> read;
    // Values that use fewer than four channels leave the rest at 0 here and in `read`, so the same
    // four-channel comparison fits them too.
    Vec4 start{0}, end{0};
};

// `make` builds the scene object and the tween only when it is called, which lets one table serve
// several tests, each with its own engine.
struct Case {
    const char* name;
    std::function<Probe(Engine&)> make;
};

// The V overloads widen a colour, a number or a 2D vector to Vec4, padding with zeros, so that one
// Probe type and one comparison cover the different kinds of value.
Vec4 V(Color c) {
    return {c.r, c.g, c.b, c.a};
}
Vec4 V(float x) {
    return {x, 0, 0, 0};
}
Vec4 V(Vec2 v) {
    return {v.x, v.y, 0, 0};
}

// Each call returns a new material, so two slots filled by two calls share nothing. The values set
// here are the start values that the material cases expect; change them together.
std::shared_ptr<const Material> ToonMaterial() {
    auto m = std::make_shared<Material>("Toon");
    m->name = "Skin";
    m->SetColor("_BaseColor", {0, 0, 0, 1});
    m->SetColor("_OutlineColor", {0.2f, 0.2f, 0.2f, 1});
    m->SetFloat("_TextureImpact", 0);
    // No offset or tiling is set for this map. The two texture cases rely on the defaults, offset
    // {0, 0} and tiling {1, 1}.
    m->SetTexture("_BaseMap", nullptr);
    return m;
}

// Sets the material as a shared one. Tweening it changes what this renderer draws but not the
// asset passed in, which MaterialTweenTintsOnlyItsOwnRenderer checks.
MeshRenderer* MakeRenderer(Engine& engine, std::shared_ptr<const Material> material,
                           const char* name = "Body") {
    auto* r = engine.CreateObject(name)->AddComponent<MeshRenderer>();
    r->SetSharedMaterial(std::move(material));
    return r;
}

template <class C>
C* Make(Engine& engine, const char* name) {
    return engine.CreateObject(name)->AddComponent<C>();
}

// Each tween runs linearly for one second of game time.
Probe Started(Component& c, Tween& t, std::function<Vec4()> read, Vec4 start, Vec4 end) {
    // Without this the default out-quad ease would apply, which is 0.75 of the way at half time,
    // and the midpoint check would fail.
    t.SetEase(Ease::Linear);
    return {&c.object(), &t, std::move(read), start, end};
}

// Built on the first call and kept for the whole run. The table holds only names and functions;
// component pointers are captured when a case's `make` runs, so they belong to the engine of the
// test that called it.
const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"material colour",
         [](Engine& e) {
             MeshRenderer* r = MakeRenderer(e, ToonMaterial());
             // The last argument is the duration in seconds. All four channels move, and half way
             // they should read {0.6, 0.4, 0.2, 0.5}.
             return Started(*r, MaterialColorTo(*r, "_OutlineColor", {1, 0.6f, 0.2f, 0}, 1),
                            [r] { return V(r->material().GetColor("_OutlineColor")); }, {0.2f, 0.2f, 0.2f, 1},
                            {1, 0.6f, 0.2f, 0});
         }},
        {"material alpha",
         [](Engine& e) {
             MeshRenderer* r = MakeRenderer(e, ToonMaterial());
             return Started(*r, MaterialFadeTo(*r, "_BaseColor", 0, 1),
                            [r] { return V(r->material().GetColor("_BaseColor")); }, {0, 0, 0, 1},
                            {0, 0, 0, 0});
         }},
        {"material float",
         [](Engine& e) {
             MeshRenderer* r = MakeRenderer(e, ToonMaterial());
             // Of the two ones, the first is the end value and the second the duration.
             return Started(
                 *r, MaterialFloatTo(*r, "_TextureImpact", 1, 1),
                 [r] { return V(r->material().GetFloat("_TextureImpact")); }, V(0.0f), V(1.0f));
         }},
        {"material texture offset",
         [](Engine& e) {
             MeshRenderer* r = MakeRenderer(e, ToonMaterial());
             return Started(
                 *r, MaterialOffsetTo(*r, "_BaseMap", {1, -2}, 1),
                 [r] { return V(r->material().GetTextureOffset("_BaseMap")); }, V(Vec2{0, 0}),
                 V(Vec2{1, -2}));
         }},
        {"material texture tiling",
         [](Engine& e) {
             MeshRenderer* r = MakeRenderer(e, ToonMaterial());
             return Started(
                 *r, MaterialTilingTo(*r, "_BaseMap", {3, 5}, 1),
                 [r] { return V(r->material().GetTextureScale("_BaseMap")); }, V(Vec2{1, 1}), V(Vec2{3, 5}));
         }},
        {"material colour of slot 1",
         [](Engine& e) {
             auto* r = e.CreateObject("Gun")->AddComponent<MeshRenderer>();
             r->SetSharedMaterials({ToonMaterial(), ToonMaterial()});
             // The final 1 is the slot index, after the duration. The value is read back from slot
             // 1, so a tween that wrote to slot 0 instead would leave it black and fail at half
             // time.
             return Started(*r, MaterialColorTo(*r, "_BaseColor", {1, 1, 0, 1}, 1, 1),
                            [r] { return V(r->materials()[1]->GetColor("_BaseColor")); }, {0, 0, 0, 1},
                            {1, 1, 0, 1});
         }},
        {"image colour",
         [](Engine& e) {
             auto* i = Make<UIImage>(e, "Image");
             i->color = {1, 1, 1, 1};
             return Started(*i, ColorTo(*i, {0, 0.5f, 1, 0.5f}, 1), [i] { return V(i->color); }, {1, 1, 1, 1},
                            {0, 0.5f, 1, 0.5f});
         }},
        {"image alpha",
         [](Engine& e) {
             auto* i = Make<UIImage>(e, "Image");
             // Three different colour channels, so a fade that wrote anything but alpha would show
             // up in the comparison.
             i->color = {0.3f, 0.4f, 0.5f, 1};
             return Started(*i, FadeTo(*i, 0, 1), [i] { return V(i->color); }, {0.3f, 0.4f, 0.5f, 1},
                            {0.3f, 0.4f, 0.5f, 0});
         }},
        {"image fill",
         [](Engine& e) {
             auto* i = Make<UIImage>(e, "Bar");
             i->type = ImageType::Filled;
             return Started(
                 *i, FillTo(*i, 0, 1), [i] { return V(i->fillAmount); }, V(1.0f), V(0.0f));
         }},
        {"label colour",
         [](Engine& e) {
             auto* l = Make<Label>(e, "Label");
             l->color = {0, 0, 0, 1};
             return Started(*l, ColorTo(*l, {1, 0, 0.5f, 1}, 1), [l] { return V(l->color); }, {0, 0, 0, 1},
                            {1, 0, 0.5f, 1});
         }},
        {"label alpha",
         [](Engine& e) {
             auto* l = Make<Label>(e, "Label");
             l->color = {1, 1, 1, 0};
             return Started(*l, FadeTo(*l, 1, 1), [l] { return V(l->color); }, {1, 1, 1, 0}, {1, 1, 1, 1});
         }},
        {"anchored position",
         [](Engine& e) {
             auto* r = Make<RectTransform>(e, "Rect");
             r->anchoredPosition = {10, -20};
             return Started(
                 *r, AnchorPosTo(*r, {-30, 60}, 1), [r] { return V(r->anchoredPosition); }, V(Vec2{10, -20}),
                 V(Vec2{-30, 60}));
         }},
        {"anchored y, x left alone",
         [](Engine& e) {
             auto* r = Make<RectTransform>(e, "Rect");
             r->anchoredPosition = {10, -20};
             // The x of 10 stays in the expected values at both ends, and half way the position
             // should be {10, 20}.
             return Started(
                 *r, AnchorPosYTo(*r, 60, 1), [r] { return V(r->anchoredPosition); }, V(Vec2{10, -20}),
                 V(Vec2{10, 60}));
         }},
        {"anchored position along a path",
         [](Engine& e) {
             auto* r = Make<RectTransform>(e, "Rect");
             r->anchoredPosition = {100, 0};
             // The path leaves from the current x of 100, which is not among the waypoints. Its
             // legs are 60 and 140 long, 200 in total, so after 100 units x is 0, the midpoint the
             // shared check expects. If each leg took half the time, x would be 40 there instead.
             return Started(
                 *r, AnchorPathTo(*r, {{40, 0}, {-100, 0}}, 1, PathType::Linear),
                 [r] { return V(r->anchoredPosition); }, V(Vec2{100, 0}), V(Vec2{-100, 0}));
         }},
        {"slider value",
         [](Engine& e) {
             auto* s = Make<Slider>(e, "Slider");
             // The maximum is raised before the value is set, so that the start of 2 and the end
             // of 8 both lie within it.
             s->maxValue = 10;
             s->SetValueWithoutNotify(2);
             return Started(
                 *s, ValueTo(*s, 8, 1), [s] { return V(s->value); }, V(2.0f), V(8.0f));
         }},
        {"sprite colour",
         [](Engine& e) {
             auto* s = Make<SpriteRenderer>(e, "Sprite");
             // No colour is set beforehand: the expected start is the sprite's default, opaque
             // white. The light, volume and pitch cases rely on defaults of 1 in the same way.
             return Started(*s, ColorTo(*s, {0, 0, 0, 0}, 1), [s] { return V(s->color); }, {1, 1, 1, 1},
                            {0, 0, 0, 0});
         }},
        {"sprite alpha",
         [](Engine& e) {
             auto* s = Make<SpriteRenderer>(e, "Sprite");
             s->color = {0.5f, 0.5f, 0.5f, 0};
             return Started(*s, FadeTo(*s, 1, 1), [s] { return V(s->color); }, {0.5f, 0.5f, 0.5f, 0},
                            {0.5f, 0.5f, 0.5f, 1});
         }},
        {"world text colour",
         [](Engine& e) {
             auto* t = Make<WorldText>(e, "Damage");
             t->color = {1, 1, 1, 1};
             return Started(*t, ColorTo(*t, {1, 0.2f, 0, 1}, 1), [t] { return V(t->color); }, {1, 1, 1, 1},
                            {1, 0.2f, 0, 1});
         }},
        {"world text alpha",
         [](Engine& e) {
             auto* t = Make<WorldText>(e, "Status");
             t->color = {0.2f, 0.4f, 0.6f, 1};
             return Started(*t, FadeTo(*t, 0, 1), [t] { return V(t->color); }, {0.2f, 0.4f, 0.6f, 1},
                            {0.2f, 0.4f, 0.6f, 0});
         }},
        {"light colour",
         [](Engine& e) {
             auto* l = Make<Light>(e, "Sun");
             return Started(*l, ColorTo(*l, {1, 0.5f, 0, 1}, 1), [l] { return V(l->color); }, {1, 1, 1, 1},
                            {1, 0.5f, 0, 1});
         }},
        {"light intensity",
         [](Engine& e) {
             auto* l = Make<Light>(e, "Sun");
             return Started(
                 *l, IntensityTo(*l, 3, 1), [l] { return V(l->intensity); }, V(1.0f), V(3.0f));
         }},
        {"camera orthographic size",
         [](Engine& e) {
             auto* c = Make<Camera>(e, "Camera");
             c->orthographic = true;
             c->orthographicSize = 5;
             return Started(
                 *c, OrthoSizeTo(*c, 9, 1), [c] { return V(c->orthographicSize); }, V(5.0f), V(9.0f));
         }},
        {"virtual camera lens size",
         [](Engine& e) {
             auto* v = Make<VirtualCamera>(e, "Default");
             v->orthographicSize = 6;
             return Started(
                 *v, OrthoSizeTo(*v, 5.25f, 1), [v] { return V(v->orthographicSize); }, V(6.0f), V(5.25f));
         }},
        {"line gradient",
         [](Engine& e) {
             auto* l = Make<LineRenderer>(e, "Line");
             l->startColor = {1, 0, 0, 1};
             l->endColor = {0, 0, 1, 0};
             // start red -> green, end blue -> white: watch the start's red and green, the end's blue and
             // alpha
             return Started(*l, GradientTo(*l, {0, 1, 0, 1}, {1, 1, 1, 1}, 1),
                            [l] {
                                // Packs four of the gradient's eight channels into one value. Half
                                // way it should be {0.5, 0.5, 1, 0.5}: red falls, green and alpha
                                // rise, and blue is 1 at both ends.
                                return Vec4{l->startColor.r, l->startColor.g, l->endColor.b, l->endColor.a};
                            },
                            {1, 0, 1, 0}, {0, 1, 1, 1});
         }},
        {"audio volume",
         [](Engine& e) {
             auto* s = Make<AudioSource>(e, "Music");
             return Started(
                 *s, VolumeTo(*s, 0.2f, 1), [s] { return V(s->volume()); }, V(1.0f), V(0.2f));
         }},
        {"audio pitch",
         [](Engine& e) {
             auto* s = Make<AudioSource>(e, "Engine");
             return Started(
                 *s, PitchTo(*s, 2, 1), [s] { return V(s->pitch()); }, V(1.0f), V(2.0f));
         }},
    };
    return cases;
}

// Compares channel by channel with a small absolute tolerance, since values such as 0.2 are not
// exact in binary. A mismatch does not stop the loop, so every differing channel is reported.
void ExpectNear(Vec4 actual, Vec4 expected, const char* when) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-4f) << when << ", channel " << i;
}

class TweenTargetsTest : public ::testing::Test {
protected:
    // The quiet flag is static and outlives the fixture, so the destructor has to switch it back
    // for tests that run later.
    TweenTargetsTest() { Log::SetQuiet(true); }
    ~TweenTargetsTest() override { Log::SetQuiet(false); }
    Engine engine;
};

// The cases share one engine and their objects are not destroyed in between, so every case runs
// with the earlier objects still in the scene.
TEST_F(TweenTargetsTest, EachKindIsHalfWayAtHalfTimeAndEndsAtTheEndValue) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        Probe p = c.make(engine);
        TweenHandle h = *p.tween;
        // Checked before any frame runs: creating a tween must leave the value alone, and the
        // case's stated start must match what the component really holds.
        ExpectNear(p.read(), p.start, "before the first update");
        engine.Run(HALF_SECOND, FRAME);
        ExpectNear(p.read(), (p.start + p.end) * 0.5f, "at 0.5 s");
        EXPECT_TRUE(h.IsActive());
        // These four frames bring the total to 1 s, so the tween both writes its end value and
        // becomes inactive within this call.
        engine.Run(HALF_SECOND, FRAME);
        ExpectNear(p.read(), p.end, "at 1 s");
        EXPECT_FALSE(h.IsActive());
    }
}

TEST_F(TweenTargetsTest, EachKindDiesSilentlyWithItsObject) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        Probe p = c.make(engine);
        int calls = 0;
        // The callbacks refer to `calls` and `p`, which live for one pass of the loop, so the
        // tween has to be gone before the pass ends. Complete and kill always count, while an
        // update counts only once `p.object` is null.
        p.tween->OnComplete([&calls] { ++calls; }).OnKill([&calls] { ++calls; }).OnUpdate([&calls, &p] {
            if (!p.object) ++calls;  // an update after the object went
        });
        TweenHandle h = *p.tween;
        engine.Run(HALF_SECOND, FRAME);
        // Destroy only marks the object; it goes at the end of the next frame. The tween may still
        // update during that frame, which is why `p.object` is cleared after the step and not
        // here.
        Destroy(p.object);
        engine.Step(FRAME);  // destroyed at the end of this frame
        p.object = nullptr;
        // A full second, though less than half of the tween was left. If it had outlived its
        // object, it would reach its end in this time and the complete callback would be counted.
        engine.Run(2 * HALF_SECOND, FRAME);
        EXPECT_FALSE(h.IsActive());
        EXPECT_EQ(calls, 0);
        EXPECT_EQ(Tweens::Of(engine).activeCount(), 0u);
    }
}

TEST_F(TweenTargetsTest, MaterialTweenTintsOnlyItsOwnRenderer) {
    std::shared_ptr<const Material> shared = ToonMaterial();
    MeshRenderer* tinted = MakeRenderer(engine, shared, "Tinted");
    MeshRenderer* sibling = MakeRenderer(engine, shared, "Sibling");
    // The default ease is fine here, because only the end values are checked.
    MaterialColorTo(*tinted, "_BaseColor", {1, 0, 0, 1}, 1);
    MaterialFloatTo(*tinted, "_TextureImpact", 1, 1);
    engine.Run(2 * HALF_SECOND, FRAME);

    EXPECT_EQ(tinted->material().GetColor("_BaseColor"), (Color{1, 0, 0, 1}));
    EXPECT_FLOAT_EQ(tinted->material().GetFloat("_TextureImpact"), 1);
    // Compares addresses, not contents: the renderer must draw the very material that was tweened.
    EXPECT_EQ(tinted->DrawnMaterial(0), &tinted->material());
    // The asset and the sibling drawing it keep their look; the sibling got no copy of its own.
    EXPECT_EQ(shared->GetColor("_BaseColor"), (Color{0, 0, 0, 1}));
    EXPECT_FLOAT_EQ(shared->GetFloat("_TextureImpact"), 0);
    EXPECT_FALSE(sibling->hasOwnMaterial());
    EXPECT_EQ(sibling->DrawnMaterial(0), shared.get());
}

TEST_F(TweenTargetsTest, MaterialSlotsAreTweenedApartAndAMissingSlotUsesTheLast) {
    auto* r = engine.CreateObject("Gun")->AddComponent<MeshRenderer>();
    r->SetSharedMaterials({ToonMaterial(), ToonMaterial()});
    MaterialColorTo(*r, "_BaseColor", {0, 1, 0, 1}, 1, 1).SetEase(Ease::Linear);
    // The last argument asks for slot 7 of a renderer with two. The tween falls back to the last
    // slot, so slot 1 ends at 1 and slot 0 keeps 0.
    MaterialFloatTo(*r, "_TextureImpact", 1, 1, 7).SetEase(Ease::Linear);  // logs an error
    engine.Run(2 * HALF_SECOND, FRAME);
    std::vector<Material*> slots = r->materials();
    // Stops the test here on a wrong count, since the lines below index both slots.
    ASSERT_EQ(slots.size(), 2u);
    EXPECT_EQ(slots[0]->GetColor("_BaseColor"), (Color{0, 0, 0, 1}));
    EXPECT_FLOAT_EQ(slots[0]->GetFloat("_TextureImpact"), 0);
    EXPECT_EQ(slots[1]->GetColor("_BaseColor"), (Color{0, 1, 0, 1}));
    EXPECT_FLOAT_EQ(slots[1]->GetFloat("_TextureImpact"), 1);
}

TEST_F(TweenTargetsTest, RealTimeVolumeGoesOnAtTimeScaleZero) {
    auto* music = Make<AudioSource>(engine, "Music");
    auto* sfx = Make<AudioSource>(engine, "Sfx");
    // Only this tween leaves the game clock. With the time scale at 0, four frames still give it
    // 0.5 s of real time, taking the volume from 1 to 0.5.
    VolumeTo(*music, 0, 1).SetEase(Ease::Linear).SetClock(Clock::Real);
    VolumeTo(*sfx, 0, 1).SetEase(Ease::Linear);
    engine.SetTimeScale(0);
    engine.Run(HALF_SECOND, FRAME);
    EXPECT_NEAR(music->volume(), 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(sfx->volume(), 1);  // game time stands still
    engine.Run(HALF_SECOND, FRAME);
    EXPECT_FLOAT_EQ(music->volume(), 0);
    EXPECT_FLOAT_EQ(sfx->volume(), 1);
}

TEST_F(TweenTargetsTest, GradientFromAndRestartLeaveFromTheLinesColours) {
    auto* l = Make<LineRenderer>(engine, "Line");
    l->startColor = {1, 0, 0, 1};
    l->endColor = {0, 0, 1, 1};
    // From() without a value swaps the ends: the line takes the given colours at once, then runs
    // back to the colours it had. That also leaves it red and blue again for the second half of
    // the test.
    GradientTo(*l, {0, 1, 0, 1}, {1, 1, 1, 1}, 1).SetEase(Ease::Linear).From();
    EXPECT_EQ(l->startColor, (Color{0, 1, 0, 1}));  // jumps to the given colours at once
    EXPECT_EQ(l->endColor, (Color{1, 1, 1, 1}));
    engine.Run(2 * HALF_SECOND, FRAME);
    EXPECT_EQ(l->startColor, (Color{1, 0, 0, 1}));
    EXPECT_EQ(l->endColor, (Color{0, 0, 1, 1}));

    // A restart leaves from the same colours again, not from where the tween had got to.
    TweenHandle h = GradientTo(*l, {0, 1, 0, 1}, {1, 1, 1, 1}, 1).SetEase(Ease::Linear);
    engine.Run(HALF_SECOND, FRAME);
    // Half way, the start colour's red is 0.5. Leaving from red 1 again gives 0.5 after another
    // half second; leaving from the 0.5 reached so far would give 0.25, with green at 0.75.
    h.Restart();
    engine.Run(HALF_SECOND, FRAME);
    EXPECT_NEAR(l->startColor.r, 0.5f, 1e-4f);
    EXPECT_NEAR(l->startColor.g, 0.5f, 1e-4f);
    EXPECT_NEAR(l->endColor.r, 0.5f, 1e-4f);
    engine.Run(HALF_SECOND, FRAME);
    EXPECT_EQ(l->startColor, (Color{0, 1, 0, 1}));
    EXPECT_EQ(l->endColor, (Color{1, 1, 1, 1}));
}

}  // namespace
}  // namespace engine
