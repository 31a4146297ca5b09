#pragma once
// Images decoded ahead of need: PrefetchImages hands PNG files to the background worker, which
// decodes them into a store of its own while the caller goes on (the game does it while its loading
// screen shows); loading an image then takes its pixels from the store instead of decoding them, so a
// scene full of sprites loads in a fraction of the time. An image is only taken when the file is still
// the one that was decoded (same size and time); anything else, a failure included, is decoded as
// usual by the loader, which reports it.
#include <filesystem>
#include <vector>

#include "engine/assets/image.h"

namespace engine {

void PrefetchImages(std::vector<std::filesystem::path> files);
// The same for every .png file below `folder` whose real path lies inside `root` (both canonical); the
// folder is walked on the worker too, so the caller does not wait for the file system.
void PrefetchImagesBelow(std::filesystem::path folder, std::filesystem::path root);
// Moves the prefetched image of `file` into `out` (waiting while the worker is decoding it). False when
// there is none to take; a file still waiting its turn is left to the caller.
bool TakePrefetchedImage(const std::filesystem::path& file, Image& out);
// How many prefetched images are waiting to be taken.
int PrefetchedImageCount();

}  // namespace engine
