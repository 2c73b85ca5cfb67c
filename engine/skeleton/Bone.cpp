#include "engine/skeleton/Bone.h"

namespace engine {

Bone::Bone(const BoneData& data, const Bone* parent) : _data(&data), _parent(parent) { setToSetupPose(); }

void Bone::setToSetupPose() {
    _x = _data->x;
    _y = _data->y;
    _rotation = _data->rotation;
    _scaleX = _data->scaleX;
    _scaleY = _data->scaleY;
    _shearX = _data->shearX;
    _shearY = _data->shearY;
}

void Bone::updateWorldTransform() {
    // The bone's axes, as counter-clockwise angles for the trigonometry: x
    // turned by rotation plus shear x, y a quarter turn on plus shear y.
    const float ax = -degToRad(_rotation + _shearX);
    const float ay = degToRad(90.0f) - degToRad(_rotation + _shearY);
    const AffineTransform local{
        std::cos(ax) * _scaleX, std::sin(ax) * _scaleX, std::cos(ay) * _scaleY, std::sin(ay) * _scaleY, _x, _y};
    _world = _parent ? _parent->_world * local : local;
}

float Bone::getWorldRotation() const { return -radToDeg(std::atan2(_world.b, _world.a)); }

}  // namespace engine
