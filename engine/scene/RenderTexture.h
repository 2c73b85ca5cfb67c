#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace engine {

class Renderer;

// A picture that nodes are drawn into, shown by a display sprite child.
// Drawing is immediate: what lies between begin() and end() reaches the
// texture at once, so a pass is a snapshot of the nodes as they are then.
// One texel per design point; the node's anchor is its centre, so placing it
// at the window centre lays a window-sized texture over the window.
class RenderTexture : public Node {
public:
    // Transparent when made. Null (and logged) for a size below 1x1.
    static RenderTexture* create(int width, int height);
    bool initWithSize(int width, int height);

    // Draws into the texture until end(). False (logged once per texture)
    // when there is no renderer that can draw into textures; drawNode then
    // does nothing.
    bool begin();
    // Colour components from 0 to 1, straight alpha.
    bool beginWithClear(float r, float g, float b, float a);
    void end();
    bool isDrawing() const { return _drawing; }
    // Clears the whole texture outside a pass.
    void clear(float r, float g, float b, float a);

    // Between begin and end: the node and its children, placed by the node's
    // own transform as if the texture's bottom left were its parent's origin.
    // The node may be drawn elsewhere too and need not be in any scene.
    void drawNode(Node* node);

    // The channels that draws into this texture may write, in force from
    // now on while drawing into it (a render mask cuts into alpha alone).
    void setColorMask(const ColorMask& mask);
    const ColorMask& getColorMask() const { return _mask; }

    Sprite* getSprite() const { return _sprite.get(); }
    Texture2D* getTexture() const { return _texture.get(); }
    int getPixelsWide() const { return _width; }
    int getPixelsHigh() const { return _height; }

    // The texture's pixels as premultiplied RGBA8, top row first.
    bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height);

    // Writes the texture as a PNG into the writable directory during the
    // drawing of the next frame, then calls back with whether the file was
    // written and its full path. The texture stays alive until then. Without
    // alpha the picture is laid over black.
    using SaveCallback = std::function<void(bool written, const std::string& fullPath)>;
    void saveToFile(const std::string& fileName, bool withAlpha, SaveCallback callback);

    ~RenderTexture() override;

private:
    Renderer* renderer();
    bool writePng(const std::string& fullPath, bool withAlpha);

    int _width = 0, _height = 0;
    RefPtr<Texture2D> _texture;
    RefPtr<Sprite> _sprite;
    ColorMask _mask;
    ColorMask _maskBefore;
    Renderer* _target = nullptr;  // the renderer drawing into us during a pass
    bool _drawing = false;
    bool _warned = false;
};

}  // namespace engine
