// Object insertion commands: palette formulas, symbols, constructions, the electron-transfer
// arrow, and the two operations every insertion goes through (BeginInsertObject and
// InsertObjectAtCaret). See engine/inserttables.h.
#include <cstring>

#include "engine/dialoghooks.h"
#include "engine/inputmodes.h"
#include "engine/inserttables.h"
#include "engine/macrodrawobject.h"
#include "engine/ownerwnd.h"
#include "engine/pelmora.h"
#include "engine/placementedits.h"
#include "engine/undo.h"
#include "model/chararea.h"
#include "model/descriptors.h"
#include "model/geomcombo.h"
#include "model/geometry.h"
#include "model/paraarea.h"
#include "model/samplesetup.h"
#include "model/typetable.h"
#include "objects/geometry/floattext.h"
#include "objects/shapes/constructiontable.h"
#include "platform/app/cmdtarget.h"
#include "platform/app/wnd.h"
#include "platform/core/msgbox.h"
#include "platform/win/winuser.h"

namespace {

// Far outside every page: the mouse has not been seen since the object became pending.
constexpr LONG MOUSE_NOT_SEEN = -10000;

CPaibanArea* InsertCurrentArea(const CPelmora* pEngine) {
  return pEngine->GetCaret().GetCurArea() != nullptr ? pEngine->GetCaret().GetCurArea()
                                                     : const_cast<CPelmora*>(pEngine);
}

BOOL ClassDerivesFromNamed(CRuntimeClass* pClass, LPCSTR pszBase) {
  CRuntimeClass* pBase = CRuntimeClass::FromName(pszBase);
  return pClass != nullptr && pBase != nullptr && pClass->IsDerivedFrom(pBase);
}

const tagInsertCommandEntry* FindEntry(const tagInsertCommandEntry* pTable, int nCount, UINT nCommand) {
  for (int i = 0; i < nCount; ++i)
    if (pTable[i].nCommand == nCommand) return &pTable[i];
  return nullptr;
}

// The selection a construction is checked against: the multi-selection figure, else the
// selected object.
CDrawObject* ConstructionSelection(const CPelmora* pEngine) {
  if (pEngine->GetSelection().GetMultiSel() != nullptr) return pEngine->GetSelection().GetMultiSel();
  return pEngine->GetSelection().GetSelected();
}

BOOL IsPlacingPoint(const CDrawObject* pObject) {
  const CGeometryObject* pGeometry = dynamic_cast<const CGeometryObject*>(pObject);
  return pGeometry != nullptr && pGeometry->GetPlacementPointIndex() >= 0;
}

// Inline path of BeginInsertObject: the object goes into the text at the caret.
BOOL InsertInline(CPelmora* pEngine, CRuntimeClass* pClass, BYTE nMode) {
  CPaibanArea* pArea = InsertCurrentArea(pEngine);
  // The object takes the size of the caret font; the engine keeps its index valid.
  const CFontDescr* pFont = pEngine->GetFontDescr(pEngine->GetTyping().GetTypingFont());
  if (pFont == nullptr) AfxThrowInvalidArgException();
  const int nFontSize = pFont->m_nSize;

  CDrawObject* pObject = static_cast<CDrawObject*>(pClass->CreateObject());
  if (pObject == nullptr) return FALSE;
  pObject->m_pParent = pArea;
  if (pEngine->GetSelection().GetSelected() != nullptr) InvalidateOwner(pEngine, FALSE);
  pObject->SetLayoutMode(nMode);
  if (!pObject->InitAfterInsert(&nFontSize)) {
    // Refused (a set-up sheet cancelled, say): nothing happened.
    delete pObject;
    return FALSE;
  }
  pObject->LayoutChildren();
  pObject->Remeasure();
  if (!InsertObjectAtCaret(pEngine, pObject)) {
    delete pObject;
    return FALSE;
  }
  return TRUE;
}

// While it lives, the pending object's set-up runs: the engine neither drops nor frees it.
class CSettingUpScope {
 public:
  CSettingUpScope(CPelmoraSelection& selection, CDrawObject* pObject)
      : m_selection(selection), m_pPrevious(selection.GetSettingUp()) {
    m_selection.SetSettingUp(pObject);
  }
  ~CSettingUpScope() { m_selection.SetSettingUp(m_pPrevious); }
  CSettingUpScope(const CSettingUpScope&) = delete;
  CSettingUpScope& operator=(const CSettingUpScope&) = delete;

 private:
  CPelmoraSelection& m_selection;
  CDrawObject* m_pPrevious;
};

BOOL SetUpPending(CPelmora* pEngine, CDrawObject* pObject) {
  CSettingUpScope scope(pEngine->GetSelection(), pObject);
  return pObject->InitAfterInsert(nullptr);
}

// Placement path of BeginInsertObject: the object waits for the mouse.
BOOL BeginPlacement(CPelmora* pEngine, CRuntimeClass* pClass, LONG nTypeId, BYTE nMode) {
  CDrawObject* pObject = static_cast<CDrawObject*>(pClass->CreateObject());
  if (pObject == nullptr) return FALSE;
  pEngine->GetSelection().SetPending(pObject);
  pObject->m_pParent = pEngine;
  pObject->SetLayoutMode(nMode);

  // A sample for a button image is built on nothing: it waits to be placed whatever the
  // construction would need selected.
  signed char nFlag = 2;
  const BOOL bFits =
      IsSampleSetup() || CheckConstructionSelection(nTypeId, ConstructionSelection(pEngine), &nFlag) != 0;
  // An object that edits the selected ones keeps their states first.
  if (bFits) KeepPlacementEditStates(pObject, ConstructionSelection(pEngine));
  if (bFits && SetUpPending(pEngine, pObject)) {
    // The engine owns the object only while it is the pending one: input that reached the
    // document while a set-up dialog was open may have placed it (its area and an undo record
    // hold it, the selection shows it), and then it is not the command's to place again.
    if (pEngine->GetSelection().GetPending() != pObject) {
      pEngine->UpdateCaret();
      return TRUE;
    }
    if (PlaceEditBySetUp(pEngine, pObject)) {
      pEngine->UpdateCaret();
      return TRUE;
    }
    pEngine->LayoutChildren();
    // The selection alone defines the object: it is placed at once.
    if (nFlag <= 0) pEngine->OnLButtonDown(0, CPoint(0, 0));
    if (pEngine->GetSelection().GetPending() != nullptr && IsPlacingPoint(pEngine->GetSelection().GetPending())) {
      RedrawOwner(pEngine, FALSE);
      pEngine->GetSelection().GetDragState().m_ptLast = POINT{MOUSE_NOT_SEEN, MOUSE_NOT_SEEN};
    }
    pEngine->SetModifiedFlag(1);
    pEngine->UpdateCaret();
    return TRUE;
  }
  // The selection does not suit the construction, or the object refused: nothing waits. The
  // engine owns the object only while it is the pending one: input that reached the document
  // while a set-up sheet was open may have placed it (its area and an undo record hold it, the
  // selection shows it) or dropped it (freed), and either way it is not the command's to free.
  if (pEngine->GetSelection().GetPending() == pObject) {
    pEngine->GetSelection().SetPending(nullptr);
    if (pEngine->GetSelection().GetSelected() == pObject) pEngine->GetSelection().SetSelected(nullptr);
    // A press that began placing it put it into its list already.
    const CObArray* pList = pObject->m_pParent != nullptr ? pObject->GetLayoutList() : nullptr;
    for (int i = 0; pList != nullptr && i < pList->GetSize(); ++i)
      if (pList->GetAt(i) == pObject) {
        pObject->Remove();
        break;
      }
    delete pObject;
  }
  pEngine->UpdateCaret();
  return FALSE;
}

// Inserts the placeholder byte of object nIndex at the area's caret.
void InsertPlaceholder(CPaibanArea* pArea, int nIndex) {
  const int nPos = pArea->m_nCaret;
  if (nPos < 0 || nPos > pArea->m_strText.GetLength() || pArea->m_arrAttr.GetSize() != pArea->m_strText.GetLength())
    AfxThrowInvalidArgException();
  pArea->m_strText.Insert(nPos, ' ');
  pArea->m_arrAttr.InsertAt(nPos, static_cast<WORD>(ATTR_OBJECT + nIndex));
}

}  // namespace

// ---- Table look-ups ----

LONG FindPaletteObjectType(UINT nCommand) {
  const tagInsertCommandEntry* pEntry = FindEntry(g_PaletteObjectTable, PALETTE_OBJECT_COUNT, nCommand);
  return pEntry != nullptr ? static_cast<LONG>(pEntry->nTypeId) : 0;
}

const tagInsertCommandEntry* FindConstructionEntry(UINT nCommand) {
  return FindEntry(g_ConstructionTable, CONSTRUCTION_COUNT, nCommand);
}

BOOL IsConstructionPlacedByClick(LONG nTypeId) {
  int nMode = 0;
  return LookupConstructionCommand(nTypeId, nullptr, &nMode) && nMode == 1;
}

// ---- Palette, symbol and construction commands ----

void OnInsertPaletteObject(CPelmora* pEngine, UINT nCommand) {
  const LONG nTypeId = FindPaletteObjectType(nCommand);
  if (nTypeId != 0) BeginInsertObject(pEngine, nTypeId, LAYOUT_INLINE);
}

void OnUpdateInsertPaletteObject(CPelmora*, CCmdUI* pCmdUI) {
  const LONG nTypeId = FindPaletteObjectType(pCmdUI->m_nID);
  pCmdUI->Enable(nTypeId != 0 && LookupObjectClass(nTypeId) != nullptr);
}

void OnInsertSymbol(CPelmora* pEngine, UINT nCommand) {
  if (pEngine->GetCaret().GetCurArea() == nullptr) return;
  pEngine->GetCaret().GetCurArea()->InsertSymbol(nCommand);
  pEngine->UpdateCaret();
}

LONG GetConstructionType(const CPelmora* pEngine, UINT nCommand) {
  const tagInsertCommandEntry* pEntry = FindConstructionEntry(nCommand);
  if (pEntry == nullptr) return 0;
  if (pEntry->nTypeId != 0) return static_cast<LONG>(pEntry->nTypeId);
  // The net of the selected solid.
  const CDrawObject* pSelected = pEngine->GetSelection().GetSelected();
  if (pSelected == nullptr) return 0;
  return GetSolidNetConstructionType(nCommand, pSelected->GetObjectType());
}

void OnConstructionCommand(CPelmora* pEngine, UINT nCommand) {
  const LONG nTypeId = GetConstructionType(pEngine, nCommand);
  if (nTypeId != 0) BeginInsertObject(pEngine, nTypeId, LAYOUT_IN_FRONT);
}

void OnUpdateConstructionCommand(CPelmora* pEngine, CCmdUI* pCmdUI) {
  const LONG nTypeId = GetConstructionType(pEngine, pCmdUI->m_nID);
  // A type whose class is not part of the program would create nothing: the command is
  // not offered.
  if (nTypeId == 0 || LookupObjectClass(nTypeId) == nullptr) {
    pCmdUI->Enable(FALSE);
    return;
  }
  // A label annotates the selected geometry object, which must be no text frame itself.
  if (nTypeId == LABEL_TYPE_ID && !CDrawObject_Geometry_Label::CanAnnotate(pEngine->GetSelection().GetSelected())) {
    pCmdUI->Enable(FALSE);
    return;
  }
  signed char nFlag = 2;
  pCmdUI->Enable(CheckConstructionSelection(nTypeId, ConstructionSelection(pEngine), &nFlag) != 0);
}

void OnUpdateBeginInsertObject(CPelmora*, CCmdUI* pCmdUI) {
  pCmdUI->Enable(LookupObjectClass(BEGIN_INSERT_OBJECT_TYPE) != nullptr);
}

// ---- Starting an insertion ----

BOOL BeginInsertObject(CPelmora* pEngine, LONG nTypeId, BYTE nMode) {
  // An insertion that reaches the document while the set-up dialog of another runs waits
  // until that one is done with its object.
  if (pEngine->GetSelection().GetSettingUp() != nullptr) return FALSE;
  pEngine->GetSelection().GetDragState().m_nHandle = DRAG_HANDLE_NONE;
  // A new insertion replaces the object still waiting to be placed. Esc ends a mouse mode (the
  // rubber band, the screenshot) before it drops the waiting object: a second one drops it.
  if (pEngine->GetSelection().GetPending() != nullptr) {
    if (g_nMouseMode != MOUSE_MODE_NORMAL) pEngine->OnKeyDown(VK_ESCAPE, 1, 0);
    pEngine->OnKeyDown(VK_ESCAPE, 1, 0);
  }

  CRuntimeClass* pClass = LookupObjectClass(nTypeId);
  if (pClass == nullptr) return FALSE;

  if (nMode == LAYOUT_INLINE || nMode == LAYOUT_INLINE_BLOCK) {
    if (nMode == LAYOUT_INLINE) {
      // Only formula templates go into a formula's slot.
      const CPaibanArea* pArea = InsertCurrentArea(pEngine);
      const BOOL bFormulaSlot = dynamic_cast<const CCharPaibanArea*>(pArea) != nullptr &&
                                IsClassNamed(pArea->m_pParent, "CDrawObject_Formula");
      if (bFormulaSlot && !ClassDerivesFromNamed(pClass, "CDrawObject_Formula"))
        return FALSE;
    }
    return InsertInline(pEngine, pClass, nMode);
  }
  return BeginPlacement(pEngine, pClass, nTypeId, nMode);
}

// ---- Inserting at the caret ----

BOOL InsertObjectAtCaret(CPelmora* pEngine, CDrawObject* pObject) {
  if (pObject == nullptr) return FALSE;
  CPaibanArea* pArea = InsertCurrentArea(pEngine);
  const BOOL bWrapped = pObject->IsTextWrapped();
  CParaPaibanArea* pPara = dynamic_cast<CParaPaibanArea*>(pArea);
  // A text-wrapped object lives in the area's wrap list; an area without one cannot take it.
  if (bWrapped && pPara == nullptr) return FALSE;

  // 1. The object joins the area; a text selection gives way first.
  pObject->m_pParent = pArea;
  if (pEngine->GetTyping().GetEditAnchor() >= 0) {
    pArea->DeleteSelection();
    pEngine->GetTyping().SetEditAnchor(-1);
  }
  const LONG nCaretBefore = pArea->m_nCaret;

  // 2. Its anchor line is the caret's line.
  const int nLine = pArea->LineFromPosition(pArea->m_nCaret);
  pObject->m_nAnchorLine = nLine;

  // 3. An inline object stands in the text as a placeholder blank.
  if (!bWrapped) {
    const int nIndex = pArea->m_arrObjects.Add(pObject);
    InsertPlaceholder(pArea, nIndex);
    pArea->ShiftPositions(1, -1);
  } else {
    // Without a list the object would belong to no one.
    pPara->AddFloatingObject(pObject);
    pPara->UpdateAroundBlocks(pObject, 0);
  }

  // 4. Layout from the anchor line.
  pEngine->GetSelection().SetSelected(nullptr);
  pArea->LayoutLines(nLine, -1);
  pEngine->ClearMultiSelection();

  // 5. Typing goes on inside a template, otherwise after the placeholder.
  if (CPaibanArea* pChild = pObject->GetFirstChildArea()) {
    pObject->Recompute();
    pEngine->SetCurrentArea(pChild);
  } else if (!bWrapped) {
    pArea->OnKeyDown(VK_RIGHT, TRUE);
  }

  // 6. The insertion is recorded against the area that received the object, with the caret
  //    where the placeholder went in: undo takes the object out there, redo puts it back
  //    (and re-enters its child area). The document owns the object; the record owns it
  //    only while the insertion is undone.
  pEngine->PushUndoRecord(new CMacroDrawObject(pArea, nCaretBefore, MACRO_KIND_ADDED, pObject, 1));

  // 7. Show it.
  if (!pEngine->ScrollToCaret()) RedrawOwner(pEngine, FALSE);
  pEngine->UpdateCaret();
  pEngine->UpdateCursor();
  pEngine->SetModifiedFlag(1);
  return TRUE;
}

// ---- The electron-transfer arrow ----

CDrawObject* FindTargetTransferEquation(const CPelmora* pEngine) {
  static const char kEquation[] = "CDrawObject_Chemistry_Electron_Transfer_Equation";
  CDrawObject* pSelected = pEngine->GetSelection().GetSelected();
  if (pSelected == nullptr) return nullptr;
  if (IsClassNamed(pSelected, kEquation)) return pSelected;
  if (!IsClassNamed(pSelected, "CDrawObject_Geometry_FloatText")) return nullptr;
  const CGeometryObject* pFrame = dynamic_cast<const CGeometryObject*>(pSelected);
  CDrawObject* pText = pFrame != nullptr ? pFrame->GetTextArea() : nullptr;
  CPaibanArea* pArea = pText != nullptr ? pText->AsPaibanArea() : nullptr;
  if (pArea == nullptr) return nullptr;
  for (int i = 0; i < pArea->m_arrObjects.GetSize(); ++i) {
    CDrawObject* pObject = static_cast<CDrawObject*>(pArea->m_arrObjects[i]);
    if (IsClassNamed(pObject, kEquation)) return pObject;
  }
  return nullptr;
}

void OnUpdateElectronTransferArrow(CPelmora* pEngine, CCmdUI* pCmdUI) {
  pCmdUI->Enable(FindTargetTransferEquation(pEngine) != nullptr && LookupObjectClass(TRANSFER_ARROW_TYPE) != nullptr);
}

void OnInsertElectronTransferArrow(CPelmora* pEngine) {
  // 1. The equation.
  CDrawObject* pEquationObject = FindTargetTransferEquation(pEngine);
  CGeometryObject* pEquation = dynamic_cast<CGeometryObject*>(pEquationObject);
  CTransferEquationServices* pArrows = dynamic_cast<CTransferEquationServices*>(pEquationObject);
  if (pEquation == nullptr || pArrows == nullptr) return;
  // 2. Its text area, and the arrow's and label's classes.
  const CDrawObject* pText = pEquation->GetTextArea();
  CRuntimeClass* pArrowClass = LookupObjectClass(TRANSFER_ARROW_TYPE);
  CRuntimeClass* pLabelClass = CRuntimeClass::FromName("CChemistryEquationPaibanArea");
  if (pText == nullptr || pArrowClass == nullptr || pLabelClass == nullptr ||
      pLabelClass->m_pfnCreateObject == nullptr || !pLabelClass->IsDerivedFrom(RUNTIME_CLASS(CPaibanArea)))
    return;
  CObject* pMade = pArrowClass->CreateObject();
  CGeometryObject* pArrow = dynamic_cast<CGeometryObject*>(pMade);
  CTransferArrowServices* pArrowLabel = dynamic_cast<CTransferArrowServices*>(pMade);
  if (pArrow == nullptr || pArrowLabel == nullptr) {
    delete pMade;
    return;
  }
  // The arrow as its class makes it with two points, 10 x 8 mm.
  if (pArrow->GetPointCount() < TRANSFER_ARROW_POINTS) {
    pArrow->SetPointCount(TRANSFER_ARROW_POINTS);
    std::memset(pArrow->m_pPoints, 0, sizeof(POINT) * TRANSFER_ARROW_POINTS);
    std::memset(pArrow->m_pWorkPoints, 0, sizeof(POINT) * TRANSFER_ARROW_POINTS);
  }
  pArrow->m_nWidth = TRANSFER_ARROW_WIDTH;
  pArrow->m_nHeight = TRANSFER_ARROW_HEIGHT;
  pArrow->m_pParent = pEquation;

  // 3. The label area, owned by the arrow from here on.
  CPaibanArea* pLabel = static_cast<CPaibanArea*>(pLabelClass->CreateObject());
  pLabel->m_pParent = pEquation;
  pArrowLabel->SetLabelArea(pLabel);
  pLabel->InitAfterInsert(nullptr);
  const LONG nLabelHeight = pLabel->m_nHeight;

  // 4. Over the middle half of the equation's text, label and arrow two label heights above
  //    the text (0.01 mm relative to the equation; halves truncated toward zero).
  const LONG nHalf = pText->m_nWidth / 2;
  pArrow->m_pPoints[1].x = nHalf;
  pArrow->m_nWidth = nHalf;
  pArrow->m_nHeight = 2 * nLabelHeight;
  pArrow->m_x = pText->m_x + pText->m_nWidth / 4;
  pArrow->m_y = pText->m_y - 2 * nLabelHeight;
  pLabel->m_y = pArrow->m_y;
  pLabel->m_nWidth = TRANSFER_LABEL_WIDTH;
  pLabel->m_x = pArrow->m_x + (pArrow->m_nWidth - TRANSFER_LABEL_WIDTH) / 2;

  // 5. Kept when its property sheet ends with OK.
  if (RunObjectPropertySheet(pArrow) != IDOK) {
    delete pArrow;
    return;
  }
  pArrows->AppendTransferArrow(pArrow);
  RedrawOwner(pEngine, FALSE);
  pEngine->PushUndoRecord(new CMacroDrawObject(pEngine->GetCaret().GetCurArea(), 0, MACRO_KIND_ADDED, pArrow, 1));
}

// ---- Picture files ----

bool IsPictureFileName(LPCSTR pszName) {
  static const char* const kExtensions[] = {".BMP", ".DIB", ".WMF", ".EMF", ".JPG", ".JPEG",
                                            ".GIF", ".PNG", ".TIF", ".TIFF", ".ICO"};
  if (pszName == nullptr) return false;
  const size_t nLength = std::strlen(pszName);
  for (const char* pszExt : kExtensions) {
    const size_t nExt = std::strlen(pszExt);
    if (nLength < nExt) continue;
    const char* pszTail = pszName + (nLength - nExt);
    size_t i = 0;
    while (i < nExt) {
      char c = pszTail[i];
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
      if (c != pszExt[i]) break;
      ++i;
    }
    if (i == nExt) return true;
  }
  return false;
}

// ---- Property sheets of new objects ----

// A new object is kept only when its sheet ends with OK: a sheet cancelled after some pages
// were written back leaves no object to keep.
int RunObjectPropertySheet(CDrawObject* pObject) {
  CWnd* pSheet = nullptr;
  const int nResult = GetEngineDialogs()->RunPropertySheet(pObject, nullptr, &pSheet);
  delete pSheet;
  return nResult == IDOK ? IDOK : IDCANCEL;
}
