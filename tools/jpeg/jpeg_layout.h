// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app_segments.h"

#include <optional>
#include <vector>

// How much the two chroma components are reduced against luminance.
enum class ChromaSampling {
    Full, // 4:4:4, every component 1 x 1
    HalfWidth, // 4:2:2, luminance 2 x 1
    HalfBoth, // 4:2:0, luminance 2 x 2
};

// The shape of one reward file: what libjpeg is told to write and the segments we add.
struct JpegLayout {
    std::optional<int> jfifMinorVersion; // JFIF 1.0x header, or none at all
    ChromaSampling sampling = ChromaSampling::HalfBoth;
    unsigned restartInterval = 0; // in MCUs; 0 writes no restart markers
    std::vector<AppSegment> segments; // written in this order after libjpeg's own header
};
