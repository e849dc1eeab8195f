#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class НаборСправочников;

// Where the classifier search window takes its entries from: three parallel lists
// (classifier name, code, text), one entry per index. The current classifier table
// serves the main window (ТекущиеСправочникиПоиска); a sub-document window gives its own.
class ИсточникСправочников {
public:
    virtual ~ИсточникСправочников() = default;
    virtual const QStringList& имена() const = 0;
    virtual const QStringList& коды() const = 0;
    virtual const QStringList& тексты() const = 0;
};

// A classifier table as the source.
class ИсточникНабора final : public ИсточникСправочников {
public:
    explicit ИсточникНабора(const НаборСправочников& table) : m_table(table) {}
    const QStringList& имена() const override;
    const QStringList& коды() const override;
    const QStringList& тексты() const override;

private:
    const НаборСправочников& m_table;
};

struct СтрокаКлассификатора {
    QString код;
    QString текст;
    // The node's text: code, a blank and the text.
    QString узел() const { return код + u' ' + текст; }
    bool operator==(const СтрокаКлассификатора&) const = default;
};

// The numeric value of a code: the number at its start as ЧислоТекста reads it (blanks
// ignored; digits, one decimal point, an exponent); 0 for an empty text or one that does not
// begin with a number.
double ЧислоКода(const QString& code);

// `СтрокаПодходит`: every word of the search (split at single blanks, trimmed, lower-cased,
// empty words skipped) occurs in the lower-cased code, blank and text. An empty search
// matches everything.
bool СтрокаПодходит(const СтрокаКлассификатора& entry, const QString& search);

// The logic of the classifier search window frmClsf: the entries of one classifier (with
// a code prefix), sorted by name or code, filtered by the search words and arranged as a
// tree by the code hierarchy.
class ПоискВКлассификаторе {
public:
    // A node of the result tree: the index of its entry in найденные(), its children.
    struct Узел {
        int строка = -1;
        QList<Узел> дети;
    };

    // Loads the entries whose classifier name equals `name` exactly and, with a prefix,
    // whose code begins with it (case-sensitive), in source order.
    void загрузить(const ИсточникСправочников& source, const QString& name, const QString& prefix);
    const QList<СтрокаКлассификатора>& загруженные() const { return m_loaded; }

    // The sort buttons keySortA and keySortKod; `Сортировать`(byCode) after the toolbar
    // toggled one of them: a pressed button releases the other, then the working order is
    // the source order sorted by the pressed one (none: the source order), and the last
    // search runs again.
    bool сортПоИмени = false;
    bool сортПоКоду = false;
    void Сортировать(bool byCode);

    // `Найти`: the working entries that match, their parents and the tree.
    void Найти(const QString& search);
    const QList<СтрокаКлассификатора>& рабочие() const { return m_working; }
    const QList<СтрокаКлассификатора>& найденные() const { return m_found; }
    // `РодительСтроки` of each found entry (its own index for a root).
    const QList<int>& родители() const { return m_parents; }
    const QList<Узел>& дерево() const { return m_tree; }
    const QString& последнийПоиск() const { return m_lastSearch; }

    // The code hierarchy over a list of entries: the index of the entry's parent, or i.
    static int РодительСтроки(const QList<СтрокаКлассификатора>& entries, int i);

private:
    bool добавитьДочерние(Узел& node, QList<bool>& inTree) const;

    QList<СтрокаКлассификатора> m_loaded;
    QList<СтрокаКлассификатора> m_working;
    QList<СтрокаКлассификатора> m_found;
    QList<int> m_parents;
    QList<Узел> m_tree;
    QString m_lastSearch;
};

// The list item of a chosen node (`НайтиВСправочнике`): the node's text is split at its
// first blank into code and text (both trimmed); the item equal to the text (in the
// document classifiers, names holding "dAllDocuments": text, " (", code and ")"; in the others
// also the form "code - text" in which the list shows an entry marked so) is the one; of
// several equal items the last. -1 when none matches.
int ПунктНайденного(const QStringList& items, const QString& classifier, const QString& chosen);

// The file of recent searches, "clsflist.txt" in the program folder: one search text a
// line in Windows-1251 with CR LF, only ever appended.
namespace НедавниеПоиски {
// The path under the program folder.
QString путь();
// Creates the file empty when it is missing.
void создать(const QString& path);
// The stored searches, cleaned, empty ones left out, oldest first; none when unreadable.
QStringList прочитать(const QString& path);
// Appends a search (cleaned) unless it is empty or stored already (a line of its own, or the
// end of a line). False when nothing was written: stored already, empty, unreadable, or
// a text the code page cannot hold.
bool запомнить(const QString& path, const QString& search);
}  // namespace НедавниеПоиски
