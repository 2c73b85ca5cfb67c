/*
 * Builds the table in one pass: the first points as given, a computed grid for whatever `count`
 * leaves over, then the last points.
 */
#include "Classes/levels/plants/PointSpread.h"

#include <algorithm>
#include <cmath>

using namespace engine;

std::vector<Vec2> PointSpread::fill(const std::vector<Vec2>& first, const std::vector<Vec2>& last, int count,
                                    const Rect& bounds) {
    std::vector<Vec2> table(first);
    const int fixed = static_cast<int>(first.size() + last.size());
    const int middle = std::max(0, count - fixed);
    if (middle > 0) {
        const float w = bounds.size.width, h = bounds.size.height;
        // Rows about as far apart as the points within a row.
        const float aspect = w > 0 ? h / w : 1;
        // For 11 middle points in a 200 by 100 box the aspect is 0.5, and the root of 5.5 rounds
        // to 2 rows, of 6 and 5 points. Never more rows than points, so no row below is empty.
        const int rows = std::clamp(static_cast<int>(std::lround(std::sqrt(middle * aspect))), 1, middle);
        for (int row = 0; row < rows; ++row) {
            const int inRow = middle / rows + (row < middle % rows ? 1 : 0);
            const float y = bounds.getMinY() + h * (static_cast<float>(row) + 0.5f) / static_cast<float>(rows);
            for (int j = 0; j < inRow; ++j)
                table.push_back({bounds.getMinX() + w * (static_cast<float>(j) + 0.5f) / static_cast<float>(inRow), y});
        }
    }
    table.insert(table.end(), last.begin(), last.end());
    // The cut falls on the end, so the points of `last` go first.
    if (static_cast<int>(table.size()) > count) table.resize(static_cast<size_t>(std::max(0, count)));
    return table;
}
