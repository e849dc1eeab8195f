/*
 * Builds an OpenDocument text from a Markdown-like manual and checks the XML that comes out. The
 * tests write chapter files into a temporary folder, pass their paths to ДобавитьГлавыРуководства,
 * which fills a ДокументODF, and search content() from left to right, so the order is tested along
 * with the text. The last test puts the manual of the source tree through the same calls and looks
 * for its headings in no set order.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "print/ManualText.h"
#include "print/OdfDocument.h"
#include "support/QtPrinters.h"

namespace {

namespace manual_test {

QString manualFolder() { return QDir(QStringLiteral(TESSERA_TEST_DATA_DIR "/../../docs/manual")).absolutePath(); }

// ASSERT_TRUE leaves a function by a plain return, so this helper has to stay void. A failed open
// ends only write(): the calling test is marked failed but goes on.
void write(const QString& path, const QByteArray& text) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

}  // namespace manual_test

}  // namespace

TEST(ManualText, TheSubsetBecomesHeadingsParagraphsListsTablesAndPictures) {
    using namespace manual_test;
    QTemporaryDir dir;
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::green);
    // The chapter links the picture by its bare name, so the picture is saved in the chapter's own
    // folder.
    ASSERT_TRUE(image.save(dir.filePath("окно.png")));
    write(dir.filePath("a.md"), "# Глава\n\nПервая строка\nпродолжение абзаца.\n\n- пункт **один**\n  и его хвост\n- пункт два\n\n"
                                "| ключ | действие |\n|---|---|\n| F1 | `Помощь` |\n\n![Окно программы](окно.png)\n## Часть\n");
    write(dir.filePath("chapters.txt"), "# order\na.md\n");
    // The "# order" line of chapters.txt is skipped, and a.md comes back as a path inside the
    // folder.
    const QStringList chapters = ГлавыРуководства(dir.path());
    ASSERT_EQ(chapters, QStringList{dir.filePath("a.md")});
    ДокументODF doc;
    QString error;
    ASSERT_TRUE(ДобавитьГлавыРуководства(doc, chapters, &error)) << error.toStdString();
    const QString content = QString::fromUtf8(doc.content());
    // The second line of a list item joins the first with one space, and the marks ** and ` are
    // gone from the result. The bullet is followed by a no-break space, which an ordinary space
    // here would not match.
    const QStringList order{"outline-level=\"1\">Глава<", "Первая строка продолжение абзаца.", "•\u00a0пункт один и его хвост",
                            "•\u00a0пункт два", "table-header-rows", ">ключ<", ">F1<", ">Помощь<", "draw:image",
                            ">Окно программы<", "outline-level=\"2\">Часть<"};
    // Each search starts at the last match, so a fragment standing before its predecessor counts
    // as missing. A miss leaves the position alone, and the later fragments are still checked.
    qsizetype at = 0;
    for (const QString& part : order) {
        const qsizetype found = content.indexOf(part, at);
        EXPECT_GE(found, 0) << part.toStdString();
        if (found >= 0)
            at = found;
    }
    // A missing picture names the file.
    write(dir.filePath("b.md"), "![нет](нет.png)\n");
    ДокументODF other;
    EXPECT_FALSE(ДобавитьГлавыРуководства(other, {dir.filePath("b.md")}, &error));
    EXPECT_TRUE(error.contains("нет.png"));
}

// The table of contents stands after the manual's title: the first-level headings that follow.
TEST(ManualText, TheContentsFollowTheTitle) {
    using namespace manual_test;
    QTemporaryDir dir;
    write(dir.filePath("a.md"), "# Руководство\n\nВступление.\n\n# Запуск\n\nТекст.\n");
    write(dir.filePath("b.md"), "# Первый план\n\n## Шаг\n\n# Печать\n");
    ДокументODF doc;
    QString error;
    ASSERT_TRUE(ДобавитьГлавыРуководства(doc, {dir.filePath("a.md"), dir.filePath("b.md")}, &error)) << error.toStdString();
    const QString content = QString::fromUtf8(doc.content());
    const QStringList order{"outline-level=\"1\">Руководство<", ">Содержание<", ">Запуск<", ">Первый план<", ">Печать<",
                            "Вступление.", "outline-level=\"1\">Запуск<", "outline-level=\"1\">Первый план<",
                            "outline-level=\"2\">Шаг<", "outline-level=\"1\">Печать<"};
    qsizetype at = 0;
    for (const QString& part : order) {
        const qsizetype found = content.indexOf(part, at);
        EXPECT_GE(found, 0) << part.toStdString();
        if (found >= 0)
            at = found + 1;
    }
    // The one occurrence is the heading itself; an entry in the contents would make it two.
    EXPECT_EQ(content.count(">Шаг<"), 1) << "only the first level is listed";
}

TEST(ManualText, TheProgramsManualHoldsEveryChapterHeading) {
    using namespace manual_test;
    QString error;
    const QStringList chapters = ГлавыРуководства(manualFolder(), &error);
    if (chapters.isEmpty())
        GTEST_SKIP() << "the manual's source is not beside the tests: " << error.toStdString();
    ДокументODF doc;
    ASSERT_TRUE(ДобавитьГлавыРуководства(doc, chapters, &error)) << error.toStdString();
    const QString content = QString::fromUtf8(doc.content());
    int headings = 0;
    for (const QString& path : chapters) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        // A "## " line does not match, its second character being no space, so only first-level
        // headings are counted.
        for (const QString& line : QString::fromUtf8(f.readAll()).split(u'\n'))
            if (line.startsWith(QStringLiteral("# "))) {
                ++headings;
                // mid(2) cuts the "# ", so "# Клавиши" is looked for as
                // outline-level="1">Клавиши<. The closing < makes the heading match to its end.
                EXPECT_NE(content.indexOf("outline-level=\"1\">" + line.mid(2).trimmed() + "<"), -1) << line.toStdString();
            }
    }
    // Keeps the loop above from passing on chapters in which it met no headings.
    EXPECT_GE(headings, 15);
    for (const char* chapter : {"Печать межевого плана", "Клавиши", "Расчеты (F9)", "Растры под чертежом", "Первый межевой план",
                                "Содержание", "Кнопки панели инструментов"})
        EXPECT_NE(content.indexOf(QString::fromUtf8(chapter)), -1) << chapter;
}
