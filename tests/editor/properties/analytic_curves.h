// Defined curves of analytic geometry for the page tests: a curve of a kind hanging on a
// default coordinate system, its definition taken from a page record as its page would hand it.
#pragma once

#include <memory>

#include "objects/analytic/analyticargu.h"
#include "objects/analytic/analyticcoordinate.h"
#include "objects/analytic/analyticdefine.h"
#include "objects/analytic/analyticformula.h"
#include "platform/core/object.h"

namespace proptest {

// A page record standing alone, as a page carries it.
template <class TRecord>
struct CLoosePageRecord : CObject, TRecord {};

class CCurveOnSystem {
 public:
  // Takes the curve.
  explicit CCurveOnSystem(CDrawObject_Geometry_Analytic_Define* pCurve) : m_pCurve(pCurve) {
    m_pCurve->AppendParent(&m_System);
  }
  ~CCurveOnSystem() { m_pCurve->RemoveParent(&m_System); }
  CCurveOnSystem(const CCurveOnSystem&) = delete;
  CCurveOnSystem& operator=(const CCurveOnSystem&) = delete;

  // The curve's definition from the page record.
  template <class TRecord>
  CCurveOnSystem& Define(const TRecord& record) {
    CLoosePageRecord<TRecord> page;
    static_cast<TRecord&>(page) = record;
    m_pCurve->m_pArgu->FromPage(static_cast<CObject*>(&page));
    return *this;
  }
  CDrawObject_Geometry_Analytic_Define& curve() { return *m_pCurve; }
  // The curve's own record, as its class.
  template <class TArgu>
  TArgu& record() {
    return *dynamic_cast<TArgu*>(m_pCurve->m_pArgu);
  }
  CDrawObject_Geometry_Analytic_Coordinate& system() { return m_System; }

 private:
  CDrawObject_Geometry_Analytic_Coordinate m_System;
  std::unique_ptr<CDrawObject_Geometry_Analytic_Define> m_pCurve;
};

}  // namespace proptest
