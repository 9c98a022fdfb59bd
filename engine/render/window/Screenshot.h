#pragma once
// A presented frame saved as a PNG file (for F12, `drovane play --screenshot` and the docs).
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// `rgba` is width × height pixels, bottom row first, as OpenGL reads them back. False with the
// reason when the file cannot be written.
bool SavePng(const std::filesystem::path& file, const std::vector<std::uint8_t>& rgba, int width,
             int height, std::string* whyNot = nullptr);

// A free name in `folder` for the next F12 shot: drovane-0001.png, drovane-0002.png, ...
std::filesystem::path NextScreenshotName(const std::filesystem::path& folder);

}  // namespace engine
