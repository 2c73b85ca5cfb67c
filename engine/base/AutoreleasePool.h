#pragma once
#include <vector>

namespace engine {

class Ref;

// Holds one pending release per autorelease call; drained at the end of
// every frame by the director.
class AutoreleasePool {
public:
    static AutoreleasePool& instance();

    void addObject(Ref* object);
    // Releases everything added so far; objects added while draining (by
    // destructors) are released in the same call.
    void clear();
    bool contains(const Ref* object) const;
    std::size_t size() const { return _objects.size(); }

private:
    std::vector<Ref*> _objects;
    bool _clearing = false;
};

}  // namespace engine
