// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "jpeg_layout.h"

#include <QImage>
#include <cstdint>
#include <vector>

// Compresses a picture with libjpeg as a baseline, 8-bit, three-component YCbCr JPEG laid
// out as asked. A libjpeg error ends the tool with libjpeg's message.
std::vector<uint8_t> CompressJpeg(const QImage& picture, const JpegLayout& layout, int quality);
