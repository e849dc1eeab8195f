/*
 * Chooses which special editor handles the current field or table row, and writes an address
 * result back. РешитьРедактирование tests settings mode first, then whether a field and its
 * display companion are both current, then the generation and the field's kind. Cases without an
 * editable field go to путьТаблицы, which handles the grid and passes most tables of generations 2
 * and 3 on to записьСтроки. The deciding functions do not change the plan: they return a decision
 * whose default means that no editor applies. ЗаписатьАдрес later takes that same decision to find
 * the cells or fields to fill.
 */
#include <QStringList>

#include "editor/EditDispatch.h"

#include "app/TextHelpers.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "plan/TextGrid.h"

namespace {

const QString кМаркер = QStringLiteral("Its new version");

// Maps the tab's section key to its code; a tab outside these four gives nothing, which the
// decision treats as "leave the code as it was".
std::optional<QString> кодРаздела(const QString& tab) {
    if (tab == u"ОбразуемыеУчастки")
        return QStringLiteral("0");
    if (tab == u"ИзмененныеУчастки")
        return QStringLiteral("1");
    if (tab == u"УточняемыеУчастки")
        return QStringLiteral("2");
    if (tab == u"ОбразуемыеЧасти")
        return QStringLiteral("3");
    return std::nullopt;
}

QString нормализовать(const QString& text) { return НормализоватьПробелы(QString(text)); }

bool старая(int версия) { return версия == 2 || версия == 3; }

// The display companion of a field's record among the tables of parts (generations 2, 3).
struct ЧастиТаблицы {
    const char* table;
    const char* record;
    const char* display;
};
constexpr ЧастиТаблицы кТаблицыЧастей[] = {
    {"ОУСведенияОЧастях", "ОУXML", "ОУОграничение"},
    {"ИУСведенияОЧастях", "ИУXML", "ИУОграничение"},
    {"УУЧасти", "УУXML", "УУОграничение"},
};

// An empty field borrows the default record only to find its type, while the decision still
// carries the empty value. The default yields neither type 1 nor type 2, so an empty field opens
// with kind 5 and subkind 0; type 1 gives 6 and 1, type 2 gives 7 and 2.
РешениеРедактирования записьПоля(const PlanDocument& plan, const ВходРедактирования& in) {
    РешениеРедактирования r;
    r.редактор = Редактор::ЗаписьПоля;
    r.значение = plan.value(in.текущееПоле);
    r.текст = plan.value(in.текущаяСтрока);
    const std::optional<int> type = ТипПравообладателя(r.значение.isEmpty() ? ЗаписьОбремененияПоУмолчанию : r.значение);
    r.видСоставнойЗаписи = type == 1 ? 6 : type == 2 ? 7 : 5;
    r.подвидЗаписи = type == 1 ? 1 : type == 2 ? 2 : 0;
    r.кодРазделаУчастка = кодРаздела(in.ключВкладки);
    return r;
}

// The table name picks the record and display columns from кТаблицыЧастей. A table outside that
// list, or an element without a grid, returns the default decision, so no editor opens.
РешениеРедактирования записьСтроки(const PlanDocument& plan, PlanDescriptions& d, const ВходРедактирования& in,
                                   const QString& table, int gridElement) {
    РешениеРедактирования r;
    const TextGrid* grid = plan.grid(gridElement);
    const ЧастиТаблицы* parts = nullptr;
    for (const ЧастиТаблицы& p : кТаблицыЧастей)
        if (table == QString::fromUtf8(p.table))
            parts = &p;
    if (!grid || !parts)
        return r;
    r.редактор = Редактор::ЗаписьСтроки;
    r.текущаяГрафа = gridElement;
    r.строка = grid->row;
    r.столбецЗаписи = d.НомерГрафы(table, QString::fromUtf8(parts->record));
    r.столбецОтображения = d.НомерГрафы(table, QString::fromUtf8(parts->display));
    r.значение = grid->text(r.строка, r.столбецЗаписи);
    r.текст = grid->text(r.строка, r.столбецОтображения);
    // Record and display text must be both filled or both empty. When just one is filled, the
    // decision drops both and sets очиститьЯчейки, because the plan is read-only here and the
    // caller has to empty the cells.
    if (r.значение.isEmpty() != r.текст.isEmpty()) {
        r.очиститьЯчейки = true;
        r.значение.clear();
        r.текст.clear();
    }
    // This also catches a pair dropped just above. Unlike записьПоля, the row hands the default
    // record itself to the dialog.
    if (r.значение.isEmpty()) {
        r.видСоставнойЗаписи = 2;
        r.подвидЗаписи = 0;
        r.значение = ЗаписьОбремененияПоУмолчанию;
    } else {
        const std::optional<int> type = ТипПравообладателя(r.значение);
        r.видСоставнойЗаписи = type == 1 ? 3 : type == 2 ? 4 : 2;
        r.подвидЗаписи = type == 1 ? 1 : type == 2 ? 2 : 0;
    }
    r.кодРазделаУчастка = кодРаздела(in.ключВкладки);
    return r;
}

// Works from the grid element alone. For the other editors a table qualifies when it has a
// sub-dialog column and a second column that stores that column's record; lacking either, the
// result is the default decision.
РешениеРедактирования путьТаблицы(const PlanDocument& plan, PlanDescriptions& d, const ВходРедактирования& in,
                                  int gridElement) {
    РешениеРедактирования none;
    const int q = ИндексОписания(gridElement);
    if (gridElement < 0 || q >= d.fieldCount())
        return none;
    const QString table = d.ЗаклИмя(q);
    // In generations 2 and 3 a table leaves here for the parts record, except СхемаКПТОбрЗУ, which
    // is treated like a table of the later generations.
    if (старая(in.версияXML) && table != u"СхемаКПТОбрЗУ")
        return записьСтроки(plan, d, in, table, gridElement);
    const TextGrid* grid = plan.grid(gridElement);
    if (!grid)
        return none;
    const PlanDescriptions::Columns columns = d.columnsOf(q);
    int sub = -1;
    // Takes the first column whose editor number is 20. The c >= 0 test also covers a table
    // without columns: a negative first index skips the loop, sub stays -1 and the function
    // returns before the next loop, which has no such test.
    for (int c = columns.first; c >= 0 && c < columns.first + columns.count && sub < 0; ++c)
        if (ЧислоОписания(d.ГрафРедактор(c)) == 20)
            sub = c;
    if (sub < 0)
        return none;
    const QString subKey = d.ГрафИмя(sub);
    int record = -1;
    // The record column is the first one whose link names the sub-dialog column. The link may hold
    // several keys separated by spaces: for the key "A", the links "A", "A B" and "B A" match, but
    // "AB" does not.
    for (int c = columns.first; c < columns.first + columns.count && record < 0; ++c) {
        const QString link = d.ГрафСправочник(c);
        if (link == subKey || link.contains(subKey + u' ') || link.contains(u' ' + subKey))
            record = c;
    }
    if (record < 0)
        return none;
    РешениеРедактирования r;
    r.текущаяГрафа = gridElement;
    r.строка = grid->row;
    // sub and record are indexes into the description columns, so they are translated by key into
    // the column numbers that the grid uses.
    r.столбецЗаписи = d.НомерГрафы(table, d.ГрафИмя(record));
    r.столбецОтображения = d.НомерГрафы(table, subKey);
    const QString link = d.ГрафСправочник(sub);
    if (link == u"Location" || link == u"LocationZon") {
        r.редактор = Редактор::АдресСтроки;
        // Text supplied by copy mode replaces the stored address, even when that text is empty,
        // because the test is on presence and not on content.
        r.адресИсходный = in.текстКопии ? *in.текстКопии : grid->text(r.строка, r.столбецЗаписи);
        // Line-break marks are taken out for a row; the field branch in РешитьРедактирование
        // passes its address on unchanged.
        r.адресИсходный.remove(QStringLiteral("<ENTER>"));
        r.режимАдреса = link == u"Location" ? 1 : 2;
        return r;
    }
    r.редактор = Редактор::ПоддокументСтроки;
    r.sRVers = link;
    r.formname = нормализовать(in.подписьВкладки + QStringLiteral(" - ") + d.ЗаклНадпись(q) + QStringLiteral(" - строка ") +
                               QString::number(r.строка) + QStringLiteral(" - ") + d.ГрафНадпись(sub));
    // qMain holds the description index here, whereas the field branch stores the element number
    // in it; rowMain is the grid row here and -1 for a field.
    r.qMain = q;
    r.kMain = gridElement;
    r.rowMain = r.строка;
    r.filtrDoc = d.ГрафФильтрДокументов(record);
    r.текстКопии = in.текстКопии;
    r.описаниеКопии = in.описаниеКопии;
    r.ячейкиКопии = in.ячейкиКопии;
    return r;
}

}  // namespace

// Splitting keeps empty items and yields at least one, so last() is valid even for an empty
// record, which then has no item 2 and gives nothing. For example "a'b' 1 " has no marker, so item
// 2 is read, trimmed and returned as 1.
std::optional<int> ТипПравообладателя(const QString& record) {
    const QStringList items = record.split(u'\'');
    const int at = items.last() == кМаркер ? 11 : 2;
    if (at >= items.size())
        return std::nullopt;
    bool ok = false;
    const int type = items[at].trimmed().toInt(&ok);
    return ok ? std::optional<int>(type) : std::nullopt;
}

РешениеРедактирования РешитьРедактирование(const PlanDocument& plan, PlanDescriptions& d, const ВходРедактирования& in) {
    if (in.настройки) {
        РешениеРедактирования r;
        r.редактор = Редактор::Настройки;
        r.sRVers = QStringLiteral("Настройки");
        r.formname = QStringLiteral("Настройки");
        return r;
    }
    // Outside a cell editor the last grid entered is ignored and element 0 is tried instead.
    const int gridElement = in.вРедактореЯчейки ? in.FGIndex : 0;
    // Both the value field and its companion must be set; if either is missing the request is
    // handled as a table edit. Past this point both numbers are non-negative.
    if (in.текущаяСтрока <= -1 || in.текущееПоле <= -1)
        return путьТаблицы(plan, d, in, gridElement);

    const int k = ИндексОписания(in.текущееПоле);
    if (k >= d.fieldCount())
        return {};
    const QString key = d.ЗаклИмя(k);
    // Generations 2 and 3 choose by key and do not look at the field's kind: four encumbrance
    // fields open the record dialog and the rest go to the table path. The two statement fields
    // skip this block and follow the later generations' rules.
    if (старая(in.версияXML) && key != u"XMLЗаявлениеXML" && key != u"XMLЗаявление") {
        if (key == u"ОУСведОбОгрНев" || key == u"ИУСведенияОбОгрНев" || key == u"УУСведенияОбОгрНев" ||
            key == u"ОбразЧастиСведенияОбОгрНев")
            return записьПоля(plan, in);
        return путьТаблицы(plan, d, in, gridElement);
    }
    if (d.ЗаклВид(k) != u"Исправить")
        return путьТаблицы(plan, d, in, gridElement);
    const QString link = d.ЗаклСправочник(k);
    РешениеРедактирования r;
    if (link == u"Адрес05" || link == u"Location" || link == u"LocationZon" || link == u"Адрес06") {
        r.редактор = Редактор::АдресПоля;
        // "Адрес05" and "Location" share mode 1, the fallback of this chain.
        r.режимАдреса = link == u"LocationZon" ? 2 : link == u"Адрес06" ? 4 : 1;
        r.адресИсходный = in.текстКопии ? *in.текстКопии : plan.value(in.текущееПоле);
        r.qMain = in.текущееПоле;
        r.kMain = in.текущаяСтрока;
        return r;
    }
    r.редактор = Редактор::ПоддокументПоля;
    const QString value = plan.value(in.текущееПоле);
    // The stored value decides first, so an existing statement keeps its own format whatever the
    // setting says. When the value names neither format, the new one needs both the setting and
    // generation 5 or above: with the setting on, generation 4 still gets Requests_GZK_Realty.
    if (link == u"Requests_GZK_Realty") {
        if (value.contains(QStringLiteral("StatementGKN")))
            r.sRVers = QStringLiteral("StatementGKN");
        else if (value.contains(QStringLiteral("Requests_GZK_Realty")))
            r.sRVers = QStringLiteral("Requests_GZK_Realty");
        else if (in.новоеЗаявление && in.версияXML >= 5)
            r.sRVers = QStringLiteral("StatementGKN");
        else
            r.sRVers = QStringLiteral("Requests_GZK_Realty");
    } else {
        r.sRVers = link;
    }
    r.formname = нормализовать(in.подписьВкладки + QStringLiteral(" - ") + d.ЗаклНадпись(k));
    r.qMain = in.текущееПоле;
    r.kMain = in.текущаяСтрока;
    r.rowMain = -1;
    r.filtrDoc = d.ЗаклРезерв(k);
    r.текстКопии = in.текстКопии;
    r.описаниеКопии = in.описаниеКопии;
    r.ячейкиКопии = in.ячейкиКопии;
    return r;
}

// Trimming comes first so that a comma followed by spaces is still found: " a, " becomes "a". One
// comma is removed, so "a,," becomes "a,".
QString ТекстАдресаДляПоля(const QString& text) {
    QString result = text.trimmed();
    if (result.endsWith(u','))
        result.chop(1);
    return result;
}

// The decision must be the one that opened the dialog, since its редактор value says whether field
// numbers or grid coordinates are filled in. Other editors' decisions write nothing, and neither
// does a row whose grid no longer exists.
void ЗаписатьАдрес(PlanDocument& plan, const РешениеРедактирования& decision, const QString& addressXml,
                   const QString& addressText) {
    const QString shown = ТекстАдресаДляПоля(addressText);
    if (decision.редактор == Редактор::АдресПоля) {
        plan.setValue(decision.qMain, addressXml);
        if (decision.kMain >= 0)
            plan.setValue(decision.kMain, shown);
    } else if (decision.редактор == Редактор::АдресСтроки) {
        if (TextGrid* grid = plan.grid(decision.текущаяГрафа)) {
            grid->setText(decision.строка, decision.столбецЗаписи, addressXml);
            grid->setText(decision.строка, decision.столбецОтображения, shown);
        }
    }
}
