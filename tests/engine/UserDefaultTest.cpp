/*
 * Exercises the key-value store against real files in a scratch directory: typed reads and writes,
 * the dirty flag, recovery from damaged files, failed writes and a writer killed in mid-save. The
 * store is a process-wide singleton that reads its file when it is created, so the tests destroy
 * and recreate it to play a new process. Log lines are captured through a hook, since one line per
 * problem and none for a good file is part of what is checked. The kill test goes further and
 * forks a real child that reports each finished flush through a pipe.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <random>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "tests/support/ScratchDir.h"

using namespace engine;
using testing_support::ScratchDir;

namespace {

// Gives each test an empty directory, a fresh store and a captured log. The store and FileUtils
// are shared by the whole process, so both are put back on either side of a test.
struct UserDefaultFixture : ::testing::Test {
    ScratchDir dir;
    std::vector<std::string> lines;

    // The old instance has to go before the path changes, so that the next getInstance starts from
    // this test's directory.
    void SetUp() override {
        UserDefault::destroyInstance();
        FileUtils::getInstance()->reset();
        FileUtils::getInstance()->setWritablePath(dir.path());
        setLogToStderr(false);
        setLogHook([this](const std::string& l) { lines.push_back(l); });
    }
    // The hook captures the fixture and is removed before the fixture goes away. It is still in
    // place while the store is destroyed.
    void TearDown() override {
        UserDefault::destroyInstance();
        FileUtils::getInstance()->reset();
        setLogHook({});
        setLogToStderr(true);
    }
    UserDefault* store() { return UserDefault::getInstance(); }
    // Read as raw bytes, so the contents can be compared with the file set aside. A fixture that
    // cannot be opened gives an empty string.
    static std::string readFixture(const std::string& name) {
        std::ifstream in(std::string(CLEANUP_TEST_DATA "/store/") + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // A new process: what was not written is gone, the file is read again.
    UserDefault* restart() {
        // A pointer taken from the store before this call must not be used after it; the tests go
        // on with the one returned.
        UserDefault::destroyInstance();
        return UserDefault::getInstance();
    }
};

// The values are picked to break a careless text form: 0.1 + 0.2 is 0.30000000000000004 and needs
// 17 digits, and the string holds UTF-8 bytes, quotes and a newline that must be escaped.
TEST_F(UserDefaultFixture, EveryKindOfValueSurvivesARestart) {
    store()->setBoolForKey("Level3", true);
    store()->setIntegerForKey("count", -42);
    store()->setFloatForKey("AdScaleRatio", 1.0f - 0.1f);
    store()->setDoubleForKey("exact", 0.1 + 0.2);
    store()->setStringForKey("name", "h\xc3\xa9llo \"quoted\"\n");
    ASSERT_TRUE(store()->flush());

    UserDefault* s = restart();
    EXPECT_EQ(s->getFilePath(), dir.file("UserDefault.json"));
    EXPECT_TRUE(s->getBoolForKey("Level3"));
    EXPECT_EQ(s->getIntegerForKey("count"), -42);
    EXPECT_EQ(s->getFloatForKey("AdScaleRatio"), 1.0f - 0.1f) << "the very float, not a near one";
    EXPECT_EQ(s->getDoubleForKey("exact"), 0.1 + 0.2);
    EXPECT_EQ(s->getStringForKey("name"), "h\xc3\xa9llo \"quoted\"\n");
    EXPECT_FALSE(s->isDirty());
}

TEST_F(UserDefaultFixture, MissingOrMismatchedKeysGiveTheDefault) {
    store()->setFloatForKey("ratio", 0.5f);
    store()->setStringForKey("text", "1");
    store()->setDoubleForKey("huge", 1e300);
    store()->setBoolForKey("flag", true);
    EXPECT_TRUE(store()->getBoolForKey("missing", true));
    EXPECT_EQ(store()->getIntegerForKey("missing", 7), 7);
    EXPECT_TRUE(store()->getBoolForKey("ratio", true)) << "a number is not a bool";
    EXPECT_EQ(store()->getIntegerForKey("text", 3), 3) << "a string is not a number";
    EXPECT_EQ(store()->getStringForKey("flag", "d"), "d");
    // 1e300 is far outside the range of int, and C++ leaves such a conversion undefined, so the
    // range has to be checked before converting.
    EXPECT_EQ(store()->getIntegerForKey("huge", 5), 5) << "no int holds it";
    // The conversion drops the fraction, so 0.5 reads as 0 and not as the default 5.
    EXPECT_EQ(store()->getIntegerForKey("ratio", 5), 0) << "numbers convert among themselves";
    EXPECT_EQ(store()->getFloatForKey("huge", 5), 5) << "no float holds it";
}

// JSON has no form for NaN or infinity. A refused value is logged, one line each, and neither
// replaces the old value nor marks the store dirty.
TEST_F(UserDefaultFixture, NumbersJsonCannotHoldAreNotStored) {
    store()->setFloatForKey("AdScaleRatio", 0.5f);
    ASSERT_TRUE(store()->flush());
    lines.clear();
    store()->setFloatForKey("AdScaleRatio", std::numeric_limits<float>::quiet_NaN());
    store()->setDoubleForKey("exact", std::numeric_limits<double>::infinity());
    EXPECT_FALSE(store()->isDirty());
    EXPECT_EQ(lines.size(), 2u);
    EXPECT_EQ(store()->getFloatForKey("AdScaleRatio"), 0.5f) << "the last finite value stays";
}

TEST_F(UserDefaultFixture, UnflushedValuesAreWrittenByFlushIfDirtyAndLostWithout) {
    store()->setBoolForKey("Level4", true);
    EXPECT_TRUE(store()->isDirty());
    EXPECT_FALSE(restart()->getBoolForKey("Level4")) << "no flush, no file";

    store()->setBoolForKey("Level4", true);
    ASSERT_TRUE(store()->flushIfDirty());  // what the host does on background and exit
    EXPECT_FALSE(store()->isDirty());
    EXPECT_TRUE(restart()->getBoolForKey("Level4"));

    // Nothing changed: no write at all, so a removed file stays removed.
    std::filesystem::remove(dir.file("UserDefault.json"));
    // The value equals the one just read from the file, so the store stays clean.
    store()->setBoolForKey("Level4", true);
    // True here means that nothing is left to write, not that a write took place.
    EXPECT_TRUE(store()->flushIfDirty());
    EXPECT_FALSE(std::filesystem::exists(dir.file("UserDefault.json")));
}

// 0.75 is already on disk when 0.9 is set, so the second flush has to replace the file's value.
TEST_F(UserDefaultFixture, LastOfTwoWritesWins) {
    store()->setFloatForKey("AdScaleRatio", 1 - 0.25f);
    store()->flush();
    store()->setFloatForKey("AdScaleRatio", 1 - 0.1f);
    store()->flush();
    EXPECT_FLOAT_EQ(restart()->getFloatForKey("AdScaleRatio"), 0.9f);
}

TEST_F(UserDefaultFixture, CorruptFileIsSetAsideAndTheStoreStartsEmpty) {
    // Cut in half, these 37 characters keep the first 18, which still hold the whole Level3 entry.
    // The test expects false for it all the same: nothing is salvaged from text that does not
    // parse.
    const std::string valid = "{\"Level3\": true, \"AdScaleRatio\": 0.9}";
    struct Case {
        const char* what;
        std::string contents;
    };
    // The third case is valid JSON but not an object. The last one gives its length because the
    // leading zero byte would otherwise end the string.
    const Case cases[] = {
        {"truncated", valid.substr(0, valid.size() / 2)},
        {"empty", ""},
        {"not an object", "[true, 0.9]"},
        {"binary", std::string("\x00\xff\xfe\x01", 4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UserDefault::destroyInstance();
        // Removed so that the copy found below can only come from this round.
        std::filesystem::remove(dir.file("UserDefault.json.corrupt"));
        dir.write("UserDefault.json", c.contents);
        lines.clear();

        UserDefault* s = UserDefault::getInstance();
        EXPECT_FALSE(s->getBoolForKey("Level3"));
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("UserDefault.json"), std::string::npos) << lines[0];
        EXPECT_EQ(dir.read("UserDefault.json.corrupt"), c.contents) << "kept for a look later";
        // The bad file is moved and not copied, which leaves its name free for the next flush.
        EXPECT_FALSE(std::filesystem::exists(dir.file("UserDefault.json")));

        s->setBoolForKey("Level5", true);
        ASSERT_TRUE(s->flush());
        EXPECT_TRUE(restart()->getBoolForKey("Level5"));
        EXPECT_EQ(lines.size(), 1u) << "the new file reads cleanly";
    }
}

// Files the store never writes: what is plain in them is kept, the file is
// set aside once, and the values read go back to disk in the store's form.
TEST_F(UserDefaultFixture, NestedOrNullEntriesAreSetAsideKeepingThePlainValues) {
    // Both files hold a plain Level3 and AdScaleRatio next to entries the store cannot keep, hence
    // the count of 2 in the log line.
    for (const char* fixture : {"deep.json", "wrong_types.json"}) {
        SCOPED_TRACE(fixture);
        UserDefault::destroyInstance();
        const std::string contents = readFixture(fixture);
        dir.write("UserDefault.json", contents);
        lines.clear();

        UserDefault* s = UserDefault::getInstance();
        EXPECT_TRUE(s->getBoolForKey("Level3"));
        EXPECT_FLOAT_EQ(s->getFloatForKey("AdScaleRatio"), 0.9f);
        EXPECT_FALSE(s->getBoolForKey("Level4", false));
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("starting with the 2 values read"), std::string::npos) << lines[0];
        EXPECT_EQ(dir.read("UserDefault.json.corrupt"), contents);
        // Dirty without a single set: the file has been moved away, so the values read exist only
        // in memory until the next flush.
        EXPECT_TRUE(s->isDirty());

        ASSERT_TRUE(s->flushIfDirty());  // the first flush once overflowed the stack here
        s = restart();
        EXPECT_TRUE(s->getBoolForKey("Level3"));
        EXPECT_EQ(lines.size(), 1u) << "the file written back reads cleanly";
        // The small size shows that just the plain values were written back, not the nested rest.
        EXPECT_LT(dir.read("UserDefault.json").size(), 100u);
    }
}

// Here the contents do not matter, even where they are valid JSON with Level3 set: whatever stands
// at the path is moved aside with one log line, and the store starts empty.
TEST_F(UserDefaultFixture, WhatIsNotAReadableFileIsSetAsideAndTheStoreStarts) {
    struct Case {
        const char* what;
        std::function<void()> make;
    };
    const std::string path = dir.file("UserDefault.json");
    // Opening a pipe for reading blocks until a writer comes, so a store that simply opened its
    // path would hang on the second case. The third is well-formed, padded with 1048576 spaces, so
    // only its size can rule it out.
    std::vector<Case> cases = {
        {"a directory", [&] { dir.write("UserDefault.json/inside", "{}"); }},
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
        {"over a megabyte",
         [&] { dir.write("UserDefault.json", "{\"Level3\": true" + std::string(1 << 20, ' ') + "}"); }},
    };
    if (::geteuid() != 0)  // root reads whatever the mode says
        cases.push_back({"unreadable", [&] {
                             dir.write("UserDefault.json", "{\"Level3\": true}");
                             std::filesystem::permissions(path, std::filesystem::perms::none);
                         }});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UserDefault::destroyInstance();
        // The previous case may have left a directory here, so a plain remove would not do.
        std::filesystem::remove_all(path);
        std::filesystem::remove_all(path + ".corrupt");
        c.make();
        lines.clear();

        UserDefault* s = UserDefault::getInstance();
        EXPECT_FALSE(s->getBoolForKey("Level3"));
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("kept as"), std::string::npos) << lines[0];
        // Looks at the entry itself without opening it or following a link, which suits a pipe and
        // an unreadable file as well.
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(path + ".corrupt")));
        s->setBoolForKey("Level5", true);
        EXPECT_TRUE(s->flush()) << "the place is free for the store's own file";
        EXPECT_TRUE(restart()->getBoolForKey("Level5"));
    }
}

TEST_F(UserDefaultFixture, FailedWriteKeepsTheValuesPendingAndLeavesNoTemporaryFile) {
    store()->setBoolForKey("Level3", true);
    ASSERT_TRUE(store()->flush());
    // Something the rename cannot replace now stands where the file was.
    std::filesystem::remove(dir.file("UserDefault.json"));
    // A directory with something in it cannot be replaced by renaming a file onto it, so the save
    // fails at its last step, when the temporary file is already written.
    dir.write("UserDefault.json/keep", "untouched");
    store()->setBoolForKey("Level6", true);
    lines.clear();

    EXPECT_FALSE(store()->flush());
    EXPECT_TRUE(store()->isDirty()) << "a later flush must try again";
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_EQ(dir.read("UserDefault.json/keep"), "untouched");
    // The one entry expected is the blocking directory; a forgotten temporary file would make it
    // two.
    auto entries = std::distance(std::filesystem::directory_iterator(dir.path()), {});
    EXPECT_EQ(entries, 1) << "the temporary file is removed again";

    std::filesystem::remove_all(dir.file("UserDefault.json"));
    // A flush writes the whole store, so Level3 returns to disk together with Level6 although its
    // earlier file was deleted.
    EXPECT_TRUE(store()->flushIfDirty());
    UserDefault* s = restart();
    EXPECT_TRUE(s->getBoolForKey("Level3"));
    EXPECT_TRUE(s->getBoolForKey("Level6"));
}

// Twenty saves in a row must leave one file under the final name, holding the last value, 19.
TEST_F(UserDefaultFixture, WritesLeaveNoTemporaryFilesBehind) {
    for (int i = 0; i < 20; ++i) {
        store()->setIntegerForKey("n", i);
        store()->flush();
    }
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
        ++files;
        EXPECT_EQ(e.path().filename(), "UserDefault.json");
    }
    EXPECT_EQ(files, 1);
    EXPECT_EQ(restart()->getIntegerForKey("n"), 19);
}

// Long enough to take more than one write call, and different in length and
// letter for every version, so a file mixed of two cannot pass as one.
std::string payloadFor(long long generation) {
    // Lengths run from 1000 to 60999. Generation 1 gives 8919 times b, and generation 8 gives 1000
    // + 63352 % 60000 = 4352 times i.
    return std::string(1000 + static_cast<size_t>(generation * 7919 % 60000), static_cast<char>('a' + generation % 26));
}

// The child's whole life: it saves generation after generation and ends only by a signal or a
// failed report.
[[noreturn]] void writeUntilKilled(const std::string& dir, int reportFd) {
    FileUtils::getInstance()->setWritablePath(dir);
    UserDefault::destroyInstance();
    UserDefault* store = UserDefault::getInstance();
    // Carries on from the generation on disk, so the numbers keep rising from one child to the
    // next.
    for (long long g = store->getIntegerForKey("generation") + 1;; ++g) {
        store->setIntegerForKey("generation", static_cast<int>(g));
        store->setStringForKey("payload", payloadFor(g));
        // A generation is reported only once its flush has succeeded, so the parent may demand
        // each number it reads. If the report fails, the child exits with a status of its own,
        // which the parent tells apart from a kill. _exit skips the exit handlers inherited from
        // the parent.
        if (store->flush() && ::write(reportFd, &g, sizeof g) != sizeof g) ::_exit(3);
    }
}

// A child process writes the store over and over and is killed at random
// moments, many times: whatever the moment, the file left is one whole
// version (the old one or the new one, never a mix) and holds at least what
// the child had flushed before it died.
TEST_F(UserDefaultFixture, AKillDuringASaveLeavesTheOldOrTheNewFileWithEveryFlushedValue) {
    UserDefault::getInstance()->setIntegerForKey("generation", 0);
    UserDefault::getInstance()->setStringForKey("payload", payloadFor(0));
    ASSERT_TRUE(UserDefault::getInstance()->flush());
    // Dropped so that the parent's check at the end of each round loads the file and does not
    // answer from memory.
    UserDefault::destroyInstance();

    // The fixed seed repeats the same pauses in every run, though where a kill lands still depends
    // on scheduling.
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
            // Does not return, so the child never reaches the checks meant for the parent.
            writeUntilKilled(dir.path(), report[1]);
        }
        ::close(report[1]);
        ::usleep(static_cast<useconds_t>(pause(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own";

        // Starts from the last round's value, because a child killed early may have reported
        // nothing. The loop ends at end of file, which comes only because the child is dead and
        // the parent has closed its own write end.
        long long flushed = onDisk, g = 0;
        while (::read(report[0], &g, sizeof g) == sizeof g) flushed = g;
        ::close(report[0]);

        // Parsing without exceptions turns broken text into a value that is not an object, so the
        // next check fails with its message and nothing is thrown.
        const nlohmann::json file = nlohmann::json::parse(dir.read("UserDefault.json"), nullptr, false);
        ASSERT_TRUE(file.is_object()) << "a file cut short";
        ASSERT_TRUE(file.contains("generation") && file.at("generation").is_number_integer());
        const long long found = file.at("generation").get<long long>();
        EXPECT_EQ(file.value("payload", std::string()), payloadFor(found)) << "a file mixed of two versions";
        EXPECT_GE(found, flushed) << "a flush the writer saw succeed is lost";
        // A kill can fall between the file being replaced and the report: with 41 reported and 42
        // already in place, 42 is found. More than one ahead is impossible, since the next save
        // starts only after the report.
        EXPECT_LE(found, flushed + 1) << "at most the write under way when it died";
        // Becomes the lower bound of the next round, so a later kill may not bring back an older
        // version.
        onDisk = found;

        lines.clear();
        EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("generation"), found);
        EXPECT_TRUE(lines.empty()) << "the store reads what it left cleanly";
        UserDefault::destroyInstance();
    }
    EXPECT_GT(onDisk, 0) << "the writer never got a flush done";
}

}  // namespace
