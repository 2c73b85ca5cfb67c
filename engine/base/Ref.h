#pragma once
#include <cstddef>
#include <new>
#include <utility>

namespace engine {

// Intrusive reference count. Objects start owned by their creator (count 1);
// factories hand them to the autorelease pool so that whatever no parent,
// action or holder retains by the end of the frame is freed.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    void release();
    Ref* autorelease();
    unsigned getReferenceCount() const { return _referenceCount; }

    // Number of Ref objects alive in the process; tests use it to see leaks
    // and frees without reaching into allocator internals.
    static long liveObjects();

protected:
    Ref();

private:
    unsigned _referenceCount = 1;
};

// Two-phase creation used by every engine and game class: allocate without
// throwing, run init, hand the object to the pool; a failed init yields null.
// `init` runs the initialiser on the new object, for one that goes by
// another name (initWithFile, initWithTexture) or takes other arguments.
template <class T, class Init>
T* createAutoreleasedWith(Init&& init) {
    T* obj = new (std::nothrow) T();
    if (obj && std::forward<Init>(init)(*obj)) {
        obj->autorelease();
        return obj;
    }
    delete obj;
    return nullptr;
}

template <class T, class... Args>
T* createAutoreleased(Args&&... args) {
    return createAutoreleasedWith<T>([&](T& obj) { return obj.init(std::forward<Args>(args)...); });
}

#define ENGINE_CREATE_FUNC(T) \
    static T* create() { return ::engine::createAutoreleased<T>(); }

template <class T>
inline void safeRetain(T* p) {
    if (p) p->retain();
}
template <class T>
inline void safeRelease(T*& p) {
    if (p) {
        p->release();
        p = nullptr;
    }
}

}  // namespace engine
