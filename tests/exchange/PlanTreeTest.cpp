#include <gtest/gtest.h>

#include "exchange/ExchangeSampleLog.h"
#include "exchange/PlanTree.h"
#include "platform/ScriptedPrompter.h"
#include "platform/SettingsStore.h"
#include "support/QtPrinters.h"

namespace plan_tree_test {

// The nodes as "parent:key:text[:bold]".
QStringList узлы(const ДеревоПланов& tree) {
    QStringList nodes;
    for (const УзелПлана& n : tree.узлы)
        nodes << n.родитель + u':' + n.ключ + u':' + n.текст + (n.жирный ? QStringLiteral(":bold") : QString());
    return nodes;
}

class PlanTree : public testing::Test {
protected:
    ОбразецЖурналаОбмена журнал;
    ScriptedPrompter prompter;
};

}  // namespace plan_tree_test

using plan_tree_test::PlanTree;

TEST_F(PlanTree, AnEmptyLogGivesTheCountsZero) {
    журнал.записи({});
    const ДеревоПланов tree = ПостроитьДеревоПланов({});
    EXPECT_TRUE(tree.журналДоступен);
    EXPECT_TRUE(tree.узлы.isEmpty());
    EXPECT_EQ(tree.подписьФайлов(), "Межевые планы (0)");
    EXPECT_EQ(tree.подписьОтправленных(), "Отправленные (0 / 0)");
}

TEST_F(PlanTree, RecordsAreBroughtIntoShapeBeforeTheyAreListed) {
    using namespace plan_tree_test;
    const struct {
        const char* name;
        QString records;
        QStringList nodes;
        QString log;  // the records in memory afterwards
    } cases[] = {
        {"no path, no children", "<vmrfiles/>", {}, ""},
        {"no path, children", "<vmrfiles><file/></vmrfiles>", {"file:0k:Путь к файлу не указан или утерян"},
         "<vmrfiles path=\"Путь к файлу не указан или утерян\"><file/></vmrfiles>"},
        {"no children", "<vmrfiles path=\"/p/a.vmr\"/>", {"file:0k:a.vmr"}, "<vmrfiles path=\"/p/a.vmr\"><file/></vmrfiles>"},
        {"file and send", "<vmrfiles path=\"/p/a.vmr\"><file>/z.zip</file><send><zip filezip=\"/z.zip\"/></send></vmrfiles>",
         {"send:0k:a.vmr"}, "<vmrfiles path=\"/p/a.vmr\"><send><zip filezip=\"/z.zip\"/></send></vmrfiles>"},
        {"empty send only", "<vmrfiles path=\"/p/a.vmr\"><send/></vmrfiles>", {"file:0k:a.vmr"},
         "<vmrfiles path=\"/p/a.vmr\"><file/></vmrfiles>"},
        {"empty plan only", "<vmrfiles path=\"/p/a.vmr\"><plan id=\"1\"/></vmrfiles>", {"file:0k:a.vmr"},
         "<vmrfiles path=\"/p/a.vmr\"><file/></vmrfiles>"},
        {"queue only", "<vmrfiles path=\"/p/a.vmr\"><plan><zip filezip=\"/q.zip\"/></plan></vmrfiles>", {},
         "<vmrfiles path=\"/p/a.vmr\"><plan><zip filezip=\"/q.zip\"/></plan></vmrfiles>"},
        {"an unknown child beside a file", "<vmrfiles path=\"/p/a.vmr\"><заметка>x</заметка><file/></vmrfiles>", {"file:0k:a.vmr"},
         "<vmrfiles path=\"/p/a.vmr\"><заметка>x</заметка><file/></vmrfiles>"},
        {"only an unknown child", "<vmrfiles path=\"/p/a.vmr\"><заметка>x</заметка></vmrfiles>", {},
         "<vmrfiles path=\"/p/a.vmr\"><заметка>x</заметка></vmrfiles>"},
        {"the second record dropped, the third keeps its place",
         "<vmrfiles path=\"/p/a.vmr\"/><vmrfiles path=\"\"/><vmrfiles path=\"C:\\Планы\\b.vmr\"><file/></vmrfiles>",
         {"file:0k:a.vmr", "file:1k:b.vmr"},
         "<vmrfiles path=\"/p/a.vmr\"><file/></vmrfiles><vmrfiles path=\"C:\\Планы\\b.vmr\"><file/></vmrfiles>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        журнал.записи(c.records);
        const ДеревоПланов tree = ПостроитьДеревоПланов({});
        EXPECT_EQ(узлы(tree), c.nodes);
        QString log = ОбразецЖурналаОбмена::текст();
        log = log.mid(log.indexOf("<root"));
        log = log.mid(log.indexOf(u'>') + 1);
        log = log.left(log.lastIndexOf(QStringLiteral("</root>")));
        EXPECT_EQ(log, c.log);
    }
}

TEST_F(PlanTree, CountsBoldAndTheFoundPlan) {
    using namespace plan_tree_test;
    журнал.записи("<vmrfiles path=\"/p/новый.vmr\" new=\"1\"><file>/z.zip</file></vmrfiles>"
                  "<vmrfiles path=\"/p/Отправлен.vmr\" new=\"1\"><send><zip filezip=\"/a.zip\"/></send></vmrfiles>"
                  "<vmrfiles path=\"/p/старый.vmr\"><send><zip filezip=\"/b.zip\"/></send></vmrfiles>");
    ДеревоПланов tree = ПостроитьДеревоПланов("/p/Отправлен.vmr");
    EXPECT_EQ(узлы(tree), (QStringList{"file:0k:новый.vmr:bold", "send:1k:Отправлен.vmr:bold", "send:2k:старый.vmr"}));
    EXPECT_EQ(tree.подписьФайлов(), "Межевые планы (1)");
    EXPECT_EQ(tree.подписьОтправленных(), "Отправленные (1 / 2)");
    EXPECT_EQ(tree.ключНайденного, "1k");
    EXPECT_EQ(tree.узлы[1].тег, "/p/Отправлен.vmr");
    // Paths are case-sensitive here: another case is another file.
    tree = ПостроитьДеревоПланов("/p/отправлен.vmr");
    EXPECT_TRUE(tree.ключНайденного.isEmpty());
}

TEST_F(PlanTree, TwoNewRecordsOneSentGiveOneOfOne) {
    журнал.записи("<vmrfiles path=\"/p/a.vmr\" new=\"1\"><file/></vmrfiles>"
                  "<vmrfiles path=\"/p/b.vmr\" new=\"1\"><send><zip filezip=\"/a.zip\"/></send></vmrfiles>");
    EXPECT_EQ(ПостроитьДеревоПланов({}).подписьОтправленных(), "Отправленные (1 / 1)");
}

TEST_F(PlanTree, AnUnavailableLogLeavesTheGroupsPlain) {
    журнал.записать("не журнал");
    const ДеревоПланов tree = ПостроитьДеревоПланов({});
    EXPECT_FALSE(tree.журналДоступен);
    EXPECT_TRUE(tree.узлы.isEmpty());
}

TEST_F(PlanTree, TheSentCaptionLosesOneNewPlan) {
    const struct {
        const char* before;
        const char* after;
    } cases[] = {{"Отправленные (3 / 5)", "Отправленные (2 / 5)"},
                 {"Отправленные (1 / 1)", "Отправленные (0 / 1)"},
                 {"Отправленные (0 / 1)", "Отправленные (0 / 1)"},
                 {"Отправленные", "Отправленные"}};
    for (const auto& c : cases)
        EXPECT_EQ(ПодписьОтправленныхБезНовости(QString::fromUtf8(c.before)), QString::fromUtf8(c.after));
}

TEST_F(PlanTree, TheExpandStateIsKeptAsTrueOrFalse) {
    EXPECT_EQ(ПрочитатьРазвернутостьГрупп(), (std::array<bool, 5>{}));
    ЗаписатьРазвернутостьГрупп(true, false);
    EXPECT_EQ(SettingsStore::value("Setting", "fileexpand"), "True");
    EXPECT_EQ(SettingsStore::value("Setting", "sendexpand"), "False");
    SettingsStore::setValue("Setting", "requestGRPexpand", "True");
    EXPECT_EQ(ПрочитатьРазвернутостьГрупп(), (std::array<bool, 5>{true, false, false, false, true}));
}

TEST_F(PlanTree, KeysAndPaths) {
    EXPECT_EQ(НомерЗаписиКлюча("12k"), 12);
    EXPECT_EQ(НомерЗаписиКлюча("3k send 2"), 3);
    EXPECT_EQ(НомерЗаписиКлюча("file"), -1);
    EXPECT_EQ(ИмяФайлаПути("/a/b/c.zip"), "c.zip");
    EXPECT_EQ(ПапкаФайлаПути("/a/b/c.zip"), "/a/b");
    EXPECT_EQ(ИмяФайлаПути("C:\\a\\c.zip"), "c.zip");
    EXPECT_EQ(ПапкаФайлаПути("c.zip"), "");
    EXPECT_TRUE(КлючГруппы("requestGKN"));
    EXPECT_FALSE(КлючГруппы("0k"));
}
