#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "engine/app/EventDispatcher.h"
#include "engine/io/FileUtils.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ListView.h"
#include "tests/support/EngineDriver.h"

using namespace engine;
using testing_support::EngineDriver;
using Calls = std::vector<std::string>;

namespace {

// The decoration list of the pool level: a vertical list of 180 × 340
// anchored at its centre, at (300, 394), so it covers window x 210..390 and
// y 224..564. Eight touch-enabled containers of 120 × 115, tags 101 to 108,
// each holding a thumbnail; 920 points of items, 580 of them hidden.
//
// Item i (from 1) lies at list y [340 - 115 i + s, 455 - 115 i + s] for a
// scroll offset s: at the top, items 1 and 2 and most of item 3 show.
class ListViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        FileUtils::getInstance()->setResourceRoot(CLEANUP_TEST_DATA "/render");
        build();
    }
    // A new scene with a new list; the calls start afresh.
    void build() {
        calls.clear();
        scene = Scene::create();
        Layer* level = Layer::create();
        scene->addChild(level);
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(true);
        l->onTouchBegan = [this](Touch*, Event*) {
            calls.push_back("below");
            return true;
        };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, level);

        list = ListView::create();
        list->setDirection(ListView::Direction::VERTICAL);
        list->setContentSize({180, 340});
        list->setAnchorPoint({0.5f, 0.5f});
        list->setPosition(300, 394);
        list->setScrollBarEnabled(false);
        for (int i = 1; i <= 8; ++i) {
            Layout* item = Layout::create();
            item->setContentSize({120, 115});
            item->setTouchEnabled(true);
            item->setTag(100 + i);
            Sprite* thumb = Sprite::create("red_40x20.png");
            thumb->setPosition(55, 80);
            item->addChild(thumb, 0, 100 + i);
            list->pushBackCustomItem(item);
        }
        list->addEventListener([this](Ref* sender, ListView::EventType type) {
            auto* lv = static_cast<ListView*>(sender);
            Node* item = lv->getItem(lv->getCurSelectedIndex());
            std::string what = type == ListView::EventType::ON_SELECTED_ITEM_START ? "start " : "end ";
            calls.push_back(what + std::to_string(lv->getCurSelectedIndex()) + " " + std::to_string(item->getTag()));
        });
        level->addChild(list);
    }
    void TearDown() override {
        TextureCache::getInstance()->removeAllTextures();
        FileUtils::getInstance()->reset();
    }

    size_t trianglesDrawn() {
        renderer.beginFrame();
        scene->visit(&renderer, AffineTransform::identity());
        renderer.endFrame();
        return renderer.getStats().triangles;
    }

    EngineDriver driver;
    NullRenderer renderer;
    Scene* scene = nullptr;
    ListView* list = nullptr;
    Calls calls;
};

TEST_F(ListViewTest, ScrolledDownAndBackUpThenTappedOnItsThirdItem) {
    // Asked for while the scene is being built, as the pool level does.
    list->scrollToBottom(0.05f, false);
    driver.run(scene);
    driver.stepSeconds(0.1f);
    EXPECT_FLOAT_EQ(list->getScrollOffset(), 580);

    struct Case {
        bool attenuated;
        float offsetHalfway;  // a quarter second into the half-second scroll up
    };
    const Case cases[] = {{false, 290}, {true, 580 * 0.125f}};
    for (const Case& c : cases) {
        list->jumpToBottom();
        list->scrollToTop(0.5f, c.attenuated);
        driver.stepSeconds(0.25f);
        EXPECT_NEAR(list->getScrollOffset(), c.offsetHalfway, 1.0f) << "attenuated " << c.attenuated;
        driver.stepSeconds(0.3f);
        EXPECT_EQ(list->getScrollOffset(), 0);
        EXPECT_FALSE(list->isAutoScrolling());

        // Item 3 shows at window y 224..334, below its thumbnail.
        calls.clear();
        driver.tap({270, 240});
        EXPECT_EQ(calls, (Calls{"start 2 103", "end 2 103"})) << "attenuated " << c.attenuated;
        EXPECT_EQ(list->getTouchEndPosition(), (Vec2{270, 240}));
    }
}

TEST_F(ListViewTest, DraggingScrollsWithTheFingerAndDropsTheSelection) {
    struct Case {
        const char* what;
        Vec2 from, to;
        float offset;
        Calls expected;
    };
    const Case cases[] = {
        {"up by 100", {270, 500}, {270, 600}, 100, {"start 0 101"}},
        {"down at the top stays", {270, 500}, {270, 300}, 0, {"start 0 101"}},
        {"a small slip is still a tap", {270, 500}, {276, 506}, 0, {"start 0 101", "end 0 101"}},
        {"up by 530", {270, 230}, {270, 760}, 530, {"start 2 103"}},
    };
    driver.run(scene);
    for (const Case& c : cases) {
        list->jumpToTop();
        calls.clear();
        driver.drag(c.from, c.to);
        EXPECT_FLOAT_EQ(list->getScrollOffset(), c.offset) << c.what;
        EXPECT_EQ(calls, c.expected) << c.what;
    }
    // Dragged further than the items go: clamped at the bottom end.
    driver.drag({270, 230}, {270, 760});
    EXPECT_FLOAT_EQ(list->getScrollOffset(), 580);
}

TEST_F(ListViewTest, ItemsOutsideTheVisibleAreaAreNeitherDrawnNorTouched) {
    driver.run(scene);
    struct Drag {
        Vec2 from, to;
    };
    struct Case {
        const char* what;
        std::vector<Drag> drags;  // from the top
        bool toBottom;
        float offset;
        size_t items;
    };
    const Case cases[] = {
        {"top: items 1 to 3", {}, false, 0, 3},
        {"item 4 only touching the edge", {{{270, 230}, {270, 250}}, {{270, 250}, {270, 235}}}, false, 5, 3},
        {"items 1 to 4", {{{270, 230}, {270, 290}}}, false, 60, 4},
        {"bottom: items 6 to 8", {}, true, 580, 3},
    };
    for (const Case& c : cases) {
        list->jumpToTop();
        for (const Drag& d : c.drags) driver.drag(d.from, d.to);
        if (c.toBottom) list->jumpToBottom();
        EXPECT_FLOAT_EQ(list->getScrollOffset(), c.offset) << c.what;
        EXPECT_EQ(trianglesDrawn(), c.items * 2) << c.what;
    }

    // At the top, item 4 sits at window y 104..219 in the list's inner
    // container, below the list: a tap there is the level's.
    list->jumpToTop();
    calls.clear();
    driver.tap({270, 200});
    EXPECT_EQ(calls, Calls{"below"});
}

TEST_F(ListViewTest, OnlyTouchEnabledItemsAreSelectedAndACancelledTouchEndsNothing) {
    driver.run(scene);
    static_cast<Layout*>(list->getItem(0))->setTouchEnabled(false);
    driver.tap({270, 500});
    EXPECT_TRUE(calls.empty()) << "the list keeps the touch, but no selection";
    EXPECT_EQ(list->getCurSelectedIndex(), -1);

    driver.touchBegin({270, 400});
    driver.touchCancel({270, 400});
    EXPECT_EQ(calls, Calls{"start 1 102"});
}

// What happens to the list while the finger is down decides the end: the
// listener is told of an item only while that item is in the list and can be
// selected, and the index it reads names that item.
TEST_F(ListViewTest, ASelectionEndsOnlyOnAnItemStillInTheListAndSelectable) {
    struct Case {
        const char* what;
        std::function<void(ListView*)> duringPress;
        Calls expected;
    };
    const Case cases[] = {
        {"nothing changes", [](ListView*) {}, {"start 2 103", "end 2 103"}},
        {"an item above it leaves",
         [](ListView* l) { l->getItem(0)->removeFromParent(); },
         {"start 2 103", "end 1 103"}},
        {"it leaves", [](ListView* l) { l->getItem(2)->removeFromParent(); }, {"start 2 103"}},
        {"it is turned off",
         [](ListView* l) { static_cast<Layout*>(l->getItem(2))->setTouchEnabled(false); },
         {"start 2 103"}},
    };
    driver.run(scene);
    for (const Case& c : cases) {
        build();
        Director::getInstance()->replaceScene(scene);
        driver.step();
        // Item 3 shows at window y 224..334 at the top.
        driver.touchBegin({270, 240});
        c.duringPress(list);
        driver.touchEnd({270, 240});
        EXPECT_EQ(calls, c.expected) << c.what;
    }
}

TEST_F(ListViewTest, TheScrollBarIsDrawnOnlyWhenEnabledAndThereIsMoreToSee) {
    driver.run(scene);
    const size_t without = trianglesDrawn();
    list->setScrollBarEnabled(true);
    EXPECT_EQ(trianglesDrawn(), without + 2);

    ListView* shortList = ListView::create();
    shortList->setContentSize({180, 340});
    Layout* one = Layout::create();
    one->setContentSize({120, 115});
    shortList->pushBackCustomItem(one);
    scene->addChild(shortList);
    EXPECT_EQ(shortList->getMaxScroll(), 0);
    EXPECT_EQ(trianglesDrawn(), without + 2);
}

TEST_F(ListViewTest, ASelectionListenerMayRemoveTheList) {
    list->addEventListener([this](Ref*, ListView::EventType type) {
        if (type == ListView::EventType::ON_SELECTED_ITEM_END) list->removeFromParent();
        calls.push_back("event");
    });
    driver.run(scene);
    driver.tap({270, 500});
    EXPECT_EQ(calls, (Calls{"event", "event"}));
    driver.tap({270, 500});
    EXPECT_EQ(calls.back(), "below");
}

// A horizontal list of five 100 × 80 items at the window's origin, 300 wide:
// 200 points hidden to the right; items centred in its 100-point height.
TEST(ListViewHorizontal, ItemsRunLeftToRightAndScrollToTheRightEnd) {
    EngineDriver driver;
    Scene* scene = Scene::create();
    ListView* list = ListView::create();
    list->setDirection(ListView::Direction::HORIZONTAL);
    list->setContentSize({300, 100});
    for (int i = 0; i < 5; ++i) {
        Layout* item = Layout::create();
        item->setContentSize({100, 80});
        item->setTouchEnabled(true);
        list->pushBackCustomItem(item);
    }
    std::vector<int> selected;
    list->addEventListener([&](Ref*, ListView::EventType type) {
        if (type == ListView::EventType::ON_SELECTED_ITEM_END) selected.push_back(list->getCurSelectedIndex());
    });
    scene->addChild(list);
    driver.run(scene);

    driver.tap({250, 50});
    list->scrollToTop(0, false);  // across the list: nothing moves
    EXPECT_EQ(list->getScrollOffset(), 0);
    list->scrollToRight(0.2f, true);
    driver.stepSeconds(0.25f);
    EXPECT_FLOAT_EQ(list->getScrollOffset(), 200);
    driver.tap({50, 50});
    driver.tap({50, 5});                // below the centred items: the list's, but no item's
    driver.drag({150, 50}, {250, 50});  // to the right uncovers the left
    EXPECT_FLOAT_EQ(list->getScrollOffset(), 100);
    EXPECT_EQ(selected, (std::vector<int>{2, 2}));
}

}  // namespace
