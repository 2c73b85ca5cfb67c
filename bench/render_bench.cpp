// Frame cost of N sprites that move, turn and fade every frame, through the
// whole engine (scheduler, scene walk, sprite quads, batching, SDL backend),
// beside the floor: the same quads as prebuilt vertices handed straight to
// SDL_RenderGeometry. Runs on SDL's offscreen driver unless another video
// driver is chosen.
//
//   render_bench [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

#include "engine/app/Director.h"
#include "engine/app/View.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/sdl/SdlContext.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

// The colour ramps in spriteTexture depend on a side of at most 32: the last column gives 31 * 8 =
// 248, while a 33rd would give 256 and wrap to 0 in a byte.
constexpr int kW = 1024, kH = 768, kSpriteSide = 32;

// The context is made at the first call and shared by the benchmarks that draw. A failed creation
// is kept as well, so later calls return null without trying again, and each caller has to check.
SdlContext* context() {
    static std::unique_ptr<SdlContext> ctx = [] {
        SdlContext::Options o;
        o.width = kW;
        o.height = kH;
        o.hidden = true;
        return SdlContext::create(o);
    }();
    return ctx.get();
}

// Builds a new texture at each call from tightly packed rows of four bytes a pixel. Alpha is 255
// throughout, so the colours are the same premultiplied or not, as the floor's blend mode needs.
Texture2D* spriteTexture() {
    std::vector<uint8_t> px(kSpriteSide * kSpriteSide * 4);
    for (int y = 0; y < kSpriteSide; ++y)
        for (int x = 0; x < kSpriteSide; ++x) {
            uint8_t* p = &px[(y * kSpriteSide + x) * 4];
            const bool edge = x < 2 || y < 2 || x >= kSpriteSide - 2 || y >= kSpriteSide - 2;
            p[0] = edge ? 255 : 40;
            p[1] = static_cast<uint8_t>(x * 8);
            p[2] = static_cast<uint8_t>(y * 8);
            p[3] = 255;
        }
    return Texture2D::createWithPixels(kSpriteSide, kSpriteSide, std::move(px), "bench-sprite");
}

// Scatters the sprites without a random source, so every run has the same layout: sprite 100
// starts at 3700 % 1024 = 628 and 9100 % 768 = 652. Start points repeat after 3072 sprites; the
// phases in Motion still tell those sprites apart.
Vec2 startPoint(int i) { return {static_cast<float>((i * 37) % kW), static_cast<float>((i * 91) % kH)}; }

// What every sprite does each frame: drift, turn, fade up and down.
struct Motion {
    static Vec2 position(Vec2 start, int i, float t) {
        return {start.x + 20 * std::sin(t + i * 0.1f), start.y + 20 * std::cos(t * 1.3f + i * 0.07f)};
    }
    static float rotation(int i, float t) { return t * 90 + static_cast<float>(i % 360); }
    // The sine keeps this between 55 and 255, so the cast to a byte can't overflow. A larger swing
    // or base would.
    static uint8_t opacity(int i, float t) { return static_cast<uint8_t>(155 + 100 * std::sin(t * 2 + i * 0.05f)); }
};

class Swarm : public Node {
public:
    static Swarm* create(int n, Texture2D* texture) {
        auto* s = new Swarm();
        s->init();
        for (int i = 0; i < n; ++i) {
            Sprite* sp = Sprite::createWithTexture(texture);
            sp->setPosition(startPoint(i));
            s->addChild(sp);
            s->_sprites.push_back(sp);
        }
        s->autorelease();
        return s;
    }
    void onEnter() override {
        Node::onEnter();
        scheduleUpdate();
    }
    // Each pose is worked out from the start point and the total time, not from the last pose, so
    // rounding errors don't build up in the positions and the floor can compute the same pose for
    // a given time.
    void update(float dt) override {
        _t += dt;
        for (size_t i = 0; i < _sprites.size(); ++i) {
            const int k = static_cast<int>(i);
            _sprites[i]->setPosition(Motion::position(startPoint(k), k, _t));
            _sprites[i]->setRotation(Motion::rotation(k, _t));
            _sprites[i]->setOpacity(Motion::opacity(k, _t));
        }
    }

private:
    // Plain pointers to the children added in create, in index order: the index picks the start
    // point and phase. A child taken out of the node must leave this list too, or update would
    // still write to it.
    std::vector<Sprite*> _sprites;
    float _t = 0;
};

// Waits for the device to finish the frame just presented, so the time
// counts the drawing itself; a read-back would stall the pipeline as no
// player's frame does.
void finishFrame() {
    using Finish = void (*)();
    // Looked up once, at the first call, which comes after a frame has been presented. Where the
    // lookup gives null, the function returns without waiting.
    static const auto finish = reinterpret_cast<Finish>(SDL_GL_GetProcAddress("glFinish"));
    if (finish) finish();
}

void BM_EngineFrame(benchmark::State& state) {
    SdlContext* ctx = context();
    if (!ctx) {
        state.SkipWithError("no SDL renderer");
        return;
    }
    setLogToStderr(false);
    Director* d = Director::getInstance();
    d->reset();
    d->setOpenGLView(View::createWithFrameSize("bench", {kW, kH}));
    SdlRenderer renderer(ctx->getRenderer());
    d->setRenderer(&renderer);
    Scene* scene = Scene::create();
    scene->addChild(Swarm::create(static_cast<int>(state.range(0)), spriteTexture()));
    d->runWithScene(scene);
    d->mainLoop(1.0f / 60);  // uploads the texture, starts the swarm
    for (auto _ : state) {
        d->mainLoop(1.0f / 60);
        finishFrame();
    }
    // A plain counter is printed as it stands, not divided by the iterations.
    state.counters["geometry_calls"] = static_cast<double>(renderer.getStats().geometryCalls);
    // The director was given a pointer to the renderer on this stack frame, so it is reset before
    // that renderer goes out of scope.
    d->reset();
    setLogToStderr(true);
}

// The engine's own share: the same frame with a renderer that draws nothing.
void BM_EngineFrameNoDevice(benchmark::State& state) {
    // Needs no SDL context, so this one still runs where the other two are skipped.
    setLogToStderr(false);
    Director* d = Director::getInstance();
    d->reset();
    d->setOpenGLView(View::createWithFrameSize("bench", {kW, kH}));
    NullRenderer renderer({kW, kH});
    d->setRenderer(&renderer);
    Scene* scene = Scene::create();
    scene->addChild(Swarm::create(static_cast<int>(state.range(0)), spriteTexture()));
    d->runWithScene(scene);
    d->mainLoop(1.0f / 60);
    for (auto _ : state) d->mainLoop(1.0f / 60);
    d->reset();
    setLogToStderr(true);
}

// Poses are frozen at time 1.0 and built ahead of the loop, so only the clear, the submission, the
// present and the wait are timed.
void BM_FloorFrame(benchmark::State& state) {
    SdlContext* ctx = context();
    if (!ctx) {
        state.SkipWithError("no SDL renderer");
        return;
    }
    SDL_Renderer* r = ctx->getRenderer();
    const int n = static_cast<int>(state.range(0));
    // The texture and the uploader both stay in scope until the loop is done, since sdlTex was
    // obtained through them.
    RefPtr<Texture2D> tex = spriteTexture();
    SdlRenderer uploader(r);
    SDL_Texture* sdlTex = uploader.deviceTexture(tex.get());
    // Premultiplied blending: the source is added whole and the background scaled by one minus its
    // alpha. That is why the vertex colour below carries the opacity in all four channels; at 155,
    // a white texel adds 155 and leaves 100/255 of the background.
    SDL_SetTextureBlendMode(
        sdlTex,
        SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                   SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD));
    // One frame's quads, built once: the floor pays for no transform at all.
    std::vector<SDL_Vertex> v(static_cast<size_t>(n) * 4);
    std::vector<int> idx(static_cast<size_t>(n) * 6);
    const float h = kSpriteSide / 2.0f;
    for (int i = 0; i < n; ++i) {
        const Vec2 p = Motion::position(startPoint(i), i, 1.0f);
        // Negated because the rotation counts clockwise while this formula turns anticlockwise
        // with y up. At 90 degrees the corner (16, 16) goes to (16, -16), from top right to bottom
        // right.
        const float a = -degToRad(Motion::rotation(i, 1.0f));
        const uint8_t o = Motion::opacity(i, 1.0f);
        const float cs = std::cos(a), sn = std::sin(a);
        const Vec2 corners[4] = {{-h, -h}, {h, -h}, {-h, h}, {h, h}};
        const SDL_FPoint uv[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
        for (int k = 0; k < 4; ++k) {
            const Vec2 c = corners[k];
            SDL_Vertex& out = v[static_cast<size_t>(i) * 4 + k];
            // SDL's y runs down from the top, so the height is flipped after the turn: a point at
            // y = 100 lands at 668.
            out.position = {p.x + c.x * cs - c.y * sn, kH - (p.y + c.x * sn + c.y * cs)};
            out.color = {o, o, o, o};
            out.tex_coord = uv[k];
        }
        // Two triangles sharing the diagonal b + 1 to b + 2; sprite 1 gives 4, 5, 6 and 6, 5, 7.
        const int b = i * 4, q[6] = {b, b + 1, b + 2, b + 2, b + 1, b + 3};
        for (int k = 0; k < 6; ++k) idx[static_cast<size_t>(i) * 6 + k] = q[k];
    }
    for (auto _ : state) {
        SDL_SetRenderTarget(r, nullptr);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        SDL_RenderGeometry(r, sdlTex, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
        SDL_RenderPresent(r);
        finishFrame();
    }
}

// Has to stay above the BENCHMARK lines, which read it during static initialization in file order.
const std::vector<int64_t> kCounts = {100, 1000, 5000, 10000, 20000};

// Prints, after the table, how far the engine's frame is from the floor.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const std::string name = run.benchmark_name();
            // The count is read from the name: "BM_EngineFrame/10000/real_time" splits at the
            // first slash, and strtol stops at the next one, giving 10000. The part before the
            // slash must match whole, which keeps BM_EngineFrameNoDevice out of the ratio.
            const size_t slash = name.find('/');
            if (slash == std::string::npos || run.iterations == 0) continue;
            const long n = std::strtol(name.c_str() + slash + 1, nullptr, 10);
            const double perFrame = run.GetAdjustedRealTime();
            const std::string kind = name.substr(0, slash);
            if (kind == "BM_EngineFrame") _engine[n] = perFrame;
            if (kind == "BM_FloorFrame") _floor[n] = perFrame;
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\nengine frame / SDL_RenderGeometry floor (target at 10000 sprites: within 1.2x)\n");
        // A count is printed only if both benchmarks ran it, so a filter that leaves one out
        // leaves just the heading. 6 ms against a floor of 5 ms prints 1.20x.
        for (auto& [n, e] : _engine) {
            auto f = _floor.find(n);
            if (f == _floor.end() || f->second <= 0) continue;
            std::printf("  %6ld sprites: %.2fx\n", n, e / f->second);
        }
    }

private:
    std::map<long, double> _engine, _floor;
};

}  // namespace

// Timed by the wall clock, since work on the rasterizer's other threads would not show in the
// calling thread's CPU time. The unit must match the floor's, as the reporter divides the two
// times directly.
BENCHMARK(BM_EngineFrame)->ArgsProduct({kCounts})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EngineFrameNoDevice)->ArgsProduct({kCounts})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FloorFrame)->ArgsProduct({kCounts})->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    // Headless unless the caller picked a video driver.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // Takes the flags it knows out of argv, so whatever the next check finds left over is a
    // mistake on the command line.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
