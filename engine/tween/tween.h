#pragma once
// Tween: one animated value, or a sequence of tweens on one timeline, run by the Tweens service.
//
// A tween reads its start value through its getter when it starts playing (after its delay), then writes
// start + change x ease(elapsed fraction) through its setter on every update of its clock, and dies when
// it completes (or is killed, or its target is destroyed). Tween objects are pooled by the service: keep a
// TweenHandle, never a Tween& or Tween*, beyond the statement that made the tween.
//
//   tweens.To<float>(getter, setter, 2.0f, 0.5f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
//
// Options are set right after creation: the tween first updates on the next update of its clock.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/tween/ease.h"

namespace engine {

class Tweens;
class Tween;
struct TweenPool;

// How loops follow one another: each from the start again, alternately forward and back (a back-and-forth
// pair counts two loops), or each continuing from where the last ended (the change adds up).
enum class LoopType : std::uint8_t { Restart, Yoyo, Incremental };

enum class PathType : std::uint8_t { Linear, CatmullRom };

// A tweened value: up to four floats whose meaning follows the tween's kind.
enum class TweenValueKind : std::uint8_t { Float, Int, Vec2, Vec3, Vec4, Color, Quat };
struct TweenValue {
    float v[4] = {0, 0, 0, 0};
};

// Packing of the value types a tween can drive.
template <class T>
struct TweenTraits;
template <>
struct TweenTraits<float> {
    static constexpr TweenValueKind kind = TweenValueKind::Float;
    static TweenValue Pack(float x) { return {{x, 0, 0, 0}}; }
    static float Unpack(const TweenValue& v) { return v.v[0]; }
};
template <>
struct TweenTraits<int> {
    static constexpr TweenValueKind kind = TweenValueKind::Int;
    static TweenValue Pack(int x) { return {{static_cast<float>(x), 0, 0, 0}}; }
    static int Unpack(const TweenValue& v) { return static_cast<int>(v.v[0]); }
};
template <>
struct TweenTraits<Vec2> {
    static constexpr TweenValueKind kind = TweenValueKind::Vec2;
    static TweenValue Pack(Vec2 x) { return {{x.x, x.y, 0, 0}}; }
    static Vec2 Unpack(const TweenValue& v) { return {v.v[0], v.v[1]}; }
};
template <>
struct TweenTraits<Vec3> {
    static constexpr TweenValueKind kind = TweenValueKind::Vec3;
    static TweenValue Pack(Vec3 x) { return {{x.x, x.y, x.z, 0}}; }
    static Vec3 Unpack(const TweenValue& v) { return {v.v[0], v.v[1], v.v[2]}; }
};
template <>
struct TweenTraits<Vec4> {
    static constexpr TweenValueKind kind = TweenValueKind::Vec4;
    static TweenValue Pack(Vec4 x) { return {{x.x, x.y, x.z, x.w}}; }
    static Vec4 Unpack(const TweenValue& v) { return {v.v[0], v.v[1], v.v[2], v.v[3]}; }
};
template <>
struct TweenTraits<Color> {
    static constexpr TweenValueKind kind = TweenValueKind::Color;
    static TweenValue Pack(Color x) { return {{x.r, x.g, x.b, x.a}}; }
    static Color Unpack(const TweenValue& v) { return {v.v[0], v.v[1], v.v[2], v.v[3]}; }
};
template <>
struct TweenTraits<Quat> {
    static constexpr TweenValueKind kind = TweenValueKind::Quat;
    static TweenValue Pack(Quat x) { return {{x.w, x.x, x.y, x.z}}; }
    static Quat Unpack(const TweenValue& v) { return Quat(v.v[0], v.v[1], v.v[2], v.v[3]); }
};

// A handle to a tween: reads inactive once the tween has completed, been killed or died with its target.
// Every operation on an inactive handle does nothing.
class TweenHandle {
public:
    TweenHandle() = default;
    TweenHandle(Tween& tween);  // NOLINT: implicit on purpose, builders return Tween&

    Tween* get() const;
    bool IsActive() const { return get() != nullptr; }
    explicit operator bool() const { return IsActive(); }
    void reset() { *this = TweenHandle(); }

    void Kill(bool complete = false);
    void Complete();
    void Rewind();
    void Restart();
    void Pause();
    void Play();
    // Tween::ChangeEndValue on the tween, when it is still active.
    template <class T>
    void ChangeEndValue(T value, float duration = -1, bool snapStartValue = false);

    // 0 when inactive.
    float ElapsedLoopFraction() const;
    float ElapsedFraction() const;
    float ElapsedDirectionalFraction() const;
    int CompletedLoops() const;

private:
    std::shared_ptr<TweenPool> pool_;
    Tween* tween_ = nullptr;
    std::uint32_t generation_ = 0;
};

class Tween {
public:
    using Callback = std::function<void()>;
    using Getter = std::function<TweenValue()>;
    using Setter = std::function<void(const TweenValue&)>;

    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // ---- Options
    Tween& SetId(std::string id);
    // The tween dies silently (no callbacks) once its target is destroyed, and is found by target.
    Tween& SetTarget(Lifetime* target);
    Tween& SetDelay(float seconds);
    Tween& SetEase(Ease ease);
    // loops: number of plays, -1 for endless (0 counts as 1).
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetClock(Clock clock);
    // The end value is an offset from the start value.
    Tween& SetRelative(bool relative = true);
    // The duration given at creation is a speed in units (degrees for rotations) per second.
    Tween& SetSpeedBased(bool speedBased = true);
    // Start from `value` (applied at once) and run to the end value given at creation.
    template <class T>
    Tween& From(T value) {
        return FromValue(TweenTraits<T>::Pack(value));
    }
    // Start from the end value given at creation (applied at once) and run to the current value.
    Tween& From();
    // Aims a tween at a new end value (absolute, even on a relative tween) without making a new one; its
    // id, target, callbacks and handles stay. A duration of 0 or more replaces the duration. Playing on
    // from where it is in time, the value follows the new curve at once; with `snapStartValue` the value
    // it has now becomes the start and the tween plays from its beginning again (the delay is not waited
    // again, OnStart does not run again). Value tweens only (not jumps, paths, shakes or sequences), and
    // the value type must be the tween's own; anything else logs a warning and changes nothing.
    template <class T>
    Tween& ChangeEndValue(T value, float duration = -1, bool snapStartValue = false) {
        return ChangeEnd(TweenTraits<T>::kind, TweenTraits<T>::Pack(value), duration, snapStartValue);
    }

    // ---- Callbacks (one of each; a later call replaces the earlier one)
    Tween& OnStart(Callback fn);         // first update after the delay
    Tween& OnUpdate(Callback fn);        // after each update wrote the value
    Tween& OnStepComplete(Callback fn);  // each loop done, the last one included
    Tween& OnLoop(Callback fn);          // each loop done that another follows
    Tween& OnComplete(Callback fn);      // the last loop done (also by Complete)
    Tween& OnKill(Callback fn);          // the tween ends by completing or Kill (not with its target)

    // ---- Sequences (only on a tween made by Tweens::NewSequence, before it starts playing). A tween added
    // to a sequence belongs to it: its clock and its own id or target no longer matter to the service.
    Tween& Append(Tween& tween);            // after everything so far
    Tween& Join(Tween& tween);              // at the start of the last appended (or joined) tween
    Tween& Insert(float at, Tween& tween);  // at a time of the sequence's timeline
    Tween& AppendInterval(float seconds);   // an empty span after everything so far
    Tween& AppendCallback(Callback fn);     // a call after everything so far
    Tween& InsertCallback(float at, Callback fn);

    // ---- Control (these also work through a handle, by id and by target on the service)
    void Kill(bool complete = false);
    // Jumps to the end (of the current loop when endless), running the callbacks on the way, and dies.
    void Complete();
    // Back to the start values, paused; Play continues, the delay counting again.
    void Rewind();
    // Back to the start values and playing again from the delay.
    void Restart();
    void Pause();
    void Play();

    // ---- State
    bool isActive() const { return alive_; }
    bool isPlaying() const { return alive_ && !paused_ && started_; }
    bool isSequence() const { return mode_ == Mode::Sequence; }
    const std::string& id() const { return id_; }
    Lifetime* target() const { return target_.get(); }
    Clock clock() const { return clock_; }
    float delay() const { return delay_; }
    // One loop, without the delay (a sequence: its timeline).
    float duration() const { return static_cast<float>(duration_); }
    int loops() const { return loops_; }
    int CompletedLoops() const;
    // Time fraction of the current loop (0 at its start, 1 at its end, in either direction).
    float ElapsedLoopFraction() const;
    // Time fraction of all loops (of the current loop when endless).
    float ElapsedFraction() const;
    // Like ElapsedLoopFraction but 1 -> 0 on the backward legs of back-and-forth loops: where the value is
    // between its start (0) and its end (1).
    float ElapsedDirectionalFraction() const;

    // ---- For target adapters: special ways of computing the value (see transform_tweens.cpp).
    void MakeJump(float height, int jumps);
    void MakePath(std::vector<Vec3> points, PathType type, int resolution);
    void MakeShake(Vec3 strength, int vibrato, float randomness, bool fadeOut);

private:
    friend class Tweens;
    friend class TweenHandle;
    friend struct TweenPool;
    enum class Mode : std::uint8_t { Value, Jump, Path, Shake, Sequence };
    struct Child {
        Tween* tween;
        double at;
    };
    struct SeqCall {
        Callback fn;
        double at;
        bool fired;
    };

    Tween() = default;
    void Reset();
    Tween& FromValue(const TweenValue& value);
    Tween& ChangeEnd(TweenValueKind kind, const TweenValue& value, float duration, bool snapStartValue);
    bool TargetDead() const { return hasTarget_ && !target_; }
    bool CanConfigure(const char* what) const;
    bool CanBuild(const char* what) const;
    void Begin();
    // Moves to `time` (seconds since the tween was made, delay included). Forward runs callbacks;
    // backward only writes values.
    void GoTo(double time);
    void Advance(double time, bool toEnd);
    void SeekBack(double time);
    void Locate(double play, int& loop, double& local, bool& finished) const;
    void ApplyAt(int loop, double local);
    TweenValue ValueAt(int loop, float eased);
    Vec3 PathPoint(float fraction) const;
    Vec3 ShakeOffset(float fraction);
    Vec3 NextShakeTarget();
    // Sequence timeline; false when a callback killed or took over the sequence.
    bool SeqMoveTo(double position);
    bool SeqForward(double position);
    void SeqBackward(double position);
    void SeqResetCalls();
    double FullTime() const;
    void AddChild(Tween& tween, double at);
    bool Fire(const Callback& fn, std::uint32_t epoch);

    Tweens* owner_ = nullptr;
    std::uint32_t generation_ = 1;
    std::uint32_t epoch_ = 0;  // grows with every outside control call, so callbacks can see them

    bool alive_ = false;
    bool paused_ = false;
    bool started_ = false;     // start values captured, OnStart run
    bool completed_ = false;   // (inside a sequence) reached its end
    bool completing_ = false;  // inside Complete: its callbacks may ask again
    bool inSequence_ = false;
    bool hasTarget_ = false;
    bool relative_ = false;
    bool speedBased_ = false;
    bool fromSet_ = false;
    bool fromCurrent_ = false;  // From(): the end is the value read when the tween starts
    Mode mode_ = Mode::Value;
    TweenValueKind kind_ = TweenValueKind::Float;
    Clock clock_ = Clock::Game;
    Ease ease_ = kDefaultEase;
    LoopType loopType_ = LoopType::Restart;
    int loops_ = 1;
    int loop_ = 0;  // current loop
    float delay_ = 0;
    double duration_ = 0;
    double elapsed_ = 0;  // seconds since made, delay included
    double local_ = 0;    // time inside the current loop

    Ref<Lifetime> target_;
    std::string id_;
    TweenValue start_, end_, change_;
    Getter get_;
    Setter set_;
    Callback onStart_, onUpdate_, onStepComplete_, onLoop_, onComplete_, onKill_;

    // Jump
    float jumpHeight_ = 0;
    int jumpCount_ = 1;
    // Path: the points given, then the polyline through the start and them, with running lengths.
    PathType pathType_ = PathType::CatmullRom;
    int pathResolution_ = 10;
    std::vector<Vec3> pathPoints_, pathLine_;
    std::vector<float> pathLength_;
    // Shake
    Vec3 shakeStrength_{0};
    int shakeVibrato_ = 10;
    float shakeRandomness_ = 90;
    bool shakeFadeOut_ = true;
    int shakeSegments_ = 1, shakeSegment_ = -1;
    Vec3 shakeDir_{0}, shakeFrom_{0}, shakeTo_{0};
    // Sequence
    std::vector<Child> children_;
    std::vector<SeqCall> calls_;
    double lastAppendAt_ = 0;
    double seqPos_ = 0;
};

template <class T>
void TweenHandle::ChangeEndValue(T value, float duration, bool snapStartValue) {
    if (Tween* t = get()) t->ChangeEndValue(value, duration, snapStartValue);
}

}  // namespace engine
