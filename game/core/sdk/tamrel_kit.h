#pragma once
// TamrelKit: the game's one door to the publisher SDK (initialisation, remote configuration,
// analytics, ads, privacy screen). Every operation is static and main-thread only; handlers run on
// the main thread. Behind it stands the engine's SDK service of the current engine.
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/sdk/remote_config.h"
#include "game/core/configs/balancing.h"

namespace engine {
class Sdk;
}

namespace game {

// What initialisation handlers receive; the game does not read it.
struct TamrelKitInitCallbackResult {
    bool success = true;
};

// An initialisation handler. Handlers compare equal by target object and method name, so a new
// handler for the same method of the same object unsubscribes the one subscribed earlier.
struct TamrelKitInitHandler {
    const void* target = nullptr;
    std::string method;
    std::function<void(const TamrelKitInitCallbackResult&)> fn;
    bool SameAs(const TamrelKitInitHandler& o) const { return target == o.target && method == o.method; }
};

class TamrelKit {
public:
    using Properties = std::optional<nlohmann::json>;

    static void SubscribeOnInitFinishedEvent(TamrelKitInitHandler handler);
    static void UnSubscribeOnInitFinishedEvent(const TamrelKitInitHandler& handler);

    // A record of type T with the remote values over T's defaults; never none.
    template <class T>
    static T GetItemOrDefault() {
        T record{};
        ApplyRemote(record, Record(RecordName<T>()));
        return record;
    }

    static void OnGameStarted(const std::string& levelNumber, Properties eventProperties = std::nullopt,
                              Properties eventContextProperties = std::nullopt);
    static void OnGameFinished(bool levelComplete, float score, const std::string& levelNumber,
                               Properties eventProperties = std::nullopt,
                               Properties eventContextProperties = std::nullopt);
    static void TrackCustomEvent(
        const std::string& eventName, Properties eventProperties = std::nullopt,
        const std::optional<std::string>& type = std::nullopt,
        const std::optional<std::vector<std::string>>& analyticsProviders = std::nullopt,
        Properties eventContextProperties = std::nullopt);

    static void ShowBanner(std::function<void(float)> onShown);
    static bool IsBannerAvailable();
    static void ShowInterstitial(std::function<void()> onComplete, bool ignoreConditions = false,
                                 const std::optional<std::string>& interstitialType = std::nullopt);
    static bool IsInterstitialAvailable();
    static bool AreInterstitialDisplayConditionsMet();
    static void ShowRewardedVideo(std::function<void(bool)> onComplete,
                                  const std::optional<std::string>& rewardedType = std::nullopt);
    static bool IsRewardedVideoAvailable();
    static void ShowGDPRSettings(std::function<void()> onClosed);

    // The SDK service of the current engine (made with default options on first use).
    static engine::Sdk& Service();
    // Overwrites the fields of `record` that `remote` holds fitting values for (by field name).
    template <class T>
    static void ApplyRemote(T& record, const engine::RemoteRecord& remote) {
        for (const auto& field : RecordFields<T>()) {
            std::visit(
                [&](auto member) {
                    if constexpr (std::is_same_v<std::remove_reference_t<decltype(record.*member)>, bool>)
                        remote.Read(field.name, record.*member);
                    else
                        remote.Read(field.name, record.*member, field.minimum);
                },
                field.member);
        }
        // A misspelt field would otherwise change nothing without a word.
        for (auto& [name, value] : remote.fields().items()) {
            bool known = false;
            for (const auto& field : RecordFields<T>()) known = known || name == field.name;
            if (!known)
                WarnOnce("remote config: " + remote.type() + " has no field \"" + name + "\"; it is ignored");
        }
    }
    // Logs `text` the first time in a run.
    static void WarnOnce(const std::string& text);
    // Warns about remote records of a type not in `known` (a misspelt record name).
    static void WarnAboutUnknownRecords(const std::vector<std::string>& known);
    // Forgets the subscriptions and warnings (a new engine, or tests starting a fresh run).
    static void ResetForNewRun();

private:
    static engine::RemoteRecord Record(const char* type);
};

}  // namespace game
