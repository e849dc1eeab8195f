/*
 * Supplies the SQL text that creates and indexes the classifier tables, and a filter for the code
 * parts used in queries. The tables come first, the indexes after the rows are in.
 */
#include "address/KladrSchema.h"

namespace КладрСхема {

QString создатьТаблицы() {
    QString sql;
    // The three tables share one definition, so the same INSERT column list fits each of them.
    for (const char* таблица : {"kladr", "street", "doma"})
        sql += QStringLiteral(
                   "CREATE TABLE %1(code TEXT NOT NULL, name TEXT NOT NULL, socr TEXT NOT NULL, pindex TEXT NOT NULL, "
                   "ocatd TEXT NOT NULL, r TEXT NOT NULL, d TEXT NOT NULL, c TEXT NOT NULL, l TEXT NOT NULL, "
                   "s TEXT NOT NULL, tail TEXT NOT NULL);")
                   .arg(QLatin1String(таблица));
    sql += QStringLiteral("CREATE TABLE kladr_source(path TEXT NOT NULL, size INTEGER NOT NULL, mtime INTEGER NOT NULL, "
                          "format INTEGER NOT NULL);");
    return sql;
}

QString создатьИндексы() {
    return QStringLiteral(
        "CREATE INDEX kladr_parts ON kladr(r, d, c, l);"
        "CREATE INDEX street_parts ON street(r, d, c, l, s);"
        "CREATE INDEX doma_parts ON doma(r, d, c, l, s);");
}

// For width 3, "077" comes back unchanged, while "77" and "7a7" both give "000".
QString частьКода(const QString& текст, int ширина) {
    if (текст.size() != ширина) return QString(ширина, u'0');
    for (const QChar ch : текст)
        if (ch < u'0' || ch > u'9') return QString(ширина, u'0');
    return текст;
}

}  // namespace КладрСхема
