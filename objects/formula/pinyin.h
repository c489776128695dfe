// The pinyin templates: the pinyin label (the reading above its character), the pinyin word
// (the reading of one character, which it remembers) and the pinyin frame (a line of pinyin
// on the four-line staff children learn to write pinyin on).
//
// Each writes, after its template body, a second chunk list closed by a 2-byte 0: the label
// chunk 40005 with its hide-when-printing byte (only when set), the word chunk 40005 with its
// character's two bytes, the frame chunk 40006 with its flag and staff line style (only when
// the flag is set).
#pragma once

#include "model/styles.h"
#include "objects/formula/formula.h"
#include "objects/formula/scripts.h"

enum : WORD {
  PINYIN_BYTES_CHUNK = 40005,
  PINYIN_STAFF_CHUNK = 40006,
};
enum : UINT { IDS_PINYIN_STAFF_PAGE = 9914 };  // "拼音线"

// Slot 0 the character (a pinyin character slot), slot 1 the reading at three fifths of its
// size (a pinyin slot, in 宋体).
class CDrawObject_Formula_Label_Up_Pinyin : public CDrawObject_Formula_Label_Up {
  DECLARE_DYNCREATE(CDrawObject_Formula_Label_Up_Pinyin)
 public:
  int GetObjectType() const override;
  BOOL InitAfterInsert(const int* pFontSize) override;
  BOOL HasValidSlots() const override;
  void CopyFrom(const CDrawObject* pSource) override;
  BOOL IsEqual(const CDrawObject* pOther) const override;
  void Load(CFile* pFile) override;
  void Save(CFile* pFile) const override;

  // 1: the character shows on screen but is neither printed nor exported.
  BYTE m_bHideWhenPrinting = 0;
};

class CDrawObject_Formula_Pinyin_Word : public CDrawObject_Formula_OneArea {
  DECLARE_DYNCREATE(CDrawObject_Formula_Pinyin_Word)
 public:
  int GetObjectType() const override;
  void CopyFrom(const CDrawObject* pSource) override;
  BOOL IsEqual(const CDrawObject* pOther) const override;
  void Load(CFile* pFile) override;
  void Save(CFile* pFile) const override;
  BOOL UsesCharSlot() const override;
  int GetLeftMargin() const override;
  int GetRightMargin() const override;
  int GetTopMargin() const override;
  int GetBottomMargin() const override;

  // The character the reading was made from (GBK) and a terminating 0.
  BYTE m_szChar[3] = {0, 0, 0};
};

class CDrawObject_Formula_Pinyin_Frame : public CDrawObject_Formula_OneArea {
  DECLARE_DYNCREATE(CDrawObject_Formula_Pinyin_Frame)
 public:
  CDrawObject_Formula_Pinyin_Frame();
  int GetObjectType() const override;
  // Shows the staff's line page first; anything but OK drops the insertion.
  BOOL InitAfterInsert(const int* pFontSize) override;
  // The staff (when its line style strokes), then the slot.
  void Draw(Gdiplus::Graphics* pGraphics, UINT nFlags) override;
  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override;
  void GetPropertyData(int nPage, void* pPage) override;
  int SetPropertyData(int nPage, void* pPage) override;
  void CopyFrom(const CDrawObject* pSource) override;
  BOOL IsEqual(const CDrawObject* pOther) const override;
  void Load(CFile* pFile) override;
  void Save(CFile* pFile) const override;
  BOOL UsesCharSlot() const override;
  int GetLeftMargin() const override;
  int GetRightMargin() const override;
  int GetTopMargin() const override;
  int GetBottomMargin() const override;

  // The y of the four staff lines in canvas pixels, top to bottom: the top line, the middle
  // line, the baseline and the line below it.
  void GetStaffLines(int* pY) const;

  BYTE m_nFlag = 1;
  tagLineStyle m_StaffStyle;  // dash code 5 (nothing drawn) and red after construction
};
