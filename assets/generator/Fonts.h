#pragma once
#include <string>

namespace pack {

// A bitmap font in the common text ".fnt" layout with one page picture: the
// printable ASCII letters rendered white (so a label can tint them) from the
// TrueType file at the given pixel size.
bool writeBitmapFont(const std::string& dir, const std::string& fntName, const std::string& pageName,
                     const std::string& ttfPath, int pixelSize, std::string& error);

}  // namespace pack
