#include "assets/gif_structure.h"

#include <cstring>

namespace zibrac {
namespace {

constexpr size_t kHeaderSize = 13; // signature and logical screen descriptor
constexpr uint8_t kExtension = 0x21;
constexpr uint8_t kImage = 0x2C;
constexpr uint8_t kTrailer = 0x3B;
constexpr uint8_t kHasColourTable = 0x80;

// The bytes of a colour table announced by a packed field.
size_t ColourTableSize(uint8_t packed)
{
    return (packed & kHasColourTable) ? 3u * (2u << (packed & 0x07)) : 0u;
}

// Steps over a chain of data sub-blocks, up to and with its zero-length terminator.
bool SkipSubBlocks(const uint8_t* data, size_t size, size_t& position)
{
    for (;;) {
        if (position >= size)
            return false;
        const size_t length = data[position++];
        if (length == 0)
            return true;
        position += length;
        if (position > size)
            return false;
    }
}

bool SkipImage(const uint8_t* data, size_t size, size_t& position)
{
    constexpr size_t kDescriptorSize = 10;
    if (position + kDescriptorSize > size)
        return false;
    position += ColourTableSize(data[position + kDescriptorSize - 1]) + kDescriptorSize;
    ++position; // the LZW minimum code size
    return position <= size && SkipSubBlocks(data, size, position);
}

} // namespace

bool HasGifSignature(const uint8_t* data, size_t size)
{
    return size >= 6
        && (std::memcmp(data, "GIF87a", 6) == 0 || std::memcmp(data, "GIF89a", 6) == 0);
}

bool IsCompleteGif(const uint8_t* data, size_t size)
{
    if (size < kHeaderSize || !HasGifSignature(data, size))
        return false;
    size_t position = kHeaderSize + ColourTableSize(data[10]);
    bool hasImage = false;
    while (position < size) {
        switch (data[position]) {
        case kTrailer:
            return hasImage;
        case kExtension:
            position += 2; // introducer and label
            if (!SkipSubBlocks(data, size, position))
                return false;
            break;
        case kImage:
            if (!SkipImage(data, size, position))
                return false;
            hasImage = true;
            break;
        default:
            return false;
        }
    }
    return false;
}

} // namespace zibrac
