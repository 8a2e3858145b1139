// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/jpeg_structure.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace {

// Walks a JPEG marker by marker and records its structure without decoding the picture.
// ReadJpegStructure takes each segment's length, hands the payload to RecordSegment and, after an
// SOS, lets SkipScanData find the next marker, until EOI ends the walk. The findings gather in one
// JpegStructure, and malformed input leaves through Malformed as a std::runtime_error.
// DescribeAppSegment later turns a recorded APP payload into a short text.
constexpr int kSoi = 0xD8;
constexpr int kEoi = 0xD9;
constexpr int kSos = 0xDA;
constexpr int kDri = 0xDD;

bool IsRestart(int code)
{
    return code >= 0xD0 && code <= 0xD7;
}
bool IsApp(int code)
{
    return code >= 0xE0 && code <= 0xEF;
}
// SOF0..SOF15 except DHT (C4), JPG (C8) and DAC (CC), which share the range.
bool IsFrame(int code)
{
    return code >= 0xC0 && code <= 0xCF && code != 0xC4 && code != 0xC8 && code != 0xCC;
}

std::string MarkerName(int code)
{
    if (code == kSoi)
        return "SOI";
    if (code == kEoi)
        return "EOI";
    if (code == kSos)
        return "SOS";
    if (code == kDri)
        return "DRI";
    if (code == 0xC4)
        return "DHT";
    if (code == 0xDB)
        return "DQT";
    if (code == 0xFE)
        return "COM";
    if (IsApp(code))
        return "APP" + std::to_string(code - 0xE0);
    if (IsFrame(code))
        return "SOF" + std::to_string(code - 0xC0);
    char name[16];
    std::snprintf(name, sizeof name, "0x%02X", code);
    return name;
}

[[noreturn]] void Malformed(const std::string& what)
{
    throw std::runtime_error("malformed JPEG: " + what);
}

int U16At(const std::vector<uint8_t>& bytes, size_t offset)
{
    if (offset + 2 > bytes.size())
        Malformed("cut inside a segment length");
    // JPEG stores numbers high byte first: 01 02 reads as 258.
    return bytes[offset] << 8 | bytes[offset + 1];
}

FrameHeader ReadFrame(int code, const std::vector<uint8_t>& payload)
{
    if (payload.size() < 6)
        Malformed("short SOF");
    // The payload holds precision, height, then width, while the width is stored first here: 08 00
    // 10 00 20 gives precision 8, width 32, height 16.
    FrameHeader frame { code, payload[0], payload[3] << 8 | payload[4],
        payload[1] << 8 | payload[2], {} };
    const size_t count = payload[5];
    // Each component takes three bytes, so three components need exactly 6 + 9 = 15.
    if (payload.size() != 6 + 3 * count)
        Malformed("SOF length does not match its component count");
    for (size_t component = 0; component < count; ++component) {
        const uint8_t* entry = &payload[6 + 3 * component];
        // One byte packs both sampling factors: 0x21 gives 2 across and 1 down.
        frame.components.push_back({ entry[0], entry[1] >> 4, entry[1] & 0x0F });
    }
    return frame;
}

// Entropy-coded data ends at the first marker that is neither a stuffed zero nor a restart.
size_t SkipScanData(const std::vector<uint8_t>& bytes, size_t at, JpegStructure& structure)
{
    while (at + 1 < bytes.size()) {
        if (bytes[at] != 0xFF) {
            ++at;
            continue;
        }
        const int next = bytes[at + 1];
        // FF 00 is a data byte of FF, and FF FF is fill. Stepping by one lets the second FF be
        // tried as the start of a marker.
        if (next == 0x00 || next == 0xFF) {
            ++at;
            continue;
        }
        // The offset stays on the FF, where the caller expects the next marker to begin.
        if (!IsRestart(next))
            return at;
        // Restart codes cycle through D0 to D7, so after eight of them the next one expected is D0
        // again.
        if (next - 0xD0 != structure.restartMarkers % 8)
            structure.restartsInSequence = false;
        ++structure.restartMarkers;
        at += 2;
    }
    Malformed("scan data runs to the end of the file");
}

void RecordSegment(
    int code, size_t markerOffset, std::vector<uint8_t> payload, JpegStructure& structure)
{
    // Segments of other kinds leave only their name in the marker list. A later frame header or
    // restart interval replaces an earlier one.
    if (IsApp(code))
        structure.appSegments.push_back({ code - 0xE0, std::move(payload) });
    else if (IsFrame(code)) {
        structure.frame = ReadFrame(code, payload);
        structure.frameOffset = markerOffset;
    } else if (code == kDri && payload.size() == 2)
        structure.restartInterval = payload[0] << 8 | payload[1];
}

} // namespace

JpegStructure ReadJpegStructure(const std::vector<uint8_t>& bytes)
{
    if (bytes.size() < 4 || bytes[0] != 0xFF || bytes[1] != kSoi)
        Malformed("no SOI at the start");
    JpegStructure structure;
    structure.markers.push_back("SOI");
    size_t at = 2;
    // Each turn must begin on an FF; the loop is left only at EOI or by an exception.
    while (true) {
        if (at + 1 >= bytes.size() || bytes[at] != 0xFF)
            Malformed("no marker where one should start");
        const size_t markerOffset = at;
        while (at < bytes.size() && bytes[at] == 0xFF) // fill bytes before a marker
            ++at;
        if (at >= bytes.size())
            Malformed("cut inside a marker");
        const int code = bytes[at++];
        structure.markers.push_back(MarkerName(code));
        if (code == kEoi) {
            // The offset is already past the EOI code, so only trailing bytes are counted.
            structure.bytesAfterEoi = bytes.size() - at;
            return structure;
        }
        const size_t length = size_t(U16At(bytes, at));
        // The length includes its own two bytes, so 2 means an empty payload and 16 leaves 14
        // bytes.
        if (length < 2 || at + length > bytes.size())
            Malformed("segment " + MarkerName(code) + " runs past the end");
        RecordSegment(code, markerOffset,
            { bytes.begin() + long(at + 2), bytes.begin() + long(at + length) }, structure);
        at += length;
        if (code == kSos) {
            const size_t begin = at;
            at = SkipScanData(bytes, at, structure);
            // Only the first scan's range is kept. A real end lies beyond the SOI, so 0 can mean
            // that none has been recorded.
            if (structure.scanDataEnd == 0) {
                structure.scanDataBegin = begin;
                structure.scanDataEnd = at;
            }
        }
    }
}

namespace {

std::string Identifier(const AppPayload& segment)
{
    std::string identifier;
    for (uint8_t byte : segment.bytes) {
        // The limit of 32 keeps the name short when a payload has no NUL.
        if (byte == 0 || identifier.size() == 32)
            break;
        identifier.push_back(char(byte));
    }
    return identifier;
}

// The bytes that follow the identifier and its NUL.
std::vector<uint8_t> AfterIdentifier(const AppPayload& segment, const std::string& identifier)
{
    // Without a NUL the extra one could pass the end: a payload of just "Adobe" skips 5 bytes, not
    // 6.
    const size_t skip = std::min(segment.bytes.size(), identifier.size() + 1);
    return { segment.bytes.begin() + long(skip), segment.bytes.end() };
}

} // namespace

std::string DescribeAppSegment(const AppPayload& segment)
{
    const std::string identifier = Identifier(segment);
    const std::vector<uint8_t> rest = AfterIdentifier(segment, identifier);
    std::string description = "APP" + std::to_string(segment.number) + " " + identifier;
    char details[64] = "";
    // A JFIF version stored as 01 02 prints as 1.02. The size checks guard the bytes each format
    // reads, and %.4s stops after four because the payload need not hold a NUL.
    if (identifier == "JFIF" && rest.size() >= 2)
        std::snprintf(details, sizeof details, " %d.%02d", rest[0], rest[1]);
    else if (identifier == "ICC_PROFILE" && rest.size() >= 2)
        std::snprintf(details, sizeof details, " %d/%d", rest[0], rest[1]);
    else if (identifier == "Photoshop 3.0" && rest.size() >= 4)
        std::snprintf(details, sizeof details, " %.4s", reinterpret_cast<const char*>(rest.data()));
    else if (identifier == "Adobe" && segment.bytes.size() >= 12) {
        // "Adobe" has no NUL of its own: the version's high byte follows it.
        const auto& b = segment.bytes;
        // Offsets count from the payload's start, because rest has already lost the version's high
        // byte: 00 64 at 5 and 6 gives 100. The last one read, 11, is why 12 bytes are required.
        std::snprintf(details, sizeof details, " %d flags %d %d transform %d", b[5] << 8 | b[6],
            b[7] << 8 | b[8], b[9] << 8 | b[10], b[11]);
    }
    return description + details;
}
