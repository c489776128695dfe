// The per-user registration with the desktop: the data folder, the entry pointed at the running
// program, the files written once and then left alone, the desktop's cache tools run only when
// something changed, and nothing written outside the data folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/app/desktopregistration.h"

namespace desktopregistration_test {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void WriteAll(const std::string& path, const std::string& text) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// A scratch home with its data folder, and fake cache tools first in PATH that log their runs.
class DesktopRegistrationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/desktopreg_XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(tmpl));
    dir = tmpl;
    data = dir + "/data";
    fs::create_directories(dir + "/tools");
    for (const char* tool : {"update-desktop-database", "update-mime-database"}) {
      const std::string path = dir + "/tools/" + tool;
      WriteAll(path, std::string("#!/bin/sh\necho \"") + tool + " $*\" >> " + dir + "/tools.log\n");
      chmod(path.c_str(), 0755);
    }
    const char* path = getenv("PATH");
    setenv("PATH", (dir + "/tools:" + (path != nullptr ? path : "/usr/bin:/bin")).c_str(), 1);
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    setenv("HOME", (dir + "/home").c_str(), 1);

    reg.m_strId = "taverix";
    reg.m_strDesktopEntry = "[Desktop Entry]\nType=Application\nName=TAVERIX\nExec=taverix %F\nIcon=taverix\n";
    reg.m_strMimeInfo = "<?xml version=\"1.0\"?>\n<mime-info/>\n";
    reg.m_icons.push_back({"16x16/apps/taverix.png", std::string("\x89PNG small", 10)});
    reg.m_icons.push_back({"256x256/apps/taverix.png", std::string("\x89PNG large", 10)});
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  std::string ToolRuns() const { return ReadAll(dir + "/tools.log"); }
  std::string Entry() const { return ReadAll(data + "/applications/taverix.desktop"); }

  std::string dir, data;
  CDesktopRegistration reg;
};

TEST_F(DesktopRegistrationTest, WritesTheEntryForTheRunningProgramTheTypesAndIconsAndRefreshesTheCaches) {
  ASSERT_TRUE(reg.Register());
  const std::string program = CDesktopRegistration::ProgramPath();
  ASSERT_FALSE(program.empty());
  EXPECT_EQ("[Desktop Entry]\nTryExec=" + program + "\nType=Application\nName=TAVERIX\nExec=" + program +
                " %F\nIcon=taverix\n",
            Entry());
  EXPECT_EQ(reg.m_strMimeInfo, ReadAll(data + "/mime/packages/taverix.xml"));
  EXPECT_EQ(reg.m_icons[0].bytes, ReadAll(data + "/icons/hicolor/16x16/apps/taverix.png"));
  EXPECT_EQ(reg.m_icons[1].bytes, ReadAll(data + "/icons/hicolor/256x256/apps/taverix.png"));
  EXPECT_EQ("update-desktop-database -q " + data + "/applications\nupdate-mime-database " + data + "/mime\n",
            ToolRuns());
  // Nothing is left behind but the files themselves.
  int files = 0;
  for (const auto& e : fs::recursive_directory_iterator(data)) files += e.is_regular_file();
  EXPECT_EQ(4, files);
}

TEST_F(DesktopRegistrationTest, RegisteringAgainWritesNothingAndRunsNoToolUntilSomethingChanged) {
  ASSERT_TRUE(reg.Register());
  // The tools' caches, as the real tools leave them.
  WriteAll(data + "/applications/mimeinfo.cache", "cache");
  WriteAll(data + "/mime/mime.cache", "cache");
  fs::remove(dir + "/tools.log");
  struct stat before;
  ASSERT_EQ(0, stat((data + "/applications/taverix.desktop").c_str(), &before));

  ASSERT_TRUE(reg.Register());
  struct stat after;
  ASSERT_EQ(0, stat((data + "/applications/taverix.desktop").c_str(), &after));
  EXPECT_EQ(before.st_ino, after.st_ino);
  EXPECT_EQ("", ToolRuns());

  // A changed type definition refreshes the MIME database alone; a lost desktop cache is
  // rebuilt even though the entry is unchanged.
  reg.m_strMimeInfo = "<?xml version=\"1.0\"?>\n<mime-info></mime-info>\n";
  fs::remove(data + "/applications/mimeinfo.cache");
  ASSERT_TRUE(reg.Register());
  EXPECT_EQ("update-desktop-database -q " + data + "/applications\nupdate-mime-database " + data + "/mime\n",
            ToolRuns());
  EXPECT_EQ(reg.m_strMimeInfo, ReadAll(data + "/mime/packages/taverix.xml"));
}

TEST_F(DesktopRegistrationTest, WithoutTheToolsTheFilesAreStillWritten) {
  setenv("PATH", (dir + "/nothing").c_str(), 1);
  ASSERT_TRUE(reg.Register());
  EXPECT_FALSE(Entry().empty());
  EXPECT_EQ("", ToolRuns());
}

TEST_F(DesktopRegistrationTest, TheDataFolderIsXdgDataHomeWhenAbsoluteElseUnderHome) {
  struct Case {
    const char* dataHome;  // nullptr: unset
    const char* home;
    std::string folder;
  };
  const Case cases[] = {
      {"/srv/data/", "/home/u", "/srv/data"},
      {"relative/data", "/home/u", "/home/u/.local/share"},
      {"", "/home/u", "/home/u/.local/share"},
      {nullptr, "/home/u", "/home/u/.local/share"},
      {nullptr, nullptr, ""},
      {"also/relative", "not-absolute", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dataHome != nullptr ? c.dataHome : "(unset)");
    if (c.dataHome != nullptr) setenv("XDG_DATA_HOME", c.dataHome, 1);
    else unsetenv("XDG_DATA_HOME");
    if (c.home != nullptr) setenv("HOME", c.home, 1);
    else unsetenv("HOME");
    EXPECT_EQ(c.folder, CDesktopRegistration::DataFolder());
  }
  // Without a data folder nothing is registered.
  EXPECT_FALSE(reg.Register());
}

TEST_F(DesktopRegistrationTest, NothingIsWrittenOutsideTheDataFolder) {
  const std::string outside = dir + "/outside.png";
  CDesktopRegistration bad = reg;
  bad.m_icons = {{"../../outside.png", "x"}, {"/tmp/absolute.png", "x"}, {"48x48/./apps/x.png", "x"}};
  EXPECT_FALSE(bad.Register());
  EXPECT_FALSE(fs::exists(outside));
  EXPECT_FALSE(fs::exists(data + "/icons/hicolor/48x48/apps/x.png"));
  for (const char* id : {"", "../evil", "a/b", ".hidden"}) {
    CDesktopRegistration named = reg;
    named.m_strId = id;
    EXPECT_FALSE(named.Register()) << id;
  }
  EXPECT_FALSE(fs::exists(dir + "/evil.desktop"));
  EXPECT_FALSE(fs::exists(data + "/evil.desktop"));

  // A link standing at the entry's name is replaced; the file it pointed at stays as it was.
  WriteAll(dir + "/victim", "keep");
  fs::create_directories(data + "/applications");
  fs::remove(data + "/applications/taverix.desktop");
  fs::create_symlink(dir + "/victim", data + "/applications/taverix.desktop");
  ASSERT_TRUE(reg.Register());
  EXPECT_EQ("keep", ReadAll(dir + "/victim"));
  EXPECT_FALSE(fs::is_symlink(data + "/applications/taverix.desktop"));
}

TEST(DesktopEntryTest, ExecLinesStartTheProgramWithTheirArgumentsKept) {
  struct Case {
    std::string entry, program, expected;
  };
  const Case cases[] = {
      {"[Desktop Entry]\nExec=taverix %F\n", "/opt/t/taverix",
       "[Desktop Entry]\nTryExec=/opt/t/taverix\nExec=/opt/t/taverix %F\n"},
      // A folder with a blank is quoted; "%" is doubled so that it is no field code.
      {"[Desktop Entry]\nExec=taverix %F\n", "/home/u/my apps/100%/taverix",
       "[Desktop Entry]\nTryExec=/home/u/my apps/100%/taverix\nExec=\"/home/u/my apps/100%%/taverix\" %F\n"},
      // A quoted program already there (with an escaped quote in it) is replaced whole, and an
      // old TryExec goes.
      {"[Desktop Entry]\nTryExec=/old/taverix\nExec=\"/old/a\\\\\"b/taverix\" --x %f\n", "/new/taverix",
       "[Desktop Entry]\nTryExec=/new/taverix\nExec=/new/taverix --x %f\n"},
      // Actions start the program too; their groups get no TryExec.
      {"[Desktop Entry]\nExec=taverix\n[Desktop Action New]\nExec=taverix --new\n", "/p/taverix",
       "[Desktop Entry]\nTryExec=/p/taverix\nExec=/p/taverix\n[Desktop Action New]\nExec=/p/taverix --new\n"},
      // Reserved characters are escaped inside the quotes, and backslashes once more for the
      // entry's string value.
      {"[Desktop Entry]\nExec=taverix %F\n", "/a$b/c\\d/t",
       "[Desktop Entry]\nTryExec=/a$b/c\\\\d/t\nExec=\"/a\\\\$b/c\\\\\\\\d/t\" %F\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    EXPECT_EQ(c.expected, CDesktopRegistration::PointAtProgram(c.entry, c.program));
  }
}

TEST(DesktopEntryTest, FileTypeIdsBecomeMimeTypes) {
  EXPECT_EQ("application/x-taverix-document", CDesktopRegistration::MimeTypeOfFileTypeId("TAVERIX.Document"));
  EXPECT_EQ("application/x-my-app-type2", CDesktopRegistration::MimeTypeOfFileTypeId("My App.Type2"));
}

}  // namespace
}  // namespace desktopregistration_test
