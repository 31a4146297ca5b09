// Floating numbers, headless: their life, rise and fade, following a target, the pool, styles from data.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <cstdlib>
#include <new>
#include <set>
#include <string>

#include "engine/assets/assets.h"
#include "engine/assets/instantiate.h"
#include "engine/assets/registry.h"
#include "engine/assets/template.h"
#include "engine/core/engine.h"
#include "engine/fx/floating_numbers.h"
#include "engine/render/camera.h"
#include "engine/render/world_text.h"

// ---- Heap allocations counted while a test asks (not under the address sanitizer's allocator).
#if defined(__SANITIZE_ADDRESS__)
#define COUNT_ALLOCATIONS 0
#else
#define COUNT_ALLOCATIONS 1
#endif
namespace {
std::atomic<bool> gCounting{false};
std::atomic<long> gAllocations{0};
}  // namespace
#if COUNT_ALLOCATIONS
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    if (gCounting) ++gAllocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (gCounting) ++gAllocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
#endif

using namespace engine;

namespace {

// A component holding styles, as the game's managers do.
struct StyleHolder : Component {
    FloatingNumberStyle dmgText;
    FloatingNumberStyle dmgCritText;
};

}  // namespace

RECOIL_COMPONENT(StyleHolder, "FloatingNumbersTestStyles", t) {
    t.Field("dmgText", &StyleHolder::dmgText);
    t.Field("dmgCritText", &StyleHolder::dmgCritText);
}

namespace {

constexpr float FRAME = 0.05f;

// A number is on screen while its object is active and its text visible.
bool Shown(SceneObject* number) {
    auto* text = number->GetComponent<WorldText>();
    return number->activeInHierarchy() && text && text->visible;
}

class NumbersTest : public ::testing::Test {
protected:
    Engine engine;
    FloatingNumbers& numbers = FloatingNumbers::Of(engine);
    FloatingNumberStyle style;

    void SetUp() override {
        style.color = Color(1, 0.5f, 0, 1);
        style.fontSize = 4;
        style.rise = 2;
        style.lifetime = 1;
        style.fadeDuration = 0.25f;
    }
};

TEST_F(NumbersTest, RisesFadesAndDiesAfterItsLifetime) {
    SceneObject* n = numbers.Spawn(style, {1, 2, 0}, 42);
    ASSERT_NE(n, nullptr);
    auto* text = n->GetComponent<WorldText>();
    EXPECT_EQ(text->text, "42");
    EXPECT_FLOAT_EQ(text->fontSize, 4);
    EXPECT_EQ(n->transform().position(), (Vec3{1, 2, 0}));
    EXPECT_TRUE(Shown(n));

    float lastY = 2;
    for (int i = 1; i < 20; ++i) {  // 0.95 s: still alive, always rising
        engine.Step(FRAME);
        ASSERT_TRUE(Shown(n)) << "frame " << i;
        float y = n->transform().position().y;
        EXPECT_GT(y, lastY);
        lastY = y;
        if (i < 15) {
            EXPECT_FLOAT_EQ(text->color.a, 1) << "frame " << i;  // fades only in the last 0.25 s
        }
    }
    EXPECT_NEAR(lastY, 2 + 2 * (1 - 0.05f * 0.05f), 1e-3f);  // out-quad rise at 0.95 of the life
    EXPECT_NEAR(text->color.a, 0.05f / 0.25f, 1e-3f);
    EXPECT_FLOAT_EQ(text->color.r, 1);
    EXPECT_EQ(numbers.liveCount(), 1);

    engine.Step(FRAME);  // 1.0 s
    EXPECT_FALSE(Shown(n));
    EXPECT_EQ(numbers.liveCount(), 0);

    // Game time: at time scale 0 a number stands still and lives on.
    SceneObject* frozen = numbers.Spawn(style, {0, 0, 0}, "Miss");
    engine.SetTimeScale(0);
    engine.Run(100, FRAME);
    EXPECT_TRUE(Shown(frozen));
    EXPECT_EQ(frozen->transform().position(), (Vec3{0, 0, 0}));
}

TEST_F(NumbersTest, FollowsAMovingTargetUntilItIsGone) {
    SceneObject* target = engine.CreateObject("Enemy");
    target->transform().SetPosition({5, 0, 0});
    style.rise = 0;
    SceneObject* n = numbers.Spawn(style, {5.5f, 1, 0}, 7, target);
    for (int i = 1; i <= 8; ++i) {
        target->transform().SetPosition({5 + i * 0.5f, -0.25f * i, 0});
        engine.Step(FRAME);
        ASSERT_NEAR(
            glm::length(n->transform().position() - (target->transform().position() + Vec3(0.5f, 1, 0))), 0,
            1e-5f)
            << "frame " << i;
    }
    Vec3 last = n->transform().position();
    Destroy(target);
    engine.Step(FRAME);
    engine.Step(FRAME);
    EXPECT_TRUE(Shown(n));  // outlives its target, where the target was last
    EXPECT_EQ(n->transform().position(), last);

    // Without a target it stays at its point.
    SceneObject* still = numbers.Spawn(style, {0, 3, 0}, 1);
    engine.Step(FRAME);
    EXPECT_EQ(still->transform().position(), (Vec3{0, 3, 0}));
}

TEST_F(NumbersTest, NumbersAtOneSpotStackIntoAColumnThatGlidesEvenInSlowMotion) {
    style.rise = 0;
    style.stackSpacing = 0.5f;
    engine.SetTimeScale(0.1f);  // a burst of hits in slow motion: the numbers hardly rise by themselves
    SceneObject* first = numbers.Spawn(style, {0, 0, 0}, 10);
    engine.Step(FRAME);
    SceneObject* second = numbers.Spawn(style, {0.1f, 0.05f, 0}, 20);
    engine.Run(10, FRAME);  // half a real second: the push has glided home, a spacing above the newer
    EXPECT_NEAR(first->transform().position().y, 0.55f, 0.01f);
    EXPECT_NEAR(second->transform().position().y, 0.05f, 1e-4f);

    // Each newer one pushes the column up; the third push ends the oldest with its fade.
    numbers.Spawn(style, {0, 0, 0}, 30);
    numbers.Spawn(style, {0, 0, 0}, 40);
    engine.Run(10, FRAME);
    EXPECT_NEAR(second->transform().position().y, 1.0f, 0.01f);
    auto* firstText = first->GetComponent<WorldText>();
    EXPECT_LT(firstText->color.a, 1);
    engine.SetTimeScale(1);
    engine.Run(6, FRAME);
    EXPECT_FALSE(Shown(first));
    EXPECT_TRUE(Shown(second));

    // Elsewhere, or of a style that does not stack, a number is left alone.
    SceneObject* apart = numbers.Spawn(style, {5, 0, 0}, 1);
    FloatingNumberStyle alone = style;
    alone.stackSpacing = 0;
    SceneObject* lone = numbers.Spawn(alone, {10, 0, 0}, 2);
    numbers.Spawn(style, {10, 0, 0}, 3);
    engine.Run(4, FRAME);
    EXPECT_FLOAT_EQ(apart->transform().position().y, 0);
    EXPECT_FLOAT_EQ(lone->transform().position().y, 0);
}

TEST_F(NumbersTest, RapidFireKeepsAShortColumnAndFadesTheOlderNumbers) {
    // A shot every 0.1 s: each number has risen out of the next one's way, so none is pushed, yet
    // a 1 s life would stand ten of them up the screen.
    style.rise = 3;
    style.stackSpacing = 0.4f;
    std::vector<SceneObject*> shots;
    for (int i = 0; i < 10; ++i) {
        shots.push_back(numbers.Spawn(style, {0, 0, 0}, i));
        engine.Run(2, FRAME);
    }
    // (Ended numbers' objects are taken again by later ones: count each object once.)
    std::set<SceneObject*> solid, fading;
    for (SceneObject* n : shots) {
        if (!Shown(n)) continue;
        (n->GetComponent<WorldText>()->color.a == 1 ? solid : fading).insert(n);
    }
    EXPECT_EQ(solid.size(), static_cast<std::size_t>(FloatingNumberStyle::MAX_COLUMN));
    EXPECT_LE(fading.size(), 3u) << "the older ones on their way out";
    EXPECT_TRUE(solid.count(shots.back()));

    // In slow motion the column's newest crawl, but those that made way still go in real time.
    engine.SetTimeScale(0.1f);
    SceneObject* held = nullptr;
    for (int i = 0; i < 5; ++i) {
        SceneObject* n = numbers.Spawn(style, {0, 0, 0}, i);
        if (i == 0) held = n;
        engine.Run(2, FRAME);
    }
    engine.Run(3, FRAME);  // 0.25 s of real time after its fade began
    EXPECT_FALSE(Shown(held));
    engine.SetTimeScale(1);

    // A number elsewhere is not part of the column.
    SceneObject* apart = numbers.Spawn(style, {5, 0, 0}, 1);
    for (int i = 0; i < 5; ++i) numbers.Spawn(style, {0, 0, 0}, i);
    engine.Step(FRAME);
    EXPECT_EQ(apart->GetComponent<WorldText>()->color.a, 1);
}

TEST_F(NumbersTest, AYoungerNumberRisingFasterPushesTheOneAboveItOn) {
    // Rises ease out, so a number made a moment later climbs faster than the one above it.
    style.rise = 2;
    style.stackSpacing = 0.5f;
    SceneObject* older = numbers.Spawn(style, {0, 0, 0}, 1);
    engine.Run(2, FRAME);
    SceneObject* younger = numbers.Spawn(style, {0, 0, 0}, 2);
    for (int i = 0; i < 12; ++i) {
        engine.Step(FRAME);
        if (i < 2) continue;  // the first push glides in
        EXPECT_GE(older->transform().position().y - younger->transform().position().y, 0.5f - 0.05f)
            << "frame " << i;
    }
}

TEST_F(NumbersTest, CriticalPunchSettlesToNormalSize) {
    style.punchScale = 2;
    style.punchDuration = 0.2f;
    SceneObject* n = numbers.Spawn(style, {0, 0, 0}, 99);
    EXPECT_FLOAT_EQ(n->transform().localScale().x, 2);
    engine.Step(FRAME);
    float early = n->transform().localScale().x;
    EXPECT_LT(early, 2);
    EXPECT_GT(early, 1);
    engine.Run(4, FRAME);
    EXPECT_EQ(n->transform().localScale(), Vec3(1));
    // A normal number reusing this pooled object starts at scale 1.
    engine.Run(20, FRAME);
    style.punchScale = 1;
    SceneObject* normal = numbers.Spawn(style, {0, 0, 0}, 3);
    EXPECT_EQ(normal, n);
    EXPECT_EQ(normal->transform().localScale(), Vec3(1));
}

TEST_F(NumbersTest, FacesTheMainCamera) {
    SceneObject* cam = engine.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    cam->transform().SetEulerAngles({0, 180, 0});
    SceneObject* n = numbers.Spawn(style, {0, 0, 0}, 5);
    EXPECT_LT(AngleBetween(n->transform().rotation(), cam->transform().rotation()), 1e-3f);
    cam->transform().SetEulerAngles({10, 170, 0});
    engine.Step(FRAME);
    EXPECT_LT(AngleBetween(n->transform().rotation(), cam->transform().rotation()), 1e-3f);
}

TEST_F(NumbersTest, IsDrawnTowardTheCameraWhenTheStyleAsks) {
    // The level camera: on the +z side looking along -z.
    SceneObject* cam = engine.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>()->orthographic = true;
    cam->transform().SetPosition({0, 0, 20});
    cam->transform().SetEulerAngles({0, 180, 0});
    SceneObject* target = engine.CreateObject("Target");
    target->transform().SetPosition({1, 2, 0});
    style.rise = 0;
    SceneObject* flat = numbers.Spawn(style, {1, 2, 0}, 1);
    EXPECT_NEAR(flat->transform().position().z, 0, 1e-5f) << "by default at its point";
    style.towardCamera = 2.5f;
    SceneObject* lifted = numbers.Spawn(style, {1, 2, 0}, 2, target);
    EXPECT_NEAR(lifted->transform().position().z, 2.5f, 1e-4f);
    target->transform().SetPosition({3, 2, 0});
    engine.Step(FRAME);
    EXPECT_NEAR(lifted->transform().position().x, 3, 1e-4f) << "it still rides with its target";
    EXPECT_NEAR(lifted->transform().position().z, 2.5f, 1e-4f);
}

TEST_F(NumbersTest, PoolIsReusedBoundedAndAllocationFreeOnceWarm) {
    numbers.Warm(8);
    EXPECT_EQ(numbers.pooledCount(), 8);
    SceneObject* target = engine.CreateObject("Target");

    // Steady play: a few numbers a frame, some following, spawning and dying over and over.
    auto play = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            target->transform().SetPosition({i * 0.1f, 0, 0});
            if (i % 3 == 0) numbers.Spawn(style, {0, 1, 0}, 100 + i, target);
            if (i % 4 == 0) numbers.Spawn(style, {2, 1, 0}, "Crit!");
            engine.Step(FRAME);
        }
    };
    play(60);  // grows the pool to what is alive at once, and warms the engine's own lists
    int pooled = numbers.pooledCount();
    EXPECT_GE(pooled, numbers.liveCount());
    EXPECT_LT(pooled, 16);  // about 12 alive at once (7 + 5 over a 1 s life)
    std::size_t objects = engine.objectCount();
    if (COUNT_ALLOCATIONS) {
        gAllocations = 0;
        gCounting = true;
    }
    play(100);
    gCounting = false;
    EXPECT_EQ(gAllocations.load(), 0);
    EXPECT_EQ(numbers.pooledCount(), pooled);
    EXPECT_EQ(engine.objectCount(), objects);

    // Never more than MAX_NUMBERS: the oldest make way, the newest are what is shown.
    numbers.Clear();
    const int max = FloatingNumbers::MAX_NUMBERS;
    for (int i = 0; i < max * 2 + 5; ++i) numbers.Spawn(style, {0, 0, 0}, i);
    EXPECT_EQ(numbers.pooledCount(), max);
    EXPECT_EQ(numbers.liveCount(), max);
    std::set<std::string> shown, expected;
    for (int i = max + 5; i < max * 2 + 5; ++i) expected.insert(std::to_string(i));
    SceneObject* root = engine.FindByName("FloatingNumbers");
    ASSERT_NE(root, nullptr);
    for (Transform* child : root->transform().children()) {
        if (Shown(&child->object())) shown.insert(child->object().GetComponent<WorldText>()->text);
    }
    EXPECT_EQ(shown, expected);

    numbers.Clear();
    EXPECT_EQ(numbers.liveCount(), 0);
    for (Transform* child : root->transform().children()) EXPECT_FALSE(Shown(&child->object()));
}

TEST_F(NumbersTest, PoolSurvivesScenesAndRecoversFromDestroyedObjects) {
    engine.RegisterScene(0, "A", [](Engine& e) { e.CreateObject("Level"); });
    engine.RegisterScene(1, "B", [](Engine& e) { e.CreateObject("Level"); });
    engine.LoadSceneNow(0);
    SceneObject* n = numbers.Spawn(style, {0, 0, 0}, 1);
    Ref<SceneObject> kept = n;
    engine.LoadSceneNow(1);
    engine.Step(FRAME);
    EXPECT_TRUE(kept.alive());
    EXPECT_EQ(numbers.liveCount(), 1);

    // Someone destroys a live number and then the whole pool: spawning still works.
    Destroy(n);
    engine.Step(FRAME);
    EXPECT_EQ(numbers.liveCount(), 0);
    Destroy(engine.FindByName("FloatingNumbers"));
    engine.Step(FRAME);
    SceneObject* again = numbers.Spawn(style, {1, 1, 1}, 2);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(Shown(again));
    EXPECT_EQ(numbers.liveCount(), 1);
}

TEST_F(NumbersTest, StylesLoadFromTemplatesAndSpawnThroughTheRecord) {
    auto& assets = engine.Get<Assets>();
    nlohmann::json doc = {
        {"name", "Manager"},
        {"components",
         {{{"type", "FloatingNumbersTestStyles"},
           {"fields",
            {{"dmgText", {{"color", "#FFFFFF"}, {"fontSize", 3}, {"rise", 1.5}, {"lifetime", 0.8}}},
             {"dmgCritText",
              {{"color", {1, 0, 0}},
               {"fontSize", 5},
               {"punchScale", 1.8},
               {"punchDuration", 0.3},
               {"shadowColor", "#00000080"},
               {"shadowOffset", {0.05, -0.02}}}}}}}}}};
    auto tmpl = Template::Parse(doc, "Manager", "Manager.json", assets);
    SceneObject* manager = Instantiate(*tmpl);
    auto* styles = manager->GetComponent<StyleHolder>();
    ASSERT_NE(styles, nullptr);
    EXPECT_FLOAT_EQ(styles->dmgText.rise, 1.5f);
    EXPECT_FLOAT_EQ(styles->dmgText.lifetime, 0.8f);
    EXPECT_EQ(styles->dmgCritText.color, (Color{1, 0, 0, 1}));
    EXPECT_FLOAT_EQ(styles->dmgCritText.punchScale, 1.8f);
    // The text takes the style's drop shadow; the normal style has none.
    auto* shadowed = numbers.Spawn(styles->dmgCritText, {0, 0, 0}, 1)->GetComponent<WorldText>();
    EXPECT_NEAR(shadowed->shadowColor.a, 0.5f, 0.01f);
    EXPECT_EQ(shadowed->shadowOffset, Vec2(0.05f, -0.02f));
    EXPECT_EQ(numbers.Spawn(styles->dmgText, {0, 0, 0}, 1)->GetComponent<WorldText>()->shadowColor.a, 0);
    numbers.Clear();

    styles->dmgCritText.Spawn({0, 0, 0}, 250);
    EXPECT_EQ(numbers.liveCount(), 1);
    engine.Run(16, FRAME);  // 0.8 s: the normal style would be gone, the critical (1 s) is not
    EXPECT_EQ(numbers.liveCount(), 1);

    // A style that cannot live is refused politely: it ends at the next update.
    FloatingNumberStyle broken;
    broken.lifetime = -1;
    SceneObject* n = numbers.Spawn(broken, {0, 0, 0}, 1);
    engine.Step(FRAME);
    EXPECT_FALSE(Shown(n));
}

}  // namespace
