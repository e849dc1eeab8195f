// The table of docs/EXPORT_UNMAPPED.md lists every field and column of set 5 that holds a
// value but has no XML path, with the reason; it follows the descriptions.

#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include "ExportFixture.h"

#include "support/QtPrinters.h"

namespace {

class UnmappedRecords : public ExportFixture {};

// Two sets are taken from the table and two from the descriptions, then each pair is subtracted
// both ways, so a missing row and an outdated row both fail. Each key gets its own ADD_FAILURE,
// and one run therefore names every difference.
TEST_F(UnmappedRecords, TableIsInStepWithTheDescriptions) {
    QFile file(QStringLiteral(TESSERA_TEST_DATA_DIR) + "/../../docs/EXPORT_UNMAPPED.md");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    QSet<QString> listedFields, listedColumns;
    // Group 1 is the kind of the row, group 2 the name between backquotes and group 3 the reason.
    // The fourth cell may be empty. Headings and prose do not match and are skipped.
    static const QRegularExpression row(R"(^\| (поле|графа) \| [^|]+ \| `([^`]+)` \| [^|]* \| ([^|]+) \|$)");
    for (const QByteArray& bytes : file.readAll().split('\n')) {
        const QRegularExpressionMatch m = row.match(QString::fromUtf8(bytes).trimmed());
        if (!m.hasMatch())
            continue;
        // The pattern accepts a reason made of blanks alone, so it is trimmed and checked here.
        EXPECT_FALSE(m.captured(3).trimmed().isEmpty()) << m.captured(2).toStdString();
        (m.captured(1) == "поле" ? listedFields : listedColumns).insert(m.captured(2));
    }
    QSet<QString> fields, columns;
    for (int d = 0; d < ЧислоЗакладок(); ++d)
        if (!ЗаклИмя(d).isEmpty() && ЗаклВид(d) != "Разделитель" && ЗаклПутьXML(d).isEmpty())
            fields.insert(ЗаклИмя(d));
    for (int c = 0; c < ЧислоГраф(); ++c) {
        const int table = НомерЗакладки(ГрафТаблица(c));
        // A column counts only when its table is found and has a path itself.
        if (!ГрафИмя(c).isEmpty() && ГрафПутьXML(c).isEmpty() && table >= 0 && !ЗаклПутьXML(table).isEmpty())
            columns.insert(ГрафИмя(c));
    }
    // Without this floor, empty descriptions and an empty table would agree and the loops below
    // would pass.
    EXPECT_GT(fields.size(), 100);
    for (const QString& key : fields - listedFields)
        ADD_FAILURE() << "field without a path and not in the table: " << key.toStdString();
    for (const QString& key : listedFields - fields)
        ADD_FAILURE() << "listed field that has a path now or is gone: " << key.toStdString();
    for (const QString& key : columns - listedColumns)
        ADD_FAILURE() << "column without a path and not in the table: " << key.toStdString();
    for (const QString& key : listedColumns - columns)
        ADD_FAILURE() << "listed column that has a path now or is gone: " << key.toStdString();
}

}  // namespace
