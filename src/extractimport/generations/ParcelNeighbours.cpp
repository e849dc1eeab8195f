/*
 * Regroups boundary rows, which list neighbours per side, into neighbour rows, which list sides
 * per neighbour. ИмпортСмежных picks the tables by section, ПарыСмежных merges one boundary table
 * into the neighbour table, and СмежныеXML then builds the fragments from the merged cells, so it
 * has to run last. Row 0 of either table is never read as data. Merging adds to what the neighbour
 * table already holds and removes nothing.
 */
#include "extractimport/generations/ParcelNeighbours.h"

#include "plan/ElementNumber.h"
#include "plan/GridHelpers.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "plan/PlanEnvironment.h"
#include "plan/TextGrid.h"
#include "xml/XmlNodes.h"

namespace {

// A table with fewer columns reads as empty here, and задать ignores such a write. The row is not
// checked, so callers must keep it in range.
QString ячейка(const TextGrid* grid, int r, int c) { return c < grid->cols() ? grid->text(r, c) : QString(); }

void задать(TextGrid* grid, int r, int c, const QString& текст) {
    if (c < grid->cols())
        grid->setText(r, c, текст);
}

// Comparing whole items matters: "1-2" is a substring of "11-2" but a different side.
bool естьОбозначение(const QString& список, const QString& обозначение) {
    for (const QString& часть : список.split(u','))
        if (часть == обозначение)
            return true;
    return false;
}

TextGrid* таблицаКлюча(СредаПлана& среда, const QString& ключ, int экземпляр) {
    const int d = среда.описания().НомерЗакладки(ключ);
    return d < 0 ? nullptr : среда.план().grid(НомерЭлемента(экземпляр, d));
}

}  // namespace

// Side 1-2 with numbers "A,B" and a blank last row: A is not found, so that row takes "1-2" and
// the whole cell "A,B"; B is then found in it and adds nothing.
void ПарыСмежных(const TextGrid* границы, TextGrid* смежные) {
    if (!границы || !смежные)
        return;
    for (int b = 1; b < границы->rows(); ++b) {
        const QString номера = ячейка(границы, b, 5);
        if (номера.isEmpty())
            continue;
        const QString от = ячейка(границы, b, 1);
        const QString до = ячейка(границы, b, 2);
        const QString обозначение = от + u'-' + до;
        for (const QString& N : номера.split(u',')) {
            bool найден = false;
            for (int r = 1; r < смежные->rows(); ++r) {
                bool совпал = false;
                for (const QString& часть : ячейка(смежные, r, 2).split(u','))
                    if (часть.trimmed() == N.trimmed()) {
                        совпал = true;
                        break;
                    }
                if (!совпал)
                    continue;
                // Set even if no side is added, so a known number does not get a second row. The
                // scan goes on, and every row listing the number receives the side.
                найден = true;
                const QString стороны = ячейка(смежные, r, 1);
                if (!от.isEmpty() && !до.isEmpty() && !естьОбозначение(стороны, обозначение))
                    задать(смежные, r, 1, стороны.isEmpty() ? обозначение : стороны + u',' + обозначение);
            }
            if (найден)
                continue;
            // A blank last row is reused; otherwise one is appended.
            if (!СтрокаПустая(смежные, смежные->rows() - 1))
                смежные->setRows(смежные->rows() + 1);
            const int r = смежные->rows() - 1;
            задать(смежные, r, 1, обозначение);
            задать(смежные, r, 2, номера);
        }
    }
}

void СмежныеXML(TextGrid* смежные) {
    if (!смежные)
        return;
    for (int r = 1; r < смежные->rows(); ++r) {
        const QString стороны = ячейка(смежные, r, 1);
        const QString номера = ячейка(смежные, r, 2);
        QString фрагмент;
        // Either cell alone is enough for a fragment. A row with both blank has column 4 cleared,
        // so no outdated fragment remains.
        if (!стороны.isEmpty() || !номера.isEmpty()) {
            фрагмент = QStringLiteral("<ParcelNeighbours>");
            if (!стороны.isEmpty())
                фрагмент += QStringLiteral("<Definition>") + escapeXml(стороны) + QStringLiteral("</Definition>");
            // One neighbour per number: the element takes a single cadastral number, and a side
            // along two parcels lists both in its cell.
            for (const QString& номер : номера.split(u','))
                if (!номер.trimmed().isEmpty())
                    фрагмент += QStringLiteral("<ParcelNeighbour><Cadastral_Number>") + escapeXml(номер.trimmed()) +
                                QStringLiteral("</Cadastral_Number></ParcelNeighbour>");
            фрагмент += QStringLiteral("</ParcelNeighbours>");
        }
        задать(смежные, r, 4, фрагмент);
    }
}

void ИмпортСмежных(СредаПлана& среда, const QString& раздел, int экземпляр) {
    struct Пара {
        const char16_t* раздел;
        const char16_t* границы;
        const char16_t* смежные;
        bool фрагменты;
    };
    // "ОбразуемыеУчастки" stands here twice, so the loop below must not stop at its first match:
    // part boundaries are merged into the rows the parcel boundaries produced.
    static const Пара пары[] = {{u"ОбразуемыеУчастки", u"ОУГраницыЗемУч", u"ОУСведСмеж", false},
                                {u"ОбразуемыеУчастки", u"ОУГраницыЧастиЗемУч", u"ОУСведСмеж", false},
                                {u"УточняемыеУчастки", u"УУГраницы", u"УУСмежные", true}};
    for (const Пара& п : пары) {
        if (раздел != QStringView(п.раздел))
            continue;
        TextGrid* смежные = таблицаКлюча(среда, QString::fromUtf16(п.смежные), экземпляр);
        ПарыСмежных(таблицаКлюча(среда, QString::fromUtf16(п.границы), экземпляр), смежные);
        if (п.фрагменты)
            СмежныеXML(смежные);
    }
}
