/*
 * Runs a frame countdown and paints the ad while it is above zero: show fills the counter, tick
 * takes one off per frame and dismiss clears it. Drawing goes from back to front, first the
 * dimming, then the panel, then the text.
 */
#include "desktop/AdOverlay.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Label.h"

namespace desktop {

namespace {
// Scales each colour channel by alpha in int arithmetic, so 200 at alpha 128 becomes 100 without
// overflowing a byte.
void fillRect(engine::Renderer& renderer, const engine::Rect& r, engine::Color4B c) {
    // Vertex colours are premultiplied, as the renderer expects.
    const auto pm = [&](uint8_t v) { return static_cast<uint8_t>(v * c.a / 255); };
    const engine::Color4B color{pm(c.r), pm(c.g), pm(c.b), c.a};
    const float x0 = r.origin.x, y0 = r.origin.y, x1 = x0 + r.size.width, y1 = y0 + r.size.height;
    const engine::Vertex quad[4] = {
        {{x0, y0}, color, {0, 1}}, {{x1, y0}, color, {1, 1}}, {{x0, y1}, color, {0, 0}}, {{x1, y1}, color, {1, 0}}};
    renderer.drawQuad(engine::DrawState{}, quad);
}
}  // namespace

// Defined here because the header only declares Label, and destroying the label's RefPtr needs the
// whole type.
AdOverlay::AdOverlay() = default;
AdOverlay::~AdOverlay() = default;

void AdOverlay::show() { _framesLeft = kShownFrames; }

void AdOverlay::dismiss() { _framesLeft = 0; }

void AdOverlay::tick() {
    if (_framesLeft > 0) --_framesLeft;
}

void AdOverlay::draw(engine::Renderer& renderer, const engine::Size& win) {
    if (!isShown()) return;
    fillRect(renderer, {0, 0, win.width, win.height}, {0, 0, 0, 170});
    // At 1024x768 the panel starts at (204.8, 230.4) and measures 614.4 by 307.2, which centres it
    // at (512, 384).
    const engine::Rect panel{win.width * 0.2f, win.height * 0.3f, win.width * 0.6f, win.height * 0.4f};
    fillRect(renderer, panel, {250, 250, 245, 255});
    if (!_label) {
        // The pack's text font; without it the panel still shows, blank.
        _label = engine::Label::createWithTTF("Advertisement\n\nclick or press Escape to close", "arial.ttf", 32, {},
                                              engine::TextHAlignment::CENTER);
    }
    if (!_label) return;
    _label->setTextColor({40, 40, 40, 255});
    _label->setAnchorPoint({0.5f, 0.5f});
    _label->setPosition(panel.origin.x + panel.size.width / 2, panel.origin.y + panel.size.height / 2);
    _label->visit(&renderer, engine::AffineTransform::identity());
}

}  // namespace desktop
