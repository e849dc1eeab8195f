/*
 * Checks the two lookups that place an import: a tab key gives an optional row of the section
 * table, and a tab caption gives the instance number from which element numbers are computed.
 */
#include <gtest/gtest.h>

#include "extractimport/run/ImportSections.h"
#include "geometry/PlanTables.h"
#include "plan/ElementNumber.h"
#include "support/QtPrinters.h"

namespace {

TEST(ImportSections, RowsByTabKey) {
    struct Case {
        const char* key;
        int row;  // -1: no import into this tab
        int x, y, designation;
    };
    // The last key is the first one in lower case and finds no row, so matching is case-sensitive.
    for (const Case& c : {Case{"СхемаКПТ", 10, 3, 4, 2}, Case{"УточняемыеУчастки", 3, 3, 4, 1},
                          Case{"ОбразуемыеУчастки", 1, 2, 3, 1}, Case{"ИсходныеДанные", 0, 0, 0, 0},
                          Case{"ТитульныйЛист", -1, 0, 0, 0}, Case{"схемакпт", -1, 0, 0, 0}}) {
        SCOPED_TRACE(c.key);
        const auto row = СтрокаРазделаИмпорта(QString::fromUtf8(c.key));
        EXPECT_EQ(row.value_or(-1), c.row);
        // An empty optional must not be dereferenced below.
        if (!row)
            continue;
        const РазделИмпорта& r = ТаблицыРазделовИмпорта[static_cast<size_t>(*row)];
        EXPECT_EQ(r.графаX, c.x);
        EXPECT_EQ(r.графаY, c.y);
        EXPECT_EQ(r.графаОбозначения, c.designation);
        EXPECT_EQ(r.графаДопТекста, 0);
    }
    EXPECT_EQ(QString::fromUtf16(ТаблицыРазделовИмпорта[10].таблицаТочек), "СхемаКПТТочки");
    EXPECT_EQ(QString::fromUtf16(ТаблицыРазделовИмпорта[3].таблицаТочек), "УУТочки");
}

TEST(ImportSections, InstanceFromTheCaption) {
    EXPECT_EQ(ЭкземплярВкладки("ЗУ"), 1);
    EXPECT_EQ(ЭкземплярВкладки("ЗУ (3)"), 3);
    // Instance 3 at index 0 gives 2000, past the elements of instances 1 and 2.
    EXPECT_EQ(НомерЭлемента(ЭкземплярВкладки("ЗУ (3)"), 0), 2000);
    // Zero falls back to 1, like a caption without a number.
    EXPECT_EQ(ЭкземплярВкладки("ЗУ (0)"), 1);
}

}  // namespace
