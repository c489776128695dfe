#pragma once
// What the harnesses over drawing objects' bodies share: a check that stops the run naming the
// harness's line, an object's saved bytes, loading bytes into an object (the only error allowed
// is the reader's damaged-file or newer-file error) and checking that what loads saves alike
// twice, the questions asked of a placed object, a small canvas to draw on and drawing there
// plain and as a drag outline.

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <cstdlib>
#include <memory>
#include <vector>

#include "model/chunk.h"
#include "model/drawcontext.h"
#include "model/drawobject.h"
#include "model/geometry.h"
#include "model/typetable.h"
#include "platform/core/exceptions.h"
#include "platform/core/file.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/gdiplus.h"

#define Check(b) fuzzobjects::CheckAt((b), __FILE__, __LINE__)

namespace fuzzobjects {

inline void CheckAt(bool b, const char* pszFile, int nLine) {
  if (b) return;
  std::fprintf(stderr, "%s:%d: check failed\n", pszFile, nLine);
  abort();
}

inline std::vector<BYTE> SaveBytes(const CDrawObject& o) {
  CMemFile f;
  o.Save(&f);
  std::vector<BYTE> v((size_t)f.GetLength());
  f.SeekToBegin();
  if (!v.empty()) f.Read(v.data(), (UINT)v.size());
  return v;
}

// The object p with the bytes loaded into it; null when the reader raised the file error.
template <class T>
std::unique_ptr<T> LoadInto(std::unique_ptr<T> p, const BYTE* data, size_t size) {
  Check(p != nullptr);
  CMemFile f(const_cast<BYTE*>(data), (UINT)size);
  try {
    p->Load(&f);
  } catch (CFileException* e) {
    Check(e->m_cause == FILE_ERROR_DAMAGED || e->m_cause == FILE_ERROR_NEWER_VERSION);
    e->Delete();
    return nullptr;
  }
  return p;
}

// A cx by cy 32-bit picture selected into a memory DC, for drawing through GDI+.
class CCanvas {
 public:
  CCanvas(int cx, int cy) {
    m_dc.CreateCompatibleDC(nullptr);
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = cx;
    bmi.bmiHeader.biHeight = -cy;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    m_bitmap.Attach(::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0));
    m_pOld = m_dc.SelectObject(&m_bitmap);
  }
  ~CCanvas() { m_dc.SelectObject(m_pOld); }
  CCanvas(const CCanvas&) = delete;
  CCanvas& operator=(const CCanvas&) = delete;
  CDC& DC() { return m_dc; }

 private:
  CDC m_dc;
  CBitmap m_bitmap;
  CBitmap* m_pOld = nullptr;
};

// An object of the type id with the bytes loaded into it; null when the reader refused them.
inline std::unique_ptr<CGeometryObject> LoadByType(int nType, const BYTE* data, size_t size) {
  return LoadInto(std::unique_ptr<CGeometryObject>(dynamic_cast<CGeometryObject*>(CreateObjectByTypeId(nType))), data,
                  size);
}

// As LoadByType; what loads must save to bytes that load and save the same again.
inline std::unique_ptr<CGeometryObject> LoadSavingAlike(int nType, const BYTE* data, size_t size) {
  std::unique_ptr<CGeometryObject> o = LoadByType(nType, data, size);
  if (o == nullptr) return nullptr;
  const std::vector<BYTE> saved = SaveBytes(*o);
  std::unique_ptr<CGeometryObject> again = LoadByType(nType, saved.data(), saved.size());
  Check(again != nullptr);
  Check(SaveBytes(*again) == saved);
  return o;
}

// The questions the engine asks of a placed object: hits, points, anchors, outline, handles.
// False when the object has no defined points to go on with.
inline bool AskPlaced(CGeometryObject& o) {
  o.HitTest(20, 20);
  o.HitTest(60, 40);
  const int nCount = std::max<int>(o.GetPointCount(), 4);
  std::vector<POINT> pts((size_t)nCount);
  std::vector<int> kinds(pts.size());
  o.GetPoints(pts.data(), -1, kinds.data(), nullptr);
  o.GetAnchorPoint(pts.data(), -1, kinds.data(), nullptr);
  CRect rc;
  o.GetOutlineBounds(rc);
  CArray<CPoint, CPoint> handles;
  o.GetHandlePoints(&handles);
  return o.HasDefinedPoints();
}

// Every handle (at least nHandles of them, and one before and one after) dragged by each of the
// steps in turn.
inline void DragEveryHandle(CGeometryObject& o, std::initializer_list<POINT> steps, int nHandles = 4) {
  o.MakeAbsolutePoints();
  CDragState drag;
  const int nCount = std::max<int>(o.GetPointCount(), nHandles);
  for (int h = -1; h < nCount + 1; ++h) {
    drag.m_nHandle = h;
    for (const POINT& step : steps) o.MoveHandle(drag, step.x, step.y);
  }
  o.ApplyAbsolutePoints();
}

// The object drawn on a canvas of cx by cx pixels.
inline void Render(CGeometryObject& o, int cx) {
  CCanvas canvas(cx, cx);
  Gdiplus::Graphics g(canvas.DC().GetSafeHdc());
  o.Render(&g);
}

// The object drawn as the outline a drag shows.
inline void RenderDragOutline(CGeometryObject& o, int cx) {
  g_bDragFeedback = 1;
  o.MakeAbsolutePoints();
  {
    CCanvas canvas(cx, cx);
    Gdiplus::Graphics g(canvas.DC().GetSafeHdc());
    o.DrawRotated(&g, TRUE);
  }
  g_bDragFeedback = 0;
}

}  // namespace fuzzobjects
