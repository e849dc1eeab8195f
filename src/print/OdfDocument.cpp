#include "print/OdfDocument.h"

#include "platform/OdfPackage.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QRectF>
#include <QTextLayout>
#include <QTextOption>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

const QString NS_OFFICE = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
const QString NS_STYLE = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:style:1.0");
const QString NS_TEXT = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");
const QString NS_TABLE = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:table:1.0");
const QString NS_DRAW = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:drawing:1.0");
const QString NS_FO = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0");
const QString NS_XLINK = QStringLiteral("http://www.w3.org/1999/xlink");
const QString NS_SVG = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0");

QString mm(double value) { return QString::number(value, 'f', 3) + QStringLiteral("mm"); }

void start(QXmlStreamWriter& xml, const QString& root) {
    xml.setAutoFormatting(false);
    xml.writeStartDocument();
    for (const auto& [prefix, uri] :
         {std::pair{QStringLiteral("office"), NS_OFFICE}, std::pair{QStringLiteral("style"), NS_STYLE},
          std::pair{QStringLiteral("text"), NS_TEXT}, std::pair{QStringLiteral("table"), NS_TABLE},
          std::pair{QStringLiteral("draw"), NS_DRAW}, std::pair{QStringLiteral("fo"), NS_FO},
          std::pair{QStringLiteral("xlink"), NS_XLINK}, std::pair{QStringLiteral("svg"), NS_SVG}})
        xml.writeNamespace(uri, prefix);
    xml.writeStartElement(NS_OFFICE, root);
    xml.writeAttribute(NS_OFFICE, QStringLiteral("version"), QStringLiteral("1.3"));
}

// The text of a paragraph: line breaks as <text:line-break/>, runs of blanks as <text:s/>.
void writeText(QXmlStreamWriter& xml, const QString& text) {
    QString run;
    const auto flush = [&] {
        if (!run.isEmpty())
            xml.writeCharacters(run);
        run.clear();
    };
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            continue;
        if (c == u'\n' || c == u'\r') {
            flush();
            xml.writeEmptyElement(NS_TEXT, QStringLiteral("line-break"));
        } else if (c == u'\t') {
            flush();
            xml.writeEmptyElement(NS_TEXT, QStringLiteral("tab"));
        } else if (c == u' ') {
            int count = 1;
            while (i + count < text.size() && text[i + count] == u' ')
                ++count;
            // A lone blank inside the text stays a character; a run of them, or a blank at
            // either end, which a reader would drop, becomes <text:s/>.
            if (count == 1 && i > 0 && i + 1 < text.size()) {
                run += c;
            } else {
                flush();
                xml.writeEmptyElement(NS_TEXT, QStringLiteral("s"));
                if (count > 1)
                    xml.writeAttribute(NS_TEXT, QStringLiteral("c"), QString::number(count));
            }
            i += count - 1;
        } else {
            run += c;
        }
    }
    flush();
}

void paragraph(QXmlStreamWriter& xml, const QString& style, const QString& text) {
    xml.writeStartElement(NS_TEXT, QStringLiteral("p"));
    xml.writeAttribute(NS_TEXT, QStringLiteral("style-name"), style);
    writeText(xml, text);
    xml.writeEndElement();
}

// A cell's text as the spreadsheet keeps a text of several lines: a paragraph a line.
void cellParagraphs(QXmlStreamWriter& xml, const QString& style, const QString& text) {
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    for (const QString& line : lines.split(u'\n'))
        paragraph(xml, style, line);
}

void graphicStyle(QXmlStreamWriter& xml, const QString& name, const QString& parent, bool inText, bool border,
                  bool caption = false) {
    xml.writeStartElement(NS_STYLE, QStringLiteral("style"));
    xml.writeAttribute(NS_STYLE, QStringLiteral("name"), name);
    xml.writeAttribute(NS_STYLE, QStringLiteral("family"), QStringLiteral("graphic"));
    if (!parent.isEmpty())
        xml.writeAttribute(NS_STYLE, QStringLiteral("parent-style-name"), parent);
    xml.writeEmptyElement(NS_STYLE, QStringLiteral("graphic-properties"));
    if (inText) {
        xml.writeAttribute(NS_STYLE, QStringLiteral("wrap"), QStringLiteral("none"));
        xml.writeAttribute(NS_STYLE, QStringLiteral("vertical-pos"), QStringLiteral("from-top"));
        xml.writeAttribute(NS_STYLE, QStringLiteral("vertical-rel"), QStringLiteral("paragraph"));
        xml.writeAttribute(NS_STYLE, QStringLiteral("horizontal-pos"), QStringLiteral("from-left"));
        xml.writeAttribute(NS_STYLE, QStringLiteral("horizontal-rel"), QStringLiteral("paragraph"));
    }
    if (caption) {
        // A caption: its text alone, without the line and the fill an office suite gives a text
        // box by default.
        xml.writeAttribute(NS_FO, QStringLiteral("border"), QStringLiteral("none"));
        xml.writeAttribute(NS_FO, QStringLiteral("padding"), QStringLiteral("0mm"));
        xml.writeAttribute(NS_DRAW, QStringLiteral("stroke"), QStringLiteral("none"));
        xml.writeAttribute(NS_DRAW, QStringLiteral("fill"), QStringLiteral("none"));
        xml.writeAttribute(NS_DRAW, QStringLiteral("textarea-vertical-align"), QStringLiteral("top"));
    }
    if (border) {
        xml.writeAttribute(NS_FO, QStringLiteral("border"), QStringLiteral("0.26mm solid #000000"));
        xml.writeAttribute(NS_FO, QStringLiteral("padding"), QStringLiteral("0mm"));
        xml.writeAttribute(NS_DRAW, QStringLiteral("stroke"), QStringLiteral("solid"));
        xml.writeAttribute(NS_SVG, QStringLiteral("stroke-color"), QStringLiteral("#000000"));
        xml.writeAttribute(NS_DRAW, QStringLiteral("fill"), QStringLiteral("none"));
        xml.writeAttribute(NS_DRAW, QStringLiteral("textarea-vertical-align"), QStringLiteral("top"));
    }
    xml.writeEndElement();
}

void frame(QXmlStreamWriter& xml, const РамкаДокумента& r, int index, bool inText) {
    xml.writeStartElement(NS_DRAW, QStringLiteral("frame"));
    xml.writeAttribute(NS_DRAW, QStringLiteral("style-name"),
                       !r.png.isEmpty() ? QStringLiteral("frPicture")
                       : r.безКонтура   ? QStringLiteral("frCaption")
                                        : QStringLiteral("frText"));
    xml.writeAttribute(NS_DRAW, QStringLiteral("name"),
                       r.имя.isEmpty() ? QStringLiteral("Рамка%1").arg(index + 1) : r.имя);
    if (inText)
        xml.writeAttribute(NS_TEXT, QStringLiteral("anchor-type"), QStringLiteral("paragraph"));
    xml.writeAttribute(NS_SVG, QStringLiteral("x"), mm(r.x));
    xml.writeAttribute(NS_SVG, QStringLiteral("y"), mm(r.y));
    xml.writeAttribute(NS_SVG, QStringLiteral("width"), mm(r.ширина));
    xml.writeAttribute(NS_SVG, QStringLiteral("height"), mm(r.высота));
    xml.writeAttribute(NS_DRAW, QStringLiteral("z-index"), QString::number(index));
    if (r.png.isEmpty()) {
        xml.writeStartElement(NS_DRAW, QStringLiteral("text-box"));
        const QStringList paragraphs = QString(r.текст).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n');
        for (const QString& p : paragraphs)
            paragraph(xml, QStringLiteral("Frame_20_contents"), p);
        xml.writeEndElement();
    } else {
        xml.writeEmptyElement(NS_DRAW, QStringLiteral("image"));
        xml.writeAttribute(NS_XLINK, QStringLiteral("href"), QStringLiteral("Pictures/picture%1.png").arg(index + 1));
        xml.writeAttribute(NS_XLINK, QStringLiteral("type"), QStringLiteral("simple"));
        xml.writeAttribute(NS_XLINK, QStringLiteral("show"), QStringLiteral("embed"));
        xml.writeAttribute(NS_XLINK, QStringLiteral("actuate"), QStringLiteral("onLoad"));
        xml.writeAttribute(NS_DRAW, QStringLiteral("mime-type"), QStringLiteral("image/png"));
    }
    if (!r.заголовок.isEmpty())
        xml.writeTextElement(NS_SVG, QStringLiteral("title"), r.заголовок);
    if (!r.описание.isEmpty())
        xml.writeTextElement(NS_SVG, QStringLiteral("desc"), r.описание);
    xml.writeEndElement();
}

void paragraphStyle(QXmlStreamWriter& xml, const QString& name, const QString& display, const QString& parent,
                    const QString& fontSize, bool bold, bool centred, int outline = 0) {
    xml.writeStartElement(NS_STYLE, QStringLiteral("style"));
    xml.writeAttribute(NS_STYLE, QStringLiteral("name"), name);
    if (!display.isEmpty())
        xml.writeAttribute(NS_STYLE, QStringLiteral("display-name"), display);
    xml.writeAttribute(NS_STYLE, QStringLiteral("family"), QStringLiteral("paragraph"));
    if (!parent.isEmpty())
        xml.writeAttribute(NS_STYLE, QStringLiteral("parent-style-name"), parent);
    if (outline > 0) {
        xml.writeAttribute(NS_STYLE, QStringLiteral("next-style-name"), QStringLiteral("Standard"));
        xml.writeAttribute(NS_STYLE, QStringLiteral("default-outline-level"), QString::number(outline));
        xml.writeEmptyElement(NS_STYLE, QStringLiteral("paragraph-properties"));
        xml.writeAttribute(NS_FO, QStringLiteral("margin-top"), QStringLiteral("4mm"));
        xml.writeAttribute(NS_FO, QStringLiteral("margin-bottom"), QStringLiteral("2mm"));
        xml.writeAttribute(NS_FO, QStringLiteral("keep-with-next"), QStringLiteral("always"));
    } else if (centred) {
        xml.writeEmptyElement(NS_STYLE, QStringLiteral("paragraph-properties"));
        xml.writeAttribute(NS_FO, QStringLiteral("text-align"), QStringLiteral("center"));
    }
    if (!fontSize.isEmpty() || bold) {
        xml.writeEmptyElement(NS_STYLE, QStringLiteral("text-properties"));
        if (!fontSize.isEmpty())
            xml.writeAttribute(NS_FO, QStringLiteral("font-size"), fontSize);
        if (bold)
            xml.writeAttribute(NS_FO, QStringLiteral("font-weight"), QStringLiteral("bold"));
    }
    xml.writeEndElement();
}

}  // namespace

ДокументODF::ДокументODF(Вид вид, РазметкаСтраницы страница) : m_вид(вид), m_страница(страница) {}

void ДокументODF::ДобавитьЗаголовок(const QString& текст, int уровень) {
    Блок b;
    b.вид = Блок::Вид::Заголовок;
    b.текст = текст;
    b.уровень = std::clamp(уровень, 1, 3);
    m_блоки.append(b);
}

void ДокументODF::ДобавитьАбзац(const QString& текст) {
    Блок b;
    b.вид = Блок::Вид::Абзац;
    b.текст = текст;
    m_блоки.append(b);
}

void ДокументODF::ДобавитьТаблицу(const QStringList& шапка, const QList<QStringList>& строки,
                                 const QList<double>& ширины, bool вместе) {
    Блок b;
    b.вид = Блок::Вид::Таблица;
    b.шапка = шапка;
    b.строки = строки;
    b.ширины = ширины;
    b.вместе = вместе;
    m_блоки.append(b);
}

void ДокументODF::ДобавитьРамку(const РамкаДокумента& рамка) {
    Блок b;
    b.вид = Блок::Вид::Рамка;
    b.рамка = рамка;
    m_блоки.append(b);
}

QByteArray ДокументODF::content() const {
    return m_вид == Вид::Текст ? textContent() : spreadsheetContent();
}

QByteArray ДокументODF::textContent() const {
    QByteArray out;
    QXmlStreamWriter xml(&out);
    start(xml, QStringLiteral("document-content"));
    const double textWidth = m_страница.ширина - m_страница.слева - m_страница.справа;

    xml.writeStartElement(NS_OFFICE, QStringLiteral("automatic-styles"));
    graphicStyle(xml, QStringLiteral("frText"), QStringLiteral("Frame"), true, true);
    graphicStyle(xml, QStringLiteral("frPicture"), QStringLiteral("Graphics"), true, false);
    graphicStyle(xml, QStringLiteral("frCaption"), QStringLiteral("Frame"), true, false, true);
    int tableNumber = 0;
    for (const Блок& b : m_блоки) {
        if (b.вид != Блок::Вид::Таблица)
            continue;
        ++tableNumber;
        const int columns = static_cast<int>(std::max(b.шапка.size(), b.строки.isEmpty() ? 0 : b.строки.front().size()));
        double total = 0;
        for (int c = 0; c < columns; ++c)
            total += c < b.ширины.size() ? b.ширины[c] : textWidth / std::max(columns, 1);
        xml.writeStartElement(NS_STYLE, QStringLiteral("style"));
        xml.writeAttribute(NS_STYLE, QStringLiteral("name"), QStringLiteral("Table%1").arg(tableNumber));
        xml.writeAttribute(NS_STYLE, QStringLiteral("family"), QStringLiteral("table"));
        xml.writeEmptyElement(NS_STYLE, QStringLiteral("table-properties"));
        xml.writeAttribute(NS_STYLE, QStringLiteral("width"), mm(total));
        xml.writeAttribute(NS_TABLE, QStringLiteral("align"), QStringLiteral("left"));
        if (b.вместе)
            xml.writeAttribute(NS_STYLE, QStringLiteral("may-break-between-rows"), QStringLiteral("false"));
        xml.writeEndElement();
        for (int c = 0; c < columns; ++c) {
            xml.writeStartElement(NS_STYLE, QStringLiteral("style"));
            xml.writeAttribute(NS_STYLE, QStringLiteral("name"), QStringLiteral("Table%1.C%2").arg(tableNumber).arg(c + 1));
            xml.writeAttribute(NS_STYLE, QStringLiteral("family"), QStringLiteral("table-column"));
            xml.writeEmptyElement(NS_STYLE, QStringLiteral("table-column-properties"));
            xml.writeAttribute(NS_STYLE, QStringLiteral("column-width"),
                               mm(c < b.ширины.size() ? b.ширины[c] : textWidth / std::max(columns, 1)));
            xml.writeEndElement();
        }
    }
    // The rows of a table kept together: none splits over a page.
    xml.writeStartElement(NS_STYLE, QStringLiteral("style"));
    xml.writeAttribute(NS_STYLE, QStringLiteral("name"), QStringLiteral("RowTogether"));
    xml.writeAttribute(NS_STYLE, QStringLiteral("family"), QStringLiteral("table-row"));
    xml.writeEmptyElement(NS_STYLE, QStringLiteral("table-row-properties"));
    xml.writeAttribute(NS_FO, QStringLiteral("keep-together"), QStringLiteral("always"));
    xml.writeEndElement();
    xml.writeStartElement(NS_STYLE, QStringLiteral("style"));
    xml.writeAttribute(NS_STYLE, QStringLiteral("name"), QStringLiteral("Cell"));
    xml.writeAttribute(NS_STYLE, QStringLiteral("family"), QStringLiteral("table-cell"));
    xml.writeEmptyElement(NS_STYLE, QStringLiteral("table-cell-properties"));
    xml.writeAttribute(NS_FO, QStringLiteral("border"), QStringLiteral("0.26mm solid #000000"));
    xml.writeAttribute(NS_FO, QStringLiteral("padding"), QStringLiteral("0.5mm"));
    xml.writeEndElement();
    xml.writeEndElement();  // automatic-styles

    xml.writeStartElement(NS_OFFICE, QStringLiteral("body"));
    xml.writeStartElement(NS_OFFICE, QStringLiteral("text"));
    tableNumber = 0;
    int frameNumber = 0;
    bool together = false;
    const auto row = [&](const QStringList& cells, int columns, const QString& style) {
        xml.writeStartElement(NS_TABLE, QStringLiteral("table-row"));
        if (together)
            xml.writeAttribute(NS_TABLE, QStringLiteral("style-name"), QStringLiteral("RowTogether"));
        if (cells.size() == 1 && columns > 1) {
            // A row of one text: across the whole table.
            xml.writeStartElement(NS_TABLE, QStringLiteral("table-cell"));
            xml.writeAttribute(NS_TABLE, QStringLiteral("style-name"), QStringLiteral("Cell"));
            xml.writeAttribute(NS_TABLE, QStringLiteral("number-columns-spanned"), QString::number(columns));
            xml.writeAttribute(NS_OFFICE, QStringLiteral("value-type"), QStringLiteral("string"));
            paragraph(xml, QStringLiteral("Table_20_Heading"), cells[0]);
            xml.writeEndElement();
            for (int c = 1; c < columns; ++c)
                xml.writeEmptyElement(NS_TABLE, QStringLiteral("covered-table-cell"));
            xml.writeEndElement();
            return;
        }
        for (int c = 0; c < columns; ++c) {
            xml.writeStartElement(NS_TABLE, QStringLiteral("table-cell"));
            xml.writeAttribute(NS_TABLE, QStringLiteral("style-name"), QStringLiteral("Cell"));
            xml.writeAttribute(NS_OFFICE, QStringLiteral("value-type"), QStringLiteral("string"));
            paragraph(xml, style, c < cells.size() ? cells[c] : QString());
            xml.writeEndElement();
        }
        xml.writeEndElement();
    };
    for (int i = 0; i < m_блоки.size(); ++i) {
        const Блок& b = m_блоки[i];
        switch (b.вид) {
        case Блок::Вид::Заголовок:
            xml.writeStartElement(NS_TEXT, QStringLiteral("h"));
            xml.writeAttribute(NS_TEXT, QStringLiteral("style-name"), QStringLiteral("Heading_20_%1").arg(b.уровень));
            xml.writeAttribute(NS_TEXT, QStringLiteral("outline-level"), QString::number(b.уровень));
            writeText(xml, b.текст);
            xml.writeEndElement();
            break;
        case Блок::Вид::Абзац:
            paragraph(xml, QStringLiteral("Standard"), b.текст);
            break;
        case Блок::Вид::Таблица: {
            ++tableNumber;
            together = b.вместе;
            const int columns =
                static_cast<int>(std::max(b.шапка.size(), b.строки.isEmpty() ? 0 : b.строки.front().size()));
            xml.writeStartElement(NS_TABLE, QStringLiteral("table"));
            xml.writeAttribute(NS_TABLE, QStringLiteral("name"), QStringLiteral("Таблица%1").arg(tableNumber));
            xml.writeAttribute(NS_TABLE, QStringLiteral("style-name"), QStringLiteral("Table%1").arg(tableNumber));
            for (int c = 0; c < columns; ++c) {
                xml.writeEmptyElement(NS_TABLE, QStringLiteral("table-column"));
                xml.writeAttribute(NS_TABLE, QStringLiteral("style-name"),
                                   QStringLiteral("Table%1.C%2").arg(tableNumber).arg(c + 1));
            }
            if (!b.шапка.isEmpty()) {
                xml.writeStartElement(NS_TABLE, QStringLiteral("table-header-rows"));
                row(b.шапка, columns, QStringLiteral("Table_20_Heading"));
                xml.writeEndElement();
            }
            for (const QStringList& cells : b.строки)
                row(cells, columns, QStringLiteral("Table_20_Contents"));
            xml.writeEndElement();
            break;
        }
        case Блок::Вид::Рамка: {
            // Frames in a row share the paragraph that anchors them.
            xml.writeStartElement(NS_TEXT, QStringLiteral("p"));
            xml.writeAttribute(NS_TEXT, QStringLiteral("style-name"), QStringLiteral("Standard"));
            while (true) {
                const РамкаДокумента& r = m_блоки[i].рамка;
                frame(xml, r, frameNumber++, true);
                if (i + 1 >= m_блоки.size() || m_блоки[i + 1].вид != Блок::Вид::Рамка)
                    break;
                ++i;
            }
            xml.writeEndElement();
            break;
        }
        }
    }
    xml.writeEndElement();  // text
    xml.writeEndElement();  // body
    xml.writeEndElement();
    xml.writeEndDocument();
    return out;
}

namespace {

// The table style "ta1" of a sheet, on the default master page.
void sheetTableStyle(QXmlStreamWriter& xml) {
    xml.writeStartElement(NS_STYLE, QStringLiteral("style"));
    xml.writeAttribute(NS_STYLE, QStringLiteral("name"), QStringLiteral("ta1"));
    xml.writeAttribute(NS_STYLE, QStringLiteral("family"), QStringLiteral("table"));
    xml.writeAttribute(NS_STYLE, QStringLiteral("master-page-name"), QStringLiteral("Default"));
    xml.writeEmptyElement(NS_STYLE, QStringLiteral("table-properties"));
    xml.writeAttribute(NS_TABLE, QStringLiteral("display"), QStringLiteral("true"));
    xml.writeEndElement();
}

// Opens the body, the spreadsheet and its one sheet "Лист1"; closeSheet closes them and the
// document.
void openSheet(QXmlStreamWriter& xml) {
    xml.writeStartElement(NS_OFFICE, QStringLiteral("body"));
    xml.writeStartElement(NS_OFFICE, QStringLiteral("spreadsheet"));
    xml.writeStartElement(NS_TABLE, QStringLiteral("table"));
    xml.writeAttribute(NS_TABLE, QStringLiteral("name"), QStringLiteral("Лист1"));
    xml.writeAttribute(NS_TABLE, QStringLiteral("style-name"), QStringLiteral("ta1"));
}

// A row of one empty cell: a sheet holds a row at least.
void emptyRow(QXmlStreamWriter& xml) {
    xml.writeStartElement(NS_TABLE, QStringLiteral("table-row"));
    xml.writeEmptyElement(NS_TABLE, QStringLiteral("table-cell"));
    xml.writeEndElement();
}

void closeSheet(QXmlStreamWriter& xml) {
    xml.writeEndElement();  // table
    xml.writeEndElement();  // spreadsheet
    xml.writeEndElement();  // body
    xml.writeEndElement();
    xml.writeEndDocument();
}

// The font of the form's cells, named in their styles and measured for their rows' heights: the
// one installed with the program, as wide as the widest common sans-serif, so that a row
// measured with it is never too low for its text in another.
const QString kШрифтЛиста = QStringLiteral("DejaVu Sans");
constexpr double kМмВДюйме = 25.4;
constexpr double kПолеЯчейки = 0.5;  // mm of padding on each side of a cell's text
// What a row takes besides its lines: the padding above and below, the rules and a little air
// under the last line.
constexpr double kРамкаСтроки = 2 * kПолеЯчейки + 0.8;
// The page's height the form's rows are laid on is less this (mm): the heights the spreadsheet
// and Excel's file keep are rounded, and a page filled to its last tenth would let the
// spreadsheet break it a row earlier than the form did.
constexpr double kЗапасСтраницы = 3;

// A cell's text as the spreadsheet lays it out: the text (each line of the value a paragraph,
// ended by "\n"), where each of its lines begins and ends, and the height of a line in
// millimetres.
struct СтрокиЯчейки {
    QString текст;
    QList<std::pair<qsizetype, qsizetype>> строки;  // [begin, end) of each line in the text
    double высотаСтроки = 0;

    qsizetype число() const { return строки.size(); }
    // The text of lines [first, last), the blanks at its end dropped; empty when none.
    QString часть(qsizetype first, qsizetype last) const {
        first = std::clamp<qsizetype>(first, 0, число());
        last = std::clamp<qsizetype>(last, first, число());
        if (first == last)
            return {};
        QString t = текст.mid(строки[first].first, строки[last - 1].second - строки[first].first);
        while (t.endsWith(u' '))
            t.chop(1);
        return t;
    }
};

// The lines without a measured font: a character as wide as the widest common letters of a
// sans-serif font at 10 pt (wider in bold), words wrapped at blanks and a word wider than the
// line broken, so that a row is never too low for its text.
void строкиБезШрифта(СтрокиЯчейки& я, qsizetype начало, qsizetype конец, double ширина, double пунктов, bool жирный) {
    const double знак = жирный ? 2.3 : 2.1;  // mm a character, 10 pt
    const qsizetype вСтроке = std::max(1, static_cast<int>((ширина * 10 / пунктов - 2) / знак));
    qsizetype строкаС = начало, строкаДо = начало, занято = 0;
    for (qsizetype i = начало; i < конец;) {
        if (я.текст[i] == u' ') {
            ++i;
            continue;
        }
        const qsizetype словоС = i;
        while (i < конец && я.текст[i] != u' ')
            ++i;
        qsizetype длина = i - словоС;
        if (занято > 0 && занято + 1 + длина <= вСтроке) {
            занято += 1 + длина;
            строкаДо = i;
            continue;
        }
        if (занято > 0)
            я.строки.append({строкаС, строкаДо});
        строкаС = словоС;
        for (; длина > вСтроке; длина -= вСтроке, строкаС += вСтроке)
            я.строки.append({строкаС, строкаС + вСтроке});
        занято = длина;
        строкаДо = строкаС + длина;
    }
    я.строки.append({строкаС, std::max(строкаС, строкаДо)});
}

// The lines of a cell's text `ширина` millimetres wide (its padding included) at `пунктов`
// points: each line of the value a paragraph, wrapped at blanks as the spreadsheet wraps it (a
// word wider than the cell broken), measured with the cells' font when the program can measure
// fonts; else reckoned from the widest common letters.
СтрокиЯчейки строкиЯчейки(const QString& текст, double ширина, double пунктов, bool жирный) {
    СтрокиЯчейки я;
    я.текст = текст;
    я.текст.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    const bool шрифты = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    // Measured at a fine resolution, where the font's outlines and not its screen hinting count.
    constexpr double dpi = 1200;
    QImage device(1, 1, QImage::Format_RGB32);
    device.setDotsPerMeterX(static_cast<int>(std::lround(dpi / kМмВДюйме * 1000)));
    device.setDotsPerMeterY(device.dotsPerMeterX());
    QFont шрифт(kШрифтЛиста);
    шрифт.setPointSizeF(пунктов);
    шрифт.setBold(жирный);
    const QFontMetricsF метрика(шрифт, &device);
    const double пикселейНаМм = dpi / kМмВДюйме;
    я.высотаСтроки = шрифты ? метрика.lineSpacing() / пикселейНаМм : пунктов / 72 * kМмВДюйме * 1.3;
    // Less the padding and a millimetre the spreadsheet keeps from a cell's edge when it wraps.
    const double доступно = std::max(1.0, ширина - 2 * kПолеЯчейки - 1) * пикселейНаМм;
    for (qsizetype начало = 0; начало <= я.текст.size();) {
        qsizetype конец = я.текст.indexOf(u'\n', начало);
        if (конец < 0)
            конец = я.текст.size();
        if (!шрифты) {
            строкиБезШрифта(я, начало, конец, ширина, пунктов, жирный);
        } else if (конец == начало) {
            я.строки.append({начало, начало});
        } else {
            QTextLayout layout(я.текст.mid(начало, конец - начало), шрифт, &device);
            QTextOption option;
            option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            layout.setTextOption(option);
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(доступно);
                я.строки.append({начало + line.textStart(),
                                 std::min(конец, начало + line.textStart() + line.textLength())});
            }
            layout.endLayout();
        }
        начало = конец + 1;
    }
    return я;
}

// A sheet column's style: its width in millimetres.
void columnStyle(QXmlStreamWriter& xml, const QString& name, double width) {
    xml.writeStartElement(NS_STYLE, QStringLiteral("style"));
    xml.writeAttribute(NS_STYLE, QStringLiteral("name"), name);
    xml.writeAttribute(NS_STYLE, QStringLiteral("family"), QStringLiteral("table-column"));
    xml.writeEmptyElement(NS_STYLE, QStringLiteral("table-column-properties"));
    xml.writeAttribute(NS_STYLE, QStringLiteral("column-width"), mm(width));
    xml.writeEndElement();
}

void cellStyle(QXmlStreamWriter& xml, const QString& name, bool border, bool bold, const QString& fontSize,
               bool centred) {
    xml.writeStartElement(NS_STYLE, QStringLiteral("style"));
    xml.writeAttribute(NS_STYLE, QStringLiteral("name"), name);
    xml.writeAttribute(NS_STYLE, QStringLiteral("family"), QStringLiteral("table-cell"));
    xml.writeEmptyElement(NS_STYLE, QStringLiteral("table-cell-properties"));
    xml.writeAttribute(NS_FO, QStringLiteral("wrap-option"), QStringLiteral("wrap"));
    xml.writeAttribute(NS_STYLE, QStringLiteral("vertical-align"), QStringLiteral("top"));
    xml.writeAttribute(NS_FO, QStringLiteral("border"),
                       border ? QStringLiteral("0.26mm solid #000000") : QStringLiteral("none"));
    xml.writeAttribute(NS_FO, QStringLiteral("padding"), mm(kПолеЯчейки));
    xml.writeEmptyElement(NS_STYLE, QStringLiteral("paragraph-properties"));
    xml.writeAttribute(NS_FO, QStringLiteral("text-align"), centred ? QStringLiteral("center") : QStringLiteral("start"));
    xml.writeEmptyElement(NS_STYLE, QStringLiteral("text-properties"));
    xml.writeAttribute(NS_FO, QStringLiteral("font-family"), kШрифтЛиста);
    xml.writeAttribute(NS_FO, QStringLiteral("font-size"), fontSize);
    if (bold)
        xml.writeAttribute(NS_FO, QStringLiteral("font-weight"), QStringLiteral("bold"));
    xml.writeEndElement();
}

// A row of cells, each spanning sheet columns from one edge to another.
struct ЯчейкаЛиста {
    QString текст;
    int первая = 0;
    int графы = 1;
    QString стиль;
    double ширина = 0;
    bool жирный = false;
    double пунктов = 10;  // the font's size
};
struct СтрокаЛиста {
    QList<ЯчейкаЛиста> ячейки;
    double высота = 0;
    bool сНовойСтраницы = false;  // a page break before the row
};

// A row of the form before it is laid on pages: its cells and their lines, and the table it is
// a row of.
struct РядФормы {
    QList<ЯчейкаЛиста> ячейки;
    QList<СтрокиЯчейки> строки;  // of each cell
    int таблица = -1;            // the table's number; -1 for a heading or a paragraph
    bool шапка = false;          // the table's header row
    bool соСледующим = false;    // never the last row of a page (a heading, a table's header)
    double вместе = 0;           // the first row of a table kept together: the table's height

    qsizetype всегоСтрок() const {
        qsizetype n = 1;
        for (const СтрокиЯчейки& с : строки)
            n = std::max(n, с.число());
        return n;
    }
    // The height in millimetres of a row holding lines [first, first + count) of every cell.
    double высота(qsizetype first, qsizetype count) const {
        double текст = 0;
        for (const СтрокиЯчейки& с : строки)
            текст = std::max(текст, static_cast<double>(std::clamp<qsizetype>(с.число() - first, 0, count)) *
                                        с.высотаСтроки);
        return текст + kРамкаСтроки;
    }
    СтрокаЛиста часть(qsizetype first, qsizetype count) const {
        СтрокаЛиста s;
        s.ячейки = ячейки;
        for (qsizetype i = 0; i < s.ячейки.size(); ++i)
            s.ячейки[i].текст = строки[i].часть(first, first + count);
        s.высота = высота(first, count);
        return s;
    }
};

// The start of a value for a remark: its first words.
QString началоЗначения(const РядФормы& ряд) {
    for (const ЯчейкаЛиста& я : ряд.ячейки) {
        const QString t = я.текст.simplified();
        if (!t.isEmpty())
            return t.size() > 40 ? t.left(40) + QStringLiteral("…") : t;
    }
    return {};
}

// The rows laid on pages `страница` millimetres high as the print breaks them: a row that does
// not fit the rest of a page continues on the next (as many of its lines as fit on this one; a
// row is never taller than a page), a table running over a page has its header row again at the
// top of the next, a heading or a header row goes to the next page with the row after it, and a
// table kept together starts a page when it does not fit the rest of one. A row of which not a
// line fits a page is cut and said in `замечания`.
QList<СтрокаЛиста> сверстать(const QList<РядФормы>& ряды, double страница, QStringList* замечания) {
    QList<СтрокаЛиста> result;
    double занято = 0;
    bool новая = false;        // the next row begins a page
    bool толькоШапка = true;   // the page holds nothing but a header row repeated
    const РядФормы* шапка = nullptr;
    const auto положить = [&](СтрокаЛиста s, bool повтор) {
        s.сНовойСтраницы = новая && !result.isEmpty();
        новая = false;
        занято += s.высота;
        толькоШапка = толькоШапка && повтор;
        result.append(std::move(s));
    };
    const auto новаяСтраница = [&](int таблица) {
        новая = true;
        занято = 0;
        толькоШапка = true;
        if (таблица >= 0 && шапка && шапка->таблица == таблица)
            положить(шапка->часть(0, шапка->всегоСтрок()), true);
    };
    for (qsizetype i = 0; i < ряды.size(); ++i) {
        const РядФормы& р = ряды[i];
        if (р.шапка)
            шапка = &р;
        const qsizetype n = р.всегоСтрок();
        if (р.вместе > 0 && !толькоШапка && р.вместе <= страница && занято + р.вместе > страница)
            новаяСтраница(-1);
        if (р.соСледующим && !толькоШапка) {
            // The heading, the header rows under it and the first line of what follows them.
            double вместеСоСледующим = 0;
            qsizetype j = i;
            for (; j < ряды.size() && ряды[j].соСледующим; ++j)
                вместеСоСледующим += ряды[j].высота(0, ряды[j].всегоСтрок());
            if (j < ряды.size())
                вместеСоСледующим += ряды[j].высота(0, 1);
            if (вместеСоСледующим <= страница && занято + вместеСоСледующим > страница)
                новаяСтраница(-1);
        }
        for (qsizetype s = 0; s < n;) {
            if (занято + р.высота(s, n - s) <= страница) {
                положить(р.часть(s, n - s), false);
                break;
            }
            qsizetype k = 0;
            while (k + 1 < n - s && занято + р.высота(s, k + 1) <= страница)
                ++k;
            if (k == 0 && толькоШапка) {
                // Not a line of it fits a page: what fits is printed, the rest is cut.
                СтрокаЛиста cut = р.часть(s, n - s);
                cut.высота = std::max(р.высота(s, 1), страница - занято);
                положить(std::move(cut), false);
                if (замечания)
                    *замечания << QStringLiteral("значение «%1» выше страницы и напечатано не полностью.")
                                      .arg(началоЗначения(р));
                break;
            }
            if (k > 0) {
                положить(р.часть(s, k), false);
                s += k;
            }
            новаяСтраница(р.шапка ? -1 : р.таблица);
        }
    }
    return result;
}

// The content of a form's sheet: its columns between the edges (in tenths of a millimetre), its
// rows of cells.
QByteArray записатьЛистФормы(const QList<qint64>& края, const QList<СтрокаЛиста>& строки) {
    const int графы = static_cast<int>(края.size()) - 1;
    const auto край = [](double x) { return std::llround(x * 10); };
    QByteArray out;
    QXmlStreamWriter xml(&out);
    start(xml, QStringLiteral("document-content"));
    xml.writeStartElement(NS_OFFICE, QStringLiteral("automatic-styles"));
    sheetTableStyle(xml);
    for (int c = 0; c < графы; ++c)
        columnStyle(xml, QStringLiteral("co%1").arg(c + 1), (края[c + 1] - края[c]) / 10.0);
    // A row style for every height the rows take, with a page break before the row and without.
    QList<std::pair<qint64, bool>> стили;
    for (const СтрокаЛиста& s : строки)
        стили.append({край(s.высота), s.сНовойСтраницы});
    std::sort(стили.begin(), стили.end());
    стили.erase(std::unique(стили.begin(), стили.end()), стили.end());
    for (int i = 0; i < стили.size(); ++i) {
        xml.writeStartElement(NS_STYLE, QStringLiteral("style"));
        xml.writeAttribute(NS_STYLE, QStringLiteral("name"), QStringLiteral("ro%1").arg(i + 1));
        xml.writeAttribute(NS_STYLE, QStringLiteral("family"), QStringLiteral("table-row"));
        xml.writeEmptyElement(NS_STYLE, QStringLiteral("table-row-properties"));
        // A height of its own, measured: the spreadsheet's optimal height is reckoned apart from
        // the print and falls short of a cell's last line, more so in a cell across columns.
        xml.writeAttribute(NS_STYLE, QStringLiteral("row-height"), mm(стили[i].first / 10.0));
        xml.writeAttribute(NS_STYLE, QStringLiteral("use-optimal-row-height"), QStringLiteral("false"));
        xml.writeAttribute(NS_FO, QStringLiteral("break-before"),
                           стили[i].second ? QStringLiteral("page") : QStringLiteral("auto"));
        xml.writeEndElement();
    }
    cellStyle(xml, QStringLiteral("ceTitle"), false, true, QStringLiteral("12pt"), false);
    cellStyle(xml, QStringLiteral("cePara"), false, false, QStringLiteral("10pt"), false);
    cellStyle(xml, QStringLiteral("ceHead"), true, true, QStringLiteral("10pt"), true);
    cellStyle(xml, QStringLiteral("ceCell"), true, false, QStringLiteral("10pt"), false);
    xml.writeEndElement();

    openSheet(xml);
    for (int c = 0; c < графы; ++c) {
        xml.writeEmptyElement(NS_TABLE, QStringLiteral("table-column"));
        xml.writeAttribute(NS_TABLE, QStringLiteral("style-name"), QStringLiteral("co%1").arg(c + 1));
    }
    for (const СтрокаЛиста& s : строки) {
        xml.writeStartElement(NS_TABLE, QStringLiteral("table-row"));
        const qsizetype style =
            std::lower_bound(стили.begin(), стили.end(), std::pair{край(s.высота), s.сНовойСтраницы}) - стили.begin();
        xml.writeAttribute(NS_TABLE, QStringLiteral("style-name"), QStringLiteral("ro%1").arg(style + 1));
        int next = 0;
        for (const ЯчейкаЛиста& я : s.ячейки) {
            for (; next < я.первая; ++next)
                xml.writeEmptyElement(NS_TABLE, QStringLiteral("table-cell"));
            xml.writeStartElement(NS_TABLE, QStringLiteral("table-cell"));
            xml.writeAttribute(NS_TABLE, QStringLiteral("style-name"), я.стиль);
            if (я.графы > 1)
                xml.writeAttribute(NS_TABLE, QStringLiteral("number-columns-spanned"), QString::number(я.графы));
            xml.writeAttribute(NS_OFFICE, QStringLiteral("value-type"), QStringLiteral("string"));
            cellParagraphs(xml, QStringLiteral("Default"), я.текст);
            xml.writeEndElement();
            for (int k = 1; k < я.графы; ++k)
                xml.writeEmptyElement(NS_TABLE, QStringLiteral("covered-table-cell"));
            next = я.первая + std::max(я.графы, 1);
        }
        if (s.ячейки.isEmpty())
            xml.writeEmptyElement(NS_TABLE, QStringLiteral("table-cell"));
        xml.writeEndElement();
    }
    if (строки.isEmpty()) {
        emptyRow(xml);
    }
    closeSheet(xml);
    return out;
}

}  // namespace

QByteArray ДокументODF::formSheetContent(QStringList* замечания) const {
    const double textWidth = std::max(10.0, m_страница.ширина - m_страница.слева - m_страница.справа);
    // The columns of every table from the left edge, in millimetres; the sheet's columns run
    // between all their edges.
    const auto ширины = [&](const Блок& b) {
        const int columns = static_cast<int>(std::max(b.шапка.size(), b.строки.isEmpty() ? 0 : b.строки.front().size()));
        QList<double> w;
        for (int c = 0; c < columns; ++c)
            w.append(c < b.ширины.size() ? b.ширины[c] : textWidth / std::max(columns, 1));
        return w;
    };
    const auto край = [](double x) { return std::llround(x * 10); };  // to a tenth of a millimetre
    QList<qint64> края{0, край(textWidth)};
    for (const Блок& b : m_блоки) {
        if (b.вид != Блок::Вид::Таблица)
            continue;
        double x = 0;
        for (double w : ширины(b))
            края.append(край(x += w));
    }
    std::sort(края.begin(), края.end());
    края.erase(std::unique(края.begin(), края.end()), края.end());
    const int всегоГраф = static_cast<int>(края.size()) - 1;
    const auto графаКрая = [&](double x) {
        return static_cast<int>(std::lower_bound(края.begin(), края.end(), край(x)) - края.begin());
    };

    QList<РядФормы> ряды;
    const auto добавить = [&](QList<ЯчейкаЛиста> ячейки, int таблица = -1) {
        РядФормы р;
        for (const ЯчейкаЛиста& я : ячейки)
            р.строки.append(строкиЯчейки(я.текст, я.ширина, я.пунктов, я.жирный));
        р.ячейки = std::move(ячейки);
        р.таблица = таблица;
        ряды.append(std::move(р));
    };
    int таблиц = 0;
    for (const Блок& b : m_блоки) {
        if (b.вид == Блок::Вид::Заголовок) {
            добавить({{b.текст, 0, всегоГраф, QStringLiteral("ceTitle"), textWidth, true, 12}});
            ряды.last().соСледующим = true;
        } else if (b.вид == Блок::Вид::Абзац) {
            добавить({{b.текст, 0, всегоГраф, QStringLiteral("cePara"), textWidth, false}});
        } else if (b.вид == Блок::Вид::Таблица) {
            const int таблица = таблиц++;
            const qsizetype первый = ряды.size();
            const QList<double> w = ширины(b);
            const auto ряд = [&](const QStringList& cells, bool шапка) {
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
            };
            if (!b.шапка.isEmpty()) {
                ряд(b.шапка, true);
                ряды.last().шапка = true;
                ряды.last().соСледующим = true;
            }
            for (const QStringList& cells : b.строки)
                ряд(cells, false);
            if (b.вместе && первый < ряды.size())
                for (qsizetype i = первый; i < ряды.size(); ++i)
                    ряды[первый].вместе += ряды[i].высота(0, ряды[i].всегоСтрок());
        }
    }
    const double страница = m_страница.высота - m_страница.сверху - m_страница.снизу - kЗапасСтраницы;
    return записатьЛистФормы(края, сверстать(ряды, страница, замечания));
}

QStringList ДокументODF::Замечания() const {
    QStringList замечания;
    if (m_вид == Вид::ЭлектроннаяТаблица &&
        std::none_of(m_блоки.begin(), m_блоки.end(), [](const Блок& b) { return b.вид == Блок::Вид::Рамка; }))
        formSheetContent(&замечания);
    return замечания;
}

QByteArray ДокументODF::spreadsheetContent() const {
    if (std::none_of(m_блоки.begin(), m_блоки.end(), [](const Блок& b) { return b.вид == Блок::Вид::Рамка; }))
        return formSheetContent();
    QByteArray out;
    QXmlStreamWriter xml(&out);
    start(xml, QStringLiteral("document-content"));
    xml.writeStartElement(NS_OFFICE, QStringLiteral("automatic-styles"));
    sheetTableStyle(xml);
    graphicStyle(xml, QStringLiteral("frText"), {}, false, true);
    graphicStyle(xml, QStringLiteral("frPicture"), {}, false, false);
    graphicStyle(xml, QStringLiteral("frCaption"), {}, false, false, true);
    // The sheet's columns end at every frame's left and right edge and at the printable width
    // (less a millimetre against rounding). A spreadsheet anchors a picture to the cells under
    // its corners, in Excel's file at a 1024th of its column's width: a frame between column
    // edges keeps its size exactly, where one inside a column as wide as the page would be
    // stretched by up to that step (0.4 mm on the A2 sheet). The print range ends with the
    // last column a frame reaches, within the printable width, so that the sheet needs no
    // shrinking to fit its page.
    const double printable = std::max(10.0, m_страница.ширина - m_страница.слева - m_страница.справа - 1);
    const auto край = [](double x) { return std::llround(x * 1000); };  // to a micrometre
    QList<qint64> края{0, край(printable)};
    for (const Блок& b : m_блоки)
        if (b.вид == Блок::Вид::Рамка)
            for (double x : {b.рамка.x, b.рамка.x + b.рамка.ширина})
                if (x > 0 && x < printable)
                    края.append(край(x));
    std::sort(края.begin(), края.end());
    края.erase(std::unique(края.begin(), края.end()), края.end());
    for (qsizetype c = 0; c + 1 < края.size(); ++c)
        columnStyle(xml, QStringLiteral("coFrame%1").arg(c + 1), (края[c + 1] - края[c]) / 1000.0);
    xml.writeEndElement();

    openSheet(xml);
    int frameNumber = 0;
    bool shapes = false;
    for (const Блок& b : m_блоки)
        if (b.вид == Блок::Вид::Рамка) {
            if (!shapes)
                xml.writeStartElement(NS_TABLE, QStringLiteral("shapes"));
            shapes = true;
            frame(xml, b.рамка, frameNumber++, false);
        }
    if (shapes)
        xml.writeEndElement();
    // Headings and paragraphs become the first column's cells, one a row; a table its rows,
    // a cell a column.
    int columns = 1;
    for (const Блок& b : m_блоки)
        if (b.вид == Блок::Вид::Таблица) {
            columns = std::max(columns, static_cast<int>(b.шапка.size()));
            for (const QStringList& cells : b.строки)
                columns = std::max(columns, static_cast<int>(cells.size()));
        }
    // The columns the frames stand in, then as many more as a table needs.
    const int frameColumns = static_cast<int>(края.size()) - 1;
    for (int c = 0; c < frameColumns; ++c) {
        xml.writeEmptyElement(NS_TABLE, QStringLiteral("table-column"));
        xml.writeAttribute(NS_TABLE, QStringLiteral("style-name"), QStringLiteral("coFrame%1").arg(c + 1));
    }
    columns -= frameColumns;
    if (columns > 0) {
        xml.writeEmptyElement(NS_TABLE, QStringLiteral("table-column"));
        if (columns > 1)
            xml.writeAttribute(NS_TABLE, QStringLiteral("number-columns-repeated"), QString::number(columns));
    }
    const auto sheetRow = [&](const QStringList& cells) {
        xml.writeStartElement(NS_TABLE, QStringLiteral("table-row"));
        for (const QString& cell : cells) {
            xml.writeStartElement(NS_TABLE, QStringLiteral("table-cell"));
            xml.writeAttribute(NS_OFFICE, QStringLiteral("value-type"), QStringLiteral("string"));
            cellParagraphs(xml, QStringLiteral("Default"), cell);
            xml.writeEndElement();
        }
        xml.writeEndElement();
    };
    bool anyRow = false;
    for (const Блок& b : m_блоки) {
        if (b.вид == Блок::Вид::Заголовок || b.вид == Блок::Вид::Абзац) {
            anyRow = true;
            sheetRow({b.текст});
        } else if (b.вид == Блок::Вид::Таблица) {
            anyRow = true;
            if (!b.шапка.isEmpty())
                sheetRow(b.шапка);
            for (const QStringList& cells : b.строки)
                sheetRow(cells);
        }
    }
    if (!anyRow) {
        emptyRow(xml);
    }
    closeSheet(xml);
    return out;
}

QByteArray ДокументODF::styles() const {
    QByteArray out;
    QXmlStreamWriter xml(&out);
    start(xml, QStringLiteral("document-styles"));
    const bool text = m_вид == Вид::Текст;
    xml.writeStartElement(NS_OFFICE, QStringLiteral("styles"));
    xml.writeStartElement(NS_STYLE, QStringLiteral("default-style"));
    xml.writeAttribute(NS_STYLE, QStringLiteral("family"), QStringLiteral("paragraph"));
    xml.writeEmptyElement(NS_STYLE, QStringLiteral("text-properties"));
    xml.writeAttribute(NS_FO, QStringLiteral("font-size"), QStringLiteral("12pt"));
    xml.writeAttribute(NS_FO, QStringLiteral("language"), QStringLiteral("ru"));
    xml.writeAttribute(NS_FO, QStringLiteral("country"), QStringLiteral("RU"));
    xml.writeEndElement();
    if (text) {
        paragraphStyle(xml, QStringLiteral("Standard"), {}, {}, {}, false, false);
        paragraphStyle(xml, QStringLiteral("Heading"), {}, QStringLiteral("Standard"), QStringLiteral("14pt"), true,
                       false);
        paragraphStyle(xml, QStringLiteral("Heading_20_1"), QStringLiteral("Heading 1"), QStringLiteral("Heading"),
                       QStringLiteral("16pt"), true, false, 1);
        paragraphStyle(xml, QStringLiteral("Heading_20_2"), QStringLiteral("Heading 2"), QStringLiteral("Heading"),
                       QStringLiteral("14pt"), true, false, 2);
        paragraphStyle(xml, QStringLiteral("Heading_20_3"), QStringLiteral("Heading 3"), QStringLiteral("Heading"),
                       QStringLiteral("12pt"), true, false, 3);
        // Tables print at 10 pt: the forms' tables of many columns fit the page's width.
        paragraphStyle(xml, QStringLiteral("Table_20_Contents"), QStringLiteral("Table Contents"),
                       QStringLiteral("Standard"), QStringLiteral("10pt"), false, false);
        paragraphStyle(xml, QStringLiteral("Table_20_Heading"), QStringLiteral("Table Heading"),
                       QStringLiteral("Table_20_Contents"), {}, true, true);
        paragraphStyle(xml, QStringLiteral("Frame_20_contents"), QStringLiteral("Frame contents"),
                       QStringLiteral("Standard"), {}, false, false);
        graphicStyle(xml, QStringLiteral("Frame"), {}, true, false);
        graphicStyle(xml, QStringLiteral("Graphics"), {}, true, false);
    }
    xml.writeEndElement();  // styles

    xml.writeStartElement(NS_OFFICE, QStringLiteral("automatic-styles"));
    xml.writeStartElement(NS_STYLE, QStringLiteral("page-layout"));
    xml.writeAttribute(NS_STYLE, QStringLiteral("name"), QStringLiteral("pm1"));
    xml.writeEmptyElement(NS_STYLE, QStringLiteral("page-layout-properties"));
    xml.writeAttribute(NS_FO, QStringLiteral("page-width"), mm(m_страница.ширина));
    xml.writeAttribute(NS_FO, QStringLiteral("page-height"), mm(m_страница.высота));
    xml.writeAttribute(NS_STYLE, QStringLiteral("print-orientation"),
                       m_страница.ширина > m_страница.высота ? QStringLiteral("landscape") : QStringLiteral("portrait"));
    xml.writeAttribute(NS_FO, QStringLiteral("margin-left"), mm(m_страница.слева));
    xml.writeAttribute(NS_FO, QStringLiteral("margin-right"), mm(m_страница.справа));
    xml.writeAttribute(NS_FO, QStringLiteral("margin-top"), mm(m_страница.сверху));
    xml.writeAttribute(NS_FO, QStringLiteral("margin-bottom"), mm(m_страница.снизу));
    if (!text) {
        // A sheet has none of the header and footer a spreadsheet program adds by default (the
        // Excel form would take their room from the page's height), and a sheet that holds a
        // frame (a drawing) prints on one page; a sheet of rows runs to as many as it needs.
        const bool рамки = std::any_of(m_блоки.begin(), m_блоки.end(),
                                       [](const Блок& b) { return b.вид == Блок::Вид::Рамка; });
        if (рамки)
            xml.writeAttribute(NS_STYLE, QStringLiteral("scale-to-pages"), QStringLiteral("1"));
        xml.writeEmptyElement(NS_STYLE, QStringLiteral("header-style"));
        xml.writeEmptyElement(NS_STYLE, QStringLiteral("footer-style"));
    }
    xml.writeEndElement();
    xml.writeEndElement();

    xml.writeStartElement(NS_OFFICE, QStringLiteral("master-styles"));
    xml.writeStartElement(NS_STYLE, QStringLiteral("master-page"));
    xml.writeAttribute(NS_STYLE, QStringLiteral("name"), text ? QStringLiteral("Standard") : QStringLiteral("Default"));
    xml.writeAttribute(NS_STYLE, QStringLiteral("page-layout-name"), QStringLiteral("pm1"));
    if (!text) {
        for (const QString& part : {QStringLiteral("header"), QStringLiteral("footer")}) {
            xml.writeEmptyElement(NS_STYLE, part);
            xml.writeAttribute(NS_STYLE, QStringLiteral("display"), QStringLiteral("false"));
        }
    }
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return out;
}

bool ДокументODF::Записать(const QString& путь, QString* error) const {
    const QString extension = QFileInfo(путь).suffix().toLower();
    const bool spreadsheet = extension == QStringLiteral("ods") || extension == QStringLiteral("ots");
    const QString mediaType = OdfPackageWriter::mediaTypeFor(extension);
    if (mediaType.isEmpty() || spreadsheet != (m_вид == Вид::ЭлектроннаяТаблица)) {
        if (error)
            *error = QStringLiteral("Документ не может быть записан в файл \"%1\": расширение не подходит.")
                         .arg(QFileInfo(путь).fileName());
        return false;
    }
    OdfPackageWriter package(mediaType);
    package.addPart(QStringLiteral("content.xml"), content());
    package.addPart(QStringLiteral("styles.xml"), styles());
    int frameNumber = 0;
    for (const Блок& b : m_блоки) {
        if (b.вид != Блок::Вид::Рамка)
            continue;
        if (!b.рамка.png.isEmpty())
            package.addPart(QStringLiteral("Pictures/picture%1.png").arg(frameNumber + 1), b.рамка.png,
                            QStringLiteral("image/png"));
        ++frameNumber;
    }
    return package.write(путь, error);
}
