/*
 * Rebuilds the in-cell value lists in three passes: an empty list for each list column, then the
 * classifier items, then the values read from the table-lists file. The order matters, because the
 * classifier pass assigns a whole list and would wipe out file values appended before it.
 */
#include "subdoc/CellLists.h"

#include "plan/ValueLists.h"
#include "subdoc/ClassifierCombo.h"
#include "subdoc/SubdocDescription.h"

namespace {

using О = ОписаниеПоддокумента;

// НомерГрафыСоСправочником: the first column record of that column id (upper case) that names
// a classifier; -1 when none.
int графаСоСправочником(const О& о, const QString& id) {
    for (int c = 0; c < о.columnCount(); ++c)
        if (о.графа(c, О::sItM).toUpper() == id.toUpper() && !о.графа(c, О::idCSTM).isEmpty())
            return c;
    return -1;
}

}  // namespace

void ЗаполнитьСпискиЯчеек(СпискиЗначений& списки, ОписаниеПоддокумента& о, const QHash<int, QStringList>& файл,
                          const QString& filtrDoc, std::optional<bool> мпФильтр) {
    списки.очистить();
    for (int c = 0; c < о.columnCount(); ++c)
        if (о.графа(c, О::ICmm).trimmed() == u"10")
            списки.создатьГрафу(c);
    for (int p = 0; p < о.columnCount(); ++p) {
        const QString классификатор = о.графа(p, О::idCSTM);
        if (классификатор.isEmpty() || классификатор.contains(QStringLiteral("NotXML_")) ||
            о.графа(p, О::ICmm).trimmed() == u"20")
            continue;
        QStringList* список = списки.графа(p);
        // Columns that share an id take the classifier of the first of them: if columns 2 and 5
        // have the same id and both name one, both lists are filled from column 2's.
        const int c = графаСоСправочником(о, о.графа(p, О::sItM));
        if (!список || c < 0)
            continue;
        *список = ЗаполнитьСправочник(*о.справочники(), о.графа(c, О::idCSTM), filtrDoc, мпФильтр);
    }
    for (auto it = файл.cbegin(); it != файл.cend(); ++it) {
        QStringList* список = списки.графа(it.key());
        if (!список)
            continue;
        // The comparison is exact and sees values just appended, so a repeat within the file is
        // dropped too, while a difference in letter case keeps both.
        for (const QString& value : it.value())
            if (!список->contains(value))
                список->append(value);
    }
}
