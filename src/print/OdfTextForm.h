#pragma once

// The text form of a document (namespace `odf_write`): content.xml of an .odt or .ott that
// Writer and Word print, its blocks (`БлокДокументаODF`) as headings, paragraphs, tables whose
// header row repeats on every page, and frames. Declares no type of its own in Russian.

#include <QByteArray>
#include <QList>

#include "print/OdfDocumentParts.h"

namespace odf_write {

QByteArray textContent(const QList<БлокДокументаODF>& блоки, const РазметкаСтраницы& страница);

}  // namespace odf_write
