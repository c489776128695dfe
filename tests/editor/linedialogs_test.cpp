// The count, line, text-wrap and drawing-option dialogs: the count question's texts, range and
// Cancel, the map frame's rows and shape, the line lists and their codes, the wrap radios and
// their layout modes, and the drawing options with the default pen; through the hooks the
// formula templates and the engine ask with.
#include <string>
#include <vector>

#include "dialog_test_util.h"
#include "editor/dialogs/levelcountdialog.h"
#include "editor/dialogs/linedialog.h"
#include "editor/dialogs/objecttextrelationdialog.h"
#include "editor/dialogs/optiondrawobjectdialog.h"
#include "editor/editordialogs.h"
#include "editor/editorformuladialogs.h"
#include "editor_dialog_test.h"
#include "engine/inserttables.h"
#include "model/drawobject.h"
#include "model/geometry.h"
#include "objects/formula/division.h"
#include "objects/formula/mapframe.h"
#include "resources/resource.h"
#include "tests/support/model/model_invariants.h"

// Puts each dialog on screen through the call its users make, or directly, with a script that
// reads the controls, changes them and closes the window. Locals captured by the script carry the
// readings out, and they are compared after the call returns, next to the returned or stored
// values. Tests that go through the engine first install the editor's dialog hooks and afterwards
// put the earlier ones back. The drawing options live in globals, so that test sets them before
// opening the dialog and reads them again after it closes.
class CPelmora;

namespace linedialogs_test {

using namespace editortest;
namespace {

using dlgtest::Script;
using namespace dlgui;

using LineDialogTest = EditorDialogTest;

// Cancel answers one below the lowest count, which keeps it apart from every valid answer: the
// range 1 to 16 gives 0, and 0 to 20 gives -1, since 0 is a real answer there.
TEST_F(LineDialogTest, TheCountQuestionShowsItsTextsAndAnswersBelowTheRangeOnCancel) {
  std::string title, prompt, start;
  Script({[&](HWND d) {
    char buf[64] = "";
    GetWindowTextA(d, buf, sizeof buf);
    title = buf;
    prompt = Text(d, IDC_LEVEL_COUNT_PROMPT);
    start = Text(d, IDC_LEVEL_COUNT);
    // 17 is one above the range and "x" is no number. Each OK is refused with a message of its own
    // and the window stays, so the same script can go on to Cancel.
    Type(d, IDC_LEVEL_COUNT, "17");
    Click(d, IDOK);
    Type(d, IDC_LEVEL_COUNT, "x");
    Click(d, IDOK);
    SavePicture(d, "level_count");
    Click(d, IDCANCEL);
  }});
  EXPECT_EQ(CLevelCountDialog::AskCountByStringId(app.Main(), 6150, 6151, 1, 16, 1), 0);
  EXPECT_EQ(title, "层数");
  EXPECT_EQ(prompt, "请输入层数(&L):");
  EXPECT_EQ(start, "1");
  EXPECT_EQ(boxes, (std::vector<std::string>{"请输入一个在 1 和 16 之间的整数。", "请输入一个整数。"}));

  // The punched tape's question, 0 holes being an answer of its own.
  Script({[&](HWND d) {
    char buf[64] = "";
    GetWindowTextA(d, buf, sizeof buf);
    title = buf;
    prompt = Text(d, IDC_LEVEL_COUNT_PROMPT);
    start = Text(d, IDC_LEVEL_COUNT);
    Type(d, IDC_LEVEL_COUNT, "0");
    Click(d, IDOK);
  }});
  EXPECT_EQ(
      CLevelCountDialog::AskCountByStringId(app.Main(), IDS_PUNCHED_TAPE_TITLE, IDS_PUNCHED_TAPE_PROMPT, 0, 20, 5), 0);
  EXPECT_EQ(title, "穿孔纸带");
  EXPECT_EQ(prompt, "请输入纸带内小孔的个数：");
  EXPECT_EQ(start, "5");
  Script({[&](HWND d) { Click(d, IDCANCEL); }});
  EXPECT_EQ(CLevelCountDialog::AskCount(app.Main(), "t", "p", 0, 20, 5), -1);
}

TEST_F(LineDialogTest, FormulaTemplatesAskTheirStepsAndMapFrameRows) {
  NewDocumentWithEngine();
  CFormulaDialogs* pOld = CEditorFormulaDialogs::Install();
  CPaibanArea* pArea = e->GetCaret().GetCurArea();
  // The new object is expected at the end of the array, so the old count is its index.
  const int nBefore = pArea->m_arrObjects.GetSize();
  Script({[&](HWND d) {
    Type(d, IDC_LEVEL_COUNT, "3");
    Click(d, IDOK);
  }});
  // 1807: the long division.
  ASSERT_TRUE(BeginInsertObject(e, 1807, LAYOUT_INLINE));
  ASSERT_EQ(pArea->m_arrObjects.GetSize(), nBefore + 1);
  // The cast gives null if the template inserted another kind of object, which the next check
  // reports.
  auto* pDivision =
      dynamic_cast<CDrawObject_Formula_Arithmetic_Division*>(static_cast<CDrawObject*>(pArea->m_arrObjects[nBefore]));
  ASSERT_NE(pDivision, nullptr);
  EXPECT_EQ(pDivision->GetStepCount(), 3);

  // Makes the engine's own area current again, with the caret one place before the end of the
  // text. The map frame has to land there, because the search below looks only through the
  // engine's own objects.
  e->SetCurrentArea(e);
  e->m_nCaret = e->GetTextLength() - 1;
  std::string count;
  bool stadium = false;
  Script({[&](HWND d) {
    count = Text(d, IDC_MAP_FRAME_COUNT);
    stadium = Checked(d, IDC_MAP_FRAME_STADIUM);
    // 25 is one above the limit of 24 and is refused; the dialog stays open for the valid 4 and
    // the change of shape.
    Type(d, IDC_MAP_FRAME_COUNT, "25");
    Click(d, IDOK);
    Type(d, IDC_MAP_FRAME_COUNT, "4");
    Click(d, IDC_MAP_FRAME_ELLIPSE);
    SavePicture(d, "map_frame_count");
    Click(d, IDOK);
  }});
  // 1900: the single map frame.
  ASSERT_TRUE(BeginInsertObject(e, 1900, LAYOUT_INLINE));
  EXPECT_EQ(count, "3");
  EXPECT_TRUE(stadium);
  EXPECT_EQ(boxes, std::vector<std::string>{"请输入一个在 1 和 24 之间的整数。"});
  CDrawObject_Formula_MapFrame_One* pFrame = nullptr;
  // Searches by type rather than by index and stops at the first match, so the division in the
  // same document does not matter.
  for (int i = 0; i < e->m_arrObjects.GetSize() && pFrame == nullptr; ++i)
    pFrame = dynamic_cast<CDrawObject_Formula_MapFrame_One*>(static_cast<CDrawObject*>(e->m_arrObjects[i]));
  ASSERT_NE(pFrame, nullptr);
  EXPECT_EQ(pFrame->GetRowCount(), 4);
  EXPECT_EQ(pFrame->m_nShape, MAP_FRAME_ELLIPSE);
  EXPECT_MODEL_VALID(*e);
  SetFormulaDialogs(pOld);
  // Saved, opened again and saved again: the same bytes, the frame's rows and shape kept.
  const std::string first = Path("counts.svf"), second = Path("counts2.svf");
  ASSERT_TRUE(pDoc->DoSave(first.c_str()));
  pDoc->OnCloseDocument();
  apptest::RunIdle();
  CPelmoraProgDoc* pAgain = OpenDocument(first);
  ASSERT_NE(nullptr, pAgain);
  CPelmora* pReopened = EngineOf(pAgain);
  // The pointer still refers to an object of the closed document. It must be cleared, also because
  // the loop below runs only while it is null.
  pFrame = nullptr;
  for (int i = 0; i < pReopened->m_arrObjects.GetSize() && pFrame == nullptr; ++i)
    pFrame = dynamic_cast<CDrawObject_Formula_MapFrame_One*>(static_cast<CDrawObject*>(pReopened->m_arrObjects[i]));
  ASSERT_NE(pFrame, nullptr);
  EXPECT_EQ(pFrame->GetRowCount(), 4);
  EXPECT_EQ(pFrame->m_nShape, MAP_FRAME_ELLIPSE);
  ASSERT_TRUE(pAgain->DoSave(second.c_str()));
  EXPECT_EQ(ReadBytes(first), ReadBytes(second));
}

TEST_F(LineDialogTest, LineListsOpenOnTheStylesEntriesAndOkWritesCodeWidthAndJoin) {
  // The first three members go into the style, the last three are what the dialog must show for
  // them. Widths 25 and 30 both open on entry 0, as do the dash codes 0x77 and 5. Only join 1
  // checks the box; 2 and 0 leave it clear.
  struct Case {
    DWORD dash;
    WORD width;
    BYTE join;
    int type;
    int widthEntry;
    bool round;
  } cases[] = {{0x32000000, 350, 1, 15, 11, true},
               {0x77, 30, 2, 0, 0, false},
               {5, 25, 0, 0, 0, false},
               {0x93330000, 600, 0, 22, 16, false}};
  for (const Case& c : cases) {
    CLineDialog dlg(app.Main());
    dlg.m_LineStyle.m_nDash = c.dash;
    dlg.m_LineStyle.m_nWidth = c.width;
    dlg.m_LineStyle.m_nJoin = c.join;
    int type = -1, width = -1;
    // Starts as the opposite of the expected state, so the check fails if the script never read
    // the box.
    bool round = !c.round;
    Script({[&](HWND d) {
      type = Selection(d, IDC_LINE_DLG_TYPE);
      width = Selection(d, IDC_LINE_DLG_WIDTH);
      round = Checked(d, IDC_LINE_DLG_ROUND);
      Click(d, IDCANCEL);
    }});
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(type, c.type) << std::hex << c.dash;
    EXPECT_EQ(width, c.widthEntry) << c.width;
    EXPECT_EQ(round, c.round) << c.join;
  }

  CLineDialog dlg(app.Main());
  dlg.m_LineStyle.m_crColor = 0x40102030;
  // Join 2 opens with the box clear, so the single click in the script checks it and OK writes 1.
  dlg.m_LineStyle.m_nJoin = 2;
  Script({[&](HWND d) {
    Choose(d, IDC_LINE_DLG_TYPE, 12);
    Choose(d, IDC_LINE_DLG_WIDTH, 16);
    Click(d, IDC_LINE_DLG_ROUND);
    // Hands the colour to the button directly, so no colour picker has to be worked by the script.
    dlg.m_btnColor.ApplyChosenColor(RGB(0xFF, 0x80, 0x01));
    SavePicture(d, "line");
    Click(d, IDOK);
  }});
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_LineStyle.m_nDash, 0x32220000u);
  EXPECT_EQ(dlg.m_LineStyle.m_nWidth, 600);
  EXPECT_EQ(dlg.m_LineStyle.m_nJoin, 1);
  // The stored colour has alpha on top, then red, green and blue: RGB(0xFF, 0x80, 0x01) becomes
  // 0xFFFF8001. The alpha of 0x40 set before is replaced by 0xFF.
  EXPECT_EQ(dlg.m_LineStyle.m_crColor, 0xFFFF8001u);

  // Unchecked, the join byte is 0 whatever it was.
  CLineDialog plain(app.Main());
  plain.m_LineStyle.m_nJoin = 1;
  Script({[&](HWND d) {
    // Join 1 opens with the box checked, so one click clears it. The type list is left alone to
    // show that OK keeps the dash code.
    Click(d, IDC_LINE_DLG_ROUND);
    Click(d, IDOK);
  }});
  ASSERT_EQ(plain.DoModal(), IDOK);
  EXPECT_EQ(plain.m_LineStyle.m_nJoin, 0);
  EXPECT_EQ(plain.m_LineStyle.m_nDash, (DWORD)LINE_DASH_SOLID) << "the solid line's entry was kept";
}

TEST_F(LineDialogTest, WrapRadiosMapToLayoutModesAndLayeredModesHaveNoDistances) {
  struct Case {
    int radio;
    int mode;
    bool distances;
  } cases[] = {{IDC_WRAP_INLINE, LAYOUT_INLINE, true},   {IDC_WRAP_IN_FRONT, LAYOUT_IN_FRONT, false},
               {IDC_WRAP_BEHIND, LAYOUT_BEHIND, false},  {IDC_WRAP_TOP_BOTTOM, LAYOUT_INLINE_BLOCK, true},
               {IDC_WRAP_BOTH, LAYOUT_WRAP_BOTH, true},  {IDC_WRAP_LEFT, LAYOUT_WRAP_LEFT, true},
               {IDC_WRAP_RIGHT, LAYOUT_WRAP_RIGHT, true}};
  CEngineDialogs* pOld = CEditorDialogs::Install();
  for (const Case& c : cases) {
    // Opened on the mode: its radio, and the distances as they go with it.
    bool checked = false, openDistances = !c.distances;
    // The mode is passed in and out through this variable: it selects the radio on opening and
    // receives the choice on OK.
    int mode = c.mode;
    Script({[&](HWND d) {
      checked = Checked(d, c.radio);
      // This pass samples the left and baseline distances, the one below the top and bottom ones.
      openDistances = Enabled(d, IDC_WRAP_DIST_LEFT) && Enabled(d, IDC_WRAP_DIST_BASELINE);
      Click(d, IDCANCEL);
    }});
    // Cancel is reported as false and OK as true, which tells the caller whether to use the mode.
    EXPECT_FALSE(GetEngineDialogs()->RunTextWrapDialog(app.Main(), mode));
    EXPECT_TRUE(checked) << c.mode;
    EXPECT_EQ(openDistances, c.distances) << c.mode;

    // Chosen from another mode: the mode comes back.
    mode = c.mode == LAYOUT_BEHIND ? LAYOUT_WRAP_BOTH : LAYOUT_BEHIND;
    // The starting mode is the layered "behind", whose distances are disabled, so each wrapping
    // radio has to enable them. The "behind" row starts from wrapping on both sides instead and
    // has to disable them.
    bool clickedDistances = !c.distances;
    Script({[&](HWND d) {
      Click(d, c.radio);
      clickedDistances = Enabled(d, IDC_WRAP_DIST_TOP) && Enabled(d, IDC_WRAP_DIST_BOTTOM);
      if (c.radio == IDC_WRAP_BEHIND) SavePicture(d, "text_wrap");
      Click(d, IDOK);
    }});
    EXPECT_TRUE(GetEngineDialogs()->RunTextWrapDialog(app.Main(), mode));
    EXPECT_EQ(mode, c.mode);
    EXPECT_EQ(clickedDistances, c.distances) << c.mode;
  }
  // A mode no radio stands for comes back unchanged when none is chosen.
  int odd = 2;
  Script({[&](HWND d) { Click(d, IDOK); }});
  EXPECT_TRUE(GetEngineDialogs()->RunTextWrapDialog(app.Main(), odd));
  EXPECT_EQ(odd, 2);
  SetEngineDialogs(pOld);
}

// The angle step, the hints and the default pen it changes are put back by the state guard.
using DrawingOptionsTest = LineDialogTest;

TEST_F(DrawingOptionsTest, AngleStepHintsAndDefaultPenRoundTrip) {
  NewDocumentWithEngine();
  CEngineDialogs* pOld = CEditorDialogs::Install();
  // These values differ from what the script will choose, apart from the resize hints, which it
  // leaves alone to show that OK keeps them.
  g_nShiftAngleStep = 45;
  g_bShowResizeHints = 1;
  g_bShowFocusHints = 0;
  g_DefaultObjectPen = {0x80112233, 350};
  int angle = -1, width = -1;
  bool resize = false, focus = true;
  COLORREF shownColor = 0;
  std::vector<std::string> angles;
  Script({[&](HWND d) {
    angles = Items(d, IDC_OPTION_SHIFT_ANGLE);
    angle = Selection(d, IDC_OPTION_SHIFT_ANGLE);
    width = Selection(d, IDC_OPTION_LINE_WIDTH);
    resize = Checked(d, IDC_OPTION_RESIZE_HINTS);
    focus = Checked(d, IDC_OPTION_FOCUS_HINTS);
    // The dialog object is created inside the engine's command, out of the test's reach, so the
    // script gets it from its window handle. The cast holds only because this window is the
    // drawing-options dialog.
    auto* pDlg = static_cast<COptionDrawObjectDialog*>(CWnd::FromHandle(d));
    shownColor = pDlg->m_btnColor.GetColor();
    Choose(d, IDC_OPTION_SHIFT_ANGLE, 8);
    Choose(d, IDC_OPTION_LINE_WIDTH, 0);
    Click(d, IDC_OPTION_FOCUS_HINTS);
    pDlg->m_btnColor.ApplyChosenColor(RGB(1, 2, 3));
    SavePicture(d, "drawing_options");
    Click(d, IDOK);
  }});
  // The engine's drawing-options command, as the menu sends it.
  e->OnDrawingOptions();
  EXPECT_EQ(angles.size(), 9u);
  EXPECT_EQ(angles.back(), "90°");
  // 45 degrees sits at entry 6 and a width of 350 at entry 11, the same entry as in the line
  // dialog.
  EXPECT_EQ(angle, 6);
  EXPECT_EQ(width, 11);
  EXPECT_TRUE(resize);
  EXPECT_FALSE(focus);
  // The pen's 0x80112233 is alpha, red, green, blue; the button shows the colour without the
  // alpha.
  EXPECT_EQ(shownColor, RGB(0x11, 0x22, 0x33));
  EXPECT_EQ(g_nShiftAngleStep, 90);
  EXPECT_EQ(g_bShowFocusHints, 1);
  EXPECT_EQ(g_bShowResizeHints, 1);
  EXPECT_EQ(g_DefaultObjectPen.m_crColor, 0xFF010203u) << "a chosen colour is stored opaque";
  // Entry 0 of the width list stands for 25. The cancelled choice of entry 5 further down must
  // leave this value in place.
  EXPECT_EQ(g_DefaultObjectPen.m_nWidth, 25);

  // Opened again it shows what was stored; Cancel stores nothing.
  Script({[&](HWND d) {
    angle = Selection(d, IDC_OPTION_SHIFT_ANGLE);
    width = Selection(d, IDC_OPTION_LINE_WIDTH);
    Choose(d, IDC_OPTION_LINE_WIDTH, 5);
    Click(d, IDCANCEL);
  }});
  e->OnDrawingOptions();
  EXPECT_EQ(angle, 8);
  EXPECT_EQ(width, 0);
  EXPECT_EQ(g_DefaultObjectPen.m_nWidth, 25);
  // A step of 7 has no entry of its own and falls on the last one, index 8, which is 90 degrees; a
  // step of 1 gives the first.
  EXPECT_EQ(COptionDrawObjectDialog::AngleStepIndex(7), 8);
  EXPECT_EQ(COptionDrawObjectDialog::AngleStepIndex(1), 0);
  SetEngineDialogs(pOld);
}

}  // namespace
}  // namespace linedialogs_test
