/*
 * Gives readable names to ad kinds and outcomes, and implements a presenter that shows nothing and
 * answers at once. ShowAd logs the request in requests_, takes the next scripted outcome for that
 * kind or else its default, and calls finish before returning.
 */
#include "engine/sdk/ad_presenter.h"

namespace engine {

const char* AdKindName(AdKind kind) {
    return kind == AdKind::Rewarded ? "rewarded video" : "interstitial";
}

const char* AdOutcomeName(AdOutcome outcome) {
    switch (outcome) {
        case AdOutcome::Completed:
            return "completed";
        case AdOutcome::ClosedEarly:
            return "closed early";
        case AdOutcome::Failed:
            return "failed";
        case AdOutcome::Unavailable:
            return "unavailable";
    }
    // Reached only by a value outside the enum.
    return "unknown";
}

void HeadlessAdPresenter::Script(AdKind kind, AdOutcome outcome) {
    script_[static_cast<int>(kind)].push_back(outcome);
}

void HeadlessAdPresenter::SetDefaultOutcome(AdKind kind, AdOutcome outcome) {
    defaultOutcome_[static_cast<int>(kind)] = outcome;
}

void HeadlessAdPresenter::ShowAd(const AdRequest& request, Finish finish) {
    requests_.push_back(request);
    auto& queue = script_[static_cast<int>(request.kind)];
    AdOutcome outcome = defaultOutcome_[static_cast<int>(request.kind)];
    if (!queue.empty()) {
        outcome = queue.front();
        // Removed before finish runs, so an ad requested from inside that callback gets the next
        // outcome.
        queue.pop_front();
    }
    finish(outcome);
}

void HeadlessAdPresenter::ShowBanner(float height, BannerShown shown) {
    bannerShown_ = true;
    shown(height);
}

}  // namespace engine
