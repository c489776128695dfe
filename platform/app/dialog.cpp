// CDialog: dialogs from templates, modal and modeless.
#include "platform/app/dialog.h"

#include "platform/app/ddx.h"
#include "platform/app/dlgtemplate.h"
#include "platform/app/winapp.h"
#include "platform/core/module.h"
#include "platform/core/resource.h"
#include "platform/gdi/afxgdi.h"
#include "platform/win/modalowner.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CDialog, CWnd)

namespace {

// A dialog standing as a control inside another dialog (a panel on a property page): the outer
// dialog's manager takes the panel's controls as its own, so Tab runs through them, and Esc and
// Enter are the outer dialog's Cancel and OK. The panel's own manager would take Esc as the
// panel's Cancel and the key would do nothing the user can see.
bool IsPanelOfAnotherDialog(HWND h) {
  if (!(::GetWindowLongA(h, GWL_STYLE) & WS_CHILD) || !(::GetWindowLongA(h, GWL_EXSTYLE) & WS_EX_CONTROLPARENT))
    return false;
  for (HWND p = ::GetParent(h); p; p = ::GetParent(p)) {
    char cls[16] = {};
    if (::GetClassNameA(p, cls, (int)sizeof cls) > 0 && std::strcmp(cls, WC_DIALOG) == 0) return true;
    if (!(::GetWindowLongA(p, GWL_STYLE) & WS_CHILD)) break;
  }
  return false;
}

}  // namespace

BEGIN_MESSAGE_MAP(CDialog, CWnd)
  ON_COMMAND(IDOK, &CDialog::OnOK)
  ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
  ON_MESSAGE(WM_INITDIALOG, &CDialog::HandleInitDialog)
  ON_MESSAGE(WM_SETFONT, &CDialog::HandleSetFont)
END_MESSAGE_MAP()

CDialog::CDialog() = default;

CDialog::CDialog(LPCSTR lpszTemplateName, CWnd* pParentWnd)
    : m_lpszTemplateName(lpszTemplateName), m_pParentWnd(pParentWnd) {
  if (IS_INTRESOURCE(lpszTemplateName)) m_nIDHelp = (UINT)(UINT_PTR)lpszTemplateName;
}

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_lpszTemplateName(MAKEINTRESOURCE(nIDTemplate)), m_nIDHelp(nIDTemplate), m_pParentWnd(pParentWnd) {}

CDialog::~CDialog() {
  if (m_hWnd && ::IsWindow(m_hWnd)) DestroyWindow();
}

// ---- Creation ---------------------------------------------------------------------------------

BOOL CDialog::CreateDlgIndirect(LPCDLGTEMPLATE lpTemplate, CWnd* pParentWnd, HINSTANCE hInst,
                                size_t cbTemplate) {
  if (!lpTemplate || m_hWnd) return FALSE;
  m_bInitDialogRan = FALSE;
  HWND hParent = pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr;
  AfxHookWindowCreate(this);
  HWND h = AfxCreateDialogIndirect(hInst, lpTemplate, cbTemplate, hParent, nullptr, 0, m_bModal != FALSE);
  AfxUnhookWindowCreate();
  if (!h) {
    // A dialog destroyed during its creation leaves the object detached.
    if (m_hWnd && !::IsWindow(m_hWnd)) m_hWnd = nullptr;
    return FALSE;
  }
  return m_hWnd == h;
}

BOOL CDialog::Create(LPCSTR lpszTemplateName, CWnd* pParentWnd) {
  m_lpszTemplateName = lpszTemplateName;
  if (IS_INTRESOURCE(lpszTemplateName) && !m_nIDHelp) m_nIDHelp = (UINT)(UINT_PTR)lpszTemplateName;
  if (pParentWnd) m_pParentWnd = pParentWnd;
  HINSTANCE hInst = AfxGetResourceHandle();
  size_t cb = 0;
  LPCDLGTEMPLATE t = AfxLoadDialogTemplate(hInst, lpszTemplateName, &cb);
  if (!t) return FALSE;
  CWnd* parent = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
  return CreateDlgIndirect(t, parent, hInst, cb);
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) {
  return Create(MAKEINTRESOURCE(nIDTemplate), pParentWnd);
}

BOOL CDialog::CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd, void* lpDialogInit) {
  m_lpDialogInit = lpDialogInit;
  if (pParentWnd) m_pParentWnd = pParentWnd;
  CWnd* parent = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
  return CreateDlgIndirect(lpDialogTemplate, parent, AfxGetResourceHandle());
}

BOOL CDialog::CreateIndirect(HGLOBAL hDialogTemplate, CWnd* pParentWnd) {
  LPCDLGTEMPLATE t = (LPCDLGTEMPLATE)LockResource(hDialogTemplate);
  return t ? CreateIndirect(t, pParentWnd) : FALSE;
}

BOOL CDialog::InitModalIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd, void* lpDialogInit) {
  if (!lpDialogTemplate) return FALSE;
  m_lpDialogTemplate = lpDialogTemplate;
  m_lpszTemplateName = nullptr;
  m_hDialogTemplate = nullptr;
  m_lpDialogInit = lpDialogInit;
  if (pParentWnd) m_pParentWnd = pParentWnd;
  return TRUE;
}

BOOL CDialog::InitModalIndirect(HGLOBAL hDialogTemplate, CWnd* pParentWnd) {
  if (!hDialogTemplate) return FALSE;
  m_hDialogTemplate = hDialogTemplate;
  m_lpDialogTemplate = nullptr;
  m_lpszTemplateName = nullptr;
  if (pParentWnd) m_pParentWnd = pParentWnd;
  return TRUE;
}

// ---- Modal run ----------------------------------------------------------------------------------

HWND CDialog::PreModal() {
  HWND h = m_pParentWnd ? m_pParentWnd->GetSafeHwnd() : nullptr;
  if (!h) {
    CWnd* main = AfxGetMainWnd();
    h = main ? main->GetSafeHwnd() : nullptr;
  }
  HWND top = h ? ::GetAncestor(h, GA_ROOT) : nullptr;
  if (!top) top = h;
  m_hWndTop = top;
  // A dialog opened from inside another modal dialog belongs to that dialog.
  if (top) {
    HWND popup = ::GetLastActivePopup(top);
    if (popup && ::IsWindowVisible(popup)) top = popup;
  }
  return AfxGetModalOwner(top);
}

void CDialog::PostModal() { m_hWndTop = nullptr; }

BOOL CDialog::PreTranslateForLoop(HWND hDlg, MSG* pMsg, void* pContext) {
  (void)pContext;
  return CWnd::WalkPreTranslateModal(hDlg, pMsg);
}

void CDialog::IdleForLoop(HWND hDlg, void* pContext) {
  CDialog* self = (CDialog*)pContext;
  DWORD style = (DWORD)::GetWindowLongA(hDlg, GWL_STYLE);
  HWND owner = ::GetWindow(hDlg, GW_OWNER);
  if (!(style & DS_NOIDLEMSG) && owner) ::SendMessageA(owner, WM_ENTERIDLE, MSGF_DIALOGBOX, (LPARAM)hDlg);
  if (self->m_hWnd == hDlg) ::SendMessageA(hDlg, WM_KICKIDLE, MSGF_DIALOGBOX, 0);
}

INT_PTR CDialog::DoModal() {
  HINSTANCE hInst = AfxGetResourceHandle();
  LPCDLGTEMPLATE t = m_lpDialogTemplate;
  size_t cb = 0;
  if (m_lpszTemplateName) {
    t = AfxLoadDialogTemplate(hInst, m_lpszTemplateName, &cb);
  } else if (m_hDialogTemplate) {
    t = (LPCDLGTEMPLATE)LockResource(m_hDialogTemplate);
  }
  if (!t || m_hWnd) return -1;

  HWND hOwner = PreModal();
  CWnd* parent = m_pParentWnd && m_pParentWnd->GetSafeHwnd() ? m_pParentWnd
                 : hOwner                                   ? CWnd::FromHandle(hOwner)
                                                            : nullptr;
  // A parent that a modal window holds disabled gives the dialog to that window: the dialog
  // stays above the window whose input it takes.
  if (parent && hOwner && ::GetAncestor(parent->m_hWnd, GA_ROOT) != hOwner &&
      !::IsWindowEnabled(::GetAncestor(parent->m_hWnd, GA_ROOT)))
    parent = CWnd::FromHandle(hOwner);
  m_bModal = TRUE;
  m_nModalResult = -1;
  INT_PTR result = -1;
  if (CreateDlgIndirect(t, parent, hInst, cb)) {
    result = AfxRunDialogModalLoop(m_hWnd, hOwner, &CDialog::PreTranslateForLoop, &CDialog::IdleForLoop, this);
  }
  m_bModal = FALSE;
  if (m_hWnd && ::IsWindow(m_hWnd)) DestroyWindow();
  PostModal();
  if (hOwner && ::IsWindow(hOwner) && ::IsWindowEnabled(hOwner) && !::GetActiveWindow()) ::SetActiveWindow(hOwner);
  m_nModalResult = (int)result;
  return result;
}

void CDialog::EndDialog(int nResult) {
  m_nModalResult = nResult;
  if (m_nFlags & WF_CONTINUEMODAL) EndModalLoop(nResult);
  if (m_hWnd) ::EndDialog(m_hWnd, nResult);
}

void CDialog::OnOK() {
  if (!UpdateData(TRUE)) return;  // the failing control has the focus; stay open
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

// ---- Initialisation -------------------------------------------------------------------------------

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM) {
  m_bInitDialogRan = TRUE;
  PreInitDialog();
  RECT before{};
  ::GetWindowRect(m_hWnd, &before);
  BOOL result = OnInitDialog();
  if (m_hWnd && ::IsWindow(m_hWnd)) {
    // Modal dialogs and DS_CENTER dialogs appear centred over their owner, unless the
    // initialisation placed the dialog itself.
    DWORD style = GetStyle();
    RECT after{};
    ::GetWindowRect(m_hWnd, &after);
    bool moved = after.left != before.left || after.top != before.top;
    if (!(style & WS_CHILD) && !(style & WS_VISIBLE) && !moved && (m_bModal || (style & DS_CENTER))) CenterWindow();
  }
  return result;
}

BOOL CDialog::OnInitDialog() {
  // The combo and list boxes get their strings from the dialog initialisation data first.
  BOOL filled = m_lpDialogInit ? ExecuteDlgInit(m_lpDialogInit) : ExecuteDlgInit(m_lpszTemplateName);
  if (!filled) {
    EndDialog(-1);
    return FALSE;
  }
  // Then the members go into the controls. A value refused here has been reported and its
  // control focused; the dialog stays open so the user can correct it.
  UpdateData(FALSE);
  return TRUE;
}

LRESULT CDialog::HandleSetFont(WPARAM wParam, LPARAM) {
  OnSetFont(CFont::FromHandle((HFONT)wParam));
  return Default();
}

// The dialog initialisation data of the resource with the dialog's name (none: nothing to do).
BOOL CWnd::ExecuteDlgInit(LPCSTR lpszResourceName) {
  if (!lpszResourceName) return TRUE;
  HINSTANCE hInst = AfxGetResourceHandle();
  HRSRC res = FindResourceA((HMODULE)hInst, lpszResourceName, RT_DLGINIT);
  if (!res) return TRUE;
  HGLOBAL g = LoadResource((HMODULE)hInst, res);
  const void* data = g ? LockResource(g) : nullptr;
  if (!data) return FALSE;
  return AfxExecuteDlgInitData(m_hWnd, data, SizeofResource((HMODULE)hInst, res));
}

BOOL CWnd::ExecuteDlgInit(LPVOID lpResource) { return AfxExecuteDlgInitData(m_hWnd, lpResource, 0); }

// ---- Keyboard and commands ---------------------------------------------------------------------------

BOOL CDialog::PreTranslateMessage(MSG* pMsg) {
  if (!m_hWnd || !pMsg) return FALSE;
  if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST) return FALSE;
  if (pMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, pMsg->hwnd)) return FALSE;
  if (IsPanelOfAnotherDialog(m_hWnd)) return FALSE;
  if (!::IsDialogMessageA(m_hWnd, pMsg)) return FALSE;
  if (::IsWindow(m_hWnd)) AfxDlgTrackDefaultButton(m_hWnd);
  return TRUE;
}

BOOL CDialog::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  // Commands nobody in the dialog handles get a last chance at the application.
  if ((nCode != (int)CN_COMMAND && nCode != (int)CN_UPDATE_COMMAND_UI) || nID == 0 || nID >= 0xF000) return FALSE;
  CWinApp* app = AfxGetThread();
  if (app && app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  return FALSE;
}

// ---- Helpers -------------------------------------------------------------------------------------------

void CDialog::MapDialogRect(LPRECT lpRect) const { ::MapDialogRect(m_hWnd, lpRect); }

void CDialog::NextDlgCtrl() const { ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, 0, 0); }

void CDialog::PrevDlgCtrl() const { ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, 1, 0); }

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl) {
  if (pWndCtrl && pWndCtrl->GetSafeHwnd())
    ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, (WPARAM)pWndCtrl->GetSafeHwnd(), 1);
}

void CDialog::SetDefID(UINT nID) { ::SendMessageA(m_hWnd, DM_SETDEFID, nID, 0); }

DWORD CDialog::GetDefID() const { return (DWORD)::SendMessageA(m_hWnd, DM_GETDEFID, 0, 0); }
