#include "engine/render/image_decoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <mutex>
#include <optional>

#include <fmt/format.h>

#include "engine/core/files.h"

namespace engine {
namespace {

enum class ImageFormat { Png, Jpeg };

struct Dimensions {
  int width = 0;
  int height = 0;
};

// Downloaded pictures are small; anything near this is not a creative.
constexpr size_t kMaxImageFileBytes = 16u << 20;

constexpr uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr uint8_t kJpegSignature[] = {0xFF, 0xD8, 0xFF};

bool StartsWith(std::span<const uint8_t> bytes, std::span<const uint8_t> prefix) {
  return bytes.size() >= prefix.size() && std::memcmp(bytes.data(), prefix.data(), prefix.size()) == 0;
}

std::optional<ImageFormat> FormatOf(std::span<const uint8_t> bytes) {
  if (StartsWith(bytes, kPngSignature)) return ImageFormat::Png;
  if (StartsWith(bytes, kJpegSignature)) return ImageFormat::Jpeg;
  return std::nullopt;
}

uint32_t BigEndian32(const uint8_t* at) {
  return (uint32_t{at[0]} << 24) | (uint32_t{at[1]} << 16) | (uint32_t{at[2]} << 8) | uint32_t{at[3]};
}
uint16_t BigEndian16(const uint8_t* at) { return static_cast<uint16_t>((at[0] << 8) | at[1]); }

// The first chunk of a PNG is IHDR: width and height right after the chunk's length and type.
std::optional<Dimensions> PngDimensions(std::span<const uint8_t> bytes) {
  constexpr size_t kIhdrEnd = 8 + 4 + 4 + 8;
  if (bytes.size() < kIhdrEnd || BigEndian32(bytes.data() + 8) != 13 ||
      std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) {
    return std::nullopt;
  }
  uint32_t width = BigEndian32(bytes.data() + 16);
  uint32_t height = BigEndian32(bytes.data() + 20);
  if (width > 0x7FFFFFFF || height > 0x7FFFFFFF) return std::nullopt;
  return Dimensions{static_cast<int>(width), static_cast<int>(height)};
}

// SDL_image's reader ignores the end of the bytes, so libpng goes on reading stale data: a chunk
// claiming more than is left sends it round for ever. Every chunk up to IEND must lie in the file.
bool PngChunksFit(std::span<const uint8_t> bytes) {
  constexpr uint32_t kMaxChunkLength = 0x7FFFFFFF;  // PNG's own limit
  size_t at = sizeof kPngSignature;
  while (at + 8 <= bytes.size()) {
    const uint32_t length = BigEndian32(bytes.data() + at);
    // Length, type, data and checksum.
    const size_t end = at + 12 + length;
    if (length > kMaxChunkLength || end > bytes.size()) return false;
    if (std::memcmp(bytes.data() + at + 4, "IEND", 4) == 0) return true;
    at = end;
  }
  return false;
}

bool IsStartOfFrame(uint8_t marker) {
  // SOF0..SOF15 except DHT (C4), JPG (C8) and DAC (CC).
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Walks the JPEG's marker segments up to the frame header, which holds the height and width.
std::optional<Dimensions> JpegDimensions(std::span<const uint8_t> bytes) {
  size_t at = 2;
  while (at + 4 <= bytes.size()) {
    if (bytes[at] != 0xFF) return std::nullopt;
    uint8_t marker = bytes[at + 1];
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    // Markers without a length: TEM, RSTn; an image ends (EOI) or its data starts (SOS) before a frame header.
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
      at += 2;
      continue;
    }
    if (marker == 0xD9 || marker == 0xDA) return std::nullopt;
    size_t length = BigEndian16(bytes.data() + at + 2);
    if (length < 2) return std::nullopt;
    if (IsStartOfFrame(marker)) {
      if (length < 7 || at + 2 + 7 > bytes.size()) return std::nullopt;
      const uint8_t* frame = bytes.data() + at + 4;
      return Dimensions{BigEndian16(frame + 3), BigEndian16(frame + 1)};
    }
    at += 2 + length;
  }
  return std::nullopt;
}

// libjpeg fills a cut-off image with grey and only warns; the end marker after the scan data
// tells a whole file (scan data never holds FF D9: an FF there is followed by 00 or a restart).
bool JpegHasEnd(std::span<const uint8_t> bytes) {
  for (size_t at = bytes.size(); at >= 4; --at) {
    if (bytes[at - 2] == 0xFF && bytes[at - 1] == 0xD9) return true;
    // Trailing bytes after the end marker are tolerated, within reason.
    if (bytes.size() - at > 4096) return false;
  }
  return false;
}

// SDL_image needs IMG_Init once per process; it loads no video driver, so it works headless.
void InitImageLibrary() {
  static std::once_flag once;
  std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

}  // namespace

std::shared_ptr<Texture2D> DecodeImage(std::span<const uint8_t> bytes, std::string name, std::string& error) {
  if (bytes.size() > kMaxImageFileBytes) {
    error = fmt::format("{}: the image is larger than {} bytes", name, kMaxImageFileBytes);
    return nullptr;
  }
  auto format = FormatOf(bytes);
  if (!format) {
    error = fmt::format("{}: not a PNG or JPEG image", name);
    return nullptr;
  }
  auto size = *format == ImageFormat::Png ? PngDimensions(bytes) : JpegDimensions(bytes);
  if (!size) {
    error = fmt::format("{}: the image header is missing or damaged", name);
    return nullptr;
  }
  if (size->width <= 0 || size->height <= 0 || size->width > kMaxDecodedImageSide ||
      size->height > kMaxDecodedImageSide) {
    error = fmt::format("{}: the image is {}x{}; at most {} on a side is decoded", name, size->width, size->height,
                        kMaxDecodedImageSide);
    return nullptr;
  }

  if (*format == ImageFormat::Jpeg && !JpegHasEnd(bytes)) {
    error = fmt::format("{}: the JPEG is truncated (no end marker)", name);
    return nullptr;
  }
  if (*format == ImageFormat::Png && !PngChunksFit(bytes)) {
    error = fmt::format("{}: the PNG is truncated (a chunk runs past the end, or no end chunk)", name);
    return nullptr;
  }

  InitImageLibrary();
  SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!source) {
    error = fmt::format("{}: {}", name, SDL_GetError());
    return nullptr;
  }
  SurfacePtr decoded(*format == ImageFormat::Png ? IMG_LoadPNG_RW(source) : IMG_LoadJPG_RW(source));
  SDL_RWclose(source);
  if (!decoded) {
    error = fmt::format("{}: the image could not be decoded ({})", name, IMG_GetError());
    return nullptr;
  }
  // The decoder reads its own header again; it must agree with the one checked above.
  if (decoded->w != size->width || decoded->h != size->height) {
    error = fmt::format("{}: the decoded image is {}x{}, its header said {}x{}", name, decoded->w, decoded->h,
                        size->width, size->height);
    return nullptr;
  }
  SurfacePtr rgba(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba) {
    error = fmt::format("{}: the image could not be converted ({})", name, SDL_GetError());
    return nullptr;
  }

  auto texture = std::make_shared<Texture2D>();
  texture->name = std::move(name);
  texture->width = rgba->w;
  texture->height = rgba->h;
  const size_t row = static_cast<size_t>(rgba->w) * 4;
  texture->rgba.resize(row * static_cast<size_t>(rgba->h));
  if (SDL_MUSTLOCK(rgba.get())) SDL_LockSurface(rgba.get());
  const auto* pixels = static_cast<const uint8_t*>(rgba->pixels);
  for (int y = 0; y < rgba->h; ++y) {
    std::memcpy(texture->rgba.data() + row * static_cast<size_t>(y), pixels + static_cast<size_t>(y) * rgba->pitch,
                row);
  }
  if (SDL_MUSTLOCK(rgba.get())) SDL_UnlockSurface(rgba.get());
  error.clear();
  return texture;
}

std::shared_ptr<Texture2D> LoadImageFile(const std::string& path, std::string& error) {
  auto file = files::ReadBounded(path, kMaxImageFileBytes);
  if (!file) {
    error = fmt::format("{}: {}", path, file.error);
    return nullptr;
  }
  auto bytes = std::span(reinterpret_cast<const uint8_t*>(file.bytes.data()), file.bytes.size());
  return DecodeImage(bytes, path, error);
}

}  // namespace engine
