// Feeds arbitrary bytes to the chunk stream reader and to the drawing-object body loader.
// An input whose first byte has its top bit set is an object body (from the second byte
// on): loaded into an object, saved, loaded again and saved again, the two saved forms must
// be equal. Any other input is read as a chunk list the way loaders read one: each chunk's tag picks what its "loader" does with the payload (a
// nested list, typed fields, short strings, an unchecked over-read, nothing). Damage must
// surface as the damaged-file error, never as a crash, a hang or a read outside the data.
//
// Every list that reads cleanly is written back with the chunk writer and read again; the
// second reading must give the same chunks, so writer and reader agree on every layout.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "model/chunk.h"
#include "model/drawobject.h"
#include "model/shortstring.h"
#include "platform/core/exceptions.h"
#include "platform/core/file.h"

namespace {

// One chunk as read: its tag, and either its payload bytes or a nested list.
struct Node {
  WORD tag = 0;
  bool nested = false;
  std::vector<BYTE> payload;
  std::vector<Node> children;
  bool operator==(const Node&) const = default;
};

const int kMaxDepth = 32;

void Check(bool b) {
  if (!b) abort();
}

std::vector<Node> ReadList(CFile* f, int depth);

void ReadPayload(CFile* f, Node& node, DWORD length, int depth) {
  const ULONGLONG start = f->GetPosition();
  switch (node.tag % 6) {
    case 0:  // a nested list (at a bounded depth)
      if (depth < kMaxDepth) {
        node.nested = true;
        node.children = ReadList(f, depth + 1);
        Check(f->GetPosition() <= start + length);
        return;
      }
      break;
    case 1:  // typed fields while they last
      while (CChunkReader::GetRemaining(f) >= 8) {
        CChunkReader::ReadI16(f);
        CChunkReader::ReadU8(f);
        CChunkReader::ReadU8(f);
        CChunkReader::ReadF32(f);
      }
      break;
    case 2: {  // short strings until one runs past the payload
      CString s;
      for (int i = 0; i < 4 && CChunkReader::GetRemaining(f) > 0; ++i) {
        ReadShortString(s, f);
        Check(s.GetLength() <= SHORT_STRING_MAX);
      }
      break;
    }
    case 3: {  // an unchecked read that may run past the payload; NextChunk brings it back
      BYTE buf[64];
      f->Read(buf, sizeof buf);
      break;
    }
    case 4:  // a fixed record: a checked read of more than may be there
      CChunkReader::ReadF64(f);
      CChunkReader::ReadI32(f);
      break;
    default:  // a tag nobody knows
      g_bUnknownContent = 1;
      break;
  }
  // Keep the payload for the round trip.
  Check(CChunkReader::GetRemaining(f) <= length);
  f->Seek((LONGLONG)start, CFile::begin);
  node.payload.resize(length);
  if (length) CChunkReader::ReadBytes(f, node.payload.data(), length);
}

std::vector<Node> ReadList(CFile* f, int depth) {
  std::vector<Node> list;
  CChunkReader reader;
  reader.Reset();
  WORD tag;
  DWORD length;
  while (reader.NextChunk(f, tag, length)) {
    Check(tag != 0);
    Check(f->GetPosition() + length <= f->GetLength());
    Node node;
    node.tag = tag;
    ReadPayload(f, node, length, depth);
    list.push_back(std::move(node));
  }
  return list;
}

void WriteList(CFile* f, const std::vector<Node>& list) {
  for (const Node& node : list) {
    CChunkWriter w;
    if (node.nested) {
      w.BeginChunk(f, node.tag, 0);
      WriteList(f, node.children);
    } else if (!node.payload.empty()) {
      w.BeginChunk(f, node.tag, (DWORD)node.payload.size());
      CChunkWriter::WriteBytes(f, node.payload.data(), (UINT)node.payload.size());
    } else {
      w.BeginChunk(f, node.tag, 0);
    }
    w.EndChunk();
  }
  CChunkWriter::WriteEndTag(f);
}

// Nested lists are kept as their children only: the bytes a nested payload held after its
// own end tag are not written back, so compare structure, not those bytes.
bool ReadBack(CMemFile& file, std::vector<Node>& out) {
  try {
    out = ReadList(&file, 0);
    return true;
  } catch (CException* e) {
    CFileException* fe = dynamic_cast<CFileException*>(e);
    Check(fe != nullptr && fe->m_cause == FILE_ERROR_DAMAGED);
    e->Delete();
    return false;
  }
}

// The root class with nothing of its own: the body and property chunks of the base.
class CFuzzObject : public CDrawObject {
 public:
  CFuzzObject() : CDrawObject(1000, 1000) {}
  int GetObjectType() const override { return 1; }
};

bool LoadBody(CDrawObject& obj, CMemFile& file) {
  try {
    obj.Load(&file);
    return true;
  } catch (CException* e) {
    CFileException* fe = dynamic_cast<CFileException*>(e);
    Check(fe != nullptr && fe->m_cause == FILE_ERROR_DAMAGED);
    e->Delete();
    return false;
  }
}

std::vector<BYTE> Contents(CMemFile& file) {
  std::vector<BYTE> v((size_t)file.GetLength());
  file.SeekToBegin();
  if (!v.empty()) file.Read(v.data(), (UINT)v.size());
  return v;
}

void FuzzObjectBody(const uint8_t* data, size_t size) {
  CMemFile file;
  if (size) file.Write(data, (UINT)size);
  file.SeekToBegin();
  CFuzzObject first;
  if (!LoadBody(first, file)) return;
  Check(CChunkReader::GetRemaining(&file) == file.GetLength() - file.GetPosition());

  CMemFile saved1, saved2;
  first.Save(&saved1);
  saved1.SeekToBegin();
  CFuzzObject second;
  Check(LoadBody(second, saved1));
  Check(saved1.GetPosition() == saved1.GetLength());
  second.Save(&saved2);
  Check(Contents(saved1) == Contents(saved2));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  if (size && (data[0] & 0x80)) {
    FuzzObjectBody(data + 1, size - 1);
    return 0;
  }
  CMemFile file;
  if (size) file.Write(data, (UINT)size);
  // The first byte (when there is one) picks a start position, as nested lists start in the
  // middle of a stream.
  file.Seek(size ? (LONGLONG)(data[0] % 4 < size ? data[0] % 4 : 0) : 0, CFile::begin);

  std::vector<Node> first;
  if (!ReadBack(file, first)) return 0;
  Check(CChunkReader::GetRemaining(&file) == file.GetLength() - file.GetPosition());

  CMemFile copy;
  WriteList(&copy, first);
  copy.SeekToBegin();
  std::vector<Node> second;
  Check(ReadBack(copy, second));
  Check(copy.GetPosition() == copy.GetLength());
  Check(second == first);
  return 0;
}
