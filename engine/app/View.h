#pragma once
#include <functional>
#include <string>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"

namespace engine {

enum class ResolutionPolicy {
    // The design space is stretched over the whole window, each axis by its
    // own factor: no border, no cropping.
    EXACT_FIT,
};

struct GLContextAttrs {
    int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8;
    int depthBits = 24, stencilBits = 8;
    int multisamplingCount = 0;
};

// The drawing surface as the game sees it: the window's size in pixels and
// the design space laid over it.
class View : public Ref {
public:
    // A platform installs a factory that opens a real window; without one a
    // view is a surface of the default size with nothing behind it.
    using Factory = std::function<View*(const std::string& title)>;
    static void setFactory(Factory f);
    static View* create(const std::string& title);
    static View* createWithFrameSize(const std::string& title, const Size& frame);

    const std::string& getTitle() const { return _title; }
    virtual void setFrameSize(const Size& s) { _frameSize = s; }
    const Size& getFrameSize() const { return _frameSize; }

    void setDesignResolutionSize(float w, float h, ResolutionPolicy policy);
    bool hasDesignResolution() const { return _hasDesign; }
    Size getDesignResolutionSize() const { return _hasDesign ? _designSize : _frameSize; }
    ResolutionPolicy getResolutionPolicy() const { return _policy; }
    // Window pixels per design point on each axis.
    float getScaleX() const;
    float getScaleY() const;

    // Window pixel (origin top left, y down) to design point (origin bottom
    // left, y up), and back.
    Vec2 pixelToDesign(const Vec2& pixel) const;
    Vec2 designToPixel(const Vec2& point) const;

    static void setGLContextAttrs(const GLContextAttrs& a);
    static GLContextAttrs getGLContextAttrs();

    static constexpr float kDefaultWidth = 1024, kDefaultHeight = 768;

    View() = default;

protected:
    std::string _title;
    Size _frameSize{kDefaultWidth, kDefaultHeight};
    Size _designSize;
    bool _hasDesign = false;
    ResolutionPolicy _policy = ResolutionPolicy::EXACT_FIT;
};

}  // namespace engine
