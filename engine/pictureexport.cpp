// Pictures of the document: a rectangle of it (or one object) rendered to an enhanced
// metafile (a file, the clipboard, the objects' picture data) or to a bitmap file, the
// encoder chosen by the extension, and the screenshot and save-as-picture commands.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/dialoghooks.h"
#include "engine/exports.h"
#include "engine/imageencoder.h"
#include "engine/pelmora.h"
#include "model/drawcontext.h"
#include "model/geometry.h"
#include "platform/app/wnd.h"
#include "platform/core/gbk.h"
#include "platform/core/msgbox.h"
#include "platform/core/winfile.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/gdiplus.h"
#include "platform/gdi/metafile.h"
#include "platform/win/clipboard.h"
#include "resources/resource.h"

namespace {

// A bitmap larger than this many pixels is not made (2400 dpi of a whole page would need
// gigabytes).
constexpr double kMaxPicturePixels = 120.0 * 1000 * 1000;

// The order of the entries is bound to kFilterExtensions in SaveAsPictureWithDialog: the 1-based
// filter index picks the extension there, so entry 5 (PNG) gives "png". A new format has to go in
// at the same place in both, and SaveImageFile has to know its extension.
const char kPictureFilter[] =
    "Windows 位图 (*.BMP;*.DIB)|*.BMP;*.DIB|JPEG文件交换格式 (*.JPG;*.JPEG)|*.JPG;*.JPEG|GIF图形交换格式 "
    "(*.GIF)|*.GIF|TIFF图像文件(*.TIF)|*.TIF|可移植网络图形 (*.PNG)|*.PNG|增强型图元文件 (*.EMF)|*.EMF|所有文件 "
    "(*.*)|*.*||";

BOOL ChooseExportPathWithDialog(LPCSTR pszDefExt, LPCSTR pszFilter, CString& strPath, int& nFilterIndex) {
  return GetEngineDialogs()->RunExportPathDialog(pszDefExt, pszFilter, strPath, nFilterIndex);
}

// Holds a callable function at all times: it starts with the dialog, and SetExportPathChooser puts
// the dialog back in place of null, so ChooseExportPath calls it without a check.
PFN_CHOOSE_EXPORT_PATH g_pfnChooseExportPath = &ChooseExportPathWithDialog;

// The extension after the file name's last ".", without the dot; empty when there is none.
CString NameExtension(const CString& strPath) {
  const int nSlash = std::max(strPath.ReverseFind('/'), strPath.ReverseFind('\\'));
  const int nDot = strPath.ReverseFind('.');
  // A dot counts when it stands after the last slash of either kind. In "C:\a.b\pic" the dot is at
  // 4 and the slash at 6, so the result is empty; with neither in the name both are -1, which
  // gives empty too.
  if (nDot <= nSlash) return CString();
  return strPath.Mid(nDot + 1);
}

// While it lives, the engine draws an exact, one-piece picture of the rectangle at the
// resolution: zoom 1, no gaps, no margins, the type area's width, one endless page, scrolled
// to the rectangle, and the rendering rectangle set. Everything is put back at the end.
class CPictureViewState {
 public:
  // The old values are read in the initializer list, before the body changes the first of them. A
  // setting added to the body needs a member here and a line in the destructor. nDpi must fit a
  // SHORT, which both callers check first.
  CPictureViewState(CPelmora* pEngine, const CRect& rc, int nDpi)
      : m_pEngine(pEngine),
        m_dZoom(pEngine->GetView().GetZoom()),
        m_nHScroll(pEngine->GetView().GetHScroll()),
        m_nVScroll(pEngine->GetView().GetVScroll()),
        m_nSideGap(pEngine->GetView().GetPageSideGap()),
        m_nPageGap(pEngine->GetView().GetPageGap()),
        m_nPageWidth(pEngine->GetPageSetup().GetPageWidth()),
        m_nPageHeight(pEngine->GetPageSetup().GetPageHeight()),
        m_nLeft(pEngine->GetPageSetup().GetLeftMargin()),
        m_nRight(pEngine->GetPageSetup().GetRightMargin()),
        m_nTop(pEngine->GetPageSetup().GetTopMargin()),
        m_nBottom(pEngine->GetPageSetup().GetBottomMargin()),
        m_nDpiX(pEngine->GetView().GetDpiX()),
        m_nDpiY(pEngine->GetView().GetDpiY()),
        m_pDrawingDC(pEngine->GetView().GetDrawingDC()),
        m_pOldRender(g_pRenderClipRect),
        m_rcRender{rc.left, rc.top, rc.right, rc.bottom} {
    pEngine->GetView().SetZoom(1.0);
    pEngine->GetView().SetHScroll(rc.left);
    pEngine->GetView().SetVScroll(rc.top);
    pEngine->GetView().SetPageSideGap(0);
    pEngine->GetView().SetPageGap(0);
    // The width left between the margins, so that the text keeps its line length once the margins
    // are 0: a page 21000 wide with margins of 3000 each becomes 15000.
    pEngine->GetPageSetup().SetPageWidth(m_nPageWidth - m_nLeft - m_nRight);
    pEngine->GetPageSetup().SetPageHeight(0x20000000);
    pEngine->GetPageSetup().SetLeftMargin(0);
    pEngine->GetPageSetup().SetRightMargin(0);
    pEngine->GetPageSetup().SetTopMargin(0);
    pEngine->GetPageSetup().SetBottomMargin(0);
    pEngine->GetView().SetDpi((SHORT)nDpi, (SHORT)nDpi);
    // The global points into this object, so the object has to outlive the drawing.
    g_pRenderClipRect = &m_rcRender;
  }
  // Puts back the previous clip rectangle rather than null, so a state made within another's life
  // leaves the outer one in force. The drawing DC comes back here as well, because RecordMetafile
  // and RenderBitmap leave it null.
  ~CPictureViewState() {
    g_pRenderClipRect = m_pOldRender;
    m_pEngine->GetView().SetZoom(m_dZoom);
    m_pEngine->GetView().SetHScroll(m_nHScroll);
    m_pEngine->GetView().SetVScroll(m_nVScroll);
    m_pEngine->GetView().SetPageSideGap(m_nSideGap);
    m_pEngine->GetView().SetPageGap(m_nPageGap);
    m_pEngine->GetPageSetup().SetPageWidth(m_nPageWidth);
    m_pEngine->GetPageSetup().SetPageHeight(m_nPageHeight);
    m_pEngine->GetPageSetup().SetLeftMargin(m_nLeft);
    m_pEngine->GetPageSetup().SetRightMargin(m_nRight);
    m_pEngine->GetPageSetup().SetTopMargin(m_nTop);
    m_pEngine->GetPageSetup().SetBottomMargin(m_nBottom);
    m_pEngine->GetView().SetDpi(m_nDpiX, m_nDpiY);
    m_pEngine->GetView().SetDrawingDC(m_pDrawingDC);
  }
  // A copy would put the settings back a second time, while the global still pointed at the first
  // object's rectangle.
  CPictureViewState(const CPictureViewState&) = delete;
  CPictureViewState& operator=(const CPictureViewState&) = delete;

 private:
  CPelmora* m_pEngine;
  double m_dZoom;
  LONG m_nHScroll, m_nVScroll, m_nSideGap, m_nPageGap;
  LONG m_nPageWidth, m_nPageHeight, m_nLeft, m_nRight, m_nTop, m_nBottom;
  SHORT m_nDpiX, m_nDpiY;
  CDC* m_pDrawingDC;
  const RECT* m_pOldRender;
  RECT m_rcRender;
};

}  // namespace

// Null selects the dialog again. The chooser that was in use is returned, so that a caller can put
// it back afterwards.
PFN_CHOOSE_EXPORT_PATH SetExportPathChooser(PFN_CHOOSE_EXPORT_PATH pfn) {
  PFN_CHOOSE_EXPORT_PATH pOld = g_pfnChooseExportPath;
  g_pfnChooseExportPath = pfn != nullptr ? pfn : &ChooseExportPathWithDialog;
  return pOld;
}

BOOL ChooseExportPath(LPCSTR pszDefExt, LPCSTR pszFilter, CString& strPath, int& nFilterIndex) {
  // Whatever the caller passed in is overwritten, so a chooser that leaves the index alone reports
  // the first filter entry.
  nFilterIndex = 1;
  return g_pfnChooseExportPath(pszDefExt, pszFilter, strPath, nFilterIndex);
}

// Picks the encoder from the path's extension, ignoring case, and writes nothing when the
// extension is not one of those listed; there is no default format.
BOOL SaveImageFile(LPCSTR pszPath, HBITMAP hBitmap) {
  if (pszPath == nullptr || hBitmap == nullptr) return FALSE;
  const CString strPath(pszPath);
  // Four characters can hold no more than a bare extension: ".bmp" is refused, "a.bmp" goes on.
  if (strPath.GetLength() <= 4) return FALSE;
  const int nDot = strPath.ReverseFind('.');
  if (nDot < 0) return FALSE;
  // The extension keeps its dot here, unlike the one from NameExtension. A dot in a folder name
  // does no harm: "C:\a.b\pic" gives ".b\pic", which matches no format.
  const CString strExt = strPath.Mid(nDot);
  LPCSTR pszMime = nullptr;
  if (strExt.CompareNoCase(".bmp") == 0) {
    pszMime = "image/bmp";
  } else if (strExt.CompareNoCase(".jpg") == 0 || strExt.CompareNoCase(".jpeg") == 0) {
    pszMime = "image/jpeg";
  } else if (strExt.CompareNoCase(".gif") == 0) {
    pszMime = "image/gif";
  } else if (strExt.CompareNoCase(".tif") == 0 || strExt.CompareNoCase(".tiff") == 0) {
    pszMime = "image/tiff";
  } else if (strExt.CompareNoCase(".png") == 0) {
    pszMime = "image/png";
  }
  if (pszMime == nullptr) return FALSE;
  CLSID clsid;
  if (FindImageEncoder(pszMime, &clsid) < 0) return FALSE;
  // GDI+ wants a bitmap that is not selected into a device context; RenderBitmap takes its bitmap
  // out of the memory DC before it calls this.
  Gdiplus::Bitmap bitmap(hBitmap, nullptr);
  if (bitmap.GetLastStatus() != Gdiplus::Ok) return FALSE;
  // GDI+ takes UTF-16 file names, while the paths here are GBK.
  const std::u16string wide = GbkToUtf16(pszPath);
  return bitmap.Save(reinterpret_cast<const WCHAR*>(wide.c_str()), &clsid) == Gdiplus::Ok;
}

// ---- Rendering ----

namespace {

// Draws the object with its members, or the whole document, into the graphics.
void DrawForPicture(CPelmora* pEngine, CDrawObject* pObject, Gdiplus::Graphics* pGraphics) {
  // One unit is one device pixel, so GDI+ adds no scaling of its own to the pixel positions the
  // engine computes from the view's resolution.
  pGraphics->SetPageUnit(Gdiplus::UnitPixel);
  pGraphics->SetPageScale(1.0f);
  pGraphics->SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  if (pObject != nullptr)
    pObject->RenderWithMembers(pGraphics);
  else
    pEngine->Draw(pGraphics, 0);
}

// The screen's pixels per 1000 inches, from its size in pixels and millimetres.
void ScreenExtents(int& cx, int& cy) {
  HDC hScreen = GetDC(nullptr);
  int nPixX = 0, nPixY = 0, nMmX = 0, nMmY = 0;
  if (hScreen != nullptr) {
    nPixX = GetDeviceCaps(hScreen, HORZRES);
    nPixY = GetDeviceCaps(hScreen, VERTRES);
    nMmX = GetDeviceCaps(hScreen, HORZSIZE);
    nMmY = GetDeviceCaps(hScreen, VERTSIZE);
    ReleaseDC(nullptr, hScreen);
  }
  // An inch is 25.4 mm, so 1000 inches are 25400 mm: 1920 pixels over 508 mm give 96000, which is
  // 96 per inch. The product is taken in 64 bits, and a screen that reports no size counts as 96
  // per inch.
  cx = nPixX > 0 && nMmX > 0 ? (int)((long long)nPixX * 25400 / nMmX) : 96000;
  cy = nPixY > 0 && nMmY > 0 ? (int)((long long)nPixY * 25400 / nMmY) : 96000;
}

// Records the drawing into an enhanced metafile (in the file, or in memory without one).
HENHMETAFILE RecordMetafile(CPelmora* pEngine, const CRect& rcDoc, CDrawObject* pObject, LPCSTR pszFile, int nDpi) {
  // The frame is in 1/100 mm, the document's own unit, and stays at the rectangle's place in the
  // document.
  RECT rcFrame = {rcDoc.left, rcDoc.top, rcDoc.right, rcDoc.bottom};
  HDC hMeta = CreateEnhMetaFileA(nullptr, pszFile, &rcFrame, nullptr);
  if (hMeta == nullptr) return nullptr;
  int cx = 0, cy = 0;
  ScreenExtents(cx, cy);
  // The mode has to be set before the extents, which the fixed modes ignore. Both extents then
  // stand for 1000 inches: at 300 dpi and a 96 dpi screen, 300000 units map to 96000 pixels, so
  // 300 units of the engine's drawing make one inch whatever the resolution.
  SetMapMode(hMeta, MM_ANISOTROPIC);
  SetWindowExtEx(hMeta, nDpi * 1000, nDpi * 1000, nullptr);
  SetViewportExtEx(hMeta, cx, cy, nullptr);
  CDC dc;
  dc.Attach(hMeta);
  pEngine->GetView().SetDrawingDC(&dc);
  {
    // The block ends the Graphics before the metafile is closed, so that its records are all
    // written by then.
    Gdiplus::Graphics graphics(hMeta);
    DrawForPicture(pEngine, pObject, &graphics);
  }
  pEngine->GetView().SetDrawingDC(nullptr);
  // Without the detach the CDC would delete the handle that CloseEnhMetaFile still needs. The
  // caller owns the metafile handle returned.
  dc.Detach();
  return CloseEnhMetaFile(hMeta);
}

// Draws the rectangle into a bitmap of its size in pixels on white and saves it.
BOOL RenderBitmap(CPelmora* pEngine, const CRect& rcDoc, CDrawObject* pObject, LPCSTR pszPath, int nDpi) {
  // 2540 units of 1/100 mm make an inch: a width of 5080 at 300 dpi gives 600 pixels. The division
  // rounds down, so a width of 8 at 300 dpi gives 0 and the picture is refused.
  const long long nWidth = (long long)rcDoc.Width() * nDpi / 2540;
  const long long nHeight = (long long)rcDoc.Height() * nDpi / 2540;
  // An A4 page of 21000 by 29700 at 1200 dpi would need 9921 x 14031 pixels, about 139 million,
  // and is refused. The limit also means that each side fits the int it is cast to below.
  if (nWidth <= 0 || nHeight <= 0 || (double)nWidth * (double)nHeight > kMaxPicturePixels) return FALSE;
  CClientDC screen(pEngine->GetView().GetOwner() != nullptr && pEngine->GetView().GetOwner()->GetSafeHwnd() != nullptr
                       ? pEngine->GetView().GetOwner()
                       : nullptr);
  CDC memDC;
  if (!memDC.CreateCompatibleDC(&screen)) return FALSE;
  CBitmap bitmap;
  // Made from the screen DC, because a new memory DC holds a monochrome bitmap and one compatible
  // with it would have no colours.
  if (!bitmap.CreateCompatibleBitmap(&screen, (int)nWidth, (int)nHeight)) return FALSE;
  CBitmap* pOld = memDC.SelectObject(&bitmap);
  // The engine draws the rectangle at its document position in pixels, so the viewport origin
  // moves that point to the bitmap's corner. The equal extents keep the scale at 1:1.
  const int x0 = pEngine->HimetricToPixels(rcDoc.left);
  const int y0 = pEngine->HimetricToPixels(rcDoc.top);
  memDC.SetMapMode(MM_ANISOTROPIC);
  memDC.SetWindowExt(1000, 1000);
  memDC.SetViewportExt(1000, 1000);
  memDC.SetViewportOrg(-x0, -y0);
  // The coordinates are logical, hence x0 and y0. The fill reaches one pixel past each edge so
  // that rounding leaves no unpainted border.
  memDC.FillSolidRect(x0 - 1, y0 - 1, (int)nWidth + 2, (int)nHeight + 2, RGB(255, 255, 255));
  pEngine->GetView().SetDrawingDC(&memDC);
  {
    Gdiplus::Graphics graphics(memDC.GetSafeHdc());
    DrawForPicture(pEngine, pObject, &graphics);
  }
  pEngine->GetView().SetDrawingDC(nullptr);
  // The bitmap must leave the DC before it is saved, and before its destructor, which runs ahead
  // of the DC's, deletes it.
  memDC.SelectObject(pOld);
  return SaveImageFile(pszPath, (HBITMAP)bitmap.GetSafeHandle());
}

}  // namespace

BOOL RenderDocumentPicture(CPelmora& engine, const CRect& rcDoc, CDrawObject* pObject, LPCSTR pszPath,
                           LPCSTR pszExtension, int nDpi, BOOL bClipboard, BOOL bMakeTempName, CString* pOutPath) {
  // The view keeps its resolution as a SHORT, so a larger value would be cut short in
  // CPictureViewState.
  if (nDpi <= 0 || nDpi > 0x7FFF) return FALSE;
  CRect rc(rcDoc);
  rc.NormalizeRect();
  const CString strExt(pszExtension != nullptr ? pszExtension : "");
  const BOOL bEmf = strExt.CompareNoCase("emf") == 0 || strExt.CompareNoCase(".emf") == 0;

  // 1. An exact, one-piece drawing of the rectangle.
  CPictureViewState state(&engine, rc, nDpi);

  // 2. A temporary file when a file is wanted without a name.
  CString strPath(pszPath != nullptr ? pszPath : "");
  BOOL bResult = TRUE;
  if (strPath.IsEmpty() && bMakeTempName && pOutPath != nullptr) {
    if (!engine.GetFiles().MakeTempFileName(strPath, strExt)) bResult = FALSE;
    *pOutPath = strPath;
  }

  // 3. The clipboard. Without it the file is still written; the result says it failed.
  BOOL bClipboardOpen = FALSE;
  // Kept apart from bResult, because FALSE there would skip steps 4 and 5; it joins the result at
  // the end.
  BOOL bClipboardFailed = FALSE;
  if (bClipboard) {
    HWND hOwner = engine.GetView().GetOwner() != nullptr ? engine.GetView().GetOwner()->GetSafeHwnd() : nullptr;
    bClipboardOpen = OpenClipboard(hOwner);
    // Emptying also gives the clipboard to the owner window, which has to happen before data is
    // set. From here to CloseClipboard the function must not return early, or the clipboard stays
    // locked for other programs.
    if (bClipboardOpen) EmptyClipboard();
    bClipboardFailed = !bClipboardOpen;
    bClipboard = bClipboardOpen;
  }

  // 4. The metafile.
  if (bResult && (bClipboard || bEmf)) {
    // The metafile goes to the file when the extension is EMF; otherwise it is recorded in memory
    // for the clipboard, and a bitmap file is drawn separately in step 5.
    HENHMETAFILE hMeta =
        RecordMetafile(&engine, rc, pObject, bEmf && !strPath.IsEmpty() ? (LPCSTR)strPath : nullptr, nDpi);
    if (hMeta == nullptr) {
      bResult = FALSE;
    } else {
      if (bClipboard) {
        // The clipboard takes ownership of what it is given, so it gets a memory copy of its own.
        // The copy is deleted here when the clipboard did not accept it.
        HENHMETAFILE hCopy = CopyEnhMetaFileA(hMeta, nullptr);
        if (hCopy == nullptr || SetClipboardData(CF_ENHMETAFILE, hCopy) == nullptr) {
          if (hCopy != nullptr) DeleteEnhMetaFile(hCopy);
          bResult = FALSE;
        }
      }
      // This frees the handle; a metafile recorded to disk keeps its file.
      DeleteEnhMetaFile(hMeta);
    }
  }

  // 5. The bitmap.
  if (bResult && !strPath.IsEmpty() && !bEmf) bResult = RenderBitmap(&engine, rc, pObject, strPath, nDpi);

  // 6. The clipboard is closed; the view state goes back with the state object.
  if (bClipboardOpen) CloseClipboard();
  if (bClipboardFailed) bResult = FALSE;
  return bResult;
}

// On success the caller owns the buffer and releases it with free. After a failed render the
// outputs are null and 0, since they are cleared before the work starts.
BOOL RenderPictureData(CPelmora& engine, const CRect& rcBounds, int nResolution, CDrawObject* pOnly, BYTE** ppData,
                       DWORD* pSize) {
  if (ppData == nullptr || pSize == nullptr || nResolution <= 0 || nResolution > 0x7FFF) return FALSE;
  *ppData = nullptr;
  *pSize = 0;
  CRect rc(rcBounds);
  rc.NormalizeRect();
  HENHMETAFILE hMeta = nullptr;
  {
    CPictureViewState state(&engine, rc, nResolution);
    hMeta = RecordMetafile(&engine, rc, pOnly, nullptr, nResolution);
  }
  if (hMeta == nullptr) return FALSE;
  // The first call asks for the size, the second copies the bytes and has to return that same
  // size.
  const UINT nSize = GetEnhMetaFileBits(hMeta, 0, nullptr);
  BYTE* pData = nSize > 0 ? static_cast<BYTE*>(malloc(nSize)) : nullptr;
  const BOOL bDone = pData != nullptr && GetEnhMetaFileBits(hMeta, nSize, pData) == nSize;
  DeleteEnhMetaFile(hMeta);
  if (!bDone) {
    free(pData);
    return FALSE;
  }
  *ppData = pData;
  *pSize = nSize;
  return TRUE;
}

// ---- Commands ----

void SaveAsPictureWithDialog(CPelmora& engine, const CRect& rcDoc, CDrawObject* pObject) {
  tagScreenshotValues values;
  if (!GetEngineDialogs()->RunScreenshotDialog(engine.GetView().GetOwner(), values)) return;
  if (!values.bToFile && !values.bToClipboard) return;
  CString strPath;
  CString strExt;
  if (values.bToFile) {
    int nFilter = 1;
    if (!ChooseExportPath(nullptr, kPictureFilter, strPath, nFilter)) return;
    strExt = NameExtension(strPath);
    // A typed extension wins over the chosen filter. Without one the filter supplies it: "pic"
    // with filter 3 becomes "pic.gif".
    if (strExt.IsEmpty()) {
      static const char* const kFilterExtensions[] = {"bmp", "jpg", "gif", "tif", "png", "emf"};
      if (nFilter < 1 || nFilter > 6) return;  // "all files" without an extension
      strExt = kFilterExtensions[nFilter - 1];
      strPath += "." + strExt;
    }
  }
  if (!engine.RenderToPicture(rcDoc, pObject, values.bToFile ? (LPCSTR)strPath : nullptr, strExt, values.nDotsPerInch,
                              values.bToClipboard, FALSE, nullptr)) {
    // A picture that was not made is said, never passed over in silence.
    CString strText;
    if (values.bToFile)
      strText.Format("文件%s无法创建！", (LPCSTR)AfxDisplayPath(strPath));
    else if (!strText.LoadString(IDS_PICTURE_CLIPBOARD_FAILED))
      strText = "无法将图片放到剪贴板。";
    MessageBoxA(engine.GetView().GetOwner() != nullptr ? engine.GetView().GetOwner()->GetSafeHwnd() : nullptr, strText,
                "错误", MB_OK | MB_ICONSTOP);
  }
}

void SaveSelectionAsPicture(CPelmora& engine) {
  CDrawObject* pObject = engine.GetSelection().GetPictureObject();
  if (pObject == nullptr) return;
  // The object's bounds with what its drawing reaches beyond them, and 1 mm around.
  CRect rc;
  pObject->GetRect(rc);
  rc.NormalizeRect();
  CRect rcDraw;
  pObject->GetDrawBounds(rcDraw);
  rcDraw.NormalizeRect();
  // The draw bounds are normalized before this test, as a reversed rectangle would count as empty
  // and be left out.
  if (!rcDraw.IsRectEmpty()) rc.UnionRect(&rc, &rcDraw);
  // Bounds from 1000 to 3000 with drawing from 900 to 3200 give 800 to 3300. An object without
  // height still gets a picture 200 units high.
  rc.InflateRect(100, 100);
  engine.SaveAsPicture(rc, pObject);
}
