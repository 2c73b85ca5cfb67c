// The small shared pieces every level builds from: 1-based item lists, the
// puzzle's shadow snap, numbered picture names and frame lists.
#include <gtest/gtest.h>

#include "Classes/levels/first_five/DoneTag.h"
#include "Classes/levels/first_five/OneBased.h"
#include "Classes/levels/first_five/Pictures.h"
#include "Classes/levels/first_five/ShadowSnap.h"
#include "engine/action/Animation.h"
#include "tests/game/LevelKitStage.h"

namespace {

using namespace engine;

// Level code counts items from 1, so index 0 is as much out of range as N + 1. Any such index
// reads as an empty value instead of touching memory outside the list.
TEST(OneBasedTest, TakesOneToNAndRefusesEverythingElse) {
    OneBased<int, 3> items;
    for (int n = 1; n <= 3; ++n) items[n] = 10 * n;
    struct Case {
        int n;
        int reads;
    };
    const Case cases[] = {{1, 10}, {3, 30}, {0, 0}, {4, 0}, {-1, 0}, {1000, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(items[c.n], c.reads);
    }
    // Writes outside the range reach nothing, and are not read back later.
    items[0] = 99;
    // The write is accepted but must not linger: a later read out of range gives 0, not 99.
    items[4] = 99;
    EXPECT_EQ(items[0], 0);
    EXPECT_EQ(items[4], 0);
    int sum = 0;
    // Iterating visits just the real items, 10 + 20 + 30 = 60. A stray 99 would show up in the
    // sum.
    for (int v : items) sum += v;
    EXPECT_EQ(sum, 60);
}

TEST(OneBasedTest, TakesItsItemsFromATableInOrderAndAShortTableLeavesTheRestEmpty) {
    const OneBased<int, 3> full{10, 20, 30};
    EXPECT_EQ(full[1], 10);
    EXPECT_EQ(full[3], 30);
    EXPECT_EQ(full[4], 0);
    const OneBased<int, 3> shortOne{10, 20};
    EXPECT_EQ(shortOne[2], 20);
    EXPECT_EQ(shortOne[3], 0);
    // Items beyond the size are dropped, so the third value is not reachable at index 3.
    const OneBased<int, 2> longOne{10, 20, 30};
    EXPECT_EQ(longOne[2], 20);
    EXPECT_EQ(longOne[3], 0);
}

TEST(OneBasedTest, PointersOutsideTheRangeReadAsNone) {
    // Never filled in: pointer items start as null, and an index out of range gives null too, so
    // one null check covers both cases.
    OneBased<Sprite*, 2> sprites;
    EXPECT_EQ(sprites[0], nullptr);
    EXPECT_EQ(sprites[3], nullptr);
    using Pair = OneBased<Sprite*, 2>;
    EXPECT_FALSE(Pair::holds(0));
    EXPECT_TRUE(Pair::holds(2));
    EXPECT_FALSE(Pair::holds(3));
}

TEST(PicturesTest, NumberedNamesAndFramesInEitherOrder) {
    LevelKitStage stage;
    struct Case {
        const char* pattern;
        int n;
        const char* name;
    };
    // Every %d in a pattern gets the same number, which is why 4 appears twice in the second name.
    // A pattern without one comes back unchanged.
    const Case cases[] = {
        {"Part%d.png", 12, "Part12.png"},
        {"rever_waste%d_%d.png", 4, "rever_waste4_4.png"},
        {"skip.png", 3, "skip.png"},
        // Only %d is a number's place: nothing else is read as a format.
        {"odd%s%n.png", 1, "odd%s%n.png"},
    };
    for (const Case& c : cases) EXPECT_EQ(Pictures::numbered(c.pattern, c.n), c.name) << c.pattern;
    // Both ends are included and the order follows the arguments: 1 to 3 counts up, 3 to 1 counts
    // down, three frames each.
    Animation* up = Pictures::frames("aripollution_water%d.png", 1, 3, 0.1f);
    Animation* down = Pictures::frames("aripollution_water%d.png", 3, 1, 0.1f);
    ASSERT_EQ(up->getFrames().size(), 3u);
    ASSERT_EQ(down->getFrames().size(), 3u);
    EXPECT_NE(up->getFrames()[0].get(), up->getFrames()[2].get());
    // Compares pointers, not names: the same picture has to give the same frame object in both
    // lists, in mirrored places.
    EXPECT_EQ(up->getFrames()[0].get(), down->getFrames()[2].get());
    EXPECT_EQ(up->getFrames()[2].get(), down->getFrames()[0].get());
}

TEST(ShadowSnapTest, TakesAPieceWithinItsRadiusOnlyAndOnlyOnce) {
    struct Case {
        const char* name;
        Vec2 pieceAt;
        bool placed;
    };
    // The limit is 20 points and is itself outside: 19.9 away snaps, exactly 20 does not.
    const Case cases[] = {
        {"on the shadow", {300, 300}, true},
        {"just inside", {319.9f, 300}, true},
        {"on the radius", {320, 300}, false},
        {"far away", {100, 100}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new stage for each case, so no piece or running action carries over from the last one.
        LevelKitStage stage;
        Sprite* shadow = stage.sprite("aripollution_puzzle_Shadow1.png", {300, 300});
        Sprite* piece = stage.sprite("aripollution_puzzle_Shadow1.png", c.pieceAt);
        EXPECT_EQ(ShadowSnap::place(piece, shadow, {1, 1}), c.placed);
        EXPECT_EQ(DoneTag::Is(piece), c.placed);
        if (c.placed) {
            // The snap is immediate, before any step. Hiding the shadow and settling the scale are
            // only checked 0.5 s later.
            EXPECT_EQ(piece->getPosition(), shadow->getPosition());
            // A placed piece cannot be placed again.
            EXPECT_FALSE(ShadowSnap::place(piece, shadow, {1, 1}));
            stage.game.stepSeconds(0.5f);
            EXPECT_FALSE(shadow->isVisible());
            EXPECT_FLOAT_EQ(piece->getScaleX(), 1);
        } else {
            // A refused piece is left where it was let go; place does not send it home, so that
            // remains the caller's job.
            EXPECT_EQ(piece->getPosition(), c.pieceAt);
            stage.game.stepSeconds(0.5f);
            EXPECT_TRUE(shadow->isVisible());
        }
    }
}

}  // namespace
