/*
 * Counts references on each object and deletes it when the last one is released, while gLive
 * follows construction and destruction across the process.
 */
#include "engine/base/Ref.h"

#include <atomic>
#include <cassert>

#include "engine/base/AutoreleasePool.h"

namespace engine {

namespace {
std::atomic<long> gLive{0};
}

Ref::Ref() { ++gLive; }

Ref::~Ref() { --gLive; }

void Ref::retain() {
    assert(_referenceCount > 0 && "retain of a freed object");
    ++_referenceCount;
}

void Ref::release() {
    assert(_referenceCount > 0 && "release of a freed object");
    // The object may be gone after this line, so no member may be touched past it.
    if (--_referenceCount == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::instance().addObject(this);
    return this;
}

long Ref::liveObjects() { return gLive.load(); }

}  // namespace engine
