// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// JPEG decoding with libjpeg. The window's pictures are baseline JFIF JPEGs
// embedded in the program; they are decoded once, when the window is built.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

namespace assets {

// Decodes a JPEG held in memory to an RGB image. Data that libjpeg cannot
// decode gives a null image; it never aborts the program.
QImage decodeJpeg(const QByteArray &data);

// The size of a JPEG held in memory, read from its header without decoding
// it; an empty size for data libjpeg cannot read.
QSize jpegSize(const QByteArray &data);

} // namespace assets
