// CDrawObject_Physics_Electrics_Circuit1: the junction block, one node that joins several
// wires. Its frame (P0 ... P3, never drawn) holds the left terminals and then the right ones,
// P4 ... P(3 + n) with n = left + right count, each 300 inside its side; a wire runs from each
// terminal to the middle of the frame, where one vertical line joins them all. The counts are
// asked when the block is inserted and fixed from then on.
//
// Property chunk 2400 (2 bytes): the left and the right count.
#pragma once

#include "objects/shapes/purerect.h"

enum : WORD { CIRCUIT_CHUNK_COUNTS = 2400 };
// Distance of the terminals from their side and from the top and bottom of the frame.
enum : int { CIRCUIT_TERMINAL_INSET = 300 };

class CDrawObject_Physics_Electrics_Circuit1 : public CDrawObject_Basic_PureRect {
  DECLARE_DYNCREATE(CDrawObject_Physics_Electrics_Circuit1)
 public:
  CDrawObject_Physics_Electrics_Circuit1();  // 20 x 30 mm, no terminals yet

  int GetObjectType() const override;
  // The terminals, kind -1 (the bus points of the second block are not among them).
  int GetPoints(POINT* pDest, int nIndex, int* pKind, const POINT* pSource) override;
  void CopyFrom(const CDrawObject* pSource) override;
  // Asks the terminal counts (Cancel: 0, the block is dropped) and lays the terminals out.
  BOOL InitAfterInsert(const int* pFontSize) override;
  // The line page, then the rotation page.
  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override;
  // Chunk 2400 only.
  int LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) override;
  void SaveProperties(CFile* pFile) const override;
  // A stored block whose counts are both 0 or do not match its point count is damaged.
  void Load(CFile* pFile) override;
  // A block stands in a document only with the terminals its counts lay out (a new one gets
  // them as it is inserted).
  BOOL HasRequiredLinks() const override;
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;
  void GetPropertyData(int nPageType, void* pPage) override;
  int SetPropertyData(int nPageType, void* pPage) override;
  // A corner: the frame's move, the terminals follow their side and keep their relative
  // heights in the band 300 inside the top and bottom. A terminal: it moves up or down and
  // the frame hugs the terminals 300 beyond the highest and the lowest.
  void MoveHandle(CDragState& drag, int dx, int dy) override;
  int GetOutlinePointCount() const override;

  // ---- Operations the block adds ----

  // Points after the terminals.
  virtual int GetExtraPointCount() const;
  // Puts them in the new frame of w x h.
  virtual void PlaceExtraPoints(int nWidth, int nHeight);

  int TerminalCount() const { return m_nLeftCount + m_nRightCount; }
  // The point count a block of these counts has.
  int ExpectedPointCount() const { return 4 + TerminalCount() + GetExtraPointCount(); }
  // Lays out a new block of the counts in its frame (the steps after the question).
  void SetTerminalCounts(int nLeft, int nRight);

  BYTE m_nLeftCount;
  BYTE m_nRightCount;

 protected:
  CDrawObject_Physics_Electrics_Circuit1(int nWidth, int nHeight);
  // The points are laid out as the counts say.
  BOOL HasTerminalLayout() const;
  // The corner and terminal rules on the working points.
  void MoveFrameOrTerminal(CDragState& drag, int dx, int dy);
};
