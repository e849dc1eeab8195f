/*
 * Holds the toolbar, its drop-down items and the keyboard shortcuts as tables and answers lookups
 * over them. The tables are built on first use, and the lookups hand out pointers into them, or
 * null. An entry's key tells which entry it is, while its operation names the command it runs; the
 * two may differ, so ИмяКоманды searches for a caption by both. Two small number conversions stand
 * at the end.
 */
#include <QRegularExpression>

#include <cmath>

#include "editor/CommandTables.h"

#include "plan/PlanDescriptions.h"

namespace {

using С = СтильКнопки;

// Without an operation the item runs its own key, as SaveAs does, while all_InXML names keyVVMR
// and shares that button's command.
ПунктМеню пункт(const char* key, const char* text, const char* operation = nullptr) {
    const QString k = QString::fromUtf8(key);
    return {k, QString::fromUtf8(text), operation ? QString::fromUtf8(operation) : k, false};
}
ПунктМеню разделитель(const char* key = "") { return {QString::fromUtf8(key), QStringLiteral("-"), {}, false}; }
// The operation stays empty, yet the item remains in the table: ПунктПоКлючу finds it and
// ЧислоПунктовОткрыть counts it.
ПунктМеню скрытый(const char* key, const char* text) { return {QString::fromUtf8(key), QString::fromUtf8(text), {}, true}; }

// A null operation means the button runs its own key, whereas an empty string leaves it without
// one, as for keyZip. ИмяКоманды relies on that difference to match such a button by its key.
КнопкаПанели кнопка(const char* key, const char* tip, С style, const char* icon, std::vector<ПунктМеню> items = {},
                    const char* operation = nullptr) {
    КнопкаПанели b;
    b.ключ = QString::fromUtf8(key);
    b.подсказка = QString::fromUtf8(tip);
    b.стиль = style;
    b.операция = operation ? QString::fromUtf8(operation) : b.ключ;
    b.пункты = std::move(items);
    b.значок = QString::fromUtf8(icon);
    return b;
}
КнопкаПанели черта(const char* key = "") {
    КнопкаПанели b;
    b.ключ = QString::fromUtf8(key);
    b.стиль = С::Разделитель;
    return b;
}

std::vector<КнопкаПанели> построитьКнопки() {
    std::vector<КнопкаПанели> t;
    t.push_back(кнопка("New", "Создать (Ctrl+N)", С::Обычная, "document-new"));
    t.push_back(кнопка("Open", "Открыть... (Ctrl+O)", С::Меню, "document-open",
                       {пункт("Open", "Открыть..."), пункт("OpenEdit", "Открыть редактор XML..."),
                        пункт("keyXCD", "Открыть XSD-схему"), разделитель(),
                        пункт("ImpToch", "Импорт координат..."), пункт("ImpXML", "Импорт сведений из XML-файла..."),
                        скрытый("ImpPic", "Вставить растр..."), пункт("ImpMI", "Импорт координат из MapInfo"),
                        пункт("ImpPicMI", "Импорт изображения из MapInfo"), разделитель(),
                        пункт("InsPic", "Вставить растр из файла..."), пункт("VstPic", "Вставить растр из раздела..."),
                        пункт("VstMP", "Вставить растр из плана (проекта, карты)... ")}));
    t.push_back(кнопка("Save", "Сохранить (Ctrl+S)", С::Меню, "document-save",
                       {пункт("Save", "Сохранить"), пункт("SaveAs", "Сохранить как..."), разделитель(),
                        пункт("keyExp", "Экспортировать..."), пункт("all_InXML", "Выгрузить в XML...", "keyVVMR"),
                        разделитель(), пункт("keyEDS", "Подписать файл...", "keyEDSF"),
                        пункт("keyREDS", "Проверить ЭЦП..."), пункт("keyZIP", "Создать ZIP-архив", "keyZipVMR")}));
    t.push_back(черта());
    t.push_back(кнопка("keyChange", "Изменить версию XML-схемы", С::Обычная, "tessera-schema"));
    // Hidden, but still part of the table. It stands before keyVVMR and runs the same operation,
    // so a caption search for keyVVMR stops here; the two hints have to stay alike.
    КнопкаПанели v = кнопка("keyV", "Выгрузить в XML...", С::Обычная, "tessera-xml", {}, "keyVVMR");
    v.скрыта = true;
    t.push_back(v);
    t.push_back(кнопка("keyVVMR", "Выгрузить в XML...", С::Меню, "tessera-xml",
                       {пункт("keyVVMRM", "Выгрузить в XML межевой план...", "keyVVMR"),
                        пункт("keyVKPT", "Выгрузить в XML схему ЗУ на КПТ...")}));
    t.push_back(кнопка("keyEDS1", "Подписать все", С::Меню, "tessera-sign",
                       {пункт("keyEDSMP", "Подписать межевой план (XML)"), пункт("keyEDSReq", "Подписать заявление (XML)"),
                        пункт("keyEDSApp", "Подписать приложенные файлы"), разделитель(),
                        пункт("keyEDSKPT", "Подписать схему ЗУ на КПТ (XML)"),
                        пункт("keyEDSKPTApp", "Подписать приложенные к схеме ЗУ на КПТ файлы"), разделитель("keyKPTR"),
                        пункт("keyEDSAll", "Подписать все"), разделитель(), пункт("keyEDSF", "Подписать файл...")},
                       "keyEDSAll"));
    // Not the same key as keyZIP in the Save menu: QString comparison minds case, and that item
    // runs keyZipVMR.
    КнопкаПанели zip = кнопка("keyZip", "Создать ZIP-архив", С::Обычная, "tessera-zip", {}, "");
    zip.скрыта = true;
    t.push_back(zip);
    t.push_back(кнопка("keyZipVMR", "Создать ZIP-архив", С::Меню, "tessera-zip",
                       {пункт("keyZipVMRM", "Создать ZIP-архив межевого плана", "keyZipVMR"),
                        пункт("keyZipKPT", "Создать ZIP-архив схемы ЗУ на КПТ")}));
    t.push_back(кнопка("keyMail", "Открыть окно обмена информацией с Росреестром", С::Обычная, "tessera-exchange"));
    t.push_back(черта());
    // The key Print occurs twice: the button runs the operation Print, while the item with the key
    // Print runs PrintChosen, and the item PrintOne runs Print. An item therefore has to be run by
    // its operation, not by its key.
    t.push_back(кнопка("Print", "Печать текущего раздела (Ctrl+P)", С::Меню, "document-print",
                       {пункт("PrintOne", "Печать текущего раздела в Word", "Print"),
                        пункт("Print", "Печать в Word...", "PrintChosen"), пункт("wStick", "Соединить документы Word"),
                        разделитель(), пункт("PrintOneEx", "Печать текущего раздела в Excel"), разделитель(),
                        пункт("PrintOneOO", "Печать текущего раздела в Writer"), пункт("PrintOO", "Печать в Writer..."),
                        пункт("wStickOO", "Соединить документы Writer"), разделитель(),
                        пункт("keyOpenTmp", "Открыть шаблон"), пункт("keyPDF", "Преобразовать в формат pdf...")}));
    t.push_back(кнопка("keyView", "Просмотр графики (F5)", С::Обычная, "tessera-drawing"));
    t.push_back(черта());
    t.push_back(кнопка("Copy", "Копировать (Ctrl+C)", С::Обычная, "edit-copy"));
    t.push_back(кнопка("Paste", "Вставить (Ctrl+V)", С::Обычная, "edit-paste"));
    t.push_back(кнопка("Undo", "Отменить (Ctrl+Z)", С::Обычная, "edit-undo"));
    t.push_back(черта());
    t.push_back(кнопка("RAdd", "Добавить раздел", С::Обычная, "tessera-section-add"));
    t.push_back(кнопка("RDel", "Удалить раздел", С::Обычная, "tessera-section-remove"));
    t.push_back(черта("RSep"));
    t.push_back(кнопка("RowAdd", "Вставить строку", С::Обычная, "list-add"));
    t.push_back(кнопка("RowDel", "Удалить строку", С::Обычная, "list-remove"));
    t.push_back(черта());
    t.push_back(кнопка("Calculate", "Рассчитать / заполнить (F9)", С::Обычная, "tessera-calculate"));
    t.push_back(кнопка("keyCopyFrom", "Копировать из другой вкладки...", С::Обычная, "tessera-copy-from"));
    t.push_back(кнопка("keyCopyXML", "Копировать из...", С::Обычная, "tessera-copy-xml"));
    t.push_back(кнопка("keySim", "Вставить символ", С::Обычная, "accessories-character-map"));
    t.push_back(кнопка("keyRed", "Редактировать", С::Обычная, "accessories-text-editor"));
    t.push_back(черта());
    t.push_back(кнопка("keyParameters", "Настройки", С::Обычная, "preferences-system"));
    t.push_back(кнопка("keySendMail", "Письмо в техническую поддержку", С::Обычная, "mail-message-new"));
    t.push_back(кнопка("keyUpdate", "Обновить программу", С::Обычная, "system-software-update"));
    t.push_back(кнопка("Help", "Руководство пользователя (F1)", С::Обычная, "help-contents"));
    t.push_back(кнопка("keyPod", "Вкл/выкл. панель информации", С::Флажок, "dialog-information"));
    t.push_back(кнопка("keyPortal", "Вкл/выкл. панель обмена информацией с Росреестром", С::Флажок, "tessera-portal"));
    return t;
}

std::vector<КлавишаКоманды> построитьКлавиши() {
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    const auto r = [](Qt::KeyboardModifiers m, int key, const QString& op,
                      УсловиеКлавиши where = УсловиеКлавиши::Всегда, bool byResult = false) {
        return КлавишаКоманды{m, key, op, where, byResult};
    };
    // A combination belongs in one row, because НайтиКлавишу returns the first match. An operation
    // may have several rows: Ctrl+S and Shift+F12 both run Save.
    return {
        r(none, Qt::Key_F9, QStringLiteral("Calculate")),
        r(none, Qt::Key_F1, QStringLiteral("Help")),
        r(none, Qt::Key_F5, QStringLiteral("keyView")),
        r(none, Qt::Key_Delete, КлючиКлавиш::УдалитьСтрокиКлавишей, УсловиеКлавиши::ВТаблице, true),
        r(none, Qt::Key_Insert, QStringLiteral("RowAdd"), УсловиеКлавиши::ВТаблице),
        r(ctrl, Qt::Key_F12, КлючиКлавиш::СброситьПоложения),
        r(ctrl, Qt::Key_Insert, QStringLiteral("Copy")),
        r(ctrl, Qt::Key_C, QStringLiteral("Copy")),
        r(ctrl, Qt::Key_V, КлючиКлавиш::ВставитьБезВставки),
        // The focused control undoes its edit as the toolbar's button does; with nothing to
        // undo the status line says so.
        r(ctrl, Qt::Key_Z, QStringLiteral("Undo")),
        r(ctrl, Qt::Key_P, QStringLiteral("Print")),
        r(ctrl, Qt::Key_N, QStringLiteral("New")),
        r(ctrl, Qt::Key_O, QStringLiteral("Open")),
        r(ctrl, Qt::Key_S, QStringLiteral("Save")),
        r(shift, Qt::Key_Insert, QStringLiteral("Paste")),
        r(shift, Qt::Key_F12, QStringLiteral("Save")),
    };
}

}  // namespace

// Built on the first call and not changed afterwards, which keeps the pointers given out by
// КнопкаПоКлючу and ПунктПоКлючу valid for callers that hold them.
const std::vector<КнопкаПанели>& КнопкиПанели() {
    static const std::vector<КнопкаПанели> table = построитьКнопки();
    return table;
}

const КнопкаПанели* КнопкаПоКлючу(const QString& key) {
    // Unkeyed separators carry an empty key, so without this test an empty search would return the
    // first of them.
    if (key.isEmpty())
        return nullptr;
    for (const КнопкаПанели& b : КнопкиПанели())
        if (b.ключ == key)
            return &b;
    return nullptr;
}

// Gives the first item with the key, hidden ones included. A separator is passed over even when
// keyed, so keyKPTR yields null here, while КнопкаПоКлючу does find the toolbar separator RSep.
const ПунктМеню* ПунктПоКлючу(const QString& key) {
    if (key.isEmpty())
        return nullptr;
    for (const КнопкаПанели& b : КнопкиПанели())
        for (const ПунктМеню& item : b.пункты)
            if (item.ключ == key && !item.разделитель())
                return &item;
    return nullptr;
}

const std::vector<КлавишаКоманды>& КлавишиКоманд() {
    static const std::vector<КлавишаКоманды> table = построитьКлавиши();
    return table;
}

// The row's condition is not tested here; a caller has to check where the key may act.
const КлавишаКоманды* НайтиКлавишу(int key, Qt::KeyboardModifiers modifiers) {
    // Qt marks numeric keypad keys with this modifier; dropping it lets Insert there match the
    // same rows as the main key. The comparison is then exact: Ctrl+Shift+S gives null, not the
    // Ctrl+S row.
    modifiers &= ~Qt::KeypadModifier;
    if (modifiers != Qt::NoModifier && modifiers != Qt::ControlModifier && modifiers != Qt::ShiftModifier)
        return nullptr;
    for (const КлавишаКоманды& row : КлавишиКоманд())
        if (row.клавиша == key && row.сдвиг == modifiers)
            return &row;
    return nullptr;
}

// Buttons are searched before items, so Print is named by the button's hint. PrintChosen is no
// button's operation and takes its caption from the item that runs it. A key found nowhere comes
// back unchanged.
QString ИмяКоманды(const QString& key) {
    // Cuts a closing shortcut hint: "Открыть... (Ctrl+O)" becomes "Открыть...", but a bracket such
    // as "(XML)" would stay, as it starts with neither Ctrl+, Shift+ nor F and a digit.
    static const QRegularExpression keyHint(QStringLiteral("\\s*\\((Ctrl\\+|Shift\\+|F\\d)[^)]*\\)$"));
    // A button that runs the key.
    for (const КнопкаПанели& b : КнопкиПанели())
        if (!b.подсказка.isEmpty() && (b.операция == key || (b.ключ == key && b.операция.isEmpty())))
            return QString(b.подсказка).remove(keyHint);
    // An item that runs it.
    for (const КнопкаПанели& b : КнопкиПанели())
        for (const ПунктМеню& item : b.пункты)
            if (!item.разделитель() && (item.операция == key || item.ключ == key))
                return item.текст.trimmed();
    // Borrows the caption of the Paste button; the button loop answers the inner call, so the
    // recursion is one level deep.
    if (key == КлючиКлавиш::ВставитьБезВставки)
        return ИмяКоманды(QStringLiteral("Paste"));
    if (key == КлючиКлавиш::УдалитьСтрокиКлавишей)
        return ИмяКоманды(QStringLiteral("RowDel"));
    // This key and the next two stand in neither the buttons nor the items, so without these lines
    // the raw key would be shown.
    if (key == u"btnSend")
        return QStringLiteral("Отправить");
    if (key == u"btnRefresh")
        return QStringLiteral("Обновить все");
    if (key == u"btnInfo")
        return QStringLiteral("Подробнее...");
    if (key == КлючиКлавиш::СброситьПоложения)
        return QStringLiteral("Сбросить положение окон");
    return key;
}

// Counts the hidden item and the two separators too, 13 in all. The table has to keep a button
// with the key Open, since the pointer is used directly.
int ЧислоПунктовОткрыть() { return static_cast<int>(КнопкаПоКлючу(QStringLiteral("Open"))->пункты.size()); }

int ВерсияПунктаМеню(int index) {
    // Index 0 gives 8, 1 gives 6 and 2 gives 5: a 7 is replaced by 8 and so never comes out.
    const int v = 7 - index;
    return v == 7 ? 8 : v;
}

int СколькоМинут(const QString& text) {
    // A sign after the leading "0" ends the number, so the result is never negative.
    const double value = std::nearbyint(ЧислоОписания(text));  // the default rounding: half to even
    // The cap is applied to the double, before the cast, so a number too big for int becomes 60. A
    // text worth 2.5 gives 2, and 60.5 gives 60.
    return value > 60 ? 60 : static_cast<int>(value);
}
