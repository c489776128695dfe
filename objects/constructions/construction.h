// CGeometryConstruction: the common part of the geometric constructions, objects computed from
// the objects they were built on (a foot, an intersection, a bisector, ...).
//
// - Sources. The construction's parents in their order, its figure not counted; a class reads
//   the first one, two or all of them.
// - First computation (Recompute, once at placement). The class's ComputeResult gives the
//   result's absolute points; the relative points are rebased on their bounding box, whose
//   size becomes the object's, and the object is positioned in its first source's frame (its
//   anchor line, and its x and y counted from that source's rectangle).
// - Following. While a source is changed the drag protocol drags the construction with the
//   source as its drag subject: MoveHandle then recomputes the working points from the
//   sources' working points; only while the construction is itself the subject does it move
//   its own handle. CommitDrag turns the working points into position and points.
// - Computed coordinates are truncated toward zero through TruncToCoord; a value that is no
//   coordinate (not finite, out of range) means no result.
// - No result is a state of its own: the construction then keeps its last valid rectangle and
//   points, draws nothing, and offsets, rotations and commits leave it alone; it comes back as
//   soon as a computation gives a result again.
#pragma once

#include "model/geometry.h"

// The number of sources of any object built on others, the constructions kept on a basic
// shape's class included (CGeometryConstruction::SourceOf gives them): its parents, figures
// left out.
int CountConstructionSources(const CGeometryObject* pObject);
// Gives the object the source's anchor line when both lie in one area, then moves its
// rectangle's top-left corner to the document point (l, t).
void PlaceInSourceFrame(CGeometryObject* pObject, const CGeometryObject* pSource, LONG l, LONG t);
// The bounding box of the points (all zero for none).
CRect BoundsOfPoints(const POINT* pPoints, int nCount);
// The object's first nCount points become the absolute points, its rectangle their bounding
// box, placed in the source's frame; its working points are made anew.
void RebaseOnPoints(CGeometryObject* pObject, const CGeometryObject* pSource, const POINT* pPoints, int nCount);
// The outline point count of a copy that has as many outline points as its first source: the
// source's, at most the copy's point count; the copy's own without a source, and when copies
// of copies lead round in a circle.
int GetSourceOutlinePointCount(const CGeometryObject* pCopy);
// GetPoints of a figure whose first nCount points are its vertices (kind -1): all of them
// for nIndex -1, else vertex nIndex; the count.
int GetVertexPoints(const POINT* pPoints, int nCount, POINT* pDest, int nIndex, int* pKind);

class CGeometryConstruction : public CGeometryObject {
  DECLARE_DYNAMIC(CGeometryConstruction)
 public:
  CGeometryConstruction(int nPointCount, int nWidth, int nHeight);

  // ---- Sources ----

  int GetSourceCount() const;
  // Source i (0 first), null when there is no such source.
  CGeometryObject* GetSource(int i) const;
  // The same of any object with construction parents (constructions built on a shape class).
  static CGeometryObject* SourceOf(const CGeometryObject* pObject, int i);
  // Point nIndex (GetPoints numbering) of source i at its working points, in document
  // coordinates; false when the source or the point does not exist.
  bool GetSourcePoint(int nSource, int nIndex, POINT* pPoint) const;

  // Whether the last computation gave a result.
  BOOL HasResult() const { return !m_bNoResult; }

  // ---- Operations ----

  // The first computation, rebased in the first source's frame; nothing happens without a
  // result but the no-result state.
  void Recompute() override;
  // Its own handle while it is the drag subject, else a new computation from the sources.
  void MoveHandle(CDragState& drag, int dx, int dy) override;
  // While a source is changed: MoveHandle, then what hangs on the construction follows. A
  // construction on one source moved as a whole is moved along by the geometry rule.
  void DragBy(CDragState& drag, int dx, int dy) override;
  void OffsetPoints(int dx, int dy) override;
  void RotatePoints(int cx, int cy, double dAngle) override;
  void ApplyAbsolutePoints() override;
  void Render(Gdiplus::Graphics* pGraphics) override;
  using CGeometryObject::Draw;
  void Draw(Gdiplus::Graphics* pGraphics, UINT nFlags) override;
  void DrawDragOutline(CDragState& drag, Gdiplus::Graphics* pGraphics) override;

 protected:
  // The class's rule: the result's m_nPointCount absolute points into pPoints, from the
  // sources' working points; false when there is no result at present.
  virtual bool ComputeResult(POINT* pPoints) = 0;
  // Computes into the working points, or enters the no-result state (leaving them alone).
  bool Follow();

 private:
  bool m_bNoResult = false;
};
