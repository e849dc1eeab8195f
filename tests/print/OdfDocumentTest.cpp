#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>

#include "platform/OdfPackage.h"
#include "print/OdfDocument.h"
#include "print/TemplateFrames.h"
#include "support/QtPrinters.h"

namespace {

QByteArray png() {
    QImage image(8, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

}  // namespace

TEST(OdfDocument, AWrittenDocumentHoldsItsTextsTableAndPicture) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Отчет.odt"));
    ДокументODF document(ДокументODF::Вид::Текст, {297, 210, 15, 15, 10, 10});
    document.ДобавитьЗаголовок(QStringLiteral("Сведения о характерных точках"), 2);
    document.ДобавитьАбзац(QStringLiteral("  Два  пробела & <знаки>\nновая строка"));
    document.ДобавитьТаблицу({QStringLiteral("Обозначение"), QStringLiteral("X, м")},
                             {{QStringLiteral("н1"), QStringLiteral("100.00")}, {QStringLiteral("н2")}}, {30, 40});
    РамкаДокумента picture;
    picture.png = png();
    picture.ширина = 80;
    picture.высота = 40;
    document.ДобавитьРамку(picture);
    QString error;
    ASSERT_TRUE(document.Записать(path, &error)) << error.toStdString();

    const std::unique_ptr<OdfPackage> package = OdfPackage::open(path, &error);
    ASSERT_TRUE(package) << error.toStdString();
    EXPECT_EQ(package->archive().entries().front(), QStringLiteral("mimetype"));
    EXPECT_TRUE(package->archive().isStored(QStringLiteral("mimetype")));
    EXPECT_EQ(package->part(QStringLiteral("Pictures/picture1.png")), picture.png);
    const QString content = QString::fromUtf8(*package->part(QStringLiteral("content.xml")));
    EXPECT_TRUE(content.contains(QStringLiteral(
        "<text:h text:style-name=\"Heading_20_2\" text:outline-level=\"2\">Сведения о характерных точках</text:h>")))
        << content.toStdString();
    EXPECT_TRUE(content.contains(QStringLiteral(
        "<text:s text:c=\"2\"/>Два<text:s text:c=\"2\"/>пробела &amp; &lt;знаки&gt;<text:line-break/>новая строка")))
        << content.toStdString();
    EXPECT_TRUE(content.contains(QStringLiteral("<table:table-header-rows><table:table-row>"))) << content.toStdString();
    EXPECT_TRUE(content.contains(QStringLiteral("Обозначение</text:p>")));
    EXPECT_TRUE(content.contains(QStringLiteral(">н2</text:p>")));
    EXPECT_TRUE(content.contains(QStringLiteral("style:column-width=\"40.000mm\"")));
    EXPECT_TRUE(content.contains(QStringLiteral("xlink:href=\"Pictures/picture1.png\"")));
    const QString styles = QString::fromUtf8(*package->part(QStringLiteral("styles.xml")));
    EXPECT_TRUE(styles.contains(QStringLiteral("fo:page-width=\"297.000mm\" fo:page-height=\"210.000mm\" "
                                               "style:print-orientation=\"landscape\" fo:margin-left=\"15.000mm\"")))
        << styles.toStdString();
    // A picture is no text box.
    EXPECT_TRUE(НадписиСодержимого(content.toUtf8())->isEmpty());
}

TEST(OdfDocument, TheExtensionMustSuitTheKind) {
    QTemporaryDir folder;
    ДокументODF text;
    ДокументODF sheet(ДокументODF::Вид::ЭлектроннаяТаблица);
    QString error;
    EXPECT_FALSE(text.Записать(folder.filePath(QStringLiteral("a.ods")), &error));
    EXPECT_EQ(error, QStringLiteral("Документ не может быть записан в файл \"a.ods\": расширение не подходит."));
    EXPECT_FALSE(sheet.Записать(folder.filePath(QStringLiteral("a.doc"))));
    EXPECT_TRUE(text.Записать(folder.filePath(QStringLiteral("a.OTT"))));
    EXPECT_TRUE(sheet.Записать(folder.filePath(QStringLiteral("a.ots"))));
    EXPECT_EQ(OdfPackage::open(folder.filePath(QStringLiteral("a.ots")))->mimeType(),
              QStringLiteral("application/vnd.oasis.opendocument.spreadsheet-template"));
}

// A sheet has no header or footer; a drawing sheet (one with a frame) fits one page, a sheet of
// rows runs to as many pages as it needs.
TEST(OdfDocument, ADrawingSheetFitsOnePageWithoutHeaderOrFooter) {
    ДокументODF rows(ДокументODF::Вид::ЭлектроннаяТаблица, {420, 594, 10, 10, 10, 10});
    rows.ДобавитьТаблицу({QStringLiteral("Точка")}, {{QStringLiteral("н1")}});
    const QString rowStyles = QString::fromUtf8(rows.styles());
    EXPECT_EQ(rowStyles.indexOf(QStringLiteral("scale-to-pages")), -1);
    EXPECT_NE(rowStyles.indexOf(QStringLiteral("<style:header style:display=\"false\"/>")), -1) << rowStyles.toStdString();
    EXPECT_NE(rowStyles.indexOf(QStringLiteral("<style:footer style:display=\"false\"/>")), -1);

    ДокументODF drawing(ДокументODF::Вид::ЭлектроннаяТаблица, {420, 594, 10, 10, 10, 10});
    РамкаДокумента frame;
    frame.png = png();
    frame.ширина = 390;
    frame.высота = 540;
    drawing.ДобавитьРамку(frame);
    EXPECT_NE(QString::fromUtf8(drawing.styles()).indexOf(QStringLiteral("style:scale-to-pages=\"1\"")), -1);
    // A text document keeps its page as it is.
    EXPECT_EQ(QString::fromUtf8(ДокументODF().styles()).indexOf(QStringLiteral("style:header")), -1);
}

// A row of one text in a table of several columns runs across the table.
TEST(OdfDocument, ARowOfOneTextSpansTheTable) {
    ДокументODF document;
    document.ДобавитьТаблицу({QStringLiteral("№"), QStringLiteral("Точка"), QStringLiteral("X")},
                             {{QStringLiteral(":ЗУ1(1)")}, {QStringLiteral("1"), QStringLiteral("н1"), QStringLiteral("10")}});
    const QString content = QString::fromUtf8(document.content());
    EXPECT_NE(content.indexOf(QStringLiteral("table:number-columns-spanned=\"3\"")), -1) << content.toStdString();
    EXPECT_EQ(content.count(QStringLiteral("<table:covered-table-cell/>")), 2);
}
