#include "Classes/CCLabelBMFontAnimated.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

constexpr float kFlyInTime = 1.0f;
constexpr float kSwellStepTime = 0.2f;
constexpr float kRainbowStepTime = 0.2f;
constexpr float kJumpTime = 0.5f;
constexpr float kElasticPeriod = 0.3f;
constexpr float kFlyPastSpread = 0.7f;
constexpr int kTrailCopies = 3;
constexpr uint8_t kTrailOpacity = 100;

uint8_t wholeOpacity(float opacity) { return static_cast<uint8_t>(std::clamp(opacity, 0.0f, 255.0f)); }

FiniteTimeAction* swell() {
    return Sequence::create(ScaleTo::create(kSwellStepTime, 1.5f), ScaleTo::create(kSwellStepTime, 1.0f));
}

// What ends the animation: the caller's call, then the label leaving its
// parent. It runs on a letter, so the label is that letter's parent; it is
// held while the call runs in case the call drops it.
FiniteTimeAction* finishing(bool removeOnCompletion, const CCLabelBMFontAnimated::Callback& onDone) {
    if (!removeOnCompletion && !onDone) return nullptr;
    return CallFuncN::create([removeOnCompletion, onDone](Node* letter) {
        RefPtr<Node> label(letter->getParent());
        if (onDone) onDone();
        if (removeOnCompletion && label) label->removeFromParent();
    });
}

// A quarter of a vortex loop: the diagonal `move` along with a swing out
// and back across it, away from the centre, so that the letter rounds the
// corner instead of cutting it.
FiniteTimeAction* vortexQuarter(const Vec2& move, float swing, float time) {
    const Vec2 out{move.y > 0 ? -swing : swing, move.x > 0 ? swing : -swing};
    return Spawn::create(MoveBy::create(time, move),
                         Sequence::create(EaseSineOut::create(MoveBy::create(time / 2, out)),
                                          EaseSineIn::create(MoveBy::create(time / 2, -out))));
}

}  // namespace

CCLabelBMFontAnimated* CCLabelBMFontAnimated::createWithBMFont(const std::string& fontFile, const std::string& text,
                                                               TextHAlignment hAlign, int maxLineWidth,
                                                               const Vec2& imageOffset) {
    return createAutoreleasedWith<CCLabelBMFontAnimated>([&](CCLabelBMFontAnimated& label) {
        return label.initWithBMFont(fontFile, text, hAlign, maxLineWidth, imageOffset) && label.hasFont();
    });
}

CCLabelBMFontAnimated* CCLabelBMFontAnimated::createWithTTF(const std::string& text, const std::string& fontFile,
                                                            float fontSize, const Size& dimensions,
                                                            TextHAlignment hAlign, TextVAlignment vAlign) {
    return createAutoreleasedWith<CCLabelBMFontAnimated>([&](CCLabelBMFontAnimated& label) {
        return label.initWithTTF(text, fontFile, fontSize, dimensions, hAlign, vAlign) && label.hasFont();
    });
}

template <class F>
void CCLabelBMFontAnimated::forEachLetter(F&& f) const {
    for (int i = 0; i < numLetters(); ++i)
        if (Sprite* letter = getLetter(i)) f(letter, i);
}

int CCLabelBMFontAnimated::firstInkedLetter() const {
    for (int i = 0; i < numLetters(); ++i)
        if (getLetter(i)) return i;
    return -1;
}

int CCLabelBMFontAnimated::lastInkedLetter() const {
    for (int i = numLetters() - 1; i >= 0; --i)
        if (getLetter(i)) return i;
    return -1;
}

Sprite* CCLabelBMFontAnimated::letterAt(int index, const char* message) const {
    if (index < 0 || index >= numLetters()) {
        logWarning("%s", message);
        return nullptr;
    }
    return getLetter(index);
}

void CCLabelBMFontAnimated::setCharScale(int index, float scale) {
    if (Sprite* letter =
            letterAt(index, "CCLabelBMFontAnimated - Could not set character sprite scale, index out of bounds"))
        letter->setScale(scale);
}

void CCLabelBMFontAnimated::setCharOpacity(int index, float opacity) {
    if (Sprite* letter =
            letterAt(index, "CCLabelBMFontAnimated - Could not set character sprite opacity, index out of bounds"))
        letter->setOpacity(wholeOpacity(opacity));
}

void CCLabelBMFontAnimated::setCharRotation(int index, float degrees) {
    if (Sprite* letter =
            letterAt(index, "CCLabelBMFontAnimated - Could not set character sprite rotation, index out of bounds"))
        letter->setRotation(degrees);
}

void CCLabelBMFontAnimated::setAllCharsScale(float scale) {
    forEachLetter([scale](Sprite* letter, int) { letter->setScale(scale); });
}

void CCLabelBMFontAnimated::setAllCharsOpacity(float opacity) {
    forEachLetter([o = wholeOpacity(opacity)](Sprite* letter, int) { letter->setOpacity(o); });
}

void CCLabelBMFontAnimated::setAllCharsRotation(float degrees) {
    forEachLetter([degrees](Sprite* letter, int) { letter->setRotation(degrees); });
}

void CCLabelBMFontAnimated::offsetAllCharsPositionBy(const Vec2& offset) {
    forEachLetter([&offset](Sprite* letter, int) { letter->setPosition(letter->getPosition() + offset); });
}

void CCLabelBMFontAnimated::runActionOnSpriteAtIndex(int index, Action* action) {
    if (Sprite* letter = letterAt(index, "CCLabelBMFontAnimated::runActionOnSpriteAtIndex - index out of bounds"))
        letter->runAction(action);
}

void CCLabelBMFontAnimated::runActionOnAllSprites(FiniteTimeAction* action, bool removeOnCompletion, Callback onDone) {
    if (!action) return;
    const int last = lastInkedLetter();
    forEachLetter([&](Sprite* letter, int i) {
        FiniteTimeAction* own = action->clone();
        FiniteTimeAction* finish = i == last ? finishing(removeOnCompletion, onDone) : nullptr;
        letter->runAction(finish ? Sequence::create(own, finish) : own);
    });
}

void CCLabelBMFontAnimated::stopActionsOnAllSprites() {
    forEachLetter([](Sprite* letter, int) { letter->stopAllActions(); });
}

void CCLabelBMFontAnimated::runActionOnAllSpritesSequentially(FiniteTimeAction* action, float duration,
                                                              bool removeOnCompletion, Callback onDone) {
    if (numLetters() < 2) {
        logWarning(
            "CCLabelBMFontAnimated - runActionOnAllSpritesSequentially() requires at least 2 children to operate");
        return;
    }
    runSpread(action, duration, false, removeOnCompletion, onDone);
}

void CCLabelBMFontAnimated::runActionOnAllSpritesSequentiallyReverse(FiniteTimeAction* action, float duration,
                                                                     bool removeOnCompletion, Callback onDone) {
    if (numLetters() < 2) {
        logWarning(
            "CCLabelBMFontAnimated - runActionOnAllSpritesSequentiallyReverse() requires at least 2 children to "
            "operate");
        return;
    }
    runSpread(action, duration, true, removeOnCompletion, onDone);
}

void CCLabelBMFontAnimated::runSpread(FiniteTimeAction* action, float duration, bool reverse, bool removeOnCompletion,
                                      const Callback& onDone) {
    if (!action) return;
    const int count = numLetters();
    const float gap = duration / static_cast<float>(count - 1);
    // The letter that starts last carries the end.
    const int closing = reverse ? firstInkedLetter() : lastInkedLetter();
    forEachLetter([&](Sprite* letter, int i) {
        const int turn = reverse ? count - 1 - i : i;
        std::vector<FiniteTimeAction*> steps{DelayTime::create(gap * static_cast<float>(turn)), action->clone()};
        if (i == closing)
            if (FiniteTimeAction* finish = finishing(removeOnCompletion, onDone)) steps.push_back(finish);
        letter->runAction(Sequence::create(steps));
    });
}

Size CCLabelBMFontAnimated::screenInLabelUnits() const {
    const Size screen = Director::getInstance()->getVisibleSize();
    // A label shrunk to nothing would send its letters to infinity and
    // never bring them back; move them by the plain screen instead.
    const float s = getScale();
    return s == 0 ? screen : Size{screen.width / s, screen.height / s};
}

void CCLabelBMFontAnimated::flyInFrom(const Vec2& offset, bool bounce, bool reverse, float duration) {
    offsetAllCharsPositionBy(offset);
    ActionInterval* home = MoveBy::create(kFlyInTime, -offset);
    FiniteTimeAction* eased =
        bounce ? static_cast<FiniteTimeAction*>(EaseBounceOut::create(home)) : EaseExponentialOut::create(home);
    if (reverse)
        runActionOnAllSpritesSequentiallyReverse(eased, duration);
    else
        runActionOnAllSpritesSequentially(eased, duration);
}

void CCLabelBMFontAnimated::animateInTypewriter(float duration) {
    setAllCharsScale(0);
    runActionOnAllSpritesSequentially(ScaleTo::create(0, 1), duration);
}

void CCLabelBMFontAnimated::animateInSwell(float duration) {
    setAllCharsScale(0);
    runActionOnAllSpritesSequentially(swell(), duration);
}

void CCLabelBMFontAnimated::animateSwell(float duration) { runActionOnAllSpritesSequentially(swell(), duration); }

void CCLabelBMFontAnimated::animateInFlyInFromLeft(float duration) {
    flyInFrom({-screenInLabelUnits().width, 0}, false, false, duration);
}

void CCLabelBMFontAnimated::animateInFlyInFromRight(float duration) {
    flyInFrom({screenInLabelUnits().width, 0}, false, true, duration);
}

void CCLabelBMFontAnimated::animateInFlyInFromTop(float duration) {
    flyInFrom({0, screenInLabelUnits().height}, false, false, duration);
}

void CCLabelBMFontAnimated::animateInFlyInFromBottom(float duration) {
    flyInFrom({0, -screenInLabelUnits().height}, false, false, duration);
}

void CCLabelBMFontAnimated::animateInDropFromTop(float duration) {
    flyInFrom({0, screenInLabelUnits().height}, true, false, duration);
}

void CCLabelBMFontAnimated::animateInRevealFromLeft(float duration) {
    setAllCharsOpacity(0);
    const int first = firstInkedLetter();
    if (first < 0) return;
    Sprite* lead = getLetter(first);
    lead->setOpacity(255);
    // The others slide out from under the first letter, so it stays on top
    // until they are out.
    const int z = lead->getLocalZOrder();
    lead->setLocalZOrder(z + 10);
    lead->runAction(
        Sequence::create(DelayTime::create(duration), CallFuncN::create([z](Node* n) { n->setLocalZOrder(z); })));
    const float startX = lead->getPositionX();
    forEachLetter([&](Sprite* letter, int i) {
        if (i == first) return;
        const Vec2 home = letter->getPosition();
        letter->setPositionX(startX);
        letter->runAction(Spawn::create(EaseExponentialOut::create(MoveTo::create(duration, home)),
                                        EaseExponentialOut::create(FadeIn::create(duration))));
    });
}

void CCLabelBMFontAnimated::animateJump(float duration, float height) {
    const int count = numLetters();
    // A single letter has nobody to wait for.
    const float gap = count > 1 ? duration / static_cast<float>(count - 1) : 0;
    forEachLetter([&](Sprite* letter, int i) {
        letter->runAction(Sequence::create(DelayTime::create(gap * static_cast<float>(i)),
                                           JumpBy::create(kJumpTime, Vec2{}, height, 1)));
    });
}

void CCLabelBMFontAnimated::animateStretchElastic(float stretchDuration, float releaseDuration, float stretchAmount) {
    const float quarterWidth = getContentSize().width / 4;
    forEachLetter([&](Sprite* letter, int) {
        const Vec2 home = letter->getPosition();
        const Vec2 stretched{(home.x - quarterWidth) * stretchAmount, home.y};
        letter->runAction(
            Sequence::create(MoveTo::create(stretchDuration, stretched),
                             EaseElasticOut::create(MoveTo::create(releaseDuration, home), kElasticPeriod)));
    });
}

void CCLabelBMFontAnimated::animateInSpin(float duration, int spins) {
    setAllCharsOpacity(0);
    const float centreX = getContentSize().width / 2;
    const float turn = 360.0f * static_cast<float>(spins);
    forEachLetter([&](Sprite* letter, int) {
        const Vec2 home = letter->getPosition();
        letter->setPositionX(centreX);
        letter->runAction(Spawn::create(EaseExponentialOut::create(MoveTo::create(duration, home)),
                                        EaseSineOut::create(RotateBy::create(duration, -turn)),
                                        FadeIn::create(duration)));
    });
    runAction(EaseSineOut::create(RotateBy::create(duration, turn)));
}

void CCLabelBMFontAnimated::animateRainbow(float duration) {
    static const Color3B kColours[] = {{255, 0, 0}, {255, 153, 51}, {255, 255, 0},  {0, 255, 0},
                                       {0, 0, 255}, {102, 0, 204},  {255, 51, 255}, {255, 255, 255}};
    std::vector<FiniteTimeAction*> tints;
    for (const Color3B& c : kColours) tints.push_back(TintTo::create(kRainbowStepTime, c));
    runActionOnAllSpritesSequentially(Sequence::create(tints), duration);
}

void CCLabelBMFontAnimated::flyPastAndRemove() {
    const float across = screenInLabelUnits().width;
    const float drift = 0.05f * across;
    offsetAllCharsPositionBy({-across, 0});
    auto dash = [&] { return EaseExponentialInOut::create(MoveBy::create(0.5f, {across - drift / 2, 0})); };
    FiniteTimeAction* pass =
        Sequence::create(dash(),
                         Spawn::create(MoveBy::create(0.9f, {drift, 0}),
                                       Sequence::create(ScaleTo::create(0.45f, 1.5f), ScaleTo::create(0.45f, 1.0f))),
                         dash());
    runActionOnAllSpritesSequentiallyReverse(pass, kFlyPastSpread, true);
}

void CCLabelBMFontAnimated::animateInVortex(float duration, int spins, bool removeOnCompletion, bool trail) {
    runAction(FadeIn::create(duration / 4));

    Node* parent = getParent();
    if (trail && parent && isBitmapFont()) {
        for (int k = 1; k <= kTrailCopies; ++k) {
            CCLabelBMFontAnimated* copy = createWithBMFont(getFontFile(), getString(), getHorizontalAlignment(),
                                                           static_cast<int>(getMaxLineWidth()), getImageOffset());
            if (!copy) continue;
            copy->setPosition(getPosition());
            copy->setOpacity(static_cast<uint8_t>(kTrailOpacity / k));
            parent->addChild(copy, getLocalZOrder());
            copy->animateInVortex(duration, spins, true, false);
        }
    }

    const float centreX = getContentSize().width / 2;
    forEachLetter([&](Sprite* letter, int i) {
        int loops = spins - 1;
        if (i % 2 == 1) loops = i % 3 == 0 ? spins + 1 : spins;
        const uint32_t draw = Random::next() >> 1;  // 0 to 2^31 - 1
        if (loops <= 0) return;

        const float x = letter->getPositionX();
        const float r = std::fabs(centreX - x);
        const float swing = r - r / std::sqrt(2.0f);
        const float jitter = static_cast<float>(draw % 10) / 10.0f;
        const float quarter = (jitter + duration) / static_cast<float>(loops) * 0.25f;
        const bool rightOfCentre = x > centreX;
        const Vec2 order[4] = {rightOfCentre ? Vec2{-r, -r} : Vec2{r, r}, rightOfCentre ? Vec2{-r, r} : Vec2{r, -r},
                               rightOfCentre ? Vec2{r, r} : Vec2{-r, -r}, rightOfCentre ? Vec2{r, -r} : Vec2{-r, r}};
        FiniteTimeAction* loop =
            Sequence::create(vortexQuarter(order[0], swing, quarter), vortexQuarter(order[1], swing, quarter),
                             vortexQuarter(order[2], swing, quarter), vortexQuarter(order[3], swing, quarter));
        letter->runAction(EaseSineOut::create(Repeat::create(loop, static_cast<unsigned>(loops))));
    });

    if (removeOnCompletion) runAction(Sequence::create(DelayTime::create(3 * duration), RemoveSelf::create()));
}
