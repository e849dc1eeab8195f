#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include "geometry/CoordinateSystems.h"

#include "app/NumberText.h"
#include "app/TextHelpers.h"
#include "plan/GridHelpers.h"
#include "geometry/PlanTables.h"
#include "model/SectionTable.h"
#include "plan/TextGrid.h"


const std::vector<ПолеСистемыКоординат>& ПоляСистемКоординат() {
    static const std::vector<ПолеСистемыКоординат> fields = {
        {"ИсходныеДанные", "ИДСистемаКоординат"},
        {"ОбразуемыеУчастки", "ОУСистемаКоординат"},
        {"ИзмененныеУчастки", "ИУЧастиСК"},
        {"УточняемыеУчастки", "УУЧастиСК"},
        {"ОбразуемыеЧасти", "ОЧЧастиСК"},
    };
    return fields;
}

QString ПолеКодаСистемы(const QString& systemKey) {
    static const QHash<QString, QString> codes{{QStringLiteral("ОУСистемаКоординат"), QStringLiteral("ОУКодСК")},
                                               {QStringLiteral("ИУЧастиСК"), QStringLiteral("ИУКодСК")},
                                               {QStringLiteral("УУЧастиСК"), QStringLiteral("УУКодСК")},
                                               {QStringLiteral("ОЧЧастиСК"), QStringLiteral("ОЧКодСК")}};
    return codes.value(systemKey);
}

QString КодСистемыИзТаблицы(const TextGrid& grid, const QString& name) {
    const QString wanted = name.trimmed();
    if (wanted.isEmpty() || wanted == u"-" || grid.cols() < 3)
        return {};
    for (int r = 1; r < grid.rows(); ++r) {
        if (grid.text(r, 1).trimmed() != wanted)
            continue;
        // The zone code is digits around a point (region and zone, "77.1"); anything else in the
        // cell (the description an older import left there, "условная") is no code.
        const QString code = grid.text(r, 2).trimmed();
        static const QRegularExpression form(QStringLiteral("^\\d+\\.\\d+$"));
        return form.match(code).hasMatch() ? code : QString();
    }
    return {};
}

void ИДДокументы(TextGrid& grid, const ТаблицыПлана& plan, const QStringList* codeList) {
    // The names already in the table, compared exactly: a name that merely ends another one
    // (a short zone name after a longer name ending in the same words) is a name of its own.
    QSet<QString> known;
    for (int r = 1; r < grid.rows(); ++r) {
        QString cell = grid.text(r, 1);
        const QString clean = ОчиститьТекстЯчейки(cell, false);
        if (!clean.isEmpty() && clean != u"-")
            known.insert(clean);
    }
    const QStringList* codes = plan.ВерсияXML() == 8 ? codeList : nullptr;

    for (const auto& source : ПоляСистемКоординат()) {
        for (int tab = 0; tab < plan.ЧислоВкладок(); ++tab) {
            const QString tag = plan.ТегВкладки(tab);
            if (tag != source.Раздел)
                continue;
            const int instance = ЭкземплярВкладки(plan.ЗаголовокВкладки(tab));
            if (!plan.ЭкземплярЕсть(НомерРаздела(tag), instance))
                continue;
            const auto raw = plan.Значение(instance, source.Поле);
            if (!raw)
                continue;
            QString text = *raw;
            const QString value = ОчиститьТекстЯчейки(text, false);
            if (value.isEmpty() || value == u"-" || known.contains(value))
                continue;
            known.insert(value);
            // Never into the caption row: a table without data rows gets row 1.
            if (grid.rows() < 2 || !СтрокаПустая(&grid, grid.rows() - 1))
                grid.setRows(grid.rows() + 1);
            const int row = grid.rows() - 1;
            grid.setText(row, 1, value);
            if (!codes)
                continue;
            const QString prefix = value + QStringLiteral(" |");
            for (const QString& entry : *codes) {
                if (entry.startsWith(prefix)) {
                    grid.setText(row, 2, ОбрезатьПробелы(entry.mid(entry.indexOf(u'|') + 1)));
                    break;
                }
            }
        }
    }
}
