// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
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

// One decompression, with errors that jump back to the step that met them
// instead of ending the program; destroyed however the decoding ends.
struct Decompressor {
    jpeg_decompress_struct info{};
    ErrorManager errors{};

    Decompressor()
    {
        info.err = jpeg_std_error(&errors.base);
        errors.base.error_exit = onError;
        errors.base.output_message = onMessage;
    }
    ~Decompressor() { jpeg_destroy_decompress(&info); }
    Decompressor(const Decompressor &) = delete;
    Decompressor &operator=(const Decompressor &) = delete;
};

// The three functions below hold setjmp; they keep no C++ object with a
// destructor in their frames, so a long jump out of libjpeg is safe.

bool readHeader(Decompressor *jpeg, const QByteArray &data)
{
    if (data.isEmpty())
        return false;
    if (setjmp(jpeg->errors.jump))
        return false;
    jpeg_create_decompress(&jpeg->info);
    jpeg_mem_src(&jpeg->info, reinterpret_cast<const unsigned char *>(data.constData()),
                 static_cast<unsigned long>(data.size()));
    return jpeg_read_header(&jpeg->info, TRUE) == JPEG_HEADER_OK;
}

bool startDecoding(Decompressor *jpeg)
{
    if (setjmp(jpeg->errors.jump))
        return false;
    jpeg->info.out_color_space = rgb32Space;
    jpeg_start_decompress(&jpeg->info);
    return jpeg->info.output_components == 4;
}

bool readRows(Decompressor *jpeg, unsigned char *bits, long bytesPerLine)
{
    if (setjmp(jpeg->errors.jump))
        return false;
    jpeg_decompress_struct *info = &jpeg->info;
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
    Decompressor jpeg;
    if (!readHeader(&jpeg, data))
        return {};
    return QSize(static_cast<int>(jpeg.info.image_width), static_cast<int>(jpeg.info.image_height));
}

QImage decodeJpeg(const QByteArray &data)
{
    Decompressor jpeg;
    if (!readHeader(&jpeg, data) || !startDecoding(&jpeg))
        return {};
    QImage image(static_cast<int>(jpeg.info.output_width),
                 static_cast<int>(jpeg.info.output_height), QImage::Format_RGB32);
    if (image.isNull() || !readRows(&jpeg, image.bits(), image.bytesPerLine()))
        return {};
    return image;
}

} // namespace assets
