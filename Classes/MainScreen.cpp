/*
 * Builds the title screen and runs its animation loops and buttons. init lays out the scene,
 * starts the first clips and timers and shows the mute switches kept in Globals. IdelAnim and
 * Dust_acrion carry on from those timers, the latter starting itself again after each round. A tap
 * on the title acts when the touch begins, a tap on a button when it ends. Pressing play goes
 * through Opacity::kMark on the backdrop, whose opacity also tells onTouchBegan when to refuse
 * touches.
 */
#include "Classes/MainScreen.h"

#include "Classes/Fit.h"
#include "Classes/GameApplication.h"
#include "Classes/Globals.h"
#include "Classes/LevelScreen.h"
#include "Classes/PlayerInput.h"
#include "Classes/SceneFactory.h"
#include "Classes/levels/first_five/OpacityMark.h"
#include "Classes/levels/first_five/Pictures.h"
#include "Classes/mHelper.h"
#include "engine/action/Actions.h"
#include "engine/app/Director.h"
#include "engine/app/EventDispatcher.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"

using namespace engine;

namespace {
// Index 0 is a filler, so that a piece, its picture and its home share one number from 1 to 8. A
// larger kDustCount would need more rows here.
const Vec2 kDustHomes[] = {{},
                           {673.24f, 181.83f},
                           {879.4f, 306.63f},
                           {879.9f, 127.92f},
                           {823.99f, 235.25f},
                           {755.6f, 256.71f},
                           {649.28f, 263.7f},
                           {541.45f, 198.81f},
                           {687.21f, 321.6f}};
const Vec2 kBinMouth{387.71f, 346.06f};
// Sets both the wait before the idle clip and the time during which further taps on the title are
// ignored.
constexpr float kTitleTapCooldown = 1.34f;

}  // namespace

Scene* MainScreen::createScene() { return sceneWithLayer<MainScreen>(); }

bool MainScreen::init() {
    if (!Layer::init()) return false;
    const Size win = Director::getInstance()->getWinSize();
    AudioEngine* audio = AudioEngine::getInstance();

    _background = Sprite::create("Main_bg.png");
    _background->setPosition(win.width / 2, win.height / 2);
    FitScale(_background);
    Opacity::kMark.Arm(_background);
    addChild(_background, 0);

    _bin = Sprite::create("Main_d_Close.png");
    _bin->setPosition(377.72f, 313.62f);
    _bin->setScale(1.3f * FitX(), 1.3f * FitY());
    addChild(_bin, 0);

    for (int k = 1; k <= kDustCount; ++k) {
        _dust[k] = Sprite::create(Pictures::numbered("MainSreen_dust_%d.png", k));
        _dust[k]->setPosition(kDustHomes[k]);
        FitScale(_dust[k]);
        addChild(_dust[k], 0);
    }

    _playButton = Sprite::create("Main_play.png");
    _playButton->setPosition(DesignPos(530, 320));
    _playButton->setScale(0);
    addChild(_playButton, 0);

    _soundButton = Sprite::create("Soundon.png");
    _soundButton->setPosition(870, 720);
    addChild(_soundButton, 0);

    _musicButton = Sprite::create("Musicon.png");
    _musicButton->setPosition(770, 720);
    addChild(_musicButton, 0);

    _boy = mHelper::createAnimation("Cleanup_Boy.json", "Cleanup_Boy.atlas", 1.0f);
    _boy->setPosition(228.5f, -100);
    _boy->setScale(-0.8f, 0.8f);
    _boy->setAnimation(0, "Idle_M_EB", true);
    addChild(_boy, 0);

    _title = mHelper::createAnimation("Title_Tarnwick.json", "Title_Tarnwick.atlas", 1.0f);
    _title->setPosition(371, 459.5f);
    _title->setAnimation(0, "Entry", false);
    addChild(_title, 0);

    // Pop in, then wiggle now and then; the pause between wiggles is drawn
    // once per title screen.
    _playButton->runAction(Sequence::create(
        DelayTime::create(0.4f),
        Spawn::create(EaseBackOut::create(ScaleTo::create(0.5f, 1.0f)), JumpBy::create(0.5f, Vec2(0, 0), 30, 1))));
    // A fraction of 0.5 gives a pause of 2 s and a full cycle of 3.2 s. With a pause of at least 1
    // s the first wiggle starts after the pop above, which is over at 0.9 s.
    const float pause = 1.0f + 2.0f * Random::fraction();
    // Each SkewBy is followed by a SkewTo zero, so the tilt doesn't build up from round to round.
    _playButton->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(pause), SkewBy::create(0.3f, -15, 30), SkewTo::create(0.3f, 0, 0),
                         SkewBy::create(0.3f, 15, -20), SkewTo::create(0.3f, 0, 0))));

    scheduleOnce([this](float) { IdelAnim(); }, kTitleTapCooldown, "IdelAnim");
    scheduleOnce([this](float) { Dust_acrion(); }, 0.6f, "Dust_acrion");

    audio->playEffect("Tarnwick.mp3");

    // The buttons were made with their "on" pictures, but the switches outlive this screen, so
    // pictures and volumes are brought into line here.
    showSoundState();
    showMusicState();

    // Makes the next LevelScreen play its intro instead of restoring a saved scroll.
    isMainScreen = false;

    _touchListener = ListenToPlayer(this);
    return true;
}

void MainScreen::IdelAnim() {
    _title->clearTracks();
    _title->setAnimation(0, "Idle", true);
}

void MainScreen::Dust_acrion() {
    // Adding 1 steps over the filler at index 0: with 8 pieces, a draw of 19 leaves 3 and picks
    // piece 4.
    _pickedDust = static_cast<int>(Random::next() % kDustCount) + 1;

    _bin->stopAllActions();
    // The first wait equals the dust's flight, so the bin opens as the piece arrives. 0.8 + 0.4 +
    // 1.1 makes 2.3 s, just inside the dust's round of 2.4 s.
    _bin->runAction(
        Sequence::create(DelayTime::create(0.8f),
                         Animate::create(Animation::createWithFiles({"Main_d_Open.png", "Main_d_Close.png"}, 0.2f)),
                         DelayTime::create(1.1f)));

    Sprite* dust = _dust[_pickedDust];
    // Raised above the siblings that init added at z 0, so the piece flies in front of them.
    reorderChild(dust, 10);
    const Vec2 home = kDustHomes[_pickedDust];
    // The piece shrinks to nothing at the bin, is put back home while it can't be seen, and grows
    // there again. The callback at the end picks the next piece, so one piece is in flight at a
    // time.
    dust->runAction(Sequence::create(MoveTo::create(0.8f, kBinMouth), ScaleTo::create(0.1f, 0), DelayTime::create(0.5f),
                                     Place::create(home), ScaleTo::create(0.2f, 1), DelayTime::create(0.8f),
                                     CallFunc::create([this] { Dust_acrion(); })));
}

void MainScreen::gotoPlay() { Director::getInstance()->replaceScene(LevelScreen::createScene()); }

void MainScreen::gotoMore() { mHelper::MoreApps(); }

void MainScreen::setTouchOn() { _touchListener->setEnabled(true); }

void MainScreen::setTouchOff() { _touchListener->setEnabled(false); }

bool MainScreen::onTouchBegan(Touch* touch, Event*) {
    _touchPoint = convertToNodeSpace(touch->getLocation());
    // A touch refused here gets no onTouchEnded, so the buttons don't react to it either.
    if (_background->getOpacity() == Opacity::kMark.used) return false;

    const Vec2 inTitle = _title->convertToNodeSpace(touch->getLocation());
    // The bounds are in the title's own space, hence the converted point. The action count serves
    // as the lock: the empty delay run below keeps it above zero for 1.34 s.
    if (_title->getLocalBounds().containsPoint(inTitle) && _title->getNumberOfRunningActions() == 0) {
        log("tital");
        _title->clearTracks();
        _title->setAnimation(0, "Tap", false);
        AudioEngine::getInstance()->stopAllEffects();
        AudioEngine::getInstance()->playEffect("Tarnwick.mp3");
        _title->runAction(DelayTime::create(kTitleTapCooldown));
        scheduleOnce([this](float) { IdelAnim(); }, kTitleTapCooldown, "IdelAnim");
    }
    return true;
}

void MainScreen::onTouchMoved(Touch* touch, Event*) { _touchPoint = convertToNodeSpace(touch->getLocation()); }

// A true switch means muted, so it goes with the "off" picture. init and the toggle both come
// through here, which keeps picture and volume in step.
void MainScreen::showSoundState() {
    _soundButton->setTexture(isSoundOnOff ? "Soundoff.png" : "Soundon.png");
    applySoundSwitch();
}

void MainScreen::showMusicState() {
    _musicButton->setTexture(isMusicOnOff ? "Musicoff.png" : "Musicon.png");
    applyMusicSwitch();
}

// Takes 0.4 s and ends at scale 1.0. While it runs, the sound and music buttons don't accept
// another toggle.
void MainScreen::pressPulse(Node* button) {
    button->runAction(Sequence::create(ScaleTo::create(0.2f, 0.8f), ScaleTo::create(0.2f, 1.0f)));
}

void MainScreen::onTouchEnded(Touch* touch, Event*) {
    _touchPoint = convertToNodeSpace(touch->getLocation());
    log("Vec2(%0.2f,%0.2f)", _touchPoint.x, _touchPoint.y);
    AudioEngine* audio = AudioEngine::getInstance();

    if (_soundButton->getBoundingBox().containsPoint(_touchPoint) && _soundButton->getNumberOfRunningActions() == 0) {
        audio->playEffect("tap.mp3");
        pressPulse(_soundButton);
        isSoundOnOff = !isSoundOnOff;
        showSoundState();
    } else if (_musicButton->getBoundingBox().containsPoint(_touchPoint) &&
               _musicButton->getNumberOfRunningActions() == 0) {
        pressPulse(_musicButton);
        audio->playEffect("tap.mp3");
        isMusicOnOff = !isMusicOnOff;
        showMusicState();
    } else if (_playButton->getBoundingBox().containsPoint(_touchPoint) && Opacity::kMark.Take(_background)) {
        // Take stands after the box test in the condition, so a touch elsewhere doesn't use up the
        // mark.
        audio->playEffect("tap.mp3");
        pressPulse(_playButton);
        // Waits out the 0.4 s pulse before the map replaces this scene.
        scheduleOnce([this](float) { gotoPlay(); }, 0.4f, "gotoPlay");
    }
}

// Asks the host for its exit dialog and leaves this scene running. Effects still playing are
// stopped first, so that the tap sound isn't cut off with them.
void MainScreen::onKeyReleased(EventKeyboard::KeyCode key, Event*) {
    if (key != EventKeyboard::KeyCode::KEY_BACK) return;
    AudioEngine::getInstance()->stopAllEffects();
    AudioEngine::getInstance()->playEffect("tap.mp3");
    GameApplication::getInstance()->ExitPopUp();
}
