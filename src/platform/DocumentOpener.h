#pragma once

#include <QString>

#include "platform/Service.h"

// Opens a document or an address in the program the desktop associates with it
// (the manual, a printed document, a folder). Logic asks the opener; the program
// installs the desktop's, tests a recording one.
class DocumentOpener {
public:
    virtual ~DocumentOpener() = default;
    // True when the desktop took the request.
    virtual bool openDocument(const QString& path) = 0;
    virtual bool openUrl(const QString& url) = 0;
    // Shows a chapter of the user manual ("Import", the name of its file without ".md") in the
    // program's own manual window, scrolled to the heading when one is given. False where the
    // program has no such window: the caller opens the whole manual instead. An empty chapter
    // is the manual's first one (the whole manual where the desktop cannot show its file).
    virtual bool openManualChapter(const QString& chapter, const QString& heading) {
        (void)chapter;
        (void)heading;
        return false;
    }
};

// The opener the program uses (Service<DocumentOpener>); until one is installed, xdg-open
// started without a shell.
template <>
DocumentOpener& Service<DocumentOpener>::fallback();
inline DocumentOpener& documentOpener() { return Service<DocumentOpener>::get(); }
