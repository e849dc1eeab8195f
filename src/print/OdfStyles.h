#pragma once

// The styles of an OpenDocument the program writes that the text and the sheet forms share,
// and its styles.xml (namespace `odf_write`); the runs of their attributes are tables of
// `odf_write::Attribute`. Declares no type of its own in Russian.

#include <QByteArray>
#include <QString>
#include <QXmlStreamWriter>

#include "print/OdfDocumentParts.h"

namespace odf_write {

// The graphic styles of the frames: "frText" (a bordered text box), "frPicture" and
// "frCaption" (a text without border or fill); in a text document anchored to their paragraph.
void frameStyles(QXmlStreamWriter& xml, bool inText);
// A column's style: its width in millimetres.
void columnStyle(QXmlStreamWriter& xml, const QString& name, double width);

// styles.xml: the paragraph styles of a text document, the page and its master page (a sheet
// without header and footer, fitted to one page when it holds `рамки`).
QByteArray stylesPart(bool текст, const РазметкаСтраницы& страница, bool рамки);

}  // namespace odf_write
