#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "Classes/levels/first_five/HandleTurn.h"
#include "Classes/levels/first_five/OneBased.h"
#include "engine/base/Math.h"

namespace engine {
class Label;
class Node;
class Sprite;
}  // namespace engine

class DropMarker;
class HintHand;
class LevelScene;

// The packing line two plants end on: a feed pipe fills a hopper once, then
// for each of three bags the player drags the bag onto the scale, turns the
// fill handle (the scale counts to 20), turns it back, drags the full bag
// onto the sealer belt and pulls the lever; the sealed bag rides off and the
// next one slides in. After the third the level ends.
//
// The scene builds the nodes (each plant places them its own way) and keeps
// one chore counter for all its parts; the line runs on those nodes and that
// counter, and on a table of the values in which the plants' lines differ.
// The scene routes to it the hints and chore ends of the counter's values
// from Step on, and the touches on its bags and controls.
class BaggingLine {
public:
    static constexpr int kBags = 3;
    static constexpr int kBagSets = 40;
    static constexpr int kRollers = 10;
    static constexpr int kFullWeight = 20;
    // The tag of a bag front once its bag is full.
    static constexpr int kFilledTag = 2;

    // The owner's chore counter while the line runs.
    enum Step {
        kBagToScale = 4,  // the current bag waits to be dragged onto the scale
        kHopperDue = 5,   // the pan has started; the hopper hint comes next
        kFillDue = 6,     // the bag is on the scale or weighed: the fill handle is next
        kFillArmed = 7,   // the fill handle, then the full bag, may be taken
        kOnBelt = 8,      // the bag rides the belt to the press
        kLeverArmed = 9,  // the sealer lever may be pulled
        kLineDone = 10,   // the third bag is gone
    };
    enum Drag { kHoldsNothing = 0, kHoldsEmptyBag = 1, kHoldsFullBag = 2 };

    // The points of the line. The sealer ring is a plant's own; the others
    // are shared.
    struct Points {
        engine::Vec2 offStage;    // where the bag sets are built
        engine::Vec2 start;       // where the current bag waits
        engine::Vec2 scaleRing;   // the ring while an empty bag is held
        engine::Vec2 onScale;     // a bag on the scale
        engine::Vec2 parked;      // the ring once a bag is on the scale
        engine::Vec2 sealerRing;  // the ring while a full bag is held
        engine::Vec2 belt;        // where a full bag lands on the sealer belt
        engine::Vec2 underPress;  // where the belt carries it
        float exitX = 0;          // where the sealed bag rides off to, at its height
        engine::Vec2 hintStart;   // where the drag hint to the scale begins
        engine::Vec2 hintScale;   // where it ends, and the hint to the belt begins

        // The points as the compost plant places them, the sealer ring in raw pixels.
        static Points Standard();
    };

    // A numbered run of frames, "pattern" holding one %d.
    struct Frames {
        std::string pattern;  // empty: no frames
        int first = 1;
        int last = 1;
    };

    struct ZOrders {
        int back = 1;
        int front = 3;
    };

    struct Prompt {
        int number = 0;  // of the scene's voice set; 0 for none
        float delay = 0;
        float seconds = 0;
        bool saidByScene = false;  // else by the bag's back
    };

    // Pieces that rain from the hopper into the bag instead of a stream of
    // dust: in pairs every `pairSeconds`, each falling for 1 to 3 s to
    // `floorY` and going back up to `topY` (raw heights), with a click as it
    // drops; the 20th tick of the scale stops them where they are.
    struct Rain {
        float pairSeconds = 0.5f;
        float floorY = 268.16f;
        float topY = 405.89f;
        std::string click = "step5_rotate.mp3";
        float clickDelay = 0.3f;
        float clickSeconds = 0.16f;
    };

    // Where the plants' lines differ, one field for each difference.
    struct Values {
        Points points;
        // The flag the end of the level writes.
        std::string flag;
        // The closed bag the back shows as it rides off.
        std::string sealedBag;
        // The hopper hint: a prompt said at once before it (0: none).
        int hopperPrompt = 0;
        // The flow from the feed pipe into the hopper, `flowOnce` played
        // once (when it has frames) and then `flowLoop` without end.
        Frames flowOnce;
        Frames flowLoop;
        // An empty bag landing on the scale: its sound (empty: silent)
        // and its z orders.
        std::string scaleSound;
        ZOrders onScale;
        // The prompt when the first bag lands on the belt.
        Prompt beltPrompt;
        // A bag let go off its ring: its hint again after this long; a
        // full bag back on the scale takes these z orders.
        float releaseHintDelay = 0.3f;
        ZOrders backOnScale;
        // The stream that pours under the hopper (empty: none), or the
        // rain of pieces when `rains`.
        Frames dust;
        bool rains = false;
        Rain rain;
        // The scale's click at every tick (empty: silent).
        std::string tick;
        // The belt's hum at the lever tap waits this long.
        float beltHumDelay = 0;
    };

    // The pictures and layering of the packing layer where the plants'
    // differ: the second table a plant hands to BuildPacking. Points are
    // design points; z orders are in the pack layer.
    struct Look {
        int frontRollerZ = 0;
        int tableZ = 0;
        // The heap that fills the hopper, and where it stands.
        std::string hopperFull;
        engine::Vec2 hopperFullAt{};
        int hopperFrontZ = 4;
        // The feed pipe's flow before it runs.
        std::string flow;
        // The hopper and fill handles.
        int handleZ = 5;
        // The scale's counter, and how far its weight label stands off the
        // label's design point.
        int counterZ = 0;
        engine::Vec2 weightNudge{};
        // A bag set: its back and front, and the fill inside the front, at
        // a point in the front's own space.
        std::string bagBack;
        std::string bagFront;
        std::string bagFill;
        ZOrders bag;
        engine::Vec2 fillAt{};
    };

    // The nodes the scene built for the line, by the line's names.
    struct Nodes {
        engine::Node* packLayer = nullptr;
        engine::Sprite* hopperHandle = nullptr;
        engine::Sprite* hopperFlow = nullptr;
        engine::Sprite* hopperFull = nullptr;
        engine::Sprite* hopperDust = nullptr;
        engine::Sprite* fillHandle = nullptr;
        engine::Label* weightLabel = nullptr;
        // By bag number.
        OneBased<engine::Sprite*, kBagSets> bagBacks;
        OneBased<engine::Sprite*, kBagSets> bagFronts;
        OneBased<engine::Sprite*, kBagSets> bagFills;
        DropMarker* packRing = nullptr;
        engine::Sprite* slatRight = nullptr;
        engine::Sprite* slatLeft = nullptr;
        std::array<engine::Sprite*, kRollers> rollers{};
        engine::Sprite* sealerLever = nullptr;
        engine::Sprite* pressArm = nullptr;
        engine::Sprite* pressJaw = nullptr;
        HintHand* hand = nullptr;
        // The pieces of a line that rains.
        std::vector<engine::Sprite*> rain;
    };

    // Builds on `pack` what both plants' packing layers have alike: the
    // belt, the hopper with its feed pipe and handles, the scale's counter
    // and the bag sets waiting off stage, into `nodes`. The sealer, the
    // rings and the hand each plant places its own way.
    static void BuildPacking(engine::Node* pack, const Look& look, Nodes& nodes);

    // `step` is the scene's chore counter and `setHand` its hint, which the
    // line schedules and calls at the end of its moves; `scene` owns the
    // line's schedules and plays its bursts, prompts and the level's end.
    void build(LevelScene* scene, int& step, std::function<void()> setHand, const Nodes& nodes, const Values& values);

    // The hints of the line's steps, and the ends of its chores.
    void SetHand();
    void ToolComplet();
    void NextBag();
    void SetWait(float elapsed = 0);

    // Slides the current bag to its waiting point.
    void BringBag();

    // Touches, with points in the pack layer's space (the lever's in its
    // own parent's); those that answer say whether they acted.
    bool PickBag(engine::Vec2 point);
    void DragBag(engine::Vec2 point);
    bool ReleaseBag();
    bool TapHopperHandle(engine::Vec2 point);
    bool TapFillHandle(engine::Vec2 point);
    bool TapSealer(engine::Vec2 point);

    // A pipe handle pressed down: it dips, shows "Pipe_Handle_On.png" and
    // comes back up, keeping that picture.
    static void PullLever(engine::Sprite* lever);

    int bag() const { return _bag; }
    int dragMode() const { return _dragMode; }
    int ticks() const { return _ticks; }
    const Values& values() const { return _values; }
    const Nodes& nodes() const { return _nodes; }
    engine::Sprite* bagBack() const { return _nodes.bagBacks[_bag]; }
    engine::Sprite* bagFront() const { return _nodes.bagFronts[_bag]; }

private:
    void startFill();
    void endFill();
    void startRain();
    void stopRain();
    void landOnBelt();
    void placeBag(engine::Vec2 at, ZOrders z);
    void showWeight(int weight);
    void rearmHint(float delay);
    void finish();

    LevelScene* _scene = nullptr;
    int* _step = nullptr;
    std::function<void()> _setHand;
    Nodes _nodes;
    Values _values;
    int _dragMode = kHoldsNothing;
    int _bag = 1;
    int _ticks = 0;
    HandleTurn _hopperTurn;
    HandleTurn _fillOpen;
    HandleTurn _fillClose;
};
