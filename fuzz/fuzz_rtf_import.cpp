// Imports arbitrary bytes as an RTF text into a new document. Damage must end as a refused
// import or a warning, never as a crash, a hang, an unbounded allocation or a read outside
// the text. Whatever an accepted import brings in keeps the model's rules.
//
// Seeds: the RTF files of tests/data/rtf/ and those the engine tests keep (an export of a
// document with a table and pictures, the files another program wrote) under
// <test build>/test-output/fuzz_rtf_import_seeds/; copy them into build/fuzz/corpus/fuzz_rtf_import/.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/rtf/rtfimport.h"
#include "fuzz/fuzz_flags.h"
#include "engine/tolvex.h"
#include "model/areainvariants.h"
#include "platform/core/msgbox.h"

namespace {

void Check(bool b) {
  if (!b) abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzzflags::AddDefaultFlag(argc, argv, "entropic", "0");
  // The import's messages answer without showing anything.
  AfxSetMessageBoxHook([](HWND, LPCSTR, LPCSTR, UINT) { return IDOK; });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The import reads a NUL-terminated text, as the open command hands it.
  const std::string text(reinterpret_cast<const char*>(data), size);
  CTolvex engine;
  engine.InitNewDocument();
  engine.ClearText();
  // A refused text leaves the cleared engine to be discarded, as the open command does.
  if (ImportRtf(engine, text.c_str())) Check(CheckAreaInvariants(engine, nullptr));
  return 0;
}
