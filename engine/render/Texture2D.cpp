#include "engine/render/Texture2D.h"

namespace engine {

Texture2D* Texture2D::createWithPixels(int width, int height, std::vector<uint8_t> pixels, const std::string& name) {
    auto* t = new (std::nothrow) Texture2D();
    if (!t) return nullptr;
    t->_name = name;
    t->setPixels(width, height, std::move(pixels));
    t->autorelease();
    return t;
}

Texture2D* Texture2D::createEmpty(int width, int height, const std::string& name) {
    if (width < 0) width = 0;
    if (height < 0) height = 0;
    return createWithPixels(width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4, 0), name);
}

void Texture2D::setPixels(int width, int height, std::vector<uint8_t> pixels) {
    _width = width;
    _height = height;
    _pixels = std::move(pixels);
    ++_generation;
}

void Texture2D::setBackendHandle(void* handle, HandleDeleter deleter) {
    if (_backendHandle && _deleter) _deleter(_backendHandle);
    _backendHandle = handle;
    _deleter = deleter;
}

Texture2D::~Texture2D() {
    if (_backendHandle && _deleter) _deleter(_backendHandle);
}

}  // namespace engine
