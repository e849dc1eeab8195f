/*
 * Checks the decision which editor opens for the current field or table cell, before any dialog is
 * shown. The input describes the position, the XML generation and the tab; the result names the
 * editor and carries the values, columns and captions it needs. A field is passed directly, while
 * a table cell is read from the current row and column of the grid in the plan. Older generations
 * use records split by apostrophes, and the newer path opens sub-documents chosen by classifier.
 * One test also writes an edited address back through the decision that was made for it.
 */
#include <gtest/gtest.h>

#include "editor/EditDispatch.h"
#include "model/DescriptionBuilder.h"
#include "model/GenerationSwitch.h"
#include "model/SectionTable.h"
#include "model/XmlVersion.h"
#include "plan/CurrentDescriptions.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDocument.h"
#include "plan/TextGrid.h"
#include "support/FixtureDescriptions.h"
#include "support/QtPrinters.h"

namespace {

const int кУточняемые = НомерРаздела("УточняемыеУчастки");

// Fields and tables of the refined plots: an address pair, a statement pair, a record pair
// of the older generations, the parts table with its record and display columns, and the
// neighbours' table with three sub-dialog columns.
struct Plan {
    FixtureDescriptions d;
    PlanDocument plan;
    int address, addressText, statement, statementText, record, recordText, parts, neighbours, plain;

    // Adds each value field directly before the text field that displays it, then creates storage
    // for all of them. The descriptions come first, because the element numbers they return are
    // used to create the values and grids.
    Plan() {
        address = d.addField(кУточняемые, "УУАдрес", "Исправить");
        d.field(address).classifier = "Адрес06";
        addressText = d.addField(кУточняемые, "УУАдресТекст", "Текст");
        statement = d.addField(кУточняемые, "XMLЗаявлениеXML", "Исправить");
        d.field(statement).classifier = "Requests_GZK_Realty";
        statementText = d.addField(кУточняемые, "XMLЗаявление", "Текст");
        record = d.addField(кУточняемые, "УУСведенияОбОгрНев", "Исправить");
        recordText = d.addField(кУточняемые, "УУСведенияОбОгр", "Текст");
        plain = d.addField(кУточняемые, "УУКадНомер", "Текст");
        parts = d.addField(кУточняемые, "УУЧасти", "Таблица");
        d.addColumns("УУЧасти", {{.key = "УУНомер"}, {.key = "УУОграничение"}, {.key = "УУXML"}});
        neighbours = d.addField(кУточняемые, "УУСмежные", "Таблица");
        // The classifier of the last column lists the keys of the two sub-dialog columns, which
        // ties their shared record cell to them.
        d.addColumns("УУСмежные", {{.key = "УУСНомер"},
                                   {.key = "УУСПравообладатель", .caption = "Правообладатель", .editor = "20",
                                    .classifier = "dParcelNeighbours"},
                                   {.key = "УУСДокумент", .editor = "20", .classifier = "dDocuments"},
                                   {.key = "УУСXML", .classifier = "УУСПравообладатель УУСДокумент"}});
        for (int n : {address, addressText, statement, statementText, record, recordText, plain})
            plan.createValue(n);
        // Each grid has one column more than its description, because column 0 comes before the
        // described ones. The third described column of the parts is therefore grid column 3, and
        // the fourth of the neighbours is grid column 4.
        plan.createGrid(parts, 3, 4);
        plan.createGrid(neighbours, 3, 5);
    }
    // Describes a cursor in a field outside any table. The caller gives the value element and the
    // shown element separately, and -1 for both means that no field is current.
    ВходРедактирования field(int value, int shown, int version = 8) const {
        ВходРедактирования in;
        in.текущееПоле = value;
        in.текущаяСтрока = shown;
        in.версияXML = version;
        in.ключВкладки = "УточняемыеУчастки";
        in.подписьВкладки = "Уточняемые";
        return in;
    }
    // Starts from an input without a field, then marks a cell editor as open and moves the grid's
    // own cursor. Since this changes the plan, a later call for the same grid overrides the
    // earlier position.
    ВходРедактирования row(int grid, int r, int c, int version = 8) {
        ВходРедактирования in = field(-1, -1, version);
        in.вРедактореЯчейки = true;
        in.FGIndex = grid;
        plan.grid(grid)->row = r;
        plan.grid(grid)->col = c;
        return in;
    }
};

}  // namespace

TEST(EditDispatch, AnOrdinaryFieldWithoutACellEditorHasNoEditor) {
    Plan p;
    const РешениеРедактирования r = РешитьРедактирование(p.plan, p.d, p.field(-1, -1));
    EXPECT_EQ(r.редактор, Редактор::Нет);
    EXPECT_EQ(РешитьРедактирование(p.plan, p.d, p.field(p.plain, p.plain)).редактор, Редактор::Нет)
        << "a field of another kind goes to the table path, which finds no grid";
    EXPECT_EQ(НетРедактирования, "Извините, но для данного показателя редактирование не предусмотрено.");
}

TEST(EditDispatch, TheDefaultRecordAndTheBeneficiaryType) {
    // The record has 27 items between 26 apostrophes, enough for item 11, which is read below.
    EXPECT_EQ(ЗаписьОбремененияПоУмолчанию.split(u'\'').size(), 27);
    EXPECT_EQ(ТипПравообладателя(ЗаписьОбремененияПоУмолчанию), 0);
    QStringList marked = ЗаписьОбремененияПоУмолчанию.split(u'\'');
    // Counting from 0, index 11 is the twelfth item. That is why a marked record with fewer than
    // 12 items has no type.
    marked[11] = "1";
    EXPECT_EQ(ТипПравообладателя(marked.join(u'\'')), 1);
    // Three items without the marker: the type is the one at index 2, here 2.
    EXPECT_EQ(ТипПравообладателя("13'022099000000'2'x"), 2) << "no marker: item 2";
    EXPECT_EQ(ТипПравообладателя("13'Its new version"), std::nullopt) << "fewer than 12 items";
    EXPECT_EQ(ТипПравообладателя(""), std::nullopt);
    // A negative number is returned as it stands, unlike a missing type, which gives an empty
    // optional.
    EXPECT_EQ(ТипПравообладателя("a'b'-1"), -1);
}

TEST(EditDispatch, TheOlderPartsRowAndRecordField) {
    Plan p;
    TextGrid* parts = p.plan.grid(p.parts);
    // An empty record beside a display text: both emptied, the default record, kind 2.
    parts->setText(1, 2, "Сервитут");
    // In a table row the kind is the type plus 2: the default record has type 0, which gives 2.
    РешениеРедактирования r = РешитьРедактирование(p.plan, p.d, p.row(p.parts, 1, 1, 3));
    EXPECT_EQ(r.редактор, Редактор::ЗаписьСтроки);
    EXPECT_TRUE(r.очиститьЯчейки);
    EXPECT_EQ(r.видСоставнойЗаписи, 2);
    EXPECT_EQ(r.значение, ЗаписьОбремененияПоУмолчанию);
    EXPECT_EQ(r.текст, "");
    EXPECT_EQ(r.столбецЗаписи, 3);
    EXPECT_EQ(r.столбецОтображения, 2);
    EXPECT_EQ(r.кодРазделаУчастка, QString("2"));
    // The marker and item 11 "1": kind 3 in a row, 6 in a field.
    QStringList items = ЗаписьОбремененияПоУмолчанию.split(u'\'');
    items[11] = "1";
    parts->setText(1, 3, items.join(u'\''));
    // The cursor is now in the display column instead of the number column, and the same record is
    // found.
    r = РешитьРедактирование(p.plan, p.d, p.row(p.parts, 1, 2, 3));
    EXPECT_FALSE(r.очиститьЯчейки);
    EXPECT_EQ(r.видСоставнойЗаписи, 3);
    EXPECT_EQ(r.подвидЗаписи, 1);
    p.plan.setValue(p.record, items.join(u'\''));
    // In a field the kind is the type plus 5: type 1 gives 6, and below type 2 gives 7 and an
    // empty value, taken as type 0, gives 5. Generation 2 goes the same way as 3.
    r = РешитьРедактирование(p.plan, p.d, p.field(p.record, p.recordText, 2));
    EXPECT_EQ(r.редактор, Редактор::ЗаписьПоля);
    EXPECT_EQ(r.видСоставнойЗаписи, 6);
    // Without the marker the type is item 2.
    p.plan.setValue(p.record, "13'022099000000'2");
    EXPECT_EQ(РешитьРедактирование(p.plan, p.d, p.field(p.record, p.recordText, 3)).видСоставнойЗаписи, 7);
    p.plan.setValue(p.record, "");
    EXPECT_EQ(РешитьРедактирование(p.plan, p.d, p.field(p.record, p.recordText, 3)).видСоставнойЗаписи, 5);
    // Generation 3, any other table: the message.
    EXPECT_EQ(РешитьРедактирование(p.plan, p.d, p.row(p.neighbours, 1, 1, 3)).редактор, Редактор::Нет);
}

TEST(EditDispatch, AnyCellOfATableOpensItsFirstSubDialogColumn) {
    Plan p;
    // The loop covers the number, both sub-dialog columns and the record column. Even on column 3,
    // which has a classifier of its own, the beneficiary in column 2 is the one opened.
    for (int col = 1; col <= 4; ++col) {
        SCOPED_TRACE(col);
        const РешениеРедактирования r = РешитьРедактирование(p.plan, p.d, p.row(p.neighbours, 2, col));
        EXPECT_EQ(r.редактор, Редактор::ПоддокументСтроки);
        EXPECT_EQ(r.sRVers, "dParcelNeighbours");
        // The title joins the tab caption, an empty part, the grid row and the column caption; the
        // empty part leaves the two dashes side by side.
        EXPECT_EQ(r.formname, "Уточняемые - - строка 2 - Правообладатель");
        EXPECT_EQ(r.столбецЗаписи, 4);
        EXPECT_EQ(r.rowMain, 2);
        EXPECT_EQ(r.kMain, p.neighbours);
        EXPECT_EQ(r.qMain, p.neighbours);
    }
}

TEST(EditDispatch, TheStatementKindFollowsItsValueThenTheSetting) {
    Plan p;
    // A filled value decides by itself: StatementGKN stays so in generation 3 with the setting
    // off. An empty value gives StatementGKN when the setting is on and the generation is 5 or 8;
    // with 4 or 2, or with the setting off, it gives Requests_GZK_Realty.
    const struct {
        const char* value;
        bool setting;
        int version;
        const char* kind;
    } cases[] = {
        {"<StatementGKN/>", false, 8, "StatementGKN"},   {"<StatementGKN/>", false, 3, "StatementGKN"},
        {"<Requests_GZK_Realty/>", true, 8, "Requests_GZK_Realty"}, {"", true, 5, "StatementGKN"},
        {"", true, 8, "StatementGKN"},                   {"", true, 4, "Requests_GZK_Realty"},
        {"", true, 2, "Requests_GZK_Realty"},            {"", false, 8, "Requests_GZK_Realty"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " " << c.setting << " " << c.version);
        // The plan is shared by all cases, so the value is written anew each time, the empty one
        // included.
        p.plan.setValue(p.statement, c.value);
        ВходРедактирования in = p.field(p.statement, p.statementText, c.version);
        in.новоеЗаявление = c.setting;
        const РешениеРедактирования r = РешитьРедактирование(p.plan, p.d, in);
        EXPECT_EQ(r.редактор, Редактор::ПоддокументПоля);
        EXPECT_EQ(r.sRVers, QString::fromUtf8(c.kind));
    }
}

TEST(EditDispatch, AddressesInCopyModeAndTheirTextWithoutTheTrailingComma) {
    Plan p;
    p.plan.setValue(p.address, "<Адрес>поле</Адрес>");
    ВходРедактирования in = p.field(p.address, p.addressText);
    РешениеРедактирования r = РешитьРедактирование(p.plan, p.d, in);
    EXPECT_EQ(r.редактор, Редактор::АдресПоля);
    EXPECT_EQ(r.режимАдреса, 4);
    EXPECT_EQ(r.адресИсходный, "<Адрес>поле</Адрес>");
    // A copied address takes precedence over the one in the field, which still holds its old value
    // at this point.
    in.текстКопии = "<Адрес>копия</Адрес>";
    r = РешитьРедактирование(p.plan, p.d, in);
    EXPECT_EQ(r.адресИсходный, "<Адрес>копия</Адрес>");

    // Outer spaces go first, then a single comma: "Москва,, " becomes "Москва,," and then
    // "Москва,".
    EXPECT_EQ(ТекстАдресаДляПоля("Москва,, "), "Москва,");
    EXPECT_EQ(ТекстАдресаДляПоля(" Тверь "), "Тверь");
    // The setValue above may have marked the plan as changed, so the mark is cleared to show that
    // the write sets it.
    p.plan.УстановитьПланИзменен(false);
    // The decision supplies the two target elements, so the record and its text are written
    // together, the text without its trailing comma and space.
    ЗаписатьАдрес(p.plan, r, "<Адрес>новый</Адрес>", "г. Тверь, ");
    EXPECT_EQ(p.plan.value(p.address), "<Адрес>новый</Адрес>");
    EXPECT_EQ(p.plan.value(p.addressText), "г. Тверь");
    EXPECT_TRUE(p.plan.ПланИзменен()) << "written through the model";
}

TEST(EditDispatch, TheDocumentsOfTheInputDataInGenerationEight) {
    // Works on the real section descriptions instead of the fixture. The generation is set before
    // they are loaded and the switch is applied after that, so the lookups below see the tables in
    // their generation 8 form.
    УстановитьВерсиюXML(8);
    ЗагрузитьОписанияРазделов();
    ИзменитьВерсиюXML();
    PlanDescriptions& d = currentDescriptions();
    const int table = d.НомерЗакладки("ИДДокументы");
    // Stops the test when the table is not found, before its number is used to read columns and
    // create a grid.
    ASSERT_GE(table, 0);
    PlanDocument plan;
    const PlanDescriptions::Columns columns = d.columnsOf(table);
    // Two rows are the header and one data row, and the extra column is the leading column 0. The
    // cursor below stands on that single data row.
    TextGrid* grid = plan.createGrid(table, 2, columns.count + 1);
    grid->row = 1;
    grid->col = 1;
    ВходРедактирования in;
    in.вРедактореЯчейки = true;
    in.FGIndex = table;
    in.версияXML = 8;
    const РешениеРедактирования r = РешитьРедактирование(plan, d, in);
    EXPECT_EQ(r.редактор, Редактор::ПоддокументСтроки);
    EXPECT_EQ(r.sRVers, "InputData/Documents/Document08");
}
