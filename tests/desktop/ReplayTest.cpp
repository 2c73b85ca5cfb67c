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

TEST(ReplayTest, AMalformedLineIsRefusedNamingItsNumber) {
    for (const char* line : {"0 down 1 2", "-2 back", "x down 1 2", "3x down 1 2", "4", "4 tap 1 2", "4 down 1",
                             "4 down 1 y", "4 down 1 2 3", "4 back now", "4 down nan 2", "4 down 1e40 2",
                             "4 down 1 2000000", "99999999999 back"}) {
        std::string error;
        EXPECT_FALSE(parse("1 back\n" + std::string(line) + "\n", error)) << line;
        EXPECT_EQ(error.rfind("line 2:", 0), 0u) << error;
    }
}

TEST(ReplayTest, AMissingFileIsAnErrorNotAnEmptyReplay) {
    std::string error;
    EXPECT_FALSE(Replay::load("/no/such/replay.txt", error));
    EXPECT_NE(error.find("/no/such/replay.txt"), std::string::npos);
}

}  // namespace
