/*
 * Runs install_on_linux against a temporary folder that holds one fake program, then looks at the
 * bytes, the inode, the mode and the folder listing. Payloads are built in memory and handed over
 * with an offered and a running version. Refused or failed installs have to leave the old program
 * as the only file, and the error text shows which check stopped them. Separate tests cover the
 * version note search and the path of the running executable.
 */
#include "updater/install_linux.h"
#include "updater/version_note.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "support/tools.h"

namespace talvora::updater {
namespace {

namespace fs = std::filesystem;

Version v(const char* text) { return parse_version(text).value(); }

std::vector<std::string> folder_listing(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Makes a folder refuse new files, as a read-only location does. Root ignores
// permission bits, so as root the folder is marked immutable instead; that
// also works for a single file, which then cannot be renamed over.
class Unwritable {
 public:
  // Check made() before relying on the effect: it stays false when the file system does not
  // support the flag, or when a user other than root passes a single file.
  explicit Unwritable(const fs::path& folder) : folder_(folder) {
    if (::geteuid() != 0) {
      made_ = fs::is_directory(folder) && ::chmod(folder.c_str(), 0555) == 0;
      return;
    }
    const int fd = ::open(folder.c_str(), O_RDONLY);
    int flags = 0;
    if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
      // The flags are read first and written back with one bit added, so the other attributes of
      // the file survive.
      flags |= FS_IMMUTABLE_FL;
      made_ = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    if (fd >= 0) ::close(fd);
  }
  // Nothing can be deleted from an immutable folder, so the flag has to go before the folder is
  // cleaned up. An object local to a test body is destroyed before the fixture's dir_, which gives
  // that order.
  ~Unwritable() {
    if (!made_) return;
    if (::geteuid() != 0) {
      ::chmod(folder_.c_str(), 0755);
      return;
    }
    const int fd = ::open(folder_.c_str(), O_RDONLY);
    int flags = 0;
    if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
      flags &= ~FS_IMMUTABLE_FL;
      ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
    }
    if (fd >= 0) ::close(fd);
  }
  bool made() const { return made_; }

 private:
  fs::path folder_;
  bool made_ = false;
};

class InstallLinuxTest : public testing::Test {
 protected:
  // Mode 0750 differs from the usual 0644 or 0755, so a test can tell a mode carried over from the
  // old file from a default one.
  void SetUp() override {
    program_ = dir_ / "talvora";
    test::write_bytes(program_, old_program_);
    ::chmod(program_.c_str(), 0750);
  }

  LinuxInstall install_of(const Bytes& payload, const char* update = "0.2.0", const char* running = "0.1.48") {
    return {v(update), v(running), payload, program_, 1 << 20};
  }

  // Works while the folder is still read-only, since it only reads and lists.
  void expect_untouched() {
    EXPECT_EQ(test::read_bytes(program_), old_program_);
    EXPECT_EQ(folder_listing(dir_.path()), std::vector<std::string>{"talvora"});  // no leftover temporary file
  }

  test::TempDir dir_;
  fs::path program_;
  // Made without a version argument, so it carries no version note; the running version reaches
  // the installer through install_of instead.
  const Bytes old_program_ = test::fake_program("old 0.1.48");
  const Bytes new_program_ = test::fake_program("new 0.2.0", "0.2.0");
};

TEST_F(InstallLinuxTest, ReplacesTheProgramByAnAtomicRenameKeepingItRunnable) {
  struct stat before {};
  ASSERT_EQ(::stat(program_.c_str(), &before), 0);
  // A process that still has the old program open keeps seeing the old
  // bytes: the path now names a new file rather than a rewritten one.
  const int open_old = ::open(program_.c_str(), O_RDONLY);
  ASSERT_GE(open_old, 0);

  const Status installed = install_on_linux(install_of(new_program_));
  ASSERT_TRUE(installed.ok()) << installed.error();

  EXPECT_EQ(test::read_bytes(program_), new_program_);
  struct stat after {};
  ASSERT_EQ(::stat(program_.c_str(), &after), 0);
  // The open descriptor keeps the old inode in use, so its number cannot be given to the new file
  // and a difference proves a replacement.
  EXPECT_NE(after.st_ino, before.st_ino);
  // The mask drops the file type bits and keeps the permission bits along with setuid, setgid and
  // sticky.
  EXPECT_EQ(after.st_mode & 07777, 0750u);
  EXPECT_EQ(folder_listing(dir_.path()), std::vector<std::string>{"talvora"});

  char first[64] = {};
  // The label begins at offset 20, just behind the two e_machine bytes at 18 and 19. Up to 64
  // bytes are asked for, yet only the ten of "old 0.1.48" may come back.
  const ssize_t n = ::pread(open_old, first, sizeof first, 20);
  ::close(open_old);
  ASSERT_GT(n, 0);
  EXPECT_EQ(std::string(first, static_cast<std::size_t>(n)), "old 0.1.48");
}

TEST_F(InstallLinuxTest, InstallsTheProgramOutOfAnArchive) {
  fs::create_directories(dir_ / "pack");
  test::write_bytes(dir_ / "pack" / "talvora", new_program_);
  // tar runs inside the pack folder, so the entry is named plain "talvora" with no leading
  // directory.
  ASSERT_EQ(test::run({TAR_PROGRAM, "-czf", (dir_ / "update.tar.gz").string(), "talvora"}, dir_ / "pack"), 0);
  const Bytes archive = test::read_bytes(dir_ / "update.tar.gz");
  // The archive is in memory by now; both leftovers go so that the folder holds just the program
  // again.
  fs::remove_all(dir_ / "pack");
  fs::remove(dir_ / "update.tar.gz");

  const Status installed = install_on_linux(install_of(archive));
  ASSERT_TRUE(installed.ok()) << installed.error();
  EXPECT_EQ(test::read_bytes(program_), new_program_);
}

TEST_F(InstallLinuxTest, RefusesAVersionThatIsNotNewerAtInstallTime) {
  // Equal versions are refused as well as lower ones. The leading v makes no difference, and
  // 0.1.48-rc.1 is a pre-release that sorts before 0.1.48.
  for (const char* update : {"0.1.48", "0.1.47", "v0.1.48", "0.1.48-rc.1", "0.0.9"}) {
    const Status installed = install_on_linux(install_of(new_program_, update, "0.1.48"));
    ASSERT_FALSE(installed.ok()) << update;
    EXPECT_NE(installed.error().find("not newer"), std::string::npos) << installed.error();
    expect_untouched();
  }
}

TEST_F(InstallLinuxTest, TheFilesOwnVersionNoteMustBeNewerWhateverTheManifestSays) {
  // An old signed build offered under a new version number, and a file with no note.
  const Bytes old_signed_build = test::fake_program("old build", "0.1.40");
  const Bytes unmarked = test::fake_program("no note");
  // The offered 0.2.0 passes the first comparison, so these refusals come from the note inside the
  // payload: 0.1.40 is older, one note is missing, and 0.1.48 equals the running version.
  for (const Bytes& payload : {old_signed_build, unmarked, test::fake_program("same", "0.1.48")}) {
    const Status installed = install_on_linux(install_of(payload, "0.2.0", "0.1.48"));
    ASSERT_FALSE(installed.ok());
    EXPECT_NE(installed.error().find("note"), std::string::npos) << installed.error();
    expect_untouched();
  }
}

TEST(VersionNote, TheFirstWellFormedNoteCounts) {
  const std::string note = version_note("0.2.0");
  auto bytes = [](const std::string& text) { return Bytes(text.begin(), text.end()); };
  // Six characters are cut: the five of "0.2.0" and the terminator, which is then put back.
  const std::string bare_marker = note.substr(0, note.size() - 6) + std::string(1, '\0');  // marker with no version
  // A marker without a version does not end the search; the complete note further on is still
  // found.
  EXPECT_EQ(embedded_version(bytes("code" + bare_marker + "data" + note))->to_string(), "0.2.0");
  EXPECT_EQ(embedded_version(bytes(note.substr(0, note.size() - 1))), std::nullopt);  // cut off
  EXPECT_EQ(embedded_version(bytes("plain text")), std::nullopt);
}

TEST_F(InstallLinuxTest, RefusesAProgramForAnotherMachineOrNoProgramAtAll) {
  Bytes other_machine = new_program_;
  // One flipped bit gives a different machine number while the rest of the header stays intact.
  other_machine[18] ^= 0x01;  // e_machine
  Bytes other_class = new_program_;
  other_class[4] = other_class[4] == 2 ? 1 : 2;  // 32-bit vs 64-bit
  // A script would run on Linux, but it lacks the ELF header the installer asks for.
  const Bytes script = {'#', '!', '/', 'b', 'i', 'n', '/', 's', 'h', '\n'};
  for (const Bytes& payload : {other_machine, other_class, script}) {
    const Status installed = install_on_linux(install_of(payload));
    ASSERT_FALSE(installed.ok());
    EXPECT_NE(installed.error().find("invalid updater binary format"), std::string::npos) << installed.error();
    expect_untouched();
  }
}

TEST_F(InstallLinuxTest, AReadOnlyLocationFailsClearlyAndChangesNothing) {
  // Declared first, so the folder refuses the new copy from its very first write.
  Unwritable unwritable(dir_.path());
  if (!unwritable.made()) GTEST_SKIP() << "cannot make a folder unwritable on this file system";

  const Status installed = install_on_linux(install_of(new_program_));
  ASSERT_FALSE(installed.ok());
  EXPECT_NE(installed.error().find("cannot install the update in " + dir_.path().string()), std::string::npos)
      << installed.error();
  expect_untouched();
}

TEST_F(InstallLinuxTest, AFailedRenameRemovesTheNewCopy) {
  // The folder takes the new copy, but the program itself cannot be replaced.
  Unwritable pinned(program_);
  // Root gets the immutable flag on the program alone: the folder still accepts new files, but a
  // rename over the program fails. That reaches the cleanup after the copy was written.
  if (::geteuid() != 0 || !pinned.made()) GTEST_SKIP() << "needs root to pin a single file";

  const Status installed = install_on_linux(install_of(new_program_));
  ASSERT_FALSE(installed.ok());
  EXPECT_NE(installed.error().find("cannot install the update"), std::string::npos) << installed.error();
  expect_untouched();
}

TEST(RunningExecutable, NamesThisTestProgram) {
  auto path = running_executable();
  ASSERT_TRUE(path.ok()) << path.error();
  // Tied to the name of the test binary; renaming that build target means changing this string
  // too.
  EXPECT_EQ(path.value().filename(), "talvora_updater_tests");
}

}  // namespace
}  // namespace talvora::updater
