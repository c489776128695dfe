// The editor's view: window messages and commands reach the document's engine; the format bar's and zoom box's handlers; the suspended-dialog rule; the notice of
// a formula grown too long; printing to a file and the print preview.
#include <cstdio>
#include <filesystem>
#include <string>

#include "editor_testapp.h"
#include "engine/pelmoratables.h"
#include "engine/setup.h"
#include "engine/tolvex.h"
#include "engine/uihooks.h"
#include "model/chararea.h"
#include "model/descriptors.h"
#include "model/measure.h"
#include "platform/controls/commdlg.h"
#include "platform/controls/controls.h"
#include "tests/support/engine/recording_uihooks.h"
#include "tests/support/engine/reopen_testdoc.h"
#include "tests/support/model/model_invariants.h"
#include "uilib/preview/kitprintpreviewview.h"

namespace pelmoraprogview_test {

using namespace editortest;
namespace {

class ViewTest : public EditorDocumentTest {
 protected:
  std::string Body() const { return std::string((LPCSTR)e->m_strText, e->m_strText.GetLength() - 1); }
  const CFontDescr& TypingFont() const { return *e->GetFontDescr(e->GetTyping().GetTypingFont()); }
  // Pixels at least this dark in all three channels within a rectangle of the view's window
  // (the whole window by default), after a repaint.
  int DarkPixels(int nMax, CRect rc = CRect()) {
    pView->InvalidateRect(nullptr, FALSE);
    pView->UpdateWindow();
    if (rc.IsRectEmpty()) {
      pView->GetWindowRect(&rc);
      rc.OffsetRect(-rc.left, -rc.top);
    }
    int n = 0;
    for (int y = rc.top; y < rc.bottom; ++y)
      for (int x = rc.left; x < rc.right; ++x) {
        const COLORREF c = HeadlessWindowPixel(pView->GetSafeHwnd(), x, y);
        if (GetRValue(c) <= nMax && GetGValue(c) <= nMax && GetBValue(c) <= nMax) ++n;
      }
    return n;
  }

};

TEST_F(ViewTest, ChineseTypedAsFourCharMessagesChangesTheText) {
  TypeBytes(pView, "\xD6\xD0\xCE\xC4");
  EXPECT_EQ("\xD6\xD0\xCE\xC4", Body());
  EXPECT_TRUE(pDoc->IsModified());
}

TEST_F(ViewTest, AutomaticTextColourWritesBlackText) {
  toolbar.color = (COLORREF)-1;  // "自动"
  Command(pView, ID_TEXT_COLOR);
  EXPECT_EQ(0xFF000000u, TypingFont().m_crColor);
  pView->UpdateWindow();
  const RECT rcStart = HeadlessCaretRect();
  TypeBytes(pView, "\xD6\xD0\xCE\xC4\xD6\xD0\xCE\xC4");
  const RECT rcEnd = HeadlessCaretRect();
  ASSERT_GT(rcEnd.left, rcStart.left + 20);
  // The line from where the caret stood to where it stands now holds the four characters (the
  // caret is placed on the screen; the pixels are read in the view's window).
  CRect rcWindow;
  pView->GetWindowRect(&rcWindow);
  CRect rcText(rcStart.left, rcEnd.top, rcEnd.left - 1, rcEnd.bottom);
  rcText.OffsetRect(-rcWindow.left, -rcWindow.top);
  // (White text, the fault this guards against, would leave none.)
  EXPECT_GT(DarkPixels(96, rcText), 30) << "the typed text is black on the white page";
  HeadlessSaveWindowPng(pView->GetSafeHwnd(),
                        (std::string(TAVERIX_TEST_OUTPUT) + "/editor_automatic_colour.png").c_str());

  // A chosen colour becomes opaque ARGB with red and blue in their places.
  toolbar.color = RGB(0x12, 0x34, 0x56);
  Command(pView, ID_TEXT_COLOR);
  EXPECT_EQ(0xFF123456u, TypingFont().m_crColor);
}

TEST_F(ViewTest, FontSizeBoxRefusesWhatIsNoSize) {
  // The size box the engine refreshes from the caret.
  CRecordingUiHooks hooks;
  CRecordingToolbarCombo sizeBox;
  hooks.buttons[ID_FORMAT_FONT_SIZE] = {&sizeBox};
  CEngineUiHooks* pOld = SetEngineUiHooks(&hooks);
  toolbar.hasSize = true;
  const int nCaretSize = TypingFont().m_nSize;
  const int nFonts = e->GetStyles().GetFontCount();
  struct Case {
    const char* text;  // what the user typed into the box
    int twips;         // what the box reports
    bool message;
  };
  const Case cases[] = {{"abc", -2, true}, {"0", 0, true}, {"99999", 99999 * 20, true}, {"", -1, false}};
  for (const Case& c : cases) {
    apptest::MessageBoxes().Clear();
    sizeBox.nTwipSize = -1;
    toolbar.twips = c.twips;
    Command(pView, ID_FONT_SIZE_COMBO);
    EXPECT_EQ(c.message ? 1u : 0u, apptest::MessageBoxes().Count()) << c.text;
    EXPECT_EQ(nCaretSize, TypingFont().m_nSize) << c.text;
    EXPECT_EQ(nFonts, e->GetStyles().GetFontCount()) << c.text;
    if (c.message) {
      EXPECT_EQ(nCaretSize, sizeBox.nTwipSize) << c.text << ": the box shows the caret's size again";
    }
  }
  // A size, chosen from the list (code 9) or typed.
  toolbar.twips = 480;
  Command(pView, ID_FONT_SIZE_COMBO, CBN_SELENDOK);
  EXPECT_EQ(480, TypingFont().m_nSize);
  SetEngineUiHooks(pOld);
}

TEST_F(ViewTest, FontNameBoxAppliesTheSelectedFace) {
  toolbar.hasFont = true;
  toolbar.face = "\xBA\xDA\xCC\xE5";  // 黑体
  toolbar.charSet = 134;
  toolbar.pitch = 2;
  Command(pView, ID_FONT_NAME_COMBO, CBN_SELENDOK);
  EXPECT_STREQ("\xBA\xDA\xCC\xE5", TypingFont().m_lf.lfFaceName);
  EXPECT_EQ(134, TypingFont().m_lf.lfCharSet);
}

TEST_F(ViewTest, StyleBoxAppliesTheSelectedParagraphFormat) {
  TypeBytes(pView, "title");
  CParaDescr centred;
  centred.m_nAlign = 1;
  const int nIndex = e->FindOrAddParaDescr(centred, TRUE);
  ASSERT_GE(nIndex, 0);
  EXPECT_EQ(0, Update(pView, 20135).checked);
  toolbar.data[ID_STYLE_COMBO] = (DWORD_PTR)nIndex;
  Command(pView, ID_STYLE_COMBO, CBN_SELENDOK);
  EXPECT_EQ(1, Update(pView, 20135).checked) << "the caret's paragraph is centred";
  EXPECT_EQ(pView->GetSafeHwnd(), ::GetFocus());
}

TEST_F(ViewTest, ZoomBoxClampsPercentagesAndKnowsTheFitTexts) {
  struct Case {
    const char* text;
    int mode;
    double zoom;  // for the fixed mode
  };
  const Case cases[] = {
      {"150%", ZOOM_MODE_FIXED, 1.5}, {"5%", ZOOM_MODE_FIXED, 0.1},   {"3000%", ZOOM_MODE_FIXED, 12.0},
      {"75", ZOOM_MODE_FIXED, 0.75},  {"\xD5\xFB\xD2\xB3", ZOOM_MODE_WHOLE_PAGE, 0},   // 整页
      {"\xD2\xB3\xC3\xE6\xBF\xED\xB6\xC8", ZOOM_MODE_PAGE_WIDTH, 0},                  // 页面宽度
      {"\xCE\xC4\xD7\xD6\xBF\xED\xB6\xC8", ZOOM_MODE_TEXT_WIDTH, 0},                  // 文字宽度
  };
  for (const Case& c : cases) {
    app.Main()->SetFocus();
    toolbar.texts[ID_ZOOM_COMBO] = c.text;
    Command(pView, ID_ZOOM_COMBO, CBN_SELENDOK);
    EXPECT_EQ(c.mode, e->GetView().GetZoomMode()) << c.text;
    if (c.mode == ZOOM_MODE_FIXED) {
      EXPECT_DOUBLE_EQ(c.zoom, e->GetZoom()) << c.text;
    }
    EXPECT_EQ(pView->GetSafeHwnd(), ::GetFocus()) << c.text << ": the focus is back in the view";
  }
}

// A window that stands for a property sheet hidden while the user picks in the document.
TEST_F(ViewTest, WhileADialogWaitsCommandsAreOffButInputReachesTheEngine) {
  TypeBytes(pView, "abcdef");
  e->GetTyping().SetEditAnchor(0);  // "abcdef" selected
  CWnd sheet;
  ASSERT_TRUE(sheet.CreateEx(0, AfxRegisterWndClass(0), "sheet", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
  e->GetTables().SetPickDialog(&sheet);
  EXPECT_EQ(nullptr, pView->GetCommandEngine());
  EXPECT_EQ(e, pView->GetEngine());

  for (UINT id : {(UINT)ID_EDIT_COPY, (UINT)ID_EDIT_CUT, (UINT)ID_EDIT_PASTE, (UINT)ID_FONT_DIALOG,
                  (UINT)ID_PARAGRAPH_DIALOG, (UINT)ID_INDICATOR_PAGE})
    EXPECT_EQ(0, Update(pView, id).enabled) << id;
  // Commands are ignored.
  Command(pView, ID_EDIT_SELECT_ALL);
  Command(pView, ID_DELETE);
  EXPECT_EQ("abcdef", Body());
  // The view switches still work.
  const BOOL bMarks = g_bShowParagraphMarks, bHorz = g_bShowHorzRuler, bVert = g_bShowVertRuler;
  Command(pView, ID_PARAGRAPH_MARKS);
  Command(pView, ID_HORZ_RULER);
  Command(pView, ID_VERT_RULER);
  EXPECT_NE(bMarks, g_bShowParagraphMarks);
  EXPECT_NE(bHorz, g_bShowHorzRuler);
  EXPECT_NE(bVert, g_bShowVertRuler);
  EXPECT_EQ(g_bShowParagraphMarks ? 1 : 0, Update(pView, ID_PARAGRAPH_MARKS).checked);
  // Keys, scrolling and the mouse reach the engine.
  pView->SendMessage(WM_KEYDOWN, VK_END, 0);
  pView->SendMessage(WM_CHAR, 'g', 1);
  EXPECT_EQ("abcdefg", Body());
  const LONG nScroll = e->GetView().GetVScroll();
  pView->SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_GT(e->GetView().GetVScroll(), nScroll);
  const LONG nScrolled = e->GetView().GetVScroll();
  pView->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)-120), MAKELPARAM(300, 300));
  EXPECT_GT(e->GetView().GetVScroll(), nScrolled) << "the wheel scrolls down";
  pView->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(200, 200));
  EXPECT_TRUE(e->GetSelection().GetButtonDown());
  pView->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(200, 200));
  EXPECT_FALSE(e->GetSelection().GetButtonDown());
  // Painting too: the page is drawn.
  EXPECT_GT(DarkPixels(200), 0);

  e->GetTables().SetPickDialog(nullptr);
  sheet.DestroyWindow();
  Command(pView, ID_PARAGRAPH_MARKS);
  Command(pView, ID_HORZ_RULER);
  Command(pView, ID_VERT_RULER);
  EXPECT_EQ(1, Update(pView, ID_EDIT_PASTE).enabled);
  EXPECT_EQ(1, Update(pView, ID_INDICATOR_PAGE).enabled);
}

// A formula object that grows with its one slot.
class CGrowingFormula : public CDrawObject {
 public:
  CGrowingFormula() : CDrawObject(0, 0) {}
  int GetObjectType() const override { return 1; }
  BOOL IsFormulaLike() const override { return TRUE; }
  int Remeasure() override {
    const LONG nOld = m_nWidth;
    m_nWidth = m_pSlot->m_nWidth + 100;
    m_nHeight = m_pSlot->m_nHeight;
    return m_nWidth != nOld ? 1 : 0;
  }
  CDrawObject* m_pSlot = nullptr;
};

TEST_F(ViewTest, FormulaGrownTooLongIsUndoneOnceWithOneNotice) {
  TypeBytes(pView, "a");
  pView->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
  TypeBytes(pView, "b");
  const std::string typed = Body();

  // A formula on the body's first line whose slot grows far beyond the line.
  CGrowingFormula formula;
  formula.m_pParent = e;
  formula.m_nAnchorLine = 0;
  CCharPaibanArea slot(&formula);
  formula.m_pSlot = &slot;
  slot.m_strText = CString(std::string(400, 'W').c_str()) + "\r";
  for (int i = 0; i < slot.m_strText.GetLength(); ++i) slot.m_arrAttr.Add(0);
  apptest::MessageBoxes().Clear();
  EXPECT_EQ(0, slot.Remeasure()) << "the formula is put back";
  apptest::RunIdle();

  ASSERT_EQ(1u, apptest::MessageBoxes().Count());
  EXPECT_EQ("\xB9\xAB\xCA\xBD\xB3\xAC\xB3\xA4", apptest::MessageBoxes().Last().text);  // 公式超长
  EXPECT_EQ("\xBE\xAF\xB8\xE6", apptest::MessageBoxes().Last().caption);              // 警告
  EXPECT_NE(typed, Body());
  // One group undone: one redo brings back the end of the history.
  e->RedoNextGroup();
  EXPECT_EQ(typed, Body());
  EXPECT_EQ(-1, e->GetUndo().GetPosition());
}

// The user's answers to the print dialog ("print to file" checked) and to the file dialog
// that follows it; the dialogs the program installs come back afterwards.
struct CPrintToFileAnswers {
  CPrintToFileAnswers() {
    s_pThis = this;
    AfxSetPrintDialogRunner([](CPrintInfo* pInfo, CWnd*) -> INT_PTR {
      pInfo->m_pPD->m_pd.Flags |= PD_PRINTTOFILE;
      return IDOK;
    });
    AfxSetPrintToFileRunner([](LPCSTR pszDocName, CString& rPath, CWnd*) -> INT_PTR {
      s_pThis->strDocName = pszDocName;
      ++s_pThis->nAsked;
      if (s_pThis->strPath.empty()) return IDCANCEL;
      rPath = s_pThis->strPath.c_str();
      return IDOK;
    });
  }
  ~CPrintToFileAnswers() {
    AfxInstallPrintDialog();
    s_pThis = nullptr;
  }
  std::string strPath;  // empty: the file dialog is cancelled
  std::string strDocName;
  int nAsked = 0;
  static inline CPrintToFileAnswers* s_pThis = nullptr;
};

// Printing and its preview are offered for every document; printing to a file asks for the
// file and writes the pages there as a PDF, and cancelling that question prints nothing.
TEST_F(ViewTest, PrintToFileWritesThePdfWhereTheUserSaid) {
  for (UINT id : {(UINT)ID_FILE_PRINT, (UINT)ID_FILE_PRINT_DIRECT, (UINT)ID_FILE_PRINT_PREVIEW})
    EXPECT_EQ(1, Update(pView, id).enabled) << id;
  TypeBytes(pView, "\xD6\xD0\xCE\xC4 text");
  const std::filesystem::path pdf = std::filesystem::path(TAVERIX_TEST_OUTPUT) / "editor_print_to_file.pdf";
  std::filesystem::remove(pdf);

  CPrintToFileAnswers answers;
  Command(pView, ID_FILE_PRINT);
  EXPECT_EQ(1, answers.nAsked);
  EXPECT_EQ(std::string((LPCSTR)pDoc->GetTitle()), answers.strDocName);
  EXPECT_FALSE(std::filesystem::exists(pdf)) << "cancelled: no job";

  answers.strPath = pdf.string();
  Command(pView, ID_FILE_PRINT);
  EXPECT_EQ(2, answers.nAsked);
  ASSERT_TRUE(std::filesystem::exists(pdf));
  std::FILE* f = std::fopen(pdf.string().c_str(), "rb");
  ASSERT_NE(nullptr, f);
  char head[5] = {};
  EXPECT_EQ(4u, std::fread(head, 1, 4, f));
  std::fclose(f);
  EXPECT_STREQ("%PDF", head);
  EXPECT_EQ("\xD6\xD0\xCE\xC4 text", Body()) << "printing leaves the document alone";
}

// The preview is the UI library's: its toolbar with the preview commands stands above the
// pages, and closing it brings the document's view back.
TEST_F(ViewTest, PrintPreviewShowsTheLibraryPreviewWithItsToolbar) {
  TypeBytes(pView, "\xD6\xD0\xCE\xC4 text");
  Command(pView, ID_FILE_PRINT_PREVIEW);
  CKitPrintPreviewView* pPreview = CKitPrintPreviewView::GetActive();
  ASSERT_NE(nullptr, pPreview);
  EXPECT_EQ(0, g_bInPrintPreview);
  ASSERT_NE(nullptr, pPreview->GetToolBar().GetSafeHwnd());
  EXPECT_GE(pPreview->GetToolBar().CommandToIndex(AFX_ID_PREVIEW_CLOSE), 0);
  pPreview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE);
  apptest::RunIdle();
  EXPECT_EQ(nullptr, CKitPrintPreviewView::GetActive());
  EXPECT_TRUE(::IsWindow(pView->GetSafeHwnd()));
  EXPECT_EQ("\xD6\xD0\xCE\xC4 text", Body());
}

TEST_F(ViewTest, ViewUpdatesAnswerFromTheEngine) {
  // Nothing selected: copy and cut off, paste and the status panes on.
  EXPECT_EQ(0, Update(pView, ID_EDIT_COPY).enabled);
  EXPECT_EQ(0, Update(pView, ID_EDIT_CUT).enabled);
  EXPECT_EQ(1, Update(pView, ID_EDIT_PASTE).enabled);
  EXPECT_EQ(1, Update(pView, ID_INDICATOR_MEASURE).enabled);
  TypeBytes(pView, "abc");
  Command(pView, ID_EDIT_SELECT_ALL);
  EXPECT_EQ(1, Update(pView, ID_EDIT_COPY).enabled);
  EXPECT_EQ(1, Update(pView, ID_DELETE).enabled);
  // Bold through the format bar's button, checked from the selection's font.
  Command(pView, 20130);
  EXPECT_EQ(1, Update(pView, 20130).checked);
  EXPECT_EQ(0, Update(pView, 20131).checked);
  // Move modes are checked by their own value.
  Command(pView, 51406);
  EXPECT_EQ(1, Update(pView, 51406).checked);
  EXPECT_EQ(0, Update(pView, 51405).checked);
  Command(pView, 51406);
  EXPECT_EQ(0, Update(pView, 51406).checked);
  // Undo in the menu undoes; the round trip of the file holds what is left.
  Command(pView, ID_EDIT_UNDO);
  EXPECT_EQ(0, Update(pView, 20130).checked);
}

}  // namespace

namespace {

TEST_F(ViewTest, ResizeReachesTheEngineOnlyOnceItHasItsBackBuffer) {
  // Laid out: a new size becomes the engine's client rectangle.
  pView->SetWindowPos(nullptr, 0, 0, 500, 400, SWP_NOZORDER | SWP_NOMOVE);
  CRect rc;
  pView->GetClientRect(&rc);
  EXPECT_EQ(rc, e->GetView().GetClientRect());
  // An engine not laid out yet (no back buffer) is left alone.
  CPelmora* pFresh = new CTolvex(pView, 0, 0, 10, 10);
  pFresh->InitNewDocument();
  ASSERT_EQ(nullptr, BufferDC(pFresh));
  pDoc->m_pEngine = pFresh;
  pView->SetWindowPos(nullptr, 0, 0, 450, 350, SWP_NOZORDER | SWP_NOMOVE);
  EXPECT_EQ(CRect(0, 0, 10, 10), pFresh->GetView().GetClientRect());
  EXPECT_EQ(nullptr, BufferDC(pFresh));
  pDoc->m_pEngine = e;
  delete pFresh;
}

// Window > New Window puts a second view on the document. The engine shows itself in the view
// that is active; each view's paint is done with (a view whose paint went to the other window
// kept its update region and was painted again for ever); when the first window closes, the
// engine is the second view's, not left with the closed one.
TEST_F(ViewTest, ASecondWindowOnTheDocumentIsPaintedAndKeepsTheEngineWhenTheFirstCloses) {
  TypeBytes(pView, "ab");
  // Sent without running the queue: before every paint was done with, the queue never went idle.
  app.Main()->SendMessage(WM_COMMAND, ID_WINDOW_NEW);
  CPelmoraProgView* pSecond = nullptr;
  POSITION pos = pDoc->GetFirstViewPosition();
  while (pos != nullptr)
    if (CView* p = pDoc->GetNextView(pos); p != pView) pSecond = static_cast<CPelmoraProgView*>(p);
  ASSERT_NE(pSecond, nullptr);
  for (CView* p : {static_cast<CView*>(pSecond), static_cast<CView*>(pView)}) {
    p->InvalidateRect(nullptr, FALSE);
    p->UpdateWindow();
    ASSERT_FALSE(::GetUpdateRect(p->GetSafeHwnd(), nullptr, FALSE));
  }
  HeadlessRunUntilIdle();
  EXPECT_EQ(e->GetView().GetOwner(), pSecond);
  // The first window activated again takes the engine back; closed while another document is
  // active, it hands the engine to the second window.
  app.Main()->MDIActivate(pView->GetParentFrame());
  HeadlessRunUntilIdle();
  EXPECT_EQ(e->GetView().GetOwner(), pView);
  ASSERT_NE(NewDocument(), nullptr);

  pView->GetParentFrame()->SendMessage(WM_CLOSE);
  HeadlessRunUntilIdle();
  ASSERT_EQ(pDoc->GetFirstViewPosition() != nullptr ? pDoc->GetNextView(pos = pDoc->GetFirstViewPosition()) : nullptr,
            pSecond);
  EXPECT_EQ(e->GetView().GetOwner(), pSecond);
  TypeBytes(pSecond, "c");
  pSecond->InvalidateRect(nullptr, FALSE);
  pSecond->UpdateWindow();
  EXPECT_EQ("abc", Body());
  EXPECT_MODEL_VALID(*e);
  enginetest::ExpectReopensIdentical(*e, "second_window");
}

}  // namespace

}  // namespace pelmoraprogview_test
