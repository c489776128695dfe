// Feeds arbitrary bytes to the circuit symbols' and link lines' loaders: the first byte chooses
// the class (the seventeen symbols and meters, the eleven link lines, the two junction blocks
// and ten frame symbols), the rest is its body:
// any point count, any points, any kind, letter or terminal-count chunk. A body that loads must save to bytes
// that load and save the same again; the object is then placed, its pages are filled and taken
// back, every handle is dragged (with Shift snapping on for the selected object), and it is
// drawn plain, selected and as a drag outline, all without reading or writing outside its
// points. A first byte of 0xE0 and up chooses a magnetic field, charge mark or coil instead.
//
// Seeds: the physics tests write bodies to <build>/test-output/fuzz_circuits_seeds/; copy them
// into the corpus folder (build/fuzz/corpus/fuzz_circuits/) before a run.
#include <cstdint>
#include <memory>
#include <vector>

#include "model/chunk.h"
#include "model/drawcontext.h"
#include "model/measurepagerecords.h"
#include "model/physicspagerecords.h"
#include "model/propertypagerecords.h"
#include "model/typetable.h"
#include "objects/physics/electricsource.h"
#include "objects/physics/linkline.h"
#include "platform/win/winuser.h"
#include "tests/support/model/geom_test_objects.h"
#include "fuzz/fuzz_objects.h"

namespace {

constexpr int kTypes[] = {3501, 3502, 3503, 3504, 3505, 3507, 3508, 3509, 3510, 3513, 3514, 3518, 3591, 3592,
                          3593, 3594, 3595, 3001, 3002, 3003, 3004, 3005, 3006, 3010, 3011, 3012, 3013, 3014,
                          // The junction blocks and frame symbols.
                          3030, 3031, 3511, 3512, 3515, 3516, 3517, 3506, 3519, 3520, 3521, 3522};
constexpr int kTypeCount = (int)(sizeof kTypes / sizeof kTypes[0]);

// The fields, charge marks and coils, chosen by a first byte of 0xE0 and up (the seeds of
// their tests start so), with the records of their pages.
constexpr int kFieldTypes[] = {3601, 3602, 3603, 3604, 3605, 3606, 3631, 3632, 3611, 3612,
                               3613, 3607, 3608, 3609, 3610, 3620, 3621, 3622, 3623, 3624};
constexpr int kFieldTypeCount = (int)(sizeof kFieldTypes / sizeof kFieldTypes[0]);
constexpr uint8_t kFieldTypeByte = 0xE0;
struct CFieldPage : CObject, CMagneticFieldPageRecord {};
struct CCoilPage : CObject, CElectricsCoilPageRecord {};
struct CChargePage : CObject, CElectricsElectronPageRecord {};
struct CArrowPage : CObject, CArrowPageRecord {};
struct CFillPage : CObject, CFillPageRecord {};

struct CSourcePage : CObject, CElectricsSourcePageRecord {};
struct CMeterPage : CObject, CElectricsMeterPageRecord {};
struct CLinePage : CObject, CLinePageRecord {};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const int nType = data[0] >= kFieldTypeByte ? kFieldTypes[(data[0] - kFieldTypeByte) % kFieldTypeCount]
                                              : kTypes[data[0] % kTypeCount];
  // Saved, loaded again and saved again: the same bytes.
  std::unique_ptr<CGeometryObject> o = fuzzobjects::LoadSavingAlike(nType, data + 1, size - 1);
  if (o == nullptr) return 0;

  geomtest::CGeomTestEngine engine(0.02);
  o->m_nLayoutMode = LAYOUT_IN_FRONT;
  engine.Place(o.get(), 1000, 1000);
  if (!fuzzobjects::AskPlaced(*o)) return 0;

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
  {
    CFieldPage field;
    CCoilPage coil;
    CChargePage charge;
    CArrowPage arrow;
    CFillPage fill;
    CObject* const records[] = {&field, &coil, &charge, &arrow, &fill, &line};
    for (int nPage = 0; nPage < 4; ++nPage)
      for (CObject* p : records) o->GetPropertyData(nPage, p);
    coil.m_nStyle = data[0] % 6;
    coil.m_nTurns = data[0] % 102;
    charge.m_nKind = data[0] % 4;
    for (int nPage = 0; nPage < 4; ++nPage)
      for (CObject* p : records) o->SetPropertyData(nPage, p);
  }

  engine.m_pSelected = o.get();
  // Dragged with Shift held.
  BYTE keys[256] = {};
  keys[VK_SHIFT] = 0x80;
  SetKeyboardState(keys);
  fuzzobjects::DragEveryHandle(*o, {{137, -71}, {-3000, 2500}});
  keys[VK_SHIFT] = 0;
  SetKeyboardState(keys);

  fuzzobjects::Render(*o, 120);
  engine.m_pSelected = nullptr;
  fuzzobjects::Render(*o, 120);
  fuzzobjects::RenderDragOutline(*o, 120);
  return 0;
}
