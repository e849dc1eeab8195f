#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// The text of the user's list files (field value lists and table column lists): a
// header line, then one line per list item: the keys of the item's field or column in
// double quotes, then the item, every line ended by CR LF.
namespace ТекстСписков {

// The header line (without its line end): the product marker, "412" and the program version.
QString Заголовок();
// The header test: the line begins with the product marker within its quotes.
bool ЭтоЗаголовок(QStringView line);

// The line of one list item (without its line end): each key in double quotes followed by a
// comma, then the item in double quotes with its line breaks as "<ENTER>" and its double
// quotes doubled.
QString СтрокаЭлемента(const QStringList& keys, const QString& item);

struct СтрокаСписка {
    QStringList ключи;
    // The item as it stands between its quotes, still encoded ("<ENTER>", doubled quotes).
    QString элемент;
};
// Cuts a line after the header into `keys` keys and the item, by position as the lists
// are written: at each key the first comma ends it, and the key is what stands between
// the first character and the character before the comma; a line without that comma,
// or with the comma in the first or second place, gives none; so does an item shorter
// than its two quotes plus one character.
std::optional<СтрокаСписка> РазрезатьСтроку(QStringView line, int keys);

// The item lines of a list file, each cut into `keys` keys and its item (lines that do not
// cut are passed over). A file that cannot be read gives none; so does one whose first line
// is not the header, and the status bar then says "Некорректная структура файла списков.".
QList<СтрокаСписка> ПрочитатьФайл(const QString& path, int keys);

// The upgrade of the list files of generations 2 and 3 as a change of their text: the
// table lists get the blocks of measurement methods and notices when the text lacks
// them; the lines holding an obsolete key go; runs of empty lines close up.
QString ОбновитьТекстСтарогоСписка(const QString& text, bool tableLists);

}  // namespace ТекстСписков
