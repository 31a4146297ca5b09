#pragma once
// Pictures of a run side by side at half size, for the tools that show a level or the level loop.
#include <vector>

#include "engine/assets/image.h"

namespace test {

// The pictures in the order taken, `perRow` to a row, each at half its size (the first one's).
engine::Image HalfSizeSheet(const std::vector<engine::Image>& pictures, int perRow);

}  // namespace test
