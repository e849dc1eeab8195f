#pragma once

#include "platform/Service.h"

#include <QString>

// Opens a document or an address in the program the desktop associates with it
// (the manual, a printed document, a folder). Logic asks the opener; the program
// installs the desktop's, tests a recording one.
class DocumentOpener {
public:
    virtual ~DocumentOpener() = default;
    // True when the desktop took the request.
    virtual bool openDocument(const QString& path) = 0;
    virtual bool openUrl(const QString& url) = 0;
};

// The opener the program uses (Service<DocumentOpener>); until one is installed, xdg-open
// started without a shell.
template <>
DocumentOpener& Service<DocumentOpener>::fallback();
inline DocumentOpener& documentOpener() { return Service<DocumentOpener>::get(); }
