// CDrawObject_Basic_Curve (type 161): the freehand curve. While the mouse draws it, every
// position is recorded as an offset from the start in one process-wide stroke buffer (only one
// stroke is recorded at a time); when the stroke ends, Recompute turns the offsets into the
// curve's points, thinned to at most CURVE_MAX_POINTS. Point 0 is the start, point 1 the end,
// points 2 and up the stroke in between, so the drawing order is 0, 2 ... n - 1, 1.
//
// The eraser: while the eraser drags over the document (drag handle DRAG_HANDLE_CURVE_ERASER)
// the engine keeps, in the process-wide eraser record, a row for every curve it passed over:
// the curve's device points in drawing order, those it wiped out set to CURVE_ERASED. The
// curve then draws only the runs of two or more points the eraser left.
#pragma once

#include <vector>

#include "objects/shapes/pureline.h"

enum : int { SHAPE_TYPE_CURVE = 161 };
// Most points a freehand curve keeps.
enum : int { CURVE_MAX_POINTS = 8191 };
// A coordinate the eraser wiped out.
enum : LONG { CURVE_ERASED = -2000000000 };

class CDrawObject_Basic_Curve;

// One curve under the eraser: its device points in drawing order, erased ones marked.
struct tagCurveEraserRow {
  CDrawObject_Basic_Curve* m_pCurve = nullptr;
  std::vector<POINT> m_arrPoints;
};

// The eraser record of the engine (UI thread only); empty while no eraser runs.
extern std::vector<tagCurveEraserRow> g_CurveEraserRecord;

// The stroke being recorded: offsets (0.01 mm) from the start point.
const std::vector<POINT>& GetCurveStroke();
void ClearCurveStroke();

class CDrawObject_Basic_Curve : public CDrawObject_Basic_PureLine_NoHotJoin {
  DECLARE_DYNCREATE(CDrawObject_Basic_Curve)
 public:
  CDrawObject_Basic_Curve();  // 2 points, 40 mm apart
  ~CDrawObject_Basic_Curve() override;

  int GetObjectType() const override;
  // Ends a recorded stroke: the stroke buffer becomes the points and is emptied. Nothing
  // happens while no stroke is recorded.
  void Recompute() override;
  // Inside the closed cardinal curve through the points in drawing order.
  BOOL HitTest(int x, int y) const override;
  int GetHandlePoints(CArray<CPoint, CPoint>* pHandles) override;
  void CreateOutlineRegion(CRgn* pRgn, const POINT* pPoints) override;
  int CreateFillRegion(CRgn* pRgn, const POINT* pPoints, BOOL bFlag) override;
  BOOL IsOutsideOutline(int x, int y) override;
  BOOL CanSnapToKeyPoints() const override;
  // Records the position (an offset from the start) unless it repeats the last one.
  void ResizeTo(CDragState& drag, int nWidth, int nHeight) override;
  // A recorded curve is not reshaped by its handles.
  void MoveHandle(CDragState& drag, int dx, int dy) override;
  // Round joins and caps: the stroke while recorded, else the polyline in drawing order, or
  // what the eraser left of it.
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CDrawObject_Basic_PureLine_NoHotJoin::Draw;

  // The device points (the point count of them) in drawing order into pOut, which holds as
  // many; answers their number, at most GEOMETRY_MAX_POINTS.
  int GetStrokeOrder(const POINT* pPoints, POINT* pOut) const;

 private:
  std::vector<POINT> StrokeOrdered(const POINT* pPoints) const;
};

// Marks in pMarks (one a point of the row, 1 = left out) the points of row nRow of the record
// that are not drawn: those erased and those with no unerased neighbour (a missing neighbour at
// an end counts as erased). Answers how many are left out; 0 for a row that does not exist.
int CountErasedCurvePoints(const std::vector<tagCurveEraserRow>& record, std::vector<BYTE>* pMarks, int nRow);
