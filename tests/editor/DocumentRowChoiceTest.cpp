/*
 * Exercises the model behind a dialog that picks one stored document through a tab filter and a
 * field filter. Choosing a tab rebuilds the list of fields, and both filters together decide which
 * documents remain. Filters and documents are chosen by position in the lists currently shown,
 * whereas the final choice is an index into the original rows. The last test covers the step
 * before this, where stored records receive their captions from the window or bring their own.
 */
#include <gtest/gtest.h>

#include "editor/DocumentRowChoice.h"
#include "editor/TabsDocumentWindow.h"
#include "support/QtPrinters.h"

namespace {

using Строка = ВыборДокументаИзСписка::Строка;

QStringList texts(const QList<ВыборДокументаИзСписка::Пункт>& items) {
    QStringList out;
    for (const auto& item : items)
        out << item.текст;
    return out;
}

// Documents of the title tab (field 4, tab 1), of the table "Документы" (field 7) on the
// tabs 2 and 3, and one of a sub-document with its own captions.
QList<Строка> store() {
    // A row of -1 marks a document held by a plain field. Row 0 is a real table row, which
    // "Договор" is there to prove.
    return {
        {"Паспорт", 4, 1, -1, "Титульный", "Документ заказчика"},
        {"Выписка 1", 7, 2, 1, "Участок", "Документы"},
        {"Выписка 2", 7, 2, 2, "Участок", "Документы"},
        {"Договор", 7, 3, 0, "Участок (2)", "Документы"},
        {"Свидетельство", -3, -1, -1, "Сведения о части", "Документ-основание"},
    };
}

}  // namespace

TEST(DocumentRowChoice, TheListsHoldEachTabAndEachSourceOnce) {
    ВыборДокументаИзСписка choice(store());
    EXPECT_EQ(texts(choice.вкладки()),
              (QStringList{"<Все>", "Титульный", "Участок", "Участок (2)", "Сведения о части"}));
    EXPECT_EQ(texts(choice.поля()),
              (QStringList{"<Все>", "Документ заказчика", "Документы", "Документы", "Документ-основание"}))
        << "one table on two tabs gives two entries";
    // The entry's number joins tab and field: 3 * 1000 + 7 = 3007, which keeps the two "Документы"
    // entries apart.
    EXPECT_EQ(choice.поля()[3].данные, 3007);
    EXPECT_EQ(texts(choice.документы()).size(), 5);
    EXPECT_EQ(choice.документ(), 0);
    EXPECT_EQ(choice.выбор(), 0);
    EXPECT_EQ(choice.сведения(), "Вкладка: Титульный\n\nПоле: Документ заказчика");
}

TEST(DocumentRowChoice, TheFiltersNarrowTheDocuments) {
    ВыборДокументаИзСписка choice(store());
    // The argument is a position in the list, with "<Все>" at 0, so 2 means "Участок".
    choice.выбратьВкладку(2);
    EXPECT_EQ(texts(choice.поля()), (QStringList{"<Все>", "Документы"}));
    EXPECT_EQ(texts(choice.документы()), (QStringList{"Выписка 1", "Выписка 2"}));
    choice.выбратьДокумент(1);
    // Position 1 of the filtered list is "Выписка 2", which stands at index 2 in the store.
    EXPECT_EQ(choice.выбор(), 2);
    EXPECT_EQ(choice.сведения(), "Вкладка: Участок\n\nТаблица: Документы\n\nСтрока: 2");

    // The field shown is kept where the new tab lists it; the document too while it passes.
    choice.выбратьПоле(1);
    EXPECT_EQ(choice.документ(), 1);
    choice.выбратьВкладку(3);
    EXPECT_EQ(choice.поле(), 1);
    // The kept entry now has the number of tab 3, so the field was matched by its field part and
    // not by the whole number.
    EXPECT_EQ(choice.поля()[1].данные, 3007);
    EXPECT_EQ(texts(choice.документы()), QStringList{"Договор"});
    EXPECT_EQ(choice.сведения(), "Вкладка: Участок (2)\n\nТаблица: Документы\n\nСтрока: 0") << "row 0 is a table row";
    // A tab without that field falls back to "<Все>".
    choice.выбратьВкладку(1);
    EXPECT_EQ(choice.поле(), 0);
    EXPECT_EQ(texts(choice.документы()), QStringList{"Паспорт"});
}

TEST(DocumentRowChoice, NoDocumentLeftSaysSo) {
    ВыборДокументаИзСписка empty({});
    EXPECT_EQ(texts(empty.вкладки()), QStringList{"<Все>"});
    EXPECT_EQ(texts(empty.поля()), QStringList{"<Все>"});
    EXPECT_TRUE(empty.документы().isEmpty());
    EXPECT_EQ(empty.сведения(), ДокументНеВыбран);
    EXPECT_FALSE(empty.выбор());

    ВыборДокументаИзСписка choice(store());
    // A position of -1 clears the choice even though documents are listed.
    choice.выбратьДокумент(-1);
    EXPECT_EQ(choice.сведения(), ДокументНеВыбран);
}

TEST(DocumentRowChoice, ReselectingTheSelectedEntryRebuildsNothing) {
    ВыборДокументаИзСписка choice(store());
    // Taken after construction, so the lists built at the start are not counted.
    const int rebuilt = choice.перестроений();
    choice.выбратьВкладку(0);
    choice.выбратьПоле(0);
    EXPECT_EQ(choice.перестроений(), rebuilt);
    choice.выбратьПоле(2);
    EXPECT_EQ(choice.перестроений(), rebuilt + 1);
}


TEST(DocumentRowChoice, CaptionsComeFromTheMainWindowUnlessTheCandidateHasItsOwn) {
    TabsDocumentWindow window({{"А", "Титульный"}, {"Б", "Участок (2)"}});
    // Tab numbers count from 1, so tab 2 takes the second caption of the window.
    ЗаписьХранилища main{"Паспорт", 2, 2, 3, "<x/>", {}, {}};
    ЗаписьХранилища sub{"Договор", -1, -1, -1, "<x/>", "Сведения", "Документ-основание"};
    const auto rows = СтрокиВыбора({main, sub}, window);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].подписьВкладки, "Участок (2)");
    EXPECT_EQ(rows[0].подписьИсточника, "Поле 2");
    EXPECT_EQ(rows[0].строка, 3);
    EXPECT_EQ(rows[1].подписьВкладки, "Сведения");
    EXPECT_EQ(rows[1].подписьИсточника, "Документ-основание");
    EXPECT_EQ(rows[1].индексПоля, -1);
}
