// Opens arbitrary bytes as a document file (".svf") in a new engine: header, style tables,
// body with its area ladder and objects, link-target files. Damage must end as a refused
// open with a message, never as a crash, a hang, a leak or a read outside the data. A file
// that opens is saved again; the saved form must open, and saving that must give the same
// bytes.
//
// Seeds: the document tests write real documents to <build>/test-output/fuzz_document_seeds/;
// copy them into the corpus folder (build/fuzz/corpus/fuzz_document/) before a run.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/docfile.h"
#include "engine/tolvex.h"
#include "model/chunk.h"
#include "model/geometry.h"
#include "model/typetable.h"
#include "platform/core/file.h"
#include "tests/support/engine/type_row_claim.h"

class CPelmora;

namespace {

void Check(bool b) {
  if (!b) abort();
}

// Rectangle shapes under rows of the type-id table claimed as the document tests claim theirs
// (the last free row, else a row of their own), so that the seed documents' objects load.
class CFuzzShape : public CGeometryObject {
 public:
  CFuzzShape() : CGeometryObject(4, 2000, 1000) {}
  static LONG s_nId;
  static CObject* Create() { return new CFuzzShape; }
  int GetObjectType() const override { return s_nId; }
};
LONG CFuzzShape::s_nId = 0;

class CFuzzShape2 : public CFuzzShape {
 public:
  static LONG s_nId2;
  static CObject* Create2() { return new CFuzzShape2; }
  int GetObjectType() const override { return s_nId2; }
};
LONG CFuzzShape2::s_nId2 = 0;

// Every row of the table has its class in this program: a row of the table alone would leave
// none to claim, and the harness ended before its first input.
LONG ClaimRow(CObject* (*pfnCreate)()) {
  const LONG nId = enginetest::TakeTypeRow(pfnCreate, RUNTIME_CLASS(CGeometryObject));
  if (nId < 0) abort();
  return nId;
}

std::string g_strPath;

bool WriteInput(const uint8_t* data, size_t size) {
  FILE* f = fopen(g_strPath.c_str(), "wb");
  if (f == nullptr) return false;
  const bool ok = size == 0 || fwrite(data, 1, size, f) == size;
  fclose(f);
  return ok;
}

std::string SaveToMemory(CPelmora& engine) {
  CMemFile stream(64 * 1024);
  WriteDocument(engine, &stream);
  const std::string bytes(reinterpret_cast<const char*>(stream.GetData()), (size_t)stream.GetLength());
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  CFuzzShape::s_nId = ClaimRow(&CFuzzShape::Create);
  CFuzzShape2::s_nId2 = ClaimRow(&CFuzzShape2::Create2);
  const char* dir = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
  g_strPath = std::string(dir) + "/fuzz_document_" + std::to_string(getpid()) + ".svf";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!WriteInput(data, size)) return 0;
  std::string first;
  {
    CTolvex engine;
    CString strError;
    if (!OpenDocumentFile(engine, g_strPath.c_str(), strError)) {
      // A refusal always says why (the file itself could be opened).
      Check(!strError.IsEmpty());
      g_bUnknownContent = 0;
      return 0;
    }
    first = SaveToMemory(engine);
  }
  // What this program writes it reads again, to the same bytes.
  Check(WriteInput(reinterpret_cast<const uint8_t*>(first.data()), first.size()));
  CTolvex again;
  CString strError;
  Check(OpenDocumentFile(again, g_strPath.c_str(), strError));
  Check(SaveToMemory(again) == first);
  g_bUnknownContent = 0;
  return 0;
}
