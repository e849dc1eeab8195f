/*
 * Tests the save's validation on hand-made records and on kinds from the catalogue, by the
 * protocol lines and by the counters of errors and warnings. One test runs a whole save that is
 * then cancelled and compares the protocol file with a stored one. The last two tests cover the
 * cross-checks, which compare the print text held by the owner with the electronic fields and
 * tables. Protocol and counters are shared, so start() has to come before the checks it is to
 * measure, and several checks after one start() add up.
 */
#include <QFile>

#include "support/QtPrinters.h"

#include "FakeSubdocOwner.h"
#include "SaveProtocolKit.h"
#include "SubdocKit.h"

#include "app/Globals.h"
#include "app/Protocols.h"
#include "platform/CodePage.h"
#include "platform/ScriptedPrompter.h"
#include "platform/TextFile.h"
#include "subdoc/SubdocCrossChecks.h"
#include "subdoc/SubdocDescription.h"
#include "subdoc/SubdocSave.h"
#include "subdoc/SubdocValidation.h"
#include "subdoc/NumberFormatCheck.h"

namespace {

using О = ОписаниеПоддокумента;

// Begins a new protocol under a fixed title. Findings and counters read later cover what was
// validated since this call.
void start() { startSaveProtocol("Проверка"); }

QStringList findings() { return saveProtocolEntries(); }

// A description of one text field with the given items, validated with the value.
QStringList validateField(const QStringList& record, const QString& value, int version = 8) {
    // The same version goes into the description and into the validation, so that the two can't
    // disagree.
    auto d = ОписаниеИзЗаписей("Test", {record}, {}, version);
    auto v = ЗначенияПоддокумента::дляОписания(*d);
    v.установить(0, value);
    start();
    ПроверитьДокумент(*d, v, 0, {{}, version, true});
    return findings();
}

TEST(SubdocValidation, IntegersAndExactLengths) {
    // The "-2" at the end makes this an integer field. A minus sign is accepted, but a plus sign,
    // a leading zero as in "07" and a fraction with comma or dot are refused, even "7,0".
    const QStringList integer{"", "Test/N", "Число", "", "Текст", "1", "", "", "", "", "", "", "", "", "", "", "-2"};
    for (const char* ok : {"7", "-7", "12", "0"})
        EXPECT_TRUE(validateField(integer, ok).isEmpty()) << ok;
    for (const char* bad : {"7,0", "07", "+7", "7.5", "семь"})
        EXPECT_EQ(validateField(integer, bad),
                  QStringList{"Ошибка: 1. Некорректно заполнено обязательное поле \"Число\" на вкладке \"Test\". "
                              "Введите целое число."})
            << bad;
    // "9=" asks for exactly 9 characters: 8 are refused and 9 pass. An empty value passes too,
    // because the field isn't required. Without the equals sign, as in "5" below, the number is an
    // upper limit.
    const QStringList exact{"", "Test/K", "КПП", "", "Текст", "1", "", "", "", "", "", "9="};
    EXPECT_EQ(validateField(exact, "12345678"),
              QStringList{"Ошибка: 1. Некорректно заполнено поле \"КПП\" на вкладке \"Test\". Количество символов в "
                          "строке должно быть равно 9."});
    EXPECT_TRUE(validateField(exact, "123456789").isEmpty());
    EXPECT_TRUE(validateField(exact, "").isEmpty());
    const QStringList longest{"", "Test/L", "Имя", "", "Текст", "1", "", "", "", "", "", "5"};
    EXPECT_EQ(validateField(longest, "123456"),
              QStringList{"Ошибка: 1. Некорректно заполнено поле \"Имя\" на вкладке \"Test\". Количество символов в "
                          "строке должно быть не более 5."});
    // The "1" at the end marks the field as required; a lone dash counts as not filled in.
    const QStringList required{"", "Test/R", "! Имя", "", "Текст", "1", "", "", "", "1"};
    EXPECT_EQ(validateField(required, "-"),
              QStringList{"Ошибка: 1. Не заполнено обязательное поле \"! Имя\" на вкладке \"Test\"."});
}

TEST(SubdocValidation, NamedFieldRules) {
    struct Case {
        const char* kind;
        const char* id;
        const char* value;
        int errors;
        int warnings;
    };
    // The same kind of number follows different rules in different kinds. "Owner" takes the SNILS
    // as "123-456-789 01" and refuses bare digits, while "GroupSnils" does the reverse. An empty
    // SNILS of the agent is only a warning. The two OGRN values differ in their first digit alone.
    // The refused mail addresses lack a name before the @, have a second @, or have no dot with
    // text after it in the domain.
    const Case cases[] = {
        // An empty INN of length 10: the required error and the digit error.
        {"Notary", "Notary/Not1:INN", "", 2, 0},
        {"Notary", "Notary/Not1:INN", "7701234567", 0, 0},
        {"Declarant03", "Declarant/GKN1:Organization/Org2:CodeOGRN", "3027700132195", 1, 0},
        {"Declarant03", "Declarant/GKN1:Organization/Org2:CodeOGRN", "1027700132195", 0, 0},
        {"Owner", "Owner/PersonO/SNILS", "123-456-789 01", 0, 0},
        {"Owner", "Owner/PersonO/SNILS", "12345678901", 1, 0},
        {"GroupSnils", "GroupSnils/SNILS", "12345678901", 0, 0},
        // Too long as well as not bare digits.
        {"GroupSnils", "GroupSnils/SNILS", "123-456-789 01", 2, 0},
        {"Agent", "Agent/Person2:SNILS", "", 0, 1},
        {"Agent", "Agent/Person2:Email", "a@b.ru", 0, 0},
        {"Agent", "Agent/Person2:Email", "@b.ru", 1, 0},
        {"Agent", "Agent/Person2:Email", "a@b.ru@", 1, 0},
        {"Agent", "Agent/Person2:Email", "a@b@c.ru", 1, 0},
        {"Agent", "Agent/Person2:Email", "a@bru", 1, 0},
        {"Agent", "Agent/Person2:Email", "a@bru.", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " = " + c.value);
        auto d = loadKind(c.kind);
        auto v = ЗначенияПоддокумента::дляОписания(*d);
        const int n = idOf(*d, c.id);
        v.установить(n, c.value);
        v.выборЗаявителя = 1;
        start();
        ПроверитьДокумент(*d, v, n, {{}, 8, false});
        // The counters are compared rather than the lines; the lines are printed only when a case
        // fails.
        EXPECT_EQ(ЧислоОшибок, c.errors) << findings().join('\n').toStdString();
        EXPECT_EQ(ЧислоПредупреждений, c.warnings) << findings().join('\n').toStdString();
    }
    EXPECT_TRUE(ПроверитьФорматСНИЛС("123-456-789 01"));
    // Differs from the accepted form only in the blank missing before the last two digits.
    EXPECT_FALSE(ПроверитьФорматСНИЛС("123-456-78901"));
    EXPECT_TRUE(ПроверитьАдресПочты("ivanov@example.ru"));
}

TEST(SubdocValidation, QuantitiesReportedOnceAtTheLastField) {
    auto d = loadKind("AppliedDocument");
    auto v = ЗначенияПоддокумента::дляОписания(*d);
    start();
    // The four fields are empty and are validated one after another under a single start().
    // Together they must give one joint finding, not one for each field.
    for (const char* id : {"AppliedDocument/Quantity/Qua1:Original/@Quantity",
                           "AppliedDocument/Quantity/Qua1:Original/@QuantitySheet",
                           "AppliedDocument/Quantity/Qua1:Copy/@Quantity",
                           "AppliedDocument/Quantity/Qua1:Copy/@QuantitySheet"})
        ПроверитьДокумент(*d, v, idOf(*d, id), {{}, 8, true});
    // Also protects the calls of first() below, which need a line to read.
    ASSERT_EQ(findings().size(), 1);
    EXPECT_TRUE(findings().first().startsWith("Ошибка: 1. Не заполнены обязательные поля \"Количество экземпляров "
                                              "подлинника\""));
    EXPECT_TRUE(findings().first().contains("\"Количество листов копии\""));
}

TEST(SubdocValidation, TablesDisabledRequiredAndInstanceCaption) {
    auto d = loadKind("Encumbrance");
    auto v = ЗначенияПоддокумента::дляОписания(*d);
    const int table = idOf(*d, "Encumbrance/Documents");
    // Changes the loaded description so that the table becomes required; the rest of the test
    // depends on it.
    d->установитьЭлемент(table, О::sXMLOM, "1");
    // A required table that is empty but disabled gives no finding. Once it is enabled again
    // below, the same table is reported.
    v.недоступные.insert(table);
    start();
    ПроверитьДокумент(*d, v, table, {});
    EXPECT_TRUE(findings().isEmpty());
    v.недоступные.clear();
    start();
    ПроверитьДокумент(*d, v, table, {});
    EXPECT_EQ(findings(), QStringList{"Ошибка: 1. Не заполнена обязательная таблица \"Документы, на основании которых "
                                      "возникает обременение\" на вкладке \"Обременение\"."});
    // A row with a print text but no document: the hidden required column; instance 2.
    v.создатьТаблицу(1000 + table, 2, 3).setText(1, 1, "Документ");
    start();
    // The second instance of a kind is addressed by adding 1000 to the field number, both when the
    // table is created and when it is validated. The finding then shows the tab as
    // "Обременение(2)".
    ПроверитьДокумент(*d, v, 1000 + table, {});
    EXPECT_EQ(findings(), QStringList{"Ошибка: 1. Некорректно заполнена таблица \"Документы, на основании которых "
                                      "возникает обременение\" на вкладке \"Обременение(2)\". В строке 1 не заполнено "
                                      "обязательное поле \"! Документ - основание для внесения сведений\"."});
}

// Saves a "Clients" document that has findings, answers the question with Cancel and compares the
// protocol file as a whole. The owner's value must stay empty, yet the protocol must have been
// written.
TEST(SubdocValidation, GoldenProtocolOfClients) {
    ScriptedPrompter prompts;
    RecordingStatusSink status;
    FakeSubdocOwner owner(true);
    owner.records.addField(0, "КРЗаказчикXML", "Исправить", "Заказчик XML");
    owner.records.addField(0, "КРЗаказчик", "Текст", "Заказчик");
    owner.values[0] = "";
    owner.values[1] = "";
    auto d = loadKind("Clients", 8, &owner, -1, 0, 1);
    auto v = ЗначенияПоддокумента::дляОписания(*d);
    // Field 1 holds the owner's print text; the names in it are repeated in the table below.
    v.установить(1, "ООО Ромашка; Foreign Ltd");
    TextGrid& organisations = gridOf(v, *d, "Clients/Organization");
    // Row 0 is not data, so three rows hold two organisations.
    organisations.setRows(3);
    organisations.setText(1, 1, "Российское юридическое лицо");
    organisations.setText(1, 2, "ООО Ромашка");
    organisations.setText(1, 3, "77-0123");
    organisations.setText(2, 1, "Иностранное юридическое лицо");
    organisations.setText(2, 2, "Foreign Ltd");
    ОкноПоддокумента w{*d, v, "Сведения о заказчиках", 0, 1, -1, {}, 8, [](const QString&) {}, [] {}};
    // The answer is queued before the save, which asks for it while it runs.
    prompts.answer(Answer::Cancel);
    bool close = true;
    EXPECT_FALSE(СохранитьДокумент(w, close).сохранено);
    EXPECT_EQ(owner.values[0], "");

    QFile golden(QStringLiteral(TESSERA_TEST_DATA_DIR) + "/subdoc/clients_protocol.txt");
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    // The stored text carries a placeholder for the program version, so it doesn't go out of date
    // with each version.
    QString expected = QString::fromUtf8(golden.readAll()).replace("%VERSION%", ТекстВерсииПрограммы());
    // The stored file has plain line feeds, while the protocol is written with carriage return and
    // line feed.
    expected.replace("\n", "\r\n");
    int mode = 3;
    // The file is read as raw bytes and decoded here, so the comparison also covers its line ends
    // and code page.
    const std::optional<QByteArray> bytes = TextFile::readBytes(ФайлПротокола(mode));
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(CodePage::decode(*bytes), expected);
}

// Sets a print text against the electronic fields and expects a number of warnings. The owner has
// a single field, whose key decides whether a comparison takes place.
TEST(SubdocCrossChecks, PrintAgainstElectronic) {
    struct Case {
        const char* kind;
        const char* printKey;
        QList<std::pair<const char*, const char*>> fields;
        const char* print;
        bool main;
        int warnings;
    };
    // For "Encumbrance" a trailing blank is ignored but letter case is not: "проход" against
    // "Проход" warns, though only with main set and under the key "ОУХарЧасти". For "GroupSnils"
    // the number is looked for inside a longer text, and "СНИЛС нет" warns even without main. In
    // the last case the box is off and the print text gives the address "Москва" but not the
    // document "Паспорт", which makes one warning.
    const Case cases[] = {
        {"Encumbrance", "ОУХарЧасти", {{"Encumbrance/Name", "Проход"}}, "Проход ", true, 0},
        {"Encumbrance", "ОУХарЧасти", {{"Encumbrance/Name", "Проход"}}, "проход", true, 1},
        {"Encumbrance", "ОУХарЧасти", {{"Encumbrance/Name", "Проход"}}, "проход", false, 0},
        {"Encumbrance", "ДругоеПоле", {{"Encumbrance/Name", "Проход"}}, "проход", true, 0},
        {"GroupSnils", "Снилс", {{"GroupSnils/XMLTextNode", "1"}, {"GroupSnils/SNILS", "12345678901"}},
         "СНИЛС 12345678901 выдан", true, 0},
        {"GroupSnils", "Снилс", {{"GroupSnils/XMLTextNode", "1"}, {"GroupSnils/SNILS", "12345678901"}}, "СНИЛС нет",
         false, 1},
        // The number compared by its digits, however either text groups them.
        {"GroupSnils", "Снилс", {{"GroupSnils/XMLTextNode", "1"}, {"GroupSnils/SNILS", "11223344595"}},
         "СНИЛС 112-233-445 95", true, 0},
        {"GroupSnils", "Снилс", {{"GroupSnils/XMLTextNode", "1"}, {"GroupSnils/SNILS", "112-233-445 95"}},
         "СНИЛС 11223344595", true, 0},
        {"GroupSnils", "Снилс", {{"GroupSnils/XMLTextNode", "1"}, {"GroupSnils/SNILS", "11223344595"}},
         "СНИЛС 112-233-445 96", true, 1},
        {"GroupSnils", "Снилс", {{"GroupSnils/XMLTextNode", "0"}, {"GroupSnils/Address/XMLText", "Москва"},
                                  {"GroupSnils/Document/XMLText", "Паспорт"}}, "Москва", true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.print);
        FakeSubdocOwner owner(c.main);
        owner.records.addField(0, QString::fromUtf8(c.printKey), "Текст", "Печать");
        auto d = loadKind(c.kind, 8, &owner, -1, 0, 0);
        auto v = ЗначенияПоддокумента::дляОписания(*d);
        // Field 1 is the print side; the electronic fields are then set by their ids.
        v.установить(1, QString::fromUtf8(c.print));
        for (const auto& [id, value] : c.fields)
            set(v, *d, QString::fromUtf8(id), QString::fromUtf8(value));
        start();
        ПерекрестныеПроверки(*d, v, true, c.main, {}, 8);
        EXPECT_EQ(ЧислоПредупреждений, c.warnings) << findings().join('\n').toStdString();
    }
}

TEST(SubdocCrossChecks, NeighbourNumbersAndObjectNumbers) {
    // The neighbours' numbers are compared as written: against "A, B", both the missing blank in
    // "A,B" and the other order in "B, A" give a warning.
    for (const auto& [print, warnings] : {std::pair{"A, B", 0}, {"A,B", 1}, {"B, A", 1}}) {
        FakeSubdocOwner owner(true);
        owner.records.addField(0, "УУЕНомераТочек", "Текст", "Точки");
        owner.records.addField(0, "УУЕНомерЗемУчСмежног", "Текст", "Смежные");
        owner.records.addField(0, "Таблица", "Таблица", "Таблица");
        owner.records.addColumns("Таблица", {{.key = "УУЕНомераТочек", .editor = "20"},
                                             {.key = "УУЕНомерЗемУчСмежног", .editor = "20"}});
        auto d = loadKind("ParcelNeighbours", 8, &owner, 1, 2, 2);
        // Makes sure that field 2 is the owner's column of neighbour numbers, because the value is
        // set below by that number.
        ASSERT_EQ(d->ЗаклИмя(2), "NotXML_УУЕНомерЗемУчСмежног");
        auto v = ЗначенияПоддокумента::дляОписания(*d);
        // The print text and the definition are given the same value, so a warning can come only
        // from the neighbour numbers.
        v.установить(1, "н1-н2");
        set(v, *d, "ParcelNeighbours/Definition", "н1-н2");
        v.установить(2, QString::fromUtf8(print));
        start();
        ПерекрестныеПроверки(*d, v, true, true, "A, B", 8);
        EXPECT_EQ(ЧислоПредупреждений, warnings) << print;
    }
    // The full stop after the last number is enough for a mismatch: "50:12:0000001:11." is not the
    // number in row 2 of the table, and the warning names that row.
    for (const auto& [print, warnings] : {std::pair{"50:12:0000001:10, 50:12:0000001:11", 0},
                                          {"50:12:0000001:10, 50:12:0000001:11.", 1}}) {
        FakeSubdocOwner owner(true);
        owner.records.addField(0, "Объекты", "Текст", "Объекты");
        auto d = loadKind("ObjectRealty", 6, &owner, -1, 0, 0);
        auto v = ЗначенияПоддокумента::дляОписания(*d);
        v.установить(1, QString::fromUtf8(print));
        TextGrid& grid = gridOf(v, *d, "ObjectRealty/InnerCadastralNumbers");
        grid.setRows(3);
        grid.setText(1, 1, "50:12:0000001:10");
        grid.setText(2, 1, "50:12:0000001:11");
        // Set to the key of the owner's field before the check, so that this field's print text is
        // the one compared with the table.
        КодРазделаУчастка = "Объекты";
        start();
        ПроверитьСоответствиеНомеров(*d, v, 6);
        // Stops on a wrong count, since first() below needs a finding to read.
        ASSERT_EQ(ЧислоПредупреждений, warnings) << print;
        if (warnings) {
            EXPECT_TRUE(findings().first().contains("в строке 2 введен номер"));
        }
    }
}

}  // namespace
