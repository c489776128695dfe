#include "editor/pelmoraprogapp.h"

#include <algorithm>
#include <string>

#include "editor/aboutdlg.h"
#include "editor/childfrm.h"
#include "editor/dialogs/commonpicturedialogs.h"
#include "editor/editordialogs.h"
#include "editor/editorformuladialogs.h"
#include "editor/editorshapedialogs.h"
#include "editor/editoruihooks.h"
#include "editor/enginefacade.h"
#include "editor/mainfrm.h"
#include "editor/openfilechooser.h"
#include "editor/pelmoraprogdoc.h"
#include "editor/pelmoraprogview.h"
#include "editor/startup.h"
#include "engine/docfile.h"
#include "engine/rtf/rtfimport.h"
#include "engine/setup.h"
#include "engine/tolvex.h"
#include "model/chunk.h"
#include "platform/app/desktopregistration.h"
#include "platform/app/doctempl.h"
#include "platform/controls/commctrl.h"
#include "platform/controls/commdlg.h"
#include "platform/core/exceptions.h"
#include "platform/core/file.h"
#include "platform/core/msgbox.h"
#include "platform/core/registry.h"
#include "platform/core/resource.h"
#include "platform/core/winfile.h"
#include "platform/gdi/gdiplus.h"
#include "resources/resource.h"
#include "uilib/base/kitglobal.h"
#include "uilib/commands/kitmousemanager.h"
#include "uilib/commands/kitusertool.h"

class CPelmora;

namespace {

// Command ids of the user tools: the placeholder of the tools menu and the tools themselves.
constexpr UINT kUserToolsCommand = 20200;
constexpr UINT kFirstUserTool = 14911;
constexpr UINT kLastUserTool = 14920;
// The main frame's styles: an overlapped window that shows the document's name in its title.
constexpr DWORD kMainFrameStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE;
// The view id and name the mouse manager knows the document window by.
constexpr int kDocumentViewId = 111;

// The extension of the path's file name without its dot, "" when it has none.
CString FileExtension(LPCSTR lpszPath) {
  CString str(lpszPath != nullptr ? lpszPath : "");
  const int nSlash = std::max(str.ReverseFind('\\'), str.ReverseFind('/'));
  const int nDot = str.ReverseFind('.');
  if (nDot < 0 || nDot < nSlash) return CString();
  return str.Mid(nDot + 1);
}

void ShowCannotOpen(LPCSTR lpszPath) {
  CString strText;
  strText.Format("文件%s无法打开！", (LPCSTR)AfxDisplayPath(lpszPath));
  AfxMessageBox(strText);
}

// One REG_SZ value with its own length and the terminating zero.
void SetStringValue(HKEY hKey, LPCSTR lpszName, const CString& strValue) {
  RegSetValueExA(hKey, lpszName, 0, REG_SZ, (const BYTE*)(LPCSTR)strValue, (DWORD)strValue.GetLength() + 1);
}

// The bytes of an RCDATA resource of the program ("" when it is missing).
std::string ResourceBytes(UINT nId) {
  HRSRC hRes = FindResourceA(nullptr, MAKEINTRESOURCE(nId), RT_RCDATA);
  if (hRes == nullptr) return std::string();
  HGLOBAL hData = LoadResource(nullptr, hRes);
  const char* pData = hData != nullptr ? static_cast<const char*>(LockResource(hData)) : nullptr;
  return pData != nullptr ? std::string(pData, SizeofResource(nullptr, hRes)) : std::string();
}

}  // namespace

CDesktopRegistration BuildDesktopRegistration() {
  CDesktopRegistration reg;
  reg.m_strId = "taverix";
  reg.m_strDesktopEntry = ResourceBytes(IDR_DESKTOP_ENTRY);
  reg.m_strMimeInfo = ResourceBytes(IDR_DESKTOP_MIME_TYPES);
  static const int kSizes[] = {16, 32, 48, 256};
  for (int i = 0; i < 4; ++i) {
    const std::string size = std::to_string(kSizes[i]) + "x" + std::to_string(kSizes[i]);
    reg.m_icons.push_back({size + "/apps/taverix.png", ResourceBytes(IDR_DESKTOP_PROGRAM_ICON_FIRST + i)});
    reg.m_icons.push_back(
        {size + "/mimetypes/application-x-taverix-document.png", ResourceBytes(IDR_DESKTOP_DOCUMENT_ICON_FIRST + i)});
  }
  return reg;
}

CString BuildFileTypeOpenCommand(LPCSTR lpszProgramPath) {
  CString strPath(lpszProgramPath);
  strPath.MakeLower();
  return "\"" + strPath + "\"   \"%1\"";
}

CString BuildFileTypeIconText(LPCSTR lpszProgramPath) {
  CString strPath(lpszProgramPath);
  strPath.MakeLower();
  return strPath + ",1";
}

IMPLEMENT_DYNAMIC(CPelmoraProgApp, CWinApp)

BEGIN_MESSAGE_MAP(CPelmoraProgApp, CWinApp)
  ON_COMMAND(ID_FILE_NEW, &CPelmoraProgApp::OnNewBlankDocument)
  ON_COMMAND(ID_FILE_OPEN, &CWinApp::OnFileOpen)
  ON_COMMAND(ID_OPEN_RTF_FILE, &CPelmoraProgApp::OnOpenRtfFile)
  ON_UPDATE_COMMAND_UI(ID_OPEN_RTF_FILE, &CPelmoraProgApp::OnUpdateOpenRtfFile)
  ON_COMMAND(ID_OPEN_TEMPLATE_FILE, &CPelmoraProgApp::OnOpenTemplateFile)
  ON_COMMAND(ID_FILE_PRINT_SETUP, &CWinApp::OnFilePrintSetup)
  ON_COMMAND(ID_APP_ABOUT, &CPelmoraProgApp::OnShowAbout)
END_MESSAGE_MAP()

CPelmoraProgApp::CPelmoraProgApp() : CWinApp("TAVERIX"), CKitWorkspace(TRUE) { SetHelpMode(afxHTMLHelp); }

CPelmoraProgApp::~CPelmoraProgApp() = default;

BOOL CPelmoraProgApp::InitInstance() {
  if (!AfxOleInit()) {
    AfxMessageBox(IDS_OLE_INIT_FAILED);
    return FALSE;
  }
  Gdiplus::GdiplusStartupInput input;
  Gdiplus::GdiplusStartup(&m_nGdiplusToken, &input, nullptr);
  AfxEnableControlContainer();

  // The engine's and the UI library's one-time set-up, and the dialogs the engine and the
  // drawing objects ask through, before any document exists.
  InitEngineGlobals();
  InitUiLibrarySettings();
  static CCommonPictureDialogs s_pictureDialogs;
  SetPictureDialogs(&s_pictureDialogs);
  CEditorDialogs::Install();
  CEditorFormulaDialogs::Install();
  CEditorShapeDialogs::Install();
  // The engine and the view reach the toolbars' boxes and the status bar through these.
  CEditorUiHooks::Install();

  CheckProgramVersion(g_szVersionText);

  SetRegistryKey("Sorvanta");
  LoadStdProfileSettings(4);
  SetRegistryBase(CString("Settings") + GetRegistrySuffix());

  InitCommonControls();
  InitMouseManager();
  InitContextMenuManager();
  CEditorUiHooks::InstallContextMenus();
  InitKeyboardManager();
  InitShellManager();
  EnableUserTools(kUserToolsCommand, kFirstUserTool, kLastUserTool, RUNTIME_CLASS(CKitUserTool), 0, 0);

  m_pDocTemplate = new CMultiDocTemplate(IDR_TAVERIXTYPE, RUNTIME_CLASS(CPelmoraProgDoc), RUNTIME_CLASS(CChildFrame),
                                         RUNTIME_CLASS(CPelmoraProgView));
  AddDocTemplate(m_pDocTemplate);

  auto* pMainFrame = new CMainFrame;
  if (!pMainFrame->LoadFrame(IDR_MAINFRAME, kMainFrameStyle, nullptr)) {
    delete pMainFrame;
    return FALSE;
  }
  m_pMainWnd = pMainFrame;
  pMainFrame->DragAcceptFiles();

  RegisterDocumentFileType();

  CCommandLineInfo cmdInfo;
  ParseCommandLine(cmdInfo);
  if (!ProcessShellCommand(cmdInfo)) return FALSE;

  pMainFrame->ShowWindow(SW_SHOWMAXIMIZED);
  pMainFrame->UpdateWindow();
  return TRUE;
}

int CPelmoraProgApp::ExitInstance() {
  CEditorUiHooks::Uninstall();
  CleanUpUILibrary();
  if (m_nGdiplusToken != 0) {
    Gdiplus::GdiplusShutdown(m_nGdiplusToken);
    m_nGdiplusToken = 0;
  }
  PelmoraExit();
  const int nResult = CWinApp::ExitInstance();
  // The templates and their menus and accelerators go while the window system still runs,
  // not with the static application object after the program's other static data.
  delete m_pDocManager;
  m_pDocManager = nullptr;
  m_pDocTemplate = nullptr;
  return nResult;
}

void CheckProgramVersion(LPCSTR lpszVersion) {
  HKEY hKey = nullptr;
  if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, GetRegistryKeyPath(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                      nullptr, &hKey, nullptr) != ERROR_SUCCESS)
    return;
  const CString strValueName = CString("version") + GetRegistrySuffix();
  // At most 15 bytes are read; anything longer, missing or not a string counts as empty.
  char szStored[16] = {};
  DWORD nType = REG_NONE;
  DWORD cbStored = 15;
  CString strStored;
  if (RegQueryValueExA(hKey, strValueName, nullptr, &nType, (LPBYTE)szStored, &cbStored) == ERROR_SUCCESS &&
      nType == REG_SZ)
    strStored = szStored;
  const CString strVersion(lpszVersion);
  if (strStored.CompareNoCase(strVersion) == 0) {
    RegCloseKey(hKey);
    return;
  }
  SetStringValue(hKey, strValueName, strVersion);
  RegCloseKey(hKey);
  HKEY hUserKey = nullptr;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, GetRegistryKeyPath(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                      nullptr, &hUserKey, nullptr) == ERROR_SUCCESS) {
    SHDeleteKeyA(hUserKey, CString("Settings") + GetRegistrySuffix());
    RegCloseKey(hUserKey);
  }
}

void CPelmoraProgApp::WriteFileTypeKeys() {
  char szPath[MAX_PATH + 1] = {};
  GetModuleFileNameA(nullptr, szPath, MAX_PATH);
  const CString strCommand = BuildFileTypeOpenCommand(szPath);
  const CString strIcon = BuildFileTypeIconText(szPath);

  HKEY hRoot = nullptr;
  if (RegOpenKeyExA(HKEY_CLASSES_ROOT, nullptr, 0, KEY_READ, &hRoot) != ERROR_SUCCESS) return;
  HKEY hType = nullptr;
  if (RegCreateKeyExA(hRoot, ".svf", 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &hType, nullptr) ==
      ERROR_SUCCESS) {
    SetStringValue(hType, nullptr, "Sorvanta Tolvex Document");
    HKEY hIcon = nullptr;
    if (RegCreateKeyExA(hType, "DefaultIcon", 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &hIcon,
                        nullptr) == ERROR_SUCCESS) {
      SetStringValue(hIcon, nullptr, strIcon);
      RegCloseKey(hIcon);
    }
    HKEY hShell = nullptr;
    if (RegCreateKeyExA(hType, "shell", 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &hShell,
                        nullptr) == ERROR_SUCCESS) {
      HKEY hOpen = nullptr;
      if (RegCreateKeyExA(hShell, "open", 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &hOpen,
                          nullptr) == ERROR_SUCCESS) {
        HKEY hCommand = nullptr;
        if (RegCreateKeyExA(hOpen, "command", 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                            &hCommand, nullptr) == ERROR_SUCCESS) {
          SetStringValue(hCommand, nullptr, strCommand);
          RegCloseKey(hCommand);
        }
        RegCloseKey(hOpen);
      }
      RegCloseKey(hShell);
    }
    RegCloseKey(hType);
  }
  RegCloseKey(hRoot);
}

void CPelmoraProgApp::RegisterDocumentFileType() {
  WriteFileTypeKeys();
  // Where the desktop looks: the editor's entry, its document types and icons, per user.
  BuildDesktopRegistration().Register();
}

void CPelmoraProgApp::OnBeforeLoadState() {
  if (CKitMouseManager* pMouse = GetMouseManager()) pMouse->AddView(kDocumentViewId, "My view", IDR_TAVERIXTYPE);
  // The document window's context menus (112, 907, 532) are registered with the context-menu
  // manager once the program has one.
}

CDocument* CPelmoraProgApp::OpenDocumentFile(LPCSTR lpszFileName) {
  // A template named on the command line, dropped or chosen from the recent files starts a new
  // untitled document, as the open-template command does: opened as a document it would
  // become the document's file, and saving would write over the template.
  if (FileExtension(lpszFileName).CompareNoCase("svt") == 0) return OpenTemplateFile(lpszFileName);
  g_bUnknownContent = 0;
  m_strOpenError.Empty();
  if (CDocument* pDoc = CWinApp::OpenDocumentFile(lpszFileName)) {
    WarnUnknownContent();
    return pDoc;
  }
  if (m_strOpenError.IsEmpty()) m_strOpenError.Format("文件%s无法打开！", (LPCSTR)AfxDisplayPath(lpszFileName != nullptr ? lpszFileName : ""));
  AfxMessageBox(m_strOpenError);
  return nullptr;
}

void CPelmoraProgApp::CreateNewDocument() {
  CWinApp::OnFileNew();
  // A document that could not be made leaves the engine it was to adopt.
  if (g_pPreloadedEngine != nullptr) {
    delete g_pPreloadedEngine;
    g_pPreloadedEngine = nullptr;
  }
}

void CPelmoraProgApp::OnNewBlankDocument() {
  g_pPreloadedEngine = nullptr;
  CreateNewDocument();
}

// The RTF import is part of the program.
void CPelmoraProgApp::OnUpdateOpenRtfFile(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }

void CPelmoraProgApp::OnOpenRtfFile() {
  CStringArray paths;
  if (!ChooseOpenPaths("RTF", OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST, "RTF格式文档|*.rtf|所有文件|*.*||", paths))
    return;
  const CString strPath = paths[0];
  if (FileExtension(strPath).CompareNoCase("rtf") != 0) {
    AfxMessageBox("请指定后缀名为.RTF的文件。");
    return;
  }
  CFile file;
  if (!file.Open(strPath, CFile::modeRead | CFile::typeBinary | CFile::shareDenyNone)) {
    ShowCannotOpen(strPath);
    return;
  }
  CString strText;
  try {
    const ULONGLONG nLength = file.GetLength();
    char* pBuffer = strText.GetBuffer((int)nLength + 1);
    const UINT nRead = file.Read(pBuffer, (UINT)nLength);
    pBuffer[nRead] = '\0';
    strText.ReleaseBuffer((int)nRead);  // the whole file: binary picture data may hold zero bytes
    file.Close();
  } catch (CException* e) {
    e->Delete();
    ShowCannotOpen(strPath);
    return;
  }
  CPelmora* pEngine = new CTolvex(nullptr, 0, 0, 0, 0);
  pEngine->InitNewDocument();
  pEngine->ClearText();
  if (!ImportRtf(*pEngine, strText, (size_t)strText.GetLength())) {
    // The importer has told the user why.
    delete pEngine;
    return;
  }
  g_pPreloadedEngine = pEngine;
  CreateNewDocument();
}

void CPelmoraProgApp::OnOpenTemplateFile() {
  CStringArray paths;
  if (!ChooseOpenPaths("SVT", OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST, "TAVERIX 模板文件|*.svt|所有文件|*.*||", paths))
    return;
  const CString strPath = paths[0];
  if (FileExtension(strPath).CompareNoCase("svt") != 0) {
    AfxMessageBox("请指定后缀名为.SVT的文件。");
    return;
  }
  OpenTemplateFile(strPath);
}

CDocument* CPelmoraProgApp::OpenTemplateFile(LPCSTR lpszPath) {
  g_bUnknownContent = 0;
  m_strOpenError.Empty();
  CPelmora* pEngine = new CTolvex(nullptr, 0, 0, 0, 0);
  if (!PelmoraOpenDocument(pEngine, lpszPath)) {
    delete pEngine;
    // The reader's reason, or that the file could not be opened at all.
    if (m_strOpenError.IsEmpty()) m_strOpenError.Format("文件%s无法打开！", (LPCSTR)AfxDisplayPath(lpszPath));
    AfxMessageBox(m_strOpenError);
    return nullptr;
  }
  g_pPreloadedEngine = pEngine;
  CreateNewDocument();
  // The document that adopted the engine (none when it could not be made).
  CDocument* pNew = nullptr;
  POSITION pos = m_pDocTemplate != nullptr ? m_pDocTemplate->GetFirstDocPosition() : nullptr;
  while (pos != nullptr) {
    auto* pDoc = static_cast<CPelmoraProgDoc*>(m_pDocTemplate->GetNextDoc(pos));
    if (pDoc->m_pEngine == pEngine) pNew = pDoc;
  }
  if (pNew != nullptr) WarnUnknownContent();
  return pNew;
}

void CPelmoraProgApp::OnShowAbout() {
  CAboutDlg dlg;
  dlg.DoModal();
}
