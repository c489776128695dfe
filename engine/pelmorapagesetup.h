// CPelmoraPageSetup: the page set-up of a document engine: page size and margins (0.01 mm),
// the mirror-margins and landscape bytes, the paper code and the document's default slide
// switching. The page stack of the document is made of pages of this size one below the other
// (page p covers [p * height, (p + 1) * height) of the document's y).
#pragma once

#include "model/pagearea.h"
#include "platform/core/types.h"

struct CPrintInfo;
class CWnd;

// Paper codes of the page setup (the printer interface's paper numbers).
enum : BYTE {
  PAPER_USER_SIZE = 0,
  PAPER_A4 = 9,
  PAPER_SLIDE = 255,
};

// A page setup: page size and margins in 0.01 mm, the mirror-margins and landscape bytes
// and the paper code. A new record holds the engine's defaults.
struct tagPageSetup {
  LONG nPageWidth = PAGE_DEFAULT_WIDTH;
  LONG nPageHeight = PAGE_DEFAULT_HEIGHT;
  LONG nLeftMargin = PAGE_DEFAULT_SIDE_MARGIN;
  LONG nRightMargin = PAGE_DEFAULT_SIDE_MARGIN;
  LONG nTopMargin = PAGE_DEFAULT_TOP_MARGIN;
  LONG nBottomMargin = PAGE_DEFAULT_BOTTOM_MARGIN;
  BYTE bMirrorMargins = 0;
  BYTE bLandscape = 0;
  BYTE nPaperCode = PAPER_A4;
};

class CPelmoraPageSetup {
 public:
  // The record's defaults (A4 portrait); slides advance on a click.
  CPelmoraPageSetup() = default;

  LONG GetPageWidth() const { return m_setup.nPageWidth; }
  void SetPageWidth(LONG n) { m_setup.nPageWidth = n; }
  LONG GetPageHeight() const { return m_setup.nPageHeight; }
  void SetPageHeight(LONG n) { m_setup.nPageHeight = n; }
  LONG GetLeftMargin() const { return m_setup.nLeftMargin; }
  void SetLeftMargin(LONG n) { m_setup.nLeftMargin = n; }
  LONG GetRightMargin() const { return m_setup.nRightMargin; }
  void SetRightMargin(LONG n) { m_setup.nRightMargin = n; }
  LONG GetTopMargin() const { return m_setup.nTopMargin; }
  void SetTopMargin(LONG n) { m_setup.nTopMargin = n; }
  LONG GetBottomMargin() const { return m_setup.nBottomMargin; }
  void SetBottomMargin(LONG n) { m_setup.nBottomMargin = n; }
  BYTE GetMirrorMargins() const { return m_setup.bMirrorMargins; }
  void SetMirrorMargins(BYTE b) { m_setup.bMirrorMargins = b; }
  BYTE GetLandscape() const { return m_setup.bLandscape; }
  void SetLandscape(BYTE b) { m_setup.bLandscape = b; }
  // PAPER_*, or a printer paper number.
  BYTE GetPaperCode() const { return m_setup.nPaperCode; }
  void SetPaperCode(BYTE n) { m_setup.nPaperCode = n; }
  BOOL IsSlidePaper() const { return m_setup.nPaperCode == PAPER_SLIDE; }
  // The document's default slide switching: SLIDE_ADVANCE_* and the seconds to the
  // automatic advance (0 = never).
  BYTE GetSlideMode() const { return m_nSlideMode; }
  void SetSlideMode(BYTE n) { m_nSlideMode = n; }
  BYTE GetSlideSeconds() const { return m_nSlideSeconds; }
  void SetSlideSeconds(BYTE n) { m_nSlideSeconds = n; }

  // Copies all nine values when the record is given and its page size is positive.
  void SetPageSetup(const tagPageSetup* pSetup);
  void GetPageSetup(tagPageSetup& setup) const;
  // The type area: the page width minus the side margins; the page height minus the top
  // and bottom margins.
  int GetTypeAreaWidth() const;
  int GetPageTextHeight() const;
  void GetDefaultSlideSetting(tagSlidePageInfo& info) const;
  // Page size, and the margins as (left, top, right, bottom).
  void GetPageGeometry(int& nWidth, int& nHeight, CRect& rcMargins) const;
  // -L < x < page width - L and page * H < y < (page + 1) * H, all strict (L the left
  // margin: x counts from it).
  BOOL IsPointOnPage(int x, int y, int nPage) const;
  // The same on the page that holds the y nRefY.
  BOOL IsPointOnPageOfY(int x, int y, int nRefY) const;

  // Shows the page setup dialog over pOwner with this setup; TRUE when a new setup with a
  // page size was chosen, given in `chosen`.
  BOOL RunPageSetupDialog(CWnd* pOwner, tagPageSetup& chosen) const;
  // Sets up the printer of the print job for this page's paper and orientation.
  BOOL PreparePrinterDC(CPrintInfo* pInfo) const;
  // Command 51218 (engine/pagecommands.cpp): the slide switching dialog over pOwner on page
  // nPage of the body; on OK the setting goes to that page, to every page or to this default.
  // TRUE when it was applied.
  BOOL RunSlideTransitionDialog(CWnd* pOwner, CPagePaibanArea& body, int nPage);

 private:
  tagPageSetup m_setup;
  BYTE m_nSlideMode = SLIDE_ADVANCE_ON_CLICK;  // document default slide switching
  BYTE m_nSlideSeconds = 0;
};
