// Pelorin: a times-table drill for young pupils.
#include "shell/form1.h"
#include "shell/worksheet_command.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QStyleFactory>

#include <cstdio>
#include <cstdlib>

namespace {

bool hasDisplay()
{
    const auto set = [](const char *name) {
        const char *value = std::getenv(name);
        return value && *value;
    };
    return set("QT_QPA_PLATFORM") || set("DISPLAY") || set("WAYLAND_DISPLAY");
}

} // namespace

int main(int argc, char *argv[])
{
    // Read before any application object exists: a worksheet for a file or a
    // queue needs no display.
    QCommandLineParser parser;
    shell::addWorksheetOptions(parser);
    parser.parse(shell::argumentList(argc, argv));
    if (shell::worksheetRequested(parser))
        return shell::runWorksheetCommand(parser, argc, argv);

    if (!hasDisplay()) {
        std::fprintf(stderr,
                     "Pelorin needs a graphical display and none was found (DISPLAY is not set); "
                     "to run it without one, start it as: xvfb-run -a %s\n",
                     argc > 0 ? argv[0] : "pelorin");
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    TForm1 form1;
    form1.show();
    return app.exec();
}
