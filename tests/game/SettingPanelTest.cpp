/*
 * Checks the settings panel that levels carry: the gear that fans four buttons out and back, the
 * sound and music switches, the map button and the share picture. PanelLevel stands in for a
 * level, PanelFixture enters it and finds the buttons by tag, and the tests tap, let game time
 * pass and then read positions, pictures, volumes and calls to the host. Timing matters, because
 * the panel ignores taps while its buttons move or pulse, so most checks wait for the motion to
 * end. The mute flags are globals that outlive a scene. The last test draws through a real
 * renderer and compares pixels of the saved picture.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Globals.h"
#include "Classes/SceneFactory.h"
#include "Classes/Setting_panel.h"
#include "engine/app/Director.h"
#include "engine/app/EventDispatcher.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/input/EventListener.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/GameDriver.h"
#include "tests/support/OffscreenDevice.h"
#include "tests/support/PanelItems.h"
#include "tests/support/PixelCheck.h"
#include "tests/support/ScratchDir.h"

using namespace engine;
using testing_support::GameDriver;

namespace {

constexpr Color4B kSky{40, 90, 200, 255};
constexpr Color4B kGround{200, 120, 30, 255};

Sprite* solid(int w, int h, Color4B c, Vec2 at) {
    Sprite* s = Sprite::createWithTexture(testing_support::solidTexture(w, h, c));
    s->setPosition(at);
    return s;
}

// What a level does with its panel: adds it first at z 500, then its
// sprites, and last its own swallowing touch listener.
class PanelLevel : public Layer {
public:
    ENGINE_CREATE_FUNC(PanelLevel)
    bool init() override {
        if (!Layer::init()) return false;
        panel = Setting_panel::create();
        // The high z keeps the panel above the sprites added after it, and so ahead of the level
        // when touches are handed out.
        addChild(panel, 500);
        addChild(solid(1024, 384, kSky, {512, 576}));  // the top half: the panel stands on it
        addChild(solid(200, 100, kGround, {800, 150}));
        auto* touch = EventListenerTouchOneByOne::create();
        touch->setSwallowTouches(true);
        // Returning true claims the touch. The counter therefore shows which touches the panel let
        // through.
        touch->onTouchBegan = [this](Touch*, Event*) {
            ++touchesSeen;
            return true;
        };
        // Scene graph priority offers a touch to the topmost node first, so the panel can take it
        // before this layer does.
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touch, this);
        return true;
    }
    Setting_panel* panel = nullptr;
    int touchesSeen = 0;
};

// Identifies a button's picture by its texture name. An image that is no Sprite, or has no
// texture, gives an empty string, which fails a comparison with a file name instead of crashing.
std::string pictureOf(const MenuItemImage* item, bool pressed = false) {
    const auto* s = dynamic_cast<const Sprite*>(pressed ? item->getSelectedImage() : item->getNormalImage());
    return s && s->getTexture() ? s->getTexture()->getName() : "";
}

// Finds its way around one entered level. The driver is borrowed and must outlive it; level and
// panel point into the running scene and are valid until the next enterLevel.
struct PanelFixture {
    GameDriver& game;
    PanelLevel* level = nullptr;
    Setting_panel* panel = nullptr;

    explicit PanelFixture(GameDriver& g) : game(g) {}

    // May be called again within a test to get a fresh panel while the globals keep their values.
    // Button pointers fetched before the call belong to the old scene and must be fetched again.
    void enterLevel() {
        Scene* scene = sceneWithLayer<PanelLevel>();
        // Relies on the layer being the first child of the scene that sceneWithLayer builds; the
        // cast does not check it.
        level = static_cast<PanelLevel*>(scene->getChildren()[0]);
        panel = level->panel;
        Director::getInstance()->replaceScene(scene);
        // The scene change takes effect with a frame, so one is run before anything is tapped.
        game.step();
    }
    MenuItemImage* item(int tag) const { return testing_support::panelItem(panel, tag); }
    MenuItemImage* gear() const { return item(Setting_panel::kGearTag); }
    // How far right of the gear an item stands, in design units.
    float offset(int tag) const { return item(tag)->getPosition().x - gear()->getPosition().x; }
    int taps() const { return game.audio()->playCount("tap.mp3"); }
};

// Map, sound, music, share: the order of their places in an open fan.
const int kFanTags[] = {Setting_panel::kMapTag, Setting_panel::kSoundTag, Setting_panel::kMusicTag,
                        Setting_panel::kShareTag};

// The PanelFixture base is built before the driver member. That works because its constructor just
// binds the reference; the driver is first used in SetUp, when it is complete.
struct SettingPanelTest : ::testing::Test, PanelFixture {
    GameDriver driver;
    SettingPanelTest() : PanelFixture(driver) {}
    void SetUp() override { enterLevel(); }

    // Offsets come in the order of kFanTags: map, sound, music, share. One flag covers both
    // visibility and being enabled, so call this once the buttons have come to rest: during a hop
    // the two can differ.
    void expectFan(const std::vector<float>& offsets, bool shown) {
        for (size_t i = 0; i < 4; ++i) {
            SCOPED_TRACE(kFanTags[i]);
            MenuItemImage* it = item(kFanTags[i]);
            EXPECT_NEAR(offset(kFanTags[i]), offsets[i], 0.01f);
            EXPECT_NEAR(it->getPosition().y, gear()->getPosition().y, 0.01f);
            EXPECT_EQ(it->isVisible(), shown);
            EXPECT_EQ(it->isEnabled(), shown);
        }
    }
};

TEST(SettingPanelPlace, GearStandsInTheTopLeftCornerOfEitherOrientation) {
    struct Case {
        Size window;
        Vec2 gear;
    };
    // The gear's place depends on the orientation: 42 from the left and 44 from the top in 1024 by
    // 768, but 64 and 60 in 768 by 1024.
    const Case cases[] = {{{1024, 768}, {42, 724}}, {{768, 1024}, {64, 964}}};
    for (const Case& c : cases) {
        GameDriver::Options o;
        o.window = c.window;
        GameDriver game(o);
        PanelFixture level(game);
        level.enterLevel();
        EXPECT_EQ(GameDriver::centreOf(level.gear()), c.gear);
        // Folded buttons lie exactly behind the gear, which is where the fan starts from.
        for (int tag : kFanTags) EXPECT_EQ(level.item(tag)->getPosition(), level.gear()->getPosition());
    }
}

TEST_F(SettingPanelTest, FoldedItIsAGearOverTheLevel) {
    EXPECT_EQ(gear()->getScaleX(), 0.8f);
    EXPECT_TRUE(gear()->isVisible());
    expectFan({0, 0, 0, 0}, false);
    EXPECT_EQ(pictureOf(gear()), "Setting.png");
    EXPECT_EQ(pictureOf(item(Setting_panel::kMapTag), true), "Level.png");
    EXPECT_EQ(pictureOf(item(Setting_panel::kShareTag)), "Share.png");

    // The gear's touch stays with the panel; one beside it reaches the level.
    game.tapNode(gear());
    EXPECT_EQ(level->touchesSeen, 0);
    game.tap({600, 500});
    EXPECT_EQ(level->touchesSeen, 1);
}

TEST_F(SettingPanelTest, GearFansTheButtonsOutAndFoldsThemBackWithTapsIgnoredWhileBusy) {
    MenuItemImage* share = item(Setting_panel::kShareTag);
    MenuItemImage* sound = item(Setting_panel::kSoundTag);
    MenuItemImage* map = item(Setting_panel::kMapTag);
    // The running count of expected tap sounds, raised with ++ for each tap that should be heard.
    // It hides the method of the same name, hence this->taps().
    int taps = this->taps();
    game.tapNode(gear());
    EXPECT_EQ(this->taps(), ++taps);
    EXPECT_TRUE(map->isEnabled());
    game.stepSeconds(0.1f);
    EXPECT_TRUE(share->isVisible());  // one after another: share first, map last
    EXPECT_FALSE(map->isVisible());

    // While the sound button hops, no button does anything, not even a tap.
    game.stepSeconds(0.35f);
    game.tapNode(sound);
    game.tapNode(gear());
    EXPECT_EQ(this->taps(), taps);
    // The flag is true when sound is off, so false here means that the ignored tap did not mute
    // anything.
    EXPECT_FALSE(isSoundOnOff);
    game.stepSeconds(0.6f);
    // By now 1.05 seconds have passed since the gear tap. The places are 96 apart, with the map
    // nearest the gear and share farthest.
    expectFan({96, 192, 288, 384}, true);

    // A gear tap while share still pulses is only heard.
    game.tapNode(share);
    EXPECT_EQ(this->taps(), ++taps);
    game.tapNode(gear());
    EXPECT_EQ(this->taps(), ++taps);
    game.stepSeconds(1.0f);
    // The gear tap made during the pulse is dropped, not kept for later: a second afterwards the
    // fan is still open.
    expectFan({96, 192, 288, 384}, true);

    game.tapNode(gear());
    EXPECT_EQ(this->taps(), ++taps);
    EXPECT_FALSE(map->isEnabled());  // at once, before the hops back
    EXPECT_TRUE(map->isVisible());
    game.stepSeconds(1.05f);
    expectFan({0, 0, 0, 0}, false);
}

// Describes one switch, so that a single loop can test both. The member pointer selects which
// volume of the AudioEngine to read.
struct Toggle {
    const char* name;
    int tag;
    // Points at the global flag, where true means muted.
    bool* muted;
    const char* onPicture;
    const char* offPicture;
    float onVolume;
    float (AudioEngine::*volume)() const;
};

TEST_F(SettingPanelTest, TogglesFlipTheFlagPictureAndVolumeAndAPanelStartsFromTheFlag) {
    const Toggle toggles[] = {
        {"sound", Setting_panel::kSoundTag, &isSoundOnOff, "Soundon.png", "Soundoff.png", 1.0f,
         &AudioEngine::getEffectsVolume},
        {"music", Setting_panel::kMusicTag, &isMusicOnOff, "Musicon.png", "Musicoff.png", 0.2f,
         &AudioEngine::getBackgroundMusicVolume},
    };
    AudioEngine* audio = AudioEngine::getInstance();
    for (const Toggle& t : toggles) {
        SCOPED_TRACE(t.name);
        // Each pass ends with its switch turned on again, so the music pass also starts unmuted.
        enterLevel();
        game.tapNode(gear());
        game.stepSeconds(1.0f);
        EXPECT_EQ(pictureOf(item(t.tag)), t.onPicture);

        game.tapNode(item(t.tag));
        EXPECT_TRUE(*t.muted);
        EXPECT_EQ(pictureOf(item(t.tag)), t.offPicture);
        // The pressed picture has to change too, or the button would flash the old state under a
        // finger.
        EXPECT_EQ(pictureOf(item(t.tag), true), t.offPicture);
        EXPECT_FLOAT_EQ((audio->*t.volume)(), 0.0f);

        // The flag outlives the scene: the next level's panel starts muted.
        enterLevel();
        EXPECT_EQ(pictureOf(item(t.tag)), t.offPicture);
        EXPECT_FLOAT_EQ((audio->*t.volume)(), 0.0f);

        game.tapNode(gear());
        game.stepSeconds(1.0f);
        // This panel was built muted, so the tap shows that a switch started from the flag turns
        // back on, to 1.0 for effects and 0.2 for music.
        game.tapNode(item(t.tag));
        EXPECT_FALSE(*t.muted);
        EXPECT_EQ(pictureOf(item(t.tag)), t.onPicture);
        EXPECT_FLOAT_EQ((audio->*t.volume)(), t.onVolume);
    }
    // The sound button's pulse keeps the whole panel busy for 0.4 s.
    game.tapNode(item(Setting_panel::kSoundTag));
    EXPECT_TRUE(isSoundOnOff);
    game.tapNode(item(Setting_panel::kMusicTag));
    // The sound tap went through, but this one fell into its pulse and was ignored; the same tap
    // works after 0.4 seconds.
    EXPECT_FALSE(isMusicOnOff);
    game.stepSeconds(0.4f);
    game.tapNode(item(Setting_panel::kMusicTag));
    EXPECT_TRUE(isMusicOnOff);
}

// The offsets expected after OpenSettingPanel, and those after the gear then folds the panel.
struct OpenCase {
    const char* name;
    bool openedByPlayer;
    std::vector<float> openOffsets;
    std::vector<float> foldedOffsets;
};

TEST_F(SettingPanelTest, OpenSettingPanelActsOnceFanningOutIfFoldedAndPulsesTheMapUntilFolded) {
    // Folding moves the buttons back by 96, 192, 288 and 384, whichever way they came out. The
    // level-end fan carries them just 88, 176, 264 and 348, so they come to rest past the gear: 88
    // - 96 = -8, and 348 - 384 = -36.
    const OpenCase cases[] = {
        {"folded: the level-end fan", false, {88, 176, 264, 348}, {-8, -16, -24, -36}},
        {"already open: the pulse alone", true, {96, 192, 288, 384}, {0, 0, 0, 0}},
    };
    for (const OpenCase& c : cases) {
        SCOPED_TRACE(c.name);
        // OpenSettingPanel acts once for each panel, so the second case needs a new one to get its
        // pulse.
        enterLevel();
        MenuItemImage* map = item(Setting_panel::kMapTag);
        if (c.openedByPlayer) {
            game.tapNode(gear());
            game.stepSeconds(1.0f);
        }
        const int taps = this->taps();
        panel->OpenSettingPanel();
        EXPECT_TRUE(map->isEnabled());
        game.stepSeconds(1.05f);
        expectFan(c.openOffsets, true);
        // Opening by the level is silent: the tap sound belongs to the player's taps.
        EXPECT_EQ(this->taps(), taps);
        EXPECT_EQ(gear()->getNumberOfRunningActions(), 0u);

        // Start values outside the pulse's range, so the first frame replaces both.
        float low = 1, high = 0;
        for (int f = 0; f < 30; ++f) {
            game.step();
            low = std::min(low, map->getScaleX());
            high = std::max(high, map->getScaleX());
        }
        // Frames rarely fall exactly on the ends of the pulse, hence the wider tolerance.
        EXPECT_NEAR(low, 0.7f, 0.02f);
        EXPECT_NEAR(high, 0.8f, 0.02f);

        panel->OpenSettingPanel();  // nothing: no second fan, no second pulse
        // A single action, the endless pulse, is running; a second call must not stack another on
        // it.
        EXPECT_EQ(map->getNumberOfRunningActions(), 1u);
        game.stepSeconds(1.05f);
        expectFan(c.openOffsets, true);

        game.tapNode(gear());
        game.stepSeconds(1.05f);
        expectFan(c.foldedOffsets, false);
        EXPECT_EQ(map->getNumberOfRunningActions(), 0u);
        // Stopping a pulse midway could leave the button at some size between 0.7 and 0.8, so
        // folding has to restore the full 0.8.
        EXPECT_FLOAT_EQ(map->getScaleX(), 0.8f);

        // Opened again by hand, the map no longer pulses, and the level cannot
        // ask again.
        game.tapNode(gear());
        game.stepSeconds(1.05f);
        panel->OpenSettingPanel();
        game.step();
        EXPECT_EQ(map->getNumberOfRunningActions(), 0u);
        const float base = c.foldedOffsets[0];
        // A fan opened by hand adds its usual steps to wherever the buttons rested. After the
        // level-end fan that is -8 + 96 = 88 for the map and -36 + 384 = 348 for share.
        expectFan({base + 96, c.foldedOffsets[1] + 192, c.foldedOffsets[2] + 288, c.foldedOffsets[3] + 384}, true);
    }
}

TEST_F(SettingPanelTest, MapButtonSilencesEffectsAsksForTheBackDialogAndEndsThePulse) {
    panel->OpenSettingPanel();
    game.stepSeconds(1.05f);
    MenuItemImage* map = item(Setting_panel::kMapTag);
    Scene* scene = game.runningScene();
    // Counted before the tap and compared by difference, since entering the level may already have
    // stopped effects.
    const size_t stops = game.audio()->callsOf(AudioCall::Op::StopAllEffects).size();
    const int taps = this->taps();

    game.tapNode(map);
    EXPECT_EQ(game.audio()->callsOf(AudioCall::Op::StopAllEffects).size(), stops + 1);
    EXPECT_EQ(this->taps(), taps + 2);  // one before the silence, one after
    EXPECT_EQ(game.hostCallCount("OpenKeyBackDialog"), 1);
    game.stepSeconds(0.45f);
    EXPECT_EQ(map->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(map->getScaleX(), 0.8f);
    // The tap asks the host for a dialog and does not leave the level by itself.
    EXPECT_EQ(game.runningScene(), scene);
}

TEST(SettingPanelShare, SaveThatFailsAsksForNoShareDialog) {
    testing_support::ScratchDir scratch;
    scratch.write("blocker", "a file where the directory should be");
    GameDriver::Options o;
    // The writable directory lies beneath a plain file, where no directory can be created, so the
    // picture has nowhere to go.
    o.writableDir = scratch.file("blocker") + "/shots/";
    GameDriver game(o);
    PanelFixture level(game);
    level.enterLevel();
    game.tapNode(level.gear());
    game.stepSeconds(1.0f);

    game.tapNode(level.item(Setting_panel::kShareTag));
    game.step(2);
    EXPECT_TRUE(game.logged("Path is => " + o.writableDir));
    EXPECT_EQ(game.hostCallCount("ShowShareDailog"), 0);
    // The buttons must be visible again after a failed save, too, or the player would be left
    // without a panel.
    EXPECT_TRUE(level.item(Setting_panel::kMapTag)->getParent()->isVisible());
}

// The saved picture, straight alpha, answering for points with y up.
struct Png {
    // Four bytes per pixel in the order red, green, blue, alpha, with the top row first.
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    bool hasAlpha = false;
    Color4B at(int x, int y) const {
        // Turns y over, as the rows run from the top: in a picture 768 high, y 150 is row 617. The
        // point must lie inside the picture; nothing checks it here.
        const uint8_t* p = &px[(static_cast<size_t>(h - 1 - y) * w + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
};

// Reads a picture file into RGBA bytes. A file that cannot be read gives a width and height of 0,
// so check the size before asking for a pixel.
Png load(const std::string& path) {
    Png p;
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw) return p;
    // Read from the surface as loaded, because after the conversion to RGBA32 every picture has an
    // alpha channel.
    p.hasAlpha = raw->format->Amask != 0;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    p.w = s->w;
    p.h = s->h;
    p.px.resize(static_cast<size_t>(p.w) * p.h * 4);
    // Copied row by row, since a surface's pitch may be larger than its width times four.
    for (int y = 0; y < p.h; ++y)
        std::memcpy(&p.px[static_cast<size_t>(y) * p.w * 4], static_cast<uint8_t*>(s->pixels) + y * s->pitch,
                    static_cast<size_t>(p.w) * 4);
    SDL_FreeSurface(s);
    return p;
}

bool same(Color4B a, Color4B b) {
    // Allows each channel to be off by 2, for rounding in drawing and blending: a red of 42 still
    // matches 40, while 43 does not.
    return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2 && std::abs(a.a - b.a) <= 2;
}

// Pixels of a box (design points) that are not the sky.
int notSky(const Png& p, const Rect& box) {
    int n = 0;
    // Box edges are cut to whole numbers and the upper ones are left out. Points serve directly as
    // pixels, so the picture must have the design size, and the box must lie over the sky, from y
    // 384 up.
    for (int y = static_cast<int>(box.getMinY()); y < static_cast<int>(box.getMaxY()); ++y)
        for (int x = static_cast<int>(box.getMinX()); x < static_cast<int>(box.getMaxX()); ++x)
            n += same(p.at(x, y), kSky) ? 0 : 1;
    return n;
}

// Drawn for real, on SDL's offscreen driver.
struct SettingPanelScreenshot : ::testing::Test {
    std::unique_ptr<GameDriver> game;
    testing_support::OffscreenDevice device;

    void SetUp() override {
        game = std::make_unique<GameDriver>();
        // A machine that cannot open the offscreen device skips the test with the reason instead
        // of failing it.
        if (!device.open(0, 0, testing_support::OffscreenDevice::Needs::CustomBlend)) GTEST_SKIP() << device.whyNot();
    }
    void TearDown() override {
        // The order matters: first the game with its scene, then the cached textures while the
        // renderer still exists, and the device last.
        game.reset();
        TextureCache::getInstance()->removeAllTextures();
        device.close();
    }
};

TEST_F(SettingPanelScreenshot, ShareSavesTheLevelWithoutThePanelButtonsThenAsksForTheDialogOnce) {
    PanelFixture level(*game);
    level.enterLevel();
    game->tapNode(level.gear());
    game->stepSeconds(1.0f);

    // On screen the open panel shows over the sky.
    std::vector<Rect> buttons;
    for (int tag : {Setting_panel::kGearTag, Setting_panel::kMapTag, Setting_panel::kSoundTag, Setting_panel::kMusicTag,
                    Setting_panel::kShareTag}) {
        MenuItemImage* it = level.item(tag);
        const Rect box = it->getBoundingBox();
        // The bounding box is in the parent's coordinates, so its origin is converted to the
        // world. The size is taken over unchanged, which holds while the parents are not scaled.
        buttons.push_back({it->getParent()->convertToWorldSpace(box.origin), box.size});
    }
    Png screen;
    ASSERT_TRUE(device.renderer()->readPixels(screen.px, screen.w, screen.h));
    // Proves that these boxes really hold button pixels; without it, finding only sky in the saved
    // picture would say nothing.
    for (const Rect& box : buttons) EXPECT_GT(notSky(screen, box), 0);

    const std::string path = game->writablePath() + "Image_Save.png";
    game->tapNode(level.item(Setting_panel::kShareTag));
    // The dialog is asked for within the tap itself, so the file can be loaded right away.
    EXPECT_EQ(game->hostCallCount("ShowShareDailog"), 1);
    const Png shot = load(path);
    ASSERT_EQ(shot.w, 1024);
    ASSERT_EQ(shot.h, 768);
    EXPECT_TRUE(shot.hasAlpha);
    // The same boxes that showed buttons on screen hold nothing but sky in the saved picture.
    for (const Rect& box : buttons) EXPECT_EQ(notSky(shot, box), 0);
    EXPECT_TRUE(same(shot.at(800, 150), kGround));
    EXPECT_EQ(shot.at(300, 150).a, 0);  // nothing of the level there
    EXPECT_TRUE(level.gear()->getParent()->isVisible());

    game->stepSeconds(0.5f);
    // Half a second later the count is still one, so no delayed step asks for the dialog again.
    EXPECT_EQ(game->hostCallCount("ShowShareDailog"), 1);
}

}  // namespace
