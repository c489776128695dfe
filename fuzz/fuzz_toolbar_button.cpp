// Feeds arbitrary bytes to the toolbar button's readers: as the drag payload of a button (the
// clipboard format's stream, a class record and the button's fields) and as a stored list of
// buttons read back from the registry (the bars' form). The first byte chooses the state
// version the workspace reports (none, before 6.41, current) and whether the menu hash is
// reading. Damage must give null (no object of a class that is not a button), never a crash,
// a hang or a leak; whatever is read writes back and reads again.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/core/archive.h"
#include "platform/core/collections.h"
#include "platform/core/exceptions.h"
#include "platform/core/file.h"
#include "platform/core/globalmem.h"
#include "platform/core/registry.h"
#include "platform/win/headless.h"
#include "platform/win/oledrag.h"
#include "uilib/commands/kitregistry.h"
#include "uilib/commands/kittoolbarbutton.h"
#include "uilib/commands/kitworkspace.h"

namespace {

constexpr const char* kSection = "Software\\TaverixFuzz\\Buttons\\";

class VersionedWorkspace : public CKitWorkspace {
 public:
  void SetVersion(int nMajor, int nMinor) {
    m_nSavedVersionMajor = nMajor;
    m_nSavedVersionMinor = nMinor;
  }
};

void CheckRoundTrip(CKitToolbarButton& button) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    button.Serialize(ar);
    ar.Close();
  }
  file.SeekToBegin();
  CKitToolbarButton back;
  CArchive ar(&file, CArchive::load);
  back.Serialize(ar);
  if (back.m_nID != button.m_nID || back.m_strText != button.m_strText) abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  HeadlessInit();
  const char* base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
  std::string folder = std::string(base) + "/fuzz_toolbar_button_" + std::to_string(getpid());
  RegSetStoreFolderForTesting(folder.c_str());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  VersionedWorkspace* pWorkspace = nullptr;
  if (data[0] % 3 != 0) {
    pWorkspace = new VersionedWorkspace;
    if (data[0] % 3 == 1) pWorkspace->SetVersion(6, 40);
  }
  ++data;
  --size;

  // The drag payload.
  {
    HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE, size);
    if (h == nullptr) abort();
    if (size > 0) memcpy(::GlobalLock(h), data, size);
    ::GlobalUnlock(h);
    COleDataSource* pSource = new COleDataSource;
    pSource->CacheGlobalData(CKitToolbarButton::GetClipboardFormat(), h);
    COleDataObject dataObject;
    dataObject.Attach(pSource->GetDataObject(), FALSE);
    CKitToolbarButton* pButton = CKitToolbarButton::CreateFromOleData(&dataObject);
    if (pButton != nullptr) {
      if (!pButton->IsKindOf(RUNTIME_CLASS(CKitToolbarButton))) abort();
      CheckRoundTrip(*pButton);
      delete pButton;
    }
    dataObject.Release();
    pSource->InternalRelease();
  }

  // The registry form: a list of buttons with their class records.
  {
    CKitRegistryPtr reg;
    CKitRegistry& registry = reg.Create(FALSE, FALSE);
    if (!registry.CreateKey(kSection) || !registry.WriteBinary("Buttons", data, (UINT)size)) abort();
    CObList list;
    if (registry.ReadObList("Buttons", list, RUNTIME_CLASS(CKitToolbarButton))) {
      for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        CObject* pObject = list.GetNext(pos);
        if (!pObject->IsKindOf(RUNTIME_CLASS(CKitToolbarButton))) abort();
        CheckRoundTrip(*static_cast<CKitToolbarButton*>(pObject));
      }
    }
    while (!list.IsEmpty()) delete list.RemoveHead();
  }
  delete pWorkspace;
  return 0;
}
