// A small multiple-document application for the document/view and frame tests: a document
// holding one line of text (saved through Serialize), a view that records what reaches it,
// a child frame and a main frame, with the string table, menus and accelerators they are
// loaded from. Each command of the range 40001..40005 is handled by the view, document,
// child frame, main frame and application down to a different level, so a test sees who got
// it first.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/app/ctrlbar.h"
#include "platform/app/doc.h"
#include "platform/app/doctempl.h"
#include "platform/app/frame.h"
#include "platform/app/menu.h"
#include "platform/app/view.h"
#include "platform/core/archive.h"
#include "platform/core/exceptions.h"
#include "platform/core/file.h"
#include "platform/core/resource.h"
#include "platform/core/strings_table.h"
#include "platform/core/winfile.h"
#include "platform/win/headless.h"
#include "tests/support/platform/app/harness.h"

namespace dvtest {

constexpr UINT IDR_MAINFRAME = 100;
constexpr UINT IDR_DOCTYPE = 200;
constexpr UINT ID_ROUTE_FIRST = 40001;  // view .. 40005 application
constexpr UINT ID_ROUTE_LAST = 40005;
constexpr UINT ID_NO_HANDLER = 40100;

inline std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}

// ---- Resources -------------------------------------------------------------------------------------------------
inline const StringTableEntry* Strings(size_t* pCount) {
  static const StringTableEntry table[] = {
      {IDR_MAINFRAME, "TAVERIX"},
      {IDR_DOCTYPE, "\n文档\nTAVERIX\nTAVERIX 文档 (*.svf)\n.svf\nTAVERIX.Document\nTAVERIX 文档"},
      {ID_ROUTE_FIRST, "路由一\n路由一"},
      {AFX_IDS_APP_TITLE, "TAVERIX"},
      {AFX_IDS_IDLEMESSAGE, "就绪"},
      {ID_FILE_NEW, "新建文档\n新建"},
      {ID_FILE_OPEN, "打开文档\n打开"},
      {ID_FILE_MRU_FILE1, "打开此文档\n最近的文件 1"},
      {ID_VIEW_TOOLBAR, "显示或隐藏工具栏\n切换工具栏"},
      {AFX_IDS_UNTITLED, "无标题"},
      {AFX_IDP_FAILED_TO_OPEN_DOC, "无法打开文档。"},
      {AFX_IDP_FAILED_TO_SAVE_DOC, "无法保存文档。"},
      {AFX_IDP_ASK_TO_SAVE, "是否保存对 %1 的更改?"},
      {AFX_IDP_FAILED_INVALID_FORMAT, "意外的文件格式。"},
      {AFX_IDS_HELPMODEMESSAGE, "选择一个对象以获取帮助"},
      {AFX_IDP_FAILED_TO_LAUNCH_HELP, "无法启动帮助。"},
  };
  *pCount = sizeof table / sizeof table[0];
  return table;
}

// A MENU template: items are {flags, id, text}; popups (MF_POPUP) are followed by their
// items, and MF_END (0x80) closes a level.
struct MenuItemDef {
  WORD flags;
  WORD id;
  const char16_t* text;
};
inline std::vector<BYTE> MenuTemplate(const std::vector<MenuItemDef>& items) {
  std::vector<BYTE> out(4, 0);
  auto word = [&](WORD w) {
    out.push_back((BYTE)(w & 0xFF));
    out.push_back((BYTE)(w >> 8));
  };
  for (const MenuItemDef& it : items) {
    word(it.flags);
    if (!(it.flags & MF_POPUP)) word(it.id);
    for (const char16_t* p = it.text; *p; p++) word((WORD)*p);
    word(0);
  }
  return out;
}

inline const std::vector<BYTE>& FrameMenu() {
  static const std::vector<BYTE> data = MenuTemplate({
      {MF_POPUP, 0, u"文件(&F)"},
      {0, ID_FILE_NEW, u"新建(&N)\tCtrl+N"},
      {0, ID_FILE_OPEN, u"打开(&O)..."},
      {0, ID_FILE_MRU_FILE1, u"最近的文件"},
      {0, ID_NO_HANDLER, u"没有处理程序"},
      {0x80, ID_APP_EXIT, u"退出(&X)"},
      {MF_POPUP | 0x80, 0, u"窗口(&W)"},
      {0x80, ID_WINDOW_CASCADE, u"层叠(&C)"},
  });
  return data;
}

inline const std::vector<BYTE>& DocMenu() {
  static const std::vector<BYTE> data = MenuTemplate({
      {MF_POPUP, 0, u"文件(&F)"},
      {0, ID_FILE_NEW, u"新建(&N)\tCtrl+N"},
      {0, ID_FILE_CLOSE, u"关闭(&C)"},
      {0x80, ID_FILE_SAVE, u"保存(&S)"},
      {MF_POPUP | 0x80, 0, u"窗口(&W)"},
      {0, ID_WINDOW_CASCADE, u"层叠(&C)"},
      {0x80, ID_WINDOW_TILE_HORZ, u"平铺(&T)"},
  });
  return data;
}

// Ctrl+N for File New (main frame) and Ctrl+Q for the view's route command (documents).
inline const std::vector<BYTE>& FrameAccel() {
  static const std::vector<BYTE> data = {0x09, 0x00, 'N', 0x00, (BYTE)(ID_FILE_NEW & 0xFF), (BYTE)(ID_FILE_NEW >> 8), 0, 0,
                                         0x89, 0x00, 'K', 0x00, (BYTE)(ID_APP_EXIT & 0xFF), (BYTE)(ID_APP_EXIT >> 8), 0, 0};
  return data;
}
inline const std::vector<BYTE>& DocAccel() {
  static const std::vector<BYTE> data = {0x89, 0x00, 'Q', 0x00, (BYTE)(ID_ROUTE_FIRST & 0xFF), (BYTE)(ID_ROUTE_FIRST >> 8), 0, 0};
  return data;
}

inline void RegisterResources() {
  size_t n = 0;
  const StringTableEntry* s = Strings(&n);
  // The table must be sorted by id.
  static std::vector<StringTableEntry> sorted(s, s + n);
  std::sort(sorted.begin(), sorted.end(), [](const StringTableEntry& a, const StringTableEntry& b) { return a.nID < b.nID; });
  AfxSetStringTable(sorted.data(), sorted.size());
  static const ResourceEntry table[] = {
      {4, nullptr, (WORD)IDR_MAINFRAME, nullptr, FrameMenu().data(), (DWORD)FrameMenu().size()},
      {4, nullptr, (WORD)IDR_DOCTYPE, nullptr, DocMenu().data(), (DWORD)DocMenu().size()},
      {9, nullptr, (WORD)IDR_MAINFRAME, nullptr, FrameAccel().data(), (DWORD)FrameAccel().size()},
      {9, nullptr, (WORD)IDR_DOCTYPE, nullptr, DocAccel().data(), (DWORD)DocAccel().size()},
  };
  AfxRegisterResources(table, sizeof table / sizeof table[0]);
}

// ---- Document, view, frames, application ------------------------------------------------------------------------
class CTestDoc : public CDocument {
  DECLARE_DYNCREATE(CTestDoc)
 public:
  std::string text;
  bool failSerialize = false;  // the next Serialize throws half-way
  static inline int liveCount = 0;
  CTestDoc() { liveCount++; }
  ~CTestDoc() override { liveCount--; }
  void Serialize(CArchive& ar) override {
    if (ar.IsStoring()) {
      ar << CString(text.c_str());
      if (failSerialize) AfxThrowArchiveException(CArchiveException::genericException);
      ar << (DWORD)0x53564621;  // end mark
    } else {
      CString s;
      ar >> s;
      DWORD mark = 0;
      ar >> mark;
      if (mark != 0x53564621) AfxThrowArchiveException(CArchiveException::badSchema);
      text = (LPCSTR)s;
    }
  }
  void DeleteContents() override { text.clear(); }
  afx_msg void OnRoute(UINT nID) { Log().push_back("doc:" + std::to_string(nID)); }
  DECLARE_MESSAGE_MAP()
};

class CTestView : public CView {
  DECLARE_DYNCREATE(CTestView)
 public:
  int initialUpdates = 0;
  int updates = 0;
  int activations = 0;
  void OnDraw(CDC* pDC) override {
    CRect rc;
    GetClientRect(&rc);
    ::FillRect(pDC->m_hDC, &rc, (HBRUSH)::GetStockObject(WHITE_BRUSH));
  }
  void OnInitialUpdate() override {
    initialUpdates++;
    CView::OnInitialUpdate();
  }
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override {
    updates++;
    CView::OnUpdate(pSender, lHint, pHint);
  }
  void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override {
    if (bActivate) activations++;
    CView::OnActivateView(bActivate, pActivateView, pDeactiveView);
  }
  CTestDoc* GetDoc() const { return static_cast<CTestDoc*>(m_pDocument); }
  afx_msg void OnRoute(UINT nID) { Log().push_back("view:" + std::to_string(nID)); }
  DECLARE_MESSAGE_MAP()
};

class CTestChild : public CMDIChildWnd {
  DECLARE_DYNCREATE(CTestChild)
 public:
  afx_msg void OnRoute(UINT nID) { Log().push_back("child:" + std::to_string(nID)); }
  DECLARE_MESSAGE_MAP()
};

class CTestMainFrame : public CMDIFrameWnd {
  DECLARE_DYNCREATE(CTestMainFrame)
 public:
  afx_msg void OnRoute(UINT nID) { Log().push_back("main:" + std::to_string(nID)); }
  DECLARE_MESSAGE_MAP()
};

class CTestApp : public CWinApp {
 public:
  CTestApp() : CWinApp("TAVERIX") {}
  CMultiDocTemplate* pTemplate = nullptr;
  BOOL InitInstance() override {
    SetRegistryKey("TaverixDocViewTest");
    // Each run starts with an empty recent-file list.
    WriteProfileString("Recent File List", nullptr, nullptr);
    LoadStdProfileSettings(4);
    pTemplate = new CMultiDocTemplate(IDR_DOCTYPE, RUNTIME_CLASS(CTestDoc), RUNTIME_CLASS(CTestChild),
                                      RUNTIME_CLASS(CTestView));
    AddDocTemplate(pTemplate);
    auto* pFrame = new CTestMainFrame;
    if (!pFrame->LoadFrame(IDR_MAINFRAME)) return FALSE;
    m_pMainWnd = pFrame;
    pFrame->ShowWindow(SW_SHOWNORMAL);
    pFrame->UpdateWindow();
    return TRUE;
  }
  CTestMainFrame* Main() const { return static_cast<CTestMainFrame*>(m_pMainWnd); }
  afx_msg void OnRoute(UINT nID) { Log().push_back("app:" + std::to_string(nID)); }
  DECLARE_MESSAGE_MAP()
};

// A temporary folder for the documents of one test.
class TempDir {
 public:
  TempDir() {
    char tmpl[] = "/tmp/docview_XXXXXX";
    char* p = mkdtemp(tmpl);
    path_ = p ? p : "/tmp";
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// Paths as the platform's file calls hand them back (full, with "\\").
inline std::string FullPath(const std::string& path) {
  char full[MAX_PATH] = {};
  ::GetFullPathNameA(path.c_str(), MAX_PATH, full, nullptr);
  return full;
}

// The file's bytes (GBK path through the platform's file layer); empty when missing.
inline std::string ReadFile(const std::string& path) {
  CFile f;
  if (!f.Open(path.c_str(), CFile::modeRead | CFile::typeBinary)) return {};
  std::string data((size_t)f.GetLength(), '\0');
  if (!data.empty()) f.Read(data.data(), (UINT)data.size());
  return data;
}

// Base fixture: the application started headless with its main frame; the file prompts
// answer from `nextFileNames` (empty string: cancelled).
class DocViewTest : public ::testing::Test {
 protected:
  CTestApp app;
  std::vector<std::string> nextFileNames;
  int filePrompts = 0;

  void SetUp() override {
    static std::string configHome;
    if (configHome.empty()) {
      char tmpl[] = "/tmp/docview_cfg_XXXXXX";
      if (char* p = mkdtemp(tmpl)) configHome = p;
      setenv("XDG_CONFIG_HOME", configHome.c_str(), 1);
    }
    Log().clear();
    RegisterResources();
    AfxSetFilePromptHook([this](CString& name, UINT, DWORD, BOOL, CDocTemplate*) -> BOOL {
      filePrompts++;
      if (nextFileNames.empty()) return FALSE;
      std::string next = nextFileNames.front();
      nextFileNames.erase(nextFileNames.begin());
      if (next.empty()) return FALSE;
      name = next.c_str();
      return TRUE;
    });
    ASSERT_TRUE(apptest::StartApp(&app));
  }
  void TearDown() override {
    // Unsaved documents are dropped without asking.
    POSITION pos = app.pTemplate ? app.pTemplate->GetFirstDocPosition() : nullptr;
    while (pos) app.pTemplate->GetNextDoc(pos)->SetModifiedFlag(FALSE);
    apptest::StopApp(&app);
  }

  CMDIChildWnd* Active() const { return app.Main()->MDIGetActive(); }
  CTestDoc* NewDoc() {
    apptest::SendCommand(ID_FILE_NEW);
    CMDIChildWnd* child = Active();
    return child ? static_cast<CTestDoc*>(child->GetActiveDocument()) : nullptr;
  }
  int DocCount() { return app.GetOpenDocumentCount(); }
};

}  // namespace dvtest
