#pragma once
// NameGenerator: the list of opponent names, read once from the text asset "Util/EnemyNames" (one
// name per line). Blank lines and line-end carriage returns are dropped, so a file that ends with a
// line break never deals an empty name.
#include <string>
#include <string_view>
#include <vector>

namespace game {

class NameGenerator {
public:
    static constexpr const char* NAMES_PATH = "Util/EnemyNames";

    std::vector<std::string> names;

    // Made on first use from the resource tree of the current engine.
    static NameGenerator& Instance();
    // Forgets the instance, so the next use reads the list again (a new engine in tests).
    static void ResetInstance();

    // A uniformly random entry; empty when the list is.
    std::string GetRandomEnemyName() const;

    static std::vector<std::string> ParseNames(std::string_view text);
};

}  // namespace game
