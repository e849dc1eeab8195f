// The schema tree built as the user opens it: once every branch is open it is the tree built at
// once, node for node; the search walks the branches not yet built, in the same order, and
// builds only the way down to what it finds.

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QThread>

#include <atomic>
#include <ctime>
#include <functional>
#include <thread>

#include <pthread.h>

#include "SchemaFixtures.h"
#include "support/QtPrinters.h"
#include "support/ThreadClock.h"

namespace {

namespace schema_lazy_tree_test {

// A schema with what the walk tells apart: a choice at the root, a group, a sequence node, a
// type that holds itself (cut on its branch), attributes, a dictionary's values, a type used
// twice.
const char* const kSchema = R"(
  <xs:simpleType name="dKind"><xs:restriction base="xs:string"><xs:enumeration value="01"/><xs:enumeration value="02"/>
  </xs:restriction></xs:simpleType>
  <xs:complexType name="tNode"><xs:sequence>
    <xs:element name="Kind" type="dKind"/>
    <xs:element name="Child" type="tNode" minOccurs="0" maxOccurs="unbounded"/>
    <xs:sequence minOccurs="0" maxOccurs="3"><xs:element name="Note" type="xs:string"/></xs:sequence>
  </xs:sequence><xs:attribute name="Id" type="xs:int" use="required"/></xs:complexType>
  <xs:element name="R"><xs:complexType><xs:choice>
    <xs:sequence><xs:element name="First" type="tNode"/><xs:element name="Second" type="tNode"/></xs:sequence>
    <xs:element name="Other" type="tNode"/>
  </xs:choice></xs:complexType></xs:element>)";

// The captions in the order of the tree with every branch open, each indented by its depth.
QStringList inOrder(const ДеревоСхемы& tree) {
    QStringList out;
    const std::function<void(int, int)> visit = [&](int node, int depth) {
        out << QString(depth, u' ') + tree.узлы()[size_t(node)].caption;
        for (const int child : tree.дети(node))
            visit(child, depth + 1);
    };
    for (size_t i = 0; i < tree.узлы().size(); ++i)
        if (tree.узлы()[i].parent < 0)
            visit(int(i), 0);
    return out;
}

// The captions from the root down to the node.
QString wayTo(const ДеревоСхемы& tree, int node) {
    QStringList way;
    for (int up = node; up >= 0; up = tree.узлы()[size_t(up)].parent)
        way.prepend(tree.узлы()[size_t(up)].caption);
    return way.join(" / ");
}

}  // namespace schema_lazy_tree_test

TEST(SchemaLazyTree, OpenedWholeItIsTheTreeBuiltAtOnce) {
    using namespace schema_lazy_tree_test;
    const auto eager = schema_fixtures::buildBody(kSchema);
    ASSERT_FALSE(eager->nodes().empty());
    ДеревоСхемы lazy(eager->dictionaries);
    lazy.установитьЛениво(true);
    lazy.ПостроитьОтКорня(*eager->model.globalElement("R", {}), "R");
    // At first the root's own level: its elements wait, each showing that it opens.
    EXPECT_EQ(inOrder(lazy), (QStringList{"R", " УО (Группа)", "  O First", "  O Second", "  O Other"}));
    EXPECT_TRUE(lazy.отложен(2));
    schema_fixtures::openAll(lazy);
    EXPECT_EQ(inOrder(lazy), inOrder(*eager->tree));
    EXPECT_EQ(lazy.узлы().size(), eager->nodes().size());
}

TEST(SchemaLazyTree, TheSearchWalksTheBranchesNotBuiltInTheTreesOrder) {
    using namespace schema_lazy_tree_test;
    const auto eager = schema_fixtures::buildBody(kSchema);
    ДеревоСхемы lazy(eager->dictionaries);
    lazy.установитьЛениво(true);
    lazy.ПостроитьОтКорня(*eager->model.globalElement("R", {}), "R");
    // Every "02" value in turn, as F3 goes: the same nodes, by their way from the root, as in
    // the tree built at once, in the same order.
    QStringList expected;
    const std::function<void(int)> visit = [&](int node) {
        if (eager->nodes()[size_t(node)].caption.startsWith("02"))
            expected << wayTo(*eager->tree, node);
        for (const int child : eager->tree->дети(node))
            visit(child);
    };
    visit(0);
    ASSERT_GE(expected.size(), 3);
    const size_t before = lazy.узлы().size();
    QStringList found;
    for (int after = -1;;) {
        const ДеревоСхемы::Находка f = lazy.найти("02", after);
        if (!f.найдена())
            break;
        after = lazy.открытьНаходку(f);
        found << wayTo(lazy, after);
    }
    EXPECT_EQ(found, expected);
    EXPECT_LT(lazy.узлы().size(), eager->nodes().size()) << "only the ways down were built";
    EXPECT_GT(lazy.узлы().size(), before);
    // Opened whole after the searches, it is still the tree built at once.
    schema_fixtures::openAll(lazy);
    EXPECT_EQ(inOrder(lazy), inOrder(*eager->tree));
    // A cancelled walk finds nothing, and says it was stopped.
    const std::atomic<bool> cancelled{true};
    EXPECT_FALSE(lazy.найти("02", -1, &cancelled).найдена());
    EXPECT_TRUE(lazy.найти("02", -1, &cancelled).остановлена);
    EXPECT_FALSE(lazy.найти("НЕТ ТАКОГО", -1).остановлена);
}

// A search for a name that a tree of billions of nodes does not hold, stopped from another
// thread a moment after it began: it unwinds at once, however deep in the branches it was. What
// the search works after the stop is its thread's processor time (on a machine whose every core
// is busy the thread may wait long for a processor before it sees the stop and again before
// the join returns; neither is the search's).
TEST(SchemaLazyTree, AStoppedSearchUnwindsAtOnce) {
    const auto schema = schema_fixtures::buildBody(schema_fixtures::typesHoldingTypes(8, 20));
    ДеревоСхемы lazy(schema->dictionaries);
    lazy.установитьЛениво(true);
    lazy.ПостроитьОтКорня(*schema->model.globalElement("MP", {}), "MP");
    for (const int after : {-1, 5}) {
        std::atomic<bool> cancel{false};
        std::atomic<bool> ended{false};
        ДеревоСхемы::Находка found;
        qint64 workedToTheEnd = 0;
        std::thread walk([&] {
            found = lazy.найти("НЕТ ТАКОГО ИМЕНИ", after, &cancel);
            workedToTheEnd = threadProcessorMs(CLOCK_THREAD_CPUTIME_ID);
            ended = true;
        });
        clockid_t walkClock{};
        ASSERT_EQ(pthread_getcpuclockid(walk.native_handle(), &walkClock), 0);
        // Stopped once the search has worked a tenth of a second of its own processor time, however
        // long the machine kept it waiting for a processor (looked for a minute at most).
        qint64 workedAtTheStop = 0;
        for (const QDeadlineTimer enough(60'000); !ended && !enough.hasExpired();) {
            workedAtTheStop = threadProcessorMs(walkClock);
            if (workedAtTheStop >= 100)
                break;
            QThread::msleep(1);
        }
        cancel = true;
        walk.join();
        EXPECT_GT(workedAtTheStop, 0) << "the search was working when stopped";
        EXPECT_LT(workedToTheEnd - workedAtTheStop, 50) << "from " << after;
        EXPECT_TRUE(found.остановлена);
        EXPECT_FALSE(found.найдена());
    }
}

}  // namespace
