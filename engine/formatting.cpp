// Character and paragraph formatting commands and the style-table services behind them:
// the font dialog and the format toolbar's font attributes, math mode, paragraph alignment,
// the paragraph dialog, bullets and numbering, the paragraph style box, heading numbering,
// the decoding of paragraph format words, font selection into a DC and the tables of a new
// document.
//
// Character formats without a selection change the caret font (the font the next typed
// character gets) and leave a CMacroChangeFont record; with a selection the current area's
// attribute words change and a CMacroModifySelection record keeps the range before and after.
// Paragraph formats change through CParaPaibanArea::ApplyParaFormat, which records its own
// undo entry; commands that also change numbering records (an item's paragraph format, its
// fields, a freed or reused slot, the heading levels) add a CMacroNumberingRecords to the
// same undo group, so that undo gives the paragraphs their numbering back as it was.
#include "engine/formatting.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "engine/dialoghooks.h"
#include "engine/macrochangefont.h"
#include "engine/macromodifyselection.h"
#include "engine/macronumberingrecords.h"
#include "engine/ownerwnd.h"
#include "engine/paint.h"
#include "engine/pelmora.h"
#include "engine/pelmoratables.h"
#include "engine/undo.h"
#include "model/descriptors.h"
#include "model/paraarea.h"
#include "platform/app/wnd.h"
#include "platform/core/exceptions.h"
#include "resources/resource.h"

namespace {

// Font weights the bold switch moves between.
constexpr LONG WEIGHT_NORMAL = 400;
constexpr LONG WEIGHT_BOLD = 700;

// Modes of the bullets-and-numbering dialog.
enum : int {
  BULLETS_MODE_ITEM = 0,            // the paragraph has an item, no numbered paragraph before it
  BULLETS_MODE_ITEM_AFTER_LIST = 1, // the paragraph has an item and a numbered paragraph before it
  BULLETS_MODE_PLAIN = 2,           // a plain paragraph
  BULLETS_MODE_PLAIN_AFTER_LIST = 3,  // a plain paragraph after a numbered list
  BULLETS_MODE_HEADING = 10,        // a heading-level paragraph
};

// Actions of the bullets-and-numbering dialog (the dialog's action codes).
enum : int {
  BULLETS_REMOVE = 0,
  BULLETS_CREATE = 1,
  BULLETS_CHANGE_CURRENT = 2,
  BULLETS_CHANGE_RELATED = 3,
  BULLETS_CONTINUE_ABOVE = 4,
  BULLETS_START_NEW = 5,
  BULLETS_CONTINUE_PREVIOUS = 6,
  BULLETS_HEADING_TO_ITEM = 7,
  BULLETS_HEADING_LEVEL_TO_ITEM = 8,
};

// Whether the dialog offers the action in the mode; an answer outside these is ignored.
bool IsActionOffered(int nMode, int nAction) {
  switch (nMode) {
    case BULLETS_MODE_ITEM:
      return nAction == BULLETS_CHANGE_CURRENT || nAction == BULLETS_CHANGE_RELATED || nAction == BULLETS_START_NEW ||
             nAction == BULLETS_REMOVE;
    case BULLETS_MODE_ITEM_AFTER_LIST:
      return nAction == BULLETS_CHANGE_CURRENT || nAction == BULLETS_CHANGE_RELATED ||
             nAction == BULLETS_CONTINUE_PREVIOUS || nAction == BULLETS_REMOVE;
    case BULLETS_MODE_PLAIN:
      return nAction == BULLETS_CREATE;
    case BULLETS_MODE_PLAIN_AFTER_LIST:
      return nAction == BULLETS_CREATE || nAction == BULLETS_CONTINUE_ABOVE;
    case BULLETS_MODE_HEADING:
      return nAction == BULLETS_REMOVE || nAction == BULLETS_HEADING_TO_ITEM ||
             nAction == BULLETS_HEADING_LEVEL_TO_ITEM;
    default:
      return false;
  }
}

CWnd* LiveWindow(CWnd* pWnd) { return pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr ? pWnd : nullptr; }

// The two item records compare equal apart from their list instance.
bool SameStyle(const CItemDescr& a, const CItemDescr& b) {
  CItemDescr c(b);
  c.m_nInstance = a.m_nInstance;
  return a.IsEqual(c) != FALSE;
}

// The numbering records as a command found them; Commit records them when the command
// changed them (joining the command's undo group, or starting one), else nothing is recorded.
class CNumberingUndo {
 public:
  explicit CNumberingUndo(CPelmora* pEngine) : m_pEngine(pEngine), m_pRecord(new CMacroNumberingRecords(pEngine, 0)) {}
  ~CNumberingUndo() { delete m_pRecord; }
  CNumberingUndo(const CNumberingUndo&) = delete;
  CNumberingUndo& operator=(const CNumberingUndo&) = delete;
  void Commit(BOOL bGroupStart) {
    if (m_pRecord->IsUnchanged(m_pEngine)) return;
    m_pRecord->m_bGroupStart = bGroupStart ? 1 : 0;
    m_pEngine->PushUndoRecord(m_pRecord);
    m_pRecord = nullptr;
  }

 private:
  CPelmora* m_pEngine;
  CMacroNumberingRecords* m_pRecord;
};

// The paragraphs of the selection take the paragraph descriptor nIndex. A numbered
// paragraph (format word nWord of a numbering item or level) keeps its numbering: the
// descriptor goes to its record, so that every paragraph of that list or level takes it.
void GiveParagraphDescriptor(CPelmora* pEngine, CParaPaibanArea* pPara, int nWord, int nIndex) {
  CItemDescr* pRecord = nullptr;
  if (nWord >= PARA_FORMAT_ITEM_BASE) pPara->GetParaFormat((WORD)nWord, &pRecord, nullptr);
  if (pRecord == nullptr) {
    pPara->ApplyParaFormat(nIndex, 0);
    return;
  }
  CNumberingUndo undo(pEngine);
  pRecord->m_nPara = (WORD)nIndex;
  pPara->ApplyParaFormat(nWord, 0);
  undo.Commit(FALSE);
}

// The descriptor of the caret's paragraph, changed by the edit (FALSE: cancelled), is found
// or added and given to the selected paragraphs. Nothing for a table line or an area
// without paragraphs.
template <class Edit>
void EditParagraphDescriptor(CPelmora* pEngine, Edit edit) {
  CParaPaibanArea* pPara = dynamic_cast<CParaPaibanArea*>(pEngine->GetCaret().GetCurArea());
  if (pPara == nullptr) return;
  CParaDescr* pDescr = nullptr;
  const int nWord = pPara->GetParaFormat(-1, &pDescr, nullptr, nullptr);
  if (nWord < 0 || pDescr == nullptr) return;
  CParaDescr descr(*pDescr);
  if (!edit(descr)) return;
  const int nIndex = pEngine->FindOrAddParaDescr(descr, TRUE);
  if (nIndex < 0 || nIndex >= PARA_FORMAT_ITEM_BASE) return;
  GiveParagraphDescriptor(pEngine, pPara, nWord, nIndex);
  pEngine->SetModifiedFlag(TRUE);
  pEngine->UpdateCaret();
}

}  // namespace

// ---- Character formats ----

void RunFontDialogCommand(CPelmora& engine) {
  if (engine.GetTables().EditBiasHeadFont()) return;
  CPaibanArea* pArea = engine.GetCaret().GetCaretArea();
  const BOOL bSelection =
      engine.GetTyping().GetEditAnchor() >= 0 && engine.GetTyping().GetEditAnchor() != pArea->m_nCaret;

  // 1. The starting font: the caret font, or the font at the selection anchor.
  int nStartFont = engine.GetTyping().GetTypingFont();
  if (bSelection) {
    const LONG nAnchor = engine.GetTyping().GetEditAnchor();
    const WORD nWord = nAnchor < pArea->m_arrAttr.GetSize() ? pArea->m_arrAttr[nAnchor] : (WORD)ATTR_TRAIL_BYTE;
    nStartFont = nWord < ATTR_TRAIL_BYTE ? nWord : pArea->GetFontIndexAt(nAnchor);
  }
  CFontDescr font;
  if (const CFontDescr* pStart = engine.GetFontDescr(nStartFont)) font = *pStart;

  // 2. The dialog on a copy. Without a selection the caret is hidden while it is open and
  //    shown again afterwards.
  CWnd* pWnd = LiveWindow(engine.GetView().GetOwner());
  const BOOL bCaretHidden = !bSelection && pWnd != nullptr;
  if (bCaretHidden) ::DestroyCaret();
  const BOOL bOk = GetEngineDialogs()->RunFontDialog(engine.GetView().GetOwner(), font);
  if (!bOk) {
    if (bCaretHidden) engine.UpdateCaret();
    return;
  }

  if (!bSelection) {
    // 3. The caret font becomes the dialog's font.
    const int nNew = engine.FindOrAddFont(font, TRUE);
    if (nNew >= 0 && nNew < ATTR_TRAIL_BYTE) {
      const WORD nOld = engine.GetTyping().GetTypingFont();
      engine.GetTyping().SetTypingFont((WORD)nNew);
      // The caret font stays while the caret stays where it is.
      engine.GetCaret().KeepFontAt(pArea);
      engine.PushUndoRecord(new CMacroChangeFont(pArea, nOld, (WORD)nNew));
    }
  } else {
    // 4. The selection takes the font.
    auto* pRecord = new CMacroModifySelection(pArea, pArea->m_nCaret, engine.GetTyping().GetEditAnchor(), 1);
    pRecord->SaveBefore();
    pArea->ApplyFont(&font);
    pRecord->SaveAfter();
    engine.PushUndoRecord(pRecord);
    // As for a format of the selection: the format bar shows the new font, the caret font is
    // read again once the selection is gone.
    engine.GetCaret().ReadFontAgain();
    engine.UpdateCaret();
  }
  // 5.
  engine.SetModifiedFlag(TRUE);
  if (bCaretHidden) engine.UpdateCaret();
}

void ApplyCharFormatChange(CPelmora& engine, int nKind, LPCSTR pszFace, int nSize, DWORD crColor, BYTE nCharSet,
                           BYTE nPitchAndFamily) {
  if (nKind < FONT_ATTR_FACE || nKind > FONT_ATTR_UNDERLINE) return;
  // A face box without a face or a size box without a usable size changes nothing.
  if (nKind == FONT_ATTR_FACE && (pszFace == nullptr || *pszFace == '\0')) return;
  if (nKind == FONT_ATTR_SIZE && (nSize <= 0 || nSize > 0xFFFF)) return;

  CPaibanArea* pArea = engine.GetCaret().GetCaretArea();
  const BOOL bSelection =
      engine.GetTyping().GetEditAnchor() >= 0 && engine.GetTyping().GetEditAnchor() != pArea->m_nCaret;

  if (!bSelection) {
    // 1. A copy of the caret font gets the change and becomes the caret font.
    CFontDescr font;
    if (const CFontDescr* pCur = engine.GetFontDescr(engine.GetTyping().GetTypingFont())) font = *pCur;
    switch (nKind) {
      case FONT_ATTR_FACE:
        std::memset(font.m_lf.lfFaceName, 0, sizeof(font.m_lf.lfFaceName));
        std::strncpy(font.m_lf.lfFaceName, pszFace, LF_FACESIZE - 1);
        font.m_lf.lfCharSet = nCharSet;
        font.m_lf.lfPitchAndFamily = nPitchAndFamily;
        break;
      case FONT_ATTR_SIZE: font.m_nSize = (WORD)nSize; break;
      case FONT_ATTR_COLOR: font.m_crColor = crColor; break;
      case FONT_ATTR_BOLD:
        font.m_lf.lfWeight = font.m_lf.lfWeight == WEIGHT_NORMAL ? WEIGHT_BOLD : WEIGHT_NORMAL;
        break;
      case FONT_ATTR_ITALIC: font.m_lf.lfItalic = font.m_lf.lfItalic ? 0 : 1; break;
      case FONT_ATTR_UNDERLINE: font.m_lf.lfUnderline = font.m_lf.lfUnderline ? 0 : 1; break;
      default: break;
    }
    const int nNew = engine.FindOrAddFont(font, TRUE);
    if (nNew < 0 || nNew >= ATTR_TRAIL_BYTE) return;
    const WORD nOld = engine.GetTyping().GetTypingFont();
    engine.GetTyping().SetTypingFont((WORD)nNew);
    // The caret font stays while the caret stays where it is.
    engine.GetCaret().KeepFontAt(pArea);
    engine.PushUndoRecord(new CMacroChangeFont(pArea, nOld, (WORD)nNew));
  } else {
    // 2. The selection changes; its state before and after is recorded.
    tagFontAttributeValues values;
    values.pszFace = pszFace;
    values.nCharSet = nCharSet;
    values.nPitchAndFamily = nPitchAndFamily;
    values.nSize = (WORD)nSize;
    values.crColor = crColor;
    if (nKind >= FONT_ATTR_BOLD) {
      // The first character of the selection decides the one value the whole selection
      // gets; an object there is decided by the text font before it.
      const int nStart = std::min<LONG>(engine.GetTyping().GetEditAnchor(), pArea->m_nCaret);
      const WORD nWord = nStart < pArea->m_arrAttr.GetSize() ? pArea->m_arrAttr[nStart] : (WORD)ATTR_TRAIL_BYTE;
      int nFont;
      if (nWord >= ATTR_OBJECT)
        nFont = pArea->GetTextFontIndexAt(nStart);
      else if (nWord == ATTR_TRAIL_BYTE)
        nFont = pArea->GetFontIndexAt(nStart);
      else
        nFont = nWord;
      CFontDescr first;
      if (const CFontDescr* p = engine.GetFontDescr(nFont)) first = *p;
      values.bBold = first.m_lf.lfWeight == WEIGHT_NORMAL;
      values.bItalic = !first.m_lf.lfItalic;
      values.bUnderline = !first.m_lf.lfUnderline;
    }
    auto* pRecord = new CMacroModifySelection(pArea, pArea->m_nCaret, engine.GetTyping().GetEditAnchor(), 1);
    pRecord->SaveBefore();
    pArea->ChangeFontAttribute(nKind, values, FALSE);
    pRecord->SaveAfter();
    engine.PushUndoRecord(pRecord);
    // The caret stays where it is, but the text before it changed its font: the format bar
    // shows it now, and the caret font (what is typed next) is read again once the selection
    // is gone.
    engine.GetCaret().ReadFontAgain();
    engine.UpdateCaret();
  }

  // 3. The keyboard goes back from the toolbar to the document.
  if (CWnd* pWnd = LiveWindow(engine.GetView().GetOwner())) pWnd->SetFocus();
  engine.SetModifiedFlag(TRUE);
}

void SwitchMathMode(CPelmora& engine, int nValue) {
  if (nValue >= 1) {
    g_bMathMode = TRUE;
    return;
  }
  if (nValue == -1) {
    g_bMathMode = !g_bMathMode;
    if (g_bMathMode) return;
  } else if (nValue == 0) {
    g_bMathMode = FALSE;
  } else {
    return;
  }
  // Leaving math mode: italic typing (the math letters) ends too.
  const CFontDescr* pFont = engine.GetFontDescr(engine.GetTyping().GetTypingFont());
  if (pFont != nullptr && pFont->m_lf.lfItalic) engine.ApplyCharFormat(FONT_ATTR_ITALIC);
}

// ---- Paragraph formats ----

void AlignSelectedParagraphs(CPelmora& engine, int nAlign) {
  if (nAlign < PARA_ALIGN_LEFT || nAlign > PARA_ALIGN_JUSTIFY) return;
  CParaPaibanArea* pPara = dynamic_cast<CParaPaibanArea*>(engine.GetCaret().GetCurArea());
  if (pPara == nullptr) return;
  CParaDescr* pFirst = nullptr;
  const int nFirstWord = pPara->GetParaFormat(-1, &pFirst, nullptr, nullptr);
  if (nFirstWord < 0 || pFirst == nullptr) return;
  // Each selected paragraph keeps its own format and takes only the alignment: a plain
  // paragraph its own descriptor with the alignment, a numbered one or a heading its numbering,
  // its record taking the descriptor (so every paragraph of that list or level takes it).
  CNumberingUndo undo(&engine);
  std::map<WORD, WORD> done;
  pPara->ApplyParaFormatEach([&](WORD nWord) -> WORD {
    const auto found = done.find(nWord);
    if (found != done.end()) return found->second;
    WORD nNew = nWord;
    CItemDescr* pRecord = nullptr;
    CParaDescr* pDescr = nullptr;
    if (pPara->GetParaFormat(nWord, &pRecord, &pDescr) >= 0 && pDescr != nullptr) {
      CParaDescr descr(*pDescr);
      descr.m_nAlign = (BYTE)nAlign;
      const int nIndex = engine.FindOrAddParaDescr(descr, TRUE);
      if (nIndex >= 0 && nIndex < PARA_FORMAT_ITEM_BASE) {
        if (pRecord != nullptr)
          pRecord->m_nPara = (WORD)nIndex;
        else if (nWord < PARA_FORMAT_ITEM_BASE)
          nNew = (WORD)nIndex;
      }
    }
    done[nWord] = nNew;
    return nNew;
  });
  undo.Commit(FALSE);
  engine.SetModifiedFlag(TRUE);
  engine.UpdateCaret();
}

void RunParagraphDialogCommand(CPelmora& engine) {
  EditParagraphDescriptor(&engine, [&engine](CParaDescr& descr) {
    return GetEngineDialogs()->RunParagraphDialog(engine.GetView().GetOwner(), descr);
  });
}

void RunBulletsNumberingCommand(CPelmora& engine) {
  CParaPaibanArea* pPara = dynamic_cast<CParaPaibanArea*>(engine.GetCaret().GetCurArea());
  if (pPara == nullptr) return;

  // 1. The paragraph's word, record and run.
  int nParagraph = 0;
  int nWord = pPara->GetParaFormat(-1, nullptr, nullptr, &nParagraph);
  if (nWord < 0 || nWord >= PARA_FORMAT_CONTENTS_BASE) return;
  CItemDescr* pRecord = nullptr;
  if (nWord >= PARA_FORMAT_ITEM_BASE) pPara->GetParaFormat((WORD)nWord, &pRecord, nullptr);

  // 2. The dialog mode.
  int nMode;
  int nEarlierWord = -1;
  if (nWord >= PARA_FORMAT_HEADING_BASE) {
    nMode = BULLETS_MODE_HEADING;
  } else if (pRecord != nullptr) {
    nMode = BULLETS_MODE_ITEM;
    for (int p = nParagraph - 1; p >= 0; --p) {
      const WORD w = pPara->GetParaFormatWord(p);
      if (w >= PARA_FORMAT_ITEM_BASE) {
        nMode = BULLETS_MODE_ITEM_AFTER_LIST;
        nEarlierWord = w;
        break;
      }
    }
  } else {
    nMode = BULLETS_MODE_PLAIN;
    for (int p = nParagraph - 1; p >= 0; --p) {
      const WORD w = pPara->GetParaFormatWord(p);
      if (w >= PARA_FORMAT_HEADING_BASE) break;
      if (w < PARA_FORMAT_ITEM_BASE) continue;
      CItemDescr* pEarlier = nullptr;
      if (pPara->GetParaFormat(w, &pEarlier, nullptr) >= 0 && pEarlier != nullptr) {
        nMode = BULLETS_MODE_PLAIN_AFTER_LIST;
        pRecord = pEarlier;
        nWord = w;
      }
      break;
    }
  }

  // 3. The dialog.
  CItemDescr item;
  if (pRecord != nullptr) item = *pRecord;
  int nAction = -1;
  if (!GetEngineDialogs()->RunBulletsNumberingDialog(engine.GetView().GetOwner(), pRecord, nMode, nAction, item))
    return;
  if (!IsActionOffered(nMode, nAction)) return;

  // 4. The chosen action. (Removing, changing and continuing act on the record the mode
  //    was decided by.)
  if (pRecord == nullptr && nAction != BULLETS_CREATE) return;
  CNumberingUndo undo(&engine);
  switch (nAction) {
    case BULLETS_REMOVE:
      pPara->ApplyParaFormat(pRecord->m_nPara, 0);
      break;
    case BULLETS_CREATE:
    case BULLETS_CHANGE_CURRENT:
    case BULLETS_START_NEW:
    case BULLETS_HEADING_TO_ITEM: engine.AddNumberingItem(item); return;  // AddNumberingItem places the caret
    case BULLETS_CHANGE_RELATED:
    case BULLETS_CONTINUE_ABOVE:
    case BULLETS_HEADING_LEVEL_TO_ITEM:
      *pRecord = item;
      pPara->ApplyParaFormat(nWord, 0);
      break;
    case BULLETS_CONTINUE_PREVIOUS:
      pRecord->m_nKind = ITEM_KIND_UNUSED;
      pPara->ApplyParaFormat(nEarlierWord, 0);
      break;
    default:
      return;
  }
  undo.Commit(FALSE);
  engine.UpdateCaret();
}

void StartNumberedList(CPelmora& engine, const CItemDescr& item) {
  CParaPaibanArea* pPara = dynamic_cast<CParaPaibanArea*>(engine.GetCaret().GetCurArea());
  if (pPara == nullptr) return;

  // 1. The list instance: one above every list of the same style; the last free slot.
  CItemDescr added(item);
  added.m_nInstance = 0;
  int nFreeSlot = -1;
  for (int i = 0; i < engine.GetStyles().Items().GetSize(); ++i) {
    const CItemDescr* pItem = engine.GetStyles().Items()[i];
    if (pItem->m_nKind == ITEM_KIND_UNUSED) {
      nFreeSlot = i;
    } else if (SameStyle(*pItem, added) && pItem->m_nInstance >= added.m_nInstance) {
      if (pItem->m_nInstance == 0xFFFF) return;  // no instance is left for another list
      added.m_nInstance = (WORD)(pItem->m_nInstance + 1);
    }
  }

  // 2. The item goes into the free slot or is appended; the selected paragraphs take it.
  CNumberingUndo undo(&engine);
  int nIndex = nFreeSlot;
  if (nIndex >= 0) {
    *engine.GetStyles().Items()[nIndex] = added;
  } else {
    if (engine.GetStyles().Items().GetSize() >= PARA_FORMAT_HEADING_BASE - PARA_FORMAT_ITEM_BASE)
      return;  // the words are used up
    nIndex = engine.GetStyles().Items().Add(new CItemDescr(added));
  }
  pPara->ApplyParaFormat(PARA_FORMAT_ITEM_BASE + nIndex, 1);
  undo.Commit(FALSE);
  // 3.
  engine.UpdateCaret();
}

void ApplyParagraphStyleWord(CPelmora& engine, int nWord) {
  CParaPaibanArea* pPara = dynamic_cast<CParaPaibanArea*>(engine.GetCaret().GetCurArea());
  if (pPara == nullptr) return;
  if (nWord < 0) {
    // The box's default entry: the paragraphs keep their descriptor without numbering.
    pPara->ApplyParaFormat(-1, 1);
    return;
  }
  if (nWord > 0xFFFF) return;
  if (nWord >= PARA_FORMAT_ITEM_BASE && nWord < PARA_FORMAT_HEADING_BASE) {
    // A new list in the item's style.
    const int nItem = nWord - PARA_FORMAT_ITEM_BASE;
    if (nItem >= engine.GetStyles().Items().GetSize()) return;
    const CItemDescr item(*engine.GetStyles().Items()[nItem]);
    engine.AddNumberingItem(item);
    return;
  }
  // A word that names no paragraph descriptor is no style.
  if (pPara->GetParaFormat(nWord, nullptr, nullptr) < 0) return;
  pPara->ApplyParaFormat(nWord, 1);
}

void RunHeadingNumberingCommand(CPelmora& engine) {
  CNumberingUndo undo(&engine);
  if (!GetEngineDialogs()->RunHeadingNumberingDialog(&engine)) return;
  undo.Commit(TRUE);
  // The records are part of the document; the headings' labels follow them, and an
  // existing table of contents is rebuilt from the new layout.
  engine.SetModifiedFlag(TRUE);
  engine.LayoutLines(-1000000, 0);
  RedrawOwner(&engine, FALSE);
  if (engine.GetTyping().GetProtectStart() >= 0) engine.OnTableOfContents(FALSE);
  engine.UpdateCaret();
}

// ---- The tables of a new document ----

void StartNewDocument(CPelmora& engine) {
  // A document made new again starts from empty tables and an empty history: the old
  // records would replay against a body that is gone.
  engine.GetUndo().Clear();
  engine.GetStyles().InitNewDocument();
  // A fresh body; the caret is the body's, in the one font.
  engine.InitAfterInsert(nullptr);
  engine.GetCaret().StartIn(&engine);
  engine.GetTyping().SetEditAnchor(-1);
  engine.GetTyping().SetTypingFont(0);
  // Objects of the old body are gone.
  engine.GetSelection().SetSelected(nullptr);
  engine.GetSelection().SetMultiSel(nullptr);
  engine.GetView().ForgetAnimObject();
  engine.GetTables().ForgetRows();
}
