// Plays the game headless, as `cleanup --headless` and the tests do: the
// null renderer, no GL context, exact 1/60 s frames. Through all twelve
// levels from the map (each built level's chores played to its end where the
// level tests have a player for them, else its intro skipped and the screen
// rubbed and tapped for a while), then twenty round trips from the map into
// the first level. Prints how many times faster than real time each level played,
// the frames per second, and the process's memory.
//
//   level_bench [--draw | --window] [LEVELS=12 | FIRST-LAST]
//
// --draw draws every frame on SDL's offscreen driver instead, as a player's
// window would (pictures decoded and uploaded): the memory a player's run
// takes, and the frame rate on this machine's software GL. --window draws
// into a shown window on the display (an Xvfb display on a machine without
// one), as a player's run does. Drawn, it also prints each scene's work per
// frame: the logic, the scene's walk and the device's begin and end of the
// frame, by the clock.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/base/TypeName.h"
#include "engine/render/TextureCache.h"
#include "engine/render/sdl/SdlContext.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/scene/Scene.h"
#include "tests/game/AriPollutionPlay.h"
#include "tests/game/ClassRoomPlay.h"
#include "tests/game/LevelMapTest.h"
#include "tests/game/RoadLevelPlay.h"
#include "tests/support/GameDriver.h"

using namespace engine;
using testing_support::GameDriver;

namespace {

// The area of the triangle (a, b, c) inside the rectangle, by clipping it
// to each of the rectangle's sides in turn.
double areaInside(const Vec2& a, const Vec2& b, const Vec2& c, const Rect& r) {
    std::vector<Vec2> poly{a, b, c}, next;
    auto clip = [&](auto inside, auto cross) {
        next.clear();
        for (size_t i = 0; i < poly.size(); ++i) {
            const Vec2 p = poly[i], q = poly[(i + 1) % poly.size()];
            if (inside(p)) next.push_back(p);
            if (inside(p) != inside(q)) next.push_back(cross(p, q));
        }
        poly.swap(next);
    };
    auto atX = [](float x) {
        return [x](Vec2 p, Vec2 q) { return Vec2{x, p.y + (q.y - p.y) * (x - p.x) / (q.x - p.x)}; };
    };
    auto atY = [](float y) {
        return [y](Vec2 p, Vec2 q) { return Vec2{p.x + (q.x - p.x) * (y - p.y) / (q.y - p.y), y}; };
    };
    clip([&](Vec2 p) { return p.x >= r.getMinX(); }, atX(r.getMinX()));
    clip([&](Vec2 p) { return p.x <= r.getMaxX(); }, atX(r.getMaxX()));
    clip([&](Vec2 p) { return p.y >= r.getMinY(); }, atY(r.getMinY()));
    clip([&](Vec2 p) { return p.y <= r.getMaxY(); }, atY(r.getMaxY()));
    double twice = 0;
    for (size_t i = 0; i < poly.size(); ++i) {
        const Vec2 p = poly[i], q = poly[(i + 1) % poly.size()];
        twice += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
    }
    return std::abs(twice) / 2;
}

// The offscreen driver's present waits for nothing: left alone, frames queue
// up in the software rasterizer faster than it draws them, and its memory
// grows without bound. A player's window waits for each frame (vsync); so
// does this, on the offscreen driver (a window's present waits by itself).
// It also keeps the longest frame: a scene whose pictures were not ready when
// it was first shown would show there, and what each frame filled: the
// area of its triangles inside their target, in windows.
class WaitingRenderer : public SdlRenderer {
public:
    WaitingRenderer(SDL_Renderer* renderer, bool finish) : SdlRenderer(renderer), _finish(finish) {}
    void beginFrame() override {
        SdlRenderer::beginFrame();
        _filled = 0;
        _bounds.clear();
    }
    void endFrame() override {
        SdlRenderer::endFrame();
        using Finish = void (*)();
        static const auto finish = reinterpret_cast<Finish>(SDL_GL_GetProcAddress("glFinish"));
        if (finish && _finish) finish();
        const auto now = std::chrono::steady_clock::now();
        if (_shown) _longest = std::max(_longest, std::chrono::duration<double, std::milli>(now - _last).count());
        _last = now;
        _shown = true;
    }
    bool beginRenderTarget(Texture2D* target) override {
        if (!SdlRenderer::beginRenderTarget(target)) return false;
        _bounds.push_back(
            {0, 0, static_cast<float>(target->getPixelsWide()), static_cast<float>(target->getPixelsHigh())});
        return true;
    }
    void endRenderTarget() override {
        SdlRenderer::endRenderTarget();
        if (!_bounds.empty()) _bounds.pop_back();
    }
    void drawTriangles(const DrawState& state, const Vertex* vertices, size_t vertexCount, const uint16_t* indices,
                       size_t indexCount) override {
        const Size win = Director::getInstance()->getWinSize();
        Rect bounds = _bounds.empty() ? Rect{0, 0, win.width, win.height} : _bounds.back();
        if (const Rect* clip = getClipRect()) bounds = intersect(bounds, *clip);
        for (size_t i = 0; i + 2 < indexCount; i += 3)
            if (indices[i] < vertexCount && indices[i + 1] < vertexCount && indices[i + 2] < vertexCount)
                _filled += areaInside(vertices[indices[i]].position, vertices[indices[i + 1]].position,
                                      vertices[indices[i + 2]].position, bounds);
        SdlRenderer::drawTriangles(state, vertices, vertexCount, indices, indexCount);
    }
    // The longest time from one frame shown to the next since the last ask.
    double takeLongestMs() {
        const double l = _longest;
        _longest = 0;
        return l;
    }
    // Of the last frame, in windows' areas.
    double filled() const {
        const Size win = Director::getInstance()->getWinSize();
        return _filled / (static_cast<double>(win.width) * win.height);
    }

private:
    bool _finish;
    std::chrono::steady_clock::time_point _last;
    bool _shown = false;
    double _longest = 0;
    double _filled = 0;
    std::vector<Rect> _bounds;
};

// Kilobytes of the process's resident memory: now, or at its peak so far.
long memoryKb(const char* field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field, 0) == 0) return std::strtol(line.c_str() + std::strlen(field), nullptr, 10);
    return -1;
}

// Starts the peak over (VmHWM) from what is resident now, so that each level
// shows its own peak; the run's is the highest of them.
void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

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

// The process's own CPU time: on a shared machine, what the run cost it
// whatever else was running.
double cpuNow() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

// Each scene's frames, by the game's layer in it (a transition by its own
// type), in the order the scenes were first shown.
class SceneWork {
public:
    // A frame's time by the clock and the process's CPU time (the software
    // rasterizer's threads included), its geometry calls and what it asked
    // to fill, in windows.
    void add(double seconds, double cpuSeconds, size_t geometryCalls, double filled) {
        const std::string scene = runningName();
        auto it = _frames.find(scene);
        if (it == _frames.end()) {
            _order.push_back(scene);
            it = _frames.emplace(scene, Frames{}).first;
        }
        it->second.ms.push_back(seconds * 1000.0);
        it->second.cpuMs += cpuSeconds * 1000.0;
        it->second.calls += geometryCalls;
        it->second.filled += filled;
    }

    // Mean, median and 95th percentile of each scene's frames by the clock,
    // the mean against the title's; the mean CPU time of a frame against the
    // title's (a loaded machine skews it less); the geometry calls and the
    // fill a frame asks for. A scene's first frames (its pictures uploaded,
    // a transition's snapshot) are in the longest-frame column of the level
    // table; here they are the percentile's.
    void print() const {
        std::printf("\ndrawn work per frame, by scene (ms: logic, scene walk, the device's begin and end of frame)\n");
        std::printf("%-26s %6s %6s %6s %6s %7s %7s %7s %6s %6s\n", "scene", "frames", "mean", "median", "p95",
                    "x title", "cpu", "x title", "calls", "fill");
        double title = 0, titleCpu = 0;
        for (const std::string& scene : _order) {
            const Frames& f = _frames.at(scene);
            std::vector<double> ms = f.ms;
            std::sort(ms.begin(), ms.end());
            double sum = 0;
            for (double m : ms) sum += m;
            const double n = static_cast<double>(ms.size());
            const double mean = sum / n, cpu = f.cpuMs / n;
            if (scene == "MainScreen") {
                title = mean;
                titleCpu = cpu;
            }
            std::printf("%-26s %6zu %6.2f %6.2f %6.2f", scene.c_str(), ms.size(), mean, ms[ms.size() / 2],
                        ms[std::min(ms.size() - 1, ms.size() * 95 / 100)]);
            if (title > 0)
                std::printf(" %6.2fx %7.2f %6.2fx", mean / title, cpu, cpu / titleCpu);
            else
                std::printf(" %7s %7.2f %7s", "", cpu, "");
            std::printf(" %6.1f %6.2f\n", static_cast<double>(f.calls) / n, f.filled / n);
        }
    }

private:
    static std::string runningName() {
        Scene* scene = Director::getInstance()->getRunningScene();
        if (!scene) return "none";
        std::string type = typeName(typeid(*scene));
        if (type != "engine::Scene" || scene->getChildren().empty()) return type;
        const Node* layer = scene->getChildren().front();
        return typeName(typeid(*layer));
    }

    struct Frames {
        std::vector<double> ms;
        double cpuMs = 0;
        size_t calls = 0;
        double filled = 0;
    };
    std::map<std::string, Frames> _frames;
    std::vector<std::string> _order;
};

struct Timing {
    double gameSeconds = 0, wallSeconds = 0, cpuSeconds = 0;
    long frames = 0;
};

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
    const bool window = argc > 1 && std::strcmp(argv[1], "--window") == 0;
    const bool draw = window || (argc > 1 && std::strcmp(argv[1], "--draw") == 0);
    // LEVELS plays levels 1 to LEVELS; FIRST-LAST plays only those.
    int firstLevel = 1, levels = LevelScreen::kLevelCount;
    if (argc > 1 + draw) {
        const char* arg = argv[1 + draw];
        levels = std::atoi(arg);
        if (const char* dash = std::strchr(arg, '-')) {
            firstLevel = std::max(1, levels);
            levels = std::atoi(dash + 1);
        }
    }
    setLogToStderr(false);
    std::unique_ptr<SdlContext> context;
    std::unique_ptr<WaitingRenderer> device;
    if (draw) {
        SdlContext::Options o;
        if (window) {
            // As the desktop host opens a player's window, less vsync: the
            // frames are timed without the wait for the screen (the present
            // still waits for the software rasterizer to draw its frame).
            o.vsync = std::getenv("LEVEL_BENCH_VSYNC") != nullptr;
            o.resizable = true;
        } else {
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
            o.hidden = true;
        }
        context = SdlContext::create(o);
        if (!context ||
            (window && (!context->getWindow() || SDL_strcmp(SDL_GetCurrentVideoDriver(), "offscreen") == 0))) {
            std::fprintf(stderr, "level_bench: no %s to draw in\n", window ? "window on a display" : "SDL renderer");
            return 1;
        }
        device = std::make_unique<WaitingRenderer>(context->getRenderer(), !window);
        device->setDesignSize([] { return Director::getInstance()->getWinSize(); });
    }
    std::printf("level_bench: %s, memory at start %ld MB\n",
                window ? "every frame drawn in a window"
                       : (draw ? "every frame drawn on the offscreen driver" : "headless, null renderer"),
                memoryKb("VmRSS:") / 1024);

    int failures = 0;
    SceneWork work;
    {
        GameDriver game;
        if (device) {
            Director::getInstance()->setRenderer(device.get());
            game.setFrameObserver([&work, &device, lastCpu = cpuNow()](double seconds) mutable {
                const double cpu = cpuNow();
                work.add(seconds, cpu - lastCpu, device->getStats().geometryCalls, device->filled());
                lastCpu = cpu;
            });
            // The title as a player first sees it, for a while.
            game.stepSeconds(4);
        }
        // How a chore-by-chore player exists for the levels the tests play through.
        const std::function<void(GameDriver&)> players[] = {nullptr, playRoad, playClassRoom, playAir, nullptr,
                                                            nullptr, nullptr,  nullptr,       nullptr, nullptr,
                                                            nullptr, nullptr,  nullptr};
        Timing all;
        std::printf("%-6s %-18s %7s %7s %7s %8s %8s %8s %7s%s\n", "level", "play", "game s", "wall s", "x real",
                    "x by cpu", "fps", "MB after", "MB peak", device ? " pictures MB  longest frame ms" : "");
        long runPeak = memoryKb("VmHWM:");
        for (int level = firstLevel; level <= levels; ++level) {
            size_t levelPictureBytes = 0;
            resetPeak();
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
            const long peak = memoryKb("VmHWM:");
            runPeak = std::max(runPeak, peak);
            std::printf("%-6d %-18s %7.1f %7.3f %7.0f %8.0f %8.0f %8ld %7ld", level,
                        players[level] ? "played to its end" : "rubbed and tapped", t.gameSeconds, t.wallSeconds,
                        t.gameSeconds / t.wallSeconds, t.gameSeconds / t.cpuSeconds, t.frames / t.wallSeconds,
                        memoryKb("VmRSS:") / 1024, peak / 1024);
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
        std::printf("peak memory through %d levels: %ld MB (the map's cache: %zu pictures, %zu MB)\n", levels,
                    std::max(runPeak, memoryKb("VmHWM:")) / 1024, TextureCache::getInstance()->size(),
                    TextureCache::getInstance()->pixelBytes() / (1024 * 1024));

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
        std::printf("peak memory of the whole run: %ld MB\n", std::max(runPeak, memoryKb("VmHWM:")) / 1024);
    }
    if (device) work.print();
    device.reset();
    context.reset();
    if (failures) std::printf("level_bench: %d level(s) did not lead back to the map\n", failures);
    return failures ? 1 : 0;
}
