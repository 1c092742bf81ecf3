#pragma once
// Writes plain PNG images, so the test server can hand out campaign sheets without image files.
#include <cstdint>
#include <string>

namespace publisher {

// An RGBA image of `width` x `height` pixels whose `cell` x `cell` squares take turns in two colours,
// one frame of a sheet per cell. The PNG bytes, stored without compression.
std::string MakeCheckerPng(uint32_t width, uint32_t height, uint32_t cell);

}  // namespace publisher
