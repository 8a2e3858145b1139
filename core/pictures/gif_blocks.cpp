// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/pictures/gif_blocks.h"

namespace zibrac {
namespace {

constexpr size_t kHeaderSize = 13; // signature and logical screen descriptor
constexpr size_t kScreenPackedField = 10;
constexpr size_t kImageDescriptorSize = 10;
constexpr size_t kImagePackedField = 9;
constexpr size_t kExtensionHeadSize = 2; // introducer and label
constexpr uint8_t kExtension = 0x21;
constexpr uint8_t kImage = 0x2C;
constexpr uint8_t kTrailer = 0x3B;
constexpr uint8_t kHasColourTable = 0x80;

uint32_t LittleEndian16(const uint8_t* bytes)
{
    return uint32_t(bytes[0]) | (uint32_t(bytes[1]) << 8);
}

// The bytes of a colour table announced by a packed field.
size_t ColourTableSize(uint8_t packed)
{
    return (packed & kHasColourTable) ? 3u * (2u << (packed & 0x07)) : 0u;
}

GifBlock OfKind(GifBlockKind kind)
{
    GifBlock block;
    block.Kind = kind;
    return block;
}

} // namespace

GifBlockReader::GifBlockReader(const uint8_t* data, size_t size)
    : data_(data)
    , size_(size)
    , position_(size)
{
    if (size < kHeaderSize)
        return;
    screenWidth_ = LittleEndian16(data + 6);
    screenHeight_ = LittleEndian16(data + 8);
    position_ = kHeaderSize + ColourTableSize(data[kScreenPackedField]);
}

GifBlock GifBlockReader::Next()
{
    if (position_ >= size_)
        return OfKind(GifBlockKind::CutShort);
    switch (data_[position_]) {
    case kTrailer:
        return OfKind(GifBlockKind::Trailer);
    case kExtension:
        position_ += kExtensionHeadSize;
        return OfKind(SkipSubBlocks() ? GifBlockKind::Extension : GifBlockKind::CutShort);
    case kImage:
        return ReadImage();
    default:
        return OfKind(GifBlockKind::Unknown);
    }
}

GifBlock GifBlockReader::ReadImage()
{
    if (position_ + kImageDescriptorSize > size_)
        return OfKind(GifBlockKind::CutShort);
    const uint8_t* descriptor = data_ + position_;
    GifBlock image = OfKind(GifBlockKind::Image);
    image.Left = LittleEndian16(descriptor + 1);
    image.Top = LittleEndian16(descriptor + 3);
    image.Width = LittleEndian16(descriptor + 5);
    image.Height = LittleEndian16(descriptor + 7);
    position_ += kImageDescriptorSize + ColourTableSize(descriptor[kImagePackedField]);
    if (position_ >= size_)
        return image;
    image.MinimumCodeSize = data_[position_++];
    image.DataBegin = position_;
    image.DataComplete = SkipSubBlocks();
    image.DataEnd = position_;
    return image;
}

// Steps over a chain of data sub-blocks, up to and with its zero-length terminator; false
// when the data ends first, which leaves the walk at its end.
bool GifBlockReader::SkipSubBlocks()
{
    while (position_ < size_) {
        const size_t length = data_[position_++];
        if (length == 0)
            return true;
        position_ += length;
    }
    return false;
}

} // namespace zibrac
