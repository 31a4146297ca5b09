#pragma once
// Tweens: the engine service that makes, runs and controls tweens.
//
// Game-time and real-time tweens update after the components' Update (OnAfterUpdate), fixed-step tweens
// on each fixed step before the physics step (the service runs early in both hooks). A tween made during
// a frame first updates at the next update of its clock. Tween objects are pooled: in steady state,
// updating costs no allocation.
//
//   auto& tweens = Tweens::Of(engine);
//   TweenHandle h = tweens.To<float>([this] { return zoom; }, [this](float z) { zoom = z; }, 2.0f, 0.15f)
//                       .SetEase(Ease::Linear).SetId("CamFov1").SetTarget(this);
//   tweens.Kill("CamFov1");
//
// Operations by id and by target act on the tweens and sequences the service runs (not on tweens inside
// a sequence) and return how many they touched.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/service.h"
#include "engine/tween/tween.h"

namespace engine {

class Engine;

struct TweenPool {
    std::vector<std::unique_ptr<Tween>> all;
    std::vector<Tween*> free;
};

class Tweens : public Service {
public:
    Tweens();
    ~Tweens() override;
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    // The engine's tween service (added on first use).
    static Tweens& Of(Engine& engine);

    // ---- Making tweens
    // A tween of any value through a getter and a setter: To<float>(get, set, end, duration).
    template <class T, class G, class S>
    Tween& To(G getter, S setter, T end, float duration) {
        using Traits = TweenTraits<T>;
        return Create(
            Traits::kind, [g = std::move(getter)]() mutable { return Traits::Pack(g()); },
            [s = std::move(setter)](const TweenValue& v) mutable { s(Traits::Unpack(v)); }, Traits::Pack(end),
            duration);
    }
    // A value from `from` to `to` handed to `onValue` on every update.
    template <class T, class F>
    Tween& Value(T from, T to, float duration, F onValue) {
        return To<T>([from] { return from; }, std::move(onValue), to, duration);
    }
    // An empty sequence; fill it with Append/Join/Insert/AppendInterval/AppendCallback.
    Tween& NewSequence();
    // Type-erased form for target adapters.
    Tween& Create(TweenValueKind kind, Tween::Getter getter, Tween::Setter setter, TweenValue end,
                  float duration);

    // ---- Control by id and by target
    int Kill(std::string_view id, bool complete = false);
    int KillTarget(const Lifetime* target, bool complete = false);
    int KillAll(bool complete = false);
    int Complete(std::string_view id);
    int CompleteTarget(const Lifetime* target);
    int Rewind(std::string_view id);
    int RewindTarget(const Lifetime* target);
    int Restart(std::string_view id);
    int RestartTarget(const Lifetime* target);
    int Pause(std::string_view id);
    int Play(std::string_view id);
    bool IsTweening(std::string_view id) const;
    bool IsTweeningTarget(const Lifetime* target) const;

    // Live tweens the service runs (sequences count one, their tweens none) and pooled objects in all.
    std::size_t activeCount() const;
    std::size_t pooledCount() const { return pool_->all.size(); }

    // ---- Service hooks
    int order() const override { return -100; }
    void OnFixedStep(Engine& engine, float step) override;
    void OnAfterUpdate(Engine& engine) override;

    // Internal, for Tween.
    void Retire(Tween* tween, bool runKill);
    void Detach(Tween* tween);
    const std::shared_ptr<TweenPool>& pool() const { return pool_; }
    // Callbacks may run while `busy`; retired tweens are recycled at the hooks, when nothing runs.
    struct BusyScope {
        explicit BusyScope(Tweens& t) : tweens(t) { ++tweens.busy_; }
        ~BusyScope();
        Tweens& tweens;
    };

private:
    Tween& Allocate();
    void Recycle(Tween* tween);
    void Flush();
    void AdmitPending();
    void Run(Tween* tween, double delta);
    void UpdateAll(Engine& engine);
    template <class Match, class Op>
    int ForEach(Match match, Op op);

    std::shared_ptr<TweenPool> pool_;
    std::vector<Tween*> active_;   // run by the service, in the order made
    std::vector<Tween*> pending_;  // made since the last update; join active_ at the next one
    std::vector<Tween*> retired_;  // dead, waiting for recycling
    std::vector<Tween*> recycling_;
    int busy_ = 0;
    bool compact_ = false;  // some listed tweens moved into sequences
};

}  // namespace engine
