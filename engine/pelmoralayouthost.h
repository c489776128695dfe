// CPelmoraLayoutHost: what the line layout engine asks of the document it lays out
// (CLayoutEngineServices): the modified flag, the view's update after a layout, window points
// as document points, the selection, whether a click tests only the text, and the page labels
// of contents entries. It keeps no state of its own: it answers from the engine's view, its
// selection and its style tables.
#pragma once

#include "model/layout.h"

class CPelmora;

class CPelmoraLayoutHost final : public CLayoutEngineServices {
 public:
  explicit CPelmoraLayoutHost(CPelmora& engine) : m_engine(engine) {}
  CPelmoraLayoutHost(const CPelmoraLayoutHost&) = delete;
  CPelmoraLayoutHost& operator=(const CPelmoraLayoutHost&) = delete;

  // The engine's modified flag is set.
  void SetDocumentModified() override;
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
};
