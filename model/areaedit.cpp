// Area editing: typing (GBK pairs, math input conversion), deletion of characters, ranges and
// objects, insertion of another area's content, symbols and table rows, and font changes of a
// range, and the pictures the RTF import puts into the text. Caret keys are CAreaKeyHandler's, the
// range form writer is in rangeform.cpp, searching in areasearch.cpp.
#include "model/areaedit.h"

#include <algorithm>
#include <string>
#include <vector>

#include "model/aroundblock.h"
#include "model/chararea.h"
#include "model/columnarea.h"
#include "model/descriptors.h"
#include "model/geometry.h"
#include "model/measure.h"
#include "model/typetable.h"
#include "model/paraarea.h"
#include "model/symbols.h"
#include "platform/core/exceptions.h"
#include "platform/win/winuser.h"

namespace {
// The process-wide finder. While it is null, GetAreaEditServices asks the engine object itself for
// the interfaces.
PFN_FIND_AREA_EDIT_SERVICES g_pfnFindAreaEditServices = nullptr;
}  // namespace

// Returns the finder installed before, so that a caller can put it back afterwards. Passing null
// goes back to asking the engine object.
PFN_FIND_AREA_EDIT_SERVICES SetAreaEditServicesFinder(PFN_FIND_AREA_EDIT_SERVICES pfn) {
  PFN_FIND_AREA_EDIT_SERVICES pfnOld = g_pfnFindAreaEditServices;
  g_pfnFindAreaEditServices = pfn;
  return pfnOld;
}

// Yields an empty record for a null engine or when no full set of services is found. Callers test
// the record as a condition and fall back to the local editing state, or do nothing, when it is
// empty.
tagAreaEditServices GetAreaEditServices(const CDrawObject* pEngine) {
  if (pEngine == nullptr) return {};
  CDrawObject* pObject = const_cast<CDrawObject*>(pEngine);
  // The finder's answer has precedence. An empty answer is not final: the casts below still get
  // their turn.
  if (g_pfnFindAreaEditServices != nullptr)
    if (const tagAreaEditServices services = g_pfnFindAreaEditServices(pObject)) return services;
  tagAreaEditServices services;
  services.pTyping = dynamic_cast<CAreaTypingServices*>(pObject);
  services.pCaret = dynamic_cast<CAreaCaretServices*>(pObject);
  services.pSelection = dynamic_cast<CAreaSelectionServices*>(pObject);
  services.pTables = dynamic_cast<CAreaTableServices*>(pObject);
  services.pUndo = dynamic_cast<CAreaUndoServices*>(pObject);
  services.pView = dynamic_cast<CAreaViewServices*>(pObject);
  // All six interfaces or none: an engine that implements only some of them counts as offering no
  // services, so callers test the record once and not each pointer.
  if (services.pTyping == nullptr || services.pCaret == nullptr || services.pSelection == nullptr ||
      services.pTables == nullptr || services.pUndo == nullptr || services.pView == nullptr)
    return {};
  return services;
}

namespace {

// Editing state of areas whose document offers no editing services (an area on its own):
// they still type GBK pairs and keep a selection anchor of their own.
struct tagLocalEditState {
  BYTE nLead = 0;
  // The fixed end of the selection, the caret being the moving end. A negative value means that
  // there is no selection.
  LONG nAnchor = -1;
  BYTE bAtLineEnd = 1;
};
// One record serves all areas without services, so the anchor and the waiting lead byte are not
// kept per area here.
tagLocalEditState g_localEdit;

// The services are looked up anew through the area's host engine on each call; nothing is cached
// in the area.
tagAreaEditServices Services(const CPaibanArea* pArea) { return GetAreaEditServices(pArea->FindHostEngine()); }

// Values below 2 are states (none waiting, next byte forced single). From 2 on the value is a real
// lead byte waiting for its trail byte.
BYTE GetLead(const tagAreaEditServices& s) { return s ? s.pTyping->GetPendingLeadByte() : g_localEdit.nLead; }
void SetLead(const tagAreaEditServices& s, BYTE n) {
  if (s)
    s.pTyping->SetPendingLeadByte(n);
  else
    g_localEdit.nLead = n;
}
void SetAtLineEnd(const tagAreaEditServices& s, BYTE b) {
  if (s)
    s.pCaret->SetAtLineEnd(b);
  else
    g_localEdit.bAtLineEnd = b;
}

}  // namespace

// ---- Selection helpers shared by the editing sources ----

LONG AreaGetAnchor(const CPaibanArea* pArea) {
  const tagAreaEditServices s = Services(pArea);
  return s ? s.pTyping->GetEditAnchor() : g_localEdit.nAnchor;
}

void AreaSetAnchor(const CPaibanArea* pArea, LONG nAnchor) {
  if (const tagAreaEditServices s = Services(pArea))
    s.pTyping->SetEditAnchor(nAnchor);
  else
    g_localEdit.nAnchor = nAnchor;
}

BYTE AreaGetAtLineEnd(const CPaibanArea* pArea) {
  const tagAreaEditServices s = Services(pArea);
  return s ? s.pCaret->GetAtLineEnd() : g_localEdit.bAtLineEnd;
}

void AreaSetAtLineEnd(const CPaibanArea* pArea, BYTE b) { SetAtLineEnd(Services(pArea), b); }

// An area without services has no view to repaint, so the call then does nothing.
// AreaScrollToCaret behaves the same way.
void AreaInvalidate(const CPaibanArea* pArea) {
  if (const tagAreaEditServices s = Services(pArea)) s.pView->InvalidateView();
}

void AreaScrollToCaret(const CPaibanArea* pArea) {
  if (const tagAreaEditServices s = Services(pArea)) s.pCaret->ScrollToCaret();
}

namespace {

// The lines of a range that all changed (a font given to a selection), laid out again.
void AreaLayoutRange(CPaibanArea* pArea, int nStart, int nEnd) {
  // Every line of the range changed: the early stop (a line ending where it ended before) is
  // allowed only once the layout has passed the range's last line.
  const int nLastLine = pArea->LineFromPosition(nEnd);
  // The second argument is the depth the layout must reach before it may stop early. It is clamped
  // at 0 because other callers pass -1 when they demand no such depth.
  pArea->LayoutLines(pArea->LineFromPosition(nStart), std::max(0, pArea->GetLineTop(nLastLine)));
}

}  // namespace

// Text and attributes are parallel arrays with one word for each byte, so the caller must pass as
// many words as bytes. A position equal to the length appends. Line starts and layout are not
// touched: the caller follows up with ShiftPositions and LayoutLines.
void AreaInsertBytes(CPaibanArea* pArea, int nPos, const std::string& bytes, const std::vector<WORD>& words) {
  if (nPos < 0 || nPos > pArea->m_strText.GetLength()) AfxThrowInvalidArgException();
  pArea->m_strText.Insert(nPos, bytes.data(), static_cast<int>(bytes.size()));
  pArea->m_arrAttr.InsertWords(nPos, words.data(), static_cast<int>(words.size()));
}

// Cuts the same range out of both parallel arrays and checks it before either is changed. An
// object named by a removed placeholder is not freed here; the caller has to deal with it.
void AreaRemoveBytes(CPaibanArea* pArea, int nPos, int nCount) {
  if (nCount <= 0) return;
  if (nPos < 0 || nPos + nCount > pArea->m_strText.GetLength()) AfxThrowInvalidArgException();
  pArea->m_strText.Delete(nPos, nCount);
  pArea->m_arrAttr.RemoveAt(nPos, nCount);
}

// ---- Typing ----

BOOL CPaibanArea::OnChar(UINT nChar) {
  // Takes one byte of input per call. TRUE means the byte was consumed, even if it only waits as a
  // lead byte; FALSE means it was refused. The steps run in a fixed order: pairing, control bytes,
  // selection, then deletion or insertion, and at last the layout.
  const tagAreaEditServices s = Services(this);
  const BYTE ch = static_cast<BYTE>(nChar);
  BYTE nLead = GetLead(s);

  // 1. A lead byte waits for its trail byte. A byte that cannot follow the waiting lead
  // byte drops it and is taken on its own, so no broken pair enters the text.
  if (nLead >= 2 && !(IsGbkLeadByte(nLead) && IsGbkTrailByte(ch))) {
    SetLead(s, PENDING_LEAD_NONE);
    nLead = PENDING_LEAD_NONE;
  }
  // The first half of a pair changes no text. For 0xB0 followed by 0xA1, the first call stores
  // 0xB0 and returns; the second finds it waiting and inserts both bytes. A forced single byte
  // skips this wait, so a symbol code of 160 or more can enter alone.
  if (ch >= 160 && nLead == PENDING_LEAD_NONE) {
    SetLead(s, ch);
    return TRUE;
  }
  // Kept in a local because the pending state may be cleared just below, while the deletion and
  // conversion steps still need to know it.
  const BOOL bSingleForced = nLead == PENDING_LEAD_SINGLE;

  // 2. Control bytes.
  if (ch < 32 && nLead < 2) {
    if (bSingleForced) SetLead(s, PENDING_LEAD_NONE);
    // Refused control bytes leave before the selection is touched. Enter is refused in a
    // CCharPaibanArea, which holds a single line.
    const BOOL bAccepted = ch == CHAR_BACKSPACE || ch == CHAR_PAGE_BREAK || ch == CHAR_DELETE ||
                           (ch == CHAR_ENTER && dynamic_cast<CCharPaibanArea*>(this) == nullptr);
    if (!bAccepted) return FALSE;
    SetAtLineEnd(s, 1);
  }

  // 3. The pending tool cursor goes; a selection is deleted first.
  if (s) s.pView->DropToolCursor();
  // Remembered for two later decisions: Backspace and Delete are finished once a selection has
  // gone, and the undo record of a typed character is told that a deletion came just before it.
  BOOL bSelectionDeleted = FALSE;
  const LONG nAnchor = AreaGetAnchor(this);
  if (nAnchor >= 0) {
    if (nAnchor != m_nCaret) {
      // DeleteSelection moves the caret to the start of the range but does not lay out, so the
      // branches below must do that.
      DeleteSelection();
      bSelectionDeleted = TRUE;
    } else {
      AreaSetAnchor(this, -1);
    }
  }
  // Both values are taken after the selection has gone and before the text changes: the old caret
  // is the place from which positions are shifted, and the line is where the layout starts.
  const int nOldCaret = m_nCaret;
  int nLayoutLine = LineFromPosition(std::min<int>(m_nCaret, GetTextLength()));

  // 4. Backspace and Delete.
  if ((ch == CHAR_BACKSPACE || ch == CHAR_DELETE) && nLead < 2 && !bSingleForced) {
    // Removing the selection was the whole effect of the key; going on would take one more
    // character. Only the layout that DeleteSelection left out is made up for.
    if (bSelectionDeleted) {
      LayoutLines(LineFromPosition(m_nCaret), -1);
      AreaScrollToCaret(this);
      return TRUE;
    }
    const BOOL bBackspace = ch == CHAR_BACKSPACE;
    const int nLength = GetTextLength();
    CDrawObject* pSelected = s ? s.pSelection->GetSelectedObject() : nullptr;
    // A table row right before the final paragraph mark stays.
    if (pSelected == nullptr && m_nCaret == nLength - 1) {
      auto isRow = [this](int nPos) {
        const CDrawObject* pObject = GetObjectAt(nPos);
        return pObject != nullptr && pObject->GetObjectType() == ObjectTypeId::Table;
      };
      // A row is a placeholder followed by its own paragraph mark. In a text of row, mark, final
      // mark (length 3) with the caret at 2, the row is found at 0, two places back, and the key
      // is refused.
      if (isRow(m_nCaret - 1) || isRow(m_nCaret - 2)) return FALSE;
    }
    // The transient combo, when there is one, goes before the selected object.
    CDrawObject* pObject =
        s && s.pSelection->GetTransientCombo() != nullptr ? s.pSelection->GetTransientCombo() : pSelected;
    if (pObject != nullptr) {
      // Deleting the selected object.
      CPaibanArea* pHost = pObject->m_pParent != nullptr ? pObject->m_pParent->AsPaibanArea() : nullptr;
      // Everything the later layout needs from the object is read now, before the object is
      // released and removed.
      const BOOL bInline = pObject->IsInline();
      const BOOL bFloating = !bInline;
      const BOOL bWrapped = pObject->IsTextWrapped();
      const int nAnchorLine = pObject->m_nAnchorLine;
      CRect rcObject;
      pObject->GetRect(rcObject);
      const int nPlace = bInline && pHost != nullptr ? pHost->FindObjectPosition(pObject) : -1;
      // The caret is put on the side from which DeleteCharAtCaret takes exactly the placeholder:
      // behind it for Backspace, which steps back first, and on it for Delete.
      if (nPlace >= 0) pHost->m_nCaret = bBackspace ? nPlace + 1 : nPlace;
      // Recorded while the object still stands in its area, since the steps below take it out.
      if (s) s.pUndo->RecordObjectDeletion(this, pObject, TRUE);
      if (bWrapped) {
        if (CParaPaibanArea* pPara = dynamic_cast<CParaPaibanArea*>(pHost)) pPara->UpdateAroundBlocks(pObject, 1);
      }
      pObject->ReleaseCurrentArea();
      pObject->Remove();
      if (s) {
        // The selection must not go on naming an object that has been removed.
        s.pSelection->ForgetTransientCombo();
        s.pSelection->DeselectObject();
      }
      // The placeholder goes with the object, also when the object stands in another area
      // than the current one (a placeholder left behind would name the next object).
      if (nPlace >= 0) {
        pHost->DeleteCharAtCaret(bBackspace);
        // The caret of this area moved only if the placeholder stood in it; otherwise the line
        // computed earlier still holds.
        if (pHost == this) nLayoutLine = LineFromPosition(m_nCaret);
      }
      // 6. Layout after an object deletion.
      if (bFloating) {
        // The text flow is not laid out again for a floating object; the view is only repainted.
        AreaInvalidate(this);
      } else if (pHost != nullptr) {
        const int nLine = std::max(0, std::min(nAnchorLine, pHost->GetLineCount() - 1));
        pHost->LayoutLines(pHost == this ? std::min(nLine, nLayoutLine) : nLine, bWrapped ? rcObject.bottom : -1);
      }
      AreaScrollToCaret(this);
      return TRUE;
    }
    // The byte to delete is a placeholder: its object is selected (and deleted when inline).
    int nTarget = bBackspace ? m_nCaret - 1 : m_nCaret;
    // Steps from a trail byte to its lead byte, so that the attribute tested next is that of the
    // whole character.
    if (bBackspace && nTarget > 0 && IsTrailByte(nTarget)) --nTarget;
    if (nTarget >= 0 && nTarget < nLength && m_arrAttr[nTarget] >= ATTR_OBJECT) {
      CDrawObject* pAt = GetObjectAt(nTarget);
      if (pAt != nullptr && s) {
        s.pSelection->DeselectObject();
        s.pSelection->SelectObject(pAt);
        if (pAt->IsKindOf(RUNTIME_CLASS(CGeometryObject))) s.pCaret->HideCaret();
        // The object is now selected, so the same key comes back into the branch above that
        // deletes a selected object. The nested call therefore does not reach this point again for
        // that object.
        if (pAt->IsInline()) OnChar(ch);
        s.pView->InvalidateView();
        return TRUE;
      }
      if (pAt != nullptr) {
        // Without an engine there is no selection: the object goes with its placeholder.
        m_nCaret = bBackspace ? nTarget + 1 : nTarget;
        // The object is taken out of the area's list before it is freed, and its placeholder byte
        // is deleted afterwards as an ordinary character position.
        RemoveObject(pAt);
        delete pAt;
        DeleteCharAtCaret(bBackspace);
        LayoutLines(LineFromPosition(m_nCaret), -1);
        return TRUE;
      }
    }
    if (bBackspace) {
      CParaPaibanArea* pPara = dynamic_cast<CParaPaibanArea*>(this);
      const int nLine = LineFromPosition(m_nCaret);
      if (pPara != nullptr && m_nCaret > 0 && m_nCaret == GetLineStart(nLine)) {
        // Paragraphs are not joined across a change of column section: the key is handed on as the
        // Left key and no text is deleted.
        if (nLine > 0 && GetColumnSection(nLine) != GetColumnSection(nLine - 1)) return OnKeyDown(VK_LEFT, FALSE);
        if (pPara->IsParagraphStartLine(nLine)) {
          CParaDescr* pDescr = nullptr;
          tagNumberingRecord record;
          // At the start of a numbered item, Backspace gives the paragraph the format named in its
          // numbering record and deletes no character. Only format words from the item base up to,
          // but not including, the heading base count as items.
          const int nWord = pPara->GetParaFormat(nLine, &pDescr, &record, nullptr);
          if (nWord >= PARA_FORMAT_ITEM_BASE && nWord < PARA_FORMAT_HEADING_BASE) {
            pPara->ApplyParaFormat(record.nParaDescr, TRUE);
            return TRUE;
          }
        }
      }
      if (m_nCaret <= 0) return FALSE;
      const BOOL bPageBreak = m_nCaret - 1 < GetTextLength() && (BYTE)m_strText[m_nCaret - 1] == 12;
      DeleteCharAtCaret(TRUE);
      nLayoutLine = LineFromPosition(m_nCaret);
      if (bPageBreak && nLayoutLine > 0) --nLayoutLine;
    } else {
      // The final paragraph mark cannot be deleted. With a length of 5, a caret at 4 already
      // stands before it and the key is refused.
      if (m_nCaret >= nLength - 1) return FALSE;
      // The counterpart of the Backspace case: a mark that closes a column section stays, and the
      // key is handed on as the Right key.
      if ((BYTE)m_strText[m_nCaret] == '\r') {
        const int nLine = LineFromPosition(m_nCaret);
        if (nLine + 1 < GetLineCount() && GetColumnSection(nLine + 1) != GetColumnSection(nLine))
          return OnKeyDown(VK_RIGHT, TRUE);
      }
      const BOOL bPageBreak = (BYTE)m_strText[m_nCaret] == 12;
      DeleteCharAtCaret(FALSE);
      nLayoutLine = LineFromPosition(m_nCaret);
      if (bPageBreak && nLayoutLine > 0) --nLayoutLine;
    }
    LayoutLines(nLayoutLine, -1);
    AreaScrollToCaret(this);
    return TRUE;
  }

  // 5. Insertion.
  std::string bytes;
  if (nLead >= 2) {
    bytes.push_back(static_cast<char>(nLead));
    bytes.push_back(static_cast<char>(ch));
  } else {
    bytes.push_back(static_cast<char>(ch));
  }
  // Without services there is no typing font, so the new character takes the font found at the
  // caret.
  int nFont = s ? s.pTyping->GetTypingFont() : GetFontIndexAt(m_nCaret);
  const BOOL bMath = IsMathInput();
  // Only printable single bytes are converted. Pairs and forced single bytes are left as they are.
  // A converted sign becomes two bytes, which is why the number of attribute words is decided
  // after this block.
  if ((bMath || IsChemistryInput()) && nLead < 2 && !bSingleForced && ch >= 32) {
    BOOL bConverted = TRUE;
    // A parent that keeps typed signs holds on to plain plus, minus and equals; the other three
    // signs are converted there too.
    const BOOL bLabel = m_pParent != nullptr && m_pParent->KeepsTypedSigns();
    switch (ch) {
      case '*': bytes = "\xA1\xC1"; break;
      case '/': bytes = "\xA1\xC2"; break;
      case ':': bytes = "\xA1\xC3"; break;
      case '+': if (!bLabel) bytes = "\xA3\xAB"; else bConverted = FALSE; break;
      case '-': if (!bLabel) bytes = "\xA3\xAD"; else bConverted = FALSE; break;
      case '=': if (!bLabel) bytes = "\xA3\xBD"; else bConverted = FALSE; break;
      default: bConverted = FALSE; break;
    }
    const CFontDescr* pCurrent = GetFontDescr(nFont);
    CDrawObject* pEngine = FindHostEngine();
    if (pCurrent != nullptr && pEngine != nullptr) {
      // The change is made on a copy, because the descriptor in the font table may serve other
      // text. FindOrAddFont then gives the index for the changed copy.
      CFontDescr copy(*pCurrent);
      if (bConverted)
        ApplyStandardFont(copy.m_lf, &g_StandardFonts[3]);
      else if (copy.m_lf.lfCharSet == 134)
        ApplyStandardFont(copy.m_lf, &g_StandardFonts[0]);
      if (bMath) {
        const BOOL bLetter = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
        // In math input, letters are italic and everything else is upright: 'x' sets 1, while '2'
        // or a converted sign sets 0. Chemistry input leaves the slant alone.
        copy.m_lf.lfItalic = bLetter && !bConverted ? 1 : 0;
      }
      const int nNew = pEngine->FindOrAddFont(copy, TRUE);
      if (nNew >= 0) {
        nFont = nNew;
        // The derived font becomes the typing font, so the next character starts from it.
        if (s) s.pTyping->SetTypingFont(static_cast<WORD>(nFont));
      }
    }
  }
  std::vector<WORD> words;
  words.push_back(static_cast<WORD>(nFont));
  // The second byte carries a marker in place of a font index. The font loops below skip it, and
  // IsTrailByte steps rely on whole pairs staying together.
  if (bytes.size() == 2) words.push_back(ATTR_TRAIL_BYTE);
  AreaInsertBytes(this, m_nCaret, bytes, words);
  SetLead(s, PENDING_LEAD_NONE);
  m_nCaret += static_cast<LONG>(bytes.size());
  // The shift starts from the caret as it was before the insertion, because the caret itself has
  // already been advanced.
  ShiftPositions(static_cast<int>(bytes.size()), nOldCaret);
  if (s)
    s.pUndo->RecordCharEdit(this, nOldCaret, static_cast<BYTE>(bytes[0]),
                            bytes.size() == 2 ? static_cast<BYTE>(bytes[1]) : 0, FALSE, !bSelectionDeleted);

  // 6. Layout from the caret's line (one earlier for a page break typed at a line's second
  // position). The layout may stop at the first line that ends where it ended, so a layout
  // started a line early goes down past the caret's line at least: that line holds the break,
  // and the line before it, ending where it ended, would otherwise stop the layout above it.
  int nStopY = -1;
  if (ch == CHAR_PAGE_BREAK && nLayoutLine > 0 && nOldCaret == GetLineStart(nLayoutLine) + 1) {
    nStopY = std::max(GetLineTop(nLayoutLine), 1);
    --nLayoutLine;
  }
  LayoutLines(nLayoutLine, nStopY);
  AreaScrollToCaret(this);
  return TRUE;
}

// ---- Deleting ----

void CPaibanArea::DeleteSelection() {
  // Removes the text between anchor and caret with its objects, and leaves the caret at the start
  // with no anchor. It neither lays out nor scrolls, so each caller must follow it with
  // LayoutLines.
  const tagAreaEditServices s = Services(this);
  LONG nAnchor = AreaGetAnchor(this);
  if (nAnchor < 0) return;
  const int nLength = GetTextLength();
  if (m_nCaret < 0 || m_nCaret > nLength || nAnchor > nLength) AfxThrowInvalidArgException();
  // The final paragraph mark stays: an area always ends with "\r".
  nAnchor = std::min<LONG>(nAnchor, nLength - 1);
  m_nCaret = std::min<LONG>(m_nCaret, nLength - 1);
  // The range is half open. With a length of 6, anchor 0 and caret 6, the caret was lowered to 5,
  // so bytes 0 to 4 go and the mark at 5 stays.
  const int nStart = std::min<int>(nAnchor, m_nCaret);
  const int nEnd = std::max<int>(nAnchor, m_nCaret);
  // A selection of nothing but the final mark ends up here after the clamping: it is dropped
  // without an undo record.
  if (nEnd <= nStart) {
    AreaSetAnchor(this, -1);
    m_nCaret = nStart;
    return;
  }
  // Recorded before anything is removed, while the text and objects of the range are still there
  // to be read.
  if (s) s.pUndo->RecordRangeEdit(this, m_nCaret, nAnchor, TRUE, TRUE);

  const int nFirstLine = LineFromPosition(nStart);
  const int nLastLine = LineFromPosition(nEnd);
  if (nLastLine > nFirstLine) RemoveLines(nFirstLine, nLastLine - nFirstLine);

  // Objects whose placeholders lie in the range go; the other placeholders are renumbered
  // by the removal.
  BOOL bTableRows = FALSE;
  for (int p = nStart; p < nEnd; ++p) {
    if (m_arrAttr[p] < ATTR_OBJECT) continue;
    CDrawObject* pObject = GetObjectAt(p);
    if (pObject == nullptr) continue;
    if (AsTableRow(pObject) != nullptr) {
      bTableRows = TRUE;
      // The table services and the selection are told while the row still exists; it is freed at
      // the end of this pass.
      if (s) s.pTables->OnTableRowDeleted(pObject);
    }
    if (s && s.pSelection->GetSelectedObject() == pObject) s.pSelection->DeselectObject();
    RemoveObject(pObject);
    delete pObject;
  }
  AreaRemoveBytes(this, nStart, nEnd - nStart);
  ShiftPositions(-(nEnd - nStart), nStart);
  m_nCaret = nStart;
  AreaSetAnchor(this, -1);
  if (bTableRows) {
    // The merges are updated only after bytes and positions agree again, starting from the first
    // line touched.
    if (CParaPaibanArea* pPara = dynamic_cast<CParaPaibanArea*>(this)) pPara->UpdateTableMerges(nFirstLine);
  }
}

void CPaibanArea::DeleteCharAtCaret(BOOL bBackspace) {
  const tagAreaEditServices s = Services(this);
  if (bBackspace) {
    if (m_nCaret <= 0) return;
    --m_nCaret;
    // For a pair at 4 and 5 with the caret at 6, the caret goes to 5, finds a trail byte and goes
    // on to 4; both bytes are then removed.
    if (m_nCaret > 0 && IsTrailByte(m_nCaret)) --m_nCaret;
  }
  const int nLength = GetTextLength();
  if (m_nCaret < 0 || m_nCaret >= nLength) AfxThrowInvalidArgException();
  const int nCount = IsLeadByteAt(m_nCaret) ? 2 : 1;
  // A placeholder is not recorded as a character, because its byte means nothing without the
  // object. OnChar records the deletion of a selected object separately.
  if (m_arrAttr[m_nCaret] < ATTR_OBJECT && s) {
    const BYTE nLead = static_cast<BYTE>(m_strText[m_nCaret]);
    const BYTE nTrail = nCount == 2 ? static_cast<BYTE>(m_strText[m_nCaret + 1]) : 0;
    s.pUndo->RecordCharEdit(this, m_nCaret, nLead, nTrail, TRUE, TRUE);
  }
  AreaRemoveBytes(this, m_nCaret, nCount);
  if (dynamic_cast<CCharPaibanArea*>(this) == nullptr) ShiftPositions(-nCount, m_nCaret);
}

// ---- Inserting another area's content ----

BOOL CPaibanArea::InsertAreaText(CPaibanArea* pSource, BOOL bGroup) {
  // Moves the source's objects into this area but copies its text. The source keeps its bytes and
  // loses the objects that went over, so it is no longer a complete area afterwards.
  if (pSource == nullptr) return FALSE;
  const tagAreaEditServices s = Services(this);
  std::string text = pSource->m_strText.str();
  std::vector<WORD> words(pSource->m_arrAttr.GetData(), pSource->m_arrAttr.GetData() + pSource->m_arrAttr.GetSize());
  // Bytes and words are cut to the shorter of the two, so that they stay parallel in the steps
  // below.
  const size_t nCommon = std::min(text.size(), words.size());
  text.resize(nCommon);
  words.resize(nCommon);
  // The source's final paragraph mark closes its text and is not part of the content.
  if (!text.empty() && text.back() == '\r') {
    text.pop_back();
    words.pop_back();
  }
  // A one-line area inside an object takes only the first line.
  if (dynamic_cast<CCharPaibanArea*>(this) != nullptr && m_pParent != nullptr) {
    const size_t nCut = text.find('\r');
    if (nCut != std::string::npos) {
      text.resize(nCut);
      words.resize(nCut);
    }
  }
  // Objects move over; placeholders get the numbers of their new places. Objects whose
  // placeholders were cut off stay with the source.
  const int nBase = m_arrObjects.GetSize();
  // Maps an object's index in the source to its offset among the objects added here; -1 means not
  // moved. With 3 objects already present, the first one moved gets offset 0 and its placeholder
  // names object 3.
  std::vector<int> newIndex(static_cast<size_t>(pSource->m_arrObjects.GetSize()), -1);
  for (size_t i = 0; i < words.size(); ++i) {
    if (words[i] < ATTR_OBJECT) continue;
    const int nOld = words[i] - ATTR_OBJECT;
    if (nOld >= static_cast<int>(newIndex.size())) AfxThrowInvalidArgException();
    // An object is moved at its first placeholder; a further placeholder with the same number
    // reuses the new index, so the object is not added twice.
    if (newIndex[static_cast<size_t>(nOld)] < 0) {
      CDrawObject* pObject = static_cast<CDrawObject*>(pSource->m_arrObjects[nOld]);
      pObject->m_pParent = this;
      pObject->m_nAnchorLine = -1;
      newIndex[static_cast<size_t>(nOld)] = m_arrObjects.Add(pObject) - nBase;
    }
    words[i] = static_cast<WORD>(ATTR_OBJECT + nBase + newIndex[static_cast<size_t>(nOld)]);
  }
  {
    CObArray kept;
    for (int i = 0; i < pSource->m_arrObjects.GetSize(); ++i)
      if (newIndex[static_cast<size_t>(i)] < 0) kept.Add(pSource->m_arrObjects[i]);
    // The source's list is rebuilt from the objects that were not moved, so that no object stands
    // in the lists of both areas.
    pSource->m_arrObjects.RemoveAll();
    for (int i = 0; i < kept.GetSize(); ++i) pSource->m_arrObjects.Add(kept[i]);
  }

  // Floating objects of a paragraph area come along, anchored on the caret's line.
  CParaPaibanArea* pThisPara = dynamic_cast<CParaPaibanArea*>(this);
  CParaPaibanArea* pSourcePara = dynamic_cast<CParaPaibanArea*>(pSource);
  if (pThisPara != nullptr && pSourcePara != nullptr) {
    const int nLine = LineFromPosition(m_nCaret);
    struct ListPair {
      CObArray* pFrom;
      CObArray* pTo;
      BOOL bWrap;
    } lists[] = {{&pSourcePara->m_arrFrontObjects, &pThisPara->m_arrFrontObjects, FALSE},
                 {&pSourcePara->m_arrBehindObjects, &pThisPara->m_arrBehindObjects, FALSE},
                 {&pSourcePara->m_arrWrapObjects, &pThisPara->m_arrWrapObjects, TRUE}};
    // Each list goes to its counterpart here and is then emptied in the source, which leaves every
    // floating object in one area. Only wrapped objects also need their around blocks entered.
    for (const ListPair& pair : lists) {
      for (int i = 0; i < pair.pFrom->GetSize(); ++i) {
        CDrawObject* pObject = static_cast<CDrawObject*>(pair.pFrom->GetAt(i));
        pair.pTo->Add(pObject);
        pObject->m_pParent = this;
        pObject->m_nAnchorLine = nLine;
        pObject->LayoutChildren();
        if (pair.bWrap) pThisPara->UpdateAroundBlocks(pObject, 0);
      }
      pair.pFrom->RemoveAll();
    }
  }

  const int nPos = m_nCaret;
  const int nCount = static_cast<int>(text.size());
  if (nCount > 0) {
    AreaInsertBytes(this, nPos, text, words);
    ShiftPositions(nCount, nPos);
  }
  if (s) s.pUndo->RecordRangeEdit(this, nPos, nPos + nCount, FALSE, bGroup);
  m_nCaret = nPos + nCount;
  // Layout starts at the line of the insertion and not at the caret, which now stands behind the
  // new text.
  LayoutLines(LineFromPosition(nPos), -1);
  AreaScrollToCaret(this);
  return TRUE;
}

// ---- Symbols ----

BOOL CPaibanArea::InsertSymbol(UINT nCommand) {
  if (nCommand < SYMBOL_COMMAND_FIRST || nCommand > SYMBOL_COMMAND_LAST) return FALSE;
  const tagSymbolRecord* pRecord = FindSymbolRecord(nCommand);
  if (pRecord == nullptr) return FALSE;
  const tagAreaEditServices s = Services(this);
  CDrawObject* pEngine = FindHostEngine();
  const tagStandardFont* pFace = GetSymbolSelectorFont(pRecord->nFont);
  // Symbols go through the typing state of the services, so an area without them refuses the
  // command.
  if (!s || pEngine == nullptr || pFace == nullptr) return FALSE;
  const WORD nSaved = s.pTyping->GetTypingFont();
  const CFontDescr* pCurrent = GetFontDescr(nSaved);
  if (pCurrent == nullptr) return FALSE;
  CFontDescr copy(*pCurrent);
  copy.m_lf.lfWeight = 400;
  ApplyStandardFont(copy.m_lf, pFace);
  const int nFont = pEngine->FindOrAddFont(copy, TRUE);
  if (nFont < 0) return FALSE;
  s.pTyping->SetTypingFont(static_cast<WORD>(nFont));
  // Codes below 257 are typed as one forced byte. A larger code is split: for 0xB0A1, 0xB0 is set
  // as the waiting lead and OnChar receives 0xA1 as its trail byte.
  s.pTyping->SetPendingLeadByte(pRecord->nCode < 257 ? static_cast<BYTE>(PENDING_LEAD_SINGLE)
                                                     : static_cast<BYTE>(pRecord->nCode >> 8));
  // Symbols are typed as they are, not through the math input conversion.
  const BOOL bMath = g_bMathMode;
  g_bMathMode = FALSE;
  BOOL bResult = FALSE;
  // The math flag is global and the typing font belongs to the services, so both must be restored
  // even when OnChar throws; otherwise later typing would go on with the symbol's settings.
  try {
    bResult = OnChar(pRecord->nCode & 0xFF);
  } catch (...) {
    g_bMathMode = bMath;
    s.pTyping->SetTypingFont(nSaved);
    s.pTyping->SetPendingLeadByte(PENDING_LEAD_NONE);
    throw;
  }
  g_bMathMode = bMath;
  s.pTyping->SetTypingFont(nSaved);
  s.pTyping->SetPendingLeadByte(PENDING_LEAD_NONE);
  return bResult;
}

// ---- Table rows ----

void CPaibanArea::InsertTableRowAt(int nPos, CDrawObject* pRow) {
  if (pRow == nullptr) AfxThrowInvalidArgException();
  const int nLength = GetTextLength();
  // A position of 0 or less gives the start of the text, and one at or past the end appends after
  // the last mark.
  int nAt = 0;
  if (nPos >= nLength) {
    nAt = nLength;
  } else if (nPos > 0) {
    // The start of the paragraph that holds the position.
    const std::string& t = m_strText.str();
    // The search starts one byte before the position, so a position at a paragraph start stays
    // there. In "ab\rcd\r", both 3 and 4 give 3.
    const size_t nMark = t.rfind('\r', static_cast<size_t>(nPos - 1));
    nAt = nMark == std::string::npos ? 0 : static_cast<int>(nMark) + 1;
  }
  pRow->m_pParent = this;
  const int nIndex = m_arrObjects.Add(pRow);
  // A row takes two bytes: the placeholder and a paragraph mark of its own in font 0. Only text,
  // attributes and positions are brought up to date here; layout is left to the caller.
  AreaInsertBytes(this, nAt, " \r", {static_cast<WORD>(ATTR_OBJECT + nIndex), 0});
  ShiftPositions(2, nAt);
}

CDrawObject* CPaibanArea::InsertTableRows(int nPos, int nColumns, int nRows, BOOL bParagraphEnd) {
  if (nColumns < 1 || nRows < 1) return nullptr;
  // The rows go before the final paragraph mark at the latest, so the text still ends with it.
  nPos = std::max(0, std::min(nPos, GetTextLength() - 1));
  m_nCaret = nPos;
  const int nLine = LineFromPosition(nPos);
  // The rows take the size of the font at the caret.
  int nFontSize = 0;
  if (CDrawObject* pEngine = FindHostEngine()) {
    if (const CFontDescr* pFont = pEngine->GetFontDescr(GetFontIndexAt(nPos))) nFontSize = pFont->m_nSize;
  }
  // With bParagraphEnd a mark first closes the text before the caret. For two rows at position 10
  // the inserted bytes are mark, blank, mark, blank, mark, and the placeholders stand at 11 and
  // 13.
  std::string text = bParagraphEnd ? "\r" : "";
  for (int i = 0; i < nRows; ++i) text += " \r";
  AreaInsertBytes(this, nPos, text, std::vector<WORD>(text.size(), 0));
  ShiftPositions(static_cast<int>(text.size()), nPos);
  CDrawObject* pFirst = nullptr;
  int nBlank = nPos + (bParagraphEnd ? 1 : 0);
  for (int i = 0; i < nRows; ++i, nBlank += 2) {
    CDrawObject* pRow = CreateObjectByTypeId(ObjectTypeId::Table);
    CTableRowAccess* pAccess = AsTableRow(pRow);
    if (pAccess == nullptr) {
      delete pRow;
      continue;
    }
    pAccess->SetCellCountForInsert(nColumns);
    pRow->m_pParent = this;
    pRow->m_nAnchorLine = nLine;
    pRow->InitAfterInsert(nFontSize > 0 ? &nFontSize : nullptr);
    // The blanks went in as plain characters of font 0. Each becomes a placeholder only once its
    // row exists, so a row that could not be made leaves an ordinary space and names no object.
    m_arrAttr[nBlank] = static_cast<WORD>(ATTR_OBJECT + m_arrObjects.Add(pRow));
    if (pFirst == nullptr) pFirst = pRow;
  }
  LayoutLines(nLine, 0);
  return pFirst;
}

CDrawObject* CPaibanArea::InsertPicture(const BYTE* pData, DWORD nSize, LPCSTR pszExtension, BYTE nMode, int nPos,
                                        int nLeft, int nTop, int nRight, int nBottom) {
  // A picture in the text: mode 1, or 3 (which the text flow places the same way).
  if (nMode != LAYOUT_INLINE && nMode != LAYOUT_INLINE_BLOCK) return nullptr;
  const int nLength = GetTextLength();
  if (nLength <= 0) return nullptr;
  nPos = std::max(0, std::min(nPos, nLength - 1));
  // Keeps the placeholder from being put between the two bytes of a pair.
  if (nPos > 0 && m_arrAttr[nPos] == ATTR_TRAIL_BYTE) --nPos;
  const int nWidth = nRight - nLeft;
  const int nHeight = nBottom - nTop;
  // The rectangle gives a size only when both sides are positive; otherwise 0 by 0 is passed on.
  const BOOL bSized = nWidth > 0 && nHeight > 0;
  CDrawObject* pPicture = MakePictureObject(pData, nSize, pszExtension, bSized ? nWidth : 0, bSized ? nHeight : 0);
  if (pPicture == nullptr) return nullptr;
  pPicture->m_pParent = this;
  pPicture->SetLayoutMode(nMode);
  pPicture->m_nAnchorLine = LineFromPosition(nPos);
  pPicture->m_x = nLeft;
  pPicture->m_y = nTop;
  m_strText.Insert(nPos, ' ');
  // The index is the list's size before the picture is added, which is the place it gets two lines
  // below. Nothing may be added to the list in between. No layout is done here either.
  m_arrAttr.InsertAt(nPos, (WORD)(ATTR_OBJECT + m_arrObjects.GetSize()));
  ShiftPositions(1, nPos);
  m_arrObjects.Add(pPicture);
  return pPicture;
}

// ---- Fonts of a range ----

void CPaibanArea::ApplyFont(const CFontDescr* pFont) {
  if (pFont == nullptr) return;
  const LONG nAnchor = AreaGetAnchor(this);
  if (nAnchor < 0 || nAnchor == m_nCaret) return;
  const int nStart = std::min<int>(nAnchor, m_nCaret);
  const int nEnd = std::min<int>(std::max<int>(nAnchor, m_nCaret), GetTextLength());
  CDrawObject* pEngine = FindHostEngine();
  if (pEngine == nullptr) return;
  // One font index serves the whole range, so it is fetched once before the loop.
  const int nFont = pEngine->FindOrAddFont(*pFont, TRUE);
  if (nFont < 0) return;
  for (int p = nStart; p < nEnd; ++p) {
    const WORD w = m_arrAttr[p];
    // The trail marker must survive: a font index written over it would make the second byte of a
    // pair look like a character of its own.
    if (w == ATTR_TRAIL_BYTE) continue;
    if (w >= ATTR_OBJECT) {
      if (CDrawObject* pObject = GetObjectAt(p)) pObject->ApplyFont(pFont);
      continue;
    }
    m_arrAttr[p] = static_cast<WORD>(nFont);
  }
  AreaLayoutRange(this, nStart, nEnd);
  AreaScrollToCaret(this);
}

void CPaibanArea::ChangeFontAttribute(int nKind, const tagFontAttributeValues& values) {
  // The short form works on the whole text, whatever is selected.
  ChangeFontAttribute(nKind, values, TRUE);
}

void CPaibanArea::ChangeFontAttribute(int nKind, const tagFontAttributeValues& v, BOOL bWholeText) {
  int nStart = 0;
  int nEnd = GetTextLength();
  if (!bWholeText) {
    const LONG nAnchor = AreaGetAnchor(this);
    if (nAnchor < 0 || nAnchor == m_nCaret) return;
    nStart = std::min<int>(nAnchor, m_nCaret);
    nEnd = std::min<int>(std::max<int>(nAnchor, m_nCaret), nEnd);
  }
  // Counted before the loop, which may add fonts. A word that named no font at the start is left
  // as it is.
  const int nFonts = GetFontCount();
  for (int p = nStart; p < nEnd; ++p) {
    const WORD w = m_arrAttr[p];
    if (w == ATTR_TRAIL_BYTE) continue;
    if (w >= ATTR_OBJECT) {
      if (CDrawObject* pObject = GetObjectAt(p)) pObject->ChangeFontAttribute(nKind, v);
      continue;
    }
    if (w >= nFonts) continue;
    // Each character's new font is derived from the one it has, so a range of mixed fonts stays
    // mixed in everything but the changed attribute.
    const int nNew = DeriveFont(w, nKind, v.pszFace, v.nCharSet, v.nPitchAndFamily, v.nSize, v.crColor, v.bBold,
                                v.bItalic, v.bUnderline);
    if (nNew >= 0) m_arrAttr[p] = static_cast<WORD>(nNew);
  }
  // A colour does not change any character's width or height, so repainting is enough; other kinds
  // need the lines laid out again.
  if (nKind == FONT_ATTR_COLOR)
    AreaInvalidate(this);
  else
    AreaLayoutRange(this, nStart, nEnd);
  AreaScrollToCaret(this);
}
