#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// An RGBA picture drawn with simple anti-aliased shapes and SDL_ttf text,
// saved through SDL_image. Coordinates are pixels, y down, as in the file.
namespace pack {

struct Colour {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    // "#rrggbb" or "#rrggbbaa"; anything else is an error the manifest reader reports.
    static bool parse(const std::string& text, Colour& out);
    Colour darker(float f) const;
    Colour lighter(float f) const;
    Colour withAlpha(uint8_t alpha) const { return {r, g, b, alpha}; }
};

struct Point {
    float x = 0, y = 0;
};

class Canvas {
public:
    Canvas(int width, int height);

    int width() const { return _w; }
    int height() const { return _h; }

    // A shape is a test of whether a point lies inside it; edges are smoothed
    // by sampling each pixel four times.
    using Inside = std::function<bool(float x, float y)>;
    void fill(float left, float top, float right, float bottom, const Inside& inside, Colour c);

    void rect(float x, float y, float w, float h, Colour c);
    void roundRect(float x, float y, float w, float h, float radius, Colour c);
    void ellipse(float cx, float cy, float rx, float ry, Colour c);
    void polygon(const std::vector<Point>& pts, Colour c);
    void line(Point a, Point b, float thickness, Colour c);
    // Alpha falls off from the centre to the rim, for particle textures.
    void softDisc(float cx, float cy, float radius, Colour c);

    // Text centred on (cx, cy) at the given pixel size; bold for labels.
    void text(const std::string& s, float cx, float cy, int size, Colour c, bool bold = false);
    // The largest size up to `size` at which the text fits `maxWidth`.
    static int fitTextSize(const std::string& s, int size, float maxWidth, bool bold);

    bool savePng(const std::string& path) const;
    const std::vector<uint8_t>& pixels() const { return _px; }

private:
    void blend(int x, int y, Colour c, float coverage);

    int _w, _h;
    std::vector<uint8_t> _px;
};

// Fonts for text, opened once; false when SDL_ttf or the font file fails.
bool openFonts(const std::string& regular, const std::string& bold);
void closeFonts();

}  // namespace pack
