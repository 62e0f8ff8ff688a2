#pragma once

// Pictures from outside (downloaded creatives) decoded into textures with SDL2_image: PNG and JPEG
// only, told apart by their signature, with a cap on dimensions checked before decoding.

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/core/texture.h"

namespace engine {

inline constexpr int kMaxDecodedImageSide = 4096;

// The image in `bytes` as an RGBA8 texture named `name`, or null with `error` set (not PNG or
// JPEG, larger than kMaxDecodedImageSide on a side, truncated or corrupt).
std::shared_ptr<Texture2D> DecodeImage(std::span<const uint8_t> bytes, std::string name, std::string& error);
// The same for a file, read through the bounded reader (regular file, size cap).
std::shared_ptr<Texture2D> LoadImageFile(const std::string& path, std::string& error);

}  // namespace engine
