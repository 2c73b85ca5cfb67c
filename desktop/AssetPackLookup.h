#pragma once
#include <string>

namespace desktop {

// Where the game's files are when no --assets names them: an "assets" folder
// beside the program, else the installed pack (`installedPack`, relative to
// the program's folder, so a moved install prefix still finds it), else the
// pack of the build that made the program. Gives the first that is a folder,
// or the one beside the program when none is, as that is where a player
// would put them.
std::string findAssetPack(const std::string& programDir, const std::string& installedPack,
                          const std::string& builtPack);

// findAssetPack for this program, with the places the build compiled in.
std::string defaultAssetsDir();

}  // namespace desktop
