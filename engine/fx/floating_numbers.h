#pragma once
// Floating numbers: short-lived numbers (damage, coins) or short texts that pop up at a world point,
// rise and fade, optionally riding along with a target object. Each is world text facing the main
// camera. The look comes from a FloatingNumberStyle, a plain record that templates hold (a normal hit,
// a critical hit and a coin style, say), so spawning is one call:
//
//   dmgText.Spawn(hitPoint, damage, enemyHip);   // style held by a component, target optional
//
// The texts come from a pool owned by the FloatingNumbers service (objects under a "FloatingNumbers"
// root that survives scene loads): once it holds as many objects as are ever alive at once, spawning
// and animating allocate nothing. Pooled objects stay active; a number that is not alive has its text
// hidden. At most MAX_NUMBERS are alive; a spawn beyond that reuses the oldest. Everything runs on game
// time, so numbers slow down in slow motion and stand still at time scale 0. The root is a world-space
// canvas drawn after the others, so numbers are seen over the hit-point bars and name tags.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/service.h"

namespace engine {

class Engine;
class SceneObject;
class WorldText;

struct FloatingNumberStyle {
    Color color = Color::White();
    float fontSize = 3;           // world-text font size (one em is fontSize / 10 metres)
    std::string font;             // family name; "" for the default
    float rise = 1;               // metres risen over the lifetime (eased out: fast at first)
    float lifetime = 1;           // seconds of game time from spawn to gone
    float fadeDuration = 0.3f;    // the alpha falls to 0 over this last part of the lifetime
    float punchScale = 1;         // scale at spawn, settling to 1 over punchDuration (> 1 for criticals)
    float punchDuration = 0.25f;  // seconds
    int sortingOrder = 100;       // drawn over the world around it
    // A drop shadow under the text (see WorldText): alpha 0 draws none.
    Color shadowColor{0, 0, 0, 0};
    Vec2 shadowOffset{0.04f, -0.04f};
    // Metres the text is drawn toward the main camera from its point, so that what stands around the
    // point (a wall the hit was next to) does not cover it; an orthographic view shows it at the same spot.
    float towardCamera = 0;
    // Metres between numbers of stacking styles that come up at one spot (a burst of hits, coins picked
    // up together): each new one pushes those it would cover up by this much, so they read as a column
    // instead of a pile; the push glides on real time, so it also shows in slow motion. A number
    // pushed MAX_STACK times fades out at once, and so do those of a column beyond its MAX_COLUMN
    // newest (rapid fire); such a fade runs at least at real speed, even in slow motion. 0: the
    // number stands alone.
    float stackSpacing = 0;
    static constexpr int MAX_STACK = 3;
    static constexpr int MAX_COLUMN = 4;

    // Shows `value` (or `text`) at `position` in the current engine; with a live `follow` target the
    // number keeps its offset from the target while it lives (and stays where it was if the target goes).
    void Spawn(Vec3 position, int value, const Ref<SceneObject>& follow = {}) const;
    void Spawn(Vec3 position, std::string_view text, const Ref<SceneObject>& follow = {}) const;
};

class FloatingNumbers : public Service {
public:
    static constexpr int MAX_NUMBERS = 64;
    static constexpr int CANVAS_ORDER = 100;

    explicit FloatingNumbers(Engine& engine) : engine_(engine) {}
    ~FloatingNumbers() override;
    // The engine's service, added on first use.
    static FloatingNumbers& Of(Engine& engine);

    // Returns the number's object; it belongs to the pool (do not keep or destroy it; it is reused).
    SceneObject* Spawn(const FloatingNumberStyle& style, Vec3 position, int value,
                       const Ref<SceneObject>& follow = {});
    SceneObject* Spawn(const FloatingNumberStyle& style, Vec3 position, std::string_view text,
                       const Ref<SceneObject>& follow = {});
    // Makes sure the pool holds at least `count` objects (at most MAX_NUMBERS), e.g. at level start.
    void Warm(int count);
    // Ends every live number at once.
    void Clear();

    int liveCount() const;
    int pooledCount() const;

    int order() const override { return 10; }  // after the camera rig has posed the camera
    void OnAfterLateUpdate(Engine& engine) override;

private:
    struct Entry {
        Ref<SceneObject> object;
        Ref<WorldText> text;
        Ref<SceneObject> follow;
        bool live = false;
        bool following = false;
        Vec3 anchor{0, 0, 0};  // the point the number rises from (the target's last point plus offset)
        Vec3 offset{0, 0, 0};  // from the target, when following
        float age = 0;
        float lift = 0;       // pushed up by newer numbers at its spot
        float shownLift = 0;  // ... as far as the glide has got
        int pushes = 0;
        bool leaving = false;  // fading out early to make way for newer numbers
        std::uint64_t serial = 0;
        FloatingNumberStyle style;
    };

    SceneObject* Root();
    Entry* Take();
    void MakeObject(Entry& entry);
    static bool Usable(const Entry& entry);
    void Place(Entry& entry, const Quat& facing);
    Vec3 Point(const Entry& entry) const;  // where the number is drawn from, before facing the camera
    void MakeRoom(const Entry& newcomer);
    void KeepApart();
    static void FadeNow(Entry& entry);  // skips to the start of its fade
    void End(Entry& entry);

    Engine& engine_;
    Ref<SceneObject> root_;
    std::vector<Entry> entries_;
    std::uint64_t nextSerial_ = 1;
};

}  // namespace engine
