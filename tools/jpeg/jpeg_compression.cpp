// SPDX-License-Identifier: GPL-3.0-or-later
#include "jpeg_compression.h"

#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>

namespace {

void SetSampling(jpeg_compress_struct& info, ChromaSampling sampling)
{
    jpeg_component_info& luminance = info.comp_info[0];
    luminance.h_samp_factor = sampling == ChromaSampling::Full ? 1 : 2;
    luminance.v_samp_factor = sampling == ChromaSampling::HalfBoth ? 2 : 1;
    for (int chroma = 1; chroma < 3; ++chroma) {
        info.comp_info[chroma].h_samp_factor = 1;
        info.comp_info[chroma].v_samp_factor = 1;
    }
}

// jpeg_set_defaults (through jpeg_set_colorspace) turns the JFIF header back on and resets the
// sampling, so everything the layout decides is set after it.
void ApplyLayout(jpeg_compress_struct& info, const JpegLayout& layout, int quality)
{
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE); // TRUE keeps the tables 8-bit: baseline
    info.write_JFIF_header = layout.jfifMinorVersion.has_value();
    info.JFIF_major_version = 1;
    info.JFIF_minor_version = uint8_t(layout.jfifMinorVersion.value_or(1));
    // Our own APP14 (where a layout has one) must be the only one.
    info.write_Adobe_marker = FALSE;
    SetSampling(info, layout.sampling);
    info.restart_interval = layout.restartInterval;
    info.optimize_coding = FALSE;
    info.arith_code = FALSE;
    info.dct_method = JDCT_ISLOW; // the accurate DCT: these files are made once, quality first
}

// Markers can only be written once compression has started and before the first row;
// they then follow libjpeg's JFIF header in the order written.
void WriteSegments(jpeg_compress_struct& info, const std::vector<AppSegment>& segments)
{
    for (const AppSegment& segment : segments)
        jpeg_write_marker(
            &info, segment.marker, segment.payload.data(), unsigned(segment.payload.size()));
}

void WriteRows(jpeg_compress_struct& info, const QImage& rgb)
{
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<uint8_t*>(rgb.constScanLine(int(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
}

} // namespace

std::vector<uint8_t> CompressJpeg(const QImage& picture, const JpegLayout& layout, int quality)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    jpeg_compress_struct info {};
    jpeg_error_mgr errors {};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);

    info.image_width = JDIMENSION(rgb.width());
    info.image_height = JDIMENSION(rgb.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    ApplyLayout(info, layout, quality);

    jpeg_start_compress(&info, TRUE);
    WriteSegments(info, layout.segments);
    WriteRows(info, rgb);
    jpeg_finish_compress(&info);

    std::vector<uint8_t> bytes(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer); // jpeg_mem_dest's buffer is the caller's to free
    return bytes;
}
