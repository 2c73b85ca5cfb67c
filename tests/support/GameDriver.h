#pragma once
#include <set>
#include <string>
#include <vector>

#include <memory>

#include "tests/support/AssetStrictMode.h"
#include "tests/support/EngineDriver.h"
#include "tests/support/ScratchDir.h"

namespace testing_support {

// Boots the game as the phone's glue would: the library init entry, the
// context-attributes and launch callbacks, on a window of the given size,
// with the null renderer, the recording audio backend, a temporary writable
// directory, the generated asset pack as resource root, and recording host
// methods. Loading a file the pack lacks fails the test (strict mode), unless
// CLEANUP_ASSETS points the driver at a directory of real assets. Every host call that reaches the host is kept with
// its name and signature, in order.
class GameDriver : public EngineDriver {
public:
    struct Options {
        engine::Size window{1024, 768};
        uint64_t seed = 1;
        // Host methods to leave out, by method name ("*" leaves out the
        // host activity class altogether).
        std::set<std::string> missingHostMethods;
        // What the host's "isRewardedVideoLoaded" answers.
        bool hostRewardedVideoLoaded = false;
        // Reuse a writable directory (a second run of the app).
        std::string writableDir;
    };

    GameDriver();
    explicit GameDriver(const Options& options);
    ~GameDriver();

    // Calls the banner-loaded native method as the host would.
    void bannerLoaded(float v);
    void enterBackground();
    void enterForeground();

    struct HostCall {
        std::string method;
        std::string signature;
        bool operator==(const HostCall& o) const { return method == o.method && signature == o.signature; }
    };
    const std::vector<HostCall>& hostCalls() const { return _hostCalls; }
    int hostCallCount(const std::string& method) const;

    const std::string& writablePath() const { return _writable; }
    // Null when playing with real assets.
    AssetStrictMode* strict() const { return _strict.get(); }

private:
    void registerHost(const Options& options);

    ScratchDir _scratch;
    std::unique_ptr<AssetStrictMode> _strict;
    std::string _writable;
    std::vector<HostCall> _hostCalls;
};

}  // namespace testing_support
