/*
 * Checks the order in which desktop::findAssetPack() looks for the asset folder, by running a
 * table of folder layouts against it. The folder beside the program wins, then the installed pack,
 * then the build's pack; with none of them there, the answer is still the place beside the
 * program.
 */
#include "desktop/AssetPackLookup.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/ScratchDir.h"

using testing_support::ScratchDir;

namespace {

// An install prefix (prefix/bin holds the program) and a build's pack; each
// case makes some of the places and names the one the program should use.
TEST(AssetPackLookupTest, BesideTheProgramThenTheInstalledPackThenTheBuildsPack) {
    // Relative to the program's folder: from prefix/bin it leads to prefix/share/cleanup/assets.
    // The expected paths hold no "..", so the lookup has to resolve it.
    const std::string installed = "../share/cleanup/assets";
    struct Case {
        const char* name;
        std::vector<std::string> folders;  // made in the scratch folder
        std::vector<std::string> files;
        std::string installedPack;
        const char* expected;  // relative to the scratch folder
    };
    const Case cases[] = {
        {"only the build's pack", {"prefix/bin", "build/assets-pack"}, {}, installed, "build/assets-pack"},
        {"installed, build still there",
         {"prefix/bin", "prefix/share/cleanup/assets", "build/assets-pack"},
         {},
         installed,
         "prefix/share/cleanup/assets"},
        {"installed, build gone",
         {"prefix/bin", "prefix/share/cleanup/assets"},
         {},
         installed,
         "prefix/share/cleanup/assets"},
        {"real files beside the program",
         {"prefix/bin/assets", "prefix/share/cleanup/assets", "build/assets-pack"},
         {},
         installed,
         "prefix/bin/assets"},
        {"a file named assets is no pack",
         {"prefix/bin", "build/assets-pack"},
         {"prefix/bin/assets"},
         installed,
         "build/assets-pack"},
        {"a build that installs no pack", {"prefix/bin", "prefix/share/cleanup/assets"}, {}, "", "prefix/bin/assets"},
        {"nothing anywhere: where a player would put them", {"prefix/bin"}, {}, installed, "prefix/bin/assets"},
    };
    for (const Case& c : cases) {
        // A fresh folder for each case, so that a pack made for one row cannot be found by the
        // next.
        ScratchDir scratch;
        for (const std::string& folder : c.folders) std::filesystem::create_directories(scratch.file(folder));
        for (const std::string& file : c.files) scratch.write(file, "x");
        // The program's folder is passed with a closing slash, yet the expected path has just one
        // slash before "assets".
        EXPECT_EQ(
            desktop::findAssetPack(scratch.file("prefix/bin/"), c.installedPack, scratch.file("build/assets-pack")),
            scratch.file(c.expected))
            << c.name;
    }
}

}  // namespace
