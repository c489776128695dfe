// CGeometryCombo: the figure group (type id 999). A figure binds geometry objects into one
// unit and records which points of its members are hot-joined. It does not own its members:
// they are its dependents (each member has the figure among its construction parents) and
// stay in the object lists of their own areas. The figure is one more object in the area of
// its first member; it contributes its frame and the joins.
//
// The figure is hit only in a band along its frame unless it is selected, so that clicks
// inside reach its members. Dragging it moves, scales (by a frame handle, with the frame's
// corner rule) or turns its members; members built on other objects follow those instead.
//
// Property chunk 1040 (written only when the figure has a join): per join whose two objects
// are members, four i16 values (first member's position in the member list, second member's
// position, first point index, second point index); then i16 -1 (0xFFFF). A join read from
// a file holds member positions until the object-list reader gives it its members
// (SetJoinMembers); such a join has null objects meanwhile.
#pragma once

#include "model/geometry.h"

enum : WORD { FIGURE_CHUNK_JOINS = 1040 };
// Margin (0.01 mm) by which a figure's frame exceeds its members' drawing bounds.
enum : int { FIGURE_FRAME_MARGIN = 250 };
// Half width (canvas pixels) of the band along the frame in which a figure is hit.
enum : int { FIGURE_HIT_BAND = 4 };

class CGeometryCombo : public CGeometryObject, public CFigureGroupServices {
  DECLARE_DYNCREATE(CGeometryCombo)
 public:
  // An empty figure: a 4000 x 2000 frame, no members, no joins.
  CGeometryCombo();
  ~CGeometryCombo() override;

  // ---- Object operations ----

  int GetObjectType() const override;
  BOOL HasProperties() const override;
  // A figure offers no points of its own to join.
  int GetPoints(POINT* pDest, int nIndex, int* pKind, const POINT* pSource) override;
  int GetAnchorPoint(POINT* pDest, int nFlag, int* pKind, const POINT* pSource) override;
  // The geometry copy (same members), then the source's joins re-created on this figure's
  // members at the same member positions; joins whose objects are not both found are dropped.
  void CopyFrom(const CDrawObject* pSource) override;
  void ClearContent() override;
  int LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) override;
  void SaveProperties(CFile* pFile) const override;
  BOOL IsCompositeFigure() const override;
  // Without members the geometry rule; otherwise the union of the members' drawing bounds,
  // without margin.
  CRect& GetDrawBounds(CRect& rc) const override;
  // (x, y) in canvas pixels. A selected figure is hit anywhere inside its frame grown by
  // FIGURE_HIT_BAND pixels; otherwise only within FIGURE_HIT_BAND pixels of the frame's
  // sides, so that clicks inside reach the members.
  BOOL HitTest(int x, int y) const override;
  // Every member in member order.
  void RenderWithMembers(Gdiplus::Graphics* pGraphics) override;
  // Only when every member may be turned inside a figure (an empty figure may).
  BOOL CanRotate() const override;
  // When any member keeps its proportions.
  BOOL KeepsProportions() const override;
  // A frame handle moves the frame's corner or side (ResizeRectHandle).
  void MoveHandle(CDragState& drag, int dx, int dy) override;
  // The whole figure (DRAG_HANDLE_MOVE): the frame and the members move, except members built
  // on an object outside the figure, which stay with their parents. A frame handle: the
  // frame moves and the members without a construction parent are scaled into it. Rotation:
  // every member turns about the rotation centre. Then the members' joins are followed.
  void DragBy(CDragState& drag, int dx, int dy) override;
  // The frame's working points from the union of the members' outline bounds (held within
  // the coordinate range), then the geometry rule.
  void ApplyAbsolutePoints() override;
  // The geometry commit, then the frame from the members.
  void CommitDrag(CDragState& drag) override;
  int GetOutlinePointCount() const override;
  // The frame as a thin dashed rectangle, only on the screen and only while the figure, one of
  // its members or (for the engine's multi-selection figure) the selection is chosen; the
  // members draw themselves in their areas.
  using CGeometryObject::Draw;
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;

  // ---- CFigureGroupServices ----

  CGeometryCombo* AsCombo() override { return this; }
  CGeometryObject* AsGeometryObject() override { return this; }
  int GetHotJoinCount() const override { return (int)m_arrJoins.GetSize(); }
  CHotJoin& GetHotJoin(int nIndex) override { return m_arrJoins[nIndex]; }
  void AppendHotJoin(const CHotJoin& join) override;
  void RemoveHotJoin(int nIndex) override;
  // The union of the members' drawing bounds grown by FIGURE_FRAME_MARGIN; the figure takes
  // the first member's area, layout mode and anchor line. Nothing without members; the
  // window is invalidated only when the frame changed.
  void UpdateBounds() override;

  // ---- Joins read from a file ----

  // The member positions a join read from a file names (-1, -1 once it has its members).
  void GetJoinPositions(int nJoin, int* pFirst, int* pSecond) const;
  // Gives a join read from a file its members.
  void SetJoinMembers(int nJoin, CGeometryObject* pFirst, CGeometryObject* pSecond);

 private:
  struct tagJoinPositions {
    SHORT nFirst;
    SHORT nSecond;
  };
  // Position of an object in the member list, -1 when it is no member.
  int FindMember(const CGeometryObject* pObject) const;
  // Whether the member has a construction parent that is neither a figure nor a member.
  bool IsBuiltOnOutsideObject(const CGeometryObject* pMember) const;

  CArray<CHotJoin, const CHotJoin&> m_arrJoins;
  // Parallel to m_arrJoins: the member positions of joins read from a file.
  CArray<tagJoinPositions, const tagJoinPositions&> m_arrPositions;
};

// Installs the construction-link and figure-join hooks of the object-list reader and writer
// (SetObjectLinkHooks). The program does this once at start-up; code that replaced the hooks
// puts the geometry classes' hooks back with it.
void InstallGeometryLinkHooks();
