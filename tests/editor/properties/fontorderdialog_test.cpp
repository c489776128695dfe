// "笔画维护": the list of every character and the edit following each other, picking the
// strokes of a character in a new order that is saved at the last pick and drawn from then
// on, the refusal of an incomplete order, and the save into the user's copy when the program
// folder's file is read-only.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "editor/properties/fontorderdialog.h"
#include "objects/formula/fontstroke.h"
#include "resources/resource.h"
#include "sheet_test_util.h"
#include "platform/win/headless.h"
#include "tests/editor/dialog_test_util.h"
#include "tests/objects/formula/stroke_testfolders.h"

namespace fontorderdialog_test {

namespace {

using namespace proptest;
using stroketest::Record;
using stroketest::StrokeFolders;
using stroketest::WriteStrokeFile;
using FontOrderDialogTest = SheetTest;

Record Codes(const char* pszChar) {
  Record codes;
  codes.fill(-1);
  ReadStrokeCodes(CString(pszChar), codes.data());
  return codes;
}

Record Identity() {
  Record r;
  for (int k = 0; k < STROKE_ORDER_LENGTH; ++k) r[k] = k;
  return r;
}

// Steps run on the idle waits of the dialog once it is up (it has no OK button, so the
// shared script helper does not see it).
void Script(std::vector<std::function<void(HWND)>> steps) {
  for (auto& step : steps)
    HeadlessOnIdle([step](int) {
      HWND d = GetActiveWindow();
      if (d && GetDlgItem(d, IDC_STROKE_CLOSE)) step(d);
    });
}

// Clicks the current-order cell i of the dialog.
void ClickCell(CFontOrderDialog& dlg, int i) {
  const CPoint o = dlg.CellOrigin(i, FALSE);
  ClickAt(dlg.GetSafeHwnd(), o.x + 30, o.y + 30);
  HeadlessRunUntilIdle();
}

// The dialog with some strokes picked, as a picture to look at.
void SavePictureOf(HWND d) {
  HeadlessRunUntilIdle();
  UpdateWindow(d);
  const std::string folder = std::string(TAVERIX_TEST_OUTPUT) + "/dialogs";
  std::filesystem::create_directories(folder);
  EXPECT_TRUE(HeadlessSaveWindowPng(d, (folder + "/stroke_order_picking.png").c_str()));
}

std::string Text(HWND d, int id) {
  char sz[16] = "";
  GetDlgItemTextA(d, id, sz, sizeof sz);
  return sz;
}

TEST(FontOrderDialogRange, ListPositionsSkipTheEmptyPositions) {
  struct Case {
    int nPosition, nIndex;
  };
  const Case cases[] = {{0, 0}, {3754, 3754}, {3755, 3760}, {6761, 6766}};
  for (const Case& c : cases) {
    EXPECT_EQ(CFontOrderDialog::IndexOfListPosition(c.nPosition), c.nIndex);
    EXPECT_EQ(CFontOrderDialog::ListPositionOf(c.nIndex), c.nPosition);
  }
  EXPECT_TRUE(CFontOrderDialog::IsInRange(CString("啊")));
  EXPECT_TRUE(CFontOrderDialog::IsInRange(CString("\xF7\xFD")));
  EXPECT_FALSE(CFontOrderDialog::IsInRange(CString("\xF7\xFE")));
  EXPECT_FALSE(CFontOrderDialog::IsInRange(CString("ab")));
  // Half a character is outside the range (its record index cannot be made).
  EXPECT_FALSE(CFontOrderDialog::IsInRange(CString("\xC0")));
}

TEST_F(FontOrderDialogTest, ListAndEditFollowEachOther) {
  StrokeFolders folders;
  WriteStrokeFile(folders.ProgramFile(), STROKE_RECORD_COUNT, {});
  CFontOrderDialog dlg;
  int nLines = 0, nFirst = -1, nAfterChoice = -1, nRoom = 0;
  std::string afterChoice;
  Script({[&](HWND d) {
    nLines = (int)SendDlgItemMessageA(d, IDC_STROKE_LIST, LB_GETCOUNT, 0, 0);
    nRoom = dlgui::LineRoomAboveText(GetDlgItem(d, IDC_STROKE_LIST), "啊");
    nFirst = (int)SendDlgItemMessageA(d, IDC_STROKE_LIST, LB_GETCURSEL, 0, 0);
    HWND list = GetDlgItem(d, IDC_STROKE_LIST);
    SendMessageA(list, LB_SETCURSEL, 3755, 0);
    SendMessageA(d, WM_COMMAND, MAKEWPARAM(IDC_STROKE_LIST, LBN_SELCHANGE), (LPARAM)list);
    afterChoice = Text(d, IDC_STROKE_CHAR);
    SetDlgItemTextA(d, IDC_STROKE_CHAR, "永");
    nAfterChoice = (int)SendDlgItemMessageA(d, IDC_STROKE_LIST, LB_GETCURSEL, 0, 0);
    dlgtest::ClickButton(d, IDC_STROKE_CLOSE);
  }});
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(nLines, 6762);
  EXPECT_GE(nRoom, 4) << "characters of neighbouring lines do not touch";
  EXPECT_EQ(nFirst, 0);
  EXPECT_EQ(afterChoice, "\xD8\xA1");
  EXPECT_EQ(nAfterChoice, CharToStrokeIndex(CString("永")));
  EXPECT_EQ(dlg.m_strChar, CString("永"));
}

// Picks the strokes of a character last to first: "保存" before the last pick is refused,
// a picked cell picked again changes nothing, the last pick saves; that character then draws
// in the new order and every other keeps its own.
void PickReversed(const char* pszChar, CFontOrderDialog& dlg, CMessageBoxRecorder& boxes, int& nStrokes) {
  dlg.m_strChar = pszChar;
  Script({[&](HWND d) {
    nStrokes = dlg.m_nStrokeCount;
    ASSERT_GE(nStrokes, 2);
    for (int i = nStrokes - 1; i >= 1; --i) ClickCell(dlg, i);
    ClickCell(dlg, nStrokes - 1);  // already picked
    EXPECT_EQ(dlg.m_nPicked, nStrokes - 1);
    const size_t nBoxes = boxes.Count();
    dlgtest::ClickButton(d, IDC_STROKE_SAVE);
    HeadlessRunUntilIdle();
    ASSERT_EQ(boxes.Count(), nBoxes + 1);
    EXPECT_EQ(boxes.Last().text, "未完成新顺序，无法保存！");
    EXPECT_EQ(dlg.m_nPicked, nStrokes - 1) << "the picks stay";
    // One picture, of 林, whichever test runs last.
    if (std::strcmp(pszChar, "林") == 0) SavePictureOf(d);
    ClickCell(dlg, 0);
    EXPECT_EQ(dlg.m_nPicked, 0) << "saved at the last pick";
    dlgtest::ClickButton(d, IDC_STROKE_CLOSE);
  }});
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

}  // namespace

TEST_F(FontOrderDialogTest, PickingAllStrokesSavesTheNewOrder) {
  StrokeFolders folders;
  WriteStrokeFile(folders.ProgramFile(), STROKE_RECORD_COUNT, {});
  CFontOrderDialog dlg;
  int n = 0;
  PickReversed("永", dlg, *boxes, n);
  Record expected = Identity();
  for (int k = 0; k < n; ++k) expected[k] = n - 1 - k;
  EXPECT_EQ(Codes("永"), expected);
  EXPECT_EQ(Codes("啊"), Identity());
  EXPECT_EQ(Codes("林"), Identity());
  // The object reads the order at its next draw.
  CDrawObject_Geometry_FontStroke object(CString("永"), 100);
  object.CountStrokes(nullptr, nullptr);
  for (int k = 0; k < n; ++k) EXPECT_EQ(object.m_arrOrder[k], n - 1 - k);
  EXPECT_FALSE(std::filesystem::exists(folders.UserFile()));
}

TEST_F(FontOrderDialogTest, AReadOnlyProgramFileIsCopiedForTheUser) {
  StrokeFolders folders;
  WriteStrokeFile(folders.ProgramFile(), STROKE_RECORD_COUNT, {});
  std::filesystem::permissions(folders.ProgramFile(), std::filesystem::perms::owner_read);
  CFontOrderDialog dlg;
  int n = 0;
  PickReversed("林", dlg, *boxes, n);
  ASSERT_TRUE(std::filesystem::exists(folders.UserFile()));
  Record expected = Identity();
  for (int k = 0; k < n; ++k) expected[k] = n - 1 - k;
  EXPECT_EQ(Codes("林"), expected);  // read from the user's copy
  // The program folder's file is untouched.
  std::filesystem::permissions(folders.ProgramFile(), std::filesystem::perms::owner_all);
  std::filesystem::remove(folders.UserFile());
  EXPECT_EQ(Codes("林"), Identity());
}

// The character split into the strokes of the stroke outline file: 啊 in its 10 pieces, one
// cell each with its stroke in red, the cells past them grey; 学 in 8.
TEST_F(FontOrderDialogTest, TheCharacterShowsInItsStrokes) {
  StrokeFolders folders;
  WriteStrokeFile(folders.ProgramFile(), STROKE_RECORD_COUNT, {});
  struct Case {
    const char* pszChar;
    int nPieces;
  };
  const Case cases[] = {{"啊", 10}, {"学", 8}};
  for (const Case& c : cases) {
    CFontOrderDialog dlg;
    dlg.m_strChar = c.pszChar;
    int nPieces = -1;
    std::vector<int> red, grey;
    Script({[&](HWND d) {
      nPieces = dlg.m_nStrokeCount;
      HeadlessRunUntilIdle();
      UpdateWindow(d);
      // Client points as window points of the backing surface.
      RECT rcWindow;
      GetWindowRect(d, &rcWindow);
      POINT origin{0, 0};
      ClientToScreen(d, &origin);
      const int dx = origin.x - rcWindow.left, dy = origin.y - rcWindow.top;
      for (int i = 0; i < STROKE_ORDER_LENGTH; ++i) {
        const CPoint o = dlg.CellOrigin(i, FALSE);
        int nRed = 0, nGrey = 0;
        for (int y = o.y + 3; y < o.y + 61; ++y)
          for (int x = o.x + 3; x < o.x + 61; ++x) {
            const COLORREF cr = HeadlessWindowPixel(d, x + dx, y + dy);
            nRed += cr == RGB(255, 0, 0);
            nGrey += cr == RGB(0xD3, 0xD3, 0xD3);
          }
        red.push_back(nRed);
        grey.push_back(nGrey);
      }
      if (std::strcmp(c.pszChar, "啊") == 0) {
        const std::string folder = std::string(TAVERIX_TEST_OUTPUT) + "/dialogs";
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(HeadlessSaveWindowPng(d, (folder + "/stroke_order_pieces.png").c_str()));
      }
      dlgtest::ClickButton(d, IDC_STROKE_CLOSE);
    }});
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(nPieces, c.nPieces) << c.pszChar;
    ASSERT_EQ(red.size(), (size_t)STROKE_ORDER_LENGTH);
    for (int i = 0; i < STROKE_ORDER_LENGTH; ++i) {
      if (i < c.nPieces) {
        EXPECT_GT(red[i], 5) << c.pszChar << ": cell " << i << " shows its stroke in red";
      } else {
        EXPECT_EQ(red[i], 0) << c.pszChar << ": cell " << i;
        EXPECT_EQ(grey[i], 58 * 58) << c.pszChar << ": cell " << i << " is grey";
      }
    }
  }
}

TEST_F(FontOrderDialogTest, WithoutAFileTheSaveIsRefused) {
  StrokeFolders folders;
  CFontOrderDialog dlg;
  dlg.m_strChar = "林";
  Script({[&](HWND d) {
    for (int i = 0; i < dlg.m_nStrokeCount; ++i) ClickCell(dlg, i);
    dlgtest::ClickButton(d, IDC_STROKE_CLOSE);
  }});
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  ASSERT_GE(boxes->Count(), 1u);
  EXPECT_EQ(boxes->Last().text, "系统文件stroke.dat无法修改!");
  EXPECT_EQ(dlg.m_nPicked, dlg.m_nStrokeCount) << "the state stays as it was";
}

}  // namespace fontorderdialog_test
