#pragma once
#include <string>

#include "engine/base/Math.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {

// One bone of a skeleton instance: its local pose (position, clockwise
// rotation in degrees, scale, shear) relative to its parent, and the world
// transform last worked out from it, in the skeleton node's own space.
class Bone {
public:
    Bone(const BoneData& data, const Bone* parent);

    const BoneData& getData() const { return *_data; }
    const std::string& getName() const { return _data->name; }
    const Bone* getParent() const { return _parent; }

    float getX() const { return _x; }
    float getY() const { return _y; }
    float getRotation() const { return _rotation; }
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    float getShearX() const { return _shearX; }
    float getShearY() const { return _shearY; }
    void setPosition(float x, float y) {
        _x = x;
        _y = y;
    }
    void setRotation(float degrees) { _rotation = degrees; }
    void setScale(float sx, float sy) {
        _scaleX = sx;
        _scaleY = sy;
    }
    void setShear(float sx, float sy) {
        _shearX = sx;
        _shearY = sy;
    }

    void setToSetupPose();
    // The parent's world transform must be up to date.
    void updateWorldTransform();

    const AffineTransform& getWorldTransform() const { return _world; }
    Vec2 getWorldPosition() const { return {_world.tx, _world.ty}; }
    // Direction of the bone's x axis in the node's space, clockwise degrees.
    float getWorldRotation() const;

private:
    const BoneData* _data;
    const Bone* _parent;
    float _x = 0, _y = 0, _rotation = 0, _scaleX = 1, _scaleY = 1, _shearX = 0, _shearY = 0;
    AffineTransform _world;
};

}  // namespace engine
