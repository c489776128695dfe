// One drag step of a figure of 200 lines joined end to start in a chain: the first line's end,
// which the second line's start is joined to, is dragged by the mouse; the hot joins are
// followed through the whole figure's join list, the working points are committed and the
// figure's frame is recomputed, as on every mouse move and release of such a drag (the
// document units are the canvas pixels here: no document engine).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "model/drawcontext.h"
#include "model/geomcombo.h"
#include "objects/shapes/line.h"

namespace {

constexpr int kLines = 200;
constexpr int kStep = 300;  // 3 mm between the chain's joints

struct Chain {
  CGeometryCombo figure;
  std::vector<std::unique_ptr<CDrawObject_Basic_Line>> lines;

  Chain() {
    figure.m_nLayoutMode = LAYOUT_IN_FRONT;
    for (int i = 0; i < kLines; ++i) {
      auto p = std::make_unique<CDrawObject_Basic_Line>();
      p->m_nLayoutMode = LAYOUT_IN_FRONT;
      // A zigzag: joint i at (i * kStep, 0 or kStep).
      p->m_x = i * kStep;
      p->m_y = 0;
      p->m_nWidth = kStep;
      p->m_nHeight = kStep;
      p->m_pPoints[0] = POINT{0, (i % 2) * kStep};
      p->m_pPoints[1] = POINT{kStep, ((i + 1) % 2) * kStep};
      p->MakeAbsolutePoints();
      figure.LinkDependent(p.get());
      lines.push_back(std::move(p));
    }
    // Each line's start was dropped on the end of the line before it.
    for (int i = 1; i < kLines; ++i) figure.AppendHotJoin(CHotJoin(lines[i - 1].get(), lines[i].get(), 1, 0));
    figure.UpdateBounds();
  }
};

void BM_DragTheFirstJointOfAChainOf200Lines(benchmark::State& state) {
  Chain c;
  const BYTE bSavedHotJoin = g_bHotJoin;
  g_bHotJoin = 1;
  CDrawObject_Basic_Line* first = c.lines[0].get();
  CDragState drag;
  drag.m_nHandle = first->GetHandleOfAnchorPoint(1);
  drag.m_ptStart = POINT{kStep, kStep};
  int nStep = 0;
  for (auto _ : state) {
    // Out by 4 pixels (about 1 mm) and back again, so that every step changes the points and
    // the frame and the committed chain stays near where it was.
    nStep = nStep == 4 ? -4 : 4;
    drag.m_ptLast = POINT{kStep + nStep, kStep - nStep};
    first->ApplyDrag(drag);
    first->CommitDrag(drag);
  }
  // The joint must have been carried: the second line's start where the first line's end is.
  CRect rc0, rc1;
  first->GetRect(rc0);
  c.lines[1]->GetRect(rc1);
  const CPoint end = rc0.TopLeft() + CPoint(first->m_pPoints[1]);
  const CPoint start = rc1.TopLeft() + CPoint(c.lines[1]->m_pPoints[0]);
  if (end != start) state.SkipWithError("the joined start did not follow the dragged end");
  state.counters["joins"] = c.figure.GetHotJoinCount();
  g_bHotJoin = bSavedHotJoin;
}
BENCHMARK(BM_DragTheFirstJointOfAChainOf200Lines)->Unit(benchmark::kMicrosecond);

}  // namespace
