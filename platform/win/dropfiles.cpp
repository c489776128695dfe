// Files dropped from the desktop: the HDROP block of WM_DROPFILES and its queries.
#include "platform/win/oledrag.h"

#include <cstring>
#include <string>
#include <vector>

#include "platform/core/gbk.h"
#include "platform/core/globalmem.h"
#include "platform/win/backend.h"
#include "platform/win/winuser.h"

// ---- Dropped files ---------------------------------------------------------------------------------------

namespace {

// Decoded copy of an HDROP block. The query functions below fill a fresh one on each call, so
// nothing is kept between calls and the block itself stays unchanged.
struct DropBlock {
  POINT pt{0, 0};
  BOOL fNC = FALSE;
  std::vector<std::string> names;  // GBK
};

// Reads an HDROP block, never past its end. False for a bad handle or a damaged header.
bool ReadDropBlock(HDROP hDrop, DropBlock* out) {
  HGLOBAL h = reinterpret_cast<HGLOBAL>(hDrop);
  SIZE_T size = GlobalSize(h);
  const BYTE* p = static_cast<const BYTE*>(GlobalLock(h));
  if (!p) return false;
  bool ok = false;
  if (size >= sizeof(DROPFILES)) {
    // Reads four bytes, lowest first, without needing alignment. The header fields sit at offsets
    // 0, 4, 8, 12 and 16, the layout AfxCreateHDrop writes.
    auto u32 = [&](size_t off) {
      return static_cast<DWORD>(p[off] | (p[off + 1] << 8) | (p[off + 2] << 16) |
                                (static_cast<DWORD>(p[off + 3]) << 24));
    };
    DWORD offset = u32(0);
    out->pt.x = static_cast<LONG>(u32(4));
    out->pt.y = static_cast<LONG>(u32(8));
    out->fNC = u32(12) != 0;
    bool wide = u32(16) != 0;
    // The names may not start inside the header or past the end. An offset equal to the size is
    // accepted and gives an empty list.
    if (offset >= sizeof(DROPFILES) && offset <= size) {
      ok = true;
      size_t i = offset;
      if (wide) {
        // Two bytes are needed per character, so an odd last byte is ignored. An empty name ends
        // the list, while a last name without its terminator is still kept.
        while (i + 1 < size) {
          std::u16string name;
          while (i + 1 < size) {
            char16_t c = static_cast<char16_t>(p[i] | (p[i + 1] << 8));
            i += 2;
            if (c == 0) break;
            name.push_back(c);
          }
          if (name.empty()) break;
          out->names.push_back(Utf16ToGbk(name));
        }
      } else {
        while (i < size && p[i] != 0) {
          // The search stops at the end of the block; without a NUL the remainder is the name. For
          // "a", "bc" and the closing zero, i moves by 2, then by 3, and stops on the zero.
          const void* nul = std::memchr(p + i, 0, size - i);
          size_t len = nul ? static_cast<const BYTE*>(nul) - (p + i) : size - i;
          out->names.emplace_back(reinterpret_cast<const char*>(p + i), len);
          i += len + 1;
        }
      }
    }
  }
  GlobalUnlock(h);
  return ok;
}

void DropFilesHandler(HWND target, POINT screen, const std::vector<std::string>& paths) {
  AfxDropFilesAt(target, screen, paths);
}

// The backend hands dropped files to AfxDropFilesAt from the start of the program.
[[maybe_unused]] const bool g_dropHandlerInstalled = (win::SetDropFilesHandler(&DropFilesHandler), true);

}  // namespace

UINT DragQueryFileA(HDROP hDrop, UINT iFile, LPSTR lpszFile, UINT cch) {
  DropBlock block;
  if (!hDrop || !ReadDropBlock(hDrop, &block)) return 0;
  // The index 0xFFFFFFFF asks for the number of files, so it must be handled before the range
  // check.
  if (iFile == 0xFFFFFFFFu) return static_cast<UINT>(block.names.size());
  if (iFile >= block.names.size()) return 0;
  const std::string& name = block.names[iFile];
  // A null buffer asks for the length in bytes, without the terminating NUL.
  if (!lpszFile) return static_cast<UINT>(name.size());
  if (cch == 0) return 0;
  return static_cast<UINT>(CopyGbkFitting(name, lpszFile, cch));
}

BOOL DragQueryPoint(HDROP hDrop, LPPOINT lppt) {
  DropBlock block;
  if (!hDrop || !ReadDropBlock(hDrop, &block)) return FALSE;
  // The point is filled in even when the result is FALSE, which means the drop was outside the
  // client area.
  if (lppt) *lppt = block.pt;
  return !block.fNC;
}

void DragFinish(HDROP hDrop) {
  // Frees the block, so hDrop must not be queried afterwards.
  if (hDrop) GlobalFree(reinterpret_cast<HGLOBAL>(hDrop));
}

void DragAcceptFiles(HWND hWnd, BOOL fAccept) {
  if (!hWnd || !IsWindow(hWnd)) return;
  LONG ex = GetWindowLongA(hWnd, GWL_EXSTYLE);
  LONG wanted = fAccept ? (ex | WS_EX_ACCEPTFILES) : (ex & ~static_cast<LONG>(WS_EX_ACCEPTFILES));
  // The style is written only if the bit really changes.
  if (wanted != ex) SetWindowLongA(hWnd, GWL_EXSTYLE, wanted);
}

HDROP AfxCreateHDrop(const std::vector<std::string>& paths, POINT point, BOOL fNC) {
  // The extra byte is the zero that ends the list. Names of 4 and 5 bytes need 5 + 6 + 1 = 12
  // bytes after the header.
  size_t size = sizeof(DROPFILES) + 1;
  for (const std::string& p : paths) size += p.size() + 1;
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
  BYTE* p = h ? static_cast<BYTE*>(GlobalLock(h)) : nullptr;
  if (!p) {
    if (h) GlobalFree(h);
    return nullptr;
  }
  auto put = [&](size_t off, DWORD v) {
    p[off] = static_cast<BYTE>(v);
    p[off + 1] = static_cast<BYTE>(v >> 8);
    p[off + 2] = static_cast<BYTE>(v >> 16);
    p[off + 3] = static_cast<BYTE>(v >> 24);
  };
  put(0, sizeof(DROPFILES));
  put(4, static_cast<DWORD>(point.x));
  put(8, static_cast<DWORD>(point.y));
  put(12, fNC ? 1u : 0u);
  put(16, 0);  // GBK names
  size_t at = sizeof(DROPFILES);
  for (const std::string& path : paths) {
    // A name holding a NUL would end the list early: it is cut there.
    size_t len = strnlen(path.c_str(), path.size());
    std::memcpy(p + at, path.data(), len);
    at += len;
    p[at++] = 0;
  }
  // A name cut at a NUL makes the list shorter than the block; the rest stays zero from
  // GMEM_ZEROINIT.
  p[at] = 0;
  GlobalUnlock(h);
  return reinterpret_cast<HDROP>(h);
}

BOOL AfxDropFilesAt(HWND topLevel, POINT screen, const std::vector<std::string>& paths) {
  if (paths.empty()) return FALSE;
  HWND hwnd = WindowFromPoint(screen);
  if (!hwnd) hwnd = topLevel;
  while (hwnd && !(GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_ACCEPTFILES)) {
    // The climb ends at the first window that is not a child, since GetParent on such a window
    // could lead on to its owner.
    if (!(GetWindowLongA(hwnd, GWL_STYLE) & WS_CHILD)) {
      hwnd = nullptr;
      break;
    }
    hwnd = GetParent(hwnd);
  }
  if (!hwnd) return FALSE;
  POINT pt = screen;
  ScreenToClient(hwnd, &pt);
  RECT client{};
  GetClientRect(hwnd, &client);
  // Right and bottom are exclusive: in a client area 100 wide, x = 99 is inside and x = 100 is
  // not.
  BOOL fNC = !(pt.x >= client.left && pt.x < client.right && pt.y >= client.top && pt.y < client.bottom);
  if (fNC) {
    RECT window{};
    GetWindowRect(hwnd, &window);
    // Outside the client area the point is counted from the window's top left corner instead.
    pt.x = screen.x - window.left;
    pt.y = screen.y - window.top;
  }
  HDROP drop = AfxCreateHDrop(paths, pt, fNC);
  if (!drop) return FALSE;
  // Once posted, the block belongs to the receiver, which ends it with DragFinish. If posting
  // fails, it is freed here.
  if (!PostMessageA(hwnd, WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0)) {
    DragFinish(drop);
    return FALSE;
  }
  return TRUE;
}
