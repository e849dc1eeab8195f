/*
 * Compares what a sub-document holds for print with what it holds for its electronic form, and
 * writes a warning to the protocol for each disagreement; values are only read and nothing stops
 * the caller. The kind's code picks the check, the print text comes from record 1 (for neighbours
 * also record 2), and the electronic text is looked up by record id. Most kinds compare the two
 * for equality after the same cleaning, "GroupSnils" tests whether one text contains the other,
 * and "ObjectRealty" goes on to a search for separate numbers.
 */
#include <QRegularExpression>

#include "subdoc/SubdocCrossChecks.h"

#include "app/TextHelpers.h"
#include "subdoc/NumberFormatCheck.h"
#include "subdoc/SubdocDescription.h"
#include "subdoc/SubdocValues.h"

using О = ОписаниеПоддокумента;

namespace {

QString q(const QString& t) { return u'"' + t + u'"'; }

void предупреждение(const QString& text) { ЗаписатьВПротокол(text, false); }

// Both sides of an equality check pass through this cleaning, so a difference that it removes
// gives no warning.
QString очищенное(const QString& text) { return ОчиститьТекстЯчейки(QString(text), false); }

const QString E1 = QStringLiteral("Сведения о СНИЛС для печатного и электронного документов должны совпадать");
const QString E2 =
    QStringLiteral("Сведения о характеристике части для печатного и электронного документов должны совпадать");
const QString E3 = QStringLiteral("Сведения о наименовании для печатного и электронного документов должны совпадать");
const QString E4 = QStringLiteral("Обозначение характерной точки или части границы для печатного и электронного "
                                  "документов должны совпадать");

// Ends in the middle of a sentence, after "внесенных в ", so the caller must go on with the
// electronic field or table in the accusative.
QString начало(const QString& печать) {
    return QStringLiteral("Возможно, некорректно заполнено поле ") + q(печать) + QStringLiteral(" в разделе ") +
           q(КодРазделаУчастка) + QStringLiteral(". Значение реквизита печатного документа ") + q(печать) +
           QStringLiteral(" отличается от сведений, внесенных в ");
}

// A text contains another: an empty one is contained in any non-empty text, none in "".
bool содержит(const QString& text, const QString& part) { return !text.isEmpty() && text.contains(part); }

// A number written in groups ("112-233-445 95") as its digits alone: the blanks and hyphens
// between digits dropped.
QString безРазделителей(const QString& text) {
    // The digits around a separator are only looked at, not consumed: "112-233-445 95" becomes
    // "11223344595", while the blank in "СНИЛС 112" stays because no digit precedes it.
    static const QRegularExpression between(QStringLiteral("(?<=\\d)[\\s\\-]+(?=\\d)"));
    return QString(text).remove(between);
}

// The SNILS of the electronic document in the print text, however either groups its digits.
bool содержитСНИЛС(const QString& text, const QString& snils) {
    // An empty SNILS field therefore passes against any non-empty print text, and an empty print
    // text always fails.
    return содержит(безРазделителей(text), безРазделителей(snils));
}

// Holds references only, so it must not outlive the description and the values it was made from.
struct Поля {
    О& о;
    const ЗначенияПоддокумента& з;
    // A missing record reads as an empty text, which in the equality checks agrees only with an
    // empty print value.
    QString значение(const QString& id) const {
        const int d = о.НомерЗакладки(id);
        return d < 0 ? QString() : очищенное(з.значение(d));
    }
    // For a missing id the index is -1, and the description answers that with an empty caption.
    QString подпись(const QString& id) const { return о.ЗаклНадпись(о.НомерЗакладки(id)); }
};

}  // namespace

void ПерекрестныеПроверки(ОписаниеПоддокумента& о, const ЗначенияПоддокумента& з, bool естьЭлектронные,
                          bool владелецГлавноеОкно, const QString& списокСмежных, int версияXML) {
    if (!естьЭлектронные)
        return;
    const Поля поля{о, з};
    const QString код = о.КодВида.value(0);
    const QString печать = очищенное(з.значение(1)), idПечати = о.ЗаклИмя(1), подписьПечати = о.ЗаклНадпись(1);
    // The warning for a single electronic field: print caption, electronic caption, then the
    // closing sentence that says what must agree.
    auto M1 = [&](const QString& electronicId, const QString& ending) {
        предупреждение(начало(подписьПечати) + QStringLiteral("поле электронного документа ") +
                       q(поля.подпись(electronicId)) + QStringLiteral(". ") + ending);
    };
    // This check stands before the test of the owner because it also applies when a parent editor
    // owns the window. The check box, ticked when its value is neither empty nor "0", decides what
    // is compared: ticked, the SNILS must occur in the print text; otherwise both the address text
    // and the document text must, and one warning covers either of them missing.
    if (код == u"GroupSnils") {
        const int box = о.НомерЗакладки(QStringLiteral("GroupSnils/XMLTextNode"));
        const QString ticked = box < 0 ? QString() : з.значение(box);
        if (!ticked.isEmpty() && ticked != u"0") {
            if (!содержитСНИЛС(печать, поля.значение(QStringLiteral("GroupSnils/SNILS"))))
                M1(QStringLiteral("GroupSnils/SNILS"), E1);
        } else if (!содержит(печать, поля.значение(QStringLiteral("GroupSnils/Address/XMLText"))) ||
                   !содержит(печать, поля.значение(QStringLiteral("GroupSnils/Document/XMLText")))) {
            предупреждение(начало(подписьПечати) + QStringLiteral("поля электронного документа ") +
                           q(поля.подпись(QStringLiteral("GroupSnils/Address/XMLText"))) + QStringLiteral(" и ") +
                           q(поля.подпись(QStringLiteral("GroupSnils/Document/XMLText"))) +
                           QStringLiteral(". Сведения об адресе и документе заявителя для печатного и электронного "
                                          "документов должны совпадать"));
        }
    }
    if (!владелецГлавноеОкно)
        return;
    // Record 1 has to be one of these print fields; an "Encumbrance" with another field there is
    // not compared.
    static const QStringList частиОбременений{"NotXML_ОбразЧастиСведенияОбОгр", "NotXML_ОУХарЧасти",
                                              "NotXML_ИУХарактеристикаЧас", "NotXML_УУДХарактеристикаЧас"};
    if (код == u"Encumbrance" && частиОбременений.contains(idПечати) &&
        печать != поля.значение(QStringLiteral("Encumbrance/Name")))
        M1(QStringLiteral("Encumbrance/Name"), E2);
    if (код == u"Document" && idПечати == u"NotXML_СДНаимДокумента" &&
        печать != поля.значение(QStringLiteral("Document/Name")))
        M1(QStringLiteral("Document/Name"), E3);
    if (код == u"ObjectRealty")
        ПроверитьСоответствиеНомеров(о, з, версияXML);
    // The kind exists under two root names, and the electronic field is found under the same root
    // as the kind, so the id is built from the kind. The code equals at most one of them, which
    // leaves at most one warning.
    for (const char* kind : {"Input_Data/Documents/Document", "InputData/Documents/Document"}) {
        const QString name = QString::fromUtf8(kind) + QStringLiteral("/Name");
        if (код == QString::fromUtf8(kind) && idПечати == u"NotXML_ИДДНаимДокумента" && печать != поля.значение(name))
            M1(name, E3);
    }
    // The definition and the list of neighbours are checked independently, so one save can give
    // two warnings here.
    if (код == u"ParcelNeighbours") {
        if ((idПечати == u"NotXML_УУЕНомераТочек" || idПечати == u"NotXML_ОУСмежОбозХ") &&
            печать != поля.значение(QStringLiteral("ParcelNeighbours/Definition")))
            M1(QStringLiteral("ParcelNeighbours/Definition"), E4);
        // The caller's list is compared as a whole and as it stands, so the order and the
        // separators of the numbers count as well.
        const QString id2 = о.ЗаклИмя(2);
        if ((id2 == u"NotXML_УУЕНомерЗемУчСмежног" || id2 == u"NotXML_ОУСмежКадНом") &&
            очищенное(з.значение(2)) != списокСмежных)
            предупреждение(начало(о.ЗаклНадпись(2)) + QStringLiteral("таблицу электронного документа ") +
                           q(поля.подпись(QStringLiteral("ParcelNeighbours/ParcelNeighbour"))) +
                           QStringLiteral(". Сведения о смежных земельных участках для печатного и электронного "
                                          "документов должны совпадать"));
    }
}

// Looks for each electronic number as a separate item of the print text, so that a number that is
// only the beginning of a longer one is not taken for a match.
void ПроверитьСоответствиеНомеров(ОписаниеПоддокумента& о, const ЗначенияПоддокумента& з, int версияXML) {
    // The added blanks give the first and last numbers a delimiter on both sides. With "77:01:1,
    // 77:01:12" the search finds "77:01:1" between a blank and a comma and "77:01:12" between two
    // blanks, but not "77:01", which a colon follows.
    const QString P = u' ' + з.значение(1) + u' ';
    const QString печать = о.ЗаклНадпись(1);
    auto найден = [&P](const QString& N) {
        for (const QString& before : {QStringLiteral(" "), QStringLiteral(","), QStringLiteral(", ")})
            for (const QString& after : {QStringLiteral(" "), QStringLiteral(",")})
                if (P.contains(before + N + after))
                    return true;
        return false;
    };
    // Hides the function of the same name above: it speaks of a tab instead of a section and stops
    // before the preposition, which each caller adds with its own noun.
    auto начало = [&] {
        return QStringLiteral("Возможно, некорректно заполнено поле ") + q(печать) + QStringLiteral(" на вкладке ") +
               q(КодРазделаУчастка) + QStringLiteral(". Значение реквизита печатного документа ") + q(печать) +
               QStringLiteral(" отличается от сведений, внесенных ");
    };
    const QString конец = QStringLiteral(
        "Сведения о наименовании для печатного и электронного документов должны совпадать");
    // Checks one column of an electronic table; a missing record or grid means there is nothing to
    // compare.
    auto таблица = [&](const QString& id, int column) {
        const int d = о.НомерЗакладки(id);
        const TextGrid* grid = d < 0 ? nullptr : з.таблица(d);
        if (!grid)
            return;
        const int rows = grid->rows();
        // Row 0 is left out, and the index shown in the warning is the grid's own. Empty cells are
        // skipped, and a number missing from the print text is reported for each row that holds
        // it.
        for (int row = 1; row < rows; ++row) {
            const QString N = grid->text(row, column).trimmed();
            if (N.isEmpty() || найден(N))
                continue;
            предупреждение(начало() + QStringLiteral("в таблице электронного документа ") + q(о.ЗаклНадпись(d)) +
                           QStringLiteral(": в строке ") + QString::number(row) +
                           QStringLiteral(" введен номер, не найденный в поле для печатного документа. ") + конец);
        }
    };
    // In version 8 the check box chooses one source: ticked, the single cadastral number;
    // otherwise the table of old numbers. The other versions check both tables, whose numbers
    // stand in different columns.
    if (версияXML == 8) {
        const int box = о.НомерЗакладки(QStringLiteral("ObjectRealty/XMLTextNode"));
        const QString ticked = box < 0 ? QString() : з.значение(box);
        if (!ticked.isEmpty() && ticked != u"0") {
            const int d = о.НомерЗакладки(QStringLiteral("ObjectRealty/InnerCadastralNumbers/CadastralNumber"));
            const QString N = d < 0 ? QString() : з.значение(d);
            if (!N.isEmpty() && !найден(N))
                предупреждение(начало() + QStringLiteral("в поле ") + q(о.ЗаклНадпись(d)) +
                               QStringLiteral(": введен номер, не найденный в поле для печатного документа. ") + конец);
        } else {
            таблица(QStringLiteral("ObjectRealty/OldNumbers"), 2);
        }
        return;
    }
    таблица(QStringLiteral("ObjectRealty/InnerCadastralNumbers"), 1);
    таблица(QStringLiteral("ObjectRealty/OldNumbers"), 2);
}
