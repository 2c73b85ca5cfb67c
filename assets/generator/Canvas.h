#pragma once
#include <cstdint>
#include <string>
#include <vector>

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

// An RGBA picture drawn with Cairo (anti-aliased paths, gradients) and
// SDL_ttf text, saved as PNG. Coordinates are pixels, y down, as in the file.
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
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int width() const { return _w; }
    int height() const { return _h; }

    void rect(float x, float y, float w, float h, Colour c);
    void roundRect(float x, float y, float w, float h, float radius, Colour c);
    void ellipse(float cx, float cy, float rx, float ry, Colour c);
    void polygon(const std::vector<Point>& pts, Colour c);
    // A stroke with round ends.
    void line(Point a, Point b, float thickness, Colour c);
    // Alpha falls off from the centre to the rim, for particle textures.
    void softDisc(float cx, float cy, float radius, Colour c);
    // A rectangle shaded from `top` at its top edge to `bottom` at its bottom edge.
    void verticalGradient(float x, float y, float w, float h, Colour top, Colour bottom);

    // The Cairo context, for looks that build their own paths; the source
    // colour helper sets a Colour on it.
    cairo_t* cairo() { return _cr; }
    void setColour(Colour c);
    // Adds roundRect's outline to the current path, to be filled or stroked.
    void roundRectPath(double x, double y, double w, double h, double radius);

    // Text centred on (cx, cy) at the given pixel size; bold for labels.
    void text(const std::string& s, float cx, float cy, int size, Colour c, bool bold = false);
    // The largest size up to `size` at which the text fits `maxWidth`.
    static int fitTextSize(const std::string& s, int size, float maxWidth, bool bold);

    bool savePng(const std::string& path);

private:
    int _w, _h;
    cairo_surface_t* _surface;
    cairo_t* _cr;
};

// Fonts for text, opened once; false when SDL_ttf or the font file fails.
bool openFonts(const std::string& regular, const std::string& bold);
void closeFonts();

}  // namespace pack
