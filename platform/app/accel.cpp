// Menus and accelerator tables from the program's resources: MENU / MENUEX templates
// (RT_MENU, item text in UTF-16 turned into GBK) and RT_ACCELERATOR tables.
#include <cstring>
#include <string>
#include <vector>

#include "platform/app/menu.h"
#include "platform/core/gbk.h"
#include "platform/core/resource.h"

namespace {

constexpr size_t kUnknownSize = (size_t)-1;  // LoadMenuIndirect: the caller vouches for the data
// The top level is depth 0. The limit bounds the recursion of both parsers, whatever the template
// contains.
constexpr int kMaxDepth = 32;                 // nesting of popups accepted in a template

// Reads a template with bounds checks; any read past the end marks it bad.
struct Reader {
  const BYTE* base;
  size_t size;
  size_t pos = 0;
  bool bad = false;

  // Once bad is set it stays set and later reads return 0, so the parsers can read a whole item
  // and test once. Comparing size - pos with n, after pos > size is excluded, avoids the overflow
  // that pos + n could have.
  bool Has(size_t n) {
    if (bad || pos > size || size - pos < n) bad = true;
    return !bad;
  }
  WORD W16() {
    if (!Has(2)) return 0;
    WORD v = (WORD)(base[pos] | (base[pos + 1] << 8));
    pos += 2;
    return v;
  }
  DWORD W32() {
    if (!Has(4)) return 0;
    DWORD v = (DWORD)base[pos] | ((DWORD)base[pos + 1] << 8) | ((DWORD)base[pos + 2] << 16) | ((DWORD)base[pos + 3] << 24);
    pos += 4;
    return v;
  }
  std::string Str16() {
    std::u16string s;
    for (;;) {
      WORD c = W16();
      if (bad || c == 0) break;
      s.push_back((char16_t)c);
    }
    return Utf16ToGbk(s);
  }
  // Aligns the offset from the start of the template, not the memory address: 14 becomes 16, and
  // 16 stays.
  void Align4() {
    size_t a = (pos + 3) & ~(size_t)3;
    if (size != kUnknownSize && a > size) {
      bad = true;
      return;
    }
    pos = a;
  }
};

bool ParseMenu(Reader& r, HMENU menu, int depth) {
  if (depth > kMaxDepth) return false;
  for (;;) {
    WORD flags = r.W16();
    // A popup has no id word; its text follows the flags directly. Reading an id here would shift
    // everything after it.
    WORD id = (flags & MF_POPUP) ? 0 : r.W16();
    std::string text = r.Str16();
    if (r.bad) return false;
    // MF_END only marks the last item of a level in the template and must not reach the menu as an
    // item flag.
    UINT f = flags & ~(UINT)MF_END;
    if (flags & MF_POPUP) {
      HMENU sub = CreatePopupMenu();
      if (!ParseMenu(r, sub, depth + 1)) {
        // The submenu is not attached to its parent yet, so destroying the parent later would not
        // free it.
        DestroyMenu(sub);
        return false;
      }
      AppendMenuA(menu, (f & ~(UINT)MF_BITMAP & ~(UINT)MF_OWNERDRAW) | MF_POPUP, (UINT_PTR)sub, text.c_str());
    } else if (f == 0 && id == 0 && text.empty()) {
      AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    } else {
      // Bitmap and owner-draw flags make no sense for text in a template.
      AppendMenuA(menu, f & ~(UINT)(MF_BITMAP | MF_OWNERDRAW), id, text.c_str());
    }
    if (flags & MF_END) return true;
  }
}

bool ParseMenuEx(Reader& r, HMENU menu, int depth) {
  if (depth > kMaxDepth) return false;
  for (;;) {
    r.Align4();
    DWORD type = r.W32(), state = r.W32(), id = r.W32();
    WORD flags = r.W16();
    std::string text = r.Str16();
    r.Align4();
    if (r.bad) return false;
    HMENU sub = nullptr;
    // In the extended format bit 0x01 marks a popup and 0x80 the last item of its level. The
    // popup's own items follow its help id and are consumed before the next item of this level.
    if (flags & 0x01) {
      r.W32();  // help id of the popup
      sub = CreatePopupMenu();
      if (r.bad || !ParseMenuEx(r, sub, depth + 1)) {
        DestroyMenu(sub);
        return false;
      }
    }
    MENUITEMINFOA mi{};
    mi.cbSize = sizeof mi;
    mi.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | (sub ? MIIM_SUBMENU : 0);
    mi.fType = type & ~(UINT)(MFT_BITMAP | MFT_OWNERDRAW);
    mi.fState = state;
    mi.wID = id;
    mi.hSubMenu = sub;
    if (!(type & MFT_SEPARATOR)) {
      mi.fMask |= MIIM_STRING;
      mi.dwTypeData = text.data();
    }
    // Position -1 together with TRUE, by position, appends the item, which keeps the template's
    // order.
    if (!InsertMenuItemA(menu, (UINT)-1, TRUE, &mi)) {
      if (sub) DestroyMenu(sub);
      return false;
    }
    if (flags & 0x80) return true;
  }
}

// Both formats begin with a version word and an offset word, and the items start at 4 plus that
// offset. Version 0 selects the plain format and 1 the extended one. A template that fails midway
// yields null, never a partial menu.
HMENU ParseTemplate(const void* data, size_t size) {
  if (!data) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  Reader r{(const BYTE*)data, size};
  WORD version = r.W16();
  WORD offset = r.W16();
  if (r.bad || version > 1) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  HMENU menu = CreateMenu();
  bool ok;
  if (version == 0) {
    r.pos = 4 + (size_t)offset;
    ok = ParseMenu(r, menu, 0);
  } else {
    r.pos = 4 + (size_t)offset;
    // Has(0) reads nothing but rejects a start beyond the end: with 20 bytes and an offset of 40,
    // pos is 44.
    ok = r.Has(0) && ParseMenuEx(r, menu, 0);
  }
  if (!ok) {
    // This also destroys the submenus already attached to the menu.
    DestroyMenu(menu);
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return menu;
}

bool FindData(LPCSTR name, LPCSTR type, const void** data, size_t* size) {
  HRSRC res = FindResourceA(nullptr, name, type);
  if (!res) return false;
  HGLOBAL g = LoadResource(nullptr, res);
  *data = LockResource(g);
  *size = SizeofResource(nullptr, res);
  return *data != nullptr;
}

// The initialiser is used for its side effect: during static initialisation it points the hook at
// this loader, and the comma operator supplies the true.
const bool s_installed = (AfxLoadAcceleratorsResource = AfxLoadAcceleratorTable, true);

}  // namespace

HMENU LoadMenuIndirectA(const void* lpMenuTemplate) { return ParseTemplate(lpMenuTemplate, kUnknownSize); }

HMENU LoadMenuA(HINSTANCE, LPCSTR lpMenuName) {
  const void* data = nullptr;
  size_t size = 0;
  if (!FindData(lpMenuName, RT_MENU, &data, &size)) return nullptr;
  return ParseTemplate(data, size);
}

HACCEL AfxLoadAcceleratorTable(HINSTANCE, LPCSTR lpTableName) {
  const void* data = nullptr;
  size_t size = 0;
  if (!FindData(lpTableName, RT_ACCELERATOR, &data, &size)) return nullptr;
  const BYTE* p = (const BYTE*)data;
  std::vector<ACCEL> table;
  // An entry takes 8 bytes, of which the last two are not used. The loop ends at the entry marked
  // 0x80 or where fewer than 8 bytes remain, and the mask 0x7F keeps that mark out of fVirt.
  for (size_t at = 0; at + 8 <= size; at += 8) {
    WORD flags = (WORD)(p[at] | (p[at + 1] << 8));
    ACCEL a;
    a.fVirt = (BYTE)(flags & 0x7F);
    a.key = (WORD)(p[at + 2] | (p[at + 3] << 8));
    a.cmd = (WORD)(p[at + 4] | (p[at + 5] << 8));
    table.push_back(a);
    if (flags & 0x80) break;  // last entry
  }
  if (table.empty()) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return nullptr;
  }
  return CreateAcceleratorTableA(table.data(), (int)table.size());
}
