// Keyboard and character input of the engine: whether input is allowed at all (protected
// range, slide paper, mouse modes, an object being placed or dragged), the keys that act on
// the selected drawing object, and the commands that reset or switch the editing modes.
// Text itself is changed by the current area (its OnChar and OnKeyDown).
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

void CPelmora::OnChar(UINT nChar, UINT, UINT) {
  if (GetSelection().GetSelected() != nullptr) {
    CDrawObject* pObject = GetSelection().GetSelected();
    if (nChar == KEY_TAB) {
      // Tab while a geometry object is dragged: a click at the cursor with the right-click
      // flag (the drag places a point there).
      CWnd* pWnd = LiveOwner(this);
      if (GetSelection().GetButtonDown() && pWnd != nullptr && dynamic_cast<CGeometryObject*>(pObject) != nullptr) {
        POINT pt{0, 0};
        ::GetCursorPos(&pt);
        pWnd->ScreenToClient(&pt);
        GetSelection().SetRightClick(1);
        OnLButtonDown(MK_LBUTTON, CPoint(pt.x, pt.y));
        GetSelection().SetRightClick(0);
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
        if (pFigure == GetSelection().GetMultiSel())
          ClearMultiSelection();
        else
          UngroupObjects();
        // Dissolving may have deselected the object; the deletion still concerns it.
        GetSelection().SetSelected(pObject);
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
      if (LiveOwner(this) != nullptr) ::DestroyCaret();
      GetSelection().SetSelected(pAfter);
      if (CWnd* pWnd = LiveOwner(this)) pWnd->Invalidate(FALSE);
    }
  } else {
    if (GetSelection().GetButtonDown() || GetSelection().GetPending() != nullptr || g_nMouseMode != MOUSE_MODE_NORMAL)
      return;
    // Text takes bytes only, and no DEL (Ctrl+Backspace sends it).
    if (nChar > 0xFF || nChar == KEY_DEL_CHAR) return;
    CPaibanArea* pArea = m_caret.GetCaretArea();
    const BOOL bBody = pArea == this;
    const LONG nCaret = m_nCaret;
    if (InRange(nCaret, GetTyping().GetProtectStart(), GetTyping().GetProtectEnd())) return;
    if (bBody && GetTyping().GetEditAnchor() >= 0 && GetTyping().GetProtectStart() >= 0) {
      // A selection anchored inside the range, or one that covers part of it, would take
      // protected text with it.
      if (InRange(GetTyping().GetEditAnchor(), GetTyping().GetProtectStart(), GetTyping().GetProtectEnd())) return;
      const LONG nFrom = std::min<LONG>(GetTyping().GetEditAnchor(), nCaret);
      const LONG nTo = std::max<LONG>(GetTyping().GetEditAnchor(), nCaret);
      if (nFrom < GetTyping().GetProtectEnd() && nTo > GetTyping().GetProtectStart()) return;
    }
    if (bBody && GetTyping().GetEditAnchor() < 0 && GetTyping().GetProtectStart() >= 0) {
      if (nChar == CHAR_BACKSPACE && nCaret == GetTyping().GetProtectEnd()) {
        // Only a numbered paragraph right after the range may lose its numbering.
        if (GetParaFormatWord(ParagraphFromPosition(nCaret)) < NUMBERING_WORD_BASE) return;
      } else if (nChar == CHAR_DELETE && nCaret == GetTyping().GetProtectStart() - 1) {
        // Delete right before the range takes the paragraph mark before the caret instead of
        // the byte in front of the range.
        if (nCaret == 0 || m_strText[nCaret - 1] != '\r') return;
        if (!pArea->OnChar(CHAR_BACKSPACE)) return;
        pArea->OnKeyDown(VK_RIGHT, FALSE);
        SetModifiedFlag(1);
        m_caret.MoveCaretOffTable();
        UpdateCaret();
        UpdateOwner(this);
        return;
      }
    }
    if (bBody && IsSlidePaper()) return;
    if (!pArea->OnChar(nChar)) return;
  }

  // Common end: modified, caret off table placeholders and placed; the window is repainted
  // unless more keys wait (held keys repaint once, after the last one).
  SetModifiedFlag(1);
  m_caret.MoveCaretOffTable();
  UpdateCaret();
  if (CWnd* pWnd = LiveOwner(this)) {
    MSG msg;
    if (!::PeekMessage(&msg, pWnd->GetSafeHwnd(), WM_KEYDOWN, WM_KEYDOWN, PM_NOREMOVE)) pWnd->UpdateWindow();
  }
}

// ---- Keys ----

void CPelmora::OnKeyDown(UINT nKey, UINT, UINT) {
  if (nKey == VK_SHIFT || nKey == VK_CONTROL) return;

  if (g_nMouseMode != MOUSE_MODE_NORMAL) {
    if (nKey != VK_ESCAPE) return;
    if (GetSelection().GetButtonDown()) RedrawOwner(this, TRUE);
    g_nMouseMode = MOUSE_MODE_NORMAL;
    UpdateCursor();
    return;
  }

  if (GetSelection().GetPending() != nullptr) {
    if (nKey != VK_BACK && nKey != VK_ESCAPE && nKey != VK_DELETE) return;
    // The command whose set-up dialog is up still works on the object: a key that reached the
    // document meanwhile does not take it away.
    if (GetSelection().IsPendingSettingUp()) return;
    CDrawObject* pPending = GetSelection().GetPending();
    if (pPending == GetSelection().GetSelected() && ParentAreaOf(pPending) != nullptr) {
      // Already in the document: deleted like any selected object.
      GetSelection().SetPending(nullptr);
      OnChar(CHAR_DELETE, 1, 0);
    } else {
      GetSelection().SetPending(nullptr);
      if (GetSelection().GetSelected() == pPending) GetSelection().SetSelected(nullptr);
      // A press that began placing it put it into its list, where a selection made since (select
      // all) may have collected it: it leaves both before it is freed.
      const CObArray* pList = pPending->m_pParent != nullptr ? pPending->GetLayoutList() : nullptr;
      for (int i = 0; pList != nullptr && i < pList->GetSize(); ++i)
        if (pList->GetAt(i) == pPending) {
          ClearMultiSelection();
          pPending->Remove();
          break;
        }
      delete pPending;
      RedrawOwner(this, TRUE);
    }
    UpdateCursor();
    return;
  }

  if ((nKey == VK_DELETE || nKey == VK_BACK) && GetTables().GetSelectedTableRow() != nullptr) return;

  if (nKey == VK_DELETE) {
    if (GetSelection().GetSelected() != nullptr) {
      CPaibanArea* pArea = ParentAreaOf(GetSelection().GetSelected());
      if (pArea == nullptr || !pArea->OnChar(CHAR_DELETE)) return;
    } else {
      // The gate of typed characters applies: the protected range and slide paper refuse.
      const LONG nAnchor = GetTyping().GetEditAnchor();
      CPaibanArea* pArea = m_caret.GetCaretArea();
      if (GetSelection().GetButtonDown() || g_nMouseMode != MOUSE_MODE_NORMAL) return;
      if (InRange(m_nCaret, GetTyping().GetProtectStart(), GetTyping().GetProtectEnd())) return;
      if (pArea == this && nAnchor >= 0 && GetTyping().GetProtectStart() >= 0) {
        const LONG nFrom = std::min<LONG>(nAnchor, m_nCaret);
        const LONG nTo = std::max<LONG>(nAnchor, m_nCaret);
        if (InRange(nAnchor, GetTyping().GetProtectStart(), GetTyping().GetProtectEnd()) ||
            (nFrom < GetTyping().GetProtectEnd() && nTo > GetTyping().GetProtectStart()))
          return;
      }
      if (pArea == this && nAnchor < 0 && GetTyping().GetProtectStart() >= 0 &&
          m_nCaret == GetTyping().GetProtectStart() - 1) {
        OnChar(CHAR_DELETE, 1, 0);
        UpdateCursor();
        return;
      }
      if (pArea == this && IsSlidePaper()) return;
      if (!pArea->OnChar(CHAR_DELETE)) return;
    }
    SetModifiedFlag(1);
  } else if (GetSelection().GetSelected() == nullptr) {
    if (GetSelection().GetButtonDown()) return;
    CPaibanArea* pArea = m_caret.GetCaretArea();
    pArea->OnKeyDown(nKey, FALSE);
  } else if (nKey == VK_ESCAPE) {
    if (GetSelection().GetButtonDown()) {
      GetSelection().SetButtonDown(0);
      GetSelection().SetRotateMode(0);
      RedrawOwner(this, TRUE);
      GetSelection().GetDragState().m_nHandle = -1;
      ::ReleaseCapture();
    } else {
      DeselectObject();
    }
  } else {
    return;
  }

  m_caret.MoveCaretOffTable();
  UpdateCaret();
  UpdateCursor();
  UpdateOwner(this);
}

// ---- Commands ----

void CPelmora::SetCurrentCell(CDrawObject* pTableRow, int nCell) { m_pTables->SetCurrentCell(pTableRow, nCell); }

void CPelmora::InsertPageBreak() {
  SetCurrentArea(this);
  OnChar(CHAR_PAGE_BREAK, 1, 0);
}

void CPelmora::OnScreenshot() {
  if (GetSelection().GetPending() != nullptr) OnKeyDown(VK_ESCAPE, 1, 0);
  g_nMouseMode = MOUSE_MODE_SCREENSHOT;
  UpdateCursor();
}

void CPelmora::ToggleRubberBandSelect() {
  if (GetSelection().GetPending() != nullptr) OnKeyDown(VK_ESCAPE, 1, 0);
  g_nMouseMode = g_nMouseMode == MOUSE_MODE_NORMAL ? MOUSE_MODE_RUBBER_BAND : MOUSE_MODE_NORMAL;
  UpdateCursor();
}

void CPelmora::ResetEditState() {
  SetCurrentArea(this);
  GetTyping().SetEditAnchor(-1);
  // The object whose set-up dialog is up stays its command's.
  if (GetSelection().GetPending() != nullptr && !GetSelection().IsPendingSettingUp()) {
    CDrawObject* pPending = GetSelection().GetPending();
    GetSelection().SetPending(nullptr);
    if (GetSelection().GetSelected() == pPending) GetSelection().SetSelected(nullptr);
    // A waiting object that is not in the document yet belongs to the engine alone.
    if (ParentAreaOf(pPending) == nullptr || ParentAreaOf(pPending)->FindObjectPosition(pPending) < 0) delete pPending;
  }
  GetSelection().GetDragState().m_nHandle = -1;
  g_nMouseMode = MOUSE_MODE_NORMAL;
  g_nMultiSelectMode = MULTI_SELECT_NONE;
  g_nMoveMode = MOVE_MODE_NORMAL;
  GetSelection().SetSelected(nullptr);
  UpdateCaret();
  UpdateCursor();
  RedrawOwner(this, TRUE);
}
