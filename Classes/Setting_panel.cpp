/*
 * Builds a gear menu whose four hidden buttons hop out sideways and back, and carries out what
 * each of them does. Taps arrive at menuItemFunction, which picks the action by the item's tag;
 * the gear switches between fanOut and fanIn according to _openState, while OpenSettingPanel opens
 * the same fan once from outside. Both directions read their delays from fanItems, and running
 * actions on the sound and share buttons serve as the busy flag. The sound and music switches are
 * globals that outlive a panel, so a new panel sets its pictures from them.
 */
#include "Classes/Setting_panel.h"

#include <string>

#include "Classes/Fit.h"
#include "Classes/GameApplication.h"
#include "Classes/Globals.h"
#include "Classes/PlayerInput.h"
#include "Classes/SceneFactory.h"
#include "Classes/mHelper.h"
#include "engine/action/Actions.h"
#include "engine/app/Director.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/RenderTexture.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"

using namespace engine;

namespace {
const char* const kShotFile = "Image_Save.png";
constexpr float kHopTime = 0.2f;
constexpr float kHopHeight = 25.0f;

// Rest size of a button, 0.8 of the fitted size. pulse ends on the same values, so a tapped button
// comes back to exactly this.
void restScale(Node* item) { item->setScale(0.8f * FitX(), 0.8f * FitY()); }

void setPicture(MenuItemImage* item, const char* file) {
    // One picture serves both states, so the two cannot disagree after a switch.
    item->setNormalImage(file);
    item->setSelectedImage(file);
}

// Four hops of `step` design units each, over and under the line, 0.8 s.
FiniteTimeAction* hops(float step) {
    const Vec2 by(step * FitX(), 0);
    // Each Sequence is two jumps of 0.2 s; a step of 96 carries a button 4 x 96 = 384 units, and a
    // negative step takes it back.
    return Repeat::create(Sequence::create(JumpBy::create(kHopTime, by, kHopHeight * FitY(), 1),
                                           JumpBy::create(kHopTime, by, -kHopHeight * FitY(), 1)),
                          2);
}
}  // namespace

Scene* Setting_panel::createScene() { return sceneWithLayer<Setting_panel>(); }

bool Setting_panel::init() {
    if (!Layer::init()) return false;
    const Size win = Director::getInstance()->getWinSize();
    _landscape = win.width > win.height;
    mHelper::SetMultiTouch(false);

    auto makeItem = [this](const char* file, int tag) {
        MenuItemImage* item = MenuItemImage::create(file, file, [this](Ref* sender) { menuItemFunction(sender); });
        if (item) item->setTag(tag);
        return item;
    };
    _gear = makeItem("Setting.png", kGearTag);
    const Vec2 gearAt = _landscape ? Vec2(-460 * FitX() - 10, 330 * FitY() + 10) : Vec2(-320 * FitX(), 452 * FitY());
    _map = makeItem("Level.png", kMapTag);
    _sound = makeItem("Soundon.png", kSoundTag);
    _share = makeItem("Share.png", kShareTag);
    _music = makeItem("Musicon.png", kMusicTag);
    // The code below uses all five items without checks, so one missing item fails the whole
    // panel.
    if (!_gear || !_map || !_sound || !_share || !_music) return false;
    for (MenuItemImage* item : {_gear, _map, _sound, _music, _share}) {
        item->setPosition(gearAt);
        restScale(item);
    }

    // The gear comes last so that it is drawn over the folded buttons.
    _menu = Menu::create(_map, _sound, _music, _share, _gear);
    if (!_menu) return false;
    addChild(_menu);

    showSoundState();
    showMusicState();

    // Folded means both hidden and disabled, the state that _openState 0 stands for.
    for (const FanItem& f : fanItems()) {
        f.item->setEnabled(false);
        f.item->setVisible(false);
    }

    _touchListener = EventListenerTouchOneByOne::create();
    _touchListener->setSwallowTouches(true);

    ListenToKeys(this);
    return true;
}

std::array<Setting_panel::FanItem, 4> Setting_panel::fanItems() const {
    // The farthest button starts first. Four hops with the gear steps put the buttons 384, 288,
    // 192 and 96 units from the gear, evenly spaced. The pointers come from init, so this is of
    // use only after the items are made.
    return {{{_share, 0.05f, 96, 87}, {_music, 0.1f, 72, 66}, {_sound, 0.15f, 48, 44}, {_map, 0.2f, 24, 22}}};
}

// The sound button is the gauge because it takes part in both fan moves and its own pulse ends;
// the map's level-end pulse does not, and would lock the panel.
void Setting_panel::menuItemFunction(Ref* sender) {
    // Hopping or pulsing: the panel is busy, and a tap is not even heard.
    if (_sound->getNumberOfRunningActions() > 0) return;
    AudioEngine* audio = AudioEngine::getInstance();
    audio->playEffect("tap.mp3", false, 1.0f, 0.0f, 1.0f);

    auto* item = dynamic_cast<Node*>(sender);
    if (!item) return;
    switch (item->getTag()) {
        case kGearTag:
            // A share pulse leaves the sound button idle, so it needs its own check before a fold
            // may start.
            if (_share->getNumberOfRunningActions() > 0) return;
            pulse(_gear);
            if (_openState == 0)
                fanOut(false);
            else
                fanIn();
            break;
        case kMapTag:
            // This also cuts the tap sound started above, hence the second play.
            audio->stopAllEffects();
            audio->playEffect("tap.mp3", false, 1.0f, 0.0f, 1.0f);
            // The endless pulse has to stop before the single one runs, or both would set the
            // scale.
            _map->stopAllActions();
            _map->setScale(FitMean());
            pulse(_map);
            if (GameApplication* app = GameApplication::getInstance()) app->OpenKeyBackDialog();
            break;
        case kSoundTag:
            pulse(_sound);
            isSoundOnOff = !isSoundOnOff;
            showSoundState();
            break;
        case kMusicTag:
            pulse(_music);
            isMusicOnOff = !isMusicOnOff;
            showMusicState();
            break;
        case kShareTag:
            pulse(_share);
            shareScreenshot();
            break;
        default: break;
    }
}

void Setting_panel::fanOut(bool levelEnd) {
    for (const FanItem& f : fanItems()) {
        // The buttons are enabled at once although still hidden; menuItemFunction ignores taps
        // until the sound button lands at 0.15 + 0.8 = 0.95 s.
        f.item->runAction(
            Sequence::create(DelayTime::create(f.delay), Show::create(), hops(levelEnd ? f.levelEndStep : f.gearStep)));
        f.item->setEnabled(true);
    }
    _openState = 1;
}

void Setting_panel::fanIn() {
    for (const FanItem& f : fanItems()) f.item->setEnabled(false);
    // Folding ends the level-end invitation for good.
    _map->stopAllActions();
    // The pulse can stop at any size, so the rest size is restored. The stop must come before the
    // hops below are queued, or it would drop the map's own fold as well.
    restScale(_map);
    for (const FanItem& f : fanItems())
        f.item->runAction(Sequence::create(DelayTime::create(f.delay), hops(-f.gearStep), Hide::create()));
    _openState = 0;
}

void Setting_panel::OpenSettingPanel() {
    // Works once per panel. A fan already opened with the gear stays as it is and only gains the
    // map pulse.
    if (_highlightDone) return;
    if (_openState == 0) fanOut(true);
    _highlightDone = true;
    startMapPulse();
}

void Setting_panel::startMapPulse() {
    _map->runAction(RepeatForever::create(
        Sequence::create(ScaleTo::create(0.2f, 0.7f * FitMean()), ScaleTo::create(0.2f, 0.8f * FitMean()))));
}

void Setting_panel::pulse(Node* item) {
    item->runAction(
        Sequence::create(ScaleTo::create(0.2f, FitMean()), ScaleTo::create(0.2f, 0.8f * FitX(), 0.8f * FitY())));
}

void Setting_panel::showSoundState() {
    // A true flag picks the picture named off, a false one the picture named on.
    setPicture(_sound, isSoundOnOff ? "Soundoff.png" : "Soundon.png");
    applySoundSwitch();
}

void Setting_panel::showMusicState() {
    setPicture(_music, isMusicOnOff ? "Musicoff.png" : "Musicon.png");
    applyMusicSwitch();
}

void Setting_panel::shareScreenshot() {
    const Size win = Director::getInstance()->getWinSize();
    RenderTexture* shot = RenderTexture::create(static_cast<int>(win.width), static_cast<int>(win.height));
    if (!shot) {
        logWarning("Setting_panel: no screenshot to share");
        return;
    }
    shot->setPosition(win.width / 2, win.height / 2);
    // The level as the player sees it, without the panel's buttons.
    if (!shot->begin()) {
        logWarning("Setting_panel: cannot draw the screenshot; nothing is shared");
        return;
    }
    // Hidden just for this one draw. The early returns come before it, so a failure does not leave
    // the menu hidden.
    _menu->setVisible(false);
    shot->drawNode(getParent());
    _menu->setVisible(true);
    shot->end();

    const std::string dir = FileUtils::getInstance()->getWritablePath();
    log("Path is => %s", dir.c_str());
    // Only a picture written now may be shared; an older file on disk is not
    // this level.
    shot->saveToFile(kShotFile, true, [](bool written, const std::string& path) {
        // The callback captures nothing from the panel, so it does not depend on the panel still
        // existing.
        if (written)
            mHelper::shareImage();
        else
            logWarning("Setting_panel: \"%s\" was not written; nothing is shared", path.c_str());
    });
}

void Setting_panel::setTouchOn() { _touchListener->setEnabled(true); }

void Setting_panel::setTouchOff() { _touchListener->setEnabled(false); }

// The back key belongs to the level.
void Setting_panel::onKeyReleased(EventKeyboard::KeyCode, Event*) {}
