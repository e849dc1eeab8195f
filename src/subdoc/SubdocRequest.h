#pragma once

#include <QString>

#include <optional>

#include "subdoc/SubdocReader.h"

// What an opener hands to the sub-document editor: the opening protocol. The owner of the
// value (the main window over the plan, or the parent editor) travels beside it.
struct SubdocRequest {
    // The kind code (any letter case); "Настройки" in settings mode; "requestGRP" or
    // "requestGKN" for a new information request.
    QString sRVers;
    // The window's title, blanks normalised by the window.
    QString formname;
    // Whole field: the owner's element of the XML field; grid row: the description index of
    // the owner's table field; -1 when there is none (settings, new request).
    int qMain = -1;
    // Whole field: the owner's element of the display field (the print value); grid row: the
    // owner's grid element; -1 when there is none.
    int kMain = -1;
    // The owner's grid row (1 or more), -1 for a whole field.
    int rowMain = -1;
    // Settings mode: the tabs "Настройки" and "Отправка", values from the settings store.
    bool rejim = false;
    // The document-code filter of the classifier lists; empty for none.
    QString filtrDoc;
    // The document is opened from a copied value instead of the owner's.
    bool itsCopy = false;
    std::optional<ИсточникПоддокумента::Копия> копия;
    // Settings mode: open on "Отправка" with the focus in the login field.
    bool setFocusOnLogin = false;
    // The schema generation; 0: the owner's, or the program's when there is no owner.
    int версияXML = 0;
};
