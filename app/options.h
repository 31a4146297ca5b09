#pragma once
// Command-line options of the `recoil` binary.
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    int frames = -1;  // -1: run until the window closes (headless: until quit)
    std::optional<unsigned> seed;
    std::string dataDir;
    std::string assetsDir;
    std::string remoteConfig;
    std::string inputFile;
    std::string screenshot;
    int width = 450;
    int height = 900;
    bool hasSafeArea = false;
    int safeX = 0, safeY = 0, safeW = 0, safeH = 0;
};

// Parses argv; on error writes the reason to `error` and returns nothing.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
const char* Usage();

}  // namespace app
