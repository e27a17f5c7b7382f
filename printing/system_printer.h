// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The system's printer: worksheet::Printer through Qt's print support, for the
// window's worksheets, the worksheet command and the worksheet window. The
// worksheets themselves are drawn through the plain worksheet::Printer interface
// and never see this class.
#pragma once

#include "worksheet/printer.h"

#include <chrono>
#include <memory>

class QPrinter;

namespace printing {

using worksheet::Document;
using worksheet::Printer;

// The system's printer through Qt's print support. Every document is drawn
// into a PDF of the shared QPrinter's page layout and resolution and then
// handed to the print system (CUPS, through its lp client), so that the
// print system's own refusal reaches the user. The shared printer's copies
// are the worksheet's; an answer sheet is printed once.
//
// lp runs in the background: endJob starts it and returns, and the event loop
// goes on. When lp fails (it cannot start, or it exits with a status other
// than 0) its message, or its exit status, goes through reportError once the
// event loop has seen it; lp still running after the submission timeout
// (60 s unless set) is ended and reported as a print system that does not
// answer. Destroying the printer ends any lp still running, unreported.
//
// When the shared printer is set to write a file (its outputFileName is not
// empty, as after "print to file" in the set-up dialog), the worksheet goes to
// that file and the answer sheet to answerSheetFileName() of it, each as a
// PDF. Each document is drawn into memory; when it ends, it is written beside
// its target without a name, every write and the flush to disk checked; at
// endJob the job's files are put into place together or not at all
// (SheetPair, sheet_pair.h). Any failure is reported (in Japanese, from the
// system's error: no such folder, no permission, disk full, file too large,
// a name too long, another user's file in a sticky folder …), and the files
// that were there before stay as they were. A target that exists but is not
// a regular file (a folder, a device, a FIFO) is refused before drawing; a
// symbolic link to a regular file stays a link and its target is replaced.
// A document for a print queue is likewise drawn into memory; at endJob the
// job's documents are handed to lp one after the other, each lp reading its
// document complete from a file in memory on its standard input (no spool
// file exists, and lp sees the whole document even if this program is killed
// meanwhile) and starting only once the print system has accepted the job
// of the document before, so that a sheet's job always comes before its
// answer sheet's. SIGINT, SIGTERM and SIGHUP are held off while a job's
// documents are handed over, so they end the program before the first lp
// starts (the job is then dropped) or after the last has been accepted.
// When a document is refused after the one before it was accepted, the
// accepted one is withdrawn (cancel), so that neither prints. No document
// is handed on when one of the job failed. A job abandoned (abandonJob)
// writes and hands on nothing. A document may have many pages (newPage), as
// a class set's does.
class SystemPrinter : public Printer {
public:
    SystemPrinter();
    ~SystemPrinter() override;

    // The shared printer: its page, resolution and destination apply to the
    // next layout computation and the next document.
    QPrinter &qprinter();

    // Writes every following document to its own file, document-1.pdf,
    // document-2.pdf … in directory, instead of printing it. An empty
    // directory returns to the shared printer's destination.
    void printToDirectory(const QString &directory);

    // How long lp may run for one document before it is ended.
    void setSubmissionTimeout(std::chrono::milliseconds timeout);
    // Drops the jobs not yet begun; a job whose documents are being handed
    // over is finished first (lp is never ended half-way, which would leave
    // an empty job held in the queue). Ends waitForSubmissions.
    void cancelSubmissions();
    // Whether the last job ended has all its documents saved in place or
    // accepted by the print system.
    bool handedOver() const;
    // When on, a sheet and its answer sheet are one pair: a job that saves a
    // sheet without its answer sheet also removes the answer sheet an earlier
    // job left beside it (answerSheetFileName), in the same commit.
    void pairAnswerSheets(bool on);
    // Whether lp is still running for a document of this printer.
    bool submitting() const;
    void waitForSubmissions() override;

    int pageWidth() const override;
    int pageHeight() const override;
    int logicalDpiY() const override;
    PaperFrame paperFrame() const override;
    bool beginDoc(Document document) override;
    void endDoc() override;
    bool printing() const override;
    bool newPage() override;
    void endJob() override;
    void abandonJob() override;
    void textOut(int x, int y, const QString &text) override;
    void rectangle(int x1, int y1, int x2, int y2) override;
    void runSetupDialog(QWidget *parent) override;

protected:
    void showError(const QString &message) override;
    void drawLine(int x1, int y1, int x2, int y2) override;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace printing
