/*
 * Fills a plan in memory with made-up title and source data, one drawing and a regular polygon for
 * each plot, so that its size follows from two numbers. The single sections come first, then each
 * plot's values, point table and area, the area being worked out from the coordinates just stored.
 * Values go in by element numbers looked up from text keys, which is why the descriptions are
 * loaded before anything else. The drawing is written under the data root, so the caller has to
 * choose that root first.
 */
#pragma once

// A large plan of formed plots filled as the export benchmarks and the XML editor's benchmark
// need it: `plots` formed plots with `points` points in all, one closed ring each.

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>

#include "model/DescriptionBuilder.h"
#include "model/DescriptionTables.h"
#include "model/GenerationSwitch.h"
#include "model/SectionTable.h"
#include "model/XmlVersion.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDocument.h"
#include "plan/TextGrid.h"
#include "platform/Paths.h"

namespace large_plan {

inline void set(PlanDocument& plan, int j, const char* key, const QString& value) {
    plan.createValue(НомерЭлемента(j, НомерЗакладки(QString::fromUtf8(key))), value);
}

inline void fill(PlanDocument& plan, int kPlots, int kPoints) {
    // A static initialiser runs once per process, so later fills reuse the loaded descriptions and
    // do not select the XML version again.
    static const bool loaded = [] {
        ЗагрузитьОписанияРазделов(QString());
        УстановитьВерсиюXML(8);
        ИзменитьВерсиюXML(QString());
        return true;
    }();
    (void)loaded;
    plan.reset();
    for (int s : {РазделТитульныйЛист, РазделИсходныеДанные, РазделЧертежУчастков})
        plan.УстановитьЭкземпляр(s, 1, true);
    set(plan, 1, "КРНаименование", "Образование земельных участков");
    set(plan, 1, "ОУСпособТ", "Раздел");
    set(plan, 1, "КРЗаказчикXML",
        "<Clients><Client><Organization><Name>ООО «Заказчик»</Name><INN>7701234567</INN>"
        "<OGRN>1027700000000</OGRN></Organization></Client></Clients>");
    set(plan, 1, "КИФИО", "Петров Петр Петрович");
    set(plan, 1, "КИАттестат", "12345");
    set(plan, 1, "КИФСНИЛС", "12345678901");
    set(plan, 1, "КИТелефон", "+7 900 000-00-00");
    set(plan, 1, "КИАдрес", "г. Москва");
    set(plan, 1, "КИЭлАдрес", "petrov@mail.ru");
    set(plan, 1, "КИСРО", "Ассоциация кадастровых инженеров");
    set(plan, 1, "ТитулДопИнформация", "15/2024");
    set(plan, 1, "ТитулДатаДоговора", "01.02.2024");
    set(plan, 1, "КИДата", "15.03.2024");
    // The drawing is a file of the rasters folder.
    const QString drawing = Paths::inDataRoot(ИменаПапок::Растры) + QStringLiteral("/Чертеж.pdf");
    QDir().mkpath(QFileInfo(drawing).absolutePath());
    // Opening for writing is enough to create the file, empty; the temporary closes it at the end
    // of the statement.
    QFile(drawing).open(QIODevice::WriteOnly);
    set(plan, 1, "ЧУПриложФайлыНев", "Чертеж.pdf");
    TextGrid* documents = plan.createGrid(НомерЭлемента(1, НомерЗакладки("ИДДокументы")), 2, 4);
    documents->setText(1, 3,
                       "<Document><CodeDocument>558101010000</CodeDocument><Number>1</Number>"
                       "<Date>2024-01-10</Date></Document>");
    const int points = НомерЗакладки("ОУТочкиЗемУч");
    int written = 0;
    plan.УстановитьЧислоЭкземпляров(РазделОбразуемыеУчастки, kPlots);
    for (int j = 1; j <= kPlots; ++j) {
        plan.УстановитьЭкземпляр(РазделОбразуемыеУчастки, j, true);
        set(plan, j, "ОУНомКадКвар", "50:20:0010101");
        set(plan, j, "ОУНомерЗемУч", QStringLiteral(":ЗУ%1").arg(j));
        set(plan, j, "ОУКодСК", "50.1");
        set(plan, j, "ОУАдрес", "<Address AddressOrLocation=\"0\"><KLADR>5000</KLADR><Region>50</Region></Address>");
        set(plan, j, "ОУКатегорияЗемель", "003002000000");
        set(plan, j, "ОУВидИспользованияВидНовый", "214001000000");
        // Dividing what is left by the plots left spreads the remainder and makes the total exact:
        // 10 points over 3 plots give 3, 3 and 4.
        const int count = (kPoints - written) / (kPlots - j + 1);
        written += count;
        // Row 0 is left without a point, so the points take rows 1 to count.
        TextGrid* grid = plan.createGrid(НомерЭлемента(j, points), count + 1, 6);
        double twice = 0;  // the ring's area, twice, by the trapezoids under its sides
        for (int i = 0; i < count; ++i) {
            // The last row repeats the first point, name included, to close the ring: a count of 5
            // gives k = 0, 1, 2, 3, 0, a square.
            const int k = i == count - 1 ? 0 : i;
            const double a = 2 * 3.14159265358979 * k / (count - 1);
            grid->setText(i + 1, 1, QStringLiteral("н%1").arg(k + 1));
            // Centres stand 500 apart with a radius of 100, which leaves 300 between neighbouring
            // rings.
            grid->setText(i + 1, 2, QString::number(10000 + j * 500 + 100 * std::cos(a), 'f', 2));
            grid->setText(i + 1, 3, QString::number(20000 + 100 * std::sin(a), 'f', 2));
            grid->setText(i + 1, 4, "0.10");
            // Row i holds the previous point. Reading the texts back makes the area agree with the
            // rounded coordinates; the square above gives 40000 here, an area of 20000.
            if (i > 0)
                twice += (grid->text(i, 2).toDouble() + grid->text(i + 1, 2).toDouble()) *
                         (grid->text(i + 1, 3).toDouble() - grid->text(i, 3).toDouble());
        }
        // The ring's own area, as F9 writes it: 3.5 x Mt x √P beside it.
        const double area = std::fabs(twice) / 2;
        set(plan, j, "ОУПлощадьЗемУч",
            QStringLiteral("%1 ± %2").arg(std::round(area)).arg(std::round(3.5 * 0.1 * std::sqrt(area) * 100) / 100));
    }
}

}  // namespace large_plan
