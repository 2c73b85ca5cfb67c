#pragma once
#include "engine/app/TransitionScene.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/RenderTexture.h"

namespace engine {

// The outgoing scene lies over the incoming one as a grid of tiles that
// fade out one diagonal after another, starting at the top right corner.
// The outgoing scene is drawn into a window-sized texture each frame, since
// both scenes keep running.
class TransitionFadeTiles : public TransitionScene {
public:
    static TransitionFadeTiles* create(float duration, Scene* inScene);

    // Opacity of the tile in column `col` (from the left) and row `row`
    // (from the bottom) at a progress from 0 to 1: 255 before its diagonal's
    // turn, 0 after it.
    static uint8_t tileOpacity(int col, int row, int cols, int rows, float progress);

    static constexpr int kRows = 12;
    // Square-ish tiles: the columns follow the window's shape.
    static int columnsFor(Size window);

    void onEnter() override;
    void onExit() override;

protected:
    void drawScenes(Renderer* renderer, const AffineTransform& transform) override;

private:
    void drawTiles(Renderer* renderer, const AffineTransform& transform);

    RefPtr<RenderTexture> _snapshot;
    int _cols = 1;
    bool _warned = false;
};

}  // namespace engine
