// CGeometryObject: the base of every drawing that is defined by points (shapes, arrows,
// constructions, physics and chemistry drawings, solids, the figure group CGeometryCombo).
//
// Point model. The points are stored relative to the top-left corner of the object's rectangle
// (GetRect), in 0.01 mm; they are what is saved and what handles are made of. The working
// points are the same points in absolute document coordinates: MakeAbsolutePoints recomputes
// them before drawing and before a drag, a drag moves them, and ApplyAbsolutePoints turns
// them back into points, position and size when the drag ends. A first point with
// x = POINT_UNDEFINED marks an object whose points are not defined yet: it is neither drawn
// nor marked. Drawing, hit testing and handle routines work on at most GEOMETRY_MAX_POINTS.
//
// Persistent body (Save / Load, little-endian):
//   the drawing-object body of CDrawObject
//   u8 layout mode, u16 rotation (0.01 degree), u16 point count, count x (i32 x, i32 y)
//   the stored line style and fill style (see model/styles.h)
//   chunk 30011 only for a hyperlink whose target file is registered in the document's
//     link-target table: u8 link type, path and text as short strings, i16 file index
//   end tag
//
// Construction links and hot joins (the link lists, following a drag, snapping and figure
// merging) are kept by the object's CGeometryLinks (model/geomlinks.h), whose operations the
// object answers by handing them on; model/geomlinks.cpp also installs the object-list link
// hooks of the typesetting areas (SetObjectLinkHooks, model/paibanarea.h) at start-up. The
// rest of this class (points, styles, rotation, the drag protocol, drawing, hit tests,
// scaling, handle resizing, persistence), CHotJoin and all the process-wide variables below
// are implemented in model/geometry.cpp, model/geomdraw.cpp and model/geomhit.cpp.
//
// What the base needs of classes that are not part of the object model proper (the engine,
// figure groups, pick lines, curves) is reached through the small service interfaces below,
// which those classes implement; an object that does not implement one is treated as not
// offering it.
#pragma once

#include "model/drawcontext.h"
#include "model/drawobject.h"
#include "model/geomlinks.h"
#include "model/styles.h"
#include "platform/core/coll_array.h"
#include "platform/core/geometry.h"

class CDC;
class CRgn;
class CGeometryObject;
class CGeometryCombo;
struct tagHyperLink;

// ---- Constants ----

// x of a first point that marks the points as undefined.
enum : LONG { POINT_UNDEFINED = (LONG)0x80000000 };
// Most points the drawing, hit-testing and handle routines work on.
enum : int { GEOMETRY_MAX_POINTS = 8192 };
// Largest distance of a working point from the origin (0.01 mm, over five kilometres): the
// extent of any two points, and that extent or a point added to a position, stay in 32 bits.
enum : LONG { GEOMETRY_COORD_LIMIT = 0x1FFFFFFF };
// A coordinate computed in 64 bits, held within the working points' range.
inline LONG ClampGeometryCoord(long long v) {
  return (LONG)(v < -(long long)GEOMETRY_COORD_LIMIT  ? -(long long)GEOMETRY_COORD_LIMIT
                : v > (long long)GEOMETRY_COORD_LIMIT ? (long long)GEOMETRY_COORD_LIMIT
                                                      : v);
}

// Values of the dragged handle (CDragState) besides handle indexes (DRAG_HANDLE_SCALE_ALL is in drawcontext.h).
enum : int {
  DRAG_HANDLE_NONE = -1,
  DRAG_HANDLE_MOVE = -2,         // the whole object is moved
  DRAG_HANDLE_ROTATE = -3,       // the rotation handle
  DRAG_HANDLE_CURVE_ERASER = -6,
};

// Values of g_nMoveMode.
enum : int {
  MOVE_MODE_NORMAL = 0,
  MOVE_MODE_MOVE = 1,
  MOVE_MODE_HORIZONTAL = 2,
  MOVE_MODE_VERTICAL = 3,
  MOVE_MODE_PICK = 10,
};

// Tag of the hyperlink chunk of the geometry body.
enum : WORD { GEOMETRY_CHUNK_HYPERLINK = 30011 };

// Page types of GetPropertyData / SetPropertyData.
enum : int {
  PROPERTY_PAGE_LINE = 0,    // a page with a CLinePageRecord
  PROPERTY_PAGE_FILL = 1,    // a page with a CFillPageRecord
  PROPERTY_PAGE_ROTATE = 2,  // a page with a CAnglePageRecord (degrees)
};

// Caption string ids of the property pages the base names.
enum : UINT {
  IDS_PROPERTY_PAGE_LINE = 9801,    // "线条"
  IDS_PROPERTY_PAGE_FILL = 9802,    // "填充"
  IDS_PROPERTY_PAGE_ROTATE = 9803,  // "旋转"
};

// The program's link cursor, shown over hyperlinked objects and text.
enum : UINT { IDC_OBJECT_LINK_CURSOR = 5900 };

// Colours (ARGB) of the marks drawn for the selected object.
enum : DWORD {
  HANDLE_MARK_COLOR = 0xFF5454CC,    // handle squares and the move arrow
  HOT_JOIN_MARK_COLOR = 0xFFC00000,  // crosses on hot-joined key points
  ROTATE_HANDLE_COLOR = 0xFF000000,
};

// ---- Process-wide state (UI thread only) ----

// Colour (ARGB) and width (0.01 mm) every new geometry object takes for its line.
struct tagDefaultObjectPen {
  DWORD m_crColor;
  WORD m_nWidth;
};
extern tagDefaultObjectPen g_DefaultObjectPen;  // initially 0xFF000000, 25

// Rotation centre (document coordinates) and angle (radians) of the selected object while
// rotate mode is on; set by the engine's mouse handling.
extern POINT g_ptRotateCentre;
extern double g_dRotateAngle;
// MOVE_MODE_*.
extern int g_nMoveMode;
// Hot joins are kept and followed (initially on); dragged key points snap to key points of
// other objects (initially on).
extern BYTE g_bHotJoin;
extern BYTE g_bKeyPointJoin;
// The angle step (degrees) to which Shift snaps a dragged line end: 1, 3, 5, 10, 15, 30, 45
// or 60, 15 at start; set by the drawing options.
extern BYTE g_nShiftAngleStep;
// Whether shapes show their measurements while they are resized, and for the selected object
// (both off at start); set by the drawing options.
extern BYTE g_bShowResizeHints;
extern BYTE g_bShowFocusHints;

// ---- Hot joins ----

// A hot join inside a figure group: point nFirstIndex of the first object lies on point
// nSecondIndex of the second. The objects are members of the group, not owned. A join made by
// snapping has the object dropped onto first (index of a characteristic point, GetPoints) and
// the dragged object second (index of a key point, GetAnchorPoint).
class CHotJoin {
 public:
  CHotJoin() = default;
  CHotJoin(CGeometryObject* pFirst, CGeometryObject* pSecond, SHORT nFirst, SHORT nSecond)
      : m_pFirst(pFirst), m_pSecond(pSecond), m_nFirstIndex(nFirst), m_nSecondIndex(nSecond) {}

  // Asked for the first object: its index, with the second object and its index, unchecked.
  // Asked for the second object: the same answer checked (the first object's GetAnchorPoint
  // of its index and the second's GetPoints of its index must both give a point of kind 0 or
  // more), -1 with the outputs untouched when the check fails. -1 for any other object.
  int PartnerFromFirst(const CGeometryObject* pObject, CGeometryObject** ppPartner, int* pPartnerIndex) const;
  // The mirror: direct answer for the second object, checked answer for the first.
  int PartnerFromSecond(const CGeometryObject* pObject, CGeometryObject** ppPartner, int* pPartnerIndex) const;
  // Whether both points of the join still exist with a kind of 0 or more.
  BOOL IsValid() const;

  CGeometryObject* m_pFirst = nullptr;
  CGeometryObject* m_pSecond = nullptr;
  SHORT m_nFirstIndex = -1;
  SHORT m_nSecondIndex = -1;
};

// ---- Services the base needs of other classes ----

// A figure group (CGeometryCombo): its members are its dependents; it holds the hot joins.
class CFigureGroupServices {
 public:
  virtual ~CFigureGroupServices() = default;
  virtual CGeometryCombo* AsCombo() = 0;
  virtual CGeometryObject* AsGeometryObject() = 0;
  virtual int GetHotJoinCount() const = 0;
  virtual CHotJoin& GetHotJoin(int nIndex) = 0;
  virtual void AppendHotJoin(const CHotJoin& join) = 0;
  virtual void RemoveHotJoin(int nIndex) = 0;
  // Recomputes the frame from the members' drawing bounds.
  virtual void UpdateBounds() = 0;
};

// The figure-group services of an object, null when it is no figure group.
CFigureGroupServices* GetFigureServices(const CDrawObject* pObject);
inline BOOL IsFigureGroup(const CDrawObject* pObject) { return GetFigureServices(pObject) != nullptr; }

// A pick line (CDrawObject_Geometry_Pick_Line): the edge of its parent figure it stands on.
class CPickLineServices {
 public:
  virtual ~CPickLineServices() = default;
  virtual void GetPickedEdge(int& nFirst, int& nSecond) const = 0;
  virtual const tagLineStyle& GetPickLineStyle() const = 0;
};

// A pick point (CDrawObject_Geometry_Pick_Point): the outline point of its parent it stands on.
class CPickPointServices {
 public:
  virtual ~CPickPointServices() = default;
  // The picked outline point's index, -1 while the pick is pending.
  virtual int GetPickedVertex() const = 0;
};

// A curve (CDrawObject_Basic_Curve) that keeps its own cache of device points.
class CCurvePointCache {
 public:
  virtual ~CCurvePointCache() = default;
  // The cache, null when empty.
  virtual POINT* GetDevicePointCache() = 0;
  // Hands the curve a new cache of point-count points made with new[]; the curve owns it.
  virtual void SetDevicePointCache(POINT* pPoints) = 0;
};

// What geometry objects need of the document engine beyond CDrawEngineServices (the engine's
// selection answers it).
class CGeometryEngineServices {
 public:
  virtual ~CGeometryEngineServices() = default;
  // The new object waiting to be placed by the mouse, null when none.
  virtual CDrawObject* GetPendingObject() const = 0;
  // The transient figure collecting a multiple selection (as an object), null when none.
  virtual CGeometryObject* GetMultiSelection() const = 0;
  virtual BOOL IsRotateMode() const = 0;
  virtual BOOL IsMouseButtonDown() const = 0;
  // Adds the object to the multi-selection (made from the selected object when there is
  // none); 1 when added. With bUpdate the figure recomputes its frame.
  virtual int AddToMultiSelection(CDrawObject* pObject, BOOL bUpdate) = 0;
  // Turns the multi-selection into an ordinary figure and returns it; null without one.
  virtual CGeometryObject* DetachMultiSelection() = 0;
  // Makes the object the selected one (null: none). An engine that does not keep a
  // selection ignores it.
  virtual void SetSelectedObject(CDrawObject* /*pObject*/) {}
  // Deletes a figure that has left the document (merged into another one), after making
  // sure that nothing the engine keeps refers to it.
  virtual void DisposeFigure(CGeometryObject* pFigure);
  // Takes the object out of the document as the Delete key does, recording nothing for undo,
  // and frees it; nothing the engine keeps refers to it afterwards. An object that replaces
  // itself when it is placed (a ring that becomes bonds) leaves this way.
  virtual void DeleteUnrecorded(CDrawObject* pObject);
  // Whether the document point (x, y) lies on the page that holds the document y nRefY (an
  // engine without pages answers TRUE).
  virtual BOOL IsPointOnPageOfY(int /*x*/, int /*y*/, int /*nRefY*/) const { return TRUE; }
  // The drag the engine runs: its press, drag and commit paths pass it to the objects, and the
  // edits that move an object's dependents as a drag does reset it.
  virtual CDragState& GetDragState() = 0;
};

// The engine's services, null when the engine is null or does not offer them: what the
// installed finder returns for it, else the engine itself when it implements them.
CGeometryEngineServices* GetGeometryEngineServices(const CDrawObject* pEngine);
// The document engine installs how its services are found (a part of it answers them, not
// the engine object itself); returns the finder installed before.
typedef CGeometryEngineServices* (*PFN_FIND_GEOMETRY_ENGINE_SERVICES)(CDrawObject* pEngine);
PFN_FIND_GEOMETRY_ENGINE_SERVICES SetGeometryEngineServicesFinder(PFN_FIND_GEOMETRY_ENGINE_SERVICES pfn);
// The drag the engine runs (its GetDragState), null without an engine that offers its services.
CDragState* GetEngineDragState(const CDrawObject* pEngine);

// ---- The base class ----

class CGeometryObject : public CDrawObject {
  DECLARE_DYNAMIC(CGeometryObject)
 public:
  CGeometryObject(int nPointCount, int nWidth, int nHeight);
  ~CGeometryObject() override;

  // ---- Operations of CDrawObject, in their order ----

  BYTE GetLayoutMode() const override;
  void SetLayoutMode(BYTE nMode) override;
  BOOL HasProperties() const override;
  void CopyFrom(const CDrawObject* pSource) override;
  CRect& GetDrawBounds(CRect& rc) const override;
  // The object's rectangle in canvas pixels as a polygon (HitTestPolygon).
  BOOL HitTest(int x, int y) const override;
  // The line and fill pages, and the rotation page when the object can rotate.
  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override;
  void Load(CFile* pFile) override;
  void Save(CFile* pFile) const override;
  void Render(Gdiplus::Graphics* pGraphics) override;
  // The root's drawing slot: draws the object from its working points in canvas pixels,
  // without rotation, through Draw(graphics, device points).
  void Draw(Gdiplus::Graphics* pGraphics, UINT nFlags) override;
  // Cascade removal (CGeometryLinks::RemoveFromParentsAndDependents).
  BOOL Remove() override;
  void GetPropertyData(int nPageType, void* pPage) override;
  int SetPropertyData(int nPageType, void* pPage) override;
  HCURSOR GetCursor(int x, int y) override;
  int GetHandlePoints(CArray<CPoint, CPoint>* pHandles) override;
  // Handle index, DRAG_HANDLE_MOVE, DRAG_HANDLE_ROTATE or -1.
  int HitTestHandle(int x, int y) override;
  BOOL CanMove() const override;
  BOOL CanRotate() const override;
  BOOL HitTestRotateHandle(int x, int y) override;
  CRect& GetOutlineBounds(CRect& rc) const override;
  BOOL HasDependents() const override;
  // Membership (CGeometryLinks).
  BOOL IsComboMember() const override { return m_links.IsComboMember(); }
  BOOL HasConstructionParent() const override { return m_links.HasConstructionParent(); }
  CGeometryCombo* GetCombo() const override { return m_links.GetCombo(); }
  BOOL IsInSelectedCombo() const override { return m_links.IsInSelectedCombo(); }
  BOOL HasSelectedDependent() const override { return m_links.HasSelectedDependent(); }

  // ---- Operations the base adds, in slot order ----

  virtual CDrawObject* GetTextArea() const;
  // The polygon region of the point-count device points, winding fill.
  virtual void CreateOutlineRegion(CRgn* pRgn, const POINT* pPoints);
  virtual void GetHitTolerance(int* pTolX, int* pTolY) const;
  // (x, y) in document coordinates.
  virtual BOOL IsOutsideOutline(int x, int y);
  // The outline region; RGN_DIFF when bFlag is set, else RGN_AND.
  virtual int CreateFillRegion(CRgn* pRgn, const POINT* pPoints, BOOL bFlag);
  virtual void OnScaled(int nWidth, int nHeight);
  virtual int GetResizeHandle() const;
  virtual BOOL IsClosedShape() const;
  virtual BOOL IsFixedSize() const;
  // Largest width / height, 0 = no limit.
  virtual double GetMaxAspectRatio() const;
  virtual BOOL KeepsProportions() const;
  virtual BOOL CanRotateInCombo() const;
  virtual BOOL CanSnapToKeyPoints() const;
  // Handles are hit-tested from the last to the first.
  virtual BOOL IsRoundShape() const;
  virtual BOOL IsPickPending() const;
  virtual int GetPlacementPointIndex() const;
  virtual int GetPlacementEndIndex() const;
  // Moves the working point the drag holds (drag.m_nHandle) when it is a point index.
  virtual void MoveHandle(CDragState& drag, int dx, int dy);
  virtual void MoveVertex(CDragState& drag, int dx, int dy);
  virtual void OffsetPoints(int dx, int dy);
  // The square of the move handle in canvas pixels.
  virtual CRect& GetSelectionFrame(CRect& rc);
  virtual BOOL StoresRotation() const;
  // The rotation centre (document coordinates) into *pCentre; returns the angle in radians.
  virtual double GetRotationCentre(POINT* pCentre) const;
  virtual void DrawDragOutline(CDragState& drag, Gdiplus::Graphics* pGraphics);
  virtual void DragBy(CDragState& drag, int dx, int dy);
  // Scales the working points to the size (the drag's handle is DRAG_HANDLE_SCALE_ALL).
  virtual void ResizeTo(CDragState& drag, int nWidth, int nHeight);
  virtual void ApplyAbsolutePoints();
  virtual void CommitDrag(CDragState& drag);
  virtual void RotatePoints(int cx, int cy, double dAngle);
  virtual void FollowHotJoinedPoint();
  virtual void SyncAuxiliaryPoints(int n1, int n2, int n3, int n4, int n5, int n6, int n7);
  // Joins point nOtherIndex of pOther with point nOwnIndex of this object (CGeometryLinks).
  // When this object's figure is merged into pOther's, it leaves the document: it goes to
  // *ppMerged when that is given (the caller owns it then), else to the engine's
  // DisposeFigure.
  virtual void HotJoinWith(CGeometryObject* pOther, int nOtherIndex, int nOwnIndex,
                           CGeometryObject** ppMerged = nullptr) {
    m_links.HotJoinWith(pOther, nOtherIndex, nOwnIndex, ppMerged);
  }
  virtual void SnapDuringPlacement(POINT* pPoint, int nFlag, int nExtra);
  virtual void MakeAbsolutePoints();
  virtual BOOL AllowsHotJoin() const;
  virtual BOOL IsSamePick(const CGeometryObject* pOther) const;
  virtual int GetOutlinePointCount() const;
  virtual void GetAdjustHandlePos(POINT* pOut, int nIndex, const POINT* pPoints);
  // The two point indexes of the nearest edge into pIndexes[0], pIndexes[1].
  virtual BOOL FindNearestEdge(int x, int y, int* pIndexes);
  // Draw takes document coordinates instead of canvas pixels relative to the centre.
  virtual BOOL DrawsInDocumentUnits() const;
  virtual void RegisterWithParents() { m_links.RegisterWithParents(); }

  // The class's own drawing from device points (canvas pixels relative to the rotation
  // centre, or document coordinates for DrawsInDocumentUnits): the closed polygon of the
  // points, filled and outlined. Nothing for fewer than 3 points.
  virtual void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints);

  // ---- Services of the base ----

  BOOL HasDefinedPoints() const { return m_nPointCount > 0 && m_pPoints != nullptr && m_pPoints[0].x != POINT_UNDEFINED; }
  // Replaces both point arrays by arrays of nCount points (contents undefined); 0 frees them.
  void SetPointCount(int nCount);
  int GetPointCount() const { return m_nPointCount; }

  // Step 3 of Render: the points (or, with bWorkPoints, the working points, which need no
  // rectangle offset) turned about the rotation centre by minus its angle (0 for
  // StoresRotation classes), in canvas pixels relative to the centre unless
  // DrawsInDocumentUnits, drawn by Draw in a world transform translated to the centre and
  // turned back by the angle; the transform is restored afterwards. Drag outlines use it with
  // the working points.
  void DrawRotated(Gdiplus::Graphics* pGraphics, BOOL bWorkPoints);

  CPoint GetRotationCentreDevice() const;
  WORD GetRotation() const;
  void SetRotation(WORD nRotation);
  // Canvas pixels.
  BOOL HitTestSegment(int x, int y, int x1, int y1, int x2, int y2) const;
  BOOL HitTestPolygon(int x, int y, const POINT* pPoints, int nCount) const;
  BOOL FindNearestEdgeInList(int x, int y, int* pFirst, int* pSecond, const int* pFirsts, const int* pSeconds,
                             int nCount) const;
  // The same search over nOutline points of the object's own (relative) frame, for classes
  // whose edges end at points they derive rather than store.
  BOOL FindNearestEdgeAmong(int x, int y, int* pFirst, int* pSecond, const POINT* pOutline, int nOutline,
                            const int* pFirsts, const int* pSeconds, int nCount) const;
  void ResizeRectHandle(CDragState& drag, int dx, int dy);
  int HandleToPointIndex(int nHandle);
  int PointToHandleIndex(int nPoint);
  int GetHandleOfPoint(int nPoint);
  int GetHandleOfAnchorPoint(int nKeyPoint);
  int HandleToAnchorIndex(int nHandle);
  DWORD GetDisplayLineColor() const;
  void DrawArrowTip(Gdiplus::Graphics* pGraphics, int x, int y, int nDirection, int nSize);
  // The rectangle from device point 0, x1 - x0 wide and y3 - y0 high (the first four device
  // points of a frame), filled with the fill style's brush or stroked with the line style's
  // pen; nothing for fewer than four points or a style that yields no brush or pen.
  void FillDeviceRect(Gdiplus::Graphics* pGraphics, const POINT* pPoints);
  void DrawDeviceRect(Gdiplus::Graphics* pGraphics, const POINT* pPoints);
  void DrawRotateHandle(Gdiplus::Graphics* pGraphics);
  BOOL IsEdgeDrawnByPickLine(int i, int j) const;

  // The engine of the object's document as an object, and its services (null without).
  CDrawObject* GetEngineObject() const { return FindHostEngine(); }
  CDrawEngineServices* GetEngineServices() const;
  CGeometryEngineServices* GetGeometryServices() const;
  // Document point to canvas pixels through the engine (unchanged without one).
  CPoint DocToCanvasPoint(int x, int y) const;
  int ToPixels(int nHimetric) const;
  // 0.01 mm to canvas pixels without rounding, at the engine's zoom and resolution (96
  // pixels per inch at 100 % without an engine).
  double ToPixelsF(double dHimetric) const;
  int ToHimetric(int nPixels) const;
  BOOL IsSelectedObject() const;
  BOOL IsPendingObject() const;
  BOOL IsPageLocalDrawing() const;

  // ---- The drag protocol (geometry.cpp) ----

  // Recomputes the working points of the object and of everything linked to it from their
  // points and moves them by the drag's offset from the press (DragBy).
  void ApplyDrag(CDragState& drag);

  // ---- Construction links, hot joins and snapping (CGeometryLinks) ----

  int GetParentCount() const { return m_links.GetParentCount(); }
  CGeometryObject* GetParent(int i) const { return m_links.GetParent(i); }
  int GetDependentCount() const { return m_links.GetDependentCount(); }
  CGeometryObject* GetDependent(int i) const { return m_links.GetDependent(i); }
  void AppendParent(CGeometryObject* pParent) { m_links.AppendParent(pParent); }
  void InsertParent(int nIndex, CGeometryObject* pParent) { m_links.InsertParent(nIndex, pParent); }
  BOOL RemoveParent(CGeometryObject* pParent) { return m_links.RemoveParent(pParent); }
  void ReplaceParent(CGeometryObject* pOld, CGeometryObject* pNew) { m_links.ReplaceParent(pOld, pNew); }
  void AppendDependent(CGeometryObject* pDependent) { m_links.AppendDependent(pDependent); }
  BOOL RemoveDependent(CGeometryObject* pDependent) { return m_links.RemoveDependent(pDependent); }
  void LinkDependent(CGeometryObject* pDependent) { m_links.LinkDependent(pDependent); }
  // GetCombo as an object.
  CGeometryObject* GetComboObject() const { return m_links.GetComboObject(); }

  void CollectLinked(CArray<CGeometryObject*, CGeometryObject*>& list) { m_links.CollectLinked(list); }
  void CollectDependents(CArray<CGeometryObject*, CGeometryObject*>& list) { m_links.CollectDependents(list); }
  BOOL HasDependent(const CGeometryObject* pObject) const { return m_links.HasDependent(pObject); }
  BOOL IsSelectedOrMember() const { return m_links.IsSelectedOrMember(); }
  CDrawObject* GetDragSubject() const { return m_links.GetDragSubject(); }
  void FollowHotJoins(CDragState& drag, int dx, int dy) { m_links.FollowHotJoins(drag, dx, dy); }
  void UpdateDependents(CDragState& drag) { m_links.UpdateDependents(drag); }
  // UpdateDependents outside a mouse drag (an edit of the object's properties or size): with
  // the drag of the object's engine, or with one of its own when it has none.
  void UpdateDependentsAfterEdit();
  void DrawLinkedDragOutlines(CDragState& drag, CDC* pDC) { m_links.DrawLinkedDragOutlines(drag, pDC); }
  BOOL IsHotJoinLocked(int nKeyPoint) const { return m_links.IsHotJoinLocked(nKeyPoint); }
  BOOL GetLockedHandles(BYTE* pFlags, int* pCount) const { return m_links.GetLockedHandles(pFlags, pCount); }
  CGeometryObject* FindSnapPoint(CDragState& drag, int* pIndex, POINT* pPoint) {
    return m_links.FindSnapPoint(drag, pIndex, pPoint);
  }
  void SnapToKeyPoint(CDragState& drag) { m_links.SnapToKeyPoint(drag); }
  BOOL DrawSnapMark(CDragState& drag, CDC* pDC) { return m_links.DrawSnapMark(drag, pDC); }

  // ---- Fields, in order ----

  BYTE m_nLayoutMode;
  WORD m_nPointCount;
  POINT* m_pPoints;       // relative to the rectangle's top-left; owned, null when none
  POINT* m_pWorkPoints;   // absolute working points; owned, null when none
  tagLineStyle m_LineStyle;
  tagFillStyle m_FillStyle;
  WORD m_nRotation;       // 0.01 degree, for StoresRotation classes
  CGeometryLinks m_links;      // construction parents and dependents, not owned
  tagHyperLink* m_pHyperLink;  // owned, null when none
};
