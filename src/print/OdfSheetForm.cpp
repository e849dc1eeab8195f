#include <QString>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cmath>
#include <utility>

#include "print/OdfSheetForm.h"

#include "print/OdfSheetLayout.h"
#include "print/OdfStyles.h"
#include "print/OdfWriter.h"

namespace odf_write {

namespace {

using Блок = БлокДокументаODF;

constexpr Attribute kSheetOnDefaultPage[] = {{Ns::style, "master-page-name", "Default"}};
constexpr Attribute kSheetShown[] = {{Ns::table, "display", "true"}};

// The table style "ta1" of a sheet, on the default master page.
void sheetTableStyle(QXmlStreamWriter& xml) {
    beginStyle(xml, QStringLiteral("ta1"), "table", kSheetOnDefaultPage);
    writeProperties(xml, "table-properties", kSheetShown);
    xml.writeEndElement();
}

// Opens the body, the spreadsheet and its one sheet "Лист1"; closeSheet closes them and the
// document.
void openSheet(QXmlStreamWriter& xml) {
    xml.writeStartElement(kNsOffice, QStringLiteral("body"));
    xml.writeStartElement(kNsOffice, QStringLiteral("spreadsheet"));
    xml.writeStartElement(kNsTable, QStringLiteral("table"));
    xml.writeAttribute(kNsTable, QStringLiteral("name"), QStringLiteral("Лист1"));
    xml.writeAttribute(kNsTable, QStringLiteral("style-name"), QStringLiteral("ta1"));
}

// A row of one empty cell: a sheet holds a row at least.
void emptyRow(QXmlStreamWriter& xml) {
    xml.writeStartElement(kNsTable, QStringLiteral("table-row"));
    xml.writeEmptyElement(kNsTable, QStringLiteral("table-cell"));
    xml.writeEndElement();
}

void closeSheet(QXmlStreamWriter& xml) {
    xml.writeEndElement();  // table
    xml.writeEndElement();  // spreadsheet
    xml.writeEndElement();  // body
    xml.writeEndElement();
    xml.writeEndDocument();
}

// The columns "<prefix><n>" between the edges, given in `perMm`ths of a millimetre.
void edgeColumnStyles(QXmlStreamWriter& xml, const QString& prefix, const QList<qint64>& края, double perMm) {
    for (qsizetype c = 0; c + 1 < края.size(); ++c)
        columnStyle(xml, prefix + QString::number(c + 1), (края[c + 1] - края[c]) / perMm);
}

// The cell styles of the form: its headings, its paragraphs, the tables' header and other cells.
struct FormCellStyle {
    const char* name;
    const char* border;
    const char* align;
    const char* fontSize;
    bool bold;
};
constexpr FormCellStyle kFormCellStyles[] = {{"ceTitle", "none", "start", "12pt", true},
                                             {"cePara", "none", "start", "10pt", false},
                                             {"ceHead", kBlackRule, "center", "10pt", true},
                                             {"ceCell", kBlackRule, "start", "10pt", false}};
constexpr Attribute kFormCellWrapped[] = {{Ns::fo, "wrap-option", "wrap"}, {Ns::style, "vertical-align", "top"}};
constexpr Attribute kFormCellBold[] = {{Ns::fo, "font-weight", "bold"}};

void formCellStyle(QXmlStreamWriter& xml, const FormCellStyle& s) {
    beginStyle(xml, QString::fromLatin1(s.name), "table-cell");
    writeProperties(xml, "table-cell-properties", kFormCellWrapped);
    const Attribute border[] = {{Ns::fo, "border", s.border}};
    writeAttributes(xml, border);
    xml.writeAttribute(kNsFo, QStringLiteral("padding"), mm(kПолеЯчейки));
    const Attribute align[] = {{Ns::fo, "text-align", s.align}};
    writeProperties(xml, "paragraph-properties", align);
    writeProperties(xml, "text-properties", {});
    xml.writeAttribute(kNsFo, QStringLiteral("font-family"), kШрифтЛиста);
    xml.writeAttribute(kNsFo, QStringLiteral("font-size"), QString::fromLatin1(s.fontSize));
    if (s.bold)
        writeAttributes(xml, kFormCellBold);
    xml.writeEndElement();
}

// A height of its own, measured: the spreadsheet's optimal height is reckoned apart from the
// print and falls short of a cell's last line, more so in a cell across columns.
constexpr Attribute kFormRowHeightKept[] = {{Ns::style, "use-optimal-row-height", "false"}};

// A row style for every height the rows take (in tenths of a millimetre), with a page break
// before the row and without.
using FormRowStyle = std::pair<qint64, bool>;
FormRowStyle formRowStyleOf(const СтрокаЛиста& s) { return {std::llround(s.высота * 10), s.сНовойСтраницы}; }

QList<FormRowStyle> formRowStyles(QXmlStreamWriter& xml, const QList<СтрокаЛиста>& строки) {
    QList<FormRowStyle> стили;
    for (const СтрокаЛиста& s : строки)
        стили.append(formRowStyleOf(s));
    std::sort(стили.begin(), стили.end());
    стили.erase(std::unique(стили.begin(), стили.end()), стили.end());
    for (int i = 0; i < стили.size(); ++i) {
        beginStyle(xml, QStringLiteral("ro%1").arg(i + 1), "table-row");
        writeProperties(xml, "table-row-properties", {});
        xml.writeAttribute(kNsStyle, QStringLiteral("row-height"), mm(стили[i].first / 10.0));
        writeAttributes(xml, kFormRowHeightKept);
        xml.writeAttribute(kNsFo, QStringLiteral("break-before"),
                           стили[i].second ? QStringLiteral("page") : QStringLiteral("auto"));
        xml.writeEndElement();
    }
    return стили;
}

void formSheetRow(QXmlStreamWriter& xml, const СтрокаЛиста& s, qsizetype style) {
    xml.writeStartElement(kNsTable, QStringLiteral("table-row"));
    xml.writeAttribute(kNsTable, QStringLiteral("style-name"), QStringLiteral("ro%1").arg(style + 1));
    int next = 0;
    for (const ЯчейкаЛиста& я : s.ячейки) {
        for (; next < я.первая; ++next)
            xml.writeEmptyElement(kNsTable, QStringLiteral("table-cell"));
        xml.writeStartElement(kNsTable, QStringLiteral("table-cell"));
        xml.writeAttribute(kNsTable, QStringLiteral("style-name"), я.стиль);
        if (я.графы > 1)
            xml.writeAttribute(kNsTable, QStringLiteral("number-columns-spanned"), QString::number(я.графы));
        xml.writeAttribute(kNsOffice, QStringLiteral("value-type"), QStringLiteral("string"));
        cellParagraphs(xml, QStringLiteral("Default"), я.текст);
        xml.writeEndElement();
        for (int k = 1; k < я.графы; ++k)
            xml.writeEmptyElement(kNsTable, QStringLiteral("covered-table-cell"));
        next = я.первая + std::max(я.графы, 1);
    }
    if (s.ячейки.isEmpty())
        xml.writeEmptyElement(kNsTable, QStringLiteral("table-cell"));
    xml.writeEndElement();
}

// The content of a form's sheet: its columns between the edges (in tenths of a millimetre), its
// rows of cells.
QByteArray writeFormSheet(const QList<qint64>& края, const QList<СтрокаЛиста>& строки) {
    QByteArray out;
    QXmlStreamWriter xml(&out);
    startPart(xml, QStringLiteral("document-content"));
    xml.writeStartElement(kNsOffice, QStringLiteral("automatic-styles"));
    sheetTableStyle(xml);
    edgeColumnStyles(xml, QStringLiteral("co"), края, 10.0);
    const QList<FormRowStyle> стили = formRowStyles(xml, строки);
    for (const FormCellStyle& s : kFormCellStyles)
        formCellStyle(xml, s);
    xml.writeEndElement();

    openSheet(xml);
    for (qsizetype c = 0; c + 1 < края.size(); ++c) {
        xml.writeEmptyElement(kNsTable, QStringLiteral("table-column"));
        xml.writeAttribute(kNsTable, QStringLiteral("style-name"), QStringLiteral("co%1").arg(c + 1));
    }
    for (const СтрокаЛиста& s : строки)
        formSheetRow(xml, s, std::lower_bound(стили.begin(), стили.end(), formRowStyleOf(s)) - стили.begin());
    if (строки.isEmpty())
        emptyRow(xml);
    closeSheet(xml);
    return out;
}

// The form's rows as the blocks give them, before they are laid on pages, and the sheet's
// columns: they run between the edges of every table's columns, from the left edge, and the
// text's width (in tenths of a millimetre).
class FormRows {
public:
    FormRows(const QList<Блок>& блоки, double textWidth);

    const QList<qint64>& края() const { return m_края; }
    const QList<РядФормы>& ряды() const { return m_ряды; }

private:
    static qint64 край(double x) { return std::llround(x * 10); }
    int графаКрая(double x) const {
        return static_cast<int>(std::lower_bound(m_края.begin(), m_края.end(), край(x)) - m_края.begin());
    }
    void добавить(QList<ЯчейкаЛиста> ячейки, int таблица = -1);
    void ряд(const QStringList& cells, const QList<double>& w, bool шапка, int таблица);
    void добавитьТаблицу(const Блок& b, int таблица);

    double m_ширина;
    QList<qint64> m_края;
    QList<РядФормы> m_ряды;
};

FormRows::FormRows(const QList<Блок>& блоки, double textWidth) : m_ширина(textWidth), m_края{0, край(textWidth)} {
    for (const Блок& b : блоки) {
        if (b.вид != Блок::Вид::Таблица)
            continue;
        double x = 0;
        for (double w : b.ширинаГраф(textWidth))
            m_края.append(край(x += w));
    }
    std::sort(m_края.begin(), m_края.end());
    m_края.erase(std::unique(m_края.begin(), m_края.end()), m_края.end());
    const int всегоГраф = static_cast<int>(m_края.size()) - 1;
    int таблиц = 0;
    for (const Блок& b : блоки) {
        if (b.вид == Блок::Вид::Заголовок) {
            добавить({{b.текст, 0, всегоГраф, QStringLiteral("ceTitle"), textWidth, true, 12}});
            m_ряды.last().соСледующим = true;
        } else if (b.вид == Блок::Вид::Абзац) {
            добавить({{b.текст, 0, всегоГраф, QStringLiteral("cePara"), textWidth, false}});
        } else if (b.вид == Блок::Вид::Таблица) {
            добавитьТаблицу(b, таблиц++);
        }
    }
}

void FormRows::добавить(QList<ЯчейкаЛиста> ячейки, int таблица) {
    РядФормы р;
    for (const ЯчейкаЛиста& я : ячейки)
        р.строки.append(строкиЯчейки(я.текст, я.ширина, я.пунктов, я.жирный));
    р.ячейки = std::move(ячейки);
    р.таблица = таблица;
    m_ряды.append(std::move(р));
}

void FormRows::ряд(const QStringList& cells, const QList<double>& w, bool шапка, int таблица) {
    QList<ЯчейкаЛиста> ячейки;
    if (cells.size() == 1 && w.size() > 1) {
        // A row of one text: across the whole table.
        double всего = 0;
        for (double x : w)
            всего += x;
        ячейки.append({cells[0], 0, графаКрая(всего), QStringLiteral("ceHead"), всего, true});
    } else {
        double x = 0;
        for (int c = 0; c < w.size(); ++c) {
            const int first = графаКрая(x);
            x += w[c];
            ячейки.append({c < cells.size() ? cells[c] : QString(), first, графаКрая(x) - first,
                           шапка ? QStringLiteral("ceHead") : QStringLiteral("ceCell"), w[c], шапка});
        }
    }
    добавить(ячейки, таблица);
}

void FormRows::добавитьТаблицу(const Блок& b, int таблица) {
    const qsizetype первый = m_ряды.size();
    const QList<double> w = b.ширинаГраф(m_ширина);
    if (!b.шапка.isEmpty()) {
        ряд(b.шапка, w, true, таблица);
        m_ряды.last().шапка = true;
        m_ряды.last().соСледующим = true;
    }
    for (const QStringList& cells : b.строки)
        ряд(cells, w, false, таблица);
    if (b.вместе && первый < m_ряды.size())
        for (qsizetype i = первый; i < m_ряды.size(); ++i)
            m_ряды[первый].вместе += m_ряды[i].высота(0, m_ряды[i].всегоСтрок());
}

// The sheet's columns end at every frame's left and right edge and at the printable width (less
// a millimetre against rounding), in micrometres. A spreadsheet anchors a picture to the cells
// under its corners, in Excel's file at a 1024th of its column's width: a frame between column
// edges keeps its size exactly, where one inside a column as wide as the page would be
// stretched by up to that step (0.4 mm on the A2 sheet). The print range ends with the last
// column a frame reaches, within the printable width, so that the sheet needs no shrinking to
// fit its page.
QList<qint64> frameEdges(const QList<Блок>& блоки, const РазметкаСтраницы& страница) {
    const double printable = std::max(10.0, страница.ширина - страница.слева - страница.справа - 1);
    const auto край = [](double x) { return std::llround(x * 1000); };
    QList<qint64> края{0, край(printable)};
    for (const Блок& b : блоки)
        if (b.вид == Блок::Вид::Рамка)
            for (double x : {b.рамка.x, b.рамка.x + b.рамка.ширина})
                if (x > 0 && x < printable)
                    края.append(край(x));
    std::sort(края.begin(), края.end());
    края.erase(std::unique(края.begin(), края.end()), края.end());
    return края;
}

void sheetFrames(QXmlStreamWriter& xml, const QList<Блок>& блоки) {
    int frameNumber = 0;
    bool shapes = false;
    for (const Блок& b : блоки)
        if (b.вид == Блок::Вид::Рамка) {
            if (!shapes)
                xml.writeStartElement(kNsTable, QStringLiteral("shapes"));
            shapes = true;
            frame(xml, b.рамка, frameNumber++, false);
        }
    if (shapes)
        xml.writeEndElement();
}

// The columns the frames stand in, then as many more as a table needs.
void frameSheetColumns(QXmlStreamWriter& xml, const QList<Блок>& блоки, int frameColumns) {
    int columns = 1;
    for (const Блок& b : блоки)
        if (b.вид == Блок::Вид::Таблица) {
            columns = std::max(columns, static_cast<int>(b.шапка.size()));
            for (const QStringList& cells : b.строки)
                columns = std::max(columns, static_cast<int>(cells.size()));
        }
    for (int c = 0; c < frameColumns; ++c) {
        xml.writeEmptyElement(kNsTable, QStringLiteral("table-column"));
        xml.writeAttribute(kNsTable, QStringLiteral("style-name"), QStringLiteral("coFrame%1").arg(c + 1));
    }
    columns -= frameColumns;
    if (columns > 0) {
        xml.writeEmptyElement(kNsTable, QStringLiteral("table-column"));
        if (columns > 1)
            xml.writeAttribute(kNsTable, QStringLiteral("number-columns-repeated"), QString::number(columns));
    }
}

void frameSheetRow(QXmlStreamWriter& xml, const QStringList& cells) {
    xml.writeStartElement(kNsTable, QStringLiteral("table-row"));
    for (const QString& cell : cells) {
        xml.writeStartElement(kNsTable, QStringLiteral("table-cell"));
        xml.writeAttribute(kNsOffice, QStringLiteral("value-type"), QStringLiteral("string"));
        cellParagraphs(xml, QStringLiteral("Default"), cell);
        xml.writeEndElement();
    }
    xml.writeEndElement();
}

// Headings and paragraphs become the first column's cells, one a row; a table its rows, a cell
// a column.
void frameSheetRows(QXmlStreamWriter& xml, const QList<Блок>& блоки) {
    bool anyRow = false;
    for (const Блок& b : блоки) {
        if (b.вид == Блок::Вид::Заголовок || b.вид == Блок::Вид::Абзац) {
            anyRow = true;
            frameSheetRow(xml, {b.текст});
        } else if (b.вид == Блок::Вид::Таблица) {
            anyRow = true;
            if (!b.шапка.isEmpty())
                frameSheetRow(xml, b.шапка);
            for (const QStringList& cells : b.строки)
                frameSheetRow(xml, cells);
        }
    }
    if (!anyRow)
        emptyRow(xml);
}

// A sheet holding frames (a drawing) at its top left corner.
QByteArray frameSheetContent(const QList<Блок>& блоки, const РазметкаСтраницы& страница) {
    QByteArray out;
    QXmlStreamWriter xml(&out);
    startPart(xml, QStringLiteral("document-content"));
    xml.writeStartElement(kNsOffice, QStringLiteral("automatic-styles"));
    sheetTableStyle(xml);
    frameStyles(xml, false);
    const QList<qint64> края = frameEdges(блоки, страница);
    edgeColumnStyles(xml, QStringLiteral("coFrame"), края, 1000.0);
    xml.writeEndElement();

    openSheet(xml);
    sheetFrames(xml, блоки);
    frameSheetColumns(xml, блоки, static_cast<int>(края.size()) - 1);
    frameSheetRows(xml, блоки);
    closeSheet(xml);
    return out;
}

}  // namespace

QByteArray sheetContent(const QList<БлокДокументаODF>& блоки, const РазметкаСтраницы& страница) {
    return естьРамки(блоки) ? frameSheetContent(блоки, страница) : formSheetContent(блоки, страница);
}

QByteArray formSheetContent(const QList<БлокДокументаODF>& блоки, const РазметкаСтраницы& страница,
                            QStringList* замечания) {
    const FormRows form(блоки, std::max(10.0, страница.ширина - страница.слева - страница.справа));
    const double высота = страница.высота - страница.сверху - страница.снизу - kЗапасСтраницы;
    return writeFormSheet(form.края(), сверстать(form.ряды(), высота, замечания));
}

}  // namespace odf_write
