// Where a recorded session goes: what is refused before the game starts, the old file left as it
// was until the session has a line, a link replaced rather than written through, and a file that
// loses its folder during play said once.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/VirtualKeys.h"
#include "platform/toolkit/SessionFile.h"
#include "platform/toolkit/SessionRecorder.h"

namespace fs = std::filesystem;

namespace {

class SessionFile : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() /
               ("vantorel-session-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root);
        fs::create_directories(root / "folder");
        Write(root / "old.replay", "an old session\n");
        Write(root / "target", "a system file\n");
        fs::create_symlink(root / "target", root / "link.replay");
        ASSERT_EQ(mkfifo((root / "fifo").c_str(), 0600), 0);
    }
    void TearDown() override { fs::remove_all(root); }
    static void Write(const fs::path& p, const std::string& text) {
        std::ofstream(p, std::ios::binary) << text;
    }
    static std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // What lies in the root folder, the files beside a session included.
    std::size_t Entries() const {
        return std::size_t(std::distance(fs::directory_iterator(root), fs::directory_iterator()));
    }
    fs::path root;
};

// Refused before anything is made, with the reason the player reads after the file's name: a
// FIFO or device is never opened (it would block, or be written through).
TEST_F(SessionFile, RefusesWhatCannotTakeASessionWithoutTouchingIt) {
    const struct {
        std::string Name;
        std::string Why; // empty: taken
    } cases[] = {
        {(root / "new.replay").string(), ""},
        {(root / "old.replay").string(), ""},
        {(root / "link.replay").string(), ""},
        {(root / "folder").string(), std::strerror(EISDIR)},
        {(root / "fifo").string(), "it is not a regular file"},
        {"/dev/null", "it is not a regular file"},
        {(root / "missing" / "s.replay").string(), std::strerror(ENOENT)},
        {(root / "old.replay" / "s.replay").string(), std::strerror(ENOTDIR)},
    };
    for (const auto& c : cases) {
        std::string why;
        EXPECT_EQ(TSessionFile::Check(c.Name, why), c.Why.empty()) << c.Name;
        EXPECT_EQ(why, c.Why) << c.Name;
        TSessionFile file;
        EXPECT_EQ(file.Open(c.Name, why), c.Why.empty()) << c.Name;
    }
    EXPECT_EQ(Read(root / "old.replay"), "an old session\n");
    EXPECT_EQ(Entries(), 5u); // nothing left behind by the files opened and never written
}

// The session is written beside the old file and takes its name once it has its first line: a
// game that ends before that leaves the old file whole; a link is replaced by the session, and
// the file it led to is left alone.
TEST_F(SessionFile, PutsTheSessionInPlaceOnlyOnceItHasALine) {
    for (const char* name : {"old.replay", "link.replay"}) {
        std::string why;
        {
            TSessionFile file;
            ASSERT_TRUE(file.Open((root / name).string(), why)) << why;
        }
        EXPECT_EQ(Entries(), 5u) << name;
        TSessionFile file;
        ASSERT_TRUE(file.Open((root / name).string(), why)) << why;
        file.Stream() << "desktop 1280 1024\n" << std::flush;
        EXPECT_TRUE(file.Keep(why)) << why;
        file.Stream() << "tick\n" << std::flush;
        EXPECT_TRUE(file.Keep(why)) << why;
        EXPECT_EQ(Read(root / name), "desktop 1280 1024\ntick\n");
        EXPECT_FALSE(fs::is_symlink(root / name));
        EXPECT_EQ(Entries(), 5u) << name;
    }
    EXPECT_EQ(Read(root / "target"), "a system file\n");
}

// The folder removed during play: the recorder says so once, and the game goes on.
TEST_F(SessionFile, AFileThatLostItsFolderIsSaidOnce) {
    const fs::path name = root / "folder" / "s.replay";
    TSessionFile file;
    std::string why;
    ASSERT_TRUE(file.Open(name.string(), why)) << why;
    TSessionRecorder recorder(file.Stream(), name.string(), "game");
    recorder.Kept = [&file](std::string& lost) { return file.Keep(lost); };
    recorder.Desktop(1280, 1024);
    recorder.Key('Z', true);
    EXPECT_EQ(Read(name), "desktop 1280 1024\ndown Z\n");
    fs::remove_all(root / "folder");
    ::testing::internal::CaptureStderr();
    recorder.Key('Z', false);
    recorder.Key('X', true);
    recorder.Finish("expect tick 0\n");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "game: the session can no longer be written to " + name.string() +
                  ": it was removed or replaced during play\n");
    EXPECT_TRUE(recorder.Failed());
}

} // namespace
