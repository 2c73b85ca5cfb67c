#pragma once

namespace engine {

class Texture2D;

// What some actions need from a node beyond the plain Node interface. The
// drawable nodes implement them; an action run on a node without the
// interface it needs logs once and leaves the node alone.

// A node showing a fill percentage (the progress timer).
class ProgressTarget {
public:
    virtual ~ProgressTarget() = default;
    virtual void setPercentage(float percentage) = 0;
    virtual float getPercentage() const = 0;
};

// A node whose picture can be swapped (the sprite), for frame animations.
class FrameTarget {
public:
    virtual ~FrameTarget() = default;
    virtual void setFrameTexture(Texture2D* texture) = 0;
    virtual Texture2D* getFrameTexture() const = 0;
};

// A node that can be mirrored without touching its scale (the sprite).
class FlipTarget {
public:
    virtual ~FlipTarget() = default;
    virtual void setFlippedX(bool flipped) = 0;
    virtual void setFlippedY(bool flipped) = 0;
    virtual bool isFlippedX() const = 0;
    virtual bool isFlippedY() const = 0;
};

}  // namespace engine
