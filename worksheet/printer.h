// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The worksheets' printer: the few page operations the worksheets use (page
// size, documents of one page or several, a font, text, rectangles and
// lines), behind an interface so that the worksheet logic never sees Qt's
// print support and tests can watch a job without printing it.
//
// All coordinates are device pixels of the printable area, whose top-left
// corner is (0, 0). The page's font belongs to the printer, not to a
// document: what a job sets stays set for the next document.
//
// The interface needs nothing of Qt but its strings, so the worksheet rules
// drawn through it build and are tested without widgets or print support;
// printing::SystemPrinter (printing/system_printer.h) prints through the system.
#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace worksheet {

// The documents of a worksheet job: the worksheet, then, when asked, its
// answer sheet.
enum class Document { Worksheet, Answers };

// The file an answer sheet is written to when its worksheet goes to
// worksheetFile: the same name with "-答え" before the extension, in the same
// folder ("sheet.pdf" → "sheet-答え.pdf", "sheet" → "sheet-答え").
QString answerSheetFileName(const QString &worksheetFile);

class Printer {
public:
    virtual ~Printer();

    // Printable width and height of the current page, and the device's
    // vertical resolution in pixels per inch.
    virtual int pageWidth() const = 0;
    virtual int pageHeight() const = 0;
    virtual int logicalDpiY() const = 0;
    // The paper the printable area lies on: its size and where the printable
    // area's top-left corner is on it, in device pixels. The default is a
    // printable area that is the whole paper.
    struct PaperFrame {
        int width = 0;
        int height = 0;
        int left = 0;
        int top = 0;
    };
    virtual PaperFrame paperFrame() const;

    // A document is a page, or several (newPage); which document of its job
    // it is decides where a printer that writes files puts it. beginDoc
    // returns false when the print system cannot take a document (the reason
    // has then gone through reportError); drawing outside a document does
    // nothing.
    virtual bool beginDoc(Document document) = 0;
    virtual void endDoc() = 0;
    virtual bool printing() const = 0;
    // Ends the current page of the open document and begins the next one, on
    // the same paper; what follows is drawn on the new page. Returns false
    // outside a document or when the print system cannot add the page (the
    // reason has then gone through reportError). The default is a printer of
    // one page a document, which refuses.
    virtual bool newPage();
    // A job is the documents printed together: a worksheet, which begins it,
    // and, when asked, its answer sheet. Once one of its documents has failed,
    // beginDoc refuses the rest. Whoever runs the job (the worksheet engine,
    // or the drill window for its own print buttons) calls endJob once it is
    // done, whether every document was printed or it stopped early; a
    // printer that writes files keeps the job's files until then and puts
    // them in place together, or none of them when one failed. The default
    // does nothing.
    virtual void endJob();
    // Ends the job without finishing it, as when the user stops a class set
    // half-way: the open document is dropped, and nothing the job drew is put
    // in place or handed to the print system. The files that were there
    // before stay as they were. The default ends the open document.
    virtual void abandonJob();

    // The page's font. setFontHeight takes the character cell height
    // (ascent plus descent) in device pixels; setFontSize takes points, which
    // become a character height of points × dpi ÷ 72 pixels. fontSize() is
    // the current height in whole points at logicalDpiY(), rounded.
    // setFontStretch sets the characters narrower (or wider) than the font
    // draws them, in percent of their own width, at the same height: a long
    // text set condensed where it would otherwise have to be smaller. It
    // stays set until it is set again; 100 is the font as it is.
    void setFontName(const QString &name) { fontName_ = name; }
    void setFontHeight(int pixels);
    void setFontSize(int points);
    int fontSize() const;
    void setFontStretch(int percent) { fontStretch_ = percent; }
    int fontStretch() const { return fontStretch_; }
    QString fontName() const { return fontName_; }
    int fontHeight() const { return fontPixels_; }
    bool fontHeightIsCell() const { return fontIsCell_; }
    // The font as one value, to carry it from one printer to another.
    struct FontState {
        QString name;
        int pixels = 0;
        bool cell = true;
        int stretch = 100;
        bool operator==(const FontState &) const = default;
    };
    FontState fontState() const { return {fontName_, fontPixels_, fontIsCell_, fontStretch_}; }
    void setFontState(const FontState &font);

    // Text with its top-left corner at (x, y), in the page's font, black.
    virtual void textOut(int x, int y, const QString &text) = 0;
    // Outlined with a black one-pixel pen and filled white; the right and
    // bottom edges are exclusive.
    virtual void rectangle(int x1, int y1, int x2, int y2) = 0;
    // Black one-pixel lines from the current position.
    void moveTo(int x, int y);
    void lineTo(int x, int y);

    // What the documents of the following jobs are called: the title a PDF
    // carries and a print job is listed under (an answer sheet's with
    // "の答え" after it, and then the note, when there is one: "九九プリント
    // の答え 問題番号 1〜30"), and the subject of a PDF, which Pelorin creates.
    void setDocumentInfo(const QString &title, const QString &subject,
                         const QString &titleNote = {});
    QString documentTitle(Document document) const;
    QString documentSubject() const { return documentSubject_; }

    // The modal printer set-up dialog; what the user chooses applies to this
    // printer's later pages and documents.
    virtual void runSetupDialog(QWidget *parent) = 0;

    // Receives the print system's message when a document cannot be printed.
    // Without a receiver the printer shows the message to the user itself.
    std::function<void(const QString &)> onError;
    // Tells the user that a document could not be printed, and why: through
    // onError, or shown by the printer itself.
    void reportError(const QString &message);

    // Returns once every document this printer has handed on to the print
    // system has been taken or its failure reported, running the event loop
    // meanwhile. A program that ends right after printing waits here first.
    // A printer that hands nothing on in the background returns at once.
    virtual void waitForSubmissions();

protected:
    virtual void showError(const QString &message);
    virtual void drawLine(int x1, int y1, int x2, int y2) = 0;

private:
    QString fontName_;
    int fontPixels_ = 0;
    bool fontIsCell_ = true;
    int fontStretch_ = 100;
    int penX_ = 0;
    int penY_ = 0;
    QString documentTitle_;
    QString documentSubject_;
    QString documentNote_;
};

} // namespace worksheet
