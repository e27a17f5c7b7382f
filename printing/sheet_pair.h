// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The files of one print job (a sheet and its answer sheet) put into place
// together or not at all.
//
// Each file is written and flushed to the disk beside its final name, without
// a name of its own while it is being written. commit() then, holding an
// advisory lock (flock) on each folder concerned so that two Pelorin
// processes never interleave their renames:
//   1. checks every final name again: it fits (NAME_MAX, PATH_MAX), it is a
//      regular file or nothing, its folder may be written, and in a sticky
//      folder (as /tmp) it is the user's own or nothing;
//   2. with SIGINT, SIGTERM and SIGHUP held off, gives each file a short
//      hidden name in its folder and swaps it with the file it replaces
//      (renameat2 RENAME_EXCHANGE; where the file system cannot swap, the old
//      file is first renamed aside), and renames aside each file to be
//      removed with the job;
//   3. if any step fails, undoes the steps done so far in reverse order, so
//      that the folder holds the earlier files again; otherwise removes the
//      earlier files (now under the hidden names);
//   4. lets the held signals through, then flushes the folders to the disk.
// Only a kill -9 or a power cut between two renames can leave one new file
// beside one earlier file (and an earlier file under a hidden name
// ".pelorin-…" in the folder).
#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

namespace printing {

// Why a file or a folder could not be written, from the system's error
// number, as one Japanese sentence. path is the file or folder concerned.
QString systemErrorText(int error, const QString &path);

// Why target cannot take a new file, or empty when it can as far as can be
// told before writing: a name that fits, a regular file (or a symbolic link
// to one, whose target is replaced) that may be written and replaced, or
// nothing yet, in a folder that may be written.
QString targetProblem(const QString &target);

// Writes all of bytes to the open file fd and flushes them to the disk;
// returns 0, or the system's error number of the write or flush that failed.
int writeAll(int fd, const QByteArray &bytes);

class SheetPair {
public:
    SheetPair();
    ~SheetPair(); // drops every file not committed
    SheetPair(const SheetPair &) = delete;
    SheetPair &operator=(const SheetPair &) = delete;

    // Writes bytes to the disk for target (not yet in place); returns an
    // empty string, or why it could not ("「target」に保存できません。…").
    QString add(const QString &target, const QByteArray &bytes);
    // file, if it exists when the job is committed, is removed with it
    // (an answer sheet left from an earlier sheet that is now replaced).
    void removeWithCommit(const QString &file);
    // Whether any file was added.
    bool isEmpty() const;

    // Puts every added file in place and removes the files named, all or
    // none; returns an empty string, or why nothing was changed. The pair is
    // empty afterwards.
    QString commit();
    // Drops every added file.
    void clear();

    // Every rename of a commit is made through rename (renameat2's
    // arguments, within one folder; returns 0 or -1 with errno set) instead
    // of the system's, until it is set back to nullptr: for tests that make
    // a rename fail.
    using RenameFunction = int (*)(int folder, const char *from, const char *to, unsigned flags);
    static void setRenameForTesting(RenameFunction rename);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace printing
