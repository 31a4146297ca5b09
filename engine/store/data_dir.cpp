/*
 * Picks the data folder as a path only, without creating or checking it: a given path wins, then
 * XDG_DATA_HOME, then HOME, then a folder relative to the working directory.
 */
#include "engine/store/data_dir.h"

#include <cstdlib>

#include "engine/core/log.h"

namespace engine {

std::filesystem::path DefaultDataDirectory() {
    // A relative XDG_DATA_HOME is invalid and ignored, as the base-directory rules say.
    if (const char* xdg = std::getenv("XDG_DATA_HOME");
        xdg && *xdg && std::filesystem::path(xdg).is_absolute()) {
        return std::filesystem::path(xdg) / "recoil";
    }
    // An empty HOME counts as unset, since it would otherwise give a relative path.
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "recoil";
    }
    Log::Warning("data: neither XDG_DATA_HOME nor HOME is set; using ./recoil-data");
    return std::filesystem::path("recoil-data");
}

std::filesystem::path ResolveDataDirectory(std::string_view given) {
    if (!given.empty()) return std::filesystem::path(given);
    return DefaultDataDirectory();
}

}  // namespace engine
