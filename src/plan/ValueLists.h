#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

class НаборСправочников;

// The item lists of the plan's list controls: the combo of every list field of every
// instance (by element number) and the floating list editor `CmT` of every table column
// whose cells are edited through a list (by column record index, shared by all rows and
// instances). The user's list files fill them; the widgets show them.
class СпискиЗначений {
public:
    // Every list removed (the editor reset).
    void очистить();

    // The items of the combo of element n (created empty on first use).
    QStringList& поле(int n) { return m_поля[n]; }
    QStringList элементыПоля(int n) const { return m_поля.value(n); }

    // `CmT`(k): the list editor of column record k exists once the section build made it.
    bool естьГрафа(int k) const { return m_графы.contains(k); }
    void создатьГрафу(int k);
    // The items of list editor k; nullptr when it does not exist.
    QStringList* графа(int k);
    QStringList элементыГрафы(int k) const { return m_графы.value(k); }

private:
    QHash<int, QStringList> m_поля;
    QHash<int, QStringList> m_графы;
};

// The lists of the open plan.
СпискиЗначений& спискиЗначений();

// `ЗаполнитьСписокКлассификатора` over an item list: the items become "Найти..." and the
// list texts of the classifier's entries in table order (of those whose code begins with
// the prefix, when one is given): "text (code)" in the document classifiers
// ("dAllDocuments..."), "code - text" for an entry whose extra item is "1", else the text.
// "Найти..." goes again when 7 entries or fewer (not counting those marked "1") were
// listed. An empty classifier table leaves the list empty.
void ЗаполнитьСписокКлассификатора(QStringList& items, const QString& classifier, const QString& prefix = {});
// The same over a given classifier table.
void ЗаполнитьСписокКлассификатора(QStringList& items, const НаборСправочников& table, const QString& classifier,
                                   const QString& prefix = {});
// The items as a new list.
QStringList ЭлементыСпискаКлассификатора(const НаборСправочников& table, const QString& classifier,
                                          const QString& prefix = {});
