#pragma once

// The XML of the parts of an OpenDocument the program writes (namespace `odf_write`): the
// namespaces, runs of attributes given as data (`Attribute`), the start of a part, texts and
// paragraphs, and frames (`РамкаДокумента`). Declares no type of its own in Russian.

#include <QString>
#include <QXmlStreamWriter>

#include <span>

#include "print/OdfDocumentParts.h"

namespace odf_write {

enum class Ns { office, style, text, table, draw, fo, xlink, svg };
const QString& uri(Ns ns);

inline const QString kNsOffice = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
inline const QString kNsStyle = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:style:1.0");
inline const QString kNsText = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");
inline const QString kNsTable = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:table:1.0");
inline const QString kNsDraw = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:drawing:1.0");
inline const QString kNsFo = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0");
inline const QString kNsXlink = QStringLiteral("http://www.w3.org/1999/xlink");
inline const QString kNsSvg = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0");

// The thin black line of bordered cells and text boxes.
constexpr const char* kBlackRule = "0.26mm solid #000000";

// An attribute of a fixed value. The runs of them that make a style are tables of these,
// written in their order.
struct Attribute {
    Ns ns;
    const char* name;
    const char* value;
};
void writeAttributes(QXmlStreamWriter& xml, std::span<const Attribute> run);
// <style:`element`/> with the run: the properties of a style.
void writeProperties(QXmlStreamWriter& xml, const char* element, std::span<const Attribute> run);
// Opens <style:style> of the name and family, with the run after them.
void beginStyle(QXmlStreamWriter& xml, const QString& name, const char* family,
                std::span<const Attribute> run = {});

// A length in millimetres as the parts write it: "12.500mm".
QString mm(double value);
// Starts a part: the declaration, the namespaces and the root element `root` (version 1.3).
void startPart(QXmlStreamWriter& xml, const QString& root);
// The text of a paragraph: line breaks as <text:line-break/>, runs of blanks as <text:s/>.
void writeText(QXmlStreamWriter& xml, const QString& text);
void paragraph(QXmlStreamWriter& xml, const QString& style, const QString& text);
// A cell's text as the spreadsheet keeps a text of several lines: a paragraph a line.
void cellParagraphs(QXmlStreamWriter& xml, const QString& style, const QString& text);

// A frame, the `index`th of the document: anchored to its paragraph (`inText`) or to the sheet.
void frame(QXmlStreamWriter& xml, const РамкаДокумента& r, int index, bool inText);

}  // namespace odf_write
