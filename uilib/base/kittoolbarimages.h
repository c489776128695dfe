// A strip of equally sized images in one bitmap, image i in the columns i * width to
// (i + 1) * width - 1. Toolbars, menus, the customisation lists and the library's own glyphs
// keep their images in such strips. A strip loads bitmap (and PNG) resources and ".bmp" files,
// appends bitmaps and icons, keeps a faded and a shadow copy of itself for inactive images and
// shadows, grays and mirrors its images, draws one image at a point in any button state, and
// writes itself back to its ".bmp" file.
//
// Storage: the strip bitmap is always a 32-bit top-down DIB section (pixels 0xAARRGGBB); the
// depth of what was loaded is kept apart (GetBitsPerPixel) and decides how the images are
// drawn: a 32-bit strip carries premultiplied per-pixel alpha, any other strip is drawn with a
// transparent colour (the button face colour when none is set).
//
// Images of commands (uilib/base/kitcommandimages.h): a strip loaded from a resource that has
// a toolbar of the same id notes which of its images the installed source draws and draws each
// when it is first asked for: a DrawImage of it, or anything that reads or changes the whole
// strip (its bitmap, pixels, colour changes, copies, the file). A start thus draws only the
// images of the buttons it shows. The pixels are those a drawing at the load gives: the face
// colour and alpha of the load are kept, the faded and shadow copies take an image drawn later
// as they took the others, and a change of the installed source first draws every image noted
// under the old one.
//
// Drawing: every DrawImage lies between one PrepareDrawImages and its EndDrawImages. The pass
// selects the strip into one of two memory DCs shared by all strips, so passes are never
// interleaved and all drawing happens on the UI thread. The first strip made binds AlphaBlend
// and TransparentBlt from "msimg32.dll" and publishes AlphaBlend for the draw manager;
// ReleaseSharedResources (run by CleanUpUILibrary) frees both DCs and the library.
#pragma once

#include <climits>
#include <vector>

#include "platform/core/collections.h"
#include "platform/core/cstring.h"
#include "platform/core/geometry.h"
#include "platform/core/object.h"
#include "platform/core/types.h"

class CDC;

// What one drawing pass selected, for EndDrawImages to put back.
struct CKitDrawState {
  HBITMAP hbmMono = nullptr;
  HBITMAP hbmMonoOld = nullptr;
  HBITMAP hbmOldGlyphs = nullptr;
};

class CKitToolBarImages : public CObject {
 public:
  CKitToolBarImages();
  ~CKitToolBarImages() override;
  CKitToolBarImages(const CKitToolBarImages&) = delete;
  CKitToolBarImages& operator=(const CKitToolBarImages&) = delete;

  // ---- State ----
  BOOL IsValid() const { return m_hbmWell != nullptr || !m_appended.empty(); }
  BOOL IsReadOnly() const { return m_bReadOnly; }
  BOOL IsShared() const { return m_bIsShared; }
  BOOL IsModified() const { return m_bModified; }
  BOOL IsUserImagesList() const { return m_bUserImagesList; }
  const CString& GetFileName() const { return m_strUDLPath; }
  int GetCount() const { return m_iCount; }
  // The natural image size, or (bDest) the size images are drawn at in the current pass.
  CSize GetImageSize(BOOL bDest = FALSE) const { return bDest ? m_sizeImageDest : m_sizeImage; }
  // Sets the image size; the count follows when asked (and the strip has a bitmap).
  void SetImageSize(SIZE sizeImage, BOOL bUpdateCount = FALSE);
  // The strip bitmap, every image drawn.
  HBITMAP GetImageWell() const;
  HBITMAP GetFadedWell() const { return m_hbmImageLight; }
  HBITMAP GetShadowWell() const { return m_hbmImageShadow; }
  int GetBitsPerPixel() const { return m_nBitsPerPixel; }
  // The colour (0x00BBGGRR) of a pixel of the strip bitmap, alpha left out; -1 outside it.
  COLORREF GetPixel(int x, int y) const;
  // The alpha of a pixel (255 for strips below 32 bits); -1 outside the strip.
  int GetAlpha(int x, int y) const;
  COLORREF GetTransparentColor() const { return m_clrTransparent; }
  // Stores a new transparent colour and rebuilds the derived bitmaps; answers the old one.
  COLORREF SetTransparentColor(COLORREF clrTransparent);
  // Index of the first image of a resource appended with the add flag; -1 when not loaded.
  int GetResourceOffset(UINT uiResId) const;
  CRect GetLastImageRect() const { return m_rectLastDraw; }
  // Part of each image a pass draws (empty: the whole image).
  void SetSourceRect(const CRect& rect) { m_rectSubImage = rect; }
  void SetMapTo3DColors(BOOL bMap) { m_bMapTo3DColors = bMap; }
  void SetCheckPremultiplied(BOOL bCheck) { m_bAutoCheckPremlt = bCheck; }
  void SetFadeAllDepths(BOOL bFade) { m_bAlwaysLight = bFade; }
  void SetFadePercentage(int nPercent) { m_nLightPercentage = nPercent; }
  void EnableMask(BOOL bMask) { m_bCreateMonoDC = bMask; }
  // The strip's (or a given) file path is the user's own image file.
  void SetUserImagesList(BOOL bUser) { m_bUserImagesList = bUser; }

  // ---- Loading and building ----
  // A bitmap (or PNG) resource of the module (null: the program's). Without bAdd the strip
  // becomes the resource; with bAdd it is appended unless already in the strip (TRUE).
  BOOL Load(UINT uiResId, HINSTANCE hinstRes = nullptr, BOOL bAdd = FALSE);
  BOOL LoadResource(LPCSTR lpszResourceName, HINSTANCE hinstRes = nullptr, BOOL bAdd = FALSE);
  // A ".bmp" file: a name without "\", "/" or ":" is looked for in the program's folder, any
  // other path is taken as given. A damaged file fails and leaves the strip without a bitmap.
  BOOL LoadFromFile(LPCSTR lpszBmpFileName);
  // Writes the strip to its file (or to lpszBmpFileName): only a strip loaded from a file, not
  // read-only. An unmodified strip saved to its own path writes nothing (TRUE). The new file
  // is written beside the old one and takes its place only when complete.
  BOOL SaveToFile(LPCSTR lpszBmpFileName = nullptr);
  // Appends the images of a bitmap; the index of the last image (new count - 1), or -1.
  int AddImage(HBITMAP hbmp, BOOL bSetBitPerPixel = FALSE);
  // Appends an icon drawn at the image size (as a 32-bit alpha image with bAlphaBlend).
  int AddIcon(HICON hIcon, BOOL bAlphaBlend = FALSE);
  // Copies the top-left image-sized block of a bitmap over one image of a file strip.
  BOOL ReplaceImage(int iImage, HBITMAP hbmp);
  // The whole bitmap becomes the one image.
  void UseWholeBitmapAsImage();
  void Clear();
  BOOL CopyTo(CKitToolBarImages& imageList);
  // The target draws from this strip's bitmaps but never changes or frees them.
  BOOL MakeSharedCopy(CKitToolBarImages& imageList);
  // Loads everything again (after a system colour change).
  void ReloadImages();
  // Draws over images iFirst to iFirst + nCount - 1 the images the installed command-image
  // source (uilib/base/kitcommandimages.h) has of the commands, one command per image: for a
  // strip that shows the buttons of a toolbar of another id. A strip loaded from a resource
  // that has a toolbar of the same id gets them as it loads. Answers how many were drawn.
  int ApplyCommandImages(int iFirst, const UINT* pCommands, int nCount);

  // ---- Changing the images ----
  BOOL GrayImages(int nGrayPercentage);
  BOOL Mirror();
  static void SetMirrorImages(BOOL bMirror);
  static BOOL IsMirrorImages() { return s_bMirror; }
  // Source -1: every pixel's standard colour becomes its system colour; else pixels of the
  // source colour become the replacement. bUseRGBQUAD: colours are given with red and blue
  // exchanged.
  BOOL MapImageColors(BOOL bUseRGBQUAD, COLORREF clrSrc = (COLORREF)-1, COLORREF clrDest = (COLORREF)-1);
  // Re-tones the strip: the hue, saturation and lightness by which the tone differs from the
  // base are added to every pixel that is not transparent (alpha 0 in a 32-bit strip, else the
  // transparent colour, or the button face without one), each clamped to 0..1.
  void ShiftImageColors(COLORREF clrBase, COLORREF clrTone);

  // ---- Drawing ----
  BOOL PrepareDrawImages(CKitDrawState& ds, CSize sizeImageDest = CSize(0, 0), BOOL bFadeInactive = FALSE);
  BOOL DrawImage(CDC* pDC, int x, int y, int iImage, BOOL bHilite = FALSE, BOOL bDisabled = FALSE,
                 BOOL bIndeterminate = FALSE, BOOL bShadow = FALSE, BOOL bInactive = FALSE, BYTE alphaSrc = 255);
  void EndDrawImages(CKitDrawState& ds);
  // Fills with the dither brush of checked buttons.
  static void FillDitheredRect(CDC* pDC, const CRect& rect);

  // ---- Helpers ----
  // Copies a source rectangle to the destination leaving out the transparent colour,
  // stretched to nWidthDest x nHeightDest (-1: the source size).
  static void TransparentCopy(HDC hdcDest, int nXDest, int nYDest, int nWidth, int nHeight, HDC hdcSrc, int nXSrc,
                              int nYSrc, COLORREF colorTransparent, int nWidthDest = -1, int nHeightDest = -1);
  // The bitmap's rectangle less every pixel of the transparent colour; null on failure.
  static HRGN CreateRegionFromImage(HBITMAP bmp, COLORREF clrTransparent);
  // Each colour channel of a 32-bit DIB section becomes channel * alpha / 255; with bCheck a
  // bitmap whose alpha already bounds every channel is left alone.
  static BOOL PremultiplyAlpha(HBITMAP hbmp, BOOL bCheck);
  static BOOL IsAlphaBitmapSupported();
  // The classic colours 0, 0x808080, 0xC0C0C0 and 0xFFFFFF and the system colours of button
  // text, shadow, face and highlight, one to the other; any other colour is answered as it is.
  static COLORREF StandardToSystemColor(COLORREF clr, BOOL bUseRGBQUAD = TRUE);
  static COLORREF SystemToStandardColor(COLORREF clr, BOOL bUseRGBQUAD = TRUE);

  // ---- Export ----
  HICON ExtractIcon(int nIndex);
  // Puts one image on the clipboard as CF_BITMAP; tells the user when it cannot.
  BOOL CopyImageToClipboard(int iImage);

  // Pixels copied into the strip bitmap while joining appended images, over the strip's life:
  // each append costs what it adds, not the length of the strip.
  size_t GetJoinedPixelCount() const { return m_nJoinedPixels; }

  // How many images wait to be drawn by the command-image source.
  int GetPendingCommandImageCount() const { return int(m_pendingCommandImages.size()); }
  // Draws the images every strip keeps waiting (before the installed source changes).
  static void DrawEveryPendingCommandImage();

  // Frees the shared DCs and "msimg32.dll" (the library's clean-up).
  static void ReleaseSharedResources();
  // The library switch that makes every image go through AlphaBlend for one drawing call.
  static BOOL s_bAlphaEverything;
  // Alpha of true-colour disabled images and of faded images.
  static constexpr BYTE kDisabledImageAlpha = 127;
  static constexpr BYTE kFadedImageAlpha = 150;

  // Rebuilds the faded (bShadow FALSE) or the shadow copy of the images.
  BOOL CreateFadedImage(BOOL bShadow);

 protected:
  // The image's mask in the shared mask DC: background white, ink black.
  void BuildImageMask(int iImage, BOOL bHilite, BOOL bHiliteShadow);
  BOOL LoadResourceImage(LPCSTR lpszResourceName, HINSTANCE hinst, BOOL bAdd, BOOL bReload);
  // The commands of the module's toolbar of the id, separators left out, and its image size;
  // empty without one.
  static std::vector<UINT> ToolbarCommands(HINSTANCE hinst, UINT uiResId, CSize* pSizeImage);

  // An image the command-image source draws over the strip when it is first asked for.
  struct PendingCommandImage {
    int x = 0;           // the image's left column in the strip bitmap
    int cx = 0, cy = 0;  // its size (the toolbar's)
    int nRows = 0;       // rows of the strip the drawing may reach
    UINT nCommand = 0;
    BOOL bAlpha = FALSE;  // kept with its alpha, else laid over clrFace
    COLORREF clrFace = 0;
  };
  // Notes the toolbar's command images for the strip columns from xFirst on.
  void NotePendingCommandImages(const std::vector<UINT>& commands, CSize sizeImage, int xFirst, int nRows, BOOL bAlpha,
                                COLORREF clrFace);
  // Draws the waiting images that cover columns x0 to x1 - 1 (all of them by default).
  void DrawPendingCommandImages(int x0 = 0, int x1 = INT_MAX) const;
  void DropPendingCommandImages() const;
  // What a faded or shadow copy was made with, so that an image drawn later joins it alike.
  struct DerivedLook {
    COLORREF clrTransparent = 0;
    COLORREF clrTone = 0;  // the shadow's colour
    int nPercent = 0;      // the faded copy's lightening
  };
  // Turns the pixels of a copy of the strip (or of some of its columns) into the faded
  // (bShadow FALSE) or the shadow image.
  static void DeriveDib(HBITMAP hbm, BOOL bShadow, const DerivedLook& look);
  // The faded and shadow copies' columns x0 to x1 - 1 made again from the strip's.
  void RederiveColumns(int x0, int x1) const;
  // The bitmap of an image of the strip as a new 32-bit DIB section, or null.
  void UpdateCount();
  // The strip bitmap with every appended image joined in. Appends only queue their images
  // (AddImage); the first reader of the bitmap joins the queue into one bitmap at once, so a
  // strip built of many appends copies each pixel once instead of once per later append.
  HBITMAP Well() const;
  // The strip bitmap becomes hbm (queued appends dropped); the old one is the caller's.
  void SetWell(HBITMAP hbm);
  void DropAppended() const;
  // The strip's width in pixels, queued appends included, without joining them.
  int StripWidth() const;
  void DropDerived();
  void FreeBitmaps();
  HDC GlyphDC() const;

  int m_nWidth = 16;
  int m_nHeight = 15;
  CSize m_sizeImage{16, 15};
  CSize m_sizeImageDest{0, 0};
  // Use Well(): the images appended since the last join wait in m_appended, in order.
  mutable HBITMAP m_hbmWell = nullptr;
  mutable std::vector<HBITMAP> m_appended;
  mutable int m_cxAppended = 0;  // their total width
  mutable size_t m_nJoinedPixels = 0;
  HBITMAP m_hbmImageLight = nullptr;
  HBITMAP m_hbmImageShadow = nullptr;
  BOOL m_bUserImagesList = FALSE;
  CString m_strUDLPath;
  BOOL m_bModified = FALSE;
  int m_iCount = 0;
  CList<UINT, UINT> m_lstOrigResIds;
  CList<HINSTANCE, HINSTANCE> m_lstOrigResInstances;
  CMap<UINT, UINT, int, int> m_mapOrigResOffsets;
  BOOL m_bStretch = FALSE;
  CDC* m_pDCWork = nullptr;
  HBITMAP m_hbmWork = nullptr;
  HGDIOBJ m_hbmWorkOld = nullptr;
  COLORREF m_clrTransparent = (COLORREF)-1;
  BOOL m_bReadOnly = FALSE;
  BOOL m_bIsShared = FALSE;
  COLORREF m_clrImageShadow = 0;
  BOOL m_bFadeInactive = FALSE;
  int m_nBitsPerPixel = 0;
  BOOL m_bIsGray = FALSE;
  int m_nGrayPercentage = 0;
  int m_nLightPercentage = 130;
  BOOL m_bMapTo3DColors = TRUE;
  BOOL m_bAlwaysLight = FALSE;
  CRect m_rectLastDraw;
  CRect m_rectSubImage;
  BOOL m_bAutoCheckPremlt = FALSE;
  BOOL m_bCreateMonoDC = TRUE;
  // Drawn on demand; the pixels belong to the bitmap, which const readers also see complete.
  mutable std::vector<PendingCommandImage> m_pendingCommandImages;
  DerivedLook m_lightLook;
  DerivedLook m_shadowLook;

  static BOOL s_bMirror;
};
