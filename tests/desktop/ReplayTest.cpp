/*
 * Checks the replay text format and its loader. Most tests feed text through a string stream and
 * look at the events, grouped by frame or as a whole list; the rest check that bad lines and
 * unusable paths give no replay and an error that locates the problem.
 */
#include "desktop/Replay.h"

#include <gtest/gtest.h>

#include <sstream>

using desktop::Replay;
using Kind = desktop::Replay::Event::Kind;

namespace {

std::optional<Replay> parse(const std::string& text, std::string& error) {
    std::istringstream in(text);
    return Replay::parse(in, error);
}

// Lines need not be sorted by frame. Frame 12 opens the file and returns after frame 3, yet its up
// still comes before its down, because order within a frame is file order. Blank lines and extra
// spaces are skipped.
TEST(ReplayTest, EventsComeBackByFrameInFileOrder) {
    std::string error;
    const auto replay = parse("# title\n12 up 10.5 20\n3 back\n\n12 down -4 7\n  3   move 1 2  \n", error);
    ASSERT_TRUE(replay) << error;

    const auto at3 = replay->eventsAt(3);
    ASSERT_EQ(at3.size(), 2u);
    EXPECT_EQ(at3[0].kind, Kind::Back);
    EXPECT_EQ(at3[1].kind, Kind::Move);
    const auto at12 = replay->eventsAt(12);
    ASSERT_EQ(at12.size(), 2u);
    EXPECT_EQ(at12[0].kind, Kind::Up);
    EXPECT_FLOAT_EQ(at12[0].point.x, 10.5f);
    EXPECT_EQ(at12[1].kind, Kind::Down);
    EXPECT_FLOAT_EQ(at12[1].point.x, -4);
    EXPECT_TRUE(replay->eventsAt(4).empty());
    EXPECT_EQ(replay->lastFrame(), 12);
}

TEST(ReplayTest, CommentsFollowEventsAndTheAppCanBeSentAwayAndBack) {
    std::string error;
    // A comment may touch the word before it, as in "background#gone", or be empty.
    const auto replay = Replay::parse(
        "5 down 1 2 # the finger goes down\n6 background#gone\n  # indented comment\n7 foreground\n8 back #\n", error);
    ASSERT_TRUE(replay) << error;
    std::vector<Kind> kinds;
    for (const auto& e : replay->events()) kinds.push_back(e.kind);
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Down, Kind::Background, Kind::Foreground, Kind::Back}));
    EXPECT_FLOAT_EQ(replay->events()[0].point.y, 2);
    EXPECT_EQ(replay->lastFrame(), 8);
}

TEST(ReplayTest, AMalformedLineIsRefusedNamingItsNumber) {
    // Frames start at 1, and a kind takes exactly its own number of arguments. Coordinates must be
    // finite and within a limit: 1e40 overflows a float, while 2000000 fits one and is still
    // refused. Comments are cut first, so "4 # down 1 2" is left as a bare "4".
    for (const char* line :
         {"0 down 1 2", "-2 back", "x down 1 2", "3x down 1 2", "4", "4 tap 1 2", "4 down 1", "4 down 1 y",
          "4 down 1 2 3", "4 back now", "4 down nan 2", "4 down 1e40 2", "4 down 1 2000000", "99999999999 back",
          "4 background 1 2", "4 foreground now", "4 # down 1 2", "4 down 1 # 2", "4 backgrounds"}) {
        std::string error;
        EXPECT_FALSE(parse("1 back\n" + std::string(line) + "\n", error)) << line;
        // rfind with position 0 matches only at the start of the text.
        EXPECT_EQ(error.rfind("line 2:", 0), 0u) << error;
    }
}

TEST(ReplayTest, APathThatIsNotAReadableFileIsAnErrorNotAnEmptyReplay) {
    struct Case {
        const char* path;
        const char* reason;
    };
    // A folder or a device can often be opened and then read as empty, which would look like a
    // replay without events, so the kind of file has to be checked.
    for (const Case& c : {Case{"/no/such/replay.txt", "No such file or directory"}, Case{"/", "it is a folder"},
                          Case{"/dev/null", "not a regular file"}}) {
        std::string error;
        EXPECT_FALSE(Replay::load(c.path, error)) << c.path;
        EXPECT_NE(error.find("'" + std::string(c.path) + "'"), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

}  // namespace
