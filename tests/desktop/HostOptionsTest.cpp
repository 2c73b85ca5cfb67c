/*
 * Checks how parseOptions turns an argument list into either a filled options object or an error
 * text. The accepting tests cover both ways of attaching a value and the state of fields nobody
 * set; the last one runs a table of bad inputs and looks for the offending argument in the
 * message.
 */
#include "desktop/HostOptions.h"

#include <gtest/gtest.h>

using desktop::parseOptions;

namespace {

// The seed is the largest unsigned 64-bit number, so a parser that went through a signed or
// floating type would lose it.
TEST(HostOptionsTest, EveryOptionLandsInItsField) {
    const auto parsed =
        parseOptions({"--assets", "/a", "--writable", "/w", "--seed", "18446744073709551615", "--headless", "--frames",
                      "12", "--screenshot", "s.png", "--replay", "r.txt", "--trace", "t.txt"});
    // Stops the test here on failure, since the next line dereferences the optional.
    ASSERT_TRUE(parsed.options) << parsed.error;
    const auto& o = *parsed.options;
    EXPECT_EQ(o.assetsDir, "/a");
    EXPECT_EQ(o.writableDir, "/w");
    EXPECT_EQ(o.seed, 18446744073709551615ull);
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 12);
    EXPECT_EQ(o.screenshotFile, "s.png");
    EXPECT_EQ(o.replayFile, "r.txt");
    EXPECT_EQ(o.traceFile, "t.txt");
    EXPECT_FALSE(o.help);
}

// Only the first equals sign separates name from value, so "--replay=a=b.txt" yields "a=b.txt". A
// lone dash is an ordinary value, and both spellings can be mixed in one command line.
TEST(HostOptionsTest, AValueMayFollowItsOptionAfterAnEqualsSign) {
    const auto parsed = parseOptions({"--frames=12", "--seed=3", "--trace=-", "--replay=a=b.txt", "--assets", "/a",
                                      "--screenshot=s.png", "--verbose"});
    ASSERT_TRUE(parsed.options) << parsed.error;
    const auto& o = *parsed.options;
    EXPECT_EQ(o.frames, 12);
    EXPECT_EQ(o.seed, 3u);
    EXPECT_EQ(o.traceFile, "-");
    EXPECT_EQ(o.replayFile, "a=b.txt");
    EXPECT_EQ(o.assetsDir, "/a");
    EXPECT_EQ(o.screenshotFile, "s.png");
    EXPECT_TRUE(o.verbose);
    EXPECT_FALSE(o.headless);
}

// Frames and seed are optionals that stay empty, which keeps "not given" distinct from any number.
TEST(HostOptionsTest, NothingGivenMeansAWindowWithDefaults) {
    const auto parsed = parseOptions({});
    ASSERT_TRUE(parsed.options);
    EXPECT_FALSE(parsed.options->headless);
    EXPECT_FALSE(parsed.options->frames);
    EXPECT_FALSE(parsed.options->seed);
    EXPECT_TRUE(parseOptions({"--help"}).options->help);
}

TEST(HostOptionsTest, MalformedInputIsRefusedWithAMessageNamingIt) {
    struct Case {
        std::vector<std::string> args;
        const char* mentions;
    };
    // Numbers are refused for being zero or negative frames, for trailing characters, and for
    // overflow: 18446744073709551616 is one past the largest seed. Flags such as --headless refuse
    // a value, even an empty one, and a bare word is not taken as a file.
    for (const Case& c :
         {Case{{"--frames", "0"}, "--frames"}, Case{{"--frames", "-3"}, "--frames"},
          Case{{"--frames", "12x"}, "--frames"}, Case{{"--frames", "99999999999"}, "--frames"},
          Case{{"--seed", "-1"}, "--seed"}, Case{{"--seed", "18446744073709551616"}, "--seed"},
          Case{{"--replay"}, "--replay"}, Case{{"--trace", ""}, "--trace"}, Case{{"--fullscreen"}, "--fullscreen"},
          Case{{"game.replay"}, "game.replay"}, Case{{"--frames="}, "--frames needs a value"},
          Case{{"--frames=0"}, "--frames"}, Case{{"--seed=x"}, "--seed"},
          Case{{"--headless=yes"}, "--headless takes no value"}, Case{{"--verbose="}, "--verbose takes no value"},
          Case{{"--fullscreen=1"}, "--fullscreen"}, Case{{"-h=1"}, "-h=1"}}) {
        const auto parsed = parseOptions(c.args);
        EXPECT_FALSE(parsed.options) << c.args[0];
        EXPECT_NE(parsed.error.find(c.mentions), std::string::npos) << parsed.error;
    }
}

}  // namespace
