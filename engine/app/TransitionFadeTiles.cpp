/*
 * Draws the incoming scene, then the outgoing one over it as a textured grid whose tiles fade by
 * their distance from the top right corner. onEnter fixes the column count and the texture size
 * for the whole transition, and drawScenes refills the texture before drawTiles cuts it up. When
 * the texture cannot be used, a plain swap at half time takes its place.
 */
#include "engine/app/TransitionFadeTiles.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {
// The share of the whole time that one tile takes to fade; the diagonals
// start one after another over the rest.
constexpr float kTileSpan = 0.3f;
}  // namespace

TransitionFadeTiles* TransitionFadeTiles::create(float duration, Scene* inScene) {
    return createAutoreleasedWith<TransitionFadeTiles>(
        [&](TransitionFadeTiles& t) { return t.initWithDuration(duration, inScene); });
}

// A 1920 by 1080 window gives 12 * 1920 / 1080 = 21.3, so 21 columns. A very narrow window still
// gets one, and a window without height avoids the division.
int TransitionFadeTiles::columnsFor(Size window) {
    if (window.height <= 0) return kRows;
    return std::max(1, static_cast<int>(std::lround(kRows * window.width / window.height)));
}

uint8_t TransitionFadeTiles::tileOpacity(int col, int row, int cols, int rows, float progress) {
    // At least 1, so that a grid of a single tile does not divide by zero.
    const int last = std::max(cols + rows - 2, 1);
    const int fromTopRight = (cols - 1 - col) + (rows - 1 - row);
    // Starts spread over the first 0.7 of the progress. In a 21 by 12 grid the top right tile has
    // distance 0 and is gone at 0.3, while the bottom left has distance 31, starts at 0.7 and is
    // gone exactly at 1.
    const float start = static_cast<float>(fromTopRight) / last * (1 - kTileSpan);
    const float faded = clampf((progress - start) / kTileSpan, 0, 1);
    return static_cast<uint8_t>(std::lround(255 * (1 - faded)));
}

void TransitionFadeTiles::onEnter() {
    TransitionScene::onEnter();
    const Size win = Director::getInstance()->getWinSize();
    _cols = columnsFor(win);
    _snapshot = RenderTexture::create(static_cast<int>(win.width), static_cast<int>(win.height));
}

void TransitionFadeTiles::onExit() {
    _snapshot = nullptr;
    TransitionScene::onExit();
}

void TransitionFadeTiles::drawScenes(Renderer* renderer, const AffineTransform& transform) {
    _inScene->visit(renderer, transform);
    if (!_outScene) return;
    // The snapshot is drawn by the director's renderer; the tiles must be
    // drawn where that texture lives.
    const bool sameDevice = renderer == Director::getInstance()->getRenderer();
    // Cleared to transparent, so the incoming scene shows through wherever the outgoing one draws
    // nothing.
    if (sameDevice && _snapshot && _snapshot->beginWithClear(0, 0, 0, 0)) {
        _snapshot->drawNode(_outScene.get());
        _snapshot->end();
        drawTiles(renderer, transform);
        return;
    }
    // No texture to cut into tiles: the outgoing scene stays whole for the
    // first half and is gone for the second.
    if (!_warned) {
        // Drawing repeats every frame, so the warning is given once per transition.
        _warned = true;
        logWarning("Transition: cannot draw the outgoing scene into tiles; it is swapped at half time");
    }
    if (getProgress() < 0.5f) _outScene->visit(renderer, transform);
}

void TransitionFadeTiles::drawTiles(Renderer* renderer, const AffineTransform& m) {
    const float w = static_cast<float>(_snapshot->getPixelsWide());
    const float h = static_cast<float>(_snapshot->getPixelsHigh());
    const float progress = getProgress();
    std::vector<Vertex> vertices;
    std::vector<uint16_t> indices;
    vertices.reserve(static_cast<size_t>(_cols) * kRows * 4);
    indices.reserve(static_cast<size_t>(_cols) * kRows * 6);
    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < _cols; ++col) {
            const uint8_t o = tileOpacity(col, row, _cols, kRows, progress);
            if (o == 0) continue;
            // A tile's right edge is computed just as its neighbour's left edge is, which leaves
            // no seams between them.
            const float x0 = w * col / _cols, x1 = w * (col + 1) / _cols;
            const float y0 = h * row / kRows, y1 = h * (row + 1) / kRows;
            // The opacity goes into all four channels, so colour fades along with alpha.
            const Color4B c{o, o, o, o};
            // Counted from the vertices so far, not from row and column, because faded tiles add
            // none. Indices have 16 bits; 21 columns need at most 21 * 12 * 4 = 1008 vertices.
            const auto base = static_cast<uint16_t>(vertices.size());
            // The texture's first row is the top of the picture.
            vertices.push_back({m.apply(Vec2{x0, y0}), c, {x0 / w, 1 - y0 / h}});
            vertices.push_back({m.apply(Vec2{x1, y0}), c, {x1 / w, 1 - y0 / h}});
            vertices.push_back({m.apply(Vec2{x0, y1}), c, {x0 / w, 1 - y1 / h}});
            vertices.push_back({m.apply(Vec2{x1, y1}), c, {x1 / w, 1 - y1 / h}});
            // Two triangles share the diagonal from bottom right to top left and wind the same
            // way.
            for (uint16_t k : {0, 1, 2, 2, 1, 3}) indices.push_back(static_cast<uint16_t>(base + k));
        }
    }
    // At progress 1 every tile has faded and there is nothing to draw.
    if (indices.empty()) return;
    DrawState state;
    state.texture = _snapshot->getTexture();
    renderer->drawTriangles(state, vertices.data(), vertices.size(), indices.data(), indices.size());
}

}  // namespace engine
