#pragma once

#include <QHash>
#include <QString>

#include <optional>

class PlanDescriptions;
class PlanDocument;

// `Редактирование` as a decision: which special editor edits the current field or the
// current row of a table, and what it is handed. The decision reads the plan and the
// description records; the window opens the editor it names (each editor behind an
// interface of its subsystem) and writes an address back through the model.

// What the decision needs besides the plan.
struct ВходРедактирования {
    int текущееПоле = -1;     // ТекущееПоле: the value field, -1 none
    int текущаяСтрока = -1;   // ТекущаяСтрока: its display companion, -1 none
    bool вРедактореЯчейки = false;  // the focus is in a floating cell editor (or nowhere)
    int FGIndex = 0;          // the grid entered last
    int версияXML = 8;
    QString ключВкладки;      // the selected tab's section key
    QString подписьВкладки;   // the selected tab's caption
    bool новоеЗаявление = false;    // Settings\МПЗаявлениеВерсия reads as true
    // Copy mode: the stored entry's text (item 4 of the chosen ХранилищеПоддокументов entry).
    std::optional<QString> текстКопии;
    QString описаниеКопии;    // and its print text (item 0)
    QHash<QString, QString> ячейкиКопии;  // a copied row's cells by column key
    bool настройки = false;   // settings mode
};

enum class Редактор {
    Нет,               // "Извините, но для данного показателя редактирование не предусмотрено."
    ЗаписьПоля,        // frmSD1, a record kept in a field (kinds 5 to 7)
    ЗаписьСтроки,      // frmSD1, a record kept in a table row (kinds 2 to 4)
    АдресПоля,         // frmAdres for a field
    АдресСтроки,       // frmAdres for a table row
    ПоддокументПоля,   // frmMDMulti for a field
    ПоддокументСтроки, // frmMDMulti for a table row
    Настройки,         // frmMDMulti as the settings dialog
};

struct РешениеРедактирования {
    Редактор редактор = Редактор::Нет;
    int текущаяГрафа = -1;        // the grid edited (ТекущаяГрафа), -1 unchanged
    // frmSD1
    int видСоставнойЗаписи = -1;
    int подвидЗаписи = 0;
    std::optional<QString> кодРазделаУчастка;  // "0" .. "3"; nothing leaves it as it was
    QString значение;             // ЗначениеДляДиалога
    QString текст;                // ТекстДляДиалога
    int строка = -1;              // the grid row
    int столбецЗаписи = -1;       // grid column numbers (1-based) of the row's record and display
    int столбецОтображения = -1;
    bool очиститьЯчейки = false;  // one of the two cells was empty: both are emptied first
    // frmAdres
    QString адресИсходный;
    int режимАдреса = 0;          // 1 "Location"/"Адрес05", 2 "LocationZon", 4 "Адрес06"
    // frmMDMulti (qMain and kMain also name the value and display fields of an address)
    QString sRVers;
    QString formname;
    int qMain = -1;
    int kMain = -1;
    int rowMain = -1;
    QString filtrDoc;
    // Copy mode: the chosen entry's text and print text that the sub-document editor starts
    // from instead of the owner's value.
    std::optional<QString> текстКопии;
    QString описаниеКопии;
    QHash<QString, QString> ячейкиКопии;
};

// The message when no editor applies.
inline const QString НетРедактирования =
    QStringLiteral("Извините, но для данного показателя редактирование не предусмотрено.");

// The default encumbrance record of an empty record cell: 27 items, the marker last.
inline const QString ЗаписьОбремененияПоУмолчанию = QStringLiteral(
    "13'022099000000'Не зарегистрировано''''''''0'0'''''''''''''''Its new version");

// The beneficiary type of a record: item 11 after the marker "Its new version" as its last
// item, else item 2; nothing when that item is missing or no whole number.
std::optional<int> ТипПравообладателя(const QString& record);

РешениеРедактирования РешитьРедактирование(const PlanDocument& plan, PlanDescriptions& descriptions,
                                           const ВходРедактирования& input);

// An address text as the display field or cell receives it: trimmed, one trailing ","
// removed.
QString ТекстАдресаДляПоля(const QString& text);

// Writes the result of the address dialog through the model (which marks the plan): the
// address XML into the value field or record cell, the text (ТекстАдресаДляПоля) into the
// display field or the sub-dialog column's cell.
// A field: qMain the value field, kMain its display; a row: столбецЗаписи the record column,
// столбецОтображения the sub-dialog column.
void ЗаписатьАдрес(PlanDocument& plan, const РешениеРедактирования& decision, const QString& addressXml,
                   const QString& addressText);
