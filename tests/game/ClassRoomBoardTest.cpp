// The classroom's board on the SDL backend's offscreen driver: what is drawn
// into the board's texture shows through the board and nowhere else.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/scene/RenderTexture.h"
#include "tests/game/ClassRoomPlay.h"
#include "tests/support/OffscreenDevice.h"

using namespace engine;

namespace {

Sprite* blueSquare(Vec2 at) {
    const int side = 12;
    std::vector<uint8_t> px(static_cast<size_t>(side) * side * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i + 2] = 255;
        px[i + 3] = 255;
    }
    Sprite* s = Sprite::createWithTexture(Texture2D::createWithPixels(side, side, std::move(px), "blue"));
    s->setPosition(at);
    return s;
}

TEST(ClassRoomBoard, ChalkShowsThroughTheBoardAndIsHiddenBesideIt) {
    auto game = std::make_unique<testing_support::GameDriver>();
    testing_support::OffscreenDevice device;
    if (!device.open(0, 0, testing_support::OffscreenDevice::Needs::CustomBlend)) GTEST_SKIP() << device.whyNot();
    SdlRenderer* renderer = device.renderer();

    ClassRoomPlay play = ClassRoomPlay::enter(*game);  // the board's mask pass needs the device
    // The intro's frames are only waited through; the null renderer is quicker.
    Director::getInstance()->setRenderer(&game->renderer());
    play.skipIntro();
    Director::getInstance()->setRenderer(renderer);
    // Inside the board but clear of the scribble, and just left of the board.
    const Vec2 onBoard{265, 640}, beside{200, 640};
    RenderTexture* board = play.level->board();
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(board->begin());
    board->drawNode(blueSquare(onBoard));
    board->drawNode(blueSquare(beside));
    board->end();
    game->step();

    std::vector<uint8_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(renderer->readPixels(px, w, h));
    auto at = [&](Vec2 p) {
        const uint8_t* q = &px[(static_cast<size_t>(h - 1 - static_cast<int>(p.y)) * w + static_cast<int>(p.x)) * 4];
        return std::array<int, 3>{q[0], q[1], q[2]};
    };
    const auto seen = at(onBoard);
    EXPECT_LT(seen[0], 40);
    EXPECT_GT(seen[2], 220) << "the chalk shows on the board";
    const auto hidden = at(beside);
    EXPECT_GT(hidden[0], 200) << "the room's wall covers the chalk beside the board";
    EXPECT_LT(hidden[2], 200);

    game.reset();
    TextureCache::getInstance()->removeAllTextures();
    device.close();
}

}  // namespace
