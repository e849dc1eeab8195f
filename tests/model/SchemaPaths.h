#pragma once

// A flattened registry schema (registry/paths/*.tsv) for the description content tests:
// every element and attribute path below the root element ("/MP/Package/..." gives
// "/Package/..."), with the maxLength facet and the documentation where the schema has them.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

#include "model/FieldRecords.h"

// The XML paths of a description item: several paths are alternatives, separated by spaces.
inline QStringList alternatives(const QString& item) { return item.split(' ', Qt::SkipEmptyParts); }

// Whether a field of this kind takes a value (a separator or a caption does not).
inline bool takesValue(const QString& kind) { return kind != "Разделитель" && kind != "Надпись"; }

inline QString pathsDir() { return QString::fromUtf8(TESSERA_SHARED_DIR) + "/registry/paths"; }

struct SchemaPaths {
    QSet<QString> tails;
    QSet<QString> full;
    QHash<QString, int> maxLength;
    QHash<QString, QString> documentation;
    QSet<QString> repeated;  // tails of elements that may occur more than once
    bool loaded = false;

    static SchemaPaths read(const QStringList& names) {
        SchemaPaths s;
        for (const QString& name : names) {
            QFile file(pathsDir() + "/" + name + ".tsv");
            if (!file.open(QIODevice::ReadOnly))
                return {};
            const QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
            for (const QString& line : lines) {
                if (!line.startsWith('/'))
                    continue;
                const QStringList cols = line.split('\t');
                const QString path = cols.value(0);
                s.full.insert(path);
                const qsizetype second = path.indexOf('/', 1);
                if (second < 0)
                    continue;
                const QString tail = path.mid(second);
                s.tails.insert(tail);
                s.documentation.insert(tail, cols.value(5));
                if (cols.value(4) != "1" && cols.value(1) == "element")
                    s.repeated.insert(tail);
                const QRegularExpressionMatch m =
                    QRegularExpression(QStringLiteral("maxLength=(\\d+)")).match(cols.value(6));
                if (m.hasMatch())
                    s.maxLength.insert(tail, m.captured(1).toInt());
            }
        }
        s.loaded = true;
        return s;
    }

    // A path that ends with the given steps (the importers compare the last steps only).
    bool endsWith(const QString& steps) const {
        const QString suffix = steps.startsWith('/') ? steps : "/" + steps;
        for (const QString& p : full)
            if (p.endsWith(suffix))
                return true;
        return false;
    }
};

// A column path lies below one row element of one of its table's paths, or below the table's
// element itself where that element repeats (one element a row).
inline bool pathBelowARow(const SchemaPaths& schema, const QStringList& tablePaths, const QString& path) {
    for (const QString& table : tablePaths) {
        if (schema.repeated.contains(table) && schema.tails.contains(table + path))
            return true;
        for (const QString& p : schema.tails) {
            if (!p.startsWith(table + "/") || !p.endsWith(path))
                continue;
            const QString row = p.mid(table.size() + 1, p.size() - table.size() - 1 - path.size());
            if (!row.isEmpty() && !row.contains('/') && !row.startsWith('@'))
                return true;
        }
    }
    return false;
}

// The schemas of the registry's extracts (every flattened schema but the plan's own).
inline SchemaPaths extractSchemaPaths() {
    QStringList extracts;
    for (const QString& f : QDir(pathsDir()).entryList({"*.tsv"}, QDir::Files))
        if (!f.startsWith("MP_") && !f.contains("STD_MP"))
            extracts << f.chopped(4);
    return extracts.isEmpty() ? SchemaPaths() : SchemaPaths::read(extracts);
}

// Item 18 of a field set: every name of the 2015 extracts, of one step or two, without blanks,
// ends a path of the extract schemas. Gives the number of fields that name any.
// Every second-generation import path of the fields is a path of the second-generation schemas;
// the number of fields that carry one.
inline int expectSecondPathsIn(const ОписанияЗакладок& f, const SchemaPaths& second) {
    int checked = 0;
    for (int d = 0; d < f.size(); ++d) {
        const QString path = f.ЗаклПутьИмпортаНовый.at(d);
        if (path.isEmpty())
            continue;
        SCOPED_TRACE(f.ЗаклИмя.at(d).toStdString());
        EXPECT_TRUE(second.tails.contains(path)) << path.toStdString();
        ++checked;
    }
    return checked;
}

inline int expectImportNamesInExtracts(const ОписанияЗакладок& f, const SchemaPaths& extracts) {
    int named = 0;
    for (int d = 0; d < f.size(); ++d) {
        const QString names = f.ЗаклИменаИмпорта.at(d);
        if (names.isEmpty())
            continue;
        SCOPED_TRACE(f.ЗаклИмя.at(d).toStdString());
        EXPECT_FALSE(names.contains(' '));
        for (const QString& name : names.split(',')) {
            EXPECT_FALSE(name.isEmpty());
            EXPECT_LE(name.count('/'), 1) << name.toStdString();
            EXPECT_TRUE(extracts.endsWith(name)) << name.toStdString();
        }
        ++named;
    }
    return named;
}
