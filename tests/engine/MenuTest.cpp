/*
 * Drives a menu with simulated touches and checks who ends up with each one. SetUp builds a scene
 * in which a level listener lies behind a panel; a test puts a menu into the panel, runs the scene
 * and taps window points. The item callbacks and the level listener write into one shared list, so
 * a single comparison shows both who fired and who stayed silent. The list grows until a test
 * clears it, so a comparison covers everything since the last clear.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/action/IntervalActions.h"
#include "engine/app/Director.h"
#include "engine/app/EventDispatcher.h"
#include "engine/io/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "tests/support/EngineDriver.h"

using namespace engine;
using testing_support::EngineDriver;

namespace {

// Pictures of the render fixtures: 40×20 and 4×8 points.
constexpr const char* kWide = "red_40x20.png";
constexpr const char* kSmall = "top_green_4x8.png";

// A level as the game builds one: a full-window layer with its own
// swallowing listener that claims every touch, and above it (z 500) a panel
// layer holding a menu. The menu stands at the window centre (512, 384).
class MenuTest : public ::testing::Test {
protected:
    // The driver member is constructed before this runs, so the Director can already be used here.
    // The listener is tied to level in the scene graph, so a menu drawn above it is asked first
    // and level hears what the menu leaves unclaimed.
    void SetUp() override {
        FileUtils::getInstance()->setResourceRoot(CLEANUP_TEST_DATA "/render");
        scene = Scene::create();
        level = Layer::create();
        scene->addChild(level);
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(true);
        l->onTouchBegan = [this](Touch*, Event*) {
            calls.push_back("level");
            return true;
        };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, level);
        panel = Layer::create();
        level->addChild(panel, 500);
    }
    // Both singletons outlive the test, so textures and the resource root are dropped here rather
    // than carried into the next one.
    void TearDown() override {
        TextureCache::getInstance()->removeAllTextures();
        FileUtils::getInstance()->reset();
    }

    // An item that records its tag as it fires, placed relative to the menu.
    MenuItemImage* item(int tag, Vec2 at, const char* picture = kWide) {
        // The same picture serves as normal and selected, so pressing the item does not change its
        // size. The sender arrives as a Ref and is cast to Node to read its tag.
        auto* it = MenuItemImage::create(picture, picture, [this](Ref* sender) {
            calls.push_back("item " + std::to_string(static_cast<Node*>(sender)->getTag()));
        });
        it->setTag(tag);
        it->setPosition(at);
        return it;
    }

    EngineDriver driver;
    Scene* scene = nullptr;
    Layer* level = nullptr;
    Layer* panel = nullptr;
    std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

TEST_F(MenuTest, TouchOnAnItemGoesToTheMenuAndElsewhereToTheLevel) {
    MenuItemImage* a = item(1001, {-100, 50});  // window box 392..432 × 424..444
    MenuItemImage* b = item(1002, {100, -50});  // window box 592..632 × 324..344
    panel->addChild(Menu::create(a, b));
    driver.run(scene);

    struct Case {
        const char* what;
        Vec2 point;
        Calls expected;
    };
    // Item a is 40 wide and centred on 512 - 100 = 412, so its left edge is 392: a tap at 392
    // still hits, and one at 391.5 falls through to the level.
    const Case cases[] = {
        {"centre of a", {412, 434}, {"item 1001"}},   {"corner of a counts the edge", {392, 424}, {"item 1001"}},
        {"just outside a", {391.5f, 424}, {"level"}}, {"centre of b", {612, 334}, {"item 1002"}},
        {"empty window", {512, 384}, {"level"}},
    };
    for (const Case& c : cases) {
        calls.clear();
        driver.tap(c.point);
        EXPECT_EQ(calls, c.expected) << c.what;
    }
}

TEST_F(MenuTest, OnlyShownEnabledItemsOfAnEnabledMenuClaim) {
    struct Case {
        const char* what;
        bool itemVisible, itemEnabled, menuEnabled, panelVisible;
        float scale;
        Calls expected;
    };
    const Case cases[] = {
        {"shown and enabled", true, true, true, true, 1, {"item 7"}},
        {"hidden item", false, true, true, true, 1, {"level"}},
        {"disabled item", true, false, true, true, 1, {"level"}},
        {"disabled menu", true, true, false, true, 1, {"level"}},
        {"hidden panel above the menu", true, true, true, false, 1, {"level"}},
        {"item scaled to nothing", true, true, true, true, 0, {"level"}},
    };
    // The panel is shared by all cases: each round empties it, builds a new menu and finally shows
    // the panel again, or the hidden-panel case would spoil the one after it. The scene is run
    // once, in the first round.
    for (const Case& c : cases) {
        panel->removeAllChildren();
        MenuItemImage* it = item(7, {0, 0});
        Menu* menu = Menu::create(it);
        panel->addChild(menu);
        if (!driver.runningScene()) driver.run(scene);
        it->setVisible(c.itemVisible);
        it->setEnabled(c.itemEnabled);
        it->setScale(c.scale);
        menu->setEnabled(c.menuEnabled);
        panel->setVisible(c.panelVisible);
        calls.clear();
        driver.tap({512, 384});
        EXPECT_EQ(calls, c.expected) << c.what;
        panel->setVisible(true);
    }
}

TEST_F(MenuTest, TheFingerCanSlideToAnotherItemAndTheOneUnderItWhenLiftedFires) {
    MenuItemImage* a = item(1, {-100, 0});  // window x 392..432
    MenuItemImage* b = item(2, {100, 0});   // window x 592..632
    panel->addChild(Menu::create(a, b));
    driver.run(scene);

    // The claim is made when the touch begins; after that the selection follows the finger, so
    // moving from 412 to 612 leaves a's box and enters b's.
    driver.touchBegin({412, 384});
    EXPECT_TRUE(a->isSelected());
    driver.touchMove({612, 384});
    EXPECT_FALSE(a->isSelected());
    EXPECT_TRUE(b->isSelected());
    driver.touchEnd({612, 384});
    EXPECT_EQ(calls, Calls{"item 2"});
    EXPECT_FALSE(b->isSelected());

    // Slid off every item: nothing fires, and the level never hears a touch
    // the menu claimed.
    calls.clear();
    driver.drag({412, 384}, {512, 100});
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(a->isSelected());

    // The point of the end decides, even without a move to it.
    driver.touchBegin({412, 384});
    // Lifted at y 100, outside both items, this touch fires nothing. The next one begins on a and
    // ends on b, so the list holds just b's entry.
    driver.touchEnd({512, 100});
    driver.touchBegin({412, 384});
    driver.touchEnd({612, 384});
    EXPECT_EQ(calls, Calls{"item 2"});
}

TEST_F(MenuTest, AnItemDisabledDuringTheTouchDoesNotFire) {
    MenuItemImage* a = item(1, {0, 0});
    panel->addChild(Menu::create(a));
    driver.run(scene);
    driver.touchBegin({512, 384});
    a->setEnabled(false);
    driver.touchEnd({512, 384});
    EXPECT_TRUE(calls.empty());
}

TEST_F(MenuTest, ATouchWhoseEndTheMenuNeverHeardDoesNotStopTheNextOne) {
    MenuItemImage* a = item(1, {0, 0});
    Menu* menu = Menu::create(a);
    panel->addChild(menu);
    driver.run(scene);
    driver.touchBegin({512, 384});
    // Paused between begin and end, the menu is never told that the first touch is over. The tap
    // after resume must still be claimed, and the item fires once, not twice.
    menu->pause();
    driver.touchEnd({512, 384});
    menu->resume();
    EXPECT_TRUE(calls.empty());
    driver.tap({512, 384});
    EXPECT_EQ(calls, Calls{"item 1"});
}

TEST_F(MenuTest, PressedAndDisabledPicturesShowAndFallBackToTheNormalOne) {
    auto* withAll = MenuItemImage::create(kWide, kWide, kSmall);
    auto* normalOnly = MenuItemImage::create(kWide, "");
    panel->addChild(Menu::create(withAll, normalOnly));
    driver.run(scene);
    // Moved 100 up, to window y 484, so that the two 20-high pictures do not overlap and each can
    // be pressed by itself.
    normalOnly->setPosition(0, 100);

    // Joins the names of the visible pictures, so two shown at once would give a string such as
    // "normalselected" and fail the comparison. The null checks are needed because an item may
    // lack a picture.
    auto shown = [](MenuItemImage* it) {
        std::string s;
        if (it->getNormalImage() && it->getNormalImage()->isVisible()) s += "normal";
        if (it->getSelectedImage() && it->getSelectedImage()->isVisible()) s += "selected";
        if (it->getDisabledImage() && it->getDisabledImage()->isVisible()) s += "disabled";
        return s;
    };
    EXPECT_EQ(shown(withAll), "normal");
    driver.touchBegin({512, 384});
    EXPECT_EQ(shown(withAll), "selected");
    driver.touchEnd({512, 384});
    EXPECT_EQ(shown(withAll), "normal");
    withAll->setEnabled(false);
    EXPECT_EQ(shown(withAll), "disabled");

    EXPECT_EQ(normalOnly->getSelectedImage(), nullptr);
    driver.touchBegin({512, 484});
    EXPECT_EQ(shown(normalOnly), "normal");
    driver.touchEnd({512, 484});
    normalOnly->setEnabled(false);
    EXPECT_EQ(shown(normalOnly), "normal");
}

TEST_F(MenuTest, ReplacingTheNormalPictureMovesTheHitBoxWithIt) {
    MenuItemImage* a = item(3, {0, 0});
    panel->addChild(Menu::create(a));
    driver.run(scene);
    driver.tap({530, 384});  // inside the 40-point-wide picture
    EXPECT_EQ(calls, Calls{"item 3"});

    // The new picture is 4x8, so the box shrinks to x 510..514 and y 380..388: the point at 530
    // now misses, while 512, 386 is inside.
    a->setNormalImage(kSmall);
    a->setSelectedImage(kSmall);
    EXPECT_EQ(a->getContentSize(), (Size{4, 8}));
    calls.clear();
    driver.tap({530, 384});
    EXPECT_EQ(calls, Calls{"level"});
    calls.clear();
    driver.tap({512, 386});
    EXPECT_EQ(calls, Calls{"item 3"});
    EXPECT_EQ(a->getChildrenCount(), 2u);  // the old pictures are gone
}

TEST_F(MenuTest, AnItemWhosePictureIsMissingGetsAPlaceholderAndStillWorks) {
    MenuItemImage* a = item(6, {0, 0}, "no_such_button.png");
    panel->addChild(Menu::create(a));
    driver.run(scene);
    EXPECT_EQ(a->getContentSize(), (Size{TextureCache::kPlaceholderSize, TextureCache::kPlaceholderSize}));
    // This point is 28 right of the centre and 26 above it, so it hits only if the box has taken
    // the placeholder's size.
    driver.tap({540, 410});
    EXPECT_EQ(calls, Calls{"item 6"});
    const auto& lines = driver.logLines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("no_such_button.png") != std::string::npos; }),
              1);
}

TEST_F(MenuTest, ItemsRunActionsAndAreHitWhereTheyHaveMoved) {
    MenuItemImage* a = item(4, {0, 0});
    panel->addChild(Menu::create(a));
    driver.run(scene);
    a->runAction(MoveTo::create(0.2f, {200, 0}));
    // Stepping 0.25 s takes the 0.2 s move past its end, so the item rests at 512 + 200 = 712 when
    // it is tapped.
    driver.stepSeconds(0.25f);
    driver.tap({712, 384});
    EXPECT_EQ(calls, Calls{"item 4"});
}

TEST_F(MenuTest, TheLastAddedOfOverlappingItemsIsDrawnOnTopAndTakesTheTouch) {
    MenuItemImage* under = item(1, {0, 0});
    MenuItemImage* over = item(2, {10, 0});
    Menu* menu = Menu::create(under, over);
    panel->addChild(menu);
    driver.run(scene);
    ASSERT_EQ(menu->getChildren().size(), 2u);
    EXPECT_EQ(menu->getChildren()[1], over);
    driver.tap({515, 384});
    EXPECT_EQ(calls, Calls{"item 2"});
}

TEST_F(MenuTest, ACallbackMayRemoveItsOwnMenu) {
    Menu* menu = nullptr;
    // The menu is captured by reference because it is created from this item and assigned
    // afterwards. The callback writes nothing to calls, so the single "level" entry comes from the
    // second tap, when no menu is left.
    auto* a = MenuItemImage::create(kWide, kWide, [&](Ref*) { menu->removeFromParent(); });
    menu = Menu::create(a);
    panel->addChild(menu);
    driver.run(scene);
    driver.tap({512, 384});
    EXPECT_EQ(panel->getChildrenCount(), 0u);
    driver.tap({512, 384});
    EXPECT_EQ(calls, Calls{"level"});
}

TEST_F(MenuTest, ItemsOutsideAClippingLayoutAreNotTouched) {
    Layout* box = Layout::create();
    box->setContentSize({520, 768});  // window x 0..520
    box->setClippingEnabled(true);
    panel->addChild(box);
    MenuItemImage* a = item(5, {0, 0});  // window x 492..532
    Menu* menu = Menu::create(a);
    box->addChild(menu);
    driver.run(scene);
    // Both points lie in the item's box, but 525 is past the layout's right edge at 520, so that
    // touch goes to the level.
    driver.tap({500, 384});
    driver.tap({525, 384});
    EXPECT_EQ(calls, (Calls{"item 5", "level"}));
}

}  // namespace
