/*
 * Tells facts one after another in a cloud beside a talking figure, then hands control back
 * through a callback. The constructor builds the nodes and starts one timeline per fact, and the
 * last timeline ends in handOver. A tap accepted by Skip reaches handOver through the button's
 * bounce instead. Clear sends the pieces away and is not called from here, so the owner has to
 * call it.
 */
#include "Classes/levels/first_five/FactIntro.h"

#include <algorithm>

#include "Classes/Fit.h"
#include "Classes/levels/first_five/Effects.h"
#include "Classes/levels/first_five/Pictures.h"
#include "Classes/mHelper.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"

using namespace engine;

namespace {
constexpr float kFade = 0.2f;
constexpr float kRoll = 0.4f;
const Color3B kFactColour{196, 28, 0};
constexpr float kFactWidth = 400;
}  // namespace

Sprite* FactIntro::AddDimOverlay(Node* layer) { return Pictures::add(layer, "black_img.png", WindowCentre(), kZ); }

FactIntro::FactIntro(Node* layer, Sprite* overlay, const Values& values, std::function<void()> onEnd)
    : _values(values), _onEnd(std::move(onEnd)), _overlay(overlay) {
    if (_values.facts.empty()) logWarning("FactIntro: no facts to tell; the intro hands over when skipped");

    _boy = mHelper::createAnimation("Cleanup_Boy.json", "Cleanup_Boy.atlas", 1);
    _boy->setPosition(228.5f, -50);
    _boy->setScale(-1, 1);
    _boy->setAnimation(0, "Lipsing", true);
    layer->addChild(_boy, kZ);

    _cloud = Sprite::create("popup_clod.png");
    _cloud->setScale(0);
    _cloud->setPosition(DesignPos(289.88f, 439.85f));
    _cloud->setAnchorPoint({0, 0.1f});
    layer->addChild(_cloud, kZ);

    _skip = Sprite::create("skip.png");
    if (_values.fittedSkipScale)
        _skip->setScale(0.8f * FitX(), 0.8f * FitY());
    else
        _skip->setScale(0.8f);
    _skip->setPosition(DesignPos(1300, 694));
    layer->addChild(_skip, kZ);

    // Until this roll ends the button has a running action, and Skip turns taps down.
    _skip->runAction(Spawn::create(MoveTo::create(kRoll, _values.skipRest), RotateBy::create(kRoll, 360)));
    _cloud->runAction(ScaleTo::create(0.4f, FitX(), FitY()));

    const Size cloud = _cloud->getContentSize();
    for (size_t i = 0; i < _values.facts.size(); ++i) {
        const Fact& fact = _values.facts[i];
        Label* label = Label::createWithTTF(fact.text, "arial.ttf", fact.fontSize, Size(kFactWidth, 0),
                                            TextHAlignment::LEFT, TextVAlignment::TOP);
        label->setColor(kFactColour);
        label->setOpacity(0);
        // Labels are children of the cloud, placed from its unscaled size, so they grow and shrink
        // with it.
        label->setPosition(cloud.width / 2 + fact.offset.x, cloud.height / 2 + fact.offset.y);
        _cloud->addChild(label);
        _labels.push_back(label);

        // All timelines start together, so showAt counts from the start of the intro, not from the
        // end of the fact before.
        std::vector<FiniteTimeAction*> timeline{DelayTime::create(fact.showAt), FadeTo::create(kFade, 255),
                                                DelayTime::create(fact.showFor), FadeTo::create(kFade, 0)};
        if (i + 1 == _values.facts.size()) {
            if (_values.endDelay > 0) timeline.push_back(DelayTime::create(_values.endDelay));
            // The callback holds a bare this, so the FactIntro must outlive the actions on its
            // labels and button.
            timeline.push_back(CallFunc::create([this] { handOver(); }));
        }
        label->runAction(Sequence::create(timeline));
    }
}

FactIntro::Values FactIntro::TwoFacts(const std::string& first, const std::string& second) {
    Values v;
    // The first fact takes 0.5 + 0.2 + 4.9 + 0.2 = 5.8 seconds, just when the second starts to
    // fade in. That one ends at 5.8 + 0.2 + 11.3 + 0.2 = 17.5, and with no end delay the hand-over
    // follows at once.
    v.facts = {{first, 25, {30, 20}, 0.5f, 4.9f}, {second, 20, {30, 10}, 5.8f, 11.3f}};
    v.endDelay = 0;
    return v;
}

bool FactIntro::Skip(const Vec2& point) {
    if (_handedOver) return false;
    // The running-action test also refuses a second tap during the bounce, which would otherwise
    // queue another hand-over.
    if (!_skip->getBoundingBox().containsPoint(point) || _skip->getNumberOfRunningActions() > 0) return false;

    Effects::play("tap.mp3");
    // Only the last fact carries the hand-over; once it is cancelled the
    // bounce below is the one way on.
    if (!_labels.empty() && !_values.skipLeavesLastCall) {
        Label* last = _labels.back();
        last->stopAllActions();
        last->unscheduleAllCallbacks();
        last->unscheduleUpdate();
    }
    _skip->runAction(Sequence::create(ScaleTo::create(0.2f, skipBounceScale(0.6f)),
                                      ScaleTo::create(0.2f, skipBounceScale(1.0f)),
                                      CallFunc::create([this] { handOver(); })));
    return true;
}

float FactIntro::skipBounceScale(float plain) const { return _values.fittedSkipBounce ? plain * FitMean() : plain; }

void FactIntro::handOver() {
    // With skipLeavesLastCall set, the last fact keeps its own hand-over after a skip, and this
    // lets it through, so _onEnd can run twice.
    if (_handedOver && !_values.skipLeavesLastCall) return;
    // Set before the callback, so a Skip made from inside _onEnd is already refused.
    _handedOver = true;
    if (_onEnd) _onEnd();
}

void FactIntro::Clear() {
    _cloud->runAction(ScaleTo::create(0.3f, 0));
    _boy->runAction(Sequence::create(DelayTime::create(0.4f), MoveTo::create(0.5f, DesignPos(-400, -100))));
    // The exits are staggered: the figure waits 0.4 and moves for 0.5, so the overlay starts its
    // fade at 0.9, once the figure has gone.
    _overlay->runAction(Sequence::create(DelayTime::create(0.9f), FadeTo::create(kFade, _values.overlayEnd)));
    // The other facts leave with the cloud; the second (or only) one is
    // also shrunk away at once.
    if (!_labels.empty()) _labels[std::min<size_t>(1, _labels.size() - 1)]->setScale(0);
    _skip->runAction(Spawn::create(MoveTo::create(kRoll, Vec2(_values.skipExitX * FitX(), _skip->getPositionY())),
                                   RotateBy::create(kRoll, 360)));
}
