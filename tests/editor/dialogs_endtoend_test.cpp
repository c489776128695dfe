// The page setup, paragraph, count, line-option and zoom dialogs in the running editor: each
// opened from its command through the main frame as the menus send it (or, where the command
// is not part of the program yet, from its dialog hook with the main frame as parent), driven
// as a user drives it, with the document changed as chosen and still valid and saved alike.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_fixture.h"
#include "dialog_test_util.h"
#include "editor/dialogs/copyrectpicturedialog.h"
#include "editor/dialogs/levelcountdialog.h"
#include "editor/dialogs/objecttextrelationdialog.h"
#include "editor/dialogs/optiondrawobjectdialog.h"
#include "editor/dialogs/pagesetupdlg.h"
#include "editor/dialogs/parapropertydialog.h"
#include "editor/dialogs/slideswitchdialog.h"
#include "editor/dialogs/zoomdialog.h"
#include "editor/mainfrm.h"
#include "editor/pelmoraprogview.h"
#include "engine/dialoghooks.h"
#include "model/descriptors.h"
#include "model/drawobject.h"
#include "model/geometry.h"
#include "objects/formula/division.h"
#include "resources/resource.h"
#include "tests/support/model/model_invariants.h"
#include "tests/support/platform/app/harness.h"

namespace dialogs_endtoend_test {

namespace {

using dlgtest::Script;
using editortest::AppTest;
using namespace dlgui;

// Runs each dialog through a script queued beforehand, then checks the values the script copied
// into locals and the state that OK left in the document, the drawing defaults or the hook's value
// struct. The command or hook returns only after the dialog has closed, so those checks can follow
// it directly. Tests that change the document also validate the model and round-trip it. TearDown
// drains the idle steps while the editor still exists, and ParaAt resolves a character's paragraph
// format word to its descriptor, or null if none is found.
class DialogsEndToEndTest : public AppTest {
 protected:
  void TearDown() override {
    dlgtest::DrainIdleSteps();
    AppTest::TearDown();
  }
  const CParaDescr* ParaAt(int nChar) {
    CParaDescr* pPara = nullptr;
    Engine()->GetParaFormat(Engine()->GetParaFormatWord(nChar), nullptr, &pPara);
    return pPara;
  }
};

TEST_F(DialogsEndToEndTest, ParagraphDialogFromItsCommandFormatsTheParagraph) {
  ASSERT_TRUE(Start());
  ASSERT_NE(Engine(), nullptr);
  Type("第一段文字");
  std::string align;
  Script({[&](HWND d) {
    // Despite its name, align keeps the left indent's text as the dialog first shows it, before
    // anything is typed.
    align = Text(d, IDC_PARA_LEFT_INDENT);
    Choose(d, IDC_PARA_ALIGN, 2);
    // The qualifier is needed: inside the fixture a plain Type is the member that types into the
    // document, and it hides the dialog helper.
    dlgui::Type(d, IDC_PARA_LEFT_INDENT, "12.5");
    dlgui::Type(d, IDC_PARA_SPACE_BEFORE, "3");
    Click(d, IDOK);
  }});
  Command(ID_PARAGRAPH_DIALOG);
  EXPECT_EQ(align, "0");
  const CParaDescr* pPara = ParaAt(0);
  ASSERT_NE(pPara, nullptr);
  EXPECT_EQ(pPara->m_nAlign, 2);
  // The descriptor holds hundredths of the number typed: 12.5 becomes 1250, and 3 becomes 300 for
  // the space before.
  EXPECT_EQ(pPara->m_nLeftIndent, 1250);
  EXPECT_EQ(pPara->m_nSpaceBefore, 300);
  EXPECT_MODEL_VALID(*Engine());
  ExpectRoundTrip(Engine(), "paragraph");
}

TEST_F(DialogsEndToEndTest, ZoomAndDrawingOptionsFromTheirCommands) {
  ASSERT_TRUE(Start());
  ASSERT_NE(Engine(), nullptr);
  bool hundred = false;
  Script({[&](HWND d) {
    hundred = Checked(d, IDC_ZOOM_100);
    // Switches from the 100% option, on which the dialog opens, to the percent mode, so that the
    // typed 130 counts and gives a zoom of 1.3.
    Click(d, IDC_ZOOM_PERCENT_MODE);
    dlgui::Type(d, IDC_ZOOM_PERCENT, "130");
    Click(d, IDOK);
  }});
  Command(ID_ZOOM_DIALOG);
  EXPECT_TRUE(hundred);
  EXPECT_NEAR(Engine()->GetZoom(), 1.3, 0.01);

  // The pen and the angle step are globals that outlive this editor, so both are kept here and put
  // back at the end.
  const tagDefaultObjectPen pen = g_DefaultObjectPen;
  const BYTE step = g_nShiftAngleStep;
  int shown = -1;
  Script({[&](HWND d) {
    shown = Selection(d, IDC_OPTION_SHIFT_ANGLE);
    Choose(d, IDC_OPTION_SHIFT_ANGLE, 2);
    Choose(d, IDC_OPTION_LINE_WIDTH, 3);
    Click(d, IDOK);
  }});
  Command(ID_DRAWING_OPTIONS);
  // The dialog must open on the line belonging to the current step, whatever that is;
  // AngleStepIndex turns the step into its line.
  EXPECT_EQ(shown, COptionDrawObjectDialog::AngleStepIndex(step));
  EXPECT_EQ(g_nShiftAngleStep, 5);
  EXPECT_EQ(g_DefaultObjectPen.m_nWidth, 100);
  // Reached even when a check above fails, because EXPECT carries on where ASSERT would leave the
  // test.
  g_DefaultObjectPen = pen;
  g_nShiftAngleStep = step;
}

TEST_F(DialogsEndToEndTest, TheLongDivisionButtonAsksItsSteps) {
  ASSERT_TRUE(Start());
  ASSERT_NE(Engine(), nullptr);
  std::string title;
  Script({[&](HWND d) {
    char buf[64] = "";
    GetWindowTextA(d, buf, sizeof buf);
    title = buf;
    dlgui::Type(d, IDC_LEVEL_COUNT, "2");
    Click(d, IDOK);
  }});
  // The long division of the formula bar.
  Command(36037);
  EXPECT_EQ(title, "层数");
  CDrawObject_Formula_Arithmetic_Division* pDivision = nullptr;
  CPelmora* e = Engine();
  // Stops at the first division found, since the condition also tests pDivision; with none in the
  // list it stays null and the assertion below reports it.
  for (int i = 0; i < e->m_arrObjects.GetSize() && pDivision == nullptr; ++i)
    pDivision = dynamic_cast<CDrawObject_Formula_Arithmetic_Division*>(static_cast<CDrawObject*>(e->m_arrObjects[i]));
  ASSERT_NE(pDivision, nullptr);
  EXPECT_EQ(pDivision->GetStepCount(), 2);
  EXPECT_MODEL_VALID(*e);
  ExpectRoundTrip(e, "division");
}

// Page setup, text wrap, slide transition and screenshot are asked by commands still to come:
// their hooks run the dialogs over the main frame.
TEST_F(DialogsEndToEndTest, HooksOfCommandsToComeRunTheirDialogsOverTheMainFrame) {
  ASSERT_TRUE(Start());
  CEngineDialogs* pHooks = GetEngineDialogs();
  tagPageSetupValues page;
  page.nPaperCode = 200;
  page.nWidth = 20000;
  page.nHeight = 25000;
  int paper = -1;
  Script({[&](HWND d) {
    paper = Selection(d, IDC_PAGE_PAPER);
    dlgui::Type(d, IDC_PAGE_WIDTH, "150");
    Click(d, IDOK);
  }});
  ASSERT_TRUE(pHooks->RunPageSetupDialog(Frame(), page));
  EXPECT_EQ(paper, 16);
  // Typing a width gives up the listed paper: the code goes from 200 to 0, and 150 is stored as
  // 15000.
  EXPECT_EQ(page.nPaperCode, 0);
  EXPECT_EQ(page.nWidth, 15000);

  // Starts on a different mode from the one clicked, so a hook that wrote nothing back would be
  // noticed.
  int mode = LAYOUT_WRAP_BOTH;
  Script({[&](HWND d) {
    Click(d, IDC_WRAP_IN_FRONT);
    Click(d, IDOK);
  }});
  ASSERT_TRUE(pHooks->RunTextWrapDialog(Frame(), mode));
  EXPECT_EQ(mode, LAYOUT_IN_FRONT);

  tagSlideSwitchValues slide;
  slide.nApplyTo = 0;
  slide.bOnClick = TRUE;
  // Neither -1 nor the false below matches what the dialog should show, so a script that never ran
  // fails the checks.
  int applyTo = -1;
  bool onClick = false;
  Script({[&](HWND d) {
    applyTo = Selection(d, IDC_SLIDE_APPLY_TO);
    onClick = Checked(d, IDC_SLIDE_ON_CLICK);
    Click(d, IDC_SLIDE_EVERY);
    dlgui::Type(d, IDC_SLIDE_SECONDS, "30");
    Click(d, IDOK);
  }});
  ASSERT_TRUE(pHooks->RunSlideSwitchDialog(Frame(), slide));
  EXPECT_EQ(applyTo, 0);
  EXPECT_TRUE(onClick);
  EXPECT_TRUE(slide.bEvery);
  EXPECT_EQ(slide.nSeconds, 30);

  tagScreenshotValues shot;
  Script({[&](HWND d) {
    Click(d, IDC_COPYRECT_TO_FILE);
    Choose(d, IDC_COPYRECT_RESOLUTION, 7);
    Click(d, IDOK);
  }});
  ASSERT_TRUE(pHooks->RunScreenshotDialog(Frame(), shot));
  // The script never touches the clipboard option, so choosing the file as well must add a target
  // and not replace the first.
  EXPECT_TRUE(shot.bToClipboard);
  EXPECT_TRUE(shot.bToFile);
  EXPECT_EQ(shot.nDotsPerInch, 2400);
}

}  // namespace

}  // namespace dialogs_endtoend_test
