// weaponart: the weapons' content.
//   weaponart content [--assets DIR]                 materials, skin textures, weapon templates, animation
//   weaponart icons [--assets DIR] [--size N]        catalogue icons rendered from the templates (needs a
//                                                    display: scripts/with-xvfb.sh)
//   weaponart sheet FILE [--assets DIR] [--skin NAME] [--yaw DEG]   all models in one picture
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/weaponart/content.h"
#include "tools/weaponart/icons.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        std::fprintf(stderr,
                     "usage: weaponart content|icons|sheet FILE [--assets DIR] [--size N] [--skin S]\n");
        return 2;
    }
    std::string mode = args[0];
    std::filesystem::path assets = "assets";
    std::string file, skin;
    int size = 256;
    float yaw = 0;
    for (std::size_t i = 1; i < args.size(); ++i) {
        bool more = i + 1 < args.size();
        if (args[i] == "--assets" && more) {
            assets = args[++i];
        } else if (args[i] == "--size" && more) {
            size = std::stoi(args[++i]);
        } else if (args[i] == "--skin" && more) {
            skin = args[++i];
        } else if (args[i] == "--yaw" && more) {
            yaw = std::stof(args[++i]);
        } else if (file.empty()) {
            file = args[i];
        } else {
            std::fprintf(stderr, "weaponart: unexpected argument %s\n", args[i].c_str());
            return 2;
        }
    }
    try {
        if (mode == "content") {
            weaponart::WriteContent(assets);
            return 0;
        }
        if (mode == "icons") return weaponart::WriteIcons(assets, size) ? 0 : 1;
        if (mode == "sheet" && !file.empty()) return weaponart::WriteSheet(assets, file, skin, yaw) ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "weaponart: %s\n", e.what());
        return 1;
    }
    std::fprintf(stderr, "weaponart: unknown mode %s\n", mode.c_str());
    return 2;
}
