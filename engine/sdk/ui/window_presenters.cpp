/*
 * Replaces both presenters of the Sdk with window ones that keep a reference to the engine, which
 * therefore has to outlive them.
 */
#include "engine/sdk/ui/window_presenters.h"

#include <memory>

#include "engine/sdk/sdk.h"
#include "engine/sdk/ui/window_ad_presenter.h"
#include "engine/sdk/ui/window_privacy_presenter.h"

namespace engine {

void InstallWindowPresenters(Engine& engine, Sdk& sdk) {
    sdk.SetAdPresenter(std::make_unique<WindowAdPresenter>(engine));
    sdk.SetPrivacyPresenter(std::make_unique<WindowPrivacyPresenter>(engine));
}

}  // namespace engine
