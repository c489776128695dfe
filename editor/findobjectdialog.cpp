/*
 * Edits the shared find pattern in a child window of the dialog. OnInitDialog attaches the pattern
 * engine to a fresh window and OnDestroy detaches it, because the pattern lives on between
 * openings. PreTranslateMessage takes keyboard messages before the dialog manager sees them and
 * passes them to the pattern, while commands arrive through the message map; both routes act on
 * the engine that m_wndPattern holds.
 */
#include "editor/findobjectdialog.h"

#include "engine/dialogpelmora.h"
#include "engine/findpattern.h"
#include "engine/inserttables.h"
#include "platform/app/ddx.h"
#include "resources/resource.h"

class CPelmora;

namespace {

// The palette objects of the Ctrl keys.
UINT PaletteCommandOfKey(UINT nKey, BOOL bShift) {
  // The cases are virtual-key codes, so letters are upper case whatever the Shift state, and Shift
  // matters only for VK_OEM_4. Zero means that the key has no palette object, and the caller goes
  // on with its other checks.
  switch (nKey) {
    case '1': return 36105;
    case '6': return 36410;
    case '9': return 36101;
    case 'D': return 36214;
    case 'K': return 36215;
    case 'R': return 36011;
    case 'U': return 36213;
    case VK_OEM_MINUS: return 36001;
    case VK_OEM_4: return bShift ? 36103 : 36102;
    default: return 0;
  }
}

}  // namespace

BEGIN_MESSAGE_MAP(CFindObjectDialog, CDialog)
  ON_WM_DESTROY()
  ON_COMMAND(ID_DELETE, &CFindObjectDialog::OnDeleteObject)
  ON_COMMAND_RANGE(36000, 36999, &CFindObjectDialog::OnPaletteObject)
  ON_COMMAND_RANGE(40000, 49999, &CFindObjectDialog::OnConstruction)
  ON_UPDATE_COMMAND_UI_RANGE(40000, 49999, &CFindObjectDialog::OnUpdateConstruction)
END_MESSAGE_MAP()

CFindObjectDialog::CFindObjectDialog(CWnd* pParent) : CDialog(IDD_FIND_OBJECT, pParent) {}

CFindObjectDialog::~CFindObjectDialog() {
  if (m_wndPattern.GetSafeHwnd() != nullptr) m_wndPattern.DestroyWindow();
}

void CFindObjectDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_ENGINE_FRAME, m_wndFrame);
  DDX_Radio(pDX, IDC_FIND_FORWARD, m_nDirection);
}

BOOL CFindObjectDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  CRect rc;
  m_wndFrame.GetWindowRect(&rc);
  ScreenToClient(&rc);
  rc.DeflateRect(3, 3);
  CDialogPelmora* pPattern = &g_FindPattern;
  m_wndPattern.SetEngine(pPattern);
  if (m_wndPattern.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_TABSTOP, rc, this, IDC_ENGINE_WINDOW)) {
    CRect rcClient;
    m_wndPattern.GetClientRect(&rcClient);
    // Every opening has a window of its own: the pattern paints into and takes keys from the
    // window of the dialog that is open now.
    const BOOL bFirst = pPattern->GetView().GetClientRect().IsRectEmpty();
    pPattern->GetView().SetOwner(&m_wndPattern);
    pPattern->GetView().SetClientRect(CRect(0, 0, rcClient.Width(), rcClient.Height()));
    // The first document is made after the owner and client rectangle are set. Later openings skip
    // this and so keep the pattern entered before; bFirst has to be read before SetClientRect
    // fills the rectangle it tests.
    if (bFirst) pPattern->InitNewDocument();
    pPattern->RecalcLayout();
  }
  m_wndPattern.SetFocus();
  pPattern->UpdateCaret();
  // FALSE tells the dialog manager that the focus was set here, so it does not move it to the
  // first control.
  return FALSE;
}

void CFindObjectDialog::OnDestroy() {
  // The pattern outlives its window: it must not paint into a window that is gone.
  if (g_FindPattern.GetView().GetOwner() == &m_wndPattern) g_FindPattern.GetView().SetOwner(nullptr);
  CDialog::OnDestroy();
}

BOOL CFindObjectDialog::PreTranslateMessage(MSG* pMsg) {
  CPelmora* pPattern = m_wndPattern.GetEngine();
  // The range covers key down, key up and character messages, which carry the key or character in
  // wParam. Messages that arrive while another control has the focus, and Tab, take the dialog's
  // normal path.
  if (pPattern == nullptr || pMsg->message < WM_KEYDOWN || pMsg->message > WM_UNICHAR ||
      m_wndPattern.GetSafeHwnd() == nullptr || ::GetFocus() != m_wndPattern.m_hWnd || pMsg->wParam == VK_TAB)
    return CDialog::PreTranslateMessage(pMsg);

  const UINT nKey = (UINT)pMsg->wParam;
  // These shortcuts return TRUE without calling TranslateMessage, so Ctrl+C and the like leave no
  // control character behind for the pattern.
  if (pMsg->message == WM_KEYDOWN && GetKeyState(VK_CONTROL) < 0) {
    switch (nKey) {
      case 'C': pPattern->CopyToClipboard(); return TRUE;
      case 'V': pPattern->PasteFromClipboard(); return TRUE;
      case 'X': pPattern->CutToClipboard(); return TRUE;
      case 'Y': pPattern->RedoNextGroup(); return TRUE;
      case 'Z': pPattern->UndoLastGroup(); return TRUE;
      default:
        if (UINT nCommand = PaletteCommandOfKey(nKey, GetKeyState(VK_SHIFT) < 0)) {
          OnInsertPaletteObject(pPattern, nCommand);
          return TRUE;
        }
        break;
    }
  }
  if (nKey == VK_PRIOR || nKey == VK_NEXT) return TRUE;

  const BOOL bObjectSelected = pPattern->GetSelection().GetSelected() != nullptr;
  const BOOL bDialogKey = (nKey == VK_RETURN || nKey == VK_ESCAPE) && !bObjectSelected;
  // Enter and Esc close the dialog when no object of the pattern is selected.
  if (bDialogKey) return CDialog::PreTranslateMessage(pMsg);
  // Every other key reaches the pattern exactly once; a key press still makes its character.
  m_wndPattern.SendMessage(pMsg->message, pMsg->wParam, pMsg->lParam);
  // The key was sent directly, so the message loop must not dispatch it again. TranslateMessage
  // posts the WM_CHAR, which comes back through this method as a message of its own.
  if (pMsg->message == WM_KEYDOWN) ::TranslateMessage(pMsg);
  return TRUE;
}

void CFindObjectDialog::OnDeleteObject() {
  if (CPelmora* pPattern = m_wndPattern.GetEngine()) pPattern->DeleteSelection();
}

void CFindObjectDialog::OnPaletteObject(UINT nID) {
  if (CPelmora* pPattern = m_wndPattern.GetEngine()) OnInsertPaletteObject(pPattern, nID);
}

void CFindObjectDialog::OnConstruction(UINT nID) {
  if (CPelmora* pPattern = m_wndPattern.GetEngine()) OnConstructionCommand(pPattern, nID);
}

void CFindObjectDialog::OnUpdateConstruction(CCmdUI* pCmdUI) {
  // Starts disabled, so the command stays grey when there is no engine to decide.
  pCmdUI->Enable(FALSE);
  if (CPelmora* pPattern = m_wndPattern.GetEngine()) OnUpdateConstructionCommand(pPattern, pCmdUI);
}
