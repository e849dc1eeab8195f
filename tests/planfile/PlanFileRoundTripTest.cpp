/*
 * Checks that a plan written by ЗаписьПлана and read back by ЧтениеПлана comes out the same, both
 * in memory and as bytes. The tests fill a FakePlanEnvironment, save it into a temporary folder,
 * open the file in a second environment and compare the two, or look at the written text itself.
 * Other tests make the save fail on characters Windows-1251 lacks and check the message and what
 * is left on disk. The prompter and the status sink are never handed to the reader, yet they
 * record what it shows, so a test that inspects them must create them before the opening.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "plan/FakePlanEnvironment.h"
#include "app/Globals.h"
#include "model/QuotedLine.h"
#include "plan/PlanFileFormat.h"
#include "planfile/PlanReader.h"
#include "planfile/PlanWriter.h"
#include "platform/CodePage.h"
#include "platform/ContentHash.h"
#include "platform/ScriptedPrompter.h"
#include "platform/SettingsStore.h"
#include "platform/TextFile.h"
#include "support/QtPrinters.h"

namespace {

// A plan with a field of every kind that takes a value, two instances of a repeatable
// section, line breaks and doubled quotes in values, a raster, a cell with a line break
// and a table of 300 rows.
void fillRichPlan(FakePlanEnvironment& env) {
    PlanDocument& plan = env.план();
    // Instances come before their values: fields belong to an instance, and an instance that was
    // not built has no values. The third call makes room for the "ЗИ" text set further down.
    env.добавитьЭкземпляр(РазделОбразуемыеУчастки, 1);
    env.добавитьЭкземпляр(РазделОбразуемыеУчастки, 2);
    env.добавитьЭкземпляр(РазделЗаключениеИнженера, 1);
    plan.УстановитьПечать(РазделОбразуемыеУчастки, 2, true);
    plan.УстановитьПечать(РазделТитульныйЛист, 1, true);
    plan.setValue(env.элемент("МПВерсияXML"), "Версия 08");
    plan.setValue(env.элемент("КИФИО"), "Иванов Иван Иванович\r\nаттестат № 77-11-123");
    // Holds both a pair of adjacent quotes and a lone one, so an escaping that folded "" into " on
    // the way back would show up as a changed value.
    plan.setValue(env.элемент("КРЦель"), "ООО \"\"Меридиан\"\" и \"кавычка");
    plan.setValue(env.элемент("КИДата"), "05.03.2024");
    plan.setChecked(env.элемент("МПШиринаГраф"), true);
    plan.setChecked(env.элемент("МПВсеФайлыОдинПуть"), false);
    plan.setValue(env.элемент("МППутьПлана"), "/home/инженер/Планы");
    plan.setValue(env.элемент("ОУНомерЗемУч", 1), ":ЗУ1");
    plan.setValue(env.элемент("ОУНомерЗемУч", 2), ":ЗУ2");
    plan.УстановитьТекстРасчета(env.элемент("ОУПлощадьРасчет", 2), "S = 1500 кв.м\r\n<delta>S = ±14");
    plan.setValue(env.элемент("ЗИ"), "Строка 1\r\n\r\nСтрока 3, «кавычки» и ;|*//");
    plan.setValue(env.элемент("ЧУМасштаб"), "1:500");

    TextGrid* basis = plan.grid(env.элемент("ИДГеоОснова"));
    // Row 0 holds the captions, so three rows leave rows 1 and 2 for data.
    basis->setRows(3);
    basis->setText(2, 0, "2");
    basis->setText(1, 1, "пп 1234");
    basis->setText(1, 2, "ГГС 3 кл.");
    basis->setText(1, 3, "\"знак\"");
    basis->setText(2, 1, "строка с\r\nпереносом");

    TextGrid* points = plan.grid(env.элемент("ОУТочкиЗемУч", 2));
    // 301 is the caption row plus 300 data rows, hence the loop from 1 to 300.
    points->setRows(301);
    for (int r = 1; r <= 300; ++r) {
        points->setText(r, 0, QString::number(r));
        points->setText(r, 1, "н" + QString::number(r));
        // Coordinates are stored as text with two decimals: row 300 gets 512000 + 111 =
        // "512111.00" here and 1300000 - 333 = "1299667.00" in the next column.
        points->setText(r, 2, QString::number(512000.0 + r * 0.37, 'f', 2));
        points->setText(r, 3, QString::number(1300000.0 - r * 1.11, 'f', 2));
    }
    // These two words in row 7 are what the reader turns into a picture and colours; the first
    // test looks at exactly these cells after reopening.
    points->setText(7, 4, "окружн.");
    points->setText(7, 5, "красный");

    РастрРаздела raster;
    raster.ФайлРастра = "/home/инженер/Растры/скан \"1\".jpg";
    raster.ВысотаРастра = 2200;
    raster.ШиринаРастра = 3100;
    // The fractions used for the raster are multiples of 1/8, which a double holds exactly, so
    // comparing rasters for equality does not hang on binary rounding.
    raster.МинX = 512000.5;
    raster.МаксX = 512412.25;
    raster.МинY = 1300000;
    raster.МаксY = 1300580.125;
    raster.ОпорныеX = {512010, 512400.75};
    raster.ОпорныеY = {1300010, 1300570};
    raster.ОпорныеСтроки = {53.5, 2150};
    raster.ОпорныеСтолбцы = {18, 3050.25};
    raster.Зарегистрирован = true;
    env.растры().записать(РазделЧертежУчастков, 1, raster);
}

// Compares section by section, then field by field. An ASSERT here leaves only this helper, not
// the test that called it, so the caller goes on after a mismatch in table size.
void expectSamePlan(FakePlanEnvironment& a, FakePlanEnvironment& b) {
    PlanDocument& pa = a.план();
    PlanDocument& pb = b.план();
    for (int s = 0; s < ЧислоРазделов; ++s) {
        SCOPED_TRACE(РазделКлюч(s).toStdString());
        EXPECT_EQ(pa.ЧислоЭкземпляров(s), pb.ЧислоЭкземпляров(s));
        // The filled plan has at most two instances of a section; looking at a third shows that
        // reading did not invent one.
        for (int j = 1; j <= 3; ++j) {
            EXPECT_EQ(pa.ЭкземплярыРазделов(s, j), pb.ЭкземплярыРазделов(s, j)) << j;
            EXPECT_EQ(pa.ПечатьЭкземпляров(s, j), pb.ПечатьЭкземпляров(s, j)) << j;
        }
    }
    for (int d = 0; d < a.описания().fieldCount(); ++d) {
        for (int j = 1; j <= 2; ++j) {
            // An element number joins the instance and the index of the field's description, so
            // each field is looked up once per instance, including instances that were never
            // added.
            const int n = НомерЭлемента(j, d);
            SCOPED_TRACE(a.описания().ЗаклИмя(d).toStdString() + " instance " + std::to_string(j));
            EXPECT_EQ(pa.hasValue(n), pb.hasValue(n));
            EXPECT_EQ(pa.value(n), pb.value(n));
            EXPECT_EQ(pa.ТекстыРасчета(n), pb.ТекстыРасчета(n));
            const TextGrid* ga = pa.grid(n);
            const TextGrid* gb = pb.grid(n);
            // Both grids must be present or both absent. Past this check, testing ga alone is
            // enough before gb is dereferenced.
            ASSERT_EQ(ga == nullptr, gb == nullptr);
            if (!ga)
                continue;
            // The loops below take their bounds from ga and index gb with them, so unequal sizes
            // must stop the comparison first.
            ASSERT_EQ(ga->rows(), gb->rows());
            ASSERT_EQ(ga->cols(), gb->cols());
            // Column 0 holds the row numbers, which the file does not keep.
            for (int r = 1; r < ga->rows(); ++r)
                for (int c = 1; c < ga->cols(); ++c)
                    EXPECT_EQ(ga->text(r, c), gb->text(r, c)) << r << "," << c;
        }
    }
    EXPECT_TRUE(a.растры() == b.растры());
}

// The point table of formed parcel 1 of a plan of version 08, made `rows` rows long.
TextGrid* roundTripPointTable(FakePlanEnvironment& env, int rows) {
    env.добавитьЭкземпляр(РазделОбразуемыеУчастки, 1);
    // Without a version line the reader falls back to version 08 and shows a message; naming the
    // version keeps that out of the tests that use this table.
    env.план().setValue(env.элемент("МПВерсияXML"), "Версия 08");
    TextGrid* points = env.план().grid(env.элемент("ОУТочкиЗемУч"));
    // One row more than asked for, because row 0 is the caption row. The grid belongs to the plan,
    // so the returned pointer is good only while env lives.
    points->setRows(rows + 1);
    return points;
}

}  // namespace

// Goes write, read, compare, write again. The second write catches differences that the field
// comparison does not look at.
TEST(PlanFileRoundTrip, EveryKindOfFieldReopensEqualAndSavesTheSameBytes) {
    ScriptedPrompter prompter;
    RecordingStatusSink status;
    TemporarySettings settings;
    QTemporaryDir dir;
    const QString path = dir.path() + "/Объект.vmr";

    FakePlanEnvironment original;
    fillRichPlan(original);
    QString error;
    ASSERT_TRUE(ЗаписьПлана::Записать(original, path, &error)) << error.toStdString();
    const QByteArray first = *TextFile::readBytes(path);
    // One byte for each Cyrillic letter; in UTF-8 each would take two, so a file in the wrong
    // encoding fails here.
    EXPECT_TRUE(first.startsWith("\"\xD2\xE5\xF1\xF1\xE5\xF0\xE0:")) << "Windows-1251 header";
    // A line end translated twice would give CR CR LF. The next check compares the counts of CR LF
    // and LF, which are equal only when no bare LF exists.
    EXPECT_FALSE(first.contains("\r\r"));
    EXPECT_EQ(first.count("\r\n"), first.count("\n"));

    FakePlanEnvironment reopened;
    // Starts from another version, so the 8 expected below can only have come from the file.
    reopened.m_version = 5;
    // Passed by reference and read as well as set: true on entry skips the version pass, and some
    // version values make the reader raise it. "Версия 08" must leave it down.
    bool force = false;
    ЧтениеПлана::Открыть(reopened, path, force);
    EXPECT_FALSE(force);
    EXPECT_EQ(reopened.m_version, 8);
    EXPECT_TRUE(prompter.shown().isEmpty()) << prompter.texts().join(" | ").toStdString();
    EXPECT_EQ(status.currentStatus(), "Файл успешно открыт.");
    EXPECT_FALSE(reopened.план().ПланИзменен());
    EXPECT_FALSE(ИдетЗагрузка);
    expectSamePlan(original, reopened);

    // The style cells are painted on reading.
    const TextGrid* points = reopened.план().grid(reopened.элемент("ОУТочкиЗемУч", 2));
    // The file carries only the words of these cells, so the picture and the colours must have
    // been set by the reader.
    EXPECT_GT(points->cell(7, 4).picture, 0);
    EXPECT_EQ(points->cell(7, 5).backColor, 255);
    EXPECT_EQ(points->cell(7, 5).foreColor, 16777215);

    const QString second = dir.path() + "/Объект 2.vmr";
    ASSERT_TRUE(ЗаписьПлана::Записать(reopened, second, &error)) << error.toStdString();
    // Saved under another name, yet byte for byte the same: the plan's own path must not find its
    // way into the text.
    EXPECT_EQ(*TextFile::readBytes(second), first);
}

// A plan the program saved reopens whole, however many rows its tables hold: the import of
// 100,000 points in 1,000 contours writes 101,000 rows (one blank row between contours).
TEST(PlanFileRoundTrip, ATableOf101000RowsReopensWhole) {
    ScriptedPrompter prompter;
    RecordingStatusSink status;
    TemporarySettings settings;
    QTemporaryDir dir;
    const QString path = dir.path() + "/Большой.vmr";

    FakePlanEnvironment original;
    const int rows = 101000;
    TextGrid* points = roundTripPointTable(original, rows);
    for (int r = 1; r <= rows; ++r) {
        // Each contour takes 101 rows, 100 points and a blank: rows 101, 202 and so on up to
        // 101000 stay empty, which makes 1,000 contours.
        if (r % 101 == 0)
            continue;  // the blank row after each contour
        points->setText(r, 1, "н" + QString::number(r));
        points->setText(r, 2, QString::number(512000.0 + r * 0.01, 'f', 2));
        points->setText(r, 3, QString::number(1300000.0 - r * 0.01, 'f', 2));
    }
    // Row 101000 is itself one of the blank rows (1000 × 101), so this text marks the very end of
    // the table and shows a tail cut off on reading.
    points->setText(rows, 6, "последняя");
    QString error;
    ASSERT_TRUE(ЗаписьПлана::Записать(original, path, &error)) << error.toStdString();

    FakePlanEnvironment reopened;
    bool force = false;
    ЧтениеПлана::Открыть(reopened, path, force);
    EXPECT_EQ(status.currentStatus(), "Файл успешно открыт.");
    const TextGrid* back = reopened.план().grid(reopened.элемент("ОУТочкиЗемУч"));
    ASSERT_TRUE(back);
    ASSERT_EQ(back->rows(), rows + 1);
    ASSERT_EQ(back->cols(), points->cols());
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c < points->cols(); ++c)
            ASSERT_EQ(back->text(r, c), points->text(r, c)) << "row " << r << ", column " << c;
    EXPECT_EQ(back->text(rows, 6), "последняя");
}

TEST(PlanFileRoundTrip, WriterLinesFollowTheGrammar) {
    FakePlanEnvironment env;
    fillRichPlan(env);
    const QString text = ЗаписьПлана::ТекстПлана(env);
    const QStringList lines = text.split("\r\n");
    EXPECT_EQ(lines.first(), "\"Тессера:МежевойПлан\",\"412\",\"" + ТекстВерсииПрограммы() + "\"");
    // The text ends with CR LF, so splitting it leaves one empty piece at the end; the loop over
    // the lines skips it.
    EXPECT_EQ(lines.last(), "");
    // Twenty section lines right after the header, before any value line.
    for (int s = 0; s < ЧислоРазделов; ++s)
        EXPECT_TRUE(lines[s + 1].startsWith("\"Раздел\",\"" + РазделКлюч(s) + "\"")) << s;
    EXPECT_EQ(lines[1 + РазделОбразуемыеУчастки], "\"Раздел\",\"ОбразуемыеУчастки\",\"2\",\"1\",\"1\",\"0\",\"1\"");
    // A count of 0 is followed by no pairs, which makes this one of the shortest lines, three
    // items long.
    EXPECT_EQ(lines[1 + РазделИзмеренияРасчеты], "\"Раздел\",\"ИзмеренияРасчеты\",\"0\"");
    // Index 21 is the first line after the header and the twenty section lines.
    EXPECT_TRUE(lines[21].startsWith("\"Растр\",\"ЧертежУчастков\",\"1\",\"2200\",\"3100\",\"512000.5\""));
    // One quote in the raster's path is written as four, while a quote in a table cell, checked
    // below, is written as two.
    EXPECT_TRUE(lines[21].endsWith(",\"/home/инженер/Растры/скан \"\"\"\"1\"\"\"\".jpg\""));
    EXPECT_TRUE(lines.contains("\"ТитульныйЛист\",\"1\",\"КИФИО\",\"Иванов Иван Иванович<ENTER>аттестат № 77-11-123\""));
    EXPECT_TRUE(lines.contains("\"ТитульныйЛист\",\"1\",\"КИДата\",\"05.03.2024\""));
    EXPECT_TRUE(lines.contains("\"Содержание\",\"1\",\"МПШиринаГраф\",\"ДА\""));
    EXPECT_TRUE(lines.contains("\"Содержание\",\"1\",\"МПВсеФайлыОдинПуть\",\"НЕТ\""));
    EXPECT_TRUE(lines.contains("\"ИсходныеДанные\",\"1\",\"ИДГеоОснова\",\"2\",\"ИДГОНазвание\",\"строка с<ENTER>переносом\""));
    // The three quotes in a row are the item's own enclosing quote and the doubled quote of the
    // value.
    EXPECT_TRUE(lines.contains("\"ИсходныеДанные\",\"1\",\"ИДГеоОснова\",\"1\",\"ИДГОТип\",\"\"\"знак\"\"\""));
    // Empty cells get a line too, so the row number 300 is in the file even for a column nobody
    // filled.
    EXPECT_TRUE(lines.contains("\"ОбразуемыеУчастки\",\"2\",\"ОУТочкиЗемУч\",\"300\",\"ОУТЦветТочки\",\"\""));
    EXPECT_FALSE(text.contains("\"Надпись\""));
    for (const QString& line : lines) {
        if (line.isEmpty())
            continue;
        const QStringList items = РазобратьСтрокиВКавычках(line);
        EXPECT_GE(items.size(), 3) << line.toStdString();
    }
}

// Every character the code page cannot hold is named at once with its place (a repeat of the
// same character in the same place once), up to ten; before, only the first one was.
TEST(PlanFileRoundTrip, TheRefusalNamesEveryCharacterOutsideTheCodePage) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/План.vmr";
    FakePlanEnvironment env;
    // The same character twice in one field: the message must name it once.
    ASSERT_TRUE(env.план().setValue(env.элемент("КИФИО"), "граница ≈ забор ≈"));
    ASSERT_TRUE(env.план().setValue(env.элемент("КИСРО"), "☎ 123"));
    QString error;
    EXPECT_FALSE(ЗаписьПлана::Записать(env, path, &error));
    EXPECT_EQ(error, "Символы нельзя записать в кодировке Windows-1251: \"≈\" в поле \"Фамилия, имя, отчество кадастрового "
                     "инженера\" раздела \"Титульный\"; \"☎\" в поле \"КИСРО\" раздела \"Титульный\". "
                     "Замените их и сохраните план снова.");
    EXPECT_FALSE(QFile::exists(path));

    // More than ten: the first ten and "и другие".
    ASSERT_TRUE(env.план().setValue(env.элемент("КИФИО"), "ⅰⅱⅲⅳⅴⅵⅶⅷⅸⅹⅺⅻ"));
    EXPECT_FALSE(ЗаписьПлана::Записать(env, path, &error));
    EXPECT_EQ(error.count("\" в поле"), 10) << error.toStdString();
    EXPECT_TRUE(error.contains("ⅹ")) << error.toStdString();
    EXPECT_FALSE(error.contains("ⅺ")) << error.toStdString();
    EXPECT_TRUE(error.endsWith(" и другие. Замените их и сохраните план снова.")) << error.toStdString();
}

TEST(PlanFileRoundTrip, ACharacterOutsideTheCodePageStopsTheSaveAndKeepsTheOldFile) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/План.vmr";
    FakePlanEnvironment env;
    ASSERT_TRUE(ЗаписьПлана::Записать(env, path));
    // Taken after a good save, so the comparison at the end shows whether the refused save touched
    // the file.
    const QByteArray before = *TextFile::readBytes(path);
    ASSERT_TRUE(env.план().setValue(env.элемент("КИФИО"), "граница ≈ забор"));
    QString error;
    EXPECT_FALSE(ЗаписьПлана::Записать(env, path, &error));
    // With a single character the wording is singular, unlike the list in the test above.
    EXPECT_EQ(error, "Символ \"≈\" в поле \"Фамилия, имя, отчество кадастрового инженера\" раздела \"Титульный\" нельзя записать в кодировке Windows-1251. "
                     "Замените его и сохраните план снова.");
    EXPECT_EQ(*TextFile::readBytes(path), before);
}

// A plan of several megabytes is written in pieces: the file holds exactly the bytes of its text
// in the code page, and the hash handed back is that of the file. A character outside the code
// page in the last cell stops the save after pieces were made: the old file stays whole and no
// temporary file is left beside it.
TEST(PlanFileRoundTrip, ALargePlanIsWrittenInPiecesAsItsTextEncodes) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/Большой.vmr";
    FakePlanEnvironment env;
    // Quotes and a line break near the start, so that escaping is part of what the pieces must
    // reproduce.
    env.план().setValue(env.элемент("КИФИО"), "Иванов \"И.\"\r\nвторая");
    const int rows = 40000;
    TextGrid* points = roundTripPointTable(env, rows);
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c < points->cols(); ++c)
            points->setText(r, c, QStringLiteral("н%1 «%2»").arg(r).arg(c));
    QByteArray hash;
    ASSERT_TRUE(ЗаписьПлана::Записать(env, path, nullptr, nullptr, &hash));
    const QByteArray written = *TextFile::readBytes(path);
    // 3 << 20 is 3,145,728 bytes; this guards the test itself, since a smaller plan might not need
    // several pieces.
    ASSERT_GT(written.size(), 3 << 20);
    EXPECT_EQ(written, *CodePage::encode(ЗаписьПлана::ТекстПлана(env)));
    EXPECT_EQ(hash, ХешСодержимого::из(written));

    // The last column of the last row, so that the refusal comes as late as the table allows.
    points->setText(rows, points->cols() - 1, "≈");
    QString error;
    EXPECT_FALSE(ЗаписьПлана::Записать(env, path, &error));
    EXPECT_TRUE(error.startsWith("Символ \"≈\" в графе")) << error.toStdString();
    EXPECT_EQ(*TextFile::readBytes(path), written);
    // Hidden files are listed as well, so a leftover temporary file with a leading dot would also
    // fail this check.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Большой.vmr"});
}

// An instance that exists above the section's recorded count (a section line of count 0 read
// over a section a new plan has) is counted by the section line written with its values, so that
// the values are read back into it.
TEST(PlanFileRoundTrip, TheSectionLineCountsEveryInstanceItsValuesAreWrittenFor) {
    ScriptedPrompter prompter;
    RecordingStatusSink status;
    TemporarySettings settings;
    QTemporaryDir dir;
    const QString path = dir.path() + "/Заключение.vmr";
    FakePlanEnvironment original;
    original.добавитьЭкземпляр(РазделЗаключениеИнженера, 1);
    // The order matters: the instance is added first and the count then set to 0, which leaves an
    // existing instance that the count does not cover.
    original.план().УстановитьЧислоЭкземпляров(РазделЗаключениеИнженера, 0);
    original.план().setValue(original.элемент("ЗИ"), "Заключение");
    const QString text = ЗаписьПлана::ТекстПлана(original);
    // Count 1, then the pair "1","0": it exists and is not printed. The line end in the pattern
    // rules out further pairs.
    EXPECT_TRUE(text.contains("\"Раздел\",\"ЗаключениеИнженера\",\"1\",\"1\",\"0\"\r\n")) << text.toStdString();
    ASSERT_TRUE(ЗаписьПлана::Записать(original, path));
    FakePlanEnvironment reopened;
    bool force = false;
    ЧтениеПлана::Открыть(reopened, path, force);
    EXPECT_TRUE(reopened.план().ЭкземплярыРазделов(РазделЗаключениеИнженера, 1));
    EXPECT_EQ(reopened.план().value(reopened.элемент("ЗИ")), "Заключение");
}
