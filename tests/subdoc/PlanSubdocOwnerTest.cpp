/*
 * Saves sub-documents into a fake plan, once into a pair of plain fields and once into a table
 * row, then writes the plan to a file and opens it again. The fixture describes the customer
 * fields and the source-documents table; its save helper loads a kind for a given place in the
 * plan, lets the test fill the values and runs the save. The test then compares the plan's cells
 * with the expected text and XML, and the reopened plan with what was saved.
 */
#include <QTemporaryDir>

#include "support/QtPrinters.h"

#include "SubdocKit.h"
#include "plan/FakePlanEnvironment.h"
#include "CustomerAndDocumentsPlan.h"

#include "planfile/PlanReader.h"
#include "planfile/PlanWriter.h"
#include "platform/ScriptedPrompter.h"
#include "platform/SettingsStore.h"
#include "subdoc/PlanSubdocOwner.h"
#include "subdoc/SubdocDescription.h"
#include "subdoc/SubdocSave.h"

namespace {

using О = ОписаниеПоддокумента;

// A generation-8 plan with the customer field pair and the table of source documents.
class PlanOwnerTest : public ::testing::Test {
protected:
    // The fields and tables must be described before a test asks the environment for their element
    // numbers.
    PlanOwnerTest() {
        ОписатьЗаказчикаИДокументы(env, "КРЗаказчик", "! 3. Сведения о заказчике кадастровых работ");
    }

    // Returns whether the save went through. With rowMain -1 the target is a field: qMain is the
    // element for the XML and kMain the one for the shown text. With a row number qMain is the
    // table's number in the descriptions and kMain the element of its grid.
    bool save(const QString& kind, int rowMain, int qMain, int kMain, const std::function<void(О&, ЗначенияПоддокумента&)>& fill) {
        // loadKind gets the owner's address, so the owner is declared first and outlives the
        // description.
        PlanSubdocOwner owner(env.план(), env.описания(), "Межевой план");
        auto d = loadKind(kind, 8, &owner, rowMain, qMain, kMain);
        auto v = ЗначенияПоддокумента::дляОписания(*d);
        fill(*d, v);
        ОкноПоддокумента w{*d, v, kind, qMain, kMain, rowMain, {}, 8, [](const QString&) {}, [] {}};
        bool close = true;
        return СохранитьДокумент(w, close).сохранено;
    }

    ScriptedPrompter prompts;
    RecordingStatusSink status;
    TemporarySettings settings;
    FakePlanEnvironment env;
};

TEST_F(PlanOwnerTest, SavesIntoAFieldAndARowAndReopensFromTheFile) {
    const int xml = env.элемент("КРЗаказчикXML"), shown = env.элемент("КРЗаказчик");
    ASSERT_TRUE(save("Clients", -1, xml, shown, [](О& d, ЗначенияПоддокумента& v) {
        // The print field at position 1 is named after the plan's field, with NotXML_ in front.
        EXPECT_EQ(d.ЗаклИмя(1), "NotXML_КРЗаказчик");
        EXPECT_EQ(d.ЗаклРазмер(1), "3");
        v.установить(1, "Иванов Иван");
        TextGrid& persons = gridOf(v, d, "Clients/Person");
        persons.setText(1, 1, "Иванов");
        persons.setText(1, 2, "Иван");
        // Column 4 is the readable text and column 5 the XML. On saving, the text goes into that
        // XML as XMLText, after SNILS.
        persons.setText(1, 4, "СНИЛС 123");
        persons.setText(1, 5, "<GroupSnils><SNILS>12345678901</SNILS></GroupSnils>");
    })) << prompts.texts().join('\n').toStdString();
    EXPECT_TRUE(env.план().ПланИзменен());
    const QString clients = env.план().value(xml);
    EXPECT_EQ(clients, "<Clients><Person><FamilyName>Иванов</FamilyName><FirstName>Иван</FirstName><GroupSnils><SNILS>"
                       "12345678901</SNILS><XMLText>СНИЛС 123</XMLText></GroupSnils></Person></Clients>");
    EXPECT_EQ(env.план().value(shown), "Иванов Иван");

    const int grid = env.элемент("ИДДокументы");
    const int table = env.описания().НомерЗакладки("ИДДокументы");
    // Three rows make index 2, the row saved below, exist.
    env.план().grid(grid)->setRows(3);
    ASSERT_TRUE(save("InputData/Documents/Document08", 2, table, grid, [](О& d, ЗначенияПоддокумента& v) {
        // For a table row there are two print fields, and they end up in columns 1 and 2 of that
        // row; the XML goes to column 3.
        EXPECT_EQ(d.ЗаклИмя(1), "NotXML_ИДДНаимДокумента");
        EXPECT_EQ(d.ЗаклИмя(2), "NotXML_ИДДРеквДокумента");
        v.установить(1, "Договор");
        v.установить(2, "№ 5 от 10.03.2015");
        set(v, d, "InputData/Documents/Document/CodeDocument", "Квитанция (555001000000)");
        set(v, d, "InputData/Documents/Document/Name", "Договор");
        set(v, d, "InputData/Documents/Document/Number", "5");
        set(v, d, "InputData/Documents/Document/Date", "10.03.2015");
    })) << prompts.texts().join('\n').toStdString();
    const TextGrid* cells = env.план().grid(grid);
    EXPECT_EQ(cells->text(2, 1), "Договор");
    EXPECT_EQ(cells->text(2, 2), "№ 5 от 10.03.2015");
    const QString document = cells->text(2, 3);
    // The choice "Квитанция (555001000000)" is stored as the bare code from its brackets.
    EXPECT_TRUE(document.startsWith("<Document><CodeDocument>555001000000</CodeDocument>")) << document.toStdString();

    QTemporaryDir dir;
    const QString path = dir.path() + "/План.vmr";
    ASSERT_TRUE(ЗаписьПлана::Записать(env, path));
    bool force = false;
    ЧтениеПлана::Открыть(env, path, force);
    // The XML must survive the trip through the file unchanged, character for character.
    EXPECT_EQ(env.план().value(env.элемент("КРЗаказчикXML")), clients);
    EXPECT_EQ(env.план().value(env.элемент("КРЗаказчик")), "Иванов Иван");
    EXPECT_EQ(env.план().grid(env.элемент("ИДДокументы"))->text(2, 3), document);
}

}  // namespace
