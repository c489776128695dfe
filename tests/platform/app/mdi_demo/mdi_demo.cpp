// A tiny multiple-document program on the application framework: a main frame with a menu
// bar and a status bar, two document windows (each a view that draws its document) and a
// modeless "about" dialog. After the given time it writes the composed screen as a PNG and
// ends; run it with scripts/mdi-demo (SDL2 backend under Xvfb).
//
//   mdi_demo [--seconds N] [--shot FILE.png]
#include <cairo.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/core/resource.h"
#include "platform/core/strings_table.h"
#include "platform/gdi/text.h"
#include "platform/app/app.h"
#include "platform/app/ctrlbar.h"
#include "platform/app/dialog.h"
#include "platform/app/doc.h"
#include "platform/app/doctempl.h"
#include "platform/app/frame.h"
#include "platform/app/menu.h"
#include "platform/app/view.h"
#include "platform/win/backend.h"

namespace {

// Each of these two IDs keys both a string in kStrings and a menu in kResources. LoadFrame and the
// document template get one number and look up everything under it, so a change here has to keep
// both tables in step.
constexpr UINT IDR_MAINFRAME = 100;
constexpr UINT IDR_DOCTYPE = 200;
constexpr UINT ID_DEMO_ABOUT = ID_APP_ABOUT;

// Set by main before the application runs; InitInstance reads the seconds, and Finish, a plain
// callback without an object, reads the file name.
std::string g_shot = "mdi-demo.png";
int g_seconds = 3;

// ---- Resources ---------------------------------------------------------------------------------
const StringTableEntry kStrings[] = {
    {IDR_MAINFRAME, "TAVERIX 演示"},
    {IDR_DOCTYPE, "\n文档\nTAVERIX\nTAVERIX 文档 (*.svf)\n.svf\nTAVERIX.Document\nTAVERIX 文档"},
    {AFX_IDS_APP_TITLE, "TAVERIX 演示"},
    {AFX_IDS_IDLEMESSAGE, "就绪"},
    {ID_FILE_NEW, "新建文档\n新建"},
};

// For an entry with MF_POPUP the id is ignored and its items follow it in the list, up to the one
// flagged 0x80.
struct MenuItemDef {
  WORD flags;
  WORD id;
  const char16_t* text;
};
// Packs the items into a binary menu template in memory: four zero header bytes, then per item its
// flags, its id and its zero-terminated UTF-16 text, low byte first. MF_POPUP | 0x80 is 0x90 and
// goes out as the bytes 90 00.
std::vector<BYTE> MenuTemplate(const std::vector<MenuItemDef>& items) {
  std::vector<BYTE> out(4, 0);
  auto word = [&](WORD w) {
    out.push_back((BYTE)(w & 0xFF));
    out.push_back((BYTE)(w >> 8));
  };
  for (const MenuItemDef& it : items) {
    word(it.flags);
    // A popup has no id word in this layout; one written here would be read as the start of its
    // text.
    if (!(it.flags & MF_POPUP)) word(it.id);
    for (const char16_t* p = it.text; *p; p++) word((WORD)*p);
    word(0);
  }
  return out;
}

const std::vector<BYTE> kFrameMenu = MenuTemplate({
    {MF_POPUP, 0, u"文件(&F)"},
    {0, ID_FILE_NEW, u"新建(&N)\tCtrl+N"},
    {0x80, ID_APP_EXIT, u"退出(&X)"},
    {MF_POPUP | 0x80, 0, u"帮助(&H)"},
    {0x80, ID_DEMO_ABOUT, u"关于(&A)..."},
});
const std::vector<BYTE> kDocMenu = MenuTemplate({
    {MF_POPUP, 0, u"文件(&F)"},
    {0, ID_FILE_NEW, u"新建(&N)\tCtrl+N"},
    {0, ID_FILE_CLOSE, u"关闭(&C)"},
    {0x80, ID_APP_EXIT, u"退出(&X)"},
    {MF_POPUP, 0, u"窗口(&W)"},
    {0, ID_WINDOW_CASCADE, u"层叠(&C)"},
    {0x80, ID_WINDOW_TILE_VERT, u"平铺(&T)"},
    {MF_POPUP | 0x80, 0, u"帮助(&H)"},
    {0x80, ID_DEMO_ABOUT, u"关于(&A)..."},
});
// The entries point into the two vectors without copying, so the vectors must be defined above
// this table and stay unchanged while the program runs.
const ResourceEntry kResources[] = {
    {4, nullptr, (WORD)IDR_MAINFRAME, nullptr, kFrameMenu.data(), (DWORD)kFrameMenu.size()},
    {4, nullptr, (WORD)IDR_DOCTYPE, nullptr, kDocMenu.data(), (DWORD)kDocMenu.size()},
};

// ---- Document and view ---------------------------------------------------------------------------
class CDemoDoc : public CDocument {
  DECLARE_DYNCREATE(CDemoDoc)
 public:
  int number = 0;
  BOOL OnNewDocument() override {
    // Shared by all documents, so numbering starts at 1 and a closed document's number is not used
    // again.
    static int count = 0;
    number = ++count;
    return CDocument::OnNewDocument();
  }
};
IMPLEMENT_DYNCREATE(CDemoDoc, CDocument)

class CDemoView : public CView {
  DECLARE_DYNCREATE(CDemoView)
 public:
  void OnDraw(CDC* pDC) override {
    HDC dc = pDC->m_hDC;
    CRect rc;
    GetClientRect(&rc);
    ::FillRect(dc, &rc, (HBRUSH)::GetStockObject(WHITE_BRUSH));
    // The unchecked cast holds because the template in InitInstance pairs this view with CDemoDoc.
    // Without a document n is 0, which takes the even colour and an empty title.
    auto* doc = static_cast<CDemoDoc*>(GetDocument());
    int n = doc ? doc->number : 0;
    // A few shapes in a colour of the document's own.
    COLORREF colour = n % 2 ? RGB(40, 110, 200) : RGB(200, 80, 40);
    HBRUSH brush = ::CreateSolidBrush(colour);
    // The old brush is kept so that it can be selected back before DeleteObject; a brush must not
    // be deleted while a DC still holds it.
    HGDIOBJ oldBrush = ::SelectObject(dc, brush);
    ::Ellipse(dc, 20, 50, 120, 150);
    ::Rectangle(dc, 140, 60, 260, 140);
    ::SelectObject(dc, oldBrush);
    ::DeleteObject(brush);
    ::SetBkMode(dc, TRANSPARENT);
    HGDIOBJ oldFont = ::SelectObject(dc, ::GetStockObject(DEFAULT_GUI_FONT));
    std::string text = std::string("这是") + (doc ? (LPCSTR)doc->GetTitle() : "") + "：文档与视图";
    ::TextOutA(dc, 20, 16, text.c_str(), (int)text.size());
    ::SelectObject(dc, oldFont);
  }
};
IMPLEMENT_DYNCREATE(CDemoView, CView)

class CDemoChild : public CMDIChildWnd {
  DECLARE_DYNCREATE(CDemoChild)
};
IMPLEMENT_DYNCREATE(CDemoChild, CMDIChildWnd)

// A one-pane status bar that shows its window text.
class CDemoStatusBar : public CControlBar {
 public:
  // A stretched bar asks for 32767 pixels and relies on the frame's layout to cut that to the real
  // width; the height is always 22.
  CSize CalcFixedLayout(BOOL bStretch, BOOL) override { return CSize(bStretch ? 32767 : 200, 22); }
  // The single pane has no indicators to refresh; its text arrives through WM_SETTEXT.
  void OnUpdateCmdUI(CFrameWnd*, BOOL) override {}
  afx_msg void OnPaint() {
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    ::FillRect(dc.m_hDC, &rc, ::GetSysColorBrush(COLOR_BTNFACE));
    // In a client area 22 high the pane runs from 3 to 20, and the text starts at 5.
    CRect pane(rc.left + 2, rc.top + 3, rc.right - 2, rc.bottom - 2);
    ::DrawEdge(dc.m_hDC, &pane, BDR_SUNKENOUTER, BF_RECT);
    char text[256] = {};
    GetWindowText(text, sizeof text);
    ::SetBkMode(dc.m_hDC, TRANSPARENT);
    HGDIOBJ old = ::SelectObject(dc.m_hDC, ::GetStockObject(DEFAULT_GUI_FONT));
    ::TextOutA(dc.m_hDC, pane.left + 4, pane.top + 2, text, (int)strlen(text));
    ::SelectObject(dc.m_hDC, old);
  }
  // Default has to run first, as it stores the new text that OnPaint later reads back; Invalidate
  // then causes that repaint.
  afx_msg LRESULT OnSetText(WPARAM, LPARAM) {
    LRESULT r = Default();
    Invalidate();
    return r;
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CDemoStatusBar, CControlBar)
  ON_WM_PAINT()
  ON_MESSAGE(WM_SETTEXT, &CDemoStatusBar::OnSetText)
END_MESSAGE_MAP()

class CDemoMainFrame : public CMDIFrameWnd {
  DECLARE_DYNCREATE(CDemoMainFrame)
 public:
  CDemoStatusBar m_status;
  afx_msg int OnCreate(LPCREATESTRUCT lpcs) {
    if (CMDIFrameWnd::OnCreate(lpcs) == -1) return -1;
    // The empty rectangle is enough because the frame's layout places the bar, by its CBRS_BOTTOM
    // style.
    if (!m_status.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, CRect(0, 0, 0, 0), this,
                         AFX_IDW_STATUS_BAR))
      return -1;
    // Must follow the creation of the bar, which receives this text.
    SetMessageText(AFX_IDS_IDLEMESSAGE);
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CDemoMainFrame, CMDIFrameWnd)
BEGIN_MESSAGE_MAP(CDemoMainFrame, CMDIFrameWnd)
  ON_WM_CREATE()
END_MESSAGE_MAP()

// ---- The about dialog (modeless, from a template in memory) ---------------------------------------
class CAboutDlg : public CDialog {
 public:
  BOOL Show(CWnd* pParent) {
    CDialogTemplateWriter w;
    w.SetDialog(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE | DS_MODALFRAME, 0, 0, 0, 180, 70, "关于 TAVERIX 演示",
                "MS Shell Dlg", 9);
    w.AddItem(0x0082, 1001, "TAVERIX 试卷、教案、论文编排系统", WS_CHILD | WS_VISIBLE, 10, 10, 160, 10);
    w.AddItem(0x0082, 1002, "文档与视图、多文档框架演示", WS_CHILD | WS_VISIBLE, 10, 24, 160, 10);
    // In a dialog 180 units wide, a button of 50 is centred at (180 - 50) / 2 = 65.
    w.AddItem(0x0080, IDOK, "确定", WS_CHILD | WS_VISIBLE | WS_TABSTOP | 0x1 /* BS_DEFPUSHBUTTON */, 65, 46, 50, 14);
    m_template = w.Build();
    return CreateIndirect((LPCDLGTEMPLATE)m_template.data(), pParent);
  }
  // The dialog is modeless, so it is destroyed here; the EndDialog call of the base class would
  // only hide it.
  void OnOK() { DestroyWindow(); }
  std::vector<BYTE> m_template;
};

class CDemoApp : public CWinApp {
 public:
  CDemoApp() : CWinApp("TAVERIX") {}
  // A member, because the modeless dialog is still open after InitInstance returns.
  CAboutDlg m_about;
  BOOL InitInstance() override {
    // Both tables must be registered before the template and LoadFrame look up their IDs.
    AfxSetStringTable(kStrings, sizeof kStrings / sizeof kStrings[0]);
    AfxRegisterResources(kResources, sizeof kResources / sizeof kResources[0]);
    AddDocTemplate(new CMultiDocTemplate(IDR_DOCTYPE, RUNTIME_CLASS(CDemoDoc), RUNTIME_CLASS(CDemoChild),
                                         RUNTIME_CLASS(CDemoView)));
    auto* pFrame = new CDemoMainFrame;
    if (!pFrame->LoadFrame(IDR_MAINFRAME)) return FALSE;
    // Set before the first OnFileNew, since new child frames take the main window as their parent.
    m_pMainWnd = pFrame;
    pFrame->SetWindowPos(nullptr, 40, 30, 860, 600, SWP_NOZORDER);
    pFrame->ShowWindow(SW_SHOW);
    pFrame->UpdateWindow();
    // The two documents get the numbers 1 and 2, so one view draws in blue and the other in
    // orange.
    OnFileNew();
    OnFileNew();
    pFrame->MDITile(MDITILE_VERTICAL);
    m_about.Show(pFrame);
    // A dialog that could not be created is skipped and the demo goes on without it.
    if (m_about.m_hWnd) {
      CRect r;
      m_about.GetWindowRect(&r);
      m_about.SetWindowPos(nullptr, 520, 380, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
    ::SetTimer(nullptr, 0, (UINT)g_seconds * 1000, &CDemoApp::Finish);
    return TRUE;
  }
  // Runs once: the timer has no window, so the id passed in is the one to kill. The picture and
  // the counts are taken while the windows still exist, and destroying the main window comes last
  // because that ends the message loop.
  static void CALLBACK Finish(HWND, UINT, UINT_PTR id, DWORD) {
    ::KillTimer(nullptr, id);
    cairo_surface_t* screen = win::ComposeScreen();
    if (screen && cairo_surface_write_to_png(screen, g_shot.c_str()) == CAIRO_STATUS_SUCCESS)
      printf("screenshot: %s\n", g_shot.c_str());
    CWnd* main = AfxGetMainWnd();
    // Yields null for a main window of another class, and the report then says there is no active
    // child.
    CMDIFrameWnd* frame = main ? DYNAMIC_DOWNCAST(CMDIFrameWnd, main) : nullptr;
    BOOL bMax = FALSE;
    CMDIChildWnd* active = frame ? frame->MDIGetActive(&bMax) : nullptr;
    char title[256] = {};
    if (main) ::GetWindowTextA(main->m_hWnd, title, sizeof title);
    printf("frame title bytes: %zu, documents: %d, active child: %s\n", strlen(title),
           AfxGetApp()->GetOpenDocumentCount(), active ? "yes" : "no");
    fflush(stdout);
    if (main) main->DestroyWindow();
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CDemoApp, CWinApp)
  ON_COMMAND(ID_FILE_NEW, &CWinApp::OnFileNew)
END_MESSAGE_MAP()

CDemoApp theApp;

}  // namespace

int main(int argc, char** argv) {
  // An option without a value after it is ignored and keeps its default, as are unknown arguments.
  // With "--seconds 5" the inner ++i consumes the 5, so the loop resumes after it.
  for (int i = 1; i < argc; i++) {
    if (!strcmp(argv[i], "--seconds") && i + 1 < argc)
      g_seconds = atoi(argv[++i]);
    else if (!strcmp(argv[i], "--shot") && i + 1 < argc)
      g_shot = argv[++i];
  }
  int code = AfxRunApplication(argc, argv);
  printf("exit code %d\n", code);
  return code;
}
