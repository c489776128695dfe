// Frames: the layout of control bars around the client, bar toggles and their saved state,
// the status prompt of menu items, disabling of menu items without handlers, frames loaded
// from resources with their accelerators, printing and print preview of a view, help on F1
// and the help commands, and context help.
#include "tests/support/platform/app/docview_testapp.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/file.h"
#include "platform/core/gbk.h"
#include "platform/gdi/printer.h"

namespace frame_test {
using namespace dvtest;
namespace {

// A bar of fixed thickness along its edge.
class CTestBar : public CControlBar {
 public:
  explicit CTestBar(int thickness) : m_thickness(thickness) {}
  int m_thickness;
  int m_updates = 0;
  CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override {
    if (bHorz) return CSize(bStretch ? 32767 : 100, m_thickness);
    return CSize(m_thickness, bStretch ? 32767 : 100);
  }
  void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL) override {
    (void)pTarget;
    m_updates++;
  }
  BOOL CreateBar(CWnd* pParent, DWORD align, UINT nID) {
    return Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | align, CRect(0, 0, 0, 0), pParent, nID);
  }
};

class FrameTest : public DocViewTest {
 protected:
  CTestBar toolbar{24};
  CTestBar statusbar{20};
  CTestBar sidebar{50};

  void AddBars() {
    CWnd* frame = app.m_pMainWnd;
    ASSERT_TRUE(toolbar.CreateBar(frame, CBRS_TOP, AFX_IDW_TOOLBAR));
    ASSERT_TRUE(statusbar.CreateBar(frame, CBRS_BOTTOM, AFX_IDW_STATUS_BAR));
    ASSERT_TRUE(sidebar.CreateBar(frame, CBRS_LEFT, AFX_IDW_CONTROLBAR_FIRST + 5));
    app.Main()->RecalcLayout();
  }
  CRect ClientOf(HWND h) {
    CRect r;
    ::GetWindowRect(h, &r);
    ::ScreenToClient(app.m_pMainWnd->m_hWnd, (LPPOINT)&r.left);
    ::ScreenToClient(app.m_pMainWnd->m_hWnd, (LPPOINT)&r.right);
    return r;
  }
  std::string StatusText() {
    char t[256] = {};
    ::GetWindowTextA(statusbar.m_hWnd, t, sizeof t);
    return t;
  }
};

TEST_F(FrameTest, RecalcLayoutPutsBarsAtTheirEdgesAndTheClientInTheRest) {
  AddBars();
  CRect client;
  app.m_pMainWnd->GetClientRect(&client);
  EXPECT_EQ(ClientOf(toolbar.m_hWnd), CRect(0, 0, client.right, 24));
  EXPECT_EQ(ClientOf(statusbar.m_hWnd), CRect(0, client.bottom - 20, client.right, client.bottom));
  EXPECT_EQ(ClientOf(sidebar.m_hWnd), CRect(0, 24, 50, client.bottom - 20));
  EXPECT_EQ(ClientOf(app.Main()->m_hWndMDIClient), CRect(50, 24, client.right, client.bottom - 20));
  EXPECT_EQ(app.Main()->GetControlBar(AFX_IDW_TOOLBAR), &toolbar);
  EXPECT_EQ(app.Main()->GetControlBar(AFX_IDW_STATUS_BAR), &statusbar);

  // The toolbar toggle hides it and the client moves up; its menu item shows the state.
  apptest::SendCommand(ID_VIEW_TOOLBAR);
  EXPECT_FALSE(toolbar.IsVisible());
  EXPECT_EQ(ClientOf(app.Main()->m_hWndMDIClient).top, 0);
  HMENU popup = ::CreatePopupMenu();
  ::AppendMenuA(popup, MF_STRING, ID_VIEW_TOOLBAR, "工具栏");
  ::AppendMenuA(popup, MF_STRING, ID_VIEW_STATUS_BAR, "状态栏");
  app.m_pMainWnd->SendMessage(WM_INITMENUPOPUP, (WPARAM)popup, 0);
  EXPECT_FALSE(::GetMenuState(popup, ID_VIEW_TOOLBAR, MF_BYCOMMAND) & MF_CHECKED);
  EXPECT_TRUE(::GetMenuState(popup, ID_VIEW_STATUS_BAR, MF_BYCOMMAND) & MF_CHECKED);
  apptest::SendCommand(ID_VIEW_TOOLBAR);
  EXPECT_TRUE(toolbar.IsVisible());
  EXPECT_EQ(ClientOf(app.Main()->m_hWndMDIClient).top, 24);
  ::DestroyMenu(popup);

  // Resizing the frame lays it out again.
  app.m_pMainWnd->SetWindowPos(nullptr, 0, 0, 500, 400, SWP_NOMOVE | SWP_NOZORDER);
  app.m_pMainWnd->GetClientRect(&client);
  EXPECT_EQ(ClientOf(statusbar.m_hWnd).bottom, client.bottom);
  EXPECT_EQ(ClientOf(app.Main()->m_hWndMDIClient).right, client.right);

  // The bars are updated on idle.
  int before = toolbar.m_updates;
  apptest::RunIdle();
  EXPECT_GT(toolbar.m_updates, before);
}

TEST_F(FrameTest, BorderSpaceIsKeptFreeByTheLayout) {
  AddBars();
  CRect free;
  ASSERT_TRUE(app.Main()->NegotiateBorderSpace(CFrameWnd::borderGet, &free));
  CRect client;
  app.m_pMainWnd->GetClientRect(&client);
  EXPECT_EQ(free, CRect(50, 24, client.right, client.bottom - 20));
  CRect want(0, 10, 0, 0);
  EXPECT_TRUE(app.Main()->NegotiateBorderSpace(CFrameWnd::borderRequest, &want));
  ASSERT_TRUE(app.Main()->NegotiateBorderSpace(CFrameWnd::borderSet, &want));
  EXPECT_EQ(ClientOf(app.Main()->m_hWndMDIClient).top, 34);
  CRect tooMuch(0, 5000, 0, 0);
  EXPECT_FALSE(app.Main()->NegotiateBorderSpace(CFrameWnd::borderRequest, &tooMuch));
}

TEST_F(FrameTest, StatusBarShowsTheMenuItemPrompt) {
  AddBars();
  CWnd* frame = app.m_pMainWnd;
  frame->SendMessage(WM_MENUSELECT, MAKEWPARAM(ID_FILE_NEW, 0), 0);
  EXPECT_EQ(StatusText(), "新建文档");
  EXPECT_EQ(app.Main()->m_nIDTracking, (UINT)ID_FILE_NEW);
  // Popups and separators show nothing.
  frame->SendMessage(WM_MENUSELECT, MAKEWPARAM(0, MF_POPUP), 0);
  EXPECT_EQ(StatusText(), "");
  // The menu closed: the idle prompt.
  frame->SendMessage(WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
  EXPECT_EQ(StatusText(), "就绪");
  app.Main()->SetMessageText("正在保存");
  EXPECT_EQ(StatusText(), "正在保存");
  app.Main()->SetMessageText(ID_FILE_OPEN);
  EXPECT_EQ(StatusText(), "打开文档");
  CString prompt;
  app.Main()->GetMessageString(ID_VIEW_TOOLBAR, prompt);
  EXPECT_STREQ(prompt, "显示或隐藏工具栏");
}

TEST_F(FrameTest, MenuItemsWithoutHandlersAreDisabled) {
  HMENU file = ::GetSubMenu(::GetMenu(app.m_pMainWnd->m_hWnd), 0);
  struct Case {
    BOOL autoEnable;
    bool noHandlerGrayed;
  } cases[] = {{TRUE, true}, {FALSE, false}};
  for (const Case& c : cases) {
    app.Main()->m_bAutoMenuEnable = c.autoEnable;
    ::EnableMenuItem(file, ID_NO_HANDLER, MF_ENABLED);
    app.m_pMainWnd->SendMessage(WM_INITMENUPOPUP, (WPARAM)file, 0);
    EXPECT_EQ((::GetMenuState(file, ID_NO_HANDLER, MF_BYCOMMAND) & MF_GRAYED) != 0, c.noHandlerGrayed);
    // Items with a handler (the application's File New) stay enabled.
    EXPECT_FALSE(::GetMenuState(file, ID_FILE_NEW, MF_BYCOMMAND) & MF_GRAYED);
  }
  // A disabled command is not carried out when it arrives anyway.
  app.Main()->m_bAutoMenuEnable = TRUE;
  EXPECT_EQ(DocCount(), 0);
}

TEST_F(FrameTest, BarStateIsSavedAndRestored) {
  AddBars();
  app.Main()->ShowControlBar(&toolbar, FALSE, FALSE);
  app.Main()->SaveBarState("Workspace\\ControlBars");
  app.Main()->ShowControlBar(&toolbar, TRUE, FALSE);
  app.Main()->ShowControlBar(&statusbar, FALSE, FALSE);
  ASSERT_TRUE(toolbar.IsVisible());
  app.Main()->LoadBarState("Workspace\\ControlBars");
  EXPECT_FALSE(toolbar.IsVisible());
  EXPECT_TRUE(statusbar.IsVisible());
  EXPECT_EQ(app.GetProfileInt("Workspace\\ControlBars\\Summary", "Bars", 0), 3u);
  // A later save with fewer bars leaves no stale bar behind.
  sidebar.DestroyWindow();
  app.Main()->SaveBarState("Workspace\\ControlBars");
  CDockState state;
  state.LoadState("Workspace\\ControlBars");
  EXPECT_EQ(state.m_arrBarInfo.GetSize(), 2);
}

TEST_F(FrameTest, DockStateArchiveRoundTripAndDamagedData) {
  AddBars();
  CDockState state;
  app.Main()->GetDockState(state);
  ASSERT_EQ(state.m_arrBarInfo.GetSize(), 3);
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    state.Serialize(ar);
    ar.Close();
  }
  ULONGLONG size = file.GetLength();
  file.SeekToBegin();
  CDockState back;
  {
    CArchive ar(&file, CArchive::load);
    back.Serialize(ar);
  }
  ASSERT_EQ(back.m_arrBarInfo.GetSize(), 3);
  auto* first = static_cast<CControlBarInfo*>(back.m_arrBarInfo[0]);
  EXPECT_EQ(first->m_nBarID, (UINT)AFX_IDW_TOOLBAR);
  EXPECT_EQ(first->m_uMRUDockID, (UINT)AFX_IDW_DOCKBAR_TOP);
  // Cut short: an archive exception, nothing half-read kept.
  file.SetLength(size - 3);
  file.SeekToBegin();
  CDockState cut;
  bool thrown = false;
  try {
    CArchive ar(&file, CArchive::load);
    cut.Serialize(ar);
  } catch (CArchiveException* e) {
    thrown = e->m_cause == CArchiveException::endOfFile;
    e->Delete();
  }
  EXPECT_TRUE(thrown);
  EXPECT_EQ(cut.m_arrBarInfo.GetSize(), 2);  // the complete ones only
}

TEST_F(FrameTest, LoadFrameTakesTitleMenuAndAcceleratorsFromTheResources) {
  CTestMainFrame* frame = app.Main();
  EXPECT_STREQ(frame->GetTitle(), "TAVERIX");
  EXPECT_NE(frame->m_hAccelTable, nullptr);
  EXPECT_EQ(frame->m_hMenuDefault, ::GetMenu(frame->m_hWnd));
  char text[64] = {};
  ::GetMenuStringA(frame->m_hMenuDefault, 0, text, sizeof text, MF_BYPOSITION);
  EXPECT_STREQ(text, "文件(&F)");
  // Ctrl+N through the frame's accelerators opens a document.
  MSG msg{};
  msg.hwnd = frame->m_hWnd;
  msg.message = WM_KEYDOWN;
  msg.wParam = 'N';
  HeadlessKeyDown(VK_CONTROL);
  HeadlessRunUntilIdle();  // the key state follows the messages taken from the queue
  EXPECT_TRUE(frame->PreTranslateMessage(&msg));
  HeadlessKeyUp(VK_CONTROL);
  apptest::RunIdle();
  EXPECT_EQ(DocCount(), 1);
}

// A view that prints three pages.
class CPrintView : public CView {
 public:
  std::vector<std::string> steps;
  UINT pages = 3;
  void OnDraw(CDC*) override {}
  BOOL OnPreparePrinting(CPrintInfo* pInfo) override {
    steps.push_back("prepare");
    pInfo->SetMaxPage(pages);
    return DoPreparePrinting(pInfo);
  }
  void OnBeginPrinting(CDC*, CPrintInfo*) override { steps.push_back("begin"); }
  void OnPrint(CDC* pDC, CPrintInfo* pInfo) override {
    steps.push_back("page" + std::to_string(pInfo->m_nCurPage));
    EXPECT_TRUE(pDC->IsPrinting());
    ::Rectangle(pDC->m_hDC, 100, 100, 400, 300);
  }
  void OnEndPrinting(CDC*, CPrintInfo*) override { steps.push_back("end"); }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CPrintView, CView)
  ON_COMMAND(ID_FILE_PRINT, &CView::OnFilePrint)
  ON_COMMAND(ID_FILE_PRINT_DIRECT, &CView::OnFilePrint)
END_MESSAGE_MAP()

// Starts the preview of the frame's active view through a printing view that stands in for it
// (the document's view class does not print): the printing view, or nullptr when the preview
// did not start.
CPrintView* StartPrintPreview(CFrameWnd* child) {
  CView* original = child->GetActiveView();
  auto* view = new CPrintView;
  if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), child, 2)) return nullptr;
  auto* state = new CPrintPreviewState;
  if (!original->DoPrintPreview(0, view, RUNTIME_CLASS(CPreviewView), state)) {
    delete state;
    view->DestroyWindow();
    return nullptr;
  }
  return view;
}

TEST_F(FrameTest, PrintingCallsThePrintStepsForEveryPage) {
  CDC probe;
  if (!app.CreatePrinterDC(probe)) GTEST_SKIP() << "no printer";
  probe.DeleteDC();
  NewDoc();
  CFrameWnd* child = Active();
  auto* view = new CPrintView;
  ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), child, 1));
  view->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
  EXPECT_EQ(view->steps, (std::vector<std::string>{"prepare", "begin", "page1", "page2", "page3", "end"}));
  // The print dialog can cancel: nothing is printed.
  view->steps.clear();
  AfxSetPrintDialogRunner([](CPrintInfo*, CWnd*) -> INT_PTR { return IDCANCEL; });
  view->SendMessage(WM_COMMAND, ID_FILE_PRINT);
  AfxSetPrintDialogRunner(nullptr);
  EXPECT_EQ(view->steps, (std::vector<std::string>{"prepare"}));
  view->DestroyWindow();
}

// The print dialog offers the document's own pages, not the widest range there could be.
TEST_F(FrameTest, PrintDialogOffersTheDocumentsPages) {
  NewDoc();
  auto* view = new CPrintView;
  ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), Active(), 1));
  static PRINTDLGA s_shown;
  AfxSetPrintDialogRunner([](CPrintInfo* pInfo, CWnd*) -> INT_PTR {
    s_shown = pInfo->m_pPD->m_pd;
    return IDCANCEL;
  });
  view->SendMessage(WM_COMMAND, ID_FILE_PRINT);
  AfxSetPrintDialogRunner(nullptr);
  EXPECT_EQ(s_shown.nMinPage, 1);
  EXPECT_EQ(s_shown.nMaxPage, 3);
  EXPECT_EQ(s_shown.nFromPage, 1);
  EXPECT_EQ(s_shown.nToPage, 3);
  view->DestroyWindow();
}

// Printing says where the output went when the user did not name the place: the file put into
// the documents folder, the printer's job, or why the printer refused the job. Without any
// printer the user names the file, as when printing to a file.
class FramePrintTest : public FrameTest {
 protected:
  std::string dir, docs;
  CPrintView* view = nullptr;
  static inline std::string s_toFile;
  static inline int s_asked = 0;

  void SetUp() override {
    FrameTest::SetUp();
    char tmpl[] = "/tmp/frame_print_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
    docs = dir + "/docs";
    ASSERT_EQ(mkdir(docs.c_str(), 0700), 0);
    setenv("XDG_DOCUMENTS_DIR", docs.c_str(), 1);
    s_asked = 0;
    AfxSetPrintDialogRunner([](CPrintInfo*, CWnd*) -> INT_PTR { return IDOK; });
    AfxSetPrintToFileRunner([](LPCSTR, CString& rPath, CWnd*) -> INT_PTR {
      ++s_asked;
      rPath = s_toFile.c_str();
      return IDOK;
    });
  }
  void TearDown() override {
    if (view) view->DestroyWindow();
    AfxSetPrintDialogRunner(nullptr);
    AfxSetPrintToFileRunner(nullptr);
    gdi::SetPrintQueuesForTesting(nullptr);
    gdi::SetPrintCommandForTesting(nullptr);
    unsetenv("XDG_DOCUMENTS_DIR");
    std::filesystem::remove_all(dir);
    FrameTest::TearDown();
  }
  // A view of a new document, printing with the print system's queues (the first the default).
  void PrintWith(std::vector<std::string> queues) {
    gdi::PrintQueues q;
    q.names = std::move(queues);
    if (!q.names.empty()) q.defaultName = q.names.front();
    gdi::SetPrintQueuesForTesting(&q);
    NewDoc();
    view = new CPrintView;
    ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), Active(), 1));
  }
};

TEST_F(FramePrintTest, WithoutAPrinterTheUserNamesTheFileOrIsToldWhereItWent) {
  PrintWith({});
  // 打印 ▸ 确定 asks for the file, writes it there and needs no word more.
  s_toFile = dir + "/named.pdf";
  const size_t boxes = apptest::MessageBoxes().Count();
  view->SendMessage(WM_COMMAND, ID_FILE_PRINT);
  EXPECT_EQ(s_asked, 1);
  EXPECT_TRUE(std::filesystem::exists(s_toFile));
  EXPECT_EQ(apptest::MessageBoxes().Count(), boxes);

  // Printed at once: the file in the documents folder is named.
  apptest::MessageBoxes().QueueAnswer(IDNO);
  view->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
  std::vector<std::string> written;
  for (const auto& e : std::filesystem::directory_iterator(docs)) written.push_back(e.path().string());
  ASSERT_EQ(written.size(), 1u);
  ASSERT_EQ(apptest::MessageBoxes().Count(), boxes + 1);
  EXPECT_EQ(apptest::MessageBoxes().Last().text,
            "打印的内容已保存为文件：\n" + Utf8ToGbk(std::string_view(written[0])) + "\n\n要打开它所在的文件夹吗？");
  EXPECT_EQ(s_asked, 1);
}

TEST_F(FramePrintTest, APrintersJobOrItsRefusalIsTold) {
  // Stand-ins for `lp`: one takes the job as CUPS does, one refuses it.
  const std::string lpTakes = dir + "/lp-takes", lpRefuses = dir + "/lp-refuses";
  std::ofstream(lpTakes) << "#!/bin/sh\necho 'request id is office-7 (1 file(s))'\n";
  std::ofstream(lpRefuses) << "#!/bin/sh\necho 'lp: The printer or class does not exist.' >&2\nexit 1\n";
  chmod(lpTakes.c_str(), 0755);
  chmod(lpRefuses.c_str(), 0755);
  const struct {
    const std::string* lp;
    std::string message;
  } cases[] = {
      {&lpTakes, "文档已送往打印机 office（作业 office-7）。"},
      {&lpRefuses, "打印机 office 没有接受打印作业：\nlp: The printer or class does not exist."},
  };
  PrintWith({"office"});
  for (const auto& c : cases) {
    gdi::SetPrintCommandForTesting(c.lp->c_str());
    const size_t boxes = apptest::MessageBoxes().Count();
    view->SendMessage(WM_COMMAND, ID_FILE_PRINT);
    ASSERT_EQ(apptest::MessageBoxes().Count(), boxes + 1) << c.message;
    EXPECT_EQ(apptest::MessageBoxes().Last().text, c.message);
  }
  EXPECT_EQ(s_asked, 0) << "with a printer, only \"print to file\" asks for a file";
  EXPECT_TRUE(std::filesystem::is_empty(docs));
}

TEST_F(FrameTest, PrintPreviewReplacesTheViewUntilClosed) {
  CDC probe;
  if (!app.CreatePrinterDC(probe)) GTEST_SKIP() << "no printer";
  probe.DeleteDC();
  NewDoc();
  CFrameWnd* child = Active();
  CView* original = child->GetActiveView();
  CPrintView* view = StartPrintPreview(child);
  ASSERT_NE(view, nullptr);
  CView* active = child->GetActiveView();
  auto* preview = DYNAMIC_DOWNCAST(CPreviewView, active);
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->GetDlgCtrlID(), (int)AFX_IDW_PANE_FIRST);
  EXPECT_FALSE(original->IsWindowVisible());
  EXPECT_TRUE(child->IsInPreview());
  // Painting the preview draws the first page; next page moves on.
  preview->UpdateWindow();
  apptest::RunIdle();
  EXPECT_NE(std::find(view->steps.begin(), view->steps.end(), "page1"), view->steps.end());
  preview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_NEXT);
  EXPECT_EQ(preview->m_nCurrentPage, 2u);
  // A second preview of the same frame is refused.
  auto* again = new CPrintPreviewState;
  EXPECT_FALSE(original->DoPrintPreview(0, view, RUNTIME_CLASS(CPreviewView), again));
  delete again;
  // Closing the frame while previewing only ends the preview.
  child->SendMessage(WM_CLOSE);
  apptest::RunIdle();
  ASSERT_TRUE(::IsWindow(child->m_hWnd));
  EXPECT_EQ(child->GetActiveView(), original);
  EXPECT_TRUE(original->IsWindowVisible());
  EXPECT_EQ(original->GetDlgCtrlID(), (int)AFX_IDW_PANE_FIRST);
  EXPECT_FALSE(child->IsInPreview());
  EXPECT_EQ(view->steps.back(), "end");
  view->DestroyWindow();
}

// A zoomed page larger than the window scrolls (scroll bars, the wheel), so that its lower part
// can be seen; zoomed out again it fits the window without scroll bars.
TEST_F(FrameTest, AZoomedPreviewScrollsToTheBottomOfItsPage) {
  CDC probe;
  if (!app.CreatePrinterDC(probe)) GTEST_SKIP() << "no printer";
  probe.DeleteDC();
  NewDoc();
  CFrameWnd* child = Active();
  CPrintView* view = StartPrintPreview(child);
  ASSERT_NE(view, nullptr);
  auto* preview = DYNAMIC_DOWNCAST(CPreviewView, child->GetActiveView());
  ASSERT_NE(preview, nullptr);
  auto pageRect = [&] {
    CRect rc;
    preview->GetPageRects(&rc, 1);
    return rc;
  };
  auto client = [&] {
    CRect rc;
    preview->GetClientRect(&rc);
    return rc;
  };
  EXPECT_FALSE(preview->GetStyle() & WS_VSCROLL);
  EXPECT_LE(pageRect().bottom, client().bottom);

  preview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_ZOOMIN);
  EXPECT_TRUE(preview->GetStyle() & WS_VSCROLL);
  ASSERT_GT(pageRect().bottom, client().bottom) << "the zoomed page is taller than the window";
  const CRect top = pageRect();
  preview->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)-WHEEL_DELTA), 0);
  EXPECT_LT(pageRect().top, top.top) << "the wheel scrolls down";
  preview->SendMessage(WM_VSCROLL, SB_BOTTOM);
  EXPECT_GT(pageRect().bottom, client().top);
  EXPECT_LE(pageRect().bottom, client().bottom) << "the page's foot is in view";
  EXPECT_EQ(pageRect().Height(), top.Height());
  preview->SendMessage(WM_VSCROLL, SB_TOP);
  EXPECT_EQ(pageRect(), top);

  preview->SendMessage(WM_VSCROLL, SB_BOTTOM);
  preview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_ZOOMOUT);
  EXPECT_FALSE(preview->GetStyle() & WS_VSCROLL);
  EXPECT_GE(pageRect().top, client().top);
  EXPECT_LE(pageRect().bottom, client().bottom);
  preview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE);
  apptest::RunIdle();
  view->DestroyWindow();
}

TEST_F(FrameTest, EveryWayToHelpTellsThatHelpCannotStart) {
  // No help file ships: F1, the help commands and the application's help calls each tell the
  // user so, once, instead of doing nothing.
  struct Case {
    const char* what;
    std::function<void()> ask;
  } cases[] = {
      {"F1 in a document's view",
       [&] {
         ASSERT_NE(NewDoc(), nullptr);
         Active()->GetActiveView()->SetFocus();
         HeadlessKeyPress(VK_F1);
       }},
      {"the help command", [&] { apptest::SendCommand(ID_HELP); }},
      {"the help topics command", [&] { apptest::SendCommand(ID_HELP_FINDER); }},
      {"the application's help", [&] { app.WinHelp(HID_BASE_RESOURCE + IDR_MAINFRAME); }},
      {"the application's HTML help", [&] { app.HtmlHelp(HID_BASE_RESOURCE + IDR_MAINFRAME); }},
      {"the application's help in HTML help mode",
       [&] {
         app.EnableHtmlHelp();
         app.WinHelp(0, HELP_FINDER);
       }},
  };
  for (const Case& c : cases) {
    apptest::MessageBoxes().Clear();
    c.ask();
    apptest::RunIdle();
    ASSERT_EQ(apptest::MessageBoxes().Count(), 1u) << c.what;
    EXPECT_EQ(apptest::MessageBoxes().Last().text, "无法启动帮助。") << c.what;
  }
}

// A frame whose help requests are recorded (the help file they would open does not exist).
class CHelpFrame : public CFrameWnd {
 public:
  std::vector<DWORD_PTR> helps;
  void WinHelp(DWORD_PTR dwData, UINT nCmd) override {
    EXPECT_EQ(nCmd, (UINT)HELP_CONTEXT);
    helps.push_back(dwData);
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CHelpFrame, CFrameWnd)
  ON_COMMAND(ID_CONTEXT_HELP, &CFrameWnd::OnContextHelp)
END_MESSAGE_MAP()

// A window whose left part has help (id 7), whose middle takes a help-mode click itself (as a
// menu button opening its menu does) and whose right part has none.
class CHelpSpot : public CWnd {
 public:
  int clicks = 0;
  int chars = 0;
  afx_msg LRESULT OnHelpHitTest(WPARAM, LPARAM lParam) {
    const int x = GET_X_LPARAM(lParam);
    return x < 40 ? HID_BASE_COMMAND + 7 : x < 80 ? -1 : 0;
  }
  afx_msg void OnLButtonDown(UINT, CPoint) { clicks++; }
  // Esc (the steps' last, which reaches the item once help mode has ended) is not counted.
  afx_msg void OnChar(UINT nChar, UINT, UINT) { chars += nChar != VK_ESCAPE; }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CHelpSpot, CWnd)
  ON_MESSAGE(WM_HELPHITTEST, &CHelpSpot::OnHelpHitTest)
  ON_WM_LBUTTONDOWN()
  ON_WM_CHAR()
END_MESSAGE_MAP()

TEST_F(FrameTest, ContextHelpGivesTheHelpOfTheClickedItemAndRunsNothing) {
  auto* frame = new CHelpFrame;  // frames delete themselves with their window
  ASSERT_TRUE(frame->Create(nullptr, "帮助", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(40, 40, 440, 340)));
  const HWND hFrame = frame->m_hWnd;
  CWnd status;
  ASSERT_TRUE(status.Create(AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE, CRect(0, 250, 400, 270), frame,
                            AFX_IDW_STATUS_BAR));
  CHelpSpot spot;
  ASSERT_TRUE(spot.Create(AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 120, 40), frame, 1));
  CWnd other;  // a window of the program that is not the frame's
  ASSERT_TRUE(
      other.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, CRect(600, 40, 700, 140), nullptr, 0));
  CRect rectSpot;
  spot.GetWindowRect(&rectSpot);
  auto statusText = [&] {
    CString text;
    status.GetWindowText(text);
    return std::string(text);
  };
  const HCURSOR hcurHelp = ::LoadCursorA(nullptr, IDC_HELP);
  struct Case {
    const char* what;
    std::function<void()> act;
    std::vector<DWORD_PTR> helps;
  } cases[] = {
      {"a click on an item with help",
       [&] { HeadlessClick(rectSpot.left + 10, rectSpot.top + 10); },
       {HID_BASE_COMMAND + 7}},
      {"a click on an item without help", [&] { HeadlessClick(rectSpot.left + 100, rectSpot.top + 10); }, {0}},
      {"Esc", [&] { HeadlessKeyPress(VK_ESCAPE); }, {}},
      {"a click outside the frame", [&] { HeadlessClick(650, 90); }, {}},
      // The item took the click: help mode waits for another, which the last step's Esc ends.
      {"a click an item takes itself", [&] { HeadlessClick(rectSpot.left + 60, rectSpot.top + 10); }, {}},
  };
  for (const Case& c : cases) {
    frame->helps.clear();
    spot.clicks = spot.chars = 0;
    frame->SetActiveWindow();
    spot.SetFocus();
    BOOL bInHelpMode = FALSE;
    HCURSOR hcurShown = nullptr;
    std::string prompt;
    HeadlessRunSteps({
        [&] { frame->PostMessage(WM_COMMAND, ID_CONTEXT_HELP); },
        [&] {
          bInHelpMode = frame->m_bHelpMode;
          prompt = statusText();
          HeadlessMouseMove(rectSpot.left + 5, rectSpot.top + 5);
          HeadlessKeyPress('A');  // keys do nothing in help mode
        },
        [&] {
          hcurShown = HeadlessShownCursor();
          c.act();
        },
        [&] { HeadlessKeyPress(VK_ESCAPE); },
    });
    ASSERT_TRUE(::IsWindow(hFrame));
    EXPECT_TRUE(bInHelpMode) << c.what;
    EXPECT_EQ(prompt, "选择一个对象以获取帮助") << c.what;
    EXPECT_EQ(hcurShown, hcurHelp) << c.what;
    EXPECT_EQ(frame->helps, c.helps) << c.what;
    EXPECT_EQ(spot.clicks, 0) << c.what << ": the click went to help, not to the item";
    EXPECT_EQ(spot.chars, 0) << c.what;
    EXPECT_FALSE(frame->m_bHelpMode) << c.what;
    EXPECT_EQ(statusText(), "就绪") << c.what;
    // Afterwards clicks reach the item again.
    frame->SetActiveWindow();
    HeadlessClick(rectSpot.left + 10, rectSpot.top + 10);
    apptest::RunIdle();
    EXPECT_EQ(spot.clicks, 1) << c.what;
  }
  other.DestroyWindow();
  frame->DestroyWindow();
}

}  // namespace
}  // namespace frame_test
