// The program itself, with the real game and the generated pack, run as a
// player would run it from a shell.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/ScratchDir.h"

using testing_support::ScratchDir;

namespace {

class CleanupBinaryTest : public ::testing::Test {
protected:
    // Runs the program with the arguments (no quoting needed in them); gives
    // its exit code, with what it printed in out().
    int run(const std::string& args, const std::string& env = "") {
        const std::string cmd = env + " " CLEANUP_BINARY " " + args + " >" + scratch.file("out.txt") + " 2>&1";
        const int status = std::system(cmd.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string out() const { return scratch.read("out.txt"); }
    std::vector<std::string> trace() const {
        std::vector<std::string> lines;
        std::ifstream in(scratch.file("trace.txt"));
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    std::string headless(int frames) const {
        return "--headless --seed 5 --frames " + std::to_string(frames) + " --writable " + scratch.file("data") +
               " --trace " + scratch.file("trace.txt");
    }

    ScratchDir scratch;
};

int frameOf(const std::vector<std::string>& trace, const std::string& event) {
    auto it = std::find_if(trace.begin(), trace.end(), [&](const std::string& l) {
        return l.size() > event.size() && l.compare(l.find(' ') + 1, std::string::npos, event) == 0;
    });
    return it == trace.end() ? -1 : std::stoi(*it);
}

TEST_F(CleanupBinaryTest, HeadlessRunWritesAScreenshotOfTheTitle) {
    ASSERT_EQ(run(headless(180) + " --screenshot " + scratch.file("shot.png")), 0) << out();
    EXPECT_GT(scratch.read("shot.png").size(), 1000u);
    const auto t = trace();
    EXPECT_EQ(frameOf(t, "music play bg.mp3 loop"), 0);
    EXPECT_EQ(frameOf(t, "scene MainScreen"), 1);
}

TEST_F(CleanupBinaryTest, ReplayedTapOnThePlayButtonReachesTheMap) {
    // The play button pops in during the first second.
    scratch.write("tap.txt", "90 down 530 320\n92 up 530 320\n");
    ASSERT_EQ(run(headless(150) + " --replay " + scratch.file("tap.txt")), 0) << out();
    const auto t = trace();
    EXPECT_EQ(frameOf(t, "effect play 2 tap.mp3"), 92);
    EXPECT_GT(frameOf(t, "scene LevelScreen"), 92);
}

// Each level's replay, played by the program as a child would, from the
// title to its open panel: the fanfare once, and the level's flag where it
// writes one. A replay added to the folder needs its row here.
TEST_F(CleanupBinaryTest, EveryLevelReplayPlaysFromTheTitleToItsFinish) {
    struct Case {
        const char* replay;
        const char* scene;  // the level's first scene, as the trace names it
        const char* flag;   // "" for a level that writes none
    };
    const std::vector<Case> cases = {
        {"map1-road.replay", "Road_viwe", ""},
        {"map2-classroom.replay", "ClassRoom_Lvl2", "Level3"},
        {"map3-air.replay", "AriPollution_lvl4", "Level4"},
        {"map4-river.replay", "ReverClean_lvl3", "Level5"},
        {"map5-sorting.replay", "SortingGarbage_lvl5", "Level6"},
        {"map6-compost.replay", "CompostMakingPlant", "Level7"},
        {"map7-pellets.replay", "PelletsMaking1", "Level8"},
        {"map8-fuel.replay", "FeulMakingPlat", ""},
        {"map9-hospital.replay", "HospitalView", ""},
        {"map10-fuelstation.replay", "FuelStationViwe", ""},
        {"map11-pool.replay", "SwmmingPoolViwe", ""},
        {"map12-garden.replay", "GardenViwe", ""},
    };
    const std::filesystem::path folder = std::filesystem::path(CLEANUP_TEST_DATA) / "replays";
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        files += entry.path().extension() == ".replay";
    EXPECT_EQ(files, cases.size()) << "a replay in " << folder << " has no row";

    for (const Case& c : cases) {
        SCOPED_TRACE(c.replay);
        const std::string args = "--headless --seed 1 --writable " + scratch.file(std::string("data-") + c.replay) +
                                 " --trace " + scratch.file("trace.txt") + " --replay " + (folder / c.replay).string();
        ASSERT_EQ(run(args), 0) << out();
        const auto t = trace();
        const int entered = frameOf(t, std::string("scene ") + c.scene);
        EXPECT_GT(entered, 0);
        const auto fanfare = std::count_if(t.begin(), t.end(), [](const std::string& l) {
            return l.find(" effect play ") != std::string::npos && l.ends_with(" test2.mp3");
        });
        EXPECT_EQ(fanfare, 1);
        const auto stored = std::find_if(
            t.begin(), t.end(), [](const std::string& l) { return l.find(" store Level") != std::string::npos; });
        if (*c.flag) {
            ASSERT_NE(stored, t.end());
            EXPECT_NE(stored->find(std::string(" store ") + c.flag + " true"), std::string::npos) << *stored;
        } else {
            EXPECT_EQ(stored, t.end()) << *stored;
        }
    }
}

TEST_F(CleanupBinaryTest, AScreenshotChangesNothingThatIsPlayed) {
    // Into the road level, whose line canvas is a render texture: a headless
    // run draws nothing until the picture, yet plays the same.
    scratch.write("road.txt", "90 down 530 320\n92 up 530 320\n250 down 496 472\n252 up 496 472\n");
    const std::string args = headless(420) + " --replay " + scratch.file("road.txt");
    ASSERT_EQ(run(args), 0) << out();
    const auto unseen = trace();
    ASSERT_GT(frameOf(unseen, "scene Road_viwe"), 252);
    std::filesystem::remove_all(scratch.file("data"));  // a first run again
    ASSERT_EQ(run(args + " --screenshot " + scratch.file("road.png")), 0) << out();
    EXPECT_EQ(trace(), unseen);
    EXPECT_GT(scratch.read("road.png").size(), 1000u);
}

TEST_F(CleanupBinaryTest, BackOnTheTitleReachesTheHostsExitDialog) {
    scratch.write("back.txt", "40 back\n");
    ASSERT_EQ(run(headless(300) + " --replay " + scratch.file("back.txt")), 0) << out();
    const auto t = trace();
    EXPECT_EQ(frameOf(t, "host showExitDialog"), 40);
    EXPECT_EQ(std::stoi(t.back()), 40) << "the headless answer is yes: the run ends";
}

TEST_F(CleanupBinaryTest, WithoutADisplayItSaysSoAndHowToRunHeadless) {
    EXPECT_EQ(
        run("--frames 5 --writable " + scratch.file("data"), "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER"),
        1);
    EXPECT_NE(out().find("no display"), std::string::npos) << out();
    EXPECT_NE(out().find("scripts/play.sh --headless"), std::string::npos) << out();
    EXPECT_NE(out().find(CLEANUP_BINARY " --headless"), std::string::npos) << out();
}

TEST_F(CleanupBinaryTest, DebugLinesStayInTheTraceUnlessVerboseWhileWarningsAlwaysShow) {
    // The title logs every touch end; an empty pack gives warnings.
    scratch.write("tap.txt", "10 down 530 320\n12 up 530 320\n");
    const std::string args = headless(20) + " --assets " + scratch.path() + " --replay " + scratch.file("tap.txt");
    for (const bool verbose : {false, true}) {
        SCOPED_TRACE(verbose);
        ASSERT_EQ(run(args + (verbose ? " --verbose" : "")), 0) << out();
        EXPECT_EQ(out().find("Vec2(530.00,320.00)") != std::string::npos, verbose) << out();
        EXPECT_NE(out().find("Texture: cannot find"), std::string::npos) << out();
        EXPECT_EQ(frameOf(trace(), "log Vec2(530.00,320.00)"), 12);
    }
}

TEST_F(CleanupBinaryTest, HelpAndBadOptions) {
    EXPECT_EQ(run("--help"), 0);
    EXPECT_NE(out().find("--replay FILE"), std::string::npos);
    EXPECT_EQ(run("--frames"), 2);
    EXPECT_EQ(out().rfind("cleanup: option --frames needs a value\n", 0), 0u) << out();
    EXPECT_EQ(run("--frames=x"), 2);
    EXPECT_EQ(out().rfind("cleanup: --frames wants a whole number", 0), 0u) << out();
    EXPECT_EQ(run("--headless --assets " + scratch.file("none")), 2);
    EXPECT_NE(out().find("not a directory"), std::string::npos) << out();
}

}  // namespace
