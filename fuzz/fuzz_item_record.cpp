// Feeds arbitrary bytes to the numbering record reader (a record of the style tables' item,
// heading-level and contents-level lists). Damage must surface as the damaged-file error,
// never as a crash, a hang or a read outside the data. A record that reads is written, read
// again and equal to itself, and written again to the same bytes.
//
// Seeds: the numbering record tests write records to <build>/test-output/fuzz_item_record_seeds/;
// copy them into the corpus folder (build/fuzz/corpus/fuzz_item_record/) before a run.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/itemdescr.h"
#include "model/chunk.h"
#include "platform/core/exceptions.h"
#include "platform/core/file.h"

namespace {

void Check(bool b) {
  if (b) return;
  std::fprintf(stderr, "fuzz_item_record.cpp: check failed\n");
  abort();
}

std::vector<BYTE> WriteBytes(const CItemDescr& item) {
  CMemFile f;
  item.Write(&f);
  std::vector<BYTE> v((size_t)f.GetLength());
  f.SeekToBegin();
  if (!v.empty()) f.Read(v.data(), (UINT)v.size());
  return v;
}

bool Read(CItemDescr& item, const BYTE* data, size_t size) {
  CMemFile f(const_cast<BYTE*>(data), (UINT)size);
  try {
    item.Read(&f);
  } catch (CFileException* e) {
    Check(e->m_cause == FILE_ERROR_DAMAGED);
    e->Delete();
    return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CItemDescr item;
  if (!Read(item, data, size)) return 0;
  const std::vector<BYTE> first = WriteBytes(item);
  CItemDescr again;
  Check(Read(again, first.data(), first.size()));
  Check(again.IsEqual(item) && item.MatchesAny(again));
  Check(WriteBytes(again) == first);
  return 0;
}
