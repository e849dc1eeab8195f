#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// The text of the user's list files (field value lists and table column lists): a
// header line, then one line per list item: the keys of the item's field or column in
// double quotes, then the item, every line ended by CR LF.
namespace ТекстСписков {

// The header test: the line begins with the product marker within its quotes.
bool ЭтоЗаголовок(QStringView line);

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

// The upgrade of the list files of generations 2 and 3 as a change of their text: the
// table lists get the blocks of measurement methods and notices when the text lacks
// them; the lines holding an obsolete key go; runs of empty lines close up.
QString ОбновитьТекстСтарогоСписка(const QString& text, bool tableLists);

}  // namespace ТекстСписков
