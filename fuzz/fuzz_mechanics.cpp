// Feeds arbitrary bytes to the mechanics objects' loaders: the first byte chooses the class
// (in the order of the member table the physics tests write their seeds from), the rest is its
// body: any point count, any points, any property chunks. A body that loads must save to bytes
// that load and save the same again; the object is then placed, its pages are filled and taken
// back with values of the input, every handle is dragged, and it is drawn plain, selected and
// as a drag outline, all without reading or writing outside its points.
//
// Seeds: the physics tests write bodies to <build>/test-output/fuzz_mechanics_seeds/, which
// scripts/fuzz copies into the corpus.
#include <cstdint>
#include <memory>
#include <vector>

#include "model/chunk.h"
#include "model/drawcontext.h"
#include "model/propertypagerecords.h"
#include "model/typetable.h"
#include "tests/support/model/geom_test_objects.h"
#include "fuzz/fuzz_objects.h"

namespace {

constexpr int kTypes[] = {3101, 3102, 3103, 3104, 3113, 3105, 3106, 3107, 3108, 3115, 3109,
                          3116, 3110, 3111, 3112, 3120, 3121, 3122, 3123, 3130, 3131, 3132,
                          3133, 3134, 3135, 3137, 3136, 3138, 3139, 3140, 3141, 3142};
constexpr int kTypeCount = (int)(sizeof kTypes / sizeof kTypes[0]);

struct CLinePage : CObject, CLinePageRecord {};
struct CFillPage : CObject, CFillPageRecord {};
struct CShadowPage : CObject, CShadowlinePageRecord {};
struct CRectPage : CObject, CRectSizePageRecord {};
struct CCirclePage : CObject, CCircleSizePageRecord {};
struct CAnglePage : CObject, CAnglePageRecord {};
struct CArrowPage : CObject, CArrowPageRecord {};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const int nType = kTypes[data[0] % kTypeCount];
  // Saved, loaded again and saved again: the same bytes.
  std::unique_ptr<CGeometryObject> o = fuzzobjects::LoadSavingAlike(nType, data + 1, size - 1);
  if (o == nullptr) return 0;
  // A copy carries the same chunks.
  std::unique_ptr<CGeometryObject> copy(dynamic_cast<CGeometryObject*>(CreateObjectByTypeId(nType)));
  copy->CopyFrom(o.get());

  geomtest::CGeomTestEngine engine(0.02 + (data[0] >> 4) * 0.01);
  o->m_nLayoutMode = LAYOUT_IN_FRONT;
  engine.Place(o.get(), 1000, 1000);
  if (!fuzzobjects::AskPlaced(*o)) return 0;

  // Every page with every record kind, taken back with values drawn from the input.
  CLinePage line;
  CFillPage fill;
  CShadowPage shadow;
  CRectPage rect;
  CCirclePage circle;
  CAnglePage angle;
  CArrowPage arrow;
  CObject* pages[] = {&line, &fill, &shadow, &rect, &circle, &angle, &arrow};
  for (int nPage = 0; nPage < 6; ++nPage)
    for (CObject* p : pages) o->GetPropertyData(nPage, p);
  const double v = size > 1 ? (data[1] - 64) * 0.75 : 0.0;
  shadow.m_dLength = v;
  shadow.m_bFlip = data[0] & 1;
  rect.m_dLength = v;
  rect.m_dHeight = v * 3;
  circle.m_dRadius = v;
  angle.m_dDegrees = v * 7;
  arrow.m_Arrow.m_nShape = (BYTE)(data[0] % 7);
  arrow.m_Arrow.m_nLength = (WORD)(size > 1 ? data[1] * 40 : 300);
  for (int nPage = 0; nPage < 6; ++nPage)
    for (CObject* p : pages) o->SetPropertyData(nPage, p);

  engine.m_pSelected = o.get();
  fuzzobjects::DragEveryHandle(*o, {{137, -71}, {-3000, 2500}});

  fuzzobjects::Render(*o, 160);
  engine.m_pSelected = nullptr;
  fuzzobjects::Render(*o, 160);
  fuzzobjects::RenderDragOutline(*o, 160);
  return 0;
}
