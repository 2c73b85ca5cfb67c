/*
 * Loads skeleton and atlas descriptions, from test files or from text inside the tests, and checks
 * the data that comes out before any node uses it. Angles are counter-clockwise in the files and
 * clockwise in the data, and lengths are multiplied by the load scale. Input that cannot be used
 * is either refused with no data or skipped with defaults, mostly with an exact log line that the
 * tests compare. The last test covers the easing curves between keys and needs no engine.
 */
#include <gtest/gtest.h>

#include "engine/app/FileUtils.h"
#include "engine/base/RefPtr.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/Curve.h"
#include "engine/skeleton/SkeletonData.h"
#include "tests/support/EngineDriver.h"

using namespace engine;
using testing_support::EngineDriver;

namespace {

class SkeletonDataTest : public ::testing::Test {
protected:
    // Lets the tests name files relative to the data folder. The shared FileUtils instance keeps
    // this setting, so TearDown has to undo it.
    void SetUp() override { FileUtils::getInstance()->setSearchPaths({CLEANUP_TEST_DATA "/skeleton"}); }
    void TearDown() override { FileUtils::getInstance()->reset(); }

    EngineDriver driver;
};

void expectVec(Vec2 v, float x, float y) {
    EXPECT_NEAR(v.x, x, 1e-4);
    EXPECT_NEAR(v.y, y, 1e-4);
}

// The smallest atlas that the tests with inline JSON need: one page with one region, "dot", that
// is neither trimmed nor turned. A test that wants an attachment with a picture has to name it
// "dot".
const char* kOnePage =
    "page.png\n"
    "size: 64,32\n"
    "format: RGBA8888\n"
    "filter: Linear,Linear\n"
    "repeat: none\n"
    "dot\n"
    "  rotate: false\n"
    "  xy: 0, 0\n"
    "  size: 4, 4\n"
    "  orig: 4, 4\n"
    "  offset: 0, 0\n"
    "  index: -1\n";

TEST_F(SkeletonDataTest, ReadsBonesSlotsAndSkinInFileUnitsTurnedClockwise) {
    RefPtr<SkeletonData> data = SkeletonData::createWithFiles("rig/rig.json", "rig/rig.atlas", 1.0f);
    ASSERT_TRUE(data);
    ASSERT_EQ(data->getBones().size(), 3u);
    const BoneData& arm = data->getBones()[1];
    EXPECT_EQ(arm.name, "arm");
    // Parents and slot bones are stored as indices into the bone list, not as names: 0 is the
    // root, 1 the arm and 2 the hand. Reordering the bones in the rig file would change these
    // numbers.
    EXPECT_EQ(arm.parent, 0);
    EXPECT_FLOAT_EQ(arm.length, 50);
    EXPECT_FLOAT_EQ(arm.x, 10);
    EXPECT_FLOAT_EQ(arm.y, 20);
    EXPECT_FLOAT_EQ(arm.rotation, -90);  // 90 counter-clockwise in the file
    EXPECT_FLOAT_EQ(arm.scaleX, 1);      // absent fields take their defaults
    EXPECT_EQ(data->getBones()[2].parent, 1);

    ASSERT_EQ(data->getSlots().size(), 3u);
    EXPECT_EQ(data->getSlots()[1].name, "arm");
    EXPECT_EQ(data->getSlots()[1].bone, 1);
    EXPECT_EQ(data->getSlots()[1].attachment, "arm");
    const Color4F armColor = data->getSlots()[1].color;
    EXPECT_FLOAT_EQ(armColor.r, 1);
    EXPECT_FLOAT_EQ(armColor.g, 0);
    // The file's eight-bit alpha of 128 is kept as a fraction, 128 / 255, which is slightly more
    // than a half.
    EXPECT_NEAR(armColor.a, 128 / 255.0f, 1e-6);
    EXPECT_FLOAT_EQ(data->getSlots()[0].color.a, 1);

    const RegionAttachment* closed = data->findAttachment(data->findSlotIndex("hand"), "hand_closed");
    ASSERT_NE(closed, nullptr);
    ASSERT_NE(closed->getRegion(), nullptr);
    // Attachments are looked up per slot, so a picture of the hand is not found through the body.
    EXPECT_EQ(data->findAttachment(data->findSlotIndex("body"), "hand_closed"), nullptr);

    ASSERT_NE(data->findAnimation("wave"), nullptr);
    EXPECT_FLOAT_EQ(data->findAnimation("wave")->duration, 2);
    EXPECT_FLOAT_EQ(data->findAnimation("nod")->duration, 0.5f);
    // Names are matched with their case, and an unknown one gives null.
    EXPECT_EQ(data->findAnimation("Wave"), nullptr);
}

TEST_F(SkeletonDataTest, PageTexturesAreFoundNextToTheAtlas) {
    RefPtr<SkeletonData> data = SkeletonData::createWithFiles("rig/rig.json", "rig/rig.atlas", 1.0f);
    ASSERT_TRUE(data);
    const auto& pages = data->getAtlas().getPages();
    ASSERT_EQ(pages.size(), 1u);
    // The atlas file names its page without a folder; the folder of the atlas itself is put in
    // front.
    EXPECT_EQ(pages[0]->texture->getName(), "rig/rig.png");
    // A texture object alone would not prove that the picture was read, so the test also rules out
    // a placeholder and checks the real width.
    EXPECT_FALSE(pages[0]->texture->isPlaceholder());
    EXPECT_EQ(pages[0]->texture->getPixelsWide(), 64);
}

TEST_F(SkeletonDataTest, ScaleAppliesToLengthsButNotToAnglesOrScales) {
    RefPtr<SkeletonData> half = SkeletonData::createWithFiles("rig/rig.json", "rig/rig.atlas", 0.5f);
    ASSERT_TRUE(half);
    const BoneData& arm = half->getBones()[1];
    // At half scale the arm's offset of 10 becomes 5 and its length of 50 becomes 25. Scaling
    // angles or scale factors as well would bend the pose or shrink the pictures twice.
    EXPECT_FLOAT_EQ(arm.x, 5);
    EXPECT_FLOAT_EQ(arm.length, 25);
    EXPECT_FLOAT_EQ(arm.rotation, -90);
    EXPECT_FLOAT_EQ(arm.scaleX, 1);
    const RegionAttachment* body = half->findAttachment(0, "body");
    EXPECT_FLOAT_EQ(body->width, 20);
    EXPECT_FLOAT_EQ(body->y, 15);
    // The skeleton's own size is a length too, 40 x 75 at full scale.
    EXPECT_EQ(half->getSize(), (Size{20, 37.5f}));
    // Keyed translations are lengths too.
    const AnimationClip* wave = half->findAnimation("wave");
    // Only translation values are lengths among the bone timelines. The second key moves the hand
    // by 10 along the arm in file units, so it reads 5 here.
    for (const BoneTimeline& tl : wave->boneTimelines)
        if (tl.property == BoneTimeline::Property::Translate) expectVec(tl.values[1], 5, 0);
}

TEST_F(SkeletonDataTest, TrimmedAndTurnedRegionsKeepTheirPlaceAndPicture) {
    RefPtr<SkeletonData> data = SkeletonData::createWithFiles("rig/rig.json", "rig/rig.atlas", 1.0f);
    ASSERT_TRUE(data);
    const int hand = data->findSlotIndex("hand");

    // An untrimmed picture fills its attachment, centred on the bone.
    const RegionAttachment* open = data->findAttachment(hand, "hand_open");
    // With the identity as bone transform the corners come out in the bone's own space, so they
    // show the attachment's placement alone.
    const auto q = open->corners(AffineTransform::identity());
    expectVec(q[RegionAttachment::BottomLeft], -5, -5);
    expectVec(q[RegionAttachment::TopRight], 5, 5);
    // Texture coordinates count from the top of the page: the region covers x 30 to 40 of 64 and y
    // 0 to 10 of 32, with its top edge at 0.
    expectVec(open->texCoords()[RegionAttachment::TopLeft], 30 / 64.0f, 0);
    expectVec(open->texCoords()[RegionAttachment::BottomRight], 40 / 64.0f, 10 / 32.0f);

    // 8x6 of a 10x10 picture, 1 from the left and 2 from the bottom, packed a
    // quarter turn counter-clockwise into a 6x8 box at (40, 0).
    const RegionAttachment* closed = data->findAttachment(hand, "hand_closed");
    const auto c = closed->corners(AffineTransform::identity());
    // The full 10 x 10 picture would span -5 to 5. Trimming leaves x from -5 + 1 to 4 and y from
    // -5 + 2 to 3, so the visible part stays where it was in the full picture.
    expectVec(c[RegionAttachment::BottomLeft], -4, -3);
    expectVec(c[RegionAttachment::TopRight], 4, 3);
    const auto& uv = closed->texCoords();
    // The turn moves the corners round the box: the picture's top edge runs up the box's left
    // side, from (40, 8) to (40, 0), and its right edge runs along the top to (46, 0).
    expectVec(uv[RegionAttachment::TopLeft], 40 / 64.0f, 8 / 32.0f);
    expectVec(uv[RegionAttachment::TopRight], 40 / 64.0f, 0);
    expectVec(uv[RegionAttachment::BottomRight], 46 / 64.0f, 0);
    expectVec(uv[RegionAttachment::BottomLeft], 46 / 64.0f, 8 / 32.0f);
}

TEST_F(SkeletonDataTest, AttachmentPlacementTurnsClockwiseOnTheBone) {
    // 90 counter-clockwise in the file: the 20x10 box stands upright at (5, 0).
    const std::string json = R"({"bones":[{"name":"root"}],"slots":[{"name":"s","bone":"root","attachment":"dot"}],
        "skins":{"default":{"s":{"dot":{"x":5,"rotation":90,"width":20,"height":10}}}}})";
    RefPtr<SkeletonData> data = SkeletonData::createWithJson(json, Atlas::createWithText(kOnePage, ""), 1, "t");
    ASSERT_TRUE(data);
    const RegionAttachment* a = data->findAttachment(0, "dot");
    EXPECT_FLOAT_EQ(a->rotation, -90);
    const auto q = a->corners(AffineTransform::identity());
    // Unturned, this corner is at (-10, -5) from the centre. A quarter turn counter-clockwise
    // takes it to (5, -10), and the offset of 5 in x makes that (10, -10). A turn the other way
    // would put it at (0, 10).
    expectVec(q[RegionAttachment::BottomLeft], 10, -10);
    expectVec(q[RegionAttachment::TopRight], 0, 10);
}

TEST_F(SkeletonDataTest, BothSkinLayoutsReadTheSameDefaultSkin) {
    const std::string head = R"({"bones":[{"name":"root"}],"slots":[{"name":"s","bone":"root","attachment":"dot"}],)";
    // The first layout keys skins by name, the second lists them. In the list another skin comes
    // first and defines the same attachment as 1 x 1, so a reader that took the first skin would
    // fail the width check.
    const std::string cases[] = {
        head + R"("skins":{"default":{"s":{"dot":{"width":8,"height":6}}}}})",
        head + R"("skins":[{"name":"other","attachments":{"s":{"dot":{"width":1,"height":1}}}},
                           {"name":"default","attachments":{"s":{"dot":{"width":8,"height":6}}}}]})",
    };
    for (const std::string& json : cases) {
        SCOPED_TRACE(json);
        RefPtr<SkeletonData> data = SkeletonData::createWithJson(json, Atlas::createWithText(kOnePage, ""), 1, "t");
        ASSERT_TRUE(data);
        const RegionAttachment* a = data->findAttachment(0, "dot");
        ASSERT_NE(a, nullptr);
        EXPECT_FLOAT_EQ(a->width, 8);
        EXPECT_FLOAT_EQ(a->height, 6);
        // The attachment points at the atlas's own region entry, not at a copy of it.
        EXPECT_EQ(a->getRegion(), data->getAtlas().findRegion("dot"));
    }
}

TEST_F(SkeletonDataTest, AMissingRegionIsReportedAndLeftUntextured) {
    const std::string json = R"({"bones":[{"name":"root"}],"slots":[{"name":"s","bone":"root","attachment":"gone"}],
        "skins":{"default":{"s":{"gone":{"width":8,"height":6}}}}})";
    RefPtr<SkeletonData> data = SkeletonData::createWithJson(json, Atlas::createWithText(kOnePage, ""), 1, "t");
    ASSERT_TRUE(data);
    const RegionAttachment* a = data->findAttachment(0, "gone");
    ASSERT_NE(a, nullptr);
    // The attachment survives without a region and keeps its size from the file: 8 x 6 round the
    // bone puts the top right corner at (4, 3).
    EXPECT_EQ(a->getRegion(), nullptr);
    expectVec(a->corners(AffineTransform::identity())[RegionAttachment::TopRight], 4, 3);
    EXPECT_TRUE(driver.logged("Skeleton \"t\": the atlas has no region \"gone\"; drawing it untextured"));
}

// Each case breaks one thing, and the expected line names the file and the cause. The log is
// cleared before each load, so a line can only come from its own case.
TEST_F(SkeletonDataTest, BrokenFilesGiveNoDataAndALogLine) {
    struct Case {
        const char* json;
        const char* atlas;
        const char* line;
    };
    const Case cases[] = {
        {"nowhere.json", "rig/rig.atlas", "Skeleton: cannot find \"nowhere.json\""},
        {"rig/rig.json", "nowhere.atlas", "Skeleton: cannot find the atlas \"nowhere.atlas\""},
        {"rig/rig.json", "empty.atlas", "Skeleton: the atlas \"empty.atlas\" holds no page"},
        {"truncated.json", "rig/rig.atlas", "Skeleton: cannot read \"truncated.json\": it is not a JSON object"},
        {"unknown_parent.json", "rig/rig.atlas",
         "Skeleton: cannot read \"unknown_parent.json\": bone \"arm\" names an unknown parent \"nobody\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json + std::string(" / ") + c.atlas);
        driver.clearLog();
        EXPECT_EQ(SkeletonData::createWithFiles(c.json, c.atlas, 1.0f), nullptr);
        EXPECT_TRUE(driver.logged(c.line));
    }
}

// The loads flag separates the two outcomes: missing bones or a slot without a valid bone make the
// whole file unusable, while a bad skin entry, attachment, timeline or key costs only itself.
TEST_F(SkeletonDataTest, OddContentIsSkippedOrRefusedNeverTrusted) {
    struct Case {
        const char* what;
        const char* json;
        bool loads;
        const char* line;  // expected in the log, or null
    };
    const Case cases[] = {
        {"bones not a list", R"({"bones":{"name":"root"}})", false, "Skeleton: cannot read \"t\": it has no bones"},
        {"slot on an unknown bone", R"({"bones":[{"name":"root"}],"slots":[{"name":"s","bone":"leg"}]})", false,
         "Skeleton: cannot read \"t\": slot \"s\" names an unknown bone \"leg\""},
        {"skin on an unknown slot", R"({"bones":[{"name":"root"}],"skins":{"default":{"s":{"a":{}}}}})", true,
         "Skeleton \"t\": the skin names an unknown slot \"s\""},
        {"mesh attachment",
         R"({"bones":[{"name":"root"}],"slots":[{"name":"s","bone":"root"}],
             "skins":{"default":{"s":{"m":{"type":"mesh"}}}}})",
         true, "Skeleton \"t\": \"mesh\" attachments are not drawn"},
        {"timeline on an unknown bone",
         R"({"bones":[{"name":"root"}],"animations":{"a":{"bones":{"leg":{"rotate":[{"time":1}]}}}}})", true,
         "Skeleton \"t\": animation \"a\" names an unknown bone \"leg\""},
        {"keys and fields of the wrong kind",
         R"({"skeleton":5,"bones":[{"name":"root","x":"far"}],"slots":[{"name":"s","bone":"root","color":"red"}],
             "animations":{"a":{"bones":{"root":{"rotate":[3,{"time":"x","curve":{}},{"time":2,"angle":9}],
             "spin":[{"time":1}]}},"slots":{"s":{"color":[{"time":1,"color":"zzzzzzzz"}],"attachment":[7]}}}}})",
         true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        driver.clearLog();
        RefPtr<SkeletonData> data = SkeletonData::createWithJson(c.json, Atlas::createWithText(kOnePage, ""), 1, "t");
        EXPECT_EQ(static_cast<bool>(data), c.loads);
        // Without a line only the load result is compared; whatever is logged is left open.
        if (c.line) {
            EXPECT_TRUE(driver.logged(c.line));
        }
    }
    // What could be read of the last one, with defaults for the rest.
    RefPtr<SkeletonData> odd = SkeletonData::createWithJson(cases[5].json, Atlas::createWithText(kOnePage, ""), 1, "t");
    ASSERT_TRUE(odd);
    EXPECT_FLOAT_EQ(odd->getBones()[0].x, 0);
    EXPECT_FLOAT_EQ(odd->getSlots()[0].color.r, 1);
    const AnimationClip* a = odd->findAnimation("a");
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->boneTimelines.size(), 1u);
    // The bare 3 is no key and is dropped. The key with time "x" stays and reads as time 0, and
    // the last is at 2, which gives two times and a duration of 2. The unknown "spin" list adds no
    // timeline, hence the single one above.
    EXPECT_EQ(a->boneTimelines[0].times.size(), 2u);
    EXPECT_FLOAT_EQ(a->duration, 2);
}

// Numbers no float or page holds once went straight into casts; a file that
// nests deeper than any export is not walked either.
TEST_F(SkeletonDataTest, NumbersOutOfRangeReadAsDefaultsAndEachFileSaysSoOnce) {
    RefPtr<SkeletonData> data = SkeletonData::createWithFiles("bad_numbers.json", "bad_numbers.atlas", 1.0f);
    ASSERT_TRUE(data);
    // The skipped items are counted and reported in one line per file, so a badly damaged file
    // does not flood the log. The counts belong to the test files and change with them.
    EXPECT_TRUE(driver.logged("Skeleton: the atlas \"bad_numbers.atlas\": 5 lines with a number out of range skipped"));
    EXPECT_TRUE(driver.logged("Skeleton \"bad_numbers.json\": 7 values out of range or nested too deep skipped"));

    const Atlas& atlas = data->getAtlas();
    // A page height that cannot be read is replaced by that of the loaded texture, because region
    // coordinates are divided by the page size.
    EXPECT_EQ(atlas.getPages()[0]->height, atlas.getPages()[0]->texture->getPixelsHigh()) << "the picture's size";
    const AtlasRegion* wide = atlas.findRegion("wide");
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->x, 0);
    EXPECT_EQ(wide->width, 0);
    EXPECT_EQ(wide->originalWidth, 0);
    // A bad line affects its own field only; regions with readable numbers keep theirs, just as
    // the root bone below keeps its y of 3.
    EXPECT_EQ(atlas.findRegion("good")->x, 2);

    EXPECT_EQ(data->getSize().width, 0);
    const BoneData& root = data->getBones()[0];
    EXPECT_FLOAT_EQ(root.x, 0);
    EXPECT_FLOAT_EQ(root.y, 3);
    EXPECT_FLOAT_EQ(root.rotation, 0);
    const RegionAttachment* good = data->findAttachment(0, "good");
    ASSERT_NE(good, nullptr);
    // The default depends on the field: a scale falls back to 1, where 0 would make the picture
    // vanish.
    EXPECT_FLOAT_EQ(good->scaleX, 1);
    const AnimationClip* spin = data->findAnimation("spin");
    ASSERT_NE(spin, nullptr);
    ASSERT_EQ(spin->boneTimelines.size(), 1u);
    // Keys that share time 0 are all kept, and the duration comes from the largest time, 1.
    EXPECT_EQ(spin->boneTimelines[0].times, (std::vector<float>{0, 0, 1}));
    EXPECT_FLOAT_EQ(spin->duration, 1);
}

TEST_F(SkeletonDataTest, AtlasPagesAndRegionsInBothNotations) {
    // Newer exports give bounds and offsets on one line and the turn in degrees.
    const char* text =
        "\n"
        "a.png\n"
        "size: 100,50\n"
        "one\n"
        "  rotate: false\n"
        "  xy: 10, 20\n"
        "  size: 30, 10\n"
        "\n"
        "b.png\n"
        "size: 200,100\n"
        "filter: Linear,Linear\n"
        "two\n"
        "  bounds: 2, 4, 6, 8\n"
        "  offsets: 1, 1, 10, 12\n"
        "  rotate: 90\n";
    // The second argument goes in front of each page name, which makes "b.png" load as
    // "dir/b.png".
    auto atlas = Atlas::createWithText(text, "dir/");
    ASSERT_NE(atlas, nullptr);
    ASSERT_EQ(atlas->getPages().size(), 2u);
    EXPECT_EQ(atlas->getPages()[1]->texture->getName(), "dir/b.png");

    const AtlasRegion* one = atlas->findRegion("one");
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->page, atlas->getPages()[0].get());
    EXPECT_EQ(one->originalWidth, 30);  // no orig: the packed size
    // Coordinates are fractions of the region's own page: 10 / 100 on the left, and (20 + 10) / 50
    // at the bottom.
    EXPECT_FLOAT_EQ(one->u, 0.1f);
    EXPECT_FLOAT_EQ(one->v2, 0.6f);

    const AtlasRegion* two = atlas->findRegion("two");
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->page, atlas->getPages()[1].get());
    // A turn of 90 in the newer notation sets the same flag as "true" in the older one.
    EXPECT_TRUE(two->rotate);
    // Bounds read as x, y, width and height, and offsets as the left and bottom trim followed by
    // the original size. Width and height stay those of the unturned picture, 6 x 8; only the box
    // on the page swaps them.
    EXPECT_EQ(two->width, 6);
    EXPECT_EQ(two->originalHeight, 12);
    EXPECT_EQ(two->offsetY, 1);
    EXPECT_FLOAT_EQ(two->u2, (2 + 8) / 200.0f);  // turned: the box is 8 wide
    EXPECT_FLOAT_EQ(two->v2, (4 + 6) / 100.0f);
}

TEST(SkeletonCurve, EasesAsKeyed) {
    struct Case {
        const char* what;
        Curve curve;
        float at, expected;
    };
    // A stepped curve holds 0 until the very end and then jumps to 1. The four bezier arguments
    // are the two inner control points, x before y, with the ends fixed at (0, 0) and (1, 1).
    const Case cases[] = {
        {"linear", Curve::linear(), 0.3f, 0.3f},
        {"stepped holds", Curve::stepped(), 0.99f, 0.0f},
        {"stepped arrives", Curve::stepped(), 1.0f, 1.0f},
        // x = t^3, y = 1 - (1 - t)^3: at t = 1/2, x = 1/8 and y = 7/8.
        {"bezier", Curve::bezier(0, 1, 0, 1), 0.125f, 0.875f},
        {"bezier ends", Curve::bezier(0.25f, 0, 0.75f, 1), 1.0f, 1.0f},
        {"symmetric bezier midway", Curve::bezier(0.25f, 0, 0.75f, 1), 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // apply() takes the fraction of time, which is the curve's x, and returns the y found
        // there. The tolerance leaves room for a result that is approximated.
        EXPECT_NEAR(c.curve.apply(c.at), c.expected, 1e-4);
    }
}

}  // namespace
