#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/io/FileUtils.h"
#include "tests/support/AssetStrictMode.h"

namespace fs = std::filesystem;
using engine::FileUtils;
using testing_support::AssetStrictMode;

namespace {

// A writable directory (in the search paths) and a directory of "real"
// assets that stands in for the pack as the resource root.
class StrictModeTest : public ::testing::Test {
protected:
    void SetUp() override {
        _tmp =
            fs::temp_directory_path() / ("strict-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                         "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(_tmp);
        fs::create_directories(_tmp / "writable");
        fs::create_directories(_tmp / "real");
        std::ofstream(_tmp / "writable" / "Image_Save.png") << "x";
        std::ofstream(_tmp / "real" / "OnlyInRealAssets.png") << "x";
        FileUtils::getInstance()->reset();
        FileUtils::getInstance()->setSearchPaths({(_tmp / "writable").string()});
        FileUtils::getInstance()->setResourceRoot(AssetStrictMode::defaultPackDir());
    }
    void TearDown() override {
        FileUtils::getInstance()->reset();
        fs::remove_all(_tmp);
    }
    fs::path _tmp;
};

TEST_F(StrictModeTest, NamesOutsideThePackAreMissingOthersPass) {
    struct Case {
        const char* name;
        bool realAssetsAsRoot;
        bool missing;
    };
    const std::string absolute = (_tmp / "writable" / "Image_Save.png").string();
    const Case cases[] = {
        {"Main_bg.png", false, false},         // in the pack
        {"main_bg.png", false, true},          // case matters
        {"Main_bg.png ", false, true},         // stray space
        {"Image_Save.png", false, false},      // written by the game into the writable directory
        {absolute.c_str(), false, false},      // absolute paths are not asset names
        {"OnlyInRealAssets.png", true, true},  // found, but the pack lacks it
        {"Main_bg.png", true, false},          // the pack has it, though another root is in use
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.realAssetsAsRoot) FileUtils::getInstance()->setResourceRoot((_tmp / "real").string());
        AssetStrictMode strict;
        FileUtils::getInstance()->isFileExist(c.name);
        EXPECT_EQ(strict.missing().size(), c.missing ? 1u : 0u);
        strict.clear();
        FileUtils::getInstance()->setResourceRoot(AssetStrictMode::defaultPackDir());
    }
}

TEST_F(StrictModeTest, EachMissingNameIsReportedOnceAsAFailure) {
    EXPECT_NONFATAL_FAILURE(
        {
            AssetStrictMode strict;
            FileUtils::getInstance()->getDataFromFile("Soundon.png");
            FileUtils::getInstance()->getDataFromFile("Sound_on.png");
            FileUtils::getInstance()->fullPathForFilename("Sound_on.png");
            EXPECT_EQ(strict.missing(), std::vector<std::string>{"Sound_on.png"});
        },
        "asset not in the pack: \"Sound_on.png\"");
}

TEST_F(StrictModeTest, AllowedNamesAndEndedModesReportNothing) {
    {
        AssetStrictMode strict;
        strict.allow("no_such_file.plist");
        FileUtils::getInstance()->isFileExist("no_such_file.plist");
        EXPECT_TRUE(strict.missing().empty());
    }
    // The observer goes with the mode: a later lookup of a missing name is no longer watched.
    FileUtils::getInstance()->isFileExist("no_such_file.png");
}

}  // namespace
