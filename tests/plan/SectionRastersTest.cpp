/*
 * Checks how the raster record of a plan section is turned from a list of text items into a
 * РастрРаздела and back, and how a ТаблицаРастров keeps such records by section and instance. Most
 * reading tests build items with rasterItems, pass them to ПрочитатьЗаписьРастра with the program
 * folder, then look the result up with запись. Tests of the table itself fill it with записать or
 * through the pointer from изменить. The tables are local to each test except in the last one,
 * which works on the two program-wide tables.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "model/SectionTable.h"
#include "plan/SectionRasters.h"
#include "support/QtPrinters.h"

namespace {

// Eighteen items: tag, section, instance, height, width, the X range, the Y range, then two
// control points as X, Y, row, column, and the path last. The numbers all differ, so two fields
// swapped by the reader cannot pass unnoticed.
QStringList rasterItems(const QString& section, const QString& instance, const QString& path) {
    return {"Растр", section, instance, "1200", "800",  "100.5", "400.5", "200", "300",
            "110",   "210",   "10",    "20",   "390",   "290",   "1190",  "780", path};
}

// The record that rasterItems spells out, with control points regrouped by coordinate: items 110,
// 210, 10, 20 become element 0 of four separate arrays. Зарегистрирован has no item of its own; a
// successful read sets it.
РастрРаздела registered() {
    РастрРаздела r;
    r.ФайлРастра = "/data/Растры/план 1.jpg";
    r.ОпорныеX = {110, 390};
    r.ОпорныеY = {210, 290};
    r.ОпорныеСтроки = {10, 1190};
    r.ОпорныеСтолбцы = {20, 780};
    r.ВысотаРастра = 1200;
    r.ШиринаРастра = 800;
    r.Зарегистрирован = true;
    r.МинX = 100.5;
    r.МаксX = 400.5;
    r.МинY = 200;
    r.МаксY = 300;
    return r;
}

}  // namespace

TEST(SectionRasters, ARecordFillsEveryFieldInItsOrder) {
    ТаблицаРастров table;
    ASSERT_TRUE(ПрочитатьЗаписьРастра(rasterItems("ЧертежУчастков", "2", "/data/Растры/план 1.jpg"), table, "/data"));
    EXPECT_EQ(table.запись(РазделЧертежУчастков, 2), registered());
    // The neighbouring instance still equals a default record, so reading touches only the address
    // it names.
    EXPECT_EQ(table.запись(РазделЧертежУчастков, 1), РастрРаздела());
}

TEST(SectionRasters, WritingAndReadingGiveTheSameRecord) {
    РастрРаздела r = registered();
    // Quotes and a line break are what a one-line quoted item cannot hold as they are: each quote
    // comes out doubled, and the CR LF pair as a single text mark.
    r.ФайлРастра = "/data/a \"b\"\r\nc.png";
    // Ten significant digits, more than the six that default number formatting would keep.
    r.МинX = 1234567.891;
    r.ОпорныеСтроки[1] = 0.1;
    r.ОпорныеСтолбцы[0] = -2.5e-7;
    const QStringList items = ЗаписьРастра(РазделСхемаКПТ, 7, r);
    ASSERT_EQ(items.size(), 18);
    EXPECT_EQ(items[0], "Растр");
    EXPECT_EQ(items[1], "СхемаКПТ");
    EXPECT_EQ(items[2], "7");
    EXPECT_EQ(items[5], "1234567.891");
    EXPECT_EQ(items[17], "/data/a \"\"b\"\"<ENTER>c.png");
    // Items 3 to 16 are the numbers; they are written with a decimal point, although the reader
    // also takes a comma.
    for (const QString& item : items.mid(3, 14))
        EXPECT_FALSE(item.contains(',')) << item.toStdString();

    // The writer doubles quotes once more inside its quoted item; the line parser undoes that.
    QStringList parsed = items;
    ТаблицаРастров table;
    ASSERT_TRUE(ПрочитатьЗаписьРастра(parsed, table, "/data"));
    EXPECT_EQ(table.запись(РазделСхемаКПТ, 7), r);
}

TEST(SectionRasters, NumbersWithADecimalCommaAndBadNumbers) {
    QStringList items = rasterItems("АбрисыТочек", "1", "/x.png");
    items[5] = "100,25";
    items[6] = "abc";
    items[7] = "";
    ТаблицаРастров table;
    // Values set beforehand show that a read updates the record in place: "abc" leaves 77 and the
    // empty item leaves 55, where a record rebuilt from scratch would hold 0.
    РастрРаздела* existing = table.изменить(РазделАбрисыТочек, 1);
    existing->МаксX = 77;
    existing->МинY = 55;
    ASSERT_TRUE(ПрочитатьЗаписьРастра(items, table, "/data"));
    const РастрРаздела& r = table.запись(РазделАбрисыТочек, 1);
    EXPECT_EQ(r.МинX, 100.25);
    EXPECT_EQ(r.МаксX, 77);  // did not convert: kept
    EXPECT_EQ(r.МинY, 55);
    EXPECT_TRUE(r.Зарегистрирован);
}

TEST(SectionRasters, ShortRecordIsStillRegistered) {
    ТаблицаРастров table;
    // Four items reach only as far as the height. Fields without an item keep their defaults, and
    // the absent path stays empty instead of turning into the program folder.
    ASSERT_TRUE(ПрочитатьЗаписьРастра({"Растр", "ЧертежУчастков", "1", "500"}, table, "/data"));
    const РастрРаздела& r = table.запись(РазделЧертежУчастков, 1);
    EXPECT_TRUE(r.Зарегистрирован);
    EXPECT_EQ(r.ВысотаРастра, 500);
    EXPECT_EQ(r.ФайлРастра, "");
}

TEST(SectionRasters, InstanceZeroFillsInstanceOne) {
    ТаблицаРастров table;
    // Zero is mapped to one while reading a record, not on lookup: запись with instance 0 still
    // finds nothing registered.
    ASSERT_TRUE(ПрочитатьЗаписьРастра(rasterItems("ЧертежУчастков", "0", "/a.jpg"), table, "/data"));
    EXPECT_TRUE(table.запись(РазделЧертежУчастков, 1).Зарегистрирован);
    EXPECT_FALSE(table.запись(РазделЧертежУчастков, 0).Зарегистрирован);
}

TEST(SectionRasters, RecordsThatAddressNothingAreSkipped) {
    // In turn: an unknown section, an instance one past the limit of 300, a negative one, one that
    // is no number, a missing instance, and a wrong tag.
    const QStringList bad[] = {
        rasterItems("НетТакогоРаздела", "1", "/a.jpg"),
        rasterItems("ЧертежУчастков", "301", "/a.jpg"),
        rasterItems("ЧертежУчастков", "-1", "/a.jpg"),
        rasterItems("ЧертежУчастков", "два", "/a.jpg"),
        {"Растр", "ЧертежУчастков"},
        {"Раздел", "ЧертежУчастков", "1"},
    };
    for (const QStringList& items : bad) {
        SCOPED_TRACE(items.join('|').toStdString());
        ТаблицаРастров table;
        EXPECT_FALSE(ПрочитатьЗаписьРастра(items, table, "/data"));
        // A refused record must leave no trace, so the whole table is compared with a new one.
        EXPECT_TRUE(table == ТаблицаРастров());
    }
}

TEST(SectionRasters, SectionKeyIsFoundWithoutRegardToCase) {
    ТаблицаРастров table;
    // The key is Cyrillic, so folding the case of Latin letters alone would not match it.
    ASSERT_TRUE(ПрочитатьЗаписьРастра(rasterItems("чертежучастков", "3", "/a.jpg"), table, "/data"));
    EXPECT_TRUE(table.запись(РазделЧертежУчастков, 3).Зарегистрирован);
}

TEST(SectionRasters, BareFileNameGoesUnderTheRastersFolder) {
    QTemporaryDir program;
    ASSERT_TRUE(program.isValid());
    ТаблицаРастров table;
    ASSERT_TRUE(ПрочитатьЗаписьРастра(rasterItems("ЧертежУчастков", "1", "план.jpg"), table, program.path()));
    // With no Растры folder yet, the bare name is joined to the program folder itself. The file
    // need not exist.
    EXPECT_EQ(table.запись(РазделЧертежУчастков, 1).ФайлРастра, program.path() + "/план.jpg");

    // Creating the folder between two reads changes where a bare name leads; the letter case of
    // the name is kept.
    ASSERT_TRUE(QDir(program.path()).mkdir("Растры"));
    ASSERT_TRUE(ПрочитатьЗаписьРастра(rasterItems("ЧертежУчастков", "1", "ПЛАН.jpg"), table, program.path()));
    EXPECT_EQ(table.запись(РазделЧертежУчастков, 1).ФайлРастра, program.path() + "/Растры/ПЛАН.jpg");

    // A path that already names a folder is stored as it stands, even though Растры now exists.
    ASSERT_TRUE(ПрочитатьЗаписьРастра(rasterItems("ЧертежУчастков", "1", "/elsewhere/план.jpg"), table,
                                      program.path()));
    EXPECT_EQ(table.запись(РазделЧертежУчастков, 1).ФайлРастра, "/elsewhere/план.jpg");
}

TEST(SectionRasters, AWindowsPathLoadsTheFileOfThatNameFromTheRastersFolder) {
    QTemporaryDir program;
    ASSERT_TRUE(program.isValid());
    ASSERT_TRUE(QDir(program.path()).mkdir("Растры"));
    QFile file(program.path() + "/Растры/скан.jpg");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // Only the last part of the path is used for the search. Outside Windows, Qt does not treat a
    // backslash as a separator, so the name has to be split off explicitly.
    EXPECT_EQ(ФайлРастраДляЗагрузки("C:\\Межевой план\\Растры\\скан.jpg", program.path()),
              program.path() + "/Растры/скан.jpg");
    // When no file of that name is found, the path comes back unchanged, not empty.
    EXPECT_EQ(ФайлРастраДляЗагрузки("C:\\Растры\\нет.jpg", program.path()), "C:\\Растры\\нет.jpg");
    // A file that exists at its own path wins, whatever program folder is given.
    EXPECT_EQ(ФайлРастраДляЗагрузки(file.fileName(), "/other"), file.fileName());
    // A file moved away from the folder its record names: found by its name there too.
    EXPECT_EQ(ФайлРастраДляЗагрузки("/home/прежний/Растры/скан.jpg", program.path()),
              program.path() + "/Растры/скан.jpg");
    EXPECT_EQ(ФайлРастраДляЗагрузки("/home/прежний/нет.jpg", program.path()), "/home/прежний/нет.jpg");
}

TEST(SectionRasters, AnEmptiedRecordIsEmptyAgain) {
    ТаблицаРастров table;
    table.записать(РазделЧертежУчастков, 4, registered());
    table.записать(РазделСхемаМежЗн, 1, registered());
    // Resetting through the table clears the one addressed record; the free function of the same
    // name does it for a record held by the caller.
    table.СброситьРастр(РазделЧертежУчастков, 4);
    EXPECT_EQ(table.запись(РазделЧертежУчастков, 4), РастрРаздела());
    EXPECT_TRUE(table.запись(РазделСхемаМежЗн, 1).Зарегистрирован);

    РастрРаздела r = registered();
    СброситьРастр(r);
    EXPECT_EQ(r, РастрРаздела());
    EXPECT_EQ(r.ФайлРастра, "");
    EXPECT_FALSE(r.Зарегистрирован);
    EXPECT_EQ(r.ОпорныеX[1], 0);

    table.очистить();
    EXPECT_TRUE(table == ТаблицаРастров());
}

TEST(SectionRasters, AddressesOutsideTheTableHoldNoRecord) {
    ТаблицаРастров table;
    // Sections end at 20 and instances at 300. Beyond them изменить returns null, so a caller with
    // an unchecked address must test the pointer before use.
    EXPECT_EQ(table.изменить(21, 1), nullptr);
    EXPECT_EQ(table.изменить(1, 301), nullptr);
    EXPECT_EQ(table.изменить(-1, 1), nullptr);
    // Writing and resetting outside the range do nothing, and запись answers with an unregistered
    // record.
    table.записать(21, 1, registered());
    table.СброситьРастр(21, 1);
    EXPECT_TRUE(table == ТаблицаРастров());
    EXPECT_FALSE(table.запись(21, 1).Зарегистрирован);
    EXPECT_NE(table.изменить(20, 300), nullptr);
}

TEST(SectionRasters, RegisteredRecordsAreListedInOrder) {
    ТаблицаРастров table;
    // Stored in the opposite order to the expected list, which also does not follow the instance
    // numbers: 2 comes before 1 because the section decides first.
    table.записать(РазделСхемаКПТ, 1, registered());
    table.записать(РазделЧертежУчастков, 2, registered());
    // A chosen file alone does not list a record; the Зарегистрирован flag does.
    table.изменить(РазделЧертежУчастков, 1)->ФайлРастра = "/chosen/not/registered.jpg";
    const std::vector<std::pair<int, int>> expected = {{РазделЧертежУчастков, 2}, {РазделСхемаКПТ, 1}};
    EXPECT_EQ(table.зарегистрированные(), expected);
}

TEST(SectionRasters, TheTwoProgramTablesAreApart) {
    // These tables outlive a test, so both are emptied first, and the one filled here is emptied
    // again at the end. The EXPECT checks do not return on failure, so that last step is still
    // reached.
    РастрыРазделов().очистить();
    РастрыДругогоПлана().очистить();
    РастрыДругогоПлана().записать(РазделЧертежУчастков, 1, registered());
    EXPECT_FALSE(РастрыРазделов().запись(РазделЧертежУчастков, 1).Зарегистрирован);
    EXPECT_TRUE(РастрыДругогоПлана().запись(РазделЧертежУчастков, 1).Зарегистрирован);
    РастрыДругогоПлана().очистить();
}
