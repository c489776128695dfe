// Global memory blocks (HGLOBAL), as used by the clipboard, shared memory files and picture
// streams.
//
// A fixed block (GMEM_FIXED) is its own handle: the handle is the address of the data. A
// moveable block (GMEM_MOVEABLE) has a separate handle; GlobalLock gives its address and
// counts locks, GlobalUnlock counts them down. Every handle and address is checked against
// the table of live blocks, so a stale or foreign handle fails (ERROR_INVALID_HANDLE)
// instead of being used.
#pragma once

#include "platform/core/types.h"

#define GMEM_FIXED 0x0000u
#define GMEM_MOVEABLE 0x0002u
#define GMEM_NOCOMPACT 0x0010u
#define GMEM_NODISCARD 0x0020u
#define GMEM_ZEROINIT 0x0040u
#define GMEM_MODIFY 0x0080u
#define GMEM_DISCARDABLE 0x0100u
#define GMEM_NOT_BANKED 0x1000u
#define GMEM_SHARE 0x2000u
#define GMEM_DDESHARE 0x2000u
#define GMEM_LOCKCOUNT 0x00FFu
#define GMEM_INVALID_HANDLE 0x8000u
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)
#ifndef ERROR_NOT_LOCKED
#define ERROR_NOT_LOCKED 158L
#endif

// nullptr with ERROR_NOT_ENOUGH_MEMORY on failure. A size of 0 gives a valid empty block.
HGLOBAL GlobalAlloc(UINT uFlags, SIZE_T dwBytes);
// The block's address; for a moveable block the lock count goes up. nullptr for a bad handle.
LPVOID GlobalLock(HGLOBAL hMem);
// TRUE while the block stays locked; FALSE when the count reaches 0 (error NO_ERROR) or the
// block was not locked (ERROR_NOT_LOCKED).
BOOL GlobalUnlock(HGLOBAL hMem);
// The size asked for at allocation or reallocation; 0 for a bad handle.
SIZE_T GlobalSize(HGLOBAL hMem);
// nullptr on success, the handle itself on failure.
HGLOBAL GlobalFree(HGLOBAL hMem);
// Changes the size (GMEM_ZEROINIT clears the added bytes). A moveable block keeps its handle;
// a fixed block moves only with GMEM_MOVEABLE in uFlags (the result is then its new address)
// and otherwise can only shrink. With GMEM_MODIFY only the attributes change. nullptr on
// failure, the old block staying valid.
HGLOBAL GlobalReAlloc(HGLOBAL hMem, SIZE_T dwBytes, UINT uFlags);
// The handle of the block at an address returned by GlobalLock; nullptr when unknown.
HGLOBAL GlobalHandle(LPCVOID pMem);
// Lock count in the low byte (GMEM_INVALID_HANDLE for a bad handle).
UINT GlobalFlags(HGLOBAL hMem);
