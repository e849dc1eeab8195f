/*
 * Decides what a field's browse button opens, and handles the file filter and stored value of a
 * template choice. РешитьОбзорПоля goes by the field's kind first, then by its mode, key or links.
 * The remaining functions work on paths alone and do not consult the descriptions.
 */
#include <QFileInfo>

#include "editor/FieldButtons.h"

#include "model/SectionTable.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDescriptions.h"

namespace {

struct ПараОграничения {
    const char* поле;
    const char* компаньон;
};
constexpr ПараОграничения кОграничения[] = {
    {"ОУСведОбОгрНев", "ОУСведОбОгр"},
    {"ИУСведенияОбОгрНев", "ИУСведенияОбОгр"},
    {"УУСведенияОбОгрНев", "УУСведенияОбОгр"},
    {"ОбразЧастиСведенияОбОгрНев", "ОбразЧастиСведенияОбОгр"},
};

}  // namespace

ДействиеОбзора РешитьОбзорПоля(PlanDescriptions& d, int p, const QString& text, int generation, int instance) {
    using Вид = ДействиеОбзора::Вид;
    const int k = ИндексОписания(p);
    if (p < 0 || k >= d.fieldCount())
        return {};
    const QString kind = d.ЗаклВид(k);
    const QString key = d.ЗаклИмя(k);
    // Instances count from 1, and the companion element numbers below are computed from this
    // value.
    if (instance < 1)
        instance = 1;
    if (kind == u"Обзор") {
        const QString mode = d.ЗаклРежим(k);
        if (mode == u"77")
            return {Вид::АрхивZIP, p};
        if (mode == u"pdf")
            return {Вид::ИзображениеДокумента, p};
        if (mode == u"12")
            return {key == u"ПутьККладр" ? Вид::ФайлКладр : Вид::ФайлXML, p};
        if (mode == u"5")
            return {Вид::Папка, p};
        const QString section = d.ЗаклРаздел(k);
        const int s = НомерРаздела(section);
        // A drawing field is recognised by its key, ignoring case: in section "A" the key must
        // begin with "КРA". The s >= 0 test keeps an unknown section away from РазделЧертеж.
        if (s >= 0 && РазделЧертеж(s) && key.toUpper().startsWith((QStringLiteral("КР") + section).toUpper()))
            return {Вид::Рисунок, p};
        return {Вид::Шаблон, p};
    }
    if (kind == u"Шрифт")
        return {Вид::Шрифт, p};
    if (kind == u"Цвет")
        return {Вид::Цвет, p};
    if (kind != u"Исправить")
        return {};

    // Prepared early as the fallback for both generation branches below, used when no companion
    // field is found.
    ДействиеОбзора record{Вид::Запись, p};
    if (key == u"ТЛСведИн")
        record.видЗаписи = text.isEmpty() || text.startsWith(u'Ф') ? 0 : 1;
    if (d.ЗаклСправочник(k).isEmpty() && key == u"ОУАдрес") {
        const int shown = d.НомерЗакладки(QStringLiteral("ОУАдресЗемУч"));
        // When the descriptions lack the display field, -1 is passed on instead of an element
        // number.
        return {Вид::АдресСтарый, p, shown >= 0 ? НомерЭлемента(instance, shown) : -1};
    }
    // In generations 2 and 3 the companion comes from the fixed pairs, and this block returns in
    // every case, so the link search below does not apply to them.
    if ((generation == 2 || generation == 3) && key != u"XMLЗаявлениеXML" && key != u"XMLЗаявление") {
        for (const ПараОграничения& pair : кОграничения)
            if (key == QString::fromUtf8(pair.поле)) {
                const int companion = d.НомерЗакладки(QString::fromUtf8(pair.компаньон));
                if (companion >= 0)
                    return {Вид::Редактирование, p, НомерЭлемента(instance, companion)};
            }
        return record;
    }
    // Takes the first later field whose link names this key; a companion placed before the field
    // would not be found.
    for (int j = k + 1; j < d.fieldCount(); ++j)
        if (d.ЗаклСправочник(j) == key)
            return {Вид::Редактирование, p, НомерЭлемента(instance, j)};
    return record;
}

// The current text's extension outranks the stored filter. "a.xlt" gives 2 whatever is stored;
// "a.txt" with stored "4" gives 4, and with stored "7", which is out of range, 1.
int ФильтрШаблона(const QString& text, const QString& stored) {
    const QString extension = QFileInfo(text).suffix().toUpper();
    if (!text.isEmpty()) {
        if (extension == u"DOT")
            return 1;
        if (extension == u"XLT")
            return 2;
        if (extension == u"OTT")
            return 3;
    }
    bool ok = false;
    const int index = stored.trimmed().toInt(&ok);
    return ok && index >= 1 && index <= 4 ? index : 1;
}

bool РасширениеШаблона(const QString& path) {
    const QString extension = QFileInfo(path).suffix().toUpper();
    return extension == u"DOT" || extension == u"OTT" || extension == u"XLT";
}

QString ЗначениеШаблона(const QString& path, const QString& templatesFolder) {
    const QFileInfo file(path);
    // The folders are compared as plain strings, so templatesFolder has to be spelled like the
    // path and have no trailing slash. A file in a subfolder keeps its full path.
    return file.path() == templatesFolder ? file.fileName() : path;
}
