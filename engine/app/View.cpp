/*
 * Creates views and converts between window pixels and design points. Both scales are worked out
 * from the current frame and design sizes on each call, so a resize needs no further update here.
 */
#include "engine/app/View.h"

namespace engine {

namespace {
View::Factory gFactory;
GLContextAttrs gAttrs;
}  // namespace

void View::setFactory(Factory f) { gFactory = std::move(f); }

View* View::create(const std::string& title) {
    if (gFactory) return gFactory(title);
    return createWithFrameSize(title, {kDefaultWidth, kDefaultHeight});
}

// The view is autoreleased, so a caller that keeps it must retain it.
View* View::createWithFrameSize(const std::string& title, const Size& frame) {
    View* v = new (std::nothrow) View();
    if (!v) return nullptr;
    v->_title = title;
    v->_frameSize = frame;
    v->autorelease();
    return v;
}

void View::setDesignResolutionSize(float w, float h, ResolutionPolicy policy) {
    // A size that is not positive is ignored and the previous design stays.
    if (w <= 0 || h <= 0) return;
    _designSize = {w, h};
    _policy = policy;
    _hasDesign = true;
}

float View::getScaleX() const {
    Size d = getDesignResolutionSize();
    return d.width > 0 ? _frameSize.width / d.width : 1.0f;
}

float View::getScaleY() const {
    Size d = getDesignResolutionSize();
    return d.height > 0 ? _frameSize.height / d.height : 1.0f;
}

// With a 1024x768 frame and a 512x384 design both scales are 2, so pixel (100, 68) becomes (50,
// 350): y is flipped in pixels before it is scaled.
Vec2 View::pixelToDesign(const Vec2& px) const {
    return {px.x / getScaleX(), (_frameSize.height - px.y) / getScaleY()};
}

Vec2 View::designToPixel(const Vec2& p) const { return {p.x * getScaleX(), _frameSize.height - p.y * getScaleY()}; }

void View::setGLContextAttrs(const GLContextAttrs& a) { gAttrs = a; }
GLContextAttrs View::getGLContextAttrs() { return gAttrs; }

}  // namespace engine
