#pragma once

#include <QHash>
#include <QString>

#include "export/ExportDocument.h"

// ПутиВложенийВыгрузки: the paths a document being written names its attached files by, as its
// package will hold them. What the archive would refuse is refused here, before the document is
// written or signed, in the archive's words: the folder field («Имя вложенной папки в
// ZIP-архиве», the scheme's on «Содержание») that is no folder inside the archive ("../Сканы", an
// absolute path, a "\"), and a second file at a path another file has taken (two drawings of
// one name from two folders). Each refusal is a problem of the document at the field that caused
// it, and the document is not written.
class ПутиВложенийВыгрузки {
public:
    explicit ПутиВложенийВыгрузки(ExportDocument& document) : m_document(document) {}

    // The folder field of the plan (the scheme's with `схема`), at `where`.
    void проверитьПапку(const QString& вложПапка, bool схема, const ExportOrigin& where);
    // The file `path` named by the path `name` at `where`: refused when another file has it
    // (letter case aside; the same file named twice is one).
    void назвать(const QString& path, const QString& name, const ExportOrigin& where);

private:
    void отказ(const ExportOrigin& where, const QString& text);

    ExportDocument& m_document;
    QHash<QString, QString> m_taken;  // the path named, lower case -> the file that has it
};
