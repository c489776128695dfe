// JPEG through libjpeg-turbo: greyscale, YCbCr/RGB, CMYK and YCCK (as Adobe writers store
// them, inverted), baseline and progressive. libjpeg's fatal errors longjmp back to the
// decoding function (the library's default would exit the program); warnings are
// silent, except that data ending before the picture is complete makes the file corrupt.
#include <cstdio>  // jpeglib.h needs FILE and size_t first

#include <jpeglib.h>
#include <jerror.h>

#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/gdi/codec_internal.h"

namespace codec {

namespace {

struct JpegErrorManager {
  jpeg_error_mgr pub;
  jmp_buf jump;
  bool truncated;
};

void JpegErrorExit(j_common_ptr c) { longjmp(reinterpret_cast<JpegErrorManager*>(c->err)->jump, 1); }
void JpegOutputMessage(j_common_ptr) {}
void JpegEmitMessage(j_common_ptr c, int level) {
  if (level < 0 && c->err->msg_code == JWRN_JPEG_EOF)
    reinterpret_cast<JpegErrorManager*>(c->err)->truncated = true;
}

// A progressive file can hold any number of scans, each costing a pass over the whole
// picture; a damaged or hostile one would keep the decoder busy for minutes.
void JpegProgress(j_common_ptr c) {
  if (c->is_decompressor && reinterpret_cast<j_decompress_ptr>(c)->input_scan_number > 256)
    longjmp(reinterpret_cast<JpegErrorManager*>(c->err)->jump, 1);
}

// Whether the input, n bytes, can hold the coded data of the picture whose first scan
// jpeg_read_header has just reached. Every 8 x 8 block of every component is coded in some
// scan, at a cost of at least one code of a bit: a sequential Huffman scan codes each block's DC
// difference and its end of block (two codes), a progressive file codes each block's DC in its
// first scans (one code), and arithmetic coding is held to the same bit a block. A picture
// whose data cannot fill it is refused before anything is allocated for it: a header of a few
// bytes announcing a huge picture costs no memory.
bool CodedDataFitsInput(const jpeg_decompress_struct& c, size_t n) {
  // A progressive file that does not start with DC coefficients is damaged.
  if (c.progressive_mode && c.Ss != 0) return false;
  uint64_t blocks = 0;
  for (int i = 0; i < c.num_components; ++i)
    blocks += uint64_t(c.comp_info[i].width_in_blocks) * c.comp_info[i].height_in_blocks;
  const uint64_t bitsPerBlock = c.progressive_mode || c.arith_code ? 1 : 2;
  return blocks * bitsPerBlock <= uint64_t(n) * 8;
}

void InitErrors(JpegErrorManager& err) {
  jpeg_std_error(&err.pub);
  err.pub.error_exit = JpegErrorExit;
  err.pub.output_message = JpegOutputMessage;
  err.pub.emit_message = JpegEmitMessage;
  err.truncated = false;
}

// Reads the header of the picture; a picture beyond the size limits (status TooLarge) or one
// whose coded data the n bytes of input cannot hold ends at the error jump.
void ReadCheckedJpegHeader(jpeg_decompress_struct& c, size_t n, JpegErrorManager& err, volatile ImageStatus& status) {
  if (jpeg_read_header(&c, TRUE) != JPEG_HEADER_OK) longjmp(err.jump, 1);
  if (!SizeAllowed(c.image_width, c.image_height)) {
    status = ImageStatus::TooLarge;
    longjmp(err.jump, 1);
  }
  if (!CodedDataFitsInput(c, n)) longjmp(err.jump, 1);
}

// Moves what the compressor wrote into out and frees its buffer.
ImageStatus TakeJpegOutput(unsigned char* buf, unsigned long size, std::vector<uint8_t>& out) {
  ImageStatus st = ImageStatus::Ok;
  try {
    out.assign(buf, buf + size);
  } catch (...) {
    st = ImageStatus::TooLarge;
  }
  free(buf);
  return st;
}

}  // namespace

ImageStatus DecodeJpeg(const uint8_t* p, size_t n, DecodedImage& out) {
  jpeg_decompress_struct cinfo;
  JpegErrorManager err;
  jpeg_progress_mgr progress;
  memset(&progress, 0, sizeof(progress));
  progress.progress_monitor = JpegProgress;
  InitErrors(err);
  cinfo.err = &err.pub;
  volatile ImageStatus status = ImageStatus::Corrupt;
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&cinfo);
    return status;
  }
  jpeg_create_decompress(&cinfo);
  cinfo.progress = &progress;
  jpeg_mem_src(&cinfo, p, static_cast<unsigned long>(n));
  ReadCheckedJpegHeader(cinfo, n, err, status);
  ImagePixelFormat fmt;
  switch (cinfo.jpeg_color_space) {
    case JCS_GRAYSCALE:
      cinfo.out_color_space = JCS_GRAYSCALE;
      fmt = ImagePixelFormat::Indexed8;
      break;
    case JCS_CMYK:
    case JCS_YCCK:
      cinfo.out_color_space = JCS_CMYK;
      fmt = ImagePixelFormat::Cmyk32;
      break;
    default:
      cinfo.out_color_space = JCS_EXT_BGRA;
      fmt = ImagePixelFormat::Rgb24;
      break;
  }
  jpeg_start_decompress(&cinfo);
  const int w = int(cinfo.output_width), h = int(cinfo.output_height);
  if (!out.Allocate(w, h)) {
    status = ImageStatus::TooLarge;
    longjmp(err.jump, 1);
  }
  const bool inverted = cinfo.saw_Adobe_marker;
  JSAMPARRAY row = (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE,
                                              JDIMENSION(w) * 4, 1);
  while (cinfo.output_scanline < cinfo.output_height && !err.truncated) {
    int y = int(cinfo.output_scanline);
    uint8_t* d = out.Row(y);
    if (cinfo.out_color_space == JCS_EXT_BGRA) {
      JSAMPROW r = d;
      jpeg_read_scanlines(&cinfo, &r, 1);
      continue;
    }
    jpeg_read_scanlines(&cinfo, row, 1);
    const uint8_t* s = row[0];
    for (int x = 0; x < w; ++x, d += 4) {
      if (cinfo.out_color_space == JCS_GRAYSCALE) {
        d[0] = d[1] = d[2] = s[x];
      } else {
        // Adobe writers store CMYK inverted (255 = no ink); others store plain ink values.
        int c = s[4 * x], m = s[4 * x + 1], yy = s[4 * x + 2], k = s[4 * x + 3];
        if (!inverted) {
          c = 255 - c;
          m = 255 - m;
          yy = 255 - yy;
          k = 255 - k;
        }
        d[2] = uint8_t((c * k + 127) / 255);
        d[1] = uint8_t((m * k + 127) / 255);
        d[0] = uint8_t((yy * k + 127) / 255);
      }
      d[3] = 0xFF;
    }
  }
  if (err.truncated) longjmp(err.jump, 1);
  if (cinfo.density_unit == 1 && cinfo.X_density && cinfo.Y_density) {
    out.dpiX = cinfo.X_density;
    out.dpiY = cinfo.Y_density;
  } else if (cinfo.density_unit == 2 && cinfo.X_density && cinfo.Y_density) {
    out.dpiX = cinfo.X_density * 2.54;
    out.dpiY = cinfo.Y_density * 2.54;
  }
  out.pixelFormat = fmt;
  jpeg_destroy_decompress(&cinfo);
  return ImageStatus::Ok;
}

ImageStatus EncodeJpeg(const DecodedImage& img, int quality, std::vector<uint8_t>& out) {
  jpeg_compress_struct cinfo;
  JpegErrorManager err;
  InitErrors(err);
  cinfo.err = &err.pub;
  struct {
    unsigned char* buf;
    unsigned long size;
  } mem = {nullptr, 0};
  if (setjmp(err.jump)) {
    jpeg_destroy_compress(&cinfo);
    free(mem.buf);
    return ImageStatus::FileError;
  }
  jpeg_create_compress(&cinfo);
  jpeg_mem_dest(&cinfo, &mem.buf, &mem.size);
  cinfo.image_width = JDIMENSION(img.width);
  cinfo.image_height = JDIMENSION(img.height);
  cinfo.input_components = 4;
  cinfo.in_color_space = JCS_EXT_BGRA;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  cinfo.write_JFIF_header = TRUE;
  cinfo.density_unit = 1;
  double dx = img.dpiX > 0 && img.dpiX < 65535 ? img.dpiX : 96;
  double dy = img.dpiY > 0 && img.dpiY < 65535 ? img.dpiY : 96;
  cinfo.X_density = UINT16(dx + 0.5);
  cinfo.Y_density = UINT16(dy + 0.5);
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW r = const_cast<JSAMPROW>(img.Row(int(cinfo.next_scanline)));
    jpeg_write_scanlines(&cinfo, &r, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  return TakeJpegOutput(mem.buf, mem.size, out);
}

}  // namespace codec

namespace {

// The block of a turned component at (x, y) comes from this block of the source component,
// whose size is nWidth x nHeight blocks.
void JpegSourceBlockOf(int quarterTurns, JDIMENSION x, JDIMENSION y, JDIMENSION nWidth, JDIMENSION nHeight,
                       JDIMENSION& sx, JDIMENSION& sy) {
  switch (quarterTurns) {
    case 1:  // a quarter clockwise: the source's left column becomes the top row
      sx = y;
      sy = nHeight - 1 - x;
      break;
    case 2:
      sx = nWidth - 1 - x;
      sy = nHeight - 1 - y;
      break;
    default:  // three quarters clockwise: the source's right column becomes the top row
      sx = nWidth - 1 - y;
      sy = x;
      break;
  }
}

// The coefficients of a turned 8 x 8 block (natural order, row = vertical frequency). A
// quarter turn transposes the block and mirrors it; mirroring a cosine series negates its odd
// frequencies in that direction.
void TurnJpegBlock(int quarterTurns, const JCOEF* s, JCOEF* d) {
  for (int r = 0; r < DCTSIZE; ++r) {
    for (int c = 0; c < DCTSIZE; ++c) {
      JCOEF v;
      bool negate;
      if (quarterTurns == 2) {
        v = s[r * DCTSIZE + c];
        negate = ((r + c) & 1) != 0;
      } else {
        v = s[c * DCTSIZE + r];
        negate = ((quarterTurns == 1 ? c : r) & 1) != 0;
      }
      d[r * DCTSIZE + c] = negate ? JCOEF(-v) : v;
    }
  }
}

}  // namespace

ImageStatus TurnJpegLosslessly(const void* data, size_t size, int quarterTurns, std::vector<uint8_t>& out) {
  using namespace codec;
  if (data == nullptr || size == 0 || quarterTurns < 1 || quarterTurns > 3) return ImageStatus::InvalidParameter;
  jpeg_decompress_struct src;
  jpeg_compress_struct dst;
  JpegErrorManager err;
  jpeg_progress_mgr progress;
  memset(&progress, 0, sizeof(progress));
  progress.progress_monitor = JpegProgress;
  InitErrors(err);
  src.err = &err.pub;
  dst.err = &err.pub;
  struct {
    unsigned char* buf;
    unsigned long size;
    bool dstMade;
  } mem = {nullptr, 0, false};
  volatile ImageStatus status = ImageStatus::Corrupt;
  if (setjmp(err.jump)) {
    if (mem.dstMade) jpeg_destroy_compress(&dst);
    jpeg_destroy_decompress(&src);
    free(mem.buf);
    return status;
  }
  jpeg_create_decompress(&src);
  src.progress = &progress;
  jpeg_mem_src(&src, static_cast<const unsigned char*>(data), static_cast<unsigned long>(size));
  ReadCheckedJpegHeader(src, size, err, status);
  // Blocks at the right and bottom edges hold samples beyond the picture; they may only stay
  // at the right and bottom. CMYK without the Adobe marker would come back inverted, as the
  // writer adds that marker.
  const JDIMENSION nUnitWidth = JDIMENSION(src.max_h_samp_factor) * DCTSIZE;
  const JDIMENSION nUnitHeight = JDIMENSION(src.max_v_samp_factor) * DCTSIZE;
  const bool bCmyk = src.jpeg_color_space == JCS_CMYK || src.jpeg_color_space == JCS_YCCK;
  if (src.image_width % nUnitWidth != 0 || src.image_height % nUnitHeight != 0 || (bCmyk && !src.saw_Adobe_marker)) {
    status = ImageStatus::NotSupported;
    longjmp(err.jump, 1);
  }
  jvirt_barray_ptr* srcArrays = jpeg_read_coefficients(&src);
  if (srcArrays == nullptr || err.truncated) longjmp(err.jump, 1);

  jpeg_create_compress(&dst);
  mem.dstMade = true;
  jpeg_copy_critical_parameters(&src, &dst);
  const bool bQuarter = (quarterTurns & 1) != 0;
  if (bQuarter) {
    std::swap(dst.image_width, dst.image_height);
    std::swap(dst.X_density, dst.Y_density);
    for (int i = 0; i < dst.num_components; ++i)
      std::swap(dst.comp_info[i].h_samp_factor, dst.comp_info[i].v_samp_factor);
    // The coefficients are transposed, and with them their quantisation steps.
    for (JQUANT_TBL* pTable : dst.quant_tbl_ptrs) {
      if (pTable == nullptr) continue;
      for (int r = 0; r < DCTSIZE; ++r)
        for (int c = r + 1; c < DCTSIZE; ++c)
          std::swap(pTable->quantval[r * DCTSIZE + c], pTable->quantval[c * DCTSIZE + r]);
    }
  }
  dst.optimize_coding = TRUE;
  jvirt_barray_ptr* dstArrays = static_cast<jvirt_barray_ptr*>((*dst.mem->alloc_small)(
      reinterpret_cast<j_common_ptr>(&dst), JPOOL_IMAGE, sizeof(jvirt_barray_ptr) * size_t(dst.num_components)));
  for (int i = 0; i < dst.num_components; ++i) {
    const jpeg_component_info& from = src.comp_info[i];
    const JDIMENSION nWidth = bQuarter ? from.height_in_blocks : from.width_in_blocks;
    const JDIMENSION nHeight = bQuarter ? from.width_in_blocks : from.height_in_blocks;
    dstArrays[i] = (*dst.mem->request_virt_barray)(reinterpret_cast<j_common_ptr>(&dst), JPOOL_IMAGE, TRUE, nWidth,
                                                   nHeight, JDIMENSION(dst.comp_info[i].v_samp_factor));
  }
  jpeg_mem_dest(&dst, &mem.buf, &mem.size);
  jpeg_write_coefficients(&dst, dstArrays);
  for (int i = 0; i < dst.num_components; ++i) {
    const jpeg_component_info& from = src.comp_info[i];
    const JDIMENSION nWidth = bQuarter ? from.height_in_blocks : from.width_in_blocks;
    const JDIMENSION nHeight = bQuarter ? from.width_in_blocks : from.height_in_blocks;
    for (JDIMENSION y = 0; y < nHeight; ++y) {
      JBLOCKROW row = (*dst.mem->access_virt_barray)(reinterpret_cast<j_common_ptr>(&dst), dstArrays[i], y, 1, TRUE)[0];
      for (JDIMENSION x = 0; x < nWidth; ++x) {
        JDIMENSION sx, sy;
        JpegSourceBlockOf(quarterTurns, x, y, from.width_in_blocks, from.height_in_blocks, sx, sy);
        JBLOCKROW fromRow =
            (*src.mem->access_virt_barray)(reinterpret_cast<j_common_ptr>(&src), srcArrays[i], sy, 1, FALSE)[0];
        TurnJpegBlock(quarterTurns, fromRow[sx], row[x]);
      }
    }
  }
  jpeg_finish_compress(&dst);
  jpeg_destroy_compress(&dst);
  mem.dstMade = false;
  jpeg_destroy_decompress(&src);
  return TakeJpegOutput(mem.buf, mem.size, out);
}
