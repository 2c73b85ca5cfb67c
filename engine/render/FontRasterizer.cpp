/*
 * Forwards install() and get() to one Installed holder, whose fallback rasterizer opens no face.
 */
#include "engine/render/FontRasterizer.h"

#include "engine/base/Installed.h"

namespace engine {

namespace {

class NoFontRasterizer final : public FontRasterizer {
public:
    std::unique_ptr<FontFace> open(std::vector<unsigned char>, int, std::string& error) override {
        // The reason travels through error, since the null face alone would not explain the
        // failure.
        error = "no font rasterizer is installed";
        return nullptr;
    }
};

using Rasterizer = Installed<FontRasterizer, NoFontRasterizer>;

}  // namespace

void FontRasterizer::install(std::unique_ptr<FontRasterizer> rasterizer) { Rasterizer::install(std::move(rasterizer)); }
FontRasterizer& FontRasterizer::get() { return Rasterizer::get(); }

}  // namespace engine
