/*
 * Checks what confirming an address produces: the text to show, the stored record or XML, the free
 * description made from the levels, and the dialog's captions and measures. The tests fill the
 * address fields directly and pass them to plain functions with a mode and, where it matters, the
 * opener of the dialog. Where a function asks the user something, the answer must be queued in the
 * prompter before the call, since the question is put during it.
 */
#include "address/AddressConfirmation.h"
#include "address/AddressDialogLayout.h"
#include "address/AddressTestSupport.h"

namespace {

using Confirmation = AddressTest;
using namespace ПодписиАдреса;

TEST_F(Confirmation, DisplayTextInBothOrdersAndTheCountry) {
    ПоляАдреса поля;
    поля.Com[0] = "Москва г";
    поля.Com[6] = "Ленина ул";
    // Each filled part is followed by ", ", the last one too; shownText() in the next test is the
    // form without that tail.
    EXPECT_EQ(ТекстАдреса(поля, 0, false), "Москва г, Ленина ул, ");
    поля.Txt2 = "770000000000001";
    поля.Txt1 = "45000";
    поля.Index1 = "101000";
    // With the flag set, the codes and the index go before the places, in the order Txt2, Txt1,
    // Index1. The next check clears the flag and they are gone, though the fields still hold them.
    EXPECT_EQ(ТекстАдреса(поля, 0, true), "770000000000001, 45000, 101000, Москва г, Ленина ул, ");
    поля.chkRFShown = true;
    EXPECT_EQ(ТекстАдреса(поля, 1, false), "Российская Федерация, Москва г, Ленина ул, ");
    ПоляАдреса пустые;
    пустые.chkRFShown = true;
    // The country is only a prefix to an address: with nothing else filled in, the text stays
    // empty.
    EXPECT_EQ(ТекстАдреса(пустые, 1, false), "");
    поля = ПоляАдреса();
    поля.Com[2] = "Циолковский г.";
    поля.Note = "примечание 'в кавычках'";
    // The full stop after the short type is dropped, and apostrophes in the note are shown as
    // typed.
    EXPECT_EQ(ТекстАдреса(поля, 0, false), "Циолковский г, примечание 'в кавычках', ");
    EXPECT_EQ(ТекстАдреса(поля, 4, false), "Циолковский г, ");
}

TEST_F(Confirmation, StoredFormByModeAndOpener) {
    ПоляАдреса поля;
    поля.Com[0] = "Москва г";
    поля.Com[6] = "Ленина ул";
    поля.Txt2 = "77";
    const auto browse = ПодтвердитьАдрес(поля, 0, ОткрывательАдреса::КнопкаОбзора, 8);
    ASSERT_TRUE(browse);
    // The record has 16 parts between 15 apostrophes: 3 before the region, 4 between region and
    // street, 8 after. Empty parts keep their apostrophes, because a part is known only by its
    // place.
    EXPECT_EQ(browse->АдресXMLРезультат, "77'''Москва г''''Ленина ул''''''''");
    EXPECT_EQ(browse->shownText(), "Москва г, Ленина ул");
    const auto records = ПодтвердитьАдрес(поля, 0, ОткрывательАдреса::РедакторЗаписей, 8);
    EXPECT_EQ(records->АдресXMLРезультат, browse->АдресXMLРезультат);
    EXPECT_TRUE(records->АдресТекст.startsWith("77, Москва г"));
    const auto subdoc = ПодтвердитьАдрес(поля, 0, ОткрывательАдреса::РедакторПоддокумента, 8);
    // This opener gets XML even in mode 0, with the street split into name and type. The plain
    // record is still kept in ЗначениеДляДиалога, as the following check shows.
    EXPECT_EQ(subdoc->АдресXMLРезультат, "<Location><Code_KLADR>77</Code_KLADR><Region>77</Region>"
                                         "<Street Name=\"Ленина\" Type=\"ул\"/></Location>");
    EXPECT_EQ(subdoc->ЗначениеДляДиалога, browse->АдресXMLРезультат);
    const auto xml = ПодтвердитьАдрес(поля, 1, ОткрывательАдреса::КомандаРедактирования, 8);
    EXPECT_TRUE(xml->АдресXMLРезультат.startsWith("<Address><KLADR>77</KLADR>"));
    // In mode 1 the record has 17 parts, one more than in mode 0.
    EXPECT_EQ(xml->ЗначениеДляДиалога.count('\''), 16);
    // An empty mode-0 dialog: 15 apostrophes and no text; mode 1 confirms empty.
    const auto empty = ПодтвердитьАдрес(ПоляАдреса(), 0, ОткрывательАдреса::КнопкаОбзора, 8);
    EXPECT_EQ(empty->АдресXMLРезультат, QString(15, '\''));
    EXPECT_EQ(empty->shownText(), "");
    const auto emptyXml = ПодтвердитьАдрес(ПоляАдреса(), 1, ОткрывательАдреса::КомандаРедактирования, 8);
    ASSERT_TRUE(emptyXml);
    EXPECT_EQ(emptyXml->АдресXMLРезультат, "");
    // No to a writer's question keeps the dialog open.
    поля.Txt2.clear();
    // The missing code raises the question. Declining gives no result at all, which differs from
    // the empty address above, whose result exists and holds an empty text; a caller must test for
    // the result first.
    prompter.answer(Answer::No);
    EXPECT_FALSE(ПодтвердитьАдрес(поля, 1, ОткрывательАдреса::КомандаРедактирования, 8));
    // Mode 4 leaves the note out of the text, the record and the XML.
    поля.Txt2 = "77";
    поля.Note = "примечание";
    const auto mode4 = ПодтвердитьАдрес(поля, 4, ОткрывательАдреса::КомандаРедактирования, 8);
    EXPECT_FALSE(mode4->АдресТекст.contains("примечание"));
    EXPECT_EQ(mode4->ЗначениеДляДиалога.split('\'')[14], "");
    EXPECT_FALSE(mode4->АдресXMLРезультат.contains("Note"));
}

TEST_F(Confirmation, FillOther) {
    ПоляАдреса поля;
    поля.Com[0] = "Москва г";
    поля.Com[6] = "-";
    поля.Com[7] = "12 д";
    поля.Txt1 = "1";
    поля.Txt2 = "2";
    поля.Index1 = "101000";
    ПоляАдреса прежние = поля;
    prompter.answer(Answer::No);
    EXPECT_FALSE(ЗаполнитьИное(поля, 0, false));
    // Declining must leave the fields exactly as they were, so they are compared with a copy taken
    // before the call.
    EXPECT_EQ(поля, прежние);
    EXPECT_TRUE(prompter.texts()[0].contains("\"Неформализованное описание\""));
    // Without clearing, texts()[0] would still be the question of the first call.
    prompter.clear();
    prompter.answer(Answer::Yes);
    EXPECT_TRUE(ЗаполнитьИное(поля, 4, false));
    EXPECT_FALSE(prompter.texts()[0].contains("Неформализованное"));
    // The street "-" counts as empty and is left out. The levels, Txt1 and Txt2 are emptied once
    // they have moved into the description, but the index stays.
    EXPECT_EQ(поля.Other, "Москва г, 12 д");
    for (const QString& level : поля.Com) EXPECT_EQ(level, "");
    EXPECT_EQ(поля.Txt1, "");
    EXPECT_EQ(поля.Txt2, "");
    EXPECT_EQ(поля.Index1, "101000");
    прежние.Com[7] = "12";
    поля = прежние;
    prompter.answer(Answer::Yes);
    EXPECT_TRUE(ЗаполнитьИное(поля, 0, true));
    // The last argument puts the type before the name, and a house without a type gets "д": "12"
    // becomes "д 12".
    EXPECT_EQ(поля.Other, "г Москва, д 12");
}

TEST_F(Confirmation, LayoutByModeGenerationAndOpener) {
    const auto browse4 = РазметкаДиалогаАдреса(0, 4, ОткрывательАдреса::КнопкаОбзора, true);
    EXPECT_EQ(browse4.подписи[КЛАДР], "! Код КЛАДР:");
    EXPECT_EQ(browse4.подписи[Регион], "! Регион:");
    EXPECT_EQ(browse4.подписи[ОКАТО], "! Код ОКАТО:");
    EXPECT_EQ(browse4.заголовок, "Адрес");
    const auto edit4 = РазметкаДиалогаАдреса(1, 4, ОткрывательАдреса::КомандаРедактирования, true);
    EXPECT_EQ(edit4.подписи[КЛАДР], "! Код КЛАДР:");
    EXPECT_EQ(edit4.подписи[Регион], "! Регион:");
    EXPECT_EQ(edit4.подписи[ОКАТО], "! Код ОКАТО:");
    EXPECT_TRUE(edit4.подписьВидна[ОКТМО]);
    EXPECT_EQ(edit4.подписи[Город], "Муниципальное образование:");
    EXPECT_EQ(edit4.подписи[Иное], "Иное описание местоположения:");
    const auto subdoc4 = РазметкаДиалогаАдреса(0, 4, ОткрывательАдреса::РедакторПоддокумента, false);
    EXPECT_EQ(subdoc4.подписи[КЛАДР], "Код КЛАДР:");
    EXPECT_EQ(subdoc4.заголовок, "Адрес (классификатор не найден)");
    // The last argument changes the title only when the classifier is absent; with the classifier
    // present, as in the next check, the title is plain.
    EXPECT_EQ(РазметкаДиалогаАдреса(0, 4, ОткрывательАдреса::РедакторПоддокумента, false, true).заголовок,
              "Адрес (классификатор не открыт)");
    EXPECT_EQ(РазметкаДиалогаАдреса(0, 4, ОткрывательАдреса::РедакторПоддокумента, true, true).заголовок, "Адрес");
    EXPECT_FALSE(subdoc4.txt3Виден);
    const auto mode2 = РазметкаДиалогаАдреса(2, 5, ОткрывательАдреса::КомандаРедактирования, true);
    EXPECT_TRUE(mode2.txt3Виден);
    EXPECT_FALSE(mode2.подписьВидна[ОКТМО]);
    const auto mode4 = РазметкаДиалогаАдреса(4, 5, ОткрывательАдреса::КомандаРедактирования, true);
    EXPECT_FALSE(mode4.noteВиден);
    EXPECT_FALSE(mode4.подписьВидна[Примечание]);
    EXPECT_EQ(mode4.подписи[КЛАДР], "! КЛАДР:");
    EXPECT_EQ(mode4.подписи[ОКАТО], "ОКАТО:");
    // The three boxes stand 335 apart, and comparing them as one tuple shows all three values if
    // any is off.
    EXPECT_EQ(std::tuple(mode4.верхTxt1, mode4.верхTxt2, mode4.верхtxt3), std::tuple(1055, 1390, 1725));
    const auto gen8 = РазметкаДиалогаАдреса(1, 8, ОткрывательАдреса::КомандаРедактирования, true);
    EXPECT_TRUE(gen8.chkRFВиден);
    EXPECT_EQ(gen8.сдвигЛевойКолонки, 360);
    // The window grows by the same 360 as the left column is shifted, which makes 4725.
    EXPECT_EQ(gen8.высотаОкна, 4365 + 360);
    EXPECT_FALSE(РазметкаДиалогаАдреса(1, 6, ОткрывательАдреса::КомандаРедактирования, true).chkRFВиден);
}

}  // namespace
