// CPropertyFont: the font page (dialog 296). Edits one font descriptor: face, style, size (in
// points or by its Chinese name), strike-out, underline and colour, with a preview of
// "AaBbCc示范文字" that writes the LOGFONT height it drew with back into the descriptor.
//
// A list the user did not edit leaves its fields as the object gave them: giving the size list
// the focus does not turn 10.5 points into 10. A size that reads as 0 points (or more than the
// 3276 points the size field holds) stops OK with the framework's range message.
#pragma once

#include "editor/properties/hanzifontsizecombo.h"
#include "editor/properties/objectperpertysheet.h"
#include "uilib/controls/kitcolorbutton.h"
#include "uilib/controls/kitfontcombo.h"
#include "model/propertypagerecords.h"

class CPropertyFont : public CObjectPerpertySheet, public CFontPageRecord {
  DECLARE_DYNCREATE(CPropertyFont)
 public:
  enum : UINT {
    IDD = 296,
    IDC_FONT_COLOR = 1294,
    IDC_FONT_STYLE = 1295,
    IDC_FONT_SIZE = 1297,
    IDC_STRIKE_OUT = 1299,
    IDC_UNDERLINE = 1300,
    IDC_FONT_FACE = 1301,
    IDC_PREVIEW = 1356,
  };
  enum : int { MIN_POINTS = 1, MAX_POINTS = 3276 };
  CPropertyFont();

  // The style list's item for a weight and italic flag (0 常规, 1 斜体, 2 粗体, 3 粗斜体).
  static int StyleIndexOf(LONG nWeight, BYTE bItalic);
  // The preview's pixel height of a size in twips at nLogPixelsY, rounded half up.
  static int PreviewPixelHeight(int nSizeTwips, int nLogPixelsY);
  // What the font page and the font dialog share: the face of a font-list entry (name,
  // character set, pitch and family), the weight and italic flag of a style name, and the
  // sample "AaBbCc示范文字" in the font's size and colour, centred in rcPreview (clipped to
  // it). The sample's pixel height is returned.
  static void ApplyFaceTo(CFontDescr& font, const CKitFontDesc& desc);
  static void ApplyStyleNameTo(CFontDescr& font, const CString& strStyle);
  static int DrawSample(CDC& dc, const CRect& rcPreview, const CFontDescr& font);

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;

  CKitFontComboBox m_cbFace;
  CComboBox m_cbStyle;
  CHanziFontSizeCombo m_cbSize;
  CKitColorButton m_btnColor;
  CRect m_rcPreview;

 protected:
  afx_msg void OnFaceSelChange();
  afx_msg void OnFaceEditChange();
  afx_msg void OnFaceFocus();
  afx_msg void OnStyleSelChange();
  afx_msg void OnStyleEditChange();
  afx_msg void OnStyleFocus();
  afx_msg void OnSizeSelChange();
  afx_msg void OnSizeEditChange();
  afx_msg void OnSizeFocus();
  afx_msg void OnStrikeOut();
  afx_msg void OnUnderline();
  afx_msg void OnColor();
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()

 private:
  BOOL m_bFaceEdited = FALSE;
  BOOL m_bStyleEdited = FALSE;
  BOOL m_bSizeEdited = FALSE;
  void ApplyFace();
  void ApplyStyleText(const CString& strText);
  void ApplySizeText(const CString& strText);
  void RepaintPreview();
};
