/*
 * Keeps a picture as its size first and its pixels later. A texture starts from pixels, from
 * encoded bytes with a way to read them again, or as a blank; ensurePixels turns whichever it has
 * into pixels when they are asked for, and install takes the outcome of a deferred decode. A
 * backend calls pixelsForUpload and then uploaded, which drops pixels that can be made again,
 * while _generation against _uploadedGeneration tells whether the device copy is current. A worker
 * touches no member, only bytes shared with it.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <memory>
#include <optional>
#include <semaphore>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/ImageSize.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {
// Beyond this a header is not trusted to size a picture before decoding it:
// a stand-in of that size would not fit in memory.
constexpr int kLargestDeferred = 4096;

// Squares of 8 x 8 pixels, magenta at the top left: (0, 0) gives 0 + 0, even, so magenta; (8, 0)
// gives 1 + 0, odd, so white. Alpha is 255 throughout, which lets install mark it opaque without a
// scan.
std::vector<uint8_t> checker(int w, int h) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool dark = ((x / 8) + (y / 8)) % 2 == 0;
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = 255;
            p[1] = dark ? 0 : 255;
            p[2] = 255;
            p[3] = 255;
        }
    return px;
}

// The codec may load its parts on first use, which need not be safe from two
// threads at once; the frame thread does it before any worker decodes.
void loadCodecs() { ImageCodec::get().prepare(); }

// A scene's pictures are handed to workers all at once, but only this many
// decode at a time: each holds the codec's own copy of its picture besides
// the one kept, and all of them at once would double a scene's memory while
// it is decoded, for little gain in time.
constexpr std::ptrdiff_t kDecodesAtOnce = 4;
// One semaphore for all textures, made on the first call; the language makes that initialisation
// safe when several workers arrive together.
std::counting_semaphore<kDecodesAtOnce>& decodeSlots() {
    static std::counting_semaphore<kDecodesAtOnce> slots(kDecodesAtOnce);
    return slots;
}
}  // namespace

bool Texture2D::readImageSize(const std::vector<uint8_t>& encoded, int& width, int& height) {
    const std::optional<ImageSize> declared = engine::readImageSize(encoded.data(), encoded.size());
    // The smaller of two limits holds. With a device limit of 8192, a picture 5000 wide is still
    // refused here, though createFromImageData would take it. The outputs are written only on
    // success.
    const auto largest = static_cast<uint32_t>(std::min(kLargestDeferred, getMaxSize()));
    if (!declared || declared->width == 0 || declared->height == 0 || declared->width > largest ||
        declared->height > largest)
        return false;
    width = static_cast<int>(declared->width);
    height = static_cast<int>(declared->height);
    return true;
}

// Goes through setPixels, so opacity is learnt here and the generation is already past the
// uploaded one. The pixels must be width x height x 4 bytes, premultiplied.
Texture2D* Texture2D::createWithPixels(int width, int height, std::vector<uint8_t> pixels, const std::string& name) {
    auto* t = new (std::nothrow) Texture2D();
    if (!t) return nullptr;
    t->_name = name;
    t->setPixels(width, height, std::move(pixels));
    t->autorelease();
    return t;
}

Texture2D* Texture2D::createPlaceholder(int width, int height, const std::string& name) {
    Texture2D* t = createWithPixels(width, height, checker(width, height), name);
    if (t) t->setPlaceholder(true);
    return t;
}

namespace {
std::atomic<int> gMaxSize{Renderer::kDefaultMaxTextureSize};

Texture2D* refuse(std::string* why, const std::string& reason) {
    if (why) *why = reason;
    return nullptr;
}
}  // namespace

// Zero or a negative limit brings back the renderer's default. Textures already made are not
// checked again.
void Texture2D::setMaxSize(int pixels) { gMaxSize = pixels > 0 ? pixels : Renderer::kDefaultMaxTextureSize; }

int Texture2D::getMaxSize() { return gMaxSize; }

Texture2D* Texture2D::createEmpty(int width, int height, const std::string& name) {
    auto* t = new (std::nothrow) Texture2D();
    if (!t) return nullptr;
    t->_name = name;
    t->_width = std::max(width, 0);
    t->_height = std::max(height, 0);
    t->_blank = true;
    // Zeros can be made again by ensurePixels, so they need not outlive an upload.
    t->_keepPixels = false;
    t->setInkCleared(true);
    t->autorelease();
    return t;
}

Texture2D* Texture2D::createFromImageHeader(std::vector<uint8_t>&& encoded, Reload reload, const std::string& name) {
    int w = 0, h = 0;
    // Nothing is moved out of the bytes until the header is accepted and the texture allocated, so
    // a caller that gets null still has them whole.
    if (!readImageSize(encoded, w, h)) return nullptr;
    auto* t = new (std::nothrow) Texture2D();
    if (!t) return nullptr;
    t->_name = name;
    t->_width = w;
    t->_height = h;
    t->_encoded = std::move(encoded);
    t->_reload = std::move(reload);
    // Decoding throws the encoded bytes away, so without a reload the decoded pixels are the only
    // copy and must stay.
    t->_keepPixels = !t->_reload;
    t->autorelease();
    return t;
}

// Looks at each fourth byte, the alpha. An empty buffer counts as not opaque, since nothing is
// known of it.
bool Texture2D::allOpaque(const std::vector<uint8_t>& rgba) {
    for (size_t i = 3; i < rgba.size(); i += 4)
        if (rgba[i] != 255) return false;
    return !rgba.empty();
}

void Texture2D::addInk(const Rect& texels) {
    // Rounded outwards, so a texel touched in part counts as inked: 2.3 to 5.6 becomes 2 to 6.
    const float x0 = std::max(0.0f, std::floor(texels.getMinX())), y0 = std::max(0.0f, std::floor(texels.getMinY()));
    const float x1 = std::min(static_cast<float>(_width), std::ceil(texels.getMaxX()));
    const float y1 = std::min(static_cast<float>(_height), std::ceil(texels.getMaxY()));
    // Unknown ink stays unknown, as adding a rectangle says nothing about the rest; only
    // setInkCleared makes it known again.
    if (!_inkKnown || x1 <= x0 || y1 <= y0) return;
    const Rect add{x0, y0, x1 - x0, y1 - y0};
    // An empty rectangle is replaced rather than united, so that its own corner cannot count as
    // ink.
    _inked = _inked.isEmpty() ? add : _inked.unionWithRect(add);
}

void Texture2D::setInkCleared(bool transparent) {
    _inkKnown = true;
    _inked = transparent ? Rect{} : Rect{0, 0, static_cast<float>(_width), static_cast<float>(_height)};
}

// Kept premultiplied, as every texture is. Safe on any thread once the
// codecs are loaded.
Texture2D::Decoded Texture2D::decode(const std::vector<uint8_t>& bytes) {
    ImageCodec::Decoded image = ImageCodec::get().decode(bytes.data(), bytes.size());
    Decoded out;
    // A buffer shorter than the size it claims is refused, because later code indexes pixels by
    // width and height.
    if (image.rgba.empty() || image.rgba.size() < static_cast<size_t>(image.width) * image.height * 4) {
        out.error = image.error.empty() ? "the codec gave no pixels" : image.error;
        return out;
    }
    std::vector<uint8_t>& pixels = image.rgba;
    for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
        const uint8_t a = pixels[i + 3];
        // The product is worked out as int, so it cannot overflow a byte: 200 at alpha 128 is
        // 25600 / 255, stored as 100.
        pixels[i + 0] = static_cast<uint8_t>(pixels[i + 0] * a / 255);
        pixels[i + 1] = static_cast<uint8_t>(pixels[i + 1] * a / 255);
        pixels[i + 2] = static_cast<uint8_t>(pixels[i + 2] * a / 255);
    }
    out.width = image.width;
    out.height = image.height;
    out.opaque = allOpaque(pixels);
    out.pixels = std::move(pixels);
    return out;
}

Texture2D* Texture2D::createFromImageData(const std::vector<uint8_t>& bytes, const std::string& name,
                                          std::string* why) {
    const std::optional<ImageSize> declared = engine::readImageSize(bytes.data(), bytes.size());
    if (!declared) return refuse(why, "not a PNG, JPEG, TIFF or BMP picture");
    const auto limit = static_cast<uint32_t>(getMaxSize());
    if (declared->width > limit || declared->height > limit)
        return refuse(why, std::string("its ") + declared->format + " header declares " +
                               std::to_string(declared->width) + "x" + std::to_string(declared->height) +
                               " pixels, beyond the renderer's limit of " + std::to_string(limit));
    // Comes after the limit check, so an oversized picture costs only the reading of its header.
    loadCodecs();
    Decoded d = decode(bytes);
    if (d.pixels.empty()) return refuse(why, d.error);
    return createWithPixels(d.width, d.height, std::move(d.pixels), name);
}

void Texture2D::decodeAhead() {
    if (!needsDecode()) return;
    loadCodecs();
    std::vector<uint8_t> bytes = std::move(_encoded);
    // needsDecode and ensurePixels both test _encoded for emptiness, so it is emptied explicitly
    // after the move.
    _encoded.clear();
    if (bytes.empty()) {
        // _reload is set here: needsDecode was true, which takes either encoded bytes or a reload.
        auto again = _reload();
        if (!again) return;  // told when it is needed
        bytes = std::move(*again);
    }
    // Shared between the worker and this function, so the bytes are still at hand below if the
    // thread cannot be started.
    auto shared = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
    try {
        _decoding = std::async(std::launch::async, [shared] {
            // The slot is awaited on the worker, so starting many decodes does not hold up the
            // calling thread.
            decodeSlots().acquire();
            Decoded d = decode(*shared);
            decodeSlots().release();
            return d;
        });
    } catch (const std::system_error&) {
        _encoded = *shared;  // no thread to be had: decoded when drawn
    }
}

// Leaves the generation alone: these are the pixels the texture stood for all along, not a change
// to them. The size never changes here either.
void Texture2D::install(Decoded d) {
    if (d.pixels.empty() || d.width != _width || d.height != _height) {
        // Its header said one thing and its body another, or nothing: the
        // stand-in keeps the size the picture was laid out with.
        if (d.error.empty()) d.error = "its pixels are not the size its header says";
        logWarning("Texture: cannot decode \"%s\" (%s); drawing a placeholder", _name.c_str(), d.error.c_str());
        _pixels = checker(_width, _height);
        _opaque = true;
        _placeholder = true;
        // With no reload and the checker kept, the broken picture is not decoded, or warned about,
        // a second time.
        _reload = nullptr;
        _keepPixels = true;
        return;
    }
    _opaque = d.opaque;
    _pixels = std::move(d.pixels);
}

void Texture2D::ensurePixels() {
    if (!_pixels.empty() || _width == 0 || _height == 0) return;
    // Comes first because decodeAhead has emptied _encoded; the branches below would read the file
    // again. get() waits for the worker and leaves the future invalid, so the result is installed
    // once.
    if (_decoding.valid()) {
        install(_decoding.get());
        return;
    }
    if (_blank) {
        _pixels.assign(static_cast<size_t>(_width) * _height * 4, 0);
        _opaque = false;
        return;
    }
    if (_encoded.empty() && _reload) {
        if (auto bytes = _reload()) _encoded = std::move(*bytes);
    }
    if (_encoded.empty()) {
        install({0, 0, {}, "its file cannot be read again"});
        return;
    }
    loadCodecs();
    Decoded d = decode(_encoded);
    // Cleared before install, so the encoded bytes are not held beside the decoded ones; from now
    // on only _reload can bring the picture back.
    _encoded.clear();
    _encoded.shrink_to_fit();
    install(std::move(d));
}

const std::vector<uint8_t>& Texture2D::getPixels() {
    ensurePixels();
    // Set after ensurePixels, and lasting: later uploads no longer free the pixels.
    // pixelsForUpload leaves the flag alone for that reason.
    _keepPixels = true;
    return _pixels;
}

const std::vector<uint8_t>& Texture2D::pixelsForUpload() {
    ensurePixels();
    return _pixels;
}

void Texture2D::uploaded() {
    // Recorded even when the pixels are then freed; otherwise needsDecode would ask for a decode
    // of a picture the device already has.
    _uploadedGeneration = _generation;
    if (_keepPixels) return;
    // Swapping with an empty vector frees the memory, where clear() would keep the capacity.
    std::vector<uint8_t>().swap(_pixels);
}

void Texture2D::setPixels(int width, int height, std::vector<uint8_t> pixels) {
    // A decode under way belongs to the old picture: it is waited for and its result dropped, so
    // it cannot be installed later.
    if (_decoding.valid()) _decoding.wait();
    _decoding = {};
    _width = width;
    _height = height;
    _pixels = std::move(pixels);
    _opaque = allOpaque(_pixels);
    _inkKnown = false;
    _encoded.clear();
    _reload = nullptr;
    _blank = false;
    _keepPixels = true;
    ++_generation;
}

void Texture2D::writeRegion(int x, int y, int w, int h, const uint8_t* rgba, int pitch) {
    if (!rgba) return;
    // The old contents must be present first, since only part of them is overwritten and the
    // reload is given up below.
    ensurePixels();
    if (_pixels.size() < static_cast<size_t>(_width) * _height * 4) return;
    // What is written here exists nowhere else.
    _blank = false;
    _opaque = false;  // what is written is not scanned
    _inkKnown = false;
    _reload = nullptr;
    _keepPixels = true;
    for (int row = 0; row < h; ++row) {
        const int ty = y + row;
        if (ty < 0 || ty >= _height) continue;
        for (int col = 0; col < w; ++col) {
            const int tx = x + col;
            if (tx < 0 || tx >= _width) continue;
            // pitch is the bytes from one source row to the next and may exceed w x 4. Clipped
            // columns are skipped in the source too: with x = -2 and w = 5, source columns 2 to 4
            // land on 0 to 2.
            const uint8_t* src = rgba + static_cast<size_t>(row) * pitch + static_cast<size_t>(col) * 4;
            uint8_t* dst = &_pixels[(static_cast<size_t>(ty) * _width + tx) * 4];
            std::copy(src, src + 4, dst);
        }
    }
    ++_generation;
}

void Texture2D::setBackendHandle(void* handle, HandleDeleter deleter) {
    // The old handle goes with the deleter it came with, before both are replaced. The uploaded
    // generation is not touched.
    if (_backendHandle && _deleter) _deleter(_backendHandle);
    _backendHandle = handle;
    _deleter = deleter;
}

// A decode still running is waited for when _decoding is destroyed, as a future from std::async
// blocks until its task ends.
Texture2D::~Texture2D() {
    if (_backendHandle && _deleter) _deleter(_backendHandle);
}

}  // namespace engine
