/*
 * Holds one external program, archives it, starts it through the shell and paints its icon. The
 * command and the icon belong together: ChangeCommand replaces both, and reading an archive goes
 * through it too. An icon got from the shell belongs to the tool, while the fallback icon sits in
 * g_KitGlobalData and is shared by the tools, so ReleaseIcon compares handles before it destroys
 * one.
 */
#include "uilib/commands/kitusertool.h"

#include <algorithm>

#include "platform/controls/shell.h"
#include "platform/core/archive.h"
#include "platform/core/exceptions.h"
#include "platform/core/module.h"
#include "platform/core/msgbox.h"
#include "platform/core/process.h"
#include "platform/core/winfile.h"
#include "platform/gdi/afxgdi.h"
#include "platform/win/clipboard.h"
#include "platform/win/loadimage.h"
#include "platform/win/winuser.h"
#include "platform/app/wnd.h"
#include "uilib/base/kitglobal.h"

IMPLEMENT_SERIAL(CKitUserTool, CObject, VERSIONABLE_SCHEMA | 1)

namespace {
constexpr UINT kIdDefaultToolIcon = 16931;
constexpr UINT kIdsCantCopyBitmap = 16010;
constexpr UINT kIdsInternalError = 16008;

HWND MainWindowHandle() {
  CWnd* pMain = AfxGetMainWnd();
  return pMain ? pMain->GetSafeHwnd() : nullptr;
}
}  // namespace

CKitUserTool::CKitUserTool() = default;

CKitUserTool::~CKitUserTool() { ReleaseIcon(); }

void CKitUserTool::Serialize(CArchive& ar) {
  CObject::Serialize(ar);
  if (ar.IsStoring()) {
    ar << m_strLabel << m_strCommand << m_strArguments << m_strInitialDirectory << m_uiCmdId;
  } else {
    // Read into a local, since ChangeCommand compares with the old m_strCommand; reading straight
    // into the member would make the texts equal and leave the icon unloaded.
    CString strCommand;
    ar >> m_strLabel >> strCommand >> m_strArguments >> m_strInitialDirectory >> m_uiCmdId;
    ChangeCommand(strCommand);
  }
}

void CKitUserTool::ChangeCommand(LPCSTR lpszCommand) {
  if (lpszCommand == nullptr) AfxThrowInvalidArgException();
  // A new tool given an empty command also returns here, so its icon stays null and PaintIcon
  // draws nothing.
  if (m_strCommand == lpszCommand) return;
  m_strCommand = lpszCommand;
  ReleaseIcon();
  m_hIcon = LoadProgramIcon();
}

BOOL CKitUserTool::Launch() {
  if (m_strCommand.IsEmpty()) return FALSE;
  HINSTANCE h = ::ShellExecuteA(MainWindowHandle(), nullptr, m_strCommand,
                                m_strArguments.IsEmpty() ? nullptr : (LPCSTR)m_strArguments,
                                m_strInitialDirectory.IsEmpty() ? nullptr : (LPCSTR)m_strInitialDirectory,
                                SW_SHOWNORMAL);
  // ShellExecute reports errors as values up to 32; the result is not a real handle.
  return (INT_PTR)h > 32;
}

HICON CKitUserTool::LoadProgramIcon() {
  CString strPath = m_strCommand;
  // No default extension is passed to the search, so "tool.exe" can be found on the path but a
  // bare "tool" is looked up under just that name.
  if (m_strCommand.FindOneOf("\\/:") < 0) {
    // A bare name: where the system would find it.
    char szFound[MAX_PATH + 1] = {};
    if (m_strCommand.IsEmpty() || ::SearchPathA(nullptr, m_strCommand, nullptr, MAX_PATH, szFound, nullptr) == 0 ||
        szFound[0] == 0)
      return GetDefaultToolIcon();
    strPath = szFound;
  }
  SHFILEINFOA sfi{};
  if (::SHGetFileInfoA(strPath, 0, &sfi, sizeof(sfi), SHGFI_ICON | SHGFI_SMALLICON | SHGFI_SHELLICONSIZE) == 0 ||
      sfi.hIcon == nullptr)
    return GetDefaultToolIcon();
  return sfi.hIcon;
}

HICON CKitUserTool::GetDefaultToolIcon() {
  CKitGlobalData& data = g_KitGlobalData;
  // A failed load leaves the cache null, so the next call tries again.
  if (data.iconUserTool == nullptr)
    data.iconUserTool = (HICON)::LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCE(kIdDefaultToolIcon), IMAGE_ICON,
                                            data.smallIconSize.cx, data.smallIconSize.cy, LR_SHARED);
  return data.iconUserTool;
}

void CKitUserTool::ReleaseIcon() {
  if (m_hIcon != nullptr && m_hIcon != g_KitGlobalData.iconUserTool) ::DestroyIcon(m_hIcon);
  m_hIcon = nullptr;
}

void CKitUserTool::PaintIcon(CDC* pDC, const CRect& rect) {
  if (pDC == nullptr || m_hIcon == nullptr) return;
  CSize size = g_KitGlobalData.smallIconSize;
  // A 20-pixel-wide rectangle and a 16-pixel icon give dx = 2; a rectangle narrower than the icon
  // gives 0, so the icon starts at the left edge and runs past the right one.
  int dx = std::max(0, (rect.Width() - size.cx) / 2);
  int dy = std::max(0, (rect.Height() - size.cy) / 2);
  ::DrawIconEx(pDC->m_hDC, rect.left + dx, rect.top + dy, m_hIcon, size.cx, size.cy, 0, nullptr, DI_NORMAL);
}

BOOL CKitUserTool::CopyIconAsBitmap() {
  try {
    CSize size = g_KitGlobalData.smallIconSize;
    CWindowDC dcScreen(nullptr);
    CDC dcMem;
    CBitmap bitmap;
    bool bOk = dcMem.CreateCompatibleDC(&dcScreen) && bitmap.CreateCompatibleBitmap(&dcScreen, size.cx, size.cy);
    if (bOk) {
      CBitmap* pOld = dcMem.SelectObject(&bitmap);
      CRect rect(0, 0, size.cx, size.cy);
      dcMem.FillSolidRect(rect, g_KitGlobalData.colorBtnFace);
      PaintIcon(&dcMem, rect);
      // The bitmap has to leave the memory DC before the clipboard can take it.
      dcMem.SelectObject(pOld);
      bOk = ::OpenClipboard(MainWindowHandle()) != FALSE;
      if (bOk) {
        bOk = ::EmptyClipboard() && ::SetClipboardData(CF_BITMAP, bitmap.GetSafeHandle()) != nullptr;
        ::CloseClipboard();
        // The clipboard owns the bitmap now.
        if (bOk) bitmap.Detach();
      }
    }
    if (!bOk) {
      AfxMessageBox(kIdsCantCopyBitmap);
      return FALSE;
    }
    return TRUE;
  } catch (CException* e) {
    e->Delete();
    AfxMessageBox(kIdsInternalError);
    return FALSE;
  }
}
