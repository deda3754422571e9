// Archives are packed by Debian's zip and tar, so the readers are checked
// against real files rather than against a writer of our own.
#include "updater/archive.h"

#include <gtest/gtest.h>

#include "support/tools.h"

namespace talvora::updater {
namespace {

namespace fs = std::filesystem;

// A test lays out files with put, then pack runs the real archiver inside that tree and returns
// the archive's bytes. The archive is written beside the tree, not in it, so it cannot end up
// packing itself. Both live in a temporary folder that belongs to the one test.
class ArchiveTest : public testing::Test {
 protected:
  // Packs the files under `tree` (relative paths) into `archive` with zip or tar.
  Bytes pack(const std::string& archive, const std::vector<std::string>& argv_tail) {
    std::vector<std::string> argv;
    // The ending of the name picks the tool, so "one.zip" goes to zip and "one.tar.gz" to tar.
    if (archive.ends_with(".zip")) {
      argv = {ZIP_PROGRAM, "-q", "-r", (dir_.path() / archive).string()};
    } else {
      // The f in -czf takes the next argument as the archive's name, so the path has to follow it
      // directly.
      argv = {TAR_PROGRAM, "-czf", (dir_.path() / archive).string()};
    }
    // The tail may hold options as well as members: {"-0", "Talvora"} ends as zip -q -r <archive>
    // -0 Talvora.
    argv.insert(argv.end(), argv_tail.begin(), argv_tail.end());
    // ASSERT_EQ cannot be used here, since it returns nothing and this function returns Bytes. The
    // tool runs in tree(), which keeps the member paths relative.
    EXPECT_EQ(test::run(argv, tree()), 0);
    return test::read_bytes(dir_.path() / archive);
  }

  fs::path tree() {
    // Creating a folder that already exists is no error, so tree() can be called any number of
    // times.
    fs::create_directories(dir_.path() / "tree");
    return dir_.path() / "tree";
  }

  void put(const std::string& relative, const Bytes& bytes) {
    fs::create_directories((tree() / relative).parent_path());
    test::write_bytes(tree() / relative, bytes);
  }

  test::TempDir dir_;
};

Bytes text_bytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

// The length matters as much as the values: three of the four ELF bytes, or no bytes at all, must
// give Unknown without reading past the end.
TEST(PayloadFormat, RecognisedByTheFirstBytes) {
  const struct {
    Bytes bytes;
    PayloadFormat format;
  } rows[] = {
      {{0x7f, 'E', 'L', 'F', 2, 1}, PayloadFormat::Elf},
      {{'M', 'Z', 0x90, 0}, PayloadFormat::WindowsExecutable},
      {{0xd0, 0xcf, 0x11, 0xe0, 0xa1, 0xb1, 0x1a, 0xe1, 0}, PayloadFormat::MsiPackage},
      {{'P', 'K', 3, 4, 20}, PayloadFormat::Zip},
      {{0x1f, 0x8b, 8, 0}, PayloadFormat::Gzip},
      {{'#', '!', '/', 'b'}, PayloadFormat::Unknown},
      {{0x7f, 'E', 'L'}, PayloadFormat::Unknown},
      {{}, PayloadFormat::Unknown},
  };
  for (const auto& row : rows) EXPECT_EQ(detect_payload_format(row.bytes), row.format);
}

TEST_F(ArchiveTest, TakesTheProgramByNameFromZipAndTarGz) {
  const Bytes program = test::fake_program("new talvora");
  put("Talvora/talvora", program);
  put("Talvora/README.txt", text_bytes("leia-me"));
  // A second real program, so the name has to decide; taking any program found would be ambiguous
  // here.
  put("Talvora/helper", test::fake_program("a helper"));
  for (const char* archive : {"deflated.zip", "bundle.tar.gz"}) {
    // The last argument bounds the unpacked size, here 1 MiB.
    auto extracted = extract_program(pack(archive, {"Talvora"}), "talvora", 1 << 20);
    ASSERT_TRUE(extracted.ok()) << archive << ": " << extracted.error();
    EXPECT_EQ(extracted.value(), program) << archive;
  }
  // Stored (uncompressed) ZIP members read the same.
  auto stored = extract_program(pack("stored.zip", {"-0", "Talvora"}), "talvora", 1 << 20);
  ASSERT_TRUE(stored.ok()) << stored.error();
  EXPECT_EQ(stored.value(), program);
}

TEST_F(ArchiveTest, FallsBackToTheOnlyProgramInTheArchive) {
  const Bytes program = test::fake_program("renamed");
  // No member is called "talvora" and the notes are not a program, which leaves one candidate
  // whatever its name.
  put("Talvora-0.2.0", program);
  put("notes.txt", text_bytes("notas"));
  for (const char* archive : {"one.zip", "one.tar.gz"}) {
    auto extracted = extract_program(pack(archive, {"Talvora-0.2.0", "notes.txt"}), "talvora", 1 << 20);
    ASSERT_TRUE(extracted.ok()) << extracted.error();
    EXPECT_EQ(extracted.value(), program);
  }
}

TEST_F(ArchiveTest, RefusesArchivesWithoutOneClearProgram) {
  put("a/one", test::fake_program("1"));
  put("b/two", test::fake_program("2"));
  // Here the name matches but the content is a script. The name alone is not enough, and the error
  // is about the format rather than a missing program.
  put("c/talvora", text_bytes("#!/bin/sh\necho not a program\n"));
  // With d and e packed together, two programs carry the wanted name, so the name cannot settle
  // the choice and neither may be picked silently.
  put("d/talvora", test::fake_program("d"));
  put("e/talvora", test::fake_program("e"));
  const struct {
    const char* archive;
    std::vector<std::string> members;
    const char* message_part;
  } rows[] = {
      {"two.zip", {"a", "b"}, "more than one"},
      {"two.tar.gz", {"a", "b"}, "more than one"},
      {"script.zip", {"c"}, "invalid updater binary format"},
      {"script.tar.gz", {"c"}, "invalid updater binary format"},
      {"twice.tar.gz", {"d", "e"}, "more than one"},
  };
  for (const auto& row : rows) {
    auto extracted = extract_program(pack(row.archive, row.members), "talvora", 1 << 20);
    ASSERT_FALSE(extracted.ok()) << row.archive;
    EXPECT_NE(extracted.error().find(row.message_part), std::string::npos) << row.archive << ": " << extracted.error();
  }
  // No member has the wanted name and none is a program, so the error says what was looked for.
  put("f/notes.txt", text_bytes("nothing to run"));
  auto none = extract_program(pack("none.zip", {"f"}), "talvora", 1 << 20);
  ASSERT_FALSE(none.ok());
  EXPECT_NE(none.error().find("no program named \"talvora\""), std::string::npos) << none.error();
}

TEST_F(ArchiveTest, ExpansionStopsAtTheByteBound) {
  // 4 MiB of zeros packs into a few kilobytes.
  Bytes big = test::fake_program("big");
  // resize keeps the program's first bytes and fills up to 4 MiB with zeros, so the member still
  // counts as a program.
  big.resize(4 << 20);
  put("talvora", big);
  for (const char* archive : {"bomb.zip", "bomb.tar.gz"}) {
    const Bytes packed = pack(archive, {"talvora"});
    // The packed size is far below the 1 MiB bound, so the refusal below can only come from
    // counting the unpacked bytes.
    ASSERT_LT(packed.size(), 64u * 1024);
    auto extracted = extract_program(packed, "talvora", 1 << 20);
    ASSERT_FALSE(extracted.ok()) << archive;
    EXPECT_NE(extracted.error().find("beyond the allowed"), std::string::npos) << extracted.error();
    // The same archive passes with 8 MiB, which shows that the bound refused it and not some
    // damage.
    EXPECT_TRUE(extract_program(packed, "talvora", 8 << 20).ok()) << archive;
  }
}

TEST_F(ArchiveTest, DamagedArchivesAreErrors) {
  // The member is 5000 bytes long and stored uncompressed in the ZIP, which puts byte 200 inside
  // its content and leaves the headers intact when it is flipped.
  put("talvora", test::fake_program(std::string(5000, 'x')));
  const Bytes zip = pack("good.zip", {"-0", "talvora"});
  const Bytes tgz = pack("good.tar.gz", {"talvora"});

  Bytes flipped = zip;
  flipped[200] ^= 0x01;  // inside the stored member: the checksum no longer matches
  // A ZIP keeps its central directory at the end, so the first half has lost it.
  Bytes cut_zip(zip.begin(), zip.begin() + static_cast<std::ptrdiff_t>(zip.size() / 2));
  Bytes cut_tgz(tgz.begin(), tgz.begin() + static_cast<std::ptrdiff_t>(tgz.size() / 2));
  // A complete gzip header followed by bytes that are no compressed stream, so the failure has to
  // come from unpacking and not from format detection.
  Bytes garbage_gz = {0x1f, 0x8b, 8, 0, 0, 0, 0, 0, 0, 3, 'n', 'o', 'p', 'e'};
  for (const Bytes& damaged : {flipped, cut_zip, cut_tgz, garbage_gz}) {
    auto extracted = extract_program(damaged, "talvora", 1 << 20);
    ASSERT_FALSE(extracted.ok());
    EXPECT_FALSE(extracted.error().empty());
  }
  EXPECT_NE(extract_program(flipped, "talvora", 1 << 20).error().find("checksum"), std::string::npos);
  EXPECT_EQ(extract_program(text_bytes("plain text"), "talvora", 1 << 20).error(), "invalid updater binary format");
}

TEST_F(ArchiveTest, ReadsLongTarNamesAndSkipsLinksAndFolders) {
  // The member's path is 120 + 1 + 90 + 8 = 219 characters. The name field of a tar header holds
  // 100, so tar must store the path another way, and the gnu and pax formats differ in how.
  const std::string deep = std::string(120, 'd') + "/" + std::string(90, 'e');
  const Bytes program = test::fake_program("deep");
  put(deep + "/talvora", program);
  // The target is relative to the link's own folder, so the link points at the program beside it.
  // A reader that kept links would return a second member.
  fs::create_symlink("talvora", tree() / deep / "talvora-link");
  for (const std::string& format : {std::string("--format=gnu"), std::string("--format=pax")}) {
    // "--format=" is 9 characters, so substr(9) leaves "gnu" or "pax" and gives "longgnu.tar.gz"
    // or "longpax.tar.gz".
    const std::string archive = "long" + format.substr(9) + ".tar.gz";
    Bytes packed = pack(archive, {format, std::string(120, 'd')});
    // The two layers are called directly because extract_program returns the program's bytes and
    // not the member paths checked here.
    auto tar = gunzip(packed, 1 << 20);
    ASSERT_TRUE(tar.ok()) << tar.error();
    auto members = read_tar(tar.value(), 1 << 20);
    ASSERT_TRUE(members.ok()) << members.error();
    ASSERT_EQ(members.value().size(), 1u) << format;  // the link and the folders are left out
    EXPECT_EQ(members.value()[0].path, deep + "/talvora") << format;
    EXPECT_EQ(members.value()[0].data, program);
  }
}

}  // namespace
}  // namespace talvora::updater
