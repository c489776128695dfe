// Chemical equations: a text frame whose one line of text is typed in a chemistry area
// (chemistryareas.h), sized by its text like the floating text frames.
//
//   CDrawObject_Chemistry_Equation                      4600  the plain equation, made by type
//                                                             id only (files, groups, clipboard)
//   CDrawObject_Chemistry_Electron_Transfer_Equation    4601  an equation that carries
//                                                             electron-transfer arrows
//                                                             (transferarrow.h) above and below
//                                                             its text and grows its margins so
//                                                             that they and their labels fit
//
// The text area's x and y are kept in the frame's own system (frame x + half the pen + left
// margin); so are the arrows' and their labels'. The equation's body is the floating text
// frame's: the geometry body, chunk 10 with the text area's body, the margins chunk, end tag.
// The transfer equation's arrows are its geometry dependents, in order, each with the
// equation as parent; they are saved inside its property chunk 2620 (an arrow count, then each
// arrow's body), so the object list writes no links for them. The equation owns them: a copy
// gets arrows of its own, and deleting the equation deletes the arrows it still holds.
#pragma once

#include <memory>

#include "model/objecttypeid.h"
#include "objects/chemistry/chemistryareas.h"
#include "model/transferservices.h"
#include "objects/shapes/rectshapeobject.h"

class CDrawObject_Chemistry_Electron_Transfer_Arrow;

enum : int {
  CHEMISTRY_EQUATION_TYPE_ID = ObjectTypeId::Chemistry_Equation,
  TRANSFER_EQUATION_TYPE_ID = ObjectTypeId::Chemistry_Electron_Transfer_Equation,
  CHEMISTRY_EQUATION_NEW_SIZE = 600,  // width and height of a new equation frame
  TRANSFER_EQUATION_MIN_TEXT = 1899,  // the text of a transfer equation is never narrower
};
enum : WORD { TRANSFER_EQUATION_CHUNK = 2620 };

class CDrawObject_Chemistry_Equation : public CDrawObject_Basic_RectShapeObject {
  DECLARE_DYNCREATE(CDrawObject_Chemistry_Equation)
 public:
  CDrawObject_Chemistry_Equation();
  ~CDrawObject_Chemistry_Equation() override;

  int GetObjectType() const override;
  // The geometry copy, the margins and a copy of the other equation's text.
  void CopyFrom(const CDrawObject* pSource) override;
  // Makes the frame the text's parent and sets the text up at the size.
  BOOL InitAfterInsert(const int* pFontSize) override;
  void MoveBy(int dx, int dy) override;
  BOOL HasChildAreas() const override;
  void LayoutChildren() override;
  // Sizes the frame to the text: margins, pen and text, the corners the new rectangle.
  void Recompute() override;
  int Remeasure() override;
  CPaibanArea* GetFirstChildArea() const override;
  CPaibanArea* GetChildArea(int nIndex) const override;
  // Kind 3: the text's baseline below the frame's top.
  int GetBaseline(int* pKind) const override;
  CPaibanArea* GetEditArea() const override;
  // The text when the canvas point lies in its rectangle, else the frame.
  CDrawObject* ObjectFromPoint(int x, int y, int nExtra) override;
  CPaibanArea* GetCaretTargetArea(UINT nKey, BOOL bEntering) override;
  void Load(CFile* pFile) override;
  void Save(CFile* pFile) const override;
  void ChangeFontAttribute(int nKind, const tagFontAttributeValues& values) override;
  void ApplyFont(const CFontDescr* pFont) override;
  void RemapFontIndexes(const CWordArray& oldToNew) override;
  BOOL IsFormulaLike() const override;
  BOOL CanRotate() const override;
  BOOL CanMove() const override;
  BOOL IsFixedSize() const override;
  int GetHandlePoints(CArray<CPoint, CPoint>* pHandles) override;
  CDrawObject* GetTextArea() const override;
  // The geometry rule; the text keeps its size.
  void ApplyAbsolutePoints() override;
  // Fill, the dashed placeholder border or the outline, then the text.
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CDrawObject_Basic_RectShapeObject::Draw;

  // Whether the dashed border stands in for a missing line: never with a line of its own,
  // in drag feedback, on paper or in a button's sample (where, a pixel from the arrows, it
  // would crowd them); otherwise for an empty or selected equation, or while the caret is
  // inside it.
  virtual BOOL ShowsPlaceholderFrame() const;

  CChemistryEquationPaibanArea* GetText() { return &m_Text; }
  const CChemistryEquationPaibanArea* GetText() const { return &m_Text; }
  int HalfPen() const { return m_LineStyle.m_nWidth / 2; }
  // Places the text inside the frame (anchor line, x, y).
  void PlaceText();
  // The frame's size, its corner points the rectangle's.
  void SetFrameSize(LONG nWidth, LONG nHeight);

  WORD m_nLeftMargin = 0;
  WORD m_nRightMargin = 0;
  WORD m_nTopMargin = 0;
  WORD m_nBottomMargin = 0;

 protected:
  // The cases above in which the border is never shown.
  BOOL MayShowPlaceholderFrame() const;

  // A frame whose text is another kind of chemistry area (an atom label's); it owns pText.
  explicit CDrawObject_Chemistry_Equation(CChemistryEquationPaibanArea* pText);
  // The points a stored frame of the kind has: the four corners, and points of its own after them.
  virtual int GetFramePointCount() const { return 4; }

  std::unique_ptr<CChemistryEquationPaibanArea> m_pOwnedText;
  CChemistryEquationPaibanArea& m_Text;
};

class CDrawObject_Chemistry_Electron_Transfer_Equation : public CDrawObject_Chemistry_Equation,
                                                         public CTransferEquationServices {
  DECLARE_DYNCREATE(CDrawObject_Chemistry_Electron_Transfer_Equation)
 public:
  CDrawObject_Chemistry_Electron_Transfer_Equation();
  ~CDrawObject_Chemistry_Electron_Transfer_Equation() override;

  int GetObjectType() const override;
  // The equation's copy, with clones of the source's arrows and labels parented to this one.
  void CopyFrom(const CDrawObject* pSource) override;
  // The text set up, then an arrow above with an upper label and one below with a lower label.
  BOOL InitAfterInsert(const int* pFontSize) override;
  // The first placement after insertion: margins, arrows and labels around the text.
  void Recompute() override;
  // Every arrow and label moves by (dx, dy) and takes the frame's anchor line; then Remeasure.
  void OnMoved(int dx, int dy) override;
  void MoveBy(int dx, int dy) override;
  void LayoutChildren() override;
  // Margins grown for the arrows and their labels, the text and arrows shifted right by a
  // label's overhang on the left, the frame sized around everything.
  int Remeasure() override;
  int LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) override;
  void SaveProperties(CFile* pFile) const override;
  void Render(Gdiplus::Graphics* pGraphics) override;
  // The equation and its arrows from their points in canvas pixels (a picture of it).
  void Draw(Gdiplus::Graphics* pGraphics, UINT nFlags) override;
  using CDrawObject_Chemistry_Equation::Draw;
  // A label or arrow under the point, else the text, else the equation.
  CDrawObject* ObjectFromPoint(int x, int y, int nExtra) override;
  BOOL HasDependents() const override;
  // The arrows' working points follow the equation's (a drag or an undone change commits them).
  void MakeAbsolutePoints() override;
  BOOL ShowsPlaceholderFrame() const override;

  void AppendTransferArrow(CDrawObject* pArrow) override;
  int GetArrowCount() const { return GetDependentCount(); }
  CDrawObject_Chemistry_Electron_Transfer_Arrow* GetArrow(int i) const;

 private:
  void DeleteArrows();
  BOOL m_bCopying = FALSE;                                 // the property pass of CopyFrom is running
  CArray<CGeometryObject*, CGeometryObject*> m_arrCopied;  // the arrows that pass read
};
