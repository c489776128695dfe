// Feeds arbitrary bytes to the coordinate system's and the curve records' readers: the first
// byte chooses the curve kind (a point, line, parabola, ellipse, hyperbola, exponential or
// logarithm, sine or cosine, arcsine or arccosine, tangent-family function, or a function,
// polar or parametric curve typed as a formula, whose stored code is checked before it may
// run), the next two
// give the length n of a coordinate-system body (a geometry body with any points and chunks
// 2080 and 2081), and the rest is the record's chunk list (chunk 2010 with any numbers, or any
// other tags). A body or record that loads must save to bytes that load and save the same
// again; the system is then placed in a small document, drawn, dragged by every handle and
// exchanged with its axis page, and the curve hung on it is clipped, plotted, drawn at a high
// zoom and outlined, all in bounded time whatever the numbers say.
//
// Seeds: the analytic tests write inputs to <build>/test-output/fuzz_analytic_seeds/; scripts/fuzz
// copies them into the corpus folder.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "fuzz/fuzz_flags.h"
#include "model/axispagerecords.h"
#include "model/chunk.h"
#include "model/drawcontext.h"
#include "model/typetable.h"
#include "objects/analytic/analyticargu.h"
#include "objects/analytic/analyticcoordinate.h"
#include "objects/analytic/analyticdefine.h"
#include "platform/core/exceptions.h"
#include "platform/core/file.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/gdiplus.h"
#include "tests/support/model/geom_test_objects.h"
// After the chunk reader, whose errors it names.
#include "fuzz/fuzz_objects.h"

namespace {

using fuzzobjects::SaveBytes;
using CSystem = CDrawObject_Geometry_Analytic_Coordinate;
using CDefine = CDrawObject_Geometry_Analytic_Define;

constexpr int kCurveTypes[12] = {701, 702, 711, 712, 713, 720, 721, 722, 723, 761, 762, 763};

struct CAxesPage : CObject, CCoordinateAxisPageRecord {};

std::vector<BYTE> RecordBytes(const CAnalyticGeometryArgu& r) {
  CMemFile f;
  r.Save(&f);
  std::vector<BYTE> v((size_t)f.GetLength());
  f.SeekToBegin();
  if (!v.empty()) f.Read(v.data(), (UINT)v.size());
  return v;
}

// The record loaded from the bytes; false when the reader raised the file error.
bool LoadRecord(CAnalyticGeometryArgu& r, const BYTE* data, size_t size) {
  CMemFile f(const_cast<BYTE*>(data), (UINT)size);
  try {
    r.Load(&f);
  } catch (CFileException* e) {
    Check(e->m_cause == FILE_ERROR_DAMAGED || e->m_cause == FILE_ERROR_NEWER_VERSION);
    e->Delete();
    return false;
  }
  return true;
}

void Render(CDrawObject& o) {
  fuzzobjects::CCanvas canvas(160, 160);
  Gdiplus::Graphics g(canvas.DC().GetSafeHdc());
  o.Render(&g);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzzflags::AddDefaultFlag(argc, argv, "entropic", "0");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const int nType = kCurveTypes[data[0] % 12];
  size_t nSystem = (size_t)data[1] | ((size_t)data[2] << 8);
  data += 3;
  size -= 3;
  if (nSystem > size) nSystem = size;

  // The coordinate system: its body when there is one, else a default one.
  std::unique_ptr<CSystem> system(dynamic_cast<CSystem*>(CreateObjectByTypeId(ANALYTIC_TYPE_COORDINATE)));
  Check(system != nullptr);
  if (nSystem > 0) {
    system = fuzzobjects::LoadInto(std::move(system), data, nSystem);
    if (system == nullptr) return 0;
    const std::vector<BYTE> saved = SaveBytes(*system);
    std::unique_ptr<CSystem> again = fuzzobjects::LoadInto(
        std::unique_ptr<CSystem>(dynamic_cast<CSystem*>(CreateObjectByTypeId(ANALYTIC_TYPE_COORDINATE))), saved.data(),
        saved.size());
    Check(again != nullptr);
    Check(SaveBytes(*again) == saved);
  }

  // The curve's record.
  std::unique_ptr<CDefine> curve(dynamic_cast<CDefine*>(CreateObjectByTypeId(nType)));
  Check(curve != nullptr && curve->m_pArgu != nullptr);
  if (!LoadRecord(*curve->m_pArgu, data + nSystem, size - nSystem)) return 0;
  const std::vector<BYTE> record = RecordBytes(*curve->m_pArgu);
  std::unique_ptr<CDefine> copy(dynamic_cast<CDefine*>(CreateObjectByTypeId(nType)));
  Check(LoadRecord(*copy->m_pArgu, record.data(), record.size()));
  Check(RecordBytes(*copy->m_pArgu) == record);

  // Placed, drawn and hung together at an ordinary and at a high zoom.
  for (double dScale : {0.04, 0.8}) {
    geomtest::CGeomTestEngine engine(dScale, -20, -20);
    system->m_nLayoutMode = LAYOUT_IN_FRONT;
    curve->m_nLayoutMode = LAYOUT_IN_FRONT;
    engine.Place(system.get(), 500, 500);
    engine.Place(curve.get(), 500, 500);
    curve->AppendParent(system.get());
    Render(*system);
    Render(*curve);
    double a, b, v0, v1;
    CDefine::ClipCurveToCoordinateArea(curve->m_pArgu, &a, &b, &v0, &v1, system.get());
    // Outlines of frames up to a metre across: a region costs a row per pixel of its height,
    // which a damaged file's frame of a hundred metres makes the pixel region's cost, not the
    // curve's.
    bool bSane = system->m_nPointCount >= ANALYTIC_COORDINATE_POINT_COUNT;
    for (int i = 0; bSane && i < ANALYTIC_COORDINATE_POINT_COUNT; ++i)
      bSane = std::llabs((long long)system->m_pPoints[i].x) <= 100000 &&
              std::llabs((long long)system->m_pPoints[i].y) <= 100000;
    // The same for an ellipse: its region is the whole ellipse, whatever part the frame shows.
    if (const auto* e = dynamic_cast<const CAnalyticGeometryArgu_Ellipse*>(curve->m_pArgu)) {
      POINT p1, p2;
      system->ValueToCanvasPoint(&p1, e->m_dCentreX - e->m_dA, e->m_dCentreY + e->m_dB);
      system->ValueToCanvasPoint(&p2, e->m_dCentreX + e->m_dA, e->m_dCentreY - e->m_dB);
      bSane = bSane && std::llabs((long long)p1.x - p2.x) <= 4000 && std::llabs((long long)p1.y - p2.y) <= 4000 &&
              std::llabs((long long)p1.x) <= 4000 && std::llabs((long long)p1.y) <= 4000;
    }
    if (bSane) {
      CRgn rgn;
      curve->CreateOutlineRegion(&rgn, nullptr);
    }
    system->HitTest(30, 30);
    curve->HitTest(30, 30);
    curve->RemoveParent(system.get());
    system->m_pParent = curve->m_pParent = nullptr;
  }

  // The axis page untouched, then the handles dragged.
  CAxesPage page;
  system->GetPropertyData(ANALYTIC_PAGE_AXES, static_cast<CObject*>(&page));
  system->SetPropertyData(ANALYTIC_PAGE_AXES, static_cast<CObject*>(&page));
  if (system->HasDefinedPoints() && system->m_nPointCount >= ANALYTIC_COORDINATE_POINT_COUNT) {
    system->MakeAbsolutePoints();
    CDragState drag;
    for (int h = 0; h < ANALYTIC_COORDINATE_POINT_COUNT; ++h) {
      drag.m_nHandle = h;
      system->MoveHandle(drag, 137, -71);
    }
    system->ApplyAbsolutePoints();
  }
  geomtest::CGeomTestEngine engine(0.08);
  engine.Place(system.get(), 0, 0);
  engine.Place(curve.get(), 0, 0);
  curve->AppendParent(system.get());
  Render(*system);
  Render(*curve);
  curve->RemoveParent(system.get());
  system->m_pParent = curve->m_pParent = nullptr;
  return 0;
}
