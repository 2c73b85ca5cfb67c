// The reference sprite scene through the whole engine: N textured 32x32
// sprites that drift, bounce, turn and fade every frame, 1024x768, drawn by
// the director through the SDL backend straight to the window and presented,
// as a player's frame is. The same work as the raw SDL floor and the LOVE
// scene it is compared with (see README), and the same output line.
//
//   sprite_bench [N=10000] [seconds=5]
#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

#include "engine/app/Director.h"
#include "engine/app/View.h"
#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/render/sdl/SdlContext.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

constexpr float kW = 1024, kH = 768;
constexpr int kSide = 32;

Texture2D* gradient() {
    std::vector<uint8_t> px(kSide * kSide * 4);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            uint8_t* p = &px[(y * kSide + x) * 4];
            p[0] = static_cast<uint8_t>(x * 8);
            p[1] = static_cast<uint8_t>(y * 8);
            p[2] = 0x80;
            p[3] = 255;
        }
    return Texture2D::createWithPixels(kSide, kSide, std::move(px), "sprite");
}

// Holds the moving sprites and, beside them, the motion state that update turns into positions,
// angles and opacities.
class Swarm : public Node {
public:
    static Swarm* create(int n) {
        auto* s = new Swarm();
        s->init();
        s->fill(n);
        s->scheduleUpdate();  // from the first frame the scene runs
        s->autorelease();
        return s;
    }
    // Moves, turns and fades each sprite by dt, the seconds since the last frame, so speeds don't
    // depend on the frame rate.
    void update(float dt) override {
        for (Mover& m : _movers) {
            m.x += m.vx * dt;
            m.y += m.vy * dt;
            m.turn += m.spin * dt;
            if (m.x < 0 || m.x > kW) m.vx = -m.vx;
            if (m.y < 0 || m.y > kH) m.vy = -m.vy;
            // The fade wraps instead of bouncing: 0.9 plus a step of 0.2 gives 0.1, so a sprite
            // brightens over one second and then drops back to clear.
            m.alpha = std::fmod(m.alpha + dt, 1.0f);
            m.sprite->setPosition(m.x, m.y);
            // The angle is kept in radians, and the factor is 180 / pi: a turn of 2 becomes about
            // 114.6 degrees.
            m.sprite->setRotation(m.turn * 57.29578f);
            m.sprite->setOpacity(static_cast<uint8_t>(m.alpha * 255));
        }
    }

private:
    // The sprite pointer owns nothing; it relies on the sprite staying a child of the Swarm.
    struct Mover {
        Sprite* sprite;
        float x, y, vx, vy, turn, spin, alpha;
    };
    void fill(int n) {
        Texture2D* t = gradient();
        // A fixed seed gives the same starting swarm on each run with the same standard library,
        // so timings stay comparable.
        std::mt19937 random(1);
        auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
        for (int i = 0; i < n; ++i) {
            Sprite* s = Sprite::createWithTexture(t);
            addChild(s);
            // Braces evaluate their items left to right, so the random draws fall to the fields in
            // a fixed order.
            _movers.push_back({s, uniform(0, kW), uniform(0, kH), uniform(-100, 100), uniform(-100, 100), 0,
                               uniform(-2, 2), uniform(0, 1)});
        }
    }
    std::vector<Mover> _movers;
};

}  // namespace

int main(int argc, char** argv) {
    const int n = argc > 1 ? std::atoi(argv[1]) : 10000;
    const double seconds = argc > 2 ? std::atof(argv[2]) : 5;
    // The final 0 keeps a driver already set in the environment. This has to come before the
    // context is created, as SDL picks its driver when video starts.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setLogToStderr(false);
    SdlContext::Options o;
    o.title = "sprite bench";
    auto context = SdlContext::create(o);
    if (!context) {
        std::fprintf(stderr, "sprite_bench: no SDL renderer\n");
        return 1;
    }
    Director* d = Director::getInstance();
    d->setOpenGLView(View::createWithFrameSize("bench", {kW, kH}));
    // Lives on the stack while the director holds its address, hence the reset before main
    // returns.
    SdlRenderer renderer(context->getRenderer());
    d->setRenderer(&renderer);
    Scene* scene = Scene::create();
    scene->addChild(Swarm::create(n));
    d->runWithScene(scene);

    const double ticks = static_cast<double>(SDL_GetPerformanceFrequency());
    const Uint64 t0 = SDL_GetPerformanceCounter();
    Uint64 last = t0, start = 0;
    long frames = 0;
    for (;;) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        Uint64 now = SDL_GetPerformanceCounter();
        d->mainLoop(static_cast<float>((now - last) / ticks));
        last = now;
        now = SDL_GetPerformanceCounter();
        // The first second is warm-up and goes uncounted; a start of 0 means it still runs.
        if (!start && (now - t0) / ticks > 1.0) {
            start = now;
            frames = 0;
        }
        if (!start) continue;
        ++frames;
        // 500 frames in 5 seconds print as 10.000 ms per frame.
        if ((now - start) / ticks > seconds) {
            std::printf("engine renderer=%s sprites=%d frames=%ld ms_per_frame=%.3f geometry_calls=%zu\n",
                        context->getRendererName().c_str(), n, frames, (now - start) * 1000.0 / ticks / frames,
                        renderer.getStats().geometryCalls);
            break;
        }
    }
    d->reset();
    return 0;
}
