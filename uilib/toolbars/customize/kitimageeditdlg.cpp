// CKitImageEditDlg: the button image editor.
#include "uilib/toolbars/customize/kitimageeditdlg.h"

#include <algorithm>

#include "platform/app/ddx.h"
#include "platform/app/winapp.h"
#include "platform/core/exceptions.h"
#include "platform/core/msgbox.h"
#include "platform/gdi/sysmetrics.h"
#include "platform/win/clipboard.h"
#include "platform/win/oledrag.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kittoolbarimages.h"
#include "uilib/controls/kitlocalresource.h"

namespace {
// Lets the user draw in a small bitmap through an enlarged view, with clear, copy and paste
// working on that same bitmap. The constructor reads its size and depth, and OnInitDialog hands it
// to the paint area and places the bars and the preview. After that, tool commands arrive through
// OnCmdMsg and colour choices through OnCommand. Since GDI lets a bitmap be selected into only one
// device context at a time, the methods here select it into a temporary one and put the old bitmap
// back when done. Clear and paste finish with RepaintAll, because they change the whole picture.
constexpr int kIdPaintArea = 16513;
constexpr int kIdColorBar = 16516;
constexpr int kIdPaletteBar = 16533;
constexpr int kIdPreview = 16519;
constexpr UINT kToolbar = 16138;
constexpr UINT kToolbarHot = 16139;
constexpr UINT kIdsCantPaste = 16004;
constexpr UINT kEditorIdsInternalError = 16008;
constexpr UINT kIdsCantCopy = 16010;
constexpr COLORREF kSilver = RGB(192, 192, 192);

// The paint area's tool of a tool command (-1: not a tool).
int ToolOf(UINT nID) {
  switch (nID) {
    case ID_KIT_IMAGE_PENCIL: return CImagePaintArea::IMAGE_EDIT_MODE_PEN;
    case ID_KIT_IMAGE_FILL: return CImagePaintArea::IMAGE_EDIT_MODE_FILL;
    case ID_KIT_IMAGE_LINE: return CImagePaintArea::IMAGE_EDIT_MODE_LINE;
    case ID_KIT_IMAGE_RECT: return CImagePaintArea::IMAGE_EDIT_MODE_RECT;
    case ID_KIT_IMAGE_ELLIPSE: return CImagePaintArea::IMAGE_EDIT_MODE_ELLIPSE;
    case ID_KIT_IMAGE_PICK_COLOR: return CImagePaintArea::IMAGE_EDIT_MODE_COLOR;
    // The pencil's mode is 0, so callers have to test for >= 0 and not for nonzero.
    default: return -1;
  }
}

// Gives a placeholder control's rectangle in the parent's client coordinates, ready for placing
// another window or drawing in its spot.
CRect ChildRect(CWnd* pParent, CWnd& wnd) {
  CRect rect;
  wnd.GetWindowRect(rect);
  pParent->ScreenToClient(rect);
  return rect;
}
}  // namespace

IMPLEMENT_DYNAMIC(CKitImageEditDlg, CKitDialog)

CKitImageEditDlg::CKitImageEditDlg(CBitmap* pBitmap, CWnd* pParent, int nBitsPixel)
    : CKitDialog(IDD, pParent), m_wndLargeDrawArea(this), m_pBitmap(pBitmap), m_nBitsPixel(nBitsPixel) {
  m_bIsLocal = TRUE;
  // Without a bitmap the size stays 0 by 0, and clear, copy and paste return at once.
  if (m_pBitmap != nullptr && m_pBitmap->GetSafeHandle() != nullptr) {
    BITMAP bmp = {};
    m_pBitmap->GetBitmap(&bmp);
    m_sizeImage = CSize(bmp.bmWidth, bmp.bmHeight);
    // A depth given by the caller wins over the bitmap's own; it decides which colours
    // OnInitDialog offers.
    if (m_nBitsPixel == -1) m_nBitsPixel = bmp.bmBitsPixel;
  }
}

CKitImageEditDlg::~CKitImageEditDlg() = default;

void CKitImageEditDlg::DoDataExchange(CDataExchange* pDX) {
  CKitDialog::DoDataExchange(pDX);
  DDX_Control(pDX, kIdColorBar, m_wndColorPickerLocation);
  DDX_Control(pDX, kIdPaletteBar, m_wndPaletteBarLocation);
  DDX_Control(pDX, kIdPreview, m_wndPreview);
  DDX_Control(pDX, kIdPaintArea, m_wndLargeDrawArea);
}

void CKitImageEditDlg::CreatePalette16(CPalette& palette) {
  PALETTEENTRY entries[20] = {};
  ::GetPaletteEntries((HPALETTE)::GetStockObject(DEFAULT_PALETTE), 0, 20, entries);
  // LOGPALETTE already holds one entry, so room for 15 more makes 16.
  std::vector<BYTE> buffer(sizeof(LOGPALETTE) + 15 * sizeof(PALETTEENTRY), 0);
  auto* pLogPalette = reinterpret_cast<LOGPALETTE*>(buffer.data());
  pLogPalette->palVersion = 0x300;
  pLogPalette->palNumEntries = 16;
  for (int i = 0; i < 8; ++i) pLogPalette->palPalEntry[i] = entries[i];
  // Slots 8 to 15 take system entries 12 to 19; entries 8 to 11 are skipped.
  for (int i = 0; i < 8; ++i) pLogPalette->palPalEntry[8 + i] = entries[12 + i];
  // The wrapper must be empty before it takes a new handle, so the method can be called again on
  // the same palette.
  palette.DeleteObject();
  palette.CreatePalette(pLogPalette);
}

BOOL CKitImageEditDlg::OnInitDialog() {
  CKitLocalResource locaRes;  // the library's tool bar and cursors
  (void)locaRes;
  CKitDialog::OnInitDialog();
  CWnd* pMain = AfxGetMainWnd();
  // Mirrors the dialog when the main window is laid out from right to left.
  if (pMain != nullptr && pMain->GetSafeHwnd() != nullptr && (pMain->GetExStyle() & WS_EX_LAYOUTRTL))
    ModifyStyleEx(0, WS_EX_LAYOUTRTL);

  // Has to follow the base OnInitDialog: the data exchange there attaches the paint area to its
  // control, whose client area sets the cell size.
  m_wndLargeDrawArea.AttachBitmap(m_pBitmap);

  // The tools: a locked bar of its own, three buttons to a row, talking to the dialog.
  m_wndPaletteBar.EnableLargeIcons(FALSE);
  m_wndPaletteBar.m_bFrameTarget = FALSE;
  CRect rectPalette = ChildRect(this, m_wndPaletteBarLocation);
  rectPalette.DeflateRect(2, 2);
  // If the bar cannot be created or loaded, its layout is skipped and the dialog opens all the
  // same.
  if (m_wndPaletteBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_TOOLTIPS | CBRS_FLYBY,
                             AFX_IDW_TOOLBAR) &&
      m_wndPaletteBar.LoadToolBar(kToolbar, 0, 0, TRUE, 0, 0,
                                  g_KitGlobalData.CanUseHighColorImages() ? kToolbarHot : 0)) {
    m_wndPaletteBar.SetBarStyle(m_wndPaletteBar.GetBarStyle() & ~(CBRS_GRIPPER | CBRS_BORDER_ANY));
    m_wndPaletteBar.SetBorders(10, 5, 10, 5);
    const CSize sizeButton = m_wndPaletteBar.GetButtonSize();
    // The 20 is the left and right border of 10 set above: buttons 23 wide give 69 + 20 = 89, so a
    // fourth button no longer fits in the row.
    m_wndPaletteBar.WrapToolBar(sizeButton.cx * 3 + 20);
    m_wndPaletteBar.SetOwner(this);
    m_wndPaletteBar.SetWindowPos(&CWnd::wndTop, rectPalette.left, rectPalette.top, rectPalette.Width(),
                                 rectPalette.Height(), SWP_NOACTIVATE);
    m_wndPaletteBar.AdjustLayout();
  }

  // The colours.
  m_wndColorBar.m_bInternal = TRUE;
  int nColumns = 4;
  CPalette* pPalette = nullptr;
  // A 24-bit picture gets five columns and a button for other colours. One of 8 bits or fewer gets
  // four columns with the 16 palette colours.
  if (m_nBitsPixel > 8) {
    m_wndColorBar.EnableOtherButton("Other", TRUE);
    m_wndColorBar.SetVertMargin(1);
    m_wndColorBar.SetHorzMargin(1);
    nColumns = 5;
  } else {
    CreatePalette16(m_palSys);
    pPalette = &m_palSys;
  }
  CRect rectColors = ChildRect(this, m_wndColorPickerLocation);
  rectColors.DeflateRect(2, 2);
  m_wndColorBar.CreateInDialog(this, rectColors, kIdColorBar, nColumns, pPalette);
  // Black is also the paint area's initial colour, so the bar and the pencil agree from the start.
  m_wndColorBar.SetColor(RGB(0, 0, 0));

  // The preview: the bitmap at its size in the middle of its placeholder.
  const CRect rectPreview = ChildRect(this, m_wndPreview);
  // Half the image is taken off the placeholder's centre: with the centre at x = 50 and a width of
  // 16, the image starts at 42.
  m_rectPreviewImage =
      CRect(CPoint(rectPreview.CenterPoint().x - m_sizeImage.cx / 2, rectPreview.CenterPoint().y - m_sizeImage.cy / 2),
            m_sizeImage);
  m_rectPreviewFrame = m_rectPreviewImage;
  // Leaves four pixels of face colour around the image, so a 16 by 16 image has a 24 by 24 frame.
  m_rectPreviewFrame.InflateRect(4, 4);
  // The paint area needs the place of the preview in this dialog's client coordinates to keep it
  // up to date while drawing.
  m_wndLargeDrawArea.SetPreviewRect(m_rectPreviewImage);
  // Takes the paint area out of the Tab order.
  m_wndLargeDrawArea.ModifyStyle(WS_TABSTOP, 0);
  return TRUE;
}

void CKitImageEditDlg::TakePickedColor(COLORREF color) {
  m_wndColorBar.SetColor(color);
  m_wndLargeDrawArea.SetPenColor(color);
  // Going back to the pencil makes picking a single step: the next press in the picture draws.
  m_wndLargeDrawArea.SetMode(CImagePaintArea::IMAGE_EDIT_MODE_PEN);
}

BOOL CKitImageEditDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == kIdColorBar) {
    // Silver stands for the button face: the pencil draws in the face colour of the moment.
    COLORREF color = m_wndColorBar.GetColor();
    if (color == kSilver) color = ::GetSysColor(COLOR_BTNFACE);
    m_wndLargeDrawArea.SetPenColor(color);
    // The bar hands the focus to its frame once the colour is delivered, which is disabled
    // under this dialog; the focus comes back here so that the next click counts.
    if (CWnd* pOK = GetDlgItem(IDOK)) PostMessage(WM_NEXTDLGCTL, (WPARAM)pOK->GetSafeHwnd(), TRUE);
    return TRUE;
  }
  return CKitDialog::OnCommand(wParam, lParam);
}

BOOL CKitImageEditDlg::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  // The IDs from FILL (16901) to CLEAR (16909) are taken as one unbroken range. A new tool command
  // outside it would go to the base class and never reach the code below.
  if (nID < ID_KIT_IMAGE_FILL || nID > ID_KIT_IMAGE_CLEAR)
    return CKitDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
  if (nCode == (int)CN_UPDATE_COMMAND_UI) {
    auto* pCmdUI = static_cast<CCmdUI*>(pExtra);
    const int iTool = ToolOf(nID);
    if (iTool >= 0) {
      // The check mark follows the paint area's mode, so a change made by TakePickedColor shows up
      // here as well.
      pCmdUI->SetCheck(m_wndLargeDrawArea.GetMode() == iTool);
      pCmdUI->Enable(TRUE);
    } else if (nID == ID_KIT_IMAGE_PASTE) {
      pCmdUI->Enable(::IsClipboardFormatAvailable(CF_BITMAP));
    } else {
      pCmdUI->Enable(TRUE);
    }
    return TRUE;
  }
  if (nCode != CN_COMMAND) return CKitDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
  // With a handler info the caller is only asking whether a handler exists, so the command must
  // not be carried out.
  if (pHandlerInfo != nullptr) {
    pHandlerInfo->pTarget = this;
    pHandlerInfo->pmf = nullptr;
    return TRUE;
  }
  const int iTool = ToolOf(nID);
  if (iTool >= 0)
    m_wndLargeDrawArea.SetMode((CImagePaintArea::ImageEditMode)iTool);
  else if (nID == ID_KIT_IMAGE_COPY)
    OnToolCopy();
  else if (nID == ID_KIT_IMAGE_PASTE)
    OnToolPaste();
  else if (nID == ID_KIT_IMAGE_CLEAR)
    OnToolClear();
  return TRUE;
}

LRESULT CKitImageEditDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: OnPaint(); return 0;
    // MFC's modal loop sends this when the queue is empty. The bar then asks for its button
    // states, which OnCmdMsg supplies.
    case WM_KICKIDLE:
      if (m_wndPaletteBar.GetSafeHwnd() != nullptr) m_wndPaletteBar.OnUpdateCmdUI((CFrameWnd*)this, TRUE);
      break;
    default: break;
  }
  return CKitDialog::WindowProc(message, wParam, lParam);
}

void CKitImageEditDlg::OnPaint() {
  CPaintDC dc(this);
  // The order matters: the face fill covers the frame, the image goes on top, and the edge is
  // drawn last so that nothing covers it.
  dc.FillRect(m_rectPreviewFrame, &g_KitGlobalData.brushBtnFace);
  if (m_pBitmap != nullptr && m_pBitmap->GetSafeHandle() != nullptr) {
    CDC memDC;
    memDC.CreateCompatibleDC(&dc);
    CBitmap* pOldBitmap = memDC.SelectObject(m_pBitmap);
    dc.BitBlt(m_rectPreviewImage.left, m_rectPreviewImage.top, m_sizeImage.cx, m_sizeImage.cy, &memDC, 0, 0, SRCCOPY);
    memDC.SelectObject(pOldBitmap);
  }
  dc.Draw3dRect(m_rectPreviewFrame, g_KitGlobalData.colorBtnHighlight, g_KitGlobalData.colorBtnShadow);
}

void CKitImageEditDlg::RepaintAll() {
  // The preview waits for the next WM_PAINT, while the enlarged picture is redrawn at once by
  // UpdateWindow.
  InvalidateRect(m_rectPreviewImage);
  m_wndLargeDrawArea.Invalidate();
  m_wndLargeDrawArea.UpdateWindow();
}

void CKitImageEditDlg::OnToolClear() {
  if (m_pBitmap == nullptr || m_pBitmap->GetSafeHandle() == nullptr) return;
  CWindowDC dc(nullptr);
  CDC memDC;
  memDC.CreateCompatibleDC(&dc);
  CBitmap* pOldBitmap = memDC.SelectObject(m_pBitmap);
  // An empty picture is one filled with the button face colour, not with white.
  memDC.FillRect(CRect(CPoint(0, 0), m_sizeImage), &g_KitGlobalData.brushBtnFace);
  memDC.SelectObject(pOldBitmap);
  RepaintAll();
}

void CKitImageEditDlg::OnToolCopy() {
  if (m_pBitmap == nullptr || m_pBitmap->GetSafeHandle() == nullptr) return;
  try {
    CWindowDC dc(this);
    CDC memDCDest, memDCSrc;
    memDCSrc.CreateCompatibleDC(&dc);
    memDCDest.CreateCompatibleDC(&dc);
    CBitmap bitmapCopy;
    // The clipboard takes ownership of the handle it is given, so it gets a copy and the bitmap
    // being edited stays with the dialog.
    if (!bitmapCopy.CreateCompatibleBitmap(&dc, m_sizeImage.cx, m_sizeImage.cy)) {
      AfxMessageBox(kIdsCantCopy);
      return;
    }
    CBitmap* pOldSrc = memDCSrc.SelectObject(m_pBitmap);
    CBitmap* pOldDest = memDCDest.SelectObject(&bitmapCopy);
    memDCDest.BitBlt(0, 0, m_sizeImage.cx, m_sizeImage.cy, &memDCSrc, 0, 0, SRCCOPY);
    // The copy must be out of its device context before its handle is handed over.
    memDCDest.SelectObject(pOldDest);
    memDCSrc.SelectObject(pOldSrc);
    if (!::OpenClipboard(GetSafeHwnd())) {
      AfxMessageBox(kIdsCantCopy);
      return;
    }
    // Emptying makes this window the clipboard's owner, which has to happen before data is set.
    if (!::EmptyClipboard()) {
      ::CloseClipboard();
      AfxMessageBox(kIdsCantCopy);
      return;
    }
    // Detached so that the destructor of bitmapCopy does not delete a bitmap that now belongs to
    // the clipboard.
    HBITMAP hCopy = (HBITMAP)bitmapCopy.Detach();
    const BOOL bSet = ::SetClipboardData(CF_BITMAP, hCopy) != nullptr;
    ::CloseClipboard();
    if (!bSet) {
      ::DeleteObject(hCopy);  // still ours when the clipboard refused it
      AfxMessageBox(kIdsCantCopy);
    }
  } catch (CException* e) {
    // MFC throws exceptions by pointer, for example when CWindowDC gets no device context, and the
    // catcher has to release them.
    e->Delete();
    AfxMessageBox(kEditorIdsInternalError);
  }
}

void CKitImageEditDlg::OnToolPaste() {
  if (m_pBitmap == nullptr || m_pBitmap->GetSafeHandle() == nullptr) return;
  COleDataObject data;
  STGMEDIUM medium = {};
  // The steps run from left to right and stop at the first failure, so data is only fetched when a
  // bitmap is on offer.
  if (!data.AttachClipboard() || !data.IsDataAvailable(CF_BITMAP) || !data.GetData(CF_BITMAP, &medium) ||
      medium.hBitmap == nullptr) {
    AfxMessageBox(kIdsCantPaste);
    return;
  }
  CWindowDC dc(this);
  CDC memDCDst, memDCSrc;
  BOOL bOk = memDCSrc.CreateCompatibleDC(&dc) && memDCDst.CreateCompatibleDC(&dc);
  HGDIOBJ hOldSrc = nullptr, hOldDst = nullptr;
  if (bOk) {
    hOldSrc = ::SelectObject(memDCSrc.GetSafeHdc(), medium.hBitmap);
    hOldDst = ::SelectObject(memDCDst.GetSafeHdc(), m_pBitmap->GetSafeHandle());
    bOk = hOldSrc != nullptr && hOldDst != nullptr;
  }
  if (!bOk) {
    // Undoes just the selections that succeeded; then the medium is released, as on the normal way
    // out.
    if (hOldSrc != nullptr) ::SelectObject(memDCSrc.GetSafeHdc(), hOldSrc);
    if (hOldDst != nullptr) ::SelectObject(memDCDst.GetSafeHdc(), hOldDst);
    ::ReleaseStgMedium(&medium);
    AfxMessageBox(kIdsCantPaste);
    return;
  }
  BITMAP bmpPasted = {};
  ::GetObjectA(medium.hBitmap, sizeof(bmpPasted), &bmpPasted);
  // Clears the old picture, so the face colour shows around a smaller one and wherever the copy
  // leaves pixels out.
  memDCDst.FillRect(CRect(CPoint(0, 0), m_sizeImage), &g_KitGlobalData.brushBtnFace);
  // Centred on the face; a larger picture keeps its top-left part.
  const int x = std::max(0, (m_sizeImage.cx - bmpPasted.bmWidth) / 2);
  // In a 16 by 16 image, a 10 by 8 picture lands at (3, 4) in full. A 32 by 32 one would start at
  // -8, is held at 0, and is cut to 16 by 16.
  const int y = std::max(0, (m_sizeImage.cy - bmpPasted.bmHeight) / 2);
  const int cx = std::min<int>(bmpPasted.bmWidth, m_sizeImage.cx - x);
  const int cy = std::min<int>(bmpPasted.bmHeight, m_sizeImage.cy - y);
  // Silver is passed as the transparent colour, so silver areas of the pasted picture take on the
  // current button face.
  CKitToolBarImages::TransparentCopy(memDCDst.GetSafeHdc(), x, y, cx, cy, memDCSrc.GetSafeHdc(), 0, 0, kSilver);
  ::SelectObject(memDCSrc.GetSafeHdc(), hOldSrc);
  ::SelectObject(memDCDst.GetSafeHdc(), hOldDst);
  ::ReleaseStgMedium(&medium);
  RepaintAll();
}
