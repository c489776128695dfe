#include "tools/apparatussets/apparatussets.h"

#include <algorithm>

#include "engine/docfile.h"
#include "engine/pelmora.h"
#include "engine/tolvex.h"
#include "model/geometry.h"
#include "model/objecttypeid.h"
#include "objects/chemistry/flasks.h"
#include "objects/chemistry/tubes.h"
#include "tools/apparatussets/setbuilder.h"

namespace {

namespace T = ObjectTypeId;
using B = CSetBuilder;

// ---- Pieces the sets share ---------------------------------------------------------------

// An iron stand whose base stands on y: its rod is at x.
void Stand(B& b, int x, int y, int h = 8000) { b.Add(T::Chemistry_Hob_Desk, x - 700, y - h, 3600, h); }

// An alcohol burner on y, its wick at x, lit.
void Burner(B& b, int x, int y) {
  b.Add(T::Chemistry_Alcohol_Burner, x - 900, y - 1800, 1800, 1800);
  b.Add(T::Chemistry_Blaze1, x - 250, y - 1800 - 1000, 500, 1000);
}

// A test tube with a stopper, its frame at (x, y), w x h, at the level given.
CGeometryObject* Tube(B& b, int x, int y, int w, int h, double dLevel, bool bStopper) {
  CGeometryObject* p = b.Add(T::Chemistry_Test_Tube, x, y, w, h);
  static_cast<CDrawObject_Chemistry_Test_Tube*>(p)->m_bStopper = bStopper ? 1 : 0;
  b.Level(p, dLevel);
  return p;
}

// A gas-collecting bottle, upright or upside down.
CGeometryObject* Bottle(B& b, int x, int y, int w, int h, double dLevel, bool bUpsideDown, bool bStopper) {
  CGeometryObject* p = b.Add(T::Chemistry_Gas_Collecting_Vessel, x, y, w, h);
  static_cast<CDrawObject_Chemistry_Conical_Flask*>(p)->m_bStopper = bStopper ? 1 : 0;
  b.Level(p, dLevel);
  if (bUpsideDown) b.Turn(p, 180);
  return p;
}

// A test tube heated on an iron stand, as for heating a solid: its mouth at (x, y) pointing
// right and a little down, so that no water runs back onto the hot glass; clamped by the
// stand's clamp a quarter of the way from its mouth, a lit burner under its bottom part. The
// stand's rod is at nStandX; nPercent scales everything but the placement of the mouth.
// Returns the bottom of the stand and the burner.
int HeatedTube(B& b, int nStandX, int x, int y, int nPercent = 100) {
  const auto S = [nPercent](double v) { return (int)(v * nPercent / 100); };
  const double c = 0.985, s = 0.174;  // the tube's axis, 10 degrees below the horizontal
  const int len = S(3800), w = S(700);
  const int cx = x - (int)(len / 2 * c), cy = y - (int)(len / 2 * s);
  CGeometryObject* pTube = Tube(b, cx - w / 2, cy - len / 2, w, len, 0.9, true);
  b.Turn(pTube, -100);
  const int kx = x - (int)(len / 4 * c), ky = y - (int)(len / 4 * s);
  b.Add(T::Chemistry_Iron_Clamp, nStandX, ky - S(200), kx - S(300) - nStandX, S(400));
  b.Add(T::Chemistry_Test_Tube_Clamp, kx - S(450), ky - S(500), S(900), S(1000));
  const int bx = x - (int)(len * 0.75 * c), by = y - (int)(len * 0.75 * s) + w / 2;
  const int yBase = by + S(2700);
  b.Add(T::Chemistry_Hob_Desk, nStandX - S(700), ky - S(1800), S(3600) + std::max(0, bx - nStandX - S(1500)),
        yBase - (ky - S(1800)));
  b.Add(T::Chemistry_Alcohol_Burner, bx - S(900), yBase - S(1800), S(1800), S(1800));
  b.Add(T::Chemistry_Blaze1, bx - S(250), yBase - S(2750), S(500), S(950));
  return yBase;
}

// A flask of the type on a ring with wire gauze of an iron stand, a lit burner under it; the
// flask filled to the level given (1 for none).
void FlaskOverBurner(B& b, int nType, double dLevel) {
  Stand(b, 1000, 10000, 9500);
  b.Add(T::Chemistry_Iron_Ring_Asbestine_Net, 1000, 6500, 3800, 500);
  CGeometryObject* pFlask = b.Add(nType, 2200, 3200, 2600, 3400);
  if (dLevel < 1) b.Level(pFlask, dLevel);
  Burner(b, 3500, 10000);
}

// A water trough at (x, y), w x h, two thirds full.
CGeometryObject* Trough(B& b, int x, int y, int w, int h) {
  CGeometryObject* p = b.Add(T::Chemistry_Water_Channel, x, y, w, h);
  b.Level(p, 0.3);
  return p;
}

// ---- The sets ----------------------------------------------------------------------------

// A test tube heated on an iron stand, a delivery pipe into a water trough and a gas bottle
// upside down in it.
void BuildOxygen(B& b) {
  const int yBase = HeatedTube(b, 1200, 5600, 4600);
  Trough(b, 6600, yBase - 3400, 5400, 3400);
  Bottle(b, 9000, yBase - 5800, 1600, 3400, 0.6, true, false);
  b.Pipe({{5300, 4560}, {7000, 4560}, {7000, yBase - 600}, {9800, yBase - 600}});
  b.Add(T::Chemistry_Flume, 8900, yBase - 1300, 1800, 600);
}

// Zinc and acid in an upright test tube on a stand; the hydrogen goes into a bottle filled
// with water upside down in a trough.
void BuildHydrogenDrain(B& b) {
  Stand(b, 1500, 9000);
  Tube(b, 3600, 3000, 800, 5600, 0.7, true);
  b.Add(T::Chemistry_Iron_Clamp, 1500, 3700, 2000, 400);
  b.Add(T::Chemistry_Test_Tube_Clamp, 3450, 3500, 1100, 1000);
  Trough(b, 6200, 5600, 5400, 3400);
  Bottle(b, 8600, 3000, 1600, 3400, 0.6, true, false);
  b.Pipe({{4000, 3300}, {4000, 2200}, {6600, 2200}, {6600, 8200}});
  b.Pipe({{6600, 8200}, {9400, 8200}});
}

// The generator tube, the gas led up and down into a test tube held mouth down: the gas,
// lighter than air, pushes the air out downwards.
void BuildHydrogenExhaust(B& b) {
  Stand(b, 1500, 9000);
  Tube(b, 3600, 3000, 800, 5600, 0.7, true);
  b.Add(T::Chemistry_Iron_Clamp, 1500, 3700, 2000, 400);
  b.Add(T::Chemistry_Test_Tube_Clamp, 3450, 3500, 1100, 1000);
  CGeometryObject* pTube = Tube(b, 6700, 1800, 900, 4800, 0.0, false);
  b.Turn(pTube, 180);
  b.Pipe({{4000, 3300}, {4000, 1000}, {7150, 1000}, {7150, 5600}});
}

// A test tube of copper oxide clamped mouth down over a burner, the hydrogen pipe reaching to
// its bottom.
void BuildH2CuO(B& b) {
  HeatedTube(b, 1200, 6400, 4600);
  b.Pipe({{9500, 2600}, {9500, 4520}, {3400, 4520}});
}

// Marble and acid in a conical flask with a long-stemmed funnel; the gas led into an upright
// bottle, heavier than air.
void BuildCO2(B& b) {
  b.Add(T::Chemistry_Conical_Flask, 1000, 4500, 3600, 4500);
  b.Add(T::Chemistry_Tundish_Matrass, 1900, 1000, 1400, 6800);
  Bottle(b, 7200, 4000, 2400, 5000, 1.0, false, false);
  b.Pipe({{3200, 4700}, {3200, 3000}, {8400, 3000}, {8400, 8500}});
}

// A hard glass tube of copper oxide heated by a burner; carbon monoxide enters at the left,
// the gas leaves through limewater, and what is left burns at the end.
void BuildCOReduce(B& b, int nHeater) {
  b.Pipe({{0, 3000}, {1500, 3000}});
  b.Add(T::Chemistry_Connecting_Pipe, 1500, 2600, 5500, 800);
  if (nHeater == T::Chemistry_Alcohol_Blowtorch) {
    b.Add(T::Chemistry_Alcohol_Blowtorch, 3300, 4700, 2200, 3000);
    b.Add(T::Chemistry_Blowtorch_Blaze, 3550, 2900, 700, 2000);
  } else {
    Burner(b, 4250, 6200);
  }
  b.Pipe({{7000, 3000}, {8200, 3000}, {8200, 7200}});
  Tube(b, 7700, 4200, 1000, 4500, 0.35, true);
  b.Pipe({{8400, 5000}, {8400, 3600}, {10400, 3600}, {10400, 4600}});
  Burner(b, 10400, 7400);
}
void BuildCOCuO(B& b) { BuildCOReduce(b, T::Chemistry_Alcohol_Burner); }
void BuildCOFe2O3(B& b) { BuildCOReduce(b, T::Chemistry_Alcohol_Blowtorch); }

// A sample with acid in a stoppered test tube, the gas led into limewater in another.
void BuildCO3(B& b) {
  Tube(b, 1000, 2500, 900, 5000, 0.75, true);
  Tube(b, 6000, 2500, 900, 5000, 0.45, false);
  b.Pipe({{1450, 2800}, {1450, 1500}, {6450, 1500}, {6450, 6800}});
}

// A tube heated on a stand, its gas led into limewater in a test tube.
void HeatIntoLimewater(B& b, int x0, int nPercent) {
  const auto S = [nPercent](int v) { return v * nPercent / 100; };
  const int yBase = HeatedTube(b, x0 + S(1200), x0 + S(5600), S(4600), nPercent);
  Tube(b, x0 + S(7200), yBase - S(5000), S(1000), S(4800), 0.45, false);
  b.Pipe({{x0 + S(5300), S(4560)}, {x0 + S(7700), S(4560)}, {x0 + S(7700), yBase - S(1000)}});
}

void BuildDifferCarbonates(B& b) {
  HeatIntoLimewater(b, 0, 70);
  HeatIntoLimewater(b, 6600, 70);
}

void BuildHeatNaHCO3(B& b) { HeatIntoLimewater(b, 0, 100); }

// Manganese dioxide and hydrochloric acid in a flask with a dropping funnel, on a ring with a
// wire gauze over a burner; the gas collected upwards in a bottle, the rest taken up by lye
// in a beaker.
void BuildCl2(B& b) {
  FlaskOverBurner(b, T::Chemistry_Rochered_Flask, 1.0);
  b.Add(T::Chemistry_Tundish_Division, 2900, 300, 1200, 4200);
  Bottle(b, 6400, 5000, 2000, 4200, 1.0, false, true);
  b.Pipe({{3800, 3400}, {3800, 2400}, {6900, 2400}, {6900, 8500}});
  b.Add(T::Chemistry_Beaker, 9800, 6500, 2600, 3000);
  b.Pipe({{7900, 5600}, {7900, 4000}, {11100, 4000}, {11100, 8800}});
}

// Ethanol and sulphuric acid in a flask with a thermometer in the liquid, heated on a ring
// with wire gauze; the gas collected over water.
void BuildEthene(B& b) {
  FlaskOverBurner(b, T::Chemistry_Rochered_Flask, 0.65);
  b.Add(T::Chemistry_Thermometer, 3300, 500, 200, 5600);
  Trough(b, 7200, 6600, 5000, 3400);
  Bottle(b, 9200, 4000, 1600, 3400, 0.6, true, false);
  b.Pipe({{3900, 3400}, {3900, 2400}, {7600, 2400}, {7600, 9200}});
  b.Pipe({{7600, 9200}, {10000, 9200}});
}

// A distilling flask with a thermometer at its side arm, on a ring with wire gauze over a
// burner; a condenser sloping down to an adapter and a conical flask as the receiver.
void BuildDistil(B& b) {
  FlaskOverBurner(b, T::Chemistry_Distillation_Flask, 0.7);
  b.Add(T::Chemistry_Thermometer, 3400, 800, 200, 3600);
  CGeometryObject* pCondenser = b.Add(T::Chemistry_Prolong, 4500, 4200, 6000, 1200);
  b.Turn(pCondenser, -20);
  b.Add(T::Chemistry_Conical_Flask, 10600, 6900, 2400, 3000);
  b.Pipe({{10100, 6200}, {11400, 6700}, {11800, 7700}});
}

// Ethanol, acetic acid and sulphuric acid heated in a test tube on a stand; the long pipe ends
// just above the soda solution in the receiving tube.
void BuildEthylAcetate(B& b) {
  const int yBase = HeatedTube(b, 1200, 5600, 4600);
  Tube(b, 9500, yBase - 5200, 1000, 4800, 0.5, false);
  b.Pipe({{5300, 4560}, {10000, 4560}, {10000, yBase - 3200}});
}

// The gas-collection pieces: bottles and tubes with their delivery pipes.
void BuildGasVessel(B& b) {
  Bottle(b, 1000, 2500, 2400, 5000, 1.0, false, false);
  b.Pipe({{2200, 500}, {2200, 7000}});
}

void BuildGasVesselStopper(B& b) {
  Bottle(b, 1000, 2500, 2400, 5000, 1.0, false, true);
  b.Pipe({{1800, 800}, {1800, 7000}});
  b.Pipe({{2600, 800}, {2600, 3300}});
}

void BuildGasVesselBeaker(B& b) {
  Bottle(b, 1000, 2500, 2400, 5000, 0.2, false, true);
  b.Pipe({{1800, 800}, {1800, 3300}});
  b.Pipe({{2600, 7000}, {2600, 1500}, {5600, 1500}, {5600, 7600}});
  CGeometryObject* pBeaker = b.Add(T::Chemistry_Beaker, 4300, 5000, 2600, 3000);
  b.Level(pBeaker, 0.5);
}

void BuildGasTube(B& b) {
  Tube(b, 1000, 2000, 1000, 5500, 0.5, false);
  b.Pipe({{1500, 500}, {1500, 7000}});
}

void BuildGasTubeStopper(B& b) {
  Tube(b, 1000, 2000, 1000, 5500, 1.0, true);
  b.Pipe({{1500, 500}, {1500, 7000}});
}

void BuildGasBeaker(B& b) {
  CGeometryObject* pBeaker = b.Add(T::Chemistry_Beaker, 1000, 3000, 3000, 3600);
  b.Level(pBeaker, 0.4);
  b.Pipe({{2500, 500}, {2500, 6100}});
}

void BuildChannelTube(B& b) {
  Trough(b, 1000, 4400, 5400, 3400);
  CGeometryObject* pTube = Tube(b, 3200, 1800, 1000, 5400, 0.9, false);
  b.Turn(pTube, 180);
  b.Pipe({{200, 2600}, {1600, 2600}, {1600, 6700}, {3700, 6700}, {3700, 5600}});
}

void BuildChannelVessel(B& b) {
  Trough(b, 1000, 4400, 5400, 3400);
  Bottle(b, 3000, 1800, 1600, 3400, 0.9, true, false);
  b.Pipe({{200, 2600}, {1600, 2600}, {1600, 6800}, {3800, 6800}});
}

}  // namespace

const std::vector<ApparatusSet>& ApparatusSets() {
  static const std::vector<ApparatusSet> kSets = {
      {"make_oxygen.svo", BuildOxygen},
      {"make_hydrogen_drain.svo", BuildHydrogenDrain},
      {"make_hydrogen_exhaust.svo", BuildHydrogenExhaust},
      {"reduce_h2_cuo.svo", BuildH2CuO},
      {"make_co2.svo", BuildCO2},
      {"reduce_co_cuo.svo", BuildCOCuO},
      {"check_co3.svo", BuildCO3},
      {"differ_na2co3_nahco3.svo", BuildDifferCarbonates},
      {"heat_nahco3.svo", BuildHeatNaHCO3},
      {"make_cl2.svo", BuildCl2},
      {"reduce_co_fe2o3.svo", BuildCOFe2O3},
      {"make_ethene.svo", BuildEthene},
      {"distil_petrol.svo", BuildDistil},
      {"make_ethyl_acetate.svo", BuildEthylAcetate},
      {"gascollect_vessel.svo", BuildGasVessel},
      {"gascollect_vessel_plus.svo", BuildGasVesselStopper},
      {"gascollect_vessel_beaker.svo", BuildGasVesselBeaker},
      {"gascollect_tube.svo", BuildGasTube},
      {"gascollect_tube_plus.svo", BuildGasTubeStopper},
      {"gascollect_beaker.svo", BuildGasBeaker},
      {"gascollect_channel_tube.svo", BuildChannelTube},
      {"gascollect_channel_vessel.svo", BuildChannelVessel},
  };
  return kSets;
}

bool WriteApparatusSet(const ApparatusSet& set, const char* pszPath) {
  CTolvex doc(nullptr, 0, 0, 800, 600);
  doc.InitNewDocument();
  CSetBuilder builder(doc);
  set.pfnBuild(builder);
  CGeometryCombo* pGroup = builder.Group();
  return WriteObjectGroupFile(doc, pGroup, pszPath) != FALSE;
}
