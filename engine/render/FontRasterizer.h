#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// One TrueType face at one pixel size, as the font library opened it.
class FontFace {
public:
    // A character drawn white on transparent, straight RGBA8 rows top first,
    // in a cell whose top is the line's top and whose left edge is the pen
    // (less any overhang to the left, a negative minX). Empty pixels for a
    // character with no ink.
    struct Cell {
        float advance = 0;
        int minX = 0;
        int width = 0, height = 0;
        std::vector<uint8_t> rgba;
    };

    virtual ~FontFace() = default;
    virtual float getLineHeight() const = 0;
    virtual float getKerning(char32_t left, char32_t right) = 0;
    virtual bool hasGlyph(char32_t c) = 0;
    virtual Cell render(char32_t c) = 0;
};

// The font library behind TrueType text. The engine holds one; a host
// installs a real one (the SDL backends have it) before text is made.
// Without one no face opens and labels draw no text.
class FontRasterizer {
public:
    virtual ~FontRasterizer() = default;
    // The face in a font file's bytes at `pixelSize`; null with the reason.
    virtual std::unique_ptr<FontFace> open(std::vector<unsigned char> data, int pixelSize, std::string& error) = 0;

    // Null puts back the one that opens nothing.
    static void install(std::unique_ptr<FontRasterizer> rasterizer);
    static FontRasterizer& get();
};

}  // namespace engine
