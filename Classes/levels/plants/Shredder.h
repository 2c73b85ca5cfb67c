#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Classes/levels/first_five/DropMarker.h"
#include "Classes/levels/first_five/HandleTurn.h"
#include "Classes/levels/first_five/HintHand.h"
#include "Classes/levels/first_five/NextArrow.h"
#include "Classes/levels/first_five/OneBased.h"
#include "engine/base/Math.h"

namespace engine {
class Sprite;
}

class LevelScene;

// Collecting and shredding, the first chores of two plant scenes: the
// player drags the pieces of waste from a heap into the hopper of a shredder
// (only while the dimmer is clear), turns the shredder's handle, and the
// pieces shrink away in the machine while its chips fly out into a pot; the
// screen darkens and the arrow slides in. The scene owns one, builds it into
// its layer and hands it the touches in its own order; what differs from
// one plant to the other is in the Values.
class Shredder {
public:
    static constexpr int kMaxPieces = 15;

    // The scene's phase counter: pieces to collect, the handle to turn, the
    // chips landed. A scene with more chores after these counts on from 2.
    static constexpr int kCollecting = 0;
    static constexpr int kHandle = 1;
    static constexpr int kShredded = 2;

    struct Values {
        // Piece k's picture ("%d" is k); a debug line logged before each
        // piece is made, when given (its "%d" is k too).
        std::string piecePicture;
        std::string pieceLog;
        // Design points of piece k on the heap and in the hopper, at index
        // k - 1; their length is the number of pieces (at most kMaxPieces).
        std::vector<engine::Vec2> homes;
        std::vector<engine::Vec2> hopperSpots;
        // Chip i shows picture (i mod chipKinds) + 1; one chip lands on each
        // design point of potSpots, in order.
        std::string chipPicture;
        int chipKinds = 1;
        std::vector<engine::Vec2> potSpots;
        // The hint comes back this long after a drop that was not the last,
        // and after a piece let go short of the hopper.
        float dropRearm = 1.5f;
        float releaseRearm = 1.5f;
        // After the handle's tap, piece 1 starts to shrink after shrinkStart
        // seconds and each next one shrinkStep seconds later.
        float shrinkStart = 1;
        float shrinkStep = 0.3f;
        // The handle's tap hint: at this design point with the hand still
        // turned as the last drag hint left it, or (none) upright and 40
        // points below the handle.
        std::optional<engine::Vec2> handleHintAt;
        // The first spoken prompt, once the intro goes.
        float firstPromptLength = 3.16f;
    };

    // The plant, the chips, the pieces, the hint hand and the drop ring, in
    // the scene's layer.
    void build(LevelScene* scene, const Values& values);
    // The scene's dimmer, which the pieces wait on and which darkens the end,
    // and then the arrow over it.
    void buildArrow(engine::Sprite* overlay);

    // The start of the chores, as the intro goes: the first prompt and hint.
    void Start();
    // The hint of the phase: the drag hint to a piece still waiting, or the
    // handle's tap hint (which arms the handle); nothing from kShredded on.
    void SetHand();
    // Picks the piece for the drag hint after three to five shuffles.
    void GetRandum();
    // Ends the collecting (the last piece is in) or the shredding (the chips
    // have landed); nothing from kShredded on.
    void ToolComplet();

    // The touch steps, for the scene to call in its own order.
    // Touch began: takes the first waiting piece under the point.
    bool PickUp(engine::Vec2 point);
    // Touch moved: the held piece follows and drops into the hopper when it
    // meets the ring.
    void Drag(engine::Vec2 point);
    // Touch ended: the armed arrow's tap, which leads to `moveToNext`;
    // `first`, when given, runs before the tap's sound (the fuel plant
    // silences its machine there).
    bool TapArrow(engine::Vec2 point, std::function<void()> moveToNext, const std::function<void()>& first = {});
    // Touch ended: a held piece goes back home; false when none was held.
    bool Release();
    // Touch ended: the armed handle's tap starts the shredding.
    bool TurnHandle(engine::Vec2 point);
    // The touch end of the scene that has nothing after the shredding: the
    // arrow, then the release or else the handle.
    void TouchEnded(engine::Vec2 point, std::function<void()> moveToNext);

    int phase() const { return _phase; }
    void setPhase(int phase) { _phase = phase; }
    int pieceCount() const { return _pieceCount; }
    int heldPiece() const { return _heldPiece; }
    int dropCount() const { return _dropCount; }
    int hintPick() const { return _hintPick; }
    const std::vector<int>& pieceIds() const { return _pieceIds; }
    // By id, 1 to pieceCount(); null for any other number.
    engine::Sprite* piece(int id) const;
    engine::Vec2 pieceHome(int id) const;
    engine::Vec2 hopperSpot(int id) const;
    const std::vector<engine::Sprite*>& chips() const { return _chips; }
    engine::Vec2 potSpot(size_t i) const { return i < _potSpots.size() ? _potSpots[i] : engine::Vec2{}; }
    // The seconds the drag hint takes from piece `id`'s home to the ring.
    float hintSeconds(int id) const;

    engine::Sprite* handle() const { return _handle.sprite(); }
    engine::Sprite* outlet() const { return _outlet; }
    engine::Sprite* hopper() const { return _hopper; }
    engine::Sprite* pot() const { return _pot; }
    engine::Sprite* hand() const { return _hand.sprite(); }
    engine::Sprite* dropMarker() const { return _marker.sprite(); }
    engine::Sprite* nextArrow() const { return _arrow.sprite(); }
    engine::Sprite* overlay() const { return _overlay; }
    // The hand and the arrow, for a scene whose chores go on after the
    // shredding and hint and lead on with them.
    HintHand& hintHand() { return _hand; }
    NextArrow& arrow() { return _arrow; }

private:
    bool holds(int id) const { return id >= 1 && id <= _pieceCount; }
    void rearm(float delay);
    void drop(int id);
    void shred();

    LevelScene* _scene = nullptr;
    Values _values;
    int _pieceCount = 0;

    int _phase = kCollecting;
    int _heldPiece = 0;
    int _dropCount = 0;
    int _hintPick = 0;
    std::vector<int> _pieceIds;

    OneBased<engine::Sprite*, kMaxPieces> _pieces;
    OneBased<engine::Vec2, kMaxPieces> _homes;
    OneBased<engine::Vec2, kMaxPieces> _hopperSpots;
    std::vector<engine::Sprite*> _chips;
    std::vector<engine::Vec2> _potSpots;

    engine::Sprite* _pot = nullptr;
    engine::Sprite* _hopper = nullptr;
    engine::Sprite* _outlet = nullptr;
    engine::Sprite* _overlay = nullptr;
    HandleTurn _handle;
    HintHand _hand;
    DropMarker _marker;
    NextArrow _arrow;
};
