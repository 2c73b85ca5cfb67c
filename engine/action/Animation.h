#pragma once
#include <string>
#include <vector>

#include "engine/action/Action.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"

namespace engine {

// Frames for a frame animation: pictures loaded by name through the texture
// cache (a missing one stands in as a placeholder), a delay per frame, and how
// many times the frames play. Shared by every Animate made from it.
class Animation : public Ref {
public:
    static Animation* create();
    static Animation* createWithFiles(const std::vector<std::string>& files, float delayPerFrame, unsigned loops = 1);

    void addFrameWithFile(const std::string& file);
    void addFrame(Texture2D* texture);
    const std::vector<RefPtr<Texture2D>>& getFrames() const { return _frames; }

    void setDelayPerUnit(float seconds) { _delay = seconds > 0 ? seconds : 0; }
    float getDelayPerUnit() const { return _delay; }
    void setLoops(unsigned loops) { _loops = loops; }
    unsigned getLoops() const { return _loops; }
    // Off by default: the node keeps the last frame shown.
    void setRestoreOriginalFrame(bool restore) { _restore = restore; }
    bool getRestoreOriginalFrame() const { return _restore; }

    float getDuration() const { return _delay * static_cast<float>(_frames.size()) * static_cast<float>(_loops); }

    Animation* clone() const;

private:
    std::vector<RefPtr<Texture2D>> _frames;
    float _delay = 0;
    unsigned _loops = 1;
    bool _restore = false;
};

// Plays an Animation on a FrameTarget (a sprite). With no delay it ends at
// once on the last frame.
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Animate* clone() const override;
    Animate* reverse() const override;

    Animation* getAnimation() const { return _animation.get(); }

private:
    RefPtr<Animation> _animation;
    RefPtr<Texture2D> _original;
    long _shown = -1;
};

}  // namespace engine
