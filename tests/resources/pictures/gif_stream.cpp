// SPDX-License-Identifier: GPL-3.0-or-later
#include "gif_stream.h"

#include <stdexcept>

namespace test_support {
namespace {

// Splits a GIF byte stream into its fields without decoding any pixels. ReadGifStream puts one
// ByteReader over the bytes and hands it to the helpers by reference, so they share a single
// position and must run in stream order: the screen first, then record after record up to the
// trailer. Every read goes through Byte(), whose bounds check turns a truncated stream into
// std::runtime_error.
constexpr std::uint8_t kExtensionIntroducer = 0x21;
constexpr std::uint8_t kImageSeparator = 0x2C;
constexpr std::uint8_t kTrailer = 0x3B;

class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes)
        : bytes_(bytes)
    { }

    std::uint8_t Byte()
    {
        if (position_ >= bytes_.size())
            throw std::runtime_error("the stream ends early");
        return bytes_[position_++];
    }

    int Word()
    {
        // The low byte gets a statement of its own because the order of two Byte() calls within
        // one expression is unspecified.
        const int low = Byte();
        return low | (Byte() << 8);
    }

    ByteBlock Bytes(std::size_t count)
    {
        ByteBlock block;
        for (std::size_t i = 0; i < count; ++i)
            block.push_back(Byte());
        return block;
    }

    std::vector<ByteBlock> SubBlocks()
    {
        std::vector<ByteBlock> blocks;
        // The zero size that ends the list is consumed too, so the reader then stands on the next
        // record.
        for (std::uint8_t size = Byte(); size != 0; size = Byte())
            blocks.push_back(Bytes(size));
        return blocks;
    }

    std::size_t Left() const { return bytes_.size() - position_; }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t position_ = 0;
};

std::size_t ColourTableBytes(std::uint8_t packed)
{
    // Three bytes for each of 2^(n+1) colours: low bits of 1 give 3 << 2 = 12 bytes, four colours.
    return 3u << ((packed & 0x07) + 1);
}

void ReadScreen(ByteReader& reader, GifStream& stream)
{
    const ByteBlock signature = reader.Bytes(6);
    stream.signature.assign(signature.begin(), signature.end());
    stream.screenWidth = reader.Word();
    stream.screenHeight = reader.Word();
    stream.screenPacked = reader.Byte();
    stream.backgroundIndex = reader.Byte();
    stream.aspectByte = reader.Byte();
    if (stream.screenPacked & 0x80)
        stream.globalColourTable = reader.Bytes(ColourTableBytes(stream.screenPacked));
}

ImageRecord ReadImage(ByteReader& reader)
{
    ImageRecord image;
    image.left = reader.Word();
    image.top = reader.Word();
    image.width = reader.Word();
    image.height = reader.Word();
    image.packed = reader.Byte();
    // A local table is read only to move past it; without that its first byte would be taken for
    // the LZW code size.
    if (image.packed & 0x80)
        reader.Bytes(ColourTableBytes(image.packed));
    image.lzwMinimumCodeSize = reader.Byte();
    image.dataSubBlocks = reader.SubBlocks();
    return image;
}

} // namespace

GifStream ReadGifStream(std::span<const std::uint8_t> bytes)
{
    ByteReader reader(bytes);
    GifStream stream;
    ReadScreen(reader, stream);
    for (;;) {
        const std::uint8_t introducer = reader.Byte();
        if (introducer == kTrailer)
            break;
        if (introducer == kExtensionIntroducer) {
            ExtensionRecord extension;
            extension.label = reader.Byte();
            extension.subBlocks = reader.SubBlocks();
            stream.records.emplace_back(extension);
        } else if (introducer == kImageSeparator) {
            stream.records.emplace_back(ReadImage(reader));
        } else {
            throw std::runtime_error("unknown record introducer " + std::to_string(introducer));
        }
    }
    stream.bytesAfterTrailer = reader.Left();
    return stream;
}

} // namespace test_support
