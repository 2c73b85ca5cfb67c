/*
 * Checks what a store observer is told when values are set. Each test sets values on the shared
 * store in a scratch directory, and the observer notes key and value in one list that is compared
 * at the end. The observer belongs to the class and not to one store instance, so it is set and
 * cleared around each test.
 */
#include <gtest/gtest.h>

#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "tests/support/ScratchDir.h"

using namespace engine;

namespace {

struct UserDefaultObserverTest : ::testing::Test {
    testing_support::ScratchDir dir;
    std::vector<std::string> heard;

    void SetUp() override {
        UserDefault::destroyInstance();
        FileUtils::getInstance()->setWritablePath(dir.path());
        UserDefault::setStoreObserver(
            [this](const std::string& key, const std::string& value) { heard.push_back(key + "=" + value); });
    }
    void TearDown() override {
        // The observer captures the fixture, so it must be gone before the fixture is.
        UserDefault::setStoreObserver({});
        UserDefault::destroyInstance();
        FileUtils::getInstance()->reset();
    }
};

TEST_F(UserDefaultObserverTest, HearsEveryValueStoredEvenWhenItIsUnchanged) {
    UserDefault* store = UserDefault::getInstance();
    store->setBoolForKey("Level3", true);
    store->flush();
    store->setBoolForKey("Level3", true);
    // Heard, though unchanged it leaves nothing to write.
    EXPECT_FALSE(store->isDirty());
    store->setFloatForKey("AdScaleRatio", 0.5f);
    store->setStringForKey("name", "a \"b\"");
    // Values are passed as JSON text: the string comes with its quotes, and the inner ones
    // escaped.
    EXPECT_EQ(heard,
              (std::vector<std::string>{"Level3=true", "Level3=true", "AdScaleRatio=0.5", "name=\"a \\\"b\\\"\""}));
}

TEST_F(UserDefaultObserverTest, AnObserverMayReadTheStoreAndARemovedOneHearsNothing) {
    UserDefault* store = UserDefault::getInstance();
    // Runs outside the store's lock, so reading back from it cannot deadlock.
    UserDefault::setStoreObserver([&](const std::string& key, const std::string&) {
        heard.push_back(key + "=" + std::to_string(store->getIntegerForKey(key)));
    });
    store->setIntegerForKey("taps", 3);
    UserDefault::setStoreObserver({});
    store->setIntegerForKey("taps", 4);
    // Reading back 3 also shows that the value is already stored when the observer runs.
    EXPECT_EQ(heard, (std::vector<std::string>{"taps=3"}));
}

}  // namespace
