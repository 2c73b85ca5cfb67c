// A child process writes the store over and over and is killed at random
// moments, many times: whatever the moment, the file left is one whole
// version (the old one or the new one, never a mix) and holds at least what
// the child had flushed before it died.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/app/FileUtils.h"
#include "engine/app/UserDefault.h"
#include "engine/base/Log.h"
#include "tests/support/ScratchDir.h"

using namespace engine;
using testing_support::ScratchDir;

namespace {

// Long enough to take more than one write call, and different in length and
// letter for every version, so a file mixed of two cannot pass as one.
std::string payloadFor(long long generation) {
    return std::string(1000 + static_cast<size_t>(generation * 7919 % 60000), static_cast<char>('a' + generation % 26));
}

[[noreturn]] void writeUntilKilled(const std::string& dir, int reportFd) {
    FileUtils::getInstance()->setWritablePath(dir);
    UserDefault::destroyInstance();
    UserDefault* store = UserDefault::getInstance();
    for (long long g = store->getIntegerForKey("generation") + 1;; ++g) {
        store->setIntegerForKey("generation", static_cast<int>(g));
        store->setStringForKey("payload", payloadFor(g));
        if (store->flush() && ::write(reportFd, &g, sizeof g) != sizeof g) ::_exit(3);
    }
}

class UserDefaultKillTest : public ::testing::Test {
protected:
    void SetUp() override {
        UserDefault::destroyInstance();
        FileUtils::getInstance()->reset();
        FileUtils::getInstance()->setWritablePath(dir.path());
        setLogToStderr(false);
        setLogHook([this](const std::string& l) { lines.push_back(l); });
    }
    void TearDown() override {
        UserDefault::destroyInstance();
        FileUtils::getInstance()->reset();
        setLogHook({});
        setLogToStderr(true);
    }

    ScratchDir dir;
    std::vector<std::string> lines;
};

TEST_F(UserDefaultKillTest, AKillDuringASaveLeavesTheOldOrTheNewFileWithEveryFlushedValue) {
    UserDefault::getInstance()->setIntegerForKey("generation", 0);
    UserDefault::getInstance()->setStringForKey("payload", payloadFor(0));
    ASSERT_TRUE(UserDefault::getInstance()->flush());
    UserDefault::destroyInstance();

    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> pause(0, 20000);  // microseconds before the kill
    long long onDisk = 0;
    for (int round = 0; round < 120; ++round) {
        SCOPED_TRACE(round);
        int report[2];
        ASSERT_EQ(::pipe(report), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(report[0]);
            writeUntilKilled(dir.path(), report[1]);
        }
        ::close(report[1]);
        ::usleep(static_cast<useconds_t>(pause(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own";

        long long flushed = onDisk, g = 0;
        while (::read(report[0], &g, sizeof g) == sizeof g) flushed = g;
        ::close(report[0]);

        const nlohmann::json file = nlohmann::json::parse(dir.read("UserDefault.json"), nullptr, false);
        ASSERT_TRUE(file.is_object()) << "a file cut short";
        ASSERT_TRUE(file.contains("generation") && file.at("generation").is_number_integer());
        const long long found = file.at("generation").get<long long>();
        EXPECT_EQ(file.value("payload", std::string()), payloadFor(found)) << "a file mixed of two versions";
        EXPECT_GE(found, flushed) << "a flush the writer saw succeed is lost";
        EXPECT_LE(found, flushed + 1) << "at most the write under way when it died";
        onDisk = found;

        lines.clear();
        EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("generation"), found);
        EXPECT_TRUE(lines.empty()) << "the store reads what it left cleanly";
        UserDefault::destroyInstance();
    }
    EXPECT_GT(onDisk, 0) << "the writer never got a flush done";
}

}  // namespace
