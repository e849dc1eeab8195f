/*
 * Checks how saved engineer records are read, converted and appended in a text file under the
 * user's data folder, and how they become items of a combo box state. Tests write the file
 * themselves or go through добавить, then load it by kind: 1 for persons, 2 for legal entities.
 * They share the one path from путь(), so the missing-file test needs that path absent when it
 * starts.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include "app/ComboState.h"
#include "platform/TextFile.h"
#include "records/EngineerList.h"
#include "records/RecordLists.h"

namespace {

// Bypasses TextFile so that the test decides the exact bytes and line ends. The folder is made
// first because QFile does not create it.
void writeRaw(const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(СписокИнженеров::путь()).absolutePath());
    QFile file(СписокИнженеров::путь());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

void writeLines(const QStringList& lines) {
    QDir().mkpath(QFileInfo(СписокИнженеров::путь()).absolutePath());
    ASSERT_TRUE(TextFile::writeLines(СписокИнженеров::путь(), lines));
}

QStringList items(const QString& prefix, int count) {
    QStringList result;
    for (int i = 0; i < count; ++i)
        result.append(prefix + QString::number(i));
    return result;
}

TEST(EngineerList, LivesInTheUserDataFolder) {
    EXPECT_TRUE(СписокИнженеров::путь().startsWith(QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME"))));
    EXPECT_TRUE(СписокИнженеров::путь().endsWith("/tessera/cadastral.txt"));
}

TEST(EngineerList, OlderLinesConverted) {
    QStringList a = items("A", 14);
    QStringList expectedA = a;
    // At 14 items the seventh goes to the end: A0 to A5, A7 to A13, then A6.
    expectedA.append(expectedA.takeAt(6));
    EXPECT_EQ(СписокИнженеров::преобразоватьСтарую(a), expectedA);
    QStringList b = items("B", 12);
    const QStringList convertedB = СписокИнженеров::преобразоватьСтарую(b);
    ASSERT_EQ(convertedB.size(), 14);
    EXPECT_EQ(convertedB[4], "B4");
    // At 12 items B5 goes to the end and B6 to B11 move down by one; two empty items at 11 and 12
    // bring the line to 14.
    EXPECT_EQ(convertedB[5], "B6");
    EXPECT_EQ(convertedB[10], "B11");
    EXPECT_TRUE(convertedB[11].isEmpty() && convertedB[12].isEmpty());
    EXPECT_EQ(convertedB[13], "B5");
    EXPECT_EQ(СписокИнженеров::преобразоватьСтарую(items("C", 40)).size(), 40);
}

TEST(EngineerList, MissingFileGivesNothingAndFirstRecordCreatesIt) {
    СписокИнженеров list;
    СостояниеКомбо combo;
    list.загрузить(combo, 1);
    EXPECT_EQ(combo.число(), 0);
    const QString record = "Ф'Физическое лицо'Иванов'Иван''77-01-123'123'Москва'a@b.ru''";
    ASSERT_TRUE(СписокИнженеров::добавить(record, 5));
    // Adding the same record again reports success but writes no second line, hence the single
    // line end counted below.
    ASSERT_TRUE(СписокИнженеров::добавить(record, 5));
    // 0x0077 covers the group and other bits of QFile permissions, so access is left to the owner.
    EXPECT_EQ(QFile::permissions(СписокИнженеров::путь()) & 0x0077, 0);
    const auto bytes = TextFile::readBytes(СписокИнженеров::путь());
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->count("\r\n"), 1);
    list.загрузить(combo, 1);
    ASSERT_EQ(combo.число(), 1);
    EXPECT_EQ(combo.пункты[0].текст, "Иванов Иван");
    EXPECT_EQ(combo.пункты[0].код, 1);
    EXPECT_EQ(list.записи()[0], record);
    // Generation 6 writes one more apostrophe: a new line.
    ASSERT_TRUE(СписокИнженеров::добавить(record, 6));
    EXPECT_EQ(TextFile::readLines(СписокИнженеров::путь())->size(), 2);
    EXPECT_EQ(TextFile::readLines(СписокИнженеров::путь())->last(), record + "'");
}

TEST(EngineerList, HandEditedFile) {
    QStringList noName = items("x", 11);
    noName[0] = "ф";
    noName[2] = noName[3] = noName[4] = "";
    QStringList oldLine = items("Ф", 14);
    oldLine[0] = "Ф";
    writeLines({"", "''''", "Ф'Физ'Петров'Пётр'Петрович'1'2'3'4'5'6", "Ф'bare'apostrophe", items("Ф", 40).join("'"),
                noName.join("'"), " Ф'Физ'Сидоров'С'С'1'2'3'4'5'6", "Ю'Юр'ООО Ромашка'1'2'3'4'5'6'7'8'9",
                "Ю'Юр'ООО Лютик'1'2'3'4'5'6'7'8'9'", oldLine.join("'")});
    СписокИнженеров list;
    СостояниеКомбо persons;
    list.загрузить(persons, 1);
    ASSERT_EQ(persons.число(), 3);
    EXPECT_EQ(persons.пункты[0].текст, "Петров Пётр Петрович");
    // With surname, name and patronymic empty, the text is put together from the later items. The
    // lower-case ф still counts as a person.
    EXPECT_EQ(persons.пункты[1].текст, "x5 x6 x7 x8 x9 x10");
    EXPECT_EQ(persons.пункты[2].текст, "Ф2 Ф3 Ф4");
    EXPECT_TRUE(list.записи()[2].endsWith("'Ф6"));
    СостояниеКомбо entities;
    list.загрузить(entities, 2);
    ASSERT_EQ(entities.число(), 2);
    EXPECT_EQ(entities.пункты[1].текст, "ООО Лютик");
    // The code is the position within the loaded kind, counted from 1; this line is the ninth in
    // the file.
    EXPECT_EQ(entities.пункты[1].код, 2);
}

TEST(EngineerList, LineFeedOnlyFileListsEveryLine) {
    writeRaw(QByteArray("\xD4'\xD4\xE8\xE7'A'B'C'1'2'3'4'5'6\n\xD4'\xD4\xE8\xE7'D'E'F'1'2'3'4'5'6\n"));
    СписокИнженеров list;
    СостояниеКомбо combo;
    ЗаполнитьСписок(combo, 177, false, 1, 8, &list);
    ASSERT_EQ(combo.число(), 2);
    EXPECT_EQ(combo.пункты[1].текст, "D E F");
}

// Each line has 276 characters, so 40000 of them pass ten million bytes even at one byte a
// character. Identical lines are each listed: duplicates are held back when adding, not when
// loading.
TEST(EngineerList, LargeFileIsRead) {
    QStringList lines;
    const QString line = "Ф'Физическое лицо'Фамилия'Имя'Отчество'77-01-123'+7 900 000-00-00'" + QString(200, u'а') + "'a@b.ru'''";
    for (int i = 0; i < 40000; ++i)
        lines.append(line);
    writeLines(lines);
    ASSERT_GT(QFileInfo(СписокИнженеров::путь()).size(), 10'000'000);
    СписокИнженеров list;
    СостояниеКомбо combo;
    list.загрузить(combo, 1);
    EXPECT_EQ(combo.число(), 40000);
}

}  // namespace
