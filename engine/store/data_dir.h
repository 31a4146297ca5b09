#pragma once
// Where the game keeps what it writes (preferences, the stand-in SDK's files): the directory the app
// was given on its command line, else $XDG_DATA_HOME/recoil, else ~/.local/share/recoil.
#include <filesystem>
#include <string_view>

namespace engine {

// $XDG_DATA_HOME/recoil when XDG_DATA_HOME is an absolute path, else $HOME/.local/share/recoil, else
// ./recoil-data (no home at all; logged).
std::filesystem::path DefaultDataDirectory();

// `given` when it is not empty, else DefaultDataDirectory().
std::filesystem::path ResolveDataDirectory(std::string_view given);

}  // namespace engine
