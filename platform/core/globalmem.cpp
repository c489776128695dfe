#include "platform/core/globalmem.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_map>

namespace {

struct Block {
  BYTE* data;
  SIZE_T size;  // as asked for
  UINT flags;
  UINT locks;
};

// Handles of moveable blocks are odd numbers, which no allocation returns (the heap aligns
// its blocks), so they can never be mistaken for a fixed block's address. They are never
// reused within a process, so a stale handle cannot reach a newer block.
struct Table {
  std::mutex mutex;
  std::unordered_map<void*, Block> blocks;     // handle -> block
  std::unordered_map<void*, void*> byAddress;  // data address -> handle
  uintptr_t nextId = 0;
};

Table& table() {
  static Table* t = new Table;  // lives to the end of the process (blocks may outlive statics)
  return *t;
}

void* NewMoveableHandle(Table& t) {
  ++t.nextId;
  return reinterpret_cast<void*>((t.nextId << 4) | 1);
}

// The block of a handle; the caller holds the table's lock. Null, with ERROR_INVALID_HANDLE,
// when the handle is not a live block.
Block* FindBlock(Table& t, HGLOBAL h) {
  auto it = t.blocks.find(h);
  if (it != t.blocks.end()) return &it->second;
  SetLastError(ERROR_INVALID_HANDLE);
  return nullptr;
}

BYTE* AllocData(SIZE_T n, bool zero) {
  SIZE_T real = n ? n : 1;
  return static_cast<BYTE*>(zero ? calloc(real, 1) : malloc(real));
}

}  // namespace

HGLOBAL GlobalAlloc(UINT uFlags, SIZE_T dwBytes) {
  if (dwBytes > ((SIZE_T)1 << 40)) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  BYTE* data = AllocData(dwBytes, (uFlags & GMEM_ZEROINIT) != 0);
  if (!data) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  Table& t = table();
  std::lock_guard<std::mutex> lock(t.mutex);
  void* h = (uFlags & GMEM_MOVEABLE) ? NewMoveableHandle(t) : data;
  t.blocks[h] = Block{data, dwBytes, uFlags, 0};
  t.byAddress[data] = h;
  return h;
}

LPVOID GlobalLock(HGLOBAL hMem) {
  Table& t = table();
  std::lock_guard<std::mutex> lock(t.mutex);
  Block* b = FindBlock(t, hMem);
  if (!b) return nullptr;
  if ((b->flags & GMEM_MOVEABLE) && b->locks < GMEM_LOCKCOUNT) ++b->locks;
  return b->data;
}

BOOL GlobalUnlock(HGLOBAL hMem) {
  Table& t = table();
  std::lock_guard<std::mutex> lock(t.mutex);
  Block* b = FindBlock(t, hMem);
  if (!b) return FALSE;
  if (b->locks == 0) {
    SetLastError(ERROR_NOT_LOCKED);
    return FALSE;
  }
  if (--b->locks == 0) {
    SetLastError(NO_ERROR);
    return FALSE;
  }
  return TRUE;
}

SIZE_T GlobalSize(HGLOBAL hMem) {
  Table& t = table();
  std::lock_guard<std::mutex> lock(t.mutex);
  Block* b = FindBlock(t, hMem);
  if (!b) return 0;
  return b->size;
}

HGLOBAL GlobalFree(HGLOBAL hMem) {
  if (!hMem) return nullptr;
  Table& t = table();
  std::lock_guard<std::mutex> lock(t.mutex);
  Block* b = FindBlock(t, hMem);
  if (!b) return hMem;
  t.byAddress.erase(b->data);
  free(b->data);
  t.blocks.erase(hMem);
  return nullptr;
}

HGLOBAL GlobalReAlloc(HGLOBAL hMem, SIZE_T dwBytes, UINT uFlags) {
  Table& t = table();
  std::lock_guard<std::mutex> lock(t.mutex);
  Block* found = FindBlock(t, hMem);
  if (!found) return nullptr;
  Block& b = *found;
  if (uFlags & GMEM_MODIFY) {
    // Only a fixed block may be turned moveable here; the address stays the handle's data.
    if ((uFlags & GMEM_MOVEABLE) && !(b.flags & GMEM_MOVEABLE)) {
      Block nb = b;
      nb.flags |= GMEM_MOVEABLE;
      void* h = NewMoveableHandle(t);
      t.blocks.erase(hMem);
      t.blocks[h] = nb;
      t.byAddress[nb.data] = h;
      return h;
    }
    return hMem;
  }
  if (dwBytes > ((SIZE_T)1 << 40)) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  const bool moveable = (b.flags & GMEM_MOVEABLE) != 0;
  if (!moveable && !(uFlags & GMEM_MOVEABLE) && dwBytes > b.size) {
    // A fixed block cannot move, and growing in place is not possible with the C heap.
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  if (!moveable && !(uFlags & GMEM_MOVEABLE)) {
    b.size = dwBytes;  // shrinking in place: the allocation keeps its room
    return hMem;
  }
  BYTE* data = static_cast<BYTE*>(realloc(b.data, dwBytes ? dwBytes : 1));
  if (!data) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  if ((uFlags & GMEM_ZEROINIT) && dwBytes > b.size) memset(data + b.size, 0, dwBytes - b.size);
  t.byAddress.erase(b.data);
  b.data = data;
  b.size = dwBytes;
  if (moveable) {
    t.byAddress[data] = hMem;
    return hMem;
  }
  // A fixed block that moved: its handle is its new address.
  Block nb = b;
  t.blocks.erase(hMem);
  t.blocks[data] = nb;
  t.byAddress[data] = data;
  return data;
}

HGLOBAL GlobalHandle(LPCVOID pMem) {
  Table& t = table();
  std::lock_guard<std::mutex> lock(t.mutex);
  auto it = t.byAddress.find(const_cast<void*>(pMem));
  if (it == t.byAddress.end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return it->second;
}

UINT GlobalFlags(HGLOBAL hMem) {
  Table& t = table();
  std::lock_guard<std::mutex> lock(t.mutex);
  Block* b = FindBlock(t, hMem);
  if (!b) return GMEM_INVALID_HANDLE;
  return b->locks & GMEM_LOCKCOUNT;
}
