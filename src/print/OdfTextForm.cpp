/*
 * Turns a list of document blocks into the content.xml of a text document. The blocks are walked
 * twice: first for the automatic styles their tables need, then for the body that refers to those
 * styles by name. The two walks share no state, only the rule that tables are numbered from 1 in
 * block order, so both must count the same blocks. Neighbouring frames are gathered into one
 * paragraph, and the frames have a number of their own that runs through the whole document.
 */
#include <QString>
#include <QStringList>
#include <QXmlStreamWriter>

#include "print/OdfTextForm.h"

#include "print/OdfStyles.h"
#include "print/OdfWriter.h"

namespace odf_write {

namespace {

using Блок = БлокДокументаODF;

constexpr Attribute kTableAtLeft[] = {{Ns::table, "align", "left"}};
// Forbids a page break between the rows, while the row style RowTogether forbids one inside a row;
// a table kept together needs both.
constexpr Attribute kRowsUnbroken[] = {{Ns::style, "may-break-between-rows", "false"}};
// The rows of a table kept together: none splits over a page.
constexpr Attribute kRowKeptTogether[] = {{Ns::fo, "keep-together", "always"}};
constexpr Attribute kTableCell[] = {{Ns::fo, "border", kBlackRule}, {Ns::fo, "padding", "0.5mm"}};

// The styles of the `number`th table: "Table<n>" (its width; kept together or not) and
// "Table<n>.C<c>" of its columns.
void textTableStyles(QXmlStreamWriter& xml, const Блок& b, int number, double textWidth) {
    // One width per column is needed: textTable refers to a column style for each of b.графы()
    // columns, and only those written here exist.
    const QList<double> widths = b.ширинаГраф(textWidth);
    double total = 0;
    for (double w : widths)
        total += w;
    // The table is as wide as its columns together, not as the text: columns of 30, 50 and 40 give
    // 120.000mm.
    beginStyle(xml, QStringLiteral("Table%1").arg(number), "table");
    writeProperties(xml, "table-properties", {});
    xml.writeAttribute(kNsStyle, QStringLiteral("width"), mm(total));
    writeAttributes(xml, kTableAtLeft);
    if (b.вместе)
        writeAttributes(xml, kRowsUnbroken);
    xml.writeEndElement();
    // Columns are numbered from 1 in the names, so the first column of the second table is
    // Table2.C1, as textTable writes it.
    for (int c = 0; c < widths.size(); ++c)
        columnStyle(xml, QStringLiteral("Table%1.C%2").arg(number).arg(c + 1), widths[c]);
}

void textAutomaticStyles(QXmlStreamWriter& xml, const QList<Блок>& блоки, const РазметкаСтраницы& страница) {
    // The room between the side margins: a page 210 wide with margins of 20 and 10 leaves 180 for
    // the tables.
    const double textWidth = страница.ширина - страница.слева - страница.справа;
    xml.writeStartElement(kNsOffice, QStringLiteral("automatic-styles"));
    frameStyles(xml, true);
    // Only tables advance the number. A heading, a table, a paragraph and a table give Table1 and
    // Table2, the same as in textContent.
    int tableNumber = 0;
    for (const Блок& b : блоки)
        if (b.вид == Блок::Вид::Таблица)
            textTableStyles(xml, b, ++tableNumber, textWidth);
    // RowTogether and Cell are written once and shared by all tables, even when the document has
    // none.
    beginStyle(xml, QStringLiteral("RowTogether"), "table-row");
    writeProperties(xml, "table-row-properties", kRowKeptTogether);
    xml.writeEndElement();
    beginStyle(xml, QStringLiteral("Cell"), "table-cell");
    writeProperties(xml, "table-cell-properties", kTableCell);
    xml.writeEndElement();
    xml.writeEndElement();
}

// A cell holds a single paragraph, so line breaks in its text become breaks inside that paragraph.
void textCell(QXmlStreamWriter& xml, const QString& style, const QString& text, int spanned = 1) {
    xml.writeStartElement(kNsTable, QStringLiteral("table-cell"));
    xml.writeAttribute(kNsTable, QStringLiteral("style-name"), QStringLiteral("Cell"));
    if (spanned > 1)
        xml.writeAttribute(kNsTable, QStringLiteral("number-columns-spanned"), QString::number(spanned));
    xml.writeAttribute(kNsOffice, QStringLiteral("value-type"), QStringLiteral("string"));
    paragraph(xml, style, text);
    xml.writeEndElement();
}

// A row of a table of `columns` columns, its rows kept `together` or not.
void textRow(QXmlStreamWriter& xml, const QStringList& cells, int columns, const QString& style, bool together) {
    xml.writeStartElement(kNsTable, QStringLiteral("table-row"));
    if (together)
        xml.writeAttribute(kNsTable, QStringLiteral("style-name"), QStringLiteral("RowTogether"));
    // The spanning cell takes the heading style whatever `style` says. In a table of 4 columns it
    // spans 4 and is followed by 3 covered cells, which keep the row's cell count equal to the
    // columns.
    if (cells.size() == 1 && columns > 1) {
        // A row of one text: across the whole table.
        textCell(xml, QStringLiteral("Table_20_Heading"), cells[0], columns);
        for (int c = 1; c < columns; ++c)
            xml.writeEmptyElement(kNsTable, QStringLiteral("covered-table-cell"));
    } else {
        // The row is always `columns` cells long: a shorter list is filled up with empty cells,
        // and texts past the last column are not written.
        for (int c = 0; c < columns; ++c)
            textCell(xml, style, c < cells.size() ? cells[c] : QString());
    }
    xml.writeEndElement();
}

void textTable(QXmlStreamWriter& xml, const Блок& b, int number) {
    const int columns = b.графы();
    xml.writeStartElement(kNsTable, QStringLiteral("table"));
    xml.writeAttribute(kNsTable, QStringLiteral("name"), QStringLiteral("Таблица%1").arg(number));
    xml.writeAttribute(kNsTable, QStringLiteral("style-name"), QStringLiteral("Table%1").arg(number));
    for (int c = 0; c < columns; ++c) {
        xml.writeEmptyElement(kNsTable, QStringLiteral("table-column"));
        xml.writeAttribute(kNsTable, QStringLiteral("style-name"),
                           QStringLiteral("Table%1.C%2").arg(number).arg(c + 1));
    }
    // Without header texts the table-header-rows element is left out altogether, as it may not
    // stand empty.
    if (!b.шапка.isEmpty()) {
        xml.writeStartElement(kNsTable, QStringLiteral("table-header-rows"));
        textRow(xml, b.шапка, columns, QStringLiteral("Table_20_Heading"), b.вместе);
        xml.writeEndElement();
    }
    for (const QStringList& cells : b.строки)
        textRow(xml, cells, columns, QStringLiteral("Table_20_Contents"), b.вместе);
    xml.writeEndElement();
}

void textHeading(QXmlStreamWriter& xml, const Блок& b) {
    xml.writeStartElement(kNsText, QStringLiteral("h"));
    // The level becomes part of the style name, and styles.xml defines Heading_20_1 to
    // Heading_20_3, so the level has to be from 1 to 3.
    xml.writeAttribute(kNsText, QStringLiteral("style-name"), QStringLiteral("Heading_20_%1").arg(b.уровень));
    xml.writeAttribute(kNsText, QStringLiteral("outline-level"), QString::number(b.уровень));
    writeText(xml, b.текст);
    xml.writeEndElement();
}

// The frames from block `i` on share the paragraph that anchors them; the index of the last.
qsizetype textFrames(QXmlStreamWriter& xml, const QList<Блок>& блоки, qsizetype i, int& frameNumber) {
    xml.writeStartElement(kNsText, QStringLiteral("p"));
    xml.writeAttribute(kNsText, QStringLiteral("style-name"), QStringLiteral("Standard"));
    // Block `i` must be a frame, as it is written before any check. With frames at 3, 4 and 5 all
    // three go into this paragraph and 5 is returned.
    while (true) {
        frame(xml, блоки[i].рамка, frameNumber++, true);
        if (i + 1 >= блоки.size() || блоки[i + 1].вид != Блок::Вид::Рамка)
            break;
        ++i;
    }
    xml.writeEndElement();
    return i;
}

}  // namespace

// The styles have to be written before the body, which is the order of the parts in content.xml.
QByteArray textContent(const QList<БлокДокументаODF>& блоки, const РазметкаСтраницы& страница) {
    QByteArray out;
    QXmlStreamWriter xml(&out);
    startPart(xml, QStringLiteral("document-content"));
    textAutomaticStyles(xml, блоки, страница);
    xml.writeStartElement(kNsOffice, QStringLiteral("body"));
    xml.writeStartElement(kNsOffice, QStringLiteral("text"));
    // Counts again from the start and must match the count in textAutomaticStyles, or tables would
    // take each other's widths.
    int tableNumber = 0;
    int frameNumber = 0;
    for (qsizetype i = 0; i < блоки.size(); ++i) {
        const Блок& b = блоки[i];
        switch (b.вид) {
        case Блок::Вид::Заголовок: textHeading(xml, b); break;
        case Блок::Вид::Абзац: paragraph(xml, QStringLiteral("Standard"), b.текст); break;
        case Блок::Вид::Таблица: textTable(xml, b, ++tableNumber); break;
        // `i` moves to the last frame written, and the loop's own step then goes on to the block
        // after it.
        case Блок::Вид::Рамка: i = textFrames(xml, блоки, i, frameNumber); break;
        }
    }
    xml.writeEndElement();  // text
    xml.writeEndElement();  // body
    xml.writeEndElement();
    xml.writeEndDocument();
    return out;
}

}  // namespace odf_write
