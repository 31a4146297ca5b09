#pragma once
// TamrelKitLoader: sits in the start-up scene and names the SDK's object template. No behaviour.
#include <string>

#include "engine/core/component.h"

namespace game {

class TamrelKitLoader : public engine::Component {
public:
    std::string sdkPrefab;  // resource path of the SDK's template
};

}  // namespace game
