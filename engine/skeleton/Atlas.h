#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"

namespace engine {

struct AtlasPage {
    std::string name;
    int width = 0, height = 0;  // as the atlas declares; falls back to the picture's size
    RefPtr<Texture2D> texture;
};

// A packed picture. Sizes are those of the unrotated picture; `rotate` means
// the page holds it turned a quarter counter-clockwise, so its box on the
// page is height wide and width high.
struct AtlasRegion {
    std::string name;
    const AtlasPage* page = nullptr;
    int x = 0, y = 0;           // top left on the page
    int width = 0, height = 0;  // packed (trimmed) size
    int originalWidth = 0, originalHeight = 0;
    int offsetX = 0, offsetY = 0;  // of the trimmed picture inside the original, from bottom left
    bool rotate = false;
    float u = 0, v = 0, u2 = 0, v2 = 0;  // the box on the page, 0..1, origin top left
};

// The common text atlas: pages (picture file, size, format, filter, repeat)
// each followed by its regions. Page pictures are found next to the atlas.
class Atlas {
public:
    // Null when the file is missing or holds no page; the reason is logged.
    static std::unique_ptr<Atlas> createWithFile(const std::string& atlasFile);
    // `dir` is prefixed to each page's picture name; empty or ending in '/'.
    // A line with a number that is not a whole one within reach of any page
    // is skipped; the skipped lines are logged once under `name`.
    static std::unique_ptr<Atlas> createWithText(const std::string& text, const std::string& dir,
                                                 const std::string& name = "");

    const AtlasRegion* findRegion(const std::string& name) const;
    const std::vector<std::unique_ptr<AtlasPage>>& getPages() const { return _pages; }
    const std::vector<AtlasRegion>& getRegions() const { return _regions; }

private:
    bool parse(const std::string& text, const std::string& dir, const std::string& name);

    // Pages live on the heap so regions may point at them while more are read.
    std::vector<std::unique_ptr<AtlasPage>> _pages;
    std::vector<AtlasRegion> _regions;
};

}  // namespace engine
