// CPelmoraStatusBar: what a document engine shows in the main frame: the status bar's panes
// (page, position, size or line and column, object text, and the prompt of an object waiting
// to be placed) and the formatting toolbar's combo boxes (zoom, font name, font size,
// paragraph style). It reads the body and the components it is made with, and keeps whether
// this engine's prompt stands in the prompt pane. Engines shown inside dialogs and previews
// write no status bar.
#pragma once

#include "platform/core/types.h"

class CColumnPaibanArea;
class CFontDescr;
class CPelmoraCaret;
class CPelmoraPageSetup;
class CPelmoraSelection;
class CPelmoraStyles;
class CPelmoraView;

class CPelmoraStatusBar {
 public:
  // The body is the document's root area; the components are its engine's.
  CPelmoraStatusBar(CColumnPaibanArea& body, const CPelmoraView& view, const CPelmoraPageSetup& pageSetup,
                    const CPelmoraStyles& styles, const CPelmoraSelection& selection, const CPelmoraCaret& caret);
  CPelmoraStatusBar(const CPelmoraStatusBar&) = delete;
  CPelmoraStatusBar& operator=(const CPelmoraStatusBar&) = delete;

  // Status pane 1: the page of the selected object or of the caret, and the page count.
  void UpdatePagePane();
  // Status pane 5: what the pending object waits to be clicked on (engine/pickprompt.h). The
  // pane is cleared only after this engine showed a prompt there: it is shared by every
  // document, and the print preview writes it too.
  void UpdatePromptPane();
  // The page and prompt panes, then the position, the size of the selected object (or the
  // caret's line and column) and the selected object's text.
  void UpdateStatusBar();
  // The format bar's zoom, font name, font size and paragraph style boxes for the caret's
  // font (null: the boxes that show a font are left as they are).
  void RefreshFormatBar(const CFontDescr* pFont);

 private:
  CColumnPaibanArea& m_body;
  const CPelmoraView& m_view;
  const CPelmoraPageSetup& m_pageSetup;
  const CPelmoraStyles& m_styles;
  const CPelmoraSelection& m_selection;
  const CPelmoraCaret& m_caret;
  // This engine's prompt stands in the status bar (UpdatePromptPane).
  BOOL m_bPromptShown = FALSE;
};
