/*
 * Writes rasters as PNG files under the canvas folder, plus a JSON sidecar for nine-sliced
 * sprites, and adds failed writes to the caller's count.
 */
#include "tools/uiart/sprite_out.h"

#include <fstream>

namespace uiart {

void SaveSprite(const std::filesystem::path& canvas, const Raster& r, const std::string& name,
                int& failures) {
    std::filesystem::path file = canvas / (name + ".png");
    std::filesystem::create_directories(file.parent_path());
    if (!r.Save(file.string())) ++failures;
}

void SaveSlicedSprite(const std::filesystem::path& canvas, const Raster& r, const std::string& name,
                      int border, int& failures) {
    // The name may hold folders: "Shop/Panel" gives the image "Shop/Sliced/Panel" and the sidecar
    // "Shop/Panel.json".
    std::filesystem::path path(name);
    std::string image = (path.parent_path() / "Sliced" / path.filename()).generic_string();
    // Runs first because it creates the folders the sidecar is opened in.
    SaveSprite(canvas, r, image, failures);
    std::filesystem::path file = canvas / (name + ".json");
    std::ofstream out(file);
    out << "{\"kind\": \"sprite\", \"image\": \"Canvas/" << image << "\", \"rect\": [0, 0, " << r.width()
        << ", " << r.height() << "], \"border\": [" << border << ", " << border << ", " << border << ", "
        << border << "]}\n";
    if (!out) ++failures;
}

}  // namespace uiart
