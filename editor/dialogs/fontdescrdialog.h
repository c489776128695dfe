// CFontDescrDialog: "字体" (dialog 323), the font of the typing position or of the selection,
// and of a table's own text. It edits a copy of a font descriptor (face, style, size, strike-out,
// underline, colour) and shows every change at once in the sample "AaBbCc示范文字". After OK the
// caller reads m_Font.
#pragma once

#include "editor/properties/hanzifontsizecombo.h"
#include "model/descriptors.h"
#include "platform/app/dialog.h"
#include "uilib/controls/kitcolorbutton.h"
#include "uilib/controls/kitfontcombo.h"

class CFontDescrDialog : public CDialog {
 public:
  enum : UINT {
    IDC_FONT_COLOR = 1294,
    IDC_FONT_STYLE = 1295,
    IDC_FONT_SIZE = 1297,
    IDC_STRIKE_OUT = 1299,
    IDC_UNDERLINE = 1300,
    IDC_FONT_FACE = 1301,
    IDC_PREVIEW = 1356,
  };
  // A copy of the descriptor, or the default descriptor when none is given.
  explicit CFontDescrDialog(const CFontDescr* pFont, CWnd* pParent = nullptr);

  CFontDescr m_Font;
  CRect m_rcPreview;  // dialog client coordinates

  CStatic m_wndPreview;
  CComboBox m_cbStyle;
  CHanziFontSizeCombo m_cbSize;
  CKitFontComboBox m_cbFace;
  CButton m_btnUnderline;
  CButton m_btnStrikeOut;
  CKitColorButton m_btnColor;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;

  afx_msg void OnPaint();
  afx_msg void OnColor();
  afx_msg void OnStrikeOut();
  afx_msg void OnUnderline();
  afx_msg void OnFaceChosen();
  afx_msg void OnFaceFocus();
  afx_msg void OnSizeChosen();
  afx_msg void OnSizeFocus();
  afx_msg void OnStyleChosen();
  afx_msg void OnStyleFocus();
  DECLARE_MESSAGE_MAP()

 private:
  void OnFaceChanged();
  void OnSizeChanged();
  void OnStyleChanged();
  void RepaintPreview();

  BOOL m_bFaceChosen = FALSE;
  BOOL m_bSizeChosen = FALSE;
  BOOL m_bStyleChosen = FALSE;
};
