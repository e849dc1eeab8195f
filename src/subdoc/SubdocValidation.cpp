/*
 * Checks one entry of the sub-document editor, a field or a whole table, and writes what it finds
 * to the protocol as errors or warnings; nothing is returned. ПроверитьДокумент builds a
 * short-lived Проверка, which resolves the record and its tab label, then runs either the table
 * path (grid, row, cell) or the field path (clean the value, test emptiness, then test format,
 * list, date and structure). Descriptions are shared and writable: a valid value in one field may
 * mark another as mandatory, and that mark is read only when the other field is checked. Entries
 * that raise marks therefore have to be checked before the entries they raise.
 */
#include <cmath>

#include "subdoc/SubdocValidation.h"

#include "app/DateText.h"
#include "app/NumberText.h"
#include "app/TextHelpers.h"
#include "plan/FileNameHelpers.h"
#include "plan/GridHelpers.h"
#include "subdoc/ClassifierCombo.h"
#include "subdoc/NumberFormatCheck.h"
#include "subdoc/SubdocDescription.h"
#include "subdoc/SubdocTexts.h"
#include "subdoc/SubdocValues.h"
#include "subdoc/SubdocXml.h"
#include "xml/XmlDocument.h"
#include "xml/XmlNodes.h"

using О = ОписаниеПоддокумента;

namespace {

QString q(const QString& t) { return u'"' + t + u'"'; }

// The second argument is the only thing that separates an error from a warning in the protocol, so
// every message in the checks below goes through this pair of helpers.
void ошибка(const QString& text) { ЗаписатьВПротокол(text, true); }

void предупреждение(const QString& text) { ЗаписатьВПротокол(text, false); }

QString очищенное(const QString& text, bool дефис) { return ОчиститьТекстЯчейки(QString(text), дефис); }

// Holds the state of one check: the description, the entered values, the entry number and the
// context are references or constants set once, so an object serves a single entry and must not
// outlive the arguments it was built from.
class Проверка {
public:
    // The entry number packs two things: the remainder by 1000 is the description record, the
    // quotient is the zero-based instance of a repeated section. So 2005 means record 5 in the
    // third instance.
    Проверка(О& о, const ЗначенияПоддокумента& з, int n, const КонтекстПроверки& к)
        : о(о), з(з), n(n), d(n % 1000), к(к) {
        // A negative section number means that no section was found for the record; the label of
        // the first one is used then, so messages still name a tab.
        const int s = о.НомерРазделаМ(о.ЗаклРаздел(d));
        вкладка = о.ЯрлыкВида.value(s < 0 ? 0 : s);
        const int экземпляр = n / 1000 + 1;
        // Only repeated instances get a number: the first keeps the plain label, while entry 2005
        // gives the label followed by (3).
        if (экземпляр >= 2)
            вкладка += u'(' + QString::number(экземпляр) + u')';
        // This name is not a member of the class, so building a Проверка changes state outside it.
        // It is set here, before a check can write its first message.
        КодРазделаУчастка = вкладка;
        id = о.ЗаклИмя(d);
        подпись = о.ЗаклНадпись(d);
    }

    // The record kind decides the path; every kind other than a table goes through the field
    // checks.
    void выполнить() {
        if (о.ЗаклВид(d) == u"Таблица")
            таблица();
        else
            поле();
    }

private:
    // Reads another field by its id, whereas the overload without arguments runs the checks. An id
    // that this description does not have reads as an empty string, so conditions on partner
    // fields simply see "not filled" there.
    QString поле(const QString& id) const {
        const int p = о.НомерЗакладки(id);
        return p < 0 ? QString() : з.значение(p);
    }
    QString подписьПоля(const QString& id) const { return о.ЗаклНадпись(о.НомерЗакладки(id)); }
    // Both an empty text and "0" count as not ticked, and so does a field absent from the
    // description.
    bool отмечено(const QString& id) const {
        const QString v = поле(id);
        return !v.isEmpty() && v != u"0";
    }
    // Cleans the text before testing it, unlike a direct look at поле(id), so a field whose text
    // is cleaned away counts as empty.
    bool пусто(const QString& id) const { return очищенное(поле(id), true).isEmpty(); }
    // Makes another field mandatory by writing "1" into the same description element that поле()
    // and таблица() read as the mandatory mark. The change stays in the shared description after
    // this object is gone, and nothing in these checks takes it back.
    void поднять(const QString& id) { о.установитьЭлемент(о.НомерЗакладки(id), О::sXMLOM, QStringLiteral("1")); }
    // A code the classifier lacks that the stored text held passes as it stands.
    QString код(const QString& value, const QString& classifier) const {
        // Callers treat an empty result as text that is not in the list.
        return КодПоТексту(*о.справочники(), value, classifier, з.кодыВнеСписка);
    }

    // Ends without a full stop because many callers append a further sentence that begins with
    // one; the same holds for некорректно().
    QString обязательное() const {
        return QStringLiteral("Не заполнено обязательное поле ") + q(подпись) + QStringLiteral(" на вкладке ") +
               q(вкладка);
    }
    QString некорректно() const {
        return QStringLiteral("Некорректно заполнено поле ") + q(подпись) + QStringLiteral(" на вкладке ") + q(вкладка);
    }

    void таблица();
    void ячейка(const TextGrid& grid, int row, int c, int r, const QString& таблица, int first);
    void поле();
    void обязательноеПустое();
    void условные();
    bool количества(const QString& value);
    void поднятьПоСписку(const QString& code);
    bool последние(const QString& value);
    void структура(const QString& value);

    О& о;
    const ЗначенияПоддокумента& з;
    // The full number, with the instance, is needed to read this entry's own value, grid and
    // availability; the description is addressed by d instead, since all instances share one
    // record.
    const int n;
    const int d;
    const КонтекстПроверки& к;
    QString вкладка, id, подпись;
};

// A table that has no grid or is not available is passed over without a message, even when it is
// mandatory.
void Проверка::таблица() {
    const TextGrid* grid = з.таблица(n);
    if (!grid || !з.доступно(n))
        return;
    const QString имяТаблицы = подпись;
    // An empty table can only break the mandatory rule, so this branch reports that at most and
    // leaves before any cell is looked at.
    if (ТаблицаПустаяДоСтолбца(grid, 90)) {
        bool требуется = о.элемент(d, О::sXMLOM) == u"1";
        // In this one case the mandatory mark is replaced, not supplemented: the table is required
        // exactly when the ObjectRealty box is not ticked, whatever the description says.
        if (к.версияXML == 8 && id == u"ObjectRealty/OldNumbers" &&
            о.НомерЗакладки(QStringLiteral("ObjectRealty/ObjectRealtyAdditional")) >= 0)
            требуется = !отмечено(QStringLiteral("ObjectRealty/XMLTextNode"));
        if (требуется)
            ошибка(QStringLiteral("Не заполнена обязательная таблица ") + q(имяТаблицы) + QStringLiteral(" на вкладке ") +
                   q(вкладка));
        return;
    }
    // Column records of a table lie in sequence and grid column 1 belongs to the first of them,
    // hence first + c - 1: with first = 40, grid column 3 uses record 42. Row 0 and column 0 are
    // not checked.
    const int first = о.НомерНачальныйТаблицы(id).value_or(0);
    for (int row = 1; row < grid->rows(); ++row) {
        // Empty rows are skipped as a whole, so a mandatory column is demanded only in rows where
        // something has been entered.
        if (СтрокаПустаяВСтолбцах(grid, row, false, false, 90))
            continue;
        for (int c = 1; c < grid->cols(); ++c)
            ячейка(*grid, row, c, first + c - 1, имяТаблицы, first);
    }
}

// Checks one cell against its column record r. The tests are independent of each other, so one
// cell may give several messages. The row is passed on for the message text, and the first column
// record is needed to find the kind of organisation.
void Проверка::ячейка(const TextGrid& grid, int row, int c, int r, const QString& имяТаблицы, int first) {
    QString value = grid.text(row, c);
    // Text of a column with a classifier stays as entered, because it is looked up in the list
    // below; only free text is cleaned.
    const QString ссылка = о.ГрафСправочник(r);
    if (ссылка.isEmpty())
        value = очищенное(value, false);
    // A lone dash stands for "no value": it fails the mandatory test below and skips the format
    // tests.
    if (value == u"-")
        value.clear();
    const QString графа = о.ГрафНадпись(r), столбец = о.ГрафИмя(r), длина = о.ГрафМаксДлина(r);
    const QString P = QStringLiteral("Некорректно заполнена таблица ") + q(имяТаблицы) + QStringLiteral(" на вкладке ") +
                      q(вкладка) + QStringLiteral(". В строке ") + QString::number(row);
    if (о.графа(r, О::sXMLOTM) == u"1" && value.isEmpty())
        ошибка(P + QStringLiteral(" не заполнено обязательное поле ") + q(графа));
    if (!длина.isEmpty() && value.size() > ЧислоОписания(длина))
        ошибка(P + QStringLiteral(" в поле ") + q(графа) + QStringLiteral(" количество символов должно быть не более ") +
               длина);
    const QString редактор = о.ГрафРедактор(r);
    // Editor code 10 is an in-cell list. A column with the dVibrat classifier is exempt, so its
    // text may differ from the list.
    if (редактор == u"10" && !ссылка.isEmpty() && ссылка != u"dVibrat" && !value.isEmpty() && код(value, ссылка).isEmpty())
        ошибка(P + QStringLiteral(" в поле ") + q(графа) +
               QStringLiteral(" введенное значение не соответствует ни одному из списка. Выберите значение из списка"));
    if (редактор == u"30" && !value.isEmpty() && ДатаISO(value).isEmpty())
        ошибка(P + QStringLiteral(" в поле ") + q(графа) +
               QStringLiteral(" введенное значение не соответствует формату даты \"ДД.ММ.ГГГГ\""));
    const QString видНомера = о.графа(r, О::sFCadNTM);
    if (!видНомера.isEmpty() && !value.isEmpty()) {
        // The check works on a copy, and its two word forms are not used here, so the value tested
        // further down stays as it was cleaned above.
        QString copy = value, genitive, nominative;
        ПроверитьФорматНомера(copy, short(ЧислоОписания(видНомера)), графа, row, имяТаблицы, true, true, genitive,
                              nominative);
    }
    // Organisations in tables.
    const QString видОрганизации = код(grid.text(row, 1), о.ГрафСправочник(first));
    // The country is tied to the kind in both directions: a foreign organisation must have one,
    // any other must leave it empty.
    if (столбец == u"Clients/Organization/Country") {
        if (видОрганизации == u"4" && value.isEmpty())
            ошибка(P + QStringLiteral(" не заполнено обязательное поле ") + q(графа) +
                   QStringLiteral(", страна указывается обязательно для иностранных организаций"));
        else if (видОрганизации != u"4" && !value.isEmpty())
            ошибка(P + QStringLiteral(" заполнено поле ") + q(графа) +
                   QStringLiteral(", при этом организация не является иностранной"));
    }
    // For version 8 an empty INN or OGRN is an error unless the organisation is foreign. A filled
    // one is tested in every version and for every kind, foreign ones included.
    const bool инн = столбец == u"Clients/Organization/INN", огрн = столбец == u"Clients/Organization/OGRN";
    if ((инн || огрн) && к.версияXML == 8 && видОрганизации != u"4" && value.isEmpty())
        ошибка(P + QStringLiteral(" не заполнено поле ") + q(графа) +
               QStringLiteral(", поле заполняется обязательно для неиностранных организаций"));
    if ((инн || огрн) && !value.isEmpty()) {
        // The number passes only if reducing it to digits changes nothing and its length equals
        // the column's maximum length, which serves as an exact length here. The first digit of an
        // OGRN is looked at only after that, so a malformed number gives one message, not two.
        const QString digits = ОставитьЦифры(value, 2);
        if (digits.size() != int(ЧислоОписания(длина)) || digits != value)
            ошибка(P + QStringLiteral(" некорректно заполнено обязательное поле ") + q(графа) +
                   QStringLiteral(". Введите ") + длина + QStringLiteral(" цифр без разделителей"));
        else if (огрн && !QStringLiteral("125").contains(value.at(0)))
            ошибка(P + QStringLiteral(" некорректно заполнено обязательное поле ") + q(графа) +
                   QStringLiteral(". Номер должен начинаться с цифры 1, 2 или 5"));
    }
}

// Runs the field checks in a fixed order on one normalised value. Format tests skip an empty
// value, while the quantity checks and the last checks also receive it, because some of their
// rules are about emptiness.
void Проверка::поле() {
    const QString вид = о.ЗаклВид(d), ссылка = о.ЗаклСправочник(d);
    QString value = з.значение(n);
    // List texts must reach the classifier unchanged, and a password is compared as typed, so
    // neither is cleaned.
    if (ссылка.isEmpty() && вид != u"Пароль")
        value = очищенное(value, false);
    if (value == u"-")
        value.clear();
    // The mark is read at this moment, so it includes what fields checked earlier have raised. A
    // mandatory empty field goes to обязательноеПустое and an unmarked empty one to условные, so a
    // field is never reported by both.
    const bool требуется = о.элемент(d, О::sXMLOM) == u"1";
    if (требуется && value.isEmpty())
        обязательноеПустое();
    else if (value.isEmpty())
        условные();

    // 4.1: the attachment of the plan's input document.
    if (!value.isEmpty() && к.версияXML == 8 && id == u"InputData/Documents/Document/AppliedFile/@Name" &&
        !ДопустимоеРасширение(value, true, к.версияXML))
        ошибка(некорректно() + QStringLiteral(". Формат файла не соответствует утвержденным форматам pdf, xml или zip"));
    // 4.2: a pdf file.
    if (!value.isEmpty() && о.ЗаклРежим(d) == u"pdf" && id != u"AppliedDocument/Doc4:AppliedFile/@Name" &&
        id != u"AttorneyDocument/Doc4:AppliedFile/@Name" && !ДопустимоеРасширение(value, false, к.версияXML))
        ошибка(некорректно() + QStringLiteral(". Формат файла не соответствует утвержденному формату pdf"));
    // 4.3: an integer.
    if (!value.isEmpty() && о.элемент(d, О::sOkrM) == u"-2") {
        // The rounded number is printed and compared with the entered text, so only the plain
        // spelling of an integer passes. "12" gives "12" and is accepted; "12,5" becomes 12.5,
        // rounds to 13 and fails; "12,0" gives "12" and fails too. Text that is no number becomes
        // 0, and "0" does not equal it.
        const std::optional<double> number = ЧислоЦеликом(QString(value).replace(u',', u'.'));
        const double rounded = number ? std::round(*number) : 0.0;
        if (QString::number(qint64(rounded)) != value)
            ошибка(QStringLiteral("Некорректно заполнено обязательное поле ") + q(подпись) +
                   QStringLiteral(" на вкладке ") + q(вкладка) + QStringLiteral(". Введите целое число"));
    }
    // 4.4: the length.
    const QString длина = о.ЗаклМаксДлина(d);
    // A trailing equals sign in the description turns the upper limit into an exact length: "11="
    // demands 11 characters, "11" allows up to 11. The exact form prints the parsed number so that
    // the sign does not show in the message.
    if (!длина.isEmpty() && !value.isEmpty()) {
        const int limit = int(ЧислоОписания(длина));
        if (длина.endsWith(u'=')) {
            if (value.size() != limit)
                ошибка(некорректно() + QStringLiteral(". Количество символов в строке должно быть равно ") +
                       QString::number(limit));
        } else if (value.size() > limit) {
            ошибка(некорректно() + QStringLiteral(". Количество символов в строке должно быть не более ") + длина);
        }
    }
    // 4.5: attachment kinds and quantities.
    количества(value);
    // 4.6: a list value.
    if (вид == u"Комбо" && !ссылка.isEmpty() && !value.isEmpty()) {
        // An unknown text stops here with an error. Only a text that yields a code goes on to the
        // document filter, which merely warns when the code lacks the expected prefix, and to the
        // marks raised for other fields.
        const QString code = код(value, ссылка);
        if (code.isEmpty()) {
            ошибка(некорректно() + QStringLiteral(". Введенное значение не соответствует ни одному из списка. "
                                                  "Выберите значение из списка"));
        } else {
            if (!к.filtrDoc.isEmpty() && ссылка.contains(QStringLiteral("dAllDocuments")) &&
                !code.startsWith(к.filtrDoc))
                предупреждение(QStringLiteral("Возможно, некорректно заполнено поле ") + q(подпись) +
                               QStringLiteral(" на вкладке ") + q(вкладка) +
                               QStringLiteral(". Введенное значение не соответствует рекомендациям, указанным в "
                                              "Описании к XML-схеме. Чтобы включить фильтрацию списка согласно "
                                              "рекомендациям, в разделе \"Содержание\" установите галочку "
                                              "\"Фильтровать классификатор \"Документы\" согласно Описанию к "
                                              "XML-схеме\""));
            поднятьПоСписку(code);
        }
    }
    // 4.7: a date.
    if (вид == u"ТекстДата" && !value.isEmpty() && ДатаISO(value).isEmpty())
        ошибка(некорректно() + QStringLiteral(". Введенное значение не соответствует формату даты \"ДД.ММ.ГГГГ\""));
    // 4.8: the number format.
    const QString видНомера = о.элемент(d, О::sFCadNM);
    if (!видНомера.isEmpty() && !value.isEmpty()) {
        // The number check again gets a copy, since the value is still needed by the structure and
        // last checks. Row -1 and an empty table name are passed because a field has neither.
        QString copy = value, genitive, nominative;
        ПроверитьФорматНомера(copy, short(ЧислоОписания(видНомера)), подпись, -1, {}, true, true, genitive, nominative);
    }
    // 4.9: the structure of a compound field.
    if (вид == u"Исправить" && !value.isEmpty() && !ссылка.isEmpty())
        структура(value);
    // 4.10.
    последние(value);
}

// Decides whether an empty field marked as mandatory is really an error. For the two declarant
// kinds every id containing "Agent" is excused when the context says there are no details of a
// representative. For other kinds the attachment of the zone document is excused when the list
// field above it holds code "2". Everything else is reported.
void Проверка::обязательноеПустое() {
    const QString кодВида = о.КодВида.value(0);
    if (кодВида == u"Declarant" || кодВида == u"DeclarantD") {
        if (id.contains(QStringLiteral("Agent"))) {
            if (!к.нетСведенийПредставителя)
                ошибка(обязательное() + QStringLiteral(". Если вносятся сведения о представителе организации, данное "
                                                       "поле обязательно заполняется"));
            return;
        }
    } else if (id == u"Document/ZoneToGKN/DocI3:AppliedFile/@Kind" || id == u"Document/ZoneToGKN/DocI3:AppliedFile/@Name") {
        if (код(поле(QStringLiteral("Document/MapPlan/XMLTextNode&Document/ZoneToGKN/XMLTextNode")),
                QStringLiteral("dXML")) == u"2")
            return;
    }
    ошибка(обязательное());
}

// Called only for a field that is empty and not marked as mandatory, so each rule names the field,
// often a version, and the state of another field that makes the value necessary after all.
void Проверка::условные() {
    const int в = к.версияXML;
    if (id == u"ObjectRealty/InnerCadastralNumbers/CadastralNumber" && в == 8 &&
        отмечено(QStringLiteral("ObjectRealty/XMLTextNode")))
        ошибка(обязательное());
    // The address kind is demanded only when the box is not ticked and an address has actually
    // been entered.
    if (id == u"ObjectRealty/Address/@AddressOrLocation" && в == 8 && !отмечено(QStringLiteral("ObjectRealty/XMLTextNode")) &&
        !пусто(QStringLiteral("ObjectRealty/Address")))
        ошибка(QStringLiteral("Не заполнено поле ") + q(подпись) + QStringLiteral(" на вкладке ") + q(вкладка) +
               QStringLiteral(". В данном поле обязательно указываются сведения при заполнении поля \"Адрес (описание "
                              "местоположения) многоквартирного дома, в случае если в ЕГРН отсутствуют сведения о "
                              "расположенном на исходном земельном участке многоквартирном доме\""));
    if ((id == u"InputData/Documents/Document/AdditionalMap/Scale" ||
         id == u"InputData/Documents/Document/AdditionalMap/DateMap") &&
        в >= 5 && отмечено(QStringLiteral("InputData/Documents/Document/AdditionalMap/XMLTextNode")))
        ошибка(обязательное() + QStringLiteral(". Данное поле является обязательным для заполнения в случае, если "
                                               "вносятся сведения о картографическом материале. При необходимости "
                                               "снимите галочку \"Дополнительная информация к картографическому "
                                               "материалу\""));
    // Kind and name of the PDF attachment demand each other: with both empty there is no message,
    // with one filled the empty one is reported when its own turn comes.
    if (id == u"InputData/Documents/Document/AppliedFilePDF/@Kind" && в >= 5 &&
        !пусто(QStringLiteral("InputData/Documents/Document/AppliedFilePDF/@Name")))
        ошибка(обязательное());
    if (id == u"InputData/Documents/Document/AppliedFilePDF/@Name" && в >= 5 &&
        !пусто(QStringLiteral("InputData/Documents/Document/AppliedFilePDF/@Kind")))
        ошибка(обязательное());
    // One tick box switches between two sets of mandatory fields: ticked, the SNILS itself is
    // required; not ticked, the address and the document are. The message tells the user to change
    // the box the other way if the demand does not fit.
    const bool снилс = отмечено(QStringLiteral("GroupSnils/XMLTextNode"));
    auto сообщениеСНИЛС = [this](bool ticked) {
        return обязательное() + QStringLiteral(". Данное поле является обязательным для заполнения в случае ") +
               (ticked ? QStringLiteral("наличия") : QStringLiteral("отсутствия")) +
               QStringLiteral(" СНИЛС. При необходимости ") +
               (ticked ? QStringLiteral("снимите") : QStringLiteral("установите")) +
               QStringLiteral(" галочку \"СНИЛС в наличии\"");
    };
    if (id == u"GroupSnils/SNILS" && в >= 5 && снилс)
        ошибка(сообщениеСНИЛС(true));
    if ((id == u"GroupSnils/Address" || id == u"GroupSnils/Document") && в >= 5 && !снилс)
        ошибка(сообщениеСНИЛС(false));
    const QString коробка = подписьПоля(QStringLiteral("NewParcel/XMLTextNode"));
    // The box chooses between a land parcel and a territorial zone: ticked, the use by document is
    // required; not ticked, the account number and the name of the zone are.
    const bool участок = отмечено(QStringLiteral("NewParcel/XMLTextNode"));
    if (id == u"NewParcel/Utilization/@ByDoc" && участок)
        ошибка(обязательное() + QStringLiteral(". Данное поле является обязательным при заполнении сведений о "
                                               "земельном участке. При необходимости снимите галочку ") +
               q(коробка));
    if ((id == u"NewParcel/TerritorialZone/AccountNumber" || id == u"NewParcel/TerritorialZone/NameZone") && !участок)
        ошибка(обязательное() + QStringLiteral(". Данное поле является обязательным при заполнении сведений о "
                                               "территориальной зоне. При необходимости установите галочку ") +
               q(коробка));
}

// F4: attachment kinds and quantities.
bool Проверка::количества(const QString& value) {
    // A file name without its kind is caught here, and the partner's id is made by swapping the
    // last part. The reverse case, a kind without a name, is handled by the mark raised in
    // поднятьПоСписку.
    if ((id == u"AppliedDocument/Doc4:AppliedFile/@Name" || id == u"AttorneyDocument/Doc4:AppliedFile/@Name") &&
        !value.isEmpty()) {
        const QString partner = QString(id).replace(QStringLiteral("@Name"), QStringLiteral("@Kind"));
        if (поле(partner).isEmpty())
            ошибка(QStringLiteral("Не заполнено обязательное поле ") + q(подписьПоля(partner)) +
                   QStringLiteral(" на вкладке ") + q(вкладка));
        return true;
    }
    // Four fields form two pairs, documents and sheets, for originals and for copies. A filled
    // count raises the mark of its sheet field, and a filled sheet field demands its count. So
    // originals "2" with no sheets is reported when the sheet field is checked later as a
    // mandatory one.
    for (const char* prefix : {"AppliedDocument/Quantity/Qua1:", "AttorneyDocument/GKN1:Quantity/Qua1:"}) {
        const QString Q = QString::fromUtf8(prefix);
        const QString OQ = Q + QStringLiteral("Original/@Quantity"), OQS = Q + QStringLiteral("Original/@QuantitySheet"),
                      CQ = Q + QStringLiteral("Copy/@Quantity"), CQS = Q + QStringLiteral("Copy/@QuantitySheet");
        if (!id.startsWith(Q) || !з.доступно(n))
            continue;
        auto нет = [this](const QString& partner) {
            ошибка(QStringLiteral("Не заполнено обязательное поле ") + q(подписьПоля(partner)) +
                   QStringLiteral(" на вкладке ") + q(вкладка));
        };
        // The copy sheets field also judges the whole group: if all four fields are empty, one
        // common message names them. When the copy count is filled and the sheets are not, this
        // branch stays silent, because the mark raised by the count already leads to a message.
        if (id == CQS) {
            if (!value.isEmpty() && поле(CQ).isEmpty())
                нет(CQ);
            else if (value.isEmpty() && поле(OQ).isEmpty() && поле(OQS).isEmpty() && поле(CQ).isEmpty())
                ошибка(QStringLiteral("Не заполнены обязательные поля ") + q(подписьПоля(OQ)) + QStringLiteral(", ") +
                       q(подписьПоля(OQS)) + QStringLiteral(" и/или ") + q(подписьПоля(CQ)) + QStringLiteral(", ") +
                       q(подписьПоля(CQS)) + QStringLiteral(" на вкладке ") + q(вкладка) +
                       QStringLiteral(". Если документ предоставляется не в электронном виде, то необходимо заполнить "
                                      "хотя бы одну из указанных пар полей"));
        } else if (id == CQ && !value.isEmpty()) {
            поднять(CQS);
        } else if (id == OQ && !value.isEmpty()) {
            поднять(OQS);
        } else if (id == OQS && !value.isEmpty() && поле(OQ).isEmpty()) {
            нет(OQ);
        }
        return true;
    }
    return false;
}

// F5: requirements raised by a valid list value.
void Проверка::поднятьПоСписку(const QString& code) {
    // Choosing a kind of attachment makes the file name mandatory, whether or not the list field
    // is available; the same goes for the statement type below.
    if (id == u"AppliedDocument/Doc4:AppliedFile/@Kind")
        поднять(QStringLiteral("AppliedDocument/Doc4:AppliedFile/@Name"));
    if (id == u"AttorneyDocument/Doc4:AppliedFile/@Kind")
        поднять(QStringLiteral("AttorneyDocument/Doc4:AppliedFile/@Name"));
    const QString s = QStringLiteral("StatementGKN/Statement/StatementGKU/");
    if (id == u"StatementGKN/Type") {
        // The conditions overlap on purpose of the rules: code "2" raises both the parcel and the
        // delivery method, "1" only the delivery method, "3" only the folder number.
        if (code == u"3")
            поднять(QStringLiteral("StatementGKN/Statement/AdditionalDocument/NumberRegFolder"));
        if (code == u"2" || code == u"4")
            поднять(s + QStringLiteral("GKUIS/Parcel"));
        if (code == u"1" || code == u"2" || code == u"4")
            поднять(s + QStringLiteral("Delivery/XMLTextNode"));
    }
    // From here on the marks are raised only by a field that is available, so a leftover delivery
    // choice in a disabled field demands nothing.
    if (!з.доступно(n))
        return;
    if (id == s + QStringLiteral("GKU/BasisConsideration/XMLTextNode") && code == u"Other")
        поднять(s + QStringLiteral("GKU/BasisConsideration/Other"));
    // "MFC" meets two conditions and requires both the office name and the address; "OKU" requires
    // only the name, "PostAddress" only the address. The block for the copy follows the same
    // scheme with the refusal codes.
    if (id == s + QStringLiteral("Delivery/XMLTextNode")) {
        if (code == u"LinkEmail")
            поднять(s + QStringLiteral("Delivery/LinkEmail"));
        if (code == u"OKU" || code == u"MFC")
            поднять(s + QStringLiteral("Delivery/OKUMFC/NameOKU"));
        if (code == u"MFC" || code == u"PostAddress")
            поднять(s + QStringLiteral("Delivery/OKUMFC/AddressMFC"));
    }
    if (id == s + QStringLiteral("Delivery/Copy/XMLTextNode")) {
        if (code == u"RefusalNameOKU" || code == u"RefusalMFC")
            поднять(s + QStringLiteral("Delivery/Copy/OKUMFC/NameOKUCopy"));
        if (code == u"RefusalMFC" || code == u"RefusalPostAddress")
            поднять(s + QStringLiteral("Delivery/Copy/OKUMFC/AddressMFCCopy"));
    }
}

// F6: the last value checks.
bool Проверка::последние(const QString& value) {
    // The rule concerns four fields but is tested at one of them, so the message appears once. Any
    // one filled field satisfies it.
    if (id == u"Applied_Document/Quantity/@Copy_Sheet") {
        const QString p = QStringLiteral("Applied_Document/Quantity/@");
        if (пусто(p + "Original") && пусто(p + "Original_Sheet") && пусто(p + "Copy") && пусто(p + "Copy_Sheet"))
            ошибка(QStringLiteral("Некорректно заполнен подраздел \"! Количество представленных документов\" на "
                                  "вкладке ") +
                   q(вкладка) +
                   QStringLiteral(". Необходимо заполнить хотя бы одно из полей \"Количество документов\", "
                                  "\"Количество листов\", \"Количество копий\" и/или \"Количество листов в копии\""));
    }
    if ((id == u"Declarant/Person/SNILS" || id == u"Declarant/Agent/SNILS" || id == u"Owner/PersonO/SNILS") &&
        !value.isEmpty() && !ПроверитьФорматСНИЛС(value))
        ошибка(некорректно() + QStringLiteral(". Значение не соответствует формату \"NNN-NNN-NNN NN\""));
    // These fields hold the SNILS as 11 bare digits, unlike the three above, which need the form
    // with dashes and a space.
    const bool снилс11 = id == u"Agent/Person2:SNILS" || id == u"GroupSnils/SNILS" ||
                         id == u"Declarant/GKN1:Person/Person2:SNILS";
    if (снилс11 && !value.isEmpty() && (ОставитьЦифры(value, 2) != value || value.size() != 11))
        ошибка(QStringLiteral("Некорректно заполнено обязательное поле ") + q(подпись) + QStringLiteral(" на вкладке ") +
               q(вкладка) + QStringLiteral(". Введите 11 цифр без разделителей"));
    // An empty value gives only a warning for these two. GroupSnils/SNILS is left out, since
    // условные decides by the tick box whether it may be empty.
    if ((id == u"Agent/Person2:SNILS" || id == u"Declarant/GKN1:Person/Person2:SNILS") && value.isEmpty())
        предупреждение(QStringLiteral("Возможно, некорректно заполнено поле ") + q(подпись) +
                       QStringLiteral(" на вкладке ") + q(вкладка) +
                       QStringLiteral(". Рекомендуется не оставлять данное поле пустым"));
    if (id == u"Declarant/GKN1:Organization/Org2:INN" || id == u"Declarant/GKN1:Organization/Org2:CodeOGRN" ||
        id == u"Notary/Not1:INN") {
        // There is no test for emptiness, so an empty number fails on length even without the
        // mandatory mark. This also keeps at(0) from an empty string, provided the description
        // gives these records a length above zero.
        const QString длина = о.ЗаклМаксДлина(d);
        const QString digits = ОставитьЦифры(value, 2);
        if (digits.size() != int(ЧислоОписания(длина)) || digits != value)
            ошибка(некорректно() + QStringLiteral(". Введите ") + длина + QStringLiteral(" цифр без разделителей"));
        else if (id == u"Declarant/GKN1:Organization/Org2:CodeOGRN" && !QStringLiteral("125").contains(value.at(0)))
            ошибка(некорректно() + QStringLiteral(". Номер должен начинаться с цифры 1, 2 или 5"));
        return true;
    }
    static const QStringList почта{"StatementGKN/Statement/StatementGKU/Delivery/LinkEmail",
                                   "Declarant/GKN1:Person/Person2:Email",
                                   "Declarant/GKN1:Organization/Org2:Email",
                                   "Declarant/GKN1:Governance/Gov2:Email",
                                   "Declarant/GKN1:ForeignOrganization/Foreign1:Email",
                                   "Agent/Person2:Email"};
    if (почта.contains(id) && !value.isEmpty() && !ПроверитьАдресПочты(value))
        ошибка(некорректно() + QStringLiteral(". Введите адрес электронной почты в формате ") + ОбразецАдресаПочты);
    return false;
}

// The value of such a field is the XML text of a nested sub-document. It must parse and its root
// must carry the name belonging to the kind of the field; both failures give the same message.
void Проверка::структура(const QString& value) {
    XmlDocument document;
    bool ok = SubdocXml::разобрать(document, value);
    if (ok) {
        const QString вложенный = о.ЗаклСправочник(d);
        QString ожидается = вложенный;
        static const QStringList документы{"DocumentD", "DocumentP", "DocumentSimple", "pDocument", "pDocument08",
                                           "DocumentAdress", "DocumentD03"};
        // Several kinds share one root: "DocumentP" and "pDocument08" are both expected under
        // "Document", "Адрес01" under "Location" and "Адрес05" under "Address".
        if (документы.contains(вложенный))
            ожидается = QStringLiteral("Document");
        else if (вложенный == u"Адрес" || вложенный == u"Адрес01")
            ожидается = QStringLiteral("Location");
        else if (вложенный == u"Адрес05")
            ожидается = QStringLiteral("Address");
        else
            // A variant kind ("DocumentOwner") is written under the root of its roots entry.
            ожидается = SubdocXml::имяКорня(КореньВида(вложенный));
        ok = localName(document.documentElement()) == ожидается;
    }
    if (!ok)
        ошибка(некорректно() + QStringLiteral(". Нарушена структура поля. Нажмите кноку \"Заполнить\" и введите данные "
                                              "заново"));
}

}  // namespace

// The description is taken as writable because a valid value may mark other fields as mandatory.
// The entry number includes the instance, 1000 for each further one.
void ПроверитьДокумент(ОписаниеПоддокумента& описание, const ЗначенияПоддокумента& значения, int n,
                       const КонтекстПроверки& контекст) {
    Проверка(описание, значения, n, контекст).выполнить();
}

// Tests the layout only: 14 characters with dashes at positions 3 and 7, a space at 11 and digits
// 0 to 9 elsewhere, counted from zero. "123-456-789 00" passes; the same digits without separators
// fail on length.
bool ПроверитьФорматСНИЛС(const QString& текст) {
    if (текст.size() != 14)
        return false;
    for (int i = 0; i < 14; ++i) {
        const QChar c = текст.at(i);
        if (i == 3 || i == 7) {
            if (c != u'-')
                return false;
        } else if (i == 11) {
            if (c != u' ')
                return false;
        } else if (c < u'0' || c > u'9') {
            return false;
        }
    }
    return true;
}

// Demands exactly one @ with text on both sides; at <= 0 covers both a missing sign and a leading
// one.
bool ПроверитьАдресПочты(const QString& текст) {
    const qsizetype at = текст.indexOf(u'@');
    if (at <= 0 || at == текст.size() - 1 || текст.count(u'@') != 1)
        return false;
    const qsizetype dot = текст.indexOf(u'.', at);
    return dot > 0 && dot != текст.size() - 1;
}
