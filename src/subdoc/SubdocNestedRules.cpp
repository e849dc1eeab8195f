/*
 * Decides which dialog an edit or browse command of the sub-document editor leads to and gathers
 * what that dialog needs, without opening anything or changing a value. A browse on a correctable
 * field first finds its display field; that pair of element numbers then sends the edit decision
 * down the field path, while everything else goes to the grid path. Both paths end in an address,
 * a nested sub-document or the default answer that no editing is provided.
 */
#include "subdoc/SubdocNestedRules.h"

#include "address/AddressRequest.h"
#include "app/LocationRecord.h"
#include "app/TextHelpers.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDocument.h"
#include "subdoc/SubdocDescription.h"

namespace {

using Р = РешениеВложенногоРедактирования;
using О = ОписаниеПоддокумента;

// The stored text of a copy with its line breaks back.
QString текстКопии(const ВходВложенногоРедактирования& вход) {
    return вход.копия ? QString(вход.копия->текст).replace(QStringLiteral("<ENTER>"), QStringLiteral("\r\n")) : QString();
}

// The field's classifier item makes the choice: a name containing "Адрес" leads to the address
// dialog, and any other name is itself the kind of the nested sub-document. The caller has already
// checked that both element numbers are set.
Р путьПоля(О& о, const PlanDocument& документ, const ВходВложенногоРедактирования& вход,
           const НазваниеРегиона& названиеРегиона) {
    Р р;
    const int d = ИндексОписания(вход.текущееПоле);
    const QString справочник = о.ЗаклСправочник(d);
    if (!справочник.contains(QStringLiteral("Адрес"))) {
        р.вид = Р::Вид::Поддокумент;
        SubdocRequest& з = р.запрос;
        з.sRVers = справочник;
        з.formname = НормализоватьПробелы(QString(вход.подписьВкладки + QStringLiteral(" - ") + о.ЗаклНадпись(d)));
        з.qMain = вход.текущееПоле;
        з.kMain = вход.текущееПолеТекста;
        // No grid row is involved on this path; the grid path puts its current row here.
        з.rowMain = -1;
        з.filtrDoc = о.элемент(d, О::sFiltrM);
        з.itsCopy = вход.itsCopy;
        if (вход.itsCopy)
            з.копия = вход.копия;
        if (справочник == u"Parcel") {
            // Without a statement type field the document counts as no correction, which gives 35.
            const int тип = о.НомерЗакладки(QStringLiteral("StatementGKN/Type"));
            const bool исправление = тип >= 0 && документ.value(тип) == u"Исправление кадастровой ошибки";
            р.выборДиалога = исправление ? 0 : 35;
        }
        return р;
    }
    р.вид = Р::Вид::Адрес;
    р.поле = вход.текущееПоле;
    р.полеТекста = вход.текущееПолеТекста;
    р.режимАдреса = РежимАдресаПоддокумента(справочник, false, о.ЗаклРаздел(0), вход.версияXML);
    const QString значение = вход.itsCopy ? текстКопии(вход) : документ.value(вход.текущееПоле);
    switch (р.режимАдреса) {
    // The prefix is taken off the Location tags for the dialog and kept beside the address, so
    // that the window can put it back on the result.
    case 3:
        р.адресИсходный = БезПрефиксаLocation(значение);
        р.префиксLocation = ПрефиксLocation(о.ЗаклИмя(d));
        break;
    case 1:
    case 4:
        р.адресИсходный = значение;
        break;
    // Every other mode is folded into 0, where the stored XML is first turned into an old address
    // record. A copy's text goes in as stored here, without its line-break marks being replaced.
    default:
        р.режимАдреса = 0;
        р.адресИсходный = ЗаписьАдресаИзXML(вход.itsCopy ? вход.копия->текст : документ.value(вход.текущееПоле),
                                            названиеРегиона);
        break;
    }
    return р;
}

// The holder column of nested-editor column `c`: its classifier item names c's id, alone or
// among blank-separated ids.
bool держит(const QString& справочник, const QString& id) {
    return справочник == id || справочник.contains(id + u' ') || справочник.contains(u' ' + id);
}

// Works out two columns of the grid: the one that opens the nested editor and the one that holds
// its XML. Each early return leaves the decision at "no editing", so a grid lacking either column
// is refused.
Р путьТаблицы(О& о, const PlanDocument& документ, const ВходВложенногоРедактирования& вход) {
    Р р;
    if (вход.таблица <= 0)
        return р;
    // The remainder is the table's index in the description: grid 2007 belongs to record 7. The
    // full number is still needed to reach the grid itself.
    const int q = вход.таблица % 1000;
    const QString таблица = о.ЗаклИмя(q);
    const std::optional<int> first = о.НомерНачальныйТаблицы(таблица);
    if (!first)
        return р;
    int c = -1;
    // Editor code 20 marks the column with the nested editor, and the first such column of the
    // table is used. The loop ends where another table's column records begin.
    for (int k = *first; k < о.columnCount() && о.ГрафТаблица(k) == таблица; ++k)
        if (ЧислоОписания(о.ГрафРедактор(k)) == 20) {
            c = k;
            break;
        }
    if (c < 0)
        return р;
    int h = -1;
    // Starts again from the table's first column because the holder may stand before or after the
    // editor column.
    for (int k = *first; k < о.columnCount() && о.ГрафТаблица(k) == таблица; ++k)
        if (держит(о.ГрафСправочник(k), о.ГрафИмя(c))) {
            h = k;
            break;
        }
    if (h < 0)
        return р;
    р.строкаТаблицы = true;
    р.таблица = вход.таблица;
    р.строка = вход.строка;
    // h and c are indices over the column records of all tables; the grid needs positions within
    // this table, counted from 1.
    р.графаДержателя = о.НомерГрафы(таблица, о.ГрафИмя(h));
    р.графаВидимая = о.НомерГрафы(таблица, о.ГрафИмя(c));
    const QString вид = о.ГрафСправочник(c);
    if (вид == u"Адрес06") {
        р.вид = Р::Вид::Адрес;
        р.режимАдреса = 4;
        // A copy takes precedence over the cell; a missing copy or grid gives an empty address.
        // The line-break marks are deleted here, whereas the field path turns them into real
        // breaks.
        QString исходный = вход.itsCopy ? (вход.копия ? вход.копия->текст : QString())
                                        : (документ.grid(вход.таблица)
                                               ? документ.grid(вход.таблица)->text(вход.строка, р.графаДержателя)
                                               : QString());
        р.адресИсходный = исходный.remove(QStringLiteral("<ENTER>"));
        return р;
    }
    р.вид = Р::Вид::Поддокумент;
    SubdocRequest& з = р.запрос;
    // The kind comes from the editor column's classifier; only "GroupSnils" has a separate name
    // for version 8.
    з.sRVers = вид == u"GroupSnils" && вход.версияXML == 8 ? QStringLiteral("GroupSnils08") : вид;
    з.formname = НормализоватьПробелы(QString(вход.подписьВкладки + QStringLiteral(" - ") + о.ЗаклНадпись(q) +
                                              QStringLiteral(" - строка ") + QString::number(вход.строка) +
                                              QStringLiteral(" - ") + о.ГрафНадпись(c)));
    // For grid 2007 and row 3 this hands over 7, 2007 and 3: the description record, the grid and
    // the row.
    з.qMain = q;
    з.kMain = вход.таблица;
    з.rowMain = вход.строка;
    з.itsCopy = вход.itsCopy;
    if (вход.itsCopy)
        з.копия = вход.копия;
    // A row passes on the window's own filter, while the field path takes the filter from the
    // field's record.
    з.filtrDoc = вход.filtrDoc;
    return р;
}

}  // namespace

РешениеВложенногоРедактирования РешитьВложенноеРедактирование(ОписаниеПоддокумента& описание,
                                                             const PlanDocument& документ,
                                                             const ВходВложенногоРедактирования& вход,
                                                             const НазваниеРегиона& названиеРегиона) {
    // Both numbers must be set and the field must be of the kind "Исправить"; if one condition
    // fails, the grid is tried, which in turn needs a grid number above 0.
    if (вход.текущееПолеТекста >= 0 && вход.текущееПоле >= 0 &&
        описание.ЗаклВид(ИндексОписания(вход.текущееПоле)) == u"Исправить")
        return путьПоля(описание, документ, вход, названиеРегиона);
    return путьТаблицы(описание, документ, вход);
}

ДействиеОбзораПоддокумента РешитьОбзорЗначения(ОписаниеПоддокумента& описание, int n,
                                                const QString& подписьВкладки) {
    using Д = ДействиеОбзораПоддокумента;
    Д д;
    if (n < 0)
        return д;
    const int d = ИндексОписания(n);
    const QString вид = описание.ЗаклВид(d);
    if (вид == u"Обзор") {
        const QString режим = описание.ЗаклРежим(d);
        // Template is the fallback for every mode not named here, so mode "12" has to be listed to
        // do nothing.
        д.вид = режим == u"pdf" ? Д::Вид::ОбразДокумента
                : режим == u"6" ? Д::Вид::Файл
                : режим == u"pem" ? Д::Вид::ФайлСертификатов
                : режим == u"12" ? Д::Вид::Ничего
                : режим == u"5" ? Д::Вид::Папка
                                 : Д::Вид::Шаблон;
    } else if (вид == u"Шрифт") {
        д.вид = Д::Вид::Шрифт;
    } else if (вид == u"Цвет") {
        д.вид = Д::Вид::Цвет;
    } else if (вид == u"Выбор" && описание.ЗаклИмя(d) == u"МПСертификат") {
        д.вид = Д::Вид::Сертификат;
    } else if (вид == u"Исправить") {
        // The lower bound makes a caption without digits mean the first instance.
        const int экземпляр = std::max(1, int(ЧислоИзЦифр(подписьВкладки)));
        const QString id = описание.ЗаклИмя(d);
        // The display field is the first later record whose classifier item equals this field's
        // id. If there is none, the action stays at nothing, so no edit starts without a place for
        // its text.
        for (int k = d + 1; k < описание.fieldCount(); ++k)
            if (описание.ЗаклСправочник(k) == id) {
                д.вид = Д::Вид::Редактирование;
                д.поле = n;
                // k is a description index, so it is turned into the element number of the tab's
                // instance; n already is an element number and is passed on unchanged.
                д.полеТекста = НомерЭлемента(экземпляр, k);
                break;
            }
    }
    return д;
}
