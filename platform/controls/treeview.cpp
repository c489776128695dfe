// The tree view: a hierarchy of items with text, images and data, expanded and collapsed with
// +/- buttons, the keyboard or TVM_EXPAND (TVN_ITEMEXPANDING may refuse), one selected item
// (TVN_SELCHANGING may refuse, TVN_SELCHANGED follows), connecting lines, in-place label
// editing, text and images on demand (TVN_GETDISPINFO), custom draw and scrolling.
#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/controls/commctl_internal.h"
#include "platform/controls/controls.h"
#include "platform/core/cstring.h"

// Keeps each window's items as heap nodes under a root that is never shown; a node's address is
// its HTREEITEM, and a set of live nodes is there to check handles against. TreeProc finds the
// window's Tree and hands messages to the helpers. The list of rows is not stored: it is flattened
// from the expanded branches whenever scrolling, hit testing, painting or keys need it. Changes to
// structure or layout end in RefreshTreeView, which clamps the scroll position and invalidates the
// window. Notifications run parent code that may delete items, which is why Valid tests and fresh
// state lookups follow many of them.
struct _TREEITEM {
  cc::CallbackText text;
  int image = 0;
  int selImage = 0;
  int children = 0;  // cChildren as set: 0, 1, or I_CHILDRENCALLBACK
  // While false, the child count follows kids. Once true, children can promise kids that have not
  // been inserted yet.
  bool childrenSet = false;
  LPARAM param = 0;
  // TVIS_ bits. Bits 12 to 15 hold the state image index, which also serves as the check box
  // state.
  UINT state = 0;
  // Points to Tree::root for top-level items. Only the root itself keeps null here, and the upward
  // loops use that to stop.
  _TREEITEM* parent = nullptr;
  // In display order. These pointers own the nodes: DeleteNode takes a node out of its parent's
  // list and then frees it.
  std::vector<_TREEITEM*> kids;
};

namespace {

// HTREEITEM is a pointer to _TREEITEM, so handles and Node pointers convert without casts.
typedef _TREEITEM Node;
// Longest text asked of the parent, without the terminator; the buffers are one byte larger.
const int kTreeViewMaxText = 260;

struct Tree {
  // Not in nodes, so Valid rejects it and callers test for it separately. It gives top-level items
  // a parent with a kids list like any other item.
  Node root;
  // Holds every live item. Lookups compare addresses without reading the node, so a handle whose
  // node is already freed can still be tested.
  std::unordered_set<Node*> nodes;
  // Goes together with TVIS_SELECTED on the node. DeleteTreeView moves it off a branch before the
  // branch is freed; DeleteNode does not touch it.
  Node* sel = nullptr;
  Node* drop = nullptr;
  Node* hot = nullptr;
  HIMAGELIST images = nullptr, stateImages = nullptr;
  HFONT font = nullptr;
  int indent = 19;
  int itemHeight = -1;  // -1: from the font and images
  int top = 0;          // first visible row shown
  // In pixels, while top counts rows.
  int scrollX = 0;
  // CLR_DEFAULT is turned into a system colour at each paint, so a changed colour scheme shows at
  // the next repaint.
  COLORREF bk = CLR_DEFAULT, text = CLR_DEFAULT, line = CLR_DEFAULT;
  // Set together with editNode while a label is being edited, and cleared with it when the edit
  // ends.
  HWND edit = nullptr;
  Node* editNode = nullptr;
  // Mouse: drag detection and delayed editing.
  Node* downNode = nullptr;
  POINT downPt{};
  // True from a left press on an item until release, loss of capture or the start of a drag.
  bool downActive = false;
  // The press hit the label of the item that was already selected, so the release may lead to
  // label editing.
  bool clickedSelected = false;
  // Prefix typed so far; it starts anew after a pause of more than a second.
  std::string search;
  ULONGLONG searchTime = 0;
};
cc::States<Tree> g_treeViewStates;

DWORD StyleTreeView(HWND h) { return (DWORD)GetWindowLongA(h, GWL_STYLE); }

// Special values such as TVI_ROOT are not in the set and give false, so callers that accept them
// must handle them first.
bool Valid(Tree* t, HTREEITEM i) { return i && t->nodes.count(i) != 0; }

// Top-level items are level 0, because the root is not counted. An item whose parent is top-level
// passes the loop once and gives 1.
int Level(const Node* n) {
  int l = 0;
  for (const Node* p = n->parent; p && p->parent; p = p->parent) ++l;
  return l;
}

bool IsExpanded(const Node* n) { return (n->state & TVIS_EXPANDED) != 0; }

// Takes I_CHILDRENCALLBACK as yes without asking the parent, so drawing and hit testing a button
// send no notification. ChildrenOf gives the real answer when an item is about to open.
bool HasChildren(const Node* n) {
  if (!n->kids.empty()) return true;
  return n->childrenSet && (n->children == 1 || n->children == I_CHILDRENCALLBACK);
}

// Visible rows: the items whose ancestors are all expanded, in display order.
void Flatten(const Node* n, std::vector<Node*>& out) {
  for (Node* k : n->kids) {
    out.push_back(k);
    // A collapsed item keeps its own row but hides its whole subtree. Expanded bits further down
    // stay set, so the branch reopens as it was.
    if (IsExpanded(k)) Flatten(k, out);
  }
}
// Built anew on each call, at a cost that grows with the number of rows. The result is a snapshot
// and goes stale once items are inserted, deleted, expanded or collapsed.
std::vector<Node*> Rows(Tree* t) {
  std::vector<Node*> v;
  Flatten(&t->root, v);
  return v;
}

// Counts from the first row of the tree, not from top. Gives -1 when a collapsed ancestor hides
// the item.
int RowOf(Tree* t, Node* n) {
  std::vector<Node*> rows = Rows(t);
  auto it = std::find(rows.begin(), rows.end(), n);
  return it == rows.end() ? -1 : (int)(it - rows.begin());
}

// A height that was set wins. Otherwise a font height of 13 gives 16, and 16-pixel images raise
// that to 17.
int ItemHeight(Tree* t) {
  if (t->itemHeight > 0) return t->itemHeight;
  int hgt = cc::FontHeight(t->font) + 3;
  int cx = 0, cy = 0;
  if (t->images && ImageList_GetIconSize(t->images, &cx, &cy)) hgt = std::max(hgt, cy + 1);
  return hgt;
}

// Counts whole rows only: 100 pixels with 17-pixel rows give 5. The minimum of 1 keeps paging and
// clamping working in a tiny window.
int VisibleCountTreeView(HWND h, Tree* t) {
  CRect rc;
  GetClientRect(h, &rc);
  return std::max(1, rc.Height() / ItemHeight(t));
}

// Returns the parent's answer, which callers take as a refusal when it is nonzero for the "-ING"
// codes. A side passed as null stays zeroed with an empty mask.
LRESULT NotifyTree(HWND h, UINT code, UINT action, Node* oldN, Node* newN, POINT pt = POINT{0, 0}) {
  NMTREEVIEWA nm{};
  nm.action = action;
  if (oldN) {
    nm.itemOld.mask = TVIF_HANDLE | TVIF_STATE | TVIF_PARAM;
    nm.itemOld.hItem = oldN;
    nm.itemOld.state = oldN->state;
    nm.itemOld.lParam = oldN->param;
  }
  if (newN) {
    nm.itemNew.mask = TVIF_HANDLE | TVIF_STATE | TVIF_PARAM;
    nm.itemNew.hItem = newN;
    nm.itemNew.state = newN->state;
    nm.itemNew.lParam = newN->param;
  }
  nm.ptDrag = pt;
  return cc::SendNotify(h, &nm.hdr, code);
}

// Stored text is returned directly. Callback text is asked of the parent, so a call can run parent
// code, even from Parts while a row is being measured.
std::string Text(HWND h, Tree* t, Node* n) {
  if (!n->text.callback) return n->text.text;
  char buf[kTreeViewMaxText + 1] = {};
  NMTVDISPINFOA di{};
  di.item.mask = TVIF_TEXT;
  di.item.hItem = n;
  di.item.state = n->state;
  di.item.lParam = n->param;
  di.item.pszText = buf;
  di.item.cchTextMax = kTreeViewMaxText;
  cc::SendNotify(h, &di.hdr, TVN_GETDISPINFOA);
  // The parent may have deleted the item while answering, and n must not be read after that.
  if (!Valid(t, n)) return std::string();
  // The parent may fill buf or point pszText at a string of its own, so the pointer is read back.
  // Null or the callback marker counts as empty text.
  std::string s = (di.item.pszText && di.item.pszText != LPSTR_TEXTCALLBACKA) ? di.item.pszText : "";
  // With this flag the parent allows its answer to be kept in the item.
  if (di.item.mask & TVIF_DI_SETITEM) n->text.Set(s.c_str());
  return s;
}

// Works like Text for one of the two image indexes. Gives -1 if the item vanished during the
// question, and painting draws no image for a negative index.
int Image(HWND h, Tree* t, Node* n, bool selected) {
  int img = selected ? n->selImage : n->image;
  if (img != I_IMAGECALLBACK) return img;
  NMTVDISPINFOA di{};
  di.item.mask = selected ? TVIF_SELECTEDIMAGE : TVIF_IMAGE;
  di.item.hItem = n;
  di.item.state = n->state;
  di.item.lParam = n->param;
  cc::SendNotify(h, &di.hdr, TVN_GETDISPINFOA);
  if (!Valid(t, n)) return -1;
  int r = selected ? di.item.iSelectedImage : di.item.iImage;
  // The conditional picks the field itself, so the answer is stored in the index that was asked
  // for.
  if (di.item.mask & TVIF_DI_SETITEM) (selected ? n->selImage : n->image) = r;
  return r;
}

// Real kids count before anything declared. An item declared with children but still empty gives
// true, which lets it reach TVN_ITEMEXPANDING, where the parent can insert them.
bool ChildrenOf(HWND h, Tree* t, Node* n) {
  if (!n->kids.empty()) return true;
  if (!n->childrenSet) return false;
  if (n->children != I_CHILDRENCALLBACK) return n->children != 0;
  NMTVDISPINFOA di{};
  di.item.mask = TVIF_CHILDREN;
  di.item.hItem = n;
  di.item.lParam = n->param;
  cc::SendNotify(h, &di.hdr, TVN_GETDISPINFOA);
  return Valid(t, n) && di.item.cChildren != 0;
}

// ---- Geometry ------------------------------------------------------------------------------------

int ItemLeft(HWND h, Tree* t, Node* n) {
  // TVS_LINESATROOT moves everything one indent to the right to make room for the buttons of
  // top-level items. At level 1 with an indent of 19, the left edge is 38 with the style and 19
  // without.
  int lvl = Level(n) + ((StyleTreeView(h) & TVS_LINESATROOT) ? 1 : 0);
  return lvl * t->indent - t->scrollX;
}

SIZE ImgSize(HIMAGELIST il) {
  int cx = 0, cy = 0;
  if (il) ImageList_GetIconSize(il, &cx, &cy);
  return SIZE{cx, cy};
}

// Check boxes take precedence over a state image list. The 16 pixels hold the 13-pixel box that
// PaintTreeView draws one pixel in.
int StateWidth(HWND h, Tree* t) {
  if (StyleTreeView(h) & TVS_CHECKBOXES) return 16;
  return t->stateImages ? ImgSize(t->stateImages).cx : 0;
}

// Client rectangles of one row, each of full row height. Painting, hit testing and label editing
// all take them from Parts, which keeps them in agreement. Missing state or icon parts have zero
// width.
struct RowParts {
  CRect row, button, state, icon, label;
};

// The row must be the index of n in Rows; it is not checked here. With level 1, lines at root,
// indent 19, 16-pixel images, no state image and no scrolling, the button spans 19 to 38, the icon
// 38 to 54, and the label starts at 57.
RowParts Parts(HWND h, Tree* t, Node* n, int row) {
  RowParts p;
  CRect rc;
  GetClientRect(h, &rc);
  int ih = ItemHeight(t);
  int y = (row - t->top) * ih;
  p.row = CRect(0, y, rc.right, y + ih);
  int x = ItemLeft(h, t, n);
  p.button = CRect(x - t->indent, y, x, y + ih);
  int sw = StateWidth(h, t);
  p.state = CRect(x, y, x + sw, y + ih);
  x += sw;
  int iw = t->images ? ImgSize(t->images).cx : 0;
  p.icon = CRect(x, y, x + iw, y + ih);
  x += iw + (iw ? 3 : 0);
  int tw = cc::TextWidth(t->font, Text(h, t, n)) + 4;
  // The text is measured in the normal font, so bold gets about a tenth more: 50 becomes 56.
  if (n->state & TVIS_BOLD) tw += tw / 10 + 1;
  p.label = CRect(x, y, x + tw, y + ih);
  return p;
}

void UpdateScrollTreeView(HWND h, Tree* t) {
  if (StyleTreeView(h) & TVS_NOSCROLL) return;
  std::vector<Node*> rows = Rows(t);
  int n = (int)rows.size();
  int page = VisibleCountTreeView(h, t);
  // The last page is the lowest position: 10 rows with a page of 4 allow top up to 6. With fewer
  // rows than a page the inner minimum is negative, and the outer maximum brings it back to 0.
  t->top = std::max(0, std::min(t->top, n - page));
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_ALL;
  // A scroll bar's last position is nMax - nPage + 1, which here is n - page, the same limit as
  // the clamp above.
  si.nMax = std::max(0, n - 1);
  si.nPage = (UINT)page;
  si.nPos = t->top;
  SetScrollInfo(h, SB_VERT, &si, TRUE);
  if (!(StyleTreeView(h) & TVS_NOHSCROLL)) {
    CRect rc;
    GetClientRect(h, &rc);
    int wmax = 0;
    // Each row has to be measured through its text, so the work stops at 5000 rows; rows beyond
    // that do not widen the range.
    for (int r = 0; r < n && r < 5000; ++r) {
      int oldX = t->scrollX;
      // Parts subtracts scrollX, so it is zeroed for the measurement to get the full content width
      // and then put back.
      t->scrollX = 0;
      wmax = std::max<int>(wmax, Parts(h, t, rows[(size_t)r], r).label.right);
      t->scrollX = oldX;
    }
    t->scrollX = std::max(0, std::min(t->scrollX, wmax - rc.Width()));
    si.nMax = std::max(0, wmax - 1);
    si.nPage = (UINT)std::max(0, (int)rc.Width());
    si.nPos = t->scrollX;
    SetScrollInfo(h, SB_HORZ, &si, TRUE);
  }
}

// Scroll positions are clamped first, so that the repaint works with valid ones.
void RefreshTreeView(HWND h, Tree* t) {
  UpdateScrollTreeView(h, t);
  InvalidateRect(h, nullptr, TRUE);
}

// ---- Expansion and selection ---------------------------------------------------------------------------

bool SelectTreeView(HWND h, Tree* t, Node* n, UINT action);
// Declared ahead because expanding, selecting and scrolling into view call each other.
void EnsureVisibleTreeView(HWND h, Tree* t, Node* n);

// Expands or collapses; `user` notifications are always sent, API calls only until the item
// has been expanded once.
bool Expand(HWND h, Tree* t, Node* n, UINT code, bool user) {
  if (!Valid(t, n)) return false;
  // The low two bits hold the action. TVE_COLLAPSERESET lies above them and is tested on code
  // itself.
  UINT op = code & 3;
  bool expanded = IsExpanded(n);
  if (op == TVE_TOGGLE) op = expanded ? TVE_COLLAPSE : TVE_EXPAND;
  if (op == TVE_EXPAND) {
    if (expanded) return false;
    // ChildrenOf may ask the parent, so n is checked again before its state is read.
    if (!ChildrenOf(h, t, n) || !Valid(t, n)) return false;
    bool notify = user || !(n->state & TVIS_EXPANDEDONCE);
    // The state changes only after this answer, so a refusal leaves the item as it was.
    if (notify && NotifyTree(h, TVN_ITEMEXPANDINGA, TVE_EXPAND, nullptr, n)) return false;
    // The parent may insert kids during TVN_ITEMEXPANDING, but it may also delete the item.
    if (!Valid(t, n)) return false;
    // TVIS_EXPANDEDONCE survives a plain collapse, which is what silences later calls through the
    // API.
    n->state |= TVIS_EXPANDED | TVIS_EXPANDEDONCE;
    RefreshTreeView(h, t);
    if (notify) NotifyTree(h, TVN_ITEMEXPANDEDA, TVE_EXPAND, nullptr, n);
    return true;
  }
  if (op == TVE_COLLAPSE) {
    // A reset goes on even for a collapsed item, because its kids still have to be removed.
    if (!expanded && !(code & TVE_COLLAPSERESET)) return false;
    bool notify = user || !(n->state & TVIS_EXPANDEDONCE);
    if (notify && NotifyTree(h, TVN_ITEMEXPANDINGA, TVE_COLLAPSE, nullptr, n)) return false;
    if (!Valid(t, n)) return false;
    n->state &= ~(UINT)TVIS_EXPANDED;
    if (code & TVE_COLLAPSERESET) {
      // With this bit gone the next expansion notifies again, so the parent gets another chance to
      // supply the kids.
      n->state &= ~(UINT)TVIS_EXPANDEDONCE;
      while (!n->kids.empty()) SendMessageA(h, TVM_DELETEITEM, 0, (LPARAM)n->kids.back());
    }
    // A selection inside the collapsed branch moves up to the collapsed item.
    for (Node* p = t->sel ? t->sel->parent : nullptr; p; p = p->parent)
      if (p == n) {
        // If the parent refuses, the selection stays on the hidden item; the collapse goes ahead
        // either way.
        SelectTreeView(h, t, n, TVC_UNKNOWN);
        break;
      }
    RefreshTreeView(h, t);
    // The selection change above runs parent code, so the item may be gone by now.
    if (notify && Valid(t, n)) NotifyTree(h, TVN_ITEMEXPANDEDA, TVE_COLLAPSE, nullptr, n);
    return true;
  }
  return false;
}

// Null clears the selection. TVN_SELCHANGING goes out while the old selection still stands, and
// TVN_SELCHANGED once the new one is in place and scrolled into view.
bool SelectTreeView(HWND h, Tree* t, Node* n, UINT action) {
  if (n && !Valid(t, n)) return false;
  // Selecting the current item again sends no selection notifications and only brings it into
  // view.
  if (n == t->sel) {
    if (n) EnsureVisibleTreeView(h, t, n);
    return true;
  }
  Node* old = t->sel;
  if (NotifyTree(h, TVN_SELCHANGINGA, action, old, n)) return false;
  if ((n && !Valid(t, n)) || !g_treeViewStates.Get(h)) return false;
  // The old bit goes before the new one is set, so two items are not marked at once. The parent
  // may already have deleted the old item.
  if (old && Valid(t, old)) old->state &= ~(UINT)TVIS_SELECTED;
  t->sel = n;
  if (n) {
    n->state |= TVIS_SELECTED;
    if (StyleTreeView(h) & TVS_SINGLEEXPAND) Expand(h, t, n, TVE_EXPAND, true);
    EnsureVisibleTreeView(h, t, n);
  }
  InvalidateRect(h, nullptr, FALSE);
  // A deleted old item is reported as none, so the parent gets no dead handle.
  NotifyTree(h, TVN_SELCHANGEDA, action, old && Valid(t, old) ? old : nullptr, n);
  return true;
}

void EnsureVisibleTreeView(HWND h, Tree* t, Node* n) {
  for (Node* p = n->parent; p && p->parent; p = p->parent)
    if (!IsExpanded(p)) Expand(h, t, p, TVE_EXPAND, false);
  // Opening the ancestors can notify the parent, which may delete the item.
  if (!Valid(t, n)) return;
  int row = RowOf(t, n);
  // An ancestor that was refused expansion leaves the item without a row, so there is nothing to
  // scroll to.
  if (row < 0) return;
  int page = VisibleCountTreeView(h, t);
  // Scrolls as little as possible: a row above becomes the first, a row below the last. With a
  // page of 5 and top at 0, row 7 gives top 3, showing rows 3 to 7.
  if (row < t->top)
    t->top = row;
  else if (row >= t->top + page)
    t->top = row - page + 1;
  RefreshTreeView(h, t);
}

// ---- Items ------------------------------------------------------------------------------------------------

int CompareTextTreeView(const std::string& a, const std::string& b) {
  return CString(a.c_str()).CompareNoCase(b.c_str());
}

// Touches only the fields named in the mask, and only the state bits in stateMask: state 0x22 with
// mask 0x10 and value 0x10 becomes 0x32.
void ItemInTreeView(Node* n, const TVITEMA* it) {
  if (it->mask & TVIF_TEXT) n->text.Set(it->pszText);
  if (it->mask & TVIF_IMAGE) n->image = it->iImage;
  if (it->mask & TVIF_SELECTEDIMAGE) n->selImage = it->iSelectedImage;
  if (it->mask & TVIF_CHILDREN) {
    n->children = it->cChildren;
    n->childrenSet = true;
  }
  if (it->mask & TVIF_PARAM) n->param = it->lParam;
  if (it->mask & TVIF_STATE) n->state = (n->state & ~it->stateMask) | (it->state & it->stateMask);
}

// Returns null for a missing structure or an unknown parent. An hInsertAfter that is not among the
// siblings appends the item.
HTREEITEM InsertTreeView(HWND h, Tree* t, const TVINSERTSTRUCTA* is) {
  if (!is) return nullptr;
  Node* parent = (is->hParent == TVI_ROOT || !is->hParent) ? &t->root : is->hParent;
  if (parent != &t->root && !Valid(t, parent)) return nullptr;
  auto* n = new Node;
  ItemInTreeView(n, &is->item);
  // The selection moves only through SelectTreeView, so a new item cannot carry the bit while sel
  // points elsewhere.
  n->state &= ~(UINT)(TVIS_SELECTED);
  n->parent = parent;
  auto& kids = parent->kids;
  size_t at = kids.size();
  if (is->hInsertAfter == TVI_FIRST) {
    at = 0;
  } else if (is->hInsertAfter == TVI_LAST || !is->hInsertAfter) {
    at = kids.size();
  } else if (is->hInsertAfter == TVI_SORT) {
    // Callback text cannot be asked for yet, as the item is not in nodes and Text would find it
    // invalid. Such an item sorts as empty text.
    std::string s = n->text.callback ? std::string() : n->text.text;
    // Steps past siblings that sort before or equal to the new text, so equal texts stay in order
    // of insertion. This needs siblings that are already sorted: "c" among "b" and "d" lands at
    // index 1.
    at = 0;
    while (at < kids.size() && CompareTextTreeView(Text(h, t, kids[at]), s) <= 0) ++at;
  } else {
    auto it = std::find(kids.begin(), kids.end(), is->hInsertAfter);
    at = it == kids.end() ? kids.size() : (size_t)(it - kids.begin()) + 1;
  }
  kids.insert(kids.begin() + (long)at, n);
  // Has to come before the refresh, which measures rows through Text; that gives up on callback
  // text of items not in the set.
  t->nodes.insert(n);
  RefreshTreeView(h, t);
  return n;
}

// Frees a whole branch, kids first, so each item gets its own TVN_DELETEITEM with its lParam while
// it is still linked and valid. Callers must have moved the selection away.
void DeleteNode(HWND h, Tree* t, Node* n) {
  // Cancels an edit of this item while its node still exists.
  if (n == t->editNode && t->edit) cc::EndLabelEdit(t->edit, false);
  while (!n->kids.empty()) DeleteNode(h, t, n->kids.back());
  NotifyTree(h, TVN_DELETEITEMA, 0, n, nullptr);
  auto& sib = n->parent->kids;
  sib.erase(std::remove(sib.begin(), sib.end(), n), sib.end());
  // The handle must stop being valid before the memory is freed.
  t->nodes.erase(n);
  if (t->drop == n) t->drop = nullptr;
  if (t->hot == n) t->hot = nullptr;
  if (t->downNode == n) t->downNode = nullptr;
  delete n;
}

// TVI_ROOT or null empties the tree without selection notifications. For a single item the
// selection is moved off its branch first, with the usual notifications.
bool DeleteTreeView(HWND h, Tree* t, HTREEITEM item) {
  if (item == TVI_ROOT || !item) {
    t->sel = nullptr;
    while (!t->root.kids.empty()) DeleteNode(h, t, t->root.kids.back());
    t->top = 0;
    RefreshTreeView(h, t);
    return true;
  }
  if (!Valid(t, item)) return false;
  // A selection inside the deleted branch moves to a neighbour first.
  bool inside = false;
  // Starts at the selected item itself, so deleting that item counts as well.
  for (Node* p = t->sel; p; p = p->parent)
    if (p == item) inside = true;
  if (inside) {
    auto& sib = item->parent->kids;
    auto it = std::find(sib.begin(), sib.end(), item);
    // Prefers the next sibling, then the previous one, then the parent. With A, B and C, deleting
    // C selects B. The last remaining top-level item gives null, which clears the selection.
    Node* next = (it + 1 != sib.end()) ? *(it + 1) : (it != sib.begin() ? *(it - 1) : (item->parent != &t->root ? item->parent : nullptr));
    // A refusal cannot keep the selection on a node about to be freed, so it is dropped without
    // TVN_SELCHANGED.
    if (!SelectTreeView(h, t, next, TVC_UNKNOWN)) {
      t->sel->state &= ~(UINT)TVIS_SELECTED;
      t->sel = nullptr;
    }
    // The parent deleted the item itself while handling the selection change, so the work is
    // already done.
    if (!Valid(t, item)) return true;
    if (t->sel == item) t->sel = nullptr;
  }
  DeleteNode(h, t, item);
  RefreshTreeView(h, t);
  return true;
}

// Steps by dir through the rows, including those scrolled out of view. Gives null past either end
// or when n is hidden by a collapsed ancestor.
Node* NextVisible(Tree* t, Node* n, int dir) {
  std::vector<Node*> rows = Rows(t);
  auto it = std::find(rows.begin(), rows.end(), n);
  if (it == rows.end()) return nullptr;
  long i = (it - rows.begin()) + dir;
  return i >= 0 && i < (long)rows.size() ? rows[(size_t)i] : nullptr;
}

HTREEITEM GetNext(HWND h, Tree* t, UINT code, HTREEITEM item) {
  // TVI_ROOT and null both become null here, which TVGN_CHILD takes as the root.
  Node* n = item && item != TVI_ROOT ? item : nullptr;
  if (n && !Valid(t, n)) return nullptr;
  switch (code) {
    case TVGN_ROOT:
      return t->root.kids.empty() ? nullptr : t->root.kids.front();
    case TVGN_CARET:
      return t->sel;
    case TVGN_DROPHILITE:
      return t->drop;
    case TVGN_FIRSTVISIBLE: {
      std::vector<Node*> rows = Rows(t);
      return t->top < (int)rows.size() ? rows[(size_t)t->top] : nullptr;
    }
    // The last row of the expanded tree, which may lie below the window.
    case TVGN_LASTVISIBLE: {
      std::vector<Node*> rows = Rows(t);
      return rows.empty() ? nullptr : rows.back();
    }
    case TVGN_CHILD: {
      Node* p = n ? n : &t->root;
      return p->kids.empty() ? nullptr : p->kids.front();
    }
    case TVGN_PARENT:
      // The root is kept from callers: a top-level item has no parent for them.
      return n && n->parent != &t->root ? n->parent : nullptr;
    case TVGN_NEXT:
    case TVGN_PREVIOUS: {
      if (!n) return nullptr;
      auto& sib = n->parent->kids;
      auto it = std::find(sib.begin(), sib.end(), n);
      if (code == TVGN_NEXT) return it + 1 != sib.end() ? *(it + 1) : nullptr;
      return it != sib.begin() ? *(it - 1) : nullptr;
    }
    case TVGN_NEXTVISIBLE:
      return n ? NextVisible(t, n, 1) : nullptr;
    case TVGN_PREVIOUSVISIBLE:
      return n ? NextVisible(t, n, -1) : nullptr;
  }
  (void)h;
  return nullptr;
}

// Reorders only the kids list, so handles and the selection stay valid. The sort is stable, so
// equal items keep their order. The callback gets the lParam values, not the handles; without one,
// the texts are compared, and callback texts are asked for.
void SortKids(HWND h, Tree* t, Node* p, bool recurse, PFNTVCOMPARE cmp, LPARAM lp) {
  if (cmp)
    std::stable_sort(p->kids.begin(), p->kids.end(), [&](Node* a, Node* b) { return cmp(a->param, b->param, lp) < 0; });
  else
    std::stable_sort(p->kids.begin(), p->kids.end(),
                     [&](Node* a, Node* b) { return CompareTextTreeView(Text(h, t, a), Text(h, t, b)) < 0; });
  if (recurse)
    for (Node* k : p->kids) SortKids(h, t, k, true, cmp, lp);
}

// ---- Hit testing -------------------------------------------------------------------------------------------

Node* HitTestTreeView(HWND h, Tree* t, POINT pt, UINT* flags) {
  CRect rc;
  GetClientRect(h, &rc);
  *flags = 0;
  // Outside the client area the flags add up: a point above and to the left gives both TVHT_ABOVE
  // and TVHT_TOLEFT. Inside, exactly one value is set.
  if (pt.y < 0) *flags |= TVHT_ABOVE;
  if (pt.y >= rc.bottom) *flags |= TVHT_BELOW;
  if (pt.x < 0) *flags |= TVHT_TOLEFT;
  if (pt.x >= rc.right) *flags |= TVHT_TORIGHT;
  if (*flags) return nullptr;
  // With top at 3 and 17-pixel rows, y = 40 gives row 5.
  int row = t->top + pt.y / ItemHeight(t);
  std::vector<Node*> rows = Rows(t);
  if (row < 0 || row >= (int)rows.size()) {
    *flags = TVHT_NOWHERE;
    return nullptr;
  }
  Node* n = rows[(size_t)row];
  RowParts p = Parts(h, t, n, row);
  // The parts do not overlap, so a point fits at most one. The button conditions must match
  // showButton in PaintTreeView; an item without a button reports its indent there. The gap
  // between icon and label falls through to TVHT_ONITEMRIGHT.
  if (p.label.PtInRect(pt))
    *flags = TVHT_ONITEMLABEL;
  else if (p.icon.PtInRect(pt) && p.icon.Width() > 0)
    *flags = TVHT_ONITEMICON;
  else if (p.state.PtInRect(pt) && p.state.Width() > 0)
    *flags = TVHT_ONITEMSTATEICON;
  else if (p.button.PtInRect(pt) && (StyleTreeView(h) & TVS_HASBUTTONS) && HasChildren(n) &&
           (n->parent != &t->root || (StyleTreeView(h) & TVS_LINESATROOT)))
    *flags = TVHT_ONITEMBUTTON;
  else if (pt.x < p.state.left)
    *flags = TVHT_ONITEMINDENT;
  else
    *flags = TVHT_ONITEMRIGHT;
  return n;
}

// ---- Label editing ----------------------------------------------------------------------------------------

HWND BeginEditTreeView(HWND h, Tree* t, Node* n) {
  if (!Valid(t, n)) return nullptr;
  // There is room for one edit only, so a running one is committed first. That notifies the
  // parent, hence the second Valid test.
  if (t->edit) cc::EndLabelEdit(t->edit, true);
  if (!Valid(t, n)) return nullptr;
  SelectTreeView(h, t, n, TVC_UNKNOWN);
  EnsureVisibleTreeView(h, t, n);
  std::string text = Text(h, t, n);
  char buf[kTreeViewMaxText + 1];
  cc::CopyOut(text, buf, sizeof buf);
  NMTVDISPINFOA di{};
  di.item.mask = TVIF_HANDLE | TVIF_TEXT | TVIF_PARAM | TVIF_STATE;
  di.item.hItem = n;
  di.item.pszText = buf;
  di.item.cchTextMax = kTreeViewMaxText;
  di.item.lParam = n->param;
  di.item.state = n->state;
  // A nonzero answer refuses the edit.
  if (cc::SendNotify(h, &di.hdr, TVN_BEGINLABELEDITA) || !Valid(t, n)) return nullptr;
  int row = RowOf(t, n);
  if (row < 0) return nullptr;
  CRect r = Parts(h, t, n, row).label;
  // Makes the box at least 24 pixels wider than the text, to leave room for typing.
  r.right = std::max<int>(r.right, r.left + cc::TextWidth(t->font, text) + 24);
  t->editNode = n;
  // The callback captures the window handle and not the Tree, because it runs later and has to
  // look the state up again.
  HWND self = h;
  t->edit = cc::BeginLabelEdit(h, r, text, t->font, [self](bool commit, const std::string& s) {
    Tree* tr = g_treeViewStates.Get(self);
    if (!tr) return;
    Node* node = tr->editNode;
    // Cleared before the notification, so a handler sees no edit in progress and may start a new
    // one.
    tr->editNode = nullptr;
    tr->edit = nullptr;
    if (!Valid(tr, node)) return;
    // The parent gets a writable buffer, so it works on a copy. Changes it makes there are what
    // gets stored below.
    std::string copy = s;
    NMTVDISPINFOA end{};
    end.item.mask = TVIF_HANDLE | TVIF_TEXT | TVIF_PARAM;
    end.item.hItem = node;
    end.item.lParam = node->param;
    // Null text tells the parent that the edit was cancelled.
    end.item.pszText = commit ? copy.data() : nullptr;
    end.item.cchTextMax = (int)copy.size() + 1;
    LRESULT keep = cc::SendNotify(self, &end.hdr, TVN_ENDLABELEDITA);
    tr = g_treeViewStates.Get(self);
    // New text is stored only when it was committed and the parent answered nonzero. An item with
    // callback text is left alone, since the parent supplies its text.
    if (tr && commit && keep && Valid(tr, node) && !node->text.callback) {
      node->text.Set(copy.c_str());
      RefreshTreeView(self, tr);
    }
    // Takes the focus back only if no window of this thread has it, so a user who clicked
    // elsewhere is not disturbed.
    if (IsWindow(self) && GetFocus() == nullptr) SetFocus(self);
  });
  if (!t->edit) t->editNode = nullptr;
  return t->edit;
}

// ---- Painting --------------------------------------------------------------------------------------------

void DottedLine(HDC dc, int x0, int y0, int x1, int y1, COLORREF c) {
  // Handles vertical and horizontal lines only, setting every second pixel from the smaller
  // coordinate up.
  if (x0 == x1) {
    for (int y = std::min(y0, y1); y <= std::max(y0, y1); y += 2) SetPixel(dc, x0, y, c);
  } else {
    for (int x = std::min(x0, x1); x <= std::max(x0, x1); x += 2) SetPixel(dc, x, y0, c);
  }
}

void PaintTreeView(HWND h, Tree* t, HDC dc) {
  CRect rc;
  GetClientRect(h, &rc);
  COLORREF bk = t->bk == CLR_DEFAULT ? GetSysColor(COLOR_WINDOW) : t->bk;
  HBRUSH bkb = CreateSolidBrush(bk);
  FillRect(dc, &rc, bkb);
  DeleteObject(bkb);
  // The label edit counts as focus here, so the selection keeps its active colours while a label
  // is edited.
  bool focused = GetFocus() == h || (t->edit && GetFocus() == t->edit);
  NMTVCUSTOMDRAW cd{};
  cd.nmcd.hdc = dc;
  cd.nmcd.rc = rc;
  LRESULT pre = cc::CustomDraw(h, &cd.nmcd, CDDS_PREPAINT);
  if (!(t = g_treeViewStates.Get(h)) || (pre & CDRF_SKIPDEFAULT)) return;
  DWORD style = StyleTreeView(h);
  COLORREF lineC = t->line == CLR_DEFAULT ? GetSysColor(COLOR_GRAYTEXT) : t->line;
  COLORREF textC = t->text == CLR_DEFAULT ? GetSysColor(COLOR_WINDOWTEXT) : t->text;
  std::vector<Node*> rows = Rows(t);
  int ih = ItemHeight(t);
  SetBkMode(dc, TRANSPARENT);
  // Draws from the first shown row until one starts below the window; a partly visible last row is
  // included.
  for (int r = t->top; r < (int)rows.size(); ++r) {
    int y = (r - t->top) * ih;
    if (y >= rc.bottom) break;
    Node* n = rows[(size_t)r];
    RowParts p = Parts(h, t, n, r);
    bool rootItem = n->parent == &t->root;
    bool showButton = (style & TVS_HASBUTTONS) && HasChildren(n) && (!rootItem || (style & TVS_LINESATROOT));
    // Lines: to the parent's line, the sibling below, and down from ancestors with more siblings.
    if ((style & TVS_HASLINES) && (!rootItem || (style & TVS_LINESATROOT))) {
      int cx = p.button.left + t->indent / 2, cy = y + ih / 2;
      auto& sib = n->parent->kids;
      bool last = sib.back() == n;
      bool first = sib.front() == n;
      // The very first item has no line above its centre, and the last sibling none below it.
      DottedLine(dc, cx, (first && rootItem) ? cy : y, cx, last ? cy : y + ih - 1, lineC);
      DottedLine(dc, cx, cy, p.button.right - 2, cy, lineC);
      int x = cx;
      // Each step up moves one indent to the left. An ancestor with a later sibling needs its line
      // carried through the full height of this row.
      for (Node* a = n->parent; a && a != &t->root; a = a->parent) {
        x -= t->indent;
        // Without TVS_LINESATROOT top-level items have no line column.
        if (a->parent == &t->root && !(style & TVS_LINESATROOT)) break;
        if (a->parent->kids.back() != a) DottedLine(dc, x, y, x, y + ih - 1, lineC);
      }
    }
    if (showButton) {
      int cx = p.button.left + t->indent / 2, cy = y + ih / 2;
      // A 9 by 9 box around the centre, filled so that it covers the lines drawn before it.
      CRect box(cx - 4, cy - 4, cx + 5, cy + 5);
      HBRUSH wb = CreateSolidBrush(bk);
      FillRect(dc, &box, wb);
      DeleteObject(wb);
      HBRUSH fb = CreateSolidBrush(GetSysColor(COLOR_BTNSHADOW));
      FrameRect(dc, &box, fb);
      DeleteObject(fb);
      HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_WINDOWTEXT));
      HGDIOBJ op = SelectObject(dc, pen);
      MoveToEx(dc, cx - 2, cy, nullptr);
      // LineTo leaves out its end point, so this draws five pixels. The vertical stroke below
      // turns the minus into a plus for a collapsed item.
      LineTo(dc, cx + 3, cy);
      if (!IsExpanded(n)) {
        MoveToEx(dc, cx, cy - 2, nullptr);
        LineTo(dc, cx, cy + 3);
      }
      SelectObject(dc, op);
      DeleteObject(pen);
    }
    // Custom draw of the item.
    bool sel = (n->state & TVIS_SELECTED) && (focused || (style & TVS_SHOWSELALWAYS));
    bool drop = (n->state & TVIS_DROPHILITED) != 0;
    NMTVCUSTOMDRAW icd{};
    icd.nmcd.hdc = dc;
    icd.nmcd.rc = p.row;
    icd.nmcd.dwItemSpec = (DWORD_PTR)n;
    icd.nmcd.uItemState = ((n->state & TVIS_SELECTED) ? CDIS_SELECTED : 0) | (n == t->sel && focused ? CDIS_FOCUS : 0) |
                          (n == t->hot ? CDIS_HOT : 0);
    icd.nmcd.lItemlParam = n->param;
    icd.iLevel = Level(n);
    // A selection without focus gets the button colours, while a drop target always gets the
    // highlight. The colours go into the structure so that the custom draw handler can change them
    // before they are used below.
    icd.clrText = (sel || drop) ? (focused || drop ? GetSysColor(COLOR_HIGHLIGHTTEXT) : GetSysColor(COLOR_BTNTEXT)) : textC;
    icd.clrTextBk = (sel || drop) ? (focused || drop ? GetSysColor(COLOR_HIGHLIGHT) : GetSysColor(COLOR_BTNFACE)) : bk;
    // Selected before the item notification, so a font chosen by the handler stays in effect for
    // the text.
    HGDIOBJ oldFont = SelectObject(dc, cc::FontOr(t->font));
    HFONT bold = nullptr;
    if (n->state & TVIS_BOLD) {
      LOGFONTA lf{};
      GetObjectA(cc::FontOr(t->font), sizeof lf, &lf);
      lf.lfWeight = FW_BOLD;
      bold = CreateFontIndirectA(&lf);
      SelectObject(dc, bold);
    }
    LRESULT itemAns = CDRF_DODEFAULT;
    if (pre & CDRF_NOTIFYITEMDRAW) {
      itemAns = cc::CustomDraw(h, &icd.nmcd, CDDS_ITEMPREPAINT);
      if (!(t = g_treeViewStates.Get(h)) || !Valid(t, n)) return;
    }
    if (!(itemAns & CDRF_SKIPDEFAULT)) {
      if (p.state.Width() > 0) {
        // State 0x2000 gives index 2, which means checked; any other index draws an empty box.
        UINT si = (n->state & TVIS_STATEIMAGEMASK) >> 12;
        if (style & TVS_CHECKBOXES) {
          CRect box(p.state.left + 1, y + (ih - 13) / 2, p.state.left + 14, y + (ih - 13) / 2 + 13);
          DrawFrameControl(dc, &box, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_FLAT | (si == 2 ? DFCS_CHECKED : 0));
        } else if (si > 0) {
          SIZE s = ImgSize(t->stateImages);
          ImageList_Draw(t->stateImages, (int)si, dc, p.state.left, y + (ih - s.cy) / 2, ILD_TRANSPARENT);
        }
      }
      if (t->images) {
        int img = Image(h, t, n, (n->state & TVIS_SELECTED) != 0);
        if (!(t = g_treeViewStates.Get(h)) || !Valid(t, n)) return;
        SIZE s = ImgSize(t->images);
        if (img >= 0)
          ImageList_Draw(t->images, img, dc, p.icon.left, y + (ih - s.cy) / 2,
                         ILD_TRANSPARENT | (n->state & TVIS_OVERLAYMASK) | ((n->state & TVIS_CUT) ? ILD_BLEND50 : 0));
      }
      std::string text = Text(h, t, n);
      if (!(t = g_treeViewStates.Get(h)) || !Valid(t, n)) return;
      CRect lab = p.label;
      if (style & TVS_FULLROWSELECT) lab.right = rc.right;
      // The background is already painted in bk, so filling is needed only for a different colour.
      if (icd.clrTextBk != bk) {
        HBRUSH b = CreateSolidBrush(icd.clrTextBk);
        FillRect(dc, &lab, b);
        DeleteObject(b);
      }
      SetTextColor(dc, icd.clrText);
      CRect tr = lab;
      // Half of the four extra pixels that Parts adds to the text width.
      tr.left += 2;
      DrawTextA(dc, text.c_str(), (int)text.size(), &tr, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_LEFT);
      if (n == t->sel && focused && !t->edit) DrawFocusRect(dc, &lab);
    }
    if (itemAns & CDRF_NOTIFYPOSTPAINT) cc::CustomDraw(h, &icd.nmcd, CDDS_ITEMPOSTPAINT);
    // The bold font has to be out of the device context before it is deleted.
    SelectObject(dc, oldFont);
    if (bold) DeleteObject(bold);
    if (!(t = g_treeViewStates.Get(h))) return;
    // Callbacks may have changed the tree, so the next row is taken from a fresh list.
    rows = Rows(t);
  }
  if (pre & CDRF_NOTIFYPOSTPAINT) cc::CustomDraw(h, &cd.nmcd, CDDS_POSTPAINT);
}

// ---- Input ---------------------------------------------------------------------------------------------------

void ToggleCheckTreeView(HWND h, Tree* t, Node* n) {
  UINT si = (n->state & TVIS_STATEIMAGEMASK) >> 12;
  // 2 becomes 1, and both 0 and 1 become 2; the other state bits are kept.
  n->state = (n->state & ~(UINT)TVIS_STATEIMAGEMASK) | INDEXTOSTATEIMAGEMASK(si == 2 ? 1 : 2);
  InvalidateRect(h, nullptr, FALSE);
  (void)t;
}

// Counts as a user action, so each item that opens notifies. The kids are copied after Expand,
// which includes those just inserted by the parent and keeps the loop independent of later changes
// to the list.
void ExpandAll(HWND h, Tree* t, Node* n) {
  Expand(h, t, n, TVE_EXPAND, true);
  if (!Valid(t, n)) return;
  std::vector<Node*> kids = n->kids;
  for (Node* k : kids)
    if (Valid(t, k)) ExpandAll(h, t, k);
}

void OnKey(HWND h, Tree* t, WPARAM vk) {
  NMTVKEYDOWN kd{};
  kd.wVKey = (WORD)vk;
  cc::SendNotify(h, &kd.hdr, TVN_KEYDOWN);
  if (!(t = g_treeViewStates.Get(h))) return;
  std::vector<Node*> rows = Rows(t);
  if (rows.empty()) return;
  Node* s = t->sel;
  int row = s ? RowOf(t, s) : -1;
  // Clamps the target, so moving past either end selects the first or last row.
  auto go = [&](int r) {
    r = std::max(0, std::min((int)rows.size() - 1, r));
    SelectTreeView(h, t, rows[(size_t)r], TVC_BYKEYBOARD);
  };
  switch (vk) {
    case VK_UP: go(row < 0 ? 0 : row - 1); break;
    case VK_DOWN: go(row < 0 ? 0 : row + 1); break;
    case VK_HOME: go(0); break;
    case VK_END: go((int)rows.size() - 1); break;
    // Moves one row less than a page to keep some context: with a page of 5, row 10 goes to row 6.
    case VK_PRIOR: go(row - std::max(1, VisibleCountTreeView(h, t) - 1)); break;
    case VK_NEXT: go(row + std::max(1, VisibleCountTreeView(h, t) - 1)); break;
    case VK_LEFT:
      if (!s) break;
      // The first press closes an open item, the next one goes to its parent.
      if (IsExpanded(s))
        Expand(h, t, s, TVE_COLLAPSE, true);
      else if (s->parent != &t->root)
        SelectTreeView(h, t, s->parent, TVC_BYKEYBOARD);
      break;
    case VK_BACK:
      if (s && s->parent != &t->root) SelectTreeView(h, t, s->parent, TVC_BYKEYBOARD);
      break;
    case VK_RIGHT:
      if (!s) break;
      // The reverse of VK_LEFT: the first press opens the item, the next one enters it at the
      // first kid.
      if (!IsExpanded(s)) {
        if (ChildrenOf(h, t, s)) Expand(h, t, s, TVE_EXPAND, true);
      } else if (!s->kids.empty()) {
        SelectTreeView(h, t, s->kids.front(), TVC_BYKEYBOARD);
      }
      break;
    case VK_ADD:
      if (s) Expand(h, t, s, TVE_EXPAND, true);
      break;
    case VK_SUBTRACT:
      if (s) Expand(h, t, s, TVE_COLLAPSE, true);
      break;
    case VK_MULTIPLY:
      if (s) ExpandAll(h, t, s);
      break;
    case VK_SPACE:
      if (s && (StyleTreeView(h) & TVS_CHECKBOXES)) ToggleCheckTreeView(h, t, s);
      break;
    case VK_F2:
      if (s && (StyleTreeView(h) & TVS_EDITLABELS)) BeginEditTreeView(h, t, s);
      break;
    case VK_RETURN:
      cc::SendSimpleNotify(h, NM_RETURN);
      break;
  }
}

void OnCharTreeView(HWND h, Tree* t, WPARAM ch) {
  // Skips control characters and the space, which OnKey uses for check boxes.
  if (ch < 0x21) return;
  ULONGLONG now = cc::Now();
  if (now - t->searchTime > 1000) t->search.clear();
  t->searchTime = now;
  t->search += (char)ch;
  std::vector<Node*> rows = Rows(t);
  int n = (int)rows.size();
  if (!n) return;
  int start = t->sel ? RowOf(t, t->sel) : 0;
  // A single letter starts after the selection, so typing it again after a pause finds the next
  // match; a longer prefix may stay on the current item. With Ant, Bee and Bug and Bee selected,
  // "b" goes to Bug, and a following "e" wraps round to Bee.
  if (t->search.size() == 1) start = (start + 1) % n;
  for (int k = 0; k < n; ++k) {
    Node* c = rows[(size_t)((start + k) % n)];
    std::string s = Text(h, t, c);
    if (s.size() >= t->search.size() && CompareTextTreeView(s.substr(0, t->search.size()), t->search) == 0) {
      SelectTreeView(h, t, c, TVC_BYKEYBOARD);
      return;
    }
  }
}

void OnScrollTreeView(HWND h, Tree* t, int bar, WPARAM wp) {
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_ALL;
  GetScrollInfo(h, bar, &si);
  int pos = si.nPos, page = (int)std::max<UINT>(1, si.nPage);
  // Vertical positions count rows, horizontal ones pixels.
  int line = bar == SB_VERT ? 1 : 10;
  switch (LOWORD(wp)) {
    case SB_LINEUP: pos -= line; break;
    case SB_LINEDOWN: pos += line; break;
    case SB_PAGEUP: pos -= page; break;
    case SB_PAGEDOWN: pos += page; break;
    case SB_THUMBTRACK:
    // The message carries only 16 bits of the position, so the full value comes from the scroll
    // info.
    case SB_THUMBPOSITION: pos = si.nTrackPos; break;
    case SB_TOP: pos = si.nMin; break;
    case SB_BOTTOM: pos = si.nMax; break;
    default: return;
  }
  if (bar == SB_VERT)
    t->top = std::max(0, pos);
  else
    t->scrollX = std::max(0, pos);
  // Only the lower limit was applied above. The refresh brings positions past the end back, such
  // as nMax from SB_BOTTOM.
  RefreshTreeView(h, t);
}

bool GetItemTreeView(HWND h, Tree* t, TVITEMA* it) {
  if (!it || !Valid(t, it->hItem)) return false;
  Node* n = it->hItem;
  if (it->mask & TVIF_TEXT) cc::CopyOut(Text(h, t, n), it->pszText, it->cchTextMax);
  // Asking for the text may have let the parent delete the item.
  if (!Valid(t, n)) return false;
  if (it->mask & TVIF_IMAGE) it->iImage = n->image == I_IMAGECALLBACK ? Image(h, t, n, false) : n->image;
  if (it->mask & TVIF_SELECTEDIMAGE) it->iSelectedImage = n->selImage == I_IMAGECALLBACK ? Image(h, t, n, true) : n->selImage;
  if (it->mask & TVIF_CHILDREN) {
    if (n->childrenSet && n->children == I_CHILDRENCALLBACK)
      it->cChildren = ChildrenOf(h, t, n) ? 1 : 0;
    else
      it->cChildren = n->childrenSet ? n->children : (n->kids.empty() ? 0 : 1);
  }
  if (it->mask & TVIF_PARAM) it->lParam = n->param;
  // An empty stateMask returns all the bits.
  if (it->mask & TVIF_STATE) it->state = n->state & (it->stateMask ? it->stateMask : 0xFFFFFFFFu);
  return true;
}

LRESULT CALLBACK TreeProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  Tree* t = g_treeViewStates.Get(h);
  // WM_NCCREATE goes on without a state, to reach DefControlProc; other messages without one get
  // default handling.
  if (!t && msg != WM_NCCREATE) return DefWindowProcA(h, msg, wp, lp);
  switch (msg) {
    case WM_NCDESTROY:
      // Has to run while the state still exists, so each item gets its TVN_DELETEITEM.
      DeleteTreeView(h, t, TVI_ROOT);
      g_treeViewStates.Remove(h);
      break;
    case WM_SIZE:
    case WM_STYLECHANGED: RefreshTreeView(h, t); return 0;
    case WM_SETFONT:
      t->font = (HFONT)wp;
      RefreshTreeView(h, t);
      return 0;
    case WM_GETFONT:
      return (LRESULT)t->font;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
      InvalidateRect(h, nullptr, FALSE);
      cc::SendSimpleNotify(h, NM_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      InvalidateRect(h, nullptr, FALSE);
      cc::SendSimpleNotify(h, NM_KILLFOCUS);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN: {
      POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
      if (t->edit) cc::EndLabelEdit(t->edit, true);
      if (!(t = g_treeViewStates.Get(h))) return 0;
      SetFocus(h);
      UINT flags = 0;
      Node* n = HitTestTreeView(h, t, pt, &flags);
      t->downNode = nullptr;
      t->downActive = false;
      if (msg == WM_RBUTTONDOWN) {
        // The item under a right click is drop-highlighted while the parent handles NM_RCLICK.
        Node* oldDrop = t->drop;
        if (n) {
          t->drop = n;
          n->state |= TVIS_DROPHILITED;
          InvalidateRect(h, nullptr, FALSE);
        }
        cc::SendSimpleNotify(h, NM_RCLICK);
        // Undone only if the parent left this item as the drop target; its own change is kept.
        if ((t = g_treeViewStates.Get(h)) && n && Valid(t, n) && t->drop == n) {
          n->state &= ~(UINT)TVIS_DROPHILITED;
          t->drop = oldDrop && Valid(t, oldDrop) ? oldDrop : nullptr;
          InvalidateRect(h, nullptr, FALSE);
        }
        return 0;
      }
      if (!n) return 0;
      // Clicking the button neither selects the item nor prepares a drag.
      if (flags & TVHT_ONITEMBUTTON) {
        Expand(h, t, n, TVE_TOGGLE, true);
        return 0;
      }
      if ((flags & TVHT_ONITEMSTATEICON) && (StyleTreeView(h) & TVS_CHECKBOXES)) {
        ToggleCheckTreeView(h, t, n);
        return 0;
      }
      bool onItem = (flags & TVHT_ONITEM) || (StyleTreeView(h) & TVS_FULLROWSELECT);
      if (!onItem) return 0;
      // Must be read before the call below, after which the item would always look selected.
      t->clickedSelected = n == t->sel && (flags & TVHT_ONITEMLABEL);
      SelectTreeView(h, t, n, TVC_BYMOUSE);
      if (!(t = g_treeViewStates.Get(h)) || !Valid(t, n)) return 0;
      // Recorded only now, because the selection handlers may have deleted the item.
      t->downNode = n;
      t->downPt = pt;
      t->downActive = true;
      SetCapture(h);
      return 0;
    }
    case WM_MOUSEMOVE:
      if (t->downActive && (wp & MK_LBUTTON) && t->downNode) {
        POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
        if (std::abs((int)(pt.x - t->downPt.x)) > GetSystemMetrics(SM_CXDRAG) ||
            std::abs((int)(pt.y - t->downPt.y)) > GetSystemMetrics(SM_CYDRAG)) {
          t->downActive = false;
          // Once the mouse has moved this far, the press no longer leads to label editing.
          t->clickedSelected = false;
          ReleaseCapture();
          if (!(StyleTreeView(h) & TVS_DISABLEDRAGDROP) && Valid(t, t->downNode))
            NotifyTree(h, TVN_BEGINDRAGA, 0, nullptr, t->downNode, t->downPt);
        }
      }
      return 0;
    case WM_LBUTTONUP: {
      bool was = t->downActive;
      t->downActive = false;
      if (GetCapture() == h) ReleaseCapture();
      if (!(t = g_treeViewStates.Get(h))) return 0;
      cc::SendSimpleNotify(h, NM_CLICK);
      // Editing waits for the double-click time, so that a second click can still cancel it by
      // stopping the timer.
      if ((t = g_treeViewStates.Get(h)) && was && t->clickedSelected && (StyleTreeView(h) & TVS_EDITLABELS))
        SetTimer(h, 1, GetDoubleClickTime(), nullptr);
      return 0;
    }
    case WM_TIMER:
      if (wp == 1) {
        KillTimer(h, 1);
        // DeleteNode resets downNode, so an item deleted while the timer ran fails this test.
        if (t->clickedSelected && Valid(t, t->downNode)) {
          t->clickedSelected = false;
          BeginEditTreeView(h, t, t->downNode);
        }
      }
      return 0;
    case WM_LBUTTONDBLCLK: {
      KillTimer(h, 1);
      t->clickedSelected = false;
      POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
      UINT flags = 0;
      Node* n = HitTestTreeView(h, t, pt, &flags);
      if (n && (flags & TVHT_ONITEMBUTTON)) {
        Expand(h, t, n, TVE_TOGGLE, true);
        return 0;
      }
      // Unless the parent handles the double click, it toggles the item.
      if (!cc::SendSimpleNotify(h, NM_DBLCLK) && (t = g_treeViewStates.Get(h)) && n && Valid(t, n) &&
          (flags & TVHT_ONITEM))
        Expand(h, t, n, TVE_TOGGLE, true);
      return 0;
    }
    case WM_CAPTURECHANGED:
      t->downActive = false;
      return 0;
    case WM_KEYDOWN:
      OnKey(h, t, wp);
      return 0;
    case WM_CHAR: OnCharTreeView(h, t, wp); return 0;
    case WM_VSCROLL:
    case WM_HSCROLL: OnScrollTreeView(h, t, msg == WM_VSCROLL ? SB_VERT : SB_HORZ, wp); return 0;
    case WM_MOUSEWHEEL:
      // Three rows per notch: turning up by one notch moves top from 10 to 7.
      t->top = std::max(0, t->top - 3 * ((short)HIWORD(wp) / WHEEL_DELTA));
      RefreshTreeView(h, t);
      return 0;

    case TVM_INSERTITEMA: return (LRESULT)InsertTreeView(h, t, (const TVINSERTSTRUCTA*)lp);
    case TVM_DELETEITEM: return DeleteTreeView(h, t, (HTREEITEM)lp);
    case TVM_EXPAND:
      return Expand(h, t, (HTREEITEM)lp, (UINT)wp, false);
    case TVM_GETITEMRECT: {
      RECT* r = (RECT*)lp;
      if (!r) return FALSE;
      // The caller puts the item handle at the start of the rectangle, so it must be read before
      // the result overwrites it.
      Node* n = *(HTREEITEM*)lp;
      if (!Valid(t, n)) return FALSE;
      int row = RowOf(t, n);
      if (row < 0) return FALSE;
      RowParts p = Parts(h, t, n, row);
      *r = wp ? p.label : p.row;
      return TRUE;
    }
    case TVM_GETCOUNT:
      return (LRESULT)t->nodes.size();
    case TVM_GETINDENT:
      return t->indent;
    case TVM_SETINDENT:
      t->indent = std::max(8, (int)wp);
      RefreshTreeView(h, t);
      return 0;
    case TVM_GETIMAGELIST:
      return (LRESULT)(wp == TVSIL_STATE ? t->stateImages : t->images);
    case TVM_SETIMAGELIST: {
      HIMAGELIST& slot = wp == TVSIL_STATE ? t->stateImages : t->images;
      // The previous list goes back to the caller and is not destroyed here.
      HIMAGELIST old = slot;
      slot = (HIMAGELIST)lp;
      RefreshTreeView(h, t);
      return (LRESULT)old;
    }
    case TVM_GETNEXTITEM:
      return (LRESULT)GetNext(h, t, (UINT)wp, (HTREEITEM)lp);
    case TVM_SELECTITEM: {
      Node* n = (HTREEITEM)lp;
      if (n && !Valid(t, n)) return FALSE;
      switch (wp & 0xFF) {
        case TVGN_CARET: return SelectTreeView(h, t, n, TVC_UNKNOWN);
        case TVGN_DROPHILITE:
          // Clears the old mark first, so the highlight moves instead of spreading.
          if (t->drop && Valid(t, t->drop)) t->drop->state &= ~(UINT)TVIS_DROPHILITED;
          t->drop = n;
          if (n) n->state |= TVIS_DROPHILITED;
          InvalidateRect(h, nullptr, FALSE);
          return TRUE;
        case TVGN_FIRSTVISIBLE: {
          if (!n) return FALSE;
          EnsureVisibleTreeView(h, t, n);
          int row = RowOf(t, n);
          // The refresh still clamps this: with 10 rows and a page of 4, row 8 gives top 6, so the
          // item is not the first one shown.
          if (row >= 0) t->top = row;
          RefreshTreeView(h, t);
          return TRUE;
        }
      }
      return FALSE;
    }
    case TVM_GETITEMA: return GetItemTreeView(h, t, (TVITEMA*)lp);
    case TVM_SETITEMA: {
      auto* it = (const TVITEMA*)lp;
      if (!it || !Valid(t, it->hItem)) return FALSE;
      Node* n = it->hItem;
      UINT keep = n->state & TVIS_SELECTED;
      ItemInTreeView(n, it);
      n->state = (n->state & ~(UINT)TVIS_SELECTED) | keep;  // the selection only moves by TVM_SELECTITEM
      RefreshTreeView(h, t);
      return TRUE;
    }
    case TVM_EDITLABELA: return (LRESULT)BeginEditTreeView(h, t, (HTREEITEM)lp);
    case TVM_GETEDITCONTROL:
      return (LRESULT)t->edit;
    case TVM_ENDEDITLABELNOW:
      // A zero wParam keeps the typed text, anything else cancels.
      if (t->edit) cc::EndLabelEdit(t->edit, wp == 0);
      return TRUE;
    case TVM_GETVISIBLECOUNT: return VisibleCountTreeView(h, t);
    case TVM_HITTEST: {
      auto* ht = (TVHITTESTINFO*)lp;
      if (!ht) return 0;
      ht->hItem = HitTestTreeView(h, t, ht->pt, &ht->flags);
      return (LRESULT)ht->hItem;
    }
    case TVM_SORTCHILDREN: {
      Node* p = (HTREEITEM)lp == TVI_ROOT || !lp ? &t->root : (HTREEITEM)lp;
      if (p != &t->root && !Valid(t, p)) return FALSE;
      SortKids(h, t, p, wp != 0, nullptr, 0);
      RefreshTreeView(h, t);
      return TRUE;
    }
    case TVM_SORTCHILDRENCB: {
      auto* sc = (const TVSORTCB*)lp;
      if (!sc) return FALSE;
      Node* p = sc->hParent == TVI_ROOT || !sc->hParent ? &t->root : sc->hParent;
      if (p != &t->root && !Valid(t, p)) return FALSE;
      SortKids(h, t, p, wp != 0, sc->lpfnCompare, sc->lParam);
      RefreshTreeView(h, t);
      return TRUE;
    }
    case TVM_ENSUREVISIBLE: {
      Node* n = (HTREEITEM)lp;
      if (!Valid(t, n)) return FALSE;
      EnsureVisibleTreeView(h, t, n);
      return TRUE;
    }
    case TVM_SETITEMHEIGHT: {
      int old = ItemHeight(t);
      // Zero or a negative height returns to the automatic one.
      t->itemHeight = (int)(short)wp <= 0 ? -1 : (int)(short)wp;
      RefreshTreeView(h, t);
      return old;
    }
    case TVM_GETITEMHEIGHT:
      return ItemHeight(t);
    case TVM_SETBKCOLOR:
    case TVM_SETTEXTCOLOR: {
      COLORREF& c = msg == TVM_SETBKCOLOR ? t->bk : t->text;
      COLORREF old = c;
      // -1 stands for the default colour in both directions, while CLR_DEFAULT is what is stored.
      c = (COLORREF)lp == (COLORREF)-1 ? CLR_DEFAULT : (COLORREF)lp;
      InvalidateRect(h, nullptr, TRUE);
      return old == CLR_DEFAULT ? (LRESULT)-1 : (LRESULT)old;
    }
    case TVM_GETBKCOLOR:
      return t->bk == CLR_DEFAULT ? (LRESULT)-1 : (LRESULT)t->bk;
    case TVM_GETTEXTCOLOR:
      return t->text == CLR_DEFAULT ? (LRESULT)-1 : (LRESULT)t->text;
    case TVM_GETITEMSTATE: {
      Node* n = (HTREEITEM)wp;
      return Valid(t, n) ? (n->state & (UINT)lp) : 0;
    }
    default: return cc::DefControlProc(g_treeViewStates, h, msg, wp, lp, PaintTreeView);
  }
  // Reached only from WM_NCDESTROY; the other cases return by themselves.
  return DefWindowProcA(h, msg, wp, lp);
}

}  // namespace

void CommctlRegisterTreeView() { cc::RegisterControlClass(WC_TREEVIEWA, TreeProc, true); }
