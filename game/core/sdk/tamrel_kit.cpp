/*
 * A static front that passes event, advert and privacy calls on to the engine's SDK service,
 * turning absent event properties into JSON null. It keeps two pieces of state for the whole
 * process: the init subscriptions with their tokens, and the warnings already given. Both are
 * emptied by the run reset. The SDK is reached through Service(), which needs a current engine.
 */
#include "game/core/sdk/tamrel_kit.h"

#include <algorithm>
#include <set>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/sdk/sdk.h"
#include "game/core/game_statics.h"

// Subscriptions to the SDK of a finished run.
RECOIL_GAME_STATIC_RESET {
    game::TamrelKit::ResetForNewRun();
}

namespace game {

namespace {

// Callers unsubscribe with the handler but the SDK wants the token, so the two are kept together.
struct Subscription {
    TamrelKitInitHandler handler;
    int token;
};

// A function-local static is built on first use, so code that runs during static initialisation
// can use it whatever the order of files.
std::vector<Subscription>& Subscriptions() {
    static std::vector<Subscription> subs;
    return subs;
}

// Present properties are copied, even when they hold nothing; only absent ones become null.
nlohmann::json OrNull(const TamrelKit::Properties& p) {
    return p ? *p : nlohmann::json(nullptr);
}

}  // namespace

// Finds the SDK service or adds it on the first call. The reference is looked up each time rather
// than cached, so once another engine becomes current, calls go to that engine's SDK.
engine::Sdk& TamrelKit::Service() {
    engine::Engine& e = engine::Engine::Current();
    if (auto* sdk = e.FindService<engine::Sdk>()) return *sdk;
    return e.AddService<engine::Sdk>(e);
}

namespace {
// The whole text is the key, so two warnings that differ in one word are both logged.
std::set<std::string>& Warned() {
    static std::set<std::string> warned;
    return warned;
}
}  // namespace

// Tokens are dropped without unsubscribing, because they belong to the finished run's SDK. Going
// through Service() here would reach whichever engine is current, and might add a service to it.
void TamrelKit::ResetForNewRun() {
    Subscriptions().clear();
    Warned().clear();
}

void TamrelKit::WarnOnce(const std::string& text) {
    // The insert reports true only for a text not yet in the set.
    if (Warned().insert(text).second) engine::Log::Warning(text);
}

// With records A and B known and A and C received, only C is warned about, once per run however
// often this is called.
void TamrelKit::WarnAboutUnknownRecords(const std::vector<std::string>& known) {
    for (const std::string& type : Service().RemoteRecordTypes()) {
        if (std::find(known.begin(), known.end(), type) == known.end())
            WarnOnce("remote config: there is no record \"" + type + "\"; its values are ignored");
    }
}

void TamrelKit::SubscribeOnInitFinishedEvent(TamrelKitInitHandler handler) {
    // The callback holds its own copy of the function, so it does not depend on the list entry,
    // which can be erased while the callback is running.
    auto fn = handler.fn;
    // The token is known only after subscribing; a handler called at once is still recorded.
    int token = Service().SubscribeOnInitFinished([fn](const engine::SdkInitResult& r) {
        if (fn) fn(TamrelKitInitCallbackResult{r.success});
    });
    Subscriptions().push_back({std::move(handler), token});
}

// Removes the first match only, so a handler subscribed twice has to be unsubscribed twice. A
// handler that is not in the list is ignored.
void TamrelKit::UnSubscribeOnInitFinishedEvent(const TamrelKitInitHandler& handler) {
    auto& subs = Subscriptions();
    for (auto it = subs.begin(); it != subs.end(); ++it) {
        if (it->handler.SameAs(handler)) {
            Service().UnsubscribeOnInitFinished(it->token);
            // The token must be read before this line, and the loop must end after it, because
            // erasing invalidates the iterator.
            subs.erase(it);
            return;
        }
    }
}

engine::RemoteRecord TamrelKit::Record(const char* type) {
    return Service().GetRemoteRecord(type);
}

void TamrelKit::OnGameStarted(const std::string& levelNumber, Properties eventProperties,
                              Properties eventContextProperties) {
    Service().OnGameStarted(levelNumber, OrNull(eventProperties), OrNull(eventContextProperties));
}

void TamrelKit::OnGameFinished(bool levelComplete, float score, const std::string& levelNumber,
                               Properties eventProperties, Properties eventContextProperties) {
    Service().OnGameFinished(levelComplete, score, levelNumber, OrNull(eventProperties),
                             OrNull(eventContextProperties));
}

// The two unnamed arguments do not reach the SDK; only the name and the two property sets are
// passed on.
void TamrelKit::TrackCustomEvent(const std::string& eventName, Properties eventProperties,
                                 const std::optional<std::string>&,
                                 const std::optional<std::vector<std::string>>&,
                                 Properties eventContextProperties) {
    Service().TrackCustomEvent(eventName, OrNull(eventProperties), OrNull(eventContextProperties));
}

void TamrelKit::ShowBanner(std::function<void(float)> onShown) {
    Service().ShowBanner(std::move(onShown));
}
bool TamrelKit::IsBannerAvailable() {
    return Service().IsBannerAvailable();
}

void TamrelKit::ShowInterstitial(std::function<void()> onComplete, bool ignoreConditions,
                                 const std::optional<std::string>& interstitialType) {
    // The service takes a plain string, so a missing type is replaced by the fallback here, as for
    // rewarded videos below.
    Service().ShowInterstitial(std::move(onComplete), ignoreConditions, interstitialType.value_or(""));
}
bool TamrelKit::IsInterstitialAvailable() {
    return Service().IsInterstitialAvailable();
}
bool TamrelKit::AreInterstitialDisplayConditionsMet() {
    return Service().AreInterstitialDisplayConditionsMet();
}

void TamrelKit::ShowRewardedVideo(std::function<void(bool)> onComplete,
                                  const std::optional<std::string>& type) {
    Service().ShowRewardedVideo(std::move(onComplete), type.value_or(""));
}
bool TamrelKit::IsRewardedVideoAvailable() {
    return Service().IsRewardedVideoAvailable();
}

void TamrelKit::ShowGDPRSettings(std::function<void()> onClosed) {
    Service().ShowPrivacySettings(std::move(onClosed));
}

}  // namespace game
