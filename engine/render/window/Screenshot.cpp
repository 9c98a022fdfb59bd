/*
 * Turns a frame read back from OpenGL into an opaque 8-bit RGBA PNG, and picks numbered names for
 * such files. The saver checks the buffer, opens the file, then passes one row at a time to
 * libpng, whose errors return by a long jump. Neither function keeps state between calls.
 */
#include "engine/render/window/Screenshot.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <memory>

namespace engine {

bool SavePng(const std::filesystem::path& file, const std::vector<std::uint8_t>& rgba, int width,
             int height, std::string* whyNot) {
  const auto fail = [&](std::string reason) {
    if (whyNot) *whyNot = reason;
    return false;
  };
  // Widening before the multiplication keeps large sizes from overflowing int. A 2 by 2 frame
  // needs 16 bytes; a longer buffer is accepted and its tail ignored.
  if (width <= 0 || height <= 0 ||
      rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
    return fail("no frame to save");
  std::unique_ptr<FILE, int (*)(FILE*)> out(std::fopen(file.c_str(), "wb"), &std::fclose);
  if (!out) return fail("cannot write " + file.string());
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(&png, &info);
    return fail("libpng could not start");
  }
  const std::size_t stride = static_cast<std::size_t>(width) * 4;
  // Made before the jump point: libpng's error jump must not skip a destructor.
  std::vector<std::uint8_t> row(stride);
  // libpng reports its errors by jumping back here.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return fail("writing " + file.string() + " failed");
  }
  png_init_io(png, out.get());
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = height - 1; y >= 0; --y) {  // the top row first, as a picture file has it
    // With height 3, y runs 2, 1, 0, so the buffer's last row is written first.
    const std::uint8_t* src = rgba.data() + static_cast<std::size_t>(y) * stride;
    for (std::size_t i = 0; i < stride; ++i)
      row[i] = (i % 4 == 3) ? 255 : src[i];  // the window has no transparency
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // stdio may still hold the last bytes, so a full disk can show up only here; the result of the
  // later fclose is discarded.
  if (std::fflush(out.get()) != 0) return fail("writing " + file.string() + " failed");
  return true;
}

std::filesystem::path NextScreenshotName(const std::filesystem::path& folder) {
  // The lowest unused number wins: with 0001 and 0003 present, the result is 0002.
  for (int i = 1; i < 10000; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "drovane-%04d.png", i);
    std::filesystem::path p = folder / name;
    std::error_code ec;
    if (!std::filesystem::exists(p, ec)) return p;
  }
  return folder / "drovane-9999.png";
}

}  // namespace engine
