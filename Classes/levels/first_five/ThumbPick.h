#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {
class Node;
}

// When a tray thumbnail may be taken. A level puts its rule together from
// these conditions, and the tray asks it of the thumbnail under the finger.
class ThumbPick {
public:
    using Test = std::function<bool(const engine::Node* thumb)>;

    // Its opacity reads exactly `opacity`.
    static Test reads(uint8_t opacity);
    // Its opacity is above `opacity`.
    static Test brighterThan(uint8_t opacity);
    // Exactly `count` actions run on it: a thumbnail whose pulse was
    // stopped, or that runs something besides, is not the one to take.
    static Test running(int count);
    // Every one of `tests` holds.
    static Test allOf(std::vector<Test> tests);
};
