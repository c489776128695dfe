// CKitImageEditDlg: the modal "Edit Button Image" dialog in which a toolbar button image is drawn
// pixel by pixel. It edits the caller's bitmap in place (the caller keeps it on OK and throws it
// away on Cancel) through the enlarged picture (CImagePaintArea), a tool bar with the drawing
// tools and Copy, Paste and Clear through the clipboard (CImageEditorPaletteBar), a colour bar,
// and a preview of the bitmap at its real size.
#pragma once

#include "platform/gdi/afxgdi.h"
#include "uilib/controls/kitdialog.h"
#include "uilib/toolbars/customize/imageeditorpalettebar.h"
#include "uilib/toolbars/customize/imagepaintarea.h"
#include "uilib/toolbars/menu/kitcolorbar.h"

// The editor's tool commands (toolbar 16138).
#define ID_KIT_IMAGE_FILL 16901
#define ID_KIT_IMAGE_PENCIL 16902
#define ID_KIT_IMAGE_PICK_COLOR 16903
#define ID_KIT_IMAGE_LINE 16904
#define ID_KIT_IMAGE_RECT 16905
#define ID_KIT_IMAGE_ELLIPSE 16906
#define ID_KIT_IMAGE_COPY 16907
#define ID_KIT_IMAGE_PASTE 16908
#define ID_KIT_IMAGE_CLEAR 16909

class CKitImageEditDlg : public CKitDialog {
  DECLARE_DYNAMIC(CKitImageEditDlg)
 public:
  enum { IDD = 16133 };

  // nBitsPixel -1: the bitmap's own depth.
  CKitImageEditDlg(CBitmap* pBitmap, CWnd* pParent = nullptr, int nBitsPixel = -1);
  ~CKitImageEditDlg() override;

  // A colour picked from the picture: the colour bar shows it, the pencil draws with it.
  void TakePickedColor(COLORREF color);

  void OnToolCopy();
  void OnToolPaste();
  void OnToolClear();

  CImagePaintArea& GetPaintArea() { return m_wndLargeDrawArea; }
  CImageEditorPaletteBar& GetPaletteBar() { return m_wndPaletteBar; }
  CKitColorBar& GetColorBar() { return m_wndColorBar; }
  const CRect& GetPreviewRect() const { return m_rectPreviewImage; }

  // The palette of 16 colours offered when the picture has 8 bits per pixel or fewer: the
  // system default palette's entries 0 to 7 and 12 to 19.
  static void CreatePalette16(CPalette& palette);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnPaint();
  // Repaints the preview and the picture after the whole bitmap changed.
  void RepaintAll();

  CStatic m_wndColorPickerLocation;
  CStatic m_wndPaletteBarLocation;
  CStatic m_wndPreview;
  CImagePaintArea m_wndLargeDrawArea;
  CBitmap* m_pBitmap = nullptr;
  CSize m_sizeImage{0, 0};
  int m_nBitsPixel = -1;
  CRect m_rectPreviewImage;
  CRect m_rectPreviewFrame;
  CImageEditorPaletteBar m_wndPaletteBar;
  CKitColorBar m_wndColorBar;
  CPalette m_palSys;
};
