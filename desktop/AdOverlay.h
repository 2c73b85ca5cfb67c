#pragma once
#include "engine/base/Math.h"
#include "engine/base/RefPtr.h"

namespace engine {
class Label;
class Renderer;
}  // namespace engine

namespace desktop {

// The desktop's stand-in for an interstitial ad: a dimmed screen with a
// panel, shown over the game for a few seconds or until the player clicks
// or presses the back key. While it shows, it takes the player's input, as the
// ad's own screen would on a phone. Its time runs in frames, so a replay
// meets it exactly as the recorded run did.
class AdOverlay {
public:
    static constexpr int kShownFrames = 180;

    AdOverlay();
    ~AdOverlay();
    AdOverlay(const AdOverlay&) = delete;
    AdOverlay& operator=(const AdOverlay&) = delete;

    void show();
    void dismiss();
    bool isShown() const { return _framesLeft > 0; }
    // One frame has passed.
    void tick();
    // Paints over whatever the frame holds, in design points of `win`.
    void draw(engine::Renderer& renderer, const engine::Size& win);

private:
    int _framesLeft = 0;
    engine::RefPtr<engine::Label> _label;
};

}  // namespace desktop
