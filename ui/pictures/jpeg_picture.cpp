// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/pictures/jpeg_picture.h"

#include "core/base/errors.h"

#include <algorithm>
#include <bit>
#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>
#include <string>

namespace zibrac {
namespace {

// libjpeg's own error handler ends the process. Ours jumps back to the step that failed,
// keeping libjpeg's text so that the error box can say what was wrong with the picture.
struct JumpingErrorManager {
    jpeg_error_mgr base; // first, so that libjpeg's pointer to it also points to the whole
    std::jmp_buf failedStep;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void JumpBackOnError(j_common_ptr info)
{
    auto* manager = reinterpret_cast<JumpingErrorManager*>(info->err);
    info->err->format_message(info, manager->message);
    std::longjmp(manager->failedStep, 1);
}

// libjpeg merely warns about corrupt data (a truncated file, a bad Huffman code) and fills
// the rest with grey; a damaged reward must be reported instead of shown half grey.
// Messages of level 0 and above are only traces.
void JumpBackOnCorruptData(j_common_ptr info, int level)
{
    if (level < 0)
        JumpBackOnError(info);
}

// Runs one call into libjpeg. An error inside it comes back here through longjmp, past
// libjpeg's frames and the step's own, so a step holds nothing that needs a destructor.
// The exception is thrown only here, once the jump is over.
template <typename Step> void RunGuarded(JumpingErrorManager& errors, const Step& step)
{
    if (setjmp(errors.failedStep) == 0) {
        step();
        return;
    }
    throw GameError(std::string("Image JPEG incorrecte : ") + errors.message);
}

// libjpeg-turbo writes the word 0xffRRGGBB byte by byte, in the machine's order.
J_COLOR_SPACE ColourSpaceOf(JpegPixels pixels)
{
    if (pixels == JpegPixels::Rgb)
        return JCS_RGB;
    return std::endian::native == std::endian::little ? JCS_EXT_BGRA : JCS_EXT_ARGB;
}

// Batches of rows keep the calls into libjpeg few without a large table of row pointers.
constexpr JDIMENSION kRowsPerRead = 16;
// A damaged header can claim a picture of gigabytes; beyond this the pixels grow with the
// rows actually decoded, and the missing data stops the decoding long before memory runs out.
constexpr size_t kLargestReservation = size_t(64) << 20;

// Owns one libjpeg decompressor and destroys it on every way out, errors included.
class Decompressor {
public:
    Decompressor()
    {
        info_.err = jpeg_std_error(&errors_.base);
        errors_.base.error_exit = JumpBackOnError;
        errors_.base.emit_message = JumpBackOnCorruptData;
    }
    ~Decompressor() { jpeg_destroy_decompress(&info_); }
    Decompressor(const Decompressor&) = delete;
    Decompressor& operator=(const Decompressor&) = delete;

    void ReadHeader(const uint8_t* data, size_t size)
    {
        RunGuarded(errors_, [&] {
            jpeg_create_decompress(&info_);
            jpeg_mem_src(&info_, data, static_cast<unsigned long>(size));
            jpeg_read_header(&info_, TRUE);
        });
    }

    JpegHeader Header() const
    {
        return { int(info_.image_width), int(info_.image_height), info_.num_components };
    }

    DecodedJpeg Decode(JpegPixels pixels)
    {
        RunGuarded(errors_, [&] {
            info_.out_color_space = ColourSpaceOf(pixels);
            jpeg_start_decompress(&info_);
        });
        DecodedJpeg picture;
        picture.Width = int(info_.output_width);
        picture.Height = int(info_.output_height);
        const size_t rowBytes = size_t(info_.output_width) * size_t(info_.output_components);
        picture.Rgb.reserve(std::min(rowBytes * info_.output_height, kLargestReservation));
        while (info_.output_scanline < info_.output_height)
            ReadRows(picture.Rgb, rowBytes);
        RunGuarded(errors_, [&] { jpeg_finish_decompress(&info_); });
        return picture;
    }

private:
    void ReadRows(std::vector<uint8_t>& rgb, size_t rowBytes)
    {
        const JDIMENSION first = info_.output_scanline;
        const JDIMENSION count = std::min(kRowsPerRead, info_.output_height - first);
        rgb.resize(size_t(first + count) * rowBytes);
        JSAMPROW rows[kRowsPerRead];
        for (JDIMENSION row = 0; row < count; ++row)
            rows[row] = rgb.data() + size_t(first + row) * rowBytes;
        RunGuarded(errors_, [&] { jpeg_read_scanlines(&info_, rows, count); });
    }

    JumpingErrorManager errors_ {};
    jpeg_decompress_struct info_ {};
};

} // namespace

JpegHeader ReadJpegHeader(const uint8_t* data, size_t size)
{
    Decompressor decompressor;
    decompressor.ReadHeader(data, size);
    return decompressor.Header();
}

DecodedJpeg DecodeJpeg(const uint8_t* data, size_t size, JpegPixels pixels)
{
    Decompressor decompressor;
    decompressor.ReadHeader(data, size);
    return decompressor.Decode(pixels);
}

} // namespace zibrac
