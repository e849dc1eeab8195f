/*
 * Turns a place in the plan into a showing of the record editor. Each opening method works out the
 * kind, the section code and the cell or field numbers of its place, collects them in one
 * МестоЗаписи and hands that to the loop in показыватьПока. The loop builds a new session for each
 * showing, and all of them share that one place by reference. What a session changes in it, such
 * as the subkind, is therefore what the next showing starts from.
 */
#include "records/RecordEditorOpener.h"

#include "plan/ElementNumber.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "records/CompoundRecord.h"

namespace {

// The record fields of kinds 5-7 and the print field beside each.
struct ПараПолей {
    const char* поле;
    const char* текст;
};
// Read in both directions of need: местоЗаписи looks only at the record key, while
// открытьПолеЗаписи goes from the record key to its print key.
const ПараПолей ПарыПолей[] = {
    {"ОУСведОбОгрНев", "ОУСведОбОгр"},
    {"ИУСведенияОбОгрНев", "ИУСведенияОбОгр"},
    {"УУСведенияОбОгрНев", "УУСведенияОбОгр"},
    {"ОбразЧастиСведенияОбОгрНев", "ОбразЧастиСведенияОбОгр"},
};
// The parts tables with their record and print columns.
struct ТаблицаЧастей {
    const char* таблица;
    const char* запись;
    const char* текст;
};
const ТаблицаЧастей ТаблицыЧастей[] = {
    {"ОУСведенияОЧастях", "ОУXML", "ОУОграничение"},
    {"ИУСведенияОЧастях", "ИУXML", "ИУОграничение"},
    {"УУЧасти", "УУXML", "УУОграничение"},
};

}  // namespace

RecordEditorOpener::RecordEditorOpener(PlanDocument& план, PlanDescriptions& описания, RecordEditorView& окно)
    : m_план(план), m_описания(описания), m_окно(окно) {}

// The code is the position in the list, so "ИзмененныеУчастки" gives "1". The empty result for
// another section does not convert to a number, and the session then skips its own column lookup
// and keeps the opener's columns.
QString RecordEditorOpener::кодРаздела(const QString& разделКлюч) {
    static const char* const разделы[] = {"ОбразуемыеУчастки", "ИзмененныеУчастки", "УточняемыеУчастки",
                                           "ОбразуемыеЧасти"};
    for (int i = 0; i < 4; ++i)
        if (разделКлюч == QString::fromUtf8(разделы[i]))
            return QString::number(i);
    return {};
}

bool RecordEditorOpener::местоЗаписи(PlanDescriptions& описания, int элемент) {
    if (элемент < 0)
        return false;
    // The key is found through the description index, so the answer does not depend on which
    // instance the element belongs to.
    const QString ключ = описания.ЗаклИмя(ИндексОписания(элемент));
    if (ключ == u"ТЛСведИн")
        return true;
    for (const ПараПолей& пара : ПарыПолей)
        if (ключ == QString::fromUtf8(пара.поле))
            return true;
    // A parts table is a place of records only where it has its record and print columns;
    // the generations whose parts hold sub-documents have no print column.
    for (const ТаблицаЧастей& т : ТаблицыЧастей)
        if (ключ == QString::fromUtf8(т.таблица))
            return описания.НомерГрафы(ключ, QString::fromUtf8(т.запись)) > 0
                   && описания.НомерГрафы(ключ, QString::fromUtf8(т.текст)) > 0;
    return false;
}

void RecordEditorOpener::показыватьПока(МестоЗаписи место, bool отмечатьПовтор) {
    // Declared outside the loop on purpose: the first session fills it and sets its взято flag,
    // and later sessions find it taken and leave it alone.
    RecordEditorSession::Исходное исходное;
    bool повторно = false;
    for (;;) {
        RecordEditorSession сессия(m_план, m_описания, место, исходное, повторно && отмечатьПовтор);
        сессия.setVersionCheck(m_определитьВерсию);
        сессия.setAddressOpener(m_адрес);
        сессия.загрузить();
        m_окно.показать(сессия);
        // The request has to be read after the showing, because загрузить resets it to false.
        if (!сессия.переоткрыть())
            break;
        повторно = true;
    }
}

bool RecordEditorOpener::открытьИнженера() {
    const int n = m_описания.НомерЗакладки(QStringLiteral("ТЛСведИн"));
    if (n < 0)
        return false;
    const QString значение = m_план.value(n);
    МестоЗаписи место;
    // The two tests joined by || form one condition of the choice, so an empty value gives 0 just
    // as "Ф" does.
    место.вид = значение.isEmpty() || значение.startsWith(u'Ф') ? 0 : 1;
    // A reopening after a change of the kind of person does not count as a repetition here.
    показыватьПока(место, false);
    return true;
}

bool RecordEditorOpener::открытьСтрокуЧастей(int таблица, int строка) {
    TextGrid* grid = m_план.grid(таблица);
    // Row 0 is refused: with rows() equal to 3, only rows 1 and 2 can be opened.
    if (!grid || строка < 1 || строка >= grid->rows())
        return false;
    const int d = ИндексОписания(таблица);
    const QString ключ = m_описания.ЗаклИмя(d);
    МестоЗаписи место;
    место.таблица = таблица;
    место.строка = строка;
    место.кодРаздела = кодРаздела(m_описания.ЗаклРаздел(d));
    for (const ТаблицаЧастей& т : ТаблицыЧастей) {
        if (ключ != QString::fromUtf8(т.таблица))
            continue;
        const int запись = m_описания.НомерГрафы(ключ, QString::fromUtf8(т.запись));
        const int текст = m_описания.НомерГрафы(ключ, QString::fromUtf8(т.текст));
        место.графаЗаписи = запись > 0 ? запись : -1;
        место.графаТекста = текст > 0 ? текст : -1;
    }
    // Also catches a table whose key is not in ТаблицыЧастей, since both columns then keep their
    // initial -1. It comes before the cells are read or cleared.
    if (место.графаЗаписи < 0 || место.графаТекста < 0)
        return false;
    const QString значение = grid->text(строка, место.графаЗаписи);
    const QString печать = grid->text(строка, место.графаТекста);
    // Comparing the two emptiness flags finds a half-filled row. The clearing precedes the first
    // session, so the state kept for cancelling already holds the cleared cells.
    if (значение.isEmpty() != печать.isEmpty()) {
        grid->setText(строка, место.графаЗаписи, QString());
        grid->setText(строка, место.графаТекста, QString());
    }
    // Read again because the cells may just have been cleared; such a row opens with subkind 0,
    // that is as kind 2. A record of subkind 1 gives kind 3.
    const QString запись = grid->text(строка, место.графаЗаписи);
    место.подвид = запись.isEmpty() ? 0 : СоставнаяЗапись::ПодвидИзЗаписи(запись);
    место.вид = 2 + место.подвид;
    показыватьПока(место, true);
    return true;
}

// Refuses only a negative number. Whether the element really is a record field is for местоЗаписи
// to tell.
bool RecordEditorOpener::открытьПолеЗаписи(int поле) {
    if (поле < 0)
        return false;
    const int d = ИндексОписания(поле);
    const QString ключ = m_описания.ЗаклИмя(d);
    МестоЗаписи место;
    место.поле = поле;
    место.кодРаздела = кодРаздела(m_описания.ЗаклРаздел(d));
    QString ключТекста = QStringLiteral("ОУСведОбОгр");
    for (const ПараПолей& пара : ПарыПолей)
        if (ключ == QString::fromUtf8(пара.поле))
            ключТекста = QString::fromUtf8(пара.текст);
    const int текст = m_описания.НомерЗакладки(ключТекста);
    // Joins the instance of the record field with the description index of the print field. If the
    // plan has no print field, -1 makes the session read an empty text and skip the writing.
    место.полеТекста = текст < 0 ? -1 : НомерЭлемента(ЭкземплярЭлемента(поле), текст);
    const QString значение = m_план.value(поле);
    место.подвид = значение.isEmpty() ? 0 : СоставнаяЗапись::ПодвидИзЗаписи(значение);
    место.вид = 5 + место.подвид;
    показыватьПока(место, true);
    return true;
}
