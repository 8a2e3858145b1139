// SPDX-License-Identifier: GPL-3.0-or-later
#include "icc_profile.h"

#include "byte_writer.h"

#include <iterator>
#include <string_view>

namespace {

uint32_t Signature(std::string_view fourLetters)
{
    uint32_t value = 0;
    for (char letter : fourLetters)
        value = value << 8 | uint8_t(letter);
    return value;
}

struct Xyz {
    double x, y, z;
};

// The PCS is D50; sRGB's colourants after Bradford adaptation to it add up to that white.
constexpr Xyz kD50White { 0.9642, 1.0, 0.8249 };
constexpr Xyz kRedColorant { 0.4361, 0.2225, 0.0139 };
constexpr Xyz kGreenColorant { 0.3851, 0.7169, 0.0971 };
constexpr Xyz kBlueColorant { 0.1431, 0.0606, 0.7141 };

void WriteXyz(ByteWriter& out, Xyz value)
{
    out.S15Fixed16(value.x);
    out.S15Fixed16(value.y);
    out.S15Fixed16(value.z);
}

std::vector<uint8_t> XyzTag(Xyz value)
{
    ByteWriter tag;
    tag.U32(Signature("XYZ "));
    tag.Zeros(4);
    WriteXyz(tag, value);
    return tag.Bytes();
}

std::vector<uint8_t> GammaCurveTag(double gamma)
{
    ByteWriter tag;
    tag.U32(Signature("curv"));
    tag.Zeros(4);
    tag.U32(1); // one entry: a pure gamma, as u8Fixed8Number
    tag.U16(uint32_t(gamma * 256.0 + 0.5));
    return tag.Bytes();
}

// Version 2 descriptions carry ASCII, then empty Unicode and ScriptCode parts.
std::vector<uint8_t> DescriptionTag(std::string_view text)
{
    ByteWriter tag;
    tag.U32(Signature("desc"));
    tag.Zeros(4);
    tag.U32(uint32_t(text.size() + 1));
    tag.TextWithNul(text);
    tag.U32(0); // Unicode language
    tag.U32(0); // Unicode character count
    tag.U16(0); // ScriptCode code
    tag.U8(0); // ScriptCode count
    tag.Zeros(67); // ScriptCode characters
    return tag.Bytes();
}

std::vector<uint8_t> TextTag(std::string_view text)
{
    ByteWriter tag;
    tag.U32(Signature("text"));
    tag.Zeros(4);
    tag.TextWithNul(text);
    return tag.Bytes();
}

void WriteHeader(ByteWriter& out)
{
    out.U32(0); // profile size, patched once known
    out.U32(0); // preferred CMM: none
    out.U32(0x02100000); // version 2.1
    out.U32(Signature("mntr"));
    out.U32(Signature("RGB "));
    out.U32(Signature("XYZ "));
    for (uint32_t part : { 2024, 6, 1, 12, 0, 0 }) // a fixed date keeps the pictures reproducible
        out.U16(part);
    out.U32(Signature("acsp"));
    out.U32(0); // primary platform
    out.U32(0); // flags
    out.U32(0); // device manufacturer
    out.U32(0); // device model
    out.Zeros(8); // device attributes
    out.U32(0); // perceptual rendering intent
    WriteXyz(out, kD50White);
    out.U32(0); // creator
    out.Zeros(16 + 28); // profile ID (unused before version 4) and reserved bytes
}

struct TagEntry {
    std::string_view signature;
    size_t block; // the three curves share one block of data, as ICC allows
};

} // namespace

std::vector<uint8_t> BuildDisplayProfile()
{
    const std::vector<std::vector<uint8_t>> blocks {
        DescriptionTag("Zibrac RGB, gamma 2.2"),
        TextTag("Copyright 2026 the Jeu de Zibrac developers, GPL-3.0-or-later"),
        XyzTag(kD50White),
        XyzTag(kRedColorant),
        XyzTag(kGreenColorant),
        XyzTag(kBlueColorant),
        GammaCurveTag(2.2),
    };
    const TagEntry tags[] = {
        { "desc", 0 },
        { "cprt", 1 },
        { "wtpt", 2 },
        { "rXYZ", 3 },
        { "gXYZ", 4 },
        { "bXYZ", 5 },
        { "rTRC", 6 },
        { "gTRC", 6 },
        { "bTRC", 6 },
    };
    constexpr size_t kHeaderSize = 128;
    constexpr size_t kTagCount = std::size(tags);

    std::vector<uint32_t> blockOffsets;
    size_t offset = kHeaderSize + 4 + 12 * kTagCount;
    for (const auto& block : blocks) {
        blockOffsets.push_back(uint32_t(offset));
        offset += (block.size() + 3) / 4 * 4;
    }

    ByteWriter profile;
    WriteHeader(profile);
    profile.U32(kTagCount);
    for (const TagEntry& tag : tags) {
        profile.U32(Signature(tag.signature));
        profile.U32(blockOffsets[tag.block]);
        profile.U32(uint32_t(blocks[tag.block].size()));
    }
    for (const auto& block : blocks) {
        profile.Append(block);
        profile.PadTo(4);
    }
    profile.PatchU32(0, uint32_t(profile.Size()));
    return profile.Bytes();
}
