// assetcheck --assets DIR: loads every asset under DIR, builds every template and scene without waking
// them, checks every reference; prints one line per fault and exits non-zero when there is any.
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/assets/asset_check.h"
#include "engine/core/log.h"

int main(int argc, char** argv) {
    std::string root;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--assets") == 0 && i + 1 < argc) {
            root = argv[++i];
        } else {
            std::fprintf(stderr, "usage: assetcheck --assets DIR\n");
            return 2;
        }
    }
    if (root.empty()) {
        std::fprintf(stderr, "usage: assetcheck --assets DIR\n");
        return 2;
    }
    engine::Log::SetQuiet(true);
    auto faults = engine::CheckAssetTree(root);
    for (const std::string& f : faults) std::printf("%s\n", f.c_str());
    if (!faults.empty()) {
        std::fprintf(stderr, "assetcheck: %zu fault(s) under %s\n", faults.size(), root.c_str());
        return 1;
    }
    return 0;
}
