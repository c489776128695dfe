// Reads arbitrary bytes as an object package ("physics.dat" and "chemistry.dat" in the program's
// folder) through the entry look-up and the set-up of preset pictures and apparatus sets: the
// look-up must find only entries that lie inside the file, the readers must never allocate
// more than the file holds or read outside it, and a preset either loads or refuses, never
// crashes or leaks. A set that loads is unpacked into a document, which is then written.
//
// The names looked up are those of real presets and the first two of the input's own
// directory, so that mutated names and entries are reached too.
//
// Seeds: the package tests write packages to <build>/test-output/fuzz_package_seeds/; scripts/fuzz
// copies them into the corpus.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/docfile.h"
#include "engine/tolvex.h"
#include "model/chunk.h"
#include "model/drawcontext.h"
#include "model/typetable.h"
#include "objects/geometry/objectpackage.h"
#include "objects/geometry/packageloadgroup.h"
#include "objects/geometry/packagepicture.h"
#include "platform/core/file.h"

namespace {

void Check(bool b) {
  if (!b) abort();
}

std::string g_strDir;
std::string g_strEntry;  // the name the harness's own presets take

class CFuzzPackagePicture : public CDrawObject_Geometry_Physics_Package_Picture {
 public:
  LPCSTR GetPackageEntryName() const override { return g_strEntry.c_str(); }
  double GetPackageScale() const override { return 0.3; }
};

class CFuzzPackageSet : public CDrawObject_Geometry_Chemistry_Package_LoadGroup {
 public:
  LPCSTR GetPackageEntryName() const override { return g_strEntry.c_str(); }
};

bool WritePackage(const std::string& name, const uint8_t* data, size_t size) {
  FILE* f = fopen((g_strDir + name).c_str(), "wb");
  if (f == nullptr) return false;
  const bool bWritten = size == 0 || fwrite(data, 1, size, f) == size;
  fclose(f);
  return bWritten;
}

// A preset set up in a document as the insert commands set it up; a set that loads is placed.
void SetUp(CDrawObject* pObject) {
  CTolvex engine;
  engine.InitNewDocument();
  pObject->m_pParent = &engine;
  pObject->SetLayoutMode(LAYOUT_IN_FRONT);
  if (!pObject->InitAfterInsert(nullptr)) {
    delete pObject;
    return;
  }
  if (auto* pSet = dynamic_cast<CDrawObject_Geometry_LoadGroup*>(pObject)) {
    Check(pSet->GetMemberCount() > 0);
    engine.AddFloatingObject(pSet);
    engine.AnchorObjectAt(1000, 1000, pSet);
    Check(pSet->UnpackMembers() != nullptr);
    delete pSet;
    CMemFile out(64 * 1024);
    WriteDocument(engine, &out);
  } else {
    auto* pPicture = static_cast<CDrawObject_Geometry_Picture*>(pObject);
    Check(pPicture->GetData() != nullptr);
    delete pPicture;
  }
  g_bUnknownContent = 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* dir = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
  g_strDir = std::string(dir) + "/fuzz_package_" + std::to_string(getpid()) + "/";
  std::string mk = "mkdir -p '" + g_strDir + "'";
  if (system(mk.c_str()) != 0) abort();
  SetProgramDirectory(g_strDir.c_str());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!WritePackage("physics.dat", data, size) || !WritePackage("chemistry.dat", data, size)) return 0;

  // The names of the first two directory records, when they end inside their 42 bytes.
  std::vector<std::string> names;
  for (size_t i = 0; i < 2; ++i) {
    const size_t at = OBJECT_PACKAGE_HEADER_SIZE + OBJECT_PACKAGE_RECORD_SIZE * i;
    if (at + OBJECT_PACKAGE_NAME_SIZE > size) break;
    const void* nul = memchr(data + at, 0, OBJECT_PACKAGE_NAME_SIZE);
    if (nul != nullptr) names.emplace_back(reinterpret_cast<const char*>(data + at));
  }

  // The look-up: an entry found lies inside the file and reads whole.
  for (const std::string& name : names) {
    CFile file;
    const DWORD n = OpenPackageEntry(file, (g_strDir + "physics.dat").c_str(), name.c_str());
    if (n > 0) {
      const ULONGLONG at = file.GetPosition();
      Check(at >= OBJECT_PACKAGE_HEADER_SIZE && at + n <= size);
      std::vector<BYTE> bytes(n);
      Check(file.Read(bytes.data(), n) == n);
      Check(memcmp(bytes.data(), data + at, n) == 0);
    }
    file.Abort();
  }

  // Real presets, and the harness's own under the input's names.
  for (LONG nType : {3700L, 3702L, 5001L}) {
    CDrawObject* p = CreateObjectByTypeId(nType);
    Check(p != nullptr);
    SetUp(p);
  }
  for (const std::string& name : names) {
    g_strEntry = name;
    SetUp(new CFuzzPackagePicture);
    SetUp(new CFuzzPackageSet);
  }
  return 0;
}
