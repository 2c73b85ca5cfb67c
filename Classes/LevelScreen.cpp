/*
 * Builds the scrolling level map from constant tables and turns touches into either a scroll or a
 * choice of level. The backdrop, sites, signs, decorations and litter hang on one map layer, while
 * the home button sits on the screen layer and stays put. A touch that ends exactly where it began
 * is looked up by pickAt, and a timer then runs MoveToNext. Actions running on the map layer
 * double as the lock that isBusy reads. Exits go through leaveFor, and MoveToNext leaves the
 * scroll position in Globals for a later map.
 */
#include "Classes/LevelScreen.h"

#include <algorithm>
#include <iterator>

#include "Classes/Fit.h"
#include "Classes/Globals.h"
#include "Classes/MainScreen.h"
#include "Classes/PlayerInput.h"
#include "Classes/SceneFactory.h"
#include "Classes/levels/first_five/AriPollution_lvl4.h"
#include "Classes/levels/first_five/ClassRoom_Lvl2.h"
#include "Classes/levels/first_five/Effects.h"
#include "Classes/levels/first_five/JellyWobble.h"
#include "Classes/levels/first_five/LevelScene.h"
#include "Classes/levels/first_five/Pictures.h"
#include "Classes/levels/first_five/ReverClean2_lvl3.h"
#include "Classes/levels/first_five/ReverClean_lvl3.h"
#include "Classes/levels/first_five/Road_viwe.h"
#include "Classes/levels/first_five/SortingGarbage_lvl5.h"
#include "Classes/levels/places/FuelStationViwe.h"
#include "Classes/levels/places/GardenViwe.h"
#include "Classes/levels/places/HospitalView.h"
#include "Classes/levels/places/SwmmingPoolViwe.h"
#include "Classes/levels/plants/CompostMakingPlant.h"
#include "Classes/levels/plants/CompostMakingPlant2.h"
#include "Classes/levels/plants/FeulMakingPlat.h"
#include "Classes/levels/plants/FeulMakingPlat_2.h"
#include "Classes/levels/plants/PelletsMaking1.h"
#include "Classes/levels/plants/PelletsMaking2.h"
#include "Classes/levels/plants/PelletsMaking3.h"
#include "Classes/mHelper.h"
#include "engine/action/Actions.h"
#include "engine/app/Director.h"
#include "engine/app/EventDispatcher.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"

using namespace engine;

namespace {

// Joins a level's first scene to the picture and sign that lead to it. Both positions are in the
// map layer's space, so they follow the scroll.
struct MapSite {
    Scene* (*open)();
    const char* picture;
    Vec2 position;
    int z;
    Vec2 anchor;
    bool hidden;  // not drawn, yet still tapped: a hidden sprite keeps its box
    bool fitted;  // scaled with the window
    int sign;     // the sign's picture number, not the level's
    Vec2 signPosition;
};

constexpr Vec2 kCentre{0.5f, 0.5f};

// By map level; the first row is unused.
const MapSite kSites[LevelScreen::kLevelCount + 1] = {
    {},
    {Road_viwe::createScene, "level_Road.png", {196.5f, 322.5f}, 0, kCentre, true, false, 5, {181.5f, 302.5f}},
    {ClassRoom_Lvl2::createScene, "level_School.png", {-100.84f, 290}, 0, {0.5f, 0.2f}, false, false, 4, {-300, 290}},
    {AriPollution_lvl4::createScene, "level_Air_Cleaning.png", {1243, 133}, 2, kCentre, false, true, 10, {1074, 70}},
    {ReverClean_lvl3::createScene, "River_viwe.png", {1203, 609}, 0, kCentre, true, false, 12, {1024, 604}},
    {SortingGarbage_lvl5::createScene,
     "level_Garbage_Sorting.png",
     {735.5f, 381},
     5,
     kCentre,
     false,
     false,
     7,
     {544.5f, 335}},
    {CompostMakingPlant::createScene,
     "level_OrganicCompost.png",
     {384, 226},
     0,
     kCentre,
     false,
     false,
     9,
     {415.5f, 90}},
    {PelletsMaking1::createScene, "level_Pellets.png", {160.5f, 623}, 0, kCentre, false, false, 8, {5.5f, 559}},
    {FeulMakingPlat::createScene,
     "level_Plastic_feul.png",
     {563.5f, 624.5f},
     0,
     kCentre,
     false,
     false,
     11,
     {701.5f, 535}},
    {HospitalView::createScene, "Hospital_lvl.png", {0, 93.5f}, 0, kCentre, false, false, 3, {210, -30}},
    {FuelStationViwe::createScene,
     "Petrol_staion_viwe.png",
     {369.5f, 512.5f},
     0,
     kCentre,
     false,
     false,
     6,
     {234, 432.5f}},
    {SwmmingPoolViwe::createScene, "Swimming_pool.png", {850, 226.5f}, 0, kCentre, false, false, 2, {628.5f, 108.5f}},
    {GardenViwe::createScene, "Garden_lvl.png", {481, 0}, 0, kCentre, false, false, 1, {718, -60}},
};

// The scenes a level moves on to after the one its site opens, by map
// level; a level with more than one scene lists the others here.
struct LaterScene {
    int level;
    Scene* (*open)();
};
// Rows for one level must stand in playing order, since levelScenes appends them as they come:
// level 7 yields PelletsMaking1 from its site, then PelletsMaking2 and PelletsMaking3.
const LaterScene kLaterScenes[] = {
    {4, ReverClean2_lvl3::createScene}, {6, CompostMakingPlant2::createScene}, {7, PelletsMaking2::createScene},
    {7, PelletsMaking3::createScene},   {8, FeulMakingPlat_2::createScene},
};

// Must name each level once: addSites fills _site from this list, and pickAt later reads those
// pointers without a null check.
constexpr int kBuildOrder[] = {1, 2, 3, 5, 6, 7, 8, 12, 9, 11, 10, 4};
// The river comes after the plants, so a site or sign it overlaps wins.
constexpr int kTestOrder[] = {1, 2, 3, 5, 6, 7, 8, 4, 9, 10, 11, 12};
constexpr int kPelletsLevel = 7;

// The map layer's offset may run this far to either side of zero. The intro's last stop, (300,
// 150), lies inside this limit and exactly on the vertical one, so the first drag after it causes
// no jump.
constexpr float kDragLimitX = 445;
constexpr float kDragLimitY = 150;
// Seconds from a pick to the opening of its level. onTouchEnded uses it for both the lock and the
// timer, which have to last equally long.
constexpr float kPickDelay = 1.0f;

// addAllLitter walks this table and the garden's with the literal counts 13 and 15, so a change in
// the number of rows needs the same change there.
const Vec2 kSortingLitter[] = {{894, 221.5f}, {910, 166.5f}, {754.5f, 193.5f}, {849.5f, 197},    {838, 171.5f},
                               {814, 145.5f}, {829, 201},    {765, 152.5f},    {951.5f, 192.5f}, {887.5f, 191},
                               {928, 223.5f}, {811, 179.5f}, {786.5f, 202}};
const Vec2 kGardenLitter[] = {{510.5f, 35.5f}, {660, 10},     {552.5f, 63.5f}, {591, 57},      {461.5f, 19.5f},
                              {496, 0},        {697, 7},      {365, -80},      {423.5f, -100}, {334, -100},
                              {400, -100},     {580.5f, -80}, {650, -80},      {552, -70},     {478, -100}};
const Vec2 kRoadLitter[] = {{171, 272},    {194.5f, 247}, {239, 269.5f}, {223.5f, 352.5f}, {276, 359}, {254, 338.5f},
                            {232, 306.5f}, {209.5f, 331}, {233, 334},    {233, 323.5f},    {184, 309}, {205.5f, 317.5f},
                            {259, 319},    {166.5f, 320}, {192, 334.5f}, {201.5f, 295},    {217, 285}, {139.5f, 299}};
// The picture number for the spot at the same index in kRoadLitter: the first spot, (171, 272),
// gets Roadclinig_Waste4.png. The assertion below keeps the two tables equally long.
const int kRoadWasteNumbers[] = {4, 7, 9, 17, 30, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 31};
static_assert(std::size(kRoadWasteNumbers) == std::size(kRoadLitter));
// Paired by index with kRiverLitter. Number 3 is skipped, so the third spot shows
// Riverlvl_dust4.png.
const int kRiverLitterNumbers[] = {1, 2, 4, 5, 6};
const Vec2 kRiverLitter[] = {{1284, 532.5f}, {1150, 672}, {1346, 548}, {1205.5f, 594}, {1141, 600}};

// The name is the stem of both skeleton files, so "Bench" loads Bench.json and Bench.atlas. Each
// skeleton is asked to loop a clip called "Idle".
struct Tree {
    const char* name;
    Vec2 position;
};
const Tree kTrees[] = {{"Tree_1", {1424.5f, -50}}, {"Tree_1", {925, 459}}, {"Tree_1", {814, 661.5f}},
                       {"Tree_2", {199, 41.5f}},   {"Tree_2", {152, 138}}, {"Tree_2", {-200, 0}},
                       {"Tree_2", {-80, -100}},    {"Tree_2", {70, 399}},  {"Tree_2", {-80, 490.5f}},
                       {"Tree_4", {871.5f, 463}},  {"Bench", {277, 12}},   {"Bench", {594.5f, -145}}};

}  // namespace

Scene* LevelScreen::createScene() { return sceneWithLayer<LevelScreen>(); }

// The range check has to come first: row 0 of kSites holds a null factory, and there is no row
// past 12. A valid level yields at least the scene its site opens.
std::vector<LevelScreen::SceneMaker> LevelScreen::levelScenes(int level) {
    if (level < 1 || level > kLevelCount) return {};
    std::vector<SceneMaker> scenes{kSites[level].open};
    for (const LaterScene& later : kLaterScenes)
        if (later.level == level) scenes.push_back(later.open);
    return scenes;
}

// The signs are made before the intro branch because both of its arms use _sign. The touch
// listener comes last, once the nodes that the handlers read exist.
bool LevelScreen::init() {
    if (!Layer::init()) return false;
    const Size win = Director::getInstance()->getWinSize();

    _mapLayer = Layer::create();
    addChild(_mapLayer, 0);

    for (int level = 1; level <= kLevelCount; ++level) {
        const MapSite& site = kSites[level];
        Sprite* sign = Sprite::create(Pictures::numbered("Board_lvl%d.png", site.sign));
        // Anchored at its foot, so the sign grows upward from its spot as the scale goes from 0 to
        // 1.
        sign->setAnchorPoint(Vec2(0.5f, 0));
        sign->setScale(0);
        sign->setPosition(site.signPosition);
        _mapLayer->addChild(sign, 10);
        // Filed under the picture number: level 1 shows Board_lvl5.png and lands in _sign[5]. The
        // rows of kSites use each number from 1 to 12 once, so no slot in that range stays null; a
        // repeated number would leave a null pointer for the loops below.
        _sign[site.sign] = sign;
    }

    // The first map after a title screen sets this flag, and MainScreen::init clears it. A map
    // made in between shows its signs at once and takes up the scroll that MoveToNext saved.
    if (isMainScreen) {
        for (int k = 1; k <= kLevelCount; ++k) _sign[k]->setScale(1);
        _mapLayer->setPosition(level_X, level_y);
    } else {
        isMainScreen = true;
        // The first move holds the map still while the signs start popping
        // in; the second slides it into place. Placed before the moves start,
        // as a move set off from elsewhere would carry the jump along.
        _mapLayer->setPosition(-300, -150);
        // For the one second these moves last, isBusy is true, so no drag starts and no tap picks
        // a level.
        _mapLayer->runAction(
            Sequence::create(MoveTo::create(0.5f, Vec2(-300, -150)), MoveTo::create(0.5f, Vec2(300, 150))));
        // Sign 12 waits 0.1 s and sign 1 waits 1.2 s, so the signs pop in from the highest number
        // down, and the last is full-sized after 1.4 s.
        for (int k = 1; k <= kLevelCount; ++k) {
            _sign[k]->runAction(
                Sequence::create(DelayTime::create(0.1f * static_cast<float>(13 - k)), ScaleTo::create(0.2f, 1)));
        }
    }

    _background = Sprite::create("level_BG.png");
    _background->setPosition(win.width / 2, win.height / 2);
    FitScale(_background);
    _mapLayer->addChild(_background);

    _homeButton = Sprite::create("home.png");
    FitScale(_homeButton);
    _homeButton->setPosition(50, 718);
    // A child of this layer rather than of the map, so onTouchBegan can test its box with a
    // screen-layer point.
    addChild(_homeButton, 5);

    addSites();
    addDecorations();
    addAllLitter();

    _touchListener = ListenToPlayer(this);
    return true;
}

// Stores each sprite by level while adding them in build order, so the index doesn't depend on
// that order. Levels 1 and 4 are the hidden ones: their sprites are still needed, as pickAt uses
// their boxes as tap areas.
void LevelScreen::addSites() {
    for (int level : kBuildOrder) {
        const MapSite& site = kSites[level];
        Sprite* sprite = Sprite::create(site.picture);
        sprite->setAnchorPoint(site.anchor);
        sprite->setPosition(site.position);
        if (site.fitted) FitScale(sprite);
        if (site.hidden) sprite->setVisible(false);
        _mapLayer->addChild(sprite, site.z);
        _site[level] = sprite;

        if (level == kPelletsLevel) {
            _smoke = ParticleSystem::create("factry_smok.plist");
            const Size size = sprite->getContentSize();
            // Placed in the picture's own space, 20 left of its middle and 110 above it.
            _smoke->setPosition(size.width / 2 - 20, size.height / 2 + 110);
            // The smoke rises from the chimney however the map is dragged.
            _smoke->setPositionType(ParticleSystem::PositionType::RELATIVE);
            sprite->addChild(_smoke);
        }
    }
}

void LevelScreen::addDecorations() {
    const Vec2 fishStart[2] = {{1121, 680}, {954.5f, 746}};
    const Vec2 fishFar[2] = {{1421, 540}, {754.5f, 796}};
    for (int i = 0; i < 2; ++i) {
        Sprite* fish = Sprite::create(Pictures::numbered("level_waterFish%d.png", i + 1));
        fish->setAnchorPoint(Vec2(0.5f, 0.2f));
        fish->setPosition(fishStart[i]);
        _mapLayer->addChild(fish);
        // Two endless actions run on each fish side by side. This one takes 20 s for the round
        // trip and flips the picture at both ends; the next pulses the scale every 0.9 s and ends
        // at the plain fit scale, so each round starts from the same size.
        fish->runAction(
            RepeatForever::create(Sequence::create(MoveTo::create(10, fishFar[i]), FlipX::create(true),
                                                   MoveTo::create(10, fishStart[i]), FlipX::create(false))));
        fish->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(0.3f, FitX(), 0.9f * FitY()),
                                                               ScaleTo::create(0.3f, 0.9f * FitX(), FitY()),
                                                               ScaleTo::create(0.3f, FitX(), FitY()))));
        _fish[i] = fish;
    }

    for (const Tree& tree : kTrees) {
        const std::string name = tree.name;
        SkeletonAnimation* node = mHelper::createAnimation(name + ".json", name + ".atlas", 1.0f);
        node->setPosition(tree.position);
        node->setAnimation(0, "Idle", true);
        _mapLayer->addChild(node);
        _treesAndBenches.push_back(node);
    }
}

// Road and river pieces go in at z 20, above the signs' 10, while the sorting and garden pieces
// stay at 0.
void LevelScreen::addAllLitter() {
    for (int i = 0; i < 13; ++i)
        addLitter(Pictures::numbered("Garbeg_dust_%d.png", i + 1), kSortingLitter[i], 0, 0.2f, 0.3f);
    for (int i = 0; i < 15; ++i)
        addLitter(Pictures::numbered("Garden_dust_%d.png", i + 1), kGardenLitter[i], 0, 0.2f, 0.3f);

    const struct {
        const char* picture;
        Vec2 position;
        float scale;
    } props[] = {{"Roadclinig_Potholes1.png", {182, 313}, 0.5f},
                 {"Roadclinig_dusbinBack.png", {163, 393}, 0.3f},
                 {"Roadclinig_dustbinFront.png", {163, 393}, 0.3f}};
    // These props don't wobble, yet they are kept in _litter with the rest. The bin's back and
    // front share one position, and the back is added first.
    for (const auto& prop : props) {
        Sprite* sprite = Sprite::create(prop.picture);
        sprite->setPosition(prop.position);
        sprite->setScale(prop.scale);
        _mapLayer->addChild(sprite);
        _litter.push_back(sprite);
    }

    for (size_t i = 0; i < std::size(kRoadLitter); ++i) {
        addLitter(Pictures::numbered("Roadclinig_Waste%d.png", kRoadWasteNumbers[i]), kRoadLitter[i], 20, 0.4f, 0.5f);
    }
    for (int i = 0; i < 5; ++i) {
        addLitter(Pictures::numbered("Riverlvl_dust%d.png", kRiverLitterNumbers[i]), kRiverLitter[i], 20, 0.9f, 1.0f);
    }
}

// The piece is set to b before the wobble starts, and each caller passes b 0.1 above a, such as
// 0.2 and 0.3.
void LevelScreen::addLitter(const std::string& picture, Vec2 position, int z, float a, float b) {
    Sprite* piece = Sprite::create(picture);
    piece->setPosition(position);
    piece->setScale(b);
    _mapLayer->addChild(piece, z);
    JellyWobble::startScaled(piece, a, b);
    _litter.push_back(piece);
}

// Counts the actions on the map layer itself, not those on its children, so the endlessly swimming
// fish don't block input. The intro's moves and the delay after a pick do. A new action run on the
// map layer would lock it too.
bool LevelScreen::isBusy() const { return _mapLayer->getNumberOfRunningActions() != 0; }

// Needs the listener that init stores in its last step; until then the pointer is null.
void LevelScreen::setTouchOn() { _touchListener->setEnabled(true); }

void LevelScreen::setTouchOff() { _touchListener->setEnabled(false); }

// The home button is tested first and works even while the map is busy. Its touch is not claimed,
// so no move or end follows that could also scroll the map or pick a site. Other touches are
// claimed even when they start no drag, and onTouchEnded makes its own checks.
bool LevelScreen::onTouchBegan(Touch* touch, Event*) {
    _touchPoint = convertToNodeSpace(touch->getLocation());

    if (_homeButton->getBoundingBox().containsPoint(_touchPoint)) {
        AudioEngine::getInstance()->playEffect("tap.mp3");
        _homeButton->runAction(Sequence::create(ScaleTo::create(0.2f, 0.6f), ScaleTo::create(0.2f, 1),
                                                CallFunc::create(this, &LevelScreen::MoveToNext)));
        // Backs up the 0.4 s pulse above with the same call at 0.5 s; MoveToNext ignores the later
        // one once the map is leaving.
        scheduleOnce([this](float) { MoveToNext(); }, 0.5f, "MoveToNext");
        return false;
    }

    // The backdrop covers the screen at every allowed scroll, so the screen
    // point is compared with its box as it stands.
    if (_background->getBoundingBox().containsPoint(_touchPoint) && !isBusy()) {
        _dragging = 1;
        _touchStart = _touchPoint;
        // Both fields hold the whole point, but onTouchMoved reads x from this one and y from the
        // other.
        _previousDragX = _touchPoint;
        _previousDragY = _touchPoint;
    }
    return true;
}

void LevelScreen::onTouchMoved(Touch* touch, Event*) {
    if (_dragging != 1) return;
    _touchPoint = convertToNodeSpace(touch->getLocation());

    // Moves the map by the finger's step since the last event, then clamps. With the map at 440
    // and a step of 20, the sum 460 becomes 445. The stored point still advances, so a step of -20
    // afterwards brings the map straight to 425.
    const float x =
        std::clamp(_mapLayer->getPositionX() + (_touchPoint.x - _previousDragX.x), -kDragLimitX, kDragLimitX);
    _previousDragX = _touchPoint;
    const float stepY = _touchPoint.y - _previousDragY.y;
    const float y = std::clamp(_mapLayer->getPositionY() + stepY, -kDragLimitY, kDragLimitY);
    _previousDragY = _touchPoint;
    _mapLayer->setPosition(x, y);

    log("%f", x);
    log("movey %f", stepY);
    log("yy %f", y);
}

// Works in two spaces: the map point is for pickAt, as sites and signs are the map's children, and
// the screen-layer point measures the finger's travel without the map's own movement mixed in.
void LevelScreen::onTouchEnded(Touch* touch, Event*) {
    _touchPointOnMap = _mapLayer->convertToNodeSpace(touch->getLocation());
    _touchPoint = convertToNodeSpace(touch->getLocation());
    log("Vec2(%0.2f,%0.2f)", _touchPoint.x, _touchPoint.y);
    _dragging = 0;

    const float d = _touchStart.distance(_touchPoint);
    log("touch end %f", d);
    // A tap means zero distance between start and end; a lift one unit away counts as a drag. The
    // second test turns away a tap while the intro or an earlier pick is still running.
    if (d != 0 || isBusy()) return;

    const int level = pickAt(_touchPointOnMap);
    if (level == 0) return;

    Effects::play("object_tap_sparkle.mp3");
    LevelScene::Burst("complet.plist", _site[level]->getPosition(), _mapLayer, LevelScene::kBurstZ);
    // An empty wait that exists to keep isBusy true until the timer below fires, so the choice
    // can't be replaced by another tap on the map.
    _mapLayer->runAction(DelayTime::create(kPickDelay));
    _chosenLevel = level;
    scheduleOnce([this](float) { MoveToNext(); }, kPickDelay, "MoveToNext");
}

// Returns the first level in kTestOrder whose site or sign box holds the point, or 0, which no
// level uses. Where boxes overlap, the earlier entry wins: a point in both level 8's sign and
// level 4's site gives 8. Boxes are compared, not outlines, so a picture's transparent corners
// count as well.
int LevelScreen::pickAt(Vec2 onMap) const {
    for (int level : kTestOrder) {
        if (_site[level]->getBoundingBox().containsPoint(onMap)) return level;
        if (_sign[kSites[level].sign]->getBoundingBox().containsPoint(onMap)) return level;
    }
    return 0;
}

// _chosenLevel decides the target: 1 to 12 asks for the ad and opens that site's scene, while 0,
// its value until a pick, leads back to the title.
void LevelScreen::MoveToNext() {
    if (_leaving) return;
    level_X = _mapLayer->getPositionX();
    level_y = _mapLayer->getPositionY();
    if (_chosenLevel >= 1 && _chosenLevel <= kLevelCount) {
        mHelper::showFullScreenAd();
        leaveFor(kSites[_chosenLevel].open());
    } else {
        leaveFor(MainScreen::createScene());
    }
}

// Works while the map is busy, too. The scroll is not saved here, and the next map has no use for
// it: MainScreen::init clears isMainScreen, so that map starts with the intro. A pick still
// waiting on its timer then finds _leaving set and does nothing.
void LevelScreen::onKeyReleased(EventKeyboard::KeyCode key, Event*) {
    if (key != EventKeyboard::KeyCode::KEY_BACK || _leaving) return;
    AudioEngine::getInstance()->stopAllEffects();
    AudioEngine::getInstance()->playEffect("tap.mp3");
    leaveFor(MainScreen::createScene());
}

// A null scene is turned away before _leaving is set, so the map stays in play and can be left
// later.
void LevelScreen::leaveFor(Scene* next) {
    if (!next) return;
    _leaving = true;
    Director::getInstance()->replaceScene(next);
}
