/*
 * Builds small predicates over a thumbnail's opacity and running actions, which can be combined
 * into one rule; a null thumbnail fails the basic ones.
 */
#include "Classes/levels/first_five/ThumbPick.h"

#include "engine/scene/Node.h"

using engine::Node;

ThumbPick::Test ThumbPick::reads(uint8_t opacity) {
    return [opacity](const Node* thumb) { return thumb && thumb->getOpacity() == opacity; };
}

ThumbPick::Test ThumbPick::brighterThan(uint8_t opacity) {
    return [opacity](const Node* thumb) { return thumb && thumb->getOpacity() > opacity; };
}

ThumbPick::Test ThumbPick::running(int count) {
    return
        [count](const Node* thumb) { return thumb && static_cast<int>(thumb->getNumberOfRunningActions()) == count; };
}

// Stops at the first failure. An empty test counts as failed, while an empty list accepts
// anything, even null.
ThumbPick::Test ThumbPick::allOf(std::vector<Test> tests) {
    return [tests = std::move(tests)](const Node* thumb) {
        for (const Test& test : tests) {
            if (!test || !test(thumb)) return false;
        }
        return true;
    };
}
