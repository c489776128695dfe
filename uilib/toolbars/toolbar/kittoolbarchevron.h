// CKitToolbarChevron: what a toolbar asks of its customize button, the chevron it keeps as its
// last button. The chevron is a menu button, so its class lives in the menu library above the
// toolbar; the toolbar makes it from its class record ("CCustomizeButton") and reaches it
// through this interface. A program linked without the menu library has toolbars without a
// chevron.
#pragma once

#include "platform/core/collections.h"
#include "platform/core/cstring.h"

class CKitToolbarChevron {
 public:
  // The name of the chevron's class record.
  static constexpr const char* kClassName = "CCustomizeButton";

  virtual int GetCustomizeCmdId() const = 0;
  virtual void SetCustomizeCmdId(int iCmd) = 0;
  virtual const CString& GetCustomizeText() const = 0;
  virtual void SetCustomizeText(const CString& str) = 0;
  // The toolbar's buttons that did not fit (not owned), in toolbar order; the toolbar's
  // layout refills the list.
  virtual CObList& GetInvisibleButtons() = 0;
  // The empty flag: the toolbar's layout sets it when the chevron is to take no room.
  virtual void SetCollapsed(BOOL bEmpty) = 0;
  virtual BOOL IsCollapsed() const = 0;
  // What the chevron's look adds around it; the bar repaints that much more of it.
  virtual CSize GetExtraSize() const = 0;

 protected:
  ~CKitToolbarChevron() = default;
};
