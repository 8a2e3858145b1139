// SPDX-License-Identifier: GPL-3.0-or-later
// The metadata we write into the rewards must be well formed for any reader that looks at
// it: level 4's Exif directory, level 5's ICC profile, and the Photoshop resource blocks.
#include "support/jpeg_structure.h"
#include "support/picture_bytes.h"

#include <gtest/gtest.h>
#include <map>
#include <string_view>

namespace {

// Checks the metadata inside the reward pictures by walking its binary structures. AppAfter finds
// an application segment and strips its identifier, so that offsets count from the start of the
// embedded data; BigEndianBytes then reads numbers and text from it with bounds checks. The Exif
// and ICC readers report broken entries as test failures while they collect the directory into a
// map, which the tests then query. The Photoshop walk keeps no map and only follows the sizes from
// one resource to the next.
class BigEndianBytes {
public:
    explicit BigEndianBytes(std::vector<uint8_t> bytes, bool bigEndian = true)
        : bytes_(std::move(bytes))
        , bigEndian_(bigEndian)
    { }
    size_t Size() const { return bytes_.size(); }
    // Joins up to four bytes; a greater width would push the first ones out of the result. The
    // bytes 01 02 give 0x0102 in big-endian order, and 0x0201 otherwise, as the index then runs
    // backwards.
    uint32_t At(size_t offset, int width) const
    {
        if (offset + size_t(width) > bytes_.size())
            throw std::out_of_range("read past the end");
        uint32_t value = 0;
        for (int byte = 0; byte < width; ++byte)
            value = value << 8 | bytes_[offset + size_t(bigEndian_ ? byte : width - 1 - byte)];
        return value;
    }
    std::string Text(size_t offset, size_t length) const
    {
        if (offset + length > bytes_.size())
            throw std::out_of_range("read past the end");
        return std::string(bytes_.begin() + long(offset), bytes_.begin() + long(offset + length));
    }

private:
    std::vector<uint8_t> bytes_;
    bool bigEndian_;
};

// Returns what follows the identifier in the first segment that has both the number and the
// identifier. When there is none, the test is marked as failed but goes on with an empty vector,
// so callers that index the result check its size first.
std::vector<uint8_t> AppAfter(const char* fileName, int number, std::string_view identifier)
{
    const JpegStructure structure = ReadJpegStructure(ReadPictureBytes(fileName));
    for (const AppPayload& segment : structure.appSegments) {
        // Cut to the shorter of the two lengths, so a segment smaller than the identifier compares
        // as unequal and is not read past its end.
        const std::string_view start(reinterpret_cast<const char*>(segment.bytes.data()),
            std::min(segment.bytes.size(), identifier.size()));
        if (segment.number == number && start == identifier)
            return { segment.bytes.begin() + long(identifier.size()), segment.bytes.end() };
    }
    ADD_FAILURE() << fileName << " has no APP" << number << " " << identifier;
    return {};
}

// --- Exif ---------------------------------------------------------------------------

struct TiffField {
    uint16_t type;
    uint32_t count;
    uint32_t valueOrOffset;
    size_t valueAt; // where the value's bytes are, inline or not
};

// Bytes per value of a TIFF type, for instance 2 for type 3. An unlisted type gives 0, which the
// directory reader reports as a failure.
size_t TiffTypeSize(uint16_t type)
{
    static const std::map<uint16_t, size_t> sizes { { 1, 1 }, { 2, 1 }, { 3, 2 }, { 4, 4 },
        { 5, 8 }, { 7, 1 }, { 9, 4 }, { 10, 8 } };
    const auto found = sizes.find(type);
    return found == sizes.end() ? 0 : found->second;
}

std::map<uint16_t, TiffField> ReadFirstDirectory(const BigEndianBytes& tiff)
{
    // Bytes 4 to 7 of the TIFF header hold the offset of the first directory, which opens with a
    // two-byte entry count.
    const uint32_t directory = tiff.At(4, 4);
    const uint32_t count = tiff.At(directory, 2);
    std::map<uint16_t, TiffField> fields;
    // The comparison is strict, so a repeated tag is reported as well as one out of order.
    uint32_t previousTag = 0;
    for (uint32_t index = 0; index < count; ++index) {
        // Entries are 12 bytes each: tag at 0, type at 2, count at 4, value or offset at 8. With
        // the directory at 8, the second entry starts at 8 + 2 + 12 = 22.
        const size_t entry = directory + 2 + 12 * index;
        const uint16_t tag = uint16_t(tiff.At(entry, 2));
        EXPECT_GT(tag, previousTag) << "tags must be in ascending order";
        previousTag = tag;
        TiffField field { uint16_t(tiff.At(entry + 2, 2)), tiff.At(entry + 4, 4),
            tiff.At(entry + 8, 4), entry + 8 };
        const size_t size = TiffTypeSize(field.type) * field.count;
        EXPECT_NE(TiffTypeSize(field.type), 0u) << "tag " << tag << " has an unknown type";
        // A value of up to four bytes sits in the entry itself, so valueAt keeps pointing there.
        // One type 3 value takes 2 bytes and stays inline; a text of 20 characters lies elsewhere,
        // and the field holds its offset.
        if (size > 4) {
            field.valueAt = field.valueOrOffset;
            EXPECT_LE(field.valueAt + size, tiff.Size()) << "tag " << tag << " points past the end";
        }
        fields[tag] = field;
    }
    // The four bytes after the last entry link to the next directory, and zero ends the chain.
    EXPECT_EQ(tiff.At(directory + 2 + 12 * count, 4), 0u) << "IFD0 should be the only directory";
    return fields;
}

TEST(RewardMetadata, Level4ExifHoldsAValidTiffDirectoryWithUprightOrientation)
{
    // The length is given because the identifier contains NULs, at which a string_view made from
    // the bare literal would stop.
    const std::vector<uint8_t> exif = AppAfter("level4.jpg", 1, std::string_view("Exif\0\0", 6));
    ASSERT_GE(exif.size(), 8u);
    const std::string order(exif.begin(), exif.begin() + 2);
    ASSERT_TRUE(order == "MM" || order == "II") << order;
    // The first two bytes settle the byte order of everything after them: MM is big-endian, II
    // little-endian.
    const BigEndianBytes tiff(exif, order == "MM");
    EXPECT_EQ(tiff.At(2, 2), 42u);
    const std::map<uint16_t, TiffField> fields = ReadFirstDirectory(tiff);

    ASSERT_TRUE(fields.count(0x0112)) << "no Orientation";
    const TiffField& orientation = fields.at(0x0112);
    EXPECT_EQ(orientation.type, 3);
    EXPECT_EQ(orientation.count, 1u);
    // Read as two bytes at valueAt, not from valueOrOffset: in a big-endian file an inline 1 fills
    // the first two of the four bytes, so the four-byte number would be 0x00010000.
    EXPECT_EQ(tiff.At(orientation.valueAt, 2), 1u);

    for (uint16_t textTag : { 0x010E, 0x0131 }) { // ImageDescription, Software
        ASSERT_TRUE(fields.count(textTag)) << "no text tag " << textTag;
        const TiffField& text = fields.at(textTag);
        EXPECT_EQ(text.type, 2);
        EXPECT_EQ(tiff.At(text.valueAt + text.count - 1, 1), 0u) << "ASCII must end with NUL";
    }
}

// --- ICC ----------------------------------------------------------------------------

struct IccTag {
    std::string type;
    uint32_t offset;
    uint32_t size;
};

std::map<std::string, IccTag> ReadIccTags(const BigEndianBytes& profile)
{
    std::map<std::string, IccTag> tags;
    // The tag table follows the 128-byte profile header: a four-byte count, then 12-byte entries
    // from offset 132, each with signature, offset and size.
    const uint32_t count = profile.At(128, 4);
    for (uint32_t index = 0; index < count; ++index) {
        const size_t entry = 132 + 12 * index;
        const IccTag tag { "", profile.At(entry + 4, 4), profile.At(entry + 8, 4) };
        EXPECT_LE(size_t(tag.offset) + tag.size, profile.Size()) << profile.Text(entry, 4);
        EXPECT_EQ(tag.offset % 4, 0u) << "tag data must be aligned on four bytes";
        // The first four bytes of the tag's data name its type. An offset beyond the profile makes
        // Text throw, which ends the test as a failure.
        tags[profile.Text(entry, 4)] = { profile.Text(tag.offset, 4), tag.offset, tag.size };
    }
    return tags;
}

double S15Fixed16(const BigEndianBytes& bytes, size_t offset)
{
    // The cast to a signed type comes first so that negative numbers survive: 0x00010000 gives 1.0
    // and 0xFFFF0000 gives -1.0.
    return int32_t(bytes.At(offset, 4)) / 65536.0;
}

TEST(RewardMetadata, Level5IccProfileIsAWellFormedRgbDisplayProfile)
{
    const std::vector<uint8_t> segment
        = AppAfter("level5.jpg", 2, std::string_view("ICC_PROFILE\0", 12));
    ASSERT_GE(segment.size(), 2u + 132u);
    EXPECT_EQ(segment[0], 1) << "sequence number";
    EXPECT_EQ(segment[1], 1) << "segment count";
    const BigEndianBytes profile({ segment.begin() + 2, segment.end() });
    EXPECT_EQ(profile.At(0, 4), profile.Size());
    EXPECT_EQ(profile.At(8, 1), 2u) << "major version";
    EXPECT_EQ(profile.Text(12, 4), "mntr");
    EXPECT_EQ(profile.Text(16, 4), "RGB ");
    EXPECT_EQ(profile.Text(20, 4), "XYZ ");
    EXPECT_EQ(profile.Text(36, 4), "acsp");

    const std::map<std::string, IccTag> tags = ReadIccTags(profile);
    const std::map<std::string, std::string> expectedTypes {
        { "desc", "desc" },
        { "cprt", "text" },
        { "wtpt", "XYZ " },
        { "rXYZ", "XYZ " },
        { "gXYZ", "XYZ " },
        { "bXYZ", "XYZ " },
        { "rTRC", "curv" },
        { "gTRC", "curv" },
        { "bTRC", "curv" },
    };
    for (const auto& [signature, type] : expectedTypes) {
        ASSERT_TRUE(tags.count(signature)) << "no " << signature << " tag";
        EXPECT_EQ(tags.at(signature).type, type) << signature;
    }

    const IccTag& curve = tags.at("gTRC");
    EXPECT_EQ(profile.At(curve.offset + 8, 4), 1u) << "a gamma curve has one entry";
    EXPECT_EQ(profile.At(curve.offset + 12, 2), 563u) << "2.2 to the nearest 1/256";
    // The colourants of a matrix profile add up to the PCS white, D50: as closely as the
    // colourants' and the white's figures to four decimals allow (half a unit of the last
    // decimal each), and their 1/65536 steps.
    const double d50[] = { 0.9642, 1.0, 0.8249 };
    for (int axis = 0; axis < 3; ++axis) {
        double sum = 0;
        for (const char* colorant : { "rXYZ", "gXYZ", "bXYZ" })
            sum += S15Fixed16(profile, tags.at(colorant).offset + 8 + 4 * size_t(axis));
        EXPECT_NEAR(sum, d50[axis], 4 * 0.00005 + 3 * 0.5 / 65536) << "axis " << axis;
    }
}

// --- Photoshop ----------------------------------------------------------------------

// Walks the 8BIM resources and expects them to end exactly where the segment ends.
void ExpectWellFormedResources(const char* fileName)
{
    // The length of 14 takes in the closing NUL, so the data begins at the first resource.
    const std::vector<uint8_t> block
        = AppAfter(fileName, 13, std::string_view("Photoshop 3.0\0", 14));
    const BigEndianBytes resources(block);
    size_t at = 0;
    int count = 0;
    // Each pass moves on by at least 12 bytes, so the walk ends. A resource whose size runs past
    // the segment leaves the position beyond the end, which the comparison after the loop catches.
    while (at < resources.Size()) {
        ASSERT_EQ(resources.Text(at, 4), "8BIM") << fileName << " at " << at;
        // The name's length byte follows the four-byte signature and a two-byte id.
        const size_t nameLength = resources.At(at + 6, 1);
        // The length byte counts towards the padding: an empty name takes 2 bytes, names of 4 or 5
        // characters take 6.
        const size_t sizeAt
            = at + 6 + (nameLength + 2) / 2 * 2; // the Pascal name is padded to even
        const size_t size = resources.At(sizeAt, 4);
        // The data is padded to an even length too, though the size field leaves the padding out:
        // a size of 5 moves on by 6.
        at = sizeAt + 4 + (size + 1) / 2 * 2;
        ++count;
    }
    EXPECT_EQ(at, resources.Size()) << fileName;
    EXPECT_GE(count, 1) << fileName;
}

TEST(RewardMetadata, PhotoshopBlocksHoldWholeResources)
{
    // A failed ASSERT in the helper returns only from the helper, so level 5 is still checked
    // after a failure in level 1.
    ExpectWellFormedResources("level1.jpg");
    ExpectWellFormedResources("level5.jpg");
}

} // namespace
