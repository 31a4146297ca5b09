/*
 * Turns a haptic request into a short controller rumble and records it in a fixed-size history.
 * Impact looks up the pulse for the kind, plays it through Rumble when the backend is Device, and
 * stores the request with whether it was felt. Rumble is created on the first such request and
 * finds a controller through SDL by itself, so a missing or unplugged one only means the request
 * is not felt. Recent and ClearHistory work on the same ring of requests.
 */
#include "engine/audio/haptics.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

namespace {

// Looking for a newly plugged controller at most this often.
constexpr double RESCAN_SECONDS = 1.0;

// A steady clock, so that changing the system time neither blocks nor hurries the rescans.
double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

const char* HapticKindName(HapticKind kind) {
    switch (kind) {
        case HapticKind::Selection:
            return "Selection";
        case HapticKind::Success:
            return "Success";
        case HapticKind::Warning:
            return "Warning";
        case HapticKind::Failure:
            return "Failure";
        case HapticKind::LightImpact:
            return "LightImpact";
        case HapticKind::MediumImpact:
            return "MediumImpact";
        case HapticKind::HeavyImpact:
            return "HeavyImpact";
        case HapticKind::RigidImpact:
            return "RigidImpact";
        case HapticKind::SoftImpact:
            return "SoftImpact";
        case HapticKind::None:
            break;
    }
    // Reached for None and for a value outside the enum. With no default case, the compiler can
    // warn about a kind that was left out.
    return "None";
}

HapticPulse HapticPulseFor(HapticKind kind) {
    // Impacts are single short taps of rising strength; the notification kinds are a little longer.
    switch (kind) {
        case HapticKind::Selection:
            return {0.0f, 0.25f, 15};
        case HapticKind::Success:
            return {0.3f, 0.5f, 60};
        case HapticKind::Warning:
            return {0.5f, 0.5f, 80};
        case HapticKind::Failure:
            return {0.7f, 0.6f, 110};
        case HapticKind::LightImpact:
            return {0.15f, 0.35f, 20};
        case HapticKind::MediumImpact:
            return {0.4f, 0.55f, 30};
        case HapticKind::HeavyImpact:
            return {0.8f, 0.7f, 40};
        case HapticKind::RigidImpact:
            return {0.3f, 0.9f, 20};
        case HapticKind::SoftImpact:
            return {0.5f, 0.1f, 45};
        case HapticKind::None:
            break;
    }
    return {};
}

// Owns the SDL joystick subsystem reference and at most one open controller.
struct Haptics::Rumble {
    bool initialised = false;
    // Stays set once SDL refuses to start, so the warning is logged once and not on every impact.
    bool failed = false;
    SDL_Joystick* joystick = nullptr;
    // Far enough in the past for the first scan to run at once.
    double lastScan = -1e9;

    ~Rumble() {
        // The controller is closed before its subsystem is shut down.
        if (joystick) SDL_JoystickClose(joystick);
        if (initialised) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    }

    // Brings up whatever is still needed, and is called for each pulse. A lost controller is
    // dropped first, so the same call can already look for another.
    bool Ready() {
        if (failed) return false;
        if (!initialised) {
            if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) {
                Log::Warning(std::string("haptics: controllers unavailable (") + SDL_GetError() + ")");
                failed = true;
                return false;
            }
            initialised = true;
        }
        if (joystick && !SDL_JoystickGetAttached(joystick)) {
            SDL_JoystickClose(joystick);
            joystick = nullptr;
        }
        if (!joystick) {
            double now = SteadySeconds();
            // After a scan at 10.0 s that found nothing, a call at 10.4 s returns here and one at
            // 11.0 s scans again.
            if (now - lastScan < RESCAN_SECONDS) return false;
            lastScan = now;
            // Lets SDL notice devices plugged in or removed before they are counted.
            SDL_JoystickUpdate();
            // Takes the first controller that can rumble; the others are closed again straight
            // away.
            for (int i = 0; i < SDL_NumJoysticks() && !joystick; ++i) {
                SDL_Joystick* j = SDL_JoystickOpen(i);
                if (!j) continue;
                if (SDL_JoystickHasRumble(j)) {
                    joystick = j;
                    Log::Info(std::string("haptics: rumble on ") +
                              (SDL_JoystickName(j) ? SDL_JoystickName(j) : "a controller"));
                } else {
                    SDL_JoystickClose(j);
                }
            }
        }
        return joystick != nullptr;
    }

    bool Play(const HapticPulse& pulse) {
        if (pulse.milliseconds <= 0 || !Ready()) return false;
        // SDL takes 16-bit strengths: 0.25 becomes 16383. Clamping first keeps the cast in range.
        auto motor = [](float v) { return static_cast<Uint16>(std::clamp(v, 0.0f, 1.0f) * 65535.0f); };
        return SDL_JoystickRumble(joystick, motor(pulse.lowMotor), motor(pulse.highMotor),
                                  static_cast<Uint32>(pulse.milliseconds)) == 0;
    }
};

Haptics::Haptics(HapticsBackendKind backend) : backend_(backend) {}

// Defined here because Rumble is a complete type only in this file.
Haptics::~Haptics() = default;

Haptics& Haptics::Get() {
    return Engine::Current().Get<Haptics>();
}

// Each request is recorded, None and unfelt ones included, so the history also works without a
// device.
void Haptics::Impact(HapticKind kind) {
    HapticRequest request;
    request.kind = kind;
    request.realTime = Engine::HasCurrent() ? Engine::Current().time().unscaledTime : 0.0;
    if (backend_ == HapticsBackendKind::Device && kind != HapticKind::None) {
        if (!rumble_) rumble_ = std::make_unique<Rumble>();
        request.felt = rumble_->Play(HapticPulseFor(kind));
    }
    // The slot after the newest entry. When the ring is full this is the oldest one: with a
    // capacity of 4, start 0 and size 4, slot 0 is overwritten and the start moves on to 1.
    std::size_t slot = (historyStart_ + historySize_) % HISTORY_CAPACITY;
    history_[slot] = request;
    if (historySize_ < HISTORY_CAPACITY) {
        ++historySize_;
    } else {
        historyStart_ = (historyStart_ + 1) % HISTORY_CAPACITY;
    }
    ++requestCount_;
}

// Copies the ring out in order, oldest first.
std::vector<HapticRequest> Haptics::Recent() const {
    std::vector<HapticRequest> out;
    out.reserve(historySize_);
    for (std::size_t i = 0; i < historySize_; ++i)
        out.push_back(history_[(historyStart_ + i) % HISTORY_CAPACITY]);
    return out;
}

// Only empties the window over the ring; requestCount_ goes on counting.
void Haptics::ClearHistory() {
    historyStart_ = 0;
    historySize_ = 0;
}

}  // namespace engine
