// Property sheets and pages.
#include "platform/app/propsheet.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/core/module.h"
#include "platform/core/resource.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/sysmetrics.h"
#include "platform/gdi/text.h"
#include "platform/win/modalowner.h"

namespace {

// Tab control messages and notifications (the tab control's own header lives with the
// controls; the sheet only needs these numbers).
constexpr UINT kTcmGetItemCount = 0x1304, kTcmGetItem = 0x1305, kTcmSetItem = 0x1306, kTcmInsertItem = 0x1307,
               kTcmDeleteItem = 0x1308, kTcmDeleteAllItems = 0x1309, kTcmGetItemRect = 0x130A,
               kTcmGetCurSel = 0x130B, kTcmSetCurSel = 0x130C, kTcmHitTest = 0x130D, kTcmAdjustRect = 0x1328;
constexpr UINT kTcifText = 0x0001, kTcifParam = 0x0008;
// Notification codes count down from zero as unsigned values, which is the type of NMHDR::code, so
// OnNotify can compare them directly.
constexpr UINT kTcnSelChange = (0U - 551U), kTcnSelChanging = (0U - 552U);
constexpr UINT kSheetBmSetStyle = 0x00F4;

struct TabItem {  // the layout of the tab control's item record
  UINT mask;
  DWORD dwState;
  DWORD dwStateMask;
  LPSTR pszText;
  int cchTextMax;
  int iImage;
  LPARAM lParam;
};
struct TabHitTest {
  POINT pt;
  UINT flags;
};

const char kFallbackTabClass[] = "TaverixSheetTabs";

// ---- The sheet's own tab row (used when the program has no tab control) ------------------------
struct TabRow {
  // texts and params run in parallel: entry i of both describes tab i, so an insert, erase or
  // clear has to touch the two together.
  std::vector<std::string> texts;
  std::vector<LPARAM> params;
  // Index of the selected tab, or -1 when none is selected. Inserts and deletes shift it so that
  // it keeps naming the same tab.
  int cur = -1;
  // Borrowed from whoever sent WM_SETFONT and not deleted here. Null leaves the DC's own font in
  // use.
  HFONT font = nullptr;
};

// Measures the text height in the row's font and adds 8 pixels, so a 13 pixel font gives a 21
// pixel header. Tab rectangles, painting and kTcmAdjustRect take the height from here, which keeps
// them in agreement.
int TabHeaderHeight(HWND h, TabRow* t) {
  HDC dc = GetDC(h);
  HGDIOBJ old = t->font ? SelectObject(dc, t->font) : nullptr;
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  if (old) SelectObject(dc, old);
  ReleaseDC(h, dc);
  return (int)tm.tmHeight + 8;
}

// Adds up tab widths from the left until it reaches tab i; each tab is its text width plus 12,
// starting at x = 2. With texts 30 and 40 pixels wide, tab 0 spans 2 to 44 and tab 1 spans 44 to
// 96. An index past the last tab gives an empty rectangle.
RECT TabRect(HWND h, TabRow* t, int i) {
  HDC dc = GetDC(h);
  HGDIOBJ old = t->font ? SelectObject(dc, t->font) : nullptr;
  int x = 2;
  RECT r{0, 0, 0, 0};
  int height = TabHeaderHeight(h, t);
  for (int k = 0; k <= i && k < (int)t->texts.size(); k++) {
    SIZE sz{0, 0};
    GetTextExtentPoint32A(dc, t->texts[(size_t)k].c_str(), (int)t->texts[(size_t)k].size(), &sz);
    int w = sz.cx + 12;
    if (k == i) r = RECT{x, 2, x + w, height};
    x += w;
  }
  if (old) SelectObject(dc, old);
  ReleaseDC(h, dc);
  return r;
}

// Sends WM_NOTIFY synchronously, so the parent has finished reacting when this returns. Pass a
// result pointer when the answer matters, as it does for kTcnSelChanging.
void NotifyParent(HWND h, UINT code, LRESULT* result) {
  NMHDR nm{h, (UINT_PTR)GetDlgCtrlID(h), code};
  LRESULT r = SendMessageA(GetParent(h), WM_NOTIFY, (WPARAM)nm.idFrom, (LPARAM)&nm);
  if (result) *result = r;
}

// A selection the user asks for: the parent may refuse it (TCN_SELCHANGING answered nonzero)
// or destroy the row while asked; otherwise tab i becomes current and the parent is told.
void SelectByUser(HWND h, TabRow* t, int i) {
  LRESULT refuse = 0;
  NotifyParent(h, kTcnSelChanging, &refuse);
  // The window test must come before t is used again: WM_NCDESTROY deletes the TabRow, so t
  // dangles once the parent has destroyed the row.
  if (refuse || !IsWindow(h)) return;
  t->cur = i;
  InvalidateRect(h, nullptr, TRUE);
  // Kept as the last step because this handler too may destroy the row; neither this function nor
  // its callers use t afterwards.
  NotifyParent(h, kTcnSelChange, nullptr);
}

// Answers the subset of tab control messages that the sheet sends, with the same numbers and
// record layout, so CPropertySheet need not know which class it got. The state is a TabRow held in
// GWLP_USERDATA from WM_NCCREATE to WM_NCDESTROY. Messages that change the row invalidate the
// whole window, and WM_PAINT redraws it from the TabRow.
LRESULT CALLBACK TabRowProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  TabRow* t = (TabRow*)GetWindowLongPtrA(h, GWLP_USERDATA);
  switch (msg) {
    case WM_NCCREATE:
      SetWindowLongPtrA(h, GWLP_USERDATA, (LONG_PTR) new TabRow);
      return DefWindowProcA(h, msg, wp, lp);
    case WM_NCDESTROY:
      // After this the user data is zeroed, so a message arriving later finds no row and goes to
      // the default handler at the null test below.
      delete t;
      SetWindowLongPtrA(h, GWLP_USERDATA, 0);
      return DefWindowProcA(h, msg, wp, lp);
    default:
      break;
  }
  // Some messages, such as WM_GETMINMAXINFO, can arrive before WM_NCCREATE has stored the row.
  if (!t) return DefWindowProcA(h, msg, wp, lp);
  switch (msg) {
    case WM_SETFONT:
      t->font = (HFONT)wp;
      if (lp) InvalidateRect(h, nullptr, TRUE);
      return 0;
    case WM_GETFONT:
      return (LRESULT)t->font;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS;
    case kTcmGetItemCount:
      return (LRESULT)t->texts.size();
    case kTcmInsertItem: {
      const TabItem* it = (const TabItem*)lp;
      // An index beyond the end appends and a negative one inserts at the front, so the insert
      // position is valid whatever the caller passes.
      int i = std::clamp((int)wp, 0, (int)t->texts.size());
      t->texts.insert(t->texts.begin() + i, (it && (it->mask & kTcifText) && it->pszText) ? it->pszText : "");
      t->params.insert(t->params.begin() + i, (it && (it->mask & kTcifParam)) ? it->lParam : 0);
      // A tab inserted at or before the current one pushes it right: with cur = 2 and an insert at
      // 1, cur becomes 3. The next line selects tab 0 when nothing was selected, so the first tab
      // inserted into an empty row becomes current.
      if (t->cur >= i) t->cur++;
      if (t->cur < 0) t->cur = 0;
      InvalidateRect(h, nullptr, TRUE);
      return i;
    }
    case kTcmSetItem:
    case kTcmGetItem: {
      int i = (int)wp;
      TabItem* it = (TabItem*)lp;
      if (!it || i < 0 || i >= (int)t->texts.size()) return FALSE;
      if (msg == kTcmSetItem) {
        if ((it->mask & kTcifText) && it->pszText) t->texts[(size_t)i] = it->pszText;
        if (it->mask & kTcifParam) t->params[(size_t)i] = it->lParam;
        InvalidateRect(h, nullptr, TRUE);
      } else {
        if ((it->mask & kTcifText) && it->pszText && it->cchTextMax > 0) {
          // Copies at most cchTextMax - 1 characters and ends the buffer by hand, since strncpy
          // writes no terminator when it truncates. With cchTextMax = 4, "General" comes back as
          // "Gen".
          strncpy(it->pszText, t->texts[(size_t)i].c_str(), (size_t)it->cchTextMax - 1);
          it->pszText[it->cchTextMax - 1] = 0;
        }
        if (it->mask & kTcifParam) it->lParam = t->params[(size_t)i];
      }
      return TRUE;
    }
    case kTcmDeleteItem: {
      int i = (int)wp;
      if (i < 0 || i >= (int)t->texts.size()) return FALSE;
      t->texts.erase(t->texts.begin() + i);
      t->params.erase(t->params.begin() + i);
      // Deleting the current tab leaves no selection, and the owner has to choose a new one;
      // RemovePage does so with kTcmSetCurSel. Deleting a tab to its left moves cur down by one.
      if (t->cur == i) t->cur = -1;
      else if (t->cur > i) t->cur--;
      InvalidateRect(h, nullptr, TRUE);
      return TRUE;
    }
    case kTcmDeleteAllItems:
      t->texts.clear();
      t->params.clear();
      t->cur = -1;
      InvalidateRect(h, nullptr, TRUE);
      return TRUE;
    case kTcmGetCurSel:
      return t->cur;
    // Selects without notifying the parent, so the sheet can bring the row into line with its
    // current page without setting off another page change. Returns the previous index; an index
    // out of range returns -1 and leaves the selection as it was.
    case kTcmSetCurSel: {
      int prev = t->cur;
      int i = (int)wp;
      if (i < 0 || i >= (int)t->texts.size()) return -1;
      t->cur = i;
      InvalidateRect(h, nullptr, TRUE);
      return prev;
    }
    case kTcmGetItemRect: {
      int i = (int)wp;
      if (!lp || i < 0 || i >= (int)t->texts.size()) return FALSE;
      *(RECT*)lp = TabRect(h, t, i);
      return TRUE;
    }
    // Tests the tabs from left to right against the rectangles used for painting, so what is drawn
    // is what can be clicked.
    case kTcmHitTest: {
      TabHitTest* ht = (TabHitTest*)lp;
      if (!ht) return -1;
      for (int i = 0; i < (int)t->texts.size(); i++) {
        RECT r = TabRect(h, t, i);
        if (PtInRect(&r, ht->pt)) {
          ht->flags = 6;  // on the item
          return i;
        }
      }
      ht->flags = 1;  // nowhere
      return -1;
    }
    // Converts between the row's window rectangle and the page area inside it: a 4 pixel border,
    // plus the header at the top. The two directions are exact inverses. With a 21 pixel header, a
    // 200 by 100 page area needs a 208 by 129 window.
    case kTcmAdjustRect: {
      RECT* r = (RECT*)lp;
      if (!r) return 0;
      int head = TabHeaderHeight(h, t);
      if (wp) {  // display rectangle -> window rectangle
        r->left -= 4;
        r->right += 4;
        r->top -= head + 4;
        r->bottom += 4;
      } else {
        r->left += 4;
        r->right -= 4;
        r->top += head + 4;
        r->bottom -= 4;
      }
      return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {  // a quick second click on a tab is a click too
      // The casts to short keep the sign of coordinates, which can be negative while the mouse is
      // captured. Clicking the current tab again sends no notification.
      TabHitTest ht{{(short)LOWORD(lp), (short)HIWORD(lp)}, 0};
      int i = (int)SendMessageA(h, kTcmHitTest, 0, (LPARAM)&ht);
      if (i < 0 || i == t->cur) return 0;
      SelectByUser(h, t, i);
      return 0;
    }
    case WM_KEYDOWN: {
      int n = (int)t->texts.size();
      if (n == 0 || (wp != VK_LEFT && wp != VK_RIGHT)) break;
      // The arrows stop at both ends and do not wrap round. Keys other than left and right go to
      // the default handler.
      int i = t->cur + (wp == VK_RIGHT ? 1 : -1);
      if (i < 0 || i >= n) return 0;
      SelectByUser(h, t, i);
      return 0;
    }
    // Reports the background as erased, because WM_PAINT fills the entire client area itself;
    // erasing first would cause flicker.
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(h, &ps);
      RECT client;
      GetClientRect(h, &client);
      FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
      HGDIOBJ oldFont = t->font ? SelectObject(dc, t->font) : nullptr;
      int head = TabHeaderHeight(h, t);
      // The frame's top line is drawn at y = head, the row where the bottom edges of the tabs also
      // fall, so tabs and body share one line.
      RECT body{client.left, head, client.right, client.bottom};
      FrameRect(dc, &body, GetSysColorBrush(COLOR_BTNSHADOW));
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
      for (int i = 0; i < (int)t->texts.size(); i++) {
        RECT r = TabRect(h, t, i);
        // The current tab is drawn larger: 2 pixels higher and 1 lower. With a 21 pixel header it
        // spans 0 to 22 where the others span 2 to 21. The others get that extra bottom pixel
        // through the edge rectangle, so their lower edge lands on row 21, the body's top line.
        if (i == t->cur) {
          r.top -= 2;
          r.bottom += 1;
        }
        FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
        RECT edge{r.left, r.top, r.right, r.bottom + (i == t->cur ? 0 : 1)};
        FrameRect(dc, &edge, GetSysColorBrush(COLOR_BTNSHADOW));
        if (i == t->cur) {
          // Wipes out the shared line between the tab's side edges, so the current tab appears
          // joined to the page area. It must follow the two FrameRect calls that draw that line.
          RECT open{r.left + 1, r.bottom - 1, r.right - 1, r.bottom + 1};
          FillRect(dc, &open, GetSysColorBrush(COLOR_BTNFACE));
        }
        DrawTextA(dc, t->texts[(size_t)i].c_str(), -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
      }
      if (oldFont) SelectObject(dc, oldFont);
      EndPaint(h, &ps);
      return 0;
    }
    default:
      break;
  }
  return DefWindowProcA(h, msg, wp, lp);
}

// Prefers the system tab control if its class is already registered, and otherwise registers the
// fallback class on first use. The lookup is repeated on later calls, so the class is not
// registered twice and a tab control registered in the meantime is picked up.
LPCSTR TabClassName() {
  WNDCLASSA wc{};
  if (GetClassInfoA(nullptr, "SysTabControl32", &wc)) return "SysTabControl32";
  if (!GetClassInfoA(nullptr, kFallbackTabClass, &wc)) {
    WNDCLASSA n{};
    // With this style a fast second press arrives as WM_LBUTTONDBLCLK, which is why TabRowProc
    // handles it beside WM_LBUTTONDOWN.
    n.style = CS_DBLCLKS;
    n.lpfnWndProc = TabRowProc;
    n.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    n.lpszClassName = kFallbackTabClass;
    RegisterClassA(&n);
  }
  return kFallbackTabClass;
}

// Returns an empty string for id 0 or a string that cannot be loaded. Text is cut to 255
// characters by the buffer.
CString LoadCaption(UINT nID) {
  char buf[256] = {0};
  if (nID && LoadStringA(AfxGetResourceHandle(), nID, buf, sizeof buf) > 0) return CString(buf);
  return CString();
}

}  // namespace

// ==== CPropertyPage ===================================================================================

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)

CPropertyPage::CPropertyPage() { CommonConstruct(nullptr, 0); }

CPropertyPage::CPropertyPage(UINT nIDTemplate, UINT nIDCaption) {
  CommonConstruct(MAKEINTRESOURCE(nIDTemplate), nIDCaption);
}

CPropertyPage::CPropertyPage(LPCSTR lpszTemplateName, UINT nIDCaption) {
  CommonConstruct(lpszTemplateName, nIDCaption);
}

CPropertyPage::~CPropertyPage() = default;

void CPropertyPage::Construct(UINT nIDTemplate, UINT nIDCaption) {
  CommonConstruct(MAKEINTRESOURCE(nIDTemplate), nIDCaption);
}

void CPropertyPage::Construct(LPCSTR lpszTemplateName, UINT nIDCaption) {
  CommonConstruct(lpszTemplateName, nIDCaption);
}

// Resets the page record and fills it from the template and caption; the constructors and
// Construct all end here. The template name is stored as a pointer, so a name given as a string
// must stay valid for as long as the page may load its template.
void CPropertyPage::CommonConstruct(LPCSTR lpszTemplateName, UINT nIDCaption) {
  memset(&m_psp, 0, sizeof m_psp);
  m_psp.dwSize = sizeof m_psp;
  m_psp.dwFlags = PSP_DEFAULT;
  m_psp.hInstance = AfxGetResourceHandle();
  m_psp.pszTemplate = lpszTemplateName;
  m_lpszTemplateName = lpszTemplateName;
  // A template named by number also serves as the help id; a string name leaves m_nIDHelp
  // unchanged.
  if (lpszTemplateName && IS_INTRESOURCE(lpszTemplateName)) m_nIDHelp = (UINT)(UINT_PTR)lpszTemplateName;
  if (nIDCaption) {
    m_strCaption = LoadCaption(nIDCaption);
    // pszTitle points into m_strCaption's buffer, so changing m_strCaption later without setting
    // pszTitle again would leave the title pointing at old text.
    m_psp.pszTitle = m_strCaption;
    m_psp.dwFlags |= PSP_USETITLE;
  }
  m_bFirstSetActive = TRUE;
}

// Returns the in-memory template when PSP_DLGINDIRECT is set, and otherwise loads the named
// resource. In the in-memory case, and when there is no template, *pcb stays 0. Null means the
// page cannot be created.
LPCDLGTEMPLATE CPropertyPage::GetPageTemplate(size_t* pcb) const {
  if (pcb) *pcb = 0;
  if (m_psp.dwFlags & PSP_DLGINDIRECT) return m_psp.pResource;
  if (!m_psp.pszTemplate) return nullptr;
  HINSTANCE hInst = m_psp.hInstance ? m_psp.hInstance : AfxGetResourceHandle();
  return AfxLoadDialogTemplate(hInst, m_psp.pszTemplate, pcb);
}

// Looks for the tab text in order: the title set in m_psp, given as a string id or as text, then
// the caption in the dialog template. With neither, the tab is blank.
CString CPropertyPage::GetPageCaption() const {
  if ((m_psp.dwFlags & PSP_USETITLE) && m_psp.pszTitle) {
    if (IS_INTRESOURCE(m_psp.pszTitle)) return LoadCaption((UINT)(UINT_PTR)m_psp.pszTitle);
    return CString(m_psp.pszTitle);
  }
  size_t cb = 0;
  LPCDLGTEMPLATE t = GetPageTemplate(&cb);
  DialogTemplateInfo info;
  if (t && AfxParseDialogTemplate(t, cb, &info)) return CString(info.caption.c_str());
  return CString();
}

// Called by ShowPage when a page is first needed, so a page that was never shown has no window.
// Calling it again while the window exists changes nothing.
BOOL CPropertyPage::CreatePage(CPropertySheet* pSheet) {
  if (m_hWnd) return TRUE;
  size_t cb = 0;
  LPCDLGTEMPLATE t = GetPageTemplate(&cb);
  if (!t) return FALSE;
  // A new window starts unmodified, and its first activation must not reload the controls; see
  // OnSetActive.
  m_bFirstSetActive = TRUE;
  m_bChanged = FALSE;
  m_pParentWnd = pSheet;
  // A page is a control-parent child of the sheet, whatever frame its template asks for.
  AfxSetNextDialogStyle(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_VISIBLE | WS_DISABLED |
                            DS_MODALFRAME | DS_CENTER | DS_CENTERMOUSE | DS_SETFOREGROUND | DS_ABSALIGN,
                        WS_CHILD | DS_CONTROL | DS_3DLOOK);
  HINSTANCE hInst = m_psp.hInstance ? m_psp.hInstance : AfxGetResourceHandle();
  BOOL ok = CreateDlgIndirect(t, pSheet, hInst, cb);
  // Clears the style override whether or not creation worked, so that it cannot affect a dialog
  // created later.
  AfxSetNextDialogStyle(0, 0);
  return ok;
}

// Asks the window's real parent first and falls back to the stored parent pointer, which also
// works while the page has no window.
CPropertySheet* CPropertyPage::GetSheet() const {
  HWND parent = m_hWnd ? ::GetParent(m_hWnd) : nullptr;
  CWnd* w = parent ? CWnd::FromHandlePermanent(parent) : nullptr;
  if (w && w->IsKindOf(RUNTIME_CLASS(CPropertySheet))) return (CPropertySheet*)w;
  if (m_pParentWnd && m_pParentWnd->IsKindOf(RUNTIME_CLASS(CPropertySheet))) return (CPropertySheet*)m_pParentWnd;
  return nullptr;
}

// Reports to the sheet by message, using the page's window handle as its identity; the sheet then
// sets m_bChanged and updates the Apply button. Without a window the call has no effect.
void CPropertyPage::SetModified(BOOL bChanged) {
  if (!m_hWnd) return;
  HWND sheet = ::GetParent(m_hWnd);
  if (!sheet) return;
  ::SendMessageA(sheet, bChanged ? PSM_CHANGED : PSM_UNCHANGED, (WPARAM)m_hWnd, 0);
}

LRESULT CPropertyPage::QuerySiblings(WPARAM wParam, LPARAM lParam) {
  HWND sheet = m_hWnd ? ::GetParent(m_hWnd) : nullptr;
  return sheet ? ::SendMessageA(sheet, PSM_QUERYSIBLINGS, wParam, lParam) : 0;
}

void CPropertyPage::CancelToClose() {
  HWND sheet = m_hWnd ? ::GetParent(m_hWnd) : nullptr;
  if (sheet) ::SendMessageA(sheet, PSM_CANCELTOCLOSE, 0, 0);
}

// The first activation after CreatePage skips the transfer; later ones refresh the controls from
// the page's members, which may have changed while another page was showing. Returning FALSE makes
// ShowPage refuse the page.
BOOL CPropertyPage::OnSetActive() {
  if (m_bFirstSetActive)
    m_bFirstSetActive = FALSE;
  else
    UpdateData(FALSE);
  return TRUE;
}

// Moves the control contents into the members. A failed validation returns FALSE, which reaches
// the sheet as a refusal to leave the page and so also stops OK and Apply.
BOOL CPropertyPage::OnKillActive() { return UpdateData(TRUE); }

// Runs OnOK, so a page that saves its data in an OnOK override has it called on Apply as well as
// on OK.
BOOL CPropertyPage::OnApply() {
  OnOK();
  return TRUE;
}

void CPropertyPage::OnReset() { OnCancel(); }

BOOL CPropertyPage::OnQueryCancel() { return TRUE; }

// The sheet's buttons decide for its pages: a page's own OK and Cancel do not end anything.
void CPropertyPage::OnOK() {}

void CPropertyPage::OnCancel() {}

// Turns the sheet's PSN_ notifications into calls of the page's On... methods and their answers
// into the values the sheet expects. Notifications from other windows, such as the page's own
// controls, and codes not listed go to CDialog.
BOOL CPropertyPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  NMHDR* nm = (NMHDR*)lParam;
  if (nm && m_hWnd && nm->hwndFrom == ::GetParent(m_hWnd)) {
    LRESULT r = 0;
    bool handled = true;
    switch (nm->code) {
      // The polarity differs by code: a refusal is -1 here, but TRUE for PSN_KILLACTIVE,
      // PSN_QUERYCANCEL and PSN_WIZFINISH, although the method returned FALSE. ShowPage compares
      // against -1, while LeaveCurrentPage and DoCancel test for nonzero.
      case PSN_SETACTIVE: r = OnSetActive() ? 0 : -1; break;
      case PSN_KILLACTIVE: r = OnKillActive() ? FALSE : TRUE; break;
      case PSN_APPLY: r = OnApply() ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE; break;
      case PSN_RESET: OnReset(); break;
      case PSN_QUERYCANCEL: r = OnQueryCancel() ? FALSE : TRUE; break;
      case PSN_WIZNEXT: r = OnWizardNext(); break;
      case PSN_WIZBACK: r = OnWizardBack(); break;
      case PSN_WIZFINISH: r = OnWizardFinish() ? FALSE : TRUE; break;
      case PSN_HELP: break;
      default: handled = false; break;
    }
    if (handled) {
      if (pResult) *pResult = r;
      // A dialog hands back a WM_NOTIFY result through DWLP_MSGRESULT, and NotifyPage reads it
      // there. The handle is tested again because the handler may have destroyed the page.
      if (m_hWnd) ::SetWindowLongPtrA(m_hWnd, DWLP_MSGRESULT, r);
      return TRUE;
    }
  }
  return CDialog::OnNotify(wParam, lParam, pResult);
}

BOOL CPropertyPage::PreTranslateMessage(MSG* pMsg) {
  // The keyboard interface is the sheet's (its default button, its tab order).
  (void)pMsg;
  return FALSE;
}

// ==== CPropertySheet ==================================================================================

IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)

BEGIN_MESSAGE_MAP(CPropertySheet, CWnd)
  ON_MESSAGE(WM_INITDIALOG, &CPropertySheet::HandleInitDialog)
  ON_MESSAGE(PSM_SETCURSEL, &CPropertySheet::OnPsmSetCurSel)
  ON_MESSAGE(PSM_CHANGED, &CPropertySheet::OnPsmChanged)
  ON_MESSAGE(PSM_UNCHANGED, &CPropertySheet::OnPsmUnchanged)
  ON_MESSAGE(PSM_APPLY, &CPropertySheet::OnPsmApply)
  ON_MESSAGE(PSM_GETCURRENTPAGEHWND, &CPropertySheet::OnPsmGetCurrentPageHwnd)
  ON_MESSAGE(PSM_GETTABCONTROL, &CPropertySheet::OnPsmGetTabControl)
  ON_MESSAGE(PSM_PRESSBUTTON, &CPropertySheet::OnPsmPressButton)
  ON_MESSAGE(PSM_SETTITLEA, &CPropertySheet::OnPsmSetTitle)
  ON_MESSAGE(PSM_CANCELTOCLOSE, &CPropertySheet::OnPsmCancelToClose)
  ON_MESSAGE(PSM_QUERYSIBLINGS, &CPropertySheet::OnPsmQuerySiblings)
  ON_MESSAGE(PSM_ISDIALOGMESSAGE, &CPropertySheet::OnPsmIsDialogMessage)
  ON_MESSAGE(PSM_REMOVEPAGE, &CPropertySheet::OnPsmRemovePage)
END_MESSAGE_MAP()

CPropertySheet::CPropertySheet() { CommonConstruct(nullptr, 0); }

CPropertySheet::CPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage) {
  CommonConstruct(pParentWnd, iSelectPage);
  m_strCaption = LoadCaption(nIDCaption);
}

CPropertySheet::CPropertySheet(LPCSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage) {
  CommonConstruct(pParentWnd, iSelectPage);
  m_strCaption = pszCaption;
}

CPropertySheet::~CPropertySheet() {
  if (m_hWnd && ::IsWindow(m_hWnd)) DestroyWindow();
}

void CPropertySheet::Construct(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage) {
  CommonConstruct(pParentWnd, iSelectPage);
  m_strCaption = LoadCaption(nIDCaption);
}

void CPropertySheet::Construct(LPCSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage) {
  CommonConstruct(pParentWnd, iSelectPage);
  m_strCaption = pszCaption;
}

// Sets the sheet record to its defaults and remembers the parent and start page. It leaves m_pages
// alone, so pages already added stay.
void CPropertySheet::CommonConstruct(CWnd* pParentWnd, UINT iSelectPage) {
  memset(&m_psh, 0, sizeof m_psh);
  m_psh.dwSize = sizeof m_psh;
  m_psh.dwFlags = PSH_PROPSHEETPAGE;
  m_psh.hInstance = AfxGetResourceHandle();
  m_psh.nStartPage = iSelectPage;
  m_pParentWnd = pParentWnd;
}

CPropertyPage* CPropertySheet::GetPage(int nPage) const {
  return nPage >= 0 && nPage < (int)m_pages.size() ? m_pages[(size_t)nPage] : nullptr;
}

int CPropertySheet::GetPageIndex(CPropertyPage* pPage) const {
  for (size_t i = 0; i < m_pages.size(); i++)
    if (m_pages[i] == pPage) return (int)i;
  return -1;
}

// With a window this is the page on show, or -1 if there is none. Before creation it is the page
// that will be tried first, with 0 replacing a start index that is out of range.
int CPropertySheet::GetActiveIndex() const {
  if (m_hWnd) return m_nCurPage;
  return m_psh.nStartPage < m_pages.size() ? (int)m_psh.nStartPage : 0;
}

CPropertyPage* CPropertySheet::GetActivePage() const { return GetPage(GetActiveIndex()); }

CTabCtrl* CPropertySheet::GetTabControl() const {
  return m_hWndTab ? (CTabCtrl*)CWnd::FromHandle(m_hWndTab) : nullptr;
}

// Stores the pointer without taking ownership: no method here deletes a page, so the caller must
// keep it alive while it is in the sheet. On a sheet that is already open a tab is added too, and
// page 0 is shown if none was current.
void CPropertySheet::AddPage(CPropertyPage* pPage) {
  if (!pPage) return;
  m_pages.push_back(pPage);
  if (m_hWnd && m_hWndTab) {
    InsertTab((int)m_pages.size() - 1, pPage);
    if (m_nCurPage < 0) ShowPage(0);
  }
}

void CPropertySheet::RemovePage(CPropertyPage* pPage) {
  int i = GetPageIndex(pPage);
  if (i >= 0) RemovePage(i);
}

// Takes the page out of the tab row and m_pages and destroys its window, but not the page object.
// Tab index and page index must match again at the end, so the order of steps matters.
void CPropertySheet::RemovePage(int nPage) {
  if (nPage < 0 || nPage >= (int)m_pages.size()) return;
  CPropertyPage* page = m_pages[(size_t)nPage];
  if (m_hWnd) {
    if (nPage == m_nCurPage) {
      // Show a neighbour first (without asking the page being removed).
      int next = nPage + 1 < (int)m_pages.size() ? nPage + 1 : nPage - 1;
      // With no current page, ShowPage sees no old page: it neither hides the removed page nor
      // sends it PSN_SETACTIVE again if the neighbour refuses.
      m_nCurPage = -1;
      if (next >= 0) ShowPage(next);
    }
    if (m_hWndTab) ::SendMessageA(m_hWndTab, kTcmDeleteItem, (WPARAM)nPage, 0);
    if (page->m_hWnd) page->DestroyWindow();
    // Pages behind the removed one move down by one. Removing current page 1 of three first shows
    // page 2, and that page then becomes index 1 here.
    if (m_nCurPage > nPage) m_nCurPage--;
  }
  m_pages.erase(m_pages.begin() + nPage);
  // Deleting a tab may have cleared or shifted the tab control's selection, so it is set again
  // from m_nCurPage.
  if (m_hWnd && m_hWndTab && m_nCurPage >= 0) ::SendMessageA(m_hWndTab, kTcmSetCurSel, (WPARAM)m_nCurPage, 0);
  // The removed page may have been the one with unsaved changes, in which case Apply has to be
  // disabled.
  if (m_hWnd) UpdateApplyButton();
}

void CPropertySheet::SetTitle(LPCSTR lpszText, UINT nStyle) {
  m_strCaption = lpszText ? lpszText : "";
  // Replaces just the PSH_PROPTITLE bit. The suffix goes into the window text and not into
  // m_strCaption, so CreateSheetWindow can add it from the flag without doubling it.
  m_psh.dwFlags = (m_psh.dwFlags & ~(DWORD)PSH_PROPTITLE) | (nStyle & PSH_PROPTITLE);
  if (m_hWnd) {
    CString text = m_strCaption;
    if (nStyle & PSH_PROPTITLE) text += " 属性";
    ::SetWindowTextA(m_hWnd, text);
  }
}

// ---- Creation ------------------------------------------------------------------------------------------

BOOL CPropertySheet::CreateSheetWindow(HWND hParent, DWORD dwStyle, DWORD dwExStyle, bool hidden) {
  // Fails if the sheet is already open or has no pages; the first page's template is needed below
  // for the font.
  if (m_hWnd || m_pages.empty()) return FALSE;
  // The sheet uses the font of its first page's template.
  DialogTemplateInfo first;
  size_t cb = 0;
  LPCDLGTEMPLATE t = m_pages[0]->GetPageTemplate(&cb);
  if (!t || !AfxParseDialogTemplate(t, cb, &first)) return FALSE;
  // Builds an empty dialog template in memory. Its 10 by 10 size is a placeholder, since
  // BuildSheet sets the real size during WM_INITDIALOG. WS_VISIBLE is removed so the sheet does
  // not appear before it is laid out.
  CDialogTemplateWriter w(false);
  CString caption = m_strCaption;
  if (m_psh.dwFlags & PSH_PROPTITLE) caption += " 属性";
  w.SetDialog(dwStyle & ~(DWORD)WS_VISIBLE, dwExStyle, 0, 0, 10, 10, caption,
              first.hasFont ? first.faceName.c_str() : "MS Shell Dlg", first.hasFont ? first.pointSize : 8);
  m_template = w.Build();
  m_nCurPage = -1;
  m_bClosing = FALSE;
  // The hook ties this object to the window while it is being created, so WM_INITDIALOG already
  // reaches HandleInitDialog. It must be removed directly afterwards so that it does not catch
  // another window.
  AfxHookWindowCreate(this);
  HWND h = AfxCreateDialogIndirect(m_psh.hInstance, (LPCDLGTEMPLATE)m_template.data(), m_template.size(), hParent,
                                   nullptr, 0, true);
  AfxUnhookWindowCreate();
  // Checks that the window was created and is attached to this object. On failure a window may
  // still be left, which DoModal and Create destroy.
  if (!h || m_hWnd != h) return FALSE;
  if (!hidden && (dwStyle & WS_VISIBLE)) {
    ::ShowWindow(h, SW_SHOW);
    ::UpdateWindow(h);
  }
  return TRUE;
}

LRESULT CPropertySheet::HandleInitDialog(WPARAM, LPARAM) { return OnInitDialog(); }

// Runs inside window creation. When it returns, the tab strip, the buttons and, if it agreed, the
// start page exist, so an override that needs them should call this first.
BOOL CPropertySheet::OnInitDialog() {
  BuildSheet();
  return TRUE;
}

// nIndex must be the page's position in m_pages, because the rest of the sheet uses one number for
// both tab and page. The caption needs to live only until SendMessage returns.
void CPropertySheet::InsertTab(int nIndex, CPropertyPage* pPage) {
  CString caption = pPage->GetPageCaption();
  TabItem it{};
  it.mask = kTcifText | kTcifParam;
  it.pszText = (LPSTR)(LPCSTR)caption;
  it.lParam = (LPARAM)pPage;
  ::SendMessageA(m_hWndTab, kTcmInsertItem, (WPARAM)nIndex, (LPARAM)&it);
}

// Lays out the sheet from the inside out: the largest page gives the page area, that gives the tab
// strip, the buttons go below it, and the total gives the window size. The window is then placed
// and the start page shown, last, because ShowPage needs the finished tab control.
void CPropertySheet::BuildSheet() {
  HWND h = m_hWnd;
  SIZE units = AfxGetDialogBaseUnits(h);
  if (!units.cx || !units.cy) units = SIZE{6, 13};
  HFONT font = (HFONT)::SendMessageA(h, WM_GETFONT, 0, 0);
  // Converts dialog units to pixels, a quarter of the base width across and an eighth of the base
  // height down, with rounding. At the fallback units of 6 by 13, 7 units across are 11 pixels,
  // and a 50 by 14 button is 75 by 23.
  auto dluX = [&](int v) { return MulDiv(v, units.cx, 4); };
  auto dluY = [&](int v) { return MulDiv(v, units.cy, 8); };

  // The page area is as large as the largest page.
  int pageW = 0, pageH = 0;
  for (CPropertyPage* p : m_pages) {
    size_t cb = 0;
    LPCDLGTEMPLATE t = p->GetPageTemplate(&cb);
    DialogTemplateInfo info;
    if (!t || !AfxParseDialogTemplate(t, cb, &info)) continue;
    // Each page is measured in the units of its own template font, which may differ from the
    // sheet's. A template 200 units wide with a base width of 6 needs 300 pixels. Pages whose
    // template cannot be read do not count.
    SIZE u = AfxGetTemplateBaseUnits(info);
    pageW = std::max(pageW, MulDiv(info.cx, u.cx, 4));
    pageH = std::max(pageH, MulDiv(info.cy, u.cy, 8));
  }

  // The tab strip, its window around the page area.
  int margin = dluX(7);
  m_hWndTab = ::CreateWindowExA(0, TabClassName(), "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS, 0, 0,
                                100, 100, h, (HMENU)(UINT_PTR)AFX_IDC_TAB_CONTROL, m_psh.hInstance, nullptr);
  if (m_hWndTab && font) ::SendMessageA(m_hWndTab, WM_SETFONT, (WPARAM)font, FALSE);
  for (size_t i = 0; i < m_pages.size(); i++) InsertTab((int)i, m_pages[i]);
  // Starts from the page area at the origin and has the tab control enlarge it to the window size
  // it needs. The result may have negative left and top values, which the offset below moves to
  // the margin.
  RECT tab{0, 0, pageW, pageH};
  if (m_hWndTab) ::SendMessageA(m_hWndTab, kTcmAdjustRect, TRUE, (LPARAM)&tab);
  OffsetRect(&tab, margin - tab.left, margin - tab.top);
  if (m_hWndTab)
    ::SetWindowPos(m_hWndTab, nullptr, tab.left, tab.top, tab.right - tab.left, tab.bottom - tab.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
  // Goes back from the window size to the page area and shifts it into sheet coordinates. With the
  // fallback row, a 21 pixel header and an 11 pixel margin, a 200 by 100 page gets the rectangle
  // 15, 36, 215, 136. PageRect falls back on this value when there is no tab control.
  m_rcPage = RECT{0, 0, tab.right - tab.left, tab.bottom - tab.top};
  if (m_hWndTab) ::SendMessageA(m_hWndTab, kTcmAdjustRect, FALSE, (LPARAM)&m_rcPage);
  OffsetRect(&m_rcPage, tab.left, tab.top);

  // The buttons, right-aligned under the tab strip: OK, Cancel, Apply, Help.
  bool child = (::GetWindowLongA(h, GWL_STYLE) & WS_CHILD) != 0;
  struct Btn {
    int id;
    const char* text;
    bool show;
  } buttons[] = {{IDOK, "确定", true},
                 {IDCANCEL, "取消", true},
                 {ID_APPLY_NOW, "应用(&A)", !(m_psh.dwFlags & PSH_NOAPPLYNOW)},
                 {IDHELP, "帮助", (m_psh.dwFlags & PSH_HASHELP) != 0}};
  int bw = dluX(50), bh = dluY(14), gap = dluX(4);
  int shown = 0;
  for (const Btn& b : buttons) shown += b.show ? 1 : 0;
  // Wide enough for both the tab strip and the button row. Three buttons at the fallback units
  // need 3 * 75 + 2 * 6 + 2 * 11 = 259 pixels.
  int clientW = std::max((int)tab.right + margin, shown * bw + (shown - 1) * gap + 2 * margin);
  int by = tab.bottom + dluY(7);
  int x = clientW - margin - shown * bw - (shown - 1) * gap;
  // Buttons that are not shown are still created, so GetDlgItem finds them and PressButton can act
  // through them.
  for (const Btn& b : buttons) {
    // An embedded sheet (a child window) has no buttons of its own.
    DWORD style = WS_CHILD | WS_TABSTOP | (b.show && !child ? WS_VISIBLE : 0) |
                  (b.id == IDOK ? 0x1 /* BS_DEFPUSHBUTTON */ : 0x0 /* BS_PUSHBUTTON */);
    // Nothing has changed yet; UpdateApplyButton enables it once a page reports a change.
    if (b.id == ID_APPLY_NOW) style |= WS_DISABLED;
    HWND btn = ::CreateWindowExA(0, "Button", b.text, style, b.show ? x : 0, by, bw, bh, h, (HMENU)(UINT_PTR)b.id,
                                 m_psh.hInstance, nullptr);
    if (btn && font) ::SendMessageA(btn, WM_SETFONT, (WPARAM)font, FALSE);
    if (b.show) x += bw + gap;
  }
  ::SendMessageA(h, DM_SETDEFID, IDOK, 0);
  int clientH = child ? tab.bottom + margin : by + bh + dluY(7);

  // The sheet's size from its client size.
  RECT wr{0, 0, clientW, clientH};
  ::AdjustWindowRectEx(&wr, (DWORD)::GetWindowLongA(h, GWL_STYLE), FALSE, (DWORD)::GetWindowLongA(h, GWL_EXSTYLE));
  ::SetWindowPos(h, nullptr, 0, 0, wr.right - wr.left, wr.bottom - wr.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  if (!child) {
    // Centred over the owner (or the work area).
    HWND owner = ::GetWindow(h, GW_OWNER);
    RECT area;
    if (owner && ::IsWindowVisible(owner))
      ::GetWindowRect(owner, &area);
    else
      ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    RECT me;
    ::GetWindowRect(h, &me);
    int w = me.right - me.left, hh = me.bottom - me.top;
    int left = area.left + (area.right - area.left - w) / 2, top = area.top + (area.bottom - area.top - hh) / 2;
    RECT work;
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    // Keeps the sheet inside the work area. Taking the maximum last means that a sheet larger than
    // the area keeps its top left corner, and so its caption, in view. For example, a 300 pixel
    // wide sheet centred at 850 in a work area ending at 1024 moves to 724.
    left = std::max((int)work.left, std::min(left, (int)work.right - w));
    top = std::max((int)work.top, std::min(top, (int)work.bottom - hh));
    ::SetWindowPos(h, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }

  int start = m_psh.nStartPage < m_pages.size() ? (int)m_psh.nStartPage : 0;
  ShowPage(start);
  // The start page may refuse activation or fail to be created; page 0 is then tried so the sheet
  // does not open empty.
  if (m_nCurPage < 0 && start != 0) ShowPage(0);
}

// ---- Pages ---------------------------------------------------------------------------------------------

LRESULT CPropertySheet::NotifyPage(CPropertyPage* pPage, UINT code, LPARAM lParam) {
  if (!pPage || !pPage->m_hWnd) return 0;
  PSHNOTIFY n{};
  n.hdr.hwndFrom = m_hWnd;
  n.hdr.idFrom = 0;
  n.hdr.code = code;
  n.lParam = lParam;
  ::SetWindowLongPtrA(pPage->m_hWnd, DWLP_MSGRESULT, 0);
  LRESULT r = ::SendMessageA(pPage->m_hWnd, WM_NOTIFY, 0, (LPARAM)&n);
  // A zero return can mean that the answer was left in DWLP_MSGRESULT, so it is read from there;
  // it was cleared beforehand so an old answer cannot be mistaken for a new one. The page may have
  // destroyed its window while answering, hence the test.
  if (!r && ::IsWindow(pPage->m_hWnd)) r = ::GetWindowLongPtrA(pPage->m_hWnd, DWLP_MSGRESULT);
  return r;
}

// Asks the current page to validate and give up its place, without hiding it or changing
// m_nCurPage. Callers must stop when this returns FALSE. With no current page there is nobody to
// object.
BOOL CPropertySheet::LeaveCurrentPage() {
  CPropertyPage* cur = GetPage(m_nCurPage);
  if (!cur || !cur->m_hWnd) return TRUE;
  return NotifyPage(cur, PSN_KILLACTIVE) ? FALSE : TRUE;
}

// Where pages go: the display area of the tab control as it stands now (a derived sheet may
// have moved it), in the sheet's client coordinates.
RECT CPropertySheet::PageRect() const {
  if (!m_hWndTab || !::IsWindow(m_hWndTab)) return m_rcPage;
  RECT r;
  ::GetWindowRect(m_hWndTab, &r);
  ::MapWindowPoints(nullptr, m_hWnd, (LPPOINT)&r, 2);
  ::SendMessageA(m_hWndTab, kTcmAdjustRect, FALSE, (LPARAM)&r);
  return r;
}

// Shows page nPage (the current page has already agreed to be left).
BOOL CPropertySheet::ShowPage(int nPage) {
  CPropertyPage* page = GetPage(nPage);
  if (!page || !m_hWnd) return FALSE;
  HWND focus = ::GetFocus();
  CPropertyPage* old = GetPage(m_nCurPage);
  // Noted before the new page is created and the old one hidden, since both can move the focus.
  bool focusInOld = old && old->m_hWnd && focus && ::IsChild(old->m_hWnd, focus);
  // Pages are created on first display. If that fails, the old page is still in place and current.
  if (!page->m_hWnd && !page->CreatePage(this)) return FALSE;
  RECT rc = PageRect();
  ::SetWindowPos(page->m_hWnd, HWND_TOP, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, SWP_NOACTIVATE);
  if (NotifyPage(page, PSN_SETACTIVE) == -1) {
    // The page does not want to be shown: stay where we were.
    if (old && old->m_hWnd && old != page) NotifyPage(old, PSN_SETACTIVE);
    // The tab control may already have moved its selection to the refused tab, so it is put back.
    if (m_hWndTab) ::SendMessageA(m_hWndTab, kTcmSetCurSel, (WPARAM)m_nCurPage, 0);
    return FALSE;
  }
  // Set once the page has accepted, so m_nCurPage does not name a page that refused. The new page
  // is shown before the old one is hidden, so the area is not left bare in between.
  m_nCurPage = nPage;
  if (m_hWndTab) ::SendMessageA(m_hWndTab, kTcmSetCurSel, (WPARAM)nPage, 0);
  ::ShowWindow(page->m_hWnd, SW_SHOW);
  if (old && old != page && old->m_hWnd) ::ShowWindow(old->m_hWnd, SW_HIDE);
  // Moves the focus into the page if it was in the old page, on the sheet itself or nowhere. Focus
  // on the tab strip stays there, so the arrow keys can go on switching tabs.
  if (focusInOld || !focus || focus == m_hWnd) {
    HWND first = ::GetNextDlgTabItem(page->m_hWnd, nullptr, FALSE);
    // WM_NEXTDLGCTL lets the dialog manager update the default button as well, which a plain
    // SetFocus would not do.
    if (first) ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, (WPARAM)first, TRUE);
  }
  return TRUE;
}

// Switches pages from code: the current page is asked first, then ShowPage asks the new one.
// Before the window exists the index is just stored as the start page. FALSE means a bad index or
// a refusal.
BOOL CPropertySheet::SetActivePage(int nPage) {
  if (nPage < 0 || nPage >= (int)m_pages.size()) return FALSE;
  if (!m_hWnd) {
    m_psh.nStartPage = (UINT)nPage;
    return TRUE;
  }
  if (nPage == m_nCurPage) {
    // Activating the current page again fits it to the tab control where that is now.
    CPropertyPage* page = GetPage(nPage);
    RECT rc = PageRect();
    if (page && page->m_hWnd)
      ::SetWindowPos(page->m_hWnd, nullptr, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
  }
  if (!LeaveCurrentPage()) return FALSE;
  return ShowPage(nPage);
}

BOOL CPropertySheet::SetActivePage(CPropertyPage* pPage) { return SetActivePage(GetPageIndex(pPage)); }

// ---- Buttons ---------------------------------------------------------------------------------------

void CPropertySheet::UpdateApplyButton() {
  HWND apply = ::GetDlgItem(m_hWnd, ID_APPLY_NOW);
  if (!apply) return;
  bool any = std::any_of(m_pages.begin(), m_pages.end(), [](CPropertyPage* p) { return p->m_bChanged; });
  ::EnableWindow(apply, any);
}

// Sends PSN_APPLY to the changed pages. FALSE (and that page shown) when one refuses.
BOOL CPropertySheet::ApplyChanges(BOOL bClosing) {
  for (size_t i = 0; i < m_pages.size(); i++) {
    CPropertyPage* p = m_pages[i];
    // Pages that were not opened or not changed have nothing to save and are skipped.
    if (!p->m_hWnd || !p->m_bChanged) continue;
    LRESULT r = NotifyPage(p, PSN_APPLY, bClosing);
    if (r == PSNRET_INVALID_NOCHANGEPAGE) {
      if ((int)i != m_nCurPage) ShowPage((int)i);
      return FALSE;
    }
    if (r == PSNRET_INVALID) {
      if ((int)i != m_nCurPage) ShowPage((int)i);
      return FALSE;
    }
    // Cleared page by page: if a later page refuses, those already applied are not asked again on
    // the next attempt unless they change again.
    p->m_bChanged = FALSE;
  }
  UpdateApplyButton();
  return TRUE;
}

// Closes the sheet. A modal one has its loop ended and DoModal destroys the window afterwards; a
// modeless one is destroyed here. A derived class may delete itself with its window, so callers
// must not touch the object after this.
void CPropertySheet::Finish(int nResult) {
  m_bClosing = TRUE;
  if (!m_bModeless && ::IsWindow(m_hWnd)) {
    ::EndDialog(m_hWnd, nResult);
  } else if (m_hWnd) {
    DestroyWindow();
  }
}

// Validation of the current page comes first, because leaving it moves its control contents into
// the members that PSN_APPLY then saves. A refusal at either step keeps the sheet open.
void CPropertySheet::DoOK() {
  if (!LeaveCurrentPage()) return;
  if (!ApplyChanges(TRUE)) return;
  Finish(IDOK);
}

void CPropertySheet::DoApplyNow() {
  if (!LeaveCurrentPage()) return;
  ApplyChanges(FALSE);
  // The page stays current (it was only asked whether its data is valid).
}

void CPropertySheet::DoCancel() {
  CPropertyPage* cur = GetPage(m_nCurPage);
  // Just the current page can veto the cancel. After that, each page that has a window gets
  // PSN_RESET, changed or not.
  if (cur && cur->m_hWnd && NotifyPage(cur, PSN_QUERYCANCEL)) return;
  for (CPropertyPage* p : m_pages)
    if (p->m_hWnd) NotifyPage(p, PSN_RESET);
  Finish(IDCANCEL);
}

void CPropertySheet::PressButton(int nButton) { ::SendMessageA(m_hWnd, PSM_PRESSBUTTON, (WPARAM)nButton, 0); }

void CPropertySheet::EndDialog(int nEndID) { Finish(nEndID); }

// Common entry for mouse clicks, the Enter and Escape keys and PSM_PRESSBUTTON, so the enabled
// state of the buttons is checked for all of them here.
BOOL CPropertySheet::OnCommand(WPARAM wParam, LPARAM lParam) {
  UINT id = LOWORD(wParam);
  UINT code = HIWORD(wParam);
  bool fromButtonOrKey = code == BN_CLICKED || code == 1 /* accelerator */;
  if (fromButtonOrKey && (id == IDOK || id == IDCANCEL || id == ID_APPLY_NOW || id == IDHELP)) {
    HWND btn = ::GetDlgItem(m_hWnd, (int)id);
    // A disabled button swallows its command, so Apply does nothing until a page has changed.
    // Cancel is excepted because its disabled state has a meaning of its own below.
    if (btn && !::IsWindowEnabled(btn) && id != IDCANCEL) return TRUE;
    switch (id) {
      case IDOK: DoOK(); break;
      case IDCANCEL:
        if (btn && !::IsWindowEnabled(btn)) {
          DoOK();  // after CancelToClose the only way out keeps the changes
          break;
        }
        DoCancel();
        break;
      case ID_APPLY_NOW: DoApplyNow(); break;
      case IDHELP: NotifyPage(GetPage(m_nCurPage), PSN_HELP); break;
    }
    return TRUE;
  }
  return CWnd::OnCommand(wParam, lParam);
}

BOOL CPropertySheet::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  NMHDR* nm = (NMHDR*)lParam;
  if (nm && m_hWndTab && nm->hwndFrom == m_hWndTab) {
    // A tab change made by the user comes in two steps. This one asks the current page, and TRUE
    // stops the tab control; kTcnSelChange then shows the new page. That is why ShowPage does not
    // ask the old page again.
    if (nm->code == kTcnSelChanging) {
      *pResult = LeaveCurrentPage() ? FALSE : TRUE;
      return TRUE;
    }
    if (nm->code == kTcnSelChange) {
      // By now the tab control has moved its selection, so the new index is read from it. If the
      // page cannot be shown, the selection goes back to the current page.
      int sel = (int)::SendMessageA(m_hWndTab, kTcmGetCurSel, 0, 0);
      if (sel != m_nCurPage && !ShowPage(sel) && m_nCurPage >= 0)
        ::SendMessageA(m_hWndTab, kTcmSetCurSel, (WPARAM)m_nCurPage, 0);
      *pResult = 0;
      return TRUE;
    }
  }
  return CWnd::OnNotify(wParam, lParam, pResult);
}

// ---- Sheet messages -------------------------------------------------------------------------------------

LRESULT CPropertySheet::OnPsmSetCurSel(WPARAM wParam, LPARAM lParam) {
  int index = (int)wParam;
  // A page pointer in lParam takes precedence over the index in wParam; if it matches no page, the
  // index is used.
  if (lParam) {
    for (size_t i = 0; i < m_pages.size(); i++)
      if ((LPARAM)m_pages[i] == lParam) index = (int)i;
  }
  return SetActivePage(index);
}

LRESULT CPropertySheet::OnPsmChanged(WPARAM wParam, LPARAM) {
  for (CPropertyPage* p : m_pages)
    if (p->m_hWnd == (HWND)wParam) p->m_bChanged = TRUE;
  UpdateApplyButton();
  return 0;
}

LRESULT CPropertySheet::OnPsmUnchanged(WPARAM wParam, LPARAM) {
  for (CPropertyPage* p : m_pages)
    if (p->m_hWnd == (HWND)wParam) p->m_bChanged = FALSE;
  UpdateApplyButton();
  return 0;
}

LRESULT CPropertySheet::OnPsmApply(WPARAM, LPARAM) {
  if (!LeaveCurrentPage()) return FALSE;
  return ApplyChanges(FALSE);
}

LRESULT CPropertySheet::OnPsmGetCurrentPageHwnd(WPARAM, LPARAM) {
  // Returns 0 once the sheet has begun to close, which tells a caller running its own message loop
  // that the modeless sheet is finished.
  if (m_bClosing) return 0;
  CPropertyPage* p = GetPage(m_nCurPage);
  return p ? (LRESULT)p->m_hWnd : 0;
}

LRESULT CPropertySheet::OnPsmGetTabControl(WPARAM, LPARAM) { return (LRESULT)m_hWndTab; }

// Turns the button code into the WM_COMMAND a real click would send, so OnCommand applies the same
// checks. Codes not listed are ignored.
LRESULT CPropertySheet::OnPsmPressButton(WPARAM wParam, LPARAM) {
  int id = 0;
  switch ((int)wParam) {
    case PSBTN_OK: id = IDOK; break;
    case PSBTN_CANCEL: id = IDCANCEL; break;
    case PSBTN_APPLYNOW: id = ID_APPLY_NOW; break;
    case PSBTN_HELP: id = IDHELP; break;
    default: return 0;
  }
  ::SendMessageA(m_hWnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)::GetDlgItem(m_hWnd, id));
  return 0;
}

LRESULT CPropertySheet::OnPsmSetTitle(WPARAM wParam, LPARAM lParam) {
  if (IS_INTRESOURCE((LPCSTR)lParam)) {
    CString s = LoadCaption((UINT)lParam);
    SetTitle(s, (UINT)wParam);
  } else {
    SetTitle((LPCSTR)lParam, (UINT)wParam);
  }
  return 0;
}

// Called when a page has made a change that cannot be undone. Cancel is disabled, and that
// disabled state is what later makes OnCommand treat Escape or the close box as OK.
LRESULT CPropertySheet::OnPsmCancelToClose(WPARAM, LPARAM) {
  HWND cancel = ::GetDlgItem(m_hWnd, IDCANCEL);
  if (cancel) ::EnableWindow(cancel, FALSE);
  HWND ok = ::GetDlgItem(m_hWnd, IDOK);
  if (ok) ::SetWindowTextA(ok, "关闭");
  return 0;
}

// Passes the query to the pages in order until one gives a nonzero answer. Pages without a window
// are passed over, and the page that asked is queried as well.
LRESULT CPropertySheet::OnPsmQuerySiblings(WPARAM wParam, LPARAM lParam) {
  for (CPropertyPage* p : m_pages) {
    if (!p->m_hWnd) continue;
    LRESULT r = ::SendMessageA(p->m_hWnd, PSM_QUERYSIBLINGS, wParam, lParam);
    if (r) return r;
  }
  return 0;
}

LRESULT CPropertySheet::OnPsmIsDialogMessage(WPARAM, LPARAM lParam) {
  MSG* msg = (MSG*)lParam;
  return msg ? PreTranslateMessage(msg) : FALSE;
}

LRESULT CPropertySheet::OnPsmRemovePage(WPARAM wParam, LPARAM lParam) {
  if (lParam) {
    for (size_t i = 0; i < m_pages.size(); i++)
      if ((LPARAM)m_pages[i] == lParam) wParam = i;
  }
  RemovePage((int)wParam);
  return 0;
}

// ---- Keyboard --------------------------------------------------------------------------------------------

BOOL CPropertySheet::PreTranslateMessage(MSG* pMsg) {
  if (!m_hWnd || !pMsg) return FALSE;
  if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST) return FALSE;
  if (pMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, pMsg->hwnd)) return FALSE;
  // Ctrl+Tab / Ctrl+PageDown and their reverses switch pages.
  if (pMsg->message == WM_KEYDOWN && ::GetKeyState(VK_CONTROL) < 0 && !m_pages.empty() &&
      (pMsg->wParam == VK_TAB || pMsg->wParam == VK_PRIOR || pMsg->wParam == VK_NEXT)) {
    bool back = pMsg->wParam == VK_PRIOR || (pMsg->wParam == VK_TAB && ::GetKeyState(VK_SHIFT) < 0);
    int n = (int)m_pages.size();
    // Adding n - 1 steps back by one without a negative remainder. With three pages, going back
    // from 0 gives (0 + 2) % 3 = 2, and going forward from 2 gives 3 % 3 = 0. The key counts as
    // handled even if the current page refuses to leave.
    int next = ((m_nCurPage < 0 ? 0 : m_nCurPage) + (back ? n - 1 : 1)) % n;
    SetActivePage(next);
    return TRUE;
  }
  // The key may press a button that closes the sheet, and a modeless sheet that deletes
  // itself with its window is gone when the dialog manager returns: only the handle is used.
  HWND hSheet = m_hWnd;
  if (!::IsDialogMessageA(hSheet, pMsg)) return FALSE;
  if (::IsWindow(hSheet)) AfxDlgTrackDefaultButton(hSheet);
  return TRUE;
}

BOOL CPropertySheet::PreTranslateForLoop(HWND hDlg, MSG* pMsg, void*) {
  return CWnd::WalkPreTranslateModal(hDlg, pMsg);
}

// ---- Runs --------------------------------------------------------------------------------------------

INT_PTR CPropertySheet::DoModal() {
  if (m_hWnd || m_pages.empty()) return -1;
  HWND h = m_pParentWnd ? m_pParentWnd->GetSafeHwnd() : m_psh.hwndParent;
  if (!h) {
    CWnd* main = AfxGetMainWnd();
    h = main ? main->GetSafeHwnd() : nullptr;
  }
  // An owner must be a top level window, so the parent is replaced by its root. If that root has a
  // visible popup open, the popup becomes the owner, so the sheet appears above it.
  HWND owner = h ? ::GetAncestor(h, GA_ROOT) : nullptr;
  if (owner) {
    HWND popup = ::GetLastActivePopup(owner);
    if (popup && ::IsWindowVisible(popup)) owner = popup;
  }
  owner = AfxGetModalOwner(owner);
  m_bModeless = FALSE;
  DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_3DLOOK | DS_CONTEXTHELP;
  if (!CreateSheetWindow(owner, style, WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT, true)) {
    if (m_hWnd && ::IsWindow(m_hWnd)) DestroyWindow();
    return -1;
  }
  INT_PTR r = AfxRunDialogModalLoop(m_hWnd, owner, &CPropertySheet::PreTranslateForLoop, nullptr, this);
  // Ending a modal dialog leaves its window in place, so it is destroyed here unless something
  // else has already done so.
  if (m_hWnd && ::IsWindow(m_hWnd)) DestroyWindow();
  // Gives activation back to the owner if no window of this thread has it, so that another program
  // does not come to the front.
  if (owner && ::IsWindow(owner) && ::IsWindowEnabled(owner) && !::GetActiveWindow()) ::SetActiveWindow(owner);
  return r;
}

// Opens the sheet modeless and returns at once. A style of -1 selects a visible captioned popup.
// With WS_CHILD the sheet is embedded in its parent: it gets DS_CONTROL, and the main window does
// not stand in for a missing parent.
BOOL CPropertySheet::Create(CWnd* pParentWnd, DWORD dwStyle, DWORD dwExStyle) {
  if (pParentWnd) m_pParentWnd = pParentWnd;
  if (dwStyle == (DWORD)-1) dwStyle = WS_SYSMENU | WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_CONTEXTHELP | WS_VISIBLE;
  m_bModeless = TRUE;
  HWND parent = m_pParentWnd ? m_pParentWnd->GetSafeHwnd() : nullptr;
  if (!parent && !(dwStyle & WS_CHILD)) {
    CWnd* main = AfxGetMainWnd();
    parent = main ? main->GetSafeHwnd() : nullptr;
  }
  // WS_EX_CONTROLPARENT lets the Tab key move into the controls of the page, which is itself a
  // child window.
  DWORD ex = dwExStyle | WS_EX_CONTROLPARENT;
  if (dwStyle & WS_CHILD) dwStyle |= DS_CONTROL;
  if (!CreateSheetWindow(parent, dwStyle, ex, false)) {
    if (m_hWnd && ::IsWindow(m_hWnd)) DestroyWindow();
    return FALSE;
  }
  return TRUE;
}

// Clears what described the destroyed window. m_pages is kept, so the same sheet object still has
// its pages if it is opened again.
void CPropertySheet::PostNcDestroy() {
  m_hWndTab = nullptr;
  m_nCurPage = -1;
  CWnd::PostNcDestroy();
}
