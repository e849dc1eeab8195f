/*
 * Builds the address XML by loading a fixed template and then filling or removing its elements, so
 * the order in the result comes from the template and not from the order of filling.
 * АдресXMLСтарый works from an apostrophe-joined record, АдресXML from the dialog's fields, and
 * both pass the levels through записатьУровень. That splits the work by kind: 1 to 6 go through
 * the type check, 7 to 10 through РазделитьНомерУровня. A refusal at any step comes back as
 * ОтказАдреса and the partly filled document is dropped.
 */
#include <QStringList>

#include "address/AddressXmlWriters.h"

#include "address/AddressTypeCheck.h"
#include "address/RegionCodes.h"
#include "app/AddressRecord.h"
#include "app/TextHelpers.h"
#include "model/AddressTypes.h"
#include "xml/XmlDocument.h"
#include "xml/XmlNodes.h"

namespace {

// Templates B8 and C from template B (ШаблонXMLАдреса of src/app/AddressRecord): B8 adds
// `RussianFederation` after `PostalCode`; C is root `Location` with every child's name
// prefixed "adrInp4:".
void вШаблонB8(pugi::xml_node корень) {
    pugi::xml_node страна = корень.insert_child_after("RussianFederation", корень.child("PostalCode"));
    setNodeText(страна, QStringLiteral("Российская Федерация"));
}

void вШаблонC(pugi::xml_node корень) {
    корень.set_name("Location");
    // Only the direct children are renamed, so the root keeps its plain name. From here on
    // child("Region") would find nothing, which is why АдресXML looks its elements up through
    // элементНовый.
    for (pugi::xml_node элемент = корень.first_child(); элемент; элемент = элемент.next_sibling())
        элемент.set_name((std::string("adrInp4:") + элемент.name()).c_str());
}

// The elements of the named and numbered levels of the newer templates, kinds 1 to 10.
const char* const элементыУровней[] = {"District", "City",   "UrbanDistrict", "SovietVillage", "Locality",
                                        "Street",   "Level1", "Level2",        "Level3",        "Apartment"};

bool пустойПункт(const QString& пункт) { return пункт.isEmpty() || пункт == u"-"; }

// The first entry of a kind's list is its default type; a kind with an empty list has an empty
// default.
QString типПоУмолчанию(int вид) {
    const QStringList& список = ТипыАдреса()[вид];
    return список.isEmpty() ? QString() : список.first();
}

// A null element is passed over, so callers need not test whether the template in use has it.
void удалить(pugi::xml_node элемент) {
    if (элемент) элемент.parent().remove_child(элемент);
}

// Fills only an attribute the template already has and never adds one, so a level's attributes
// must be present in the template for its data to be written.
void установитьАтрибут(pugi::xml_node элемент, const char* имя, const QString& значение) {
    if (pugi::xml_attribute a = элемент.attribute(имя)) a.set_value(toXml(значение).c_str());
}

// A named level already checked: the last word is the type, the rest the name.
void записатьИменованный(pugi::xml_node элемент, const QString& проверенный, bool строчныеТипы) {
    // Relies on the check having put a type last. «Ленина улл ул» gives Type "ул" and Name "Ленина
    // улл", so an unrecognised word stays in the name.
    QStringList слова = проверенный.split(u' ');
    QString тип = слова.takeLast();
    if (строчныеТипы) тип = тип.toLower();
    установитьАтрибут(элемент, "Name", ОбрезатьПробелы(слова.join(u' ')));
    установитьАтрибут(элемент, "Type", тип);
}

// A named level through the type check; false on refusal.
bool записатьУровень(pugi::xml_node элемент, const QString& значение, int вид, bool строчныеТипы) {
    // Numbered levels keep their text in Value, named ones in Name. The two paths also ask their
    // questions differently, so a kind must not be moved from one side of this limit to the other
    // without changing the template.
    if (вид >= 7) {
        QString тип, номер;
        if (!РазделитьНомерУровня(значение, вид, строчныеТипы, тип, номер)) return false;
        установитьАтрибут(элемент, "Type", тип);
        установитьАтрибут(элемент, "Value", номер);
        return true;
    }
    const QString проверенный = ПроверитьТипАдресаСпросить(значение, вид);
    if (проверенный == ОтказАдреса) return false;
    записатьИменованный(элемент, проверенный, строчныеТипы);
    return true;
}

// The first element, in document order, named X, adrInp2:X or adrInp4:X.
pugi::xml_node элементНовый(const pugi::xml_node& корень, const char* имя) {
    // The expression starts with "//", so it searches the whole document. One lookup thus serves
    // both the plain children of `Address` and the prefixed ones of `Location`.
    const QString x = QString::fromLatin1(имя);
    return selectSingleNode(корень, QStringLiteral("//adrInp2:%1|//adrInp4:%1|//%1").arg(x)).node();
}

QString убратьОбъявления(QString текст) {
    текст.remove(QStringLiteral(" xmlns:adrInp4=\"adrInp4\""));
    текст.remove(QStringLiteral(" xmlns:adrInp2=\"adrInp2\""));
    return текст;
}

}  // namespace

// The types set here for the numbered levels are overwritten when a level is filled. The empty
// attributes matter too: установитьАтрибут writes nothing where they are missing.
const char* const ШаблонАдресаСтарый =
    "<Location><Code_OKATO/><Code_KLADR/><Postal_Code/><Region/><District Name=\"\" Type=\"\"/>"
    "<City Name=\"\" Type=\"\"/><Urban_District Name=\"\" Type=\"\"/><Soviet_Village Name=\"\" Type=\"\"/>"
    "<Locality Name=\"\" Type=\"\"/><Street Name=\"\" Type=\"\"/><Level1 Type=\"д\" Value=\"\"/>"
    "<Level2 Type=\"корп\" Value=\"\"/><Level3 Type=\"строен\" Value=\"\"/><Apartment Type=\"кв\" Value=\"\"/>"
    "<Other/><Note/></Location>";

bool РазделитьНомерУровня(const QString& текст, int вид, bool строчныеТипы, QString& тип, QString& значение) {
    QString поУмолчанию = типПоУмолчанию(вид);
    if (строчныеТипы) поУмолчанию = поУмолчанию.toLower();
    QStringList слова = текст.split(u' ');
    // The default is set first and stays when the last word is not in the list: «5 abc» of kind 7
    // gives type "д" and the whole «5 abc» as the value, without a question.
    тип = поУмолчанию;
    // A single word is taken as the value alone, even if it is itself a type word, and the default
    // type needs the user's consent. On refusal the value is left as the caller passed it.
    if (слова.size() == 1) {
        if (!СпроситьДаНет(ВопросТипаАдреса(вид, поУмолчанию, false))) return false;
        значение = текст;
        return true;
    }
    const QStringList& список = ТипыАдреса()[вид];
    const QString последнее = слова.last();
    // Only the entries at even positions are compared, hence the step of 2. The type is taken in
    // the list's spelling rather than the typed one, so «5 Д» gives type "д" and value "5"; the
    // lower-case flag affects the default alone.
    for (int i = 0; i < список.size(); i += 2) {
        if (список[i].compare(последнее, Qt::CaseInsensitive) != 0) continue;
        тип = список[i];
        слова.removeLast();
        значение = ОбрезатьПробелы(слова.join(u' '));
        return true;
    }
    значение = текст;
    return true;
}

QString АдресXMLСтарый(const QString& запись, int версияXML) {
    XmlDocument документ;
    документ.loadText(QString::fromUtf8(ШаблонАдресаСтарый));
    pugi::xml_node корень = документ.documentElement();
    const QStringList пункты = запись.split(u'\'');
    // Reading past the end gives an empty item, so a short record needs no padding.
    const auto пункт = [&](int i) { return i < пункты.size() ? ОбрезатьПробелы(пункты[i]) : QString(); };
    const auto текстовый = [&](const char* имя, int i) {
        const QString значение = пункт(i);
        if (пустойПункт(значение)) удалить(корень.child(имя));
        else setNodeText(корень.child(имя), значение);
    };
    текстовый("Note", 14);
    текстовый("Other", 15);
    // Numbered, then named levels, from the end of the template toward its start.
    struct Уровень {
        const char* имя;
        int пункт;
        int вид;
    };
    // Each row holds the element, its position in the record and its kind. The last two are
    // unrelated numberings: the village council level is item 13 but kind 4. The order of rows is
    // also the order in which the user is asked, from the apartment up to the district.
    const Уровень уровни[] = {{"Apartment", 10, 10}, {"Level3", 11, 9},      {"Level2", 9, 8},
                              {"Level1", 8, 7},      {"Street", 7, 6},       {"Locality", 6, 5},
                              {"Soviet_Village", 13, 4}, {"Urban_District", 12, 3}, {"City", 5, 2},
                              {"District", 4, 1}};
    for (const Уровень& уровень : уровни) {
        const QString значение = пункт(уровень.пункт);
        pugi::xml_node элемент = корень.child(уровень.имя);
        if (пустойПункт(значение)) удалить(элемент);
        else if (!записатьУровень(элемент, значение, уровень.вид, true)) return ОтказАдреса;
    }
    // The region is resolved after the levels, so a refusal there comes after the level questions
    // have been answered.
    const QString регион = RegionCod(пункт(3), версияXML);
    if (регион == ОтказАдреса) return ОтказАдреса;
    setNodeText(корень.child("Region"), регион);
    текстовый("Postal_Code", 2);
    текстовый("Code_KLADR", 0);
    текстовый("Code_OKATO", 1);
    return serializeXml(корень);
}

QString АдресXML(const ПоляАдреса& поля, int режим, int версияXML) {
    XmlDocument документ;
    документ.loadText(QString::fromUtf8(ШаблонXMLАдреса));
    pugi::xml_node корень = документ.documentElement();
    // The template is reshaped before any lookup. Mode 3 is tested first, so it gets template C
    // even at generation 8 and no `RussianFederation` is added to it.
    if (режим == 3) вШаблонC(корень);
    else if (версияXML == 8) вШаблонB8(корень);
    const auto чистый = [](const QString& текст) { return ОчиститьТекстЯчейки(QString(текст), false); };
    const QString кладр = чистый(поля.Txt2), регион = чистый(поля.Com[0]), окато = чистый(поля.Txt1);
    const QString октмо = чистый(поля.txt3), индекс = чистый(поля.Index1), иное = чистый(поля.Other);
    // Emptied here, the note of mode 4 does not count in the test for an empty address, and its
    // element is removed with the other empty texts.
    const QString примечание = режим == 4 ? QString() : чистый(поля.Note);
    bool естьУровень = false;
    for (int вид = 1; вид <= 10; ++вид) естьУровень = естьУровень || !чистый(поля.Com[вид]).isEmpty();
    // This test has to come before RegionCod and the KLADR question, otherwise an untouched dialog
    // would ask about fields the user never meant to fill.
    if (кладр.isEmpty() && регион.isEmpty() && примечание.isEmpty() && иное.isEmpty() && окато.isEmpty() &&
        октмо.isEmpty() && индекс.isEmpty() && !естьУровень)
        return {};
    const QString код = RegionCod(регион, версияXML);
    if (код == ОтказАдреса) return ОтказАдреса;
    setNodeText(элементНовый(корень, "Region"), код);
    // The answer Yes keeps an empty `KLADR` element; unlike the texts below, it is not removed.
    if (кладр.isEmpty() &&
        !СпроситьДаНет(QStringLiteral("Не заполнено обязательное поле \"! КЛАДР:\". Всё равно сохранить?")))
        return ОтказАдреса;
    setNodeText(элементНовый(корень, "KLADR"), кладр);
    const std::pair<const char*, QString> тексты[] = {
        {"Note", примечание}, {"Other", иное}, {"OKATO", окато}, {"OKTMO", октмо}, {"PostalCode", индекс}};
    for (const auto& [имя, значение] : тексты) {
        pugi::xml_node элемент = элементНовый(корень, имя);
        if (значение.isEmpty()) удалить(элемент);
        else setNodeText(элемент, значение);
    }
    // Com is indexed by kind with the region at 0, while элементыУровней starts at kind 1, hence
    // вид - 1. The questions come in the order of kinds, from the district to the apartment.
    for (int вид = 1; вид <= 10; ++вид) {
        QString значение = чистый(поля.Com[вид]);
        // Replaced before записатьУровень, so the type check sees the record's form and not the
        // dialog's.
        if (значение == ЦиолковскийВПоле) значение = ЦиолковскийВЗаписи;
        pugi::xml_node элемент = элементНовый(корень, элементыУровней[вид - 1]);
        if (значение.isEmpty()) удалить(элемент);
        else if (!записатьУровень(элемент, значение, вид, false)) return ОтказАдреса;
    }
    if (!корень.first_child()) return {};
    // Both flags are required: a tick left in a hidden box does not keep the element.
    if (!(поля.chkRFShown && поля.chkRF)) удалить(элементНовый(корень, "RussianFederation"));
    return убратьОбъявления(serializeXml(корень));
}
