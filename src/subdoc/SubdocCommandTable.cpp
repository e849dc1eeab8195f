/*
 * Holds the editor's command table and translates between keys, names and commands. Toolbar
 * buttons and the items of the clearing menu are static lists identified by string keys.
 * ИмяКоманды turns such a key into a readable name by searching both lists, and НайтиКлавишу maps
 * a key press to a command key, depending on whether a table has the focus and whether the
 * settings are being edited. Nothing is executed here; callers get only keys and descriptions.
 */
#include "subdoc/SubdocCommandTable.h"

namespace КомандыПоддокумента {

// Built once on the first call and constant afterwards, so references and pointers into it stay
// valid until the program ends.
const std::vector<Кнопка>& Кнопки() {
    static const std::vector<Кнопка> table{
        {QStringLiteral("New"), QStringLiteral("Создать (Ctrl+N)")},
        {QStringLiteral("Open"), QStringLiteral("Открыть... (Ctrl+O)")},
        {QStringLiteral("Clear"), QStringLiteral("Очистить все поля"), Вид::Меню},
        {QStringLiteral("ClearReq"), QStringLiteral("Очистить все поля"), Вид::Кнопка, true},
        {QStringLiteral("Save"), QStringLiteral("Сохранить (Ctrl+S)")},
        {QStringLiteral("SaveClose"), QStringLiteral("Сохранить и закрыть")},
        {QStringLiteral("keySepDecl"), QString(), Вид::Разделитель, true},
        {QStringLiteral("keyDeclarant"), QStringLiteral("Вид заявителя"), Вид::Меню, true},
        {QStringLiteral("keyDeclarantReq"), QStringLiteral("Вид заявителя"), Вид::Меню, true},
        {QStringLiteral("keyTypeRequest"), QStringLiteral("Вид запроса"), Вид::Меню, true},
        {QStringLiteral("keyObject"), QStringLiteral("Вид объекта"), Вид::Меню, true},
        {QStringLiteral("Copy"), QStringLiteral("Копировать (Ctrl+C)")},
        {QStringLiteral("Paste"), QStringLiteral("Вставить (Ctrl+V)")},
        {QStringLiteral("Undo"), QStringLiteral("Отменить (Ctrl+Z)")},
        {QStringLiteral("RAdd"), QStringLiteral("Добавить раздел")},
        {QStringLiteral("RDel"), QStringLiteral("Удалить раздел")},
        {QStringLiteral("RowAdd"), QStringLiteral("Вставить строку")},
        {QStringLiteral("RowDel"), QStringLiteral("Удалить строку")},
        {QStringLiteral("Calculate"), QStringLiteral("Рассчитать / заполнить (F9)")},
        {QStringLiteral("keyCopyXML"), QStringLiteral("Копировать из...")},
        {QStringLiteral("keySim"), QStringLiteral("Вставить символ")},
        {QStringLiteral("keyRed"), QStringLiteral("Редактировать")},
        {QStringLiteral("Help"), QStringLiteral("Руководство пользователя (F1)")},
        {QStringLiteral("keyPod"), QStringLiteral("Вкл/выкл. панель информации"), Вид::Флажок},
    };
    return table;
}

// Returns a pointer into the static table, which the caller must not delete, or nullptr for an
// unknown key.
const Кнопка* КнопкаПоКлючу(const QString& key) {
    for (const Кнопка& b : Кнопки())
        if (b.ключ == key)
            return &b;
    return nullptr;
}

const std::vector<Пункт>& ПунктыОчистки() {
    static const std::vector<Пункт> items{
        {QStringLiteral("keyClear"), QStringLiteral("Очистить все поля")},
        {QStringLiteral("keyClearPrint"), QStringLiteral("Очистить поля для печатного документа")},
        {QStringLiteral("keyClearXML"), QStringLiteral("Очистить поля для XML-документа")},
    };
    return items;
}

// Looks among the buttons first, then the clearing items, then the keyboard-only commands. A key
// without a name, such as the separator with its empty hint, comes back unchanged.
QString ИмяКоманды(const QString& key) {
    if (const Кнопка* b = КнопкаПоКлючу(key); b && !b->подсказка.isEmpty()) {
        QString name = b->подсказка;
        // Cuts the shortcut off the hint: "Сохранить (Ctrl+S)" becomes "Сохранить". A hint that
        // does not end in a bracket stays whole.
        if (const qsizetype open = name.indexOf(QStringLiteral(" (")); open > 0 && name.endsWith(u')'))
            name.truncate(open);
        return name;
    }
    for (const Пункт& item : ПунктыОчистки())
        if (item.ключ == key)
            return item.текст;
    // The keyboard variants have no button of their own and borrow the name of the matching one,
    // here "Вставить".
    if (key == ВставитьКлавишей)
        return ИмяКоманды(QStringLiteral("Paste"));
    if (key == УдалитьСтрокиКлавишей)
        return ИмяКоманды(QStringLiteral("RowDel"));
    return key;
}

std::optional<Клавиша> НайтиКлавишу(int key, Qt::KeyboardModifiers modifiers, bool вТаблице, bool настройки) {
    // Keys on the numeric pad carry this extra modifier. Left in, it would make the exact
    // comparisons below fail for the pad's Insert and Delete.
    modifiers &= ~Qt::KeypadModifier;
    // The modifiers must match exactly, so Ctrl+Shift+C is neither a Ctrl nor a Shift shortcut and
    // finds nothing.
    const bool none = modifiers == Qt::NoModifier;
    const bool ctrl = modifiers == Qt::ControlModifier;
    const bool shift = modifiers == Qt::ShiftModifier;
    if (none) {
        switch (key) {
        // The window closes: the key is spent (the dialog's own Esc would close it again).
        case Qt::Key_Escape: return Клавиша{Закрыть};
        case Qt::Key_F9:
            // There is no calculation in the settings, so F9 is left unhandled there.
            if (настройки)
                return std::nullopt;
            return Клавиша{QStringLiteral("Calculate")};
        case Qt::Key_F1: return Клавиша{QStringLiteral("Help")};
        case Qt::Key_Backspace: return Клавиша{УдалитьСертификат, Поглощение::Никогда};
        case Qt::Key_Delete:
            // Delete has two meanings: inside a table it removes rows, and whether the key is
            // consumed depends on the outcome; elsewhere it is the same command as Backspace and
            // is never consumed.
            if (вТаблице)
                return Клавиша{УдалитьСтрокиКлавишей, Поглощение::ПоИтогу};
            return Клавиша{УдалитьСертификат, Поглощение::Никогда};
        case Qt::Key_Insert:
            if (вТаблице)
                return Клавиша{QStringLiteral("RowAdd")};
            return std::nullopt;
        default: return std::nullopt;
        }
    }
    if (ctrl) {
        switch (key) {
        // Ctrl+Insert shares the result of Ctrl+C.
        case Qt::Key_Insert:
        case Qt::Key_C: return Клавиша{QStringLiteral("Copy")};
        // Ctrl+V has its own command key, while Shift+Insert below gives the toolbar's "Paste"; a
        // caller has to handle both.
        case Qt::Key_V: return Клавиша{ВставитьКлавишей};
        case Qt::Key_S: return Клавиша{QStringLiteral("Save")};
        // As the toolbar's button: with nothing to undo the status line says so.
        case Qt::Key_Z: return Клавиша{QStringLiteral("Undo")};
        default: return std::nullopt;
        }
    }
    if (shift) {
        switch (key) {
        case Qt::Key_Insert: return Клавиша{QStringLiteral("Paste")};
        case Qt::Key_F12: return Клавиша{QStringLiteral("Save")};
        default: return std::nullopt;
        }
    }
    return std::nullopt;
}

}  // namespace КомандыПоддокумента
