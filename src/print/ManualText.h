#pragma once

#include <QString>
#include <QStringList>

class ДокументODF;

// The user manual's text source: Markdown files of a small subset, written into a text
// document. Read are headings ("#", "##", "###"), paragraphs (lines joined up to an empty
// line), list items ("- " or "1. ", continued by indented lines), tables ("| a | b |" rows, the
// second row of dashes marking the first as the header) and pictures ("![caption](file.png)",
// the file beside the chapter; it is placed 160 mm wide, its caption beneath). "**" and "`"
// marks are dropped.

// Adds the chapters to the document in the order given, the table of contents (the headings
// of the first level) after the first heading, the manual's title; false with a Russian message naming
// the file that cannot be read or a picture that is missing.
bool ДобавитьГлавыРуководства(ДокументODF& документ, const QStringList& главы, QString* error = nullptr);

// The chapter files a folder lists in its "chapters.txt" (one file name a line, "#" starts a
// comment), as paths.
QStringList ГлавыРуководства(const QString& папка, QString* error = nullptr);
