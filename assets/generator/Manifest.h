#pragma once
#include <string>
#include <vector>

#include "Canvas.h"

namespace pack {

// One row of the manifest (assets/manifest/*.tsv): tab-separated
//   name  kind  size  look  colour  text  shows
// `size` is "WxH" for pictures and skeletons, seconds for sounds, pixels for
// the bitmap font; `look` picks how the generator draws or sounds it; `text`
// is the label on a picture, a skeleton's animations, a particle texture or a
// bitmap font's page; `shows` is for people reading the manifest.
struct Row {
    std::string file;
    int line = 0;
    std::string name, kind, size, look, colourText, text, shows;
    int width = 0, height = 0;
    float seconds = 0;
    Colour colour;
};

// Rows in file order; blank lines and lines starting with '#' are skipped.
// `path` is one table or a folder of them (its *.tsv files, in name order,
// read as one table: a name may stand only once in all of them). On a
// malformed row returns false with a message naming the file and line.
bool readManifest(const std::string& path, std::vector<Row>& rows, std::string& error);

// "a,b,c" split at commas, empty parts dropped.
std::vector<std::string> splitList(const std::string& s);

}  // namespace pack
