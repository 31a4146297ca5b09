/*
 * Counts each showing, runs the optional scripted player, then closes synchronously.
 */
#include "engine/sdk/privacy.h"

namespace engine {

void HeadlessPrivacyPresenter::ShowPrivacy(PrivacyConsent consent, Closed closed) {
    ++shown_;
    if (player_) player_(consent);
    closed();
}

}  // namespace engine
