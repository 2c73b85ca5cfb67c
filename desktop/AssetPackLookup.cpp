/*
 * Picks the assets folder by trying places in order of preference, with the program's own folder
 * taken from SDL.
 */
#include "desktop/AssetPackLookup.h"

#include <SDL.h>

#include <filesystem>

// Both set by the build; empty when it has no pack or installs none.
#ifndef CLEANUP_BUILT_ASSETS
#define CLEANUP_BUILT_ASSETS ""
#endif
#ifndef CLEANUP_INSTALLED_ASSETS
#define CLEANUP_INSTALLED_ASSETS ""
#endif

namespace fs = std::filesystem;

namespace desktop {

std::string findAssetPack(const std::string& programDir, const std::string& installedPack,
                          const std::string& builtPack) {
    const fs::path beside = fs::path(programDir) / "assets";
    std::error_code ec;
    // An empty installedPack has to stay an empty path: joined to programDir it would name the
    // program's folder itself, which exists and would win.
    for (const fs::path& place :
         {beside, installedPack.empty() ? fs::path() : fs::path(programDir) / installedPack, fs::path(builtPack)}) {
        if (!place.empty() && fs::is_directory(place, ec)) return place.lexically_normal().string();
    }
    return beside.lexically_normal().string();
}

std::string defaultAssetsDir() {
    // SDL may return null here, which becomes an empty string; the copy is made before the buffer
    // is freed.
    char* base = SDL_GetBasePath();
    const std::string programDir = base ? base : "";
    SDL_free(base);
    return findAssetPack(programDir, CLEANUP_INSTALLED_ASSETS, CLEANUP_BUILT_ASSETS);
}

}  // namespace desktop
