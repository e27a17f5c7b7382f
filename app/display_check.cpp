// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/display_check.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>
#include <QSet>

#include <xcb/xcb.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace app {

namespace {

// The keys of the platform plugins Qt can load, in lower case, read from the
// plugins' metadata without loading them.
QSet<QString> platformPlugins()
{
    QStringList folders;
    const QString ownPath = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH");
    if (!ownPath.isEmpty())
        folders << ownPath;
    for (const QString &path : QCoreApplication::libraryPaths())
        folders << path + QStringLiteral("/platforms");

    QSet<QString> keys;
    for (const QString &folder : folders) {
        for (const QFileInfo &file : QDir(folder).entryInfoList(QDir::Files)) {
            const QJsonObject meta = QPluginLoader(file.absoluteFilePath()).metaData();
            if (!meta.value(QStringLiteral("IID"))
                     .toString()
                     .contains(QLatin1String("QPlatformIntegrationFactoryInterface")))
                continue;
            const QJsonArray pluginKeys = meta.value(QStringLiteral("MetaData"))
                                              .toObject()
                                              .value(QStringLiteral("Keys"))
                                              .toArray();
            for (const QJsonValue &key : pluginKeys)
                keys.insert(key.toString().toLower());
        }
    }
    return keys;
}

bool canOpenX11(const QByteArray &display)
{
    xcb_connection_t *connection = xcb_connect(display.constData(), nullptr);
    const bool open = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return open;
}

// The compositor's socket: WAYLAND_DISPLAY (default wayland-0), relative to
// XDG_RUNTIME_DIR unless it is a path.
bool canOpenWayland()
{
    if (!qEnvironmentVariableIsEmpty("WAYLAND_SOCKET"))
        return true; // a connection handed down by the compositor
    QByteArray name = qgetenv("WAYLAND_DISPLAY");
    if (name.isEmpty())
        name = "wayland-0";
    if (!name.startsWith('/')) {
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        if (runtime.isEmpty())
            return false;
        name = runtime + '/' + name;
    }
    sockaddr_un address{};
    if (name.size() >= static_cast<qsizetype>(sizeof address.sun_path))
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, name.constData(), static_cast<size_t>(name.size()));
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool open =
        ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    ::close(fd);
    return open;
}

// The platforms and the display asked for, by option or environment.
struct DisplayRequest {
    QByteArray platforms; // "name[:arguments];…", empty for Qt's own choice
    QByteArray display;
    bool platformOption = false;
    bool displayOption = false;

    explicit DisplayRequest(const WindowSystemOptions &options)
        : platforms(options.platform.isEmpty() ? qgetenv("QT_QPA_PLATFORM")
                                               : options.platform.toLocal8Bit()),
          display(options.display.isEmpty() ? qgetenv("DISPLAY") : options.display.toLocal8Bit()),
          platformOption(!options.platform.isEmpty()), displayOption(!options.display.isEmpty())
    {
    }

    // Where the platforms were named, for the messages.
    QString platformSource() const
    {
        return platformOption ? QStringLiteral("-platform") : QStringLiteral("QT_QPA_PLATFORM");
    }
};

// What trying Qt's platforms in its order found: one to use, or the first
// whose plugin is there but cannot connect and the first without a plugin.
struct PlatformSearch {
    bool found = false;
    QString unreachable;
    QString missing;
};

PlatformSearch searchPlatforms(const DisplayRequest &request)
{
    // Qt's list of platforms to try, in order; each entry may carry
    // ":arguments" after the name.
    QList<QByteArray> platforms;
    if (!request.platforms.isEmpty()) {
        platforms = request.platforms.split(';');
    } else {
        if (qgetenv("XDG_SESSION_TYPE") == "wayland")
            platforms << "wayland";
        platforms << "xcb";
    }

    const QSet<QString> available = platformPlugins();
    PlatformSearch search;
    for (const QByteArray &entry : platforms) {
        const QString name = QString::fromLocal8Bit(entry.split(':').first()).trimmed().toLower();
        if (!available.contains(name)) {
            if (search.missing.isEmpty())
                search.missing = name;
            continue;
        }
        if (name == QLatin1String("xcb"))
            search.found = !request.display.isEmpty() && canOpenX11(request.display);
        else if (name.startsWith(QLatin1String("wayland")))
            search.found = canOpenWayland();
        else
            search.found = true; // offscreen, minimal, vnc …: nothing to connect to
        if (search.found)
            return search;
        if (search.unreachable.isEmpty())
            search.unreachable = name;
    }
    return search;
}

// Which display could not be opened, or which platform has no plugin.
QString whatFailed(const DisplayRequest &request, const PlatformSearch &search)
{
    if (search.unreachable == QLatin1String("xcb") && request.display.isEmpty())
        return QStringLiteral("画面（ディスプレイ）が見つかりません（DISPLAY が設定されていま"
                              "せん）。");
    if (search.unreachable == QLatin1String("xcb"))
        return QStringLiteral("%1 の画面「%2」をひらけません。")
            .arg(request.displayOption ? QStringLiteral("-display") : QStringLiteral("DISPLAY"),
                 QString::fromLocal8Bit(request.display));
    if (!search.unreachable.isEmpty())
        return QStringLiteral("Wayland の画面「%1」をひらけません。")
            .arg(qEnvironmentVariable("WAYLAND_DISPLAY", QStringLiteral("wayland-0")));
    return QStringLiteral("画面の種類「%1」%2は、Qt にそのプラグインがないのでひらけません。")
        .arg(search.missing, request.platforms.isEmpty()
                                 ? QString()
                                 : QStringLiteral("（%1 で指定）").arg(request.platformSource()));
}

// What helps. A worksheet for a file or a queue needs no display at all
// unless a platform is named; the window needs the desktop's display, and a
// platform or a display named that is not the desktop's is in the way.
QString advice(const DisplayRequest &request, DisplayUse use)
{
    if (use == DisplayUse::Worksheet) {
        const QString inTheWay = request.platforms.isEmpty()
                                     ? QString()
                                     : QStringLiteral("%1 を外し、").arg(request.platformSource());
        return QStringLiteral("画面なしでプリントを作るには、%1--pdf FILE か --printer QUEUE "
                              "をつけてください。")
            .arg(inTheWay);
    }
    QString inTheWay;
    if (!request.platforms.isEmpty() && !request.platforms.contains("xcb") &&
        !request.platforms.contains("wayland"))
        inTheWay = QStringLiteral("%1 を外して、").arg(request.platformSource());
    else if (request.displayOption)
        inTheWay = QStringLiteral("-display を外して、");
    return QStringLiteral("%1デスクトップのセッションから起動してください。プリントだけなら"
                          "画面なしで作れます（--worksheet KIND --pdf FILE）。")
        .arg(inTheWay);
}

} // namespace

QString displayProblem(const WindowSystemOptions &options, DisplayUse use)
{
    const DisplayRequest request(options);
    const PlatformSearch search = searchPlatforms(request);
    if (search.found)
        return {};
    return QStringLiteral("%1: %2%3")
        .arg(QCoreApplication::applicationName(), whatFailed(request, search),
             advice(request, use));
}

void handToQt(const WindowSystemOptions &options)
{
    if (!options.platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", options.platform.toLocal8Bit());
    if (!options.display.isEmpty())
        qputenv("DISPLAY", options.display.toLocal8Bit());
}

} // namespace app
