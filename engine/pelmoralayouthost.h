// CPelmoraLayoutHost: what the line layout engine asks of the document it lays out
// (CLayoutEngineServices): the modified flag, the view's update after a layout, window points
// as document points, the selection, whether a click tests only the text, and the page labels
// of contents entries; and what the areas ask of the view and the pages (CAreaViewServices):
// scrolling, canvas rows, the page of a row. It answers from the engine's body text, view,
// selection, page set-up, style tables and typing state, and from the window showing the
// document, and keeps only whether the engine is laying its document out again for the window.
#pragma once

#include "model/areaedit.h"
#include "model/layout.h"

class CColumnPaibanArea;
class CEngineWindowServices;
class CPelmoraPageSetup;
class CPelmoraSelection;
class CPelmoraStyles;
class CPelmoraTyping;
class CPelmoraView;

class CPelmoraLayoutHost final : public CLayoutEngineServices, public CAreaViewServices {
 public:
  // The body is the document's root area; the other parts are the engine's.
  CPelmoraLayoutHost(CColumnPaibanArea& body, const CPelmoraView& view, const CPelmoraPageSetup& pageSetup,
                     const CPelmoraStyles& styles, const CPelmoraTyping& typing, CPelmoraSelection& selection,
                     CEngineWindowServices& window)
      : m_body(body),
        m_view(view),
        m_pageSetup(pageSetup),
        m_styles(styles),
        m_typing(typing),
        m_selection(selection),
        m_window(window) {}
  CPelmoraLayoutHost(const CPelmoraLayoutHost&) = delete;
  CPelmoraLayoutHost& operator=(const CPelmoraLayoutHost&) = delete;

  // The document's modified flag is set, unless the layout only follows the window.
  void SetDocumentModified() override;
  // Between these the engine lays its document out again for its window (a new size or zoom,
  // a document just opened): its objects redo their layouts, which changes nothing that is
  // saved and so leaves the modified flag alone. The calls nest.
  void BeginWindowRelayout() { ++m_nWindowRelayout; }
  void EndWindowRelayout() { --m_nWindowRelayout; }
  // Invalidates the window, places hosted windows and sets the vertical scroll range to
  // the page count times (page gap + page height in pixels) plus the gap.
  void OnLayoutFinished(int nPageCount) override;
  // A window point plus the scroll offsets, through the view's CanvasToDoc.
  CPoint WindowToDocument(CPoint ptWindow) const override;
  // The selection's SetSelectedObject.
  void SetSelectedObject(CDrawObject* pObject) override;
  // The layout's and the areas' repaint of the window.
  void InvalidateView() override;
  BOOL IsTextOnlyHitTest() const override;
  // The style tables' contents-level record.
  BOOL GetContentsPageLabel(WORD nWord, tagContentsPageLabel& label) const override;
  // The protected range holds the table of contents: the page (0-based) of the heading that
  // the entry on the body's line names; -1 for a line outside the range or an entry without a
  // heading.
  int GetContentsEntryPage(int nLine) const;

  // ---- What the areas ask of the view and the pages (CAreaViewServices) ----

  // The cursor is set again for the current mode (UpdateCursor).
  void DropToolCursor() override;
  int DocToCanvasY(int y) const override;
  int CanvasToDocY(int y) const override;
  int GetClientHeight() const override;
  int GetScrollY() const override;
  // A vertical scroll to the canvas y (clamped as the scroll bar clamps).
  BOOL ScrollViewTo(int nCanvasY) override;
  int GetHorzRulerHeight() const override;
  int GetPageOfDocY(int y) const override;
  int GetPageHeight() const override;
  BOOL IsSlidePaper() const override;

 private:
  CColumnPaibanArea& m_body;
  const CPelmoraView& m_view;
  const CPelmoraPageSetup& m_pageSetup;
  const CPelmoraStyles& m_styles;
  const CPelmoraTyping& m_typing;
  CPelmoraSelection& m_selection;
  CEngineWindowServices& m_window;
  int m_nWindowRelayout = 0;
};
