#pragma once
// The asset checker's work (tools/assetcheck is a thin command line around it): loads every asset under
// a root, builds every template and scene without waking it, and checks that every reference resolves.
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// One line per fault, "<file>: <what is wrong>", in file order. A missing or empty root has none.
std::vector<std::string> CheckAssetTree(const std::filesystem::path& root);

}  // namespace engine
