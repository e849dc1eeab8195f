#pragma once

#include <QString>

#include <Qt>
#include <optional>
#include <vector>

// The commands of the sub-document editor as data: the toolbar's buttons left to right with
// their tooltips, the drop-down items of "Clear", and the keys the window sees before the
// focused control. Every button, item and key names the key of the operation it runs in the
// window's command registry; the widgets build the toolbar and the key filter from these.
namespace КомандыПоддокумента {

enum class Вид { Кнопка, Меню, Флажок, Разделитель };

struct Кнопка {
    QString ключ;
    QString подсказка;  // the tooltip, also the caption in the "not available" line
    Вид вид = Вид::Кнопка;
    bool скрыта = false;  // shown by the load for the kinds that have it
};

// Toolbar1 from left to right.
const std::vector<Кнопка>& Кнопки();
const Кнопка* КнопкаПоКлючу(const QString& key);

struct Пункт {
    QString ключ;
    QString текст;
};
// The drop-down items of "Clear": keyClear, keyClearPrint, keyClearXML.
const std::vector<Пункт>& ПунктыОчистки();

// The caption of a registry key in the "not available" line: the button's tooltip without
// the key hint in parentheses, else the drop-down item's text, else the key.
QString ИмяКоманды(const QString& key);

// Registry keys that only the keyboard uses.
inline const QString ВставитьКлавишей = QStringLiteral("PasteKey");         // Ctrl+V
inline const QString УдалитьСтрокиКлавишей = QStringLiteral("RowDelKey");   // Delete over a grid
inline const QString Закрыть = QStringLiteral("Close");                     // Esc
inline const QString УдалитьСертификат = QStringLiteral("keyCertificate");  // Backspace, Delete in a field

// What happens to a key of the table once its operation ran.
enum class Поглощение {
    Всегда,    // the key does not reach the control
    ПоИтогу,   // only when the operation says it acted
    Никогда,   // the control gets it as well
};

struct Клавиша {
    QString операция;
    Поглощение поглощение = Поглощение::Всегда;
};

// Form_KeyDown: the row of a key with exactly its modifiers (none, Shift alone or Ctrl alone;
// the keypad flag ignored). `вТаблице`: the focus is on a grid or a floating cell editor;
// `настройки`: the settings dialog, where F9 is left alone. Nothing for every other key.
std::optional<Клавиша> НайтиКлавишу(int key, Qt::KeyboardModifiers modifiers, bool вТаблице, bool настройки);

}  // namespace КомандыПоддокумента
