// CAroundBlock: one wrap block of a paragraph area. Objects whose layout mode lets text run
// beside them (16, 32, 48) stand in horizontal bands of the area; a band is cut into free
// rectangles (segments) in which the lines of the band flow, one segment after another, like
// columns. The layout engine records in each line's wrap word the segment the line took.
//
// Coordinates: 0.01 mm. The band lies from the anchor line's top plus the top offset down to
// the anchor line's top plus the bottom offset. Segments take x from the area's left edge and
// y from the anchor line's top. Blocks of an area are kept top to bottom and their bands do
// not overlap: objects whose bounds overlap vertically share a block.
//
// The object pointers are not owned (the objects belong to the area's wrap list). While a
// paragraph area reads its blocks from a file (chunk 1025) an entry holds the object's index
// in the wrap list (see IndexAsObject) until the area resolves it after loading.
#pragma once

#include "model/blockanchorline.h"
#include "platform/core/coll_array.h"
#include "platform/core/geometry.h"
#include "platform/core/types.h"

class CDrawObject;
class CPaibanArea;

// The smallest free space (horizontal or vertical) that becomes a segment, and the horizontal
// distance within which objects count as side by side: 5 mm.
enum : int { AROUND_MIN_GAP = 500 };

class CAroundBlock {
 public:
  CAroundBlock();
  CAroundBlock(const CAroundBlock& other);
  CAroundBlock& operator=(const CAroundBlock& other);
  ~CAroundBlock();

  // Inserts the object before the first object whose drawing-bounds top is greater than its
  // own, or equal with a greater left; appended otherwise.
  void AddObject(CPaibanArea* pArea, CDrawObject* pObject);
  // Removes the object from the block's array; FALSE when it was not there.
  BOOL RemoveObject(CDrawObject* pObject);
  // Index of the object in the block's array, -1 when absent.
  int FindObject(const CDrawObject* pObject) const;
  // Band extent in area coordinates: anchor line top plus the two offsets.
  void GetExtent(const CPaibanArea* pArea, int& nTop, int& nBottom) const;
  // Anchor line top plus the segment's top.
  int GetSegmentTop(const CPaibanArea* pArea, int nIndex) const;
  // Adds delta to both offsets and to the top and bottom of every segment.
  void ShiftBy(int nDelta);
  // Rebuilds the occupied columns and the free segments from the objects, then re-anchors.
  void RebuildSegments(CPaibanArea* pArea);
  // Moves the block to the line nearest to the band's top, keeping the band in place.
  void Reanchor(CPaibanArea* pArea);
  // Hangs the block and its objects on another line of the area, keeping the band in place.
  void AnchorOn(CPaibanArea* pArea, int nLine);

  int GetSegmentCount() const { return m_arrSegments.GetSize(); }
  int GetObjectCount() const { return m_arrObjects.GetSize(); }

  // A wrap-list index held in place of an object while a file is read, and back.
  static CDrawObject* IndexAsObject(int nIndex);
  static int ObjectAsIndex(const CDrawObject* pObject);

  // ---- Fields, in their stored order ----
  CBlockAnchorLine m_nAnchorLine;  // line of the area to which the block is attached
  LONG m_nTopOffset;     // top of the band from the anchor line's top
  LONG m_nBottomOffset;  // bottom of the band, same reference
  CArray<CRect, const CRect&> m_arrSegments;               // free rectangles of the band
  CArray<CDrawObject*, CDrawObject*> m_arrObjects;         // sorted by top, then left
};

// Drawing bounds of an object relative to the area's top-left corner (0.01 mm).
CRect& GetObjectBoundsInArea(const CPaibanArea* pArea, const CDrawObject* pObject, CRect& rc);
