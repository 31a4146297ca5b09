#pragma once
// Haptics: short vibration pulses by kind. With the device backend a pulse goes to the first
// connected controller that can rumble (through SDL, started only when the first pulse is asked
// for); with none, or the null backend (headless, tests), nothing is felt. Every request is kept in
// a short history that tests read.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/service.h"

namespace engine {

// Impact kinds, with the values callers and saved settings use.
enum class HapticKind {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    SoftImpact = 8,
    None = 9,
};

const char* HapticKindName(HapticKind kind);

// The rumble a kind plays: motor strengths in [0, 1] and a length. None is all zero.
struct HapticPulse {
    float lowMotor = 0;
    float highMotor = 0;
    int milliseconds = 0;
};
HapticPulse HapticPulseFor(HapticKind kind);

struct HapticRequest {
    HapticKind kind = HapticKind::None;
    double realTime = 0;  // the engine's real time when asked (0 outside an engine)
    bool felt = false;    // a device played it
};

enum class HapticsBackendKind { Null, Device };

class Haptics : public Service {
public:
    static constexpr std::size_t HISTORY_CAPACITY = 64;

    explicit Haptics(HapticsBackendKind backend = HapticsBackendKind::Null);
    ~Haptics() override;

    // The service of the current engine (added with the null backend on first use).
    static Haptics& Get();

    void Impact(HapticKind kind);

    // Recent requests, oldest first (at most HISTORY_CAPACITY).
    std::vector<HapticRequest> Recent() const;
    std::uint64_t requestCount() const { return requestCount_; }
    void ClearHistory();

    HapticsBackendKind backendKind() const { return backend_; }

private:
    struct Rumble;  // SDL side, made on the first pulse of the device backend

    HapticsBackendKind backend_;
    std::unique_ptr<Rumble> rumble_;
    std::array<HapticRequest, HISTORY_CAPACITY> history_{};
    std::size_t historyStart_ = 0;
    std::size_t historySize_ = 0;
    std::uint64_t requestCount_ = 0;
};

}  // namespace engine
