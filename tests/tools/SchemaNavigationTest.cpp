// How a schema node finds its plan field: paths, matching, the hint text, the way to the
// field and its messages; and the search of the tree.

#include <gtest/gtest.h>

#include "model/SectionTable.h"
#include "platform/ScriptedPrompter.h"
#include "support/QtPrinters.h"
#include "tools/SchemaAnalyser.h"
#include "tools/SchemaNavigation.h"
#include "SchemaPlanFakes.h"

namespace {

namespace schema_navigation_test {

using schema_plan_fakes::FakePlan;
using schema_plan_fakes::NavigationTables;

// Marks before the name fall away, M2 as well as the leading O, and so does the text from the
// first " / " on: "O M2 Area / Площадь / кв. м" leaves "Area". The marks A and AO turn into "@",
// the group mark УО does not. A caption with no space is kept whole, a blank one gives an empty
// step.
TEST(SchemaNavigation, NameStepsAndPaths) {
    const std::pair<const char*, const char*> steps[] = {
        {"O M2 Area / Площадь / кв. м", "Area"}, {"AO Kind / Вид", "@Kind"}, {"A Kind", "@Kind"},
        {"MP", "MP"}, {"   ", ""}, {"УО (Группа)", "(Группа)"}, {"O p:x", "p:x"},
    };
    for (const auto& [caption, step] : steps)
        EXPECT_EQ(ЭлементПути(QString::fromUtf8(caption)), QString::fromUtf8(step)) << caption;
    // Parents are indexes into this same vector: node 2 leads to 1, then to 0, whose parent -1
    // ends the climb. The steps are joined from the root down, and -1 as the node itself gives an
    // empty path.
    const std::vector<УзелСхемы> nodes{{"MP", -1, "MP", {}},
                                       {"Ch1N1", 0, "O General / Общие", {}},
                                       {"Ch2N2", 1, "AO DateCadastral / Дата", {}}};
    EXPECT_EQ(ПутьУзлаДерева(nodes, 2), "MP/General/@DateCadastral");
    EXPECT_EQ(ПутьУзлаДерева(nodes, -1), "");
}

TEST(SchemaNavigation, MatchesAndHints) {
    NavigationTables t;
    const QString s0 = РазделКлюч(0);
    // The paths in the records leave out the root, whose name is passed apart as "MP". This cell
    // holds a second path after "/A/B", and the lookup must find that one too.
    t.field(s0, "F1", "Поле один", "/A/B /General/@DateCadastral");
    t.field(s0, "F2", "Поле два", "/Both");
    t.field(s0, "F3", "Без подсказки", "/NoHelp");
    t.field(s0, "T1", "Таблица точек", "");
    t.column(s0, "T1", "Графа", "/Both");
    t.column(s0, "T1", "Икс", "/Rows/X");
    t.help("F1", "строка1\r\nстрока2\tконец\nстрока3");
    t.help("T1", "О таблице");
    t.apply();
    FakePlan plan;
    EXPECT_EQ(ПодсказкаУзла("MP", "MP", &plan), ТекстОбозначений());
    // The record number is the place in the order of the field calls above, counted from 0: F1 is
    // 0, F2 is 1.
    EXPECT_EQ(НайтиЗаписьУзла("MP/General/@DateCadastral", "MP").запись, 0);
    // "/Both" stands in a field record and in a column record; the field wins, so 1 here is F2 and
    // графа is false.
    const ЗаписьУзла both = НайтиЗаписьУзла("MP/Both", "MP");
    EXPECT_EQ(both.запись, 1);
    EXPECT_FALSE(both.графа);
    // With графа true the number counts column records instead: "Икс" is the second column added,
    // hence 1.
    const ЗаписьУзла column = НайтиЗаписьУзла("MP/Rows/X", "MP");
    EXPECT_EQ(column.запись, 1);
    EXPECT_TRUE(column.графа);
    // A group node's step stays in the path, so the path no longer equals the column's "/Rows/X"
    // and nothing is found.
    EXPECT_FALSE(НайтиЗаписьУзла("MP/УО (Группа)/Rows/X", "MP").найдена());
    // The help breaks at both "\r\n" and "\n", loses its tab, and comes back with lines indented
    // by four spaces and joined by "\r\n". "Надпись " is put in by FakePlan, which shows that the
    // caption is asked of the plan.
    EXPECT_EQ(ПодсказкаУзла("MP/General/@DateCadastral", "MP", &plan),
              "Надпись Поле один\r\n    строка1\r\n    строка2конец\r\n    строка3");
    // A field that is found but has no help record gets the same legend as the root node.
    EXPECT_EQ(ПодсказкаУзла("MP/NoHelp", "MP", &plan), ТекстОбозначений());
    // A column has no help key of its own: the text is that of its table, T1, under the captions
    // of the table and the column.
    EXPECT_EQ(ПодсказкаУзла("MP/Rows/X", "MP", &plan), "Таблица: Таблица точек - Икс\r\n    О таблице");
}

TEST(SchemaNavigation, GoingToTheField) {
    NavigationTables t;
    const QString s0 = РазделКлюч(0), s1 = РазделКлюч(1);
    t.field(s0, "F1", "Поле один", "/One");
    t.field(s1, "F2", " c ", "/Absent");
    t.field(s1, "T2", " Таблица ", "");
    t.column(s1, "T2", " Графа ", "/Absent/Col");
    t.column(s0, "T0", "Икс", "/Zero/Col");
    t.field(s0, "T0", "Т0", "");
    t.apply();
    FakePlan plan;
    // The first tab has a key other than section 0's and is passed over. "Раздел (2)" stands
    // before "Раздел", so instance 2 is met before instance 1.
    plan.tabs = {{s1 + "x", "Другой"}, {s0, "Раздел (2)"}, {s0, "Раздел"}};
    plan.instances = {{0, 1}, {0, 2}};
    ScriptedPrompter prompter;
    // Of two instances the first tab in tab order whose instance exists: here "(2)".
    ПерейтиКПолюУзла("MP/One", "MP", plan);
    // Section 0, instance 2, field record 0.
    EXPECT_EQ(plan.calls, QStringList{"field 0 2 0"});
    plan.tabs = {{s0, "Раздел"}, {s0, "Раздел (2)"}};
    plan.calls.clear();
    ПерейтиКПолюУзла("MP/One", "MP", plan);
    ПерейтиКПолюУзла("MP/Zero/Col", "MP", plan);
    // The 3 is the table's place among the field records (F1, F2, T2, T0), not the column's own
    // place, which is 1.
    EXPECT_EQ(plan.calls, (QStringList{"field 0 1 0", "column 0 1 3 Икс"}));
    EXPECT_TRUE(prompter.shown().isEmpty());
    ПерейтиКПолюУзла("MP/Absent", "MP", plan);
    ПерейтиКПолюУзла("MP/Absent/Col", "MP", plan);
    ПерейтиКПолюУзла("MP/Nowhere", "MP", plan);
    // Three calls give two messages: "/Nowhere" matches no record and passes in silence, while the
    // other two have records in a section without a tab. The captions are shown without their
    // outer spaces.
    EXPECT_EQ(prompter.texts(),
              (QStringList{"Невозможно перейти к элементу  \"c\" , так как раздел \"" + s1 + "\" не добавлен.",
                           "Невозможно перейти к элементу  \"Графа\" таблицы \"Таблица\", так как раздел \"" + s1
                               + "\" не добавлен."}));
    EXPECT_EQ(prompter.shown().first().icon, MessageIcon::Warning);
    EXPECT_EQ(plan.calls.size(), 2);
}

// The group captions stand at indexes 2 and 4. The search answers with the index plus one, so they
// come back as 3 and 5, and 0 is left to mean nothing found.
std::vector<УзелСхемы> searchNodes() {
    return {{"MP", -1, "MP", {}},
            {"Ch1N1", 0, "O Package", {}},
            {"Ch2N2", 1, "УО (Группа)", {}},
            {"Ch3N3", 2, "O Area", {}},
            {"Ch3N4", 2, "УО (Группа)", {}}};
}

TEST(SchemaSearch, FindAndFindNext) {
    const auto nodes = searchNodes();
    ScriptedPrompter prompter;
    ПоискВДереве search;
    EXPECT_EQ(search.ИскатьДалее(nodes), 0);  // before any search: nothing
    EXPECT_TRUE(prompter.shown().isEmpty());
    prompter.type(QString("группа"));
    // Typed in lower case, the text still matches "Группа": case is ignored.
    EXPECT_EQ(search.ИскатьВДереве(nodes), 3);
    EXPECT_EQ(prompter.shown().first().text, "Искать текст:");
    EXPECT_EQ(search.ИскатьДалее(nodes), 5);
    // At the last node: the question; Yes starts from the top.
    prompter.answer(Answer::Yes);
    EXPECT_EQ(search.ИскатьДалее(nodes), 3);
    EXPECT_EQ(prompter.texts().last(), "Начать поиск с начала?");
    // Moves on from 3 to 5 again, so that the next call starts at the last node and has to ask.
    search.ИскатьДалее(nodes);
    prompter.clear();
    prompter.answer(Answer::No);
    EXPECT_EQ(search.ИскатьДалее(nodes), 0);
    EXPECT_EQ(prompter.texts(), (QStringList{"Начать поиск с начала?", "Совпадений не обнаружено: группа"}));
    EXPECT_EQ(prompter.shown()[1].icon, MessageIcon::Information);
    // The next search offers the previous text; a cancelled box matches the first node.
    prompter.clear();
    prompter.type(std::nullopt);
    EXPECT_EQ(search.ИскатьВДереве(nodes), 1);
    EXPECT_EQ(search.ИскатьДалее(nodes), 0);  // no text: nothing
}

TEST(SchemaSearch, NothingFoundThenTheQuestion) {
    const auto nodes = searchNodes();
    ScriptedPrompter prompter;
    ПоискВДереве search;
    prompter.type(QString("Area"));
    EXPECT_EQ(search.ИскатьВДереве(nodes), 4);
    // Node 4 is not the last, so the search runs on over the remaining node and reports the miss.
    EXPECT_EQ(search.ИскатьДалее(nodes), 0);
    EXPECT_EQ(prompter.texts().last(), "Совпадений не обнаружено: Area");
    prompter.answer(Answer::Yes);
    // After that miss the next call asks, and Yes brings it back to the same node, 4.
    EXPECT_EQ(search.ИскатьДалее(nodes), 4);
    EXPECT_TRUE(prompter.texts().contains("Начать поиск с начала?"));
}

}  // namespace schema_navigation_test
}  // namespace
