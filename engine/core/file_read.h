#pragma once
// Reading a whole file that the user may have replaced with something else: only regular files are
// read (a folder, pipe or device in its place is refused without blocking), and only up to a size
// limit, so a pipe or /dev/zero can neither hang start-up nor fill memory.
#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

enum class FileRead { Ok, Missing, Refused };

// Reads `file` into `out`. Missing: nothing lies at the path. Refused: `error` says why ("is a
// folder", "is 5000000 bytes, more than the limit of 1048576", "cannot be read: Permission denied").
FileRead ReadRegularFile(const std::filesystem::path& file, std::size_t maxBytes, std::string& out,
                         std::string& error);

}  // namespace engine
