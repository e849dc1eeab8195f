/*
 * Filters one classifier's entries by search words and arranges the matches as a tree by their
 * codes. Rows pass through three lists: загрузить fills the loaded and the working one,
 * Сортировать rebuilds the working one from the loaded one, and Найти picks the found ones out of
 * the working one. Parents and tree nodes are indexes into the found list, so they hold only until
 * the next search. Free functions lead a chosen node back to its list item and keep recent
 * searches in a text file.
 */
#include <QFileInfo>
#include <QHash>

#include <algorithm>

#include "editor/ClassifierSearch.h"

#include "app/Globals.h"
#include "app/NumberText.h"
#include "app/TextHelpers.h"
#include "model/ClassifierTable.h"
#include "platform/TextFile.h"

const QStringList& ИсточникНабора::имена() const { return m_table.СпрИмя(); }
const QStringList& ИсточникНабора::коды() const { return m_table.СпрКод(); }
const QStringList& ИсточникНабора::тексты() const { return m_table.СпрТекст(); }

double ЧислоКода(const QString& code) { return ЧислоТекста(code); }

bool СтрокаПодходит(const СтрокаКлассификатора& entry, const QString& search) {
    if (search.isEmpty())
        return true;
    // Code and text are searched as one string, so the words may stand in either part and in any
    // order.
    const QString haystack = entry.узел().toLower();
    for (const QString& piece : search.split(u' ')) {
        const QString word = piece.trimmed().toLower();
        if (!word.isEmpty() && !haystack.contains(word))
            return false;
    }
    return true;
}

void ПоискВКлассификаторе::загрузить(const ИсточникСправочников& source, const QString& name, const QString& prefix) {
    m_loaded.clear();
    const QStringList& names = source.имена();
    const QStringList& codes = source.коды();
    const QStringList& texts = source.тексты();
    // The shortest list sets the count, so lists of uneven length are never read past their end.
    const qsizetype count = std::min({names.size(), codes.size(), texts.size()});
    for (qsizetype i = 0; i < count; ++i) {
        if (names[i] != name || (!prefix.isEmpty() && !codes[i].startsWith(prefix)))
            continue;
        m_loaded.append({codes[i], texts[i]});
    }
    // Source order again, whatever sort flag is set; found rows and tree stay those of the earlier
    // search until Найти or Сортировать runs.
    m_working = m_loaded;
}

namespace {

// Texts compared lower-cased over the length of the shorter one, by character code.
bool меньшеПоИмени(const QString& x, const QString& y) {
    const qsizetype n = std::min(x.size(), y.size());
    for (qsizetype i = 0; i < n; ++i)
        if (x[i] != y[i])
            return x[i].unicode() < y[i].unicode();
    // A text that begins another one counts as equal to it: "акт" and "акты" keep the order they
    // came in.
    return false;
}

// Stable insertion sort by name: an entry moves in front of another only when its text is
// smaller (a comparison that is no strict order, so no library sort).
void сортироватьПоИмени(QList<СтрокаКлассификатора>& rows) {
    QList<QString> keys;
    keys.reserve(rows.size());
    for (const СтрокаКлассификатора& row : rows)
        keys.append(row.текст.toLower());
    for (qsizetype i = 1; i < rows.size(); ++i) {
        СтрокаКлассификатора row = rows[i];
        QString key = keys[i];
        qsizetype j = i;
        while (j > 0 && меньшеПоИмени(key, keys[j - 1])) {
            // Keys move together with their rows, because keys[j] must remain the lower-cased text
            // of rows[j].
            rows[j] = rows[j - 1];
            keys[j] = keys[j - 1];
            --j;
        }
        rows[j] = row;
        keys[j] = key;
    }
}

}  // namespace

void ПоискВКлассификаторе::Сортировать(bool byCode) {
    m_working = m_loaded;
    // byCode tells which button was just toggled. With both flags set the other one is cleared, so
    // at most one of the sorts below runs.
    if (сортПоКоду && byCode)
        сортПоИмени = false;
    else if (сортПоИмени && !byCode)
        сортПоКоду = false;
    if (сортПоКоду) {
        // The numeric values computed once; a stable sort keeps the order of equal ones.
        QList<std::pair<double, qsizetype>> keys;
        keys.reserve(m_working.size());
        for (qsizetype i = 0; i < m_working.size(); ++i)
            keys.append({ЧислоКода(m_working[i].код), i});
        std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        QList<СтрокаКлассификатора> sorted;
        sorted.reserve(m_working.size());
        for (const auto& key : keys)
            sorted.append(m_working[key.second]);
        m_working = std::move(sorted);
    }
    if (сортПоИмени)
        сортироватьПоИмени(m_working);
    // The found rows, parents and tree still follow the old order, so they are rebuilt with the
    // same search text.
    Найти(m_lastSearch);
}

namespace {

// For every prefix h, the entries (ascending) whose code begins with h and whose remaining
// characters have the numeric value 0: the parents a code can find under h.
QHash<QString, QList<int>> индексРодителей(const QList<СтрокаКлассификатора>& entries) {
    QHash<QString, QList<int>> index;
    for (int j = 0; j < entries.size(); ++j) {
        const QString& code = entries[j].код;
        // k runs up to the full length, where the empty rest counts as 0: "1200" is listed under
        // "12", "120" and "1200", but not under "1", since "200" is not 0.
        for (qsizetype k = 0; k <= code.size(); ++k)
            if (ЧислоКода(code.mid(k)) == 0)
                index[code.left(k)].append(j);
    }
    return index;
}

// Shortens the code step by step until another entry stands for the rest. Among "1000", "1100" and
// "1110", the last is cut to "111", then "11", which finds "1100"; "1100" goes on to "1" and finds
// "1000"; "1000" ends empty and is its own parent, a root.
int родитель(const QList<СтрокаКлассификатора>& entries, const QHash<QString, QList<int>>& index, int i) {
    QString h = entries[i].код;
    for (int round = 0; round < 100; ++round) {
        if (h.isEmpty())
            break;
        while (h.endsWith(u'0'))
            h.chop(1);
        if (h.isEmpty())
            break;
        h.chop(1);
        const auto found = index.constFind(h);
        if (found == index.cend())
            continue;
        // The nearest one before i, else the first one after it.
        const QList<int>& candidates = found.value();
        // The candidates ascend, as the binary searches need. The two bounds leave out i itself,
        // so an entry found only under its own code goes on to a shorter prefix.
        const auto after = std::upper_bound(candidates.begin(), candidates.end(), i);
        auto before = std::lower_bound(candidates.begin(), candidates.end(), i);
        if (before != candidates.begin())
            return *(before - 1);
        if (after != candidates.end())
            return *after;
    }
    return i;
}

}  // namespace

int ПоискВКлассификаторе::РодительСтроки(const QList<СтрокаКлассификатора>& entries, int i) {
    // Builds the whole index for a single answer; Найти builds it once for all its rows.
    return родитель(entries, индексРодителей(entries), i);
}

void ПоискВКлассификаторе::Найти(const QString& search) {
    m_lastSearch = search;
    m_found.clear();
    for (const СтрокаКлассификатора& row : m_working)
        if (СтрокаПодходит(row, search))
            m_found.append(row);
    m_parents.clear();
    m_parents.reserve(m_found.size());
    // Only found rows can be parents: when the direct parent does not match the search, an entry
    // hangs under a higher matching one or becomes a root.
    const QHash<QString, QList<int>> index = индексРодителей(m_found);
    for (int i = 0; i < m_found.size(); ++i)
        m_parents.append(родитель(m_found, index, i));
    m_tree.clear();
    QList<bool> inTree(m_found.size(), false);
    for (int i = 0; i < m_found.size(); ++i) {
        if (m_parents[i] != i)
            continue;
        inTree[i] = true;
        Узел node{i, {}};
        добавитьДочерние(node, inTree);
        m_tree.append(std::move(node));
    }
}

bool ПоискВКлассификаторе::добавитьДочерние(Узел& node, QList<bool>& inTree) const {
    const int p = node.строка;
    QString s = m_found[p].код;
    // Without its closing zeros the parent's code is a prefix of its children's: "1200" gives
    // "12", with which "1210" begins.
    while (s.endsWith(u'0'))
        s.chop(1);
    bool added = false;
    for (int c = 0; c < m_found.size(); ++c) {
        if (inTree[c] || m_parents[c] != p || c == p || !m_found[c].код.startsWith(s))
            continue;
        // Marked before descending, so no entry is placed twice and the recursion ends.
        inTree[c] = true;
        Узел child{c, {}};
        добавитьДочерние(child, inTree);
        node.дети.append(std::move(child));
        added = true;
    }
    return added;
}

int ПунктНайденного(const QStringList& items, const QString& classifier, const QString& chosen) {
    const qsizetype blank = chosen.indexOf(u' ');
    // The first blank ends the code, as in the text узел() builds: "01 Акт сдачи" gives "01" and
    // "Акт сдачи", and for documents the wanted item "Акт сдачи (01)".
    const QString code = (blank < 0 ? chosen : chosen.left(blank)).trimmed();
    const QString text = blank < 0 ? QString() : chosen.mid(blank + 1).trimmed();
    const bool documents = classifier.contains(QStringLiteral("dAllDocuments"));
    const QString wanted = documents ? text + QStringLiteral(" (") + code + u')' : text;
    // An entry the list shows with its code ("code - text") is found in that form too.
    const QString withCode = code + QStringLiteral(" - ") + text;
    for (qsizetype i = items.size() - 1; i >= 0; --i)
        if (items[i] == wanted || (!documents && items[i] == withCode))
            return static_cast<int>(i);
    return -1;
}

namespace НедавниеПоиски {

QString путь() { return ПапкаПрограммы() + QStringLiteral("/clsflist.txt"); }

void создать(const QString& path) {
    // An existing file is left alone, since writing empty bytes would wipe the stored searches.
    if (!QFileInfo::exists(path))
        TextFile::writeBytes(path, {});
}

QStringList прочитать(const QString& path) {
    QStringList searches;
    const std::optional<QString> text = TextFile::readAll(path);
    if (!text)
        return searches;
    for (const QString& piece : text->split(QStringLiteral("\r\n"))) {
        const QString cleaned = ОчиститьТекстЯчейки(QString(piece), true);
        if (!cleaned.isEmpty())
            searches.append(cleaned);
    }
    return searches;
}

bool запомнить(const QString& path, const QString& search) {
    const QString q = ОчиститьТекстЯчейки(QString(search), false);
    if (q.isEmpty())
        return false;
    const std::optional<QString> text = TextFile::readAll(path);
    if (!text)
        return false;
    const QString crlf = QStringLiteral("\r\n");
    // The last comparison covers a file that holds just this search with no line break around it.
    if (text->contains(q + crlf) || text->contains(crlf + q) || *text == q)
        return false;
    return TextFile::appendLines(path, {q});
}

}  // namespace НедавниеПоиски
