// CPelmoraLayoutHost: what the line layout engine asks of the document it lays out
// (CLayoutEngineServices): the modified flag, the view's update after a layout, window points
// as document points, the selection, whether a click tests only the text, and the page labels
// of contents entries. It answers from the engine's view, its selection and its style tables,
// and keeps only whether the engine is laying its document out again for the window.
#pragma once

#include "model/layout.h"

class CPelmora;

class CPelmoraLayoutHost final : public CLayoutEngineServices {
 public:
  explicit CPelmoraLayoutHost(CPelmora& engine) : m_engine(engine) {}
  CPelmoraLayoutHost(const CPelmoraLayoutHost&) = delete;
  CPelmoraLayoutHost& operator=(const CPelmoraLayoutHost&) = delete;

  // The engine's modified flag is set, unless the layout only follows the window.
  void SetDocumentModified() override;
  // Between these the engine lays its document out again for its window (a new size or zoom,
  // a document just opened): its objects redo their layouts, which changes nothing that is
  // saved and so leaves the modified flag alone. The calls nest.
  void BeginWindowRelayout() { ++m_nWindowRelayout; }
  void EndWindowRelayout() { --m_nWindowRelayout; }
  // Invalidates the window, places hosted windows and sets the vertical scroll range to
  // the page count times (page gap + page height in pixels) plus the gap.
  void OnLayoutFinished(int nPageCount) override;
  // A window point plus the scroll offsets, through the engine's CanvasToDoc.
  CPoint WindowToDocument(CPoint ptWindow) const override;
  // The selection's SetSelectedObject.
  void SetSelectedObject(CDrawObject* pObject) override;
  void InvalidateView() override;
  BOOL IsTextOnlyHitTest() const override;
  // The style tables' contents-level record.
  BOOL GetContentsPageLabel(WORD nWord, tagContentsPageLabel& label) const override;

 private:
  CPelmora& m_engine;
  int m_nWindowRelayout = 0;
};
