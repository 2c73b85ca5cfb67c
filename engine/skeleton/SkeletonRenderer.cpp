/*
 * Builds a scene node around shared skeleton data and draws its current pose. Both factories end
 * in initWithData, which keeps the data and builds a skeleton of its own from it; without data the
 * skeleton pointer stays null, and the other methods test that pointer before using it. Drawing
 * reads the bones' world transforms as they stand, so bones changed by hand need
 * updateWorldTransform first.
 */
#include "engine/skeleton/SkeletonRenderer.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {
// Clamped before the cast so the result fits a byte, and rounded to the nearest step: 0.5 gives
// 127.5, stored as 128.
uint8_t toByte(float v) { return static_cast<uint8_t>(std::lround(clampf(v, 0, 1) * 255.0f)); }
}  // namespace

SkeletonRenderer* SkeletonRenderer::createWithFile(const std::string& jsonFile, const std::string& atlasFile,
                                                   float scale) {
    return createAutoreleasedWith<SkeletonRenderer>(
        [&](SkeletonRenderer& node) { return node.initWithFile(jsonFile, atlasFile, scale); });
}

SkeletonRenderer* SkeletonRenderer::createWithData(SkeletonData* data) {
    return createAutoreleasedWith<SkeletonRenderer>([&](SkeletonRenderer& node) { return node.initWithData(data); });
}

bool SkeletonRenderer::initWithFile(const std::string& jsonFile, const std::string& atlasFile, float scale) {
    SkeletonData* data = SkeletonData::createWithFiles(jsonFile, atlasFile, scale);
    if (!data) return Node::init();  // inert; the reason is logged
    return initWithData(data);
}

bool SkeletonRenderer::initWithData(SkeletonData* data) {
    if (!Node::init()) return false;
    if (!data) {
        // Shared by all nodes, so the warning is logged once per run and not for each inert node.
        static bool reported = false;
        if (!reported) logWarning("Skeleton: a node made without skeleton data draws nothing");
        reported = true;
        return true;
    }
    // Held, not borrowed: whoever parsed the data may let go of it first.
    _data = data;
    // A slot keeps the address of its SlotData, so the data must outlive the skeleton. Members are
    // destroyed in reverse order of declaration, which lets the skeleton go before _data releases
    // its hold.
    _skeleton = std::make_unique<Skeleton>(*data);
    return true;
}

Bone* SkeletonRenderer::findBone(const std::string& name) const {
    return _skeleton ? _skeleton->findBone(name) : nullptr;
}

Slot* SkeletonRenderer::findSlot(const std::string& name) const {
    return _skeleton ? _skeleton->findSlot(name) : nullptr;
}

void SkeletonRenderer::setToSetupPose() {
    if (!_skeleton) return;
    _skeleton->setToSetupPose();
    // Resetting the pose is followed by this so that draw reads bone transforms that match it.
    _skeleton->updateWorldTransform();
}

void SkeletonRenderer::updateWorldTransform() {
    if (_skeleton) _skeleton->updateWorldTransform();
}

Rect SkeletonRenderer::getLocalBounds() const { return _skeleton ? _skeleton->getBounds() : Rect{}; }

Rect SkeletonRenderer::getBoundingBox() const { return getNodeToParentTransform().apply(getLocalBounds()); }

void SkeletonRenderer::draw(Renderer* renderer, const AffineTransform& transform) {
    if (!_skeleton || !renderer) return;
    const Color3B& tint = getDisplayedColor();
    const float opacity = getDisplayedOpacity() / 255.0f;
    for (const Slot& slot : _skeleton->getSlots()) {
        const RegionAttachment* a = slot.getAttachment();
        if (!a) continue;
        const Color4F& c = slot.getColor();
        // Slot alpha 0.5 under node opacity 128 gives about 0.251, byte 64; a white slot with a
        // white tint then has 64 in every channel.
        const float alpha = clampf(c.a, 0, 1) * opacity;
        const uint8_t alphaByte = toByte(alpha);
        if (alphaByte == 0) continue;
        // Premultiplied, as the textures are.
        const Color4B color{toByte(c.r * tint.r / 255.0f * alpha), toByte(c.g * tint.g / 255.0f * alpha),
                            toByte(c.b * tint.b / 255.0f * alpha), alphaByte};
        // Corners come out in the node's own space, already moved by the bone; the node's
        // transform is applied to each one below.
        const RegionAttachment::Quad corners = a->corners(slot.getBone().getWorldTransform());
        Vertex quad[4];
        for (size_t i = 0; i < 4; ++i) quad[i] = {transform.apply(corners[i]), color, a->texCoords()[i]};
        DrawState state;
        state.texture = a->getRegion() ? a->getRegion()->page->texture.get() : nullptr;
        renderer->drawQuad(state, quad);
    }
}

}  // namespace engine
