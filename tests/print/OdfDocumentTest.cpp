/*
 * Checks the OpenDocument files that ДокументODF produces, both as XML text and as a written
 * package. A test fills a document with headings, paragraphs, tables or frames, then reads
 * content() or styles() directly, or writes the file with Записать and opens it again through
 * OdfPackage. For the spreadsheet kind, sheetRows() turns the XML back into rows with heights and
 * page breaks, from which the page-breaking test adds up the height used on each page. Many
 * expected strings are exact XML, so a change of attribute order or number format in the writer
 * shows up here.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QHash>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <utility>

#include "platform/OdfPackage.h"
#include "print/OdfDocument.h"
#include "print/TemplateFrames.h"
#include "support/QtPrinters.h"

namespace {

// The buffer writes straight into bytes, which therefore has to outlive it. The picture is 8 by 4
// pixels, the same 2:1 proportion as the 80 by 40 mm frame it is put in below.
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
    // The page is given as width, height and then the margins in millimetres, the left one first.
    // 297 by 210 is wider than high, so the styles must say landscape, with a left margin of
    // 15.000mm.
    ДокументODF document(ДокументODF::Вид::Текст, {297, 210, 15, 15, 10, 10});
    document.ДобавитьЗаголовок(QStringLiteral("Сведения о характерных точках"), 2);
    document.ДобавитьАбзац(QStringLiteral("  Два  пробела & <знаки>\nновая строка"));
    // The second row has one text for two columns: a row shorter than the header has to be
    // accepted and its text kept.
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
    // The OpenDocument package format wants mimetype as the first entry and uncompressed, so that
    // a reader can tell the type from the first bytes of the file.
    EXPECT_EQ(package->archive().entries().front(), QStringLiteral("mimetype"));
    EXPECT_TRUE(package->archive().isStored(QStringLiteral("mimetype")));
    // The picture goes into the package byte for byte, without being encoded anew, and content.xml
    // has to link to this same part name.
    EXPECT_EQ(package->part(QStringLiteral("Pictures/picture1.png")), picture.png);
    const QString content = QString::fromUtf8(*package->part(QStringLiteral("content.xml")));
    EXPECT_TRUE(content.contains(QStringLiteral(
        "<text:h text:style-name=\"Heading_20_2\" text:outline-level=\"2\">Сведения о характерных точках</text:h>")))
        << content.toStdString();
    // OpenDocument readers fold a run of spaces into one and take a line feed for a space, so both
    // need elements of their own: the two leading spaces become text:s with a count of 2, and the
    // line feed becomes text:line-break.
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
    // Capital letters in the extension make no difference, and a template extension suits the kind
    // too.
    EXPECT_TRUE(text.Записать(folder.filePath(QStringLiteral("a.OTT"))));
    EXPECT_TRUE(sheet.Записать(folder.filePath(QStringLiteral("a.ots"))));
    // The extension also decides the type written into the package: .ots makes the sheet a
    // template.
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
    // With margins of 10 mm the page leaves 400 by 574 mm, so this frame fits at full size;
    // scaling to one page is asked for all the same.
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
    // One cell spanning 3 columns needs 2 covered cells after it to fill the row. The header and
    // the full row add none, hence exactly 2.
    EXPECT_EQ(content.count(QStringLiteral("<table:covered-table-cell/>")), 2);
}

namespace {

// A form sheet's rows as written: the first cell's text (its paragraphs a line each), the
// row's height in millimetres and whether a page break comes before it.
struct SheetRow {
    // One string per table-cell element of the row, not only for the first. Covered cells have an
    // element name of their own and add nothing here.
    QStringList cells;
    double height = 0;
    bool pageBreak = false;
};

// Reads the XML in one pass, so the row styles must stand before the rows that use them, as
// OpenDocument's automatic styles do. Malformed XML ends the loop early, and the rows read so far
// are returned.
QList<SheetRow> sheetRows(const QByteArray& content) {
    QHash<QString, std::pair<double, bool>> styles;
    QList<SheetRow> rows;
    QXmlStreamReader xml(content);
    QString style;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        if (xml.name() == u"style") {
            // The row properties are nested in their style element and carry no name themselves,
            // so the last name seen is their key.
            style = a.value(QLatin1String("style:name")).toString();
        } else if (xml.name() == u"table-row-properties") {
            // chopped(2) takes off the unit: "6.500mm" gives 6.5. The height therefore has to be
            // written in millimetres.
            styles.insert(style, std::pair{a.value(QLatin1String("style:row-height")).chopped(2).toDouble(),
                                           a.value(QLatin1String("fo:break-before")) == u"page"});
        } else if (xml.name() == u"table-row") {
            // An unknown style name gives height 0 and no break.
            const auto [height, pageBreak] = styles.value(a.value(QLatin1String("table:style-name")).toString());
            rows.append(SheetRow{{}, height, pageBreak});
        } else if (xml.name() == u"table-cell" && !rows.isEmpty()) {
            rows.last().cells.append(QString());
        } else if (xml.name() == u"p" && !rows.isEmpty() && !rows.last().cells.isEmpty()) {
            QString& cell = rows.last().cells.last();
            // readElementText moves the reader to the end of the paragraph, so its inner elements
            // do not reach this loop. Only their text is taken: a text:s or text:line-break adds
            // no character.
            cell += (cell.isEmpty() ? QString() : QStringLiteral("\n")) +
                    xml.readElementText(QXmlStreamReader::IncludeChildElements);
        }
    }
    return rows;
}

}  // namespace

// The form sheet breaks its pages itself: a table running over a page has its own header row
// again at the top of the next, and the repeat ends with the table (no range of rows repeated
// on every page, which a sheet has once); a value taller than a page continues in rows on the
// next pages, none taller than the page, every word kept in order.
TEST(OdfDocument, TheFormSheetBreaksItsPagesWithEachTablesOwnHeader) {
    ДокументODF sheet(ДокументODF::Вид::ЭлектроннаяТаблица);
    QList<QStringList> points, parts;
    // The first texts tell the rows apart later: "н7" belongs to the points, "от н7" to the parts.
    // There must be enough rows to carry each table over a page end, which the header counts below
    // rely on.
    for (int i = 1; i <= 120; ++i) {
        points.append({QStringLiteral("н%1").arg(i), QStringLiteral("100.00")});
        parts.append({QStringLiteral("от н%1").arg(i), QStringLiteral("1.00")});
    }
    sheet.ДобавитьТаблицу({QStringLiteral("Обозначение"), QStringLiteral("X, м")}, points, {40, 40});
    sheet.ДобавитьТаблицу({QStringLiteral("от т."), QStringLiteral("S, м")}, parts, {40, 40});
    QStringList words;
    // The words are numbered so that a lost, doubled or swapped one shows in the comparison at the
    // end.
    for (int i = 1; i <= 1500; ++i)
        words << QStringLiteral("слово%1").arg(i);
    sheet.ДобавитьАбзац(words.join(u' '));
    const QByteArray content = sheet.content();
    EXPECT_FALSE(content.contains("table-header-rows"));
    const QList<SheetRow> rows = sheetRows(content);
    // The default sheet page is 297 mm high with 20 mm of margins above and below together, which
    // leaves 277 mm for rows.
    const double printable = 297 - 20;
    double page = 0;
    QString table;  // the header the rows are under
    int breaks = 0, headers[2] = {0, 0};
    QStringList paragraph;
    for (int i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        const SheetRow& r = rows[i];
        ASSERT_FALSE(r.cells.isEmpty());
        const QString first = r.cells.first();
        // The break comes before the row, so the sum is cleared first and the row's own height
        // then opens the new page.
        if (r.pageBreak) {
            ++breaks;
            page = 0;
            // Nothing clears table after the second table ends, so rows of the long value are left
            // out by their first word. The check also relies on the second table not opening a
            // page: its header would then be compared with the first table's.
            if (!table.isEmpty() && !first.startsWith(QStringLiteral("слово"))) {
                EXPECT_EQ(first, table) << "the table goes on under its own header";
            }
        }
        // With 274 mm used, a 5 mm row without a break would give 279, over the 277 allowed. A
        // single row higher than the page fails too, even right after a break.
        page += r.height;
        EXPECT_LE(page, printable) << "the rows fit their page";
        // Each header row counts, first or repeated, so 2 in the checks below means one repeat.
        if (first == u"Обозначение" || first == u"от т.") {
            table = first;
            ++headers[first == u"от т." ? 1 : 0];
        } else if (first.startsWith(QStringLiteral("н"))) {
            EXPECT_EQ(table, QStringLiteral("Обозначение"));
        } else if (first.startsWith(QStringLiteral("от н"))) {
            EXPECT_EQ(table, QStringLiteral("от т."));
        } else if (first.startsWith(QStringLiteral("слово"))) {
            // Splitting at any white space undoes the wrapping of the value into lines, and the
            // pieces are put together in row order.
            paragraph << first.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        }
    }
    EXPECT_GE(headers[0], 2) << "the points' header again on the next page";
    EXPECT_GE(headers[1], 2) << "the parts' header again on the next page";
    EXPECT_GE(breaks, 5);
    EXPECT_EQ(paragraph, words) << "the long value whole, in order";
}

// A value one line of which is taller than the page is cut, and the sheet says so.
TEST(OdfDocument, AValueALineOfWhichIsTallerThanThePageIsToldCut) {
    // A page 25 mm high with 10 mm above and below leaves 5 mm, too little for even one line.
    ДокументODF sheet(ДокументODF::Вид::ЭлектроннаяТаблица, {210, 25, 20, 10, 10, 10});
    sheet.ДобавитьАбзац(QStringLiteral("Заключение кадастрового инженера"));
    // The remark is there once the paragraph is added; neither content() nor Записать is called
    // first.
    const QStringList remarks = sheet.Замечания();
    ASSERT_EQ(remarks.size(), 1);
    EXPECT_EQ(remarks[0], QStringLiteral("значение «Заключение кадастрового инженера» выше страницы и напечатано не "
                                         "полностью."));
    // The same text on the default page gets no remark, so the remark comes from the page's height
    // and not from the text.
    ДокументODF a4(ДокументODF::Вид::ЭлектроннаяТаблица);
    a4.ДобавитьАбзац(QStringLiteral("Заключение кадастрового инженера"));
    EXPECT_TRUE(a4.Замечания().isEmpty());
    EXPECT_TRUE(ДокументODF().Замечания().isEmpty());
}
