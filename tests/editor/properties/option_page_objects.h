// The chart, bond, chemistry, physics and apparatus objects as the option page tests set them
// up: a tube or U-tube with liquid sections, a shell diagram of sodium; and a gallery, a fake
// object whose one sheet shows chosen pages of several real objects (each page filled and taken
// back by its own object), for pictures of every option page side by side at one sheet size.
#pragma once

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "editor/properties/oneradiogroup.h"
#include "editor/properties/propertyapparatus.h"
#include "editor/properties/propertychart.h"
#include "editor/properties/propertychemistry.h"
#include "editor/properties/propertychemistrybond.h"
#include "editor/properties/propertyphysics.h"
#include "editor/properties/propertysinglevalue.h"
#include "model/apparatuspagerecords.h"
#include "model/chartpagerecords.h"
#include "model/chemistrypagerecords.h"
#include "model/drawobject.h"
#include "model/physicspagerecords.h"
#include "objects/chemistry/bond.h"
#include "objects/chemistry/electronformula.h"
#include "objects/chemistry/elementelectron.h"
#include "objects/chemistry/flasks.h"
#include "objects/chemistry/ironstand.h"
#include "objects/chemistry/kipp.h"
#include "objects/chemistry/moleculaformula.h"
#include "objects/chemistry/pipes.h"
#include "objects/chemistry/transferarrow.h"
#include "objects/chemistry/tubes.h"
#include "objects/geometry/chart.h"
#include "objects/constructions/circlepointtangent.h"
#include "objects/physics/calorifics.h"
#include "objects/physics/chargemark.h"
#include "objects/physics/electricsource.h"
#include "objects/physics/utube.h"
#include "objects/physics/woundcoil.h"

namespace proptest {

// The type page's record of a tube, standing alone as a page carries it.
struct CTubeTypePage : CObject, CCalorificsUTubePageRecord {};

// A straight tube (base 6 points) or U-tube (base 7) of heat diagrams as its type page sets it:
// convex surfaces, a flat left and a round right end, and nSections liquid sections (two points
// each).
template <class TTube>
void SetUpTube(TTube& tube, int nSections = 1) {
  CTubeTypePage page;
  tube.GetPropertyData(TUBE_PAGE_TYPE, &page);
  page.m_nSurface = SURFACE_CONVEX;
  page.m_nSections = nSections;
  page.m_nLeftEnd = TUBE_END_FLAT;
  page.m_nRightEnd = TUBE_END_ROUND;
  tube.SetPropertyData(TUBE_PAGE_TYPE, &page);
}

// A shell diagram of sodium: symbol, mass and atomic numbers, charge, three shells.
inline void MakeSodium(CDrawObject_Chemistry_Element_Electron& e) {
  e.m_strSymbol = "Na";
  e.m_strLowerLeft = "11";
  e.m_strUpperLeft = "23";
  e.m_strUpperRight = "+";
  e.m_nShells = 3;
  const WORD counts[ELEMENT_SHELLS] = {2, 8, 1, 0, 0, 0, 0};
  std::copy(counts, counts + ELEMENT_SHELLS, e.m_arrElectrons);
}

// The fake: page i of its sheet is page n of object o for the i-th pair (o, n) added.
class CPageGallery : public CDrawObject {
 public:
  CPageGallery() : CDrawObject(1000, 500) {}
  // Takes the object (once, however many of its pages are added) and returns it.
  template <class T>
  T* Add(T* pObject, int nPage) {
    if (m_kept.empty() || m_kept.back().get() != pObject) m_kept.emplace_back(pObject);
    m_pages.emplace_back(pObject, nPage);
    return pObject;
  }
  int GetObjectType() const override { return 31995; }
  BOOL HasProperties() const override { return TRUE; }
  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override {
    for (size_t i = 0; i < m_pages.size(); ++i) {
      CRuntimeClass* classes[16] = {};
      UINT captions[16] = {};
      m_pages[i].first->GetPropertyPages(classes, captions);
      ppPages[i] = classes[m_pages[i].second];
      pCaptionIds[i] = captions[m_pages[i].second];
    }
    return (int)m_pages.size();
  }
  void GetPropertyData(int nPage, void* pPage) override {
    m_pages[(size_t)nPage].first->GetPropertyData(m_pages[(size_t)nPage].second, pPage);
  }
  int SetPropertyData(int nPage, void* pPage) override {
    return m_pages[(size_t)nPage].first->SetPropertyData(m_pages[(size_t)nPage].second, pPage);
  }

 private:
  std::vector<std::pair<CDrawObject*, int>> m_pages;
  std::vector<std::unique_ptr<CDrawObject>> m_kept;
};

// The gallery of every chart, bond, chemistry, physics and apparatus page, each object with
// values to show: the chart's three pages, then the bond, the chemistry pages, the physics
// pages and the apparatus pages in the order of their families.
inline void AddEveryOptionPage(CPageGallery& all) {
  auto* chart = new CDrawObject_Geometry_Chart;
  chart->m_nKind = 1;
  chart->m_arrNames = {"甲班", ""};
  chart->m_arrValues = {"78 85 91", "B2:C3 D4:D5"};
  chart->m_strLabels = "语文 数学 英语";
  chart->m_bShowLegend = 1;
  chart->m_nLegendPos = 6;
  chart->m_strTitle = "期中成绩";
  chart->m_strXCaption = "科目";
  chart->m_strYCaption = "分数";
  chart->m_bShowXAxis = chart->m_bShowYAxis = chart->m_bXMajorGrid = 1;
  all.Add(chart, 0);
  all.Add(chart, 1);
  all.Add(chart, 2);
  auto* bond = new CDrawObject_Chemistry_Bond;
  bond->m_nStyle = BondKindByte(5, 1);
  bond->m_nMeasure1 = 75;
  bond->m_nMeasure2 = 150;
  bond->m_LineStyle.m_crColor = 0xFFC00000;
  all.Add(bond, 0);
  auto* formula = new CDrawObject_Chemistry_Electron_Formula;
  formula->m_nLeft = 1;
  formula->m_nRight = 2;
  formula->m_nTop = 3;
  formula->m_nAttach = 1;
  all.Add(formula, 0);
  auto* arrow = new CDrawObject_Chemistry_Electron_Transfer_Arrow;
  arrow->m_pUpperLabel = arrow->MakeLabel();
  all.Add(arrow, 0);
  auto* label = new CDrawObject_Chemistry_Molecula_Formula;
  label->m_nArrangement = MOLECULA_UP_RIGHT;
  all.Add(label, 0);
  MakeSodium(*all.Add(new CDrawObject_Chemistry_Element_Electron, ELEMENT_PAGE_DEFINE));
  all.Add(new CDrawObject_Chemistry_Iron_Ring_Asbestine_Net, 5);
  auto* dry = new CDrawObject_Chemistry_Drying_Tube;
  dry->m_bDesiccant = 1;
  dry->m_bStopper = 0;
  all.Add(dry, DRYING_PAGE_SWITCHES);
  auto* elicitation = new CDrawObject_Chemistry_Elicitation;
  elicitation->m_bGranules = elicitation->m_bBottomStopper = 0;
  all.Add(elicitation, KIPP_PAGE_PARTS);
  all.Add(new CDrawObject_Physics_Electrics_Resistance, 0)->m_nKind = -3;
  std::memcpy(all.Add(new CDrawObject_Physics_Electrics_Meter_Ampere, 0)->m_szLetters, "Ω", 2);
  auto* coil = new CDrawObject_Physics_Coil_CircleRight;
  coil->m_nKind = 2;
  coil->m_nTurns = 8;
  all.Add(coil, 0);
  all.Add(new CDrawObject_Physics_Electron_Positive, 0)->m_nKind = 1;
  SetUpTube(*all.Add(new CDrawObject_Physics_Calorifics_Tube, TUBE_PAGE_TYPE));
  SetUpTube(*all.Add(new CDrawObject_Physics_Calorifics_U_Tube1, TUBE_PAGE_TYPE));
  all.Add(new CDrawObject_Geometry_Circle_Point_Tangent, 0);
  all.Add(new CDrawObject_Chemistry_Test_Tube, TEST_TUBE_PAGE_PLUG)->m_bStopper = 1;
  all.Add(new CDrawObject_Chemistry_Straight_Pipe, PIPE_PAGE_PARTS)->m_bRubberStart = 1;
  auto* rubber2 = new CDrawObject_Chemistry_Curved_Pipe2;
  rubber2->m_bRubberStart = rubber2->m_bRubberMiddle = 1;
  all.Add(rubber2, PIPE_PAGE_PARTS);
  all.Add(new CDrawObject_Chemistry_Straight_Pipe, PIPE_PAGE_SIZES);  // the sizes page of a second pipe
  all.Add(new CDrawObject_Chemistry_Test_Tube_SideJaws, TEST_TUBE_PAGE_PLUG)->m_bStopper = 1;
}

// File names of the pictures of AddEveryOptionPage's pages, in its order.
inline const char* const kOptionPageNames[] = {"chart_type",
                                               "chart_data",
                                               "chart_axis",
                                               "bond",
                                               "electron_formula",
                                               "transfer_arrow",
                                               "formula_direction",
                                               "element",
                                               "gauze",
                                               "dry_tube",
                                               "elicitation",
                                               "source",
                                               "meter",
                                               "coil",
                                               "electron",
                                               "tube",
                                               "utube",
                                               "circle_tangent",
                                               "plug",
                                               "rubber",
                                               "rubber2",
                                               "pipe_size",
                                               "side_jaws"};

}  // namespace proptest
