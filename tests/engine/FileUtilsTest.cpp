/*
 * Exercises file lookup, reading, writing and the per-user data directory, mostly against real
 * files in scratch directories. Lookup goes through the search paths first and the resource root
 * last, and gives an empty string when nothing matches, while a failed read gives an empty
 * optional. The file object is a shared singleton, so the fixture resets it before and after each
 * test; the environment test likewise restores the variables it changes.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "tests/support/ScratchDir.h"

using namespace engine;
using testing_support::ScratchDir;

namespace {

struct FileUtilsFixture : ::testing::Test {
    ScratchDir writable;
    ScratchDir packaged;
    ScratchDir other;
    FileUtils* files = FileUtils::getInstance();

    void SetUp() override {
        files->reset();
        files->setWritablePath(writable.path());
        files->setResourceRoot(packaged.path());
        // The writable directory is searched by way of the search paths, so a file saved there
        // shadows a packaged one of the same name.
        files->setSearchPaths({files->getWritablePath()});
        setLogToStderr(false);
    }
    void TearDown() override {
        files->reset();
        setLogToStderr(true);
    }
};

TEST_F(FileUtilsFixture, SearchPathsComeBeforeTheResourceRoot) {
    packaged.write("bg.png", "packaged");
    packaged.write("sub/tap.mp3", "packaged tap");
    writable.write("bg.png", "shadow");
    other.write("only_other.png", "other");

    EXPECT_EQ(files->fullPathForFilename("bg.png"), writable.file("bg.png"));
    EXPECT_EQ(files->getStringFromFile("bg.png"), "shadow");
    EXPECT_EQ(files->fullPathForFilename("sub/tap.mp3"), packaged.file("sub/tap.mp3"));
    // The directory holding it exists but is not yet a search path, so it is not found.
    EXPECT_EQ(files->fullPathForFilename("only_other.png"), "");

    // Replacing the search paths drops the old ones; the root stays last.
    files->setSearchPaths({other.path(), "/no/such/dir"});
    EXPECT_EQ(files->fullPathForFilename("only_other.png"), other.file("only_other.png"));
    // The writable copy still exists, yet its directory has left the search paths, so the packaged
    // one shows again.
    EXPECT_EQ(files->fullPathForFilename("bg.png"), packaged.file("bg.png"));
}

TEST_F(FileUtilsFixture, LookupOfWhatIsNotAFile) {
    packaged.write("dir/inside.txt", "x");
    struct Case {
        const char* what;
        std::string name;
    };
    for (const Case& c : {Case{"missing", "nothing.png"}, Case{"empty name", ""}, Case{"a directory", "dir"},
                          Case{"absolute missing", "/no/such/file.png"}}) {
        EXPECT_EQ(files->fullPathForFilename(c.name), "") << c.what;
        EXPECT_FALSE(files->isFileExist(c.name)) << c.what;
        EXPECT_FALSE(files->getDataFromFile(c.name).has_value()) << c.what;
    }
    EXPECT_EQ(files->fullPathForFilename(packaged.file("dir/inside.txt")), packaged.file("dir/inside.txt"))
        << "an absolute path is used as given";
}

TEST_F(FileUtilsFixture, ReadsAWholeBinaryFile) {
    // The length is given because the bytes hold NULs: 8 of signature, 4 of chunk length and 4 of
    // chunk type make 16. Without it the string would stop at the first NUL, after 8 bytes.
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    bytes += std::string(100000, '\xab');
    packaged.write("pic.png", bytes);
    auto data = files->getDataFromFile("pic.png");
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(std::string(data->begin(), data->end()), bytes);
    packaged.write("empty.txt", "");
    ASSERT_TRUE(files->getStringFromFile("empty.txt").has_value()) << "empty is not missing";
    EXPECT_EQ(*files->getStringFromFile("empty.txt"), "");
}

TEST_F(FileUtilsFixture, WriteReplacesTheWholeFileAndCreatesItsDirectory) {
    std::string target = writable.file("deep/er/Image_Save.png");
    ASSERT_TRUE(files->writeStringToFile(std::string(5000, 'a'), target));
    ASSERT_TRUE(files->writeStringToFile("short", target));
    EXPECT_EQ(writable.read("deep/er/Image_Save.png"), "short") << "no tail of the longer file";
    // One entry means that nothing besides the target, such as a temporary file, is left in the
    // directory.
    auto entries = std::distance(std::filesystem::directory_iterator(writable.file("deep/er")), {});
    EXPECT_EQ(entries, 1);

    // A plain file stands where a directory would be needed, so the write must report failure.
    writable.write("a_file", "x");
    EXPECT_FALSE(files->writeStringToFile("y", writable.file("a_file/under_a_file.txt")));
}

TEST_F(FileUtilsFixture, WritablePathEndsWithASlashAndHasADefault) {
    files->setWritablePath("/tmp/some/dir");
    EXPECT_EQ(files->getWritablePath(), "/tmp/some/dir/");
    files->reset();
    std::string fallback = files->getWritablePath();
    EXPECT_FALSE(fallback.empty());
    EXPECT_EQ(fallback.back(), '/');
}

// Restores an environment variable when it goes.
struct EnvGuard {
    std::string name;
    std::optional<std::string> old;
    explicit EnvGuard(std::string n) : name(std::move(n)) {
        // Copied into a string, since the pointer from getenv may go stale once the variable is
        // changed. old stays empty if the variable was unset, and the destructor then unsets it
        // again.
        if (const char* v = std::getenv(name.c_str())) old = v;
    }
    ~EnvGuard() {
        if (old)
            setenv(name.c_str(), old->c_str(), 1);
        else
            unsetenv(name.c_str());
    }
    void set(const char* v) const {
        if (v)
            setenv(name.c_str(), v, 1);
        else
            unsetenv(name.c_str());
    }
};

TEST(FileUtilsUserData, DesktopDirectoryFollowsTheUsersDataHome) {
    EnvGuard xdg("XDG_DATA_HOME");
    EnvGuard home("HOME");
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // An absolute XDG_DATA_HOME wins; unset or relative, it gives way to .local/share under HOME.
    // With neither variable there is no place to name, and the result is empty.
    for (Case c :
         {Case{"/data", "/home/kid", "/data/cleanup"}, Case{nullptr, "/home/kid", "/home/kid/.local/share/cleanup"},
          Case{"relative", "/home/kid", "/home/kid/.local/share/cleanup"}, Case{nullptr, nullptr, ""}}) {
        xdg.set(c.xdg);
        home.set(c.home);
        EXPECT_EQ(FileUtils::userDataDirectory("cleanup"), c.expected)
            << (c.xdg ? c.xdg : "-") << " " << (c.home ? c.home : "-");
    }
}

}  // namespace
