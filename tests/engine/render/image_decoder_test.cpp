/*
 * Feeds DecodeImage and LoadImageFile pictures made on the spot and checks the pixels, or the
 * error text, that come back. Pixels is the common reference: Png and Jpeg encode it in memory
 * through Append, and the tests compare the decoded texture with it. Several damaged inputs start
 * from the same encoders and are then cut short or given another size in the header. A refusal is
 * a null texture plus a message in the error string, and the tests match on a piece of that
 * message.
 */
#include "engine/render/image_decoder.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace engine {
namespace {

using Bytes = std::vector<uint8_t>;

// The writers hand over their output through this callback, perhaps in several pieces, so it
// appends to the Bytes behind context instead of replacing them.
void Append(void* context, void* data, int size) {
  auto& out = *static_cast<Bytes*>(context);
  auto* bytes = static_cast<uint8_t*>(data);
  out.insert(out.end(), bytes, bytes + size);
}

// A picture whose rows tell top from bottom: the top half red, the bottom half blue, each pixel's
// alpha its column.
Bytes Pixels(int width, int height) {
  Bytes rgba(static_cast<size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
      // Integer division: with height 3 only row 0 is red, with height 4 rows 0 and 1.
      bool top = y < height / 2;
      p[0] = top ? 250 : 5;
      p[1] = 10;
      p[2] = top ? 5 : 250;
      // Column 0 is opaque and column 5 has 250, so a lost alpha channel or shifted columns change
      // the bytes.
      p[3] = static_cast<uint8_t>(255 - x);
    }
  }
  return rgba;
}

Bytes Png(int width, int height) {
  Bytes out;
  auto rgba = Pixels(width, height);
  stbi_write_png_to_func(&Append, &out, width, height, 4, rgba.data(), width * 4);
  return out;
}

Bytes Jpeg(int width, int height) {
  Bytes out;
  auto rgba = Pixels(width, height);
  // Quality 100 keeps the loss small enough for the colour limits checked below.
  stbi_write_jpg_to_func(&Append, &out, width, height, 4, rgba.data(), 100);
  return out;
}

// Writes the highest byte first: 100000 is 0x000186A0 and becomes 00 01 86 A0. The caller makes
// sure that at + 3 is inside bytes.
void PutBigEndian32(Bytes& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

// The PNG with its header's size changed (the header's checksum left as it is, so only a decoder
// that trusts it gets further).
Bytes PngClaiming(uint32_t width, uint32_t height) {
  Bytes png = Png(4, 4);
  // Eight signature bytes, four of chunk length and four of chunk type come before the header
  // data, so the width is at 16 and the height at 20.
  PutBigEndian32(png, 16, width);
  PutBigEndian32(png, 20, height);
  return png;
}

// The JPEG with its frame header's size changed.
Bytes JpegClaiming(uint16_t width, uint16_t height) {
  Bytes jpeg = Jpeg(8, 8);
  // Starts behind the two-byte start marker; the bound keeps at + 8 inside the buffer.
  for (size_t at = 2; at + 9 < jpeg.size(); ++at) {
    if (jpeg[at] == 0xFF && jpeg[at + 1] == 0xC0) {
      // After the marker come two length bytes and one precision byte, then the height before the
      // width: 5000 is 0x1388 and is stored as 13 88.
      jpeg[at + 5] = static_cast<uint8_t>(height >> 8);
      jpeg[at + 6] = static_cast<uint8_t>(height);
      jpeg[at + 7] = static_cast<uint8_t>(width >> 8);
      jpeg[at + 8] = static_cast<uint8_t>(width);
      return jpeg;
    }
  }
  ADD_FAILURE() << "no baseline frame header in the written JPEG";
  return jpeg;
}

Bytes Truncated(Bytes bytes) {
  bytes.resize(bytes.size() / 2);
  return bytes;
}

TEST(ImageDecoder, DecodesPngToRgbaRowsTopToBottom) {
  // Filled beforehand to show that a successful decode clears it.
  std::string error = "stale";
  auto texture = DecodeImage(Png(6, 4), "icon.png", error);
  ASSERT_NE(texture, nullptr) << error;
  EXPECT_TRUE(error.empty());
  EXPECT_EQ(texture->name, "icon.png");
  EXPECT_EQ(texture->width, 6);
  EXPECT_EQ(texture->height, 4);
  EXPECT_EQ(texture->rgba, Pixels(6, 4));
}

TEST(ImageDecoder, DecodesJpegOpaqueWithRowsTopToBottom) {
  std::string error;
  auto texture = DecodeImage(Jpeg(16, 16), "banner.jpg", error);
  ASSERT_NE(texture, nullptr) << error;
  ASSERT_EQ(texture->width, 16);
  ASSERT_EQ(texture->height, 16);
  ASSERT_EQ(texture->rgba.size(), 16u * 16 * 4);
  auto pixel = [&](int x, int y) { return &texture->rgba[(static_cast<size_t>(y) * 16 + x) * 4]; };
  // Lossy, so near the written colours; a JPEG has no alpha.
  EXPECT_GT(pixel(3, 1)[0], 200);
  EXPECT_LT(pixel(3, 1)[2], 60);
  EXPECT_LT(pixel(3, 14)[0], 60);
  EXPECT_GT(pixel(3, 14)[2], 200);
  // The source had alpha 240 in column 15 (255 - 15), so 255 shows that the picture came out
  // opaque.
  EXPECT_EQ(pixel(15, 15)[3], 255);
}

TEST(ImageDecoder, RefusesWhatIsNotAWholePngOrJpegWithinTheSizeCap) {
  const Bytes gif = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0};
  Bytes garbage(512);
  for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<uint8_t>(i * 37 + 11);
  const Bytes png = Png(4, 4);
  Bytes png_signature_then_garbage(png.begin(), png.begin() + 8);
  png_signature_then_garbage.insert(png_signature_then_garbage.end(), garbage.begin(), garbage.end());
  Bytes jpeg_signature_then_garbage = {0xFF, 0xD8, 0xFF};
  jpeg_signature_then_garbage.insert(jpeg_signature_then_garbage.end(), garbage.begin(), garbage.end());
  struct Case {
    const char* what;
    Bytes bytes;
    const char* error;
  };
  // 4097 is one above the cap, a width of zero is refused with the same message, and 2^31 is
  // beyond what the PNG format allows, so there the header itself is rejected.
  const Case cases[] = {
      {"empty", {}, "not a PNG or JPEG"},
      {"garbage", garbage, "not a PNG or JPEG"},
      {"a GIF", gif, "not a PNG or JPEG"},
      {"a PNG signature, then garbage", png_signature_then_garbage, "header"},
      {"a JPEG signature, then garbage", jpeg_signature_then_garbage, "header"},
      {"the first half of a PNG", Truncated(Png(64, 64)), "truncated"},
      {"the first half of a JPEG", Truncated(Jpeg(64, 64)), "truncated"},
      {"a PNG claiming 100000x100000", PngClaiming(100000, 100000), "at most 4096"},
      {"a PNG claiming 4097x1", PngClaiming(4097, 1), "at most 4096"},
      {"a PNG claiming 0x4", PngClaiming(0, 4), "at most 4096"},
      {"a PNG claiming 2^31 wide", PngClaiming(0x80000000u, 4), "header"},
      {"a JPEG claiming 1x5000", JpegClaiming(1, 5000), "at most 4096"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(DecodeImage(c.bytes, "creative", error), nullptr) << c.what;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
    // rfind with position 0 can match only at the start, so the message has to begin with the name
    // passed in.
    EXPECT_EQ(error.rfind("creative: ", 0), 0u) << c.what << ": " << error;
  }
}

// Found by fuzzing: a 4x4 palette PNG whose tRNS chunk claims 16 MB. libpng, fed past the end of
// the bytes, read stale data for ever and the game hung on the download.
TEST(ImageDecoder, RefusesAPngChunkClaimingMoreThanTheFileHolds) {
  const Bytes png = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
                     0x52, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x04, 0x01, 0x03, 0x00, 0x00, 0x00, 0x93,
                     0x3f, 0x0c, 0x3d, 0x00, 0x00, 0x00, 0x03, 0x50, 0x4c, 0x54, 0x45, 0x33, 0x66, 0x99, 0x3b,
                     0x23, 0x81, 0xd2, 0x00, 0xfd, 0xff, 0x00, 0x74, 0x52, 0x4e, 0x53, 0x80, 0xad, 0x5e, 0x5b,
                     0x46, 0x00, 0x00, 0x00, 0x0b, 0x49, 0x44, 0x41, 0x54, 0x08, 0xd7, 0x63, 0x60, 0x80, 0x00,
                     0x00, 0x00, 0x08, 0x00, 0x01, 0x2f, 0x20, 0xdd, 0x31, 0x00, 0x00, 0x00, 0x00, 0x04, 0x00,
                     0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
  std::string error;
  EXPECT_EQ(DecodeImage(png, "creative", error), nullptr);
  EXPECT_NE(error.find("truncated"), std::string::npos) << error;
  // Bytes after the end chunk are no reason to refuse a picture.
  Bytes trailing = Png(4, 4);
  trailing.insert(trailing.end(), {0, 0, 0, 0});
  EXPECT_NE(DecodeImage(trailing, "creative", error), nullptr) << error;
}

TEST(ImageDecoder, LoadsFilesThroughTheBoundedReader) {
  test_support::TempFolder folder;
  auto png = Png(5, 3);
  // The temporary stream is closed at the end of this statement, so the file is complete before it
  // is read.
  std::ofstream(folder / "icon.png", std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());
  // A directory whose name ends in .png: the path exists, so it must fail for another reason than
  // the missing file.
  std::filesystem::create_directory(folder / "folder.png");

  std::string error;
  auto texture = LoadImageFile(folder / "icon.png", error);
  ASSERT_NE(texture, nullptr) << error;
  EXPECT_EQ(texture->rgba, Pixels(5, 3));
  EXPECT_EQ(texture->name, folder / "icon.png");

  EXPECT_EQ(LoadImageFile(folder / "missing.png", error), nullptr);
  EXPECT_NE(error.find("does not exist"), std::string::npos) << error;
  EXPECT_EQ(LoadImageFile(folder / "folder.png", error), nullptr);
  EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine
