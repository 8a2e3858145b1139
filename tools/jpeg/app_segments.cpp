// SPDX-License-Identifier: GPL-3.0-or-later
#include "app_segments.h"

#include "byte_writer.h"

#include <cstdio>
#include <jpeglib.h>
#include <string_view>

namespace {

// TIFF field types used in the Exif directory.
constexpr uint16_t kAscii = 2;
constexpr uint16_t kShort = 3;
constexpr uint16_t kRational = 5;

struct IfdField {
    uint16_t tag;
    uint16_t type;
    uint32_t count;
    std::vector<uint8_t> value; // big-endian, as the "MM" byte order says
};

IfdField ShortField(uint16_t tag, uint16_t value)
{
    ByteWriter bytes;
    bytes.U16(value);
    return { tag, kShort, 1, bytes.Bytes() };
}

IfdField AsciiField(uint16_t tag, std::string_view text)
{
    ByteWriter bytes;
    bytes.TextWithNul(text);
    return { tag, kAscii, uint32_t(bytes.Size()), bytes.Bytes() };
}

IfdField RationalField(uint16_t tag, uint32_t numerator, uint32_t denominator)
{
    ByteWriter bytes;
    bytes.U32(numerator);
    bytes.U32(denominator);
    return { tag, kRational, 1, bytes.Bytes() };
}

// One directory (IFD0, no further ones) at offset 8 of the TIFF data. Values longer than
// four bytes follow the directory, each starting on an even offset as TIFF asks.
std::vector<uint8_t> TiffWithOneDirectory(const std::vector<IfdField>& fields)
{
    constexpr uint32_t kDirectoryOffset = 8;
    ByteWriter tiff;
    tiff.Text("MM");
    tiff.U16(42);
    tiff.U32(kDirectoryOffset);
    tiff.U16(uint32_t(fields.size()));

    ByteWriter longValues;
    const uint32_t longValuesOffset = kDirectoryOffset + 2 + 12 * uint32_t(fields.size()) + 4;
    for (const IfdField& field : fields) {
        tiff.U16(field.tag);
        tiff.U16(field.type);
        tiff.U32(field.count);
        if (field.value.size() <= 4) {
            tiff.Append(field.value);
            tiff.Zeros(4 - field.value.size());
        } else {
            tiff.U32(longValuesOffset + uint32_t(longValues.Size()));
            longValues.Append(field.value);
            longValues.PadTo(2);
        }
    }
    tiff.U32(0); // no next directory
    tiff.Append(longValues.Bytes());
    return tiff.Bytes();
}

} // namespace

AppSegment PhotoshopSegment()
{
    ByteWriter segment;
    segment.TextWithNul("Photoshop 3.0");
    segment.Text("8BIM");
    segment.U16(0x03ED); // resolution info
    segment.U16(0); // empty name, padded to an even length
    segment.U32(16);
    for (int axis = 0; axis < 2; ++axis) {
        segment.S15Fixed16(72.0); // pixels per inch
        segment.U16(1); // resolution shown in pixels per inch
        segment.U16(1); // sizes shown in inches
    }
    return { JPEG_APP0 + 13, segment.Bytes() };
}

AppSegment AdobeSegment()
{
    ByteWriter segment;
    segment.Text("Adobe");
    segment.U16(100); // version
    segment.U16(0); // flags0
    segment.U16(0); // flags1
    segment.U8(1); // transform: YCbCr
    return { JPEG_APP0 + 14, segment.Bytes() };
}

AppSegment ExifSegment()
{
    const std::vector<IfdField> fields {
        AsciiField(0x010E, "Jeu de Zibrac, level 4 reward"), // ImageDescription
        ShortField(0x0112, 1), // Orientation: rows top to bottom, columns left to right
        RationalField(0x011A, 72, 1), // XResolution
        RationalField(0x011B, 72, 1), // YResolution
        ShortField(0x0128, 2), // ResolutionUnit: inch
        AsciiField(0x0131, "make_reward_pictures"), // Software
        ShortField(0x0213, 1), // YCbCrPositioning: centred
    };
    ByteWriter segment;
    segment.Text("Exif");
    segment.Zeros(2);
    segment.Append(TiffWithOneDirectory(fields));
    return { JPEG_APP0 + 1, segment.Bytes() };
}

AppSegment IccSegment(const std::vector<uint8_t>& profile)
{
    ByteWriter segment;
    segment.TextWithNul("ICC_PROFILE");
    segment.U8(1); // this segment's number
    segment.U8(1); // segments in all
    segment.Append(profile);
    return { JPEG_APP0 + 2, segment.Bytes() };
}
