#pragma once

namespace engine {
class Node;
}

// A finished item carries node tag 5; pickers and hints pass over it.
struct DoneTag {
    static constexpr int kTag = 5;
    static bool Is(const engine::Node* item);
    static void Mark(engine::Node* item);
};
