// Loading bitmaps, icons and cursors from the program's resources or from files, and building
// icons and cursors from their resource images.
//
// Resource data is what the resource compiler stores: RT_BITMAP holds a packed DIB
// (information header, colour table, bits); RT_GROUP_ICON / RT_GROUP_CURSOR hold a directory
// of images whose entries name RT_ICON / RT_CURSOR resources; an icon image is a DIB whose
// height counts the colour bits and the AND mask together (or a PNG file), and a cursor image
// is the same preceded by its hotspot (two 16-bit words).
//
// Installing: this file sets the resource hooks of the lower layers (CBitmap::LoadBitmap,
// LoadCursor / LoadIcon with a module handle, Gdiplus::Bitmap::FromResource) before main.
#pragma once

#include "platform/gdi/gdi.h"

// LoadImage: name is a resource name or MAKEINTRESOURCE id, or with LR_LOADFROMFILE a GBK file
// path (a .bmp for IMAGE_BITMAP, an .ico / .cur file for IMAGE_ICON / IMAGE_CURSOR).
//  cx, cy            icon and cursor size; 0 takes the image's own size, or with LR_DEFAULTSIZE
//                    the system's icon / cursor size. Bitmaps are stretched when given.
//  LR_CREATEDIBSECTION  a DIB section of the image's own bit depth, else a screen-compatible bitmap.
//  LR_LOADMAP3DCOLORS   colours 128,128,128 / 192,192,192 / 223,223,223 become the system's 3-D
//                    shadow, face and light colours.
//  LR_LOADTRANSPARENT   the colour of the first pixel becomes the window colour (the 3-D face
//                    colour when LR_LOADMAP3DCOLORS is given too).
//  LR_SHARED         the same request answers the same handle for the life of the process;
//                    the caller must not destroy it (when it is destroyed by mistake, the next
//                    request loads it again).
// Failure: NULL with GetLastError set (ERROR_RESOURCE_NAME_NOT_FOUND, ERROR_FILE_NOT_FOUND,
// ERROR_INVALID_DATA, ERROR_INVALID_PARAMETER).
HANDLE LoadImageA(HINSTANCE hInst, LPCSTR name, UINT type, int cx, int cy, UINT flags);
inline HANDLE LoadImage(HINSTANCE hInst, LPCSTR name, UINT type, int cx, int cy, UINT flags) {
  return LoadImageA(hInst, name, type, cx, cy, flags);
}

// A bitmap resource as a screen-compatible bitmap, owned by the caller.
HBITMAP LoadBitmapA(HINSTANCE hInst, LPCSTR name);
inline HBITMAP LoadBitmap(HINSTANCE hInst, LPCSTR name) { return LoadBitmapA(hInst, name); }

// An icon or cursor from one resource image (for a cursor: hotspot words first). dwVersion
// must be 0x00030000. cx, cy as for LoadImage (LR_DEFAULTSIZE honoured).
HICON CreateIconFromResourceEx(PBYTE presbits, DWORD dwResSize, BOOL fIcon, DWORD dwVersion, int cx, int cy,
                               UINT flags);
HICON CreateIconFromResource(PBYTE presbits, DWORD dwResSize, BOOL fIcon, DWORD dwVersion);

// The resource id of the image of an icon / cursor group that fits cx, cy best (0: the
// system's icon or cursor size): the exact size, else the nearest size (a larger image wins a
// tie), then the most colours. 0 when the directory is damaged or of the other kind.
int LookupIconIdFromDirectoryEx(PBYTE presbits, BOOL fIcon, int cxDesired, int cyDesired, UINT flags);
int LookupIconIdFromDirectory(PBYTE presbits, BOOL fIcon);

