// CKitColorDialog: the library's other-colours dialog.
#include "uilib/controls/kitcolordialog.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/app/ddx.h"
#include "platform/app/winapp.h"
#include "platform/controls/commdlg.h"
#include "platform/core/globalmem.h"
#include "platform/core/module.h"
#include "platform/win/clipboard.h"
#include "uilib/base/kitglobal.h"
#include "uilib/controls/kitcolorpages.h"
#include "uilib/controls/kitlocalresource.h"
#include "uilib/controls/kitpropertysheetctrl.h"
#include "uilib/controls/kitscreenwnd.h"

namespace {
constexpr int kIdPlaceholder = 16970;
constexpr int kIdSelect = 17045;
constexpr int kIdPreview = 16662;
constexpr UINT kPickBitmap = 17046;
constexpr UINT kPickCursor = 16145;
}  // namespace

IMPLEMENT_DYNAMIC(CKitColorDialog, CKitDialog)

CKitColorDialog::CKitColorDialog(COLORREF clrInit, DWORD, CWnd* pParentWnd, HPALETTE hPal)
    : CKitDialog(IDD, pParentWnd), m_CurrentColor(clrInit), m_NewColor(clrInit) {
  m_bIsLocal = TRUE;
  if (hPal != nullptr) {
    m_pPalette = CPalette::FromHandle(hPal);
    // A palette handed in stays the caller's: FALSE keeps the destructor from deleting it and the
    // WM_SYSCOLORCHANGE branch from refilling it.
    m_bIsMyPalette = FALSE;
  }
}

CKitColorDialog::~CKitColorDialog() {
  // The pages are deleted here and the sheet is not, because the sheet goes with its window. After
  // the system dialog was used instead, no pages were made.
  delete m_pColourSheetOne;
  delete m_pColourSheetTwo;
  if (m_bIsMyPalette) delete m_pPalette;
}

void CKitColorDialog::DoDataExchange(CDataExchange* pDX) {
  CKitDialog::DoDataExchange(pDX);
  DDX_Control(pDX, kIdSelect, m_btnColorSelect);
  DDX_Control(pDX, kIdPlaceholder, m_wndStaticPlaceHolder);
  DDX_Control(pDX, kIdPreview, m_wndColors);
}

// Refills the same CPalette object, so the pointer given to m_wndColors stays good. It must be
// called only for a palette the dialog made itself, since the old handle is deleted.
void CKitColorDialog::RebuildPalette() {
  if (m_pPalette == nullptr) return;
  m_pPalette->DeleteObject();
  // The structure holds the first entry itself, so 255 more make room for 256: 8 + 255 * 4 = 1028
  // bytes.
  std::vector<BYTE> buffer(sizeof(LOGPALETTE) + 255 * sizeof(PALETTEENTRY), 0);
  auto* pLogPalette = reinterpret_cast<LOGPALETTE*>(buffer.data());
  pLogPalette->palVersion = 0x300;
  pLogPalette->palNumEntries = 256;
  HDC hdc = ::GetDC(nullptr);
  ::GetSystemPaletteEntries(hdc, 0, 256, pLogPalette->palPalEntry);
  ::ReleaseDC(nullptr, hdc);
  m_pPalette->CreatePalette(pLogPalette);
}

BOOL CKitColorDialog::OnInitDialog() {
  CKitLocalResource locaRes;  // the library's resources while the pages load
  (void)locaRes;
  // Runs DoDataExchange, which attaches the three control members; they cannot be used before
  // this.
  CKitDialog::OnInitDialog();
  CWnd* pMain = AfxGetMainWnd();
  if (pMain != nullptr && pMain->GetSafeHwnd() != nullptr && (pMain->GetExStyle() & WS_EX_LAYOUTRTL))
    ModifyStyleEx(0, WS_EX_LAYOUTRTL);

  // Below 256 colours the system's dialog takes over and the pages and sheet are never made, so
  // other methods must allow for null pointers. A depth of 0 does not count as low.
  if (g_KitGlobalData.bitsPerPixel != 0 && g_KitGlobalData.bitsPerPixel < 8) {
    RunSystemDialog();
    return TRUE;
  }
  if (m_pPalette == nullptr) {
    m_pPalette = new CPalette;
    m_bIsMyPalette = TRUE;
    RebuildPalette();
  }
  m_wndColors.SetKind(CKitColorPickerCtrl::CURRENT);
  m_wndColors.SetPalette(m_pPalette);
  m_wndColors.SetInitialColor(m_CurrentColor);
  m_wndColors.SetColor(m_NewColor);

  m_pPropSheet = new CPropertySheetCtrl("", this);
  m_pColourSheetOne = new CColorPage1;
  m_pColourSheetTwo = new CColorPage2;
  // Set before the sheet is created, so the pages have their way back to the dialog from the
  // start.
  m_pColourSheetOne->m_pDialog = this;
  m_pColourSheetTwo->m_pDialog = this;
  m_pPropSheet->AddPage(m_pColourSheetOne);
  m_pPropSheet->AddPage(m_pColourSheetTwo);
  CRect rect;
  m_wndStaticPlaceHolder.GetWindowRect(rect);
  // The sheet is a child window and is placed in client coordinates, while GetWindowRect gives
  // screen coordinates.
  ScreenToClient(rect);
  // The sheet's dialog manager takes the keys pressed inside it: the copy key is watched there.
  m_pPropSheet->SetMessageWatcher([this](const MSG& msg) {
    if (IsCopyKey(msg)) CopyColorToClipboard();
  });
  if (m_pPropSheet->Create(this, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0)) {
    m_pPropSheet->SetWindowPos(&CWnd::wndTop, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOACTIVATE);
  } else {
    // The pages are not lost with the sheet; the destructor still deletes them.
    delete m_pPropSheet;
    m_pPropSheet = nullptr;
  }
  SetStandardPageColor(GetRValue(m_CurrentColor), GetGValue(m_CurrentColor), GetBValue(m_CurrentColor));
  SetCustomPageColor(GetRValue(m_CurrentColor), GetGValue(m_CurrentColor), GetBValue(m_CurrentColor));
  m_btnColorSelect.SetImage(kPickBitmap);
  m_btnColorSelect.SizeToContent();
  m_hcurPicker = ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCE(kPickCursor));
  return TRUE;
}

// The system dialog's result becomes this dialog's own: IDOK takes over its colour, anything else
// leaves m_NewColor alone. EndDialog then closes this dialog before the user works with it.
void CKitColorDialog::RunSystemDialog() {
  CColorDialog dlg(m_CurrentColor, CC_FULLOPEN | CC_ANYCOLOR, GetParent());
  const INT_PTR nResult = dlg.DoModal();
  if (nResult == IDOK) m_NewColor = dlg.GetColor();
  EndDialog((int)nResult);
}

// m_NewColor keeps the exact colour. Only the preview is changed to the nearest palette entry on a
// 256-colour display, so the colour handed back does not depend on the screen.
void CKitColorDialog::ShowNewColor(COLORREF color) {
  m_NewColor = color;
  COLORREF shown = color;
  if (m_pPalette != nullptr && m_pPalette->GetSafeHandle() != nullptr && g_KitGlobalData.bitsPerPixel == 8) {
    PALETTEENTRY entry{};
    if (m_pPalette->GetPaletteEntries(m_pPalette->GetNearestPaletteIndex(color), 1, &entry) == 1)
      shown = RGB(entry.peRed, entry.peGreen, entry.peBlue);
  }
  m_wndColors.SetColor(shown);
  if (m_wndColors.GetSafeHwnd() != nullptr) {
    m_wndColors.Invalidate();
    // Paints at once, so the preview keeps up with the mouse during a screen pick.
    m_wndColors.UpdateWindow();
  }
}

void CKitColorDialog::SetStandardPageColor(BYTE r, BYTE g, BYTE b) {
  if (m_pColourSheetOne == nullptr) return;
  m_pColourSheetOne->m_hexpicker.SetRGB(r, g, b);
  m_pColourSheetOne->m_hexpicker_greyscale.SetRGB(r, g, b);
}

void CKitColorDialog::SetCustomPageColor(BYTE r, BYTE g, BYTE b) {
  if (m_pColourSheetTwo != nullptr) m_pColourSheetTwo->SetRGB(r, g, b);
}

void CKitColorDialog::CopyColorToClipboard() {
  char text[64];
  std::snprintf(text, sizeof(text), "RGB (%d, %d, %d)", GetRValue(m_NewColor), GetGValue(m_NewColor),
                GetBValue(m_NewColor));
  if (!::OpenClipboard(m_hWnd)) return;
  ::EmptyClipboard();
  // The terminating null is counted because CF_TEXT needs it: "RGB (255, 128, 0)" has 17
  // characters and takes 18 bytes.
  const size_t cb = std::strlen(text) + 1;
  HGLOBAL hMem = ::GlobalAlloc(GMEM_MOVEABLE, cb);
  if (hMem != nullptr) {
    std::memcpy(::GlobalLock(hMem), text, cb);
    ::GlobalUnlock(hMem);
    // Once SetClipboardData succeeds the memory belongs to the system and must not be freed; only
    // on failure is it still ours.
    if (::SetClipboardData(CF_TEXT, hMem) == nullptr) ::GlobalFree(hMem);
  }
  ::CloseClipboard();
}

BOOL CKitColorDialog::IsCopyKey(const MSG& msg) {
  // The letter is compared as a virtual key code, so Shift and Caps Lock make no difference. A
  // negative GetKeyState means that Ctrl is down.
  return msg.message == WM_KEYDOWN && (msg.wParam == 'C' || msg.wParam == VK_INSERT) && ::GetKeyState(VK_CONTROL) < 0;
}

BOOL CKitColorDialog::PreTranslateMessage(MSG* pMsg) {
  // A key pressed inside the embedded sheet was seen by the sheet's watcher already.
  const HWND hSheet = m_pPropSheet != nullptr ? m_pPropSheet->GetSafeHwnd() : nullptr;
  const BOOL bInSheet = hSheet != nullptr && (pMsg->hwnd == hSheet || ::IsChild(hSheet, pMsg->hwnd));
  if (!bInSheet && IsCopyKey(*pMsg)) CopyColorToClipboard();  // the key goes on to its normal processing
  return CKitDialog::PreTranslateMessage(pMsg);
}

BOOL CKitColorDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == kIdSelect && HIWORD(wParam) == BN_CLICKED) {
    // Returns only when the pick is over, because the method runs its own message loop.
    OnSelectFromScreen();
    return TRUE;
  }
  return CKitDialog::OnCommand(wParam, lParam);
}

void CKitColorDialog::PickAt(CPoint ptClient) {
  // Captured mouse messages carry client coordinates, also for points outside the dialog. In an
  // unmirrored dialog whose client area starts at (400, 300), (-30, 10) becomes the screen point
  // (370, 310).
  ClientToScreen(&ptClient);
  HDC hdc = ::GetDC(nullptr);
  const COLORREF color = ::GetPixel(hdc, ptClient.x, ptClient.y);
  ::ReleaseDC(nullptr, hdc);
  // A point whose pixel cannot be read leaves the last colour standing.
  if (color != CLR_INVALID) ShowNewColor(color);
}

LRESULT CKitColorDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // While a pick runs, mouse moves and the left click are taken here before any other handler sees
  // them.
  if (m_bPickerMode) {
    if (message == WM_MOUSEMOVE) {
      // GET_X_LPARAM and GET_Y_LPARAM keep the sign, which LOWORD would lose for points left of or
      // above the dialog.
      PickAt(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
      return 0;
    }
    if (message == WM_LBUTTONDOWN) {
      PickAt(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
      // Ends the loop in OnSelectFromScreen, which tests this flag after every message. Both pages
      // are then set to the colour just picked.
      m_bPickerMode = FALSE;
      SetStandardPageColor(GetRValue(m_NewColor), GetGValue(m_NewColor), GetBValue(m_NewColor));
      SetCustomPageColor(GetRValue(m_NewColor), GetGValue(m_NewColor), GetBValue(m_NewColor));
      return 0;
    }
    if (message == WM_SETCURSOR && m_hcurPicker != nullptr) {
      ::SetCursor(m_hcurPicker);
      return TRUE;
    }
  }
  // Cleared so that PreTranslateMessage does not use a sheet that is gone.
  if (message == WM_DESTROY) m_pPropSheet = nullptr;  // the sheet goes with its window
  if (message == WM_SYSCOLORCHANGE && m_bIsMyPalette && m_pPalette != nullptr) {
    const LRESULT lResult = CKitDialog::WindowProc(message, wParam, lParam);
    RebuildPalette();
    Invalidate();
    return lResult;
  }
  return CKitDialog::WindowProc(message, wParam, lParam);
}

void CKitColorDialog::OnSelectFromScreen() {
  // The loop below dispatches messages, so another click on the button could arrive during a pick;
  // it must not start a second one.
  if (m_bPickerMode) return;
  m_bPickerMode = TRUE;
  if (m_hcurPicker != nullptr) ::SetCursor(m_hcurPicker);
  m_pScreenWnd = new CScreenWnd;
  if (!m_pScreenWnd->Create(this, m_hcurPicker)) {
    delete m_pScreenWnd;
    m_pScreenWnd = nullptr;
    // The flag was set before the window was made and must be taken back, or WindowProc would go
    // on swallowing the mouse.
    m_bPickerMode = FALSE;
    return;
  }
  SetForegroundWindow();
  // The keys that end the pick come to the dialog, whatever the new window took.
  if (!IsChild(GetFocus()) && GetFocus() != this) SetFocus();
  SetCapture();
  // Escape puts this colour back; the moves before it have already changed m_NewColor.
  const COLORREF colorSaved = m_NewColor;

  CWinApp* pThread = AfxGetThread();
  while (m_bPickerMode) {
    MSG msg;
    // Empties the queue, then waits below. The flag is tested before each message because
    // dispatching a left click clears it in WindowProc.
    while (m_bPickerMode && ::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      // WM_QUIT is posted again so that the loops outside this one, such as the modal loop of the
      // dialog, see it and end too.
      if (msg.message == WM_QUIT) {
        ::PostQuitMessage((int)msg.wParam);
        m_bPickerMode = FALSE;
        break;
      }
      // Keys are not dispatched: Return and Escape would otherwise also close the dialog. Return
      // keeps the colour under the last sampled point.
      if (msg.message == WM_KEYDOWN) {
        if (msg.wParam == VK_RETURN) {
          m_bPickerMode = FALSE;
        } else if (msg.wParam == VK_ESCAPE) {
          ShowNewColor(colorSaved);
          m_bPickerMode = FALSE;
        }
        continue;  // other keys are dropped
      }
      if (msg.message == WM_KEYUP || msg.message == WM_CHAR || msg.message == WM_SYSKEYDOWN ||
          msg.message == WM_SYSKEYUP || msg.message == WM_SYSCHAR)
        continue;
      // Another mouse button stops the pick and keeps the last colour sampled.
      if (msg.message == WM_RBUTTONDOWN || msg.message == WM_MBUTTONDOWN) {
        m_bPickerMode = FALSE;
        break;
      }
      // This loop stands in for the normal message pump, so it gives the thread the same chance to
      // filter each message.
      const BOOL bHandled = pThread != nullptr ? pThread->PreTranslateMessage(&msg) : FALSE;
      if (!bHandled) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
      }
      if (pThread != nullptr) pThread->OnIdle(0);
    }
    // A queue that can no longer deliver anything ends the pick as it stands.
    if (m_bPickerMode && !::WaitMessage()) m_bPickerMode = FALSE;
  }

  ::ReleaseCapture();
  // Each way out of the loop, WM_QUIT included, comes through here, so capture and screen window
  // are given up together.
  if (m_pScreenWnd != nullptr) {
    m_pScreenWnd->DestroyWindow();
    delete m_pScreenWnd;
    m_pScreenWnd = nullptr;
  }
}
