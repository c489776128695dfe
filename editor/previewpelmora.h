// The small engines that preview a file in the object-group and classified-resource choosers,
// and the preview step they share: the file (an object group or a picture) is loaded as a
// floating object in front of the text, shrunk to fit the preview with its proportions kept,
// and centred.
#pragma once

#include "engine/dialogpelmora.h"

class CPelmora;

// The preview of "插入图形组合文件".
class CSvoPreviewPelmora : public CDialogPelmora {
  DECLARE_DYNAMIC(CSvoPreviewPelmora)
 public:
  CSvoPreviewPelmora() = default;
};

// The preview of "选择分类资源": no paragraph marks and no caret.
class CDiskResourcePreviewPelmora : public CDialogPelmora {
  DECLARE_DYNAMIC(CDiskResourcePreviewPelmora)
 public:
  CDiskResourcePreviewPelmora() = default;
  BOOL ShowsParagraphMark(int nLine) const override;
  void UpdateCaret() override;
};

// Deletes every floating object of the preview engine.
void ClearFilePreview(CPelmora& preview);
// Loads the object-group (".svo") or picture file into the preview engine, fitted into its
// client rectangle less 10 pixels on every side, and gives the object; null (nothing added)
// for any other file or one that does not load (its loader has said why).
CDrawObject* ShowFileInPreview(CPelmora& preview, LPCSTR pszPath);
// The size an object of nWidth x nHeight is shown at in an area of nAreaWidth x nAreaHeight:
// shrunk by one factor until both sides fit, never enlarged.
CSize FitIntoPreview(int nWidth, int nHeight, int nAreaWidth, int nAreaHeight);
