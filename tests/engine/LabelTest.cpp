// Labels: layout with a small bitmap font whose numbers are known, and the
// TrueType path with a real face.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/io/FileUtils.h"
#include "engine/render/BitmapFont.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/render/TtfFont.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/EngineDriver.h"

using namespace engine;

namespace {

// tiny_font.fnt: line height 10; 'A' 6x8 at offset (0,0), advance 7; 'B' 4x8
// at offset (1,2), advance 6; space advance 3; kerning A->B -2.
constexpr const char* kTiny = "tiny_font.fnt";
// Not test data but a system font, found through the search path set in SetUp; tests that need it
// skip themselves when it is absent.
constexpr const char* kSans = "LiberationSans-Regular.ttf";

class LabelTest : public ::testing::Test {
protected:
    void SetUp() override {
        FileUtils::getInstance()->setResourceRoot(CLEANUP_TEST_DATA "/render");
        FileUtils::getInstance()->setSearchPaths({"/usr/share/fonts/truetype/liberation"});
    }
    // Runs before driver is destroyed. The caches, search path and resource root are process-wide,
    // so without this a font loaded by one test could be served to the next.
    void TearDown() override {
        BitmapFont::purgeCache();
        TtfFont::purgeCache();
        TextureCache::getInstance()->removeAllTextures();
        FileUtils::getInstance()->reset();
    }
    size_t logCount(const std::string& part) const {
        return static_cast<size_t>(
            std::count_if(driver.logLines().begin(), driver.logLines().end(),
                          [&](const std::string& l) { return l.find(part) != std::string::npos; }));
    }
    bool haveSans() const { return FileUtils::getInstance()->isFileExist(kSans); }

    testing_support::EngineDriver driver;
    // Bound to the driver's renderer, so driver must stay declared above it: members are
    // initialised in declaration order.
    NullRenderer& renderer = driver.renderer();
};

TEST_F(LabelTest, BitmapLettersSitAtPenPlusOffsetWithKerning) {
    Label* l = Label::createWithBMFont(kTiny, "AB A");
    ASSERT_NE(l, nullptr);
    ASSERT_TRUE(l->hasFont());
    // Width is advances plus kerning: 7 - 2 + 6 + 3 + 7 = 21.
    EXPECT_EQ(l->getContentSize(), Size(21, 10));
    EXPECT_EQ(l->getStringLength(), 4);
    ASSERT_NE(l->getLetter(0), nullptr);
    ASSERT_NE(l->getLetter(1), nullptr);
    EXPECT_EQ(l->getLetter(2), nullptr);  // the space has no sprite
    ASSERT_NE(l->getLetter(3), nullptr);
    EXPECT_EQ(l->getLetter(4), nullptr);
    EXPECT_EQ(l->getLetter(-1), nullptr);
    // Letter centres, y up in the label.
    EXPECT_EQ(l->getLetter(0)->getPosition(), Vec2(3, 6));
    // B's pen is at 7 - 2 = 5; offset 1 and half its width, 2, give x 8. Down from the line top at
    // 10, offset 2 and half its height, 4, leave y 4.
    EXPECT_EQ(l->getLetter(1)->getPosition(), Vec2(8, 4));
    EXPECT_EQ(l->getLetter(3)->getPosition(), Vec2(17, 6));
    EXPECT_EQ(l->getLetter(1)->getContentSize(), Size(4, 8));
    EXPECT_EQ(l->getLetter(1)->getTextureRect(), Rect(8, 0, 4, 8));
}

struct WrapCase {
    const char* text;
    int maxWidth;
    size_t lines;
    // Measured from the text, not from maxWidth: "AA AA" wrapped at 16 is 14 wide.
    Size size;
};

// LabelTest is already a Test, so only the parameter interface is added; TestWithParam would bring
// in a second Test base.
class LabelWrapTest : public LabelTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(LabelWrapTest, BreaksBetweenWordsAndInsideOnlyWhenAWordIsTooWide) {
    const WrapCase& c = GetParam();
    Label* l = Label::createWithBMFont(kTiny, c.text, TextHAlignment::LEFT, c.maxWidth);
    EXPECT_EQ(l->getLineCount(), c.lines) << c.text;
    EXPECT_EQ(l->getContentSize(), c.size) << c.text;
}

// Two A's take 14 and fit in 16, three take 21 and do not, so five break as 2, 2, 1. An empty text
// still counts as one line, 10 high.
INSTANTIATE_TEST_SUITE_P(Cases, LabelWrapTest,
                         ::testing::Values(WrapCase{"AA AA", 0, 1, {31, 10}},   // no wrapping asked
                                           WrapCase{"AA AA", 16, 2, {14, 20}},  // the space goes, not a line
                                           WrapCase{"AAAAA", 16, 3, {14, 30}},  // one long word
                                           WrapCase{"A\nA", 0, 2, {7, 20}}, WrapCase{"", 0, 1, {0, 10}}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(LabelTest, WrappedLineStartsAtTheLeftWithoutTheBreakingSpace) {
    Label* l = Label::createWithBMFont(kTiny, "AA AA", TextHAlignment::LEFT, 16);
    EXPECT_EQ(l->getLetter(3)->getPosition(), Vec2(3, 6));
    EXPECT_EQ(l->getLetter(0)->getPosition(), Vec2(3, 16));
}

struct AlignCase {
    TextHAlignment h;
    TextVAlignment v;
    Vec2 centre;  // of the one letter 'A' in a 40 x 30 box
};

class LabelAlignTest : public LabelTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(LabelAlignTest, LinesAreAlignedInTheBox) {
    const AlignCase& c = GetParam();
    Label* l = Label::createWithBMFont(kTiny, "A");
    // The fixed box replaces the text's own 7 x 10 as the content size and leaves 33 across and 20
    // up for the alignment to share out.
    l->setDimensions(40, 30);
    l->setAlignment(c.h, c.v);
    EXPECT_EQ(l->getContentSize(), Size(40, 30));
    EXPECT_EQ(l->getLetter(0)->getPosition(), c.centre);
}

// Lines are placed by the advance 7, not the sprite's 6: centred, the line starts at (40 - 7) / 2
// = 16.5 and the letter's centre is 3 further, at 19.5; flush right it is 33 + 3 = 36. The centre
// is 6 above the line's bottom, which lies at 20, 10 or 0.
INSTANTIATE_TEST_SUITE_P(Cases, LabelAlignTest,
                         ::testing::Values(AlignCase{TextHAlignment::LEFT, TextVAlignment::TOP, {3, 26}},
                                           AlignCase{TextHAlignment::CENTER, TextVAlignment::CENTER, {19.5f, 16}},
                                           AlignCase{TextHAlignment::RIGHT, TextVAlignment::BOTTOM, {36, 6}}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(LabelTest, NewStringReplacesTheLettersAndTheSize) {
    Label* l = Label::createWithBMFont(kTiny, "AAA");
    Sprite* old = l->getLetter(0);
    l->setString("B");
    EXPECT_EQ(l->getStringLength(), 1);
    // Letters are children of the label, so a count of 1 shows that the three old ones are gone.
    EXPECT_EQ(l->getChildrenCount(), 1u);
    EXPECT_NE(l->getLetter(0), old);
    EXPECT_EQ(l->getContentSize(), Size(6, 10));
    Sprite* kept = l->getLetter(0);
    l->setString("B");  // the same text keeps its letters
    EXPECT_EQ(l->getLetter(0), kept);
}

TEST_F(LabelTest, LabelColourAndOpacityReachEveryLetter) {
    Label* l = Label::createWithBMFont(kTiny, "AB");
    l->setTextColor({196, 28, 0, 255});
    l->setOpacity(100);
    l->setColor({255, 255, 128});
    Sprite* b = l->getLetter(1);
    // No frame is run in this test, so the displayed values are brought up to date by hand before
    // they are read.
    b->updateDisplayedValues();
    // The text colour becomes the letter's own colour; setColor and setOpacity act on the label
    // and leave this value alone.
    EXPECT_EQ(b->getColor(), Color3B(196, 28, 0));
    EXPECT_EQ(b->getDisplayedOpacity(), 100);
    EXPECT_EQ(b->getDisplayedColor(), Color3B(196, 28, 0));
    EXPECT_EQ(l->getDisplayedOpacity(), 100);
}

TEST_F(LabelTest, MissingFontsGiveAnEmptyLabelLoggedOnce) {
    Label* a = Label::createWithBMFont("no_font.fnt", "AB");
    Label* b = Label::createWithBMFont("no_font.fnt", "AB");
    Label* t = Label::createWithTTF("AB", "no_face.ttf", 20, Size(100, 40));
    ASSERT_TRUE(a && b && t);
    EXPECT_FALSE(a->hasFont());
    EXPECT_EQ(a->getLetter(0), nullptr);
    // The text is kept and counted although no letter could be made from it.
    EXPECT_EQ(a->getStringLength(), 2);
    EXPECT_EQ(t->getContentSize(), Size(100, 40));  // the box still stands
    EXPECT_EQ(logCount("no_font.fnt"), 1u);
    EXPECT_EQ(logCount("no_face.ttf"), 1u);
    Scene* scene = Scene::create();
    scene->addChild(a);
    scene->addChild(t);
    driver.run(scene);
    EXPECT_EQ(renderer.getStats().geometryCalls, 0u);
}

// Each bad line once converted "inf" or a negative number straight to a code
// point or page: undefined. Now it is skipped, and the file says so once.
TEST_F(LabelTest, FontLinesWithNumbersOutOfRangeAreSkippedAndLoggedOnce) {
    BitmapFont* font = BitmapFont::get("bad_numbers.fnt");
    ASSERT_NE(font, nullptr);
    // Bad lines are dropped one by one, so the usable glyph and kerning pair of the same file
    // survive.
    EXPECT_EQ(font->getGlyphCount(), 1u);
    ASSERT_NE(font->getGlyph(U'A'), nullptr);
    EXPECT_FLOAT_EQ(font->getGlyph(U'A')->advance, 7);
    EXPECT_FLOAT_EQ(font->getKerning(U'A', U'A'), -2);
    EXPECT_FLOAT_EQ(font->getKerning(U'A', U'B'), 0);
    EXPECT_FLOAT_EQ(font->getLineHeight(), 10);
    EXPECT_EQ(logCount("Font: \"bad_numbers.fnt\": 11 lines with a number out of range skipped"), 1u);
    // The wider match shows that the summary is the only font message, with none for the single
    // lines.
    EXPECT_EQ(logCount("Font:"), 1u);
}

TEST_F(LabelTest, TrueTypeLettersAreSpritesByCharacterIndexOnOnePage) {
    if (!haveSans()) GTEST_SKIP() << "fonts-liberation is not installed";
    // The accented letter is spelled as its UTF-8 bytes; the "!" is no hex digit, so it ends the
    // escape.
    Label* l = Label::createWithTTF("Hi caf\xC3\xA9!", kSans, 20);
    ASSERT_NE(l, nullptr);
    ASSERT_TRUE(l->hasFont());
    EXPECT_EQ(l->getStringLength(), 8);  // the two bytes of e-acute are one letter
    EXPECT_EQ(l->getLetter(2), nullptr);
    for (int i : {0, 1, 3, 4, 5, 6, 7}) ASSERT_NE(l->getLetter(i), nullptr) << i;
    // Exact positions depend on the installed face, so only the order is checked.
    EXPECT_LT(l->getLetter(0)->getPositionX(), l->getLetter(1)->getPositionX());
    EXPECT_LT(l->getLetter(6)->getPositionX(), l->getLetter(7)->getPositionX());
    EXPECT_EQ(l->getLetter(0)->getTexture(), l->getLetter(7)->getTexture());
    EXPECT_GE(l->getContentSize().height, 20);
    Scene* scene = Scene::create();
    l->setPosition(200, 200);  // every letter in the window
    scene->addChild(l);
    driver.run(scene);
    // Eight characters less the space make seven quads of two triangles, 14. One call can carry
    // them because they share a texture.
    EXPECT_EQ(renderer.getStats().geometryCalls, 1u);
    EXPECT_EQ(renderer.getStats().triangles, 14u);
}

TEST_F(LabelTest, TrueTypeTextWrapsInsideItsBoxWidth) {
    if (!haveSans()) GTEST_SKIP() << "fonts-liberation is not installed";
    const std::string text = "Waste sorting is the process by which you separate waste.";
    Label* one = Label::createWithTTF(text, kSans, 20);
    // A height of 0 lets the box grow with its lines, while the width stays at 120 however short
    // they are.
    Label* boxed = Label::createWithTTF(text, kSans, 20, Size(120, 0));
    EXPECT_EQ(one->getLineCount(), 1u);
    EXPECT_GT(boxed->getLineCount(), 3u);
    EXPECT_EQ(boxed->getContentSize().width, 120);
    EXPECT_FLOAT_EQ(boxed->getContentSize().height,
                    one->getContentSize().height * static_cast<float>(boxed->getLineCount()));
    for (int i = 0; i < boxed->getStringLength(); ++i) {
        Sprite* s = boxed->getLetter(i);
        if (!s) continue;
        // Wrapping goes by advances, and a glyph's pixels may reach a little past its advance,
        // hence the slack of 2 on both sides.
        EXPECT_GE(s->getBoundingBox().getMinX(), -2) << i;
        EXPECT_LE(s->getBoundingBox().getMaxX(), 122) << i;
    }
}

}  // namespace
