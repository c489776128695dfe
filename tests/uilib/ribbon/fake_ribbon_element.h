// A fixture for layouts, and an element of fixed sizes in each mode for layout tests that need
// no pixels: by default a
// large element 40 x 60, 60 x 20 with its small image and text, 20 x 20 with its image only. A
// gallery-like element shrinks its regular width by 20 per reduction.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ribbon_fixture.h"
#include "uilib/ribbon/kitbaseribbonelement.h"
#include "uilib/ribbon/kitribbonpanel.h"

namespace ribbontest {

// The ribbon fixture with a device context of the bar in its font, for layouts.
class RibbonLayoutTest : public RibbonTest {
 protected:
  void SetUp() override {
    RibbonTest::SetUp();
    dc = std::make_unique<CClientDC>(&bar);
    dc->SelectObject(bar.GetFont());
  }
  void TearDown() override {
    dc.reset();
    RibbonTest::TearDown();
  }
  std::unique_ptr<CClientDC> dc;
};

class FakeElement : public CKitBaseRibbonElement {
 public:
  explicit FakeElement(CSize sizeRegular = CSize(40, 60), CSize sizeIntermediate = CSize(60, 20),
                       CSize sizeCompact = CSize(20, 20))
      : regular(sizeRegular), intermediate(sizeIntermediate), compact(sizeCompact) {}

  CSize GetRegularSize(CDC* /*pDC*/) override { return CSize(regular.cx - 20 * reduced, regular.cy); }
  CSize GetIntermediateSize(CDC* /*pDC*/) override { return intermediate; }
  CSize GetCompactSize(CDC* /*pDC*/) override { return compact; }
  BOOL HasLargeMode() const override { return large; }
  BOOL HasIntermediateMode() const override { return hasIntermediate; }
  BOOL HasCompactMode() const override { return hasCompact; }
  BOOL CanBeAlignedByColumn() const override { return column; }
  BOOL CanReduceSize() const override { return reduced < reductions; }
  void ReduceSize() override { ++reduced; }
  BOOL SetInitialMode(BOOL bPreferSmall) override {
    reduced = 0;
    return CKitBaseRibbonElement::SetInitialMode(bPreferSmall);
  }
  void OnDraw(CDC* /*pDC*/) override {}

  // 'R' regular, 'I' intermediate, 'C' compact.
  char Mode() const { return m_bCompactMode ? 'C' : m_bIntermediateMode ? 'I' : 'R'; }

  CSize regular, intermediate, compact;
  bool large = true, hasIntermediate = true, hasCompact = true, column = true;
  int reductions = 0, reduced = 0;
};

// A small element without a large image: 60 x 20 beside its text, 20 x 20 alone.
inline FakeElement* SmallElement() {
  auto* p = new FakeElement;
  p->large = false;
  return p;
}

// A gallery that can give up n columns of 20 pixels.
inline FakeElement* Gallery(int n) {
  auto* p = new FakeElement(CSize(100, 60));
  p->hasIntermediate = false;
  p->hasCompact = false;
  p->reductions = n;
  return p;
}

// The modes of a panel's elements in order ("RIC..."); '-' for an element with no rectangle.
inline std::string Modes(CKitRibbonPanel& panel) {
  std::string s;
  for (int i = 0; i < panel.GetCount(); ++i) {
    CKitBaseRibbonElement* p = panel.GetElement(i);
    if (p->m_rect.IsRectEmpty()) {
      s += '-';
      continue;
    }
    auto* pFake = dynamic_cast<FakeElement*>(p);
    s += pFake != nullptr ? pFake->Mode() : p->IsSeparator() ? '|' : '?';
  }
  return s;
}

}  // namespace ribbontest
