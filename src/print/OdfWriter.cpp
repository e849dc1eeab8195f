/*
 * Holds the building blocks from which the OpenDocument parts are written: namespaced attributes,
 * style elements, the root of a part, paragraphs and frames. All of them append to the caller's
 * QXmlStreamWriter and keep no state, so the result depends on the order of the calls. startPart
 * comes first, since it declares the prefixes the rest rely on. Texts pass through writeText,
 * which turns line breaks, tabs and blanks into elements that a reader will not collapse.
 */
#include <QStringList>

#include <utility>

#include "print/OdfWriter.h"

namespace odf_write {

// Gives a reference to one of the shared strings, so nothing is copied per attribute. The return
// after the switch serves only a value outside the enumeration.
const QString& uri(Ns ns) {
    switch (ns) {
    case Ns::office: return kNsOffice;
    case Ns::style: return kNsStyle;
    case Ns::text: return kNsText;
    case Ns::table: return kNsTable;
    case Ns::draw: return kNsDraw;
    case Ns::fo: return kNsFo;
    case Ns::xlink: return kNsXlink;
    case Ns::svg: return kNsSvg;
    }
    return kNsOffice;
}

// The attributes go to the element opened last, so this must be called before anything is written
// inside it. Names and values are read as Latin-1, so the tables cannot hold Cyrillic text.
void writeAttributes(QXmlStreamWriter& xml, std::span<const Attribute> run) {
    for (const Attribute& a : run)
        xml.writeAttribute(uri(a.ns), QString::fromLatin1(a.name), QString::fromLatin1(a.value));
}

// The empty element still accepts attributes after this returns, and callers rely on that to add
// computed values to the fixed ones. It needs no writeEndElement.
void writeProperties(QXmlStreamWriter& xml, const char* element, std::span<const Attribute> run) {
    xml.writeEmptyElement(kNsStyle, QString::fromLatin1(element));
    writeAttributes(xml, run);
}

// Leaves the style open: the caller adds its properties and then closes it with writeEndElement.
void beginStyle(QXmlStreamWriter& xml, const QString& name, const char* family, std::span<const Attribute> run) {
    xml.writeStartElement(kNsStyle, QStringLiteral("style"));
    xml.writeAttribute(kNsStyle, QStringLiteral("name"), name);
    xml.writeAttribute(kNsStyle, QStringLiteral("family"), QString::fromLatin1(family));
    writeAttributes(xml, run);
}

// QString::number ignores the user's locale, so the decimal sign is a point even on a Russian
// system. Three places are kept: 0.26 becomes "0.260mm".
QString mm(double value) { return QString::number(value, 'f', 3) + QStringLiteral("mm"); }

void startPart(QXmlStreamWriter& xml, const QString& root) {
    xml.setAutoFormatting(false);
    xml.writeStartDocument();
    // Declared before any element is open, the namespaces attach to the root written next. Every
    // later element then uses these prefixes, where undeclared ones would get generated prefixes.
    for (const auto& [prefix, ns] :
         {std::pair{"office", Ns::office}, std::pair{"style", Ns::style}, std::pair{"text", Ns::text},
          std::pair{"table", Ns::table}, std::pair{"draw", Ns::draw}, std::pair{"fo", Ns::fo},
          std::pair{"xlink", Ns::xlink}, std::pair{"svg", Ns::svg}})
        xml.writeNamespace(uri(ns), QString::fromLatin1(prefix));
    // The root stays open; the caller closes it after the last section.
    xml.writeStartElement(kNsOffice, root);
    xml.writeAttribute(kNsOffice, QStringLiteral("version"), QStringLiteral("1.3"));
}

void writeText(QXmlStreamWriter& xml, const QString& text) {
    QString run;
    // The characters gathered so far must be written before an element, or the element would come
    // ahead of the text it follows.
    const auto flush = [&] {
        if (!run.isEmpty())
            xml.writeCharacters(run);
        run.clear();
    };
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // The "\r" of a "\r\n" pair is skipped and its "\n" writes the break, so a pair gives one
        // break and not two. A lone "\r" gives a break too.
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            continue;
        if (c == u'\n' || c == u'\r') {
            flush();
            xml.writeEmptyElement(kNsText, QStringLiteral("line-break"));
        } else if (c == u'\t') {
            flush();
            xml.writeEmptyElement(kNsText, QStringLiteral("tab"));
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
                xml.writeEmptyElement(kNsText, QStringLiteral("s"));
                // The count is left out for a single blank, as 1 is the default. "a   b" gives one
                // element with a count of 3.
                if (count > 1)
                    xml.writeAttribute(kNsText, QStringLiteral("c"), QString::number(count));
            }
            // Skips the rest of the run; the loop's own step accounts for its first blank.
            i += count - 1;
        } else {
            run += c;
        }
    }
    // Writes the text after the last special character, or all of it when there was none.
    flush();
}

void paragraph(QXmlStreamWriter& xml, const QString& style, const QString& text) {
    xml.writeStartElement(kNsText, QStringLiteral("p"));
    xml.writeAttribute(kNsText, QStringLiteral("style-name"), style);
    writeText(xml, text);
    xml.writeEndElement();
}

void cellParagraphs(QXmlStreamWriter& xml, const QString& style, const QString& text) {
    QString lines = text;
    // The pairs must be replaced first: with lone "\r" handled before them, "\r\n" would become
    // two line ends and add an empty paragraph.
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    // An empty text still gives one empty paragraph, and one ending in a line end gives an empty
    // last paragraph.
    for (const QString& line : lines.split(u'\n'))
        paragraph(xml, style, line);
}

namespace {

// The link of an embedded PNG picture, its file named by the frame's number.
constexpr Attribute kEmbeddedPicture[] = {
    {Ns::xlink, "type", "simple"}, {Ns::xlink, "show", "embed"}, {Ns::xlink, "actuate", "onLoad"},
    {Ns::draw, "mime-type", "image/png"}};

// Writes either a text box or a link to a picture, decided by whether there are PNG bytes. The
// bytes themselves are not written here.
void frameBody(QXmlStreamWriter& xml, const РамкаДокумента& r, int index) {
    if (r.png.isEmpty()) {
        xml.writeStartElement(kNsDraw, QStringLiteral("text-box"));
        const QStringList paragraphs =
            QString(r.текст).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n');
        for (const QString& p : paragraphs)
            paragraph(xml, QStringLiteral("Frame_20_contents"), p);
        xml.writeEndElement();
    } else {
        xml.writeEmptyElement(kNsDraw, QStringLiteral("image"));
        // The number counts all frames, not only pictures: a text box followed by a picture makes
        // the picture picture2.png. The stored file must be named by the same count.
        xml.writeAttribute(kNsXlink, QStringLiteral("href"), QStringLiteral("Pictures/picture%1.png").arg(index + 1));
        writeAttributes(xml, kEmbeddedPicture);
    }
}

}  // namespace

// Writes a complete frame. `index` counts from 0 and serves as the stacking order, the default
// name and the picture's file number, so it must be unique in the document.
void frame(QXmlStreamWriter& xml, const РамкаДокумента& r, int index, bool inText) {
    xml.writeStartElement(kNsDraw, QStringLiteral("frame"));
    // A picture takes frPicture even if it is also marked as having no outline. The names are
    // those frameStyles defines.
    xml.writeAttribute(kNsDraw, QStringLiteral("style-name"),
                       !r.png.isEmpty() ? QStringLiteral("frPicture")
                       : r.безКонтура   ? QStringLiteral("frCaption")
                                        : QStringLiteral("frText"));
    xml.writeAttribute(kNsDraw, QStringLiteral("name"),
                       r.имя.isEmpty() ? QStringLiteral("Рамка%1").arg(index + 1) : r.имя);
    if (inText)
        xml.writeAttribute(kNsText, QStringLiteral("anchor-type"), QStringLiteral("paragraph"));
    xml.writeAttribute(kNsSvg, QStringLiteral("x"), mm(r.x));
    xml.writeAttribute(kNsSvg, QStringLiteral("y"), mm(r.y));
    xml.writeAttribute(kNsSvg, QStringLiteral("width"), mm(r.ширина));
    xml.writeAttribute(kNsSvg, QStringLiteral("height"), mm(r.высота));
    xml.writeAttribute(kNsDraw, QStringLiteral("z-index"), QString::number(index));
    frameBody(xml, r, index);
    // Title and description come after the body, the order the format sets for the children of a
    // frame, and are left out when empty.
    if (!r.заголовок.isEmpty())
        xml.writeTextElement(kNsSvg, QStringLiteral("title"), r.заголовок);
    if (!r.описание.isEmpty())
        xml.writeTextElement(kNsSvg, QStringLiteral("desc"), r.описание);
    xml.writeEndElement();
}

}  // namespace odf_write
