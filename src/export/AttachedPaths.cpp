/*
 * Keeps a table of the archive paths one document has named so far, and records a refused value on
 * that document for a bad folder or a path claimed by two files.
 */
#include <QDir>
#include <QFileInfo>

#include "export/AttachedPaths.h"

#include "export/AttachmentFolder.h"

namespace {

// The file as the archive's builder tells two apart: by the file it is on disk, else by its path.
QString тотЖеФайл(const QString& path) {
    // canonicalFilePath() is empty for a file that does not exist; such paths are compared by
    // their cleaned spelling.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(path) : canonical;
}

}  // namespace

void ПутиВложенийВыгрузки::проверитьПапку(const QString& вложПапка, bool схема, const ExportOrigin& where) {
    if (const QString fault = ОшибкаПапкиВложений(вложПапка, схема); !fault.isEmpty())
        отказ(where, fault);
}

void ПутиВложенийВыгрузки::назвать(const QString& path, const QString& name, const ExportOrigin& where) {
    // In lower case "Images/A.pdf" and "images/a.PDF" share one key.
    const QString key = name.toLower();
    const auto other = m_taken.constFind(key);
    if (other == m_taken.constEnd()) {
        m_taken.insert(key, path);
        return;
    }
    // The first file keeps the path; later ones are compared with it.
    if (тотЖеФайл(*other) != тотЖеФайл(path))
        отказ(where, ОдинПутьВАрхиве(*other, path, name) +
                         QStringLiteral(" Оставьте в плане только один из них или переименуйте другой."));
}

void ПутиВложенийВыгрузки::отказ(const ExportOrigin& where, const QString& text) {
    m_document.addRefusedValue(where, text);
}
