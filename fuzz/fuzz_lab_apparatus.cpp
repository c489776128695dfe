// Feeds arbitrary bytes to the laboratory apparatus' loaders: the first byte chooses the class
// (the vessels, tubes, burettes, pipes and funnels; the iron stand, clamps, burners, flames,
// rods, spoons, dishes, the gas generator, the condenser and the shell diagram), the rest is its body: any point count,
// any points, any property chunks. A body that loads must save to bytes that load and save the same again; the object
// is then placed, its pages are filled and taken back with values from the input (neck ratios and pipe sizes out of
// range and not numbers among them), every handle is dragged, it is resized, and it is drawn plain, selected, turned
// and as a drag outline.
//
// Seeds: the chemistry tests write bodies to <build>/test-output/fuzz_lab_apparatus_seeds/,
// which scripts/fuzz copies into the corpus.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "model/apparatuspagerecords.h"
#include "model/chemistrypagerecords.h"
#include "model/chunk.h"
#include "model/drawcontext.h"
#include "model/propertypagerecords.h"
#include "model/typetable.h"
#include "tests/support/model/geom_test_objects.h"
#include "fuzz/fuzz_objects.h"

namespace {

// In the order of the chemistry tests' table, whose seeds start with the index.
constexpr int kTypes[] = {4001, 4002, 4003, 4004, 4005, 4006, 4007, 4008, 4009, 4010, 4101, 4102,
                          4103, 4104, 4105, 4106, 4108, 4109, 4110, 4111, 4112, 4113, 4201, 4202,
                          4203, 4204, 4301, 4302, 4303, 4304, 4305, 4306, 4307, 4308, 4309, 4310,
                          4311, 4312, 4313, 4314, 4315, 4401, 4402, 4403, 4404, 4405, 4501, 4107};
constexpr int kTypeCount = (int)(sizeof kTypes / sizeof kTypes[0]);

struct CLinePage : CObject, CLinePageRecord {};
struct CFillPage : CObject, CFillPageRecord {};
struct CAnglePage : CObject, CAnglePageRecord {};
struct CPlugPage : CObject, CPlugPageRecord {};
struct CRatioPage : CObject, CRatioPageRecord {};
struct CSideJawsPage : CObject, CSideJawsPageRecord {};
struct CRubberPage : CObject, CRubberPageRecord {};
struct CRubber2Page : CObject, CRubber2PageRecord {};
struct CPipeSizePage : CObject, CPipeSizePageRecord {};
struct CDryTubePage : CObject, CDryTubePageRecord {};
struct CElicitationPage : CObject, CElicitationPageRecord {};
struct CGauzePage : CObject, CAsbestineNetPageRecord {};
struct CFontPage : CObject, CFontPageRecord {};
struct CElementPage : CObject, CElementDefinePageRecord {};

// A double from the input: ordinary ratios and sizes, and the values a damaged file holds.
double ValueOf(BYTE b) {
  switch (b % 8) {
    case 0: return std::numeric_limits<double>::quiet_NaN();
    case 1: return std::numeric_limits<double>::infinity();
    case 2: return -5;
    case 3: return 1e300;
    default: return (b % 64) / 8.0;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const int nType = kTypes[data[0] % kTypeCount];
  // Saved, loaded again and saved again: the same bytes.
  std::unique_ptr<CGeometryObject> o = fuzzobjects::LoadSavingAlike(nType, data + 1, size - 1);
  if (o == nullptr) return 0;

  geomtest::CGeomTestEngine engine(0.02);
  o->m_nLayoutMode = LAYOUT_IN_FRONT;
  engine.Place(o.get(), 1000, 1000);
  o->HitTest(20, 20);
  o->HitTest(60, 40);
  CRect rc;
  o->GetOutlineBounds(rc);
  o->GetDrawBounds(rc);
  CArray<CPoint, CPoint> handles;
  o->GetHandlePoints(&handles);
  if (!o->HasDefinedPoints()) return 0;

  // Every page kind offered to every page index, filled from the object and from the input.
  const BYTE b = size > 1 ? data[size - 1] : data[0];
  CLinePage line;
  CFillPage fill;
  CAnglePage angle;
  CPlugPage plug;
  CRatioPage ratio;
  CSideJawsPage jaws;
  CRubberPage rubber;
  CRubber2Page rubber2;
  CPipeSizePage sizes;
  CDryTubePage dry;
  CElicitationPage parts;
  CGauzePage gauze;
  CFontPage font;
  CElementPage element;
  CObject* pages[] = {&line,    &fill,  &angle, &plug,  &ratio, &jaws, &rubber,
                      &rubber2, &sizes, &dry,   &parts, &gauze, &font, &element};
  for (int nPage = 0; nPage < 9; ++nPage)
    for (CObject* p : pages) o->GetPropertyData(nPage, p);
  angle.m_dDegrees = (b % 73) * 5;
  plug.m_bStopper = b & 1;
  ratio.m_dRatio = ValueOf(b);
  jaws.m_dLengthRatio = ValueOf(b / 2);
  jaws.m_dRadiusRatio = ValueOf(b / 3);
  rubber.m_bStart = rubber2.m_bMiddle = b & 2;
  rubber.m_bEnd = rubber2.m_bEnd = b & 4;
  sizes.m_dPipeRadius = ValueOf(b);
  sizes.m_dRubberRadius = ValueOf(b / 4);
  sizes.m_dRubberLength = ValueOf(b / 5);
  dry.m_bStopper = b & 8;
  dry.m_bDesiccant = b & 16;
  parts.m_bGrains = b & 1;
  parts.m_bDeliveryTube = b & 2;
  parts.m_bBottomStopper = b & 4;
  gauze.m_dSize = ValueOf(b / 6);
  font.m_Font.m_nSize = (WORD)(b * 257);
  font.m_Font.m_lf.lfHeight = (LONG)(b % 3 == 0 ? -b * 1000 : b % 3 == 1 ? b : 0);
  element.m_nShells = b % 12 - 2;
  for (int i = 0; i < ELEMENT_MAX_SHELLS; ++i) element.m_arrOccupation[i] = (b * (i + 1) * 4099) - 70000;
  element.m_strSymbol = b & 8 ? "" : "Cl";
  element.m_strUpperRight = b & 16 ? "2-" : "";
  fill.m_FillStyle.m_nKind = b % 4;
  fill.m_FillStyle.m_nHatch = b;
  for (int nPage = 0; nPage < 9; ++nPage)
    for (CObject* p : pages) o->SetPropertyData(nPage, p);

  engine.m_pSelected = o.get();
  fuzzobjects::DragEveryHandle(*o, {{137, -71}, {-30000, 25000}, {60000, -1}}, 5);
  o->MakeAbsolutePoints();
  o->ResizeTo(engine.m_drag, 1 + b * 97, 1 + b * 31);
  o->ApplyAbsolutePoints();

  fuzzobjects::Render(*o, 120);
  engine.m_pSelected = nullptr;
  fuzzobjects::Render(*o, 120);
  fuzzobjects::RenderDragOutline(*o, 120);
  return 0;
}
