// Array copies of the selected drawing and the joining of two figures at their key points
// (the "图形阵列化" commands 51421 to 51425 and command 51259).
//
// Copies. Every array copy is made by CloneObjectOffset: a new object of the source's class
// that copies it, moved by an offset and appended to the object list that holds the source.
// A copy is a free object: the construction links that CopyFrom carries over (parents that
// would not know the copy, the multi-selection figure) are dropped. A copied figure gets
// copies of its members, with the links among them rebuilt inside the copy and its hot joins
// re-created on the member copies.
//
// Undo. The four dialog array copies are not recorded change by change: they clear the history
// (CMacroEmpty). The copies along a line are recorded as one group that takes them all out
// and puts them back. Joining two figures records each moved member of the moved figure
// (CMacroModifyDrawObject) and the figure structure before and after the join, so that undo
// puts the figure back where it was, as it was, without the join.
//
// The two record classes here derive from CMacroDrawObject and list the objects they refer to
// in its dependents, so that the engine's figure bookkeeping (which clears the history before
// it deletes a figure the history names) also sees the objects these records name.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/arraycopy.h"

#include "engine/dialoghooks.h"
#include "engine/macrodrawobject.h"
#include "engine/macroempty.h"
#include "engine/macromodifydrawobject.h"
#include "engine/ownerwnd.h"
#include "engine/pelmora.h"
#include "engine/pelmoraselection.h"
#include "engine/pelmoraundo.h"
#include "engine/pelmoraview.h"
#include "engine/undo.h"
#include "engine/undoreplaycontext.h"
#include "engine/units.h"
#include "model/geomcombo.h"
#include "model/paraarea.h"
#include "model/typetable.h"
#include "platform/app/wnd.h"
#include "platform/core/mathconst.h"
#include "platform/core/msgbox.h"
#include "resources/resource.h"

namespace {

// Dialog ranges (the dialogs enforce them; values from elsewhere are held to them so that
// the offsets stay far from overflowing).
constexpr int kMaxArrayCount = 24;
constexpr int kMaxCircleCount = 64;
constexpr double kMaxSpacingMm = 200.0;
constexpr double kMinRadiusMm = 1.0;
constexpr double kMaxRadiusMm = 1000.0;

using GeometryList = CArray<CGeometryObject*, CGeometryObject*>;


// Millimetres from a dialog to 0.01 mm: times 100, plus 0.5, truncated toward zero.
int MmToHimetric(double dMm) { return RoundHalfUp(dMm * 100.0); }

double Clamp(double d, double lo, double hi) {
  if (!(d >= lo)) return lo;  // also NaN
  return d > hi ? hi : d;
}

int IndexIn(const GeometryList& list, const CGeometryObject* p) {
  for (int i = 0; i < list.GetSize(); ++i)
    if (list[i] == p) return i;
  return -1;
}

bool IsMemberOf(const CGeometryObject* pFigure, const CDrawObject* pObject) {
  if (pFigure == nullptr || pObject == nullptr) return false;
  for (int i = 0; i < pFigure->GetDependentCount(); ++i)
    if (pFigure->GetDependent(i) == pObject) return true;
  return false;
}

// The list of the object's parent paragraph area that holds it; null when it is not there.
CObArray* ListHolding(const CDrawObject* pObject) {
  if (pObject == nullptr || pObject->m_pParent == nullptr) return nullptr;
  const CParaPaibanArea* pArea = dynamic_cast<const CParaPaibanArea*>(pObject->m_pParent);
  if (pArea == nullptr) return nullptr;
  CObArray* pList = nullptr;
  if (pArea->FindObjectIndexInList(pObject, pList) < 0) return nullptr;
  return pList;
}

// A copy of the object moved by (dx, dy), in the source's area, without construction links
// and (for a figure) without members and joins; null when its class cannot be made.
CDrawObject* MakeMovedCopy(const CDrawObject* pSource, int dx, int dy) {
  CDrawObject* pCopy = CreateObjectCopy(pSource);
  if (pCopy == nullptr) return nullptr;
  pCopy->CopyFrom(pSource);
  pCopy->m_pParent = pSource->m_pParent;
  pCopy->m_x += dx;
  pCopy->m_y += dy;
  if (CGeometryObject* pGeometry = dynamic_cast<CGeometryObject*>(pCopy)) {
    pGeometry->m_links.m_arrParents.RemoveAll();
    pGeometry->m_links.m_arrDependents.RemoveAll();
    if (CFigureGroupServices* pFigure = GetFigureServices(pGeometry))
      while (pFigure->GetHotJoinCount() > 0) pFigure->RemoveHotJoin(pFigure->GetHotJoinCount() - 1);
    pGeometry->MakeAbsolutePoints();
  }
  return pCopy;
}

// Appends a copy to a list. An object in the text flow needs a placeholder in the text,
// which a list entry alone does not give it: such a copy is not kept. A copy that text wraps
// around takes its wrap band, and the text is laid out around it.
bool AppendCopy(CDrawObject* pCopy, CObArray& list, std::vector<CDrawObject*>* pAdded) {
  if (pCopy->IsInline()) {
    delete pCopy;
    return false;
  }
  list.Add(pCopy);
  if (pAdded != nullptr) pAdded->push_back(pCopy);
  if (pCopy->IsTextWrapped()) {
    CRect rc;
    pCopy->GetRect(rc);
    ReflowAroundObject(pCopy, rc, FALSE);
  }
  return true;
}

// The copy step of every array copy (see CArrayCopy::CloneObjectOffset); the objects put into
// the document are collected in pAdded when given, in the order they were added.
void CloneInto(const CPelmoraSelection& selection, CDrawObject* pObject, CObArray& list, int dx, int dy,
               std::vector<CDrawObject*>* pAdded) {
  if (pObject == nullptr) return;

  // 1. The multi-selection: its members that belong to no figure of their own.
  if (pObject == selection.GetMultiSel()) {
    CGeometryCombo* pMulti = selection.GetMultiSel();
    for (int i = 0; i < pMulti->GetDependentCount(); ++i) {
      CGeometryObject* pMember = pMulti->GetDependent(i);
      if (pMember == nullptr || pMember->GetComboObject() != nullptr) continue;
      CDrawObject* pCopy = MakeMovedCopy(pMember, dx, dy);
      if (pCopy == nullptr) continue;
      CObArray* pOwn = ListHolding(pMember);
      AppendCopy(pCopy, pOwn != nullptr ? *pOwn : list, pAdded);
    }
    return;
  }

  CGeometryObject* pSource = dynamic_cast<CGeometryObject*>(pObject);
  CFigureGroupServices* pSourceFigure = GetFigureServices(pObject);
  if (pSourceFigure == nullptr) {
    // 2. A single object.
    if (CDrawObject* pCopy = MakeMovedCopy(pObject, dx, dy)) AppendCopy(pCopy, list, pAdded);
    return;
  }

  // 2'. A figure: its members go into the list that holds the figure; a figure whose place
  // cannot be found is not copied (it would stand in the document without members).
  CObArray* pMemberList = ListHolding(pObject);
  if (pMemberList == nullptr) return;
  CDrawObject* pNew = MakeMovedCopy(pObject, dx, dy);
  CFigureGroupServices* pNewFigure = pNew != nullptr ? GetFigureServices(pNew) : nullptr;
  CGeometryCombo* pCopy = pNewFigure != nullptr ? pNewFigure->AsCombo() : nullptr;
  if (pCopy == nullptr) {
    delete pNew;
    return;
  }
  if (!AppendCopy(pCopy, list, pAdded)) return;

  const int nMembers = pSource->GetDependentCount();
  GeometryList originals;
  GeometryList copies;  // parallel to originals; null where a member could not be copied
  for (int i = 0; i < nMembers; ++i) {
    CGeometryObject* pMember = pSource->GetDependent(i);
    originals.Add(pMember);
    CGeometryObject* pMemberCopy = nullptr;
    if (pMember != nullptr) {
      CDrawObject* pMade = MakeMovedCopy(pMember, dx, dy);
      pMemberCopy = dynamic_cast<CGeometryObject*>(pMade);
      if (pMemberCopy == nullptr) {
        delete pMade;
      } else {
        // A member standing in another area than the figure keeps to its own area's list.
        CObArray* pOwn = ListHolding(pMember);
        if (!AppendCopy(pMemberCopy, pOwn != nullptr ? *pOwn : *pMemberList, pAdded)) pMemberCopy = nullptr;
      }
    }
    copies.Add(pMemberCopy);
  }
  // The copy's members, in member order.
  for (int i = 0; i < nMembers; ++i)
    if (copies[i] != nullptr) pCopy->AppendDependent(copies[i]);
  // Links inside the figure are rebuilt between the copies; links leaving it are dropped.
  for (int i = 0; i < nMembers; ++i) {
    CGeometryObject* pMember = originals[i];
    CGeometryObject* pMemberCopy = copies[i];
    if (pMember == nullptr || pMemberCopy == nullptr) continue;
    for (int p = 0; p < pMember->GetParentCount(); ++p) {
      CGeometryObject* pParent = pMember->GetParent(p);
      if (pParent == pSource) {
        pMemberCopy->AppendParent(pCopy);
      } else {
        const int k = IndexIn(originals, pParent);
        if (pParent != nullptr && k >= 0 && copies[k] != nullptr) pMemberCopy->AppendParent(copies[k]);
      }
    }
    for (int d = 0; d < pMember->GetDependentCount(); ++d) {
      const int l = IndexIn(originals, pMember->GetDependent(d));
      if (pMember->GetDependent(d) != nullptr && l >= 0 && copies[l] != nullptr)
        pMemberCopy->AppendDependent(copies[l]);
    }
  }
  // The joins between members, on the member copies with the same point indexes.
  for (int j = 0; j < pSourceFigure->GetHotJoinCount(); ++j) {
    const CHotJoin& join = pSourceFigure->GetHotJoin(j);
    const int a = join.m_pFirst != nullptr ? IndexIn(originals, join.m_pFirst) : -1;
    const int b = join.m_pSecond != nullptr ? IndexIn(originals, join.m_pSecond) : -1;
    if (a < 0 || b < 0 || copies[a] == nullptr || copies[b] == nullptr) continue;
    pCopy->AppendHotJoin(CHotJoin(copies[a], copies[b], join.m_nFirstIndex, join.m_nSecondIndex));
  }
  pCopy->UpdateBounds();
}

// ---- Undo of the copies along a line ----

// The copies one command put into the document: undo takes them all out of their lists (the
// record owns them meanwhile), redo puts them back at their places. The links among them stay
// as they are, so a copied figure comes back whole.
class CMacroArrayCopies : public CMacroDrawObject {
 public:
  explicit CMacroArrayCopies(const std::vector<CDrawObject*>& added)
      : CMacroDrawObject(nullptr, -1, MACRO_KIND_ADDED, nullptr, 1) {
    for (CDrawObject* p : added) {
      m_objects.push_back(Entry{p, p->GetLayoutList(), -1, false});
      if (CGeometryObject* pGeometry = dynamic_cast<CGeometryObject*>(p)) m_arrDependents.Add(pGeometry);
    }
  }
  ~CMacroArrayCopies() override {
    if (!m_bOut) return;
    for (auto it = m_objects.rbegin(); it != m_objects.rend(); ++it) delete it->pObject;
  }
  void RestorePosition(CUndoReplayContext&) override {}
  void OnDiscarded() override {}
  void Remove(CUndoReplayContext& context) override {
    if (m_bOut) return;
    context.selection.DeselectObject();
    context.selection.ClearMultiSelection();
    for (auto it = m_objects.rbegin(); it != m_objects.rend(); ++it) {
      it->nIndex = -1;
      // A text wrap block must not keep an object that leaves the document.
      it->bInWrapBlock = false;
      if (CParaPaibanArea* pPara = dynamic_cast<CParaPaibanArea*>(it->pObject->m_pParent)) {
        it->bInWrapBlock = pPara->FindObjectAroundBlock(it->pObject) != nullptr;
        pPara->UpdateAroundBlocks(it->pObject, 1);
      }
      if (it->pList == nullptr) continue;
      for (int i = it->pList->GetSize() - 1; i >= 0; --i) {
        if ((*it->pList)[i] != it->pObject) continue;
        it->pList->RemoveAt(i);
        it->nIndex = i;
        break;
      }
    }
    m_bOut = true;
    RedrawOwner(context.view);
  }
  void Restore(CUndoReplayContext& context) override {
    if (!m_bOut) return;
    for (Entry& e : m_objects) {
      if (e.pList == nullptr) continue;
      const int nAt = e.nIndex >= 0 ? std::min<int>(e.nIndex, e.pList->GetSize()) : e.pList->GetSize();
      e.pList->InsertAt(nAt, e.pObject);
      if (e.bInWrapBlock)
        if (CParaPaibanArea* pPara = dynamic_cast<CParaPaibanArea*>(e.pObject->m_pParent))
          pPara->UpdateAroundBlocks(e.pObject, 0);
    }
    m_bOut = false;
    RedrawOwner(context.view);
  }

 private:
  struct Entry {
    CDrawObject* pObject;
    CObArray* pList;
    int nIndex;
    bool bInWrapBlock;
  };
  std::vector<Entry> m_objects;
  bool m_bOut = false;
};

// ---- Undo of a join of two figures ----

using ObjectVector = std::vector<CGeometryObject*>;

bool Has(const ObjectVector& v, const CGeometryObject* p) { return std::find(v.begin(), v.end(), p) != v.end(); }

ObjectVector ToVector(const GeometryList& list) {
  ObjectVector v;
  for (int i = 0; i < list.GetSize(); ++i) v.push_back(list[i]);
  return v;
}

void FromVector(GeometryList& list, const ObjectVector& v) {
  list.RemoveAll();
  for (CGeometryObject* p : v) list.Add(p);
}

// The structure a join changes, for a set of figures and the objects around them: each
// figure's place in its list, members, joins and frame; each object's construction parents.
struct tagFigureState {
  CGeometryObject* pFigure = nullptr;
  CObArray* pList = nullptr;  // null: not in the document
  int nIndex = -1;
  ObjectVector members;
  std::vector<CHotJoin> joins;
  CDrawObject* pParent = nullptr;
  BYTE nLayoutMode = 0;
  LONG nAnchorLine = 0;
  LONG x = 0;
  LONG y = 0;
  LONG nWidth = 0;
  LONG nHeight = 0;
  std::vector<POINT> points;

  void Take(CGeometryObject* p) {
    pFigure = p;
    pList = p->GetLayoutList();
    nIndex = -1;
    for (int i = 0; pList != nullptr && i < pList->GetSize(); ++i)
      if ((*pList)[i] == p) nIndex = i;
    if (nIndex < 0) pList = nullptr;
    members = ToVector(p->m_links.m_arrDependents);
    joins.clear();
    if (CFigureGroupServices* s = GetFigureServices(p))
      for (int j = 0; j < s->GetHotJoinCount(); ++j) joins.push_back(s->GetHotJoin(j));
    pParent = p->m_pParent;
    nLayoutMode = p->m_nLayoutMode;
    nAnchorLine = p->m_nAnchorLine;
    x = p->m_x;
    y = p->m_y;
    nWidth = p->m_nWidth;
    nHeight = p->m_nHeight;
    points.clear();
    if (p->m_pPoints != nullptr) points.assign(p->m_pPoints, p->m_pPoints + p->m_nPointCount);
  }
};

struct tagParentState {
  CGeometryObject* pObject = nullptr;
  ObjectVector parents;
};

struct tagJoinState {
  std::vector<tagFigureState> figures;
  std::vector<tagParentState> objects;
};

// The figures (other than the multi-selection) the seeds belong to, with their members and
// every figure those belong to in turn.
void CollectFigures(const CPelmoraSelection& selection, const ObjectVector& seeds, ObjectVector& figures,
                    ObjectVector& objects) {
  ObjectVector work;
  for (CGeometryObject* p : seeds)
    if (p != nullptr && !Has(work, p)) work.push_back(p);
  for (size_t n = 0; n < work.size(); ++n) {
    CGeometryObject* p = work[n];
    if (IsFigureGroup(p) && p != selection.GetMultiSel()) {
      if (!Has(figures, p)) figures.push_back(p);
      for (int i = 0; i < p->GetDependentCount(); ++i)
        if (p->GetDependent(i) != nullptr && !Has(work, p->GetDependent(i))) work.push_back(p->GetDependent(i));
      continue;
    }
    if (!Has(objects, p)) objects.push_back(p);
    for (int i = 0; i < p->GetParentCount(); ++i) {
      CGeometryObject* pParent = p->GetParent(i);
      if (pParent != nullptr && IsFigureGroup(pParent) && pParent != selection.GetMultiSel() && !Has(work, pParent))
        work.push_back(pParent);
    }
  }
}

void TakeState(tagJoinState& state, const ObjectVector& figures, const ObjectVector& objects) {
  state.figures.clear();
  state.objects.clear();
  for (CGeometryObject* f : figures) {
    state.figures.emplace_back();
    state.figures.back().Take(f);
  }
  for (CGeometryObject* o : objects) {
    state.objects.emplace_back();
    state.objects.back().pObject = o;
    state.objects.back().parents = ToVector(o->m_links.m_arrParents);
  }
}

// Two figures joined at their key points, before and after: undo brings the "before" back
// (a figure merged away returns to its list, the join and the merged members leave the
// other figure), redo the "after". A figure that is out of the document in the state shown
// belongs to this record.
class CMacroFigureJoin : public CMacroDrawObject {
 public:
  CMacroFigureJoin() : CMacroDrawObject(nullptr, -1, MACRO_KIND_CHANGED, nullptr, 0) {}
  ~CMacroFigureJoin() override {
    const tagJoinState& shown = m_bAfter ? m_after : m_before;
    const tagJoinState& other = m_bAfter ? m_before : m_after;
    if (shown.figures.size() != other.figures.size()) return;
    for (size_t i = 0; i < shown.figures.size(); ++i)
      if (shown.figures[i].pList == nullptr && other.figures[i].pList != nullptr) delete shown.figures[i].pFigure;
  }

  // The state before the join over the given sets.
  void SaveBefore(const ObjectVector& figures, const ObjectVector& objects) {
    m_figures = figures;
    m_objects = objects;
    TakeState(m_before, figures, objects);
  }
  // The state after the join; figures and objects that appeared are added to both states
  // (a figure made by the join was not in the document before).
  void SaveAfter(const ObjectVector& figures, const ObjectVector& objects) {
    const size_t nOldFigures = m_figures.size();
    const size_t nOldObjects = m_objects.size();
    for (CGeometryObject* f : figures)
      if (!Has(m_figures, f)) m_figures.push_back(f);
    for (CGeometryObject* o : objects)
      if (!Has(m_objects, o)) m_objects.push_back(o);
    TakeState(m_after, m_figures, m_objects);
    for (size_t i = nOldFigures; i < m_figures.size(); ++i) {
      tagFigureState s = m_after.figures[i];
      s.pList = nullptr;
      s.nIndex = -1;
      s.members.clear();
      s.joins.clear();
      m_before.figures.push_back(s);
    }
    for (size_t i = nOldObjects; i < m_objects.size(); ++i) m_before.objects.push_back(m_after.objects[i]);
    // The objects this record names, for the engine's figure bookkeeping.
    m_arrDependents.RemoveAll();
    for (CGeometryObject* f : m_figures) m_arrDependents.Add(f);
    for (CGeometryObject* o : m_objects)
      if (!Has(m_figures, o)) m_arrDependents.Add(o);
    m_bAfter = true;
  }

  CGeometryObject* m_pSelectAfter = nullptr;

  void RestorePosition(CUndoReplayContext&) override {}
  void OnDiscarded() override {}
  void Remove(CUndoReplayContext& context) override {
    if (!m_bAfter) return;
    Apply(context, m_before);
    m_bAfter = false;
  }
  void Restore(CUndoReplayContext& context) override {
    if (m_bAfter) return;
    Apply(context, m_after);
    m_bAfter = true;
    context.selection.SetSelected(m_pSelectAfter);
  }

 private:
  static void Apply(CUndoReplayContext& context, const tagJoinState& state) {
    context.selection.DeselectObject();
    context.selection.ClearMultiSelection();
    for (const tagFigureState& s : state.figures) {
      CGeometryObject* f = s.pFigure;
      // Out of whatever list holds it now, then into its place in this state.
      if (CObArray* pNow = f->GetLayoutList()) {
        for (int i = pNow->GetSize() - 1; i >= 0; --i)
          if ((*pNow)[i] == f) pNow->RemoveAt(i);
      }
      if (s.pList == nullptr)
        if (CParaPaibanArea* pPara = dynamic_cast<CParaPaibanArea*>(f->m_pParent)) pPara->UpdateAroundBlocks(f, 1);
      f->m_pParent = s.pParent;
      f->m_nLayoutMode = s.nLayoutMode;
      f->m_nAnchorLine = s.nAnchorLine;
      f->m_x = s.x;
      f->m_y = s.y;
      f->m_nWidth = s.nWidth;
      f->m_nHeight = s.nHeight;
      if ((int)s.points.size() == f->m_nPointCount && f->m_pPoints != nullptr)
        std::copy(s.points.begin(), s.points.end(), f->m_pPoints);
      FromVector(f->m_links.m_arrDependents, s.members);
      if (CFigureGroupServices* pServices = GetFigureServices(f)) {
        while (pServices->GetHotJoinCount() > 0) pServices->RemoveHotJoin(pServices->GetHotJoinCount() - 1);
        for (const CHotJoin& join : s.joins) pServices->AppendHotJoin(join);
      }
      if (s.pList != nullptr) s.pList->InsertAt(std::max(0, std::min<int>(s.nIndex, s.pList->GetSize())), f);
    }
    for (const tagParentState& s : state.objects) FromVector(s.pObject->m_links.m_arrParents, s.parents);
    for (const tagFigureState& s : state.figures) s.pFigure->MakeAbsolutePoints();
    for (const tagParentState& s : state.objects) s.pObject->MakeAbsolutePoints();
    RedrawOwner(context.view);
  }

  ObjectVector m_figures;
  ObjectVector m_objects;
  tagJoinState m_before;
  tagJoinState m_after;
  bool m_bAfter = false;
};

// A copy of the object as it stands, for an undo record: of the class the type-id table gives,
// else of the object's own class; null when neither can be made.
CDrawObject* MakeUndoSnapshot(const CDrawObject* pObject) {
  CDrawObject* pCopy = CreateObjectCopy(pObject);
  if (pCopy == nullptr) {
    CObject* pNew = pObject->GetRuntimeClass()->CreateObject();
    pCopy = dynamic_cast<CDrawObject*>(pNew);
    if (pCopy == nullptr) delete pNew;
  }
  if (pCopy != nullptr) pCopy->CopyFrom(pObject);
  return pCopy;
}

// The absolute position of an object's first point (its first point plus the top-left of its
// rectangle); false when its points are not defined.
bool FirstPointPosition(CGeometryObject* pObject, POINT& pt) {
  if (!pObject->HasDefinedPoints()) return false;
  CRect rc;
  pObject->GetRect(rc);
  pt.x = pObject->m_pPoints[0].x + rc.left;
  pt.y = pObject->m_pPoints[0].y + rc.top;
  return true;
}

// The object a point stands for in a join and the index of its point there: a pick point
// stands for the object it picks a point of (its first construction parent) with the index of
// the vertex it picked; a plain point is itself, index 0.
CGeometryObject* JoinEnd(CGeometryObject* pPoint, int& nIndex) {
  nIndex = 0;
  const CPickPointServices* pPick = dynamic_cast<const CPickPointServices*>(pPoint);
  if (pPick == nullptr || pPick->GetPickedVertex() < 0 || pPoint->GetParentCount() == 0 ||
      pPoint->GetParent(0) == nullptr)
    return pPoint;
  nIndex = pPick->GetPickedVertex();
  return pPoint->GetParent(0);
}

}  // namespace

// ---- The copy step ----

void CArrayCopy::CloneObjectOffset(CDrawObject* pObject, CObArray& list, int dx, int dy) {
  CloneInto(m_selection, pObject, list, dx, dy, nullptr);
}

// ---- Array copies through the dialogs ----

namespace {

// The object the array commands copy and the list that holds it: the selected geometry
// object (the multi-selection when the selection is one of its members), which must not
// belong to a figure. Null after the message, or silently when its place is not found.
CGeometryObject* ArraySource(const CPelmoraSelection& selection, CObArray*& pList) {
  pList = nullptr;
  CDrawObject* pSelected = selection.GetSelected();
  if (selection.GetMultiSel() != nullptr &&
      (pSelected == selection.GetMultiSel() || IsMemberOf(selection.GetMultiSel(), pSelected)))
    pSelected = selection.GetMultiSel();
  CGeometryObject* pObject = dynamic_cast<CGeometryObject*>(pSelected);
  if (pObject == nullptr) {
    AfxMessageBox(IDS_ARRAY_NO_SELECTION, MB_OK);
    return nullptr;
  }
  if (pObject->IsComboMember()) {
    AfxMessageBox(IDS_ARRAY_DERIVED_OBJECT, MB_OK);
    return nullptr;
  }
  // An object in the text flow has a placeholder in the text that copies could not have.
  if (pObject->IsInline()) return nullptr;
  pList = ListHolding(pObject);
  return pList != nullptr ? pObject : nullptr;
}

// After the copies of a dialog array copy: redraw, and the history is cleared.
void FinishArrayCopy(const CPelmoraView& view, CPelmoraUndo& undo) {
  RedrawOwner(view);
  undo.Push(new CMacroEmpty);
}

void ArrayCopyCells(CArrayCopy& arrays, const CPelmoraSelection& selection, const CPelmoraView& view,
                    CPelmoraUndo& undo, BOOL bFrameOnly) {
  CObArray* pList = nullptr;
  CGeometryObject* pObject = ArraySource(selection, pList);
  if (pObject == nullptr) return;
  tagArrayRectValues v;
  if (!GetEngineDialogs()->RunArrayRectDialog(view.GetOwner(), v)) return;
  const int nColumns = std::max(1, std::min(v.nColumns, (int)kMaxArrayCount));
  const int nRows = std::max(1, std::min(v.nRows, (int)kMaxArrayCount));
  const int a = MmToHimetric(Clamp(v.dColumnSpacing, 0.0, kMaxSpacingMm));
  const int b = MmToHimetric(Clamp(v.dRowSpacing, 0.0, kMaxSpacingMm));
  for (int i = 0; i < nRows; ++i) {
    for (int j = 0; j < nColumns; ++j) {
      if (i == 0 && j == 0) continue;
      if (bFrameOnly && i != 0 && i != nRows - 1 && j != 0 && j != nColumns - 1) continue;
      arrays.CloneObjectOffset(pObject, *pList, j * a, i * b);
    }
  }
  FinishArrayCopy(view, undo);
}

}  // namespace

void CArrayCopy::ArrayCopyRect() { ArrayCopyCells(*this, m_selection, m_view, m_undo, FALSE); }

void CArrayCopy::ArrayCopyRectFrame() { ArrayCopyCells(*this, m_selection, m_view, m_undo, TRUE); }

void CArrayCopy::ArrayCopyLine() {
  CObArray* pList = nullptr;
  CGeometryObject* pObject = ArraySource(m_selection, pList);
  if (pObject == nullptr) return;
  tagArrayLineValues v;
  if (!GetEngineDialogs()->RunArrayLineDialog(m_view.GetOwner(), v)) return;
  const int nCount = std::max(1, std::min(v.nCount, (int)kMaxArrayCount));
  const int a = MmToHimetric(Clamp(v.dHorzSpacing, 0.0, kMaxSpacingMm));
  const int b = MmToHimetric(Clamp(v.dVertSpacing, 0.0, kMaxSpacingMm));
  for (int k = 1; k < nCount; ++k) CloneObjectOffset(pObject, *pList, k * a, k * b);
  FinishArrayCopy(m_view, m_undo);
}

void CArrayCopy::ArrayCopyCircle() {
  CObArray* pList = nullptr;
  CGeometryObject* pObject = ArraySource(m_selection, pList);
  if (pObject == nullptr) return;
  tagArrayCircleValues v;
  if (!GetEngineDialogs()->RunArrayCircleDialog(m_view.GetOwner(), v)) return;
  const int nCount = std::max(1, std::min(v.nCount, (int)kMaxCircleCount));
  // The radius stays unrounded.
  const double r = Clamp(v.dRadius, kMinRadiusMm, kMaxRadiusMm) * 100.0;
  for (int k = 1; k < nCount; ++k) {
    const double t = kPi / 2 - k * 2 * kPi / nCount;
    CloneObjectOffset(pObject, *pList, (int)(r * std::cos(t)), (int)(r - r * std::sin(t)));
  }
  FinishArrayCopy(m_view, m_undo);
}

// ---- Copies along a line ----

void CArrayCopy::ArrayCopyOnLine() {
  // 1. The object and the line: the two members of the multi-selection or of the selected
  //    figure (the figure of the selected object).
  CGeometryObject* pGroup = m_selection.GetMultiSel();
  if (pGroup == nullptr) {
    CGeometryObject* pSelected = dynamic_cast<CGeometryObject*>(m_selection.GetSelected());
    if (pSelected != nullptr) pGroup = IsFigureGroup(pSelected) ? pSelected : pSelected->GetComboObject();
  }
  CGeometryObject* pLine = nullptr;
  CGeometryObject* pObject = nullptr;
  if (pGroup != nullptr && pGroup->GetDependentCount() == 2) {
    CGeometryObject* p0 = pGroup->GetDependent(0);
    CGeometryObject* p1 = pGroup->GetDependent(1);
    if (IsClassNamed(p1, "CDrawObject_Basic_PureLine")) {
      pLine = p1;
      pObject = p0;
    } else if (IsClassNamed(p0, "CDrawObject_Basic_PureLine")) {
      pLine = p0;
      pObject = p1;
    }
  }
  if (pLine == nullptr || pObject == nullptr) {
    AfxMessageBox(IDS_ARRAY_NO_LINE, MB_OK);
    return;
  }

  // 2. The list of the line's paragraph area that holds the object.
  CParaPaibanArea* pArea = dynamic_cast<CParaPaibanArea*>(pLine->m_pParent);
  if (pArea == nullptr || pObject->IsInline()) return;
  CObArray* pList = nullptr;
  if (pArea->FindObjectIndexInList(pObject, pList) < 0 || pList == nullptr) return;
  tagArrayOnLineValues v;
  if (!GetEngineDialogs()->RunArrayOnLineDialog(m_view.GetOwner(), v)) return;
  const int n = std::max(1, std::min(v.nCount, (int)kMaxArrayCount));

  // 3. Divisions and steps along the line, from its first point to its second.
  int d;
  if (v.bAtStart && v.bAtEnd)
    d = n > 1 ? n - 1 : n;
  else if (v.bAtStart || v.bAtEnd)
    d = n;
  else
    d = n + 1;
  CRect rcLine;
  pLine->GetRect(rcLine);
  double x0 = rcLine.left;
  double y0 = rcLine.top;
  double w = rcLine.Width();
  double h = rcLine.Height();
  if (pLine->HasDefinedPoints() && pLine->m_nPointCount >= 2) {
    // The line's own two points: a line rising to the right runs from the bottom-left
    // corner of its rectangle, not from the top-left one.
    x0 = (double)rcLine.left + pLine->m_pPoints[0].x;
    y0 = (double)rcLine.top + pLine->m_pPoints[0].y;
    w = (double)pLine->m_pPoints[1].x - pLine->m_pPoints[0].x;
    h = (double)pLine->m_pPoints[1].y - pLine->m_pPoints[0].y;
  }
  const double sx = w / d;
  const double sy = h / d;

  // 4. The copies, their centres on the division points.
  CRect rcObject;
  pObject->GetRect(rcObject);
  const int cx = (rcObject.left + rcObject.right) / 2;
  const int cy = (rcObject.top + rcObject.bottom) / 2;
  const int s = v.bAtStart ? 0 : 1;
  std::vector<CDrawObject*> added;
  // Each product is rounded half up (adding 0.5, then down to the integer: for the positive
  // steps of a line running down to the right this is the truncation toward zero; a step
  // toward the left or up must not come out one unit short).
  for (int k = s; k < s + n; ++k) {
    const int px = (int)x0 + (int)std::floor(k * sx + 0.5);
    const int py = (int)y0 + (int)std::floor(k * sy + 0.5);
    CloneInto(m_selection, pObject, *pList, px - cx, py - cy, &added);
  }

  // 5. One undo takes all copies out again; the history before stays.
  if (!added.empty()) m_undo.Push(new CMacroArrayCopies(added));
  RedrawOwner(m_view);
}

// ---- Joining two figures at their key points ----

BOOL CArrayCopy::CanConnectKeyPoints() const {
  const CGeometryCombo* pMulti = m_selection.GetMultiSel();
  if (pMulti == nullptr || pMulti->GetDependentCount() != 2) return FALSE;
  CGeometryObject* p0 = pMulti->GetDependent(0);
  CGeometryObject* p1 = pMulti->GetDependent(1);
  if (!IsClassNamed(p0, "CDrawObject_Basic_Point") || !IsClassNamed(p1, "CDrawObject_Basic_Point")) return FALSE;
  const CGeometryCombo* f0 = p0->GetCombo();
  const CGeometryCombo* f1 = p1->GetCombo();
  return f0 != nullptr && f1 != nullptr && f0 != f1;
}

void CArrayCopy::ConnectKeyPoints() {
  if (!CanConnectKeyPoints()) return;
  CGeometryObject* p0 = m_selection.GetMultiSel()->GetDependent(0);
  CGeometryObject* p1 = m_selection.GetMultiSel()->GetDependent(1);
  CGeometryObject* pFigure1 = p1->GetComboObject();
  CParaPaibanArea* pArea = pFigure1 != nullptr ? dynamic_cast<CParaPaibanArea*>(pFigure1->m_pParent) : nullptr;
  POINT pt0;
  POINT pt1;
  if (pArea == nullptr || !FirstPointPosition(p0, pt0) || !FirstPointPosition(p1, pt1)) return;
  const int dx = pt0.x - pt1.x;
  const int dy = pt0.y - pt1.y;
  int nIndex0 = 0;
  int nIndex1 = 0;
  CGeometryObject* pObject0 = JoinEnd(p0, nIndex0);
  CGeometryObject* pObject1 = JoinEnd(p1, nIndex1);

  // The multi-selection goes first, so that neither the snapshots nor the join see it.
  m_selection.ClearMultiSelection();

  const ObjectVector seeds{p0, p1, pObject0, pObject1};
  ObjectVector figures;
  ObjectVector objects;
  CollectFigures(m_selection, seeds, figures, objects);
  auto* pJoinRecord = new CMacroFigureJoin;
  pJoinRecord->SaveBefore(figures, objects);

  // 1-2. The whole figure F1 moves so that P1 lies on P0; each member keeps a snapshot of how
  //      it stood.
  GeometryList members;
  members.Copy(pFigure1->m_links.m_arrDependents);
  std::vector<CMacroBase*> records;
  for (int i = 0; i < members.GetSize(); ++i) {
    CGeometryObject* pMember = members[i];
    if (pMember == nullptr) continue;
    CDrawObject* pSnapshot = MakeUndoSnapshot(pMember);
    CRect rc;
    pMember->GetRect(rc);
    pArea->AnchorObjectAt(rc.left + dx, rc.top + dy, pMember);
    pMember->MakeAbsolutePoints();
    if (pSnapshot != nullptr)
      records.push_back(new CMacroModifyDrawObject(m_caret, pSnapshot, pMember, records.empty() ? 1 : 0));
  }
  if (CFigureGroupServices* pServices = GetFigureServices(pFigure1)) pServices->UpdateBounds();

  // 3. The object for P1 is joined to the object for P0 (a join that has to make a figure
  //    makes it from the selected object).
  m_selection.SetSelected(pObject1);
  // A figure merged away is kept by the join's undo record (collected below).
  CGeometryObject* pMerged = nullptr;
  pObject1->HotJoinWith(pObject0, nIndex0, nIndex1, &pMerged);

  // The undo group: the moved members, then the structure (undone first).
  figures.clear();
  objects.clear();
  CollectFigures(m_selection, seeds, figures, objects);
  pJoinRecord->SaveAfter(figures, objects);
  pJoinRecord->m_pSelectAfter = pObject1;
  if (records.empty()) pJoinRecord->m_bGroupStart = 1;
  for (CMacroBase* pRecord : records) m_undo.Push(pRecord);
  m_undo.Push(pJoinRecord);

  // 4. The object for P1 is selected.
  m_selection.ClearMultiSelection();
  m_selection.SetSelected(pObject1);
  RedrawOwner(m_view);
}
