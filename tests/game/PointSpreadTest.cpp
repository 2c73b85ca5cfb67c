/*
 * Checks the table PointSpread::fill builds from leading points, trailing points, a total count
 * and a rectangle. One test covers counts that leave many, one or no places between the fixed
 * points; the other covers counts too small to hold them.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "Classes/levels/plants/PointSpread.h"

using engine::Rect;
using engine::Vec2;

namespace {

TEST(PointSpread, KeepsTheFixedRowsAndSpreadsTheRestInsideTheBounds) {
    struct Case {
        const char* name;
        int count;
        Rect bounds;
    };
    const Case cases[] = {
        {"a pot's heap", 50, Rect(505.03f, 131.32f, 191.15f, 52.94f)},
        {"a tall pile", 74, Rect(40, 150, 60, 300)},
        {"one row between", 4, Rect(0, 0, 100, 10)},
        {"nothing between", 3, Rect(0, 0, 100, 10)},
    };
    const std::vector<Vec2> first{{505.03f, 146.32f}, {536.48f, 135.38f}};
    const std::vector<Vec2> last{{600.36f, 169.26f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Vec2> table = PointSpread::fill(first, last, c.count, c.bounds);
        ASSERT_EQ(static_cast<int>(table.size()), c.count);
        EXPECT_EQ(table[0], first[0]);
        EXPECT_EQ(table[1], first[1]);
        EXPECT_EQ(table.back(), last[0]);
        std::set<std::pair<float, float>> spread;
        // With two leading points and one trailing, the spread runs from index 2 to count - 2: 47
        // points for a count of 50, only index 2 for a count of 4, and no pass at all for 3.
        for (size_t i = first.size(); i + last.size() < table.size(); ++i) {
            EXPECT_TRUE(c.bounds.containsPoint(table[i])) << i;
            spread.insert({table[i].x, table[i].y});
        }
        // No two chips of the spread on one point.
        EXPECT_EQ(spread.size(), table.size() - first.size() - last.size());
    }
}

TEST(PointSpread, AShortTableIsCut) {
    // Three fixed points compete for two places, and the leading ones win: {3, 3} is dropped.
    const std::vector<Vec2> table = PointSpread::fill({{1, 1}, {2, 2}}, {{3, 3}}, 2, Rect(0, 0, 10, 10));
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[1], Vec2(2, 2));
    EXPECT_TRUE(PointSpread::fill({}, {}, 0, Rect(0, 0, 10, 10)).empty());
}

}  // namespace
