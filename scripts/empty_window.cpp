// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The floor Pelorin's start-up is measured against (scripts/benchmark.sh): an
// empty Qt Widgets window with Pelorin's client size and style, and nothing in
// it. With the argument --text it shows one line of Japanese text in the
// Japanese font Pelorin's window uses: the floor of any window that shows
// text, which has to start fontconfig and load a font.
#include "app/first_paint.h"

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QStyleFactory>
#include <QWidget>

#include <cstring>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QWidget window;
    window.setWindowTitle(QStringLiteral("Empty window"));
    window.resize(890, 695);
    if (argc > 1 && std::strcmp(argv[1], "--text") == 0) {
        auto *line = new QLabel(
            QStringLiteral("キーボードの数字キーからも入力できます。消すときはＣのキーです。"),
            &window);
        QFont font(QStringLiteral("IPAPGothic"));
        font.setPixelSize(12);
        line->setFont(font);
        line->move(440, 440);
        line->adjustSize();
    }
    app::exitAfterFirstPaint(&window);
    window.show();
    return app.exec();
}
