/*
 * Writes the styles that the frames, paragraphs, table columns and pages of an OpenDocument refer
 * to by name. stylesPart builds a whole styles.xml in one pass: the common styles, the page
 * layout, then the master page that points at that layout. frameStyles and columnStyle add to a
 * part already begun, so their caller must have the enclosing styles element open. Fixed
 * attributes come from constexpr tables. A properties element takes attributes until the next
 * element is written, so the order of the calls decides where an attribute lands.
 */
#include <span>
#include <utility>

#include "print/OdfStyles.h"

#include "print/OdfWriter.h"

namespace odf_write {

namespace {

// A frame in a text stands where its paragraph puts it, the text not flowing round it.
constexpr Attribute kFrameInText[] = {{Ns::style, "wrap", "none"},
                                      {Ns::style, "vertical-pos", "from-top"},
                                      {Ns::style, "vertical-rel", "paragraph"},
                                      {Ns::style, "horizontal-pos", "from-left"},
                                      {Ns::style, "horizontal-rel", "paragraph"}};
// A caption: its text alone, without the line and the fill an office suite gives a text box by
// default.
constexpr Attribute kCaptionFrame[] = {{Ns::fo, "border", "none"},
                                       {Ns::fo, "padding", "0mm"},
                                       {Ns::draw, "stroke", "none"},
                                       {Ns::draw, "fill", "none"},
                                       {Ns::draw, "textarea-vertical-align", "top"}};
// A text box in a thin black border.
constexpr Attribute kBorderedFrame[] = {{Ns::fo, "border", kBlackRule},
                                        {Ns::fo, "padding", "0mm"},
                                        {Ns::draw, "stroke", "solid"},
                                        {Ns::svg, "stroke-color", "#000000"},
                                        {Ns::draw, "fill", "none"},
                                        {Ns::draw, "textarea-vertical-align", "top"}};

// A row of kFrameStyles. An empty `look` adds nothing to the style beyond its parent and its
// position.
struct FrameStyle {
    const char* name;
    const char* parent;  // in a text document
    std::span<const Attribute> look;
};
// frame() picks its style-name from these three names, and commonStyles defines the parents Frame
// and Graphics, so a rename has to be made in all these places.
constexpr FrameStyle kFrameStyles[] = {
    {"frText", "Frame", kBorderedFrame}, {"frPicture", "Graphics", {}}, {"frCaption", "Frame", kCaptionFrame}};

// Writes one complete style of the graphic family. A null `parent` leaves parent-style-name out,
// and with `inText` false the position attributes are left out too.
void graphicStyle(QXmlStreamWriter& xml, const char* name, const char* parent, bool inText,
                  std::span<const Attribute> look) {
    // Built even for a null `parent`, but then the empty span is passed on instead and the null
    // value is not read.
    const Attribute parentStyle[] = {{Ns::style, "parent-style-name", parent}};
    beginStyle(xml, QString::fromLatin1(name), "graphic", parent ? parentStyle : std::span<const Attribute>{});
    writeProperties(xml, "graphic-properties", inText ? kFrameInText : std::span<const Attribute>{});
    // These land in the graphic-properties element, which writeProperties leaves open; the
    // writeEndElement after them closes the style itself.
    writeAttributes(xml, look);
    xml.writeEndElement();
}

// A paragraph style of a text document; "" for what it does not set.
struct ParagraphStyle {
    // The name other elements refer to, with a blank encoded as _20_. Like the other strings here
    // it must not be null, as paragraphStyle looks at the first character of the optional ones.
    const char* name;
    // The readable name, set in the table just where `name` holds an encoded blank.
    const char* display;
    const char* parent;
    const char* fontSize;
    bool bold;
    // Has an effect only when `outline` is 0.
    bool centred;
    int outline;  // a heading's level; 0 for another paragraph
};
// Tables print at 10 pt: the forms' tables of many columns fit the page's width.
constexpr ParagraphStyle kParagraphStyles[] = {
    {"Standard", "", "", "", false, false, 0},
    {"Heading", "", "Standard", "14pt", true, false, 0},
    {"Heading_20_1", "Heading 1", "Heading", "16pt", true, false, 1},
    {"Heading_20_2", "Heading 2", "Heading", "14pt", true, false, 2},
    {"Heading_20_3", "Heading 3", "Heading", "12pt", true, false, 3},
    {"Table_20_Contents", "Table Contents", "Standard", "10pt", false, false, 0},
    {"Table_20_Heading", "Table Heading", "Table_20_Contents", "", true, true, 0},
    {"Frame_20_contents", "Frame contents", "Standard", "", false, false, 0}};
// keep-with-next holds a heading on the same page as the start of what follows it.
constexpr Attribute kHeadingSpacing[] = {
    {Ns::fo, "margin-top", "4mm"}, {Ns::fo, "margin-bottom", "2mm"}, {Ns::fo, "keep-with-next", "always"}};
constexpr Attribute kCentred[] = {{Ns::fo, "text-align", "center"}};
constexpr Attribute kBold[] = {{Ns::fo, "font-weight", "bold"}};

// Writes one paragraph style, leaving out whatever the row does not set so that it comes from the
// parent. Table_20_Heading, for example, gets centring and bold of its own, while its empty size
// lets the 10pt of Table_20_Contents through.
void paragraphStyle(QXmlStreamWriter& xml, const ParagraphStyle& s) {
    xml.writeStartElement(kNsStyle, QStringLiteral("style"));
    xml.writeAttribute(kNsStyle, QStringLiteral("name"), QString::fromLatin1(s.name));
    if (*s.display)
        xml.writeAttribute(kNsStyle, QStringLiteral("display-name"), QString::fromLatin1(s.display));
    xml.writeAttribute(kNsStyle, QStringLiteral("family"), QStringLiteral("paragraph"));
    if (*s.parent)
        xml.writeAttribute(kNsStyle, QStringLiteral("parent-style-name"), QString::fromLatin1(s.parent));
    // A row with an outline level takes the heading spacing and is not looked at for centring. The
    // plain "Heading" row has level 0, so it gets neither the spacing nor an outline level.
    if (s.outline > 0) {
        // In an editor, the paragraph begun after a heading is then body text and not another
        // heading.
        xml.writeAttribute(kNsStyle, QStringLiteral("next-style-name"), QStringLiteral("Standard"));
        xml.writeAttribute(kNsStyle, QStringLiteral("default-outline-level"), QString::number(s.outline));
        writeProperties(xml, "paragraph-properties", kHeadingSpacing);
    } else if (s.centred) {
        writeProperties(xml, "paragraph-properties", kCentred);
    }
    // The element is opened once for both settings, then the size and the weight are added to it
    // separately, so either may be missing.
    if (*s.fontSize || s.bold) {
        writeProperties(xml, "text-properties", {});
        if (*s.fontSize)
            xml.writeAttribute(kNsFo, QStringLiteral("font-size"), QString::fromLatin1(s.fontSize));
        if (s.bold)
            writeAttributes(xml, kBold);
    }
    xml.writeEndElement();
}

// Every paragraph of a document in Russian at 12 pt unless its style says otherwise.
constexpr Attribute kDefaultText[] = {
    {Ns::fo, "font-size", "12pt"}, {Ns::fo, "language", "ru"}, {Ns::fo, "country", "RU"}};

// Writes office:styles. The default paragraph style goes into every document; the named styles
// only into a text one.
void commonStyles(QXmlStreamWriter& xml, bool текст) {
    xml.writeStartElement(kNsOffice, QStringLiteral("styles"));
    xml.writeStartElement(kNsStyle, QStringLiteral("default-style"));
    xml.writeAttribute(kNsStyle, QStringLiteral("family"), QStringLiteral("paragraph"));
    writeProperties(xml, "text-properties", kDefaultText);
    xml.writeEndElement();
    if (текст) {
        for (const ParagraphStyle& s : kParagraphStyles)
            paragraphStyle(xml, s);
        // The parents that frText, frCaption and frPicture name in a text document. They have no
        // parent and no look of their own, only the position attributes.
        graphicStyle(xml, "Frame", nullptr, true, {});
        graphicStyle(xml, "Graphics", nullptr, true, {});
    }
    xml.writeEndElement();
}

// The page layout "pm1". A sheet has none of the header and footer a spreadsheet program adds by
// default (the Excel form would take their room from the page's height), and a sheet that holds
// a frame (a drawing) prints on one page; a sheet of rows runs to as many as it needs.
void pageLayout(QXmlStreamWriter& xml, bool текст, const РазметкаСтраницы& страница, bool рамки) {
    // A page layout belongs to the automatic styles, while the master page using it stands in
    // master-styles, written next.
    xml.writeStartElement(kNsOffice, QStringLiteral("automatic-styles"));
    xml.writeStartElement(kNsStyle, QStringLiteral("page-layout"));
    xml.writeAttribute(kNsStyle, QStringLiteral("name"), QStringLiteral("pm1"));
    writeProperties(xml, "page-layout-properties", {});
    xml.writeAttribute(kNsFo, QStringLiteral("page-width"), mm(страница.ширина));
    xml.writeAttribute(kNsFo, QStringLiteral("page-height"), mm(страница.высота));
    // Derived from the sizes, so the two cannot disagree: 297 by 210 gives landscape, 210 by 297
    // portrait, and a square page counts as portrait.
    xml.writeAttribute(kNsStyle, QStringLiteral("print-orientation"),
                       страница.ширина > страница.высота ? QStringLiteral("landscape") : QStringLiteral("portrait"));
    // Still attributes of page-layout-properties, as no other element has been written since.
    for (const auto& [name, value] :
         {std::pair{"margin-left", страница.слева}, std::pair{"margin-right", страница.справа},
          std::pair{"margin-top", страница.сверху}, std::pair{"margin-bottom", страница.снизу}})
        xml.writeAttribute(kNsFo, QString::fromLatin1(name), mm(value));
    if (!текст) {
        // Has to come before header-style: writing that element ends page-layout-properties, and
        // the attribute would land on the header instead.
        if (рамки)
            xml.writeAttribute(kNsStyle, QStringLiteral("scale-to-pages"), QStringLiteral("1"));
        writeProperties(xml, "header-style", {});
        writeProperties(xml, "footer-style", {});
    }
    xml.writeEndElement();
    xml.writeEndElement();
}

constexpr Attribute kHidden[] = {{Ns::style, "display", "false"}};

// Writes the one master page, tied to the layout by the name pm1, which must stay the same as in
// pageLayout. For a sheet the header and footer are written explicitly as not displayed.
void masterPage(QXmlStreamWriter& xml, bool текст) {
    xml.writeStartElement(kNsOffice, QStringLiteral("master-styles"));
    xml.writeStartElement(kNsStyle, QStringLiteral("master-page"));
    xml.writeAttribute(kNsStyle, QStringLiteral("name"),
                       текст ? QStringLiteral("Standard") : QStringLiteral("Default"));
    xml.writeAttribute(kNsStyle, QStringLiteral("page-layout-name"), QStringLiteral("pm1"));
    if (!текст) {
        writeProperties(xml, "header", kHidden);
        writeProperties(xml, "footer", kHidden);
    }
    xml.writeEndElement();
    xml.writeEndElement();
}

}  // namespace

// For a sheet the parent is passed as null, because commonStyles writes Frame and Graphics only
// for a text document and the reference would lead nowhere.
void frameStyles(QXmlStreamWriter& xml, bool inText) {
    for (const FrameStyle& s : kFrameStyles)
        graphicStyle(xml, s.name, inText ? s.parent : nullptr, inText, s.look);
}

// The caller chooses the name and must use the same one in the table-column elements.
void columnStyle(QXmlStreamWriter& xml, const QString& name, double width) {
    beginStyle(xml, name, "table-column");
    writeProperties(xml, "table-column-properties", {});
    xml.writeAttribute(kNsStyle, QStringLiteral("column-width"), mm(width));
    xml.writeEndElement();
}

// The three sections follow in the order the format sets for styles.xml. The writer fills `out`
// directly, and the last writeEndElement closes the root that startPart opened.
QByteArray stylesPart(bool текст, const РазметкаСтраницы& страница, bool рамки) {
    QByteArray out;
    QXmlStreamWriter xml(&out);
    startPart(xml, QStringLiteral("document-styles"));
    commonStyles(xml, текст);
    pageLayout(xml, текст, страница, рамки);
    masterPage(xml, текст);
    xml.writeEndElement();
    xml.writeEndDocument();
    return out;
}

}  // namespace odf_write
