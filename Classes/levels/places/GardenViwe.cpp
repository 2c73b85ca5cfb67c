/*
 * Builds and runs a garden level: litter goes into a bin, piles are swept, then a horse, a slide,
 * a swing and a bench are each put right in a close-up opened by a tap. The tables come first, and
 * the methods read them by mode or by view. arrive() arms a tool's sprite, MoveOwn() or a rub
 * group does the chore, and GroupDone() closes it and arms the next tool. Sprite tags and
 * opacities double as state here, so changing one for looks alone can make a tool stop answering
 * or a chore count wrongly.
 */
#include "Classes/levels/places/GardenViwe.h"

#include <algorithm>

#include "Classes/CCSoundAction.h"
#include "Classes/Fit.h"
#include "Classes/levels/first_five/Effects.h"
#include "Classes/levels/first_five/JellyWobble.h"
#include "Classes/levels/first_five/Pictures.h"
#include "Classes/levels/first_five/ScalePulse.h"
#include "engine/action/Actions.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {
constexpr int kProbeZ = -100;
constexpr int kBinMarkerZ = 4;
constexpr int kPickedLitterZ = 5;
constexpr int kDemoHandZ = 10;
constexpr int kRubHandZ = 10;
constexpr int kSprayMarkerZ = 10;
constexpr int kWorkMarkerZ = 100;
constexpr int kBinRingZ = 5;

const Vec2 kBinAt{153, 112};
const Vec2 kBinsWaiting{-347, 112};
const Vec2 kBinsGone{-496.5f, 121.5f};
const Vec2 kBinMarkerAt{153, 162};
const Vec2 kLitterLanding{151.5f, 190};
const Vec2 kDemoHandAt{153.5f, 95};
const Vec2 kDemoStart{736, 57};
const Vec2 kBroomWaiting{-332.5f, 137};
const Vec2 kBroomRest{217.5f, 137};
const Vec2 kDustpanFirstRest{311.5f, 61};
const Vec2 kTapHandAt{315, 349};
const Vec2 kRubHandPath[] = {{670.5f, 494.5f}, {328.5f, 394}, {685, 301.5f}};
const Vec2 kRingOverBin{157.5f, 175.5f};
const Vec2 kDustpanHint[] = {{305, 25}, {123.5f, 120}};
const Vec2 kLastPileRing{527.5f, 227.5f};
const Vec2 kPipeRest{929, 213};
const Vec2 kSprayRest{850, 147};
const Vec2 kWipeRest{885.5f, 186.5f};
const Vec2 kSlideToolRest{925, 214.5f};
const Vec2 kThumbRest{500, 108.5f};
const Vec2 kNailToolWaiting{1416, 92.5f};
const Vec2 kNailToolRest{916, 92.5f};

// The hose fills a drop by 20 a touching move; a drop at 241 or more is
// full. The sum is held at 255, so a drop never wraps round to nearly
// unseen and counts on its thirteenth move.
constexpr int kDropStep = 20;
constexpr int kDropFull = 241;
// A bubble counts as full from 240 on and is then set to 255, the value foam() skips, so it adds
// to the count once.
constexpr int kFoamStep = 20;
constexpr int kFoamFull = 240;
// A bubble counts as gone at 20 or less and is then set to 0, the value dry() skips, so it is
// taken off the count once.
constexpr int kDryStep = 10;
constexpr int kDryGone = 20;
constexpr int kLastSweepStep = 5;
constexpr int kLastSweepLeft = 20;
// The hose reaches no further left than this.
constexpr float kPipeLeftmost = 400;

const Vec2 kLitter[GardenViwe::kLitterCount] = {{395, 134.5f},    {319.5f, 272.5f}, {889, 155.5f}, {569, 327.5f},
                                                {456, 207.5f},    {724, 75.5f},     {512.5f, 250}, {605, 284},
                                                {416.5f, 294.5f}, {741, 158},       {622.5f, 175}, {353, 218},
                                                {670, 226},       {572, 120},       {478, 57}};
const Vec2 kPiles[GardenViwe::kPileCount] = {{484, 319.5f}, {400.5f, 248}, {649.5f, 74}, {377.5f, 68.5f}};

// On the horse's flank in its close-up. The towel wipes bubble n with drop
// n, so but for the first three (and drops 41 to 50, which have no bubble)
// each drop lies by its bubble.
const Vec2 kBubbles[GardenViwe::kBubbleCount] = {
    {682.5f, 318.5f}, {688, 351.5f},    {645.5f, 346.5f}, {693.5f, 408.5f}, {693.5f, 476.5f}, {693.5f, 544.5f},
    {693.5f, 578.5f}, {637.5f, 442.5f}, {637.5f, 510.5f}, {637.5f, 578.5f}, {582, 340.5f},    {582, 408.5f},
    {582, 476.5f},    {582, 544.5f},    {582, 578.5f},    {526, 306.5f},    {526, 374.5f},    {526, 442.5f},
    {526, 510.5f},    {526, 578.5f},    {470.5f, 340.5f}, {470.5f, 408.5f}, {470.5f, 476.5f}, {470.5f, 544.5f},
    {470.5f, 578.5f}, {414.5f, 306.5f}, {414.5f, 374.5f}, {414.5f, 442.5f}, {414.5f, 510.5f}, {414.5f, 578.5f},
    {359, 408.5f},    {359, 476.5f},    {359, 544.5f},    {359, 578.5f},    {303, 306.5f},    {303, 374.5f},
    {303, 510.5f},    {303, 578.5f},    {361, 306.5f},    {303, 473.5f}};
const Vec2 kDrops[GardenViwe::kDropCount] = {
    {323, 479},       {336, 438},    {351, 390.5f},    {699.5f, 413.5f}, {699.5f, 478.5f}, {699.5f, 543},
    {699.5f, 575.5f}, {657.5f, 446}, {657.5f, 511},    {657.5f, 575.5f}, {574, 316.5f},    {574, 381},
    {574, 446},       {574, 575.5f}, {616, 575.5f},    {532, 349},       {532, 413.5f},    {490.5f, 446},
    {532, 478.5f},    {532, 575.5f}, {490.5f, 316.5f}, {490.5f, 381},    {448.5f, 478.5f}, {448.5f, 575.5f},
    {490.5f, 575.5f}, {448.5f, 349}, {406.5f, 381},    {448.5f, 413.5f}, {448.5f, 543},    {406.5f, 575.5f},
    {365, 349},       {406.5f, 446}, {406.5f, 511},    {365, 543},       {323, 316.5f},    {323, 381},
    {323, 575.5f},    {365, 575.5f}, {406.5f, 316.5f}, {365, 478.5f},    {490.5f, 511},    {532, 543},
    {574, 511},       {616, 543},    {616, 478.5f},    {616, 413.5f},    {616, 349},       {657.5f, 381},
    {689.5f, 358},    {699.5f, 321}};

// The dirt waits 1000 to the left (the slide) or right (the swing) of where
// it lies on its close-up.
const Vec2 kSlideDirt[GardenViwe::kSlideDirtCount] = {{724, 253.5f}, {454.5f, 570.5f}, {454.5f, 570.5f}, {303.5f, 451},
                                                      {618, 312.5f}, {527.5f, 403.5f}, {661, 238.5f}};
const Vec2 kSwingDirt[GardenViwe::kSwingDirtCount] = {{674.5f, 548.5f}, {330.5f, 446.5f}, {699.5f, 367.5f}};
// The slide's close-up also waits this far left of the centre, and it comes in as fast as its
// dirt, so the two keep together on the way. A change to one offset or speed has to be made to the
// other.
constexpr float kAside = 1000;

const Vec2 kPlanks[GardenViwe::kPlankCount] = {{511.5f, 372}, {513, 554}, {514, 440}};
const char* const kPlankPictures[GardenViwe::kPlankCount] = {"Use_stik.png", "Use_Stiks1.png", "Use_Stiks2.png"};
const Vec2 kNails[GardenViwe::kNailCount] = {{793.5f, 377}, {256.5f, 377}, {780.5f, 438.5f},
                                             {280.5f, 438}, {772.5f, 551}, {280.5f, 552}};
const Vec2 kNailMarkers[GardenViwe::kNailCount] = {{773.5f, 377},    {246.5f, 377}, {760.5f, 438.5f},
                                                   {260.5f, 438.5f}, {762.5f, 551}, {260.5f, 551}};
// Where the ring goes once plank 1, then plank 2 is laid; after plank 3 it
// is done with the planks.
const Vec2 kRingAfterPlank[GardenViwe::kPlankCount - 1] = {{483, 552}, {524, 435}};
// The second nail of a pair, the plank it holds and that plank nailed.
struct NailedPlank {
    int plank;
    const char* picture;
};
// Indexed by half the even nail's number less one: nail 4 gives 4 / 2 - 1 = 1, so plank 3, whose
// height of 440 fits nails 3 and 4 at about 438. The planks are laid 1, 2, 3 but nailed 1, 3, 2,
// so these rows follow kNails, not kPlanks.
const NailedPlank kNailedPlanks[GardenViwe::kNailCount / 2] = {
    {1, "Use_stik_withdot.png"}, {3, "Use_Stiks2_withdot.png"}, {2, "Use_Stiks1_with.png"}};
// After nail 1, the hammer drives the other five from these places.
struct Blow {
    float at;
    int nail;
    Vec2 from;
};
// One set of swings takes 1.2 s, so these blows follow each other without a gap; the last starts
// at 6.9 and ends at 8.1, the moment the hammer's row in ToolTable() lets it leave. Changing a
// time here means changing that 8.1 too, and perhaps kHammerRunSeconds.
const Blow kBlows[] = {{2.1f, 2, {314.5f, 321}},
                       {3.3f, 3, {848, 381}},
                       {4.5f, 4, {352, 386.5f}},
                       {5.7f, 5, {848, 497}},
                       {6.9f, 6, {347.5f, 496.5f}}};

// What lets a tool answer, and what its pick shows and its release puts
// away: the garden's rows of the touch-began chain and of the release
// table, by mode. Picked here means the kit's pick (the tap, its actions
// stopped, its group's rings shown, raised where the tool table raises it).
enum Extra : unsigned {
    // Bits, so that one row can ask for several effects; ToolPicked() and ToolReleased() test each
    // on its own. Some act only at the pick, some only at the release and some at both.
    kPileRings = 1u << 0,      // the four pile rings
    kBinRing = 1u << 1,        // pile ring 1 over the bin, the demo hand gone
    kRubHand = 1u << 2,        // the rub hand's path
    kSprayRing = 1u << 3,      // shown at the pick; it stays when let go
    kWorkRing = 1u << 4,       // shown; hidden when let go
    kWorkRingAnew = 1u << 5,   // the same, at full size again
    kBothWorkRings = 1u << 6,  // the work ring and the second one
    kNailRings = 1u << 7,      // the six nail rings
    kLastPile = 1u << 8,       // the work ring on the last pile, the broom's dust
    kHoseOff = 1u << 9,        // let go: the water hidden, its loop off
    kHorseLoopOff = 1u << 10,  // let go: the horse's rub loop off
    kMistOff = 1u << 11,       // let go: the paint mist hidden
    kDustpanBack = 1u << 12,   // let go: the dustpan back beside the broom
};

// How a tool's sprite shows that its turn has come. Tag compares the sprite's tag, Mark looks at
// its opacity, and None lets the tool answer without a check here. A sprite that serves several
// chores gets a different key for each, so the towel armed for the slide does not answer as the
// swing's towel.
struct Key {
    enum Kind { None, Tag, Mark } kind = None;
    int tag = 0;
    OpacityMark mark = Opacity::kSwappedMark;
    // The dustpan's mark is set 0.2 s after it arrives, by DustPanShow.
    bool armsOnArrival = true;
};

Key tagged(int tag) { return {Key::Tag, tag, Opacity::kSwappedMark, true}; }
Key marked(OpacityMark mark, bool armsOnArrival = true) { return {Key::Mark, 0, mark, armsOnArrival}; }

struct ChainRow {
    int mode;
    Key key;
    unsigned extras;
    // Where the probe goes when the tool is let go.
    std::optional<Vec2> probeBack;
};

using G = GardenViwe;
// A mode with no row here never answers a touch, because answers() returns false for it, so a new
// tool needs a row as well as its entry in ToolTable(). The pipe, the trowel and the paint spray
// have an empty key and rely on their row alone.
const ChainRow kChain[] = {
    {G::kGroundBroom, tagged(G::kGroundBroomTag), kPileRings | kDustpanBack, kDustpanFirstRest},
    {G::kDustpan, marked(Opacity::kSwappedMark, false), kBinRing, std::nullopt},
    {G::kPipe, {}, kRubHand | kHoseOff, kPipeRest},
    {G::kSprayBottle, marked(Opacity::kSwappedMark), kSprayRing, kSprayRest},
    {G::kSponge, marked(Opacity::kSwappedMark), kRubHand | kHorseLoopOff, kWipeRest},
    {G::kHorseTowel, marked(Opacity::kSwappedMark), kRubHand | kHorseLoopOff, kWipeRest},
    {G::kSlideTowel, tagged(G::kTowelOnSlideTag), kWorkRing, kWipeRest},
    {G::kTrowel, {}, kWorkRing, kSlideToolRest},
    {G::kPaintSpray, {}, kWorkRing | kMistOff, kSlideToolRest},
    {G::kSlideGum, tagged(G::kOnSlideTag), kWorkRing, kSlideToolRest},
    {G::kSlidePolisher, tagged(G::kOnSlideTag), kBothWorkRings, kSlideToolRest},
    {G::kSwingTowel, tagged(G::kTowelOnSwingTag), kWorkRingAnew, kWipeRest},
    {G::kSwingPolisher, tagged(G::kOnSwingTag), kWorkRingAnew, kSlideToolRest},
    {G::kSwingGum, tagged(G::kOnSwingTag), kWorkRing, kSlideToolRest},
    {G::kPlank1, marked(Opacity::kMark), kWorkRing, std::nullopt},
    {G::kPlank2, marked(Opacity::kMark), kWorkRing, std::nullopt},
    {G::kPlank3, marked(Opacity::kMark), kWorkRing, std::nullopt},
    {G::kNailTool, marked(Opacity::kSwappedMark), kNailRings, std::nullopt},
    {G::kHammer, marked(Opacity::kMark), kWorkRingAnew, std::nullopt},
    {G::kLastBroom, tagged(G::kLastBroomTag), kLastPile, kDustpanFirstRest},
};

// Finds the row by its mode and not by its place, so kChain may be reordered freely. The result is
// null for an unlisted mode, and callers check for that.
const ChainRow* chainRow(int mode) {
    for (const ChainRow& row : kChain) {
        if (row.mode == mode) return &row;
    }
    return nullptr;
}

// The end of each rub chore of the slide and the swing: where the probe is
// parked and where the work ring waits for the next tool.
struct RubEnd {
    int mode;
    std::optional<Vec2> probeTo;
    std::optional<Vec2> ringTo;
};
// Each ring place belongs to the next chore, not to the one that ended. After the slide's towel
// the ring goes to (449.5, 568), beside dirt 3 at (454.5, 570.5), which the trowel scrapes. The
// last row does the same across close-ups: (534.5, 362) lies by the first plank of the bench. An
// empty value leaves the probe or the ring where it is.
const RubEnd kRubEnds[] = {
    {G::kSlideTowel, kWipeRest, Vec2{449.5f, 568}}, {G::kTrowel, Vec2{}, Vec2{449.5f, 568}},
    {G::kPaintSpray, Vec2{}, Vec2{726.5f, 243.5f}}, {G::kSlideGum, std::nullopt, Vec2{304, 433}},
    {G::kSlidePolisher, Vec2{}, std::nullopt},      {G::kSwingTowel, Vec2{}, Vec2{705.5f, 369}},
    {G::kSwingPolisher, Vec2{}, Vec2{668, 553.5f}}, {G::kSwingGum, std::nullopt, Vec2{534.5f, 362}},
};

// The tools that serve more than one chore, and the row whose sprite they share.
struct Shared {
    int mode;
    int with;
};
// The second mode of each pair owns the sprite and has to be added first; the build methods keep
// to that order, such as the horse's towel just before the slide's.
const Shared kShared[] = {{G::kSlideTowel, G::kHorseTowel},
                          {G::kSwingTowel, G::kHorseTowel},
                          {G::kSwingPolisher, G::kSlidePolisher},
                          {G::kSwingGum, G::kSlideGum},
                          {G::kLastBroom, G::kGroundBroom}};

// How a close-up goes: after a wait the backdrop shrinks away and fades;
// the close-up fades out and moves off to the right of the centre, or
// shrinks away at once and moves off.
struct Exit {
    float backdropAfter = 0.7f;
    float fadeAfter = 0;
    float fadeSeconds = 0;  // 0: no fade
    float moveAfter = 0;
    float moveSeconds = 0;
    float toRight = 0;  // from the window's centre
    bool shrinks = false;
};
// Each close-up's values, by view: the object's clean picture, its opener,
// how fast the close-up and its dirt come in, its first tool, where the
// work ring waits, how it goes, and where the tap hand shows the next
// object.
struct ViewValues {
    const char* clean;
    const char* opener;
    float closeUpIn = 0.1f;
    float overlaysIn = 0.1f;
    int firstTool = 0;
    std::optional<Vec2> ringAt{};
    Exit exit{};
    std::optional<Vec2> tapHandNext{};
};
// Covers the whole hammer run: the last swing ends at 8.1 s and the hammer is away by 8.4 s. The
// bench's exit and the last broom's arrival both wait this long, so the broom comes in as the
// close-up goes.
constexpr float kHammerRunSeconds = 9;
// Indexed by view, so the rows must stay in the order horse, slide, swing, bench. The tap hand's
// place in a row points at the object of the following view: the horse's row has (157.5, 235.5),
// close to the slide at (172, 263.5). The bench is last and has none.
const ViewValues kViews[] = {
    {.clean = "HorshSwing1.png",
     .opener = "HoursSwingOpen",
     .closeUpIn = 0.5f,
     .overlaysIn = 0.5f,
     .firstTool = G::kPipe,
     .exit = {.fadeAfter = 0.7f, .fadeSeconds = 0.5f, .moveAfter = 1.2f, .moveSeconds = 0.5f, .toRight = 700},
     .tapHandNext = Vec2{157.5f, 235.5f}},
    {.clean = "Slidder1.png",
     .opener = "SlidderOpen",
     .firstTool = G::kSlideTowel,
     .exit = {.fadeAfter = 0.5f, .fadeSeconds = 0.2f, .moveAfter = 0.5f, .moveSeconds = 0.5f, .toRight = 700},
     .tapHandNext = Vec2{854.5f, 305}},
    {.clean = "Swing1.png",
     .opener = "SwingOpen",
     .firstTool = G::kSwingTowel,
     .ringAt = Vec2{332.5f, 441},
     .exit = {.moveAfter = 0.7f, .moveSeconds = 0.1f, .toRight = 900, .shrinks = true},
     .tapHandNext = Vec2{536.5f, 384.5f}},
    // The bench closes when the hammer's run is over, nine seconds after
    // its first blow.
    {.clean = "Bench_gardern2.png",
     .opener = "BanchOpen",
     .firstTool = G::kPlank1,
     .exit = {.backdropAfter = kHammerRunSeconds,
              .moveAfter = kHammerRunSeconds,
              .moveSeconds = 0.2f,
              .toRight = kAside,
              .shrinks = true}},
};

// The garden places its pictures at their own size, at raw points.
Sprite* put(Node* parent, const std::string& file, Vec2 at, int z = 0) {
    return Pictures::addUnscaled(parent, file, at, z);
}

template <size_t N, class Sprites>
void putNumbered(Node* parent, Sprites& sprites, const char* pattern, const Vec2 (&at)[N], Vec2 offset = {}) {
    // Sprites and picture numbers count from 1 while the array of places counts from 0, so sprite
    // 3 stands at at[2]. N comes from the array, and the sprite holder must have room for that
    // many.
    for (int n = 1; n <= static_cast<int>(N); ++n) {
        sprites[n] = put(parent, Pictures::numbered(pattern, n), at[n - 1] + offset);
    }
}

// The action after a wait, or at once.
FiniteTimeAction* after(float seconds, FiniteTimeAction* action) {
    if (seconds <= 0) return action;
    return Sequence::create(DelayTime::create(seconds), action);
}

// Down and up again by the hammer, three times.
FiniteTimeAction* threeSwings() {
    // Six turns of 0.2 s make 1.2 s, the spacing of kBlows. The run ends at 80 degrees, the angle
    // the hammer is given while it waits, so the next run starts without a jump.
    std::vector<FiniteTimeAction*> steps;
    for (int i = 0; i < 3; ++i) {
        steps.push_back(RotateTo::create(0.2f, 110));
        steps.push_back(RotateTo::create(0.2f, 80));
    }
    return Sequence::create(steps);
}
}  // namespace

Scene* GardenViwe::createScene() { return LevelScene::createSceneOf<GardenViwe>(); }

GardenViwe::GardenViwe() : PlaceScene(12) {}

std::vector<ToolSlideIn::Tool> GardenViwe::ToolTable() {
    using After = ToolSlideIn::After;
    const ToolSlideIn::Burst centre{true, kBurstZ};
    // The slide's and the swing's tools rub their dirt down to 20, their
    // sound starting on any contact, each with its own flag value.
    auto rubs = [](int step, const char* sound, int flagTag, bool loops = true) {
        return RubClean::Values{.step = step,
                                .minimum = 1,
                                .threshold = 20,
                                .sound = sound,
                                .soundNeedsDirt = false,
                                .flagTag = flagTag,
                                .soundLoops = loops};
    };
    RubClean::Values scrape = rubs(5, "Chisel_sound.mp3", 2, false);
    // The trowel's scrape sounds on the first contact of its chore only.
    scrape.letGoKeepsFlag = true;
    // The mode is worked out from n, so the three plank modes must be consecutive. The row's leave
    // puts the piece on the plank's own place at once, but layPlank() has hidden it by then and
    // shows the laid plank there.
    auto thumb = [&](int n, ToolSlideIn::Move in) {
        return ToolSlideIn::Tool{.mode = kPlank1 + n - 1,
                                 .picture = Pictures::numbered("Banch_thumb_%d.png", n),
                                 .waiting = {1500, 108.5f},
                                 .rest = kThumbRest,
                                 .arrive = in,
                                 .centreBurst = centre,
                                 .leavesTo = kPlanks[n - 1],
                                 .leave = {0, 0}};
    };
    // The rows must follow the mode values without gaps, because addTool() takes a row by its
    // distance from kGroundBroom: kPipe, two modes on, is the third row. The rows with no waiting
    // place belong to modes that share a sprite another row has already placed.
    return {
        {.mode = kGroundBroom,
         .picture = "broom_use.png",
         .waiting = kBroomWaiting,
         .rest = kBroomRest,
         .arrive = {0.4f, 0.2f},
         .pickedZ = 2,
         .toolOffset = {-50, -120},
         .probeOffset = {-50, -220},
         .leavesTo = {-716, 257.5f},
         .leave = {0.3f, 0.2f}},
        {.mode = kDustpan,
         .picture = "Dustpan.png",
         .waiting = {-238.5f, 61},
         .rest = {263.5f, 85},
         .letGoAt = kDustpanFirstRest,
         .arrive = {0.3f, 0.2f},
         .pickedZ = 2,
         .toolOffset = {50, 0},
         .probeOffset = {50, 0},
         .centreBurst = centre,
         .leavesTo = kBroomWaiting,
         .leave = {2, 0.2f},
         .after = After::Level},
        {.mode = kPipe,
         .picture = "Water_pipe.png",
         .waiting = {1429, 213},
         .rest = kPipeRest,
         .arrive = {0, 0.5f},
         .pickedZ = 3,
         .probeOffset = {-180, 0},
         .centreBurst = centre,
         .leavesTo = {1429, 213},
         .leave = {0, 0}},
        {.mode = kSprayBottle,
         .picture = "Spy_buttol.png",
         .waiting = {1350, 147},
         .rest = kSprayRest,
         .arrive = {0, 0.5f},
         .pickedZ = 2,
         .toolOffset = {0, 100},
         .probeOffset = {0, 200},
         .leavesTo = {591.5f, 545},
         .leave = {0, 0.5f}},
        {.mode = kSponge,
         .picture = "Sponge.png",
         .waiting = {1385.5f, 186.5f},
         .rest = kWipeRest,
         .arrive = {3.8f, 0.5f},
         .centreBurst = centre,
         .leavesTo = {1385.5f, 186.5f},
         .leave = {0, 0.5f}},
        {.mode = kHorseTowel,
         .picture = "Towel_use.png",
         .waiting = {1385.5f, 186.5f},
         .rest = kWipeRest,
         .arrive = {0, 0.5f},
         .centreBurst = centre,
         .leavesTo = {1385.5f, 186.5f},
         .leave = {0, 0.5f},
         .after = After::Level},
        {.mode = kSlideTowel,
         .picture = "Towel_use.png",
         .rest = kWipeRest,
         .arrive = {0, 0.1f},
         .pickedZ = 3,
         .rub = rubs(5, "sc3_vata_stick.mp3", 3),
         .centreBurst = centre,
         .leavesTo = {1585.5f, 186.5f},
         .leave = {0, 0}},
        {.mode = kTrowel,
         .picture = "trowel.png",
         .waiting = {1725, 214.5f},
         .rest = kSlideToolRest,
         .arrive = {0, 0.2f},
         .toolOffset = {-50, 0},
         .probeOffset = {-100, 0},
         .rub = scrape,
         .centreBurst = centre,
         .leavesTo = {1725, 214.5f},
         .leave = {0, 0}},
        {.mode = kPaintSpray,
         .picture = "Paint_spray.png",
         .waiting = {1725, 214.5f},
         .rest = kSlideToolRest,
         .arrive = {0, 0},
         .toolOffset = {0, 70},
         .probeOffset = {0, 120},
         .rub = rubs(1, "sc3_spray1.mp3", 3),
         .centreBurst = centre,
         .leavesTo = {1925, 214.5f},
         .leave = {0, 0}},
        {.mode = kSlideGum,
         .picture = "gum_use.png",
         .waiting = {1625, 214.5f},
         .rest = kSlideToolRest,
         .arrive = {0, 0},
         .toolOffset = {-70, 0},
         .probeOffset = {-145, 40},
         .rub = rubs(5, "Glue_Gun_Sound.mp3", 2, false),
         .centreBurst = centre,
         .leavesTo = {1675, 214.5f},
         .leave = {0, 0}},
        {.mode = kSlidePolisher,
         .picture = "polisher.png",
         .waiting = {1625, 214.5f},
         .rest = kSlideToolRest,
         .arrive = {0, 0},
         .rub = rubs(5, "soap_mask.mp3", 3),
         .centreBurst = centre,
         .leavesTo = {1725, 214.5f},
         .leave = {0, 0},
         .after = After::Level},
        {.mode = kSwingTowel,
         .picture = "Towel_use.png",
         .rest = kWipeRest,
         .arrive = {0, 0.1f},
         .pickedZ = 3,
         .rub = rubs(5, "soap_mask.mp3", 2),
         .centreBurst = centre,
         .leavesTo = {1685.5f, 186.5f},
         .leave = {0, 0}},
        {.mode = kSwingPolisher,
         .picture = "polisher.png",
         .rest = kSlideToolRest,
         .arrive = {0, 0},
         .pickedZ = 2,
         .rub = rubs(5, "soap_mask.mp3", 2),
         .centreBurst = centre,
         .leavesTo = {1725, 214.5f},
         .leave = {0, 0}},
        {.mode = kSwingGum,
         .picture = "gum_use.png",
         .rest = kSlideToolRest,
         .arrive = {0, 0},
         .pickedZ = 2,
         .toolOffset = {-70, 0},
         .probeOffset = {-145, 40},
         .rub = rubs(5, "Glue_Gun_Sound.mp3", 2, false),
         .centreBurst = centre,
         .leavesTo = {1725, 214.5f},
         .leave = {0, 0},
         .after = After::Level},
        thumb(1, {0.7f, 0.3f}),
        thumb(2, {0.3f, 0.3f}),
        thumb(3, {0.3f, 0.3f}),
        {.mode = kNailTool,
         .picture = "Nail_1.png",
         .waiting = kNailToolWaiting,
         .rest = kNailToolRest,
         .arrive = {0, 0},
         .centreBurst = centre,
         .leavesTo = kNailToolWaiting,
         .leave = {0, 0}},
        {.mode = kHammer,
         .picture = "Hammer.png",
         .waiting = {1655.5f, 153.5f},
         .rest = {855.5f, 153.5f},
         .arrive = {0, 0},
         .leavesTo = {1815, 500.5f},
         .leave = {8.1f, 0.3f}},
        {.mode = kLastBroom,
         .picture = "broom_use.png",
         .waiting = kBroomWaiting,
         .rest = {167.5f, 137},
         .letGoAt = kBroomRest,
         .arrive = {kHammerRunSeconds, 0.2f},
         .toolOffset = {-50, -120},
         .probeOffset = {-50, -220},
         .centreBurst = centre,
         .leavesTo = kBroomWaiting,
         .leave = {0, 0},
         .after = After::Finish},
    };
}

// The table is built on the first call and kept. A mode listed in kShared gets no sprite of its
// own but is tied to the one its partner brought, and anything else is added as a new tool.
void GardenViwe::addTool(int mode) {
    static const std::vector<ToolSlideIn::Tool> table = ToolTable();
    const ToolSlideIn::Tool& row = table[static_cast<size_t>(mode - kGroundBroom)];
    for (const Shared& s : kShared) {
        if (s.mode == mode) {
            Tools().share(row, s.with);
            return;
        }
    }
    Tools().add(this, row);
}

// The order matters. The backdrop from buildHands() is added after the garden's pictures and
// before the close-ups, all at z 0, so that it comes between them. Shared tools need their owners
// first, and buildGroups() comes late because it takes pointers to dirt made by the view builders.
void GardenViwe::BuildLevel() {
    buildGarden();
    const std::vector<Sprite*> litter = buildGround();
    AddDimOverlay();
    buildBroomAndBin(litter);
    buildHands();
    buildHorseView();
    buildSlideView();
    buildWorkMarkers();
    buildSwingView();
    buildBenchView();
    AddPlaceIntro("Engage yourself in cleaning garden.Remove all damaged plants and grow some seeds,",
                  "Learn how to grow new plants and spread a healthy environment.");
    AddDemoHand(kDemoHandZ, kDemoHandAt, kDemoHandAt, kDemoStart, 0.2f);
    buildGroups();
    Tools().answers = [this](int mode) { return answers(mode); };
}

void GardenViwe::buildGroups() {
    // Each rub tool of the slide and the swing on its dirt, its flag on the
    // dirt itself; the towel wipes the slide's second mud patch along with
    // the first.
    DropMarker* ring = &_workMarker;
    SetGroup(kSlideTowel, {{_slideDirt[6], ring, _slideDirt[5]}}, _slideDirt[6]);
    SetGroup(kTrowel, {{_slideDirt[3], ring, nullptr}}, _slideDirt[3]);
    SetGroup(kPaintSpray, {{_slideDirt[2], ring, nullptr}}, _slideDirt[2]);
    SetGroup(kSlideGum, {{_slideDirt[1], ring, nullptr}}, _slideDirt[1]);
    // The polisher has two patches to rub, each with its own ring; the flag is kept on the first
    // patch for both.
    SetGroup(kSlidePolisher, {{_slideDirt[4], ring, nullptr}, {_slideDirt[7], &_secondWorkMarker, nullptr}},
             _slideDirt[4]);
    SetGroup(kSwingTowel, {{_swingDirt[2], ring, nullptr}}, _swingDirt[2]);
    SetGroup(kSwingPolisher, {{_swingDirt[3], ring, nullptr}}, _swingDirt[3]);
    SetGroup(kSwingGum, {{_swingDirt[1], ring, nullptr}}, _swingDirt[1]);
}

void GardenViwe::buildGarden() {
    Pictures::add(this, "GardenBg.png", WindowCentre(), 0);
    _lastPile = put(this, "Broom_Dust_5.png", {564, 219.5f});
    _views[kHorseView].object = put(this, "HorshSwing2.png", {298, 372});
    _views[kSlideView].object = put(this, "Slidder2.png", {172, 263.5f});
    _views[kSwingView].object = put(this, "Swing2.png", {848, 314.5f});
    _views[kBenchView].object = put(this, "Bench_gardern.png", {536.5f, 404.5f});
    // A scale above zero keeps the probe from being fitted to the window, which suits pictures
    // placed at their own size. It is visible but lies far below the rest, so it is out of sight.
    Probe().build(this, {0, 0}, {.picture = "Brush_1.png", .z = kProbeZ, .hidden = false, .scale = 1});
}

// Places the litter and the piles, and hands back only the litter, in number order from 1. The
// piles stay in a member because the sweeping needs them later.
std::vector<Sprite*> GardenViwe::buildGround() {
    OneBased<Sprite*, kLitterCount> items;
    putNumbered(this, items, "Garden_dust_%d.png", kLitter);
    putNumbered(this, _piles, "Broom_Dust_%d.png", kPiles);
    for (int n = 1; n <= kPileCount; ++n) _pileMarkers[n].build(this, 0, kPiles[n - 1], 2);
    return {items.begin(), items.end()};
}

void GardenViwe::buildBroomAndBin(const std::vector<Sprite*>& litter) {
    addTool(kGroundBroom);
    Sprite* broom = tool(kGroundBroom);
    _broomDust = ToolSlideIn::carried(broom, "RunDust1.plist", {0, -80});

    addTool(kDustpan);
    Sprite* pan = tool(kDustpan);
    const Size panSize = pan->getContentSize();
    // Small copies of the piles ride in the dustpan as its children, so they move and tilt with
    // it. Each starts hidden and is shown when its pile is swept up; its opacity mark also tells
    // sweep() whether that pile is still to be done.
    for (int n = 1; n <= kPileCount; ++n) {
        _panPiles[n] = put(pan, Pictures::numbered("Broom_Dust_%d.png", n), {panSize.width / 2, panSize.height / 2});
        _panPiles[n]->setScale(0.3f);
        _panPiles[n]->setVisible(false);
    }

    _binBack = put(this, "DustBin_back.png", kBinsWaiting);
    _binFront = put(this, "DustBin_front.png", kBinsWaiting);
    for (Sprite* bin : {_binBack, _binFront}) bin->runAction(MoveTo::create(0.5f, kBinAt));
    _binMarker.build(this, kBinMarkerZ, kBinMarkerAt, 2);

    PlaceLitter::Values values;
    values.pickedZ = kPickedLitterZ;
    values.pickedScaleOf = [](int n) { return n == 6 ? 0.5f : 0.7f; };
    values.mark = Opacity::kMark;
    // Into the bin over its rim: a glide to the mouth, two hops there and
    // gone; the bin stays still.
    values.drop.bins = {_binFront};
    values.drop.bounce = false;
    values.drop.landing = kLitterLanding;
    values.drop.glideSeconds = 0.2f;
    values.drop.jumpSeconds = 0.3f;
    values.drop.jumpHeight = 20;
    values.drop.jumps = 2;
    values.drop.shrinkSeconds = 0;
    values.drop.endScale = std::nullopt;
    values.drop.itemZ = 0;
    values.drop.tag = std::nullopt;
    Litter().build(litter, values, &_binMarker, &DemoHand());
}

void GardenViwe::buildHands() {
    _tapHand = put(this, "hand.png", kTapHandAt);
    _tapHand->setVisible(false);
    _tapHand->runAction(ScalePulse::squash(0.2f));
    _rubHand = put(this, "hand.png", kRubHandPath[0], kRubHandZ);
    _rubHand->setVisible(false);
    _backdrop = put(this, "BGzoom.png", WindowCentre());
    _backdrop->setScale(0);
    _backdrop->setOpacity(0);
}

void GardenViwe::buildHorseView() {
    const Vec2 centre = WindowCentre();
    ZoomView& v = _views[kHorseView];
    v.closeUp = put(this, "Swing_horse_zoom.png", centre - Vec2{kAside, 0});
    v.overlays = {{put(this, "Hours_Dust1.png", {-394.5f, 537}), {605.5f, 537}, true, std::nullopt},
                  {put(this, "Hours_dust2.png", {-495, 431.5f}), {505, 431.5f}, true, std::nullopt}};
    _horseDust[1] = v.overlays[0].sprite;
    _horseDust[2] = v.overlays[1].sprite;

    addTool(kPipe);
    Sprite* pipe = tool(kPipe);
    pipe->setAnchorPoint({0.2f, 0.7f});
    _pipeWater = ToolSlideIn::carried(pipe, "piep_water_pL.plist", {-445, 60});

    addTool(kSprayBottle);
    // Opacity is the progress of the horse's chores: 0 is untouched and 255 is full. Both bubbles
    // and drops therefore have to start at 0, or the hose and the sponge would find some of their
    // work already done.
    for (int n = 1; n <= kBubbleCount; ++n) {
        _bubbles[n] = put(this, "Spa_soap_bubble.png", kBubbles[n - 1]);
        _bubbles[n]->setOpacity(0);
    }
    for (int n = 1; n <= kDropCount; ++n) {
        Sprite* d = put(this, "Spa_Drops1.png", kDrops[n - 1]);
        d->setOpacity(0);
        // Each drop drips at its own pace, whatever its opacity.
        const float hang = static_cast<float>((Random::next() % 20) / 2) * 0.2f;
        const Vec2 at = kDrops[n - 1];
        // One lap lets the drop slide 10 down, shrink away, jump to 10 above its place and grow
        // again. The slide lasts from 0 to 1.8 s in steps of 0.2: a random 37 leaves 17, halves to
        // 8 and gives 1.6 s. It changes only place and scale, so the opacity is free to count the
        // filling.
        d->runAction(
            RepeatForever::create(Sequence::create(MoveTo::create(hang, at - Vec2{0, 10}), ScaleTo::create(0.3f, 0),
                                                   MoveTo::create(0.01f, at + Vec2{0, 10}), ScaleTo::create(0.3f, 1))));
        _drops[n] = d;
    }
    _sprayMarker.build(this, kSprayMarkerZ, {587.5f, 649}, 3);
    _sprayDrops[1] = put(this, "spary_drop.png", {516, 554});
    _sprayDrops[2] = put(this, "spary_drop.png", {416, 554});
    for (Sprite* d : _sprayDrops) d->setVisible(false);
    addTool(kSponge);
    addTool(kHorseTowel);
    // The slide's towel is added here, straight after the horse's, because the two share one
    // sprite.
    addTool(kSlideTowel);
}

void GardenViwe::buildSlideView() {
    const Vec2 centre = WindowCentre();
    ZoomView& v = _views[kSlideView];
    v.closeUp = put(this, "slidder_zoom.png", centre - Vec2{kAside, 0});
    v.closeUp->setOpacity(0);
    putNumbered(this, _slideDirt, "Slidder_dust%d.png", kSlideDirt, Vec2{-kAside, 0});
    // The sprites wait to the left, while the overlay stores the place on the close-up that
    // openView() moves them to. They get no leaving place, as the slide's tools rub them away
    // before the close-up goes.
    for (int n = 1; n <= kSlideDirtCount; ++n) {
        v.overlays.push_back({_slideDirt[n], kSlideDirt[n - 1], false, std::nullopt});
    }

    addTool(kTrowel);
    addTool(kPaintSpray);
    _paintMist = ToolSlideIn::carried(tool(kPaintSpray), "Spary_Paint.plist", {-5, 50});
    addTool(kSlideGum);
    addTool(kSlidePolisher);
    // The swing's three tools borrow the towel, the polisher and the gum, which all exist by now.
    addTool(kSwingTowel);
    addTool(kSwingPolisher);
    addTool(kSwingGum);
}

void GardenViwe::buildWorkMarkers() {
    _workMarker.build(this, kWorkMarkerZ, {563, 378.5f}, 1);
    _secondWorkMarker.build(this, kWorkMarkerZ, {678, 231.5f}, 1);
}

void GardenViwe::buildSwingView() {
    const Size win = Director::getInstance()->getWinSize();
    ZoomView& v = _views[kSwingView];
    v.closeUp = put(this, "Swing_zoom.png", {win.width + kAside, win.height / 2});
    putNumbered(this, _swingDirt, "Swing_dust%d.png", kSwingDirt, Vec2{kAside, 0});
    // Unlike the slide's dirt, this is given a way out: closeView() sends it back to where it
    // waited, along with the close-up.
    for (int n = 1; n <= kSwingDirtCount; ++n) {
        v.overlays.push_back({_swingDirt[n], kSwingDirt[n - 1], false, kSwingDirt[n - 1] + Vec2{kAside, 0}});
    }
}

void GardenViwe::buildBenchView() {
    const Vec2 centre = WindowCentre();
    ZoomView& v = _views[kBenchView];
    v.closeUp = put(this, "Bench_zoom.png", centre + Vec2{kAside, 0});
    addTool(kPlank1);
    addTool(kPlank2);
    addTool(kPlank3);
    for (int n = 1; n <= kPlankCount; ++n) {
        // A plank stands at its final place from the start and is only hidden. openView()
        // therefore finds it in position and does not move it, and layPlank() can use its box as
        // the target for the piece being carried.
        _planks[n] = put(this, kPlankPictures[n - 1], kPlanks[n - 1]);
        _planks[n]->setVisible(false);
        // They leave with the close-up once the bench is mended.
        v.overlays.push_back({_planks[n], kPlanks[n - 1], false, centre + Vec2{kAside, 0}});
    }
    for (int n = 1; n <= kNailCount; ++n) {
        // Hidden at their final places, these nails are the targets setNail() tests against. They
        // are not overlays of the view, because the hammer's run hides each of them before the
        // close-up leaves.
        _placedNails[n] = put(this, "Nail_1.png", kNails[n - 1]);
        _placedNails[n]->setVisible(false);
    }
    addTool(kNailTool);
    for (int n = 1; n <= kNailCount; ++n) _nailMarkers[n].build(this, 0, kNailMarkers[n - 1], 2);
    addTool(kHammer);
    // The swings turn between 110 and 80 degrees, so the hammer waits at the angle where each
    // swing ends.
    tool(kHammer)->setRotation(80);
    addTool(kLastBroom);
}

// --- the zoom views

void GardenViwe::openView(View view) {
    const ZoomView& v = _views[view];
    const ViewValues& values = kViews[view];
    // A close-up opened while the one before is still going keeps the
    // backdrop: the going one's wait to take it away is cut short.
    _backdrop->stopAllActions();
    _backdrop->setScale(1);
    _backdrop->runAction(FadeTo::create(0.5f, 255));
    // The close-up fades and moves at the same time, as two separate actions. The fade matters for
    // the slide's, which is built at opacity 0; the others just stay as they are.
    v.closeUp->runAction(FadeTo::create(0.5f, 255));
    v.closeUp->runAction(MoveTo::create(values.closeUpIn, WindowCentre()));
    for (const Overlay& o : v.overlays) {
        if (o.fades) o.sprite->runAction(FadeTo::create(0.5f, 255));
        // An overlay already in place gets no move, which is the case for the bench's hidden
        // planks.
        if (o.sprite->getPosition() != o.at) o.sprite->runAction(MoveTo::create(values.overlaysIn, o.at));
    }
    if (values.ringAt) _workMarker.moveTo(*values.ringAt);
    // The view's first tool comes in while the close-up is still arriving. Later tools of the same
    // view are armed by GroupDone() as each chore ends.
    bringIn(values.firstTool);
}

// Swaps the garden object for its clean picture at once, behind the close-up, and starts
// everything else on the delays in the view's Exit values. It can therefore be called early: the
// hammer calls it at its first blow, nine seconds before the bench's close-up goes.
void GardenViwe::closeView(View view) {
    const ZoomView& v = _views[view];
    const Exit& e = kViews[view].exit;
    Pictures::swap(v.object, kViews[view].clean);
    // The backdrop shrinks to nothing first and fades afterwards, unseen. openView() sets the
    // scale back to 1, so both halves are undone for the next view.
    _backdrop->runAction(after(e.backdropAfter, Sequence::create(ScaleTo::create(0, 0), FadeTo::create(0.5f, 0))));
    if (e.fadeSeconds > 0) v.closeUp->runAction(after(e.fadeAfter, FadeTo::create(e.fadeSeconds, 0)));
    // Builds a new chain of actions at each call, because it runs on the close-up and on each
    // overlay that leaves. The shrink takes no time, so with it the sprite vanishes before it
    // moves.
    auto away = [&](Vec2 to) {
        std::vector<FiniteTimeAction*> steps;
        if (e.shrinks) steps.push_back(ScaleTo::create(0, 0));
        steps.push_back(MoveTo::create(e.moveSeconds, to));
        return after(e.moveAfter, Sequence::create(steps));
    };
    v.closeUp->runAction(away(WindowCentre() + Vec2{e.toRight, 0}));
    for (const Overlay& o : v.overlays) {
        if (o.leavesTo) o.sprite->runAction(away(*o.leavesTo));
    }
    if (kViews[view].tapHandNext) pulseTapHand(*kViews[view].tapHandNext);
    // Closing one view is what makes the next object tappable, which fixes the order slide, swing,
    // bench. The horse is the first and is armed by emptyDustpan() instead; after the bench there
    // is nothing left to arm.
    if (view + 1 < static_cast<int>(_views.size())) Opacity::kSwappedMark.Arm(_views[view + 1].object);
}

void GardenViwe::HoursSwingOpen() { openView(kHorseView); }
void GardenViwe::SlidderOpen() { openView(kSlideView); }
void GardenViwe::SwingOpen() { openView(kSwingView); }
void GardenViwe::BanchOpen() { openView(kBenchView); }

void GardenViwe::pulseTapHand(Vec2 at) {
    // Clears the earlier pulse, so that two of them do not pull at the hand's scale together.
    _tapHand->stopAllActions();
    _tapHand->setPosition(at);
    _tapHand->runAction(ScalePulse::squash(0.3f, 0, Show::create()));
}

void GardenViwe::startRubHand() {
    _rubHand->stopAllActions();
    // One lap takes 1.6 s. The hand is hidden at the end of its path and shown again only once it
    // is back at the start, so the return trip is not seen as part of the gesture.
    _rubHand->runAction(RepeatForever::create(Sequence::create(MoveTo::create(0.2f, kRubHandPath[0]), Show::create(),
                                                               MoveTo::create(0.7f, kRubHandPath[1]),
                                                               MoveTo::create(0.7f, kRubHandPath[2]), Hide::create())));
}

void GardenViwe::stopRubHand() {
    _rubHand->stopAllActions();
    _rubHand->setVisible(false);
}

// --- the tools' turns and the touch-began chain

void GardenViwe::bringIn(int mode) {
    // The kit moves the tool in, and arrive() gives it the tag or mark without which it would not
    // answer. Calling only the first half would leave most tools on the screen but dead to the
    // touch.
    Tools().comeIn(mode);
    arrive(mode);
}

// Opens a tool's turn by writing its key on the sprite. The dustpan is left out here: its row says
// not to arm on arrival, and DustPanShow() does it later. A mode without a row or a sprite is
// passed over.
void GardenViwe::arrive(int mode) {
    const ChainRow* row = chainRow(mode);
    Sprite* s = tool(mode);
    if (!row || !s) return;
    if (row->key.kind == Key::Tag) s->setTag(row->key.tag);
    if (row->key.kind == Key::Mark && row->key.armsOnArrival) row->key.mark.Arm(s);
}

// Decides whether a touch may pick the tool, by reading back what arrive() wrote. For a marked
// tool an armed opacity is not enough: the done tag, which emptyDustpan() sets, rules it out even
// if the opacity still reads armed.
bool GardenViwe::answers(int mode) const {
    const ChainRow* row = chainRow(mode);
    const Sprite* s = tool(mode);
    if (!row || !s) return false;
    switch (row->key.kind) {
        case Key::Tag: return s->getTag() == row->key.tag;
        case Key::Mark: return row->key.mark.IsArmed(s) && !DoneTag::Is(s);
        case Key::None: break;
    }
    return true;
}

void GardenViwe::PickOwn() {
    // A garden object can be opened only with empty hands, so carrying a tool across one does not
    // count as a tap.
    if (mode() != kNothingHeld) return;
    for (int view = kHorseView; view <= kBenchView; ++view) {
        Sprite* object = _views[view].object;
        // The box is tested before the mark on purpose. Take() uses the mark up, so the other
        // order would spend an object's one tap on a touch somewhere else. An object that is not
        // armed is skipped, and the search goes on to the next.
        if (!object->getBoundingBox().containsPoint(touchPoint()) || !Opacity::kSwappedMark.Take(object)) continue;
        // The horse's fade to its tappable mark reads armed from its first
        // frame; taken during it, the object stays taken, so it opens once.
        object->stopAllActions();
        Effects::play("tap.mp3");
        _tapHand->stopAllActions();
        _tapHand->setVisible(false);
        // The close-up opens half a second after the tap. The view is copied into the callback,
        // since the loop variable is gone by then.
        scheduleOnce([this, view](float) { openView(static_cast<View>(view)); }, 0.5f, kViews[view].opener);
        return;
    }
}

// Shows what the picked tool needs, as its row's bits say, and changes nothing about whose turn it
// is. ToolReleased() is its counterpart, so a new bit that shows something usually needs a line
// there as well.
void GardenViwe::ToolPicked(int mode) {
    const ChainRow* row = chainRow(mode);
    if (!row) return;
    const unsigned x = row->extras;
    if (x & kPileRings) {
        for (DropMarker& ring : _pileMarkers) ring.show();
    }
    if (x & kBinRing) {
        DemoHand().cancel();
        // sweep() has put the demo hand at scale 1 to point from the dustpan to the bin; scale 0
        // takes it away now that the dustpan is held.
        if (Sprite* hand = demoHand()) hand->setScale(0);
        // Pile ring 1 is used a second time, now as the bin's ring. sweep() left it at scale 0, so
        // a plain show() would not bring it back; showAgain() does.
        _pileMarkers[1].moveTo(kRingOverBin);
        if (Sprite* ring = _pileMarkers[1].sprite()) reorderChild(ring, kBinRingZ);
        _pileMarkers[1].showAgain();
    }
    if (x & kRubHand) startRubHand();
    if (x & kSprayRing) _sprayMarker.show();
    // The last pile's ring must be moved before it is shown. Rows with either of these bits bring
    // the ring back at full size, which the hammer needs because the third plank leaves it at
    // scale 0.
    if (x & (kWorkRingAnew | kLastPile)) {
        if (x & kLastPile) _workMarker.moveTo(kLastPileRing);
        _workMarker.showAgain();
    } else if (x & (kWorkRing | kBothWorkRings)) {
        _workMarker.show();
    }
    if (x & kBothWorkRings) _secondWorkMarker.show();
    if (x & kNailRings) {
        for (DropMarker& ring : _nailMarkers) ring.show();
    }
    if (x & kLastPile) _broomDust->setVisible(true);
    // Gives water() a valid place to hold the hose at, even if the very first move after the pick
    // is already too far left.
    if (mode == kPipe) _pipeAt = tool(kPipe)->getPosition();
}

// Puts away what the pick and the moves have shown, switches the loops off and parks the probe. It
// does not touch the tool's key or any counter, so a chore let go halfway goes on where it stopped
// at the next pick. The spray ring has no line here and stays up.
void GardenViwe::ToolReleased(int mode) {
    const ChainRow* row = chainRow(mode);
    if (!row) return;
    const unsigned x = row->extras;
    if (x & kPileRings) {
        for (DropMarker& ring : _pileMarkers) ring.hide();
    }
    if (x & kBinRing) _pileMarkers[1].hide();
    if (x & kRubHand) stopRubHand();
    if (x & (kWorkRing | kWorkRingAnew | kBothWorkRings | kLastPile)) _workMarker.hide();
    if (x & kBothWorkRings) _secondWorkMarker.hide();
    if (x & kNailRings) {
        for (DropMarker& ring : _nailMarkers) ring.hide();
    }
    if (x & kLastPile) _broomDust->setVisible(false);
    if (x & kHoseOff) {
        _pipeWater->setVisible(false);
        // Without the reset, water() would take the loop for running at the next pick and the hose
        // would be silent. The horse's close-up gets the same reset below for the sponge and the
        // towel.
        tool(kPipe)->setTag(0);
        Effects::stop(_rubSoundId);
    }
    if (x & kHorseLoopOff) {
        _views[kHorseView].closeUp->setTag(0);
        Effects::stop(_rubSoundId);
    }
    if (x & kMistOff) _paintMist->setVisible(false);
    // Sweeping leaves the dustpan beside the last pile it took, so letting go of the broom brings
    // it back.
    if (x & kDustpanBack) tool(kDustpan)->setPosition(kDustpanFirstRest);
    if (row->probeBack) Probe().follow(*row->probeBack);
}

// Closes a chore in three steps: the finished tool loses its key, the current one is armed, and
// the probe and ring are set for it. The key has to go first, because two modes can share a sprite
// and clearing it later could wipe out what arrive() has just written.
void GardenViwe::GroupDone(int mode) {
    // The chore's tool is done with; the tool now at its rest takes its turn.
    if (const ChainRow* row = chainRow(mode)) {
        Sprite* s = tool(mode);
        if (row->key.kind == Key::Tag) s->setTag(0);
        if (row->key.kind == Key::Mark) s->setOpacity(row->key.mark.used);
    }
    // A current mode of 0 means there is no next tool to arm; the next one then comes in through
    // openView().
    if (const int next = tools().current()) arrive(next);

    for (const RubEnd& end : kRubEnds) {
        if (end.mode != mode) continue;
        if (end.probeTo) Probe().follow(*end.probeTo);
        if (end.ringTo) {
            _workMarker.moveTo(*end.ringTo);
            // The move alone is not enough, as the ring has served the chore that just ended; it
            // is renewed so that it can be shown for the next.
            _workMarker.renew();
        }
    }
    if (mode == kPaintSpray) _paintMist->setVisible(false);
    // The polisher and, below, the gum are the last tools of their views. The horse and the bench
    // are closed from dry() and hammer(), since their chores are not rub groups.
    if (mode == kSlidePolisher) closeView(kSlideView);
    if (mode == kSwingGum) closeView(kSwingView);
}

// --- the chores, move by move

void GardenViwe::MoveOwn(int mode) {
    switch (mode) {
        case kGroundBroom: sweep(); break;
        case kDustpan: emptyDustpan(); break;
        case kPipe: water(); break;
        case kSprayBottle: spray(); break;
        case kSponge: foam(); break;
        case kHorseTowel: dry(); break;
        case kPlank1:
        case kPlank2:
        case kPlank3: layPlank(mode); break;
        case kNailTool: setNail(); break;
        case kHammer: hammer(); break;
        case kLastBroom: lastSweep(); break;
        default: break;
    }
}

void GardenViwe::ToolMoved(int mode) {
    // The mist follows contact: it shows while the probe is on the patch being painted and goes as
    // soon as it slides off.
    if (mode == kPaintSpray) _paintMist->setVisible(Probe().meets(_slideDirt[2]));
}

void GardenViwe::LitterBinned() {
    StepBurst(WindowCentre(), this, kBurstZ, FitMean());
    for (Sprite* pile : _piles) JellyWobble::start(pile);
    // The broom is in place long before this but carries no tag, so it cannot be picked until the
    // last piece of litter is in the bin.
    arrive(kGroundBroom);
    tool(kDustpan)->runAction(after(0.4f, MoveTo::create(0.2f, kDustpanFirstRest)));
}

// Takes up each pile the broom touches and brings the dustpan to it. Several piles may go in one
// move, and the chore ends when all four are counted.
void GardenViwe::sweep() {
    Sprite* pan = tool(kDustpan);
    for (int n = 1; n <= kPileCount; ++n) {
        Sprite* pile = _piles[n];
        // Contact is tested first because Take() spends the mark. A pile met again while it slides
        // away finds the mark gone and is not counted twice.
        if (!Probe().meets(pile) || !Opacity::kMark.Take(_panPiles[n])) continue;
        if (Sprite* ring = _pileMarkers[n].sprite()) ring->setScale(0);
        // Ends the pile's wobble, which would otherwise work against the shrinking below.
        pile->stopAllActions();
        Effects::play("effect_slurp.mp3");
        // The dustpan jumps to the pile and the pile then slides into it. Pile 1 at (484, 319.5)
        // puts the dustpan at (424, 369.5) and ends at (454, 329.5). Its copy in the dustpan
        // appears at 0.3 s, during the slide, so the two overlap for a moment.
        pan->setPosition(pile->getPosition() + Vec2{-60, 50});
        pile->runAction(Sequence::create(ScaleTo::create(0.2f, 0.5f),
                                         MoveTo::create(0.2f, pan->getPosition() + Vec2{30, -40}), Hide::create()));
        _panPiles[n]->runAction(after(0.3f, Show::create()));
        ++_pilesSwept;
        log("dust no %d", _pilesSwept);
    }
    if (_pilesSwept < kPileCount) return;
    // The demo hand comes back once, to show the dustpan into the bin.
    if (Sprite* hand = demoHand()) {
        hand->stopAllActions();
        hand->setPosition(kDustpanHint[0]);
        hand->setVisible(true);
        hand->setScale(1);
        hand->runAction(RepeatForever::create(Sequence::create(MoveTo::create(0.1f, kDustpanHint[0]), Show::create(),
                                                               MoveTo::create(0.7f, kDustpanHint[1]), Hide::create())));
    }
    FinishGroup(kGroundBroom);
    // FinishGroup() ends the broom's turn, but the dustpan is not armed with the others on
    // arrival; this makes it pickable 0.2 s later.
    scheduleOnce([this](float) { DustPanShow(); }, 0.2f, "DustPanShow");
}

void GardenViwe::DustPanShow() { Opacity::kSwappedMark.Arm(tool(kDustpan)); }

// One touch of the dustpan on the bin does it all. The tipping is a chain of timed actions, and
// the same call sets up the way out at 2 s and the horse's turn.
void GardenViwe::emptyDustpan() {
    Sprite* pan = tool(kDustpan);
    if (!pan->getBoundingBox().intersectsRect(_binFront->getBoundingBox())) return;
    if (Sprite* ring = _pileMarkers[1].sprite()) ring->setScale(0);
    Effects::play("putdust.mp3");
    // Marks the dustpan as used up, so answers() refuses it while the tipping runs.
    DoneTag::Mark(pan);
    reorderChild(pan, 0);
    for (Sprite* heap : _panPiles) {
        pan->reorderChild(heap, 0);
        heap->setOpacity(Opacity::kMark.used);
        // Timed to the dustpan's own chain: it is fully tilted at 0.7 s and held until 1.1 s, and
        // the heaps fall from 0.8 to 1.1 s. The whole chain is over at 1.3 s, well before the
        // leave at 2 s.
        heap->runAction(Sequence::create(DelayTime::create(0.8f), RotateTo::create(0, 0),
                                         MoveTo::create(0.3f, {100.5f, -50}), Hide::create()));
    }
    // Tipped out over the bin, then off with the bin and the broom; the
    // kit's leave takes the dustpan away at 2 s.
    pan->runAction(Sequence::create(DelayTime::create(0.2f), MoveTo::create(0.2f, {147.5f, 279.5f}),
                                    RotateTo::create(0.3f, 40), DelayTime::create(0.4f), RotateTo::create(0, 0),
                                    MoveTo::create(0.2f, {306.5f, 72.5f})));
    for (Sprite* bin : {_binFront, _binBack}) bin->runAction(after(2, MoveTo::create(0.2f, kBinsGone)));
    tool(kGroundBroom)->runAction(after(2, MoveTo::create(0.2f, kBroomWaiting)));
    _tapHand->runAction(after(2, Show::create()));
    // Reaching the armed opacity is what makes the horse tappable, so this fade is part of the
    // rules and not just for show.
    _views[kHorseView].object->runAction(after(2, FadeTo::create(0.1f, Opacity::kSwappedMark.armed)));
    FinishGroup(kDustpan);
}

// Fills each drop the water touches, a step per move, until enough are full. Too far to the left
// the hose only stands still, and nothing fills during that move.
void GardenViwe::water() {
    Sprite* pipe = tool(kPipe);
    if (touchPoint().x <= kPipeLeftmost) {
        // Held further left, the hose stays where it last was.
        Tools().hold(kPipe, _pipeAt, Probe());
        return;
    }
    _pipeAt = touchPoint();
    _pipeWater->setVisible(true);
    // The tag remembers that the loop is running, so it starts once and not at every move. The
    // hose, the sponge and the towel keep their loop in one id, so the old sound has to be stopped
    // before the id is overwritten, or nothing could stop it any more.
    if (pipe->getTag() != kWaterOnTag) {
        pipe->setTag(kWaterOnTag);
        Effects::stop(_rubSoundId);
        _rubSoundId = Effects::loop("water_rever.mp3");
    }
    for (Sprite* d : _drops) {
        // A full drop is passed over, which keeps it from being counted again.
        if (d->getOpacity() == 255 || !Probe().meets(d)) continue;
        stopRubHand();
        const int filled = std::min(255, d->getOpacity() + kDropStep);
        d->setOpacity(static_cast<uint8_t>(filled));
        if (filled >= kDropFull) {
            d->setOpacity(255);
            ++_dropsFilled;
        }
    }
    // Several drops may fill in one move: the count can pass the mark.
    if (_dropsFilled < kDropsToFill) return;
    pipe->setTag(0);
    Effects::stop(_rubSoundId);
    // The drops not reached are filled as well, so the later chores start from the same state
    // however the water was spread.
    for (Sprite* d : _drops) d->setOpacity(255);
    _pipeWater->setVisible(false);
    FinishGroup(kPipe);
    Probe().follow(pipe->getPosition());
}

// A single contact with the ring sets off the whole spraying, which then runs on timers. The tag
// on the probe keeps a later contact from starting it again.
void GardenViwe::spray() {
    Sprite* bottle = tool(kSprayBottle);
    Sprite* probe = Probe().sprite();
    if (!_sprayMarker.meets(bottle->getBoundingBox()) || probe->getTag() == kSprayedTag) return;
    _sprayMarker.hide();
    probe->setTag(kSprayedTag);
    // The kit's leave takes the bottle over the horse in 0.5 s; from there
    // it sprays twice and goes.
    bottle->runAction(after(0.5f, RotateTo::create(0.5f, -40)));
    // Worked through: the bottle is over the horse at 0.5 s, tilted at 1.0 for the first squirt,
    // upright at 2.1, moved at 2.6, tilted again at 3.1 for the second squirt and gone at 3.9. The
    // sponge's arrival delay of 3.8 s in ToolTable() is fitted to this.
    bottle->runAction(Sequence::create(DelayTime::create(1.8f), RotateTo::create(0.3f, 0),
                                       MoveTo::create(0.5f, {491.5f, 545}), RotateTo::create(0.5f, -40),
                                       DelayTime::create(0.5f), MoveTo::create(0.3f, {1191.5f, 545})));
    const struct {
        float at;
        Vec2 to;
    } squirts[] = {{1, {516, 454}}, {3.1f, {416, 454}}};
    for (int n = 1; n <= 2; ++n) {
        Sprite* d = _sprayDrops[n];
        d->runAction(Sequence::create(DelayTime::create(squirts[n - 1].at), Show::create(), RotateTo::create(0.2f, 0),
                                      MoveTo::create(0.5f, squirts[n - 1].to)));
        // The sound comes 0.2 s after its drop is shown, when the drop starts to fall. It runs as
        // a separate action so that it does not hold up the fall.
        d->runAction(after(squirts[n - 1].at + 0.2f, CCSoundAction::create("effect_water_drop.mp3", 0.95)));
    }
    FinishGroup(kSprayBottle);
}

// Raises the opacity of each bubble the sponge touches and counts the full ones. When the count is
// high enough, the remaining bubbles are filled at a stroke.
void GardenViwe::foam() {
    for (Sprite* b : _bubbles) {
        if (b->getOpacity() == 255 || !Probe().meets(b)) continue;
        stopRubHand();
        const uint8_t o = RubClean::stepUp(b->getOpacity(), kFoamStep);
        b->setOpacity(o);
        for (Sprite* d : _sprayDrops) d->setOpacity(0);
        if (o >= kFoamFull) {
            b->setOpacity(255);
            ++_bubbleCount;
            log("bubbl no ++ %d", _bubbleCount);
        }
    }
    Sprite* closeUp = _views[kHorseView].closeUp;
    // _bubbleCount keeps the value reached here and is not raised to the number of bubbles shown.
    // dry() counts down from it, so kBubblesToFoam also decides how much the towel has to wipe.
    if (_bubbleCount >= kBubblesToFoam) {
        closeUp->setTag(0);
        Effects::stop(_rubSoundId);
        Probe().follow({0, 0});
        for (Sprite* b : _bubbles) b->setOpacity(255);
        FinishGroup(kSponge);
        return;
    }
    // The rubbing sound depends on touching the horse's close-up, not a bubble. The tag on the
    // close-up keeps the loop from restarting at every move.
    if (Probe().meets(closeUp) && closeUp->getTag() != kSpongeSoundTag) {
        closeUp->setTag(kSpongeSoundTag);
        Effects::stop(_rubSoundId);
        _rubSoundId = Effects::loop("soap_mask.mp3");
    }
}

// Undoes the foam: bubble n and drop n fade together, and the count goes back down. Contact is
// tested on the bubble only, so a drop lying elsewhere still fades with its bubble.
void GardenViwe::dry() {
    for (int n = 1; n <= kBubbleCount; ++n) {
        Sprite* b = _bubbles[n];
        Sprite* d = _drops[n];
        if (b->getOpacity() == 0 || !Probe().meets(b)) continue;
        stopRubHand();
        b->setOpacity(RubClean::stepDown(b->getOpacity(), kDryStep));
        d->setOpacity(RubClean::stepDown(d->getOpacity(), kDryStep));
        for (Sprite* dust : _horseDust) dust->setOpacity(0);
        if (b->getOpacity() > kDryGone) continue;
        --_bubbleCount;
        log("bubbl no -- %d", _bubbleCount);
        b->setOpacity(0);
        d->setOpacity(0);
    }
    Sprite* closeUp = _views[kHorseView].closeUp;
    // Ends a little early if kBubblesLeftDry is above zero. The loops below then clear what is
    // left, including drops 41 to 50, which no bubble wipes.
    if (_bubbleCount <= kBubblesLeftDry) {
        Probe().follow({0, 0});
        closeUp->setTag(0);
        Effects::stop(_rubSoundId);
        for (Sprite* b : _bubbles) b->setOpacity(0);
        for (Sprite* d : _drops) d->setOpacity(0);
        FinishGroup(kHorseTowel);
        // The view is closed after the towel's turn has ended; closing it also makes the slide
        // tappable.
        closeView(kHorseView);
        return;
    }
    if (Probe().meets(closeUp) && closeUp->getTag() != kTowelSoundTag) {
        closeUp->setTag(kTowelSoundTag);
        Effects::stop(_rubSoundId);
        _rubSoundId = Effects::loop("sc3_vata_stick.mp3");
    }
}

void GardenViwe::layPlank(int mode) {
    // Turns the mode into the plank's number: kPlank2 gives 2. The second plank then sends the
    // ring to kRingAfterPlank[1], which is (524, 435), close to plank 3 at (514, 440).
    const int n = mode - kPlank1 + 1;
    Sprite* thumb = tool(mode);
    if (!thumb->getBoundingBox().intersectsRect(_planks[n]->getBoundingBox())) return;
    Effects::play("putdust.mp3");
    thumb->setVisible(false);
    _planks[n]->setVisible(true);
    FinishGroup(mode);
    if (n < kPlankCount) {
        _workMarker.hide();
        _workMarker.moveTo(kRingAfterPlank[n - 1]);
    } else {
        // Scale 0 rather than a plain hide: the nails bring their own rings, and the hammer's pick
        // restores this one at full size.
        _workMarker.sprite()->setScale(0);
    }
}

// Sets one nail for each pick of the nail tool, at whichever free place it touches first. The
// places may be filled in any order, and the tool comes back until all six are set.
void GardenViwe::setNail() {
    Sprite* nailTool = tool(kNailTool);
    for (int n = 1; n <= kNailCount; ++n) {
        Sprite* ring = _nailMarkers[n].sprite();
        // A ring at scale 0 means its place is taken. That is why the nail tool's pick uses
        // show(), which leaves the scale alone; showAgain() would open the filled places again.
        if (ring->getScaleX() == 0 || !_placedNails[n]->getBoundingBox().intersectsRect(nailTool->getBoundingBox()))
            continue;
        Effects::play("putdust.mp3");
        for (DropMarker& r : _nailMarkers) r.hide();
        ring->setScale(0);
        nailTool->setOpacity(Opacity::kSwappedMark.used);
        nailTool->setVisible(false);
        nailTool->setPosition(kNailToolWaiting);
        _placedNails[n]->setVisible(true);
        // Ends the hold while the finger may still be down, so one drag across several places sets
        // only one nail.
        setMode(kNothingHeld);
        ++_nailsPlaced;
        log("nail count %d", _nailsPlaced);
        // Until the last nail the turn is not finished, only paused: ResetNAil() brings the tool
        // back after 0.5 s. The sixth nail ends it and moves the ring to where the hammer is to
        // strike.
        if (_nailsPlaced < kNailCount) {
            scheduleOnce([this](float) { ResetNAil(); }, 0.5f, "ResetNAil");
        } else {
            FinishGroup(kNailTool);
            _workMarker.moveTo({832.5f, 373});
        }
        return;
    }
}

// Undoes what setNail() did to the tool. It must be armed again as well as shown, because its mark
// was set to used and answers() would refuse it.
void GardenViwe::ResetNAil() {
    Sprite* nailTool = tool(kNailTool);
    nailTool->setVisible(true);
    Opacity::kSwappedMark.Arm(nailTool);
    nailTool->setPosition(kNailToolRest);
}

// Touching nail 1 is enough; the other five are driven by the timers started here. The swings turn
// the hammer while separate actions move it, so both can run at once.
void GardenViwe::hammer() {
    Sprite* h = tool(kHammer);
    if (!h->getBoundingBox().intersectsRect(_placedNails[1]->getBoundingBox())) return;
    _workMarker.sprite()->setScale(0);
    h->setPosition(862, 324.5f);
    h->runAction(Sequence::create(CallFunc::create([this] { Nailtexer(1); }), threeSwings()));
    for (const Blow& b : kBlows) {
        // The hammer needs 0.3 s to reach the next nail, and its swings start at the same moment,
        // so the first down stroke falls on the way there.
        h->runAction(after(b.at, MoveTo::create(0.3f, b.from)));
        const int k = b.nail;
        h->runAction(
            Sequence::create(DelayTime::create(b.at), CallFunc::create([this, k] { Nailtexer(k); }), threeSwings()));
    }
    FinishGroup(kHammer);
    // Called right away although the run takes seconds: the bench's exit values hold the backdrop
    // and the close-up back for nine.
    closeView(kBenchView);
}

// Drives nail k. Nails work in pairs: the odd one is only animated, and the even one finishes the
// pair by hiding both nails and swapping the plank for its nailed picture. The odd nail must
// therefore be struck first, as the order of kBlows ensures.
void GardenViwe::Nailtexer(int k) {
    Sprite* nail = _placedNails[k];
    if (!nail) return;
    Animate* drive = Animate::create(Pictures::frames("Nail_%d.png", 1, 3, 0.5f));
    if (k % 2 == 1) {
        nail->runAction(drive);
        return;
    }
    nail->runAction(Sequence::create(drive, Hide::create()));
    if (Sprite* first = _placedNails[k - 1]) first->runAction(after(1.5f, Hide::create()));
    const NailedPlank& nailed = kNailedPlanks[k / 2 - 1];
    Pictures::swap(_planks[nailed.plank], nailed.picture);
}

// Fades the last pile a step for each touching move and ends the broom's turn at the limit. From
// 255, steps of 5 reach 20 after 47 moves.
void GardenViwe::lastSweep() {
    if (!Probe().meets(_lastPile)) return;
    // The ring goes at the first contact and not when the pile is done; later moves repeat this
    // without effect.
    _workMarker.sprite()->setScale(0);
    _workMarker.hide();
    const uint8_t o = RubClean::stepDown(_lastPile->getOpacity(), kLastSweepStep);
    _lastPile->setOpacity(o);
    if (o > kLastSweepLeft) return;
    // A trace of the pile stays.
    _lastPile->setOpacity(kLastSweepLeft);
    Probe().follow({0, 0});
    FinishGroup(kLastBroom);
}
