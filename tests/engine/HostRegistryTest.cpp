/*
 * Exercises a registry of callable host methods, found by class name, method name and a JNI-style
 * signature. A call looks the method up by these three, checks the arguments against the
 * signature, runs it and checks the kind of its result. A lookup that finds nothing is silent,
 * while wrong arguments or results write a log line, which the fixture collects through the log
 * hook. The registry is a singleton, so the fixture clears it around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/host/HostRegistry.h"

using namespace engine;

namespace {

constexpr const char* kActivity = "org/cleanup/game/AppActivity";

struct HostRegistryFixture : ::testing::Test {
    HostRegistry* host = HostRegistry::getInstance();
    std::vector<std::string> lines;
    void SetUp() override {
        host->clear();
        setLogToStderr(false);
        setLogHook([this](const std::string& l) { lines.push_back(l); });
    }
    void TearDown() override {
        host->clear();
        // The hook captures this fixture, so it has to go before the fixture is destroyed.
        setLogHook({});
        setLogToStderr(true);
    }
};

TEST_F(HostRegistryFixture, MissingClassOrMethodIsAQuietNoOp) {
    int calls = 0;
    host->registerStaticMethod(kActivity, "showFullAd", "()V", HostRegistry::voidMethod([&] { ++calls; }));
    host->registerStaticMethod(kActivity, "isRewardedVideoLoaded", "()Z",
                               HostRegistry::booleanMethod([] { return true; }));

    EXPECT_FALSE(host->callStaticVoidMethod("org/other/Activity", "showFullAd")) << "other class";
    EXPECT_FALSE(host->callStaticVoidMethod(kActivity, "showExitDialog")) << "other method";
    // showFullAd exists, but as ()V; the boolean call needs a method that returns Z.
    EXPECT_FALSE(host->callStaticBooleanMethod(kActivity, "showFullAd")) << "other signature";
    EXPECT_FALSE(host->callStaticBooleanMethod(kActivity, "isConnectedToInternet"));
    StaticMethodInfo info;
    EXPECT_FALSE(host->getStaticMethodInfo(info, kActivity, "showFullAd", "(I)V"));
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(lines.empty()) << "a host without the method is normal, not worth a line";

    EXPECT_TRUE(host->callStaticVoidMethod(kActivity, "showFullAd"));
    EXPECT_TRUE(host->callStaticBooleanMethod(kActivity, "isRewardedVideoLoaded"));
    EXPECT_EQ(calls, 1);
}

TEST_F(HostRegistryFixture, LookedUpMethodCanBeCalledAfterItIsGone) {
    int calls = 0;
    host->registerStaticMethod(kActivity, "OpenKeyBackDialog", "()V", HostRegistry::voidMethod([&] { ++calls; }));
    StaticMethodInfo info;
    ASSERT_TRUE(host->getStaticMethodInfo(info, kActivity, "OpenKeyBackDialog", "()V"));
    EXPECT_EQ(info.signature, "()V");
    host->unregisterStaticMethod(kActivity, "OpenKeyBackDialog", "()V");
    EXPECT_FALSE(host->callStaticVoidMethod(kActivity, "OpenKeyBackDialog"));
    // The looked-up info carries its own callable, so it still runs after the registry has dropped
    // the entry. The lambda holds calls by reference, which must therefore still be alive here.
    info.method({});
    EXPECT_EQ(calls, 1);
}

TEST_F(HostRegistryFixture, NativeMethodGetsItsArgumentsCheckedAgainstTheSignature) {
    std::vector<float> seen;
    host->registerStaticMethod(kActivity, "BannerAdLoaded", "(F)V", [&](const HostArgs& args) -> HostValue {
        // Reads the argument without a check of its own: an empty list has no element 0, and
        // std::get throws on another type. The registry's check has to come first.
        seen.push_back(std::get<float>(args[0]));
        return {};
    });
    ASSERT_TRUE(host->callStaticMethod(kActivity, "BannerAdLoaded", "(F)V", {0.25f}));
    ASSERT_TRUE(host->callStaticMethod(kActivity, "BannerAdLoaded", "(F)V", {0.1f}));

    // A caller passing the wrong arguments must not reach a method that
    // trusts its signature.
    for (const HostArgs& wrong : {HostArgs{}, HostArgs{1}, HostArgs{0.5}, HostArgs{0.5f, 0.5f}}) {
        // In turn: no argument, an int, a double and one float too many. A double is not narrowed
        // to the declared float.
        EXPECT_FALSE(host->callStaticMethod(kActivity, "BannerAdLoaded", "(F)V", wrong));
    }
    EXPECT_EQ(seen, (std::vector<float>{0.25f, 0.1f}));
    // One line for each of the four refused calls.
    EXPECT_EQ(lines.size(), 4u);
}

TEST_F(HostRegistryFixture, MalformedSignaturesAreRefused) {
    // Among the faults are a missing return type, missing parentheses, void as a parameter, two
    // return types and a class name without its closing semicolon. Object is well formed in JNI
    // terms, but not a type the registry takes.
    for (const char* sig :
         {"", "()", "V", "(V)V", "()VV", "(F", "F)V", "(Ljava/lang/Object;)V", "(Ljava/lang/String)V"}) {
        EXPECT_FALSE(HostRegistry::isValidSignature(sig)) << sig;
        EXPECT_FALSE(host->registerStaticMethod(kActivity, "m", sig, HostRegistry::voidMethod([] {}))) << sig;
    }
    for (const char* sig : {"()V", "()Z", "(F)V", "(IZ)D", "(Ljava/lang/String;F)Ljava/lang/String;"}) {
        EXPECT_TRUE(HostRegistry::isValidSignature(sig)) << sig;
    }
    EXPECT_FALSE(host->registerStaticMethod(kActivity, "m", "()V", nullptr)) << "no method";
}

TEST_F(HostRegistryFixture, ResultOfTheWrongKindGivesTheZeroOfTheDeclaredOne) {
    // Declared to return a boolean but returns the int 1. The result is not converted to true: the
    // caller gets false, and the mismatch is logged.
    host->registerStaticMethod(kActivity, "liar", "()Z", [](const HostArgs&) -> HostValue { return 1; });
    EXPECT_FALSE(host->callStaticBooleanMethod(kActivity, "liar"));
    auto r = host->callStaticMethod(kActivity, "liar", "()Z", {});
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(std::get<bool>(*r), false);
    EXPECT_FALSE(lines.empty());
}

TEST_F(HostRegistryFixture, MethodMayCallBackIntoTheRegistry) {
    bool inner = false;
    host->registerStaticMethod(kActivity, "inner", "()V", HostRegistry::voidMethod([&] { inner = true; }));
    host->registerStaticMethod(kActivity, "outer", "()V", HostRegistry::voidMethod([&] {
                                   // Adds an entry while outer itself is running, so the registry
                                   // must tolerate its table changing during a call.
                                   host->registerStaticMethod(kActivity, "later", "()V",
                                                              HostRegistry::voidMethod([] {}));
                                   host->callStaticVoidMethod(kActivity, "inner");
                               }));
    EXPECT_TRUE(host->callStaticVoidMethod(kActivity, "outer"));
    EXPECT_TRUE(inner);
    EXPECT_TRUE(host->callStaticVoidMethod(kActivity, "later"));
}

}  // namespace
