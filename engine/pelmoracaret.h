// CPelmoraCaret: the caret of a document engine. It holds the current area (the area with the
// caret, which receives typed text), places that area's caret on its line's baseline in window
// pixels, shows it (a solid bar, or a turned line in an area of a
// rotated frame) or hides it, reads the caret font again when the caret moved, and remembers
// the area it last stood in (leaving a table cell whose text changed recalculates the
// formulas that read it). It answers what the areas ask of the caret (CAreaCaretServices).
// It reads the engine's view, page set-up, style tables, typing state, selection and tables,
// and asks the window showing the document for the rest (the status bar, the format bar, the
// rulers, scrolling).
#pragma once

#include "model/areaedit.h"
#include "platform/core/cstring.h"
#include "platform/core/geometry.h"
#include "platform/core/types.h"

class CBitmap;
class CDrawObject;
class CColumnPaibanArea;
class CEngineWindowServices;
class CPaibanArea;
class CPelmoraPageSetup;
class CPelmoraSelection;
class CPelmoraStyles;
class CPelmoraTables;
class CPelmoraTyping;
class CPelmoraView;

class CPelmoraCaret final : public CAreaCaretServices {
 public:
  // The caret starts in the body, the document's root area; the other parts are the engine's.
  CPelmoraCaret(CColumnPaibanArea& body, const CPelmoraView& view, const CPelmoraPageSetup& pageSetup,
                const CPelmoraStyles& styles, CPelmoraTyping& typing, const CPelmoraSelection& selection,
                const CPelmoraTables& tables, CEngineWindowServices& window);
  ~CPelmoraCaret() override;
  CPelmoraCaret(const CPelmoraCaret&) = delete;
  CPelmoraCaret& operator=(const CPelmoraCaret&) = delete;

  // Places and shows the caret, refreshing the status bar and the format bar.
  void Update();
  // The caret shape of a turned area: a black square 2 x nHeight pixels wide and high with a
  // white line 2 pixels wide running nHeight pixels from its centre in the downward
  // direction turned by nRotation (0.01 degree, counter-clockwise on the screen as the area's
  // text is drawn). Null when nHeight is not positive or no bitmap could be made; the caller
  // owns it.
  static CBitmap* CreateRotatedCaretBitmap(int nHeight, int nRotation);

  // The area with the caret, as it was set (the body at first; SetCurArea takes null
  // too, and GetCaretArea then stands for the body).
  CPaibanArea* GetCurArea() const { return m_pCurArea; }
  void SetCurArea(CPaibanArea* pArea) { m_pCurArea = pArea; }
  // The objects' service: the area of the object becomes the current area; an object that is
  // no area (or null) stands for the body.
  void SetCurrentArea(CDrawObject* pArea);
  // The current area, or the body while there is none.
  CPaibanArea* GetCaretArea() const;

  // The caret starts in `pArea` (a new or reopened body), which becomes the current area, with
  // its font read again.
  void StartIn(CPaibanArea* pArea);
  // The areas it remembers are gone (tables deleted): nothing is compared with them.
  void ForgetAreas();
  // Forgets the remembered areas that lie inside the object, which is about to be freed.
  void ForgetAreasIn(const CDrawObject* pObject);
  // The caret font was set where the caret stands: it stays while the caret stays.
  void KeepFontAt(CPaibanArea* pArea);
  // The caret font is read again at the next update.
  void ReadFontAgain() { m_pFontArea = nullptr; }
  // A cell's text was put back by undo: the cell the caret stands in remembers it.
  void CellTextRestored(CPaibanArea* pArea);
  CPaibanArea* GetPrevArea() const { return m_pPrevArea; }
  // The caret position the caret font was last read at (-1 before the first reading).
  LONG GetFontPos() const { return m_nFontPos; }

  // 1 when a position at a line start shows at the end of the line before.
  BYTE GetAtLineEnd() const override { return m_bAtLineEnd; }
  void SetAtLineEnd(BYTE bAtLineEnd) override { m_bAtLineEnd = bAtLineEnd; }
  // The caret's document point at the last update: x of the caret, y of its line's baseline.
  CPoint GetDocPoint() const { return CPoint(m_nCaretX, m_nCaretY); }
  void SetDocX(LONG x) { m_nCaretX = x; }
  // Its window x minus the vertical ruler's width.
  LONG GetWndX() const { return m_nCaretWndX; }

  // ---- What the areas ask (CAreaCaretServices) ----

  // The document point of the last update (GetDocPoint).
  CPoint GetRememberedCaretPoint() const override;
  void HideCaret() override;
  BOOL ScrollToCaret() override;
  // Keeps the caret of a paragraph area off a table row placeholder (while there is no
  // selection): it steps over the placeholder, right from the line's start, else left.
  void MoveCaretOffTable() override;

 private:
  CColumnPaibanArea& m_body;
  const CPelmoraView& m_view;
  const CPelmoraPageSetup& m_pageSetup;
  const CPelmoraStyles& m_styles;
  CPelmoraTyping& m_typing;
  const CPelmoraSelection& m_selection;
  const CPelmoraTables& m_tables;
  CEngineWindowServices& m_window;
  CPaibanArea* m_pCurArea;    // area with the caret; not owned
  CPaibanArea* m_pPrevArea;   // area of the caret at the last update
  CString m_strCellText;      // text of the caret's table cell when it was entered
  LONG m_nCaretX = 0;         // document coordinates
  LONG m_nCaretY = 0;
  LONG m_nCaretWndX = 0;
  CPaibanArea* m_pFontArea;   // where the caret font was last read
  LONG m_nFontPos = -1;
  BYTE m_bAtLineEnd = 1;
  CBitmap* m_pCaretBitmap = nullptr;  // rotated caret; owned
};
