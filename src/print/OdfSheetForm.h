#pragma once

// The sheet form of a document (namespace `odf_write`): content.xml of an .ods or .ots that
// Excel prints. A sheet of frames (a drawing) holds them on its one sheet; a sheet of headings,
// paragraphs and tables alone is laid out and on pages as the text form is (OdfSheetLayout.h).
// Declares no type of its own in Russian.

#include <QByteArray>
#include <QList>
#include <QStringList>

#include "print/OdfDocumentParts.h"

namespace odf_write {

// The sheet of the blocks: the form sheet when none is a frame, else the sheet of frames.
QByteArray sheetContent(const QList<БлокДокументаODF>& блоки, const РазметкаСтраницы& страница);
// The form sheet of blocks without frames; what its pages cannot hold is said in `замечания`.
QByteArray formSheetContent(const QList<БлокДокументаODF>& блоки, const РазметкаСтраницы& страница,
                            QStringList* замечания = nullptr);

}  // namespace odf_write
