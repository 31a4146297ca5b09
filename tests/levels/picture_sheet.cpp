/*
 * Averages blocks of 2x2 pixels to halve each picture and writes the result into its cell of one
 * RGBA sheet. The first picture sets the cell size for all: a larger one is cut off at the cell's
 * edge, and a smaller one leaves the rest of its cell zero, as do unused cells of the last row.
 */
#include "tests/levels/picture_sheet.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace test {

engine::Image HalfSizeSheet(const std::vector<engine::Image>& pictures, int perRow) {
    engine::Image sheet;
    if (pictures.empty() || perRow <= 0) return sheet;
    const int w = pictures[0].width / 2, h = pictures[0].height / 2;
    const int count = static_cast<int>(pictures.size());
    sheet.width = w * std::min(count, perRow);
    // Rounds up, so a part-filled last row counts: 5 pictures at 3 to a row give (5 + 2) / 3 = 2
    // rows.
    sheet.height = h * ((count + perRow - 1) / perRow);
    sheet.rgba.assign(static_cast<std::size_t>(sheet.width) * sheet.height * 4, 0);
    for (int k = 0; k < count; ++k) {
        const engine::Image& p = pictures[static_cast<std::size_t>(k)];
        const int ox = (k % perRow) * w, oy = (k / perRow) * h;
        for (int y = 0; y < h && 2 * y + 1 < p.height; ++y) {
            for (int x = 0; x < w && 2 * x + 1 < p.width; ++x) {
                for (int c = 0; c < 4; ++c) {
                    const auto at = [&](int px, int py) {
                        return static_cast<int>(
                            p.rgba[(static_cast<std::size_t>(py) * p.width + px) * 4 + c]);
                    };
                    const int sum = at(2 * x, 2 * y) + at(2 * x + 1, 2 * y) + at(2 * x, 2 * y + 1) +
                                    at(2 * x + 1, 2 * y + 1);
                    sheet.rgba[(static_cast<std::size_t>(oy + y) * sheet.width + ox + x) * 4 + c] =
                        static_cast<std::uint8_t>(sum / 4);
                }
            }
        }
    }
    return sheet;
}

}  // namespace test
