// The folder-browse dialog (SHBrowseForFolderA): a tree of the shell namespace, filled as
// folders are expanded.
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "platform/controls/commctrl.h"
#include "platform/controls/commdlg.h"
#include "platform/controls/commdlg_internal.h"
#include "platform/controls/controls.h"
#include "platform/controls/shell.h"

namespace {

// Shows a tree of folders in a modal dialog and returns the chosen one as an item list.
// SHBrowseForFolderA builds the template and keeps a BrowseState on its stack, and BrowseProc
// stores a pointer to it in the window, where the helpers find it. Each tree item carries an index
// into pidls, and Fill adds its children when it is first needed. OnOk takes the selected item or
// a typed path and passes it to Finish, which stores the result and closes the dialog.
const int kTreeId = 0x3741;
const int kStatusId = 0x3743;
const int kFolderDialogEditId = 0x3744;

// Owns the lists in pidls and frees them at the end, so it must not be copied. Lists are just
// appended, which keeps the indexes held by the tree items valid. The result is not freed here,
// because it passes to the caller.
struct BrowseState {
  LPBROWSEINFOA bi = nullptr;
  std::vector<LPITEMIDLIST> pidls;  // absolute lists of the tree items (index = item data)
  std::set<size_t> filled;          // items whose children were added
  LPITEMIDLIST result = nullptr;
  ~BrowseState() {
    for (LPITEMIDLIST p : pidls) ILFree(p);
  }
};

BrowseState* StateOf(HWND dlg) { return (BrowseState*)GetWindowLongPtrA(dlg, GWLP_USERDATA); }

// With SHGFI_PIDL the first argument is an item list, in spite of its string type. The zeroed
// structure gives an empty name if the call fails.
std::string DisplayName(LPCITEMIDLIST pidl) {
  SHFILEINFOA info{};
  SHGetFileInfoA((LPCSTR)pidl, 0, &info, sizeof(info), SHGFI_PIDL | SHGFI_DISPLAYNAME);
  return info.szDisplayName;
}

int IconOfFolderDialog(LPCITEMIDLIST pidl, bool open) {
  SHFILEINFOA info{};
  SHGetFileInfoA((LPCSTR)pidl, 0, &info, sizeof(info),
                 SHGFI_PIDL | SHGFI_SYSICONINDEX | SHGFI_SMALLICON | (open ? SHGFI_OPENICON : 0));
  return info.iIcon;
}

// Takes ownership of absOwned. The list is stored before the item is inserted, so its index is the
// new size minus 1. hasChildren just makes the item expandable; the children themselves come from
// Fill.
HTREEITEM AddItem(HWND tree, BrowseState* st, HTREEITEM parent, LPITEMIDLIST absOwned, bool hasChildren) {
  st->pidls.push_back(absOwned);
  std::string name = DisplayName(absOwned);
  TVINSERTSTRUCTA ins{};
  ins.hParent = parent;
  ins.hInsertAfter = TVI_LAST;
  ins.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_CHILDREN | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
  ins.item.pszText = (LPSTR)name.c_str();
  ins.item.lParam = (LPARAM)(st->pidls.size() - 1);
  ins.item.cChildren = hasChildren ? 1 : 0;
  ins.item.iImage = IconOfFolderDialog(absOwned, false);
  ins.item.iSelectedImage = IconOfFolderDialog(absOwned, true);
  return (HTREEITEM)SendMessageA(tree, TVM_INSERTITEMA, 0, (LPARAM)&ins);
}

size_t IndexOf(HWND tree, HTREEITEM item) {
  TVITEMA it{};
  it.mask = TVIF_PARAM | TVIF_HANDLE;
  it.hItem = item;
  // The value returned on failure is the largest size_t, so callers that compare it with
  // pidls.size() reject it too.
  if (!SendMessageA(tree, TVM_GETITEMA, 0, (LPARAM)&it)) return (size_t)-1;
  return (size_t)it.lParam;
}

// Adds the children of a tree item once.
void Fill(HWND tree, BrowseState* st, HTREEITEM item) {
  size_t index = IndexOf(tree, item);
  if (index >= st->pidls.size() || st->filled.count(index)) return;
  // Marked before the children are read, so a repeated expansion adds no duplicates, and a folder
  // that could not be read is not tried again.
  st->filled.insert(index);
  IShellFolder* desktop = nullptr;
  if (FAILED(SHGetDesktopFolder(&desktop))) return;
  IShellFolder* folder = nullptr;
  // The pointer is copied out because AddItem appends to pidls, which may move the vector's
  // storage while the loop runs.
  LPITEMIDLIST parentAbs = st->pidls[index];
  // An empty list is the desktop itself, which is used directly. The extra AddRef balances the two
  // Release calls, one for desktop and one for folder.
  if (ILIsEmpty(parentAbs)) {
    folder = desktop;
    folder->AddRef();
  } else {
    desktop->BindToObject(parentAbs, nullptr, IID_IShellFolder, (void**)&folder);
  }
  desktop->Release();
  if (!folder) return;
  DWORD flags = SHCONTF_FOLDERS | ((st->bi->ulFlags & BIF_BROWSEINCLUDEFILES) ? SHCONTF_NONFOLDERS : 0);
  IEnumIDList* e = nullptr;
  if (SUCCEEDED(folder->EnumObjects(nullptr, flags, &e)) && e) {
    LPITEMIDLIST child = nullptr;
    ULONG got = 0;
    while (e->Next(1, &child, &got) == S_OK && got == 1) {
      // attrs goes in as the question and comes back as the answer: the folder bit stays set if
      // the child is a folder.
      ULONG attrs = SFGAO_FOLDER;
      LPCITEMIDLIST one = child;
      folder->GetAttributesOf(1, &one, &attrs);
      // The enumerated list is relative to its parent, while the tree keeps absolute ones. The
      // relative list is freed here and the combined one goes to AddItem.
      LPITEMIDLIST abs = ILCombine(parentAbs, child);
      ILFree(child);
      if (abs) AddItem(tree, st, item, abs, (attrs & SFGAO_FOLDER) != 0);
    }
    e->Release();
  }
  folder->Release();
}

HTREEITEM Child(HWND tree, HTREEITEM item, UINT how) {
  return (HTREEITEM)SendMessageA(tree, TVM_GETNEXTITEM, how, (LPARAM)item);
}

// Selects the item of an absolute list, expanding the folders on the way; false when the
// list is not below the root.
bool SelectPidl(HWND dlg, LPCITEMIDLIST target) {
  BrowseState* st = StateOf(dlg);
  HWND tree = GetDlgItem(dlg, kTreeId);
  HTREEITEM item = Child(tree, nullptr, TVGN_ROOT);
  if (!item || !target) return false;
  const UINT targetSize = ILGetSize(target);
  auto isPrefix = [&](LPCITEMIDLIST p) {
    // ILGetSize includes the 2-byte terminator, which is left out so that a parent's bytes match
    // the start of its child's list. The desktop's empty list has size 2, compares 0 bytes and so
    // is a prefix of any target.
    UINT n = ILGetSize(p) - 2;
    return n <= targetSize - 2 && memcmp(p, target, n) == 0;
  };
  if (!isPrefix(st->pidls[IndexOf(tree, item)])) return false;
  for (;;) {
    LPCITEMIDLIST cur = st->pidls[IndexOf(tree, item)];
    // cur is already known to be a prefix of the target, so equal sizes mean that it is the
    // target.
    if (ILGetSize(cur) == targetSize) break;
    // The children must exist before they are searched. If expanding the item calls Fill again,
    // that call returns at once.
    Fill(tree, st, item);
    SendMessageA(tree, TVM_EXPAND, TVE_EXPAND, (LPARAM)item);
    HTREEITEM next = nullptr;
    for (HTREEITEM c = Child(tree, item, TVGN_CHILD); c; c = Child(tree, c, TVGN_NEXT)) {
      if (isPrefix(st->pidls[IndexOf(tree, c)])) {
        next = c;
        break;
      }
    }
    if (!next) return false;
    item = next;
  }
  SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, (LPARAM)item);
  SendMessageA(tree, TVM_ENSUREVISIBLE, 0, (LPARAM)item);
  return true;
}

LPCITEMIDLIST SelectedPidl(HWND dlg) {
  BrowseState* st = StateOf(dlg);
  HWND tree = GetDlgItem(dlg, kTreeId);
  HTREEITEM sel = Child(tree, nullptr, TVGN_CARET);
  size_t i = sel ? IndexOf(tree, sel) : (size_t)-1;
  return i < st->pidls.size() ? st->pidls[i] : nullptr;
}

// Without a callback the answer is 0. The check for a null state covers calls made before
// WM_INITDIALOG has stored it.
int Callback(HWND dlg, UINT msg, LPARAM lParam) {
  BrowseState* st = StateOf(dlg);
  return st && st->bi->lpfn ? st->bi->lpfn(dlg, msg, lParam, st->bi->lParam) : 0;
}

void Finish(HWND dlg, LPCITEMIDLIST chosen) {
  BrowseState* st = StateOf(dlg);
  // The choice is cloned because its source is freed elsewhere: tree lists by BrowseState, a typed
  // one by OnOk.
  st->result = ILClone(chosen);
  if (st->bi->pszDisplayName) lstrcpynA(st->bi->pszDisplayName, DisplayName(chosen).c_str(), MAX_PATH);
  st->bi->iImage = IconOfFolderDialog(chosen, false);
  EndDialog(dlg, IDOK);
}

void OnOk(HWND dlg) {
  BrowseState* st = StateOf(dlg);
  LPCITEMIDLIST sel = SelectedPidl(dlg);
  if ((st->bi->ulFlags & BIF_EDITBOX) && GetDlgItem(dlg, kFolderDialogEditId)) {
    char typed[MAX_PATH] = "";
    GetDlgItemTextA(dlg, kFolderDialogEditId, typed, sizeof(typed));
    std::string text = typed;
    while (!text.empty() && text.back() == ' ') text.pop_back();
    // A selection change writes the item's name into the box, so text equal to that name means
    // that the tree selection is wanted.
    if (!text.empty() && (!sel || text != DisplayName(sel))) {
      // A typed path: absolute, or relative to the selected folder.
      std::string path = text;
      char base[MAX_PATH] = "";
      // With "/home/u" selected, "new" becomes "/home/u/new". If the selected item has no file
      // system path, the text is used as typed.
      if (path[0] != '/' && sel && SHGetPathFromIDListA(sel, base)) path = std::string(base) + "/" + path;
      LPITEMIDLIST typedPidl = ILCreateFromPathA(path.c_str());
      if (!typedPidl) {
        if (st->bi->ulFlags & BIF_VALIDATE) {
          // A callback that returns nonzero keeps the dialog open; 0, which is also the answer
          // without a callback, cancels it.
          if (Callback(dlg, BFFM_VALIDATEFAILEDA, (LPARAM)typed) == 0) EndDialog(dlg, IDCANCEL);
          return;
        }
        MessageBoxA(dlg, (text + "\n文件夹不存在。").c_str(), "浏览文件夹", MB_OK | MB_ICONWARNING);
        return;
      }
      Finish(dlg, typedPidl);
      ILFree(typedPidl);
      return;
    }
  }
  if (!sel) return;
  char path[MAX_PATH];
  // An item without a file system path is ignored here, and the dialog stays open.
  if ((st->bi->ulFlags & BIF_RETURNONLYFSDIRS) && !SHGetPathFromIDListA(sel, path)) return;
  Finish(dlg, sel);
}

INT_PTR CALLBACK BrowseProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG: {
      auto* st = (BrowseState*)lParam;
      // Stored first, because the tree's notifications during the steps below look up the state
      // through the window.
      SetWindowLongPtrA(dlg, GWLP_USERDATA, (LONG_PTR)st);
      HWND tree = GetDlgItem(dlg, kTreeId);
      SendMessageA(tree, TVM_SETIMAGELIST, TVSIL_NORMAL, (LPARAM)AfxGetSystemImageList(TRUE));
      LPITEMIDLIST root = st->bi->pidlRoot ? ILClone(st->bi->pidlRoot) : nullptr;
      if (!root) SHGetSpecialFolderLocation(nullptr, CSIDL_DESKTOP, &root);
      HTREEITEM top = AddItem(tree, st, TVI_ROOT, root, true);
      Fill(tree, st, top);
      SendMessageA(tree, TVM_EXPAND, TVE_EXPAND, (LPARAM)top);
      SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, (LPARAM)top);
      // Sent once the tree is filled and its root selected, so the callback can already set
      // another selection.
      Callback(dlg, BFFM_INITIALIZED, 0);
      SetFocus(tree);
      return FALSE;
    }
    case WM_NOTIFY: {
      auto* hdr = (NMHDR*)lParam;
      if (hdr->idFrom != (UINT_PTR)kTreeId) break;
      BrowseState* st = StateOf(dlg);
      auto* nm = (NMTREEVIEWA*)lParam;
      if (hdr->code == TVN_ITEMEXPANDINGA && (nm->action & TVE_EXPAND)) {
        // Children are added just before the item opens, so the tree reads a folder when the user
        // gets to it and not all at the start.
        Fill(hdr->hwndFrom, st, nm->itemNew.hItem);
      } else if (hdr->code == TVN_SELCHANGEDA) {
        size_t i = (size_t)nm->itemNew.lParam;
        if (i < st->pidls.size()) {
          if (GetDlgItem(dlg, kFolderDialogEditId))
            SetDlgItemTextA(dlg, kFolderDialogEditId, DisplayName(st->pidls[i]).c_str());
          char path[MAX_PATH];
          if (st->bi->ulFlags & BIF_RETURNONLYFSDIRS)
            EnableWindow(GetDlgItem(dlg, IDOK), SHGetPathFromIDListA(st->pidls[i], path));
          Callback(dlg, BFFM_SELCHANGED, (LPARAM)st->pidls[i]);
        }
      }
      SetWindowLongPtrA(dlg, DWLP_MSGRESULT, 0);
      return TRUE;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        OnOk(dlg);
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dlg, IDCANCEL);
        return TRUE;
      }
      break;
    case BFFM_SETSELECTIONA: {
      // A nonzero wParam means lParam is a path, otherwise it is an item list. Both branches yield
      // a new list, freed below.
      LPITEMIDLIST target = wParam ? ILCreateFromPathA((LPCSTR)lParam) : ILClone((LPCITEMIDLIST)lParam);
      bool ok = target && SelectPidl(dlg, target);
      ILFree(target);
      SetWindowLongPtrA(dlg, DWLP_MSGRESULT, ok);
      return TRUE;
    }
    case BFFM_SETSTATUSTEXTA:
      SetDlgItemTextA(dlg, kStatusId, (LPCSTR)lParam);
      return TRUE;
    case BFFM_ENABLEOK:
      EnableWindow(GetDlgItem(dlg, IDOK), lParam != 0);
      return TRUE;
  }
  return FALSE;
}

}  // namespace

LPITEMIDLIST SHBrowseForFolderA(LPBROWSEINFOA lpbi) {
  if (!lpbi) return nullptr;
  InitCommonControls();
  const bool edit = (lpbi->ulFlags & BIF_EDITBOX) != 0, status = (lpbi->ulFlags & BIF_STATUSTEXT) != 0;
  CDialogTemplateWriter w;
  const DWORD child = WS_CHILD | WS_VISIBLE;
  short y = 6;
  // The height grows with the optional rows. With both, the dialog is 226 high and y reaches 202
  // for the buttons, which end at 216.
  commdlg::SetDialogHeader(w, "浏览文件夹", 220, (short)(196 + (edit ? 18 : 0) + (status ? 12 : 0)));
  w.AddItem(0x0082, stc1, lpbi->lpszTitle ? lpbi->lpszTitle : "", child, 8, y, 204, 18);
  y += 20;
  if (status) {
    w.AddItem(0x0082, kStatusId, "", child, 8, y, 204, 10);
    y += 12;
  }
  w.AddItem(WC_TREEVIEWA, kTreeId, "",
            child | WS_TABSTOP | WS_BORDER | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS, 8,
            y, 204, 140);
  y += 146;
  if (edit) {
    w.AddItem(0x0082, stc2, "文件夹(&F):", child, 8, (short)(y + 2), 40, 9);
    w.AddItem(0x0081, kFolderDialogEditId, "", child | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 50, y, 162, 12);
    y += 18;
  }
  w.AddItem(0x0080, IDOK, "确定", child | WS_TABSTOP | BS_DEFPUSHBUTTON, 96, y, 56, 14);
  w.AddItem(0x0080, IDCANCEL, "取消", child | WS_TABSTOP | BS_PUSHBUTTON, 156, y, 56, 14);
  std::vector<BYTE> t = w.Build();
  BrowseState st;
  st.bi = lpbi;
  // The image index stays -1 unless Finish sets it for a choice.
  lpbi->iImage = -1;
  INT_PTR r = DialogBoxIndirectParamA(nullptr, (LPCDLGTEMPLATE)t.data(), lpbi->hwndOwner, BrowseProc, (LPARAM)&st);
  if (r != IDOK) {
    ILFree(st.result);
    return nullptr;
  }
  // The list now belongs to the caller, who has to free it.
  return st.result;
}
