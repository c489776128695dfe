// Hyperlinks: the document's embedded link files shared by their bytes, the temporary copy
// written once and never executable, following a link only after the user agreed, programs
// refused, and the hyperlink command on an object and on text with its undo.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/exports.h"
#include "engine/undo.h"
#include "model/geometry.h"
#include "platform/core/gbk.h"
#include "platform/core/msgbox.h"
#include "platform/core/winfile.h"
#include "tests/support/engine/arrange_testdoc.h"
#include "tests/support/engine/reopen_testdoc.h"
#include "tests/support/engine/scripted_dialogs.h"

namespace linkfiles_test {
namespace {

namespace fs = std::filesystem;

// The opener is a plain function pointer and can't carry a test's data, so the targets it receives
// go into this one list. It lasts for the whole process and has to be cleared before each use that
// counts its entries.
std::vector<std::string>& Opened() {
  static std::vector<std::string> s_opened;
  return s_opened;
}

// Stands in for the real opener: it notes the target and reports success, so the tests start no
// program or browser.
BOOL RecordOpen(LPCSTR pszTarget) {
  Opened().push_back(pszTarget);
  return TRUE;
}

// Gives each test a directory for its own files and an opener that only records.
class LinkFilesTest : public arrangetest::ArrangeFixture {
 protected:
  void SetUp() override {
    ArrangeFixture::SetUp();
    // The process id keeps test programs that run at the same time out of each other's directory.
    m_dir = fs::temp_directory_path() / ("taverix-links-" + std::to_string(getpid()));
    fs::create_directories(m_dir);
    m_pOldOpener = SetLinkTargetOpener(&RecordOpen);
    Opened().clear();
  }
  void TearDown() override {
    SetLinkTargetOpener(m_pOldOpener);
    // The temporary copies are deleted through the engine, so this has to come before the base
    // class takes the fixture down.
    E().GetFiles().DeleteTempFiles();
    ArrangeFixture::TearDown();
    std::error_code ec;
    // The overload with an error code doesn't throw, so a directory that can't be removed doesn't
    // fail the test.
    fs::remove_all(m_dir, ec);
  }
  // Writes a file into the test's directory and returns its full path. By default only the owner
  // may read and write it, with no execute permission; a case that needs that permission passes
  // its own.
  std::string WriteFile(const std::string& name, const std::string& bytes,
                        fs::perms perms = fs::perms::owner_read | fs::perms::owner_write) {
    const fs::path p = m_dir / name;
    // The stream is a temporary and closes at the end of this statement, so the bytes are written
    // out before the permissions are set and the path is handed on.
    std::ofstream(p, std::ios::binary) << bytes;
    fs::permissions(p, perms);
    return p.string();
  }
  // Fills in only the type and the path. The link is unknown to the document until it is
  // registered.
  static tagHyperLink Link(BYTE nType, const std::string& path) {
    tagHyperLink link;
    link.m_nType = nType;
    link.m_strPath = path.c_str();
    return link;
  }
  fs::path m_dir;
  PFN_OPEN_LINK_TARGET m_pOldOpener = nullptr;
};

TEST_F(LinkFilesTest, OneFileForTwoLinksIsOneEntryUntilBothLeave) {
  const std::string a = WriteFile("a.doc", "same bytes");
  const std::string b = WriteFile("b.DOC", "same bytes");
  const std::string c = WriteFile("c.txt", "same bytes");
  tagHyperLink first = Link(HYPERLINK_EMBEDDED, a), second = Link(HYPERLINK_EMBEDDED, b),
               third = Link(HYPERLINK_EMBEDDED, c), missing = Link(HYPERLINK_EMBEDDED, (m_dir / "gone.doc").string());
  EXPECT_EQ(0, E().RegisterLinkTargetFile(&first));
  EXPECT_EQ(0, E().RegisterLinkTargetFile(&second)) << "same size, extension (any case) and bytes";
  EXPECT_EQ(1, E().RegisterLinkTargetFile(&third)) << "another extension is another file";
  // A file that can't be found gives -1 and adds no entry, as the count of two on the next line
  // confirms.
  EXPECT_EQ(-1, E().RegisterLinkTargetFile(&missing));
  ASSERT_EQ(2, E().GetLinkTargetFileCount());
  // The shared entry lists both of its links; this list decides when the entry may go.
  EXPECT_EQ(2, E().GetFiles().GetLinkFile(0)->links.GetSize());
  // The extension is kept without its dot, as the first link brought it.
  EXPECT_STREQ("doc", E().GetFiles().GetLinkFile(0)->strExtension);
  E().GetFiles().UnregisterLinkTargetFile(&first);
  ASSERT_EQ(2, E().GetLinkTargetFileCount()) << "the second link still uses it";
  EXPECT_EQ(0, E().FindLinkTargetFile(&second));
  E().GetFiles().UnregisterLinkTargetFile(&second);
  ASSERT_EQ(1, E().GetLinkTargetFileCount());
  // Entry numbers aren't fixed. When entry 0 left with its last link, the third link's entry moved
  // from 1 to 0, so a number must be looked up again after a removal.
  EXPECT_EQ(0, E().FindLinkTargetFile(&third));
  E().GetFiles().UnregisterLinkTargetFile(&third);
  EXPECT_EQ(0, E().GetLinkTargetFileCount());
  // A link being deleted leaves the document's table (no freed record stays in it).
  EXPECT_EQ(0, E().RegisterLinkTargetFile(&first));
  E().DetachLinkTargetFile(&first);
  EXPECT_EQ(-1, E().FindLinkTargetFile(&first));
}

// Follows the same embedded link twice, with its temporary file altered in between, to tell a file
// that is used again from one that is written again.
TEST_F(LinkFilesTest, AnEmbeddedLinkFollowedTwiceWritesItsFileOnceAndNeverExecutable) {
  const std::string a = WriteFile("notes.txt", "hello, links");
  tagHyperLink link = Link(HYPERLINK_EMBEDDED, a);
  ASSERT_EQ(0, E().RegisterLinkTargetFile(&link));
  fs::remove(a);  // the document carries the bytes
  CMessageBoxRecorder boxes;
  // The answer is queued before the call because the question is asked inside OpenLinkTarget. Each
  // further opening needs its own answer.
  boxes.QueueAnswer(IDYES);
  ASSERT_TRUE(E().OpenLinkTarget(&link));
  ASSERT_EQ(1u, Opened().size());
  // The engine names its temporary files in the program's own form of paths.
  const fs::path temp = WinPathToHost(Opened()[0].c_str());
  // The copy gets a name of the engine's own but keeps the extension of the linked file, here txt.
  EXPECT_NE(std::string::npos, temp.filename().string().find("_L_0.txt")) << temp;
  std::ifstream in(temp, std::ios::binary);
  EXPECT_EQ("hello, links", std::string(std::istreambuf_iterator<char>(in), {}));
  // Masks out the three execute bits, for owner, group and others; none of them may be set.
  EXPECT_EQ(fs::perms::none,
            fs::status(temp).permissions() & (fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec));
  // The second time the file there is taken as it is.
  std::ofstream(temp, std::ios::binary) << "HELLO, LINKS";
  boxes.QueueAnswer(IDYES);
  ASSERT_TRUE(E().OpenLinkTarget(&link));
  std::ifstream again(temp, std::ios::binary);
  // The altered text has as many bytes as the original but in capitals. A second writing would
  // have brought the small letters back.
  EXPECT_EQ("HELLO, LINKS", std::string(std::istreambuf_iterator<char>(again), {}));
  // A link without an entry says so.
  tagHyperLink lost = Link(HYPERLINK_EMBEDDED, a);
  // Clears the earlier questions so that the count below covers this call alone. The link has the
  // same type and path as the registered one, yet it has no entry: an entry belongs to the link
  // that was registered, not to its path.
  boxes.Clear();
  EXPECT_FALSE(E().OpenLinkTarget(&lost));
  ASSERT_EQ(1u, boxes.Count());
  EXPECT_EQ("无法找到链接文件", boxes.Last().text);
}

// Goes through web, mail and file targets with both answers. In each case exactly one question
// appears, and the opener is reached only on Yes.
TEST_F(LinkFilesTest, FollowingAsksFirstAndOpensOnlyAfterYes) {
  const std::string doc = WriteFile("paper.pdf", "%PDF-1.4");
  const struct {
    std::string target;
    int answer;
    bool opened;
  } kCases[] = {
      {"https://example.org/a?b=1&c=2", IDYES, true},
      {"https://example.org/a?b=1&c=2", IDNO, false},
      {"mailto:teacher@example.org", IDYES, true},
      {doc, IDYES, true},
      {doc, IDNO, false},
  };
  for (const auto& k : kCases) {
    // The list and the recorder start afresh for each case, so their counts are those of one call.
    Opened().clear();
    CMessageBoxRecorder boxes;
    boxes.QueueAnswer(k.answer);
    tagHyperLink link = Link(HYPERLINK_PATH, k.target);
    EXPECT_EQ(k.opened, (bool)E().OpenLinkTarget(&link)) << k.target;
    ASSERT_EQ(1u, boxes.Count()) << k.target;
    EXPECT_NE(std::string::npos, boxes.Last().text.find(k.target)) << "the question names the target";
    // The low four bits of a message box type hold the set of buttons. The mask leaves out icon
    // and default button flags, which may differ without failing the test.
    EXPECT_EQ((UINT)MB_YESNO, boxes.Last().type & 0xF);
    ASSERT_EQ(k.opened ? 1u : 0u, Opened().size()) << k.target;
    if (k.opened) {
      EXPECT_EQ(k.target, Opened()[0]) << "handed on unchanged";
    }
  }
}

// The first seven targets exist but count as programs, the others can't be resolved to a file.
// Both groups end in an error message and neither reaches the opener.
TEST_F(LinkFilesTest, ProgramsAndMissingTargetsAreNeverOpened) {
  const fs::perms rwx = fs::perms::owner_all;
  // The literal is split because E is also a hexadecimal digit: written as one, the escape before
  // it would take it in. The 7 bytes are followed by 40 zero bytes, which makes 47.
  const std::string kElf = std::string(
                               "\x7f"
                               "ELF\x02\x01\x01",
                               7) +
                           std::string(40, '\0');
  // Each program is recognised by a different sign: execute permission on plain text, the first
  // bytes of a binary without an extension, a script's first line, a desktop entry, or the
  // extension alone. Bare command names such as ls must come out as missing files, not be found as
  // programs.
  const struct {
    std::string target;
    const char* message;  // the start of the message
  } kCases[] = {
      {WriteFile("run.txt", "plain words", rwx), "链接目标"},
      {WriteFile("tool", kElf), "链接目标"},
      {WriteFile("script.txt", "#!/bin/sh\necho hi\n"), "链接目标"},
      {WriteFile("launcher.txt", "[Desktop Entry]\nExec=sh\n"), "链接目标"},
      {WriteFile("setup.exe", "MZ"), "链接目标"},
      {WriteFile("build.sh", "echo"), "链接目标"},
      {WriteFile("tool.jar", "PK"), "链接目标"},
      {"ls", "未找到链接文件"},
      {"sh", "未找到链接文件"},
      {"\\\\server\\share\\missing.doc", "未找到链接文件"},
      {"C:\\missing\\paper.doc", "未找到链接文件"},
      {(m_dir / "missing.doc").string(), "未找到链接文件"},
      {"file:///bin/sh", "未找到链接文件"},
      {"javascript:alert(1)", "未找到链接文件"},
  };
  for (const auto& k : kCases) {
    Opened().clear();
    CMessageBoxRecorder boxes;
    // Yes is queued on purpose. If a target got as far as the question, it would be opened and the
    // test would fail.
    boxes.QueueAnswer(IDYES);
    tagHyperLink link = Link(HYPERLINK_PATH, k.target);
    EXPECT_FALSE(E().OpenLinkTarget(&link)) << k.target;
    EXPECT_TRUE(Opened().empty()) << k.target;
    ASSERT_EQ(1u, boxes.Count()) << k.target;
    // Position 0 means that the message begins with the expected words; what follows them is left
    // open.
    EXPECT_EQ(0u, boxes.Last().text.find(k.message)) << k.target;
    EXPECT_EQ("错误", boxes.Last().caption);
  }
}

// Takes a link on an object through adding, undo, redo and removal, and checks each time that the
// embedded file comes and goes with it.
TEST_F(LinkFilesTest, ObjectLinkCommandRegistersItsFileAndUndoRedoKeepIt) {
  enginetest::ScriptedDialogs dialogs;
  const std::string a = WriteFile("sheet.xls", "cells");
  arrangetest::CArrangeRect* pRect = AddRect(1000, 1000, 2000, 1000);
  E().GetSelection().SetSelectedObject(pRect);
  // The scripted dialog first checks the values it is shown, here no link yet, then changes them.
  // Returning TRUE accepts them as the OK button would.
  dialogs.hyperlink = [&](tagHyperLinkValues& v) {
    EXPECT_FALSE(v.bEnabled);
    v.bEnabled = TRUE;
    v.bEmbedded = TRUE;
    v.strPath = a.c_str();
    v.strText = "成绩";
    return TRUE;
  };
  E().OnHyperlink();
  ASSERT_NE(nullptr, pRect->m_pHyperLink);
  EXPECT_EQ(HYPERLINK_EMBEDDED, pRect->m_pHyperLink->m_nType);
  EXPECT_EQ(0, E().FindLinkTargetFile(pRect->m_pHyperLink));
  enginetest::ExpectReopensIdentical(E(), "linkfiles_object");

  E().UndoLastGroup();
  EXPECT_EQ(nullptr, pRect->m_pHyperLink);
  // The file has to leave together with the link, or the document would go on carrying bytes that
  // nothing refers to.
  EXPECT_EQ(0, E().GetLinkTargetFileCount()) << "the file left with its only link";
  E().RedoNextGroup();
  ASSERT_NE(nullptr, pRect->m_pHyperLink);
  // The link is read from the object again, because the undo cleared the pointer and the redo set
  // it anew.
  ASSERT_EQ(0, E().FindLinkTargetFile(pRect->m_pHyperLink)) << "redo gives the link its file back";
  // Five bytes, the length of "cells": the entry came back with its content and not only with its
  // number.
  EXPECT_EQ(5u, E().GetFiles().GetLinkFile(0)->nSize);

  // Switched off: the link and its file go; undo brings both back.
  E().GetSelection().SetSelectedObject(pRect);
  // This time the dialog must be shown the stored link, including the original path. Only the
  // switch is changed, so it is the switch that removes the link.
  dialogs.hyperlink = [&](tagHyperLinkValues& v) {
    EXPECT_TRUE(v.bEnabled);
    EXPECT_TRUE(v.bEmbedded);
    EXPECT_STREQ(a.c_str(), v.strPath);
    v.bEnabled = FALSE;
    return TRUE;
  };
  E().OnHyperlink();
  EXPECT_EQ(nullptr, pRect->m_pHyperLink);
  EXPECT_EQ(0, E().GetLinkTargetFileCount());
  E().UndoLastGroup();
  ASSERT_NE(nullptr, pRect->m_pHyperLink);
  EXPECT_EQ(0, E().FindLinkTargetFile(pRect->m_pHyperLink));
  enginetest::ExpectReopensIdentical(E(), "linkfiles_object_undone");

  // A web address on an object has no file in the document and is saved all the same.
  arrangetest::CArrangeRect* pWeb = AddRect(4000, 1000, 1000, 1000);
  E().GetSelection().SetSelectedObject(pWeb);
  dialogs.hyperlink = [](tagHyperLinkValues& v) {
    v.bEnabled = TRUE;
    v.strPath = "https://example.org/map";
    return TRUE;
  };
  E().OnHyperlink();
  ASSERT_NE(nullptr, pWeb->m_pHyperLink);
  // A link that only names its target has no entry in the file table, hence -1, though the link
  // itself is there.
  EXPECT_EQ(-1, E().FindLinkTargetFile(pWeb->m_pHyperLink));
  const std::vector<BYTE> bytes = enginetest::DocumentBytes(E());
  EXPECT_NE(std::search(bytes.begin(), bytes.end(), std::begin("https://example.org/map"),
                        std::end("https://example.org/map") - 1),
            bytes.end());
  enginetest::ExpectReopensIdentical(E(), "linkfiles_object_web");
}

// The same life cycle for a link on text, with one more step: the link is changed to another file,
// so undo and redo must also exchange the bytes.
TEST_F(LinkFilesTest, EmbeddedTextLinkKeepsItsFileThroughUndoAndRedo) {
  enginetest::ScriptedDialogs dialogs;
  const std::string a = WriteFile("plan.doc", "lesson plan");
  const std::string b = WriteFile("plan2.doc", "second plan");
  E().SetCurrentArea(&E());
  for (char c : std::string("the plan")) E().OnChar((UINT)(BYTE)c, 1, 0);
  // Selects positions 4 to 8, the word "plan".
  E().GetTyping().SetEditAnchor(4);
  E().m_nCaret = 8;
  // The dialog reads this variable by reference, so assigning to it later changes the next answer
  // without a new script.
  std::string chosen = a;
  dialogs.hyperlink = [&](tagHyperLinkValues& v) {
    v.bEnabled = TRUE;
    v.bEmbedded = TRUE;
    v.strPath = chosen.c_str();
    return TRUE;
  };
  E().OnHyperlink();
  ASSERT_EQ(1, E().GetHyperLinkCount());
  ASSERT_EQ(0, E().FindLinkTargetFile(E().GetHyperLink(0)));
  // Changed to another file: one entry, the new bytes; undo gives the first file back.
  chosen = b;
  E().OnHyperlink();
  // Still one entry: the old file left when its only link turned to the new one.
  ASSERT_EQ(1, E().GetLinkTargetFileCount());
  EXPECT_EQ(11u, E().GetFiles().GetLinkFile(0)->nSize);
  // Both texts are 11 bytes long, so the size can't tell them apart and the bytes are compared.
  EXPECT_EQ(0, memcmp(E().GetFiles().GetLinkFile(0)->pData, "second plan", 11));
  E().UndoLastGroup();
  ASSERT_EQ(1, E().GetLinkTargetFileCount());
  ASSERT_EQ(0, E().FindLinkTargetFile(E().GetHyperLink(0)));
  EXPECT_EQ(0, memcmp(E().GetFiles().GetLinkFile(0)->pData, "lesson plan", 11));
  // The second undo takes back the adding of the link, and the table is empty again.
  E().UndoLastGroup();
  EXPECT_EQ(0, E().GetHyperLinkCount());
  EXPECT_EQ(0, E().GetLinkTargetFileCount());
  E().RedoNextGroup();
  ASSERT_EQ(1, E().GetHyperLinkCount());
  ASSERT_EQ(0, E().FindLinkTargetFile(E().GetHyperLink(0))) << "redo gives the link its file back";
  EXPECT_EQ(0, memcmp(E().GetFiles().GetLinkFile(0)->pData, "lesson plan", 11));
  // The second redo repeats the change of file, so the bytes must be those of the second plan
  // again.
  E().RedoNextGroup();
  EXPECT_EQ(0, memcmp(E().GetFiles().GetLinkFile(0)->pData, "second plan", 11));
  // Switched off and undone: the file comes back with the link.
  dialogs.hyperlink = [](tagHyperLinkValues& v) {
    v.bEnabled = FALSE;
    return TRUE;
  };
  // With the anchor at -1 there is no selection, and the caret at 5 lies within the link from 4 to
  // 8. The command therefore acts on that link.
  E().GetTyping().SetEditAnchor(-1);
  E().m_nCaret = 5;
  E().OnHyperlink();
  EXPECT_EQ(0, E().GetHyperLinkCount());
  EXPECT_EQ(0, E().GetLinkTargetFileCount());
  E().UndoLastGroup();
  ASSERT_EQ(1, E().GetHyperLinkCount());
  ASSERT_EQ(0, E().FindLinkTargetFile(E().GetHyperLink(0)));
  enginetest::ExpectReopensIdentical(E(), "linkfiles_text_file");
}

// Uses web addresses, so only the link's range and address are at stake and no embedded file.
TEST_F(LinkFilesTest, TextLinkCommandAddsChangesAndRemovesWithUndo) {
  enginetest::ScriptedDialogs dialogs;
  E().SetCurrentArea(&E());
  for (char c : std::string("see the notes")) E().OnChar((UINT)(BYTE)c, 1, 0);
  E().GetTyping().SetEditAnchor(4);
  E().m_nCaret = 7;
  dialogs.hyperlink = [](tagHyperLinkValues& v) {
    v.bEnabled = TRUE;
    v.strPath = "https://example.org/";
    return TRUE;
  };
  E().OnHyperlink();
  ASSERT_EQ(1, E().GetHyperLinkCount());
  EXPECT_EQ(4, E().GetHyperLink(0)->m_nStart);
  // The end is the position after the last character: "the" covers 4, 5 and 6.
  EXPECT_EQ(7, E().GetHyperLink(0)->m_nEnd);
  // The caret inside the link edits it.
  E().GetTyping().SetEditAnchor(-1);
  E().m_nCaret = 5;
  dialogs.hyperlink = [](tagHyperLinkValues& v) {
    // The dialog must open with the link's present address, which shows that the command found the
    // link at the caret and isn't making a new one.
    EXPECT_STREQ("https://example.org/", v.strPath);
    v.strPath = "https://example.org/b";
    return TRUE;
  };
  E().OnHyperlink();
  EXPECT_STREQ("https://example.org/b", E().GetHyperLink(0)->m_strPath);
  // The change of address and the adding of the link are separate undo groups. The first undo
  // gives back only the old address, the second removes the link, and the single redo below brings
  // it back.
  E().UndoLastGroup();
  EXPECT_STREQ("https://example.org/", E().GetHyperLink(0)->m_strPath);
  E().UndoLastGroup();
  EXPECT_EQ(0, E().GetHyperLinkCount());
  E().RedoNextGroup();
  ASSERT_EQ(1, E().GetHyperLinkCount());
  // Outside any link and without a selection nothing is asked.
  E().m_nCaret = 1;
  // The script from before is still in place and would answer, so the count of runs is what shows
  // that the dialog stayed closed.
  dialogs.nRuns = 0;
  E().OnHyperlink();
  EXPECT_EQ(0, dialogs.nRuns);
  enginetest::ExpectReopensIdentical(E(), "linkfiles_text");
}

}  // namespace
}  // namespace linkfiles_test
