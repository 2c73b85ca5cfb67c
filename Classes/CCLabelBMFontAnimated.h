#pragma once
#include <functional>
#include <string>

#include "engine/scene/Label.h"

namespace engine {
class Action;
class FiniteTimeAction;
}  // namespace engine

// A label whose letters can be moved, scaled, faded, tinted and spun one by
// one, with a set of ready-made letter animations. Letters are addressed by
// character index; one without ink of its own (a space, a newline) is passed
// over by everything that walks all letters.
class CCLabelBMFontAnimated : public engine::Label {
public:
    using Callback = std::function<void()>;

    // Null when the font cannot be loaded.
    static CCLabelBMFontAnimated* createWithBMFont(const std::string& fontFile, const std::string& text,
                                                   engine::TextHAlignment hAlign = engine::TextHAlignment::LEFT,
                                                   int maxLineWidth = 0, const engine::Vec2& imageOffset = {});
    static CCLabelBMFontAnimated* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                                const engine::Size& dimensions = {},
                                                engine::TextHAlignment hAlign = engine::TextHAlignment::LEFT,
                                                engine::TextVAlignment vAlign = engine::TextVAlignment::TOP);

    int numLetters() const { return getStringLength(); }

    void setCharScale(int index, float scale);
    // Truncated to a whole opacity, within 0 to 255.
    void setCharOpacity(int index, float opacity);
    void setCharRotation(int index, float degrees);
    void setAllCharsScale(float scale);
    void setAllCharsOpacity(float opacity);
    void setAllCharsRotation(float degrees);
    void offsetAllCharsPositionBy(const engine::Vec2& offset);

    // The letter runs the action itself, not a copy.
    void runActionOnSpriteAtIndex(int index, engine::Action* action);
    // Every letter runs its own copy at once. The last letter's copy is
    // followed by onDone and then, when asked, the label leaves its parent.
    void runActionOnAllSprites(engine::FiniteTimeAction* action, bool removeOnCompletion = false, Callback onDone = {});
    void stopActionsOnAllSprites();
    // The letters start one after another, evenly spread over `duration`
    // from the first to the last; onDone and the removal follow the last.
    void runActionOnAllSpritesSequentially(engine::FiniteTimeAction* action, float duration,
                                           bool removeOnCompletion = false, Callback onDone = {});
    // From the last letter to the first; onDone and the removal follow the first.
    void runActionOnAllSpritesSequentiallyReverse(engine::FiniteTimeAction* action, float duration,
                                                  bool removeOnCompletion = false, Callback onDone = {});

    void animateInTypewriter(float duration);
    void animateInSwell(float duration);
    void animateSwell(float duration);
    void animateInFlyInFromLeft(float duration);
    void animateInFlyInFromRight(float duration);
    void animateInFlyInFromTop(float duration);
    void animateInFlyInFromBottom(float duration);
    void animateInDropFromTop(float duration);
    void animateInRevealFromLeft(float duration);
    void animateJump(float duration, float height);
    void animateStretchElastic(float stretchDuration, float releaseDuration, float stretchAmount);
    void animateInSpin(float duration, int spins);
    void animateRainbow(float duration);
    void flyPastAndRemove();
    // The trail is three fainter copies beside the label (in its parent)
    // circling with it and removing themselves afterwards.
    void animateInVortex(float duration, int spins, bool removeOnCompletion = false, bool trail = true);

private:
    template <class F>
    void forEachLetter(F&& f) const;
    int firstInkedLetter() const;
    int lastInkedLetter() const;
    // The letter at the index, logging `message` when it is out of range.
    engine::Sprite* letterAt(int index, const char* message) const;
    void runSpread(engine::FiniteTimeAction* action, float duration, bool reverse, bool removeOnCompletion,
                   const Callback& onDone);
    // The screen's size in the label's own units, so that a letter moved by
    // it leaves the screen whatever the label's scale.
    engine::Size screenInLabelUnits() const;
    // Moved by `offset` first, then back home in a second along the ease.
    void flyInFrom(const engine::Vec2& offset, bool bounce, bool reverse, float duration);
};
