/*
 * Builds frame lists and plays them on a node that can change its picture. Animate takes its
 * length from the Animation when it is created; while it runs, update() maps progress to a frame
 * index and sets the texture only when the index changes. startWithTarget() remembers the picture
 * the node had, and stop() puts it back if the animation asks for that.
 */
#include "engine/action/Animation.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "engine/render/TextureCache.h"
#include "engine/scene/ActionTargets.h"
#include "engine/scene/Node.h"

namespace engine {

Animation* Animation::create() {
    auto* a = new (std::nothrow) Animation();
    if (a) a->autorelease();
    return a;
}

Animation* Animation::createWithFiles(const std::vector<std::string>& files, float delayPerFrame, unsigned loops) {
    Animation* a = create();
    if (!a) return nullptr;
    for (const std::string& f : files) a->addFrameWithFile(f);
    a->setDelayPerUnit(delayPerFrame);
    a->setLoops(loops);
    return a;
}

void Animation::addFrameWithFile(const std::string& file) { addFrame(TextureCache::getInstance()->addImage(file)); }

void Animation::addFrame(Texture2D* texture) {
    // A null texture is left out, so the list holds only usable frames and the duration does not
    // count the gap.
    if (texture) _frames.emplace_back(texture);
}

Animation* Animation::clone() const {
    Animation* a = create();
    if (!a) return nullptr;
    a->_frames = _frames;
    a->_delay = _delay;
    a->_loops = _loops;
    a->_restore = _restore;
    return a;
}

Animate* Animate::create(Animation* animation) {
    if (!animation) return nullptr;
    auto* a = new (std::nothrow) Animate();
    if (!a) return nullptr;
    a->_animation = animation;
    // The length is fixed here: changing the delay or loops on the animation afterwards does not
    // change it.
    a->initWithDuration(animation->getDuration());
    a->autorelease();
    return a;
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No frame has index -1, so the first update always sets a picture.
    _shown = -1;
    auto* frames = dynamic_cast<FrameTarget*>(target);
    if (!frames && target) logActionProblemOnce("Animate run on a node whose picture cannot change; ignored");
    _original = frames ? frames->getFrameTexture() : nullptr;
}

void Animate::update(float t) {
    auto* frames = dynamic_cast<FrameTarget*>(_target);
    const auto& list = _animation->getFrames();
    // Without frames or loops there is nothing to show, and the fmod below would have no valid
    // count or pass to work with.
    if (!frames || list.empty() || _animation->getLoops() == 0) return;
    const size_t count = list.size();
    const double total = static_cast<double>(count) * _animation->getLoops();
    // Frame k shows from k/total of the way; the end shows the last frame.
    const double k = std::floor(std::clamp(static_cast<double>(t), 0.0, 1.0) * total);
    // With 3 frames and 2 loops total is 6. At t = 0.5 k is 3, which wraps to index 0, the start
    // of the second pass. At t = 1 k is 6, which would wrap to 0 as well, so the end is set to the
    // last frame, index 2.
    const size_t index = k >= total ? count - 1 : static_cast<size_t>(std::fmod(k, static_cast<double>(count)));
    if (static_cast<long>(index) == _shown) return;
    _shown = static_cast<long>(index);
    frames->setFrameTexture(list[index].get());
}

void Animate::stop() {
    if (_animation->getRestoreOriginalFrame() && _original)
        if (auto* frames = dynamic_cast<FrameTarget*>(_target)) frames->setFrameTexture(_original.get());
    _original = nullptr;
    // Comes last because it clears _target, which the restore above still needs.
    ActionInterval::stop();
}

// The copy gets its own Animation, so changing its frames or delay leaves this one alone.
Animate* Animate::clone() const { return create(_animation->clone()); }

Animate* Animate::reverse() const {
    Animation* r = Animation::create();
    if (!r) return nullptr;
    const auto& frames = _animation->getFrames();
    // Only the order of the frames is turned round; the textures themselves are shared.
    for (auto it = frames.rbegin(); it != frames.rend(); ++it) r->addFrame(it->get());
    r->setDelayPerUnit(_animation->getDelayPerUnit());
    r->setLoops(_animation->getLoops());
    r->setRestoreOriginalFrame(_animation->getRestoreOriginalFrame());
    return create(r);
}

}  // namespace engine
