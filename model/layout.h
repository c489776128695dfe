// What the line layout engine needs of the document engine beyond the area operations: the
// modified flag, the view, the selection and the contents-entry records. The engine answers
// CLayoutEngineServices (through a part of it that the lookup finds); without it (and in an
// area without an engine) there is no view to update and no contents record. The page geometry
// comes from the page areas (CPagePaibanArea::GetPageGeometry, which the engine answers).
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/geometry.h"
#include "platform/core/types.h"

class CDrawObject;
class CPaibanArea;

// Page size and margins, 0.01 mm.
struct tagLayoutPageGeometry {
  int nWidth = 21000;
  int nHeight = 29700;
  int nTopMargin = 2540;
  int nBottomMargin = 2540;
  int nLeftMargin = 3170;
  int nRightMargin = 3170;
  int TextWidth() const { return nWidth - nLeftMargin - nRightMargin; }
  int TextHeight() const { return nHeight - nTopMargin - nBottomMargin; }
};

// The page-number label of a table-of-contents entry (the contents-level record).
struct tagContentsPageLabel {
  BOOL bShowPageNumber = FALSE;
  BOOL bAlignPageNumber = FALSE;  // the number right-aligned in a box of the minimum width
  WORD nFont = 0;                 // font-table index of the label
  WORD nMinNumberWidth = 0;       // 0.01 mm
  CString strPrefix;              // text before the number
  CString strSuffix;              // text after the number
  int nPageNumber = 1;            // the page number shown (the recorded page index + 1)
};

class CLayoutEngineServices {
 public:
  virtual ~CLayoutEngineServices() = default;
  // Marks the document modified.
  virtual void SetDocumentModified() = 0;
  // After a layout: invalidates the window, places hosted windows and sets the vertical
  // scroll range for the page count. Nothing without a window.
  virtual void OnLayoutFinished(int nPageCount) = 0;
  // A point in window pixels (scroll offsets included) as a document point.
  virtual CPoint WindowToDocument(CPoint ptWindow) const = 0;
  virtual void SetSelectedObject(CDrawObject* pObject) = 0;
  // Invalidates and repaints the view.
  virtual void InvalidateView() = 0;
  // True when a click tests only text and inline objects (Ctrl held in text-editing mode
  // without Ctrl object picking, no Shift with a current object, no multi-selection mode).
  virtual BOOL IsTextOnlyHitTest() const = 0;
  // The page-number label of a contents entry's format word (61000 + level); FALSE when the
  // word names no contents record in use.
  virtual BOOL GetContentsPageLabel(WORD nWord, tagContentsPageLabel& label) const = 0;
};

// The services of an engine (an object at the top of an owner chain), null when it offers none:
// what the installed finder returns for it, else the engine itself when it implements them.
CLayoutEngineServices* GetLayoutEngineServices(const CDrawObject* pEngine);
// The document engine installs how its services are found (a part of it answers them, not
// the engine object itself); returns the finder installed before.
typedef CLayoutEngineServices* (*PFN_FIND_LAYOUT_ENGINE_SERVICES)(CDrawObject* pEngine);
PFN_FIND_LAYOUT_ENGINE_SERVICES SetLayoutEngineServicesFinder(PFN_FIND_LAYOUT_ENGINE_SERVICES pfn);
// The page geometry the layout uses for an area: that of the area when it is a page area,
// else that of its engine when the engine is one, else the defaults above.
tagLayoutPageGeometry GetLayoutPageGeometry(const CPaibanArea* pArea);
// Pages of the area when it is a page area (else 1).
int GetPageCountForLayout(const CPaibanArea* pArea);
// Breaks the area's text into lines as CPaibanArea::LayoutLines describes (the area's operation
// hands over to it) and returns the line count.
int LayoutAreaLines(CPaibanArea& area, int nStartLine, int nStopY);

// Counts the text measurements (MeasureRange and FitRange calls) the layout engine makes;
// tests and benchmarks read it to see how much of a document a relayout touched.
extern long g_nLayoutMeasureCalls;
// Counts the lines the layout engine places one by one (broken again or only moved); the lines
// below a relayout's stop, which keep their places or move all together, and those moved with
// the lines that stood with them on a page of the last layout are not counted.
extern long g_nLayoutLinesPlaced;
// How many places the layout tries for one line (new segment, new column, new page) before it
// places the line where it stands; a sound layout needs a handful. Tests lower it.
extern int g_nLayoutLineAttempts;
// How many rounds the last whole layout took that changed the layout (a whole layout repeats
// until a round leaves everything as it was; 1 when its first round was already final).
extern int g_nLayoutWholeRounds;
// How many whole layouts ended because a round gave back the layout of the round before last
// (two layouts taking turns) instead of settling; a guard that sound documents never reach.
extern long g_nLayoutAlternationStops;
// How many layouts an error raised inside them stopped (the lines stand as far as they were laid
// out, the page list closes at the line count); nothing in a layout throws by design, so a
// sound document never counts here.
extern long g_nLayoutErrorStops;
// Counts the times a layout counted what the numbering labels are counted from over the whole
// text and every run (CParaPaibanArea::NumberingSignature); an edit that puts in or takes out
// no paragraph mark and changes no run leaves it as it was.
extern long g_nNumberingSignaturesCounted;
