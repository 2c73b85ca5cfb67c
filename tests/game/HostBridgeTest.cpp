/*
 * Checks the traffic between the game and its host in both directions. Calls out go through
 * mHelper or GameApplication and end up in the driver's list of host calls, with method name and
 * signature; banner callbacks come in through the driver and end in UserDefault. Options are
 * handed over when a GameDriver is built, so a test fills them in first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Classes/GameApplication.h"
#include "Classes/mHelper.h"
#include "engine/io/UserDefault.h"
#include "tests/support/GameDriver.h"

using namespace engine;
using testing_support::GameDriver;

namespace {

TEST(HostBridge, EveryReachedCallArrivesOnceWithItsNameAndSignature) {
    GameDriver game;
    GameApplication* app = GameApplication::getInstance();
    using Call = GameDriver::HostCall;
    struct Case {
        void (*call)();
        Call expected;
        const char* debug;
    };
    const Case cases[] = {
        {[] { mHelper::showFullScreenAd(); }, {"showFullAd", "()V"}, "HostCall-ShowFullAd"},
        {[] { GameApplication::getInstance()->ExitPopUp(); }, {"showExitDialog", "()V"}, "HostCall-ExitPopUp"},
        {[] { GameApplication::getInstance()->OpenKeyBackDialog(); },
         {"OpenKeyBackDialog", "()V"},
         "HostCall-OpenKeyBackDialog"},
        {[] { mHelper::shareImage(); }, {"ShowShareDailog", "()V"}, "HostCall-Share Dailog"},
        {[] { mHelper::MoreApps(); }, {"moreApps", "()V"}, "HostCall-MoreApps"},
        {[] { mHelper::Rate_Us(); }, {"rateus", "()V"}, "HostCall-MoreApps"},
        {[] { mHelper::Show_Banner(); }, {"showBanner", "()V"}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.method);
        const size_t before = game.hostCalls().size();
        // The log is emptied for each case, since two cases expect the same text and an old line
        // would satisfy the later one.
        game.clearLog();
        c.call();
        // One more call, no more and no less; this also makes sure that back() has something to
        // return.
        ASSERT_EQ(game.hostCalls().size(), before + 1);
        EXPECT_EQ(game.hostCalls().back(), c.expected);
        if (c.debug)
            EXPECT_TRUE(game.logged(c.debug));
        else
            EXPECT_TRUE(game.logLines().empty());
    }
    (void)app;
}

TEST(HostBridge, AHostWithoutTheMethodOrTheClassGetsNothingAndTheGameSaysNothing) {
    for (const char* missing : {"showFullAd", "*"}) {
        GameDriver::Options o;
        o.missingHostMethods = {missing};
        GameDriver game(o);
        game.clearLog();
        mHelper::showFullScreenAd();
        EXPECT_EQ(game.hostCallCount("showFullAd"), 0);
        EXPECT_TRUE(game.logLines().empty());
        EXPECT_FALSE(GameApplication::getInstance()->isRewardedVideoLoaded());
    }
}

TEST(HostBridge, RewardedVideoIsNeverLoadedThroughTheHelperWhateverTheHostSays) {
    GameDriver::Options o;
    o.hostRewardedVideoLoaded = true;
    GameDriver game(o);
    EXPECT_FALSE(mHelper::isRewardedVideoLoaded());
    // The helper answers false without asking the host at all; only the direct call below gets the
    // host's true.
    EXPECT_EQ(game.hostCallCount("isRewardedVideoLoaded"), 0);
    EXPECT_TRUE(GameApplication::getInstance()->isRewardedVideoLoaded());
}

TEST(HostBridge, BannerCallbacksKeepTheLastRatioAcrossARestartAndRefuseNonNumbers) {
    testing_support::ScratchDir dir;
    GameDriver::Options o;
    o.writableDir = dir.path();
    {
        // The block ends the first driver before the second starts on the same directory, so the
        // last check reads what was saved and not what was in memory.
        GameDriver game(o);
        game.bannerLoaded(0.25f);
        game.bannerLoaded(0.1f);
        // What is stored is one minus the ratio, so 0.1 gives 0.9, and the value from the earlier
        // 0.25 is overwritten. The default of -1 would show a missing key.
        EXPECT_FLOAT_EQ(UserDefault::getInstance()->getFloatForKey("AdScaleRatio", -1), 0.9f);
        game.clearLog();
        game.bannerLoaded(std::numeric_limits<float>::quiet_NaN());
        game.bannerLoaded(std::numeric_limits<float>::infinity());
        EXPECT_FLOAT_EQ(UserDefault::getInstance()->getFloatForKey("AdScaleRatio", -1), 0.9f);
    }
    GameDriver again(o);
    EXPECT_FLOAT_EQ(UserDefault::getInstance()->getFloatForKey("AdScaleRatio", -1), 0.9f);
}

TEST(HostBridge, ConnectivityIsFalseWithoutTheHostsClass) {
    GameDriver game;
    EXPECT_FALSE(mHelper::hasInternetConnection());
}

}  // namespace
