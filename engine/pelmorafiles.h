// A file embedded in the document for hyperlinks: its bytes (owned), the extension of the
// linked file's name (without the dot) and the links that point to it (not owned, not stored).
struct tagEmbedHyperLinkMedia {
  tagEmbedHyperLinkMedia() = default;
  ~tagEmbedHyperLinkMedia();
  tagEmbedHyperLinkMedia(const tagEmbedHyperLinkMedia&) = delete;
  tagEmbedHyperLinkMedia& operator=(const tagEmbedHyperLinkMedia&) = delete;

  DWORD nSize = 0;
  BYTE* pData = nullptr;  // new[] block of nSize bytes, or null
  CString strExtension;
  CPtrArray links;        // tagHyperLink*
};
