// Plays the game headless, as `cleanup --headless` and the tests do: the
// null renderer, no GL context, exact 1/60 s frames. Through all twelve
// levels from the map (each built level's chores played to its end where the
// level tests have a player for them, else its intro skipped and the screen
// rubbed and tapped for a while), then twenty round trips from the map into
// the first level. Prints how many times faster than real time each level played,
// the frames per second, and the process's memory.
//
//   level_bench [--draw] [LEVELS=12]
//
// --draw draws every frame on SDL's offscreen driver instead, as a player's
// window would (pictures decoded and uploaded): the memory a player's run
// takes, and the frame rate on this machine's software GL.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/render/sdl/SdlContext.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "tests/game/AriPollutionPlay.h"
#include "tests/game/ClassRoomPlay.h"
#include "tests/game/LevelMapTest.h"
#include "tests/game/RoadLevelPlay.h"
#include "tests/support/GameDriver.h"

using namespace engine;
using testing_support::GameDriver;

namespace {

// The offscreen driver's present waits for nothing: left alone, frames queue
// up in the software rasterizer faster than it draws them, and its memory
// grows without bound. A player's window waits for each frame (vsync); so
// does this. It also keeps the longest frame: a scene whose pictures were not
// ready when it was first shown would show there.
class WaitingRenderer : public SdlRenderer {
public:
    using SdlRenderer::SdlRenderer;
    void endFrame() override {
        SdlRenderer::endFrame();
        using Finish = void (*)();
        static const auto finish = reinterpret_cast<Finish>(SDL_GL_GetProcAddress("glFinish"));
        if (finish) finish();
        const auto now = std::chrono::steady_clock::now();
        if (_shown) _longest = std::max(_longest, std::chrono::duration<double, std::milli>(now - _last).count());
        _last = now;
        _shown = true;
    }
    // The longest time from one frame shown to the next since the last ask.
    double takeLongestMs() {
        const double l = _longest;
        _longest = 0;
        return l;
    }

private:
    std::chrono::steady_clock::time_point _last;
    bool _shown = false;
    double _longest = 0;
};

// Kilobytes of the process's resident memory: now, or at its peak so far.
long memoryKb(const char* field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field, 0) == 0) return std::strtol(line.c_str() + std::strlen(field), nullptr, 10);
    return -1;
}

void openLevel(GameDriver& game, int level) {
    using namespace level_map;
    openMapAt(game, {300, 150});
    const std::optional<Vec2> site = freePoint(game, level, game.findSprite(kLevels[level].site));
    if (!site) return;
    openMapAt(game, scrollShowing(*site));
    game.tap(onScreen(game, *site));
    game.stepSeconds(1.05f);
}

// A child who does not know the chores: the intro skipped, then strokes and
// taps over the whole screen for a while.
void rubAndTap(GameDriver& game, float seconds) {
    game.stepSeconds(0.5f);
    if (Sprite* skip = game.findSprite("skip.png")) game.tapNode(skip);
    game.stepSeconds(1.6f);
    const double until = game.time() + seconds;
    for (int k = 0; game.time() < until; ++k) {
        const float y = 150.0f + static_cast<float>((k * 97) % 480);
        game.drag({120, y}, {900, 768 - y}, 20);
        game.tap({static_cast<float>(100 + (k * 211) % 820), static_cast<float>(100 + (k * 131) % 560)});
        game.stepSeconds(0.3f);
    }
}

void playRoad(GameDriver& game) {
    road_play::RoadPlay play(game);
    if (!play.level()) return;
    play.playToLine();
    game.stepSeconds(3.5f);
}

void playClassRoom(GameDriver& game) {
    ClassRoomPlay play(game);
    if (!play.level) return;
    play.skipIntro();
    play.binAllWaste();
    game.stepSeconds(1.8f);
    play.tapChair();
    game.stepSeconds(1.3f);
    play.boxAllToys();
    game.stepSeconds(2.4f);
    play.useAllTools();
    game.stepSeconds(2.5f);
    play.drawWithChalk();
    game.stepSeconds(6.1f);
    play.tapClock();
    game.stepSeconds(0.5f);
    play.tapBrokenGlass();
    game.stepSeconds(3.1f);
    play.solvePuzzle();
    game.stepSeconds(3.0f);
}

void playAir(GameDriver& game) {
    AriPollutionPlay play(game);
    play.level = dynamic_cast<AriPollution_lvl4*>(level_map::runningLayer(game));
    if (!play.level) return;
    play.playToTheEnd();
    game.stepSeconds(3.0f);
}

struct Timing {
    double gameSeconds = 0, wallSeconds = 0, cpuSeconds = 0;
    long frames = 0;
};

// The process's own CPU time: on a shared machine, what the run cost it
// whatever else was running.
double cpuNow() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

Timing timed(GameDriver& game, const std::function<void()>& play) {
    const uint64_t frames0 = Director::getInstance()->getTotalFrames();
    const double game0 = game.time();
    const double cpu0 = cpuNow();
    const auto t0 = std::chrono::steady_clock::now();
    play();
    const auto t1 = std::chrono::steady_clock::now();
    return {game.time() - game0, std::chrono::duration<double>(t1 - t0).count(), cpuNow() - cpu0,
            static_cast<long>(Director::getInstance()->getTotalFrames() - frames0)};
}

}  // namespace

int main(int argc, char** argv) {
    const bool draw = argc > 1 && std::strcmp(argv[1], "--draw") == 0;
    const int levels = argc > 1 + draw ? std::atoi(argv[1 + draw]) : LevelScreen::kLevelCount;
    setLogToStderr(false);
    std::unique_ptr<SdlContext> context;
    std::unique_ptr<WaitingRenderer> device;
    if (draw) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        SdlContext::Options o;
        o.hidden = true;
        context = SdlContext::create(o);
        if (!context) {
            std::fprintf(stderr, "level_bench: no SDL renderer for --draw\n");
            return 1;
        }
        device = std::make_unique<WaitingRenderer>(context->getRenderer());
        device->setDesignSize([] { return Director::getInstance()->getWinSize(); });
    }
    std::printf("level_bench: %s, memory at start %ld MB\n",
                draw ? "every frame drawn on the offscreen driver" : "headless, null renderer",
                memoryKb("VmRSS:") / 1024);

    int failures = 0;
    {
        GameDriver game;
        if (device) Director::getInstance()->setRenderer(device.get());
        // How a chore-by-chore player exists for the levels the tests play through.
        const std::function<void(GameDriver&)> players[] = {nullptr, playRoad, playClassRoom, playAir, nullptr,
                                                            nullptr, nullptr,  nullptr,       nullptr, nullptr,
                                                            nullptr, nullptr,  nullptr};
        Timing all;
        std::printf("%-6s %-18s %7s %7s %7s %8s %8s %8s%s\n", "level", "play", "game s", "wall s", "x real", "x by cpu",
                    "fps", "MB after", device ? " pictures MB  longest frame ms" : "");
        for (int level = 1; level <= levels; ++level) {
            size_t levelPictureBytes = 0;
            const Timing t = timed(game, [&] {
                openLevel(game, level);
                levelPictureBytes = TextureCache::getInstance()->pixelBytes();
                if (players[level] && level_map::openedLevel(game) == level)
                    players[level](game);
                else
                    rubAndTap(game, 20);
                game.pressBack();
                game.step(2);
            });
            if (level_map::openedLevel(game) != 0 || !level_map::onMap(game)) ++failures;
            std::printf("%-6d %-18s %7.1f %7.3f %7.0f %8.0f %8.0f %8ld", level,
                        players[level] ? "played to its end" : "rubbed and tapped", t.gameSeconds, t.wallSeconds,
                        t.gameSeconds / t.wallSeconds, t.gameSeconds / t.cpuSeconds, t.frames / t.wallSeconds,
                        memoryKb("VmRSS:") / 1024);
            if (device) std::printf(" %11zu %16.1f", levelPictureBytes / (1024 * 1024), device->takeLongestMs());
            std::printf("\n");
            std::fflush(stdout);
            all.gameSeconds += t.gameSeconds;
            all.wallSeconds += t.wallSeconds;
            all.cpuSeconds += t.cpuSeconds;
            all.frames += t.frames;
        }
        std::printf("%-6s %-18s %7.1f %7.3f %7.0f %8.0f %8.0f\n", "all", "", all.gameSeconds, all.wallSeconds,
                    all.gameSeconds / all.wallSeconds, all.gameSeconds / all.cpuSeconds, all.frames / all.wallSeconds);
        std::printf("peak memory through %d levels: %ld MB (the map's cache: %zu pictures)\n", levels,
                    memoryKb("VmHWM:") / 1024, TextureCache::getInstance()->size());

        std::printf("twenty round trips from the map into level 1, memory after trip:");
        long first = 0, last = 0;
        for (int trip = 1; trip <= 20; ++trip) {
            openLevel(game, 1);
            game.stepSeconds(3);
            game.pressBack();
            game.step(2);
            last = memoryKb("VmRSS:");
            if (trip == 1) first = last;
            if (trip == 1 || trip % 5 == 0) std::printf(" %d: %ld MB", trip, last / 1024);
        }
        std::printf("; growth from the first to the last: %+ld MB\n", (last - first) / 1024);
        std::printf("peak memory of the whole run: %ld MB\n", memoryKb("VmHWM:") / 1024);
    }
    device.reset();
    context.reset();
    if (failures) std::printf("level_bench: %d level(s) did not lead back to the map\n", failures);
    return failures ? 1 : 0;
}
