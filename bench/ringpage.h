// A page of 30 six-membered rings, each six bonds joined at their ends (single and double bonds
// in turn, as a benzene ring leaves them) with a CH3 and a hydroxyl label joined on two of its
// corners: every bond cuts the text of the labels it is joined to out of its clip region. The
// structural formula benchmarks paint it and print it.
#pragma once

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/tolvex.h"
#include "model/descriptors.h"
#include "model/geomcombo.h"
#include "objects/chemistry/bond.h"
#include "objects/chemistry/moleculaformula.h"
#include "platform/win/headless.h"

class CPelmora;

namespace ringpage {

inline CFontDescr MakeFont(const char* pszFace, BYTE nCharSet, WORD nSize) {
  CFontDescr f;
  std::memset(f.m_lf.lfFaceName, 0, sizeof(f.m_lf.lfFaceName));
  std::strncpy(f.m_lf.lfFaceName, pszFace, LF_FACESIZE - 1);
  f.m_lf.lfCharSet = nCharSet;
  f.m_nSize = nSize;
  f.m_crColor = 0xFF000000;
  return f;
}

template <class T>
T* Float(CPelmora& e, T* p, int x, int y) {
  p->m_pParent = &e;
  p->m_nAnchorLine = 0;
  p->m_x = x;
  p->m_y = y;
  e.m_arrFrontObjects.Add(p);
  return p;
}

struct Fixture {
  std::unique_ptr<CPelmora> doc;
  std::vector<CGeometryObject*> drawn;
  Fixture() {
    HeadlessInit();
    doc = std::make_unique<CTolvex>(nullptr, 0, 0, 800, 1100);
    CPelmora& e = *doc;
    e.GetStyles().Fonts().Add(new CFontDescr(MakeFont("宋体", 134, 240)));
    e.GetStyles().Paras().Add(new CParaDescr);
    e.InitAfterInsert(nullptr);
    e.LayoutLines(-1000000, 0);
    // Five rings a row, six rows; each ring's corners 600 from its centre.
    for (int n = 0; n < 30; ++n) {
      const int cx = 2500 + (n % 5) * 3400, cy = 3000 + (n / 5) * 4000;
      POINT v[6];
      for (int i = 0; i < 6; ++i) {
        const double a = 3.14159265358979323846 / 3 * i;
        v[i] = POINT{cx + (LONG)std::lround(600 * std::sin(a)), cy - (LONG)std::lround(600 * std::cos(a))};
      }
      auto* pFigure = Float(e, new CGeometryCombo, 0, 0);
      CFigureGroupServices* pJoins = GetFigureServices(pFigure);
      CDrawObject_Chemistry_Bond* bonds[6];
      for (int i = 0; i < 6; ++i) {
        const POINT a = v[i], b = v[(i + 1) % 6];
        auto* p = new CDrawObject_Chemistry_Bond;
        p->m_nStyle = i % 2 == 0 ? 3 : 0;
        p->m_nMeasure1 = 200;
        const LONG l = std::min(a.x, b.x), t = std::min(a.y, b.y);
        p->m_nWidth = std::abs(b.x - a.x);
        p->m_nHeight = std::abs(b.y - a.y);
        p->m_pPoints[0] = POINT{a.x - l, a.y - t};
        p->m_pPoints[1] = POINT{b.x - l, b.y - t};
        bonds[i] = Float(e, p, l, t);
        pFigure->LinkDependent(p);
        drawn.push_back(p);
      }
      for (int i = 0; i < 6; ++i) pJoins->AppendHotJoin(CHotJoin(bonds[i], bonds[(i + 1) % 6], 1, 0));
      // The labels on corners 0 and 3, each joined to the two bonds meeting there.
      for (int k = 0; k < 2; ++k) {
        CDrawObject_Chemistry_Molecula_Formula* pLabel =
            k == 0 ? (CDrawObject_Chemistry_Molecula_Formula*)new CDrawObject_Chemistry_Molecula_Formula_CH3
                   : (CDrawObject_Chemistry_Molecula_Formula*)new CDrawObject_Chemistry_Molecula_Formula_OH;
        Float(e, pLabel, 0, 0);
        pLabel->InitAfterInsert(nullptr);
        const POINT corner = v[k * 3];
        const POINT anchor = pLabel->m_pPoints[MOLECULA_ANCHOR_POINT];
        pLabel->MoveBy(corner.x - anchor.x, corner.y - anchor.y);
        pLabel->LayoutChildren();
        pFigure->LinkDependent(pLabel);
        pJoins->AppendHotJoin(CHotJoin(pLabel, bonds[k * 3], 0, 0));
        pJoins->AppendHotJoin(CHotJoin(pLabel, bonds[(k * 3 + 5) % 6], 0, 1));
        drawn.push_back(pLabel);
      }
    }
    for (CGeometryObject* p : drawn) p->MakeAbsolutePoints();
  }
};

inline Fixture& Shared() {
  static Fixture f;
  return f;
}

}  // namespace ringpage
