// OK on every untouched chart, bond, chemistry, physics and apparatus page leaves its object
// byte for byte as it was, also when each page is handed back to the object.
#include <functional>
#include <memory>
#include <vector>

#include "idle_ok_util.h"
#include "model/propertypagerecords.h"
#include "model/typetable.h"
#include "objects/chemistry/beaker.h"
#include "option_page_objects.h"

namespace optionpages_idleok_test {

namespace {

using namespace proptest;
using OptionPagesIdleOkTest = SheetTest;

// Every object with an option page, with values that the pages show other than as they are
// stored where they can: odd lengths, reversed arrows, a symbol outside the list, sections of a
// U-tube.
std::vector<std::unique_ptr<CDrawObject>> AllObjects() {
  std::vector<std::unique_ptr<CDrawObject>> v;
  auto chart = std::make_unique<CDrawObject_Geometry_Chart>();
  chart->m_nKind = 1;
  // The second series has no name, and its values are written as a cell range rather than as
  // numbers, so an empty text and both ways of giving values have to come back unchanged.
  chart->m_arrNames = {"甲", ""};
  chart->m_arrValues = {"1 2 3", "B2:C3"};
  chart->m_strLabels = "一 二 三";
  chart->m_bShowLegend = 1;
  chart->m_nLegendPos = 7;
  chart->m_strTitle = "成绩";
  chart->m_bXMinorGrid = 1;
  v.push_back(std::move(chart));
  auto bond = std::make_unique<CDrawObject_Chemistry_Bond>();
  bond->m_nStyle = BondKindByte(16, 1);
  bond->m_LineStyle.m_crColor = 0xFF123456;
  bond->m_LineStyle.m_nWidth = 37;
  bond->m_nMeasure1 = 123;
  bond->m_nMeasure2 = 7;
  bond->m_nMeasure3 = 250;
  bond->m_LineStyle.m_nJoin = 1;
  v.push_back(std::move(bond));
  auto formula = std::make_unique<CDrawObject_Chemistry_Electron_Formula>();
  formula->m_nAttach = 2;
  v.push_back(std::move(formula));
  auto arrow = std::make_unique<CDrawObject_Chemistry_Electron_Transfer_Arrow>();
  // The first point lies right of the second, 900 against 100, and their heights differ as well,
  // so a page that put the points in order or levelled them would change the saved bytes.
  arrow->m_pPoints[0] = CPoint(900, 3);
  arrow->m_pPoints[1] = CPoint(100, 9);
  arrow->m_pLowerLabel = arrow->MakeLabel();
  arrow->m_nPercent = 175;
  v.push_back(std::move(arrow));
  auto label = std::make_unique<CDrawObject_Chemistry_Molecula_Formula>();
  label->m_nArrangement = MOLECULA_UP_RIGHT;
  v.push_back(std::move(label));
  auto element = std::make_unique<CDrawObject_Chemistry_Element_Electron>();
  MakeSodium(*element);
  v.push_back(std::move(element));
  v.push_back(std::make_unique<CDrawObject_Chemistry_Iron_Ring_Asbestine_Net>());
  auto dry = std::make_unique<CDrawObject_Chemistry_Drying_Tube>();
  dry->m_bDesiccant = 0;
  v.push_back(std::move(dry));
  auto elicitation = std::make_unique<CDrawObject_Chemistry_Elicitation>();
  elicitation->m_bDeliveryTube = 0;
  v.push_back(std::move(elicitation));
  // Negative kinds are batteries of that many cells, 0 is the battery pack and positive kinds are
  // other parts, so -4, 0 and 7 take the three ways in which the page reads the byte.
  for (signed char nKind : {(signed char)-4, (signed char)0, (signed char)7}) {
    auto source = std::make_unique<CDrawObject_Physics_Electrics_Resistance>();
    source->m_nKind = nKind;
    v.push_back(std::move(source));
  }
  for (const char* psz : {"mA", "★", "k"}) {
    auto meter = std::make_unique<CDrawObject_Physics_Electrics_Meter_Ampere>();
    // The copy below brings no terminating zero, so the field is cleared first. Otherwise a letter
    // left by the constructor could stay behind the one-letter symbol "k".
    std::memset(meter->m_szLetters, 0, sizeof meter->m_szLetters);
    std::memcpy(meter->m_szLetters, psz, std::strlen(psz));
    v.push_back(std::move(meter));
  }
  auto coil = std::make_unique<CDrawObject_Physics_Coil_CircleRight>();
  coil->m_nKind = 3;
  coil->m_nTurns = 12;
  v.push_back(std::move(coil));
  auto electron = std::make_unique<CDrawObject_Physics_Electron_Positive>();
  electron->m_nKind = 1;
  v.push_back(std::move(electron));
  auto tube = std::make_unique<CDrawObject_Physics_Calorifics_Tube>();
  SetUpTube(*tube);
  v.push_back(std::move(tube));
  auto utube = std::make_unique<CDrawObject_Physics_Calorifics_U_Tube1>();
  SetUpTube(*utube);
  v.push_back(std::move(utube));
  v.push_back(std::make_unique<CDrawObject_Geometry_Circle_Point_Tangent>());
  auto plug = std::make_unique<CDrawObject_Chemistry_Test_Tube>();
  plug->m_bStopper = 1;
  v.push_back(std::move(plug));
  auto rubber2 = std::make_unique<CDrawObject_Chemistry_Curved_Pipe2>();
  rubber2->m_bRubberEnd = 1;
  v.push_back(std::move(rubber2));
  auto pipe = std::make_unique<CDrawObject_Chemistry_Straight_Pipe>();
  // The many decimals matter: a page that wrote back a rounded text instead of leaving the value
  // alone would change the stored double.
  pipe->m_dPipeRadius = 0.123456789;
  v.push_back(std::move(pipe));
  auto jaws = std::make_unique<CDrawObject_Chemistry_Test_Tube_SideJaws>();
  // Both numbers are hundredths of a ratio, so 33 appears on the page as 0.33 and has to become 33
  // again.
  jaws->m_nArmLength = 33;
  jaws->m_nArmRadius = 7;
  v.push_back(std::move(jaws));
  // Every other apparatus, made from its type id; the vessels turned by 30 degrees.
  for (int nType : {4001, 4002, 4003, 4004, 4005, 4006, 4007, 4008, 4009, 4010, 4102,
                    4103, 4104, 4105, 4108, 4109, 4111, 4201, 4202, 4203, 4204}) {
    std::unique_ptr<CDrawObject> pObject(CreateObjectByTypeId(nType));
    if (pObject == nullptr) {
      // A type that cannot be made is reported without stopping, so the remaining types are still
      // tried. The fatal gtest macros could not be used here, as they need a function that returns
      // void.
      ADD_FAILURE() << "no object of type " << nType;
      continue;
    }
    // The cast picks out the objects built on the beaker class; the others stay as they were
    // created. The turn goes in through SetPropertyData under the rotate page's number, so the
    // object applies the 30 degrees itself.
    if (dynamic_cast<CDrawObject_Chemistry_Beaker*>(pObject.get()) != nullptr) {
      struct CTurn : CObject, CAnglePageRecord {
      } turn;
      turn.m_dDegrees = 30;
      pObject->SetPropertyData(VESSEL_PAGE_ROTATE, &turn);
    }
    v.push_back(std::move(pObject));
  }
  return v;
}

TEST_F(OptionPagesIdleOkTest, OkOnUntouchedPagesLeavesEveryObjectAsItWas) {
  // AllObjects runs once per pass, so the second pass starts from fresh objects and cannot inherit
  // a change made in the first.
  for (bool bHandBack : {false, true}) {
    int n = 0;
    for (auto& p : AllObjects()) {
      // The running index tells apart objects of the same type, such as the three resistances,
      // when a check fails.
      SCOPED_TRACE(std::to_string(n++) + " type " + std::to_string(p->GetObjectType()) +
                   (bHandBack ? " handed back" : ""));
      ExpectIdleOkKeepsObject(*p, bHandBack);
    }
  }
  // A page that refused the values it had opened with would put up a message box, so the count
  // must still be zero after both passes.
  EXPECT_EQ(boxes->Count(), 0u);
}

}  // namespace

}  // namespace optionpages_idleok_test
