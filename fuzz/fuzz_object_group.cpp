// Reads arbitrary bytes as an object-group file (".svo") into a document through the holder
// the insert commands use: header, the group's style tables merged into the document's, the
// object list. Damage must end as a refusal with a message that leaves the holder empty and
// the document's tables as they were, never as a crash, a hang, a leak or a read outside the
// data. A group that loads is unpacked into the document, which is then saved and opened
// again.
//
// Seeds: the object-group tests write real group files to
// <build>/test-output/fuzz_object_group_seeds/; scripts/fuzz copies them into the corpus.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/docfile.h"
#include "engine/tolvex.h"
#include "model/chunk.h"
#include "model/descriptors.h"
#include "objects/geometry/loadgroup.h"
#include "platform/core/file.h"

namespace {

void Check(bool b) {
  if (!b) abort();
}

std::string g_strPath;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* dir = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
  g_strPath = std::string(dir) + "/fuzz_object_group_" + std::to_string(getpid()) + ".svf";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string saved;
  {
    CTolvex engine;
    engine.InitNewDocument();
    const int nFonts = engine.GetStyles().Fonts().GetSize();
    const int nParas = engine.GetStyles().Paras().GetSize();
    const int nItems = engine.GetStyles().Items().GetSize();
    CMemFile stream;
    stream.Attach(const_cast<BYTE*>(reinterpret_cast<const BYTE*>(data)), (UINT)size, 0);
    auto* pHolder = new CDrawObject_Geometry_LoadGroup;
    pHolder->m_pParent = &engine;
    pHolder->SetLayoutMode(LAYOUT_IN_FRONT);
    CString strError;
    if (!pHolder->LoadGroupFromStream(&stream, "fuzz.svo", strError)) {
      // A refusal says why and changes nothing.
      Check(!strError.IsEmpty());
      Check(pHolder->GetMemberCount() == 0);
      Check(engine.GetStyles().Fonts().GetSize() == nFonts);
      Check(engine.GetStyles().Paras().GetSize() == nParas);
      Check(engine.GetStyles().Items().GetSize() == nItems);
      delete pHolder;
      g_bUnknownContent = 0;
      return 0;
    }
    Check(pHolder->GetMemberCount() > 0);
    engine.AddFloatingObject(pHolder);
    engine.AnchorObjectAt(2000, 2000, pHolder);
    CDrawObject* pLast = pHolder->UnpackMembers();
    Check(pLast != nullptr);
    Check(pHolder->GetMemberCount() == 0);
    delete pHolder;
    CMemFile out(64 * 1024);
    WriteDocument(engine, &out);
    saved.assign(reinterpret_cast<const char*>(out.GetData()), (size_t)out.GetLength());
  }
  // The document holding the group is one this program reads again.
  FILE* f = fopen(g_strPath.c_str(), "wb");
  if (f == nullptr) return 0;
  const bool bWritten = saved.empty() || fwrite(saved.data(), 1, saved.size(), f) == saved.size();
  fclose(f);
  if (!bWritten) return 0;
  CTolvex again;
  CString strError;
  Check(OpenDocumentFile(again, g_strPath.c_str(), strError));
  g_bUnknownContent = 0;
  return 0;
}
