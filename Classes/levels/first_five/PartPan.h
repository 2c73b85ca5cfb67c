#pragma once

namespace engine {
class Node;
}

class NextArrow;

// The one-second slide from one part layer of a scene to the next: both
// layers move a raw 1024 to the left whatever the window, the dimming fades
// away and the arrow leaves, armed for the next part. The level then sets
// its step, starts its voice line and schedules its hint.
class PartPan {
public:
    static void run(engine::Node* current, engine::Node* next, engine::Node* overlay, NextArrow* arrow);
    // The dimming and the arrow alone, for a scene whose next part comes in
    // some other way (grown in over the last, or on the same layer).
    static void lift(engine::Node* overlay, NextArrow* arrow);
};
