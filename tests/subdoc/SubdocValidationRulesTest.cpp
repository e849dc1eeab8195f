/*
 * Runs the save's validation over small descriptions and real kinds and compares the lines it
 * leaves in the save protocol. The first two tests build a description by hand, put in one value
 * or one table row, and expect the exact text of the findings, an empty list meaning the value is
 * accepted. The other two load kinds from the catalogue to check a requirement that depends on a
 * check box and the root element accepted by nested fields. The protocol is shared state, so it is
 * started afresh before each validation and read right after it.
 */
#include <QSet>

#include "support/QtPrinters.h"

#include "SaveProtocolKit.h"
#include "SubdocKit.h"

#include "app/Protocols.h"
#include "subdoc/FillDescription.h"
#include "subdoc/SubdocDescription.h"
#include "subdoc/SubdocTexts.h"
#include "subdoc/SubdocValidation.h"

// The rules of the save's validation, each with the exact lines it writes into the save
// protocol: one field (or one table) of a small description, validated with one value.
namespace {

namespace subdoc_validation_rules_test {

using О = ОписаниеПоддокумента;

// An element record of kind "Test" with the items given by their numbers.
QStringList запись(const QString& id, const QString& caption, const QString& editor,
                   std::initializer_list<std::pair<int, const char*>> items = {}) {
    // The record has its full length from the start with empty items, so an item can be set by its
    // number and those not mentioned stay empty.
    QStringList r(О::ЭлементовЗаписи);
    r[О::sIM] = id;
    r[О::sCM] = caption;
    r[О::sEM] = editor;
    r[О::iHM] = "1";
    // These items are applied last, so a caller can also replace one of the fixed items above.
    for (const auto& [item, value] : items)
        r[item] = QString::fromUtf8(value);
    return r;
}

// Validates one value as field 0 of a one-record description of generation 8 and returns the
// protocol lines. The filter is the list filter handed to the validation; left out, it is empty
// and the list isn't narrowed.
QStringList проверитьПоле(const QStringList& record, const QString& value, const QString& filter = {}) {
    auto d = ОписаниеИзЗаписей("Test", {record}, {}, 8);
    auto v = ЗначенияПоддокумента::дляОписания(*d);
    v.установить(0, value);
    // Must come before the validation: the expected lines all begin with number 1, which holds
    // only if the numbering starts again for each value.
    startSaveProtocol("Проверка");
    ПроверитьДокумент(*d, v, 0, {filter, 8, true});
    return saveProtocolEntries();
}

}  // namespace subdoc_validation_rules_test

TEST(SubdocValidationRules, FieldChecksWriteTheirExactLines) {
    using namespace subdoc_validation_rules_test;
    const QStringList pdf = запись("Test/File", "Файл", "Обзор", {{О::redM, "pdf"}});
    const QStringList list = запись("Test/Kind", "Вид документа", "Комбо", {{О::idCSM, "dAllDocuments"}});
    const QStringList date = запись("Test/Date", "Дата", "ТекстДата");
    const QStringList address = запись("Test/Address", "Адрес", "Исправить", {{О::idCSM, "Адрес05"}});
    // The link names "DocumentOwner", yet the accepted text has the root "Document", as the two
    // last cases show.
    const QStringList document = запись("Test/Document", "Документ", "Исправить", {{О::idCSM, "DocumentOwner"}});
    // Shared by the nested fields; %1 takes the field's caption.
    const QString структура = "Ошибка: 1. Некорректно заполнено поле \"%1\" на вкладке \"Test\". Нарушена структура поля. "
                              "Нажмите кноку \"Заполнить\" и введите данные заново.";
    struct Case {
        const char* name;
        QStringList record;
        QString value;
        QString filter;
        QStringList lines;
    };
    // Two levels of finding meet here. "Нечто" is not in the classifier at all and gives an error.
    // "Квитанция (555001000000)" is in it, so filter "008" gives only a warning, while filter
    // "555" or no filter gives nothing. The date 31.02.2020 has the right form but names no real
    // day and is refused. The cut address has the right root but no closing tag, which also counts
    // as a broken structure.
    const Case cases[] = {
        {"pdf rejected", pdf, "план.doc", {},
         {"Ошибка: 1. Некорректно заполнено поле \"Файл\" на вкладке \"Test\". Формат файла не соответствует "
          "утвержденному формату pdf."}},
        {"pdf accepted", pdf, "план.pdf", {}, {}},
        {"list value not in the classifier", list, "Нечто", "008",
         {"Ошибка: 1. Некорректно заполнено поле \"Вид документа\" на вкладке \"Test\". Введенное значение не "
          "соответствует ни одному из списка. Выберите значение из списка."}},
        {"list value outside the filter", list, "Квитанция (555001000000)", "008",
         {"Предупреждение: 1. Возможно, некорректно заполнено поле \"Вид документа\" на вкладке \"Test\". Введенное "
          "значение не соответствует рекомендациям, указанным в Описании к XML-схеме. Чтобы включить фильтрацию списка "
          "согласно рекомендациям, в разделе \"Содержание\" установите галочку \"Фильтровать классификатор "
          "\"Документы\" согласно Описанию к XML-схеме\"."}},
        {"list value inside the filter", list, "Квитанция (555001000000)", "555", {}},
        {"list value without a filter", list, "Квитанция (555001000000)", {}, {}},
        {"date not a date", date, "31.02.2020", {},
         {"Ошибка: 1. Некорректно заполнено поле \"Дата\" на вкладке \"Test\". Введенное значение не соответствует "
          "формату даты \"ДД.ММ.ГГГГ\"."}},
        {"date", date, "28.02.2020", {}, {}},
        {"address of another root", address, "<Location><Region>77</Region></Location>", {}, {структура.arg("Адрес")}},
        {"address cut", address, "<Address><Region>77</Region>", {}, {структура.arg("Адрес")}},
        {"address", address, "<Address><Region>77</Region></Address>", {}, {}},
        {"person document", document, "<Document><Number>1</Number></Document>", {}, {}},
        {"person document of another root", document, "<DocumentOwner><Number>1</Number></DocumentOwner>", {},
         {структура.arg("Документ")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The whole list is compared, so an extra finding fails the case just as a missing one
        // does.
        EXPECT_EQ(проверитьПоле(c.record, c.value, c.filter), c.lines);
    }
}

// Each row is validated in a grid of its own, so row number and error number are 1 in every
// expected line.
TEST(SubdocValidationRules, CellChecksWriteTheirExactLines) {
    using namespace subdoc_validation_rules_test;
    // A table of a list column, a date column and a required text column of at most 5 characters.
    auto d = ОписаниеИзЗаписей("Test", {запись("Test/T", "Документы", "Таблица")},
                               {{"Test", "Test/T", "Test/T/Kind", "Вид", "20", "10", "", "", "dAllDocuments", "", ""},
                                {"Test", "Test/T", "Test/T/Date", "Дата", "20", "30", "", "", "", "", ""},
                                {"Test", "Test/T", "Test/T/Note", "Примечание", "20", "", "", "5", "", "1", ""}});
    // The first arg() fills %1, the error number, and the second fills %2, the row number, because
    // arg() replaces the lowest marker left.
    const QString p = "Ошибка: %1. Некорректно заполнена таблица \"Документы\" на вкладке \"Test\". В строке %2";
    struct Case {
        const char* name;
        QStringList row;
        QStringList lines;
    };
    // A dash counts as an empty cell. A row made up of dashes is passed over, even though
    // "Примечание" is required. With a date beside it, the same dash is reported as a missing
    // required value. "длинный" has 7 characters against a limit of 5. Empty list and date cells
    // are accepted, since those columns aren't required.
    const Case cases[] = {
        {"sound row", {"Квитанция (555001000000)", "01.02.2020", "да"}, {}},
        {"row of dashes", {"-", "-", "-"}, {}},
        {"list", {"Нечто", "", "да"},
         {p.arg(1).arg(1) + " в поле \"Вид\" введенное значение не соответствует ни одному из списка. Выберите "
                            "значение из списка."}},
        {"date", {"", "32.01.2020", "да"},
         {p.arg(1).arg(1) + " в поле \"Дата\" введенное значение не соответствует формату даты \"ДД.ММ.ГГГГ\"."}},
        {"required", {"", "01.02.2020", "-"},
         {p.arg(1).arg(1) + " не заполнено обязательное поле \"Примечание\"."}},
        {"length", {"", "", "длинный"},
         {p.arg(1).arg(1) + " в поле \"Примечание\" количество символов должно быть не более 5."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto v = ЗначенияПоддокумента::дляОписания(*d);
        // Two rows and four columns for one row of three values: row 0 and column 0 are not data,
        // so value col goes to cell (1, col + 1).
        TextGrid& grid = v.создатьТаблицу(0, 2, 4);
        for (int col = 0; col < 3; ++col)
            grid.setText(1, col + 1, c.row[col]);
        startSaveProtocol("Проверка");
        ПроверитьДокумент(*d, v, 0, {{}, 8, true});
        EXPECT_EQ(saveProtocolEntries(), c.lines);
    }
}

// The conditional requirements of an empty field that is not required: by a check box of the
// same kind, in its ticked and not-ticked forms.
TEST(SubdocValidationRules, ConditionalRequirementsFollowTheirCheckBox) {
    using namespace subdoc_validation_rules_test;
    auto d = loadKind("GroupSnils");
    // The description is dereferenced from here on, so a kind that fails to load must end the
    // test.
    ASSERT_NE(d, nullptr);
    const int snils = idOf(*d, "GroupSnils/SNILS");
    const int box = idOf(*d, "GroupSnils/XMLTextNode");
    const QString caption = d->элемент(snils, О::sCM);
    const QString tabCaption = d->ЯрлыкВида.value(0);
    // The SNILS field stays empty in both passes; only the box differs. Ticked, it makes the field
    // required, and the message also names the box to clear. Not ticked, the same empty field is
    // accepted.
    for (const bool ticked : {true, false}) {
        SCOPED_TRACE(ticked ? "ticked" : "not ticked");
        auto v = ЗначенияПоддокумента::дляОписания(*d);
        v.установить(box, ticked ? "1" : "0");
        startSaveProtocol("Проверка");
        // Only the SNILS field is validated, so findings about other fields of the kind can't
        // enter the comparison.
        ПроверитьДокумент(*d, v, snils, {{}, 8, true});
        const QStringList expected =
            ticked ? QStringList{"Ошибка: 1. Не заполнено обязательное поле \"" + caption + "\" на вкладке \"" + tabCaption +
                                 "\". Данное поле является обязательным для заполнения в случае наличия СНИЛС. При "
                                 "необходимости снимите галочку \"СНИЛС в наличии\"."}
                   : QStringList{};
        EXPECT_EQ(saveProtocolEntries(), expected);
    }
}

// Every compound field of every kind takes the text its nested editor writes: the nested kind's
// own root, a variant kind's root from the roots list ("DocumentOwner" of a person's document in
// "Owner" and "DeclarantD" writes "Document"). A text of another root is refused.
TEST(SubdocValidationRules, EveryNestedFieldTakesWhatItsEditorWrites) {
    using namespace subdoc_validation_rules_test;
    // Collects the nested kinds that were really tried. The many skips below could otherwise leave
    // the test passing with nothing checked.
    QSet<QString> kinds;
    int checked = 0;
    QStringList fieldsOfDocumentOwner;
    for (const ВидПоддокумента& kind : текстыПоддокументов().каталог) {
        // The settings entries of the catalogue are not documents and are left out.
        if (kind.настройки)
            continue;
        auto d = loadKind(kind.КодВида);
        if (!d)
            continue;
        for (int n = 0; n < d->fieldCount(); ++n) {
            const QString nested = d->ЗаклСправочник(n);
            // Keeps only fields with a nested editor and a link, leaving out those whose name
            // starts with NotXML_.
            if (d->ЗаклВид(n) != u"Исправить" || nested.isEmpty() || d->ЗаклИмя(n).startsWith("NotXML_"))
                continue;
            auto inner = loadKind(nested);
            // A link that loads no kind has no nested description to write a text from, so the
            // field is passed over.
            if (!inner)
                continue;
            SCOPED_TRACE((kind.КодВида + " " + d->ЗаклИмя(n) + " " + nested).toStdString());
            // Noted before the text is written, so the list tells which fields link to
            // "DocumentOwner", whether or not they get as far as the validation.
            if (nested == u"DocumentOwner")
                fieldsOfDocumentOwner << kind.КодВида + ":" + d->ЗаклИмя(n);
            // What the nested editor stores: its document with one text field filled.
            auto innerValues = ЗначенияПоддокумента::дляОписания(*inner);
            // Fills the first text field that isn't a NotXML_ one. One value is enough, as only
            // the root of the written text matters here.
            for (int m = 0; m < inner->fieldCount(); ++m)
                if (inner->ЗаклВид(m) == u"Текст" && !inner->ЗаклИмя(m).startsWith("NotXML_")) {
                    innerValues.установить(m, "1");
                    break;
                }
            const QString written = writeText(*inner, innerValues);
            // An empty text would say nothing about the root.
            if (written.isEmpty())
                continue;
            auto v = ЗначенияПоддокумента::дляОписания(*d);
            v.установить(n, written);
            startSaveProtocol("Проверка");
            ПроверитьДокумент(*d, v, n, {{}, 8, true});
            // Only the complaint about the structure is looked for. Other findings are allowed,
            // since "1" need not suit the field it was put in.
            for (const QString& line : saveProtocolEntries())
                EXPECT_FALSE(line.contains("Нарушена структура поля")) << line.toStdString() << "\n"
                                                                       << written.toStdString();
            // The counter-check: the same field must refuse a foreign root, which shows that the
            // first pass wasn't accepted merely because the structure went unchecked.
            v.установить(n, "<Unrelated><A>1</A></Unrelated>");
            startSaveProtocol("Проверка");
            ПроверитьДокумент(*d, v, n, {{}, 8, true});
            EXPECT_TRUE(saveProtocolEntries().join('\n').contains("Нарушена структура поля"));
            kinds.insert(nested);
            ++checked;
        }
    }
    // A lower bound rather than an exact number, so new kinds can be added without touching the
    // test.
    EXPECT_GE(kinds.size(), 10);
    EXPECT_GE(checked, kinds.size());
    // Written as kind code, colon, field name, the same form in which the loop above collects
    // them.
    for (const char* field : {"Owner:Owner/PersonO/Document", "DeclarantD:Declarant/Person/Document",
                              "DeclarantD:Declarant/Organization/Document", "DeclarantD:Declarant/Agent/Document"})
        EXPECT_TRUE(fieldsOfDocumentOwner.contains(QString::fromUtf8(field))) << field << "\n"
                                                                              << fieldsOfDocumentOwner.join('\n').toStdString();
}

}  // namespace
