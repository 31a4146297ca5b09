#pragma once
// CoinAnimationController: starts the coin's turning animation at a random point, so that coins side by
// side do not turn in step.
#include "engine/core/component.h"

namespace game {

class CoinAnimationController : public engine::Component {
public:
    void Start() override;

    static constexpr const char* STATE = "CoinAnimation";
};

}  // namespace game
