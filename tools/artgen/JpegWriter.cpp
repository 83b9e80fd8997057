/*
 * Writes an image as JPEG through libjpeg. The image is converted to packed 24-bit RGB, and the
 * compressor is set up with the stored quality and optimised Huffman tables. Every component is
 * given a 1 x 1 sampling factor, then the scanlines are fed one at a time.
 */
#include "JpegWriter.h"

#include <cstdio>
#include <jpeglib.h>

#include <QFile>

JpegWriter::JpegWriter(int quality) : m_quality(quality) {}

bool JpegWriter::Write(const QImage& image, const QString& path) const
{
    // RGB888 rows are packed red, green and blue bytes, matching input_components 3 and JCS_RGB.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    std::FILE* file = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (file == nullptr) {
        return false;
    }

    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = static_cast<JDIMENSION>(rgb.width());
    info.image_height = static_cast<JDIMENSION>(rgb.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // jpeg_set_defaults reads in_color_space, so it must come after it; the quality and sampling
    // overrides must follow it or they would be reset.
    jpeg_set_defaults(&info);
    // TRUE limits the quantisation tables to baseline values that fit in 8 bits.
    jpeg_set_quality(&info, m_quality, TRUE);
    // Optimised Huffman tables make a smaller file with the same pixels.
    info.optimize_coding = TRUE;
    // Every component at full resolution (4:4:4).
    for (int i = 0; i < info.num_components; ++i) {
        info.comp_info[i].h_samp_factor = 1;
        info.comp_info[i].v_samp_factor = 1;
    }
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // libjpeg takes non-const rows; it does not write to them.
        auto* row = const_cast<JSAMPLE*>(rgb.constScanLine(static_cast<int>(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // The result is whatever fclose reports.
    return std::fclose(file) == 0;
}
