// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// An independent reader of a JPEG file's marker structure, so that the tests check the
// committed pictures without going through libjpeg, which wrote them.

struct ComponentSampling {
    int id;
    int horizontal;
    int vertical;
};

struct FrameHeader {
    int marker; // 0xC0 for baseline
    int precision;
    int width;
    int height;
    std::vector<ComponentSampling> components;
};

struct AppPayload {
    int number; // n of APPn
    std::vector<uint8_t> bytes; // after the length field
};

struct JpegStructure {
    std::vector<std::string> markers; // in file order, restart markers left out
    std::vector<AppPayload> appSegments;
    std::optional<FrameHeader> frame;
    std::optional<int> restartInterval; // from DRI
    int restartMarkers = 0; // RSTn met inside the scans
    bool restartsInSequence = true; // RST0, RST1, ... RST7, RST0, ...
    size_t scanDataBegin = 0; // the first scan's entropy-coded bytes
    size_t scanDataEnd = 0;
    size_t frameOffset = 0; // where the SOF marker's 0xFF is
    size_t bytesAfterEoi = 0;
};

// Throws std::runtime_error when the bytes do not hold a well-formed marker sequence.
JpegStructure ReadJpegStructure(const std::vector<uint8_t>& bytes);

// "APP0 JFIF 1.02", "APP1 Exif", "APP2 ICC_PROFILE 1/1", "APP13 Photoshop 3.0 8BIM",
// "APP14 Adobe 100 flags 0 0 transform 1"; any other segment by its number and identifier.
std::string DescribeAppSegment(const AppPayload& segment);
