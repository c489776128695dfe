#include "editor/pelmoraprogview.h"

#include <cstdlib>

#include "editor/enginefacade.h"
#include "editor/findinfiles.h"
#include "editor/pelmoraprogdoc.h"
#include "editor/slideshow.h"
#include "editor/toolbarlookup.h"
#include "platform/app/afxids.h"
#include "platform/controls/controls.h"
#include "platform/core/msgbox.h"
#include "resources/resource.h"
#include "uilib/preview/kitprintpreviewview.h"

BYTE g_bInPrintPreview = 0;

namespace {

// Command ids of the view's message map that the resource header does not name.
enum : UINT {
  ID_BOLD = 20130,
  ID_ITALIC = 20131,
  ID_UNDERLINE = 20133,
  ID_ALIGN_LEFT = 20134,  // .. 20137 justify
  ID_ALIGN_JUSTIFY = 20137,
  ID_ORDER_TOP = 20121,  // top, bottom, up one, down one
  ID_ORDER_DOWN = 20124,
  ID_TABLE_ROWS_ABOVE = 51142,
  ID_TABLE_ROWS_BELOW = 51143,
  ID_TABLE_COLUMN_LEFT = 51144,
  ID_TABLE_COLUMN_RIGHT = 51145,
  ID_TABLE_NOOP_FIRST = 51149,  // .. 51152, then 51155 and 51159 .. 51163
  ID_TABLE_NOOP_LAST = 51152,
  ID_TABLE_NOOP_SINGLE = 51155,
  ID_TABLE_NOOP2_FIRST = 51159,
  ID_TABLE_NOOP2_LAST = 51163,
  ID_DISTRIBUTE_HORZ = 51408,
  ID_DISTRIBUTE_VERT = 51409,
  ID_ALIGN_OBJECTS_FIRST = 51410,  // left, horizontal centre, right, top, vertical centre, bottom
  ID_ALIGN_OBJECTS_LAST = 51415,
  ID_ARRAY_RECT = 51421,
  ID_ARRAY_RECT_FRAME = 51422,
  ID_ARRAY_LINE = 51423,
  ID_ARRAY_CIRCLE = 51424,
  ID_MOVE_MODE = 51405,
  ID_HORZ_MOVE_MODE = 51406,
  ID_VERT_MOVE_MODE = 51407,
  ID_TRANSFORM_FIRST = 51637,  // flip horizontally, vertically, turn clockwise, anticlockwise, 180
  ID_TRANSFORM_LAST = 51641,
  ID_PALETTE_OBJECT_FIRST = 36000,
  ID_PALETTE_OBJECT_LAST = 36999,
  ID_SYMBOL_FIRST = 37000,
  ID_SYMBOL_LAST = 39999,
  ID_CONSTRUCTION_FIRST = 40000,
  ID_CONSTRUCTION_LAST = 49999,
  ID_RESOURCE_PALETTE_FIRST = 50100,
  ID_RESOURCE_PALETTE_LAST = 50199,
};

// Largest font size the engine takes, in twips.
constexpr int kMaxTwipSize = 0xFFFF;

CString ViewLoadText(UINT nID, LPCSTR lpszFallback) {
  CString str;
  if (!str.LoadString(nID)) str = lpszFallback;
  return str;
}

}  // namespace

IMPLEMENT_DYNCREATE(CPelmoraProgView, CView)

BEGIN_MESSAGE_MAP(CPelmoraProgView, CView)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_SIZE()
  ON_WM_HSCROLL()
  ON_WM_VSCROLL()
  ON_WM_MOUSEWHEEL()
  ON_WM_CHAR()
  ON_WM_KEYDOWN()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_RBUTTONDOWN()
  ON_WM_RBUTTONDBLCLK()
  ON_WM_MOUSEMOVE()
  ON_WM_SETCURSOR()
  ON_WM_CONTEXTMENU()
  ON_WM_TIMER()

  // Edit.
  ON_COMMAND(ID_EDIT_COPY, &CPelmoraProgView::OnCopy)
  ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, &CPelmoraProgView::OnUpdateCopy)
  ON_COMMAND(ID_EDIT_CUT, &CPelmoraProgView::OnCut)
  ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, &CPelmoraProgView::OnUpdateCut)
  ON_COMMAND(ID_DELETE, &CPelmoraProgView::OnDelete)
  ON_UPDATE_COMMAND_UI(ID_DELETE, &CPelmoraProgView::OnUpdateCut)
  ON_COMMAND(ID_EDIT_PASTE, &CPelmoraProgView::OnPaste)
  ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, &CPelmoraProgView::OnUpdateHasCommandEngine)
  ON_COMMAND(ID_EDIT_UNDO, &CPelmoraProgView::OnUndo)
  ON_UPDATE_COMMAND_UI(ID_EDIT_UNDO, &CPelmoraProgView::OnUpdateUndo)
  ON_COMMAND(ID_EDIT_REDO, &CPelmoraProgView::OnRedo)
  ON_UPDATE_COMMAND_UI(ID_EDIT_REDO, &CPelmoraProgView::OnUpdateRedo)
  ON_COMMAND(ID_EDIT_SELECT_ALL, &CPelmoraProgView::OnSelectAll)
  ON_COMMAND(ID_EDIT_FIND, &CPelmoraProgView::OnFind)
  ON_UPDATE_COMMAND_UI(ID_EDIT_FIND, &CPelmoraProgView::OnUpdateFind)
  ON_COMMAND(ID_EDIT_REPLACE, &CPelmoraProgView::OnReplace)
  ON_UPDATE_COMMAND_UI(ID_EDIT_REPLACE, &CPelmoraProgView::OnUpdateFind)
  ON_COMMAND(ID_FIND_NEXT, &CPelmoraProgView::OnFindNext)
  ON_UPDATE_COMMAND_UI(ID_FIND_NEXT, &CPelmoraProgView::OnUpdateFindNext)
  ON_COMMAND(ID_SCREENSHOT, &CPelmoraProgView::OnScreenshot)

  // Character and paragraph format.
  ON_COMMAND(ID_FONT_DIALOG, &CPelmoraProgView::OnFontDialog)
  ON_UPDATE_COMMAND_UI(ID_FONT_DIALOG, &CPelmoraProgView::OnUpdateFont)
  ON_COMMAND_RANGE(ID_BOLD, ID_ITALIC, &CPelmoraProgView::OnCharFormat)
  ON_UPDATE_COMMAND_UI_RANGE(ID_BOLD, ID_ITALIC, &CPelmoraProgView::OnUpdateCharFormat)
  ON_COMMAND_RANGE(ID_UNDERLINE, ID_UNDERLINE, &CPelmoraProgView::OnCharFormat)
  ON_UPDATE_COMMAND_UI_RANGE(ID_UNDERLINE, ID_UNDERLINE, &CPelmoraProgView::OnUpdateCharFormat)
  ON_COMMAND(ID_TEXT_COLOR, &CPelmoraProgView::OnTextColor)
  ON_COMMAND(ID_FONT_NAME_COMBO, &CPelmoraProgView::OnFontName)
  ON_CBN_SELENDOK(ID_FONT_NAME_COMBO, &CPelmoraProgView::OnFontName)
  ON_COMMAND(ID_FONT_SIZE_COMBO, &CPelmoraProgView::OnFontSize)
  ON_CBN_SELENDOK(ID_FONT_SIZE_COMBO, &CPelmoraProgView::OnFontSize)
  ON_UPDATE_COMMAND_UI(ID_FONT_SIZE_COMBO, &CPelmoraProgView::OnUpdateNothing)
  ON_COMMAND(ID_STYLE_COMBO, &CPelmoraProgView::OnStyleCombo)
  ON_CBN_SELENDOK(ID_STYLE_COMBO, &CPelmoraProgView::OnStyleCombo)
  ON_COMMAND(ID_PARAGRAPH_DIALOG, &CPelmoraProgView::OnParagraphDialog)
  ON_UPDATE_COMMAND_UI(ID_PARAGRAPH_DIALOG, &CPelmoraProgView::OnUpdateParagraph)
  ON_COMMAND_RANGE(ID_ALIGN_LEFT, ID_ALIGN_JUSTIFY, &CPelmoraProgView::OnAlignment)
  ON_UPDATE_COMMAND_UI_RANGE(ID_ALIGN_LEFT, ID_ALIGN_JUSTIFY, &CPelmoraProgView::OnUpdateAlignment)
  ON_COMMAND(ID_BULLETS_NUMBERING, &CPelmoraProgView::OnBulletsNumbering)
  ON_UPDATE_COMMAND_UI(ID_BULLETS_NUMBERING, &CPelmoraProgView::OnUpdateBulletsNumbering)
  ON_COMMAND(ID_HEADING_NUMBERING, &CPelmoraProgView::OnHeadingNumbering)
  ON_UPDATE_COMMAND_UI(ID_HEADING_NUMBERING, &CPelmoraProgView::OnUpdateNothing)
  ON_COMMAND(ID_TABLE_OF_CONTENTS, &CPelmoraProgView::OnTableOfContents)
  ON_UPDATE_COMMAND_UI(ID_TABLE_OF_CONTENTS, &CPelmoraProgView::OnUpdateTableOfContents)
  ON_COMMAND(ID_COLUMNS, &CPelmoraProgView::OnColumns)
  ON_UPDATE_COMMAND_UI(ID_COLUMNS, &CPelmoraProgView::OnUpdateColumns)
  ON_COMMAND(ID_INSERT_PAGE_NUMBER, &CPelmoraProgView::OnInsertPageNumber)
  ON_UPDATE_COMMAND_UI(ID_INSERT_PAGE_NUMBER, &CPelmoraProgView::OnUpdateInsertPageNumber)
  ON_COMMAND(ID_INSERT_PAGE_BREAK, &CPelmoraProgView::OnInsertPageBreak)
  ON_UPDATE_COMMAND_UI(ID_INSERT_PAGE_BREAK, &CPelmoraProgView::OnUpdateParagraph)
  ON_COMMAND(ID_MATH_MODE, &CPelmoraProgView::OnMathMode)
  ON_UPDATE_COMMAND_UI(ID_MATH_MODE, &CPelmoraProgView::OnUpdateMathMode)
  ON_UPDATE_COMMAND_UI(ID_INDICATOR_MATH, &CPelmoraProgView::OnUpdateMathIndicator)
  ON_COMMAND(ID_FILE_PAGE_SETUP, &CPelmoraProgView::OnPageSetup)
  ON_UPDATE_COMMAND_UI(ID_FILE_PAGE_SETUP, &CPelmoraProgView::OnUpdatePageSetup)

  // Tables.
  ON_COMMAND(ID_INSERT_TABLE, &CPelmoraProgView::OnInsertTable)
  ON_UPDATE_COMMAND_UI(ID_INSERT_TABLE, &CPelmoraProgView::OnUpdateInsertTable)
  ON_COMMAND_RANGE(ID_TABLE_ROWS_ABOVE, ID_TABLE_ROWS_BELOW, &CPelmoraProgView::OnInsertTableRows)
  ON_UPDATE_COMMAND_UI_RANGE(ID_TABLE_ROWS_ABOVE, ID_TABLE_ROWS_BELOW, &CPelmoraProgView::OnUpdateTableRows)
  ON_COMMAND_RANGE(ID_TABLE_COLUMN_LEFT, ID_TABLE_COLUMN_RIGHT, &CPelmoraProgView::OnInsertTableColumn)
  ON_UPDATE_COMMAND_UI_RANGE(ID_TABLE_COLUMN_LEFT, ID_TABLE_COLUMN_RIGHT, &CPelmoraProgView::OnUpdateTableCommand)
  ON_COMMAND(ID_DELETE_TABLE_ROWS, &CPelmoraProgView::OnDeleteTableRows)
  ON_UPDATE_COMMAND_UI(ID_DELETE_TABLE_ROWS, &CPelmoraProgView::OnUpdateTableRows)
  ON_COMMAND(ID_DELETE_TABLE_COLUMNS, &CPelmoraProgView::OnDeleteTableColumns)
  ON_UPDATE_COMMAND_UI(ID_DELETE_TABLE_COLUMNS, &CPelmoraProgView::OnUpdateTableCommand)
  ON_COMMAND(ID_MERGE_CELLS, &CPelmoraProgView::OnMergeCells)
  ON_UPDATE_COMMAND_UI(ID_MERGE_CELLS, &CPelmoraProgView::OnUpdateMergeCells)
  ON_COMMAND(ID_SPLIT_CELLS, &CPelmoraProgView::OnSplitCells)
  ON_UPDATE_COMMAND_UI(ID_SPLIT_CELLS, &CPelmoraProgView::OnUpdateSplitCells)
  ON_COMMAND(ID_BIAS_HEAD, &CPelmoraProgView::OnBiasHead)
  ON_UPDATE_COMMAND_UI(ID_BIAS_HEAD, &CPelmoraProgView::OnUpdateBiasHead)
  ON_COMMAND(ID_TABLE_PROPERTIES, &CPelmoraProgView::OnTableProperties)
  ON_UPDATE_COMMAND_UI(ID_TABLE_PROPERTIES, &CPelmoraProgView::OnUpdateTableCommand)
  ON_COMMAND(ID_CELL_FORMULA, &CPelmoraProgView::OnCellFormula)
  ON_UPDATE_COMMAND_UI(ID_CELL_FORMULA, &CPelmoraProgView::OnUpdateCellFormula)
  ON_COMMAND(ID_DROP_TABLE_SELECTION, &CPelmoraProgView::OnDropTableSelection)
  ON_UPDATE_COMMAND_UI(ID_DROP_TABLE_SELECTION, &CPelmoraProgView::OnUpdateTableCommand)
  ON_COMMAND_RANGE(ID_TABLE_NOOP_FIRST, ID_TABLE_NOOP_LAST, &CPelmoraProgView::OnTableNoOp)
  ON_UPDATE_COMMAND_UI_RANGE(ID_TABLE_NOOP_FIRST, ID_TABLE_NOOP_LAST, &CPelmoraProgView::OnUpdateTableCommand)
  ON_COMMAND_RANGE(ID_TABLE_NOOP_SINGLE, ID_TABLE_NOOP_SINGLE, &CPelmoraProgView::OnTableNoOp)
  ON_UPDATE_COMMAND_UI_RANGE(ID_TABLE_NOOP_SINGLE, ID_TABLE_NOOP_SINGLE, &CPelmoraProgView::OnUpdateTableCommand)
  ON_COMMAND_RANGE(ID_TABLE_NOOP2_FIRST, ID_TABLE_NOOP2_LAST, &CPelmoraProgView::OnTableNoOp)
  ON_UPDATE_COMMAND_UI_RANGE(ID_TABLE_NOOP2_FIRST, ID_TABLE_NOOP2_LAST, &CPelmoraProgView::OnUpdateTableCommand)

  // Drawing objects.
  ON_COMMAND(ID_OBJECT_PROPERTIES, &CPelmoraProgView::OnObjectProperties)
  ON_UPDATE_COMMAND_UI(ID_OBJECT_PROPERTIES, &CPelmoraProgView::OnUpdateObjectProperties)
  ON_COMMAND(ID_TEXT_WRAP, &CPelmoraProgView::OnTextWrap)
  ON_UPDATE_COMMAND_UI(ID_TEXT_WRAP, &CPelmoraProgView::OnUpdateTextWrap)
  ON_COMMAND(ID_IN_FRONT_OF_TEXT, &CPelmoraProgView::OnInFrontOfText)
  ON_UPDATE_COMMAND_UI(ID_IN_FRONT_OF_TEXT, &CPelmoraProgView::OnUpdateInFrontOfText)
  ON_COMMAND(ID_BEHIND_TEXT, &CPelmoraProgView::OnBehindText)
  ON_UPDATE_COMMAND_UI(ID_BEHIND_TEXT, &CPelmoraProgView::OnUpdateBehindText)
  ON_COMMAND_RANGE(ID_ORDER_TOP, ID_ORDER_DOWN, &CPelmoraProgView::OnObjectOrder)
  ON_UPDATE_COMMAND_UI_RANGE(ID_ORDER_TOP, ID_ORDER_DOWN, &CPelmoraProgView::OnUpdateObjectOrder)
  ON_COMMAND(ID_ROTATE, &CPelmoraProgView::OnRotate)
  ON_UPDATE_COMMAND_UI(ID_ROTATE, &CPelmoraProgView::OnUpdateRotate)
  ON_COMMAND(ID_GROUP, &CPelmoraProgView::OnGroup)
  ON_UPDATE_COMMAND_UI(ID_GROUP, &CPelmoraProgView::OnUpdateGroup)
  ON_COMMAND(ID_UNGROUP, &CPelmoraProgView::OnUngroup)
  ON_UPDATE_COMMAND_UI(ID_UNGROUP, &CPelmoraProgView::OnUpdateUngroup)
  ON_COMMAND(ID_DISTRIBUTE_HORZ, &CPelmoraProgView::OnDistributeHorizontally)
  ON_UPDATE_COMMAND_UI(ID_DISTRIBUTE_HORZ, &CPelmoraProgView::OnUpdateDistribute)
  ON_COMMAND(ID_DISTRIBUTE_VERT, &CPelmoraProgView::OnDistributeVertically)
  ON_UPDATE_COMMAND_UI(ID_DISTRIBUTE_VERT, &CPelmoraProgView::OnUpdateDistribute)
  ON_COMMAND_RANGE(ID_ALIGN_OBJECTS_FIRST, ID_ALIGN_OBJECTS_LAST, &CPelmoraProgView::OnAlignObjects)
  ON_UPDATE_COMMAND_UI_RANGE(ID_ALIGN_OBJECTS_FIRST, ID_ALIGN_OBJECTS_LAST, &CPelmoraProgView::OnUpdateGroup)
  ON_COMMAND(ID_ARRAY_RECT, &CPelmoraProgView::OnArrayCopyRect)
  ON_UPDATE_COMMAND_UI(ID_ARRAY_RECT, &CPelmoraProgView::OnUpdateArrayCopy)
  ON_COMMAND(ID_ARRAY_LINE, &CPelmoraProgView::OnArrayCopyLine)
  ON_UPDATE_COMMAND_UI(ID_ARRAY_LINE, &CPelmoraProgView::OnUpdateArrayCopy)
  ON_COMMAND(ID_ARRAY_RECT_FRAME, &CPelmoraProgView::OnArrayCopyRectFrame)
  ON_UPDATE_COMMAND_UI(ID_ARRAY_RECT_FRAME, &CPelmoraProgView::OnUpdateArrayCopy)
  ON_COMMAND(ID_ARRAY_CIRCLE, &CPelmoraProgView::OnArrayCopyCircle)
  ON_UPDATE_COMMAND_UI(ID_ARRAY_CIRCLE, &CPelmoraProgView::OnUpdateArrayCopy)
  ON_COMMAND(ID_ARRAY_COPY_ON_LINE, &CPelmoraProgView::OnArrayCopyOnLine)
  ON_UPDATE_COMMAND_UI(ID_ARRAY_COPY_ON_LINE, &CPelmoraProgView::OnUpdateArrayCopyOnLine)
  ON_COMMAND(ID_CONNECT_KEY_POINTS, &CPelmoraProgView::OnConnectKeyPoints)
  ON_UPDATE_COMMAND_UI(ID_CONNECT_KEY_POINTS, &CPelmoraProgView::OnUpdateConnectKeyPoints)
  ON_COMMAND(ID_SAVE_OBJECT_GROUP, &CPelmoraProgView::OnSaveObjectGroup)
  ON_UPDATE_COMMAND_UI(ID_SAVE_OBJECT_GROUP, &CPelmoraProgView::OnUpdateSaveObjectGroup)
  ON_COMMAND(ID_INSERT_OBJECT_GROUP_FILE, &CPelmoraProgView::OnInsertObjectGroupFile)
  ON_UPDATE_COMMAND_UI(ID_INSERT_OBJECT_GROUP_FILE, &CPelmoraProgView::OnUpdateInsertObjectGroupFile)
  ON_COMMAND(ID_INSERT_RESOURCE, &CPelmoraProgView::OnInsertClassifiedResource)
  ON_UPDATE_COMMAND_UI(ID_INSERT_RESOURCE, &CPelmoraProgView::OnUpdateInsertResource)
  ON_COMMAND_RANGE(ID_RESOURCE_PALETTE_FIRST, ID_RESOURCE_PALETTE_LAST, &CPelmoraProgView::OnInsertResource)
  ON_UPDATE_COMMAND_UI_RANGE(ID_RESOURCE_PALETTE_FIRST, ID_RESOURCE_PALETTE_LAST,
                             &CPelmoraProgView::OnUpdateInsertResource)
  ON_COMMAND(ID_SAVE_AS_PICTURE, &CPelmoraProgView::OnSaveAsPicture)
  ON_UPDATE_COMMAND_UI(ID_SAVE_AS_PICTURE, &CPelmoraProgView::OnUpdateSaveAsPicture)
  ON_COMMAND_RANGE(ID_TRANSFORM_FIRST, ID_TRANSFORM_LAST, &CPelmoraProgView::OnTransformPicture)
  ON_UPDATE_COMMAND_UI_RANGE(ID_TRANSFORM_FIRST, ID_TRANSFORM_LAST, &CPelmoraProgView::OnUpdateTransformPicture)
  ON_COMMAND(ID_HYPERLINK, &CPelmoraProgView::OnHyperlink)
  ON_UPDATE_COMMAND_UI(ID_HYPERLINK, &CPelmoraProgView::OnUpdateHyperlink)
  ON_COMMAND(ID_ELECTRON_TRANSFER_ARROW, &CPelmoraProgView::OnElectronTransferArrow)
  ON_UPDATE_COMMAND_UI(ID_ELECTRON_TRANSFER_ARROW, &CPelmoraProgView::OnUpdateElectronTransferArrow)
  ON_COMMAND(ID_DRAWING_OPTIONS, &CPelmoraProgView::OnDrawingOptions)
  ON_COMMAND_RANGE(ID_PALETTE_OBJECT_FIRST, ID_PALETTE_OBJECT_LAST, &CPelmoraProgView::OnInsertPaletteObject)
  ON_COMMAND_RANGE(ID_SYMBOL_FIRST, ID_SYMBOL_LAST, &CPelmoraProgView::OnInsertSymbol)
  ON_COMMAND_RANGE(ID_CONSTRUCTION_FIRST, ID_CONSTRUCTION_LAST, &CPelmoraProgView::OnConstruction)
  ON_UPDATE_COMMAND_UI_RANGE(ID_CONSTRUCTION_FIRST, ID_CONSTRUCTION_LAST, &CPelmoraProgView::OnUpdateConstruction)

  // Mouse modes and options.
  ON_COMMAND(ID_RUBBER_BAND_SELECT, &CPelmoraProgView::OnRubberBandSelect)
  ON_COMMAND(ID_ADD_TO_SELECTION, &CPelmoraProgView::OnAddToSelection)
  ON_UPDATE_COMMAND_UI(ID_ADD_TO_SELECTION, &CPelmoraProgView::OnUpdateAddToSelection)
  ON_COMMAND(ID_REMOVE_FROM_SELECTION, &CPelmoraProgView::OnRemoveFromSelection)
  ON_UPDATE_COMMAND_UI(ID_REMOVE_FROM_SELECTION, &CPelmoraProgView::OnUpdateRemoveFromSelection)
  ON_COMMAND(ID_SELECT_NEXT_OBJECT, &CPelmoraProgView::OnSelectNextObject)
  ON_UPDATE_COMMAND_UI(ID_SELECT_NEXT_OBJECT, &CPelmoraProgView::OnUpdateSelectNextObject)
  ON_COMMAND(ID_PICK_POINT_MODE, &CPelmoraProgView::OnPickPointMode)
  ON_UPDATE_COMMAND_UI(ID_PICK_POINT_MODE, &CPelmoraProgView::OnUpdatePickPointMode)
  ON_COMMAND(ID_MOVE_MODE, &CPelmoraProgView::OnMoveMode)
  ON_UPDATE_COMMAND_UI(ID_MOVE_MODE, &CPelmoraProgView::OnUpdateMoveMode)
  ON_COMMAND(ID_HORZ_MOVE_MODE, &CPelmoraProgView::OnHorzMoveMode)
  ON_UPDATE_COMMAND_UI(ID_HORZ_MOVE_MODE, &CPelmoraProgView::OnUpdateHorzMoveMode)
  ON_COMMAND(ID_VERT_MOVE_MODE, &CPelmoraProgView::OnVertMoveMode)
  ON_UPDATE_COMMAND_UI(ID_VERT_MOVE_MODE, &CPelmoraProgView::OnUpdateVertMoveMode)
  ON_COMMAND(ID_KEY_POINT_JOIN, &CPelmoraProgView::OnKeyPointJoin)
  ON_UPDATE_COMMAND_UI(ID_KEY_POINT_JOIN, &CPelmoraProgView::OnUpdateKeyPointJoin)
  ON_COMMAND(ID_HOT_JOIN, &CPelmoraProgView::OnHotJoin)
  ON_UPDATE_COMMAND_UI(ID_HOT_JOIN, &CPelmoraProgView::OnUpdateHotJoin)
  ON_COMMAND(ID_CONTINUOUS_DRAW, &CPelmoraProgView::OnContinuousDraw)
  ON_UPDATE_COMMAND_UI(ID_CONTINUOUS_DRAW, &CPelmoraProgView::OnUpdateContinuousDraw)
  ON_COMMAND(ID_CTRL_OBJECT_PICK, &CPelmoraProgView::OnCtrlObjectPick)
  ON_UPDATE_COMMAND_UI(ID_CTRL_OBJECT_PICK, &CPelmoraProgView::OnUpdateCtrlObjectPick)

  // View, Chinese, slide show and files.
  ON_COMMAND(ID_PARAGRAPH_MARKS, &CPelmoraProgView::OnParagraphMarks)
  ON_UPDATE_COMMAND_UI(ID_PARAGRAPH_MARKS, &CPelmoraProgView::OnUpdateParagraphMarks)
  ON_COMMAND(ID_HORZ_RULER, &CPelmoraProgView::OnHorzRuler)
  ON_UPDATE_COMMAND_UI(ID_HORZ_RULER, &CPelmoraProgView::OnUpdateHorzRuler)
  ON_COMMAND(ID_VERT_RULER, &CPelmoraProgView::OnVertRuler)
  ON_UPDATE_COMMAND_UI(ID_VERT_RULER, &CPelmoraProgView::OnUpdateVertRuler)
  ON_COMMAND(ID_ZOOM_DIALOG, &CPelmoraProgView::OnZoomDialog)
  ON_COMMAND(ID_ZOOM_COMBO, &CPelmoraProgView::OnZoomCombo)
  ON_CBN_SELENDOK(ID_ZOOM_COMBO, &CPelmoraProgView::OnZoomCombo)
  ON_COMMAND(ID_AUTO_PINYIN, &CPelmoraProgView::OnAutoPinyin)
  ON_UPDATE_COMMAND_UI(ID_AUTO_PINYIN, &CPelmoraProgView::OnUpdatePinyin)
  ON_COMMAND(ID_HANZI_TO_PINYIN, &CPelmoraProgView::OnHanziToPinyin)
  ON_UPDATE_COMMAND_UI(ID_HANZI_TO_PINYIN, &CPelmoraProgView::OnUpdatePinyin)
  ON_COMMAND(ID_STROKE_ORDER_DIALOG, &CPelmoraProgView::OnStrokeOrderDialog)
  ON_UPDATE_COMMAND_UI(ID_STROKE_ORDER_DIALOG, &CPelmoraProgView::OnUpdateStrokeOrderDialog)
  ON_COMMAND(ID_SLIDE_TRANSITION, &CPelmoraProgView::OnSlideTransition)
  ON_UPDATE_COMMAND_UI(ID_SLIDE_TRANSITION, &CPelmoraProgView::OnUpdateSlideTransition)
  ON_COMMAND(ID_SAVE_AS_WEB_PAGE, &CPelmoraProgView::OnSaveAsWebPage)
  ON_UPDATE_COMMAND_UI(ID_SAVE_AS_WEB_PAGE, &CPelmoraProgView::OnUpdateSaveAsWebPage)
  ON_COMMAND(ID_SAVE_AS_RTF, &CPelmoraProgView::OnSaveAsRtf)
  ON_UPDATE_COMMAND_UI(ID_SAVE_AS_RTF, &CPelmoraProgView::OnUpdateSaveAsRtf)
  ON_COMMAND(ID_BEGIN_INSERT_OBJECT, &CPelmoraProgView::OnBeginInsertObject)
  ON_COMMAND(ID_GO_TO, &CPelmoraProgView::OnGoTo)
  ON_COMMAND(ID_FILE_PRINT, &CPelmoraProgView::OnPrintCommand)
  ON_UPDATE_COMMAND_UI(ID_FILE_PRINT, &CPelmoraProgView::OnUpdatePrint)
  ON_COMMAND(ID_FILE_PRINT_DIRECT, &CPelmoraProgView::OnPrintCommand)
  ON_UPDATE_COMMAND_UI(ID_FILE_PRINT_DIRECT, &CPelmoraProgView::OnUpdatePrint)
  ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CPelmoraProgView::OnPrintPreview)
  ON_UPDATE_COMMAND_UI(ID_FILE_PRINT_PREVIEW, &CPelmoraProgView::OnUpdatePrint)
  ON_COMMAND(ID_FIND_IN_FILES, &CPelmoraProgView::OnFindInFiles)
  ON_COMMAND(ID_SLIDE_SHOW, &CPelmoraProgView::OnSlideShow)
  ON_COMMAND(ID_FORMULA_TOO_LONG, &CPelmoraProgView::OnFormulaTooLong)
  ON_UPDATE_COMMAND_UI(ID_INDICATOR_PAGE, &CPelmoraProgView::OnUpdateHasCommandEngine)
  ON_UPDATE_COMMAND_UI(ID_INDICATOR_POSITION, &CPelmoraProgView::OnUpdateHasCommandEngine)
  ON_UPDATE_COMMAND_UI(ID_INDICATOR_SIZE, &CPelmoraProgView::OnUpdateHasCommandEngine)
  ON_UPDATE_COMMAND_UI(ID_INDICATOR_MEASURE, &CPelmoraProgView::OnUpdateHasCommandEngine)
END_MESSAGE_MAP()

CPelmoraProgView::CPelmoraProgView() = default;

CPelmoraProgView::~CPelmoraProgView() = default;

CPelmoraProgDoc* CPelmoraProgView::GetDocument() const { return DYNAMIC_DOWNCAST(CPelmoraProgDoc, m_pDocument); }

CPelmora* CPelmoraProgView::GetEngine() const {
  CPelmoraProgDoc* pDoc = GetDocument();
  return pDoc != nullptr ? pDoc->m_pEngine : nullptr;
}

CPelmora* CPelmoraProgView::GetCommandEngine() const {
  CPelmora* pEngine = GetEngine();
  return PelmoraIsWaitingForPick(pEngine) ? nullptr : pEngine;
}

// ---- Overrides ----

void CPelmoraProgView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) {
  if (bActivate) PelmoraUpdateCaret(GetEngine());
  CView::OnActivateView(bActivate, pActivateView, pDeactiveView);
}

void CPelmoraProgView::OnDraw(CDC* pDC) { PelmoraDraw(GetEngine(), pDC, nullptr); }

BOOL CPelmoraProgView::OnPreparePrinting(CPrintInfo* pInfo) {
  CPelmora* pEngine = GetEngine();
  if (pEngine == nullptr) return FALSE;
  PelmoraSetPrintPages(pEngine, pInfo);
  if (!DoPreparePrinting(pInfo)) return FALSE;
  return PelmoraPreparePrinting(pEngine, pInfo);
}

void CPelmoraProgView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) { PelmoraBeginPrinting(GetEngine(), pDC, pInfo); }

void CPelmoraProgView::OnPrint(CDC* pDC, CPrintInfo* pInfo) { PelmoraDraw(GetEngine(), pDC, pInfo); }

void CPelmoraProgView::OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) { PelmoraEndPrinting(GetEngine(), pDC, pInfo); }

// ---- Window messages ----

void CPelmoraProgView::OnPaint() {
  if (CPelmora* pEngine = GetEngine()) {
    PelmoraPaint(pEngine);
  } else {
    // Nothing to show yet; the update region is validated all the same.
    CPaintDC dc(this);
  }
}

BOOL CPelmoraProgView::OnEraseBkgnd(CDC*) { return FALSE; }

void CPelmoraProgView::OnSize(UINT nType, int cx, int cy) {
  CView::OnSize(nType, cx, cy);
  CPelmora* pEngine = GetEngine();
  if (PelmoraGetBufferDC(pEngine) == nullptr) return;
  CRect rc;
  GetClientRect(&rc);
  PelmoraSetClientRect(pEngine, rc.left, rc.top, rc.right, rc.bottom);
  PelmoraRecalcLayout(pEngine);
  PelmoraUpdateCaret(pEngine);
  InvalidateRect(nullptr, FALSE);
  UpdateWindow();
}

void CPelmoraProgView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  PelmoraHScroll(GetEngine(), nSBCode, nPos);
  CView::OnHScroll(nSBCode, nPos, pScrollBar);
}

void CPelmoraProgView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  PelmoraVScroll(GetEngine(), nSBCode, nPos);
  CView::OnVScroll(nSBCode, nPos, pScrollBar);
}

BOOL CPelmoraProgView::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) {
  PelmoraMouseWheel(GetEngine(), nFlags, zDelta, pt.x, pt.y);
  return (BOOL)Default();
}

void CPelmoraProgView::OnChar(UINT nChar, UINT, UINT) {
  PelmoraChar(GetEngine(), nChar);
  Default();
}

void CPelmoraProgView::OnKeyDown(UINT nChar, UINT, UINT) {
  PelmoraKeyDown(GetEngine(), nChar);
  Default();
}

// A press into the document gives it the keyboard wherever the focus was: a toolbar keeps the
// focus after Escape closed one of its menus or palettes, and the keys typed after the click
// belong to the document.
void CPelmoraProgView::TakeFocusOnPress() {
  if (::GetFocus() != m_hWnd) SetFocus();
}

void CPelmoraProgView::OnLButtonDown(UINT nFlags, CPoint point) {
  TakeFocusOnPress();
  PelmoraLButtonDown(GetEngine(), nFlags, point.x, point.y);
  Default();
}

void CPelmoraProgView::OnLButtonUp(UINT nFlags, CPoint point) {
  PelmoraLButtonUp(GetEngine(), nFlags, point.x, point.y);
  Default();
}

void CPelmoraProgView::OnLButtonDblClk(UINT nFlags, CPoint point) {
  PelmoraLButtonDblClk(GetEngine(), nFlags, point.x, point.y);
  // The workspace's double-click binding of this view (view 111) runs here once the
  // workspace is part of the program.
}

void CPelmoraProgView::OnRButtonDown(UINT nFlags, CPoint point) {
  TakeFocusOnPress();
  PelmoraRButtonDown(GetEngine(), nFlags, point.x, point.y);
  Default();
}

void CPelmoraProgView::OnRButtonDblClk(UINT nFlags, CPoint point) {
  PelmoraRButtonDblClk(GetEngine(), nFlags, point.x, point.y);
  Default();
}

void CPelmoraProgView::OnMouseMove(UINT nFlags, CPoint point) {
  PelmoraMouseMove(GetEngine(), nFlags, point.x, point.y);
  Default();
}

BOOL CPelmoraProgView::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  if (PelmoraSetCursor(GetEngine(), pWnd, nHitTest, message)) return TRUE;
  return CView::OnSetCursor(pWnd, nHitTest, message);
}

void CPelmoraProgView::OnContextMenu(CWnd* pWnd, CPoint pos) {
  PelmoraContextMenu(GetCommandEngine(), pWnd, pos.x, pos.y);
}

void CPelmoraProgView::OnTimer(UINT_PTR nIDEvent) {
  PelmoraTimer(GetCommandEngine(), (UINT)nIDEvent);
  Default();
}

// ---- Commands the view handles itself ----

void CPelmoraProgView::OnFontName() {
  CPelmora* pEngine = GetCommandEngine();
  CEditorToolbarLookup* pLookup = GetEditorToolbarLookup();
  if (pEngine == nullptr || pLookup == nullptr) return;
  CString strFace;
  BYTE nCharSet = 0;
  BYTE nPitchAndFamily = 0;
  if (!pLookup->GetSelectedFont(ID_FONT_NAME_COMBO, strFace, nCharSet, nPitchAndFamily)) return;
  PelmoraApplyCharFormat(pEngine, 0, strFace, 0, 0, nCharSet, nPitchAndFamily);
}

void CPelmoraProgView::OnFontSize() {
  CPelmora* pEngine = GetCommandEngine();
  CEditorToolbarLookup* pLookup = GetEditorToolbarLookup();
  int nTwips = -1;
  if (pEngine == nullptr || pLookup == nullptr || !pLookup->GetComboTwipSize(ID_FONT_SIZE_COMBO, nTwips)) return;
  if (nTwips == -1) return;  // an empty box
  if (nTwips <= 0 || nTwips > kMaxTwipSize) {
    // Not a size the engine can take: the user is told and the box shows the caret's size.
    AfxMessageBox(ViewLoadText(IDS_FONT_SIZE_INVALID, "字号无效，请输入大于0且不超过3276磅的字号。"),
                  MB_OK | MB_ICONINFORMATION);
    PelmoraUpdateCaret(pEngine);
    return;
  }
  PelmoraApplyCharFormat(pEngine, 1, nullptr, nTwips, 0, 0, 0);
}

void CPelmoraProgView::OnTextColor() {
  CPelmora* pEngine = GetCommandEngine();
  if (pEngine == nullptr) return;
  CEditorToolbarLookup* pLookup = GetEditorToolbarLookup();
  const COLORREF cr = pLookup != nullptr ? pLookup->GetColorByCmdID(ID_TEXT_COLOR) : (COLORREF)-1;
  // Automatic (or nothing chosen yet) is black text; an opaque white would be invisible.
  DWORD argb = 0xFF000000;
  if (cr != (COLORREF)-1) argb |= ((DWORD)GetRValue(cr) << 16) | ((DWORD)GetGValue(cr) << 8) | GetBValue(cr);
  PelmoraApplyCharFormat(pEngine, 2, nullptr, 0, argb, 0, 0);
}

void CPelmoraProgView::OnZoomCombo() {
  CPelmora* pEngine = GetCommandEngine();
  CEditorToolbarLookup* pLookup = GetEditorToolbarLookup();
  if (pEngine == nullptr || pLookup == nullptr) return;
  CString strText;
  if (!pLookup->GetComboText(ID_ZOOM_COMBO, strText)) return;
  SetFocus();
  int nValue;
  if (strText == ViewLoadText(IDS_ZOOM_WHOLE_PAGE, "整页")) {
    nValue = 5;
  } else if (strText == ViewLoadText(IDS_ZOOM_PAGE_WIDTH, "页面宽度")) {
    nValue = 4;
  } else if (strText == ViewLoadText(IDS_ZOOM_TEXT_WIDTH, "文字宽度")) {
    nValue = 6;
  } else {
    // The leading digits; anything after them ("%") ends the number.
    long n = 0;
    for (LPCSTR p = strText; *p >= '0' && *p <= '9' && n < 100000; ++p) n = n * 10 + (*p - '0');
    nValue = n <= 10 ? 10 : (n >= 1200 ? 1200 : (int)n);
  }
  PelmoraSetZoom(pEngine, nValue);
}

void CPelmoraProgView::OnPrintCommand() {
  if (GetCommandEngine() != nullptr) CView::OnFilePrint();
}

void CPelmoraProgView::OnPrintPreview() {
  if (GetCommandEngine() == nullptr) return;
  // The UI library's preview: its own toolbar above the pages, the page numbers in the
  // status bar.
  g_bInPrintPreview = 1;
  ShowPrintPreview(this);
  g_bInPrintPreview = 0;
}

// Find in files does not depend on the open document: no engine, no busy check.
void CPelmoraProgView::OnFindInFiles() { FindInFiles(); }

void CPelmoraProgView::OnSlideShow() { StartSlideShow(GetCommandEngine()); }

void CPelmoraProgView::OnFormulaTooLong() {
  CPelmora* pEngine = GetCommandEngine();
  if (pEngine == nullptr) return;
  PelmoraUndo(pEngine);
  MessageBox("公式超长", "警告", MB_ICONINFORMATION);
}

void CPelmoraProgView::OnUpdateHasCommandEngine(CCmdUI* pCmdUI) { pCmdUI->Enable(GetCommandEngine() != nullptr); }

void CPelmoraProgView::OnUpdateNothing(CCmdUI*) {}

// ---- Commands passed to the engine facade ----

void CPelmoraProgView::OnCopy() { PelmoraCopy(GetCommandEngine()); }
void CPelmoraProgView::OnCut() { PelmoraCut(GetCommandEngine()); }
void CPelmoraProgView::OnDelete() { PelmoraDelete(GetCommandEngine()); }
void CPelmoraProgView::OnPaste() { PelmoraPaste(GetCommandEngine()); }
void CPelmoraProgView::OnUndo() { PelmoraUndo(GetCommandEngine()); }
void CPelmoraProgView::OnRedo() { PelmoraRedo(GetCommandEngine()); }
void CPelmoraProgView::OnSelectAll() { PelmoraSelectAll(GetCommandEngine()); }
void CPelmoraProgView::OnFind() { PelmoraFind(GetCommandEngine()); }
void CPelmoraProgView::OnReplace() { PelmoraReplace(GetCommandEngine()); }
void CPelmoraProgView::OnFindNext() { PelmoraFindNext(GetCommandEngine()); }
void CPelmoraProgView::OnScreenshot() { PelmoraScreenshot(GetCommandEngine()); }
void CPelmoraProgView::OnFontDialog() { PelmoraFontDialog(GetCommandEngine()); }

void CPelmoraProgView::OnCharFormat(UINT nID) {
  const int nKind = nID == ID_BOLD ? 3 : (nID == ID_ITALIC ? 4 : 5);
  PelmoraApplyCharFormat(GetCommandEngine(), nKind, nullptr, 0, 0xFF000000, 0, 0);
}

void CPelmoraProgView::OnStyleCombo() { PelmoraApplyStyleCombo(GetCommandEngine()); }
void CPelmoraProgView::OnParagraphDialog() { PelmoraParagraphDialog(GetCommandEngine()); }

void CPelmoraProgView::OnAlignment(UINT nID) {
  PelmoraSetParagraphAlignment(GetCommandEngine(), (int)(nID - ID_ALIGN_LEFT));
}

void CPelmoraProgView::OnBulletsNumbering() { PelmoraBulletsNumbering(GetCommandEngine()); }
void CPelmoraProgView::OnHeadingNumbering() { PelmoraHeadingNumbering(GetCommandEngine()); }
void CPelmoraProgView::OnTableOfContents() { PelmoraTableOfContents(GetCommandEngine()); }
void CPelmoraProgView::OnColumns() { PelmoraColumns(GetCommandEngine()); }
void CPelmoraProgView::OnInsertPageNumber() { PelmoraInsertPageNumber(GetCommandEngine()); }
void CPelmoraProgView::OnInsertPageBreak() { PelmoraInsertPageBreak(GetCommandEngine()); }
void CPelmoraProgView::OnMathMode() { PelmoraMathMode(GetCommandEngine()); }
// Page setup works while the engine waits for a pick.
void CPelmoraProgView::OnPageSetup() { PelmoraPageSetup(GetEngine()); }
void CPelmoraProgView::OnInsertTable() { PelmoraInsertTable(GetCommandEngine()); }

void CPelmoraProgView::OnInsertTableRows(UINT nID) {
  PelmoraInsertTableRows(GetCommandEngine(), nID == ID_TABLE_ROWS_ABOVE);
}

void CPelmoraProgView::OnInsertTableColumn(UINT nID) {
  PelmoraInsertTableColumn(GetCommandEngine(), nID == ID_TABLE_COLUMN_LEFT);
}

void CPelmoraProgView::OnDeleteTableRows() { PelmoraDeleteTableRows(GetCommandEngine()); }
void CPelmoraProgView::OnDeleteTableColumns() { PelmoraDeleteTableColumns(GetCommandEngine()); }
void CPelmoraProgView::OnMergeCells() { PelmoraMergeCells(GetCommandEngine()); }
void CPelmoraProgView::OnSplitCells() { PelmoraSplitCells(GetCommandEngine()); }
void CPelmoraProgView::OnBiasHead() { PelmoraBiasHead(GetCommandEngine()); }
void CPelmoraProgView::OnTableProperties() { PelmoraTableProperties(GetCommandEngine()); }
void CPelmoraProgView::OnCellFormula() { PelmoraCellFormula(GetCommandEngine()); }
void CPelmoraProgView::OnDropTableSelection() { PelmoraDropTableSelection(GetCommandEngine()); }
void CPelmoraProgView::OnTableNoOp(UINT) { PelmoraTableNoOp(GetCommandEngine()); }
void CPelmoraProgView::OnObjectProperties() { PelmoraObjectProperties(GetCommandEngine()); }
void CPelmoraProgView::OnTextWrap() { PelmoraTextWrap(GetCommandEngine()); }
void CPelmoraProgView::OnInFrontOfText() { PelmoraInFrontOfText(GetCommandEngine()); }
void CPelmoraProgView::OnBehindText() { PelmoraBehindText(GetCommandEngine()); }
void CPelmoraProgView::OnObjectOrder(UINT nID) { PelmoraObjectOrder(GetCommandEngine(), (int)(nID - ID_ORDER_TOP + 1)); }
void CPelmoraProgView::OnRotate() { PelmoraRotate(GetCommandEngine()); }
void CPelmoraProgView::OnGroup() { PelmoraGroup(GetCommandEngine()); }
void CPelmoraProgView::OnUngroup() { PelmoraUngroup(GetCommandEngine()); }
void CPelmoraProgView::OnDistributeHorizontally() { PelmoraDistributeHorizontally(GetCommandEngine()); }
void CPelmoraProgView::OnDistributeVertically() { PelmoraDistributeVertically(GetCommandEngine()); }

void CPelmoraProgView::OnAlignObjects(UINT nID) {
  static void (*const s_align[])(CPelmora*) = {PelmoraAlignLeft,  PelmoraAlignHorzCenter, PelmoraAlignRight,
                                               PelmoraAlignTop,   PelmoraAlignVertCenter, PelmoraAlignBottom};
  s_align[nID - ID_ALIGN_OBJECTS_FIRST](GetCommandEngine());
}

void CPelmoraProgView::OnArrayCopyRect() { PelmoraArrayCopyRect(GetCommandEngine()); }
void CPelmoraProgView::OnArrayCopyLine() { PelmoraArrayCopyLine(GetCommandEngine()); }
void CPelmoraProgView::OnArrayCopyRectFrame() { PelmoraArrayCopyRectFrame(GetCommandEngine()); }
void CPelmoraProgView::OnArrayCopyCircle() { PelmoraArrayCopyCircle(GetCommandEngine()); }
void CPelmoraProgView::OnArrayCopyOnLine() { PelmoraArrayCopyOnLine(GetCommandEngine()); }
void CPelmoraProgView::OnConnectKeyPoints() { PelmoraConnectKeyPoints(GetCommandEngine()); }
void CPelmoraProgView::OnSaveObjectGroup() { PelmoraSaveObjectGroup(GetCommandEngine()); }
void CPelmoraProgView::OnInsertObjectGroupFile() { PelmoraInsertObjectGroupFile(GetCommandEngine()); }
void CPelmoraProgView::OnInsertClassifiedResource() { PelmoraInsertResource(GetCommandEngine(), ID_INSERT_RESOURCE); }
void CPelmoraProgView::OnInsertResource(UINT nID) { PelmoraInsertResource(GetCommandEngine(), (int)nID); }
void CPelmoraProgView::OnSaveAsPicture() { PelmoraSaveAsPicture(GetCommandEngine()); }

void CPelmoraProgView::OnTransformPicture(UINT nID) {
  static const int s_types[] = {4, 6, 1, 3, 2};
  PelmoraTransformPicture(GetCommandEngine(), s_types[nID - ID_TRANSFORM_FIRST]);
}

void CPelmoraProgView::OnHyperlink() { PelmoraHyperlink(GetCommandEngine()); }
void CPelmoraProgView::OnElectronTransferArrow() { PelmoraElectronTransferArrow(GetCommandEngine()); }
void CPelmoraProgView::OnDrawingOptions() { PelmoraDrawingOptions(GetCommandEngine()); }
void CPelmoraProgView::OnInsertPaletteObject(UINT nID) { PelmoraInsertPaletteObject(GetCommandEngine(), nID); }

void CPelmoraProgView::OnInsertSymbol(UINT nID) {
  if (nID >= ID_SYMBOL_FIRST && nID <= ID_SYMBOL_LAST) PelmoraInsertSymbol(GetCommandEngine(), nID);
}

void CPelmoraProgView::OnConstruction(UINT nID) { PelmoraConstruction(GetCommandEngine(), nID); }
void CPelmoraProgView::OnRubberBandSelect() { PelmoraRubberBandSelect(GetCommandEngine()); }
void CPelmoraProgView::OnAddToSelection() { PelmoraAddToSelection(GetCommandEngine()); }
void CPelmoraProgView::OnRemoveFromSelection() { PelmoraRemoveFromSelection(GetCommandEngine()); }
void CPelmoraProgView::OnSelectNextObject() { PelmoraSelectNextObject(GetCommandEngine()); }
void CPelmoraProgView::OnPickPointMode() { PelmoraPickPointMode(GetCommandEngine()); }
void CPelmoraProgView::OnMoveMode() { PelmoraMoveMode(GetCommandEngine()); }
void CPelmoraProgView::OnHorzMoveMode() { PelmoraHorzMoveMode(GetCommandEngine()); }
void CPelmoraProgView::OnVertMoveMode() { PelmoraVertMoveMode(GetCommandEngine()); }
void CPelmoraProgView::OnKeyPointJoin() { PelmoraKeyPointJoin(GetCommandEngine()); }
void CPelmoraProgView::OnHotJoin() { PelmoraHotJoin(GetCommandEngine()); }
void CPelmoraProgView::OnContinuousDraw() { PelmoraContinuousDraw(GetCommandEngine()); }
void CPelmoraProgView::OnCtrlObjectPick() { PelmoraCtrlObjectPick(GetCommandEngine()); }
// The paragraph marks and the rulers work while the engine waits for a pick.
void CPelmoraProgView::OnParagraphMarks() { PelmoraParagraphMarks(GetEngine()); }
void CPelmoraProgView::OnHorzRuler() { PelmoraHorzRuler(GetEngine()); }
void CPelmoraProgView::OnVertRuler() { PelmoraVertRuler(GetEngine()); }
void CPelmoraProgView::OnZoomDialog() { PelmoraZoomDialog(GetCommandEngine()); }
void CPelmoraProgView::OnAutoPinyin() { PelmoraAutoPinyin(GetCommandEngine()); }
void CPelmoraProgView::OnHanziToPinyin() { PelmoraHanziToPinyin(GetCommandEngine()); }
void CPelmoraProgView::OnStrokeOrderDialog() { PelmoraStrokeOrderDialog(GetCommandEngine()); }
void CPelmoraProgView::OnSlideTransition() { PelmoraSlideTransition(GetCommandEngine()); }
void CPelmoraProgView::OnSaveAsWebPage() { PelmoraSaveAsWebPage(GetCommandEngine()); }
void CPelmoraProgView::OnSaveAsRtf() { PelmoraSaveAsRtf(GetCommandEngine()); }
void CPelmoraProgView::OnBeginInsertObject() { PelmoraBeginInsertObject(GetCommandEngine()); }
void CPelmoraProgView::OnGoTo() { PelmoraGoTo(GetCommandEngine()); }

// ---- Updates passed to the engine facade ----

void CPelmoraProgView::OnUpdateCopy(CCmdUI* p) { PelmoraUpdateCopy(GetCommandEngine(), p); }
void CPelmoraProgView::OnUpdateCut(CCmdUI* p) { PelmoraUpdateCut(GetCommandEngine(), p); }
void CPelmoraProgView::OnUpdateUndo(CCmdUI* p) { PelmoraUpdateUndo(GetCommandEngine(), p); }
void CPelmoraProgView::OnUpdateRedo(CCmdUI* p) { PelmoraUpdateRedo(GetCommandEngine(), p); }
void CPelmoraProgView::OnUpdateFind(CCmdUI* p) { PelmoraUpdateFind(GetCommandEngine(), p); }
void CPelmoraProgView::OnUpdateFindNext(CCmdUI* p) { PelmoraUpdateFindNext(GetCommandEngine(), p); }
void CPelmoraProgView::OnUpdateFont(CCmdUI* p) { PelmoraUpdateFont(GetCommandEngine(), p); }

void CPelmoraProgView::OnUpdateCharFormat(CCmdUI* p) {
  PelmoraUpdateCharFormat(GetCommandEngine(), p, p->m_nID == ID_BOLD ? 3 : (p->m_nID == ID_ITALIC ? 4 : 5));
}

void CPelmoraProgView::OnUpdateParagraph(CCmdUI* p) { PelmoraUpdateParagraph(GetCommandEngine(), p); }

void CPelmoraProgView::OnUpdateAlignment(CCmdUI* p) {
  PelmoraUpdateAlignment(GetCommandEngine(), p, (int)(p->m_nID - ID_ALIGN_LEFT));
}

void CPelmoraProgView::OnUpdateBulletsNumbering(CCmdUI* p) { PelmoraUpdateBulletsNumbering(GetCommandEngine(), p); }
void CPelmoraProgView::OnUpdateTableOfContents(CCmdUI* p) { PelmoraUpdateTableOfContents(GetCommandEngine(), p); }
void CPelmoraProgView::OnUpdateColumns(CCmdUI* p) { PelmoraUpdateColumns(GetCommandEngine(), p); }
void CPelmoraProgView::OnUpdateInsertPageNumber(CCmdUI* p) { PelmoraUpdateInsertPageNumber(GetCommandEngine(), p); }
void CPelmoraProgView::OnUpdateMathMode(CCmdUI* p) { PelmoraUpdateMathMode(GetCommandEngine(), p); }
void CPelmoraProgView::OnUpdateMathIndicator(CCmdUI* p) { PelmoraUpdateMathIndicator(GetCommandEngine(), p); }
void CPelmoraProgView::OnUpdatePageSetup(CCmdUI* p) { PelmoraUpdatePageSetup(GetEngine(), p); }
void CPelmoraProgView::OnUpdateInsertTable(CCmdUI* p) { PelmoraUpdateInsertTable(GetCommandEngine(), p); }
void CPelmoraProgView::OnUpdateTableRows(CCmdUI* p) { PelmoraUpdateTableRows(GetCommandEngine(), p); }
void CPelmoraProgView::OnUpdateTableCommand(CCmdUI* p) { PelmoraUpdateTableCommand(GetCommandEngine(), p); }
void CPelmoraProgView::OnUpdateMergeCells(CCmdUI* p) { PelmoraUpdateMergeCells(GetCommandEngine(), p); }
void CPelmoraProgView::OnUpdateSplitCells(CCmdUI* p) { PelmoraUpdateSplitCells(GetCommandEngine(), p); }
void CPelmoraProgView::OnUpdateBiasHead(CCmdUI* p) { PelmoraUpdateBiasHead(GetCommandEngine(), p); }
void CPelmoraProgView::OnUpdateCellFormula(CCmdUI* p) { PelmoraUpdateCellFormula(GetCommandEngine(), p); }
void CPelmoraProgView::OnUpdateObjectProperties(CCmdUI* p) { PelmoraUpdateObjectProperties(GetCommandEngine(), p); }
void CPelmoraProgView::OnUpdateTextWrap(CCmdUI* p) { PelmoraUpdateTextWrap(GetCommandEngine(), p); }
void CPelmoraProgView::OnUpdateInFrontOfText(CCmdUI* p) { PelmoraUpdateInFrontOfText(GetCommandEngine(), p); }
void CPelmoraProgView::OnUpdateBehindText(CCmdUI* p) { PelmoraUpdateBehindText(GetCommandEngine(), p); }
void CPelmoraProgView::OnUpdateObjectOrder(CCmdUI* p) { PelmoraUpdateObjectOrder(GetCommandEngine(), p); }
void CPelmoraProgView::OnUpdateRotate(CCmdUI* p) { PelmoraUpdateRotate(GetCommandEngine(), p); }
void CPelmoraProgView::OnUpdateGroup(CCmdUI* p) { PelmoraUpdateGroup(GetCommandEngine(), p); }
void CPelmoraProgView::OnUpdateUngroup(CCmdUI* p) { PelmoraUpdateUngroup(GetCommandEngine(), p); }
void CPelmoraProgView::OnUpdateDistribute(CCmdUI* p) { PelmoraUpdateDistribute(GetCommandEngine(), p); }
void CPelmoraProgView::OnUpdateArrayCopy(CCmdUI* p) { PelmoraUpdateArrayCopy(GetCommandEngine(), p); }
void CPelmoraProgView::OnUpdateArrayCopyOnLine(CCmdUI* p) { PelmoraUpdateArrayCopyOnLine(GetCommandEngine(), p); }
void CPelmoraProgView::OnUpdateConnectKeyPoints(CCmdUI* p) { PelmoraUpdateConnectKeyPoints(GetCommandEngine(), p); }
void CPelmoraProgView::OnUpdateSaveObjectGroup(CCmdUI* p) { PelmoraUpdateSaveObjectGroup(GetCommandEngine(), p); }

void CPelmoraProgView::OnUpdateInsertObjectGroupFile(CCmdUI* p) {
  PelmoraUpdateInsertObjectGroupFile(GetCommandEngine(), p);
}

void CPelmoraProgView::OnUpdateInsertResource(CCmdUI* p) { PelmoraUpdateInsertResource(GetCommandEngine(), p); }
void CPelmoraProgView::OnUpdateSaveAsPicture(CCmdUI* p) { PelmoraUpdateSaveAsPicture(GetCommandEngine(), p); }
void CPelmoraProgView::OnUpdateTransformPicture(CCmdUI* p) { PelmoraUpdateTransformPicture(GetCommandEngine(), p); }
void CPelmoraProgView::OnUpdateHyperlink(CCmdUI* p) { PelmoraUpdateHyperlink(GetCommandEngine(), p); }

void CPelmoraProgView::OnUpdateElectronTransferArrow(CCmdUI* p) {
  PelmoraUpdateElectronTransferArrow(GetCommandEngine(), p);
}

void CPelmoraProgView::OnUpdateConstruction(CCmdUI* p) { PelmoraUpdateConstruction(GetCommandEngine(), p); }
void CPelmoraProgView::OnUpdateAddToSelection(CCmdUI* p) { PelmoraUpdateAddToSelection(GetCommandEngine(), p); }

void CPelmoraProgView::OnUpdateRemoveFromSelection(CCmdUI* p) {
  PelmoraUpdateRemoveFromSelection(GetCommandEngine(), p);
}

void CPelmoraProgView::OnUpdateSelectNextObject(CCmdUI* p) { PelmoraUpdateSelectNextObject(GetCommandEngine(), p); }
void CPelmoraProgView::OnUpdatePickPointMode(CCmdUI* p) { PelmoraUpdatePickPointMode(GetCommandEngine(), p); }
void CPelmoraProgView::OnUpdateMoveMode(CCmdUI* p) { PelmoraUpdateMoveMode(GetCommandEngine(), p); }
void CPelmoraProgView::OnUpdateHorzMoveMode(CCmdUI* p) { PelmoraUpdateHorzMoveMode(GetCommandEngine(), p); }
void CPelmoraProgView::OnUpdateVertMoveMode(CCmdUI* p) { PelmoraUpdateVertMoveMode(GetCommandEngine(), p); }
void CPelmoraProgView::OnUpdateKeyPointJoin(CCmdUI* p) { PelmoraUpdateKeyPointJoin(GetCommandEngine(), p); }
void CPelmoraProgView::OnUpdateHotJoin(CCmdUI* p) { PelmoraUpdateHotJoin(GetCommandEngine(), p); }
void CPelmoraProgView::OnUpdateContinuousDraw(CCmdUI* p) { PelmoraUpdateContinuousDraw(GetCommandEngine(), p); }
void CPelmoraProgView::OnUpdateCtrlObjectPick(CCmdUI* p) { PelmoraUpdateCtrlObjectPick(GetCommandEngine(), p); }
void CPelmoraProgView::OnUpdateParagraphMarks(CCmdUI* p) { PelmoraUpdateParagraphMarks(GetCommandEngine(), p); }
void CPelmoraProgView::OnUpdateHorzRuler(CCmdUI* p) { PelmoraUpdateHorzRuler(GetCommandEngine(), p); }
void CPelmoraProgView::OnUpdateVertRuler(CCmdUI* p) { PelmoraUpdateVertRuler(GetCommandEngine(), p); }
void CPelmoraProgView::OnUpdatePinyin(CCmdUI* p) { PelmoraUpdatePinyin(GetCommandEngine(), p); }
void CPelmoraProgView::OnUpdateStrokeOrderDialog(CCmdUI* p) { PelmoraUpdateStrokeOrderDialog(GetCommandEngine(), p); }
void CPelmoraProgView::OnUpdateSlideTransition(CCmdUI* p) { PelmoraUpdateSlideTransition(GetCommandEngine(), p); }
void CPelmoraProgView::OnUpdateSaveAsWebPage(CCmdUI* p) { PelmoraUpdateSaveAsWebPage(GetCommandEngine(), p); }
void CPelmoraProgView::OnUpdateSaveAsRtf(CCmdUI* p) { PelmoraUpdateSaveAsRtf(GetCommandEngine(), p); }
void CPelmoraProgView::OnUpdatePrint(CCmdUI* p) { PelmoraUpdatePrint(GetCommandEngine(), p); }
