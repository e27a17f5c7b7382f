// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "printing/sheet_pair.h"

#include "printing/interruption.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <tuple>
#include <utility>
#include <vector>

namespace printing {

QString systemErrorText(int error, const QString &path)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("フォルダ「%1」がありません。").arg(path);
    case EACCES:
    case EPERM:
        return QStringLiteral("「%1」に書きこむ権限がありません。").arg(path);
    case EROFS:
        return QStringLiteral("「%1」は読み出し専用の場所にあります。").arg(path);
    case ENOSPC:
        return QStringLiteral("ディスクがいっぱいです。");
    case EDQUOT:
        return QStringLiteral("ディスクの使用量の上限をこえます。");
    case EFBIG:
        return QStringLiteral("ファイルの大きさの上限をこえます。");
    case EISDIR:
        return QStringLiteral("「%1」はフォルダです。").arg(path);
    case ENAMETOOLONG:
        return QStringLiteral("「%1」は名前が長すぎます。").arg(path);
    case EIO:
        return QStringLiteral("ディスクの読み書きでエラーが起きました。");
    default:
        return QStringLiteral("システムのエラー %1（%2）です。")
            .arg(error)
            .arg(QString::fromLocal8Bit(std::strerror(error)));
    }
}

namespace {

QByteArray encoded(const QString &path) { return QFile::encodeName(path); }

QString cannotSave(const QString &target, const QString &why)
{
    return QStringLiteral("「%1」に保存できません。%2").arg(target, why);
}

QString notRegular(const QString &path)
{
    return QStringLiteral("「%1」はふつうのファイルではありません（デバイスや FIFO など）。")
        .arg(path);
}

QString someoneElses(const QString &path)
{
    return QStringLiteral("「%1」はほかの人のファイルで、このフォルダでは置きかえられません。")
        .arg(path);
}

// The file a target names: a symbolic link to an existing file stays, and the
// file it points to is replaced.
QString finalFile(const QString &target)
{
    const QFileInfo info(target);
    return info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
}

// Whether the file's own name or its whole path is longer than the system
// takes.
bool nameTooLong(const QString &file)
{
    const QFileInfo info(file);
    const QByteArray folder = encoded(info.absolutePath());
    long nameMax = ::pathconf(folder.constData(), _PC_NAME_MAX);
    if (nameMax <= 0)
        nameMax = NAME_MAX;
    return encoded(info.fileName()).size() > nameMax ||
           encoded(info.absoluteFilePath()).size() >= PATH_MAX;
}

bool mayWrite(const QByteArray &path, int mode)
{
    return ::faccessat(AT_FDCWD, path.constData(), mode, AT_EACCESS) == 0;
}

// Whether a file of owner may be renamed or removed in folder: in a sticky
// folder (as /tmp), only the owner of the file or of the folder may.
bool mayReplace(const QByteArray &folder, uid_t owner)
{
    struct stat status {};
    if (::stat(folder.constData(), &status) != 0 || !(status.st_mode & S_ISVTX))
        return true;
    const uid_t user = ::geteuid();
    return user == 0 || owner == user || status.st_uid == user;
}

// Why the folder of file cannot take new files; path names it in the message.
QString folderProblem(const QString &file, const QString &path)
{
    const QString folder = QFileInfo(file).absolutePath();
    if (mayWrite(encoded(folder), W_OK | X_OK))
        return {};
    const int error = errno;
    return systemErrorText(error,
                           error == ENOENT || error == ENOTDIR ? QFileInfo(path).path() : folder);
}

// Why an earlier file that goes with the job cannot be removed, or empty when
// it can (or there is none). A symbolic link is removed, not its target.
QString removalProblem(const QString &file)
{
    struct stat status {};
    if (::lstat(encoded(file).constData(), &status) != 0)
        return {};
    if (S_ISDIR(status.st_mode))
        return systemErrorText(EISDIR, file);
    if (!S_ISREG(status.st_mode) && !S_ISLNK(status.st_mode))
        return notRegular(file);
    if (QString problem = folderProblem(file, file); !problem.isEmpty())
        return problem;
    if (S_ISREG(status.st_mode) && !mayWrite(encoded(file), W_OK))
        return systemErrorText(errno, file);
    if (!mayReplace(encoded(QFileInfo(file).absolutePath()), status.st_uid))
        return someoneElses(file);
    return {};
}

QByteArray hiddenName()
{
    return ".pelorin-" + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
}

// Every rename of a commit goes through here, so that a test can make one
// fail.
SheetPair::RenameFunction renameHook = nullptr;

int rename2(int folder, const char *from, const char *to, unsigned flags)
{
    if (renameHook)
        return renameHook(folder, from, to, flags);
    return ::renameat2(folder, from, folder, to, flags);
}

// Whether name is one this program gives its hidden files.
bool isHiddenName(const char *name)
{
    static constexpr char prefix[] = ".pelorin-";
    if (std::strncmp(name, prefix, sizeof prefix - 1) != 0)
        return false;
    const char *rest = name + sizeof prefix - 1;
    const std::size_t length = std::strlen(rest);
    if (length == 0 || length > 13)
        return false;
    return std::all_of(rest, rest + length,
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'); });
}

// Renames from to to in folder unless to exists; where the file system
// cannot promise that, a plain rename.
int renameNew(int folder, const QByteArray &from, const QByteArray &to)
{
    if (rename2(folder, from.constData(), to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    return rename2(folder, from.constData(), to.constData(), 0) == 0 ? 0 : errno;
}

} // namespace

QString targetProblem(const QString &target)
{
    const QFileInfo info(target);
    if (info.isDir())
        return systemErrorText(EISDIR, target);
    if (info.exists() && !info.isFile())
        return notRegular(target);
    const QString file = finalFile(target);
    if (QString problem = folderProblem(file, target); !problem.isEmpty())
        return problem;
    if (nameTooLong(file))
        return systemErrorText(ENAMETOOLONG, target);
    struct stat status {};
    if (::stat(encoded(file).constData(), &status) == 0) {
        if (!mayWrite(encoded(file), W_OK))
            return systemErrorText(errno, target);
        if (!mayReplace(encoded(QFileInfo(file).absolutePath()), status.st_uid))
            return someoneElses(target);
    }
    return {};
}

int writeAll(int fd, const QByteArray &bytes)
{
    const char *next = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, next, static_cast<size_t>(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        next += written;
        left -= written;
    }
    return ::fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
}

struct SheetPair::Impl {
    // A file written for its place, not yet in it.
    struct Pending {
        QString target;  // as the user named it
        QString path;    // the file it replaces (a link's target)
        int folder = -1; // the folder of the file it replaces
        QByteArray name; // its name there
        int fd = -1;     // the new file, open
        QByteArray temp; // its hidden name in folder, once it has one
    };
    // An earlier file removed with the job.
    struct Removal {
        QString file;
        int folder = -1;
        QByteArray name;
        QByteArray temp; // where it was moved aside
    };
    // A rename done while committing, undone if a later one fails.
    struct Step {
        enum Kind { Swapped, Created, MovedAside } kind;
        int folder;
        QByteArray name;
        QByteArray temp;
        QString path; // of name, for the user
    };

    std::vector<Pending> files;
    std::vector<QString> removals;

    static int openFolder(const QString &folder);
    int giveName(Pending &file);
    // The renames of a commit: the steps done are in done, the earlier files
    // renamed aside (to be removed once all is in place) in asides.
    using Aside = std::pair<int, QByteArray>;
    QString putInPlace(std::vector<Removal> &gone, std::vector<Step> &done,
                       std::vector<Aside> &asides);
    // Undoes the steps done, last first; returns those that could not be
    // undone.
    static std::vector<Step> undo(const std::vector<Step> &done);
    // Where the files stand after steps that could not be undone, for the
    // user: each earlier file kept, under a name the user can see where it
    // can be given one.
    static QString keptFiles(const std::vector<Step> &failed);
    // Removes the hidden files an earlier run of this program left in
    // folder when it was killed while putting files in place. Called with
    // the folder locked: every renaming run holds that lock, and a run
    // writing a named hidden file holds a lock on the file, so a hidden file
    // of this program's form that is not locked belongs to no run alive.
    static void removeLeftovers(int folder, const std::vector<QByteArray> &own);
};

int SheetPair::Impl::openFolder(const QString &folder)
{
    const QByteArray path = encoded(folder);
    const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0 || errno != EACCES)
        return fd;
    // A folder that may be written but not listed still takes files.
    return ::open(path.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
}

// Links a file written without a name to a hidden name in its folder.
int SheetPair::Impl::giveName(Pending &file)
{
    if (!file.temp.isEmpty())
        return 0;
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(file.fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray name = hiddenName();
        if (::linkat(AT_FDCWD, self.constData(), file.folder, name.constData(),
                     AT_SYMLINK_FOLLOW) == 0) {
            file.temp = name;
            return 0;
        }
        if (errno != EEXIST)
            return errno;
    }
    return EEXIST;
}

QString SheetPair::Impl::putInPlace(std::vector<Removal> &gone, std::vector<Step> &done,
                                    std::vector<Aside> &asides)
{
    // Every file named first, so that only the renames themselves lie
    // between the first and the last.
    for (Pending &file : files)
        if (const int error = giveName(file))
            return cannotSave(file.target, systemErrorText(error, file.target));
    for (Pending &file : files) {
        if (rename2(file.folder, file.temp.constData(), file.name.constData(), RENAME_EXCHANGE) ==
            0) {
            done.push_back({Step::Swapped, file.folder, file.name, file.temp, file.path});
            continue;
        }
        int error = errno;
        if (error == EINVAL || error == ENOSYS) {
            // No swapping here: the earlier file is renamed aside first.
            const QByteArray aside = hiddenName();
            error = renameNew(file.folder, file.name, aside);
            if (error == 0) {
                done.push_back({Step::MovedAside, file.folder, file.name, aside, file.path});
                asides.emplace_back(file.folder, aside);
            }
        }
        if (error == 0 || error == ENOENT) {
            error = renameNew(file.folder, file.temp, file.name);
            if (error == 0) {
                done.push_back({Step::Created, file.folder, file.name, file.temp, file.path});
                continue;
            }
        }
        return cannotSave(file.target, systemErrorText(error, file.target));
    }
    for (Removal &removal : gone) {
        removal.temp = hiddenName();
        const int error = renameNew(removal.folder, removal.name, removal.temp);
        // Nothing of that name, or a name no file can have.
        if (error == ENOENT || error == ENAMETOOLONG) {
            removal.temp.clear();
            continue;
        }
        if (error != 0) {
            removal.temp.clear();
            return cannotSave(
                files.front().target,
                QStringLiteral("前の答えのプリント「%1」を消せません。").arg(removal.file) +
                    systemErrorText(error, removal.file));
        }
        done.push_back(
            {Step::MovedAside, removal.folder, removal.name, removal.temp, removal.file});
        asides.emplace_back(removal.folder, removal.temp);
    }
    return {};
}

std::vector<SheetPair::Impl::Step> SheetPair::Impl::undo(const std::vector<Step> &done)
{
    std::vector<Step> failed;
    for (auto step = done.rbegin(); step != done.rend(); ++step) {
        const char *name = step->name.constData();
        const char *temp = step->temp.constData();
        int error = 0;
        switch (step->kind) {
        case Step::Swapped:
            error = rename2(step->folder, temp, name, RENAME_EXCHANGE) == 0 ? 0 : errno;
            break;
        case Step::Created:
            error = renameNew(step->folder, step->name, step->temp);
            break;
        case Step::MovedAside:
            error = renameNew(step->folder, step->temp, step->name);
            break;
        }
        if (error != 0)
            failed.push_back(*step);
    }
    return failed;
}

QString SheetPair::Impl::keptFiles(const std::vector<Step> &failed)
{
    QStringList said;
    for (const Step &step : failed) {
        const QFileInfo place(step.path);
        if (step.kind == Step::Created) {
            said << QStringLiteral("「%1」は新しいファイルのままです。").arg(step.path);
            continue;
        }
        // The earlier file is under the hidden name: given a name the user
        // can see beside it, where the folder lets it be linked.
        QString kept = place.dir().filePath(QString::fromLocal8Bit(step.temp));
        for (int n = 1; n < 100; ++n) {
            const QString visible = place.dir().filePath(
                QStringLiteral("%1-前%2%3")
                    .arg(place.completeBaseName(), n > 1 ? QString::number(n) : QString(),
                         place.suffix().isEmpty() ? QString() : u'.' + place.suffix()));
            const QByteArray name = encoded(QFileInfo(visible).fileName());
            if (::linkat(step.folder, step.temp.constData(), step.folder, name.constData(), 0) ==
                0) {
                ::unlinkat(step.folder, step.temp.constData(), 0);
                kept = visible;
                break;
            }
            if (errno != EEXIST)
                break;
        }
        said << (step.kind == Step::Swapped
                     ? QStringLiteral(
                           "「%1」は新しいファイルになり、前のファイルは「%2」にあります。")
                     : QStringLiteral("前の「%1」は「%2」にあります。"))
                    .arg(step.path, kept);
    }
    return QStringLiteral("元にもどせませんでした: ") + said.join(QString());
}

void SheetPair::Impl::removeLeftovers(int folder, const std::vector<QByteArray> &own)
{
    const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0)
        return;
    DIR *entries = ::fdopendir(listing);
    if (!entries) {
        ::close(listing);
        return;
    }
    std::vector<QByteArray> leftovers;
    while (const dirent *entry = ::readdir(entries))
        if (isHiddenName(entry->d_name) &&
            std::find(own.begin(), own.end(), QByteArray(entry->d_name)) == own.end())
            leftovers.emplace_back(entry->d_name);
    ::closedir(entries);
    const uid_t user = ::geteuid();
    for (const QByteArray &name : leftovers) {
        // Only this user's plain files, and none another run holds.
        const int fd =
            ::openat(folder, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat status {};
        if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == user &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlinkat(folder, name.constData(), 0);
        ::close(fd);
    }
}

SheetPair::SheetPair() : d(std::make_unique<Impl>()) {}

void SheetPair::setRenameForTesting(RenameFunction rename) { renameHook = rename; }

SheetPair::~SheetPair() { clear(); }

bool SheetPair::isEmpty() const { return d->files.empty(); }

void SheetPair::clear()
{
    for (Impl::Pending &file : d->files) {
        if (!file.temp.isEmpty())
            ::unlinkat(file.folder, file.temp.constData(), 0);
        ::close(file.fd);
        ::close(file.folder);
    }
    d->files.clear();
    d->removals.clear();
}

namespace {

// Locks folder (an advisory lock, flock) for this process, waiting up to
// about 10 s for another job's renames.
bool lockFolder(int folder)
{
    for (int attempt = 0; attempt < 2000; ++attempt) {
        if (::flock(folder, LOCK_EX | LOCK_NB) == 0)
            return true;
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK)
            return false;
        const timespec pause{0, 5'000'000};
        ::nanosleep(&pause, nullptr);
    }
    errno = EWOULDBLOCK;
    return false;
}

} // namespace

QString SheetPair::add(const QString &target, const QByteArray &bytes)
{
    Impl::Pending file;
    file.target = target;
    const QFileInfo place(finalFile(target));
    file.path = place.absoluteFilePath();
    file.name = encoded(place.fileName());
    file.folder = Impl::openFolder(place.absolutePath());
    int error = file.folder < 0 ? errno : 0;
    if (error == 0) {
        struct stat earlier {};
        const bool replacing = ::fstatat(file.folder, file.name.constData(), &earlier, 0) == 0 &&
                               S_ISREG(earlier.st_mode);
        // Without a name while it is written: a program ended meanwhile
        // leaves nothing behind.
        file.fd = ::openat(file.folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (file.fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
            // A named hidden file instead, locked from its first moment to
            // its last (made with the folder locked), so that no other run
            // takes it for a leftover.
            const bool folderLocked = lockFolder(file.folder);
            for (int attempt = 0; attempt < 100 && file.fd < 0; ++attempt) {
                file.temp = hiddenName();
                file.fd = ::openat(file.folder, file.temp.constData(),
                                   O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
                if (file.fd < 0) {
                    file.temp.clear();
                    if (errno != EEXIST)
                        break;
                } else {
                    ::flock(file.fd, LOCK_EX | LOCK_NB);
                }
            }
            const int error = errno;
            if (folderLocked)
                ::flock(file.folder, LOCK_UN);
            errno = error;
        }
        if (file.fd < 0) {
            error = errno;
        } else {
            // The new file keeps the access the earlier one gave.
            if (replacing)
                ::fchmod(file.fd, earlier.st_mode & 0777);
            error = writeAll(file.fd, bytes);
        }
    }
    if (error == 0) {
        d->files.push_back(std::move(file));
        return {};
    }
    if (!file.temp.isEmpty())
        ::unlinkat(file.folder, file.temp.constData(), 0);
    if (file.fd >= 0)
        ::close(file.fd);
    if (file.folder >= 0)
        ::close(file.folder);
    const QString problem = targetProblem(target);
    return cannotSave(target, problem.isEmpty() ? systemErrorText(error, target) : problem);
}

void SheetPair::removeWithCommit(const QString &file) { d->removals.push_back(file); }

namespace {

// Advisory locks on folders, taken in one order (device, inode) so that two
// jobs never wait for each other; a folder that cannot be read is not locked.
class FolderLocks {
public:
    explicit FolderLocks(const std::vector<int> &folders)
    {
        std::vector<std::tuple<dev_t, ino_t, int>> order;
        for (const int folder : folders) {
            struct stat status {};
            if (::fstat(folder, &status) == 0)
                order.emplace_back(status.st_dev, status.st_ino, folder);
        }
        std::sort(order.begin(), order.end());
        for (std::size_t i = 0; i < order.size(); ++i) {
            if (i > 0 && std::get<0>(order[i]) == std::get<0>(order[i - 1]) &&
                std::get<1>(order[i]) == std::get<1>(order[i - 1]))
                continue;
            const int folder = std::get<2>(order[i]);
            if (lockFolder(folder))
                locked.push_back(folder);
            else if (errno == EWOULDBLOCK)
                busy = true;
        }
    }
    ~FolderLocks()
    {
        for (const int folder : locked)
            ::flock(folder, LOCK_UN);
    }
    FolderLocks(const FolderLocks &) = delete;
    FolderLocks &operator=(const FolderLocks &) = delete;

    // Whether another job kept a folder locked for too long.
    bool busy = false;
    // The folders locked, each once.
    const std::vector<int> &folders() const { return locked; }

private:
    std::vector<int> locked;
};

} // namespace

QString SheetPair::commit()
{
    struct Cleared {
        SheetPair &pair;
        ~Cleared() { pair.clear(); }
    } cleared{*this};
    if (d->files.empty())
        return {};

    std::vector<Impl::Removal> gone;
    for (const QString &file : d->removals) {
        const QFileInfo info(file);
        const int folder = Impl::openFolder(info.absolutePath());
        if (folder >= 0)
            gone.push_back({file, folder, encoded(info.fileName()), {}});
    }
    struct Closed {
        std::vector<Impl::Removal> &gone;
        ~Closed()
        {
            for (const Impl::Removal &removal : gone)
                ::close(removal.folder);
        }
    } closed{gone};

    std::vector<int> folders;
    for (const Impl::Pending &file : d->files)
        folders.push_back(file.folder);
    for (const Impl::Removal &removal : gone)
        folders.push_back(removal.folder);
    const FolderLocks locks(folders);
    if (locks.busy)
        return cannotSave(d->files.front().target,
                          QStringLiteral("ほかの Pelorin がこのフォルダに保存しています。"));

    // Every name checked before anything is renamed.
    for (const Impl::Pending &file : d->files)
        if (const QString problem = targetProblem(file.target); !problem.isEmpty())
            return cannotSave(file.target, problem);
    for (const Impl::Removal &removal : gone)
        if (const QString problem = removalProblem(removal.file); !problem.isEmpty())
            return cannotSave(
                d->files.front().target,
                QStringLiteral("前の答えのプリント「%1」を消せません。").arg(removal.file) +
                    problem);

    // Hidden files of an earlier run that was killed while it put its files
    // in place, in the folders this run has locked.
    std::vector<QByteArray> own;
    for (const Impl::Pending &file : d->files)
        if (!file.temp.isEmpty())
            own.push_back(file.temp);
    for (const int folder : locks.folders())
        Impl::removeLeftovers(folder, own);

    QString failure;
    {
        const SignalHold held;
        // Asked to end before anything was renamed: nothing is.
        if (InterruptWatch::pending())
            return cannotSave(d->files.front().target,
                              QStringLiteral("終わるように言われました。"));
        std::vector<Impl::Step> done;
        std::vector<Impl::Aside> asides;
        failure = d->putInPlace(gone, done, asides);
        std::vector<Impl::Step> stuck;
        if (failure.isEmpty())
            for (const auto &[folder, aside] : asides)
                ::unlinkat(folder, aside.constData(), 0);
        else
            stuck = Impl::undo(done);
        if (!stuck.empty())
            failure += Impl::keptFiles(stuck);
        // The hidden names now hold the earlier files, or after a failure
        // the new ones; an earlier file that could not be swapped back stays
        // where keptFiles said.
        for (Impl::Pending &file : d->files)
            if (!file.temp.isEmpty()) {
                const bool kept =
                    std::any_of(stuck.begin(), stuck.end(), [&](const Impl::Step &step) {
                        return step.kind == Impl::Step::Swapped && step.folder == file.folder &&
                               step.temp == file.temp;
                    });
                if (!kept)
                    ::unlinkat(file.folder, file.temp.constData(), 0);
                file.temp.clear();
            }
    }
    if (failure.isEmpty())
        for (const int folder : folders)
            ::fsync(folder);
    return failure;
}

} // namespace printing
