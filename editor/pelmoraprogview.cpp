/*
 * Connects one window of a document to the document's engine: window messages, printing and
 * commands arrive through the message map and are passed on to it. Most commands ask
 * GetCommandEngine, which answers null while a pick dialog is open, whereas painting, scrolling,
 * mouse and keyboard use GetEngine and go on working. An engine has a single owner window at a
 * time; with several windows on one document, activation moves it through TakeEngine and OnDestroy
 * passes it on. Commands with fixed arguments share one template handler, and the others translate
 * an id or the content of a toolbar box first.
 */
#include "editor/pelmoraprogview.h"

#include <cstdlib>
#include <functional>

#include "editor/enginefacade.h"
#include "editor/findinfiles.h"
#include "editor/pelmoraprogdoc.h"
#include "editor/slideshow.h"
#include "editor/toolbarlookup.h"
#include "editor/viewcommandupdates.h"
#include "engine/docfile.h"
#include "engine/inserttables.h"
#include "engine/paint.h"
#include "engine/pelmora.h"
#include "engine/pelmoratables.h"
#include "platform/app/afxids.h"
#include "platform/controls/controls.h"
#include "platform/core/msgbox.h"
#include "resources/resource.h"
#include "uilib/preview/kitprintpreviewview.h"

// Raised by OnPrintPreview for the length of ShowPrintPreview and lowered when that call returns.
BYTE g_bInPrintPreview = 0;

namespace {

// Command ids of the view's message map that the resource header does not name.
enum : UINT {
  // These numbers must equal the ids that the menus and toolbars send. 20132 is not in the list,
  // so the message map gives underline a range of its own instead of one range from 20130 to
  // 20133.
  ID_BOLD = 20130,
  ID_ITALIC = 20131,
  ID_UNDERLINE = 20133,
  // OnAlignment and OnUpdateAlignment use the distance from this id as the alignment code, so the
  // ids up to justify must stay consecutive.
  ID_ALIGN_LEFT = 20134,  // .. 20137 justify
  ID_ALIGN_JUSTIFY = 20137,
  // OnObjectOrder turns the position in this block into the engine's order code, so the sequence
  // of the four ids counts.
  ID_ORDER_TOP = 20121,  // top, bottom, up one, down one
  ID_ORDER_DOWN = 20124,
  // The two row ids share one handler and the two column ids another. Each handler tests for the
  // first id of its pair and takes the other one as the opposite side.
  ID_TABLE_ROWS_ABOVE = 51142,
  ID_TABLE_ROWS_BELOW = 51143,
  ID_TABLE_COLUMN_LEFT = 51144,
  ID_TABLE_COLUMN_RIGHT = 51145,
  // Ten ids in three blocks share the empty handler OnTableNoOp, while their state follows the
  // ordinary rule for table commands.
  ID_TABLE_NOOP_FIRST = 51149,  // .. 51152, then 51155 and 51159 .. 51163
  ID_TABLE_NOOP_LAST = 51152,
  ID_TABLE_NOOP_SINGLE = 51155,
  ID_TABLE_NOOP2_FIRST = 51159,
  ID_TABLE_NOOP2_LAST = 51163,
  ID_DISTRIBUTE_HORZ = 51408,
  ID_DISTRIBUTE_VERT = 51409,
  // OnAlignObjects switches on the offset from this id, 0 for left up to 5 for bottom. A change of
  // the sequence must be made there too.
  ID_ALIGN_OBJECTS_FIRST = 51410,  // left, horizontal centre, right, top, vertical centre, bottom
  ID_ALIGN_OBJECTS_LAST = 51415,
  ID_ARRAY_RECT = 51421,
  ID_ARRAY_RECT_FRAME = 51422,
  ID_ARRAY_LINE = 51423,
  ID_ARRAY_CIRCLE = 51424,
  ID_MOVE_MODE = 51405,
  ID_HORZ_MOVE_MODE = 51406,
  ID_VERT_MOVE_MODE = 51407,
  // The offset from this id indexes the table in OnTransformPicture, which has one entry for each
  // of the five ids.
  ID_TRANSFORM_FIRST = 51637,  // flip horizontally, vertically, turn clockwise, anticlockwise, 180
  ID_TRANSFORM_LAST = 51641,
  // The wide insert ranges do not overlap: 36000 to 36999, 37000 to 39999, 40000 to 49999 and then
  // 50100 to 50199. In a message map the first matching entry wins, so an overlap would hide the
  // later handler for the shared ids.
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

// The fallback keeps a message readable, and the zoom words comparable, when the string resource
// cannot be loaded.
CString ViewLoadText(UINT nID, LPCSTR lpszFallback) {
  CString str;
  if (!str.LoadString(nID)) str = lpszFallback;
  return str;
}

}  // namespace

// A command that runs one engine operation with constant arguments: nothing without a
// command engine.
template <auto Operation, auto... Args>
void CPelmoraProgView::OnEngineCommand() {
  // std::invoke takes member functions and free functions alike, which is how
  // OnInsertElectronTransferArrow, a function that gets the engine as its parameter, fits the same
  // handler. The arguments are part of the template, as FALSE is for FindNext, so each combination
  // in the map becomes a handler of its own without parameters.
  if (CPelmora* pEngine = GetCommandEngine()) std::invoke(Operation, pEngine, Args...);
}

// A command's state from its rule, read from the command engine.
template <void (CViewCommandUpdates::*Update)(CCmdUI*) const>
void CPelmoraProgView::OnUpdateFromEngine(CCmdUI* pCmdUI) {
  (CViewCommandUpdates(GetCommandEngine()).*Update)(pCmdUI);
}

// The document template creates views from their runtime class, which this macro supplies. In the
// map below a template handler with more than one argument stands in extra parentheses, because
// the macro would otherwise split it at the comma. The toolbar boxes for font, size, style and
// zoom have two entries each, one for the command and one for a choice in the list, and both lead
// to the same handler.
IMPLEMENT_DYNCREATE(CPelmoraProgView, CView)

BEGIN_MESSAGE_MAP(CPelmoraProgView, CView)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_SIZE()
  ON_WM_DESTROY()
  ON_WM_SETFOCUS()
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
  ON_COMMAND(ID_EDIT_COPY, &CPelmoraProgView::OnEngineCommand<&CPelmora::CopyToClipboard>)
  ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, &CPelmoraProgView::OnUpdateFromEngine<&CViewCommandUpdates::UpdateCopy>)
  ON_COMMAND(ID_EDIT_CUT, &CPelmoraProgView::OnEngineCommand<&CPelmora::CutToClipboard>)
  ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, &CPelmoraProgView::OnUpdateFromEngine<&CViewCommandUpdates::UpdateCut>)
  ON_COMMAND(ID_DELETE, &CPelmoraProgView::OnEngineCommand<&CPelmora::DeleteSelection>)
  ON_UPDATE_COMMAND_UI(ID_DELETE, &CPelmoraProgView::OnUpdateFromEngine<&CViewCommandUpdates::UpdateCut>)
  ON_COMMAND(ID_EDIT_PASTE, &CPelmoraProgView::OnEngineCommand<&CPelmora::PasteFromClipboard>)
  ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, &CPelmoraProgView::OnUpdateHasCommandEngine)
  ON_COMMAND(ID_EDIT_UNDO, &CPelmoraProgView::OnEngineCommand<&CPelmora::UndoLastGroup>)
  ON_UPDATE_COMMAND_UI(ID_EDIT_UNDO, &CPelmoraProgView::OnUpdateFromEngine<&CViewCommandUpdates::UpdateUndo>)
  ON_COMMAND(ID_EDIT_REDO, &CPelmoraProgView::OnEngineCommand<&CPelmora::RedoNextGroup>)
  ON_UPDATE_COMMAND_UI(ID_EDIT_REDO, &CPelmoraProgView::OnUpdateFromEngine<&CViewCommandUpdates::UpdateRedo>)
  ON_COMMAND(ID_EDIT_SELECT_ALL, &CPelmoraProgView::OnEngineCommand<&CPelmora::SelectAll>)
  ON_COMMAND(ID_EDIT_FIND, &CPelmoraProgView::OnEngineCommand<&CPelmora::OnFind>)
  ON_UPDATE_COMMAND_UI(ID_EDIT_FIND, &CPelmoraProgView::OnUpdateHasCommandEngine)
  ON_COMMAND(ID_EDIT_REPLACE, &CPelmoraProgView::OnEngineCommand<&CPelmora::OnReplace>)
  ON_UPDATE_COMMAND_UI(ID_EDIT_REPLACE, &CPelmoraProgView::OnUpdateHasCommandEngine)
  ON_COMMAND(ID_FIND_NEXT, (&CPelmoraProgView::OnEngineCommand<&CPelmora::FindNext, FALSE>))
  ON_UPDATE_COMMAND_UI(ID_FIND_NEXT, &CPelmoraProgView::OnUpdateFromEngine<&CViewCommandUpdates::UpdateFindNext>)
  ON_COMMAND(ID_SCREENSHOT, &CPelmoraProgView::OnEngineCommand<&CPelmora::OnScreenshot>)

  // Character and paragraph format.
  ON_COMMAND(ID_FONT_DIALOG, &CPelmoraProgView::OnEngineCommand<&CPelmora::OnFontDialog>)
  ON_UPDATE_COMMAND_UI(ID_FONT_DIALOG, &CPelmoraProgView::OnUpdateFromEngine<&CViewCommandUpdates::UpdateFont>)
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
  ON_COMMAND(ID_PARAGRAPH_DIALOG, &CPelmoraProgView::OnEngineCommand<&CPelmora::OnParagraphDialog>)
  ON_UPDATE_COMMAND_UI(ID_PARAGRAPH_DIALOG,
                       &CPelmoraProgView::OnUpdateFromEngine<&CViewCommandUpdates::UpdateParagraph>)
  ON_COMMAND_RANGE(ID_ALIGN_LEFT, ID_ALIGN_JUSTIFY, &CPelmoraProgView::OnAlignment)
  ON_UPDATE_COMMAND_UI_RANGE(ID_ALIGN_LEFT, ID_ALIGN_JUSTIFY, &CPelmoraProgView::OnUpdateAlignment)
  ON_COMMAND(ID_BULLETS_NUMBERING, &CPelmoraProgView::OnEngineCommand<&CPelmora::OnBulletsNumbering>)
  ON_UPDATE_COMMAND_UI(ID_BULLETS_NUMBERING,
                       &CPelmoraProgView::OnUpdateFromEngine<&CViewCommandUpdates::UpdateBulletsNumbering>)
  ON_COMMAND(ID_HEADING_NUMBERING, &CPelmoraProgView::OnEngineCommand<&CPelmora::OnHeadingNumbering>)
  ON_UPDATE_COMMAND_UI(ID_HEADING_NUMBERING, &CPelmoraProgView::OnUpdateNothing)
  ON_COMMAND(ID_TABLE_OF_CONTENTS, (&CPelmoraProgView::OnEngineCommand<&CPelmora::OnTableOfContents, TRUE>))
  ON_UPDATE_COMMAND_UI(ID_TABLE_OF_CONTENTS, &CPelmoraProgView::OnUpdateHasCommandEngine)
  ON_COMMAND(ID_COLUMNS, &CPelmoraProgView::OnEngineCommand<&CPelmora::OnColumns>)
  ON_UPDATE_COMMAND_UI(ID_COLUMNS, &CPelmoraProgView::OnUpdateFromEngine<&CViewCommandUpdates::UpdateColumns>)
  ON_COMMAND(ID_INSERT_PAGE_NUMBER, &CPelmoraProgView::OnEngineCommand<&CPelmora::OnInsertPageNumber>)
  ON_UPDATE_COMMAND_UI(ID_INSERT_PAGE_NUMBER, &CPelmoraProgView::OnUpdateHasCommandEngine)
  ON_COMMAND(ID_INSERT_PAGE_BREAK, &CPelmoraProgView::OnEngineCommand<&CPelmora::InsertPageBreak>)
  ON_UPDATE_COMMAND_UI(ID_INSERT_PAGE_BREAK,
                       &CPelmoraProgView::OnUpdateFromEngine<&CViewCommandUpdates::UpdateParagraph>)
  ON_COMMAND(ID_MATH_MODE, (&CPelmoraProgView::OnEngineCommand<&CPelmora::SetMathMode, -1>))
  ON_UPDATE_COMMAND_UI(ID_MATH_MODE, &CPelmoraProgView::OnUpdateFromEngine<&CViewCommandUpdates::UpdateMathMode>)
  ON_UPDATE_COMMAND_UI(ID_INDICATOR_MATH,
                       &CPelmoraProgView::OnUpdateFromEngine<&CViewCommandUpdates::UpdateMathIndicator>)
  ON_COMMAND(ID_FILE_PAGE_SETUP, &CPelmoraProgView::OnPageSetup)
  ON_UPDATE_COMMAND_UI(ID_FILE_PAGE_SETUP, &CPelmoraProgView::OnUpdatePageSetup)

  // Tables.
  ON_COMMAND(ID_INSERT_TABLE, &CPelmoraProgView::OnEngineCommand<&CPelmora::OnInsertTable>)
  ON_UPDATE_COMMAND_UI(ID_INSERT_TABLE, &CPelmoraProgView::OnUpdateFromEngine<&CViewCommandUpdates::UpdateInsertTable>)
  ON_COMMAND_RANGE(ID_TABLE_ROWS_ABOVE, ID_TABLE_ROWS_BELOW, &CPelmoraProgView::OnInsertTableRows)
  ON_UPDATE_COMMAND_UI_RANGE(ID_TABLE_ROWS_ABOVE, ID_TABLE_ROWS_BELOW,
                             &CPelmoraProgView::OnUpdateFromEngine<&CViewCommandUpdates::UpdateTableRows>)
  ON_COMMAND_RANGE(ID_TABLE_COLUMN_LEFT, ID_TABLE_COLUMN_RIGHT, &CPelmoraProgView::OnInsertTableColumn)
  ON_UPDATE_COMMAND_UI_RANGE(ID_TABLE_COLUMN_LEFT, ID_TABLE_COLUMN_RIGHT,
                             &CPelmoraProgView::OnUpdateFromEngine<&CViewCommandUpdates::UpdateTableCommand>)
  ON_COMMAND(ID_DELETE_TABLE_ROWS, &CPelmoraProgView::OnEngineCommand<&CPelmora::DeleteTableRows>)
  ON_UPDATE_COMMAND_UI(ID_DELETE_TABLE_ROWS,
                       &CPelmoraProgView::OnUpdateFromEngine<&CViewCommandUpdates::UpdateTableRows>)
  ON_COMMAND(ID_DELETE_TABLE_COLUMNS, &CPelmoraProgView::OnEngineCommand<&CPelmora::DeleteTableColumns>)
  ON_UPDATE_COMMAND_UI(ID_DELETE_TABLE_COLUMNS,
                       &CPelmoraProgView::OnUpdateFromEngine<&CViewCommandUpdates::UpdateTableCommand>)
  ON_COMMAND(ID_MERGE_CELLS, &CPelmoraProgView::OnEngineCommand<&CPelmora::MergeCells>)
  ON_UPDATE_COMMAND_UI(ID_MERGE_CELLS, &CPelmoraProgView::OnUpdateFromEngine<&CViewCommandUpdates::UpdateMergeCells>)
  ON_COMMAND(ID_SPLIT_CELLS, &CPelmoraProgView::OnEngineCommand<&CPelmora::SplitCells>)
  ON_UPDATE_COMMAND_UI(ID_SPLIT_CELLS, &CPelmoraProgView::OnUpdateFromEngine<&CViewCommandUpdates::UpdateSplitCells>)
  ON_COMMAND(ID_BIAS_HEAD, &CPelmoraProgView::OnEngineCommand<&CPelmora::OnBiasHead>)
  ON_UPDATE_COMMAND_UI(ID_BIAS_HEAD, &CPelmoraProgView::OnUpdateFromEngine<&CViewCommandUpdates::UpdateBiasHead>)
  ON_COMMAND(ID_TABLE_PROPERTIES, &CPelmoraProgView::OnEngineCommand<&CPelmora::OnTableProperties>)
  ON_UPDATE_COMMAND_UI(ID_TABLE_PROPERTIES,
                       &CPelmoraProgView::OnUpdateFromEngine<&CViewCommandUpdates::UpdateTableCommand>)
  ON_COMMAND(ID_CELL_FORMULA, &CPelmoraProgView::OnEngineCommand<&CPelmora::OnEditCellFormula>)
  ON_UPDATE_COMMAND_UI(ID_CELL_FORMULA, &CPelmoraProgView::OnUpdateFromEngine<&CViewCommandUpdates::UpdateCellFormula>)
  ON_COMMAND(ID_DROP_TABLE_SELECTION, &CPelmoraProgView::OnEngineCommand<&CPelmora::DropTableSelection>)
  ON_UPDATE_COMMAND_UI(ID_DROP_TABLE_SELECTION,
                       &CPelmoraProgView::OnUpdateFromEngine<&CViewCommandUpdates::UpdateTableCommand>)
  ON_COMMAND_RANGE(ID_TABLE_NOOP_FIRST, ID_TABLE_NOOP_LAST, &CPelmoraProgView::OnTableNoOp)
  ON_UPDATE_COMMAND_UI_RANGE(ID_TABLE_NOOP_FIRST, ID_TABLE_NOOP_LAST,
                             &CPelmoraProgView::OnUpdateFromEngine<&CViewCommandUpdates::UpdateTableCommand>)
  ON_COMMAND_RANGE(ID_TABLE_NOOP_SINGLE, ID_TABLE_NOOP_SINGLE, &CPelmoraProgView::OnTableNoOp)
  ON_UPDATE_COMMAND_UI_RANGE(ID_TABLE_NOOP_SINGLE, ID_TABLE_NOOP_SINGLE,
                             &CPelmoraProgView::OnUpdateFromEngine<&CViewCommandUpdates::UpdateTableCommand>)
  ON_COMMAND_RANGE(ID_TABLE_NOOP2_FIRST, ID_TABLE_NOOP2_LAST, &CPelmoraProgView::OnTableNoOp)
  ON_UPDATE_COMMAND_UI_RANGE(ID_TABLE_NOOP2_FIRST, ID_TABLE_NOOP2_LAST,
                             &CPelmoraProgView::OnUpdateFromEngine<&CViewCommandUpdates::UpdateTableCommand>)

  // Drawing objects.
  ON_COMMAND(ID_OBJECT_PROPERTIES, &CPelmoraProgView::OnEngineCommand<&CPelmora::OnObjectProperties>)
  ON_UPDATE_COMMAND_UI(ID_OBJECT_PROPERTIES,
                       &CPelmoraProgView::OnUpdateFromEngine<&CViewCommandUpdates::UpdateObjectProperties>)
  ON_COMMAND(ID_TEXT_WRAP, &CPelmoraProgView::OnEngineCommand<&CPelmora::OnTextWrap>)
  ON_UPDATE_COMMAND_UI(ID_TEXT_WRAP, &CPelmoraProgView::OnUpdateFromEngine<&CViewCommandUpdates::UpdateTextWrap>)
  ON_COMMAND(ID_IN_FRONT_OF_TEXT,
             (&CPelmoraProgView::OnEngineCommand<&CPelmora::SetObjectTextRelation, LAYOUT_IN_FRONT>))
  ON_UPDATE_COMMAND_UI(ID_IN_FRONT_OF_TEXT,
                       &CPelmoraProgView::OnUpdateFromEngine<&CViewCommandUpdates::UpdateInFrontOfText>)
  ON_COMMAND(ID_BEHIND_TEXT, (&CPelmoraProgView::OnEngineCommand<&CPelmora::SetObjectTextRelation, LAYOUT_BEHIND>))
  ON_UPDATE_COMMAND_UI(ID_BEHIND_TEXT, &CPelmoraProgView::OnUpdateFromEngine<&CViewCommandUpdates::UpdateBehindText>)
  ON_COMMAND_RANGE(ID_ORDER_TOP, ID_ORDER_DOWN, &CPelmoraProgView::OnObjectOrder)
  ON_UPDATE_COMMAND_UI_RANGE(ID_ORDER_TOP, ID_ORDER_DOWN,
                             &CPelmoraProgView::OnUpdateFromEngine<&CViewCommandUpdates::UpdateObjectOrder>)
  ON_COMMAND(ID_ROTATE, &CPelmoraProgView::OnEngineCommand<&CPelmora::ToggleRotateMode>)
  ON_UPDATE_COMMAND_UI(ID_ROTATE, &CPelmoraProgView::OnUpdateFromEngine<&CViewCommandUpdates::UpdateRotate>)
  ON_COMMAND(ID_GROUP, &CPelmoraProgView::OnEngineCommand<&CPelmora::GroupObjects>)
  ON_UPDATE_COMMAND_UI(ID_GROUP, &CPelmoraProgView::OnUpdateFromEngine<&CViewCommandUpdates::UpdateGroup>)
  ON_COMMAND(ID_UNGROUP, &CPelmoraProgView::OnEngineCommand<&CPelmora::UngroupObjects>)
  ON_UPDATE_COMMAND_UI(ID_UNGROUP, &CPelmoraProgView::OnUpdateFromEngine<&CViewCommandUpdates::UpdateUngroup>)
  ON_COMMAND(ID_DISTRIBUTE_HORZ, &CPelmoraProgView::OnEngineCommand<&CPelmora::DistributeHorizontally>)
  ON_UPDATE_COMMAND_UI(ID_DISTRIBUTE_HORZ,
                       &CPelmoraProgView::OnUpdateFromEngine<&CViewCommandUpdates::UpdateDistribute>)
  ON_COMMAND(ID_DISTRIBUTE_VERT, &CPelmoraProgView::OnEngineCommand<&CPelmora::DistributeVertically>)
  ON_UPDATE_COMMAND_UI(ID_DISTRIBUTE_VERT,
                       &CPelmoraProgView::OnUpdateFromEngine<&CViewCommandUpdates::UpdateDistribute>)
  ON_COMMAND_RANGE(ID_ALIGN_OBJECTS_FIRST, ID_ALIGN_OBJECTS_LAST, &CPelmoraProgView::OnAlignObjects)
  ON_UPDATE_COMMAND_UI_RANGE(ID_ALIGN_OBJECTS_FIRST, ID_ALIGN_OBJECTS_LAST,
                             &CPelmoraProgView::OnUpdateFromEngine<&CViewCommandUpdates::UpdateGroup>)
  ON_COMMAND(ID_ARRAY_RECT, &CPelmoraProgView::OnEngineCommand<&CPelmora::ArrayCopyRect>)
  ON_UPDATE_COMMAND_UI(ID_ARRAY_RECT, &CPelmoraProgView::OnUpdateFromEngine<&CViewCommandUpdates::UpdateArrayCopy>)
  ON_COMMAND(ID_ARRAY_LINE, &CPelmoraProgView::OnEngineCommand<&CPelmora::ArrayCopyLine>)
  ON_UPDATE_COMMAND_UI(ID_ARRAY_LINE, &CPelmoraProgView::OnUpdateFromEngine<&CViewCommandUpdates::UpdateArrayCopy>)
  ON_COMMAND(ID_ARRAY_RECT_FRAME, &CPelmoraProgView::OnEngineCommand<&CPelmora::ArrayCopyRectFrame>)
  ON_UPDATE_COMMAND_UI(ID_ARRAY_RECT_FRAME,
                       &CPelmoraProgView::OnUpdateFromEngine<&CViewCommandUpdates::UpdateArrayCopy>)
  ON_COMMAND(ID_ARRAY_CIRCLE, &CPelmoraProgView::OnEngineCommand<&CPelmora::ArrayCopyCircle>)
  ON_UPDATE_COMMAND_UI(ID_ARRAY_CIRCLE, &CPelmoraProgView::OnUpdateFromEngine<&CViewCommandUpdates::UpdateArrayCopy>)
  ON_COMMAND(ID_ARRAY_COPY_ON_LINE, &CPelmoraProgView::OnEngineCommand<&CPelmora::ArrayCopyOnLine>)
  ON_UPDATE_COMMAND_UI(ID_ARRAY_COPY_ON_LINE,
                       &CPelmoraProgView::OnUpdateFromEngine<&CViewCommandUpdates::UpdateArrayCopyOnLine>)
  ON_COMMAND(ID_CONNECT_KEY_POINTS, &CPelmoraProgView::OnEngineCommand<&CPelmora::ConnectKeyPoints>)
  ON_UPDATE_COMMAND_UI(ID_CONNECT_KEY_POINTS,
                       &CPelmoraProgView::OnUpdateFromEngine<&CViewCommandUpdates::UpdateConnectKeyPoints>)
  ON_COMMAND(ID_SAVE_OBJECT_GROUP, &CPelmoraProgView::OnSaveObjectGroup)
  ON_UPDATE_COMMAND_UI(ID_SAVE_OBJECT_GROUP,
                       &CPelmoraProgView::OnUpdateFromEngine<&CViewCommandUpdates::UpdateSaveObjectGroup>)
  ON_COMMAND(ID_INSERT_OBJECT_GROUP_FILE, &CPelmoraProgView::OnEngineCommand<&CPelmora::OnInsertObjectGroupFile>)
  ON_UPDATE_COMMAND_UI(ID_INSERT_OBJECT_GROUP_FILE, &CPelmoraProgView::OnUpdateHasCommandEngine)
  ON_COMMAND(ID_INSERT_RESOURCE,
             (&CPelmoraProgView::OnEngineCommand<&CPelmora::OnInsertResource, (int)ID_INSERT_RESOURCE>))
  ON_UPDATE_COMMAND_UI(ID_INSERT_RESOURCE, &CPelmoraProgView::OnUpdateHasCommandEngine)
  ON_COMMAND_RANGE(ID_RESOURCE_PALETTE_FIRST, ID_RESOURCE_PALETTE_LAST, &CPelmoraProgView::OnInsertResource)
  ON_UPDATE_COMMAND_UI_RANGE(ID_RESOURCE_PALETTE_FIRST, ID_RESOURCE_PALETTE_LAST,
                             &CPelmoraProgView::OnUpdateHasCommandEngine)
  ON_COMMAND(ID_SAVE_AS_PICTURE, &CPelmoraProgView::OnEngineCommand<&CPelmora::OnSaveAsPicture>)
  ON_UPDATE_COMMAND_UI(ID_SAVE_AS_PICTURE,
                       &CPelmoraProgView::OnUpdateFromEngine<&CViewCommandUpdates::UpdateSaveAsPicture>)
  ON_COMMAND_RANGE(ID_TRANSFORM_FIRST, ID_TRANSFORM_LAST, &CPelmoraProgView::OnTransformPicture)
  ON_UPDATE_COMMAND_UI_RANGE(ID_TRANSFORM_FIRST, ID_TRANSFORM_LAST,
                             &CPelmoraProgView::OnUpdateFromEngine<&CViewCommandUpdates::UpdateTransformPicture>)
  ON_COMMAND(ID_HYPERLINK, &CPelmoraProgView::OnEngineCommand<&CPelmora::OnHyperlink>)
  ON_UPDATE_COMMAND_UI(ID_HYPERLINK, &CPelmoraProgView::OnUpdateFromEngine<&CViewCommandUpdates::UpdateHyperlink>)
  ON_COMMAND(ID_ELECTRON_TRANSFER_ARROW, &CPelmoraProgView::OnEngineCommand<&OnInsertElectronTransferArrow>)
  ON_UPDATE_COMMAND_UI(ID_ELECTRON_TRANSFER_ARROW,
                       &CPelmoraProgView::OnUpdateFromEngine<&CViewCommandUpdates::UpdateElectronTransferArrow>)
  ON_COMMAND(ID_DRAWING_OPTIONS, &CPelmoraProgView::OnEngineCommand<&CPelmora::OnDrawingOptions>)
  ON_COMMAND_RANGE(ID_PALETTE_OBJECT_FIRST, ID_PALETTE_OBJECT_LAST, &CPelmoraProgView::OnInsertPaletteObject)
  ON_COMMAND_RANGE(ID_SYMBOL_FIRST, ID_SYMBOL_LAST, &CPelmoraProgView::OnInsertSymbol)
  ON_COMMAND_RANGE(ID_CONSTRUCTION_FIRST, ID_CONSTRUCTION_LAST, &CPelmoraProgView::OnConstruction)
  ON_UPDATE_COMMAND_UI_RANGE(ID_CONSTRUCTION_FIRST, ID_CONSTRUCTION_LAST,
                             &CPelmoraProgView::OnUpdateFromEngine<&CViewCommandUpdates::UpdateConstruction>)

  // Mouse modes and options.
  ON_COMMAND(ID_RUBBER_BAND_SELECT, &CPelmoraProgView::OnEngineCommand<&CPelmora::ToggleRubberBandSelect>)
  ON_COMMAND(ID_ADD_TO_SELECTION, &CPelmoraProgView::OnAddToSelection)
  ON_UPDATE_COMMAND_UI(ID_ADD_TO_SELECTION,
                       &CPelmoraProgView::OnUpdateFromEngine<&CViewCommandUpdates::UpdateAddToSelection>)
  ON_COMMAND(ID_REMOVE_FROM_SELECTION, &CPelmoraProgView::OnRemoveFromSelection)
  ON_UPDATE_COMMAND_UI(ID_REMOVE_FROM_SELECTION,
                       &CPelmoraProgView::OnUpdateFromEngine<&CViewCommandUpdates::UpdateRemoveFromSelection>)
  ON_COMMAND(ID_SELECT_NEXT_OBJECT, &CPelmoraProgView::OnEngineCommand<&CPelmora::SelectNextObject>)
  ON_UPDATE_COMMAND_UI(ID_SELECT_NEXT_OBJECT,
                       &CPelmoraProgView::OnUpdateFromEngine<&CViewCommandUpdates::UpdateSelectNextObject>)
  ON_COMMAND(ID_PICK_POINT_MODE, (&CPelmoraProgView::OnEngineCommand<&CPelmora::ToggleMoveMode, (int)MOVE_MODE_PICK>))
  ON_UPDATE_COMMAND_UI(ID_PICK_POINT_MODE,
                       &CPelmoraProgView::OnUpdateFromEngine<&CViewCommandUpdates::UpdatePickPointMode>)
  ON_COMMAND(ID_MOVE_MODE, (&CPelmoraProgView::OnEngineCommand<&CPelmora::ToggleMoveMode, (int)MOVE_MODE_MOVE>))
  ON_UPDATE_COMMAND_UI(ID_MOVE_MODE, &CPelmoraProgView::OnUpdateFromEngine<&CViewCommandUpdates::UpdateMoveMode>)
  ON_COMMAND(ID_HORZ_MOVE_MODE,
             (&CPelmoraProgView::OnEngineCommand<&CPelmora::ToggleMoveMode, (int)MOVE_MODE_HORIZONTAL>))
  ON_UPDATE_COMMAND_UI(ID_HORZ_MOVE_MODE,
                       &CPelmoraProgView::OnUpdateFromEngine<&CViewCommandUpdates::UpdateHorzMoveMode>)
  ON_COMMAND(ID_VERT_MOVE_MODE,
             (&CPelmoraProgView::OnEngineCommand<&CPelmora::ToggleMoveMode, (int)MOVE_MODE_VERTICAL>))
  ON_UPDATE_COMMAND_UI(ID_VERT_MOVE_MODE,
                       &CPelmoraProgView::OnUpdateFromEngine<&CViewCommandUpdates::UpdateVertMoveMode>)
  ON_COMMAND(ID_KEY_POINT_JOIN, &CPelmoraProgView::OnKeyPointJoin)
  ON_UPDATE_COMMAND_UI(ID_KEY_POINT_JOIN,
                       &CPelmoraProgView::OnUpdateFromEngine<&CViewCommandUpdates::UpdateKeyPointJoin>)
  ON_COMMAND(ID_HOT_JOIN, &CPelmoraProgView::OnHotJoin)
  ON_UPDATE_COMMAND_UI(ID_HOT_JOIN, &CPelmoraProgView::OnUpdateFromEngine<&CViewCommandUpdates::UpdateHotJoin>)
  ON_COMMAND(ID_CONTINUOUS_DRAW, &CPelmoraProgView::OnContinuousDraw)
  ON_UPDATE_COMMAND_UI(ID_CONTINUOUS_DRAW,
                       &CPelmoraProgView::OnUpdateFromEngine<&CViewCommandUpdates::UpdateContinuousDraw>)
  ON_COMMAND(ID_CTRL_OBJECT_PICK, &CPelmoraProgView::OnCtrlObjectPick)
  ON_UPDATE_COMMAND_UI(ID_CTRL_OBJECT_PICK,
                       &CPelmoraProgView::OnUpdateFromEngine<&CViewCommandUpdates::UpdateCtrlObjectPick>)

  // View, Chinese, slide show and files.
  ON_COMMAND(ID_PARAGRAPH_MARKS, &CPelmoraProgView::OnParagraphMarks)
  ON_UPDATE_COMMAND_UI(ID_PARAGRAPH_MARKS,
                       &CPelmoraProgView::OnUpdateFromEngine<&CViewCommandUpdates::UpdateParagraphMarks>)
  ON_COMMAND(ID_HORZ_RULER, &CPelmoraProgView::OnHorzRuler)
  ON_UPDATE_COMMAND_UI(ID_HORZ_RULER, &CPelmoraProgView::OnUpdateFromEngine<&CViewCommandUpdates::UpdateHorzRuler>)
  ON_COMMAND(ID_VERT_RULER, &CPelmoraProgView::OnVertRuler)
  ON_UPDATE_COMMAND_UI(ID_VERT_RULER, &CPelmoraProgView::OnUpdateFromEngine<&CViewCommandUpdates::UpdateVertRuler>)
  ON_COMMAND(ID_ZOOM_DIALOG, &CPelmoraProgView::OnEngineCommand<&CPelmora::OnZoomDialog>)
  ON_COMMAND(ID_ZOOM_COMBO, &CPelmoraProgView::OnZoomCombo)
  ON_CBN_SELENDOK(ID_ZOOM_COMBO, &CPelmoraProgView::OnZoomCombo)
  ON_COMMAND(ID_AUTO_PINYIN, &CPelmoraProgView::OnEngineCommand<&CPelmora::OnAutoPinyin>)
  ON_UPDATE_COMMAND_UI(ID_AUTO_PINYIN, &CPelmoraProgView::OnUpdateFromEngine<&CViewCommandUpdates::UpdatePinyin>)
  ON_COMMAND(ID_HANZI_TO_PINYIN, &CPelmoraProgView::OnEngineCommand<&CPelmora::OnHanziToPinyin>)
  ON_UPDATE_COMMAND_UI(ID_HANZI_TO_PINYIN, &CPelmoraProgView::OnUpdateFromEngine<&CViewCommandUpdates::UpdatePinyin>)
  ON_COMMAND(ID_STROKE_ORDER_DIALOG, &CPelmoraProgView::OnEngineCommand<&CPelmora::ShowStrokeOrderDialog>)
  ON_UPDATE_COMMAND_UI(ID_STROKE_ORDER_DIALOG, &CPelmoraProgView::OnUpdateHasCommandEngine)
  ON_COMMAND(ID_SLIDE_TRANSITION, &CPelmoraProgView::OnEngineCommand<&CPelmora::OnSlideTransition>)
  ON_UPDATE_COMMAND_UI(ID_SLIDE_TRANSITION, &CPelmoraProgView::OnUpdateHasCommandEngine)
  ON_COMMAND(ID_SAVE_AS_WEB_PAGE, &CPelmoraProgView::OnEngineCommand<&CPelmora::OnSaveAsWebPage>)
  ON_UPDATE_COMMAND_UI(ID_SAVE_AS_WEB_PAGE, &CPelmoraProgView::OnUpdateHasCommandEngine)
  ON_COMMAND(ID_SAVE_AS_RTF, &CPelmoraProgView::OnEngineCommand<&CPelmora::OnSaveAsRtf>)
  ON_UPDATE_COMMAND_UI(ID_SAVE_AS_RTF, &CPelmoraProgView::OnUpdateHasCommandEngine)
  ON_COMMAND(ID_BEGIN_INSERT_OBJECT, &CPelmoraProgView::OnBeginInsertObject)
  ON_COMMAND(ID_GO_TO, &CPelmoraProgView::OnGoTo)
  ON_COMMAND(ID_FILE_PRINT, &CPelmoraProgView::OnPrintCommand)
  ON_UPDATE_COMMAND_UI(ID_FILE_PRINT, &CPelmoraProgView::OnUpdateHasCommandEngine)
  ON_COMMAND(ID_FILE_PRINT_DIRECT, &CPelmoraProgView::OnPrintCommand)
  ON_UPDATE_COMMAND_UI(ID_FILE_PRINT_DIRECT, &CPelmoraProgView::OnUpdateHasCommandEngine)
  ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CPelmoraProgView::OnPrintPreview)
  ON_UPDATE_COMMAND_UI(ID_FILE_PRINT_PREVIEW, &CPelmoraProgView::OnUpdateHasCommandEngine)
  ON_COMMAND(ID_FIND_IN_FILES, &CPelmoraProgView::OnFindInFiles)
  ON_COMMAND(ID_SLIDE_SHOW, &CPelmoraProgView::OnSlideShow)
  ON_COMMAND(ID_FORMULA_TOO_LONG, &CPelmoraProgView::OnFormulaTooLong)
  ON_UPDATE_COMMAND_UI(ID_INDICATOR_PAGE, &CPelmoraProgView::OnUpdateHasCommandEngine)
  ON_UPDATE_COMMAND_UI(ID_INDICATOR_POSITION, &CPelmoraProgView::OnUpdateHasCommandEngine)
  ON_UPDATE_COMMAND_UI(ID_INDICATOR_SIZE, &CPelmoraProgView::OnUpdateHasCommandEngine)
  ON_UPDATE_COMMAND_UI(ID_INDICATOR_MEASURE, &CPelmoraProgView::OnUpdateHasCommandEngine)
  ON_UPDATE_COMMAND_UI(ID_INDICATOR_STRETCH, &CPelmoraProgView::OnUpdateHasCommandEngine)
END_MESSAGE_MAP()

CPelmoraProgView::CPelmoraProgView() = default;

// The engine belongs to the document, so nothing is freed here, and the end of one of several
// views leaves it alive.
CPelmoraProgView::~CPelmoraProgView() = default;

// Null when the view has no document or the document is of another class, which is why GetEngine
// and OnDestroy test the result.
CPelmoraProgDoc* CPelmoraProgView::GetDocument() const { return DYNAMIC_DOWNCAST(CPelmoraProgDoc, m_pDocument); }

// The engine whether or not a pick is running; null without a document or before the document has
// made its engine.
CPelmora* CPelmoraProgView::GetEngine() const {
  CPelmoraProgDoc* pDoc = GetDocument();
  return pDoc != nullptr ? pDoc->m_pEngine : nullptr;
}

// The gate for commands. While a pick dialog is open it answers null, so the commands that ask
// here do nothing and their update rules see no engine. A missing engine also comes out as null,
// because the condition is then false and the second branch returns the null pointer itself.
CPelmora* CPelmoraProgView::GetCommandEngine() const {
  CPelmora* pEngine = GetEngine();
  return pEngine != nullptr && pEngine->GetTables().GetPickDialog() != nullptr ? nullptr : pEngine;
}

// ---- Overrides ----

void CPelmoraProgView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) {
  // The engine has to belong to this window before its caret is updated below; otherwise the
  // update would work on an engine still bound to another window.
  if (bActivate && pActivateView == this) TakeEngine();
  if (CPelmora* pEngine = GetEngine(); bActivate && pEngine != nullptr) pEngine->UpdateCaret();
  CView::OnActivateView(bActivate, pActivateView, pDeactiveView);
}

// The keyboard came back (from a toolbar box, a palette, a dialog): the box took the one caret
// with it, so the engine's caret is made again, and the input method is told where it stands.
void CPelmoraProgView::OnSetFocus(CWnd* pOldWnd) {
  CView::OnSetFocus(pOldWnd);
  CPelmora* pEngine = GetEngine();
  // A window that does not own the engine leaves the caret alone, since the engine's size and
  // layout are those of another window.
  if (pEngine != nullptr && pEngine->GetView().GetOwner() == this) pEngine->UpdateCaret();
}

void CPelmoraProgView::TakeEngine() {
  CPelmora* pEngine = GetEngine();
  // Three cases need no change: there is nothing to show, the engine is here already, or this view
  // has no window to measure. The second one keeps repeated activation from laying the document
  // out again.
  if (pEngine == nullptr || pEngine->GetView().GetOwner() == this || GetSafeHwnd() == nullptr) return;
  // From here on the former window fails the owner test in OnPaint and fills itself with grey at
  // its next paint.
  pEngine->GetView().SetOwner(this);
  CRect rc;
  GetClientRect(&rc);
  pEngine->GetView().SetClientRect(rc);
  // The layout runs only when the engine has a memory device context with a handle, the same test
  // as in OnSize. The client rectangle is stored in either case.
  if (pEngine->GetView().GetMemDC() != nullptr && pEngine->GetView().GetMemDC()->m_hDC != nullptr)
    pEngine->RecalcLayout();
  // This window may still show the grey filling, so its whole client area is repainted. FALSE asks
  // for no erasing, which OnEraseBkgnd would not do anyway.
  InvalidateRect(nullptr, FALSE);
}

// Painting the window does not pass through here, because OnPaint replaces the base handler that
// would call it. The null in place of the print information is what sets this call apart from
// OnPrint.
void CPelmoraProgView::OnDraw(CDC* pDC) {
  if (CPelmora* pEngine = GetEngine()) pEngine->DrawDocument(pDC, nullptr);
}

// Answers FALSE at the first step that fails, and the framework then does not print. The engine's
// pages go into the print information before DoPreparePrinting, which runs the print dialog from
// it. PreparePrinterDC comes last because the printer's device context exists only after that
// step.
BOOL CPelmoraProgView::OnPreparePrinting(CPrintInfo* pInfo) {
  CPelmora* pEngine = GetEngine();
  if (pEngine == nullptr) return FALSE;
  PelmoraSetPrintPages(pEngine, pInfo);
  if (!DoPreparePrinting(pInfo)) return FALSE;
  return pEngine->PreparePrinterDC(pInfo);
}

// Runs once for a print job, when the device context exists and before the first OnPrint, which
// then runs once for each page.
void CPelmoraProgView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) {
  if (CPelmora* pEngine = GetEngine()) SetPrintPageRange(pEngine, pDC, pInfo);
}

void CPelmoraProgView::OnPrint(CDC* pDC, CPrintInfo* pInfo) {
  if (CPelmora* pEngine = GetEngine()) pEngine->DrawDocument(pDC, pInfo);
}

// ---- Window messages ----

void CPelmoraProgView::OnPaint() {
  CPelmora* pEngine = GetEngine();
  // Only the owner window may use the engine's own painting, as the engine is sized for that
  // window's client area.
  if (pEngine != nullptr && pEngine->GetView().GetOwner() == this) {
    pEngine->OnPaint();
  } else {
    // Nothing to show yet, or the document shows itself in another of its windows until this
    // one is activated; the update region is validated all the same.
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    // A stock brush belongs to the system and FromHandle only wraps it, so there is nothing to
    // delete afterwards.
    dc.FillRect(&rc, CBrush::FromHandle(static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH))));
  }
}

void CPelmoraProgView::OnDestroy() {
  // A document still shown in another window hands its engine to that window.
  CPelmora* pEngine = GetEngine();
  CDocument* pDoc = GetDocument();
  // Only the owner has something to hand over. A window that merely showed grey can close without
  // touching the engine.
  if (pEngine != nullptr && pDoc != nullptr && pEngine->GetView().GetOwner() == this) {
    POSITION pos = pDoc->GetFirstViewPosition();
    while (pos != nullptr) {
      auto* pOther = DYNAMIC_DOWNCAST(CPelmoraProgView, pDoc->GetNextView(pos));
      // The test for a window handle matters: TakeEngine does nothing for a view without a window,
      // and as the loop ends after the first call, the engine would stay bound to the window now
      // being destroyed.
      if (pOther != nullptr && pOther != this && pOther->GetSafeHwnd() != nullptr) {
        pOther->TakeEngine();
        break;
      }
    }
  }
  // The base handler runs last, after any handover, so the remaining window already has the engine
  // when this one is taken down.
  CView::OnDestroy();
}

// The background is left alone so that a repaint does not flash it before the new picture. OnPaint
// fills the grey case by itself.
BOOL CPelmoraProgView::OnEraseBkgnd(CDC*) { return FALSE; }

void CPelmoraProgView::OnSize(UINT nType, int cx, int cy) {
  CView::OnSize(nType, cx, cy);
  CPelmora* pEngine = GetEngine();
  // A window that does not own the engine must not resize it, and without a memory device context
  // the layout is not run. A window that receives the engine later loses nothing by this, since
  // TakeEngine reads the client rectangle afresh.
  if (pEngine == nullptr || pEngine->GetView().GetOwner() != this || pEngine->GetView().GetMemDC() == nullptr ||
      pEngine->GetView().GetMemDC()->m_hDC == nullptr)
    return;
  CRect rc;
  GetClientRect(&rc);
  // The sequence matters: the layout is made for the new rectangle, and the caret is updated only
  // when the new layout stands.
  pEngine->GetView().SetClientRect(rc);
  pEngine->RecalcLayout();
  pEngine->UpdateCaret();
  InvalidateRect(nullptr, FALSE);
  // Paints at once instead of waiting until the message queue is empty, so the document keeps up
  // with the frame while the user drags its edge.
  UpdateWindow();
}

// Both scroll handlers ask GetEngine, so the document can still be scrolled while a pick is
// running and commands are held back.
void CPelmoraProgView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  if (CPelmora* pEngine = GetEngine()) pEngine->OnHScroll((int)nSBCode, (int)nPos);
  CView::OnHScroll(nSBCode, nPos, pScrollBar);
}

void CPelmoraProgView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  if (CPelmora* pEngine = GetEngine()) pEngine->OnVScroll((int)nSBCode, (int)nPos);
  CView::OnVScroll(nSBCode, nPos, pScrollBar);
}

BOOL CPelmoraProgView::OnMouseWheel(UINT, short zDelta, CPoint pt) {
  // The document takes the wheel: it goes no further up to the frames, which give it back to
  // the active view when the keyboard is elsewhere.
  if (CPelmora* pEngine = GetEngine()) {
    // A wheel message carries its position in screen coordinates, unlike the button and move
    // messages, whose points are relative to the client area.
    pEngine->OnMouseWheel(zDelta, pt.x, pt.y);
    return TRUE;
  }
  // Without an engine the message takes its default way, which passes it on to the parent window.
  return (BOOL)Default();
}

// The engine is told of one character without flags, whatever repeat count the message carried.
// The default handling follows in any case.
void CPelmoraProgView::OnChar(UINT nChar, UINT, UINT) {
  if (CPelmora* pEngine = GetEngine()) pEngine->OnChar(nChar, 1, 0);
  Default();
}

// As with characters, the count is fixed at 1 and the flags at 0. Keys reach the engine during a
// pick too, because this asks GetEngine.
void CPelmoraProgView::OnKeyDown(UINT nChar, UINT, UINT) {
  if (CPelmora* pEngine = GetEngine()) pEngine->OnKeyDown(nChar, 1, 0);
  Default();
}

// A press into the document gives it the keyboard wherever the focus was: a toolbar keeps the
// focus after Escape closed one of its menus or palettes, and the keys typed after the click
// belong to the document.
void CPelmoraProgView::TakeFocusOnPress() {
  // SetFocus leads to OnSetFocus, which makes the caret again, so it is left out when the view
  // already has the keyboard.
  if (::GetFocus() != m_hWnd) SetFocus();
}

void CPelmoraProgView::OnLButtonDown(UINT nFlags, CPoint point) {
  // The focus comes first, so the caret has been made again by the time the engine handles the
  // press.
  TakeFocusOnPress();
  if (CPelmora* pEngine = GetEngine()) pEngine->OnLButtonDown(nFlags, point);
  Default();
}

void CPelmoraProgView::OnLButtonUp(UINT nFlags, CPoint point) {
  // Neither the release nor the double click takes the focus: the press that comes before them has
  // done so.
  if (CPelmora* pEngine = GetEngine()) pEngine->OnLButtonUp(nFlags, point);
  Default();
}

void CPelmoraProgView::OnLButtonDblClk(UINT nFlags, CPoint point) {
  if (CPelmora* pEngine = GetEngine()) pEngine->OnLButtonDblClk(nFlags, point);
  // The workspace's double-click binding of this view (view 111) runs here once the
  // workspace is part of the program.
}

void CPelmoraProgView::OnRButtonDown(UINT nFlags, CPoint point) {
  TakeFocusOnPress();
  // The right button takes the focus in the same way, so a context menu opened by it acts on a
  // document that has the keyboard.
  if (CPelmora* pEngine = GetEngine()) pEngine->OnRButtonDown(nFlags, point);
  Default();
}

void CPelmoraProgView::OnRButtonDblClk(UINT nFlags, CPoint point) {
  if (CPelmora* pEngine = GetEngine()) pEngine->OnRButtonDblClk(nFlags, point);
  Default();
}

void CPelmoraProgView::OnMouseMove(UINT nFlags, CPoint point) {
  // Moves reach the engine even while a pick is running, when GetCommandEngine would give null.
  if (CPelmora* pEngine = GetEngine()) pEngine->OnMouseMove(nFlags, point);
  Default();
}

BOOL CPelmoraProgView::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  // The engine finds the mouse position and its own window itself.
  if (CPelmora* pEngine = GetEngine(); pEngine != nullptr && pEngine->UpdateCursor()) return TRUE;
  // Reached without an engine or when UpdateCursor answers false. The TRUE above ends the
  // handling, which keeps the default from setting another cursor over the engine's.
  return CView::OnSetCursor(pWnd, nHitTest, message);
}

void CPelmoraProgView::OnContextMenu(CWnd* pWnd, CPoint pos) {
  // No menu opens during a pick, as the commands in it that need the command engine would have no
  // effect then.
  if (CPelmora* pEngine = GetCommandEngine()) pEngine->OnContextMenu(pWnd, pos);
}

void CPelmoraProgView::OnTimer(UINT_PTR nIDEvent) {
  // During a pick the tick does not reach the engine, but the timer itself is not stopped, so
  // later ticks get through once the pick is over.
  if (CPelmora* pEngine = GetCommandEngine()) OnEngineTimer(pEngine, (UINT)nIDEvent);
  Default();
}

// ---- Commands the view handles itself ----

void CPelmoraProgView::OnFontName() {
  // The text keeps its font when there is no free engine, no toolbar lookup or no selected font in
  // the box.
  CPelmora* pEngine = GetCommandEngine();
  CEditorToolbarLookup* pLookup = GetEditorToolbarLookup();
  if (pEngine == nullptr || pLookup == nullptr) return;
  CString strFace;
  BYTE nCharSet = 0;
  BYTE nPitchAndFamily = 0;
  if (!pLookup->GetSelectedFont(ID_FONT_NAME_COMBO, strFace, nCharSet, nPitchAndFamily)) return;
  // The first argument says which property is set: 0 for the face here, 1 for the size in
  // OnFontSize, 2 for the colour in OnTextColor, and 3 to 5 for bold, italic and underline in
  // OnCharFormat. The character set and pitch found with the face go along with it.
  pEngine->ApplyCharFormat(0, strFace, 0, 0, nCharSet, nPitchAndFamily);
}

void CPelmoraProgView::OnFontSize() {
  CPelmora* pEngine = GetCommandEngine();
  CEditorToolbarLookup* pLookup = GetEditorToolbarLookup();
  // Set before the lookup writes to it, because -1 is the mark for an empty box.
  int nTwips = -1;
  if (pEngine == nullptr || pLookup == nullptr || !pLookup->GetComboTwipSize(ID_FONT_SIZE_COMBO, nTwips)) return;
  if (nTwips == -1) return;  // an empty box
  // The empty box has to be sorted out before this test, since -1 would count as an invalid size
  // and bring up the message. A point is 20 twips, so 3276 points make 65520 and pass, while 3277
  // points make 65540 and are refused, in line with the limit the message names.
  if (nTwips <= 0 || nTwips > kMaxTwipSize) {
    // Not a size the engine can take: the user is told and the box shows the caret's size.
    AfxMessageBox(ViewLoadText(IDS_FONT_SIZE_INVALID, "字号无效，请输入大于0且不超过3276磅的字号。"),
                  MB_OK | MB_ICONINFORMATION);
    pEngine->UpdateCaret();
    return;
  }
  pEngine->ApplyCharFormat(1, nullptr, nTwips, 0, 0, 0);
}

void CPelmoraProgView::OnTextColor() {
  CPelmora* pEngine = GetCommandEngine();
  if (pEngine == nullptr) return;
  CEditorToolbarLookup* pLookup = GetEditorToolbarLookup();
  // A missing lookup and the answer -1 are treated alike: both leave the automatic black in place.
  const COLORREF cr = pLookup != nullptr ? pLookup->GetColorByCmdID(ID_TEXT_COLOR) : (COLORREF)-1;
  // Automatic (or nothing chosen yet) is black text; an opaque white would be invisible.
  DWORD argb = 0xFF000000;
  // A COLORREF keeps red in its lowest byte, while the engine's value has alpha on top, then red,
  // green and blue. Orange, RGB(255, 128, 0), is 0x000080FF as a COLORREF and becomes 0xFFFF8000
  // here.
  if (cr != (COLORREF)-1) argb |= ((DWORD)GetRValue(cr) << 16) | ((DWORD)GetGValue(cr) << 8) | GetBValue(cr);
  pEngine->ApplyCharFormat(2, nullptr, 0, argb, 0, 0);
}

void CPelmoraProgView::OnZoomCombo() {
  CPelmora* pEngine = GetCommandEngine();
  CEditorToolbarLookup* pLookup = GetEditorToolbarLookup();
  if (pEngine == nullptr || pLookup == nullptr) return;
  CString strText;
  if (!pLookup->GetComboText(ID_ZOOM_COMBO, strText)) return;
  // The keyboard goes back to the document as soon as the text is known, for a typed number as for
  // a choice in the list. When the box cannot be read, the handler has already returned and the
  // focus stays where it was.
  SetFocus();
  int nValue;
  // The three words become the codes 5, 4 and 6. SetZoom cannot confuse them with percentages,
  // because a number from the box is raised to at least 10.
  if (strText == ViewLoadText(IDS_ZOOM_WHOLE_PAGE, "整页")) {
    nValue = 5;
  } else if (strText == ViewLoadText(IDS_ZOOM_PAGE_WIDTH, "页面宽度")) {
    nValue = 4;
  } else if (strText == ViewLoadText(IDS_ZOOM_TEXT_WIDTH, "文字宽度")) {
    nValue = 6;
  } else {
    // The leading digits; anything after them ("%") ends the number.
    long n = 0;
    // The loop ends once n has reached 100000, so n never exceeds 999999 and a long row of digits
    // cannot overflow it.
    for (LPCSTR p = strText; *p >= '0' && *p <= '9' && n < 100000; ++p) n = n * 10 + (*p - '0');
    // Keeps the percentage between 10 and 1200. "150%" gives 150, "5" becomes 10 and "2000"
    // becomes 1200; a text that does not start with a digit leaves n at 0 and so gives 10 as well.
    nValue = n <= 10 ? 10 : (n >= 1200 ? 1200 : (int)n);
  }
  pEngine->SetZoom(nValue);
}

void CPelmoraProgView::OnPrintCommand() {
  // The print and the direct print command both come here. The framework's print loop then calls
  // back into OnPreparePrinting, OnBeginPrinting and OnPrint.
  if (GetCommandEngine() != nullptr) CView::OnFilePrint();
}

void CPelmoraProgView::OnPrintPreview() {
  // Returns before the preview flag is touched, so a command during a pick leaves no trace.
  if (GetCommandEngine() == nullptr) return;
  // The UI library's preview: its own toolbar above the pages, the page numbers in the
  // status bar.
  g_bInPrintPreview = 1;
  ShowPrintPreview(this);
  g_bInPrintPreview = 0;
}

// Find in files does not depend on the open document: no engine, no busy check.
void CPelmoraProgView::OnFindInFiles() { FindInFiles(); }

// The engine is handed on untested, so StartSlideShow receives null when there is no document
// engine or a pick is running.
void CPelmoraProgView::OnSlideShow() { StartSlideShow(GetCommandEngine()); }

void CPelmoraProgView::OnFormulaTooLong() {
  CPelmora* pEngine = GetCommandEngine();
  if (pEngine == nullptr) return;
  // The undo comes first, so the last edit has left the document before the message box opens and
  // lets other windows paint. It takes back exactly one undo group, which means the edit that made
  // the formula too long must be the latest one.
  pEngine->UndoLastGroup();
  MessageBox("公式超长", "警告", MB_ICONINFORMATION);
}

// The shared rule for commands that need no more than a document free to take them: they turn grey
// during a pick. The panes of the status bar that show page, position, size, measure and stretch
// use it too.
void CPelmoraProgView::OnUpdateHasCommandEngine(CCmdUI* pCmdUI) { pCmdUI->Enable(GetCommandEngine() != nullptr); }

// Leaves the control as it finds it. The map uses it for the font size box and for heading
// numbering, so neither turns grey here during a pick.
void CPelmoraProgView::OnUpdateNothing(CCmdUI*) {}

// ---- Commands that call the engine ----

void CPelmoraProgView::OnCharFormat(UINT nID) {
  // Bold is 3, italic 4 and underline 5 in ApplyCharFormat. OnUpdateCharFormat repeats this
  // mapping, and the two must agree, or a button would show the state of another format. The last
  // branch takes every other id for underline, which holds because the map sends only these three.
  const int nKind = nID == ID_BOLD ? 3 : (nID == ID_ITALIC ? 4 : 5);
  if (CPelmora* pEngine = GetCommandEngine()) pEngine->ApplyCharFormat(nKind, nullptr, 0, 0xFF000000, 0, 0);
}

// The style is read by PelmoraApplyStyleCombo and not here; it is called with null during a pick
// or without an engine.
void CPelmoraProgView::OnStyleCombo() { PelmoraApplyStyleCombo(GetCommandEngine()); }

void CPelmoraProgView::OnAlignment(UINT nID) {
  // Left, 20134, gives 0 and justify, 20137, gives 3.
  if (CPelmora* pEngine = GetCommandEngine()) pEngine->SetParagraphAlignment((int)(nID - ID_ALIGN_LEFT));
}

// Page setup works while the engine waits for a pick.
void CPelmoraProgView::OnPageSetup() {
  if (CPelmora* pEngine = GetEngine()) pEngine->OnPageSetup();
}

void CPelmoraProgView::OnInsertTableRows(UINT nID) {
  // The engine takes a flag for the side, true for above and false for below. The column handler
  // does the same with left and right.
  if (CPelmora* pEngine = GetCommandEngine()) pEngine->InsertTableRows(nID == ID_TABLE_ROWS_ABOVE);
}

void CPelmoraProgView::OnInsertTableColumn(UINT nID) {
  if (CPelmora* pEngine = GetCommandEngine()) pEngine->InsertTableColumn(nID == ID_TABLE_COLUMN_LEFT);
}

// The table commands without an effect of their own (their updates enable them in tables).
void CPelmoraProgView::OnTableNoOp(UINT) {}

void CPelmoraProgView::OnObjectOrder(UINT nID) {
  // The order codes start at 1, not at 0: 20121 for the top gives 1 and 20124 for one step down
  // gives 4.
  if (CPelmora* pEngine = GetCommandEngine()) pEngine->ChangeObjectOrder((int)(nID - ID_ORDER_TOP + 1));
}

void CPelmoraProgView::OnAlignObjects(UINT nID) {
  CPelmora* pEngine = GetCommandEngine();
  if (pEngine == nullptr) return;
  // The map sends 51410 to 51415, so the offset runs from 0 to 5 and the default branch stands for
  // 5, the bottom edge. For example, 51413 gives 3 and aligns the objects at the top.
  switch (nID - ID_ALIGN_OBJECTS_FIRST) {
    case 0: pEngine->AlignLeft(); break;
    case 1: pEngine->AlignHorzCenter(); break;
    case 2: pEngine->AlignRight(); break;
    case 3: pEngine->AlignTop(); break;
    case 4: pEngine->AlignVertCenter(); break;
    default: pEngine->AlignBottom(); break;
  }
}

void CPelmoraProgView::OnSaveObjectGroup() {
  // The leading colons are needed: inside the class the plain name finds this member function,
  // which hides the global function of the same name. The handlers for palette objects and symbols
  // call their global namesakes in the same way.
  if (CPelmora* pEngine = GetCommandEngine()) ::OnSaveObjectGroup(*pEngine);
}

// 51481 (the whole resource library) or a subject command of the resource palette.
void CPelmoraProgView::OnInsertResource(UINT nID) {
  // The id is passed on unchanged, so telling the whole library from a single subject is left to
  // the engine.
  if (CPelmora* pEngine = GetCommandEngine()) pEngine->OnInsertResource((int)nID);
}

void CPelmoraProgView::OnTransformPicture(UINT nID) {
  // Flip horizontally, vertically, turn clockwise, anticlockwise, half a turn.
  static const int s_types[] = {4, 6, 1, 3, 2};
  // 51639, turn clockwise, has the offset 2 and gives type 1. The index is not checked, so the
  // table must keep one entry for each id of the range in the message map.
  if (CPelmora* pEngine = GetCommandEngine()) pEngine->OnTransformPicture(s_types[nID - ID_TRANSFORM_FIRST]);
}

void CPelmoraProgView::OnInsertPaletteObject(UINT nID) {
  if (CPelmora* pEngine = GetCommandEngine()) ::OnInsertPaletteObject(pEngine, nID);
}

void CPelmoraProgView::OnInsertSymbol(UINT nID) {
  CPelmora* pEngine = GetCommandEngine();
  // The message map sends only ids of this range. The test repeats the limits, so a direct call
  // with another id has no effect.
  if (pEngine != nullptr && nID >= ID_SYMBOL_FIRST && nID <= ID_SYMBOL_LAST) ::OnInsertSymbol(pEngine, nID);
}

void CPelmoraProgView::OnConstruction(UINT nID) {
  // One handler serves the whole range from 40000 to 49999; the id goes on as it is, and
  // OnConstructionCommand has to tell the constructions apart.
  if (CPelmora* pEngine = GetCommandEngine()) OnConstructionCommand(pEngine, nID);
}

// The process-wide mouse modes and options change only while a document can take them.
void CPelmoraProgView::OnAddToSelection() {
  // The toggle takes no engine, because the mode belongs to the process and holds for all open
  // documents. The engine is only asked for to see whether a command may run now.
  if (GetCommandEngine() != nullptr) ToggleMultiSelectAdd();
}

void CPelmoraProgView::OnRemoveFromSelection() {
  if (GetCommandEngine() != nullptr) ToggleMultiSelectRemove();
}

void CPelmoraProgView::OnKeyPointJoin() {
  // The command brings no on or off state of its own, so -1 is passed where a caller with a
  // definite state would give it. The three option handlers that follow do the same.
  if (GetCommandEngine() != nullptr) EnableKeyPointJoin(-1);
}

void CPelmoraProgView::OnHotJoin() {
  if (GetCommandEngine() != nullptr) EnableHotJoin(-1);
}

void CPelmoraProgView::OnContinuousDraw() {
  if (GetCommandEngine() != nullptr) EnableContinuousDraw(-1);
}

void CPelmoraProgView::OnCtrlObjectPick() {
  if (GetCommandEngine() != nullptr) EnableCtrlObjectPick(-1);
}

// The paragraph marks and the rulers work while the engine waits for a pick.
void CPelmoraProgView::OnParagraphMarks() {
  if (CPelmora* pEngine = GetEngine()) ShowParagraphMarks(pEngine, -1);
}

void CPelmoraProgView::OnHorzRuler() {
  // Like the paragraph marks, the ruler switches get the engine along with the -1, while the mouse
  // options above get the -1 alone.
  if (CPelmora* pEngine = GetEngine()) ShowHorzRuler(pEngine, -1);
}

void CPelmoraProgView::OnVertRuler() {
  if (CPelmora* pEngine = GetEngine()) ShowVertRuler(pEngine, -1);
}

void CPelmoraProgView::OnBeginInsertObject() {
  // No class has the type id: the only effect is that a pending placement is dropped.
  if (CPelmora* pEngine = GetCommandEngine()) BeginInsertObject(pEngine, BEGIN_INSERT_OBJECT_TYPE, 1);
}

void CPelmoraProgView::OnGoTo() {}

// ---- Updates with rules of their own ----

void CPelmoraProgView::OnUpdateCharFormat(CCmdUI* p) {
  // One handler serves several ids, so the id is read from the control being updated and mapped to
  // the same codes as in OnCharFormat. The rules object lives for this one call and is built on
  // the current command engine, which is null during a pick.
  CViewCommandUpdates(GetCommandEngine())
      .UpdateCharFormat(p, p->m_nID == ID_BOLD ? 3 : (p->m_nID == ID_ITALIC ? 4 : 5));
}

void CPelmoraProgView::OnUpdateAlignment(CCmdUI* p) {
  // Uses the same offset from ID_ALIGN_LEFT as OnAlignment, so a button's state and its command
  // mean the same alignment.
  CViewCommandUpdates(GetCommandEngine()).UpdateAlignment(p, (int)(p->m_nID - ID_ALIGN_LEFT));
}

// Page setup is there for a document even while its engine waits for a pick.
void CPelmoraProgView::OnUpdatePageSetup(CCmdUI* p) { p->Enable(GetEngine() != nullptr); }
