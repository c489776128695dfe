// Stand-ins for the owners of the bond, chemistry, physics and apparatus pages until those
// objects exist (the chart, the circuit parts, the meters and the apparatus built so far are the real objects,
// through COwnerOf): each keeps its fields as the real object keeps them, lists its pages, fills them and takes
// them back through the conversions the objects will call (model/chartpagerecords.h, chemistrypagerecords.h, physicspagerecords.h, apparatuspagerecords.h),
// and saves its fields field by field so that a test can compare an object before and after a sheet byte for byte. When
// a real owner lands, its stand-in here goes in the same change.
#pragma once

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "editor/properties/oneradiogroup.h"
#include "editor/properties/propertyapparatus.h"
#include "editor/properties/propertychart.h"
#include "editor/properties/propertychemistry.h"
#include "editor/properties/propertychemistrybond.h"
#include "editor/properties/propertyline.h"
#include "editor/properties/propertyphysics.h"
#include "editor/properties/propertysinglevalue.h"
#include "model/apparatuspagerecords.h"
#include "model/chartpagerecords.h"
#include "model/chemistrypagerecords.h"
#include "model/drawobject.h"
#include "model/physicspagerecords.h"
#include "model/typetable.h"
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
#include "objects/geometry/circlepointtangent.h"
#include "objects/physics/calorifics.h"
#include "objects/physics/chargemark.h"
#include "objects/physics/electricsource.h"
#include "objects/physics/utube.h"
#include "objects/physics/woundcoil.h"
#include "platform/core/file.h"

namespace standins {

// Little-endian field writers.
inline void Put(CFile* f, const void* p, size_t n) { f->Write(p, (UINT)n); }
template <class T>
void PutLe(CFile* f, T v) {
  BYTE b[sizeof(T)];
  unsigned long long u = 0;
  std::memcpy(&u, &v, sizeof(T));
  for (size_t i = 0; i < sizeof(T); ++i) b[i] = (BYTE)(u >> (8 * i));
  Put(f, b, sizeof b);
}
inline void PutStr(CFile* f, const CString& s) {
  PutLe<WORD>(f, (WORD)s.GetLength());
  Put(f, (LPCSTR)s, (size_t)s.GetLength());
}

// The shared part: a page list, the byte image of the fields, and a count of pages taken.
class CStandIn : public CDrawObject {
 public:
  struct Page {
    CRuntimeClass* pClass;
    UINT nCaption;
  };
  explicit CStandIn(std::vector<Page> pages) : CDrawObject(1000, 500), m_pages(std::move(pages)) {}
  int GetObjectType() const override { return 31996; }
  BOOL HasProperties() const override { return TRUE; }
  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override {
    for (size_t i = 0; i < m_pages.size(); ++i) {
      ppPages[i] = m_pages[i].pClass;
      pCaptionIds[i] = m_pages[i].nCaption;
    }
    return (int)m_pages.size();
  }
  int SetPropertyData(int nPage, void* pPage) override {
    ++nTaken;
    return Take(nPage, static_cast<CObject*>(pPage));
  }
  void GetPropertyData(int nPage, void* pPage) override { Fill(nPage, static_cast<CObject*>(pPage)); }
  void Save(CFile* f) const override { SaveFields(f); }
  virtual void Fill(int nPage, CObject* pPage) = 0;
  virtual BOOL Take(int nPage, CObject* pPage) = 0;
  virtual void SaveFields(CFile* f) const = 0;

  std::vector<BYTE> Bytes() const {
    CMemFile f;
    SaveFields(&f);
    std::vector<BYTE> b((size_t)f.GetLength());
    f.SeekToBegin();
    if (!b.empty()) f.Read(b.data(), (UINT)b.size());
    return b;
  }
  int nTaken = 0;

 private:
  std::vector<Page> m_pages;
};

template <class R>
R* Rec(CObject* p) {
  return dynamic_cast<R*>(p);
}

// ---- Physics ----

// A real object as a page owner: its own pages, its page data both ways, and its stored body
// as the bytes compared.
template <class T>
class COwnerOf : public CStandIn {
 public:
  COwnerOf() : CStandIn(PagesOf()) {}
  void Fill(int n, CObject* p) override { object.GetPropertyData(n, p); }
  BOOL Take(int n, CObject* p) override { return object.SetPropertyData(n, p); }
  void SaveFields(CFile* f) const override { object.Save(f); }
  T object;

 private:
  static std::vector<Page> PagesOf() {
    T o;
    CRuntimeClass* classes[16] = {};
    UINT captions[16] = {};
    std::vector<Page> pages;
    for (int i = 0, n = o.GetPropertyPages(classes, captions); i < n; ++i) pages.push_back({classes[i], captions[i]});
    return pages;
  }
};

// A real object made from its type id as a page owner.
class COwnerOfType : public CStandIn {
 public:
  explicit COwnerOfType(int nType) : COwnerOfType(CreateObjectByTypeId(nType)) {}
  void Fill(int n, CObject* p) override { m_pObject->GetPropertyData(n, p); }
  BOOL Take(int n, CObject* p) override { return m_pObject->SetPropertyData(n, p); }
  void SaveFields(CFile* f) const override { m_pObject->Save(f); }
  CDrawObject& Object() { return *m_pObject; }

 private:
  explicit COwnerOfType(CDrawObject* pObject) : CStandIn(PagesOf(pObject)), m_pObject(pObject) {}
  static std::vector<Page> PagesOf(CDrawObject* pObject) {
    CRuntimeClass* classes[16] = {};
    UINT captions[16] = {};
    std::vector<Page> pages;
    for (int i = 0, n = pObject->GetPropertyPages(classes, captions); i < n; ++i)
      pages.push_back({classes[i], captions[i]});
    return pages;
  }
  std::unique_ptr<CDrawObject> m_pObject;
};

// The chart, its pages 0 to 2 (type, data, titles and axes) shown beside the others.
using COwnerChart = COwnerOf<CDrawObject_Geometry_Chart>;

// A circuit part (a resistor, turned into any other part by its page) and a letter meter.
using COwnerSource = COwnerOf<CDrawObject_Physics_Electrics_Resistance>;
using COwnerMeter = COwnerOf<CDrawObject_Physics_Electrics_Meter_Ampere>;
// A wound coil (its coil page first) and a charge mark (its type page first).
using COwnerCoil = COwnerOf<CDrawObject_Physics_Coil_CircleRight>;
using COwnerElectron = COwnerOf<CDrawObject_Physics_Electron_Positive>;

// The straight tube (base 6 points) and the U-tube (base 7) of heat diagrams, each with two
// liquid sections, convex surfaces and (the U-tube) a flat left and a round right end.
template <class T>
class COwnerTubeOf : public COwnerOf<T> {
 public:
  COwnerTubeOf() {
    CCalorificsUTubePageRecord r;
    r.m_nSurface = SURFACE_CONVEX;
    r.m_nSections = 1;
    r.m_nLeftEnd = TUBE_END_FLAT;
    r.m_nRightEnd = TUBE_END_ROUND;
    struct CRecordPage : CObject, CCalorificsUTubePageRecord {
    } page;
    static_cast<CCalorificsUTubePageRecord&>(page) = r;
    this->object.SetPropertyData(TUBE_PAGE_TYPE, &page);
  }
  // The section count as a point count: 6 (7) and two a section.
  void SetPointCount(int nPoints, int nBase) {
    struct CRecordPage : CObject, CCalorificsUTubePageRecord {
    } page;
    this->object.GetPropertyData(TUBE_PAGE_TYPE, &page);
    page.m_nSections = TubeSectionsOfPointCount(nPoints, nBase);
    this->object.SetPropertyData(TUBE_PAGE_TYPE, &page);
  }
};
using COwnerTube = COwnerTubeOf<CDrawObject_Physics_Calorifics_Tube>;
using COwnerUTube = COwnerTubeOf<CDrawObject_Physics_Calorifics_U_Tube1>;

using COwnerCircleTangent = COwnerOf<CDrawObject_Geometry_Circle_Point_Tangent>;

// ---- Apparatus ----

// The apparatus, as real owners: the drying tube (its switches on page 6), the test tube (its
// plug page 5), the conical flask (its neck ratio on page 7), the side-arm tube (page 5), the straight pipe (rubber
// page 3, sizes page 4) and the pipe bent twice (rubber page 3).
using COwnerBond = COwnerOf<CDrawObject_Chemistry_Bond>;
using COwnerDryingTube = COwnerOf<CDrawObject_Chemistry_Drying_Tube>;
using COwnerMoleculaFormula = COwnerOf<CDrawObject_Chemistry_Molecula_Formula>;
using COwnerElectronFormula = COwnerOf<CDrawObject_Chemistry_Electron_Formula>;
using COwnerTransferArrow = COwnerOf<CDrawObject_Chemistry_Electron_Transfer_Arrow>;
using COwnerTestTube = COwnerOf<CDrawObject_Chemistry_Test_Tube>;
using COwnerFlask = COwnerOf<CDrawObject_Chemistry_Conical_Flask>;
using COwnerSideJaws = COwnerOf<CDrawObject_Chemistry_Test_Tube_SideJaws>;
using COwnerPipe = COwnerOf<CDrawObject_Chemistry_Straight_Pipe>;
using COwnerBentPipe = COwnerOf<CDrawObject_Chemistry_Curved_Pipe2>;
// The shell diagram (its element page 5), the iron ring (its gauze page 5) and the gas
// generator (its parts page 7).
using COwnerElement = COwnerOf<CDrawObject_Chemistry_Element_Electron>;
using COwnerGauze = COwnerOf<CDrawObject_Chemistry_Iron_Ring_Asbestine_Net>;
using COwnerElicitation = COwnerOf<CDrawObject_Chemistry_Elicitation>;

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

// Every page of the stand-ins above in one sheet (for pictures of each page): page i is the
// page of owner i, filled and taken back by it.
class CStandInAllPages : public CDrawObject {
 public:
  CStandInAllPages() : CDrawObject(1000, 500) {}
  // Owner pOwner's page nOwnerPage; the object deletes each owner once.
  void Add(CStandIn* pOwner, int nOwnerPage) {
    m_owners.emplace_back(pOwner, nOwnerPage);
    if (m_kept.empty() || m_kept.back().get() != pOwner) m_kept.emplace_back(pOwner);
  }
  int GetObjectType() const override { return 31995; }
  BOOL HasProperties() const override { return TRUE; }
  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override {
    for (size_t i = 0; i < m_owners.size(); ++i) {
      CRuntimeClass* classes[16] = {};
      UINT captions[16] = {};
      m_owners[i].first->GetPropertyPages(classes, captions);
      ppPages[i] = classes[m_owners[i].second];
      pCaptionIds[i] = captions[m_owners[i].second];
    }
    return (int)m_owners.size();
  }
  void GetPropertyData(int nPage, void* pPage) override {
    m_owners[(size_t)nPage].first->GetPropertyData(m_owners[(size_t)nPage].second, pPage);
  }
  int SetPropertyData(int nPage, void* pPage) override {
    return m_owners[(size_t)nPage].first->SetPropertyData(m_owners[(size_t)nPage].second, pPage);
  }

 private:
  std::vector<std::pair<CStandIn*, int>> m_owners;
  std::vector<std::unique_ptr<CStandIn>> m_kept;
};

// The sheet of every chart, bond, chemistry, physics and apparatus page, each owner with
// values to show: the chart's three pages, then the bond, the chemistry pages, the physics
// pages and the apparatus pages in the order of their families.
inline void AddEveryOptionPage(CStandInAllPages& all) {
  auto* chart = new COwnerChart;
  chart->object.m_nKind = 1;
  chart->object.m_arrNames = {"甲班", ""};
  chart->object.m_arrValues = {"78 85 91", "B2:C3 D4:D5"};
  chart->object.m_strLabels = "语文 数学 英语";
  chart->object.m_bShowLegend = 1;
  chart->object.m_nLegendPos = 6;
  chart->object.m_strTitle = "期中成绩";
  chart->object.m_strXCaption = "科目";
  chart->object.m_strYCaption = "分数";
  chart->object.m_bShowXAxis = chart->object.m_bShowYAxis = chart->object.m_bXMajorGrid = 1;
  all.Add(chart, 0);
  all.Add(chart, 1);
  all.Add(chart, 2);
  auto* bond = new COwnerBond;
  bond->object.m_nStyle = BondKindByte(5, 1);
  bond->object.m_nMeasure1 = 75;
  bond->object.m_nMeasure2 = 150;
  bond->object.m_LineStyle.m_crColor = 0xFFC00000;
  all.Add(bond, 0);
  auto* formula = new COwnerElectronFormula;
  formula->object.m_nLeft = 1;
  formula->object.m_nRight = 2;
  formula->object.m_nTop = 3;
  formula->object.m_nAttach = 1;
  all.Add(formula, 0);
  auto* arrow = new COwnerTransferArrow;
  arrow->object.m_pUpperLabel = arrow->object.MakeLabel();
  all.Add(arrow, 0);
  auto* label = new COwnerMoleculaFormula;
  label->object.m_nArrangement = MOLECULA_UP_RIGHT;
  all.Add(label, 0);
  auto* element = new COwnerElement;
  MakeSodium(element->object);
  all.Add(element, ELEMENT_PAGE_DEFINE);
  all.Add(new COwnerGauze, 5);
  auto* dry = new COwnerDryingTube;
  dry->object.m_bDesiccant = 1;
  dry->object.m_bStopper = 0;
  all.Add(dry, DRYING_PAGE_SWITCHES);
  auto* elicitation = new COwnerElicitation;
  elicitation->object.m_bGranules = elicitation->object.m_bBottomStopper = 0;
  all.Add(elicitation, KIPP_PAGE_PARTS);
  auto* source = new COwnerSource;
  source->object.m_nKind = -3;
  all.Add(source, 0);
  auto* meter = new COwnerMeter;
  std::memcpy(meter->object.m_szLetters, "Ω", 2);
  all.Add(meter, 0);
  auto* coil = new COwnerCoil;
  coil->object.m_nKind = 2;
  coil->object.m_nTurns = 8;
  all.Add(coil, 0);
  auto* electron = new COwnerElectron;
  electron->object.m_nKind = 1;
  all.Add(electron, 0);
  all.Add(new COwnerTube, 0);
  all.Add(new COwnerUTube, 0);
  all.Add(new COwnerCircleTangent, 0);
  auto* plug = new COwnerTestTube;
  plug->object.m_bStopper = 1;
  all.Add(plug, TEST_TUBE_PAGE_PLUG);
  auto* pipe = new COwnerPipe;
  pipe->object.m_bRubberStart = 1;
  all.Add(pipe, PIPE_PAGE_PARTS);
  auto* rubber2 = new COwnerBentPipe;
  rubber2->object.m_bRubberStart = rubber2->object.m_bRubberMiddle = 1;
  all.Add(rubber2, PIPE_PAGE_PARTS);
  all.Add(new COwnerPipe, PIPE_PAGE_SIZES);  // the sizes page of a second pipe
  auto* jaws = new COwnerSideJaws;
  jaws->object.m_bStopper = 1;
  all.Add(jaws, TEST_TUBE_PAGE_PLUG);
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

}  // namespace standins
