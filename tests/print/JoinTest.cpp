/*
 * Checks how the printed sections of a plan are listed, ticked and joined into one document. The
 * JoinFolder tests build the list from the plan's state and the file names in a temporary folder,
 * then write the ticks back to the plan; their files hold one letter, so they serve for listing
 * only. The DocumentJoin tests write real documents, join them, and open the result as a package
 * to look for texts, styles, tables and pictures in its parts.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include "model/SectionTable.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDocument.h"
#include "platform/OdfPackage.h"
#include "print/DocumentJoin.h"
#include "print/JoinSelection.h"
#include "print/OdfDocument.h"
#include "print/PlanJoin.h"
#include "print/PlanPrinting.h"
#include "support/FixtureDescriptions.h"
#include "support/QtPrinters.h"

namespace {

namespace join_test {

// The listing tests need the file to exist, not to be readable as a document. The file is closed
// when f goes out of scope.
void touch(const QString& path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
}

// Puts the tick into the text as " +" or " -", so one comparison covers names, order and ticks
// together.
QStringList captions(const QList<ПунктОтметки>& items) {
    QStringList result;
    for (const ПунктОтметки& i : items)
        result << i.подпись + (i.отмечен ? " +" : " -");
    return result;
}

// Holds a plan and a folder that deliberately disagree: some sections have an instance but no
// document, and formed plots have a third instance that is not switched on.
class JoinFolder : public testing::Test {
protected:
    void SetUp() override {
        группировать = d.addField(РазделСодержание, "МППечОЗУВОдном", "ГалочкаНет");
        // Grouping starts switched off; a test turns it on with "1".
        plan.createValue(группировать, "0");
        for (int s : {РазделТитульныйЛист, РазделСодержание, РазделСхемаМежЗн, РазделСхемаКПТ, РазделXML}) {
            plan.УстановитьЧислоЭкземпляров(s, 1);
            plan.УстановитьЭкземпляр(s, 1, true);
        }
        // Three instances are counted but only the first two are switched on, and only these two
        // get documents.
        plan.УстановитьЧислоЭкземпляров(РазделОбразуемыеУчастки, 3);
        for (int n : {1, 2})
            plan.УстановитьЭкземпляр(РазделОбразуемыеУчастки, n, true);
        // Each document exists in both formats, so the same plan can be listed for Writer (.odt)
        // and for Word (.doc). РазделСхемаМежЗн gets none.
        for (const char* ext : {"odt", "doc"}) {
            for (const auto& [s, n] : {std::pair{РазделТитульныйЛист, 1}, std::pair{РазделОбразуемыеУчастки, 1},
                                      std::pair{РазделОбразуемыеУчастки, 2}, std::pair{РазделСхемаКПТ, 1},
                                      std::pair{РазделXML, 1}})
                touch(dir.filePath(ИмяПечатногоДокумента("План 1", s, n, ext)));
        }
    }
    // Builds the list afresh at each call, so a test sees files and plan values changed since the
    // last one. With isOO true it lists the .odt files, otherwise the .doc files.
    QList<ПунктОтметки> items(bool isOO) { return ПунктыСоединения(plan, d, dir.path(), "План 1", isOO); }

    QTemporaryDir dir;
    FixtureDescriptions d;
    PlanDocument plan;
    int группировать = -1;
};

}  // namespace join_test

}  // namespace

using join_test::JoinFolder;

TEST_F(JoinFolder, ListsTheNewestDocumentOfEveryInstanceInSectionOrder) {
    using namespace join_test;
    // The scheme of boundary marks is not taken for the scheme on the cadastral plan, nor XML.
    EXPECT_EQ(captions(items(true)), (QStringList{"План 1 Титульный.odt +", "План 1 Образуемые.odt +",
                                                  "План 1 Образуемые 2.odt +", "План 1 СхемаКПТ.odt +"}));
    // Both sections have an instance in the plan and neither is listed: XML has documents in the
    // folder, the boundary marks have none.
    EXPECT_EQ(plan.СоединениеЭкземпляров(РазделXML, 1), "0");
    EXPECT_EQ(plan.СоединениеЭкземпляров(РазделСхемаМежЗн, 1), "0");

    // Copies (1) and (3): the third is the newest.
    touch(dir.filePath("План 1 Титульный (1).odt"));
    touch(dir.filePath("План 1 Титульный (3).odt"));
    EXPECT_EQ(items(true).first().подпись, "План 1 Титульный (3).odt");
    // The free name is one past the highest copy: with (1) and (3) present it is (4), and the gap
    // at (2) is not filled.
    EXPECT_EQ(СвободноеИмяДокумента(dir.filePath("План 1 Титульный.odt")), dir.filePath("План 1 Титульный (4).odt"));

    // Word: the grouping of formed plots leaves the second unticked; Writer ignores it.
    plan.setValue(группировать, "1");
    // mid(1, 2) skips the title page and leaves the two formed plots.
    EXPECT_EQ(captions(items(false)).mid(1, 2), (QStringList{"План 1 Образуемые.doc +", "План 1 Образуемые 2.doc -"}));
    EXPECT_EQ(captions(items(true)).mid(1, 2), (QStringList{"План 1 Образуемые.odt +", "План 1 Образуемые 2.odt +"}));

    // An instance deleted since it was printed is listed unticked.
    plan.УстановитьЭкземпляр(РазделОбразуемыеУчастки, 2, false);
    // Grouping is still on here, but the Writer list ignores it, so the missing tick can only come
    // from the instance switched off above.
    EXPECT_EQ(captions(items(true))[2], "План 1 Образуемые 2.odt -");
}

TEST_F(JoinFolder, OkWritesTheCellsAndConfirmsOnlyWithATick) {
    QList<ПунктОтметки> list = items(true);
    for (ПунктОтметки& i : list)
        i.отмечен = false;
    // Without a tick the answer is false, and the cell reads "0".
    EXPECT_FALSE(ЗаписатьВыборСоединения(plan, list));
    EXPECT_EQ(plan.СоединениеЭкземпляров(РазделОбразуемыеУчастки, 2), "0");
    // Entry 2 is the second formed plot, after the title page and the first plot. Its cell alone
    // turns to "1" below, while the title page keeps "0".
    list[2].отмечен = true;
    EXPECT_TRUE(ЗаписатьВыборСоединения(plan, list));
    EXPECT_EQ(plan.СоединениеЭкземпляров(РазделОбразуемыеУчастки, 2), "1");
    EXPECT_EQ(plan.СоединениеЭкземпляров(РазделТитульныйЛист, 1), "0");
    // A missing folder lists nothing.
    EXPECT_TRUE(ПунктыСоединения(plan, d, dir.filePath("нет"), "План 1", true).isEmpty());
    // The argument picks the program named in the advice: true gives Writer, false gives Word.
    EXPECT_EQ(НетДокументовДляСоединения(true),
              "Не найдено ни одного распечатанного раздела. Распечатайте все разделы с помощью команды \"Печать в "
              "Writer...\", после чего повторите эту команду для объединения всех разделов в один документ.");
    EXPECT_EQ(ОдинДокументДляСоединения(false),
              "Найден только один распечатанный раздел. Распечатайте все разделы с помощью команды \"Печать в "
              "Word...\", после чего повторите эту команду для объединения всех разделов в один документ.");
}

TEST(DocumentJoin, ThreeBodiesInOrderEachOnItsOwnPageStyleWithEveryPicture) {
    QTemporaryDir dir;
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    // The picture is made in memory, so the test needs no image file.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");

    ДокументODF first;
    first.ДобавитьЗаголовок("Первый раздел");
    first.ДобавитьТаблицу({"А", "Б"}, {{"1", "2"}});
    ДокументODF second;
    second.ДобавитьЗаголовок("Второй раздел");
    second.ДобавитьАбзац("Текст, дописанный инженером");
    РамкаДокумента рамка;
    рамка.png = png;
    рамка.ширина = 40;
    рамка.высота = 20;
    // The same picture goes into the second and the third document, so the join has to keep two
    // pictures apart that come from separate packages.
    second.ДобавитьРамку(рамка);
    // The only one with its own page size, 297 x 420 mm, so its page style can be followed into
    // the joined document.
    ДокументODF third(ДокументODF::Вид::Текст, РазметкаСтраницы{297, 420, 10, 10, 10, 10});
    third.ДобавитьЗаголовок("Третий раздел, А3");
    third.ДобавитьТаблицу({"В"}, {{"3"}});
    third.ДобавитьРамку(рамка);
    const QStringList docs{dir.filePath("1.odt"), dir.filePath("2.odt"), dir.filePath("3.odt")};
    ASSERT_TRUE(first.Записать(docs[0]));
    ASSERT_TRUE(second.Записать(docs[1]));
    ASSERT_TRUE(third.Записать(docs[2]));

    const QString joined = dir.filePath("Межевой план.odt");
    QString error;
    ASSERT_TRUE(СоединитьДокументыODF(docs, joined, &error)) << error.toStdString();
    std::unique_ptr<OdfPackage> package = OdfPackage::open(joined);
    ASSERT_TRUE(package);
    const QString content = QString::fromUtf8(*package->part("content.xml"));
    const QString styles = QString::fromUtf8(*package->part("styles.xml"));
    // One text from each document; their positions must rise in the order of docs.
    const qsizetype a = content.indexOf("Первый раздел");
    const qsizetype b = content.indexOf("Текст, дописанный инженером");
    const qsizetype c = content.indexOf("Третий раздел, А3");
    EXPECT_GE(a, 0);
    EXPECT_GT(b, a);
    EXPECT_GT(c, b);
    for (int i = 1; i <= 3; ++i)
        EXPECT_NE(content.indexOf(QString("style:name=\"JoinStart%1\"").arg(i)), -1) << i;
    // Names taken from a document get the prefix j and its number. The chain is followed to the
    // end: the content names the master page j3_Standard, this names the layout j3_pm1, and the
    // layout has the width of 297 mm.
    EXPECT_NE(content.indexOf("style:master-page-name=\"j3_Standard\""), -1);
    EXPECT_NE(styles.indexOf("style:name=\"j3_Standard\" style:page-layout-name=\"j3_pm1\""), -1) << styles.toStdString();
    EXPECT_NE(styles.indexOf("style:name=\"j3_pm1\"><style:page-layout-properties fo:page-width=\"297.000mm\""), -1);
    // Each picture its own part; table and frame names apart.
    EXPECT_TRUE(package->contains("Pictures/j2_picture1.png"));
    EXPECT_TRUE(package->contains("Pictures/j3_picture1.png"));
    // The first and the third document both have a table called Таблица1, which would clash
    // without the prefix.
    EXPECT_NE(content.indexOf("table:name=\"j1_Таблица1\""), -1);
    EXPECT_NE(content.indexOf("table:name=\"j3_Таблица1\""), -1);

    // A damaged document: nothing is written.
    QFile bad(dir.filePath("плохой.odt"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("не документ");
    bad.close();
    const QString none = dir.filePath("нет.odt");
    // The first document is good, so the failure comes from the second one. The error names that
    // file, and even the good part leaves no file behind.
    EXPECT_FALSE(СоединитьДокументыODF({docs[0], bad.fileName()}, none, &error));
    EXPECT_TRUE(error.contains("плохой.odt")) << error.toStdString();
    EXPECT_FALSE(QFile::exists(none));
}

// Three hundred printed sections of a plan whose name has brackets: one document with every
// body in order; the joined document of an earlier run stays as it was, the new one takes a
// free name.
TEST(DocumentJoin, ThreeHundredDocumentsOfAPlanWithBracketsInItsNameJoinInOrderBesideAnEarlierJoin) {
    QTemporaryDir dir;
    QStringList docs;
    for (int i = 1; i <= 300; ++i) {
        ДокументODF doc;
        // The semicolon ends the number: without it the search for №1 would also match №10 or
        // №100.
        doc.ДобавитьЗаголовок(QStringLiteral("Раздел №%1;").arg(i));
        doc.ДобавитьТаблицу({"А"}, {{QString::number(i)}});
        docs << dir.filePath(QStringLiteral("(%1) [раздел].odt").arg(i));
        ASSERT_TRUE(doc.Записать(docs.last()));
    }
    // Takes the name the joined document would otherwise get, with content that can be recognised
    // later.
    const QString earlier = dir.filePath("План (1) [копия] Межевой план.odt");
    QFile old(earlier);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("прежний документ");
    old.close();

    QString error;
    const QString joined = СоединитьПечатныеДокументы(docs, dir.path(), "План (1) [копия]", true, &error);
    ASSERT_FALSE(joined.isEmpty()) << error.toStdString();
    EXPECT_NE(joined, earlier);
    EXPECT_TRUE(QFileInfo(joined).fileName().startsWith("План (1) [копия] Межевой план")) << joined.toStdString();
    // The file was closed before the join, so the same object can be opened again, now for
    // reading.
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("прежний документ"));

    std::unique_ptr<OdfPackage> package = OdfPackage::open(joined);
    ASSERT_TRUE(package);
    const QString content = QString::fromUtf8(*package->part("content.xml"));
    // Starts at -1, so a heading that is not found, also -1, fails the comparison just as one out
    // of order does.
    qsizetype last = -1;
    for (int i = 1; i <= 300; ++i) {
        const qsizetype at = content.indexOf(QStringLiteral("Раздел №%1;").arg(i));
        ASSERT_GT(at, last) << i;
        last = at;
    }
    // The last document must have its own start style and table prefix, so the numbering holds up
    // to 300.
    EXPECT_NE(content.indexOf("style:name=\"JoinStart300\""), -1);
    EXPECT_NE(content.indexOf("table:name=\"j300_Таблица1\""), -1);
}
