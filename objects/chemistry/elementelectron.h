// CDrawObject_Chemistry_Element_Electron: the shell diagram of an atom: the nucleus, a circle
// about point 0 through point 1, with the element symbol and three labels (upper right, upper
// left, lower left) in it, and up to seven shells as concentric arcs to its right, each with
// its electron count written in a gap in the middle of the arc. The arcs run from the
// direction of point 2 to that of point 3; point 2 gives the outermost radius. Points 1 to 3
// are the handles; the centre moves with the whole object.
//
// The symbol's height follows the nucleus: each drawing makes the symbol two thirds of the
// drawn radius high, without writing that height into the symbol font's stored record (a
// drawing at another zoom must not change the document). Chunk 2930 holds the texts, the
// shell count, the seven counts, the three fonts and the two line styles.
#pragma once

#include "model/descriptors.h"
#include "model/geometry.h"
#include "model/styles.h"
#include "objects/chemistry/apparatusframe.h"

enum : int { ELEMENT_POINT_COUNT = 4, ELEMENT_SHELLS = 7 };
enum : int {
  ELEMENT_PAGE_NUCLEUS,
  ELEMENT_PAGE_SHELLS,
  ELEMENT_PAGE_SYMBOL_FONT,
  ELEMENT_PAGE_LABEL_FONT,
  ELEMENT_PAGE_NUMBER_FONT,
  ELEMENT_PAGE_DEFINE,
  ELEMENT_PAGE_COUNT,
};

class CDrawObject_Chemistry_Element_Electron : public CGeometryObject {
  DECLARE_DYNCREATE(CDrawObject_Chemistry_Element_Electron)
 public:
  // 20 x 40 mm: "Fe" with four shells 2, 8, 14, 2.
  CDrawObject_Chemistry_Element_Electron();
  // The nucleus at (w/10, h/2) of radius h/10, the shells' ends at (w, 0) and (w, h).
  CDrawObject_Chemistry_Element_Electron(int nPointCount, int nWidth, int nHeight);

  int GetObjectType() const override;
  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override;
  void GetPropertyData(int nPageType, void* pPage) override;
  int SetPropertyData(int nPageType, void* pPage) override;
  int LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) override;
  void SaveProperties(CFile* pFile) const override;
  // A stored diagram without its four points is damaged.
  void Load(CFile* pFile) override;
  // Points 1, 2 and 3.
  int GetHandlePoints(CArray<CPoint, CPoint>* pHandles) override;
  // Handle 0 moves point 1; handle 1 moves point 2 and brings point 3 to the same distance
  // from the centre in its own direction; handle 2 the same with 2 and 3 exchanged.
  void MoveHandle(CDragState& drag, int dx, int dy) override;
  // The nucleus and its labels reach left of the points.
  CRect& GetDrawBounds(CRect& rc) const override;
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;

  CString m_strSymbol = "Fe";
  CString m_strUpperRight;
  CString m_strUpperLeft;
  CString m_strLowerLeft;
  BYTE m_nShells = 4;  // as stored; drawing uses at most seven
  WORD m_arrElectrons[ELEMENT_SHELLS] = {2, 8, 14, 2, 0, 0, 0};
  CFontDescr m_SymbolFont;
  CFontDescr m_LabelFont;
  CFontDescr m_NumberFont;
  tagLineStyle m_NucleusLine;
  tagLineStyle m_ShellLine;
};
