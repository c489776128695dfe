// OK on every untouched chart, bond, chemistry, physics and apparatus page leaves its object
// byte for byte as it was, also when each page is handed back to the object.
#include <functional>
#include <memory>
#include <vector>

#include "idle_ok_util.h"
#include "optionpage_standins.h"

namespace optionpages_idleok_test {

namespace {

using namespace proptest;
using namespace standins;
using OptionPagesIdleOkTest = SheetTest;

// Every stand-in with values that the pages show other than as they are stored where they
// can: odd lengths, reversed arrows, a symbol outside the list, sections of a U-tube.
std::vector<std::unique_ptr<CStandIn>> AllOwners() {
  std::vector<std::unique_ptr<CStandIn>> v;
  auto chart = std::make_unique<COwnerChart>();
  chart->object.m_nKind = 1;
  chart->object.m_arrNames = {"甲", ""};
  chart->object.m_arrValues = {"1 2 3", "B2:C3"};
  chart->object.m_strLabels = "一 二 三";
  chart->object.m_bShowLegend = 1;
  chart->object.m_nLegendPos = 7;
  chart->object.m_strTitle = "成绩";
  chart->object.m_bXMinorGrid = 1;
  v.push_back(std::move(chart));
  auto bond = std::make_unique<COwnerBond>();
  bond->object.m_nStyle = BondKindByte(16, 1);
  bond->object.m_LineStyle.m_crColor = 0xFF123456;
  bond->object.m_LineStyle.m_nWidth = 37;
  bond->object.m_nMeasure1 = 123;
  bond->object.m_nMeasure2 = 7;
  bond->object.m_nMeasure3 = 250;
  bond->object.m_LineStyle.m_nJoin = 1;
  v.push_back(std::move(bond));
  auto formula = std::make_unique<COwnerElectronFormula>();
  formula->object.m_nAttach = 2;
  v.push_back(std::move(formula));
  auto arrow = std::make_unique<COwnerTransferArrow>();
  arrow->object.m_pPoints[0] = CPoint(900, 3);
  arrow->object.m_pPoints[1] = CPoint(100, 9);
  arrow->object.m_pLowerLabel = arrow->object.MakeLabel();
  arrow->object.m_nPercent = 175;
  v.push_back(std::move(arrow));
  auto label = std::make_unique<COwnerMoleculaFormula>();
  label->object.m_nArrangement = MOLECULA_UP_RIGHT;
  v.push_back(std::move(label));
  auto element = std::make_unique<COwnerElement>();
  MakeSodium(element->object);
  v.push_back(std::move(element));
  v.push_back(std::make_unique<COwnerGauze>());
  auto dry = std::make_unique<COwnerDryingTube>();
  dry->object.m_bDesiccant = 0;
  v.push_back(std::move(dry));
  auto elicitation = std::make_unique<COwnerElicitation>();
  elicitation->object.m_bDeliveryTube = 0;
  v.push_back(std::move(elicitation));
  for (signed char nKind : {(signed char)-4, (signed char)0, (signed char)7}) {
    auto source = std::make_unique<COwnerSource>();
    source->object.m_nKind = nKind;
    v.push_back(std::move(source));
  }
  for (const char* psz : {"mA", "★", "k"}) {
    auto meter = std::make_unique<COwnerMeter>();
    std::memset(meter->object.m_szLetters, 0, sizeof meter->object.m_szLetters);
    std::memcpy(meter->object.m_szLetters, psz, std::strlen(psz));
    v.push_back(std::move(meter));
  }
  auto coil = std::make_unique<COwnerCoil>();
  coil->object.m_nKind = 3;
  coil->object.m_nTurns = 12;
  v.push_back(std::move(coil));
  auto electron = std::make_unique<COwnerElectron>();
  electron->object.m_nKind = 1;
  v.push_back(std::move(electron));
  v.push_back(std::make_unique<COwnerTube>());
  v.push_back(std::make_unique<COwnerUTube>());
  v.push_back(std::make_unique<COwnerCircleTangent>());
  auto plug = std::make_unique<COwnerTestTube>();
  plug->object.m_bStopper = 1;
  v.push_back(std::move(plug));
  auto rubber2 = std::make_unique<COwnerBentPipe>();
  rubber2->object.m_bRubberEnd = 1;
  v.push_back(std::move(rubber2));
  auto pipe = std::make_unique<COwnerPipe>();
  pipe->object.m_dPipeRadius = 0.123456789;
  v.push_back(std::move(pipe));
  auto jaws = std::make_unique<COwnerSideJaws>();
  jaws->object.m_nArmLength = 33;
  jaws->object.m_nArmRadius = 7;
  v.push_back(std::move(jaws));
  // Every other apparatus; the vessels turned by 30 degrees.
  for (int nType : {4001, 4002, 4003, 4004, 4005, 4006, 4007, 4008, 4009, 4010, 4102,
                    4103, 4104, 4105, 4108, 4109, 4111, 4201, 4202, 4203, 4204}) {
    auto owner = std::make_unique<COwnerOfType>(nType);
    if (dynamic_cast<CDrawObject_Chemistry_Beaker*>(&owner->Object()) != nullptr) {
      struct CTurn : CObject, CAnglePageRecord {
      } turn;
      turn.m_dDegrees = 30;
      owner->Object().SetPropertyData(VESSEL_PAGE_ROTATE, &turn);
    }
    v.push_back(std::move(owner));
  }
  return v;
}

TEST_F(OptionPagesIdleOkTest, OkOnUntouchedPagesLeavesEveryOwnerAsItWas) {
  for (bool bHandBack : {false, true}) {
    int n = 0;
    for (auto& p : AllOwners()) {
      SCOPED_TRACE(std::to_string(n++) + (bHandBack ? " handed back" : ""));
      CStandIn& o = *p;
      ExpectIdleOkKeepsObject(
          o, [&o] { return o.Bytes(); }, bHandBack);
      EXPECT_EQ(o.nTaken > 0, bHandBack);
    }
  }
  EXPECT_EQ(boxes->Count(), 0u);
}

}  // namespace

}  // namespace optionpages_idleok_test
