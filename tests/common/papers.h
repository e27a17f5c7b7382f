// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The papers sheets are printed on, in millimetres, for tests that lay a
// sheet out on each: the four a sheet can be asked for and others a
// system's default paper may be.
#pragma once

#include <QString>

#include <cmath>

struct TestPaper {
    const char *name;
    double width; // portrait, millimetres
    double height;

    // The printable area in device pixels at dpi, less margin millimetres
    // on every side.
    int pixelWidth(int dpi, double margin = 0) const
    {
        return static_cast<int>((width - 2 * margin) * dpi / 25.4);
    }
    int pixelHeight(int dpi, double margin = 0) const
    {
        return static_cast<int>((height - 2 * margin) * dpi / 25.4);
    }
};

inline constexpr TestPaper paperA4{"A4", 210, 297};
inline constexpr TestPaper paperB5{"B5", 182, 257};
inline constexpr TestPaper paperB4{"B4", 257, 364};
inline constexpr TestPaper paperLetter{"Letter", 215.9, 279.4};
// Papers /etc/papersize may name.
inline constexpr TestPaper paperA5{"A5", 148, 210};
inline constexpr TestPaper paperA3{"A3", 297, 420};
inline constexpr TestPaper paperLegal{"Legal", 215.9, 355.6};
