// Feeds arbitrary bytes to the property chunks of points, lines, circles, ellipses and arcs:
// the first byte chooses the class (point, arrow mark, line, arrow line, circle, sector,
// ellipse, elliptic arc, three-point arc), the rest is a property chunk list read through
// LoadProperty as a copy or a document body reads it (kinds, heads, arc mode, end lines,
// outer arc, second fill). What loads must store chunks that load to the same chunks again;
// the shape is then placed, its pages are filled and taken back, its handles dragged, and it
// is drawn plain and selected, all without a sanitizer report.
//
// Seeds: the shape tests write chunk lists to <build>/test-output/fuzz_shape_chunks_seeds/;
// copy them into the corpus folder (build/fuzz/corpus/fuzz_shape_chunks/) before a run.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "model/chunk.h"
#include "model/drawcontext.h"
#include "model/propertypagerecords.h"
#include "model/typetable.h"
#include "objects/shapes/arc.h"
#include "objects/shapes/circle.h"
#include "objects/shapes/ellipse.h"
#include "objects/shapes/line.h"
#include "objects/shapes/point.h"
#include "platform/core/exceptions.h"
#include "platform/core/file.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/gdiplus.h"
#include "tests/support/model/geom_test_objects.h"
#include "fuzz/fuzz_objects.h"

namespace {

constexpr int kTypes[9] = {120, 132, 130, 133, 121, 180, 122, 181, 151};

struct CLinePage : CObject, CLinePageRecord {};
struct CFillPage : CObject, CFillPageRecord {};
struct CKindPage : CObject, CPointSizePageRecord {};
struct CLengthPage : CObject, CLineSizePageRecord {};
struct CArrowsPage : CObject, CLineArrowPageRecord {};
struct CArcPage : CObject, CCircleArcPageRecord {};
struct CRadiusPage : CObject, CCircleSizePageRecord {};
struct CAnglePage : CObject, CAnglePageRecord {};

std::vector<BYTE> StoredChunks(const CDrawObject& o) {
  CMemFile f;
  o.SaveProperties(&f);
  CChunkWriter::WriteEndTag(&f);
  std::vector<BYTE> v((size_t)f.GetLength());
  f.SeekToBegin();
  if (!v.empty()) f.Read(v.data(), (UINT)v.size());
  return v;
}

// The chunks of the list read into the object; false when the reader raised the file error.
bool ReadChunks(CDrawObject& o, const BYTE* data, size_t size) {
  CMemFile f(const_cast<BYTE*>(data), (UINT)size);
  try {
    CChunkReader reader;
    reader.Reset();
    WORD nTag;
    DWORD nLength;
    while (reader.NextChunk(&f, nTag, nLength)) o.LoadProperty(&f, nTag, nLength);
  } catch (CFileException* e) {
    Check(e->m_cause == FILE_ERROR_DAMAGED || e->m_cause == FILE_ERROR_NEWER_VERSION);
    e->Delete();
    return false;
  }
  return true;
}

std::unique_ptr<CGeometryObject> Make(int nType) {
  return std::unique_ptr<CGeometryObject>(dynamic_cast<CGeometryObject*>(CreateObjectByTypeId(nType)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const int nType = kTypes[data[0] % 9];
  std::unique_ptr<CGeometryObject> shape = Make(nType);
  Check(shape != nullptr);
  if (!ReadChunks(*shape, data + 1, size - 1)) return 0;
  // Stored, read into a new object and stored again: the same chunks.
  const std::vector<BYTE> stored = StoredChunks(*shape);
  std::unique_ptr<CGeometryObject> again = Make(nType);
  Check(ReadChunks(*again, stored.data(), stored.size()));
  Check(StoredChunks(*again) == stored);
  again->CopyFrom(shape.get());
  Check(StoredChunks(*again) == stored);

  geomtest::CGeomTestEngine engine(0.05);
  shape->m_nLayoutMode = LAYOUT_IN_FRONT;
  engine.Place(shape.get(), 1000, 1000);
  engine.m_pSelected = shape.get();
  shape->HitTest(30, 30);
  CArray<CPoint, CPoint> handles;
  shape->GetHandlePoints(&handles);
  CString status;
  shape->GetStatusText(status);

  // Every page filled and taken back as it came, then with other values.
  CLinePage line;
  CFillPage fill;
  CKindPage kind;
  CLengthPage length;
  CArrowsPage arrows;
  CArcPage arc;
  CRadiusPage radius;
  CAnglePage angle;
  CObject* pages[8] = {&line, &fill, &kind, &length, &arrows, &arc, &radius, &angle};
  for (int nPage = 0; nPage < 7; ++nPage) {
    for (CObject* p : pages) {
      shape->GetPropertyData(nPage, p);
      shape->SetPropertyData(nPage, p);
    }
  }
  kind.m_nKind = data[0] % 10;
  kind.m_dSize = 2.5;
  kind.m_dDirection = 33;
  length.m_dLength = 12.34;
  length.m_dDirection = 200;
  radius.m_dRadius = 7.5;
  angle.m_dDegrees = 45;
  for (int nPage = 0; nPage < 7; ++nPage)
    for (CObject* p : pages) shape->SetPropertyData(nPage, p);

  shape->MakeAbsolutePoints();
  const int nSavedHandle = engine.m_drag.m_nHandle;
  for (int h = -1; h <= 7; ++h) {
    engine.m_drag.m_nHandle = h;
    shape->MoveHandle(engine.m_drag, 137, -71);
  }
  engine.m_drag.m_nHandle = nSavedHandle;
  shape->SyncAuxiliaryPoints(0, 0, 0, 0, 0, 0, 0);
  shape->ApplyAbsolutePoints();

  fuzzobjects::CCanvas canvas(160, 160);
  CDC& dc = canvas.DC();
  {
    Gdiplus::Graphics g(dc.GetSafeHdc());
    shape->Render(&g);
    const BYTE bSaved = g_bDrawingSelected;
    g_bDrawingSelected = 1;
    shape->Render(&g);
    g_bDrawingSelected = bSaved;
  }
  engine.m_pSelected = nullptr;
  return 0;
}
