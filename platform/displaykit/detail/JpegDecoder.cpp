// JPEG from memory through libjpeg. The error manager returns control by longjmp to the setjmp
// of the stage that called the library; each stage holds only plain locals, so no destructor is
// skipped. The source hands libjpeg an end-of-image marker whenever the data runs out, so a
// truncated scan reaches its end; a scan that was cut short or damaged is refused, as libjpeg
// warns about it.
#include <csetjmp>
#include <cstdio>
#include <new>
#include <vector>

#include "displaykit/DisplayKit.h"

// jpeglib.h defines TRUE and FALSE as macros: include it after every wince header.
#include <jpeglib.h>

namespace displaykit {

namespace {

constexpr int kRgbComponents = 3;
// Enough for any real progressive image; stops inputs that repeat scans without end.
constexpr int kMaxScans = 1000;
constexpr long kMaxDecoderMemory = 256L << 20;
const JOCTET kEndOfImage[2] = {0xFF, JPEG_EOI};

struct ErrorManager {
  jpeg_error_mgr library;
  std::jmp_buf jump;
  // libjpeg carries on past damaged data with a warning, filling in what it could not decode;
  // such a picture is refused like one that does not decode at all.
  bool damaged = false;
};

[[noreturn]] void OnJpegError(j_common_ptr info) {
  std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}
void OnJpegMessage(j_common_ptr) {}
void OnJpegEmit(j_common_ptr info, int level) {
  if (level < 0) reinterpret_cast<ErrorManager*>(info->err)->damaged = true;
}

void OnProgress(j_common_ptr info) {
  if (info->is_decompressor &&
      reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > kMaxScans) {
    OnJpegError(info);
  }
}

// ---- The memory source ----

void InitSource(j_decompress_ptr) {}
void TermSource(j_decompress_ptr) {}

boolean SupplyEndOfImage(j_decompress_ptr info) {
  info->src->next_input_byte = kEndOfImage;
  info->src->bytes_in_buffer = sizeof(kEndOfImage);
  return 1;
}

void SkipInput(j_decompress_ptr info, long count) {
  if (count <= 0) {
    return;
  }
  jpeg_source_mgr* source = info->src;
  if (static_cast<size_t>(count) > source->bytes_in_buffer) {
    SupplyEndOfImage(info);
    return;
  }
  source->next_input_byte += count;
  source->bytes_in_buffer -= static_cast<size_t>(count);
}

// Owns the decompressor; the stages below fill it in.
struct Decoder {
  jpeg_decompress_struct info{};
  ErrorManager errors{};
  jpeg_source_mgr source{};
  jpeg_progress_mgr progress{};
  bool created = false;

  Decoder() = default;
  Decoder(const Decoder&) = delete;
  Decoder& operator=(const Decoder&) = delete;
  ~Decoder() {
    if (created) {
      jpeg_destroy_decompress(&info);
    }
  }
};

bool CreateDecoder(Decoder* decoder, const uint8_t* data, size_t size) {
  decoder->info.err = jpeg_std_error(&decoder->errors.library);
  decoder->errors.library.error_exit = OnJpegError;
  decoder->errors.library.output_message = OnJpegMessage;
  decoder->errors.library.emit_message = OnJpegEmit;
  if (setjmp(decoder->errors.jump) != 0) {
    return false;
  }
  jpeg_create_decompress(&decoder->info);
  decoder->created = true;
  decoder->info.mem->max_memory_to_use = kMaxDecoderMemory;
  decoder->source.next_input_byte = data;
  decoder->source.bytes_in_buffer = size;
  decoder->source.init_source = InitSource;
  decoder->source.fill_input_buffer = SupplyEndOfImage;
  decoder->source.skip_input_data = SkipInput;
  decoder->source.resync_to_restart = jpeg_resync_to_restart;
  decoder->source.term_source = TermSource;
  decoder->info.src = &decoder->source;
  decoder->progress.progress_monitor = OnProgress;
  decoder->info.progress = &decoder->progress;
  return true;
}

bool StartDecoding(Decoder* decoder) {
  if (setjmp(decoder->errors.jump) != 0) {
    return false;
  }
  jpeg_read_header(&decoder->info, 1);
  if (decoder->info.image_width > static_cast<JDIMENSION>(kMaxSurfaceSide) ||
      decoder->info.image_height > static_cast<JDIMENSION>(kMaxSurfaceSide)) {
    return false;
  }
  decoder->info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&decoder->info);
  return decoder->info.output_components == kRgbComponents;
}

bool ReadScanlines(Decoder* decoder, JSAMPLE* row, Surface* surface) {
  if (setjmp(decoder->errors.jump) != 0) {
    return false;
  }
  while (decoder->info.output_scanline < decoder->info.output_height) {
    const auto y = static_cast<int32_t>(decoder->info.output_scanline);
    JSAMPROW rows[1] = {row};
    if (jpeg_read_scanlines(&decoder->info, rows, 1) != 1) {
      return false;
    }
    uint16_t* out = surface->Row(y);
    for (int32_t x = 0; x < surface->width; ++x) {
      out[x] = RGB565(row[3 * x], row[3 * x + 1], row[3 * x + 2]);
    }
  }
  return true;
}

}  // namespace

KeyedSurfacePtr DecodeJpeg(const uint8_t* data, size_t size) {
  if (data == nullptr || size == 0) {
    return nullptr;
  }
  auto decoder = std::unique_ptr<Decoder>(new (std::nothrow) Decoder);
  if (!decoder || !CreateDecoder(decoder.get(), data, size) || !StartDecoding(decoder.get())) {
    return nullptr;
  }
  auto surface = Surface::Create(static_cast<int32_t>(decoder->info.output_width),
                                 static_cast<int32_t>(decoder->info.output_height));
  if (!surface) {
    return nullptr;
  }
  std::vector<JSAMPLE> row;
  try {
    row.resize(static_cast<size_t>(surface->width) * kRgbComponents);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  if (!ReadScanlines(decoder.get(), row.data(), surface.get()) || decoder->errors.damaged) {
    return nullptr;
  }
  return MakeKeyedSurface(std::move(surface), kNoColourKey);
}

}  // namespace displaykit
