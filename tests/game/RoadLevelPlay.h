#pragma once
#include <string>
#include <vector>

#include "Classes/levels/first_five/Road_viwe.h"
#include "engine/app/Director.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/game/LevelMapTest.h"
#include "tests/support/GameDriver.h"

// Plays the road level's chores as a finger would, one helper per chore.
namespace road_play {

inline const engine::Vec2 kHeap{222.44f, 345.01f};
inline const engine::Vec2 kBroomTip{-140, -240};
inline const engine::Vec2 kSprayTip{-30, 150};
inline const engine::Vec2 kBinMarker{154.51f, 540};
inline const engine::Vec2 kLeftPothole{384.24f, 408.89f};
inline const engine::Vec2 kLeftWater{384.73f, 410.35f};
inline const engine::Vec2 kRightFill{803.99f, 321.5f};

class RoadPlay {
public:
    explicit RoadPlay(testing_support::GameDriver& game) : game(game) {}

    // As a player gets there: the map, a tap on the road site, the ad, the level.
    Road_viwe* enterFromMap() {
        using namespace level_map;
        openMapAt(game, {300, 150});
        const std::optional<engine::Vec2> site = freePoint(game, 1, game.findSprite(kLevels[1].site));
        if (!site) return nullptr;
        openMapAt(game, scrollShowing(*site));
        game.tap(onScreen(game, *site));
        game.stepSeconds(1.05f);
        return level();
    }

    Road_viwe* enter() {
        engine::Director::getInstance()->replaceScene(Road_viwe::createScene());
        game.step();
        return level();
    }

    Road_viwe* level() const {
        engine::Node* layer = level_map::runningLayer(game);
        return dynamic_cast<Road_viwe*>(layer);
    }

    // Past the skip button's roll-in, the tap, its bounce and the broom's arming.
    void skipIntro() {
        game.stepSeconds(0.5f);
        game.tapNode(game.findSprite("skip.png"));
        game.stepSeconds(0.4f + 1.2f);
    }

    engine::Sprite* thumb(const char* picture) const { return game.findSprite(picture); }
    void takeTool(const char* thumbPicture) { game.touchBegin(game.centreOf(thumb(thumbPicture))); }

    // With the broom in hand: pushes piece n to `to` (where the piece ends up).
    void pushPiece(int n, engine::Vec2 to) {
        game.touchMove(level()->waste(n)->getPosition() - kBroomTip);
        game.touchMove(to - kBroomTip);
    }

    // The first piece not yet on the heap, or 0.
    int pieceLeft() const {
        for (int n = 1; n <= Road_viwe::kWasteCount; ++n)
            if (level()->waste(n)->getTag() != 2) return n;
        return 0;
    }

    void sweep() {
        takeTool("Roadclinig_Broom_Thumb.png");
        for (int n = pieceLeft(); n != 0; n = pieceLeft()) {
            pushPiece(n, kHeap);
            game.stepSeconds(0.25f);  // a finger's pace: each piece's hop ends before the next
        }
        game.touchEnd(kHeap - kBroomTip);
        game.stepSeconds(0.3f);  // the last landing's hop
    }

    // The broom taken up for one piece, which goes onto the heap.
    void sweepOnePiece() {
        takeTool("Roadclinig_Broom_Thumb.png");
        if (const int n = pieceLeft()) pushPiece(n, kHeap);
        game.stepSeconds(0.25f);
        game.touchEnd(kHeap - kBroomTip);
        game.stepSeconds(0.3f);
    }

    void heapToBin() {
        game.touchBegin(kHeap);
        game.touchMove(kBinMarker);
        game.touchEnd(kBinMarker);
        game.stepSeconds(0.3f);
    }

    // Taking the spray while its prompt still waits on the thumb silences it.
    void waitForSprayPrompt() { game.stepSeconds(0.9f); }

    static constexpr const char* kSwarms[] = {"Roadclinig_Lice_3.png", "Roadclinig_Lice_2.png",
                                              "Roadclinig_Lice_1.png"};

    // With the spray in hand: puffs at one swarm until it has gone.
    void sprayAt(engine::Sprite* swarm) {
        for (int tries = 0; tries < 20 && swarm->getOpacity() > 0; ++tries) {
            game.touchMove(swarm->getPosition() - kSprayTip);
            game.stepSeconds(0.55f);
        }
    }

    void spray() {
        takeTool("Roadclinig_Spray_Thumb.png");
        for (const char* swarm : kSwarms) sprayAt(game.findSprite(swarm));
        game.touchEnd({500, 300});
        game.stepSeconds(0.3f);
    }

    // The spray taken up for the first swarm still there.
    void sprayOneSwarm() {
        takeTool("Roadclinig_Spray_Thumb.png");
        for (const char* name : kSwarms) {
            engine::Sprite* swarm = game.findSprite(name);
            if (swarm->getOpacity() == 0) continue;
            sprayAt(swarm);
            break;
        }
        game.touchEnd({500, 300});
        game.stepSeconds(0.3f);
    }

    void soilLoad(engine::Vec2 into) {
        takeTool("Roadclinig_Siol_Thumb.png");
        game.touchMove(into);
        game.touchEnd(into);
        game.stepSeconds(0.3f);
    }

    void soil() {
        for (int load = 0; load < 6; ++load) soilLoad(load < 3 ? kLeftWater : kRightFill);
    }

    void tarPour(engine::Vec2 onto) {
        takeTool("Roadclinig_CoalTar_Thumb.png");
        game.touchMove(onto);
        game.touchEnd(onto);
        game.stepSeconds(2.6f);
    }

    void tar() {
        game.step();
        tarPour(kLeftPothole);
        tarPour(kRightFill);
    }

    // A tap on the paint thumb: the cart comes out.
    void bringOutCart() {
        takeTool("Roadclinig_Paint_thumb.png");
        game.touchEnd(game.centreOf(thumb("Roadclinig_Paint_thumb.png")));
    }

    // Takes the roller wherever it stands; one still at the cart goes onto
    // the line's start. The finger stays down.
    void takeRoller() {
        game.touchBegin(game.centreOf(level()->roller()));
        if (level()->counter() == 0) game.touchMove(level()->linePoint(0) + engine::Vec2(0, 30));
    }

    // Brings the cart out and the roller onto the line's start, finger down.
    void rollerToStart() {
        bringOutCart();
        takeRoller();
    }

    // Rolls up the line point by point until it is finished, finger left down.
    void paintLine() {
        for (int k = 1; k < Road_viwe::kLinePointCount && !level()->lineFinished(); ++k)
            game.touchMove(level()->linePoint(k));
    }

    // One stroke of the roller, from wherever it is, up the line; a stroke
    // that reaches the line's end paints it. The finger is lifted.
    void paintStroke() {
        takeRoller();
        paintLine();
        game.touchEnd(level()->roller()->getPosition());
    }

    // Through every chore before the line: the paint thumb is armed.
    void playToPaint() {
        skipIntro();
        sweep();
        heapToBin();
        waitForSprayPrompt();
        spray();
        soil();
        tar();
    }

    // Through every chore up to the painted line, the finger lifted.
    void playToLine() {
        playToPaint();
        bringOutCart();
        paintStroke();
    }

    // The spoken prompts heard so far, in order.
    std::vector<std::string> voiceLines() const {
        std::vector<std::string> out;
        for (const engine::AudioCall& c : game.audio()->callsOf(engine::AudioCall::Op::PlayEffect))
            if (c.file.rfind("Step_", 0) == 0) out.push_back(c.file);
        return out;
    }

    testing_support::GameDriver& game;
};

}  // namespace road_play
