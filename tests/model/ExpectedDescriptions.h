/*
 * Turns line-based data files into maps keyed by set number. Comment and blank lines are dropped,
 * each remaining line is split into head and tail words, and the first head word decides what the
 * line does. A set line selects the current set and the lines after it fill or change that set, so
 * line order matters and a set line must come first.
 */
#pragma once

// The keys every description set must hold, read from tests/data/model/field_keys.txt and
// column_keys.txt: set 5 in full, the other sets as the differences their generations make.

#include <QFile>
#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>

#include <map>
#include <vector>

namespace expected {

// An unreadable file gives an empty list, which leaves the maps empty instead of raising an error.
// Trimming also removes the CR of CR LF line ends.
inline QStringList dataLines(const QString& name) {
    QFile file(QStringLiteral(TESSERA_TEST_DATA_DIR "/model/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        const QString t = line.trimmed();
        if (!t.isEmpty() && !t.startsWith(u'#'))
            lines << t;
    }
    return lines;
}

// "head words : tail words" -> head words, tail words.
inline std::pair<QStringList, QStringList> split(const QString& line) {
    // The separator is three characters with its spaces, hence colon + 3. The line "only S : A B"
    // gives the head only, S and the tail A, B; a line without a separator is all head.
    const qsizetype colon = line.indexOf(QStringLiteral(" : "));
    const QString head = colon < 0 ? line : line.left(colon);
    const QString tail = colon < 0 ? QString() : line.mid(colon + 3);
    return {head.split(u' ', Qt::SkipEmptyParts), tail.split(u' ', Qt::SkipEmptyParts)};
}

struct SectionKeys {
    QString section;
    int records = -1;  // known for set 5 only
    int keyless = -1;
    QStringList keys;
};

struct FieldSet {
    int records = 0;
    int keys = 0;
    std::vector<SectionKeys> sections;          // set 5
    QHash<QString, QStringList> only;           // section -> keys only in this set, in order
    QHash<QString, QStringList> missing;        // section -> keys of set 5 the set lacks
    QHash<QString, QString> otherKind;          // key -> the set's kind
};

inline std::map<int, FieldSet> fieldSets() {
    std::map<int, FieldSet> sets;
    // Stays valid while further sets are added, because inserting into std::map does not move
    // existing elements.
    FieldSet* current = nullptr;
    for (const QString& line : dataLines(QStringLiteral("field_keys.txt"))) {
        const auto [head, tail] = split(line);
        if (head.at(0) == QStringLiteral("set")) {
            current = &sets[head.at(1).toInt()];
            current->records = head.at(2).toInt();
            current->keys = head.at(3).toInt();
        } else if (head.at(0) == QStringLiteral("section")) {
            // The braces fill the members in declaration order: section, records, keyless, keys.
            // Reordering SectionKeys would mix up the counts.
            current->sections.push_back({head.at(1), head.at(2).toInt(), head.at(3).toInt(), tail});
        } else if (head.at(0) == QStringLiteral("only")) {
            current->only[head.at(1)] = tail;
        } else if (head.at(0) == QStringLiteral("not")) {
            current->missing[head.at(1)] = tail;
        } else if (head.at(0) == QStringLiteral("kind")) {
            // Each tail word is key=kind, cut at the first equals sign.
            for (const QString& pair : tail)
                current->otherKind[pair.section(u'=', 0, 0)] = pair.section(u'=', 1);
        }
    }
    return sets;
}

struct Table {
    QString section;
    QStringList columns;
};

// The number of tables comes from the set line, while tables_ is built from the directives after
// it, so the tests can check one against the other.
struct ColumnSet {
    int records = 0;
    int tables = 0;
    QMap<QString, Table> tables_;  // table key -> section and column keys in grid order
};

// The drawing tables' fixed column parts, after the key prefix.
inline QStringList drawingColumns(const QString& table, const QString& prefix) {
    const QStringList points = {"НомерЗемУч", "НомерТочки", "X", "Y", "ТипТочки", "ЦветТочки",
                                "ТипЛинии", "ЦветЛинии", "Курсив", "Подч", "Примечание"};
    const QStringList lines = {"ЛНачало", "ЛКонец", "ЛТипЛинии", "ЛЦветЛинии", "ЛРасст", "ЛПримечание"};
    QStringList keys;
    // A table name that does not end in Точки gets the line columns.
    for (const QString& part : table.endsWith(QStringLiteral("Точки")) ? points : lines)
        keys << prefix + part;
    return keys;
}

inline std::map<int, ColumnSet> columnSets() {
    std::map<int, ColumnSet> sets;
    ColumnSet* current = nullptr;
    for (const QString& line : dataLines(QStringLiteral("column_keys.txt"))) {
        const auto [head, tail] = split(line);
        const QString& word = head.at(0);
        if (word == QStringLiteral("set")) {
            const int n = head.at(1).toInt();
            // A sixth head word names the set to start from, as in "set N records tables from M".
            // Set M must be complete by then, since later lines for it do not reach the copy. The
            // counts are assigned afterwards because the copy brings those of M.
            if (head.size() > 5)
                sets[n] = sets[head.at(5).toInt()];  // "from" another set
            current = &sets[n];
            current->records = head.at(2).toInt();
            current->tables = head.at(3).toInt();
        } else if (word == QStringLiteral("table")) {
            // The section stands before the table name on these lines, unlike change, append,
            // drop-last and remove, which name only the table.
            current->tables_[head.at(2)] = {head.at(1), tail};
        } else if (word == QStringLiteral("drawing")) {
            current->tables_[head.at(2)] = {head.at(1), drawingColumns(head.at(2), head.at(3))};
        } else if (word == QStringLiteral("drop")) {
            for (const QString& table : tail)
                current->tables_.remove(table);
        } else if (word == QStringLiteral("add")) {
            current->tables_[head.at(2)] = {head.at(1), tail};
        } else if (word == QStringLiteral("change")) {
            // Replaces the columns and keeps the section copied from the base set. A table name
            // unknown to the set would create a new entry with an empty section.
            current->tables_[head.at(1)].columns = tail;
        } else if (word == QStringLiteral("append")) {
            current->tables_[head.at(1)].columns << tail;
        } else if (word == QStringLiteral("drop-last")) {
            // The table must already have a column, since removeLast() requires a list that is not
            // empty.
            current->tables_[head.at(1)].columns.removeLast();
        } else if (word == QStringLiteral("remove")) {
            for (const QString& key : tail)
                current->tables_[head.at(1)].columns.removeAll(key);
        }
    }
    return sets;
}

}  // namespace expected
