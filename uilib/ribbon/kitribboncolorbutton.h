// The ribbon's colour button: a split button whose image carries a bar of the current colour
// and whose drop-down offers colour cells (the main colours and the document colours), an
// automatic-colour row and an other-colours row that opens the colour dialog. A chosen colour
// is stored in the button and in every other colour button of the ribbon with the same
// command, and the command is sent. Colours are COLORREF values; -1 is the automatic colour.
// CKitRibbonColorMenuButton is one of the two rows, made again at each drop-down.
#pragma once

#include "platform/core/coll_array.h"
#include "platform/core/cstring.h"
#include "uilib/ribbon/kitribbonpalettebutton.h"

class CPalette;
class CKitRibbonColorButton;
class CKitRibbonPaletteIcon;
class CKitRibbonPanelMenuBar;

class CKitRibbonColorMenuButton : public CKitRibbonButton {
  DECLARE_DYNCREATE(CKitRibbonColorMenuButton)

 public:
  static constexpr int kAutomatic = 1;
  static constexpr int kOther = 2;

  CKitRibbonColorMenuButton() = default;
  CKitRibbonColorMenuButton(int nKind, CKitRibbonColorButton* pColorButton, LPCSTR lpszText, BOOL bIsChecked);

  void CopyFrom(const CKitBaseRibbonElement& src) override;
  // The row: its text beside the image column, which shows the dialog's icon (other colours)
  // or the automatic colour's box.
  void OnDraw(CDC* pDC) override;

  int GetKind() const { return m_nKind; }
  CKitRibbonColorButton* GetColorButton() const { return m_pColorButton; }

 protected:
  CKitRibbonColorButton* m_pColorButton = nullptr;
  int m_nKind = 0;
};

class CKitRibbonColorButton : public CKitRibbonPaletteButton {
  DECLARE_DYNCREATE(CKitRibbonColorButton)

 public:
  CKitRibbonColorButton();
  CKitRibbonColorButton(UINT nID, LPCSTR lpszText, int nSmallImageIndex, COLORREF color = (COLORREF)-1);
  ~CKitRibbonColorButton() override;

  // ---- The colour ----
  // Stores a changed colour here and in the ribbon's other colour buttons of the command, sends
  // the command at once and, in a popup, closes it.
  void SetColor(COLORREF color);
  COLORREF GetColor() const { return m_Color; }
  COLORREF GetHighlightedColor() const { return m_HighlightedColor; }
  // The main colours become the palette's entries (the 20 stock colours without one); a
  // palette's cells are 16 x 16. Refused while the owner arranges the cells itself.
  void SetPalette(CPalette* pPalette);
  void SetColorBoxSize(int cx, int cy);
  CSize GetColorBoxSize() const { return m_sizeBox; }
  // The colour of a cell: a main colour, then a document colour; -1 for any other index.
  COLORREF GetColorByIndex(int nIndex) const;
  const CArray<COLORREF, COLORREF>& GetColors() const { return m_Colors; }

  // ---- Overrides ----
  void DrawImage(CDC* pDC, BOOL bSmall, CRect rectImage) override;
  BOOL HasMenu() const override { return TRUE; }
  void OnShowPopupMenu() override;
  void CopyFrom(const CKitBaseRibbonElement& src) override;
  LRESULT NotifyHighlightListItem(int nIndex) override;
  int GetGroupOffset() const override { return 2; }

  // ---- The drop-down's cells and rows ----
  // A click on a colour cell sets its colour.
  void OnClickPaletteIcon(CKitRibbonPaletteIcon* pIcon) override;
  // A colour cell's tooltip: the colour's registered name, else its hexadecimal components;
  // empty for a cell without colour.
  CString GetIconToolTip(const CKitRibbonPaletteIcon* pIcon) const override;
  // The other-colours row runs the colour dialog and answers TRUE (no command for the row);
  // the automatic row sets the automatic colour and answers FALSE.
  BOOL OnClickPaletteSubItem(CKitBaseRibbonElement* pElement, CKitRibbonPanelMenuBar* pMenuBar) override;
  // A colour box: a cell's (pIcon set) or the automatic row's (pIcon null).
  void OnDrawPaletteIcon(CDC* pDC, CRect rectIcon, int nIconIndex, CKitRibbonPaletteIcon* pIcon,
                         COLORREF clrText) override;
  CKitRibbonColorMenuButton* GetAutomaticButton() const { return m_pAutomaticButton; }
  CKitRibbonColorMenuButton* GetOtherButton() const { return m_pOtherButton; }

  // The owner's settings (plain fields, read when the drop-down opens).
  COLORREF m_ColorAutomatic = RGB(0, 0, 0);
  CArray<COLORREF, COLORREF> m_DocumentColors;
  BOOL m_bHasAutomaticButton = FALSE;
  BOOL m_bIsAutomaticButtonOnTop = TRUE;
  BOOL m_bIsAutomaticButtonBorder = FALSE;
  BOOL m_bHasOtherButton = FALSE;
  CString m_strAutomaticButtonLabel;
  CString m_strAutomaticButtonToolTip;
  CString m_strOtherButtonLabel;
  CString m_strOtherButtonToolTip;
  CString m_strDocumentColorsLabel;
  BOOL m_bIsCustomPalette = FALSE;
  BOOL m_bSimpleButtonLook = FALSE;
  // Ranges of main-colour indexes drawn as joined columns of shades.
  CArray<std::pair<WORD, WORD>, std::pair<WORD, WORD>> m_arColorGroups;

 protected:
  // Runs the colour dialog from the colour; TRUE with the chosen colour on OK.
  BOOL RunColorDialog(COLORREF& color);
  void Initialize();
  void DeleteColorRows();
  // Takes the last group of cells away again (its caption, its start and its items).
  void RemoveLastGroup();

  COLORREF m_Color = (COLORREF)-1;
  COLORREF m_HighlightedColor = (COLORREF)-1;
  CArray<COLORREF, COLORREF> m_Colors;
  CKitRibbonColorMenuButton* m_pOtherButton = nullptr;
  CKitRibbonColorMenuButton* m_pAutomaticButton = nullptr;
  CSize m_sizeBox{22, 22};
};
