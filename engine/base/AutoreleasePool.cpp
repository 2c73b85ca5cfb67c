/*
 * Queues raw pointers and later calls release once per entry, so an object added twice is released
 * twice.
 */
#include "engine/base/AutoreleasePool.h"

#include <algorithm>

#include "engine/base/Ref.h"

namespace engine {

AutoreleasePool& AutoreleasePool::instance() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::addObject(Ref* object) { _objects.push_back(object); }

void AutoreleasePool::clear() {
    if (_clearing) return;
    _clearing = true;
    while (!_objects.empty()) {
        std::vector<Ref*> batch;
        // The swap keeps this loop's iterators valid when a release adds to _objects.
        batch.swap(_objects);
        for (Ref* obj : batch) obj->release();
    }
    _clearing = false;
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(_objects.begin(), _objects.end(), object) != _objects.end();
}

}  // namespace engine
