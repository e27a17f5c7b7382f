// The floor Pelorin's start-up is measured against (scripts/benchmark.sh): an
// empty Qt Widgets window with Pelorin's client size and style, and nothing in
// it.
#include "shell/first_paint.h"

#include <QApplication>
#include <QStyleFactory>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QWidget window;
    window.setWindowTitle(QStringLiteral("Empty window"));
    window.resize(890, 695);
    shell::exitAfterFirstPaint(&window);
    window.show();
    return app.exec();
}
