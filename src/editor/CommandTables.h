#pragma once

#include <QString>

#include <Qt>
#include <vector>

// The main window's three command tables as data: the toolbar's buttons left to right
// with their drop-down items, and the keyboard table. Every button, item and key names the
// key of the operation it runs in the CommandRegistry (CommandRegistry.h); most run the
// operation of their own key, the others say which one (the Print drop-down's "Печать в
// Word..." is not the Print button's command; "Выгрузить в XML..." runs the XML export of
// the plan like the keyVVMR button).
//
// The widgets (widgets/CommandBar.h) build the toolbar, its menus and the key filter from
// these tables; nothing here knows a widget.

enum class СтильКнопки { Обычная, Меню, Флажок, Разделитель };

struct ПунктМеню {
    QString ключ;        // the item's key; a separator has "" or its own key
    QString текст;       // "-" for a separator
    QString операция;    // the registry key it runs; "" for a separator or an item with no action
    bool скрыт = false;  // kept in the menu but not shown

    bool разделитель() const { return текст == u"-"; }
};

struct КнопкаПанели {
    QString ключ;        // "" for an unnamed separator
    QString подсказка;   // the tooltip, which is the button's visible text
    СтильКнопки стиль = СтильКнопки::Обычная;
    QString операция;    // the registry key the button runs
    std::vector<ПунктМеню> пункты;
    bool скрыта = false;
    QString значок;      // the picture's name: a freedesktop icon name, or "tessera-..." for the
                         // program's own picture (app/widgets/ToolbarIcons.h)
};

// Toolbar1 from left to right: 35 shown buttons and separators, and the two buttons the
// window keeps hidden (keyV before keyVVMR, keyZip before keyZipVMR).
const std::vector<КнопкаПанели>& КнопкиПанели();
// The button of a key; nullptr for an unknown key or "".
const КнопкаПанели* КнопкаПоКлючу(const QString& key);
// The drop-down item of a key (the first one in toolbar order); nullptr when none.
const ПунктМеню* ПунктПоКлючу(const QString& key);

// Where a key of the keyboard table acts.
enum class УсловиеКлавиши {
    Всегда,
    // Only while the focus is on a grid or a floating cell editor; elsewhere the key
    // reaches the focused control untouched.
    ВТаблице,
};

struct КлавишаКоманды {
    Qt::KeyboardModifiers сдвиг;   // exactly none, Ctrl alone or Shift alone
    int клавиша;                    // Qt::Key
    QString операция;
    УсловиеКлавиши условие = УсловиеКлавиши::Всегда;
    // Consumed only when the operation says it acted (Delete over a grid); otherwise the
    // key is consumed whenever the row's condition holds.
    bool поИтогу = false;
};

// The keyboard table.
const std::vector<КлавишаКоманды>& КлавишиКоманд();
// The row of a key with its modifiers (the keypad flag ignored); nullptr when no row
// matches, which is always so for two modifiers or more, or for Alt or Meta.
const КлавишаКоманды* НайтиКлавишу(int key, Qt::KeyboardModifiers modifiers);

// Registry keys that only the keyboard uses.
namespace КлючиКлавиш {
inline const QString ВставитьБезВставки = QStringLiteral("PasteKey");       // Ctrl+V
inline const QString УдалитьСтрокиКлавишей = QStringLiteral("RowDelKey");    // Delete in a grid
inline const QString СброситьПоложения = QStringLiteral("ResetPlaces");      // Ctrl+F12
}  // namespace КлючиКлавиш

// The caption of a registry key for the "not available" line: the tooltip of its button
// without the key hint in parentheses, else the text of its drop-down item, else the key.
QString ИмяКоманды(const QString& key);

// `ЧислоПунктовОткрыть`: the designed items of the Open drop-down, the hidden one included.
int ЧислоПунктовОткрыть();

// The version menu Версия1: item i changes the generation to 7 - i, where 7 stands for 8.
int ВерсияПунктаМеню(int index);

// СколькоМинут over the text of the auto-save field: the leading number of "0" followed by
// the text ("." the decimal separator, blanks ignored), rounded half to even, at most 60.
int СколькоМинут(const QString& text);
