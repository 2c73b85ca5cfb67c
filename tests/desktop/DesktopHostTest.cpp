/*
 * Runs the desktop host around a small fake game and judges each run from outside: by its exit
 * code, its error text, its trace file and its screenshot. A test starts from headless(), changes
 * a few options, scripts the input with replayFile() and hands the options to run(), which
 * collects an Outcome. Trace lines begin with the frame number, so most checks pin an event to the
 * exact frame in which it has to happen. The files of a test share one scratch folder, so a second
 * run in the same test finds what the first one left.
 */
#include "desktop/DesktopHost.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/app/Director.h"
#include "tests/desktop/FakeGame.h"
#include "tests/support/ScratchDir.h"

using desktop::DesktopHost;
using desktop::HostOptions;
using testing_support::ScratchDir;

namespace {

// Colour channels from 0 to 255, or -1 in each when the picture could not be loaded.
struct Pixel {
    int r, g, b;
};

// The run's exit code, what it said on the error stream, its trace.
struct Outcome {
    int code = -1;
    std::string err;
    std::vector<std::string> trace;

    // Compares the whole line, frame number included; mentions() below finds a piece of text in
    // whichever frame it was written.
    bool has(const std::string& line) const { return std::find(trace.begin(), trace.end(), line) != trace.end(); }
    bool mentions(const std::string& text) const {
        return std::any_of(trace.begin(), trace.end(),
                           [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }
    // stoi stops at the space after the number, so "12 host showExitDialog" gives 12. An empty
    // trace gives -1, which the tests read as no frame played.
    int lastFrame() const { return trace.empty() ? -1 : std::stoi(trace.back()); }
};

Pixel pixelAt(const std::string& png, int x, int y) {
    SDL_Surface* loaded = IMG_Load(png.c_str());
    if (!loaded) return {-1, -1, -1};
    // Converted so that the bytes lie in the order r, g, b, a whatever format the file was stored
    // in.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    // Rows are pitch bytes apart, which may be more than four times the width. Pixel (5, 5) starts
    // at 5 * pitch + 20, counted from the top left corner.
    const auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
    Pixel out{p[0], p[1], p[2]};
    SDL_FreeSurface(s);
    return out;
}

class DesktopHostTest : public ::testing::Test {
protected:
    // The switch belongs to the fake game and not to the fixture, so a test that turned it off
    // would change the tests run after it.
    void TearDown() override { fake_game::setRegistersBannerCallback(true); }

    // A headless run of the fake game from a writable directory that does
    // not exist yet, with its own empty resource root.
    HostOptions headless(int frames) const {
        HostOptions o;
        o.headless = true;
        o.frames = frames;
        o.seed = 7;
        o.assetsDir = scratch.path();
        o.writableDir = scratch.file("data/cleanup");
        o.traceFile = scratch.file("trace.txt");
        return o;
    }

    // Writes the same file on each call, so a later replay takes the place of an earlier one. A
    // line holds a frame number, an action and, for a touch, its x and y.
    std::string replayFile(const std::string& text) const {
        scratch.write("replay.txt", text);
        return scratch.file("replay.txt");
    }

    Outcome run(const HostOptions& o) const {
        Outcome r;
        std::ostringstream err;
        // The host is a temporary: it is destroyed at the end of this statement, before the trace
        // is read back.
        r.code = DesktopHost(o, err).run();
        r.err = err.str();
        // If the run was refused and left no trace file, the loop reads nothing and the trace
        // stays empty.
        std::ifstream in(o.traceFile);
        for (std::string line; std::getline(in, line);) r.trace.push_back(line);
        return r;
    }

    ScratchDir scratch;
};

TEST_F(DesktopHostTest, HeadlessRunFromACleanDirectoryDrawsTheGameIntoTheScreenshot) {
    HostOptions o = headless(180);
    o.screenshotFile = scratch.file("shot.png");
    // The release falls in frame 180, the last one asked for, so its log line shows that this
    // frame is still played.
    o.replayFile = replayFile("179 down 100 600\n180 up 100 600\n");
    const Outcome r = run(o);

    ASSERT_EQ(r.code, DesktopHost::kOk) << r.err;
    EXPECT_TRUE(std::filesystem::is_directory(o.writableDir));
    EXPECT_GT(std::filesystem::file_size(o.screenshotFile), 0u);
    const Pixel centre = pixelAt(o.screenshotFile, 512, 384);
    EXPECT_EQ(centre.r, fake_game::kSquareColour.r);
    EXPECT_EQ(centre.g, fake_game::kSquareColour.g);
    EXPECT_EQ(centre.b, fake_game::kSquareColour.b);
    const Pixel corner = pixelAt(o.screenshotFile, 5, 5);
    // 0.6 * 255 is 153; the margin of 2 leaves room for rounding in drawing and in the picture.
    EXPECT_NEAR(corner.b, 0.6 * 255, 2);
    EXPECT_TRUE(r.has("180 log fake game: tap 100 600")) << "the run lasts the frames asked for";
    EXPECT_TRUE(r.has("0 seed 7"));
    EXPECT_TRUE(r.mentions("scene ") && r.mentions("FakeLayer"));
}

TEST_F(DesktopHostTest, ReplayedTapReachesTheGameInItsFrameAndShowsInTheTrace) {
    HostOptions o = headless(60);
    // The comment and the blank line have to be skipped. The game reports a tap on release, hence
    // frame 11 and not 10 in the checks.
    o.replayFile = replayFile("# a tap near the top left\n10 down 100 600\n\n11 up 100 600\n");
    const Outcome r = run(o);

    ASSERT_EQ(r.code, DesktopHost::kOk) << r.err;
    EXPECT_TRUE(r.has("11 log fake game: tap 100 600"));
    EXPECT_TRUE(r.has("11 store taps 1"));
    EXPECT_FALSE(r.mentions("host showFullAd"));
}

TEST_F(DesktopHostTest, StoredValuesOutliveTheRun) {
    HostOptions o = headless(20);
    o.replayFile = replayFile("5 down 100 600\n6 up 100 600\n");
    ASSERT_EQ(run(o).code, DesktopHost::kOk);
    // The same options name the same writable folder, so the count goes on from the 1 stored by
    // the first run.
    const Outcome second = run(o);
    EXPECT_TRUE(second.has("6 store taps 2"));
}

TEST_F(DesktopHostTest, ARunThatTheProcessEndsWithHasSavedWhenItReturns) {
    // The program ends its process as soon as run() returns: no teardown follows.
    HostOptions o = headless(20);
    o.replayFile = replayFile("5 down 100 600\n6 up 100 600\n");
    std::ostringstream err;
    // A named host, unlike the temporary in run(), is still alive during the checks below. What
    // they find was therefore saved by run() itself and not by the destructor.
    DesktopHost host(o, err);
    host.setProcessEndsWithRun(true);
    ASSERT_EQ(host.run(), DesktopHost::kOk) << err.str();
    EXPECT_NE(scratch.read("data/cleanup/UserDefault.json").find("\"taps\""), std::string::npos);
    EXPECT_NE(engine::Director::getInstance()->getRunningScene(), nullptr) << "the engine is left for the end";
}

TEST_F(DesktopHostTest, BannerCallbackIsMadeShortlyAfterStartOrSkippedWhenTheGameLacksIt) {
    struct Case {
        bool registered;
        std::vector<std::string> lines;
    };
    const std::string frame = std::to_string(DesktopHost::kBannerFrame);
    for (const Case& c : {Case{true, {frame + " host BannerAdLoaded 0.000000", frame + " store AdScaleRatio 1.0"}},
                          Case{false, {frame + " host BannerAdLoaded missing"}}}) {
        SCOPED_TRACE(c.registered);
        fake_game::setRegistersBannerCallback(c.registered);
        // The run has to go past both the banner frame and the tap released in frame 46, so
        // kBannerFrame may not drop below 26 without moving the tap.
        HostOptions o = headless(DesktopHost::kBannerFrame + 20);
        // The game carries on either way.
        o.replayFile = replayFile("45 down 100 600\n46 up 100 600\n");
        const Outcome r = run(o);
        ASSERT_EQ(r.code, DesktopHost::kOk) << r.err;
        for (const std::string& line : c.lines) EXPECT_TRUE(r.has(line)) << line;
        // Checked in both directions: without the callback the ratio must not be stored at all.
        EXPECT_EQ(r.mentions("store AdScaleRatio"), c.registered);
        EXPECT_TRUE(r.has("46 log fake game: tap 100 600"));
    }
}

TEST_F(DesktopHostTest, AdOverlayCoversTheGameAndTakesTheTapThatClosesIt) {
    HostOptions o = headless(40);
    // Three taps in turn: the first opens the ad, the second is used up by the overlay, and the
    // third shows that the game gets touches again.
    o.replayFile = replayFile(
        "10 down 512 384\n11 up 512 384\n"  // on the square: the game asks for an ad
        "20 down 100 100\n21 up 100 100\n"  // closes the ad
        "30 down 100 100\n31 up 100 100\n");
    const Outcome r = run(o);

    ASSERT_EQ(r.code, DesktopHost::kOk) << r.err;
    EXPECT_TRUE(r.has("11 host showFullAd"));
    EXPECT_FALSE(r.mentions("21 log fake game"));
    EXPECT_TRUE(r.has("31 log fake game: tap 100 100"));

    // The same replay, now cut off between the opening of the ad in frame 11 and the tap that
    // closes it in frame 20, so the picture is taken with the ad up.
    o.frames = 15;
    o.screenshotFile = scratch.file("ad.png");
    ASSERT_EQ(run(o).code, DesktopHost::kOk);
    // The bare background has a blue of about 153 here, so the limit is 76.5, half of that.
    EXPECT_LT(pixelAt(o.screenshotFile, 5, 5).b, 0.6 * 255 / 2) << "the screen is dimmed under the ad";
}

TEST_F(DesktopHostTest, AdOverlayGoesAwayByItselfAfterAWhile) {
    // The ad is asked for in frame 11, and the tap begins once its shown frames have passed. If
    // the overlay were still up it would take this tap, and the game would log nothing.
    const int after = 11 + desktop::AdOverlay::kShownFrames + 1;
    HostOptions o = headless(after + 5);
    o.replayFile = replayFile("10 down 512 384\n11 up 512 384\n" + std::to_string(after) + " down 100 100\n" +
                              std::to_string(after + 1) + " up 100 100\n");
    const Outcome r = run(o);
    EXPECT_TRUE(r.has(std::to_string(after + 1) + " log fake game: tap 100 100"));
}

TEST_F(DesktopHostTest, ExitDialogIsAnsweredYesHeadlessAndTheRunEndsThere) {
    // Far more frames than needed, so that a last frame of 20 comes from the answer and not from
    // the frame count.
    HostOptions o = headless(300);
    o.replayFile = replayFile("20 back\n");
    const Outcome r = run(o);

    ASSERT_EQ(r.code, DesktopHost::kOk) << r.err;
    EXPECT_TRUE(r.has("20 host showExitDialog"));
    EXPECT_EQ(r.lastFrame(), 20);
}

TEST_F(DesktopHostTest, YesToTheBackDialogGivesTheGameTheBackKeyInTheNextFrame) {
    HostOptions o = headless(300);
    // The release in frame 11 opens the back dialog, the yes arrives as a back key in frame 12,
    // and the game's exit dialog is answered with yes in that same frame, which ends the run.
    o.replayFile = replayFile("10 down 50 700\n11 up 50 700\n");
    const Outcome r = run(o);

    ASSERT_EQ(r.code, DesktopHost::kOk) << r.err;
    EXPECT_TRUE(r.has("11 host OpenKeyBackDialog"));
    // The fake game answers the back key by asking to quit.
    EXPECT_TRUE(r.has("12 host showExitDialog"));
    EXPECT_EQ(r.lastFrame(), 12);
}

TEST_F(DesktopHostTest, ShareDialogTellsWhereThePictureWasSaved) {
    HostOptions o = headless(20);
    o.replayFile = replayFile("10 down 970 700\n11 up 970 700\n");
    const Outcome r = run(o);

    ASSERT_EQ(r.code, DesktopHost::kOk) << r.err;
    EXPECT_TRUE(r.has("11 host ShowShareDailog"));
    // The path is built from this run's writable folder, so a picture saved anywhere else fails
    // the check.
    EXPECT_TRUE(r.mentions("was saved to " + o.writableDir + "/Image_Save.png")) << o.writableDir;
}

TEST_F(DesktopHostTest, WindowWithoutADisplaySaysHowToRunHeadless) {
    const char* driver = SDL_getenv("SDL_VIDEODRIVER");
    // The null check has to come first, as a std::string cannot be made from a null pointer. With
    // any other driver a real window might open, so the test is skipped.
    if (!driver || std::string(driver) != "offscreen") GTEST_SKIP() << "needs a run without a display";
    HostOptions o = headless(5);
    o.headless = false;
    const Outcome r = run(o);

    EXPECT_EQ(r.code, DesktopHost::kFailed);
    EXPECT_NE(r.err.find("no display"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
}

TEST_F(DesktopHostTest, FilesAndTheLengthOfTheRunAreSettledBeforeTheFirstFrame) {
    struct Case {
        const char* what;
        // Applied to the options of a five-frame headless run, so a row states just what differs
        // from that.
        std::function<void(HostOptions&)> change;
        int code;
        std::string message;  // in what the run said; "" for nothing said
        int lastFrame;        // of the trace; -1 for no frame played
    };
    // Not even root may make files in /sys.
    const std::string unwritable = "/sys";
    const int defaultFrames = HostOptions::kDefaultHeadlessFrames;
    // The refused rows stand before the rows that play. All of them share one scratch folder, and
    // a trace or a stored file left by a played row could be taken for the work of a refused one.
    const std::vector<Case> cases = {
        {"missing replay", [&](HostOptions& o) { o.replayFile = scratch.file("nope.txt"); }, 2,
         "cannot read the replay", -1},
        {"replay is a folder", [&](HostOptions& o) { o.replayFile = scratch.path(); }, 2,
         "--replay: cannot read the replay file '" + scratch.path() + "': it is a folder", -1},
        {"bad replay", [&](HostOptions& o) { o.replayFile = replayFile("1 down 5\n"); }, 2, "line 1", -1},
        {"assets not a directory", [&](HostOptions& o) { o.assetsDir = replayFile("x"); }, 2, "--assets", -1},
        {"trace folder missing", [&](HostOptions& o) { o.traceFile = scratch.file("no/such/dir/t.txt"); }, 2,
         "--trace: cannot write '" + scratch.file("no/such/dir/t.txt") + "': the folder '" +
             scratch.file("no/such/dir") + "' does not exist",
         -1},
        {"screenshot folder missing", [&](HostOptions& o) { o.screenshotFile = scratch.file("shots/a.png"); }, 2,
         "--screenshot: cannot write '" + scratch.file("shots/a.png") + "': the folder '" + scratch.file("shots") +
             "' does not exist",
         -1},
        {"screenshot names a folder", [&](HostOptions& o) { o.screenshotFile = scratch.path(); }, 2,
         "--screenshot: cannot write '" + scratch.path() + "': it is a folder", -1},
        {"screenshot folder unwritable", [&](HostOptions& o) { o.screenshotFile = unwritable + "/a.png"; }, 2,
         "--screenshot: cannot write '/sys/a.png': cannot write in the folder '/sys'", -1},
        {"writable folder unwritable", [&](HostOptions& o) { o.writableDir = unwritable; }, 2,
         "--writable: cannot write in the folder '/sys'", -1},
        {"writable folder cannot be made", [&](HostOptions& o) { o.writableDir = replayFile("x") + "/data"; }, 2,
         "--writable: cannot create the folder '" + scratch.file("replay.txt/data") + "': Not a directory", -1},
        {"writable names a file", [&](HostOptions& o) { o.writableDir = replayFile("x"); }, 2,
         "--writable: '" + scratch.file("replay.txt") + "' is not a folder", -1},
        {"replay without a frame count plays out, then the default",
         [&](HostOptions& o) {
             // With no frame count the replay's last event, in frame 61, sets the length, and the
             // default number of frames is added after it.
             o.frames.reset();
             o.replayFile = replayFile("# late\n60 down 100 600\n61 up 100 600\n");
         },
         0, "", 61 + defaultFrames},
        {"frame count cuts the replay short",
         [&](HostOptions& o) {
             // The back key in frame 40 is never reached. That is worth a warning but no failure:
             // the code stays 0 and the trace ends at frame 20.
             o.frames = 20;
             o.replayFile = replayFile("40 back\n");
         },
         0, "cleanup: warning: --frames 20 ends the run before the replay does (its last event is at frame 40)", 20},
        {"frame count past the replay",
         [&](HostOptions& o) {
             // Here the count given is kept as it is: the run ends at 50, with nothing added after
             // the replay's last event in frame 40.
             o.frames = 50;
             o.replayFile = replayFile("40 down 100 600\n");
         },
         0, "", 50},
        {"no replay, no frame count", [&](HostOptions& o) { o.frames.reset(); }, 0, "", defaultFrames},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HostOptions o = headless(5);
        c.change(o);
        const Outcome r = run(o);
        EXPECT_EQ(r.code, c.code);
        if (c.message.empty()) {
            // Compared with the empty string, so an unexpected warning fails the row as well.
            EXPECT_EQ(r.err, "");
        } else {
            EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        }
        EXPECT_EQ(r.lastFrame(), c.lastFrame);
        if (c.code != DesktopHost::kOk) {
            // A refused run must stop before the game has stored anything. The folder is the one
            // the row set, not the default.
            EXPECT_FALSE(std::filesystem::exists(o.writableDir + "/UserDefault.json"));
        }
    }
}

TEST_F(DesktopHostTest, ReplayedBackgroundCancelsTheTouchAndPausesTheGameAsLosingFocusDoes) {
    HostOptions o = headless(30);
    o.replayFile = replayFile(
        "10 down 100 600\n"
        "12 background\n13 background\n"  // once per change, as the window's
        "16 foreground\n"
        "18 up 100 600\n"  // the finger was cancelled on the way out
        "20 down 100 600\n21 up 100 600\n");
    const Outcome r = run(o);

    ASSERT_EQ(r.code, DesktopHost::kOk) << r.err;
    EXPECT_TRUE(r.has("12 host background"));
    EXPECT_FALSE(r.mentions("13 host background"));
    EXPECT_TRUE(r.has("16 host foreground"));
    // The paused game hears the cancel once it is back (the fake game takes
    // a cancel as an end); the late release reaches nobody.
    EXPECT_TRUE(r.has("16 log fake game: tap 100 600"));
    // The press of frame 10 ended with the cancel, so its release in frame 18 has no touch left to
    // end.
    EXPECT_FALSE(r.mentions("18 log fake game"));
    // A new press after the return starts a touch of its own and is reported as usual.
    EXPECT_TRUE(r.has("21 log fake game: tap 100 600"));
}

TEST_F(DesktopHostTest, TraceToStandardOutput) {
    HostOptions o = headless(3);
    o.traceFile = "-";
    // Capturing has to begin before the run and end before the checks, so that their own messages
    // are printed. The trace in the outcome is of no use here, since "-" names no file to read
    // back.
    testing::internal::CaptureStdout();
    const Outcome r = run(o);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(r.code, DesktopHost::kOk) << r.err;
    EXPECT_NE(out.find("0 seed 7\n"), std::string::npos) << out;
    // The closing line carries the number of the last frame played, which is the count asked for.
    EXPECT_NE(out.find("3 log cleanup: the run ends after frame 3\n"), std::string::npos) << out;
}

}  // namespace
