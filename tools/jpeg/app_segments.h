// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

// An application segment that the tool writes after libjpeg's own header markers.
struct AppSegment {
    int marker; // JPEG_APP0 + n
    std::vector<uint8_t> payload;
};

// APP13: a Photoshop resource block holding only the picture's resolution (72 dpi).
AppSegment PhotoshopSegment();

// APP14: the Adobe segment, saying the three components are YCbCr (transform 1).
AppSegment AdobeSegment();

// APP1: an Exif header with a small big-endian TIFF directory (orientation, resolution,
// description and the software that made the picture).
AppSegment ExifSegment();

// APP2: the whole ICC profile in one segment (sequence 1 of 1).
AppSegment IccSegment(const std::vector<uint8_t>& profile);
