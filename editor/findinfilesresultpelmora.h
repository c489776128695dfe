// CFindInFilesResultPelmora: the result document of find in files, shown in the result
// dialog: one endless page without margins, no caret, scrolled 16 pixels a line with the
// window's own scroll bar.
#pragma once

#include "engine/dialogpelmora.h"

class CFindInFilesResultPelmora : public CDialogPelmora {
  DECLARE_DYNAMIC(CFindInFilesResultPelmora)
 public:
  CFindInFilesResultPelmora();
  ~CFindInFilesResultPelmora() override;

  // The results show no caret.
  void UpdateCaret() override;
  // Line up and down 16 pixels, page up and down half the client height, the box position
  // while and after dragging; clamped to the scroll range; a change scrolls and repaints.
  void OnVScroll(int nCode, int nPos) override;
  // The client rectangle (with the DC's pen and brush) and the text and objects.
  void DrawDocument(CDC* pDC, CPrintInfo* pInfo) override;
  // 0 .. the bottom of the text plus 16 pixels less the client height (0 when the text fits),
  // whatever range the layout asks for.
  void SetVertScrollRange(int nMax) override;

  // Pixels of one scroll line.
  static constexpr int kLineStep = 16;
};
