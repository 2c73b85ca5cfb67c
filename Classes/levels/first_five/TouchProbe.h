#pragma once
#include <string>

#include "engine/base/Math.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// An unseen sprite whose box stands for a tool's working tip. It is kept
// out of sight either hidden or under the background (a negative z); the
// level says which, and at what scale.
class TouchProbe {
public:
    struct Look {
        std::string picture = "Brush_1.png";
        int z = -1;
        bool hidden = true;
        // Fitted with FitScale unless a scale is given.
        float scale = 0;
    };

    void build(engine::Node* parent, engine::Vec2 at, const Look& look);
    void build(engine::Node* parent, engine::Vec2 at) { build(parent, at, Look{}); }
    engine::Sprite* sprite() const { return _probe; }

    // To the finger plus the tool's offset; fitted() turns a design offset
    // into the window's, raw offsets are passed as they are.
    void follow(engine::Vec2 touch, engine::Vec2 offset = {});
    static engine::Vec2 fitted(float dx, float dy);

    engine::Rect box() const;
    bool meets(const engine::Node* target) const;

private:
    engine::Sprite* _probe = nullptr;
};
