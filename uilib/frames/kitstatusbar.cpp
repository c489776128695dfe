/*
 * Draws a row of panes along a frame's edge, each with text, an image or animation, or a progress
 * bar, and a sizing grip at the end. The pane records are the shared state: SetIndicators builds
 * them, the setters change them, RecalcLayout turns their content widths into rectangles, and
 * painting, hit testing and tooltips read those rectangles. SetIndicators must therefore run
 * before a setter can find its pane. Command updates run through CKitStatusCmdUI, which writes
 * back through the same setters. Setters that change only content repaint the pane at once, while
 * those that change room run the layout first.
 */
#include "uilib/frames/kitstatusbar.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/app/dialog.h"
#include "platform/app/frame.h"
#include "platform/controls/cmnwrap.h"
#include "platform/gdi/sysmetrics.h"
#include "platform/gdi/text.h"
#include "platform/win/winuser.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitmemdc.h"
#include "uilib/docking/kitframedocking.h"
#include "uilib/docking/kitglobalutils.h"

IMPLEMENT_DYNAMIC(CKitStatusBar, CKitControlBar)

namespace {

constexpr int kImageGap = 4;    // between a pane's image and its text
// OnDrawPane takes 2 pixels from each side of a bordered pane, so this must stay at twice that
// inset or the text no longer fits its measured width.
constexpr int kPaneBorder = 4;  // a pane's width beyond its content

// A pane as the look sees it.
CKitLookStatusPane LookPane(const KitStatusPaneRecord* pPane) {
  CKitLookStatusPane look;
  look.nID = pPane->nID;
  look.nStyle = pPane->nStyle;
  look.clrText = pPane->clrText;
  return look;
}

// The content width of a pane: text, image and the gap between them when it has both.
int ContentWidth(const KitStatusPaneRecord* pPane) {
  // RecalcLayout repeats this sum when it works out the free width, so the two must agree. Text 80
  // with an image 16 wide gives 80 + 16 + 4 = 100; an image alone gives 16.
  int cx = pPane->cxText + pPane->cxIcon;
  if (pPane->cxText > 0 && pPane->cxIcon > 0) cx += kImageGap;
  return cx;
}

}  // namespace

BEGIN_MESSAGE_MAP(CKitStatusBar, CKitControlBar)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_MESSAGE(WM_SETFONT, &CKitStatusBar::OnSetFont)
  ON_MESSAGE(WM_GETFONT, &CKitStatusBar::OnGetFont)
  ON_MESSAGE(WM_SETTEXT, &CKitStatusBar::OnSetText)
  ON_MESSAGE(WM_GETTEXT, &CKitStatusBar::OnGetText)
  ON_MESSAGE(WM_GETTEXTLENGTH, &CKitStatusBar::OnGetTextLength)
  ON_WM_SETTINGCHANGE()
  ON_WM_STYLECHANGED()
  ON_WM_NCHITTEST()
  ON_WM_SYSCOMMAND()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_TIMER()
END_MESSAGE_MAP()

CKitStatusBar::CKitStatusBar() {
  m_cxLeftBorder = 4;
  m_cxRightBorder = 0;
  m_cyTopBorder = 2;
  m_cyBottomBorder = 0;
}

// After OnDestroy this pass finds null pointers and zero frame counts, so releasing the panes
// twice does no harm.
CKitStatusBar::~CKitStatusBar() {
  // A bar destroyed without its window still owns its panes' copies and images.
  for (int i = 0; i < m_nCount; ++i) ReleasePane(i);
}

// ---- Creation ----

BOOL CKitStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
  return CreateEx(pParentWnd, 0, dwStyle, nID);
}

// The bar style travels in m_dwCreateBarStyle while the window is created, since PreCreateWindow
// may change it there, and is copied to m_dwStyle afterwards whether creation succeeded or not.
// The control style argument is ignored.
BOOL CKitStatusBar::CreateEx(CWnd* pParentWnd, DWORD /*dwCtrlStyle*/, DWORD dwStyle, UINT nID) {
  SetBarAlignment(dwStyle & CBRS_ALL);
  m_dwStyle = (m_dwStyle & ~CBRS_ALL) | (dwStyle & CBRS_ALL);
  SetLibraryStyle(0);
  // The window style's low bits (the grip among them) are no bar style bits.
  m_dwCreateBarStyle = m_dwStyle;
  DWORD dwWndStyle = dwStyle & ~CBRS_ALL;
  // A parent that can be sized by its border gets a bar with a grip, even if the caller did not
  // ask for one.
  if (pParentWnd && (pParentWnd->GetStyle() & WS_THICKFRAME)) dwWndStyle |= KIT_SBARS_SIZEGRIP;
  dwWndStyle |= WS_CLIPSIBLINGS;
  const CString strClass = g_KitGlobalData.RegisterWindowClass("KitStatusBar");
  if (!CKitControlBar::CreateEx(0, (LPCSTR)strClass, nullptr, dwWndStyle, CRect(0, 0, 0, 0), pParentWnd, nID,
                                (DWORD)0, nullptr)) {
    m_dwStyle = m_dwCreateBarStyle;
    return FALSE;
  }
  m_dwStyle = m_dwCreateBarStyle;
  if (pParentWnd) {
    // A parent frame with docking takes the bar into its dock manager, which then places it. A
    // dialog has none, so only the global dialog flag is set.
    if (CKitFrameDocking* pFrame = FrameDocking(pParentWnd)) {
      pFrame->AddToFrameDockManager(this);
    } else if (pParentWnd->IsKindOf(RUNTIME_CLASS(CDialog))) {
      g_KitGlobalUtils.m_bDialogApp = TRUE;
    }
  }
  return TRUE;
}

// The change goes to m_dwCreateBarStyle and not to m_dwStyle, because CreateEx overwrites
// m_dwStyle with it once the window exists.
BOOL CKitStatusBar::PreCreateWindow(CREATESTRUCT& cs) {
  // The frame's client edge already separates a bottom bar with a top border.
  if ((m_dwCreateBarStyle & 0xFF00) == (CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP)) m_dwCreateBarStyle &= ~(DWORD)0xF80;
  return CKitControlBar::PreCreateWindow(cs);
}

int CKitStatusBar::OnCreate(LPCREATESTRUCT lpcs) {
  if (CKitControlBar::OnCreate(lpcs) == -1) return -1;
  EnableToolTips();
  return 0;
}

// The panes go first, while the window handle is still valid, so that ReleasePane can stop their
// animation timers.
void CKitStatusBar::OnDestroy() {
  for (int i = 0; i < m_nCount; ++i) ReleasePane(i);
  CKitControlBar::OnDestroy();
}

// Frees what the record owns and leaves it null, so a second call is harmless. The record itself
// stays, with its ID, style and widths.
void CKitStatusBar::ReleasePane(int nIndex) {
  KitStatusPaneRecord* pPane = GetPane(nIndex);
  if (!pPane) return;
  if (pPane->nFrameCount > 0 && m_hWnd) KillTimer(pPane->nID);
  pPane->nFrameCount = 0;
  pPane->nCurrFrame = 0;
  delete[] pPane->lpszText;
  pPane->lpszText = nullptr;
  delete[] pPane->lpszToolTip;
  pPane->lpszToolTip = nullptr;
  if (pPane->hImage) ImageList_Destroy(pPane->hImage);
  pPane->hImage = nullptr;
}

// ---- Panes ----

BOOL CKitStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount) {
  for (int i = 0; i < m_nCount; ++i) {
    SetPaneText(i, nullptr, FALSE);
    SetPaneIcon(i, (HICON) nullptr, FALSE);
  }
  // Whatever the old records still own (a tooltip) goes with them.
  for (int i = 0; i < m_nCount; ++i) ReleasePane(i);
  // The old panes must be released before this call, since their records give way to new ones and
  // the pointers in them would be lost.
  if (!AllocElements(nIDCount, sizeof(KitStatusPaneRecord))) return FALSE;

  // A string that can't be loaded or copied ends the loop with FALSE, but the font is still put
  // back and the layout still runs.
  BOOL bResult = TRUE;
  if (lpIDArray) {
    CClientDC dcScreen(nullptr);
    CFont* pOldFont = dcScreen.SelectObject(GetCurrentFont());
    for (int i = 0; i < nIDCount; ++i) {
      KitStatusPaneRecord* pPane = GetPane(i);
      if (!pPane) {
        dcScreen.SelectObject(pOldFont);
        return FALSE;
      }
      // The storage is raw memory, so the record is constructed in place to give its fields their
      // defaults before any setter reads them.
      new (pPane) KitStatusPaneRecord;
      pPane->nID = lpIDArray[i];
      if (pPane->nID != 0) {
        CString strText;
        if (!strText.LoadString(pPane->nID)) {
          bResult = FALSE;
          break;
        }
        // The text width is measured here with the current font and stored. A later SetPaneText
        // leaves it alone, so the pane does not grow with its text.
        pPane->cxText = dcScreen.GetTextExtent(strText).cx;
        if (!SetPaneText(i, strText, FALSE)) {
          bResult = FALSE;
          break;
        }
      } else {
        pPane->cxText = ::GetSystemMetrics(SM_CXSCREEN) / 4;
        if (i == 0) pPane->nStyle |= SBPS_STRETCH | SBPS_NOBORDERS;
      }
    }
    dcScreen.SelectObject(pOldFont);
  }
  RecalcLayout();
  return bResult;
}

KitStatusPaneRecord* CKitStatusBar::GetPane(int nIndex) const {
  // With fewer than 255 panes, index 255 stands for the first stretching pane, or null if there is
  // none. With more than 255 panes it is an ordinary index.
  if (nIndex == 255 && m_nCount < 255) {
    for (int i = 0; i < m_nCount; ++i)
      if (Panes()[i].nStyle & SBPS_STRETCH) return &Panes()[i];
    return nullptr;
  }
  if (nIndex < 0 || nIndex >= m_nCount || !m_pData) return nullptr;
  return &Panes()[nIndex];
}

// Finds the first pane with the ID, so with duplicate IDs the later ones can't be reached this
// way. OnTimer relies on it to get from a timer to its pane.
int CKitStatusBar::CommandToIndex(UINT nIDFind) const {
  for (int i = 0; i < m_nCount; ++i)
    if (Panes()[i].nID == nIDFind) return i;
  return -1;
}

UINT CKitStatusBar::GetItemID(int nIndex) const {
  const KitStatusPaneRecord* pPane = GetPane(nIndex);
  return pPane ? pPane->nID : 0;
}

void CKitStatusBar::GetItemRect(int nIndex, LPRECT lpRect) const {
  const KitStatusPaneRecord* pPane = GetPane(nIndex);
  *lpRect = pPane ? pPane->rect : CRect(0, 0, 0, 0);
}

// Panes that RecalcLayout found no room for have an empty rectangle, which contains no point, so
// they are never hit.
KitStatusPaneRecord* CKitStatusBar::HitTest(CPoint pt) const {
  for (int i = 0; i < m_nCount; ++i)
    if (Panes()[i].rect.PtInRect(pt)) return &Panes()[i];
  return nullptr;
}

UINT CKitStatusBar::GetPaneStyle(int nIndex) const {
  const KitStatusPaneRecord* pPane = GetPane(nIndex);
  return pPane ? pPane->nStyle : 0;
}

// An unchanged style returns early, which keeps repeated command updates from repainting the pane.
// A changed stretch bit repaints but moves nothing until the next layout.
void CKitStatusBar::SetPaneStyle(int nIndex, UINT nStyle) {
  KitStatusPaneRecord* pPane = GetPane(nIndex);
  if (!pPane || pPane->nStyle == nStyle) return;
  pPane->nStyle = nStyle;
  if (m_hWnd) {
    InvalidateRect(&pPane->rect, FALSE);
    UpdateWindow();
  }
}

// The width as laid out, without the border, so a stretching pane reports its stretched width and
// not the one it was given.
int CKitStatusBar::GetPaneWidth(int nIndex) const {
  const KitStatusPaneRecord* pPane = GetPane(nIndex);
  return pPane ? pPane->rect.Width() - kPaneBorder : 0;
}

// The width covers image, gap and text. With an image 16 wide, cx = 100 stores a text width of 100
// - 16 - 4 = 80, and the layout makes the pane 104 wide with its border. A cx too small for the
// image stores 0, and the image keeps its room.
void CKitStatusBar::SetPaneWidth(int nIndex, int cx) {
  KitStatusPaneRecord* pPane = GetPane(nIndex);
  if (!pPane) return;
  int cxText = cx - pPane->cxIcon;
  if (pPane->cxIcon > 0) cxText -= kImageGap;
  pPane->cxText = std::max(0, cxText);
  if (cx != pPane->rect.Width() - kPaneBorder) {
    RecalcLayout();
    if (m_hWnd) {
      Invalidate();
      UpdateWindow();
    }
  }
}

// Null and empty text are both stored as null, so readers need only one test. The copy is made
// before the old text is freed: if memory runs out the old text stays, and lpszNew may even point
// into it. The changed flag lets callers skip a repaint.
BOOL CKitStatusBar::StoreString(char*& lpszStored, LPCSTR lpszNew, BOOL* pbChanged) {
  *pbChanged = FALSE;
  const bool bNewEmpty = lpszNew == nullptr || *lpszNew == '\0';
  if (bNewEmpty && lpszStored == nullptr) return TRUE;
  if (!bNewEmpty && lpszStored && std::strcmp(lpszStored, lpszNew) == 0) return TRUE;
  char* lpszCopy = nullptr;
  if (!bNewEmpty) {
    const size_t cb = std::strlen(lpszNew) + 1;
    lpszCopy = new (std::nothrow) char[cb];
    if (!lpszCopy) return FALSE;
    std::memcpy(lpszCopy, lpszNew, cb);
  }
  delete[] lpszStored;
  lpszStored = lpszCopy;
  *pbChanged = TRUE;
  return TRUE;
}

CString CKitStatusBar::GetPaneText(int nIndex) const {
  const KitStatusPaneRecord* pPane = GetPane(nIndex);
  return pPane && pPane->lpszText ? CString(pPane->lpszText) : CString();
}

// Returns FALSE for a missing pane or a failed copy; text equal to the old one counts as success
// and repaints nothing.
BOOL CKitStatusBar::SetPaneText(int nIndex, LPCSTR lpszNewText, BOOL bUpdate) {
  KitStatusPaneRecord* pPane = GetPane(nIndex);
  if (!pPane) return FALSE;
  BOOL bChanged = FALSE;
  if (!StoreString(pPane->lpszText, lpszNewText, &bChanged)) return FALSE;
  if (bChanged && bUpdate) InvalidatePaneContent(nIndex);
  return TRUE;
}

CString CKitStatusBar::GetTipText(int nIndex) const {
  const KitStatusPaneRecord* pPane = GetPane(nIndex);
  return pPane && pPane->lpszToolTip ? CString(pPane->lpszToolTip) : CString();
}

// Setting a tip also turns on the tooltip style for the whole bar, so callers need not do so
// themselves.
void CKitStatusBar::SetTipText(int nIndex, LPCSTR pszTipText) {
  KitStatusPaneRecord* pPane = GetPane(nIndex);
  if (!pPane) return;
  BOOL bChanged = FALSE;
  StoreString(pPane->lpszToolTip, pszTipText, &bChanged);
  SetBarStyle(GetBarStyle() | CBRS_TOOLTIPS);
}

void CKitStatusBar::SetPaneIcon(int nIndex, HICON hIcon, BOOL bUpdate) {
  KitStatusPaneRecord* pPane = GetPane(nIndex);
  if (!pPane) return;
  // Stops a running animation and destroys the old image list first, since hImage is overwritten
  // below.
  SetPaneAnimation(nIndex, nullptr, 0, FALSE);
  if (!hIcon) return;  // the pane keeps the room of its former image
  ICONINFO info{};
  if (!::GetIconInfo(hIcon, &info)) return;
  BITMAP bmp{};
  ::GetObjectA(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bmp, &bmp);
  // GetIconInfo hands over two new bitmaps that must be deleted here. Below, hbmColor is only
  // compared with null and no longer used as a handle.
  if (info.hbmColor) ::DeleteObject(info.hbmColor);
  if (info.hbmMask) ::DeleteObject(info.hbmMask);
  pPane->cxIcon = bmp.bmWidth;
  // An icon without a colour bitmap keeps two masks stacked in one, so its height is half the
  // bitmap's: a 32 by 64 mask is an icon 32 high.
  pPane->cyIcon = info.hbmColor ? bmp.bmHeight : bmp.bmHeight / 2;
  pPane->hImage = ImageList_Create(pPane->cxIcon, pPane->cyIcon, ILC_COLORDDB | ILC_MASK, 1, 0);
  if (pPane->hImage) ImageList_ReplaceIcon(pPane->hImage, -1, hIcon);
  RecalcLayout();
  if (bUpdate) InvalidatePaneContent(nIndex);
}

// The whole bitmap becomes one image, and the pixels in clrTransparent let the pane show through.
// A null bitmap only removes the old image, and the pane keeps that image's room.
void CKitStatusBar::SetPaneIcon(int nIndex, HBITMAP hBmp, COLORREF clrTransparent, BOOL bUpdate) {
  KitStatusPaneRecord* pPane = GetPane(nIndex);
  if (!pPane) return;
  SetPaneAnimation(nIndex, nullptr, 0, FALSE);
  if (!hBmp) return;
  BITMAP bmp{};
  if (!::GetObjectA(hBmp, sizeof bmp, &bmp)) return;
  pPane->cxIcon = bmp.bmWidth;
  pPane->cyIcon = bmp.bmHeight;
  pPane->hImage = ImageList_Create(pPane->cxIcon, pPane->cyIcon, ILC_COLORDDB | ILC_MASK, 1, 0);
  if (pPane->hImage) {
    // The list may take over the bitmap it is given; the caller keeps its own.
    HBITMAP hCopy = (HBITMAP)::CopyImage(hBmp, IMAGE_BITMAP, 0, 0, 0);
    if (hCopy) {
      ImageList_AddMasked(pPane->hImage, hCopy, clrTransparent);
      ::DeleteObject(hCopy);
    }
  }
  RecalcLayout();
  if (bUpdate) InvalidatePaneContent(nIndex);
}

// Copies the frames into a list owned by the pane, so the caller keeps hList. A null or empty list
// just clears the pane, which is how the icon setters and SetIndicators use it. Without a frame
// list the former image size stays and no layout runs.
void CKitStatusBar::SetPaneAnimation(int nIndex, HIMAGELIST hList, UINT nFrameRate, BOOL bUpdate) {
  KitStatusPaneRecord* pPane = GetPane(nIndex);
  if (!pPane) return;
  if (pPane->nFrameCount > 0 && m_hWnd) KillTimer(pPane->nID);
  if (pPane->hImage) ImageList_Destroy(pPane->hImage);
  pPane->hImage = nullptr;
  pPane->nFrameCount = 0;
  pPane->nCurrFrame = 0;

  const int nFrames = hList ? ImageList_GetImageCount(hList) : 0;
  if (nFrames > 0) {
    int cx = 0, cy = 0;
    ImageList_GetIconSize(hList, &cx, &cy);
    pPane->hImage = ImageList_Create(cx, cy, ILC_COLORDDB | ILC_MASK, 1, 1);
    if (pPane->hImage) {
      for (int i = 0; i < nFrames; ++i) {
        // Each frame goes over as a temporary icon that carries its mask along; the new list takes
        // its own copy, so the icon is destroyed at once.
        HICON hIcon = ImageList_GetIcon(hList, i, ILD_TRANSPARENT);
        ImageList_ReplaceIcon(pPane->hImage, -1, hIcon);
        if (hIcon) ::DestroyIcon(hIcon);
      }
      pPane->nFrameCount = nFrames;
      pPane->cxIcon = cx;
      pPane->cyIcon = cy;
    }
    RecalcLayout();
  }
  if (bUpdate) InvalidatePaneContent(nIndex);
  // The pane ID serves as timer ID, so animated panes need IDs that differ from one another.
  // nFrameRate is the time between frames in milliseconds, not frames per second. Without a window
  // no timer starts and the first frame stays.
  if (pPane->nFrameCount > 0 && m_hWnd) SetTimer(pPane->nID, nFrameRate, nullptr);
}

// A total above 0 makes OnDrawPane show progress in place of the text, starting from 0; a total of
// 0 brings the text back. The stored text is not touched.
void CKitStatusBar::EnablePaneProgressBar(int nIndex, long nTotal, BOOL bDisplayText, COLORREF clrBar,
                                          COLORREF clrBarDest, COLORREF clrProgressText) {
  KitStatusPaneRecord* pPane = GetPane(nIndex);
  if (!pPane) return;
  pPane->nProgressTotal = nTotal;
  pPane->nProgressCurr = 0;
  pPane->bProgressText = bDisplayText;
  pPane->clrProgressBar = clrBar;
  pPane->clrProgressBarDest = clrBarDest;
  pPane->clrProgressText = clrProgressText;
  InvalidatePaneContent(nIndex);
}

void CKitStatusBar::SetPaneProgress(int nIndex, long nCurr, BOOL bUpdate) {
  KitStatusPaneRecord* pPane = GetPane(nIndex);
  if (!pPane || pPane->nProgressCurr == nCurr) return;
  pPane->nProgressCurr = nCurr;
  if (bUpdate) InvalidatePaneContent(nIndex);
}

void CKitStatusBar::SetPaneTextColor(int nIndex, COLORREF clrText, BOOL bUpdate) {
  KitStatusPaneRecord* pPane = GetPane(nIndex);
  if (!pPane || pPane->clrText == clrText) return;
  pPane->clrText = clrText;
  if (bUpdate) InvalidatePaneContent(nIndex);
}

void CKitStatusBar::SetPaneBackgroundColor(int nIndex, COLORREF clrBackground, BOOL bUpdate) {
  KitStatusPaneRecord* pPane = GetPane(nIndex);
  if (!pPane || pPane->clrBackground == clrBackground) return;
  pPane->clrBackground = clrBackground;
  if (bUpdate) InvalidatePaneContent(nIndex);
}

// The bar falls back to the shared global font until WM_SETFONT has given it one of its own.
CFont* CKitStatusBar::GetCurrentFont() const {
  return m_hFont ? CFont::FromHandle(m_hFont) : &g_KitGlobalData.fontRegular;
}

// The inside of a pane that its content may change: a borderless pane from one pixel above,
// a bordered one inside its border.
static CRect PaneContentRect(const KitStatusPaneRecord* pPane) {
  CRect rect = pPane->rect;
  if (pPane->nStyle & SBPS_NOBORDERS)
    rect.top--;
  else
    rect.DeflateRect(1, 1);
  return rect;
}

// Paints at once through UpdateWindow, so a new text or progress value shows even while the
// program is busy and handles no messages.
void CKitStatusBar::InvalidatePaneContent(int nIndex) {
  const KitStatusPaneRecord* pPane = GetPane(nIndex);
  if (!m_hWnd || !pPane) return;
  const CRect rect = PaneContentRect(pPane);
  InvalidateRect(&rect, FALSE);
  UpdateWindow();
}

// Searches from the right, so the area begins after the last stretching pane and takes in the
// fixed panes and the grip behind it. Returns FALSE, with rect unchanged, if trailing areas are
// off or no pane stretches.
BOOL CKitStatusBar::GetTrailingArea(CRect& rect) const {
  if (!m_bTrailingArea) return FALSE;
  for (int i = m_nCount - 1; i >= 0; --i) {
    if (Panes()[i].nStyle & SBPS_STRETCH) {
      GetClientRect(&rect);
      rect.left = Panes()[i].rect.right;
      return TRUE;
    }
  }
  return FALSE;
}

// ---- Layout ----

void CKitStatusBar::RecalcLayout() {
  if (!m_hWnd) return;
  CRect rect;
  GetClientRect(&rect);
  CalcInsideRect(rect, TRUE);

  // The grip is as wide as a scroll bar plus 1 but no wider than the bar is high. A maximised
  // frame can't be sized by its corner, so it gets none. Zero in m_cxSizeBox means no grip to
  // OnNcHitTest and OnSysCommand too.
  m_cxSizeBox = std::min<int>(::GetSystemMetrics(SM_CXVSCROLL) + 1, rect.Height());
  CFrameWnd* pFrame = GetParentFrame();
  if (pFrame && pFrame->IsZoomed()) m_cxSizeBox = 0;
  if (!(GetStyle() & KIT_SBARS_SIZEGRIP)) m_cxSizeBox = 0;
  if (m_cxSizeBox < 0) m_cxSizeBox = 0;

  rect.right -= m_cxSizeBox;
  // With a grip the panes stop before it; without one they may run over the right border and one
  // pixel more.
  const int xLimit = m_cxSizeBox != 0 ? rect.right : rect.right + m_cxRightBorder + 1;

  // One gap is added up front because the loop charges a gap for each pane, including the last.
  // With width 300, gap 2 and content widths 0, 50 and 40, the free width is 302 - 6 - 56 - 46 =
  // 194.
  int cxFree = rect.Width() + m_cxDefaultGap;
  for (int i = 0; i < m_nCount; ++i) {
    const KitStatusPaneRecord* pPane = &Panes()[i];
    cxFree -= pPane->cxText + pPane->cxIcon + kPaneBorder + m_cxDefaultGap;
    if (pPane->cxText > 0 && pPane->cxIcon > 0) cxFree -= kImageGap;
  }

  int x = rect.left;
  int xLastRight = rect.left;
  for (int i = 0; i < m_nCount; ++i) {
    KitStatusPaneRecord* pPane = &Panes()[i];
    // Panes that would start beyond the limit get an empty rectangle, which painting and hit
    // testing skip.
    if (x >= xLimit) {
      pPane->rect.SetRectEmpty();
      continue;
    }
    int cxContent = ContentWidth(pPane);
    // The first stretching pane takes all the free width and later ones get none. In the example
    // above, if the first pane stretches it runs from 0 to 198, and the others from 200 to 254 and
    // 256 to 300. When nothing is free, the pane keeps its content width.
    if ((pPane->nStyle & SBPS_STRETCH) && cxFree > 0) {
      cxContent += cxFree;
      cxFree = 0;
    }
    pPane->rect = CRect(x, rect.top, std::min(x + cxContent + kPaneBorder, xLimit), rect.bottom);
    xLastRight = pPane->rect.right;
    x = pPane->rect.right + m_cxDefaultGap;
  }

  // The grip is drawn right after the last visible pane, which is at the bar's edge only if the
  // panes fill the width.
  if (m_cxSizeBox != 0) {
    const int cx = std::min(m_cxSizeBox, rect.Height() + m_cyTopBorder);
    m_rectSizeBox = CRect(xLastRight, rect.top, xLastRight + cx, rect.bottom);
  } else {
    m_rectSizeBox.SetRectEmpty();
  }
}

// The height fits the taller of the font and the tallest image. The width of 32767 asks for all
// the room the frame has.
CSize CKitStatusBar::CalcFixedLayout(BOOL /*bStretch*/, BOOL /*bHorz*/) {
  CClientDC dc(nullptr);
  CFont* pOldFont = dc.SelectObject(GetCurrentFont());
  TEXTMETRIC tm{};
  dc.GetTextMetrics(&tm);
  dc.SelectObject(pOldFont);
  int cy = tm.tmHeight;
  for (int i = 0; i < m_nCount; ++i) cy = std::max(cy, Panes()[i].cyIcon);
  CRect rectEmpty(0, 0, 0, 0);
  // Insetting an empty rectangle gives a negative height, so subtracting it below adds the
  // borders. If the insets take 2 in all, the height is -2 and the bar becomes cy + 6 high.
  CalcInsideRect(rectEmpty, TRUE);
  return CSize(32767, cy + 4 - rectEmpty.Height());
}

// ---- Painting ----

void CKitStatusBar::DoPaint(CDC* pDCPaint) {
  CKitMemDC memDC(*pDCPaint, this);
  CDC* pDC = &memDC.GetDC();
  // The base class paints first because the panes draw over its background, their text with a
  // transparent background.
  CKitControlBar::DoPaint(pDC);

  CFont* pOldFont = pDC->SelectObject(GetCurrentFont());
  const int nOldMode = pDC->SetBkMode(TRANSPARENT);
  const COLORREF clrOldText = pDC->SetTextColor(g_KitGlobalData.colorBtnText);
  const COLORREF clrOldBk = pDC->SetBkColor(g_KitGlobalData.colorBtnFace);
  for (int i = 0; i < m_nCount; ++i) OnDrawPane(pDC, &Panes()[i]);
  pDC->SelectObject(pOldFont);
  if (!m_rectSizeBox.IsRectEmpty())
    CKitVisualManager::GetInstance()->OnDrawStatusBarSizeBox(pDC, this, m_rectSizeBox);
  pDC->SetTextColor(clrOldText);
  pDC->SetBkColor(clrOldBk);
  pDC->SetBkMode(nOldMode);
}

void CKitStatusBar::OnDrawPane(CDC* pDC, KitStatusPaneRecord* pPane) {
  CRect rect = pPane->rect;
  if (rect.IsRectEmpty() || !pDC->RectVisible(&rect)) return;
  // A colour of -1 means the pane has none of its own, and the bar's background shows.
  if (pPane->clrBackground != (COLORREF)-1) {
    CBrush brush(pPane->clrBackground);
    CBrush* pOldBrush = pDC->SelectObject(&brush);
    pDC->PatBlt(&rect, PATCOPY);
    pDC->SelectObject(pOldBrush);
  }
  CKitVisualManager* pLook = CKitVisualManager::GetInstance();
  pLook->OnDrawStatusBarPaneBorder(pDC, this, rect, pPane->nID, pPane->nStyle);
  if (!(pPane->nStyle & SBPS_NOBORDERS)) rect.DeflateRect(2, 1);

  // The image is centred in height: in a space 18 high, one 16 high starts 1 pixel down. One
  // taller than the space starts at the top. A still image is simply frame 0.
  if (pPane->hImage && pPane->cxIcon > 0) {
    const int dy = std::max(0, (rect.Height() - pPane->cyIcon) / 2);
    ImageList_DrawEx(pPane->hImage, pPane->nCurrFrame, pDC->GetSafeHdc(), rect.left, rect.top + dy, 0, 0, CLR_NONE,
                     CLR_NONE, ILD_NORMAL);
  }
  CRect rectText = rect;
  // The room is kept by cxIcon and not by hImage, so the text does not jump when an image is
  // removed.
  rectText.left += pPane->cxIcon;
  if (pPane->cxIcon > 0) rectText.left += kImageGap;

  // Progress takes precedence over the text, and a bar colour of -1 means the highlight colour.
  if (pPane->nProgressTotal > 0) {
    CRect rectProgress = rectText;
    rectProgress.DeflateRect(1, 1);
    const COLORREF clrBar =
        pPane->clrProgressBar == (COLORREF)-1 ? g_KitGlobalData.colorHighlight : pPane->clrProgressBar;
    pLook->OnDrawStatusBarProgress(pDC, this, rectProgress, pPane->nProgressTotal, pPane->nProgressCurr, clrBar,
                                   pPane->clrProgressBarDest, pPane->clrProgressText, pPane->bProgressText);
  } else if (pPane->lpszText && pPane->cxText > 0) {
    const CKitLookStatusPane look = LookPane(pPane);
    const COLORREF clrOld = pDC->SetTextColor(pLook->GetStatusBarPaneTextColor(this, &look));
    pDC->DrawText(pPane->lpszText, (int)std::strlen(pPane->lpszText), &rectText,
                  DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_LEFT);
    pDC->SetTextColor(clrOld);
  }
}

// ---- Command update ----

void CKitStatusBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
  CKitStatusCmdUI state;
  state.m_pOther = this;
  state.m_nIndexMax = (UINT)m_nCount;
  for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
    state.m_nID = Panes()[state.m_nIndex].nID;
    state.DoUpdate(pTarget, bDisableIfNoHndler);
  }
  UpdateDialogControls(pTarget, bDisableIfNoHndler);
}

// Sets or clears the disabled bit and keeps the others. The flag records that a handler has
// decided, so that the default disabling of commands without a handler does not follow.
void CKitStatusCmdUI::Enable(BOOL bOn) {
  m_bEnableChanged = TRUE;
  auto* pBar = static_cast<CKitStatusBar*>(m_pOther);
  const UINT nStyle = pBar->GetPaneStyle((int)m_nIndex) & ~(UINT)SBPS_DISABLED;
  pBar->SetPaneStyle((int)m_nIndex, bOn ? nStyle : nStyle | SBPS_DISABLED);
}

// A pane has no check mark, so a checked one is shown popped out instead; any value other than 0
// counts as checked.
void CKitStatusCmdUI::SetCheck(int nCheck) {
  auto* pBar = static_cast<CKitStatusBar*>(m_pOther);
  const UINT nStyle = pBar->GetPaneStyle((int)m_nIndex) & ~(UINT)SBPS_POPOUT;
  pBar->SetPaneStyle((int)m_nIndex, nCheck != 0 ? nStyle | SBPS_POPOUT : nStyle);
}

void CKitStatusCmdUI::SetText(LPCSTR lpszText) {
  static_cast<CKitStatusBar*>(m_pOther)->SetPaneText((int)m_nIndex, lpszText, TRUE);
}

// ---- Messages ----

void CKitStatusBar::OnSize(UINT nType, int cx, int cy) {
  CKitControlBar::OnSize(nType, cx, cy);
  RecalcLayout();
  Invalidate();
  UpdateWindow();
}

// The handle is kept as given, so the font must live as long as the bar uses it. The layout works
// with the stored text widths and does not measure the texts again.
LRESULT CKitStatusBar::OnSetFont(WPARAM wParam, LPARAM lParam) {
  m_hFont = (HFONT)wParam;
  RecalcLayout();
  if (LOWORD(lParam)) {
    Invalidate();
    UpdateWindow();
  }
  return 0;
}

LRESULT CKitStatusBar::OnGetFont(WPARAM, LPARAM) { return (LRESULT)GetCurrentFont()->GetSafeHandle(); }

// The window text stands for the text of one pane, chosen by TextPaneIndex; a negative index gives
// -1, as does a failed copy.
LRESULT CKitStatusBar::OnSetText(WPARAM, LPARAM lParam) {
  const int nIndex = TextPaneIndex();
  if (nIndex < 0) return -1;
  return SetPaneText(nIndex, (LPCSTR)lParam, TRUE) ? 0 : -1;
}

// Answers the number of characters copied without the terminator, as callers of WM_GETTEXT
// expect.
LRESULT CKitStatusBar::OnGetText(WPARAM wParam, LPARAM lParam) {
  const int nMax = (int)wParam;
  char* lpszDest = (char*)lParam;
  // The buffer size includes the terminator: a text of 10 characters and a size of 5 copy 4
  // characters and return 4. A missing pane or text gives an empty string and 0.
  if (nMax <= 0 || !lpszDest) return 0;
  const int nIndex = TextPaneIndex();
  const KitStatusPaneRecord* pPane = nIndex >= 0 ? GetPane(nIndex) : nullptr;
  int nLen = 0;
  if (pPane && pPane->lpszText) {
    nLen = std::min<int>((int)std::strlen(pPane->lpszText), nMax - 1);
    std::memcpy(lpszDest, pPane->lpszText, (size_t)nLen);
  }
  lpszDest[nLen] = '\0';
  return nLen;
}

LRESULT CKitStatusBar::OnGetTextLength(WPARAM, LPARAM) {
  const int nIndex = TextPaneIndex();
  const KitStatusPaneRecord* pPane = nIndex >= 0 ? GetPane(nIndex) : nullptr;
  return pPane && pPane->lpszText ? (LRESULT)std::strlen(pPane->lpszText) : 0;
}

// The scroll bar width that sets the size of the grip is a system setting and may have changed.
void CKitStatusBar::OnSettingChange(UINT, LPCSTR) { RecalcLayout(); }

void CKitStatusBar::OnStyleChanged(int nStyleType, LPSTYLESTRUCT lpStyleStruct) {
  CKitControlBar::OnStyleChanged(nStyleType, lpStyleStruct);
  // A grip that has just been added needs room, so the panes are laid out again to make way for
  // it.
  if (nStyleType == GWL_STYLE && (lpStyleStruct->styleNew & KIT_SBARS_SIZEGRIP) &&
      !(lpStyleStruct->styleOld & KIT_SBARS_SIZEGRIP)) {
    RecalcLayout();
  }
}

LRESULT CKitStatusBar::OnNcHitTest(CPoint point) {
  if (m_cxSizeBox != 0) {
    CRect rect;
    GetClientRect(&rect);
    CalcInsideRect(rect, TRUE);
    ClientToScreen(&rect);
    // Answering with a frame corner makes the system size the window when the grip is dragged.
    // With a right edge of 500 and a reach of 17, x from 483 to 499 counts as the grip. In a
    // mirrored window the grip is at the left edge.
    const int cx = std::min(m_cxSizeBox - 1, rect.Height());
    if ((GetExStyle() & WS_EX_LAYOUTRTL) != 0) {
      if (point.x < rect.left + cx && point.x >= rect.left && rect.PtInRect(point)) return HTBOTTOMLEFT;
    } else if (point.x >= rect.right - cx && rect.PtInRect(point)) {
      return HTBOTTOMRIGHT;
    }
  }
  return CKitControlBar::OnNcHitTest(point);
}

void CKitStatusBar::OnSysCommand(UINT nID, LPARAM lParam) {
  // Without a grip the frame sizes itself.
  if ((nID & 0xFFF0) == SC_SIZE && m_cxSizeBox == 0) {
    if (CFrameWnd* pFrame = GetParentFrame()) {
      pFrame->SendMessage(WM_SYSCOMMAND, nID, lParam);
      return;
    }
  }
  CKitControlBar::OnSysCommand(nID, lParam);
}

// The pane's ID goes out as a command, to the owner if there is one and else to the parent. It is
// posted, so the command runs after this handler is done.
void CKitStatusBar::OnLButtonDblClk(UINT nFlags, CPoint point) {
  if (m_bPaneDoubleClick) {
    if (const KitStatusPaneRecord* pPane = HitTest(point)) {
      CWnd* pTarget = GetOwner() ? GetOwner() : GetParent();
      if (pTarget) pTarget->PostMessage(WM_COMMAND, pPane->nID, 0);
    }
  }
  CKitControlBar::OnLButtonDblClk(nFlags, point);
}

void CKitStatusBar::OnTimer(UINT_PTR nIDEvent) {
  CKitControlBar::OnTimer(nIDEvent);
  // A timer that belongs to no pane gives index -1, for which GetPane returns null, so it ends
  // here after the base class has seen it.
  const int nIndex = CommandToIndex((UINT)nIDEvent);
  KitStatusPaneRecord* pPane = GetPane(nIndex);
  if (!pPane || pPane->nFrameCount <= 0) return;
  // The remainder starts the animation over: with 4 frames, 3 is followed by 0.
  pPane->nCurrFrame = (pPane->nCurrFrame + 1) % pPane->nFrameCount;
  // Only the image part of the pane changes.
  CRect rect = PaneContentRect(pPane);
  // OnDrawPane starts the image 2 pixels inside a bordered pane, so the repainted strip must start
  // there too or the frame's right edge would be left stale.
  if (!(pPane->nStyle & SBPS_NOBORDERS)) rect.left = pPane->rect.left + 2;
  rect.right = std::min(rect.right, rect.left + pPane->cxIcon);
  InvalidateRect(&rect, FALSE);
  UpdateWindow();
}

// ---- Tooltips ----

INT_PTR CKitStatusBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const {
  INT_PTR nHit = CKitControlBar::OnToolHitTest(point, pTI);
  if (nHit == -1) {
    const KitStatusPaneRecord* pPane = HitTest(point);
    if (pPane && pPane->lpszToolTip) {
      nHit = pPane->nID;
      if (pTI) {
        const size_t cb = std::strlen(pPane->lpszToolTip) + 1;
        // The text is handed over as a malloc copy, separate from the pane's own string, which a
        // later SetTipText may free.
        pTI->lpszText = (LPSTR)std::malloc(cb);
        if (pTI->lpszText) std::memcpy(pTI->lpszText, pPane->lpszToolTip, cb);
        pTI->rect = pPane->rect;
        pTI->uId = 0;
        pTI->hwnd = m_hWnd;
      }
    }
  }
  if (HWND hwndTip = AfxGetThreadToolTip())
    ::SendMessageA(hwndTip, WM_SETFONT, (WPARAM)g_KitGlobalData.fontTooltip.GetSafeHandle(), FALSE);
  return nHit;
}
