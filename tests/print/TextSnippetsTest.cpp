/*
 * Checks how a text file becomes the list of items offered for insertion, and what choosing an
 * item gives. Loading reads the file, creating it first if it is missing, and splits it at empty
 * lines; the chosen index then goes into that same list, where a snippet is expanded against a
 * plan and the edit item asks for the file to be opened. The tests that touch the disk use the one
 * path from ПутьФайла, and the first needs it to be vacant at the start.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QStringEncoder>

#include "model/SectionTable.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDocument.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "print/TextSnippets.h"
#include "support/FixtureDescriptions.h"
#include "support/QtPrinters.h"

namespace Ф = ФрагментыТекста;

namespace {

// Loaded and parsed lists end with these two items, so a case spells out its snippets alone. The
// parameter is a copy, so the caller's list is not extended.
QStringList withTail(QStringList snippets) {
    snippets << "-" << "Редактировать шаблон";
    return snippets;
}

// Gives the bytes as they lie on disk, so that a test can compare or write them without going
// through the reader and writer of the program.
QByteArray cp1251(const QString& text) {
    QStringEncoder encoder("windows-1251");
    return encoder.encode(text);
}

}  // namespace

TEST(TextSnippets, AMissingFileIsCreatedWithTheDefaultSnippet) {
    const QString path = Ф::ПутьФайла();
    EXPECT_EQ(path, Paths::dataRoot() + "/temp.txt");
    ASSERT_FALSE(QFileInfo::exists(path));
    const QStringList items = Ф::ЗагрузитьФрагментыТекста(path);
    ASSERT_TRUE(QFileInfo::exists(path));
    const QStringList& lines = Ф::СтрокиПоУмолчанию();
    // Stops here on a wrong count, since the next lines index into the list.
    ASSERT_EQ(lines.size(), 5);
    EXPECT_TRUE(lines[2].startsWith("- Участки границ  _____ - не являются"));
    EXPECT_TRUE(lines[3].contains("образования \"_______\" установлены"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), cp1251(lines.join("\r\n") + "\r\n"));
    // The default lines come back as one snippet: no empty line divides them, and the closing line
    // end is dropped.
    EXPECT_EQ(items, withTail({lines.join("\r\n")}));
    // A file there is kept as it is.
    ASSERT_TRUE(TextFile::writeAll(path, "Свой фрагмент"));
    EXPECT_EQ(Ф::ЗагрузитьФрагментыТекста(path), withTail({"Свой фрагмент"}));
}

TEST(TextSnippets, ItemsOfTheFileText) {
    struct Case {
        const char* text;
        QStringList snippets;
    };
    // Two or more line ends in a row form one separator, whatever their kind. At the start it
    // leaves an empty item 0, at the end it adds nothing, and inside a snippet single line ends
    // come out as CR LF.
    const Case cases[] = {
        {"", {""}},  // item 0 hidden: the separator and the edit item remain
        {"Один", {"Один"}},
        {"Строка 1\r\nстрока 2\r\n\r\nВторой", {"Строка 1\r\nстрока 2", "Второй"}},
        {"\r\nПервый", {"\r\nПервый"}},          // one leading empty line: a leading line end
        {"\r\n\r\nПервый", {"", "Первый"}},      // two: item 0 empty
        {"\r\n\r\n\r\n\r\nПервый", {"", "Первый"}},
        {"А\r\n\r\n\r\n\r\nБ", {"А", "Б"}},        // three empty lines separate like one
        {"А\r\n   \r\nБ", {"А\r\n   \r\nБ"}},     // a line of blanks does not separate
        {"А\nстрока\n\nБ\n", {"А\r\nстрока", "Б"}},  // LF alone ends lines too
        {"А\r\rБ", {"А", "Б"}},                  // and CR alone
        {"А\r\n\r\n\r\n", {"А"}},                // trailing line ends add no item
        {"А\r\n\r\n-\r\n\r\nБ", {"А", "-", "Б"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Ф::РазобратьФрагменты(QString::fromUtf8(c.text)), withTail(c.snippets));
    }
}

TEST(TextSnippets, AnLfOnlyFileOnDiskSplits) {
    const QString path = Ф::ПутьФайла();
    // Written through QFile without the text flag, so the bare LFs reach the disk unchanged.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(cp1251("Первый\nвторая строка\n\nВторой\n\n\n"));
    // Flushes the buffered bytes before the loader opens the same path.
    file.close();
    EXPECT_EQ(Ф::ЗагрузитьФрагментыТекста(path), withTail({"Первый\r\nвторая строка", "Второй"}));
}

TEST(TextSnippets, AFolderInPlaceOfTheFileGivesTheEditItemOnly) {
    const QString path = Ф::ПутьФайла();
    // The path now exists but cannot be read as a file; the result equals that of an empty text,
    // one empty item 0 and the tail.
    ASSERT_TRUE(QDir().mkpath(path));
    EXPECT_EQ(Ф::ЗагрузитьФрагментыТекста(path), withTail({""}));
}

TEST(TextSnippets, AChosenItemIsExpandedOrOpensTheFile) {
    FixtureDescriptions d;
    const int customer = d.addField(РазделТитульныйЛист, "Заказчик", "Текст");
    PlanDocument plan;
    plan.УстановитьЧислоЭкземпляров(РазделТитульныйЛист, 1);
    plan.УстановитьЭкземпляр(РазделТитульныйЛист, 1, true);
    plan.createValue(НомерЭлемента(1, customer), "ООО Заря");
    // Indices: 0 the snippet, 1 a snippet worded like the edit item, 2 the separator, 3 the edit
    // item. So 4 is the first index past the end.
    const QStringList items = withTail({"Заказчик: <Заказчик>\r\n[#]", "Редактировать шаблон"});
    using Вид = Ф::Выбор::Вид;
    const Ф::Выбор first = Ф::ВставитьФрагментТекста(items, 0, plan, d);
    EXPECT_EQ(first.вид, Вид::Вставить);
    // The label gives way to the plan's value, and the block without labels gives its text once,
    // so "[#]" becomes "#".
    EXPECT_EQ(first.текст, "Заказчик: ООО Заря\r\n#");
    // A snippet whose text is the edit item opens the file like the last item.
    EXPECT_EQ(Ф::ВставитьФрагментТекста(items, 1, plan, d).вид, Вид::Редактировать);
    EXPECT_EQ(Ф::ВставитьФрагментТекста(items, 3, plan, d).вид, Вид::Редактировать);
    EXPECT_EQ(Ф::ВставитьФрагментТекста(items, 4, plan, d).вид, Вид::Ничего);
    EXPECT_EQ(Ф::ВставитьФрагментТекста(items, -1, plan, d).вид, Вид::Ничего);
}

TEST(TextSnippets, CaptionsOnOneLineShortened) {
    EXPECT_EQ(Ф::ПодписьПункта("Строка 1\r\nстрока 2"), "Строка 1 строка 2");
    // The limit includes the dots: 17 letters and 3 dots make 20.
    EXPECT_EQ(Ф::ПодписьПункта(QString(200, u'ж'), 20), QString(17, u'ж') + "...");
    EXPECT_EQ(Ф::ПодписьПункта("коротко", 20), "коротко");
}

TEST(TextSnippets, AMegabyteFileIsRead) {
    const QString path = Ф::ПутьФайла();
    QString text;
    for (int i = 0; i < 20000; ++i)
        text += QString("Фрагмент %1 с текстом <метка%1> и [блоком]\r\n\r\n").arg(i);
    // Over 500,000 characters here, so the doubled text written below passes a million.
    ASSERT_GT(text.size(), 1000000 / 2);
    ASSERT_TRUE(TextFile::writeAll(path, text + text));
    const QStringList items = Ф::ЗагрузитьФрагментыТекста(path);
    // 20,000 snippets twice, plus the separator and the edit item; the closing empty line adds
    // none.
    ASSERT_EQ(items.size(), 40000 + 2);
    EXPECT_EQ(items[39999], "Фрагмент 19999 с текстом <метка19999> и [блоком]");
}
