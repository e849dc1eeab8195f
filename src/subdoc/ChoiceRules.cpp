/*
 * Turns parts of a sub-document's fields on and off according to the value of a controlling field,
 * the switch. The rules are kept as data: a switch id, a range of description indexes between two
 * field ids, the parts affected and a predicate asked for each field of the range.
 * ВидимостьПоВыбору selects the rules, either that of one changed field or those of a tab, and
 * применить reads the switch and walks the range. Some switches govern others, so применить calls
 * back into ВидимостьПоВыбору for them. СпособПолученияСведений works apart from the rules, with
 * two fixed lists of fields.
 */
#include <QHash>

#include <functional>

#include "subdoc/ChoiceRules.h"

#include "subdoc/ClassifierCombo.h"
#include "subdoc/SubdocDescription.h"

namespace {

using О = ОписаниеПоддокумента;

// The constants below are built from this one when the program starts, and objects of one source
// file are initialised in the order of their definition, so it has to stay first.
const QString кЗаявление = QStringLiteral("StatementGKN/Statement/StatementGKU/");
const QString кДоставка = кЗаявление + QStringLiteral("Delivery/XMLTextNode");
const QString кКопия = кЗаявление + QStringLiteral("Delivery/Copy/XMLTextNode");
const QString кОснование = кЗаявление + QStringLiteral("GKU/BasisConsideration/XMLTextNode");

// The kind AttorneyDocument gives "AttorneyDocument/GKN1:", another kind just its code and a
// slash. The rule list and ГалочкаПереключатель both build the switch id through this function,
// which keeps the two ids equal.
QString префиксКоличества(const QString& кодВида) {
    return кодВида + (кодВида == u"AttorneyDocument" ? QStringLiteral("/GKN1:") : QStringLiteral("/"));
}

// One rule: the switch, the range and when a field of the range is on.
struct Правило {
    QString переключатель;
    QString первое;
    QString последнее;
    QString последнееЗапасное;  // when the kind lacks the preferred last field
    int части = 0;
    bool полностью = false;     // the caption colour of tables and the cell editors too
    // (field id, description index, first index of the range, value) → on
    std::function<bool(const QString&, int, int, const QString&)> включено;
};

// Splits a range into its first field and the rest. With "1" and "0" and a range starting at index
// 12, the value "1" turns on 12 and turns off 13 onwards, "0" does the reverse, and an empty value
// turns all of them off.
bool первоеИлиДалее(int j, int первый, const QString& v, const char* первое, const char* далее) {
    return v == QLatin1String(j == первый ? первое : далее);
}

constexpr int кПолностью = часть::Ввод | часть::Надпись | часть::Подсказка | часть::Кнопка | часть::Шапка;

// The list is built anew for each call, since ids, captured indexes and the last rule depend on
// the kind and XML version of the description passed in.
QList<Правило> правила(О& о) {
    const QString кодВида = о.КодВида.value(0);
    const QString префикс = префиксКоличества(кодВида);
    QList<Правило> r;
    r.append({QStringLiteral("NewParcel/XMLTextNode"), QStringLiteral("NewParcel/Utilization/@ByDoc"),
              QStringLiteral("NewParcel/TerritorialZone/NameZone"), {}, часть::Ввод | часть::Надпись, false,
              [](const QString&, int j, int f, const QString& v) { return первоеИлиДалее(j, f, v, "1", "0"); }});
    r.append({QStringLiteral("GroupSnils/XMLTextNode"), QStringLiteral("GroupSnils/SNILS"),
              QStringLiteral("GroupSnils/Document/XMLText"), {}, часть::Ввод | часть::Надпись | часть::Кнопка, false,
              [](const QString&, int j, int f, const QString& v) { return первоеИлиДалее(j, f, v, "1", "0"); }});
    r.append({QStringLiteral("InputData/Documents/Document/AdditionalMap/XMLTextNode"),
              QStringLiteral("InputData/Documents/Document/AdditionalMap/Scale"),
              QStringLiteral("InputData/Documents/Document/AdditionalMap/DateUpdate"), {},
              часть::Ввод | часть::Надпись | часть::Кнопка, false,
              [](const QString&, int, int, const QString& v) { return v == u"1"; }});
    // The range ends at AccountNumber, or at RegNumbBorder in a description that has no
    // AccountNumber.
    r.append({QStringLiteral("Encumbrance/XMLTextNode"), QStringLiteral("Encumbrance/CadastralNumberRestriction"),
              QStringLiteral("Encumbrance/AccountNumber"), QStringLiteral("Encumbrance/RegNumbBorder"),
              часть::Ввод | часть::Надпись | часть::Кнопка, false,
              [](const QString&, int j, int f, const QString& v) { return первоеИлиДалее(j, f, v, "1", "2"); }});
    const int участок = о.НомерЗакладки(кЗаявление + QStringLiteral("GKUIS/Parcel"));
    const int папка = о.НомерЗакладки(QStringLiteral("StatementGKN/Statement/AdditionalDocument/NumberRegFolder"));
    // The type cuts the range into three stretches: fields before участок are on for "1", those
    // from участок up to папка for "2" or "4", and папка itself for "3". Without участок the first
    // stretch runs up to папка. A missing папка does no harm to the first test, because it is also
    // the end of the range and применить then walks nothing.
    r.append({QStringLiteral("StatementGKN/Type"), кОснование,
              QStringLiteral("StatementGKN/Statement/AdditionalDocument/NumberRegFolder"), {}, кПолностью, true,
              [участок, папка](const QString&, int j, int, const QString& v) {
                  if (j >= папка)
                      return v == u"3";
                  if (участок >= 0 && j >= участок)
                      return v == u"2" || v == u"4";
                  return v == u"1";
              }});
    r.append({кОснование, кЗаявление + QStringLiteral("GKU/BasisConsideration/Other"),
              кЗаявление + QStringLiteral("GKU/BasisConsideration/Other"), {},
              часть::Ввод | часть::Надпись | часть::Подсказка | часть::Кнопка, false,
              [](const QString&, int, int, const QString& v) { return v == u"Other"; }});
    r.append({кДоставка, кЗаявление + QStringLiteral("Delivery/LinkEmail"),
              кЗаявление + QStringLiteral("Delivery/ReceiptPostAddress"), {}, кПолностью, true,
              [](const QString& id, int, int, const QString& v) {
                  // Fields listed here are on for their own codes only, the other fields of the
                  // range for any code that is not empty. For "MFC" the three OKUMFC fields are on
                  // and LinkEmail is off.
                  static const QHash<QString, QStringList> поКоду{
                      {кЗаявление + QStringLiteral("Delivery/LinkEmail"), {QStringLiteral("LinkEmail")}},
                      {кЗаявление + QStringLiteral("Delivery/OKUMFC/NameOKU"), {QStringLiteral("OKU"), QStringLiteral("MFC")}},
                      {кЗаявление + QStringLiteral("Delivery/OKUMFC/AddressMFC"),
                       {QStringLiteral("PostAddress"), QStringLiteral("MFC")}},
                      {кЗаявление + QStringLiteral("Delivery/OKUMFC/AdditionalCopy"),
                       {QStringLiteral("OKU"), QStringLiteral("PostAddress"), QStringLiteral("MFC")}}};
                  const auto it = поКоду.constFind(id);
                  return it != поКоду.cend() ? it->contains(v) : !v.isEmpty();
              }});
    r.append({кКопия, кЗаявление + QStringLiteral("Delivery/Copy/OKUMFC/NameOKUCopy"),
              кЗаявление + QStringLiteral("Delivery/Copy/OKUMFC/AddressMFCCopy"), {}, кПолностью, true,
              [](const QString& id, int, int, const QString& v) {
                  if (id == кЗаявление + QStringLiteral("Delivery/Copy/OKUMFC/NameOKUCopy"))
                      return v == u"RefusalNameOKU" || v == u"RefusalMFC";
                  if (id == кЗаявление + QStringLiteral("Delivery/Copy/OKUMFC/AddressMFCCopy"))
                      return v == u"RefusalPostAddress" || v == u"RefusalMFC";
                  return !v.isEmpty();
              }});
    // These fields are on for "0", not for "1". An empty value, which a disabled switch gives,
    // turns them off as well, so it must not be treated as "0".
    r.append({префикс + QStringLiteral("Quantity/Qua1:Electronically"),
              префикс + QStringLiteral("Quantity/Qua1:Original/@Quantity"),
              префикс + QStringLiteral("Quantity/Qua1:Copy/@QuantitySheet"), {},
              часть::Ввод | часть::Надпись | часть::Подсказка, false,
              [](const QString&, int, int, const QString& v) { return v == u"0"; }});
    // ГалочкаПереключатель tests for the same version, so the two conditions have to change
    // together.
    if (о.ВерсияXML() == 8)
        r.append({QStringLiteral("ObjectRealty/XMLTextNode"),
                  QStringLiteral("ObjectRealty/InnerCadastralNumbers/CadastralNumber"),
                  QStringLiteral("ObjectRealty/Address/@AddressOrLocation"), QStringLiteral("ObjectRealty/OldNumbers"),
                  кПолностью, true,
                  [](const QString&, int j, int f, const QString& v) { return первоеИлиДалее(j, f, v, "1", "0"); }});
    return r;
}

bool галочка(const QString& вид) { return вид.compare(u"ГалочкаДа", Qt::CaseInsensitive) == 0 || вид.compare(u"ГалочкаНет", Qt::CaseInsensitive) == 0; }

// The switch's value: "" while its own control is disabled; a combo box gives the code of
// the classifier entry it shows.
QString значениеПереключателя(О& о, ПоляПоВыбору& поля, int d, int n) {
    if (!поля.доступно(n))
        return {};
    const QString текст = поля.значение(n);
    // A tick is reduced to "0" or "1" because the predicates compare exact strings: an empty text
    // counts as "0", anything else that is not "0" as "1".
    if (галочка(о.ЗаклВид(d)))
        return текст == u"0" || текст.isEmpty() ? QStringLiteral("0") : QStringLiteral("1");
    // Without classifiers no code can be found, and the empty result makes the code comparisons of
    // the predicates fail.
    return о.справочники() ? КодПоТексту(*о.справочники(), текст, о.ЗаклСправочник(d)) : QString();
}

void применить(О& о, ПоляПоВыбору& поля, const Правило& п, int d, int экземпляр) {
    // Each instance of a tab has its own block of 1000 field numbers: index 12 is field 12 in
    // instance 1 and 2012 in instance 3. The description is asked with the plain index, the form's
    // fields with the shifted one.
    const int база = (экземпляр - 1) * 1000;
    const QString v = значениеПереключателя(о, поля, d, база + d);
    const int первый = о.НомерЗакладки(п.первое);
    int последний = о.НомерЗакладки(п.последнее);
    if (последний < 0 && !п.последнееЗапасное.isEmpty())
        последний = о.НомерЗакладки(п.последнееЗапасное);
    // If either end of the range is absent from the description no field is touched, but the
    // follow-up steps below still run.
    if (первый >= 0 && последний >= 0) {
        for (int j = первый; j <= последний; ++j) {
            const QString вид = о.ЗаклВид(j);
            int части = п.части;
            // The rule's parts are only an upper limit: the button is kept for fields of the kind
            // "Исправить" and the header for "Таблица", so one rule can cover a mixed range.
            if (вид != u"Исправить")
                части &= ~часть::Кнопка;
            if (вид != u"Таблица")
                части &= ~часть::Шапка;
            поля.включить(база + j, части, п.включено(о.ЗаклИмя(j), j, первый, v));
            if (п.полностью)
                поля.убратьКомбо();
        }
    }
    // What follows the rule.
    if (п.переключатель == u"StatementGKN/Type") {
        // The delivery switch has its own condition, on for any type but "3" and the empty one,
        // and this call comes after the loop so that it has the last word. It must also precede
        // the calls below, which read an empty value from a switch that is not available.
        const int доставка = о.НомерЗакладки(кДоставка);
        if (доставка >= 0)
            поля.включить(база + доставка, часть::Ввод | часть::Надпись | часть::Подсказка, v != u"3" && !v.isEmpty());
        // An index of 0 is left out because ВидимостьПоВыбору takes 0 as a request for a whole
        // tab. The chain is finite: the type leads to delivery, delivery to its copy, and the copy
        // has no follow-up.
        for (const QString& id : {кОснование, кДоставка})
            if (const int f = о.НомерЗакладки(id); f > 0)
                ВидимостьПоВыбору(о, поля, f);
    } else if (п.переключатель == кДоставка) {
        if (const int f = о.НомерЗакладки(кКопия); f > 0)
            ВидимостьПоВыбору(о, поля, f);
    }
}

}  // namespace

void ВидимостьПоВыбору(ОписаниеПоддокумента& о, ПоляПоВыбору& поля, int q, const QString& вкладка, int экземпляр,
                       bool есть) {
    const QList<Правило> все = правила(о);
    if (q != 0) {
        // Undoes the numbering of применить: q = 2012 gives index 12 and instance 3. A field that
        // is not a switch matches no rule and changes nothing.
        const QString id = о.ЗаклИмя(q % 1000);
        for (const Правило& п : все)
            if (п.переключатель == id) {
                применить(о, поля, п, q % 1000, q / 1000 + 1);
                return;
            }
        return;
    }
    // With q = 0 the rules whose switch lies on the given tab are applied in list order, and none
    // at all when есть is false.
    for (const Правило& п : все) {
        const int d = о.НомерЗакладки(п.переключатель);
        if (d < 0 || о.ЗаклРаздел(d) != вкладка || !есть)
            continue;
        // Instances count from 1; a smaller number is raised to 1, as 0 would give a base of -1000
        // and negative field numbers.
        применить(о, поля, п, d, экземпляр < 1 ? 1 : экземпляр);
    }
}

// Opens one of two groups of fields and closes the other by the KindPersonal field; a description
// without that field is left as it is.
void СпособПолученияСведений(ОписаниеПоддокумента& о, ПоляПоВыбору& поля) {
    static const QStringList офис{QStringLiteral("Requests_GZK_Realty/Organization_RR/Name_RR"),
                                  QStringLiteral("Requests_GZK_Realty/Organization_RR/INN_RR"),
                                  QStringLiteral("Requests_GZK_Realty/Organization_RR/KPP_RR"),
                                  QStringLiteral("Requests_GZK_Realty/Organization_RR/OGRN_RR"),
                                  QStringLiteral("Requests_GZK_Realty/Organization_RR/Code_RR"),
                                  QStringLiteral("Requests_GZK_Realty/Paper")};
    static const QStringList доставка{QStringLiteral("Requests_GZK_Realty/Kind_Delivery"),
                                      QStringLiteral("Requests_GZK_Realty/Recipient"),
                                      QStringLiteral("Requests_GZK_Realty/Address")};
    const int d = о.НомерЗакладки(QStringLiteral("Requests_GZK_Realty/KindPersonal"));
    if (d < 0)
        return;
    const QString текст = поля.значение(d);
    const bool лично = !(текст == u"0" || текст.isEmpty());
    // Each field is both locked or unlocked and has its caption and hint switched, so the two
    // states stay in step. Ids the description lacks are skipped.
    auto переключить = [&](const QStringList& ids, bool открыто) {
        for (const QString& id : ids) {
            const int f = о.НомерЗакладки(id);
            if (f < 0)
                continue;
            поля.заблокировать(f, !открыто);
            поля.включить(f, часть::Надпись | часть::Подсказка, открыто);
        }
    };
    // The two calls take opposite values, so exactly one group is open; an empty or "0" switch
    // opens the delivery group.
    переключить(офис, лично);
    переключить(доставка, !лично);
}

// Says whether a field is a tick switch for this description. The limits on GroupSnils and
// AdditionalMap are set here and not in the rule list: in version 4 neither counts as a switch, in
// version 5 both do.
bool ГалочкаПереключатель(const ОписаниеПоддокумента& о, const QString& id) {
    const int версия = о.ВерсияXML();
    if (id == u"NewParcel/XMLTextNode")
        return true;
    if (id == u"GroupSnils/XMLTextNode" || id == u"InputData/Documents/Document/AdditionalMap/XMLTextNode")
        return версия >= 5;
    if (id == префиксКоличества(о.КодВида.value(0)) + QStringLiteral("Quantity/Qua1:Electronically"))
        return true;
    return id == u"ObjectRealty/XMLTextNode" && версия == 8;
}

// The combo box counterpart of ГалочкаПереключатель. Only Encumbrance depends on the version; the
// four statement switches are recognised by id alone.
bool КомбоПереключатель(const ОписаниеПоддокумента& о, const QString& id) {
    if (id == u"Encumbrance/XMLTextNode")
        return о.ВерсияXML() >= 5;
    return id == u"StatementGKN/Type" || id == кОснование || id == кДоставка || id == кКопия;
}
