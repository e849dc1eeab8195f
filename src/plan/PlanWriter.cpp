#include "plan/PlanWriter.h"

#include "app/TextHelpers.h"
#include "model/SectionTable.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDocument.h"
#include "plan/PlanEnvironment.h"
#include "plan/PlanFileFormat.h"
#include "plan/SectionRasters.h"
#include "plan/TextGrid.h"
#include "platform/CodePage.h"
#include "platform/TextFile.h"

#include <QSet>

namespace ЗаписьПлана {

using namespace ФорматПлана;

namespace {

bool takesEncodedValue(const QString& kind) {
    static const QSet<QString> kinds = {"Текст", "ТекстН", "ТекстДата", "Обзор", "Шрифт", "Цвет", "Исправить", "Комбо"};
    return kinds.contains(kind);
}

void sectionLines(QString& out, const PlanDocument& plan) {
    for (int s = 0; s < ЧислоРазделов; ++s) {
        const int n = plan.ЧислоЭкземпляров(s);
        QStringList items{СловоРаздел, РазделКлюч(s), QString::number(n)};
        for (int i = 1; i <= n; ++i)
            items << (plan.ЭкземплярыРазделов(s, i) ? QStringLiteral("1") : QStringLiteral("0"));
        for (int i = 1; i <= n; ++i)
            items << (plan.ПечатьЭкземпляров(s, i) ? QStringLiteral("1") : QStringLiteral("0"));
        ДобавитьСтроку(out, items);
    }
}

void rasterLines(QString& out, СредаПлана& среда) {
    const PlanDocument& plan = среда.план();
    const ТаблицаРастров& rasters = среда.растры();
    for (const auto& [s, j] : rasters.зарегистрированные())
        if (plan.ЭкземплярыРазделов(s, j))
            ДобавитьСтроку(out, ЗаписьРастра(s, j, rasters.запись(s, j)));
}

void fieldLines(QString& out, СредаПлана& среда) {
    const PlanDocument& plan = среда.план();
    const int fields = std::min(среда.ЧислоПолей(), ЭлементовВЭкземпляре);
    for (int s = 0; s < ЧислоРазделов; ++s) {
        const QString& section = РазделКлюч(s);
        QList<int> records;
        for (int d = 0; d < fields; ++d)
            if (среда.ЗаклРаздел(d) == section && !среда.ЗаклИмя(d).isEmpty())
                records << d;
        if (records.isEmpty())
            continue;
        for (int j : plan.existingInstances(s)) {
            const QString instance = QString::number(j);
            for (int d : records) {
                const int n = НомерЭлемента(j, d);
                const QString key = среда.ЗаклИмя(d);
                const QString kind = среда.ЗаклВид(d);
                if (kind == u"Расчет") {
                    ДобавитьСтроку(out, {section, instance, key, КодироватьПереносы(QString(plan.ТекстыРасчета(n)))});
                } else if (kind == u"Таблица" || kind == u"ТаблицаН") {
                    const TextGrid* grid = plan.grid(n);
                    if (!grid)
                        continue;
                    const QStringList columns = среда.ГрафыТаблицы(key);
                    const int lastColumn = std::min<int>(grid->cols() - 1, static_cast<int>(columns.size()));
                    for (int r = 1; r < grid->rows(); ++r) {
                        const QString row = QString::number(r);
                        for (int c = 1; c <= lastColumn; ++c)
                            ДобавитьСтроку(out, {section, instance, key, row, columns[c - 1],
                                                 КодироватьПереносыЯчейки(grid->text(r, c))});
                    }
                } else if (!plan.hasValue(n)) {
                    continue;
                } else if (takesEncodedValue(kind)) {
                    ДобавитьСтроку(out, {section, instance, key, КодироватьПереносы(QString(plan.value(n)))});
                } else if (kind == u"Дата") {
                    ДобавитьСтроку(out, {section, instance, key, plan.value(n)});
                } else if (kind == u"ГалочкаДа" || kind == u"ГалочкаНет") {
                    ДобавитьСтроку(out, {section, instance, key, plan.checked(n) ? u"ДА" : u"НЕТ"});
                }
            }
        }
    }
}

// The line of the text that holds position `at`, for the message about a character
// the code page cannot hold.
QString lineAt(const QString& text, qsizetype at) {
    const qsizetype start = text.lastIndexOf(u'\n', at) + 1;
    qsizetype end = text.indexOf(u'\r', at);
    if (end < 0)
        end = text.size();
    return text.mid(start, end - start);
}

}  // namespace

QString ВерсияПрограммы() { return QStringLiteral(TESSERA_VERSION); }

QString ТекстПлана(СредаПлана& среда) {
    QString out;
    out.reserve(1 << 16);
    out += СтрокаЗаголовка(ВерсияПрограммы());
    sectionLines(out, среда.план());
    rasterLines(out, среда);
    fieldLines(out, среда);
    return out;
}

bool Записать(СредаПлана& среда, const QString& path, QString* error) {
    const QString text = ТекстПлана(среда);
    const std::optional<QByteArray> bytes = CodePage::encode(text);
    if (!bytes) {
        if (error) {
            qsizetype at = 0;
            while (at < text.size() && CodePage::canEncode(QStringView(text).mid(at, 1)))
                ++at;
            // A surrogate pair is one character.
            const QString character = text.mid(at, at + 1 < text.size() && text[at].isHighSurrogate() ? 2 : 1);
            const QStringList items = РазобратьЭлементы(lineAt(text, at));
            const QString place = items.size() > 2 ? items[2] : items.value(0);
            *error = QStringLiteral("Символ \"%1\" в поле \"%2\" нельзя записать в кодировке Windows-1251. "
                                    "Замените его и сохраните план снова.")
                         .arg(character, place);
        }
        return false;
    }
    return TextFile::writeBytes(path, *bytes, error);
}

}  // namespace ЗаписьПлана
