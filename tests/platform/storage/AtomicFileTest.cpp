#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <thread>

#include "StorageTestUtil.h"
#include "platform/storage/AtomicFile.h"

using platform::AtomicFile;
using Fault = AtomicFile::Fault;
using Step = AtomicFile::Step;
using namespace storage_test;

TEST(AtomicFile, WritesReplacesAndReads) {
    TempDir tmp;
    const std::string path = (tmp.path / "f.bin").string();
    const std::string bytes("with\0nul\nbytes", 14);
    auto r = AtomicFile::WriteAtomic(path, bytes);
    ASSERT_TRUE(r) << r.error;
    EXPECT_EQ(r.failedStep, Step::None);
    EXPECT_EQ(AtomicFile::ReadFile(path), bytes);

    ASSERT_TRUE(AtomicFile::WriteAtomic(path, "second"));
    EXPECT_EQ(AtomicFile::ReadFile(path), "second");
    ASSERT_TRUE(AtomicFile::WriteAtomic(path, ""));
    EXPECT_EQ(AtomicFile::ReadFile(path), "");
    ASSERT_TRUE(AtomicFile::WriteAtomic(path, std::string(300000, 'z')));  // several write calls
    EXPECT_EQ(AtomicFile::ReadFile(path)->size(), 300000u);
    EXPECT_TRUE(NamesWith(tmp.path, ".tmp-").empty());
}

TEST(AtomicFile, ReadFileReportsWhy) {
    TempDir tmp;
    std::string error;
    int errnum = 0;
    EXPECT_EQ(AtomicFile::ReadFile((tmp.path / "missing").string(), &error, &errnum), std::nullopt);
    EXPECT_EQ(errnum, ENOENT);
    EXPECT_NE(error.find("missing"), std::string::npos);
    EXPECT_EQ(AtomicFile::ReadFile(tmp.path.string(), &error, &errnum), std::nullopt);  // a folder
    EXPECT_EQ(errnum, EISDIR);
}

// A capped read holds at most the cap (plus one byte) whatever the file is:
// larger than it says, a device that never ends, a pipe that keeps writing.
TEST(AtomicFile, CappedReadRefusesWhatIsLargerOrEndless) {
    TempDir tmp;
    const std::string path = (tmp.path / "f.bin").string();
    ASSERT_TRUE(AtomicFile::WriteAtomic(path, std::string(1000, 'a')));
    std::string error;
    int errnum = 0;
    EXPECT_EQ(AtomicFile::ReadFile(path, &error, &errnum, 1000)->size(), 1000u);
    EXPECT_EQ(AtomicFile::ReadFile(path, &error, &errnum, 999), std::nullopt);
    EXPECT_EQ(errnum, EFBIG);
    EXPECT_NE(error.find("more than 999 bytes"), std::string::npos) << error;
    EXPECT_EQ(AtomicFile::ReadFile("/dev/zero", &error, &errnum, 1u << 20), std::nullopt);
    EXPECT_EQ(errnum, EFBIG);

    const std::string fifo = (tmp.path / "endless").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    auto* oldPipe = ::signal(SIGPIPE, SIG_IGN);  // the writer learns of the close by EPIPE
    std::thread writer([&] {
        const int fd = ::open(fifo.c_str(), O_WRONLY);
        const std::string chunk(4096, 'x');
        while (fd >= 0 && ::write(fd, chunk.data(), chunk.size()) > 0) {
        }
        if (fd >= 0) ::close(fd);  // the reader went away (EPIPE)
    });
    EXPECT_EQ(AtomicFile::ReadFile(fifo, &error, &errnum, 64 * 1024), std::nullopt);
    EXPECT_EQ(errnum, EFBIG);
    writer.join();
    ::signal(SIGPIPE, oldPipe);
}

TEST(AtomicFile, MissingFolderFailsAtCreateTemp) {
    TempDir tmp;
    auto r = AtomicFile::WriteAtomic((tmp.path / "no" / "f").string(), "x");
    EXPECT_FALSE(r);
    EXPECT_EQ(r.failedStep, Step::CreateTemp);
    EXPECT_EQ(r.errnum, ENOENT);
}

// A write interrupted at each step leaves the old file whole and no temporary file.
TEST(AtomicFile, InterruptedWriteKeepsOldFile) {
    struct Case { Fault fault; Step step; int errnum; };
    const Case cases[] = {
        {Fault::CreateTemp, Step::CreateTemp, EACCES},
        {Fault::Write, Step::Write, EIO},
        {Fault::NoSpace, Step::Write, ENOSPC},
        {Fault::TruncateTemp, Step::Verify, 0},
        {Fault::Sync, Step::Sync, EIO},
        {Fault::Rename, Step::Rename, EIO},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(AtomicFile::StepName(c.step));
        TempDir tmp;
        const std::string path = (tmp.path / "f.json").string();
        ASSERT_TRUE(AtomicFile::WriteAtomic(path, "old contents"));
        AtomicFile::Result r;
        {
            AtomicFile::ScopedFaultForTests fault(c.fault);
            r = AtomicFile::WriteAtomic(path, "new contents, longer than the old");
            EXPECT_EQ(fault.Hits(), 1);
        }
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.replaced);
        EXPECT_EQ(r.failedStep, c.step);
        EXPECT_EQ(r.errnum, c.errnum);
        EXPECT_NE(r.error.find(AtomicFile::StepName(c.step)), std::string::npos) << r.error;
        EXPECT_EQ(AtomicFile::ReadFile(path), "old contents");
        EXPECT_TRUE(NamesWith(tmp.path, ".tmp-").empty());
        EXPECT_EQ(NamesWith(tmp.path, "").size(), 1u);
        // The next write, without the fault, goes through.
        EXPECT_TRUE(AtomicFile::WriteAtomic(path, "after"));
        EXPECT_EQ(AtomicFile::ReadFile(path), "after");
    }
}

TEST(AtomicFile, FolderSyncFailureReportsReplaced) {
    TempDir tmp;
    const std::string path = (tmp.path / "f.json").string();
    ASSERT_TRUE(AtomicFile::WriteAtomic(path, "old"));
    AtomicFile::ScopedFaultForTests fault(Fault::SyncFolder);
    auto r = AtomicFile::WriteAtomic(path, "new");
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.replaced);
    EXPECT_EQ(r.failedStep, Step::SyncFolder);
    EXPECT_EQ(AtomicFile::ReadFile(path), "new");
    EXPECT_TRUE(NamesWith(tmp.path, ".tmp-").empty());
}

TEST(AtomicFile, MoveAsideNeverReplaces) {
    TempDir tmp;
    const std::string path = (tmp.path / "f.json").string();
    WriteRaw(path, "one");
    EXPECT_EQ(AtomicFile::MoveAside(path, ".damaged-X"), path + ".damaged-X");
    WriteRaw(path, "two");
    EXPECT_EQ(AtomicFile::MoveAside(path, ".damaged-X"), path + ".damaged-X-2");
    WriteRaw(path, "three");
    EXPECT_EQ(AtomicFile::MoveAside(path, ".damaged-X"), path + ".damaged-X-3");
    EXPECT_EQ(ReadAll(path + ".damaged-X"), "one");
    EXPECT_EQ(ReadAll(path + ".damaged-X-2"), "two");
    EXPECT_EQ(ReadAll(path + ".damaged-X-3"), "three");
    EXPECT_FALSE(fs::exists(path));

    std::string error;
    EXPECT_EQ(AtomicFile::MoveAside(path, ".damaged-Y", &error), std::nullopt);  // nothing to move
    EXPECT_NE(error.find("cannot rename"), std::string::npos);

    WriteRaw(path, "four");
    AtomicFile::ScopedFaultForTests fault(Fault::MoveAside);
    EXPECT_EQ(AtomicFile::MoveAside(path, ".damaged-Z", &error), std::nullopt);
    EXPECT_EQ(ReadAll(path), "four");
}

// A write that need only survive a kill skips the fsyncs (a failing fsync is
// never reached) and still replaces the file whole; Sync makes it last later.
TEST(AtomicFile, KillOnlyWritesSkipTheFsyncsAndStillReplaceWhole) {
    TempDir tmp;
    const std::string path = (tmp.path / "f.json").string();
    ASSERT_TRUE(AtomicFile::WriteAtomic(path, "old"));
    for (Fault f : {Fault::Sync, Fault::SyncFolder}) {
        AtomicFile::ScopedFaultForTests fault(f);
        auto r = AtomicFile::WriteAtomic(path, "new", AtomicFile::Durability::KillOnly);
        EXPECT_TRUE(r) << r.error;
        EXPECT_EQ(AtomicFile::ReadFile(path), "new");
    }
    EXPECT_TRUE(NamesWith(tmp.path, ".tmp-").empty());
    EXPECT_TRUE(AtomicFile::Sync(path));
    std::string why;
    EXPECT_FALSE(AtomicFile::Sync((tmp.path / "missing").string(), &why));
    EXPECT_NE(why.find("missing"), std::string::npos) << why;
}
