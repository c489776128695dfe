// Feeds arbitrary bytes to the loaders of the physics diagrams (sound wave and tuning fork,
// meter dial and arc scale, the optics symbols, the heat tubes): the first byte chooses the
// class (in the order of the member table the physics diagram tests write their seeds from),
// the rest is its body: any point count, any points, any property chunks. A body that loads
// must save to bytes that load and save the same again; the object is then copied, placed, its
// pages are filled and taken back with values of the input, every handle is dragged, and it is
// drawn plain, selected and as a drag outline, all without reading or writing outside its
// points and without dividing by a stored zero.
//
// Seeds: the physics diagram tests write bodies to <build>/test-output/fuzz_physics_seeds/,
// which scripts/fuzz copies into the corpus.
#include <cstdint>
#include <memory>
#include <vector>

#include "model/chunk.h"
#include "model/drawcontext.h"
#include "model/measurepagerecords.h"
#include "model/physicspagerecords.h"
#include "model/propertypagerecords.h"
#include "model/typetable.h"
#include "tests/support/model/geom_test_objects.h"
#include "fuzz/fuzz_objects.h"

namespace {

constexpr int kTypes[] = {3401, 3402, 3596, 3597, 3301, 3302, 3303, 3304, 3305,
                          3306, 3307, 3308, 3309, 3201, 3202, 3203, 3204};
constexpr int kTypeCount = (int)(sizeof kTypes / sizeof kTypes[0]);

struct CLinePage : CObject, CLinePageRecord {};
struct CFillPage : CObject, CFillPageRecord {};
struct CAnglePage : CObject, CAnglePageRecord {};
struct CArrowPage : CObject, CArrowPageRecord {};
struct CGapPage : CObject, CWaveGapPageRecord {};
struct CDialPage : CObject, CMeterDialPageRecord {};
struct CArcPage : CObject, CMeterArcPageRecord {};
struct CTubePage : CObject, CCalorificsUTubePageRecord {};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const int nType = kTypes[data[0] % kTypeCount];
  std::unique_ptr<CGeometryObject> o = fuzzobjects::LoadSavingAlike(nType, data + 1, size - 1);
  if (o == nullptr) return 0;
  std::unique_ptr<CGeometryObject> copy(dynamic_cast<CGeometryObject*>(CreateObjectByTypeId(nType)));
  copy->CopyFrom(o.get());

  geomtest::CGeomTestEngine engine(0.01 + (data[0] >> 4) * 0.01);
  o->m_nLayoutMode = LAYOUT_IN_FRONT;
  engine.Place(o.get(), 1000, 1000);
  if (!fuzzobjects::AskPlaced(*o)) return 0;

  CLinePage line;
  CFillPage fill;
  CAnglePage angle;
  CArrowPage arrow;
  CGapPage gap;
  CDialPage dial;
  CArcPage arc;
  CTubePage tube;
  CObject* pages[] = {&line, &fill, &angle, &arrow, &gap, &dial, &arc, &tube};
  for (int nPage = 0; nPage < 9; ++nPage)
    for (CObject* p : pages) o->GetPropertyData(nPage, p);
  const int b = size > 1 ? data[1] : 0;
  const double v = (b - 64) * 0.75;
  angle.m_dDegrees = v * 7;
  gap.m_dGap = v / 8;
  dial.m_dStep = v / 4;
  dial.m_dStartAngle = v * 3;
  arc.m_fMajorHeight[0] = (float)v;
  arc.m_nMajorCount[1] = b - 100;
  arc.m_nLabelSize[0] = b % 3 == 0 ? 0 : b;
  tube.m_nSections = b % 5 - 1;
  tube.m_nSurface = b % 4;
  tube.m_nLeftEnd = b % 3;
  arrow.m_Arrow.m_nShape = (BYTE)(data[0] % 7);
  for (int nPage = 0; nPage < 9; ++nPage)
    for (CObject* p : pages) o->SetPropertyData(nPage, p);

  engine.m_pSelected = o.get();
  fuzzobjects::DragEveryHandle(*o, {{137, -71}, {-3000, 2500}});

  fuzzobjects::Render(*o, 160);
  engine.m_pSelected = nullptr;
  fuzzobjects::Render(*o, 160);
  fuzzobjects::RenderDragOutline(*o, 160);
  return 0;
}
