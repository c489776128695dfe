// CPelmora: the document engine. One engine is one document: it is the root typesetting area
// of the document (a column area holding the body text, laid out in pages and column sections,
// with every embedded and floating object) and at the same time the editor of that document.
// It owns the page setup, the style tables, the undo history, the caret and selection state,
// the protected character range, the back buffer it paints through and the temporary files
// it makes. The view forwards every window message and command to it; areas and objects reach
// it through the owner chain of their parents (GetDocument).
//
// Coordinate systems:
//   document  0.01 mm; x from the left margin, y from the top edge of the first page with the
//             pages stacked without gaps (page p covers [p * H, (p + 1) * H))
//   canvas    device pixels of the surface on which the pages stand one below the other, each
//             with the page gap above it and the page side gap on its left
//   window    device pixels of the owner's client area: canvas minus the scroll offsets plus
//             the client rectangle's top-left corner
//
// Unit conversions round by adding 0.5 and truncating toward zero (3.5 -> 4, -3.78 -> -3,
// -0.7 -> 0), computed in double precision with the multiplications first.
//
// Subclasses: CTolvex (the engine of an open document of the editor), CDialogPelmora (engines
// shown inside dialogs and previews: no pages, gaps, rulers or scroll bars).
#pragma once

#include <memory>
#include <vector>

#include "engine/arraycopy.h"
#include "engine/enginemouseservices.h"
#include "engine/enginewindowservices.h"
#include "engine/pelmoracaret.h"
#include "engine/pelmorafiles.h"
#include "engine/pelmoralayouthost.h"
#include "engine/pelmoramouse.h"
#include "engine/pelmorapagesetup.h"
#include "engine/pelmoraselection.h"
#include "engine/pelmorastatusbar.h"
#include "engine/pelmorastyles.h"
#include "engine/pelmoratyping.h"
#include "engine/pelmoraundo.h"
#include "engine/pelmoraview.h"
#include "model/columnarea.h"
#include "model/documentengine.h"

class CDC;
class CWnd;
class CFont;
class CTable;
class CTablePaibanArea;
class CPelmoraTables;
class CEngineStatusBar;
class CMacroBase;
class CUndoReplayContext;
class CItemDescr;
struct tagUndoRequest;
struct CPrintInfo;

class CPelmora : public CColumnPaibanArea,
                 public CDocumentEngine,
                 public CEngineWindowServices,
                 public CEngineMouseServices {
  DECLARE_SERIAL(CPelmora)
 public:
  // Every field takes its default; the owner window is not owned (null for engines that are
  // not shown). The client rectangle is in pixels.
  explicit CPelmora(CWnd* pOwner = nullptr, int nLeft = 0, int nTop = 0, int nRight = 0, int nBottom = 0);
  ~CPelmora() override;

  // ---- Overridden operations of the area ladder ----

  // The column area's set-up, then the first line's top is the top margin plus 150.
  BOOL InitAfterInsert(const int* pFontSize) override;
  // One column as wide as the type area, without height limit: (0, 0, page width - margins,
  // 0x7FFFFFFF).
  CRect& GetRect(CRect& rc) const override;
  CPaibanArea* GetParentArea() const override;
  CPelmora* GetDocument() const override;
  // The base rule, and no mark on a line whose text overlaps the protected range.
  BOOL ShowsParagraphMark(int nLine) const override;
  void DrawLine(Gdiplus::Graphics* pGraphics, int nLine) override;
  // The base shift; a change before the protected range moves the range with it.
  void ShiftPositions(int nDelta, int nPos) override;

  // ---- Engine services of the object root and the areas ----

  BOOL IsDocumentEngine() const override;
  CPelmora* AsEngine() override;
  // The engine itself: it is the document's root area.
  CPaibanArea* GetRootArea() override;
  int HimetricToPixels(int n) const override;
  int PixelsToHimetric(int n) const override;
  CRect& DocRectToCanvas(CRect& rc) const override;
  const CFontDescr* GetFontDescr(int nIndex) const override;
  int FindOrAddFont(const CFontDescr& font, BOOL bAdd) override;
  CDrawObject* GetCurrentArea() const override;
  void SetCurrentArea(CDrawObject* pArea) override;
  int GetPageTextHeight() const override;
  double GetZoom() const override;
  // Sets the display scale as it is (measuring sets 1.0 for its run and restores it).
  void SetZoom(double dZoom) override;
  int TwipsToPixels(int nTwips) const override;
  int GetParaDescrCount() const override;
  CParaDescr* GetParaDescr(int nIndex) const override;
  int GetItemDescrCount() const override;
  BOOL GetNumberingRecord(WORD nWord, tagNumberingRecord* pRecord) const override;
  CItemDescr* GetItemRecord(WORD nWord) const override;
  void FormatNumberingLabel(WORD nWord, const tagNumberingRecord& record, int nCounter, int nLevel,
                            const int* pLevelCounters, CString& strText) const override;
  LONG GetSelectionAnchor() const override;
  int FindLinkTargetFile(const tagHyperLink* pLink) const override;
  void AttachLinkTargetFile(int nIndex, tagHyperLink* pLink) override;
  int GetLinkTargetFileCount() const override;
  void GetDefaultSlideSetting(tagSlidePageInfo& info) const override;
  void GetPageGeometry(int& nWidth, int& nHeight, CRect& rcMargins) const override;
  int FindOrAddParaDescr(const CParaDescr& descr) override;
  BOOL IsPageLocalDrawing() const override;

  // ---- The multi-selection (the selection's, engine/pelmoraselection.h) ----

  // The object joins the multi-selection, made from the selected object when there is none;
  // 1 when added.
  int AddToMultiSelection(CDrawObject* pObject, BOOL bUpdate);
  // The multi-selection becomes an ordinary figure; null without one.
  CGeometryObject* DetachMultiSelection();

  // ---- Mouse state the paragraph areas read when a click may follow a text link (the
  //      mouse's and the selection's) ----

  // While a double click replays its press.
  BOOL IsReplayingDoubleClick() const override;
  // The selected object (the areas ask their engine for it; a figure's frame takes a click
  // inside it only while the figure is selected).
  CDrawObject* GetSelectedObject() const override;
  // Clears the button-down state (the capture is released by the caller).
  void EndButtonDown() override;

  // The page height as it is set up (the page area's question).
  int GetPageHeight() const override;

  // Redo of an inline insertion: the object goes in at the caret as the insert commands put
  // it there (engine/insert.cpp).
  BOOL InsertObjectAtCaret(CDrawObject* pObject) override;

  // ---- Operations the engine adds, in slot order ----

  void UpdateCaret() override;
  void OnHScroll(int nCode, int nPos) override;
  void OnVScroll(int nCode, int nPos) override;
  virtual void DrawDocument(CDC* pDC, CPrintInfo* pInfo);
  virtual void DrawRulers(CDC* pDC);
  void RecalcLayout() override;
  // Nonzero when it scrolled.
  BOOL ScrollToCaret() override;
  // The owner window's vertical scroll position / range 0 .. nMax, redrawn.
  virtual void SetVertScrollPos(int nPos);
  void SetVertScrollRange(int nMax) override;
  // 28 while the vertical (horizontal) ruler is shown, else 0.
  int GetVertRulerWidth() const override;
  int GetHorzRulerHeight() const override;
  // The main frame's status bar as the installed UI hooks give it (engine/uihooks.h); null
  // without a main window.
  virtual CEngineStatusBar* GetStatusBar() const;
  // Passes the flag to the document of the owner view; nothing without an owner.
  void SetModifiedFlag(BOOL bModified) override;
  void UpdateStatusBar() override;

  // ---- Keyboard and character input, caret and status bar (engine/keyboard.cpp,
  //      engine/pelmoracaret.cpp, engine/pelmorastatusbar.cpp) ----

  // The view's WM_CHAR and WM_KEYDOWN: the engine decides whether input is allowed at all,
  // acts on the selected object, or hands the byte or key to the current area. The repeat
  // count and flags of the message are not used. (OnChar (code) and OnKeyDown (key, flag)
  // with the area's arguments are the body's own text editing, as for every area.)
  using CColumnPaibanArea::OnChar;
  using CColumnPaibanArea::OnKeyDown;
  virtual void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
  void OnKeyDown(UINT nKey, UINT nRepCnt, UINT nFlags) override;
  // Status pane 1: the page of the selected object or of the caret, and the page count.
  void UpdatePagePane();
  // Status pane 5: what the pending object waits to be clicked on (engine/pickprompt.h). The
  // pane is cleared only after this engine showed a prompt there: it is shared by every
  // document, and the print preview writes it too.
  void UpdatePromptPane() override;
  // The format bar's zoom, font name, font size and paragraph style boxes for the caret's
  // font (null: the boxes that show a font are left as they are).
  void RefreshFormatBar(const CFontDescr* pFont) override;
  // Cell nCell of the table row becomes the current area; without a row the caret only
  // leaves a table placeholder.
  void SetCurrentCell(CDrawObject* pTableRow, int nCell);
  // Command 51029: a page break at the body's caret.
  void InsertPageBreak();
  // Command 51367: the screenshot rectangle mode.
  void OnScreenshot();
  // Command 51221: rubber-band selection on or off.
  void ToggleRubberBandSelect();
  // The body gets the caret and every mode, selection and drag state is reset.
  void ResetEditState() override;

  // ---- Mouse and table operations the input handlers use (the mouse's and the
  //      selection's) ----

  // Sets the cursor for the mouse position and mode; nonzero when it set one.
  BOOL UpdateCursor() override;
  // Drag handle -1; a selected object is dropped, the window invalidated and the
  // multi-selection dissolved.
  void DeselectObject();
  // Dissolves the transient multi-selection figure; 0 when there was none.
  BOOL ClearMultiSelection();
  // Dissolves the figure that is (or holds) the selected object.
  void UngroupObjects();

  // ---- Mouse input, selection and object dragging (the mouse's, engine/pelmoramouse.cpp,
  //      engine/mouse_drag.cpp; the selection's, engine/grouping.cpp) ----
  //
  // The window's mouse messages with their key flags and client point, and the context menu,
  // handed to the mouse (CPelmoraMouse says what each does). (OnLButtonDown, OnMouseMove and
  // OnLButtonUp with two ints are the body's own area handling, as for every area: the mouse
  // hands a text click to them.)
  using CColumnPaibanArea::OnLButtonDown;
  using CColumnPaibanArea::OnMouseMove;
  using CColumnPaibanArea::OnLButtonUp;
  void OnLButtonDown(UINT nFlags, CPoint point);
  void OnMouseMove(UINT nFlags, CPoint point);
  void OnLButtonUp(UINT nFlags, CPoint point);
  void OnLButtonDblClk(UINT nFlags, CPoint point);
  void OnRButtonDown(UINT nFlags, CPoint point);
  void OnRButtonDblClk(UINT nFlags, CPoint point);
  void OnContextMenu(CWnd* pWnd, CPoint ptScreen);
  // Command 31006: the multi-selection becomes a figure and is selected.
  void GroupObjects();
  // Command 57642: the whole body text becomes the selection.
  void SelectAll();
  // Drops a table's cell selection (engine/tablecommands.cpp).
  void ClearTableSelection();

  // ---- Table commands (the tables', engine/tablecommands.cpp) ----
  //
  // A table is the run of consecutive lines of a paragraph area that start with a row; the
  // selected table (GetTables().GetSelectedTableRow()) is one row of a table whose rows with
  // selected columns form the cell selection. Every command ends with SetCurrentCell.

  // The first row of the selected table's table; else the row of the caret's cell; else the
  // row that starts the caret's line of a paragraph area; else null.
  CTable* GetCurrentTable() const;
  // The lines of the first and last row of the cell selection, the last one moved down over
  // the rows its cells span; FALSE (and -1, -1) without a selected table.
  BOOL GetSelectedRowRange(int& nFirst, int& nLast) const;
  // The one selected cell (a single column of a single row), or the caret's cell without a
  // selection; else null.
  CTablePaibanArea* GetSingleSelectedCell() const;
  // Whether the selected cells form one rectangle of two cells or more; the lines of its
  // first and last row. With bShowMessages the reason of a refusal is shown.
  BOOL CheckMergeCells(int& nFirst, int& nLast, BOOL bShowMessages);
  BOOL CanSplitCells() const;
  BOOL IsInTableCell() const;
  // Drops the cell selection while the caret is in a cell (command 51146).
  void DropTableSelection();
  // Command 51141: a new table at the caret of the current paragraph area (in a cell too).
  void OnInsertTable();
  // Commands 51142 and 51143: as many rows as are selected (else one), above or below. (The
  // area's InsertTableRows with four arguments puts a new table into the text.)
  using CColumnPaibanArea::InsertTableRows;
  void InsertTableRows(BOOL bAbove);
  // Commands 51144 and 51145: as many columns as are selected (else one), left or right.
  void InsertTableColumn(BOOL bLeft);
  // Commands 51147 and 51148.
  void DeleteTableRows();
  void DeleteTableColumns();
  // Command 51153.
  void MergeCells();
  // Command 51154: the selected block or the caret's cell into rows and columns.
  void SplitCells();
  // Commands 51157, 51158 and 51164.
  void OnBiasHead();
  void OnTableProperties();
  void OnEditCellFormula();

  // ---- Text wrap (engine/textwrap.cpp; the table boxes are the tables', engine/tablebox.cpp) ----

  // Command 20105: the text-wrap dialog for the selected drawing.
  void OnTextWrap();
  // Commands 20125 (64) and 20126 (128), the text-wrap dialog and the undo of a mode change:
  // the selected geometry object takes the layout mode, its placeholder leaving or entering
  // the text; TRUE when the mode changed and was recorded.
  BOOL SetObjectTextRelation(BYTE nMode);
  // The selected rows of a table float in a new table box of the layout mode (the box is
  // selected); modes 1 and 3 leave the table in the text (TRUE). FALSE without selected rows.
  BOOL TextToTableBox(BYTE nMode);
  // The rows of a floating table box go back into the text at the start of the box's anchor
  // line and the box is deleted. FALSE for a box in an inline mode, outside a paragraph
  // area or missing from its area's lists.
  BOOL TableBoxToText(CDrawObject* pBox);

  // ---- Page commands (engine/pagecommands.cpp, engine/contents.cpp) ----

  // Command 57605: the page setup, recorded and laid out again only when something changed.
  void OnPageSetup();
  // Command 32000: the column layout of the caret's section, the selection or a new section.
  void OnColumns();
  // Command 51028: a page-number field at the caret of a header or footer box.
  void OnInsertPageNumber();
  // Command 51218: how the caret's page, every page or the document default advances.
  void OnSlideTransition();
  // Command 51605: the stroke-order maintenance dialog, starting at "啊".
  void ShowStrokeOrderDialog();
  // Before printing: the print job's printer takes the document's orientation and paper
  // (the page's own size for user sizes and slides). FALSE without usable printer blocks.
  BOOL PreparePrinterDC(CPrintInfo* pInfo);

  // ---- Clipboard (engine/clipboard.cpp) ----

  // Puts the selected text range, or the selected geometry object, on the clipboard in the
  // program's exchange format (with the style tables) and as plain text. FALSE when nothing
  // could be copied (the clipboard is then untouched) or the clipboard failed.
  BOOL CopyToClipboard();
  // Copies and, when that succeeded, deletes the selection.
  void CutToClipboard();
  // Inserts the clipboard's content: the exchange format, else plain text, else an enhanced
  // metafile, else a bitmap.
  void PasteFromClipboard();
  // The Delete key (OnKeyDown with VK_DELETE). Hides the area's own DeleteSelection for calls
  // through the engine; that one is reached as CPaibanArea::DeleteSelection.
  void DeleteSelection();

  // ---- Character and paragraph formatting, style tables (engine/formatting.cpp) ----

  // Command 20100: the font dialog for the caret font or the selection (for a cell's bias
  // head, EditBiasHeadFont).
  void OnFontDialog();
  // The format toolbar: kind 0 face (with character set and pitch and family), 1 size
  // (twips), 2 colour (ARGB), 3 bold, 4 italic, 5 underline (values of other kinds ignored).
  void ApplyCharFormat(int nKind, LPCSTR pszFace = nullptr, int nSize = 0, DWORD crColor = 0, BYTE nCharSet = 0,
                       BYTE nPitchAndFamily = 0);
  // The alignment buttons: 0 left, 1 centre, 2 right, 3 justify.
  void SetParagraphAlignment(int nAlign);
  // Command 20101: the paragraph dialog.
  void OnParagraphDialog();
  // Command 51044: bullets and numbering.
  void OnBulletsNumbering();
  // The paragraph style box: a descriptor index, 30000 + numbering item, a level word, or -1
  // for the plain paragraph of the format in effect (numbering and heading level removed).
  void ApplyParagraphStyle(int nWord);
  // Command 51133: heading numbering styles.
  void OnHeadingNumbering();
  // Command 51167 passes -1 (toggle); 1 sets and 0 clears math mode.
  void SetMathMode(int nValue);
  // The index of the first equal table entry; else, with bAdd, the index of an appended copy;
  // else -1.
  int FindOrAddParaDescr(const CParaDescr& descr, BOOL bAdd);
  int FindOrAddItemDescr(const CItemDescr& item, BOOL bAdd);
  // The selected paragraphs start a list in the item's style (a free slot is reused).
  void AddNumberingItem(const CItemDescr& item);
  // The paragraph descriptor a paragraph format word stands for; null for a negative index.
  CParaDescr* GetParaDescrOfFormat(int nWord) const;
  // Selects the font in effect at the position of the area (or the font table entry) into
  // the DC; returns the previously selected font.
  CFont* SelectFontAt(CDC* pDC, CFont* pFont, CPaibanArea* pArea, int nPos, UINT nAlign, int nEscapement);
  CFont* SelectFontByIndex(CDC* pDC, CFont* pFont, int nFont, UINT nAlign, int nEscapement);
  // The style tables of a new, empty document, then a fresh body.
  void InitNewDocument();
  // Command 51036 (with the dialog) and the rebuild of an existing table of contents
  // (without it; engine/contents.cpp).
  void OnTableOfContents(BOOL bDialog);

  // ---- Object arrangement (engine/arrange.cpp, engine/arraycopy.cpp) ----

  // Command 20110: the property sheet of the selected object (or of the formula holding the
  // caret).
  void OnObjectProperties();
  // After a pick in the document the kept property sheet or formula dialog comes back.
  void ResumePickDialog();
  // 1 to top, 2 to bottom, 3 up one, 4 down one (floating objects only).
  void ChangeObjectOrder(int nOrder);
  // Even distribution and alignment of a multi-selection (the first member selected is the
  // reference of the alignments).
  void DistributeHorizontally();
  void DistributeVertically();
  void AlignLeft();
  void AlignHorzCenter();
  void AlignRight();
  void AlignTop();
  void AlignVertCenter();
  void AlignBottom();
  // Array copies of the selected geometry object.
  void ArrayCopyRect();
  void ArrayCopyRectFrame();
  void ArrayCopyLine();
  void ArrayCopyCircle();
  void ArrayCopyOnLine();
  // Command 51259 and its update: joins two points of two different figures.
  BOOL CanConnectKeyPoints() const;
  void ConnectKeyPoints();
  // Commands 51404 to 51407: g_nMoveMode becomes the mode, or 0 when it was that mode.
  void ToggleMoveMode(int nMode);
  // End of a rubber-band selection: the band in document coordinates and its start point.
  void SelectObjectsInRect(const CRect& rcBand, CPoint ptStart);
  // Command 51174: the drawing options.
  void OnDrawingOptions();
  // Command 51480: an object-group or picture file chosen with a preview becomes the pending
  // object, in front of the text, placed by the next click.
  void OnInsertObjectGroupFile();
  // Commands 51481 and 50100 ... 50199: the same for a file of the classified resource
  // library (the command picks the subject folder).
  void OnInsertResource(int nCommand);

  // ---- Undo history (engine/undo.h) ----

  // Takes ownership of the record in every case; FALSE when it was refused (a replay runs).
  BOOL PushUndoRecord(CMacroBase* pRecord);
  // The areas' requests, turned into their records.
  BOOL PushUndoRecord(const tagUndoRequest& request) override;
  // Undo and redo drop the object waiting to be placed first; while its set-up runs they do
  // nothing.
  void UndoLastGroup();
  void RedoNextGroup();
  // The components the history's records replay through (engine/undoreplaycontext.h).
  CUndoReplayContext GetUndoReplayContext();

  // ---- View and drawing-mode commands (engine/viewcommands.cpp) ----

  // Command 51403: the paragraph area of the selected geometry object selects the next
  // overlapping object.
  void SelectNextObject();
  // Command 31005: rotate mode on or off for a selected object that can rotate.
  void ToggleRotateMode();
  // Commands 51637 to 51641 pass 4 (flip horizontally), 6 (flip vertically), 1 (rotate 90
  // degrees clockwise), 3 (anticlockwise) and 2 (180 degrees) for a selected picture.
  void OnTransformPicture(int nType);
  // The zoom dialog.
  void OnZoomDialog();

  // ---- Find, replace and the pinyin commands (engine/findcommands.cpp,
  //      engine/pinyincommands.cpp) ----

  // Command 57636: the find dialog on the search pattern; on OK the first search.
  void OnFind();
  // Command 51139 (F3) with bFirst 0, and the find dialog's first search: the object
  // patterns, else the text pattern from the current area on, through the following child
  // areas of its object and out to the parent areas up to the body. The hit is selected and
  // brought into the window; nothing found shows 9490. Nothing before a first find.
  void FindNext(BOOL bFirst);
  // Command 57641: the replace dialog. OK replaces a selected occurrence of the find text
  // (never in the protected range) as one undo step and selects the next one; any other end
  // runs FindNext (1) with the search pattern as it is.
  void OnReplace();
  // Command 51498: every hanzi of the selection becomes a pinyin label, between the prefix
  // and the suffix of the options dialog; one undo step restores the selection.
  void OnAutoPinyin();
  // Command 51499: the selection up to its first embedded object becomes one pinyin frame
  // holding a pinyin word per hanzi. 1 when the frame was inserted.
  int OnHanziToPinyin();

  // ---- Painting, zoom and scrolling (non-virtual) ----

  void OnPaint();
  void EnsureBackBuffer();
  void RestoreFromBackBuffer();
  void OnMouseWheel(short nDelta, int x, int y);
  void GetVisiblePageRange(int& nFirst, int& nLast) const;
  // A percentage (10 .. 1200, clamped) or a fit mode (4, 5, 6). Mind the overload: an int
  // is a percentage or fit code, a double the scale itself (SetZoom(1) is 10 %).
  void SetZoom(int nValue);
  double ComputeFitZoom(int nMode) const;

  // ---- Unit conversions at the engine's zoom (Z) and resolution (DX, DY) ----

  // Z * v * DX / 1440, not rounded (TwipsToPixels: rounded v * Z * DX / 1440)
  double TwipsToPixelsF(double dTwips) const;
  // Z * v * DX / 2540, not rounded
  double HimetricToPixelsF(double dHimetric) const;
  // Both with DX, no offsets.
  CSize HimetricSizeToPixels(int dx, int dy) const;
  // rounded v * 1440 / DX / Z
  int PixelsToTwips(int nPixels) const;

  // ---- Document <-> canvas ----

  int DocToCanvasX(int x) const;
  int CanvasToDocX(int x) const;
  int DocToCanvasY(int y) const;
  int CanvasToDocY(int y) const;
  CPoint DocToCanvas(CPoint pt) const;
  CPoint CanvasToDoc(CPoint pt) const;
  // Both corners through the point conversions (DocRectToCanvas is the object service).
  CRect& CanvasRectToDoc(CRect& rc) const;

  // ---- Pages ----

  // (GetPageOfY of the page area: y / page height within 0 .. page count - 1.)
  // -L < x < page width - L and page * H < y < (page + 1) * H, all strict.
  BOOL IsPointOnPage(int x, int y, int nPage) const;
  // (The geometry objects ask it of the selection, which answers with this.)
  BOOL IsPointOnPageOfY(int x, int y, int nRefY) const;
  BOOL IsSlidePaper() const;
  // Copies all nine values when the record is given and its page width is not 0.
  void SetPageSetup(const tagPageSetup* pSetup);
  void GetPageSetup(tagPageSetup& setup) const;

  // ---- Pictures, web page, RTF and hyperlinks (engine/pictureexport.cpp,
  //      engine/linkfiles.cpp, engine/htmlexport.cpp, engine/rtf/rtfsave.cpp) ----

  // Renders the rectangle (document units) of the document, or only the object with its
  // members, at the resolution: as an enhanced metafile to the clipboard (bClipboard) and to
  // the path when the extension is "emf"; as a bitmap (white behind) through SaveImageFile to
  // the path for other extensions. With bMakeTempName and no path a new temporary name with
  // the extension is made and returned in *pOutPath. The view state is restored afterwards.
  // TRUE when every output asked for was made.
  BOOL RenderToPicture(const CRect& rcDoc, CDrawObject* pObject, LPCSTR pszPath, LPCSTR pszExtension, int nDpi,
                       BOOL bClipboard, BOOL bMakeTempName, CString* pOutPath);
  // The objects' picture data: the object (or everything) in the bounds as an enhanced
  // metafile in memory (malloc'ed bytes).
  BOOL RenderToPicture(const CRect& rcBounds, int nResolution, CDrawObject* pOnly, LPCSTR pszType, BYTE** ppData,
                       DWORD* pSize) override;
  // The screenshot dialog, then the file dialog when a file was asked for, then the picture.
  void SaveAsPicture(const CRect& rcDoc, CDrawObject* pObject) override;
  // Command 51626: the selected geometry object, else the formula holding the caret, else the
  // first formula of the text selection, with a margin of 1 mm around it.
  void OnSaveAsPicture();
  // Command 51176: the hyperlink of the selected geometry object, or of the selected text (or
  // the link under the caret), through the hyperlink dialog; one undo step.
  void OnHyperlink();
  // The link's file joins the document's embedded link-target files (an entry of the same
  // size, extension and bytes is shared); its index, or -1 when the file cannot be read.
  int RegisterLinkTargetFile(tagHyperLink* pLink);
  // The link leaves its entry (a freed link never stays in the table).
  void DetachLinkTargetFile(tagHyperLink* pLink) override;
  // The link's embedded file in the temporary folder (written the first time only).
  BOOL WriteLinkTargetToTemp(tagHyperLink* pLink, CString& strPath);
  // Follows a link after asking the user; programs are refused.
  BOOL OpenLinkTarget(tagHyperLink* pLink) override;
  // Command 51017 and command 51104: the save file dialog, then ExportHtml or ExportRtf.
  BOOL OnSaveAsWebPage();
  BOOL OnSaveAsRtf();

  // ---- The formula pick ----

  // Lets a waiting table cell draw its cell-name overlay (end of DrawDocument).
  void DrawFormulaPick(Gdiplus::Graphics* pGraphics);

  // ---- The document and its components ----

  // The view state: owner window, back buffer, resolution, client rectangle, page gaps,
  // scroll offsets, zoom and animation (engine/pelmoraview.h).
  CPelmoraView& GetView();
  const CPelmoraView& GetView() const;
  // The page set-up: page size, margins, paper and the default slide switching
  // (engine/pelmorapagesetup.h). (GetPageSetup with a record copies it out.)
  CPelmoraPageSetup& GetPageSetup();
  const CPelmoraPageSetup& GetPageSetup() const;
  // The style tables (engine/pelmorastyles.h) and the undo history (engine/pelmoraundo.h).
  CPelmoraStyles& GetStyles();
  const CPelmoraStyles& GetStyles() const;
  CPelmoraUndo& GetUndo();
  const CPelmoraUndo& GetUndo() const;
  // The typing state (typing font, pending lead byte, selection anchor, protected range),
  // which answers the areas' editing services, and the selection (the selected, pending and
  // multi-selected objects, the rotate mode and the mouse button's drag state).
  CPelmoraTyping& GetTyping();
  const CPelmoraTyping& GetTyping() const;
  CPelmoraSelection& GetSelection();
  const CPelmoraSelection& GetSelection() const;
  // The caret and the current area (engine/pelmoracaret.h): GetCaret().GetCurArea() is the
  // area with the caret taken as it is (SetCurrentArea, the objects' service, takes any object
  // and stands for the body when it is no area).
  CPelmoraCaret& GetCaret();
  const CPelmoraCaret& GetCaret() const;
  // The table state and the tables' host (engine/pelmoratables.h); the document's file, the
  // temporary files and the embedded link-target files (engine/pelmorafiles.h).
  CPelmoraTables& GetTables();
  const CPelmoraTables& GetTables() const;
  CPelmoraFiles& GetFiles();
  const CPelmoraFiles& GetFiles() const;
  // What the line layout asks of the document (engine/pelmoralayouthost.h).
  CPelmoraLayoutHost& GetLayoutHost();
  const CPelmoraLayoutHost& GetLayoutHost() const;

 private:
  // ---- What the mouse asks of the engine (CEngineMouseServices; the others are public) ----

  BOOL BeginInsertObject(LONG nTypeId, BYTE nMode) override;
  CDrawObject* FinishPlacementEdit(CDrawObject* pObject, BOOL* pHandled) override;
  void RecordPlacementReplacement(CParaPaibanArea* pArea, const tagPlacementSnapshot& before,
                                  const std::vector<CGeometryObject*>& merged) override;

  // In construction order. A part keeps references to the parts it uses, made before or after
  // it, and uses them only once the engine stands (the view reads the selection only while
  // drawing); the tables' host, held by pointer, is made before the parts that refer to it.
  CPelmoraView m_view;
  CPelmoraPageSetup m_pageSetup;
  CPelmoraStyles m_Styles;
  CPelmoraUndo m_Undo;
  CPelmoraTyping m_typing;
  std::unique_ptr<CPelmoraTables> m_pTables;
  CPelmoraSelection m_selection;
  CPelmoraCaret m_caret;
  CArrayCopy m_arrayCopy;
  CPelmoraFiles m_files;
  CPelmoraLayoutHost m_layoutHost;
  // What the status bar and the format bar show, read from the body and the parts above.
  CPelmoraStatusBar m_statusBar;
  // The mouse input, on the body and the parts above.
  CPelmoraMouse m_mouse;
};
