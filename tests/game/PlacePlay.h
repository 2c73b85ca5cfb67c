#pragma once
#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Classes/Setting_panel.h"
#include "Classes/levels/first_five/DoneTag.h"
#include "Classes/levels/first_five/FactIntro.h"
#include "Classes/levels/places/PlaceScene.h"
#include "engine/app/Director.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/MenuItemImage.h"
#include "tests/game/LevelMapTest.h"
#include "tests/support/GameDriver.h"
#include "tests/support/PanelItems.h"

// Plays a public place's chores as a finger would, at the places the level
// lays things out: level L, opened from map site `kSite`, played by Self.
template <class Self, class L, int kSite>
struct PlacePlay {
    testing_support::GameDriver& game;
    L* level = nullptr;

    explicit PlacePlay(testing_support::GameDriver& g) : game(g) { level = running(); }

    L* running() const { return dynamic_cast<L*>(level_map::runningLayer(game)); }

    static Self enter(testing_support::GameDriver& g) {
        engine::Director::getInstance()->replaceScene(L::createScene());
        g.step();
        return Self(g);
    }

    // From the map, as a player opens it: a tap on the site.
    static Self enterFromMap(testing_support::GameDriver& g) {
        level_map::openMapAt(g, {0, 0});
        const std::optional<engine::Vec2> site =
            level_map::freePoint(g, kSite, g.findSprite(level_map::kLevels[kSite].site));
        if (site) {
            level_map::openMapAt(g, level_map::scrollShowing(*site));
            g.tap(level_map::onScreen(g, *site));
            g.stepSeconds(1.05f);
        }
        return Self(g);
    }

    // Skips the facts once the button has rolled in, and waits until the
    // dimmer has gone.
    void skipIntro() {
        game.stepSeconds(0.5f);
        tapSkip();
        game.stepSeconds(0.4f + 1.2f);
    }
    void tapSkip() { game.tap({984, 726}); }

    engine::Sprite* item(int n) const { return level->litter().item(n); }
    void binItem(int n, engine::Vec2 bin) { game.drag(item(n)->getPosition(), bin, 6); }
    // Into the level's bin at Self::kBin, one item or all of them in order.
    void binItem(int n) { binItem(n, Self::kBin); }
    void binAll() {
        for (int n = 1; n <= level->litter().count(); ++n) binItem(n);
    }

    const ToolSlideIn::Tool& row(int mode) const { return *level->tools().tool(mode); }
    const std::vector<RubClean::Target>& targets(int mode) const { return level->tools().rub(mode)->targets(); }
    // Where the finger works for the tool's probe to lie on `p`, or on
    // `target`.
    engine::Vec2 fingerFor(int mode, engine::Vec2 p) const { return p - row(mode).probeOffset; }
    engine::Vec2 fingerOver(int mode, const engine::Sprite* target) const {
        return fingerFor(mode, target->getPosition());
    }

    // Holds the finger at `at`, rubbing to and fro for `rubs` moves.
    void rubAt(engine::Vec2 at, int rubs) {
        for (int i = 0; i < rubs; ++i) game.touchMove(at + engine::Vec2(i % 2 == 0 ? 0.0f : 2.0f, 0));
    }
    // Moves to and fro by a point around `at` until `done`, at most `limit`
    // moves; the moves made.
    template <class Done>
    int rubUntil(engine::Vec2 at, Done done, int limit = 400) {
        int moves = 0;
        for (; moves < limit && !done(); ++moves) game.touchMove(at + engine::Vec2(moves % 2 == 0 ? 0.0f : 2.0f, 0));
        return moves;
    }
    // Rubs until the target is clean, at most `limit` moves; the moves made.
    int rubClean(engine::Vec2 at, const engine::Sprite* target, int limit = 300) {
        return rubUntil(
            at, [target] { return target->getOpacity() == 0; }, limit);
    }
    // Takes the tool at its rest point and rubs each target of its group
    // until it is clean; the finger lifts at the end.
    void useTool(int mode) {
        engine::Vec2 at = row(mode).rest;
        game.touchBegin(at);
        for (const RubClean::Target& t : targets(mode)) {
            at = fingerOver(mode, t.dirt);
            rubClean(at, t.dirt);
        }
        game.touchEnd(at);
    }

    bool loopPlaying(const std::string& sound) const {
        for (const engine::AudioCall& c : game.audio()->callsOf(engine::AudioCall::Op::PlayEffect)) {
            if (c.file == sound && c.loop && game.audio()->isPlaying(c.id)) return true;
        }
        return false;
    }

    bool panelOpen() const { return testing_support::panelOpen(level->panel()); }

    // --- moves from whatever state the scene is in ------------------------
    // Each reads the scene, does one step of the chores and lifts the
    // finger; what it cannot do it reports (stuck) and returns false.

    Self& self() { return static_cast<Self&>(*this); }

    // Fails the test with what the move found; a move then returns false.
    bool stuck(const std::string& what) {
        ADD_FAILURE() << what;
        return false;
    }
    static std::string at(engine::Vec2 p) {
        std::ostringstream out;
        out << "(" << p.x << ", " << p.y << ")";
        return out.str();
    }

    // Steps frame by frame until `ready`, for at most `seconds`; whether it
    // came.
    template <class Ready>
    bool waitFor(Ready ready, float seconds) {
        for (float t = 0; t < seconds; t += testing_support::GameDriver::kFrame) {
            if (ready()) return true;
            game.step();
        }
        return ready();
    }
    template <class Ready>
    bool waitUntil(Ready ready, float seconds, const std::string& what) {
        return waitFor(ready, seconds) || stuck("waited " + std::to_string(seconds) + " s for " + what);
    }

    // Where a finger reaches the node: the middle of the part of its box on
    // the screen, when it is shown.
    static std::optional<engine::Vec2> reach(const engine::Node* node) {
        for (const engine::Node* n = node; n; n = n->getParent())
            if (!n->isVisible()) return std::nullopt;
        engine::Rect box = node->getBoundingBox();
        if (const engine::Node* parent = node->getParent()) {
            const engine::Vec2 lo = parent->convertToWorldSpace(box.origin);
            const engine::Vec2 hi =
                parent->convertToWorldSpace(box.origin + engine::Vec2(box.size.width, box.size.height));
            box = engine::Rect(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
        }
        const engine::Size win = engine::Director::getInstance()->getWinSize();
        const float x0 = std::max(box.getMinX(), 0.0f), x1 = std::min(box.getMaxX(), win.width);
        const float y0 = std::max(box.getMinY(), 0.0f), y1 = std::min(box.getMaxY(), win.height);
        if (x0 > x1 || y0 > y1) return std::nullopt;
        return engine::Vec2((x0 + x1) / 2, (y0 + y1) / 2);
    }
    static bool inReach(const engine::Node* node) { return reach(node).has_value(); }
    // A tap where the finger reaches the node; false, having reported it,
    // when it cannot.
    bool tapOn(const engine::Node* node, const std::string& what) {
        const std::optional<engine::Vec2> on = reach(node);
        if (!on) return stuck(what + " is out of reach at " + at(node->getPosition()));
        game.tap(*on);
        return true;
    }

    // Waits until `node` stands still in reach, at one of `places` where
    // they are given; false, having reported where it is, when it does not.
    bool waitStill(const engine::Node* node, const std::vector<engine::Vec2>& places, const std::string& what,
                   float seconds = 12) {
        engine::Vec2 last = node->getPosition();
        const bool stood = waitFor(
            [&] {
                const engine::Vec2 now = node->getPosition();
                const bool still = now == last;
                last = now;
                return still && inReach(node) &&
                       (places.empty() || std::find(places.begin(), places.end(), now) != places.end());
            },
            seconds);
        return stood || stuck(what + " did not come to stand still in reach: it is at " + at(node->getPosition()));
    }

    // The end: nothing to do once the panel is open; a panel a child folded
    // again is opened by its gear.
    bool finish() {
        if (panelOpen()) return false;
        engine::MenuItemImage* gear = testing_support::panelItem(level->panel(), Setting_panel::kGearTag);
        if (!gear) return stuck("the level is finished, its panel closed and without a gear");
        game.stepSeconds(1);  // the panel's hops
        game.tapNode(gear);
        game.stepSeconds(1);
        return panelOpen() || stuck("the gear did not open the finished level's panel");
    }

    // The intro's skip, while its button rests in place; whether it was
    // tapped.
    bool skipShowingIntro() {
        FactIntro* intro = level->intro();
        if (!intro || intro->handedOver()) return false;
        engine::Sprite* skip = intro->SkipButton();
        if (!skip || skip->getNumberOfRunningActions() > 0) return false;
        tapSkip();
        game.stepSeconds(0.4f + 1.2f);
        return true;
    }

    // The level's litter item n (of the kit's table) has gone into its bin.
    bool binned(int n) const { return DoneTag::Is(level->litter().item(n)); }
    // Bins the first item left, wherever it lies: the move's result, or
    // nothing when every item is in.
    std::optional<bool> binNext() {
        for (int n = 1; n <= level->litter().count(); ++n) {
            if (self().binned(n)) continue;
            engine::Sprite* it = level->litter().item(n);
            const std::string name = "litter item " + std::to_string(n);
            const std::optional<engine::Vec2> on = reach(it);
            if (!on) return stuck(name + " is out of reach at " + at(it->getPosition()));
            const int before = level->binnedCount();
            game.drag(*on, Self::kBin, 6);
            if (level->binnedCount() <= before)
                return stuck(name + " dragged from " + at(it->getPosition()) + " to the bin did not go in");
            return true;
        }
        return std::nullopt;
    }

    // Takes the tool of `mode` once it stands still at its rest (or where
    // it is let go, if that is elsewhere): the point where the finger is down
    // on it, or nothing, having reported why.
    std::optional<engine::Vec2> take(int mode) {
        engine::Sprite* s = level->tool(mode);
        if (!s) {
            stuck("no tool of mode " + std::to_string(mode));
            return std::nullopt;
        }
        const ToolSlideIn::Tool& r = row(mode);
        // Let go, some tools rest elsewhere than where they come in.
        std::vector<engine::Vec2> rests{r.rest};
        if (r.letGoAt) rests.push_back(*r.letGoAt);
        if (!waitStill(s, rests, "the tool of mode " + std::to_string(mode) + ", resting at " + at(r.rest) + ","))
            return std::nullopt;
        const engine::Vec2 on = *reach(s);
        game.touchBegin(on);
        if (level->mode() == mode) return on;
        game.touchEnd(on);
        stuck("the tool of mode " + std::to_string(mode) + " at " + at(s->getPosition()) +
              " did not answer a touch; the mode is " + std::to_string(level->mode()));
        return std::nullopt;
    }

    // The first target of the tool's group with dirt left, rubbed away with
    // the tool; false when none is left.
    bool rubNext(int mode) {
        const RubClean* rub = level->tools().rub(mode);
        if (!rub) return stuck("the tool of mode " + std::to_string(mode) + " has no group");
        for (const RubClean::Target& t : rub->targets()) {
            engine::Sprite* dirt = t.dirt;
            if (dirt->getOpacity() == 0) continue;
            const uint8_t before = dirt->getOpacity();
            if (!take(mode)) return false;
            const engine::Vec2 finger = fingerOver(mode, dirt);
            rubUntil(finger, [&] { return dirt->getOpacity() == 0 || level->mode() != mode; });
            game.touchEnd(finger);
            if (dirt->getOpacity() == before)
                return stuck("the tool of mode " + std::to_string(mode) + " rubbed its target at " +
                             at(dirt->getPosition()) + " from " + at(finger) + " and took nothing off");
            return true;
        }
        return stuck("every target of the tool of mode " + std::to_string(mode) +
                     " is clean and the tool still has its turn");
    }
};
