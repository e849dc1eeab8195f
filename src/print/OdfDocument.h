#pragma once

// `ДокументODF`: a document the program writes and prints (its page, frame and blocks in
// OdfDocumentParts.h).

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "print/OdfDocumentParts.h"

// A small OpenDocument writer for what the program prints and the manual: a text document
// (headings, paragraphs, tables whose header row repeats on every page, frames) or a
// spreadsheet that holds frames on its one sheet (its first column as wide as the page's
// printable width, so that a sheet of frames within it prints on one page at 100 %). A
// spreadsheet of headings, paragraphs and tables alone is laid out as the text document is: its
// columns as wide as the tables' columns (a cell of a table spans the sheet's columns between
// its edges), texts wrapped in rows tall enough for them, table cells bordered, and laid on pages
// as a text document breaks them: a text taller than the rest of a page continues in a row on the
// next, and a table running over a page has its own header row again at the top of the next
// (manual page breaks; a sheet has one range of repeated rows, which would put the first table's
// header over the later ones). The file's extension decides the kind
// written: .odt, .ott (text), .ods, .ots (spreadsheet). Texts are written as given: a line
// break stays a line break, runs of blanks stay.
class ДокументODF {
public:
    enum class Вид { Текст, ЭлектроннаяТаблица };

    explicit ДокументODF(Вид вид = Вид::Текст, РазметкаСтраницы страница = {});

    void ДобавитьЗаголовок(const QString& текст, int уровень = 1);
    void ДобавитьАбзац(const QString& текст);
    // A table; column widths in millimetres, shared equally over the text width when none
    // are given. The header row is repeated at the top of every page the table runs to. A row
    // of one text in a table of several columns runs across the table as a heading. A table
    // kept together (`вместе`) goes to the next page whole, its header row with it, and none of
    // its rows splits.
    void ДобавитьТаблицу(const QStringList& шапка, const QList<QStringList>& строки,
                         const QList<double>& ширины = {}, bool вместе = false);
    // A frame placed relative to the paragraph that follows the content so far (text
    // documents) or to the sheet's top left corner (spreadsheets).
    void ДобавитьРамку(const РамкаДокумента& рамка);

    QByteArray content() const;
    QByteArray styles() const;
    // What the spreadsheet's pages cannot hold: a line for each value cut (one line of it taller
    // than a page). Nothing for a text document.
    QStringList Замечания() const;
    // Writes the file atomically; false with a message when the extension is none of the four
    // or the file cannot be written.
    bool Записать(const QString& путь, QString* error = nullptr) const;

private:
    Вид m_вид;
    РазметкаСтраницы m_страница;
    QList<БлокДокументаODF> m_блоки;
};
