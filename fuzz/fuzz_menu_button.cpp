// Feeds arbitrary bytes to the toolbar menu button's archive reader, the form in which toolbar
// states, the menu hash and dragged buttons keep a menu: the toolbar button's fields, the
// tear-off id, the palette fields (present or not by the workspace's data version, which the
// first byte chooses: none read yet, 6.51, 7.0 or 7.1) and the list of class-tagged sub-items,
// which may nest. With bit 2 of the first byte set the reader is the colour menu button's, whose
// palette (a colour count and the colours), counts, labels and flags follow; a count larger
// than the bytes left must fail the read without allocating that many colours. Damage must
// raise an archive or file exception, never crash, hang or leak; whatever is read is a button
// tree that writes back and reads again the same.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/core/archive.h"
#include "platform/core/exceptions.h"
#include "platform/core/file.h"
#include "platform/core/registry.h"
#include "platform/win/headless.h"
#include "uilib/commands/kitworkspace.h"
#include "uilib/toolbars/menu/kitcolormenubutton.h"
#include "uilib/toolbars/menu/kittoolbarmenubutton.h"

namespace {

class VersionedWorkspace : public CKitWorkspace {
 public:
  void SetVersion(int nMajor, int nMinor) {
    m_nSavedVersionMajor = nMajor;
    m_nSavedVersionMinor = nMinor;
  }
};

void CheckRoundTrip(CKitToolbarMenuButton& button) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    button.Serialize(ar);
    ar.Close();
  }
  file.SeekToBegin();
  CKitToolbarMenuButton* pBack = static_cast<CKitToolbarMenuButton*>(button.GetRuntimeClass()->CreateObject());
  CArchive ar(&file, CArchive::load);
  pBack->Serialize(ar);
  if (!pBack->CompareWith(button)) abort();
  auto* pColor = dynamic_cast<CKitColorMenuButton*>(&button);
  auto* pColorBack = dynamic_cast<CKitColorMenuButton*>(pBack);
  if (pColor != nullptr && (pColorBack == nullptr || pColorBack->GetColors().GetSize() != pColor->GetColors().GetSize()))
    abort();
  delete pBack;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  HeadlessInit();
  const char* base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
  std::string folder = std::string(base) + "/fuzz_menu_button_" + std::to_string(getpid());
  RegSetStoreFolderForTesting(folder.c_str());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  VersionedWorkspace* pWorkspace = nullptr;
  const bool bColor = (data[0] & 4) != 0;
  switch (data[0] % 4) {
    case 1: (pWorkspace = new VersionedWorkspace)->SetVersion(6, 51); break;
    case 2: (pWorkspace = new VersionedWorkspace)->SetVersion(7, 0); break;
    case 3: (pWorkspace = new VersionedWorkspace)->SetVersion(7, 1); break;
    default: break;
  }
  ++data;
  --size;
  CMemFile file(const_cast<BYTE*>(data), (UINT)size);
  CKitToolbarMenuButton* pButton = bColor ? new CKitColorMenuButton : new CKitToolbarMenuButton;
  BOOL bRead = FALSE;
  try {
    CArchive ar(&file, CArchive::load);
    pButton->Serialize(ar);
    bRead = TRUE;
  } catch (CException* e) {
    e->Delete();
  }
  // A button read from older data is written in the current form: the round trip runs without
  // the old data version (data of version 0x70000 is read without the palette fields that the
  // current form writes).
  delete pWorkspace;
  if (bRead) CheckRoundTrip(*pButton);
  delete pButton;
  return 0;
}
