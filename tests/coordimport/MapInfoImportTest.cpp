/*
 * Runs the import of a MapInfo selection against ФальшивыйMapInfo, so no MapInfo is needed. A test
 * scripts the selected objects and the dialog answers, импорт() builds an ИмпортИзMapInfo on them
 * and calls Выполнить, and the checks read the texts sent, the points, the messages and the status
 * line. The points can be read only after импорт(). The fake session lives as long as the test, so
 * its traffic and failures carry over between runs unless reset. MapInfo's y becomes the X of a
 * point and its x becomes Y.
 */
#include "CoordinateImportFixture.h"
#include "MapInfoFake.h"

#include "coordimport/MapInfoImport.h"

namespace {
namespace mapinfo_import_test {

using Объект = ФальшивыйMapInfo::Объект;

// Code 7 is a region. Each part is one polygon and is given closed, with the first node repeated
// at the end.
Объект объектОбласть(std::vector<std::vector<std::pair<double, double>>> parts, std::map<QString, QString> values = {}) {
    return {7, std::move(parts), std::move(values)};
}
// Code 5 is a point. The braces are the list of sections, its single section and the single node
// in it.
Объект объектТочка(double x, double y, std::map<QString, QString> values = {}) { return {5, {{{x, y}}}, std::move(values)}; }

class MapInfoImport : public CoordinateImport {
protected:
    // The MIF answers are emptied here and again in the destructor, so no test starts from answers
    // left by another.
    MapInfoImport() {
        m_window.mif = &m_mif;
        ответыMIF() = {};
        m_map.Столбцы = {"Имя", "Номер", "Прим"};
        m_map.Подпись = "Имя";
    }
    ~MapInfoImport() override { ответыMIF() = {}; }
    // Runs the command in a table, the question answered Yes.
    bool импорт(const QString& section = "ОбразуемыеУчастки", const QString& key = "ОУТочкиЗемУч") {
        // The run begins with a question, so the Yes has to be queued before Выполнить. A test
        // that needs No builds its own run.
        m_prompter.answer(Answer::Yes);
        const auto tables = таблицы();
        // The run is kept after the call because точки() returns a reference into it. The next
        // импорт() destroys it, so such a reference must not be held across two runs.
        m_import = std::make_unique<ИмпортИзMapInfo>(m_env, tables, m_insertOptions, m_pointStyles, m_window, m_map);
        return m_import->Выполнить(место(section, key));
    }
    const МассивТочек& точки() { return m_import->прогон().Набор.ТочкиЧертежа; }
    // Writes X before Y, so a node at x 10, y 20 reads "20 10". The word open marks a point with
    // НеНормализовать set.
    QStringList места() {
        QStringList out;
        for (const ТочкаЧертежа& p : точки())
            out << QString("%1 %2%3").arg(p.X).arg(p.Y).arg(p.НеНормализовать ? " open" : "");
        return out;
    }
    // The points as read, before the common end turns them: no turning, no numbering.
    void безНормализации() {
        // There is one изменить, so a test that assigns its own after this call replaces these
        // settings as a whole and must repeat those it still needs.
        m_options.изменить = [](ПараметрыВставки& options) {
            options.ИмпортОтСевероЗапада = false;
            options.ИмпортПоЧасовой = false;
            options.ИмпортНумерация = 0;
        };
    }

    ФальшивыйMapInfo m_map;
    coordinate_import_fixture::ЗаданныйДиалогMIF m_mif;
    // Declared after the session and the dialog it works with, so it is destroyed before them.
    std::unique_ptr<ИмпортИзMapInfo> m_import;
};

// Four nodes for three corners. The extent is x 100 to 110 and y 500 to 520, the numbers behind
// the second Bounds in the traffic test.
const std::vector<std::vector<std::pair<double, double>>> треугольник{{{100, 500}, {110, 500}, {100, 520}, {100, 500}}};

}  // namespace mapinfo_import_test

using mapinfo_import_test::MapInfoImport;

TEST_F(MapInfoImport, TheTrafficOfARegionAndAPointFollowsTheOrder) {
    using namespace mapinfo_import_test;
    m_map.Объекты = {объектОбласть(треугольник), объектТочка(110, 500, {{"Имя", "н1"}})};
    // Positions count from 1, so 1 picks Имя. The -1 and the 0 choose no column: the traffic below
    // asks for no value but Selection.Имя.
    m_mif.позиции = {1, -1, 0};
    EXPECT_TRUE(импорт());
    // The selection is walked three times. The first walk asks for extents under a wide range; the
    // second Set then narrows it to 99..111 and 498..522, here a tenth of each side beyond
    // 100..110 and 500..520. The names for the dialog come next, then the region with its nodes, Y
    // before X. Points are read in a last walk of their own, so the region's type is asked once
    // more. Attribute 21 is the number of sections and 22 the node count of the first.
    const QStringList expected{
        "SelectionInfo(3)", "MapperInfo(FrontWindow(), 17)",
        "Set CoordSys Earth Projection 8, 1001, \"m\", 39, 0, 1, 7500000, 0 Bounds (-5000000,-5000000)(10000000,10000000)",
        "Fetch First From Selection", "ObjectInfo(Selection.Obj,1)", "ObjectGeography(Selection.Obj,1)",
        "ObjectGeography(Selection.Obj,2)", "ObjectGeography(Selection.Obj,3)", "ObjectGeography(Selection.Obj,4)",
        "Fetch Next From Selection", "ObjectInfo(Selection.Obj,1)", "ObjectGeography(Selection.Obj,1)",
        "ObjectGeography(Selection.Obj,2)", "SelectionInfo(3)", "MapperInfo(FrontWindow(), 17)",
        "Set CoordSys Earth Projection 8, 1001, \"m\", 39, 0, 1, 7500000, 0 Bounds (99,498)(111,522)",
        "LayerInfo(FrontWindow(),1,15)", "NumCols(\"Selection\")", "ColumnInfo(\"Selection\", \"col1\", 1)",
        "ColumnInfo(\"Selection\", \"col2\", 1)", "ColumnInfo(\"Selection\", \"col3\", 1)",
        "Fetch First From Selection", "ObjectInfo(Selection.Obj,1)", "ObjectInfo(Selection.Obj,21)",
        "ObjectInfo(Selection.Obj,22)", "ObjectNodeY(Selection.Obj, 1,1)", "ObjectNodeX(Selection.Obj, 1,1)",
        "ObjectNodeY(Selection.Obj, 1,2)", "ObjectNodeX(Selection.Obj, 1,2)", "ObjectNodeY(Selection.Obj, 1,3)",
        "ObjectNodeX(Selection.Obj, 1,3)", "ObjectNodeY(Selection.Obj, 1,4)", "ObjectNodeX(Selection.Obj, 1,4)",
        "Fetch Next From Selection", "ObjectInfo(Selection.Obj,1)", "Fetch First From Selection",
        "ObjectInfo(Selection.Obj,1)", "Fetch Next From Selection", "ObjectInfo(Selection.Obj,1)", "Selection.Имя",
        "ObjectGeography(Selection.Obj,2)", "ObjectGeography(Selection.Obj,1)"};
    EXPECT_EQ(m_map.Тексты(), expected);
    // The label column is preselected; the notes list is fixed for a table without notes.
    EXPECT_EQ(m_mif.последний.Позиции[0], 1);
    EXPECT_FALSE(m_mif.последний.ОтветыПозициями);
    EXPECT_EQ(m_mif.последний.Позиции[2], 0);
    EXPECT_FALSE(m_mif.последний.Доступны[2]);
    // A triangle of four nodes counts three points; the point object is merged into its vertex.
    EXPECT_EQ(статус(), "Импортировано точек: 4, найдено наименований точек (взятых из подписей точек): 1.");
    EXPECT_TRUE(m_plan.ПланИзменен());
}

TEST_F(MapInfoImport, AttachingSelectionAndTheQuestion) {
    using namespace mapinfo_import_test;
    struct Case {
        ПодключениеMapInfo attach;
        bool selected;
        QString message;
    };
    // The first two cases do have a selection, which shows that a failed attachment ends the run
    // before the selection matters.
    const Case cases[] = {{ПодключениеMapInfo::НеЗапущена, true, ИмпортИзMapInfo::НеОткрыта},
                          {ПодключениеMapInfo::Ошибка, true, ИмпортИзMapInfo::ОшибкаИмпорта},
                          {ПодключениеMapInfo::Подключено, false, ИмпортИзMapInfo::НеВыделен}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        m_prompter.clear();
        m_map.Подключение = c.attach;
        m_map.Объекты.clear();
        if (c.selected)
            m_map.Объекты = {объектОбласть(треугольник)};
        m_mif.показан = 0;
        EXPECT_FALSE(импорт());
        EXPECT_EQ(m_prompter.texts(), (QStringList{ИмпортИзMapInfo::Вопрос, c.message}));
        EXPECT_EQ(m_mif.показан, 0);
    }
    m_prompter.clear();
    // Queued by hand because импорт() would queue a Yes.
    m_prompter.answer(Answer::No);
    m_map.Трафик.clear();
    const auto tables = таблицы();
    ИмпортИзMapInfo run(m_env, tables, m_insertOptions, m_pointStyles, m_window, m_map);
    EXPECT_FALSE(run.Выполнить(место("ОбразуемыеУчастки", "ОУТочкиЗемУч")));
    // The fake records attachments too, so empty traffic means that MapInfo was not even attached
    // to after the No.
    EXPECT_TRUE(m_map.Трафик.isEmpty());
    // The three failing runs above each showed the insert options; the declined run added none, so
    // the question comes before that dialog.
    EXPECT_EQ(m_options.показан, 3);
    EXPECT_FALSE(m_plan.ПланИзменен());
}

TEST_F(MapInfoImport, TheShapesOfEachKind) {
    using namespace mapinfo_import_test;
    безНормализации();
    m_mif.позиции = {0, -1, 0};
    // In order: a region, a polyline, a line, a rectangle, an ellipse and an object of code 10.
    // The last one gives neither points nor a contour and does not stop the import.
    m_map.Объекты = {
        объектОбласть({{{0, 0}, {0, 10}, {0, 10}, {10, 10}, {0, 0}}, {{20, 20}, {30, 20}, {20, 30}, {20, 20}}}),
        Объект{4, {{{0, 0}, {5, 0}, {5, 5}}, {{1, 1}, {2, 2}, {1, 1}}, {{7, 7}, {8, 8}}}, {}},
        Объект{3, {{{10, 20}, {30, 40}}}, {}},
        Объект{8, {{{0, 0}, {10, 20}}}, {}},
        Объект{2, {{{0, 0}, {10, 4}}}, {}},
        Объект{10, {{{1, 1}}}, {}},
    };
    EXPECT_TRUE(импорт("ЧертежУчастков", "ЧУТочки"));
    EXPECT_EQ(места(), (QStringList{
                           // A region of two polygons, a repeated node dropped.
                           "0 0", "10 0", "10 10", "0 0", "20 20", "20 30", "30 20", "20 20",
                           // A polyline of three sections: open, closed, open.
                           "0 0 open", "0 5 open", "5 5", "1 1", "2 2", "1 1", "7 7 open", "8 8",
                           // A line, never reordered.
                           "20 10 open", "40 30 open",
                           // A rectangle: SW, NW, NE, SE.
                           "0 0", "20 0", "20 10", "0 10",
                           // An ellipse's centre.
                           "2 5 open"}));
    // Half the width, 10 / 2, and not half the height, which would be 2.
    EXPECT_EQ(точки().back().Радиус, "5");
    // Each start is the sum of the lengths before it: 4 and 4 for the polygons, 3, 3 and 2 for the
    // polyline sections, 2 for the line, 4 for the rectangle, which puts the ellipse at 22.
    EXPECT_EQ(m_import->прогон().Набор.НачалаКонтуров, (МассивНачал{0, 4, 8, 11, 14, 16, 18, 22}));
    // The count is 21 although the set holds 23 points: the closing point of each of the two
    // polygons is not counted, while that of the closed polyline section is.
    EXPECT_EQ(m_import->Импортировано(), 6 + 8 + 2 + 4 + 1);
}

TEST_F(MapInfoImport, NamedPointsOnVerticesAndTheirNotes) {
    using namespace mapinfo_import_test;
    безНормализации();
    // Two points with the same name share the vertex (110, 500) and differ in their notes; the
    // third, at (1, 2), lies on no vertex.
    m_map.Объекты = {объектОбласть(треугольник, {{"Прим", "старая"}}), объектТочка(110, 500, {{"Имя", "П1"}, {"Прим", "а"}}),
                     объектТочка(110, 500, {{"Имя", "П1"}, {"Прим", "б"}}), объектТочка(1, 2, {{"Имя", "П2"}, {"Прим", "в"}})};
    m_mif.позиции = {1, -1, 3};
    for (const bool without : {true, false}) {
        SCOPED_TRACE(without);
        // Replaces what безНормализации() installed, hence the same three settings again beside
        // the one under test.
        m_options.изменить = [without](ПараметрыВставки& options) {
            options.ИмпортОтСевероЗапада = false;
            options.ИмпортПоЧасовой = false;
            options.ИмпортНумерация = 0;
            options.ИмпортБезСовпадающихТочек = without;
        };
        EXPECT_TRUE(импорт("ЧертежУчастков", "ЧУТочки"));
        const МассивТочек& points = точки();
        // The triangle gives 4 points with its closing one. П2 is always added; the two points on
        // the vertex are added only when coinciding points are kept, which makes 5 or 7.
        ASSERT_EQ(points.size(), without ? 5u : 7u);
        EXPECT_EQ(points[1].Обозначение, "П1");
        EXPECT_EQ(points[1].Примечание, without ? "старая; а; б" : "старая");
        EXPECT_EQ(points.back().Обозначение, "П2");
        // The status does not depend on the dropping: three corners and three point objects make
        // 6, and all three names count.
        EXPECT_EQ(статус(), "Импортировано точек: 6, найдено наименований точек (взятых из подписей точек): 3.");
    }
}

TEST_F(MapInfoImport, OneNumberTakesTheTablesDesignation) {
    using namespace mapinfo_import_test;
    безНормализации();
    m_options.изменить = [](ПараметрыВставки& options) {
        options.ИмпортОдинНомер = true;
        options.ИмпортНумерация = 0;
    };
    // The row holds X 500 and Y 110, the place of the MapInfo point (110, 500). The number already
    // in the table wins over the label П1.
    строки("ОУТочкиЗемУч", 1, {{"17", "500", "110"}});
    m_map.Объекты = {объектТочка(110, 500, {{"Имя", "П1"}})};
    m_mif.позиции = {1, -1, 0};
    EXPECT_TRUE(импорт());
    EXPECT_EQ(точки().at(0).Обозначение, "17");
}

TEST_F(MapInfoImport, AutomaticNumberingOfTwoRegions) {
    using namespace mapinfo_import_test;
    задать("ОУНомерЗемУч", ":ЗУ1");
    m_mif.нумеровать = true;
    // Two regions get the parcel number with a counter in brackets. Every point carries its
    // contour's key, so repeats are removed before comparing.
    m_map.Объекты = {объектОбласть(треугольник), объектОбласть({{{200, 500}, {210, 500}, {200, 520}, {200, 500}}})};
    EXPECT_TRUE(импорт());
    QStringList keys;
    for (const ТочкаЧертежа& p : точки())
        keys << p.КлючКонтура;
    keys.removeDuplicates();
    EXPECT_EQ(keys, (QStringList{":ЗУ1(1)", ":ЗУ1(2)"}));
    // Numbering is still switched on for this run; with a single region there is nothing to tell
    // apart and the key stays empty.
    m_map.Объекты = {объектОбласть(треугольник)};
    EXPECT_TRUE(импорт());
    EXPECT_EQ(точки().front().КлючКонтура, "");
}

TEST_F(MapInfoImport, TheRangeWidensUntilNothingReachesItsEdge) {
    using namespace mapinfo_import_test;
    // x lies beyond the first upper limit of 10000000, so the fake reports the limit itself. That
    // counts as touching the edge, and the range grows to 11000000, where 10500000 fits. With the
    // final narrow range this makes three Set texts.
    m_map.Объекты = {объектТочка(10500000, 5000, {{"Имя", "1"}})};
    EXPECT_TRUE(импорт());
    const QStringList bounds = m_map.Тексты().filter("Bounds");
    ASSERT_EQ(bounds.size(), 3);
    EXPECT_TRUE(bounds[1].endsWith("Bounds (-5000000,-5000000)(11000000,10000000)")) << bounds[1].toStdString();
    // A selection always at the edge stops after the last widening and goes on with that range.
    m_map.Объекты = {объектТочка(1e300, 5000, {{"Имя", "2"}})};
    // Without this the three Bounds of the first run would be counted as well.
    m_map.Трафик.clear();
    EXPECT_TRUE(импорт());
    // One first range, the full number of widenings and one final range.
    EXPECT_EQ(m_map.Тексты().filter("Bounds").size(), ИмпортИзMapInfo::НаибольшееРасширение + 2);
}

TEST_F(MapInfoImport, FailingCallsEndTheRunOrOnlyTheDialogsNames) {
    using namespace mapinfo_import_test;
    m_map.Объекты = {объектОбласть(треугольник), объектТочка(110, 500, {{"Имя", "н1"}})};
    // The failure comes in the middle of the region, after two nodes were read. The checks below
    // require that nothing of it reaches the table or the plan.
    m_map.Сбои = {"ObjectNodeX(Selection.Obj, 1,3)"};
    EXPECT_FALSE(импорт());
    EXPECT_EQ(m_prompter.texts().last(), ИмпортИзMapInfo::ОшибкаИмпорта);
    EXPECT_EQ(статус(), "Импорт не выполнен.");
    EXPECT_TRUE(ТаблицаПустая(&таблица("ОУТочкиЗемУч")));
    EXPECT_FALSE(m_plan.ПланИзменен());

    // The label and the names cannot be read: the dialog has no columns, the import goes on.
    m_map.Сбои = {"LayerInfo(FrontWindow(),1,15)", "NumCols(\"Selection\")"};
    m_mif.позиции = {-2, -2, -2};
    EXPECT_TRUE(импорт());
    EXPECT_TRUE(m_mif.последний.Столбцы.isEmpty());

    // A column whose name is no plain identifier is never asked.
    m_map.Сбои.clear();
    m_map.Столбцы = {"a b", "Имя"};
    m_map.Подпись = "a b";
    // Position 1 is now the column "a b". The point does have a value for Имя, but that column was
    // not chosen, so no name is found.
    m_mif.позиции = {1, -1, 0};
    m_map.Трафик.clear();
    EXPECT_TRUE(импорт());
    EXPECT_FALSE(m_map.Тексты().join("|").contains("Selection.a b"));
    EXPECT_TRUE(статус().endsWith("(взятых из подписей точек): 0.")) << статус().toStdString();
}

}  // namespace
