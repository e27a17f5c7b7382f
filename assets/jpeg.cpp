#include "assets/jpeg.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

#ifndef JCS_ALPHA_EXTENSIONS
#error "libjpeg-turbo's extended colour spaces are needed"
#endif

namespace assets {

namespace {

// libjpeg-turbo writes each pixel straight in the layout of
// QImage::Format_RGB32 (0xffRRGGBB in the machine's byte order).
constexpr J_COLOR_SPACE rgb32Space = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRA : JCS_EXT_ARGB;

struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

[[noreturn]] void onError(j_common_ptr info)
{
    auto *manager = reinterpret_cast<ErrorManager *>(info->err);
    std::longjmp(manager->jump, 1);
}

void onMessage(j_common_ptr) {}

// The three functions below hold setjmp; they keep no C++ object with a
// destructor in their frames, so a long jump out of libjpeg is safe.

bool readHeader(jpeg_decompress_struct *info, ErrorManager *errors, const unsigned char *data,
                unsigned long size)
{
    if (setjmp(errors->jump))
        return false;
    jpeg_create_decompress(info);
    jpeg_mem_src(info, data, size);
    return jpeg_read_header(info, TRUE) == JPEG_HEADER_OK;
}

bool startDecoding(jpeg_decompress_struct *info, ErrorManager *errors, const unsigned char *data,
                   unsigned long size)
{
    if (setjmp(errors->jump))
        return false;
    jpeg_create_decompress(info);
    jpeg_mem_src(info, data, size);
    jpeg_read_header(info, TRUE);
    info->out_color_space = rgb32Space;
    jpeg_start_decompress(info);
    return info->output_components == 4;
}

bool readRows(jpeg_decompress_struct *info, ErrorManager *errors, unsigned char *bits,
              long bytesPerLine)
{
    if (setjmp(errors->jump))
        return false;
    while (info->output_scanline < info->output_height) {
        JSAMPROW row = bits + bytesPerLine * static_cast<long>(info->output_scanline);
        jpeg_read_scanlines(info, &row, 1);
    }
    jpeg_finish_decompress(info);
    return true;
}

} // namespace

QSize jpegSize(const QByteArray &data)
{
    if (data.isEmpty())
        return {};

    jpeg_decompress_struct info{};
    ErrorManager errors{};
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = onError;
    errors.base.output_message = onMessage;

    QSize size;
    if (readHeader(&info, &errors, reinterpret_cast<const unsigned char *>(data.constData()),
                   static_cast<unsigned long>(data.size())))
        size = QSize(static_cast<int>(info.image_width), static_cast<int>(info.image_height));
    jpeg_destroy_decompress(&info);
    return size;
}

QImage decodeJpeg(const QByteArray &data)
{
    if (data.isEmpty())
        return {};

    jpeg_decompress_struct info{};
    ErrorManager errors{};
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = onError;
    errors.base.output_message = onMessage;

    QImage image;
    if (startDecoding(&info, &errors, reinterpret_cast<const unsigned char *>(data.constData()),
                      static_cast<unsigned long>(data.size()))) {
        image = QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height),
                       QImage::Format_RGB32);
        if (image.isNull() || !readRows(&info, &errors, image.bits(), image.bytesPerLine()))
            image = QImage();
    }
    jpeg_destroy_decompress(&info);
    return image;
}

} // namespace assets
