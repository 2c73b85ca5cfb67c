/*
 * Connects SDL_image and SDL_ttf to the engine's picture and font interfaces. installSdlCodecs
 * registers one codec and one rasterizer; the rasterizer opens faces, and each face renders single
 * glyphs. Pictures and glyphs both leave as tightly packed pixels of four bytes, with copyRgba
 * doing the conversion where a direct one is not possible. A failed decode, save or font opening
 * hands back SDL's error text.
 */
#include "engine/render/sdl/SdlCodecs.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <climits>
#include <cstring>
#include <memory>

#include "engine/render/FontRasterizer.h"
#include "engine/render/ImageCodec.h"

namespace engine {

namespace {

// Copies a surface's rows, converted to RGBA8 in memory order, tightly packed.
bool copyRgba(SDL_Surface* surface, Uint32 format, int& width, int& height, std::vector<uint8_t>& rgba) {
    // The conversion makes a new surface, which is freed below. The one passed in still belongs to
    // the caller, on success and on failure.
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, format, 0);
    if (!converted) return false;
    width = converted->w;
    height = converted->h;
    // A surface's pitch may be larger than its visible row, so rows are copied one at a time. A
    // picture 3 pixels wide takes 12 bytes per row here, whatever the pitch is.
    const size_t row = static_cast<size_t>(width) * 4;
    rgba.resize(row * height);
    SDL_LockSurface(converted);
    for (int y = 0; y < height; ++y)
        std::memcpy(rgba.data() + row * y,
                    static_cast<const uint8_t*>(converted->pixels) + static_cast<size_t>(y) * converted->pitch, row);
    SDL_UnlockSurface(converted);
    SDL_FreeSurface(converted);
    return true;
}

class SdlImageCodec final : public ImageCodec {
public:
    // SDL_image loads its codecs on first use, which is not safe from two
    // threads at once.
    void prepare() override {
        // A function-local static is initialised exactly once, and other threads that arrive
        // meanwhile wait for it to finish.
        static const bool loaded = [] {
            IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
            return true;
        }();
        (void)loaded;
    }

    Decoded decode(const uint8_t* bytes, size_t size) const override {
        Decoded out;
        // SDL takes the length as an int, so a larger size would not survive the cast below.
        if (size > static_cast<size_t>(INT_MAX)) {
            out.error = "the file is too large";
            return out;
        }
        SDL_RWops* rw = SDL_RWFromConstMem(bytes, static_cast<int>(size));
        // The 1 makes SDL_image close the stream itself, also when loading fails, so it must not
        // be closed here.
        SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
        if (!loaded) {
            out.error = IMG_GetError();
            return out;
        }
        // Straight into the pixels kept: a converted surface between the two
        // would hold a third copy of the picture while it is decoded, and
        // a scene's pictures are decoded all at once.
        bool copied = false;
        // (A palette or a colour key still goes through a surface's blit.)
        if (!SDL_ISPIXELFORMAT_INDEXED(loaded->format->format) && !SDL_HasColorKey(loaded)) {
            out.width = loaded->w;
            out.height = loaded->h;
            out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
            SDL_LockSurface(loaded);
            copied = SDL_ConvertPixels(out.width, out.height, loaded->format->format, loaded->pixels, loaded->pitch,
                                       SDL_PIXELFORMAT_ABGR8888, out.rgba.data(), out.width * 4) == 0;
            SDL_UnlockSurface(loaded);
        }
        // Reached with copied still false when the direct path was skipped or SDL_ConvertPixels
        // failed. copyRgba then sets the size and the pixels again from the start.
        if (!copied) copied = copyRgba(loaded, SDL_PIXELFORMAT_ABGR8888, out.width, out.height, out.rgba);
        SDL_FreeSurface(loaded);
        if (!copied) {
            // The direct path may have set a size and a buffer already; the reset makes sure a
            // failed decode carries nothing but its error.
            out = {};
            out.error = SDL_GetError();
        }
        return out;
    }

    bool savePng(const std::string& path, int width, int height, const uint8_t* rgba,
                 std::string& error) const override {
        // SDL only reads the pixels it is lent here.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba), width, height, 32,
                                                                  width * 4, SDL_PIXELFORMAT_RGBA32);
        if (!surface) {
            error = SDL_GetError();
            return false;
        }
        // The surface borrows the caller's pixels, so freeing it below leaves them alone. The
        // error is read before that, while it is still the one from saving.
        const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
        if (!ok) error = IMG_GetError();
        SDL_FreeSurface(surface);
        return ok;
    }
};

// Owns both the font's bytes and the SDL_ttf font that reads them. It cannot be copied, since two
// owners would close the same font twice.
class SdlFontFace final : public FontFace {
public:
    SdlFontFace(std::vector<unsigned char> data, TTF_Font* font) : _data(std::move(data)), _font(font) {}
    // The body runs before the members are destroyed, so the font is closed while _data still
    // exists. Once SDL_ttf has been shut down the font is not touched, because closing it would
    // call into a library that is gone.
    ~SdlFontFace() override {
        if (_font && TTF_WasInit()) TTF_CloseFont(_font);
    }
    SdlFontFace(const SdlFontFace&) = delete;
    SdlFontFace& operator=(const SdlFontFace&) = delete;

    static std::unique_ptr<FontFace> open(std::vector<unsigned char> data, int pixelSize) {
        // SDL_ttf reads the face from the bytes for as long as it is open.
        auto face = std::make_unique<SdlFontFace>(std::move(data), nullptr);
        // The stream points at the bytes inside the face, after the move, and not at the
        // parameter. The face is on the heap, so handing its pointer on does not move them.
        SDL_RWops* rw = SDL_RWFromConstMem(face->_data.data(), static_cast<int>(face->_data.size()));
        if (!rw) return nullptr;
        // SDL_ttf closes the stream together with the font, or at once if opening fails. In that
        // case the face is destroyed with a null font, which its destructor accepts.
        face->_font = TTF_OpenFontRW(rw, 1, pixelSize);
        if (!face->_font) return nullptr;
        return face;
    }

    float getLineHeight() const override { return static_cast<float>(TTF_FontLineSkip(_font)); }
    float getKerning(char32_t left, char32_t right) override {
        return static_cast<float>(TTF_GetFontKerningSizeGlyphs32(_font, left, right));
    }
    bool hasGlyph(char32_t c) override { return TTF_GlyphIsProvided32(_font, c) != 0; }

    // Metrics and picture are fetched separately: a glyph that cannot be rendered still returns
    // the advance and left edge found here, with no pixels.
    Cell render(char32_t c) override {
        Cell cell;
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        if (TTF_GlyphMetrics32(_font, c, &minx, &maxx, &miny, &maxy, &advance) == 0) {
            cell.advance = static_cast<float>(advance);
            cell.minX = minx;
        }
        // Drawn in opaque white, so the glyph's shape is carried by alpha alone.
        SDL_Surface* rendered = TTF_RenderGlyph32_Blended(_font, c, SDL_Color{255, 255, 255, 255});
        if (!rendered) return cell;
        if (!copyRgba(rendered, SDL_PIXELFORMAT_RGBA32, cell.width, cell.height, cell.rgba)) {
            cell.width = cell.height = 0;
            cell.rgba.clear();
        }
        SDL_FreeSurface(rendered);
        return cell;
    }

private:
    std::vector<unsigned char> _data;
    TTF_Font* _font;
};

class SdlFontRasterizer final : public FontRasterizer {
public:
    std::unique_ptr<FontFace> open(std::vector<unsigned char> data, int pixelSize, std::string& error) override {
        // SDL_ttf starts with the first font opened, not when the rasterizer is installed.
        if (!TTF_WasInit() && TTF_Init() != 0) {
            error = TTF_GetError();
            return nullptr;
        }
        std::unique_ptr<FontFace> face = SdlFontFace::open(std::move(data), pixelSize);
        if (!face) error = TTF_GetError();
        return face;
    }
};

}  // namespace

void installSdlCodecs() {
    static const bool installed = [] {
        ImageCodec::install(std::make_unique<SdlImageCodec>());
        FontRasterizer::install(std::make_unique<SdlFontRasterizer>());
        return true;
    }();
    (void)installed;
}

}  // namespace engine
