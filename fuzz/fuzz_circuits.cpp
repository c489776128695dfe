// Feeds arbitrary bytes to the circuit symbols' and link lines' loaders: the first byte chooses
// the class (the seventeen symbols and meters, the eleven link lines), the rest is its body:
// any point count, any points, any kind or letter chunk. A body that loads must save to bytes
// that load and save the same again; the object is then placed, its pages are filled and taken
// back, every handle is dragged (with Shift snapping on for the selected object), and it is
// drawn plain, selected and as a drag outline, all without reading or writing outside its
// points.
//
// Seeds: the physics tests write bodies to <build>/test-output/fuzz_circuits_seeds/; copy them
// into the corpus folder (build/fuzz/corpus/fuzz_circuits/) before a run.
#include <cstdint>
#include <memory>
#include <vector>

#include "model/chunk.h"
#include "model/drawcontext.h"
#include "model/physicspagerecords.h"
#include "model/propertypagerecords.h"
#include "model/typetable.h"
#include "objects/physics/electricsource.h"
#include "objects/physics/linkline.h"
#include "platform/win/winuser.h"
#include "tests/support/model/geom_test_objects.h"
#include "fuzz/fuzz_objects.h"

namespace {

using fuzzobjects::SaveBytes;

constexpr int kTypes[] = {3501, 3502, 3503, 3504, 3505, 3507, 3508, 3509, 3510, 3513, 3514, 3518, 3591, 3592,
                          3593, 3594, 3595, 3001, 3002, 3003, 3004, 3005, 3006, 3010, 3011, 3012, 3013, 3014};
constexpr int kTypeCount = (int)(sizeof kTypes / sizeof kTypes[0]);

struct CSourcePage : CObject, CElectricsSourcePageRecord {};
struct CMeterPage : CObject, CElectricsMeterPageRecord {};
struct CLinePage : CObject, CLinePageRecord {};

std::unique_ptr<CGeometryObject> Load(int nType, const BYTE* data, size_t size) {
  return fuzzobjects::LoadInto(
      std::unique_ptr<CGeometryObject>(dynamic_cast<CGeometryObject*>(CreateObjectByTypeId(nType))), data, size);
}

void Render(CGeometryObject& o) {
  fuzzobjects::CCanvas canvas(120, 120);
  Gdiplus::Graphics g(canvas.DC().GetSafeHdc());
  o.Render(&g);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const int nType = kTypes[data[0] % kTypeCount];
  std::unique_ptr<CGeometryObject> o = Load(nType, data + 1, size - 1);
  if (o == nullptr) return 0;
  // Saved, loaded again and saved again: the same bytes.
  const std::vector<BYTE> saved = SaveBytes(*o);
  std::unique_ptr<CGeometryObject> again = Load(nType, saved.data(), saved.size());
  Check(again != nullptr);
  Check(SaveBytes(*again) == saved);

  geomtest::CGeomTestEngine engine(0.02);
  o->m_nLayoutMode = LAYOUT_IN_FRONT;
  engine.Place(o.get(), 1000, 1000);
  o->HitTest(20, 20);
  o->HitTest(60, 40);
  const int nCount = std::max<int>(o->GetPointCount(), 4);
  std::vector<POINT> pts((size_t)nCount);
  std::vector<int> kinds(pts.size());
  o->GetPoints(pts.data(), -1, kinds.data(), nullptr);
  o->GetAnchorPoint(pts.data(), -1, kinds.data(), nullptr);
  CRect rc;
  o->GetOutlineBounds(rc);
  CArray<CPoint, CPoint> handles;
  o->GetHandlePoints(&handles);
  if (!o->HasDefinedPoints()) return 0;

  CSourcePage source;
  CMeterPage meter;
  CLinePage line;
  for (int nPage = 0; nPage < 3; ++nPage) {
    o->GetPropertyData(nPage, static_cast<CObject*>(&source));
    o->GetPropertyData(nPage, static_cast<CObject*>(&meter));
    o->GetPropertyData(nPage, static_cast<CObject*>(&line));
  }
  source.m_nPart = data[0] % 12;
  source.m_nCells = data[0] % 11;
  meter.m_nKind = data[0] % 6;
  meter.m_strSymbol = "\xA6\xB8";
  o->SetPropertyData(0, static_cast<CObject*>(&source));
  o->SetPropertyData(0, static_cast<CObject*>(&meter));
  o->SetPropertyData(1, static_cast<CObject*>(&line));

  engine.m_pSelected = o.get();
  o->MakeAbsolutePoints();
  const int nSavedHandle = g_nDragHandle;
  BYTE keys[256] = {};
  keys[VK_SHIFT] = 0x80;
  SetKeyboardState(keys);
  for (int h = -1; h < nCount + 1; ++h) {
    g_nDragHandle = h;
    o->MoveHandle(137, -71);
    o->MoveHandle(-3000, 2500);
  }
  g_nDragHandle = nSavedHandle;
  keys[VK_SHIFT] = 0;
  SetKeyboardState(keys);
  o->ApplyAbsolutePoints();

  Render(*o);
  engine.m_pSelected = nullptr;
  Render(*o);
  g_bDragFeedback = 1;
  o->MakeAbsolutePoints();
  {
    fuzzobjects::CCanvas canvas(120, 120);
    Gdiplus::Graphics g(canvas.DC().GetSafeHdc());
    o->DrawRotated(&g, TRUE);
  }
  g_bDragFeedback = 0;
  return 0;
}
