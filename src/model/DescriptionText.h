#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

// The description texts kept as resource files under resources/descriptions/ (see the
// README there): every item is followed by one apostrophe, records have a fixed number
// of items, and for review each record stands on a line of its own.
//
// Reading a text of width W:
// - a line break directly after the W-th apostrophe of a record is layout, not part of
//   any item; at a record boundary, empty lines and lines beginning with "#" (review
//   comments) are skipped as well;
// - a line break inside an item is kept and becomes CR LF, the program's line break;
// - a last item without its apostrophe still counts (its trailing line break is layout);
// - a last record with fewer than W items is completed with empty items, so that every
//   item array keeps one element per record.
// The result holds records x W items: item j of record r is element r x W + j.
struct ТекстОписания {
    QStringList элементы;
    int ширина = 1;
    // Notes for whoever edits the files: a record that does not end its line, a record
    // completed with empty items. Empty for a well-formed text. Loading never fails.
    QStringList замечания;

    int записей() const { return ширина > 0 ? int(элементы.size() / ширина) : 0; }
    const QString& элемент(int запись, int j) const { return элементы.at(qsizetype(запись) * ширина + j); }
};

ТекстОписания РазобратьТекстОписания(const QString& text, int width);
// The same over the text's UTF-8 bytes, as the files hold it.
ТекстОписания РазобратьТекстОписанияUtf8(QByteArrayView utf8, int width);

// Reads a description text from a file or resource (":/model/descriptions/fields_5.txt");
// a missing file gives an empty text.
ТекстОписания ПрочитатьТекстОписания(const QString& path, int width);
