#include "tests/support/RandomPlay.h"

#include <vector>

#include "engine/app/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/GameDriver.h"

using namespace engine;

namespace testing_support {

namespace {

bool shown(const Node* node) {
    for (const Node* n = node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

}  // namespace

RandomPlay::RandomPlay(GameDriver& game, uint64_t seed) : _game(game), _random(seed) {}

int RandomPlay::between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(_random); }

bool RandomPlay::chance(double p) { return std::bernoulli_distribution(p)(_random); }

Vec2 RandomPlay::somePoint() {
    const Size screen = Director::getInstance()->getWinSize();
    auto anywhere = [&] {
        return Vec2(std::uniform_real_distribution<float>(0, screen.width)(_random),
                    std::uniform_real_distribution<float>(0, screen.height)(_random));
    };
    if (chance(0.5) || !_game.runningScene()) return anywhere();
    // What moves draws a child's finger: pulsing thumbs, arrows, buttons.
    std::vector<Vec2> still, moving;
    _game.runningScene()->forEachDescendant([&](Node* n) {
        auto* sprite = dynamic_cast<Sprite*>(n);
        if (!sprite || !shown(sprite)) return;
        const Vec2 c = GameDriver::centreOf(sprite);
        if (c.x < 0 || c.x > screen.width || c.y < 0 || c.y > screen.height) return;
        (sprite->getNumberOfRunningActions() > 0 ? moving : still).push_back(c);
    });
    const std::vector<Vec2>& targets = !moving.empty() && (still.empty() || chance(0.6)) ? moving : still;
    if (targets.empty()) return anywhere();
    const Vec2 near(static_cast<float>(between(-12, 12)), static_cast<float>(between(-12, 12)));
    return targets[static_cast<size_t>(between(0, static_cast<int>(targets.size()) - 1))] + near;
}

// Watches the hint hand for up to two seconds and does what it shows: a
// drag along the path it glides, or a tap where it pulses, just above it.
void RandomPlay::followHint() {
    std::vector<Vec2> seen;
    for (int i = 0; i < 120 && seen.size() < 60; ++i) {
        Sprite* hand = _game.findSprite(kHintPicture);
        if (hand && shown(hand)) seen.push_back(GameDriver::centreOf(hand));
        _game.step();
    }
    if (seen.empty()) return;
    // The glide starts again from its beginning: the widest jump between two
    // looks marks where one pass ends and the next begins.
    size_t start = 0;
    float widest = 0;
    for (size_t i = 1; i < seen.size(); ++i)
        if (seen[i].distance(seen[i - 1]) > widest) {
            widest = seen[i].distance(seen[i - 1]);
            start = i;
        }
    Vec2 from = seen[start], to = start > 0 ? seen[start - 1] : seen.back();
    if (from.distance(to) < 20) {
        const Vec2 above = seen.back() + Vec2(0, 40);
        _game.tap(above);
        return;
    }
    _game.drag(from, to, between(10, 40));
}

void RandomPlay::away(int frames) {
    _game.enterBackground();
    _game.step(frames);
    _game.enterForeground();
}

void RandomPlay::drag() {
    const Vec2 from = somePoint(), to = somePoint();
    const int moves = between(2, 40);
    const int awayAt = chance(0.15) ? between(1, moves) : -1;
    _game.touchBegin(from);
    for (int i = 1; i <= moves; ++i) {
        const Vec2 at = Vec2::lerp(from, to, static_cast<float>(i) / static_cast<float>(moves));
        if (i == awayAt) {
            away(between(1, 20));
            if (chance(0.5)) {
                _game.touchCancel(at);
                return;
            }
        }
        _game.touchMove(at);
    }
    _game.touchEnd(to);
}

// A finger that stays down: still, or rubbing to and fro around its point.
void RandomPlay::hold() {
    const Vec2 at = somePoint();
    const bool rub = chance(0.6);
    const int frames = between(10, 150);
    _game.touchBegin(at);
    for (int i = 0; i < frames; ++i) {
        if (rub) {
            const float phase = static_cast<float>(i % 20) / 20.0f;
            _game.touchMove(at + Vec2(40.0f * (phase < 0.5f ? phase : 1 - phase) - 10.0f, 0));
        } else {
            _game.step();
        }
    }
    _game.touchEnd(at);
}

RandomPlay::Gesture RandomPlay::next() {
    const int roll = between(0, 99);
    if (roll < 30) {
        const Vec2 at = somePoint();
        _game.touchBegin(at);
        _game.step(between(0, 3));
        _game.touchEnd(at);
        return Gesture::Tap;
    }
    if (roll < 60) {
        drag();
        return Gesture::Drag;
    }
    if (roll < 70) {
        hold();
        return Gesture::Hold;
    }
    if (roll < 82) {
        followHint();
        return Gesture::Hint;
    }
    if (roll < 84) {
        _game.pressBack();
        _game.step();  // the frame in which the scene it asks for takes over
        return Gesture::Back;
    }
    if (roll < 88) {
        away(between(1, 90));
        return Gesture::Away;
    }
    _game.step(between(1, 150));
    return Gesture::Wait;
}

}  // namespace testing_support
