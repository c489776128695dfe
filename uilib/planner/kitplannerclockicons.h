// Small clock pictures for the times of day, one for every five minutes (24 x 12 = 288),
// composed once from a strip of clock faces (two per hour: the hour hand before and after the
// half hour) and a strip of minute hands (morning and afternoon forms). Planner views show an
// appointment's start and finish with them instead of text.
#pragma once

#include "platform/controls/cmnwrap.h"
#include "platform/core/oledate.h"
#include "platform/gdi/afxgdi.h"

class CKitPlannerClockIcons : public CObject {
  DECLARE_DYNCREATE(CKitPlannerClockIcons)

 public:
  // Pictures of the strips: faces 2h and 2h + 1 for hour h, twelve hands each half of the day.
  static constexpr int kFaceCount = 48;
  static constexpr int kHandCount = 24;
  static constexpr int kPictureCount = 288;

  CKitPlannerClockIcons() = default;
  ~CKitPlannerClockIcons() override = default;

  // The picture of hour * 12 + minute / 5 at the point; nothing for a time outside the day.
  virtual void DrawIcon(CDC* dc, CPoint point, int hour, int minute);
  virtual void DrawIcon(CDC* dc, CPoint point, const COleDateTime& time);
  virtual CSize GetIconSize();
  // Composes the pictures the first time; FALSE when a strip cannot be loaded.
  virtual BOOL Initialize();

  // Number of the picture of a time: hour * 12 + minute / 5.
  static int GetIconIndex(int hour, int minute) { return minute / 5 + hour * 12; }
  // The face a picture starts from: the second face of the hour from minute 25 on.
  static int GetFaceIndex(int hour, int step) { return 2 * hour + (step > 4 ? 1 : 0); }
  int GetImageCount() const { return m_clockImages.GetSafeHandle() ? m_clockImages.GetImageCount() : 0; }
  BOOL IsInitialized() const { return m_initialized; }

 protected:
  CImageList m_clockImages;
  int m_iconWidth = 0;
  int m_iconHeight = 0;
  BOOL m_initialized = FALSE;
};
