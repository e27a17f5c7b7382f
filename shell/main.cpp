// Pelorin: a times-table drill for young pupils.
#include "controls/form.h"
#include "shell/first_paint.h"
#include "shell/form1.h"

#include <QApplication>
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
    shell::exitAfterFirstPaint(form1.form().widget());
    form1.show();
    return app.exec();
}
