/*
 * Plays pooled tweens: moves a tween's clock, turns time into loop and local time, eases the
 * fraction and hands the resulting value to its setter. Advance carries time forward, calling
 * Begin once the delay has passed to capture start values, then Locate, ApplyAt and ValueAt;
 * SeekBack takes the backward route. A sequence follows the same route, but ApplyAt moves its
 * children and timed callbacks through SeqMoveTo instead of writing a value. User callbacks may
 * kill or redirect the tween that is running them, so code that fires one compares epoch_ and
 * alive_ afterwards and stops when they no longer match.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/tween/tweens.h"

namespace engine {
namespace {

// Loops crossed in one update beyond this are skipped without their callbacks (a tiny endless loop under a
// long frame must not stall the frame).
constexpr int kMaxLoopsPerUpdate = 1000;
// Caps the loop index that Locate computes as a double, so that its cast to int stays in range.
constexpr double kMaxLoopIndex = 1e9;

int Components(TweenValueKind kind) {
    switch (kind) {
        case TweenValueKind::Float:
        case TweenValueKind::Int:
            return 1;
        case TweenValueKind::Vec2:
            return 2;
        case TweenValueKind::Vec3:
            return 3;
        default:
            return 4;
    }
}

Vec3 AsVec3(const TweenValue& v) {
    return {v.v[0], v.v[1], v.v[2]};
}
TweenValue FromVec3(Vec3 p) {
    return {{p.x, p.y, p.z, 0}};
}

// The curve passes through p1 at t = 0 and p2 at t = 1; p0 and p3 only bend it in between.
Vec3 CatmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
    float t2 = t * t;
    float t3 = t2 * t;
    return 0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

}  // namespace

// ---------------------------------------------------------------- handle

TweenHandle::TweenHandle(Tween& tween)
    : pool_(tween.owner_ ? tween.owner_->pool() : nullptr), tween_(&tween), generation_(tween.generation_) {}

// pool_ is tested first because a default handle has a null tween_. The generation check tells
// this tween from a later one living in the same pooled object.
Tween* TweenHandle::get() const {
    if (!pool_ || !tween_->alive_ || tween_->generation_ != generation_) return nullptr;
    return tween_;
}

void TweenHandle::Kill(bool complete) {
    if (Tween* t = get()) t->Kill(complete);
}
void TweenHandle::Complete() {
    if (Tween* t = get()) t->Complete();
}
void TweenHandle::Rewind() {
    if (Tween* t = get()) t->Rewind();
}
void TweenHandle::Restart() {
    if (Tween* t = get()) t->Restart();
}
void TweenHandle::Pause() {
    if (Tween* t = get()) t->Pause();
}
void TweenHandle::Play() {
    if (Tween* t = get()) t->Play();
}
float TweenHandle::ElapsedLoopFraction() const {
    Tween* t = get();
    return t ? t->ElapsedLoopFraction() : 0;
}
float TweenHandle::ElapsedFraction() const {
    Tween* t = get();
    return t ? t->ElapsedFraction() : 0;
}
float TweenHandle::ElapsedDirectionalFraction() const {
    Tween* t = get();
    return t ? t->ElapsedDirectionalFraction() : 0;
}
int TweenHandle::CompletedLoops() const {
    Tween* t = get();
    return t ? t->CompletedLoops() : 0;
}

// ---------------------------------------------------------------- set-up

void Tween::Reset() {
    // Counted up rather than cleared, so that a Fire still on the stack from the object's previous
    // use sees a different epoch_ and stops.
    epoch_++;
    alive_ = paused_ = started_ = completed_ = completing_ = inSequence_ = hasTarget_ = false;
    relative_ = speedBased_ = fromSet_ = fromCurrent_ = false;
    mode_ = Mode::Value;
    kind_ = TweenValueKind::Float;
    clock_ = Clock::Game;
    ease_ = kDefaultEase;
    loopType_ = LoopType::Restart;
    loops_ = 1;
    loop_ = 0;
    delay_ = 0;
    duration_ = elapsed_ = local_ = 0;
    target_.reset();
    id_.clear();
    start_ = end_ = change_ = TweenValue{};
    get_ = nullptr;
    set_ = nullptr;
    onStart_ = onUpdate_ = onStepComplete_ = onLoop_ = onComplete_ = onKill_ = nullptr;
    jumpHeight_ = 0;
    jumpCount_ = 1;
    pathType_ = PathType::CatmullRom;
    pathResolution_ = 10;
    pathPoints_.clear();
    pathLine_.clear();
    pathLength_.clear();
    shakeStrength_ = Vec3(0);
    shakeVibrato_ = 10;
    shakeRandomness_ = 90;
    shakeFadeOut_ = true;
    shakeSegments_ = 1;
    shakeSegment_ = -1;
    shakeDir_ = shakeFrom_ = shakeTo_ = Vec3(0);
    children_.clear();
    calls_.clear();
    lastAppendAt_ = seqPos_ = 0;
}

bool Tween::CanConfigure(const char* what) const {
    if (alive_) return true;
    Log::Warning(std::string("Tween: ") + what + " on a tween that is no longer active");
    return false;
}

Tween& Tween::SetId(std::string id) {
    if (CanConfigure("SetId")) id_ = std::move(id);
    return *this;
}
Tween& Tween::SetTarget(Lifetime* target) {
    if (!CanConfigure("SetTarget")) return *this;
    target_ = target;
    // Kept apart from target_ so that TargetDead can tell a target that was destroyed from one
    // that was never set.
    hasTarget_ = target != nullptr;
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    if (CanConfigure("SetDelay")) delay_ = seconds > 0 ? seconds : 0;
    return *this;
}
Tween& Tween::SetEase(Ease ease) {
    if (CanConfigure("SetEase")) ease_ = ease;
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (!CanConfigure("SetLoops")) return *this;
    loops_ = loops < 0 ? -1 : std::max(loops, 1);
    loopType_ = type;
    return *this;
}
Tween& Tween::SetClock(Clock clock) {
    if (CanConfigure("SetClock")) clock_ = clock;
    return *this;
}
Tween& Tween::SetRelative(bool relative) {
    if (CanConfigure("SetRelative")) relative_ = relative;
    return *this;
}
Tween& Tween::SetSpeedBased(bool speedBased) {
    if (CanConfigure("SetSpeedBased")) speedBased_ = speedBased;
    return *this;
}

Tween& Tween::FromValue(const TweenValue& value) {
    if (!CanConfigure("From")) return *this;
    if (started_ || mode_ == Mode::Sequence) {
        Log::Warning("Tween: From on a tween that already started or on a sequence");
        return *this;
    }
    start_ = value;
    fromSet_ = true;
    fromCurrent_ = false;
    if (!TargetDead() && set_) set_(start_);
    return *this;
}

// Swaps the direction: with a current value of 2 and an end of 10, start_ becomes 10, end_ becomes
// 2 and 10 is written at once. The current value is read here, not when the tween starts, and
// fromCurrent_ keeps Begin from adding the relative offset to it.
Tween& Tween::From() {
    if (!CanConfigure("From")) return *this;
    if (started_ || mode_ == Mode::Sequence || TargetDead()) return *this;
    TweenValue current = get_ ? get_() : TweenValue{};
    start_ = end_;
    end_ = current;
    fromSet_ = true;
    fromCurrent_ = true;
    if (set_) set_(start_);
    return *this;
}

Tween& Tween::OnStart(Callback fn) {
    if (CanConfigure("OnStart")) onStart_ = std::move(fn);
    return *this;
}
Tween& Tween::OnUpdate(Callback fn) {
    if (CanConfigure("OnUpdate")) onUpdate_ = std::move(fn);
    return *this;
}
Tween& Tween::OnStepComplete(Callback fn) {
    if (CanConfigure("OnStepComplete")) onStepComplete_ = std::move(fn);
    return *this;
}
Tween& Tween::OnLoop(Callback fn) {
    if (CanConfigure("OnLoop")) onLoop_ = std::move(fn);
    return *this;
}
Tween& Tween::OnComplete(Callback fn) {
    if (CanConfigure("OnComplete")) onComplete_ = std::move(fn);
    return *this;
}
Tween& Tween::OnKill(Callback fn) {
    if (CanConfigure("OnKill")) onKill_ = std::move(fn);
    return *this;
}

void Tween::MakeJump(float height, int jumps) {
    mode_ = Mode::Jump;
    jumpHeight_ = height;
    jumpCount_ = std::max(jumps, 1);
}

void Tween::MakePath(std::vector<Vec3> points, PathType type, int resolution) {
    mode_ = Mode::Path;
    pathPoints_ = std::move(points);
    pathType_ = type;
    pathResolution_ = std::max(resolution, 1);
}

void Tween::MakeShake(Vec3 strength, int vibrato, float randomness, bool fadeOut) {
    mode_ = Mode::Shake;
    shakeStrength_ = strength;
    shakeVibrato_ = std::max(vibrato, 1);
    shakeRandomness_ = std::clamp(randomness, 0.0f, 180.0f);
    shakeFadeOut_ = fadeOut;
    // A shake starts out linear; a SetEase made after this call replaces it.
    ease_ = Ease::Linear;
}

// ---------------------------------------------------------------- sequences

bool Tween::CanBuild(const char* what) const {
    if (alive_ && mode_ == Mode::Sequence && !started_) return true;
    Log::Error(std::string("Tween: ") + what + " needs an active sequence that has not started");
    return false;
}

// Delay plus all loops, an endless tween counting as one: delay 0.5, duration 2 and 3 loops give
// 6.5. Before Begin, a speed-based tween still holds its speed in duration_, so the result is in
// seconds only after that.
double Tween::FullTime() const {
    return delay_ + duration_ * std::max(loops_, 1);
}

// Takes the tween off the service's own updating and places it on this timeline. Its full time is
// measured here to stretch duration_, so its delay, duration and loops must be set before it is
// added. A sequence without a target takes over the first live one among its children.
void Tween::AddChild(Tween& tween, double at) {
    if (&tween == this || tween.owner_ != owner_ || !tween.alive_ || tween.inSequence_ || tween.started_) {
        Log::Error("Tween: a sequence takes only fresh tweens of the same engine, each once");
        return;
    }
    if (tween.loops_ < 0) {
        Log::Warning("Tween: endless loops inside a sequence play once");
        tween.loops_ = 1;
    }
    if (tween.speedBased_) {
        Log::Warning("Tween: speed-based timing inside a sequence is read as seconds");
        tween.speedBased_ = false;
    }
    tween.inSequence_ = true;
    owner_->Detach(&tween);
    if (!hasTarget_ && tween.hasTarget_ && tween.target_) {
        hasTarget_ = true;
        target_ = tween.target_;
    }
    // Keeps children sorted by start time, which SeqForward relies on to stop early. The upper
    // bound puts equal times in the order they were added.
    auto pos = std::upper_bound(children_.begin(), children_.end(), at,
                                [](double a, const Child& c) { return a < c.at; });
    children_.insert(pos, Child{&tween, at});
    duration_ = std::max(duration_, at + tween.FullTime());
}

Tween& Tween::Append(Tween& tween) {
    if (!CanBuild("Append")) return *this;
    // The end of the timeline includes intervals: a 1 s tween and a 0.5 s interval put the next
    // one at 1.5.
    double at = duration_;
    lastAppendAt_ = at;
    AddChild(tween, at);
    return *this;
}

// Leaves lastAppendAt_ alone, so several joins in a row share one start time. After an Insert they
// line up with the inserted tween.
Tween& Tween::Join(Tween& tween) {
    if (CanBuild("Join")) AddChild(tween, lastAppendAt_);
    return *this;
}

Tween& Tween::Insert(float at, Tween& tween) {
    if (!CanBuild("Insert")) return *this;
    lastAppendAt_ = std::max(0.0f, at);
    AddChild(tween, lastAppendAt_);
    return *this;
}

Tween& Tween::AppendInterval(float seconds) {
    if (CanBuild("AppendInterval")) duration_ += std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::AppendCallback(Callback fn) {
    if (CanBuild("AppendCallback")) InsertCallback(static_cast<float>(duration_), std::move(fn));
    return *this;
}

Tween& Tween::InsertCallback(float at, Callback fn) {
    if (!CanBuild("InsertCallback")) return *this;
    double when = std::max(0.0f, at);
    // Callbacks at the same time stay in the order they were added, and so fire in that order.
    auto pos = std::upper_bound(calls_.begin(), calls_.end(), when,
                                [](double a, const SeqCall& c) { return a < c.at; });
    calls_.insert(pos, SeqCall{std::move(fn), when, false});
    duration_ = std::max(duration_, when);
    return *this;
}

void Tween::SeqResetCalls() {
    for (auto& c : calls_) c.fired = false;
}

// Returns false when the callback ended this tween or called Complete, Rewind or Restart on it;
// the caller must then return without changing its state. Pause and Play leave epoch_ alone, so
// the current update runs on to its end after them.
bool Tween::Fire(const Callback& fn, std::uint32_t epoch) {
    if (fn) fn();
    return alive_ && epoch_ == epoch;
}

// Forward along the timeline: every child whose start has been reached moves to its local time, in start
// order, so a later child on the same property starts from where an earlier one ended.
bool Tween::SeqForward(double position) {
    std::uint32_t epoch = epoch_;
    for (std::size_t i = 0; i < children_.size(); ++i) {
        const Child& c = children_[i];
        // Children are sorted by start, so none after this one has been reached either.
        if (position < c.at) break;
        Tween* t = c.tween;
        if (t->TargetDead()) continue;
        double local = std::min(position - c.at, t->FullTime());
        // The started_ test lets a fresh child through at local time 0, where it would otherwise
        // look already reached. A child that has played to its end is skipped here, so its
        // completion callbacks do not run on each later update.
        if (t->started_ && local <= t->elapsed_) continue;  // not crossed by this move
        t->GoTo(local);
        if (!alive_ || epoch_ != epoch) return false;
    }
    return true;
}

// Backward: children in reverse order, so values written by earlier children win (rewinding to 0 restores
// every start value).
void Tween::SeqBackward(double position) {
    for (std::size_t i = children_.size(); i-- > 0;) {
        const Child& c = children_[i];
        Tween* t = c.tween;
        if (!t->started_ || t->TargetDead()) continue;
        // Children that lie wholly after the position are clamped to 0 and so go back to their
        // start.
        double local = std::clamp(position - c.at, 0.0, t->FullTime());
        if (local >= t->elapsed_) continue;  // not crossed by this move
        t->SeekBack(local);
    }
}

bool Tween::SeqMoveTo(double position) {
    std::uint32_t epoch = epoch_;
    // Equality counts as forward, so a callback at time 0 fires on the first update, when seqPos_
    // is still 0.
    if (position >= seqPos_) {
        for (std::size_t i = 0; i < calls_.size(); ++i) {
            if (calls_[i].fired || calls_[i].at > position) continue;
            // Children are brought to the callback's own time before it fires. Moving from 0.8 to
            // 1.5 past a callback at 1 puts them at 1, runs the callback, then moves them to 1.5,
            // so it sees the values that belong to its moment even after a long frame.
            if (!SeqForward(calls_[i].at)) return false;
            seqPos_ = calls_[i].at;
            // Marked before the call, so a move made from inside the callback cannot fire it a
            // second time.
            calls_[i].fired = true;
            if (!Fire(calls_[i].fn, epoch)) return false;
        }
        if (!SeqForward(position)) return false;
    } else {
        SeqBackward(position);
    }
    seqPos_ = position;
    return true;
}

// ---------------------------------------------------------------- playing

Tween& Tween::ChangeEnd(TweenValueKind kind, const TweenValue& value, float duration, bool snapStartValue) {
    if (!CanConfigure("ChangeEndValue")) return *this;
    if (mode_ != Mode::Value || kind != kind_) {
        Log::Warning("Tween: ChangeEndValue needs a value tween of the same value type");
        return *this;
    }
    if (TargetDead()) return *this;
    end_ = value;
    // The new end is absolute; left set, the flag would make Begin add the start value to it.
    relative_ = false;
    if (duration >= 0) duration_ = duration;
    if (!started_) {
        // Begin reads the start and computes the change; a From() start stays as it was given.
        fromCurrent_ = false;
        return *this;
    }
    if (snapStartValue) {
        if (get_) start_ = get_();
        // Skips the delay, while started_ stays true so that Begin and OnStart do not run again.
        elapsed_ = delay_;
        loop_ = 0;
        local_ = 0;
        completed_ = false;
    }
    // ValueAt computes from start_ and change_, so the change must follow whichever of the two
    // ends moved.
    for (int i = 0; i < 4; ++i) change_.v[i] = end_.v[i] - start_.v[i];
    return *this;
}

// Captures the start and derives the end, change and final duration. started_ is not cleared by
// SeekBack, so a rewound or looping tween replays from these same values rather than reading the
// getter again.
void Tween::Begin() {
    started_ = true;
    if (mode_ == Mode::Sequence) return;
    TweenValue current = get_ ? get_() : TweenValue{};
    if (!fromSet_) start_ = current;
    if (fromCurrent_) {
        // From(): the end was read when From was called.
    } else if (relative_) {
        // Rotations combine by multiplication, not by adding components; with the start on the
        // left, the offset turns in the start rotation's own frame.
        if (kind_ == TweenValueKind::Quat) {
            end_ =
                TweenTraits<Quat>::Pack(TweenTraits<Quat>::Unpack(start_) * TweenTraits<Quat>::Unpack(end_));
        } else {
            for (int i = 0; i < 4; ++i) end_.v[i] += start_.v[i];
        }
    }
    double distance = 0;
    for (int i = 0; i < 4; ++i) {
        change_.v[i] = end_.v[i] - start_.v[i];
        if (i < Components(kind_)) distance += static_cast<double>(change_.v[i]) * change_.v[i];
    }
    distance = std::sqrt(distance);
    if (kind_ == TweenValueKind::Quat) {
        distance = AngleBetween(TweenTraits<Quat>::Unpack(start_), TweenTraits<Quat>::Unpack(end_));
    }

    if (mode_ == Mode::Path) {
        // The polyline through the start and the given points; Catmull-Rom ends get mirrored neighbours.
        const std::size_t n = pathPoints_.size() + 1;
        // Index 0 is the captured start and the given points follow, so n is one more than their
        // count.
        auto point = [&](std::size_t i) { return i == 0 ? AsVec3(start_) : pathPoints_[i - 1]; };
        pathLine_.clear();
        pathLength_.clear();
        pathLine_.push_back(point(0));
        for (std::size_t i = 0; i + 1 < n; ++i) {
            if (pathType_ == PathType::Linear) {
                pathLine_.push_back(point(i + 1));
                continue;
            }
            Vec3 p1 = point(i), p2 = point(i + 1);
            Vec3 p0 = i > 0 ? point(i - 1) : p1 * 2.0f - p2;
            Vec3 p3 = i + 2 < n ? point(i + 2) : p2 * 2.0f - p1;
            // Starts at 1 because the segment's first point is already in the line. Three given
            // points at a resolution of 10 make 3 x 10 + 1 = 31 points.
            for (int j = 1; j <= pathResolution_; ++j) {
                pathLine_.push_back(CatmullRom(p0, p1, p2, p3, static_cast<float>(j) / pathResolution_));
            }
        }
        float total = 0;
        // pathLength_ keeps one entry per point of pathLine_, since PathPoint uses the same index
        // for both.
        pathLength_.push_back(0);
        for (std::size_t i = 1; i < pathLine_.size(); ++i) {
            total += glm::length(pathLine_[i] - pathLine_[i - 1]);
            pathLength_.push_back(total);
        }
        distance = total;
        Vec3 last = pathLine_.back();
        end_ = FromVec3(last);
        // The offset from start to last point is what each Incremental loop shifts the whole path
        // by.
        change_ = FromVec3(last - AsVec3(start_));
    }

    // Until here duration_ holds the speed: a distance of 20 at speed 5 becomes 4 seconds. This
    // has to come before the shake segments are counted and before Locate divides time into loops.
    if (speedBased_) duration_ = duration_ > 0 ? distance / duration_ : 0;

    if (mode_ == Mode::Shake) {
        // A vibrato of 10 over 0.5 s gives 5 segments. The minimum of 2 also keeps the fade in
        // NextShakeTarget from dividing by zero.
        shakeSegments_ = std::max(2, static_cast<int>(std::lround(shakeVibrato_ * duration_)));
        shakeSegment_ = -1;
        shakeFrom_ = shakeTo_ = shakeDir_ = Vec3(0);
    }
}

// Splits play time, delay excluded, into a loop index and the time inside it. With duration 2 and
// 3 loops, 4.5 gives loop 2 at 0.5, exactly 4 gives loop 2 at 0, and 6 gives loop 2 at 2,
// finished. A zero duration is finished at once, even when endless.
void Tween::Locate(double play, int& loop, double& local, bool& finished) const {
    finished = false;
    if (duration_ <= 0) {
        loop = loops_ < 0 ? loop_ : loops_ - 1;
        local = 0;
        finished = true;
        return;
    }
    if (loops_ >= 0 && play >= duration_ * loops_) {
        loop = loops_ - 1;
        local = duration_;
        finished = true;
        return;
    }
    double n = std::floor(std::max(play, 0.0) / duration_);
    n = std::min(n, kMaxLoopIndex);
    loop = static_cast<int>(n);
    local = std::clamp(play - n * duration_, 0.0, duration_);
}

void Tween::GoTo(double time) {
    if (time >= elapsed_) {
        Advance(time, false);
    } else {
        SeekBack(time);
    }
}

// Plays forward to `time`; with `toEnd` the delay and Locate are bypassed and the last loop's end
// is the goal. A crossed loop is first written at its end, then OnStepComplete runs, loop_ goes up
// and OnLoop runs. OnUpdate follows once for the whole move, however many loops it crossed.
void Tween::Advance(double time, bool toEnd) {
    std::uint32_t epoch = epoch_;
    elapsed_ = std::max(elapsed_, time);
    if (!toEnd && time < delay_) return;
    if (!started_) {
        Begin();
        if (!Fire(onStart_, epoch)) return;
    }
    int loop;
    double local;
    bool finished;
    if (toEnd) {
        loop = std::max(loops_, 1) - 1;
        local = duration_;
        finished = true;
    } else {
        Locate(time - delay_, loop, local, finished);
    }
    // Leaves a single crossing to play, so the loop below still ends on the right index.
    if (loop - loop_ > kMaxLoopsPerUpdate) loop_ = loop - 1;
    while (loop_ < loop) {
        ApplyAt(loop_, duration_);
        if (!alive_ || epoch_ != epoch) return;
        if (!Fire(onStepComplete_, epoch)) return;
        ++loop_;
        if (mode_ == Mode::Sequence) {
            // A sequence that restarts must take its children back to 0 first, or SeqForward would
            // skip them as already played. A Yoyo sequence walks back by itself on odd loops, so
            // its callbacks are re-armed only when an even, forward loop begins.
            bool forward = loopType_ != LoopType::Yoyo || loop_ % 2 == 0;
            if (loopType_ != LoopType::Yoyo) {
                SeqBackward(0);
                seqPos_ = 0;
            }
            if (forward) SeqResetCalls();
        }
        if (!Fire(onLoop_, epoch)) return;
    }
    ApplyAt(loop_, local);
    if (!alive_ || epoch_ != epoch) return;
    if (!Fire(onUpdate_, epoch)) return;
    if (!finished) return;
    // Set before the callbacks so that CompletedLoops already counts the last loop inside them.
    completed_ = true;
    if (!Fire(onStepComplete_, epoch)) return;
    if (!Fire(onComplete_, epoch)) return;
    // A child stays alive after its end because its sequence may move it back or play it again;
    // only a free-standing tween is retired.
    if (!inSequence_) owner_->Retire(this, true);
}

void Tween::SeekBack(double time) {
    elapsed_ = time;
    completed_ = false;
    // Without captured start values there is nothing to write, so only the clock moves.
    if (!started_) return;
    int loop = 0;
    double local = 0;
    bool finished = false;
    if (time > delay_) Locate(time - delay_, loop, local, finished);
    loop_ = loop;
    ApplyAt(loop, local);
    // Re-armed after the move: a move to 0 from position 0 counts as forward and would fire a
    // callback at 0 right away.
    if (mode_ == Mode::Sequence && time <= delay_) SeqResetCalls();
}

void Tween::ApplyAt(int loop, double local) {
    local_ = local;
    const double d = duration_;
    const bool back = loopType_ == LoopType::Yoyo && loop % 2 == 1;
    if (mode_ == Mode::Sequence) {
        // On a backward leg the timeline is mirrored: with duration 3, local time 1 means position
        // 2.
        SeqMoveTo(back ? d - local : local);
        return;
    }
    // A zero duration counts as fully played, so the end value is written without a division by
    // zero.
    float raw = d > 0 ? static_cast<float>(local / d) : 1.0f;
    // Mirrored before easing, so the way back retraces the same curve in reverse.
    float f = back ? 1.0f - raw : raw;
    if (set_) set_(ValueAt(loop, EaseValue(ease_, f)));
}

TweenValue Tween::ValueAt(int loop, float eased) {
    // Number of whole changes already added up by Incremental loops: start 0, change 10, loop 2
    // and an eased 0.5 give 25.
    const float k = loopType_ == LoopType::Incremental ? static_cast<float>(loop) : 0.0f;
    TweenValue out = start_;
    switch (mode_) {
        case Mode::Value: {
            if (kind_ == TweenValueKind::Quat) {
                Quat a = TweenTraits<Quat>::Unpack(start_), b = TweenTraits<Quat>::Unpack(end_);
                return TweenTraits<Quat>::Pack(glm::normalize(glm::slerp(a, b, eased)));
            }
            const int n = Components(kind_);
            for (int i = 0; i < n; ++i) out.v[i] = start_.v[i] + change_.v[i] * (k + eased);
            // Rounded here because Unpack truncates, which would turn 2.9999 into 2.
            if (kind_ == TweenValueKind::Int) out.v[0] = std::round(out.v[0]);
            return out;
        }
        case Mode::Jump: {
            Vec3 p = AsVec3(start_) + AsVec3(change_) * (k + eased);
            // Each jump is a parabola peaking at phase 0.5. With 2 jumps, an eased 0.25 gives x =
            // 0.5 and the full height, and 0.5 gives x = 1, back on the straight line.
            float x = std::clamp(eased, 0.0f, 1.0f) * jumpCount_;
            float phase = x - std::floor(x);
            if (eased >= 1.0f) phase = 0;
            p.y += jumpHeight_ * 4.0f * phase * (1.0f - phase);
            return FromVec3(p);
        }
        case Mode::Path:
            return FromVec3(PathPoint(eased) + AsVec3(change_) * k);
        case Mode::Shake:
            return FromVec3(AsVec3(start_) + ShakeOffset(eased));
        case Mode::Sequence:
            break;
    }
    return out;
}

// Looks up by length travelled, not by point index, so unevenly spaced points do not change the
// speed. With running lengths 0, 1, 4, a fraction of 0.5 wants length 2, which lies a third of the
// way from point 1 to point 2.
Vec3 Tween::PathPoint(float fraction) const {
    if (pathLine_.empty()) return AsVec3(start_);
    float total = pathLength_.back();
    if (total <= 0 || pathLine_.size() < 2) return pathLine_.back();
    float want = std::clamp(fraction, 0.0f, 1.0f) * total;
    auto it = std::upper_bound(pathLength_.begin(), pathLength_.end(), want);
    std::size_t i =
        std::clamp<std::size_t>(static_cast<std::size_t>(it - pathLength_.begin()), 1, pathLine_.size() - 1);
    float seg = pathLength_[i] - pathLength_[i - 1];
    float u = seg > 0 ? (want - pathLength_[i - 1]) / seg : 1.0f;
    return glm::mix(pathLine_[i - 1], pathLine_[i], std::clamp(u, 0.0f, 1.0f));
}

// The shake moves between random points, one per segment (vibrato segments per second, at least two), the
// last segment always back to the origin; with fade-out the points shrink linearly toward the end.
Vec3 Tween::ShakeOffset(float fraction) {
    if (fraction <= 0) {
        shakeSegment_ = -1;
        shakeTo_ = Vec3(0);
        return Vec3(0);
    }
    const int n = shakeSegments_;
    // With 5 segments, a fraction of 0.5 gives x = 2.5: segment 2, halfway between its points.
    const float x = std::min(fraction, 1.0f) * n;
    const int seg = std::min(n - 1, static_cast<int>(x));
    // Earlier points are not stored, so moving back draws a new random path from the first segment
    // on.
    if (seg < shakeSegment_) {
        shakeSegment_ = -1;
        shakeTo_ = Vec3(0);
    }
    // Steps through skipped segments too, since each direction is derived from the one before.
    while (shakeSegment_ < seg) {
        ++shakeSegment_;
        shakeFrom_ = shakeTo_;
        shakeTo_ = NextShakeTarget();
    }
    return glm::mix(shakeFrom_, shakeTo_, std::clamp(x - seg, 0.0f, 1.0f));
}

Vec3 Tween::NextShakeTarget() {
    const int n = shakeSegments_;
    const int k = shakeSegment_;
    if (k >= n - 1) return Vec3(0);
    if (k == 0) {
        shakeDir_ = Random::OnUnitSphere();
    } else {
        // Roughly the opposite way each time, turned by up to `randomness` degrees.
        Vec3 axis = glm::cross(shakeDir_, Random::OnUnitSphere());
        float angle = Random::Range(-shakeRandomness_, shakeRandomness_);
        // The cross product vanishes when the random vector is parallel to the direction; kRight
        // covers a direction that itself lies along kUp.
        if (glm::length(axis) < 1e-4f) axis = glm::cross(shakeDir_, kUp);
        if (glm::length(axis) < 1e-4f) axis = kRight;
        shakeDir_ = glm::normalize(AngleAxis(angle, axis) * -shakeDir_);
    }
    // With 5 segments the amplitudes are 1, 0.75, 0.5 and 0.25, and the last target is the origin.
    float amplitude = shakeFadeOut_ ? static_cast<float>(n - 1 - k) / static_cast<float>(n - 1) : 1.0f;
    return shakeDir_ * shakeStrength_ * amplitude;
}

// ---------------------------------------------------------------- control

void Tween::Kill(bool complete) {
    // A child is controlled by its sequence alone, so this does nothing on one.
    if (!alive_ || inSequence_) return;
    if (complete && !TargetDead()) {
        Complete();
        return;
    }
    owner_->Retire(this, !TargetDead());
}

void Tween::Complete() {
    // completing_ stops a callback that runs during completion from starting it again.
    if (!alive_ || inSequence_ || completing_) return;
    if (TargetDead()) {
        owner_->Retire(this, false);
        return;
    }
    Tweens::BusyScope busy(*owner_);
    // The new epoch makes an Advance further up the stack, whose callback called this, stop once
    // that callback returns.
    std::uint32_t epoch = ++epoch_;
    paused_ = false;
    // A tween still waiting skips its delay but captures its start and runs OnStart first. Begin
    // must precede FullTime below, as it may turn a speed into a duration.
    if (!started_) {
        elapsed_ = delay_;
        Begin();
        if (!Fire(onStart_, epoch)) return;
    }
    // An endless tween ends with its current loop: at loop_ 4, loops_ becomes 5 and the last index
    // is 4.
    if (loops_ < 0) loops_ = loop_ + 1;
    completing_ = true;
    Advance(FullTime(), true);
    completing_ = false;  // still ours: retired tweens are recycled only when the busy scope ends
}

void Tween::Rewind() {
    if (!alive_ || inSequence_) return;
    if (TargetDead()) {
        owner_->Retire(this, false);
        return;
    }
    Tweens::BusyScope busy(*owner_);
    ++epoch_;
    SeekBack(0);
    paused_ = true;
}

void Tween::Restart() {
    if (!alive_ || inSequence_) return;
    Rewind();
    // Rewind retires the tween when its target is gone, and it must not be resumed then.
    if (alive_) paused_ = false;
}

void Tween::Pause() {
    if (alive_ && !inSequence_) paused_ = true;
}

void Tween::Play() {
    if (alive_ && !inSequence_) paused_ = false;
}

// ---------------------------------------------------------------- state

int Tween::CompletedLoops() const {
    // loop_ goes up after OnStepComplete, so the first loop reads 0 there and 1 in OnLoop.
    return completed_ ? std::max(loops_, 1) : loop_;
}

float Tween::ElapsedLoopFraction() const {
    if (!started_) return 0;
    if (duration_ <= 0) return 1;
    return static_cast<float>(std::clamp(local_ / duration_, 0.0, 1.0));
}

float Tween::ElapsedFraction() const {
    if (!started_) return 0;
    if (loops_ < 0 || duration_ <= 0) return ElapsedLoopFraction();
    // With duration 2 and 4 loops, 1 s into loop 1 gives (2 + 1) / 8 = 0.375.
    return static_cast<float>(std::clamp((loop_ * duration_ + local_) / (duration_ * loops_), 0.0, 1.0));
}

float Tween::ElapsedDirectionalFraction() const {
    float f = ElapsedLoopFraction();
    return loopType_ == LoopType::Yoyo && loop_ % 2 == 1 ? 1.0f - f : f;
}

}  // namespace engine
