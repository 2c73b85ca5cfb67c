#pragma once
#include <memory>
#include <string>

#include "engine/scene/Node.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {

// A node that draws a skeleton instance: each slot's region attachment, back
// to front, as a textured quad tinted by the slot's colour and the node's
// colour and opacity. The skeleton lives in the node's own space, so
// position, scale (negative to mirror), rotation and actions work as on any
// node. Made on files that are missing or broken, it is inert: it draws
// nothing and its bounds are empty.
class SkeletonRenderer : public Node {
public:
    // Parses the files; the node keeps the data (and with it the atlas and
    // its textures) for as long as it lives.
    static SkeletonRenderer* createWithFile(const std::string& jsonFile, const std::string& atlasFile,
                                            float scale = 1.0f);
    // Shares data parsed before; a null one gives an inert node.
    static SkeletonRenderer* createWithData(SkeletonData* data);

    // Null when inert.
    SkeletonData* getSkeletonData() const { return _data.get(); }
    Skeleton* getSkeleton() const { return _skeleton.get(); }
    bool isInert() const { return !_skeleton; }

    Bone* findBone(const std::string& name) const;
    Slot* findSlot(const std::string& name) const;
    void setToSetupPose();
    // After changing bones by hand.
    void updateWorldTransform();

    // The rectangle around the attachments shown, from the last pose, in the
    // node's own space (a touch converted into this node's space can be
    // tested against it). Empty when nothing is shown.
    Rect getLocalBounds() const;
    // The local bounds through the node's transform, in the parent's space.
    Rect getBoundingBox() const override;

    void draw(Renderer* renderer, const AffineTransform& transform) override;
    // The attachments of the pose that draw shows.
    bool getDrawnRect(Rect& local) const override {
        local = getLocalBounds();
        return true;
    }

protected:
    bool initWithFile(const std::string& jsonFile, const std::string& atlasFile, float scale);
    bool initWithData(SkeletonData* data);

    RefPtr<SkeletonData> _data;
    std::unique_ptr<Skeleton> _skeleton;
};

}  // namespace engine
