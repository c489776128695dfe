// Keyboard and character input of a document engine: whether input is allowed at all
// (protected range, slide paper, mouse modes, an object being placed or dragged), the keys that
// act on the selected drawing object, and the commands that reset or switch the editing modes.
// Text itself is changed by the current area (its OnChar and OnKeyDown). The engine's members
// in engine/pelmora.cpp hand the input to these functions.
#include "engine/keyboard.h"

#include <algorithm>

#include "engine/inputmodes.h"
#include "engine/ownerwnd.h"
#include "engine/pelmora.h"
#include "engine/pelmoratables.h"
#include "model/areaedit.h"
#include "model/geomcombo.h"
#include "model/geometry.h"
#include "model/paraarea.h"
#include "platform/app/wnd.h"
#include "platform/win/winuser.h"

namespace {

constexpr UINT KEY_TAB = 9;
constexpr UINT KEY_DEL_CHAR = 0x7F;
constexpr WORD NUMBERING_WORD_BASE = 30000;

CPaibanArea* ParentAreaOf(CDrawObject* pObject) {
  return pObject != nullptr && pObject->m_pParent != nullptr ? pObject->m_pParent->AsPaibanArea() : nullptr;
}

BOOL InRange(LONG nPos, LONG nStart, LONG nEnd) { return nStart >= 0 && nPos >= nStart && nPos < nEnd; }

}  // namespace

// ---- Character input ----

void HandleEngineChar(CPelmora& engine, UINT nChar) {
  CPelmoraSelection& selection = engine.GetSelection();
  const CPelmoraTyping& typing = engine.GetTyping();
  if (selection.GetSelected() != nullptr) {
    CDrawObject* pObject = selection.GetSelected();
    if (nChar == KEY_TAB) {
      // Tab while a geometry object is dragged: a click at the cursor with the right-click
      // flag (the drag places a point there).
      CWnd* pWnd = LiveOwner(&engine);
      if (selection.GetButtonDown() && pWnd != nullptr && dynamic_cast<CGeometryObject*>(pObject) != nullptr) {
        POINT pt{0, 0};
        ::GetCursorPos(&pt);
        pWnd->ScreenToClient(&pt);
        selection.SetRightClick(1);
        engine.OnLButtonDown(MK_LBUTTON, CPoint(pt.x, pt.y));
        selection.SetRightClick(0);
      }
      return;
    }
    if (nChar != CHAR_BACKSPACE && nChar != CHAR_DELETE) return;

    // Which object is selected once this one is gone.
    CDrawObject* pAfter = nullptr;
    CGeometryCombo* pFigure = pObject->GetCombo();
    BOOL bUpdateFigure = FALSE;
    if (pFigure != nullptr && pFigure != pObject) {
      if (pFigure->GetDependentCount() == 2) {
        pAfter = pFigure->GetDependent(0) == pObject ? pFigure->GetDependent(1) : pFigure->GetDependent(0);
        if (pFigure == selection.GetMultiSel())
          engine.ClearMultiSelection();
        else
          engine.UngroupObjects();
        // Dissolving may have deselected the object; the deletion still concerns it.
        selection.SetSelected(pObject);
      } else {
        pAfter = pFigure;
        bUpdateFigure = TRUE;
      }
    }
    if (CGeometryObject* pGeometry = dynamic_cast<CGeometryObject*>(pObject))
      if (pGeometry->GetParentCount() > 0) pAfter = pGeometry->GetParent(0);

    CPaibanArea* pArea = ParentAreaOf(pObject);
    if (pArea == nullptr || !pArea->OnChar(nChar)) return;
    if (bUpdateFigure)
      if (CFigureGroupServices* pServices = GetFigureServices(pFigure)) pServices->UpdateBounds();
    if (pAfter != nullptr) {
      if (LiveOwner(&engine) != nullptr) ::DestroyCaret();
      selection.SetSelected(pAfter);
      if (CWnd* pWnd = LiveOwner(&engine)) pWnd->Invalidate(FALSE);
    }
  } else {
    if (selection.GetButtonDown() || selection.GetPending() != nullptr || g_nMouseMode != MOUSE_MODE_NORMAL) return;
    // Text takes bytes only, and no DEL (Ctrl+Backspace sends it).
    if (nChar > 0xFF || nChar == KEY_DEL_CHAR) return;
    CPaibanArea* pArea = engine.GetCaret().GetCaretArea();
    const BOOL bBody = pArea == &engine;
    const LONG nCaret = engine.m_nCaret;
    if (InRange(nCaret, typing.GetProtectStart(), typing.GetProtectEnd())) return;
    if (bBody && typing.GetEditAnchor() >= 0 && typing.GetProtectStart() >= 0) {
      // A selection anchored inside the range, or one that covers part of it, would take
      // protected text with it.
      if (InRange(typing.GetEditAnchor(), typing.GetProtectStart(), typing.GetProtectEnd())) return;
      const LONG nFrom = std::min<LONG>(typing.GetEditAnchor(), nCaret);
      const LONG nTo = std::max<LONG>(typing.GetEditAnchor(), nCaret);
      if (nFrom < typing.GetProtectEnd() && nTo > typing.GetProtectStart()) return;
    }
    if (bBody && typing.GetEditAnchor() < 0 && typing.GetProtectStart() >= 0) {
      if (nChar == CHAR_BACKSPACE && nCaret == typing.GetProtectEnd()) {
        // Only a numbered paragraph right after the range may lose its numbering.
        if (engine.GetParaFormatWord(engine.ParagraphFromPosition(nCaret)) < NUMBERING_WORD_BASE) return;
      } else if (nChar == CHAR_DELETE && nCaret == typing.GetProtectStart() - 1) {
        // Delete right before the range takes the paragraph mark before the caret instead of
        // the byte in front of the range.
        if (nCaret == 0 || engine.m_strText[nCaret - 1] != '\r') return;
        if (!pArea->OnChar(CHAR_BACKSPACE)) return;
        pArea->OnKeyDown(VK_RIGHT, FALSE);
        engine.SetModifiedFlag(1);
        engine.GetCaret().MoveCaretOffTable();
        engine.UpdateCaret();
        UpdateOwner(&engine);
        return;
      }
    }
    if (bBody && engine.IsSlidePaper()) return;
    if (!pArea->OnChar(nChar)) return;
  }

  // Common end: modified, caret off table placeholders and placed; the window is repainted
  // unless more keys wait (held keys repaint once, after the last one).
  engine.SetModifiedFlag(1);
  engine.GetCaret().MoveCaretOffTable();
  engine.UpdateCaret();
  if (CWnd* pWnd = LiveOwner(&engine)) {
    MSG msg;
    if (!::PeekMessage(&msg, pWnd->GetSafeHwnd(), WM_KEYDOWN, WM_KEYDOWN, PM_NOREMOVE)) pWnd->UpdateWindow();
  }
}

// ---- Keys ----

void HandleEngineKeyDown(CPelmora& engine, UINT nKey) {
  CPelmoraSelection& selection = engine.GetSelection();
  const CPelmoraTyping& typing = engine.GetTyping();
  if (nKey == VK_SHIFT || nKey == VK_CONTROL) return;

  if (g_nMouseMode != MOUSE_MODE_NORMAL) {
    if (nKey != VK_ESCAPE) return;
    if (selection.GetButtonDown()) RedrawOwner(&engine, TRUE);
    g_nMouseMode = MOUSE_MODE_NORMAL;
    engine.UpdateCursor();
    return;
  }

  if (selection.GetPending() != nullptr) {
    if (nKey != VK_BACK && nKey != VK_ESCAPE && nKey != VK_DELETE) return;
    // The command whose set-up dialog is up still works on the object: a key that reached the
    // document meanwhile does not take it away.
    if (selection.IsPendingSettingUp()) return;
    CDrawObject* pPending = selection.GetPending();
    if (pPending == selection.GetSelected() && ParentAreaOf(pPending) != nullptr) {
      // Already in the document: deleted like any selected object.
      selection.SetPending(nullptr);
      engine.OnChar(CHAR_DELETE, 1, 0);
    } else {
      selection.SetPending(nullptr);
      if (selection.GetSelected() == pPending) selection.SetSelected(nullptr);
      // A press that began placing it put it into its list, where a selection made since (select
      // all) may have collected it: it leaves both before it is freed.
      const CObArray* pList = pPending->m_pParent != nullptr ? pPending->GetLayoutList() : nullptr;
      for (int i = 0; pList != nullptr && i < pList->GetSize(); ++i)
        if (pList->GetAt(i) == pPending) {
          engine.ClearMultiSelection();
          pPending->Remove();
          break;
        }
      delete pPending;
      RedrawOwner(&engine, TRUE);
    }
    engine.UpdateCursor();
    return;
  }

  if ((nKey == VK_DELETE || nKey == VK_BACK) && engine.GetTables().GetSelectedTableRow() != nullptr) return;

  if (nKey == VK_DELETE) {
    if (selection.GetSelected() != nullptr) {
      CPaibanArea* pArea = ParentAreaOf(selection.GetSelected());
      if (pArea == nullptr || !pArea->OnChar(CHAR_DELETE)) return;
    } else {
      // The gate of typed characters applies: the protected range and slide paper refuse.
      const LONG nAnchor = typing.GetEditAnchor();
      CPaibanArea* pArea = engine.GetCaret().GetCaretArea();
      if (selection.GetButtonDown() || g_nMouseMode != MOUSE_MODE_NORMAL) return;
      if (InRange(engine.m_nCaret, typing.GetProtectStart(), typing.GetProtectEnd())) return;
      if (pArea == &engine && nAnchor >= 0 && typing.GetProtectStart() >= 0) {
        const LONG nFrom = std::min<LONG>(nAnchor, engine.m_nCaret);
        const LONG nTo = std::max<LONG>(nAnchor, engine.m_nCaret);
        if (InRange(nAnchor, typing.GetProtectStart(), typing.GetProtectEnd()) ||
            (nFrom < typing.GetProtectEnd() && nTo > typing.GetProtectStart()))
          return;
      }
      if (pArea == &engine && nAnchor < 0 && typing.GetProtectStart() >= 0 &&
          engine.m_nCaret == typing.GetProtectStart() - 1) {
        engine.OnChar(CHAR_DELETE, 1, 0);
        engine.UpdateCursor();
        return;
      }
      if (pArea == &engine && engine.IsSlidePaper()) return;
      if (!pArea->OnChar(CHAR_DELETE)) return;
    }
    engine.SetModifiedFlag(1);
  } else if (selection.GetSelected() == nullptr) {
    if (selection.GetButtonDown()) return;
    CPaibanArea* pArea = engine.GetCaret().GetCaretArea();
    pArea->OnKeyDown(nKey, FALSE);
  } else if (nKey == VK_ESCAPE) {
    if (selection.GetButtonDown()) {
      selection.SetButtonDown(0);
      selection.SetRotateMode(0);
      RedrawOwner(&engine, TRUE);
      selection.GetDragState().m_nHandle = -1;
      ::ReleaseCapture();
    } else {
      engine.DeselectObject();
    }
  } else {
    return;
  }

  engine.GetCaret().MoveCaretOffTable();
  engine.UpdateCaret();
  engine.UpdateCursor();
  UpdateOwner(&engine);
}

// ---- Commands ----

void EnterScreenshotMode(CPelmora& engine) {
  if (engine.GetSelection().GetPending() != nullptr) engine.OnKeyDown(VK_ESCAPE, 1, 0);
  g_nMouseMode = MOUSE_MODE_SCREENSHOT;
  engine.UpdateCursor();
}

void ToggleRubberBandMode(CPelmora& engine) {
  if (engine.GetSelection().GetPending() != nullptr) engine.OnKeyDown(VK_ESCAPE, 1, 0);
  g_nMouseMode = g_nMouseMode == MOUSE_MODE_NORMAL ? MOUSE_MODE_RUBBER_BAND : MOUSE_MODE_NORMAL;
  engine.UpdateCursor();
}

void ResetEngineEditState(CPelmora& engine) {
  CPelmoraSelection& selection = engine.GetSelection();
  engine.SetCurrentArea(&engine);
  engine.GetTyping().SetEditAnchor(-1);
  // The object whose set-up dialog is up stays its command's.
  if (selection.GetPending() != nullptr && !selection.IsPendingSettingUp()) {
    CDrawObject* pPending = selection.GetPending();
    selection.SetPending(nullptr);
    if (selection.GetSelected() == pPending) selection.SetSelected(nullptr);
    // A waiting object that is not in the document yet belongs to the engine alone.
    if (ParentAreaOf(pPending) == nullptr || ParentAreaOf(pPending)->FindObjectPosition(pPending) < 0) delete pPending;
  }
  selection.GetDragState().m_nHandle = -1;
  g_nMouseMode = MOUSE_MODE_NORMAL;
  g_nMultiSelectMode = MULTI_SELECT_NONE;
  g_nMoveMode = MOVE_MODE_NORMAL;
  selection.SetSelected(nullptr);
  engine.UpdateCaret();
  engine.UpdateCursor();
  RedrawOwner(&engine, TRUE);
}
