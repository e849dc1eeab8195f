/*
 * Tests the import of a cadastral block's boundary, its bounds and its zones from two XML layouts
 * into the points table of a drawing section. An import collects the objects, shows their labels
 * in a dialog, reads the marked positions back and writes the points, in a new instance of the
 * section if needed. The test window and dialogs take the place of the real ones, so a test sets
 * the dialog's answer before it starts the import. Objects are shifted along X by different
 * amounts, so a coordinate in the table tells which one was read. The last tests drive the dialog
 * models directly, with no import around them.
 */
#include <array>
#include <functional>

#include "import/ImportFixture.h"

#include "extractimport/contours/BoundaryZones.h"
#include "extractimport/run/ChoiceModel.h"
#include "extractimport/scan/ExtractScan.h"
#include "extractimport/contours/GeometryRun.h"
#include "extractimport/run/ImportRun.h"
#include "extractimport/run/ZoneChoice.h"
#include "geometry/InsertOptions.h"
#include "plan/PlanDescriptions.h"

namespace {
namespace boundary_zones_test {

// The window of these tests: the selected tab by key and caption; a new instance of the
// section is added through the fixture.
class ОкноЗон final : public ОкноИмпорта {
public:
    explicit ОкноЗон(СредаПлана& среда) : m_env(среда) {}
    СредаПлана& среда() override { return m_env; }
    QString ключВкладки() const override { return ключ; }
    QString подписьВкладки() const override { return подпись; }
    int числоВкладок() const override { return вкладок; }
    bool ДобавитьРаздел() override {
        ++добавлений;
        // The request is counted even when it is refused; without a callback the answer is false
        // and no instance appears.
        return добавить ? добавить() : false;
    }
    bool РазделЗаполнен(const QString&, int) override { return false; }
    // The general choice dialog is never confirmed, so an import that relied on it would count as
    // declined.
    void ПоказатьВыбор(ImportRun& run) override { run.ДиалогПодтвержден = false; }
    ДиалогиВыбораЗон& диалогиЗон() override { return зоны ? *зоны : ОкноИмпорта::диалогиЗон(); }

    // Borrowed, not owned: the fixture points it at its own member. While it is null the window
    // falls back to the dialogs of the base class.
    ДиалогиВыбораЗон* зоны = nullptr;
    QString ключ = QStringLiteral("СхемаКПТ");
    QString подпись = QStringLiteral("Схема КПТ");
    int вкладок = 20;
    int добавлений = 0;
    std::function<bool()> добавить;

private:
    СредаПлана& m_env;
};

// The dialogs answered by the test: the lists as shown are kept, the answer is a function.
class ДиалогиЗонТеста final : public ДиалогиВыбораЗон {
public:
    void ПоказатьГраницыЗоны(ВыборЗон& выбор, int) override {
        ++показов;
        // Copied before the answer runs, because accepting overwrites the same two strings: labels
        // go in, positions come out.
        показано = выбор;
        // With no answer set the choice is left as it came, which the import treats as a cancelled
        // dialog.
        if (ответ)
            ответ(выбор);
    }
    void ПоказатьЗоныУкраина(ВыборЗон&, СписокУчастковУкраины&) override {}

    int показов = 0;
    ВыборЗон показано;
    std::function<void(ВыборЗон&)> ответ;
};

// OK with the entries of both lists marked as given (positions from 0) and the block box.
std::function<void(ВыборЗон&)> отметить(std::vector<int> границы, std::vector<int> зоны, bool квартал) {
    // The lists are captured by value because the function is called long after the arguments have
    // gone. It sets the mark of each entry one way or the other, so the marks a new model starts
    // with do not matter.
    return [=](ВыборЗон& в) {
        МодельВыбораГраницЗон м(в);
        for (int i = 0; i < м.границы().size(); ++i)
            м.границы().отметить(i, std::find(границы.begin(), границы.end(), i) != границы.end());
        for (int i = 0; i < м.зоны().size(); ++i)
            м.зоны().отметить(i, std::find(зоны.begin(), зоны.end(), i) != зоны.end());
        м.установитьКвартал(квартал);
        // Accepting is what writes the marks back into the choice, so it comes last. With 20 tabs
        // the limit is not reached and the returned message is empty.
        EXPECT_EQ(м.принять(в, 20), "");
    };
}

// One ring of the 2015 layout: points numbered from `первый`, shifted by dx, closed.
QString кольцо2015(int первый, double dx) {
    // The ns3 prefix is not declared in this fragment; it is valid only inside a document that
    // declares it, as the root of the plan below does.
    QString s = "<EntitySpatial><ns3:SpatialElement>";
    const double xy[3][2] = {{0, 0}, {0, 10}, {10, 10}};
    for (int i = 0; i < 3; ++i)
        s += QString("<ns3:SpelementUnit SuNmb='%1'><ns3:Ordinate X='%2' Y='%3' OrdNmb='1'/></ns3:SpelementUnit>")
                 .arg(первый + i)
                 .arg(xy[i][0] + dx)
                 .arg(xy[i][1]);
    // Closes the ring by repeating the first number and its coordinates. For a first number of 41
    // and a shift of 400 the numbers are 41, 42, 43, 41 and the ring starts and ends at X 400, Y
    // 0.
    s += QString("<ns3:SpelementUnit SuNmb='%1'><ns3:Ordinate X='%2' Y='0'/></ns3:SpelementUnit>").arg(первый).arg(dx);
    return s + "</ns3:SpatialElement></EntitySpatial>";
}

// The number is a ready piece of XML, not plain text, so an empty argument leaves out the whole
// AccountNumber element.
QString граница2015(const QString& номер, int первый, double dx) {
    return "<Bound>" + номер + "<Boundaries><Boundary>" + кольцо2015(первый, dx) + "</Boundary></Boundaries></Bound>";
}

// A plan of territory of the 2015 layout: the block boundary, bounds A, (none), C and one zone
// without a number whose second contour is never read.
const QString kpt2015 = "<KPT xmlns:ns3='urn:e'><CadastralBlocks><CadastralBlock CadastralNumber='77:01:0001001'>"
                        "<SpatialData>" +
                        кольцо2015(1, 0) + "</SpatialData><Bounds>" + граница2015("<AccountNumber>A</AccountNumber>", 11, 100) +
                        граница2015("", 21, 200) + граница2015("<AccountNumber>C</AccountNumber>", 31, 300) +
                        "</Bounds><Zones><Zone><Description>d</Description>" + кольцо2015(41, 400) +
                        кольцо2015(51, 500) + "</Zone></Zones></CadastralBlock></CadastralBlocks></KPT>";

// A lower-case contour with its number_pp (none when 0).
QString контурСтрочный(int номер, double dx) {
    // The extract below reuses a contour as the block's spatial data by cutting off this opening
    // tag of 9 characters and the closing one of 10, so a change to either tag has to be carried
    // over there.
    QString s = "<contour>";
    if (номер)
        s += QString("<number_pp>%1</number_pp>").arg(номер);
    s += "<entity_spatial><spatials_elements><spatial_element><ordinates>";
    // Three points only, with the ring left open, unlike the 2015 builder above.
    for (auto [x, y] : {std::pair{0.0, 0.0}, {0.0, 5.0}, {5.0, 5.0}})
        s += QString("<ordinate><x>%1</x><y>%2</y><ord_nmb>1</ord_nmb></ordinate>").arg(x + dx).arg(y);
    return s + "</ordinates></spatial_element></spatials_elements></entity_spatial></contour>";
}

// A null number leaves the element out, while an empty but non-null one would write an empty
// element; the unnumbered record therefore passes QString().
QString записьСтрочная(const QString& запись, const QString& объект, const QString& номер, const QString& контуры) {
    return "<" + запись + "><" + объект + "><b_object>" +
           (номер.isNull() ? QString() : "<reg_numb_border>" + номер + "</reg_numb_border>") + "</b_object></" +
           объект + "><b_contours_location><contours>" + контуры + "</contours></b_contours_location></" + запись + ">";
}

// An extract of the lower-case schemas: two subject boundaries, one municipal boundary (listed
// after them whatever the order in the file), one zone with two numbered contours.
const QString выпискаСтрочная =
    "<extract_cadastral_plan_territory><cadastral_blocks><cadastral_block><cadastral_number>77:02:0002002"
    "</cadastral_number><spatial_data>" +
    контурСтрочный(0, 0).mid(9).chopped(10) +
    "</spatial_data><municipal_boundaries>" +
    записьСтрочная("municipal_boundary_record", "b_object_municipal_boundary", "M", контурСтрочный(0, 300)) +
    "</municipal_boundaries><subject_boundaries>" +
    записьСтрочная("subject_boundary_record", "b_object_subject_boundary", "S1", контурСтрочный(0, 100)) +
    записьСтрочная("subject_boundary_record", "b_object_subject_boundary", QString(), контурСтрочный(0, 200)) +
    "</subject_boundaries><zones_and_territories_boundaries>" +
    записьСтрочная("zones_and_territories_record", "b_object_zones_and_territories", "Z",
                   контурСтрочный(1, 400) + контурСтрочный(2, 500)) +
    "</zones_and_territories_boundaries></cadastral_block></cadastral_blocks></extract_cadastral_plan_territory>";

}  // namespace boundary_zones_test

// Joins the test window, the scripted dialogs and the import state, and reads the points table
// back as rows or as a list of keys.
class BoundaryZones : public ImportFixture {
protected:
    BoundaryZones() {
        m_window.зоны = &m_dialogs;
        // The points keep the file's order: no north-west start, no turning.
        m_run.Параметры = ПараметрыВставки{};
        m_run.Параметры.ИмпортОтСевероЗапада = false;
        m_run.Параметры.ИмпортПоЧасовой = false;
        // The styles go back to their initial state before each test, so that none depends on a
        // style set earlier.
        стилиТочекПоУмолчанию() = СтилиТочекПоУмолчанию{};
        // The callers import bounds and zones into drawing sections only.
        m_run.ИмпортВГрафическийРаздел = true;
    }
    ~BoundaryZones() override { m_run.Параметры = ПараметрыВставки{}; }

    ИтогГраницЗон импорт(const QString& xml, int& экземпляр) {
        // The source is kept in a member so that it outlives the call; the next import replaces
        // it.
        m_source = ИсточникИзвлечения::изБайт(xml.toUtf8());
        // A mistake in the test's own XML shows up here and not as a puzzling import result
        // further on.
        EXPECT_TRUE(m_source->скан().прочитан);
        // The instance number goes in and comes out: it changes when the objects are put into a
        // new instance of the section.
        return ИмпортГраницИЗон(m_geo, *m_source, экземпляр);
    }
    ИтогГраницЗон импорт(const QString& xml) {
        int экземпляр = 1;
        return импорт(xml, экземпляр);
    }
    // Columns 1..4 of the rows of a points table: the key, the designation, X and Y.
    QList<QStringList> точки(int instance = 1) {
        TextGrid& grid = таблица("СхемаКПТТочки", instance);
        QList<QStringList> rows;
        // Row 0 is left out, so the first row returned is table row 1.
        for (int r = 1; r < grid.rows(); ++r)
            rows << QStringList{grid.text(r, 1), grid.text(r, 2), grid.text(r, 3), grid.text(r, 4)};
        return rows;
    }
    // The distinct keys of column 1 in their order.
    QStringList ключи(int instance = 1) {
        QStringList keys;
        for (const QStringList& r : точки(instance))
            if (!r[0].isEmpty() && (keys.isEmpty() || keys.back() != r[0]))
                keys << r[0];
        return keys;
    }

    // The order of these members matters: the run is built from the window and the options, and
    // the geometry from the run, so each must be declared after what it refers to.
    boundary_zones_test::ОкноЗон m_window{m_env};
    ПараметрыВставки m_runOptions;
    ImportRun m_run{m_window, m_runOptions};
    ГеометрияИмпорта m_geo{m_run};
    boundary_zones_test::ДиалогиЗонТеста m_dialogs;
    std::unique_ptr<ИсточникИзвлечения> m_source;
};

TEST_F(BoundaryZones, LabelsTakeEachObjectsOwnNumberAndOneCountOverBothLists) {
    using namespace boundary_zones_test;
    struct Case {
        const char* name;
        std::function<void(ВыборЗон&)> answer;
        int result;
    };
    // The result is 2 when the dialog is cancelled and also when it is confirmed with nothing
    // marked; one zone or the block boundary alone is enough for 1.
    const Case cases[] = {
        {"cancelled", nullptr, 2},
        {"nothing marked", отметить({}, {}, false), 2},
        {"the block boundary alone", отметить({}, {}, true), 1},
        {"one zone", отметить({}, {0}, false), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_dialogs.ответ = c.answer;
        ВыборЗон выбор;
        выбор.ИмпортЕстьГраницаКвартала = true;
        const ГраницыЗоныИзвлечения объекты =
            СобратьГраницыЗоны(*ИсточникИзвлечения::изБайт(kpt2015.toUtf8()), false);
        EXPECT_EQ(ВыборГраницЗон(m_run, выбор, объекты), c.result);
        // An object without a number is labelled by its place, and the count runs on from the
        // bounds into the zones: the second bound becomes "Граница 2" and the only zone, fourth
        // after three bounds, "Зона 4".
        EXPECT_EQ(m_dialogs.показано.ИмпортВыбранныеГраницы, "/*/A/*/Граница 2/*/C");
        EXPECT_EQ(m_dialogs.показано.ИмпортВыбранныеЗоны, "/*/Зона 4");
        if (!c.answer) {
            // Cancelled: the lists stay as the chooser wrote them.
            EXPECT_EQ(выбор.ИмпортВыбранныеГраницы, "/*/A/*/Граница 2/*/C");
            EXPECT_FALSE(выбор.ДиалогПодтвержден);
        }
    }
    EXPECT_EQ(статус(), "Подождите...");
}

TEST_F(BoundaryZones, LowerCaseBoundsListTheFourKindsInOrderAndTheThirdEntryIsTheMunicipalOne) {
    using namespace boundary_zones_test;
    m_geo.ИмпортСхемаСтрочная = true;
    // Positions count from 0 over the list as shown, so 2 means the third entry.
    m_dialogs.ответ = отметить({2}, {}, false);
    EXPECT_EQ(импорт(выпискаСтрочная), ИтогГраницЗон::Импортировано);
    // The municipal boundary comes first in the XML but last in the list, so a position has to be
    // resolved against the list's order and not the file's.
    EXPECT_EQ(m_dialogs.показано.ИмпортВыбранныеГраницы, "/*/S1/*/Граница 2/*/M");
    EXPECT_EQ(m_dialogs.показано.ИмпортВыбранныеЗоны, "/*/Z");
    EXPECT_TRUE(m_dialogs.показано.ИмпортЕстьГраницаКвартала);
    ASSERT_FALSE(точки().isEmpty());
    EXPECT_EQ(ключи(), (QStringList{"M"}));
    // X 300 is the shift given to the municipal boundary, which proves that the marked position
    // led to that object and not to a subject boundary.
    EXPECT_EQ(точки().front().mid(2), (QStringList{"300.00", "0"}));
    EXPECT_EQ(статус(), "Импорт границ субъектов 3");
}

TEST_F(BoundaryZones, LowerCaseZoneContoursTakeTheirNumbersAndTheBlockItsNumber) {
    using namespace boundary_zones_test;
    m_geo.ИмпортСхемаСтрочная = true;
    // Marks the second bound, which has no number, together with the zone and the block.
    m_dialogs.ответ = отметить({1}, {0}, true);
    EXPECT_EQ(импорт(выпискаСтрочная), ИтогГраницЗон::Импортировано);
    // The block first, then the zones, then the bounds; an unnumbered bound has no key.
    EXPECT_EQ(ключи(), (QStringList{"77:02:0002002", "Z(1)", "Z(2)"}));
    // The unnumbered bound is visible only by its coordinates: it is shifted by 200. Its XML ends
    // with a point at X 205, so a last row with point 1 at 200.00 also shows that the import
    // closed the ring.
    EXPECT_EQ(точки().back().mid(1, 2), (QStringList{"1", "200.00"}));
}

TEST_F(BoundaryZones, A2015ZoneReadsItsFirstContourOnlyWithTheSecondGenerationDesignations) {
    using namespace boundary_zones_test;
    m_dialogs.ответ = отметить({}, {0}, false);
    EXPECT_EQ(импорт(kpt2015), ИтогГраницЗон::Импортировано);
    QStringList designations;
    for (const QStringList& r : точки()) {
        EXPECT_EQ(r[0], "");  // the zone has no number
        designations << r[1];
    }
    // The numbers from the file are kept as designations. The zone's second contour starts at 51,
    // and none of its points appear.
    EXPECT_EQ(designations, (QStringList{"41", "42", "43", "41"}));
    EXPECT_EQ(точки().front().mid(2), (QStringList{"400.00", "0"}));
}

TEST_F(BoundaryZones, BoundsAndBlockOf2015IntoADrawingSectionWithKeysAndDefaultStyles) {
    using namespace boundary_zones_test;
    m_run.ИмпортДиалогПоказан = true;
    m_run.стили().ЗнакТочкиПоУмолчанию = "квадрат 2 мм";
    m_run.стили().ЦветЛинииПоУмолчанию = "255";
    // Positions 1 and 2 are the bound without a number and bound C.
    m_dialogs.ответ = отметить({1, 2}, {}, true);
    EXPECT_EQ(импорт(kpt2015), ИтогГраницЗон::Импортировано);
    // The middle bound is imported too, but its rows have no key and so are missing from this
    // list.
    EXPECT_EQ(ключи(), (QStringList{"77:01:0001001", "C"}));
    TextGrid& grid = таблица("СхемаКПТТочки");
    ASSERT_GT(grid.rows(), 1);
    // The symbol in column 5 and the colour in column 8 are the ones set above; columns 6 and 7
    // were not set by the test and show the default line colour name and line type.
    EXPECT_EQ((QStringList{grid.text(1, 5), grid.text(1, 6), grid.text(1, 7), grid.text(1, 8)}),
              (QStringList{"квадрат 2 мм", "черный", "сплошная", "255"}));
}

TEST_F(BoundaryZones, TheColumnsOfTheWriterByTarget) {
    struct Case {
        const char* name;
        ЦельТочекИмпорта цель;
        std::array<int, 8> columns;  // designation, X, Y, key, point symbol, line colour, fixing, accuracy
    };
    // The base columns for designation, X and Y are always 2, 3 and 4, so a difference in the
    // results comes from the three flags.
    auto цель = [](bool graphic, bool refinedTable, bool refined) {
        ЦельТочекИмпорта ц;
        ц.графический = graphic;
        ц.уточняемые = refinedTable;
        ц.уточненные = refined;
        ц.D = 2;
        ц.X = 3;
        ц.Y = 4;
        return ц;
    };
    // Only the refined table with the refined flag moves the base columns, from 2, 3, 4 to 3, 5,
    // 6. The last case sets the refined flag without that table and keeps 2, 3, 4. A zero stands
    // where the target has no such column.
    const Case cases[] = {
        {"graphic", цель(true, false, false), {2, 3, 4, 1, 5, 8, 0, 0}},
        {"refined columns", цель(false, true, true), {3, 5, 6, 0, 0, 0, 8, 0}},
        {"existing columns", цель(false, true, false), {2, 3, 4, 0, 0, 0, 8, 0}},
        {"plain", цель(false, false, true), {2, 3, 4, 0, 0, 0, 5, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ГрафыЗаписиТочек г = ГрафыТочекГраниц(c.цель);
        EXPECT_EQ((std::array<int, 8>{г.Обозначение, г.X, г.Y, г.Контур, г.ТипТочки, г.ЦветЛинии, г.Закрепление,
                                      г.ПогрешностьТекст}),
                  c.columns);
    }
}

TEST_F(BoundaryZones, NothingIsShownForASectionWithoutRasterOrADocumentWithoutTheNodes) {
    using namespace boundary_zones_test;
    // The answer would mark entries and confirm, so an empty result cannot be put down to a
    // declined dialog.
    m_dialogs.ответ = отметить({0}, {0}, true);
    m_window.ключ = "ИсходныеДанные";
    EXPECT_EQ(импорт(kpt2015), ИтогГраницЗон::НетОбъектов);
    m_window.ключ = "СхемаКПТ";
    EXPECT_EQ(импорт("<KPT><CadastralBlocks><CadastralBlock CadastralNumber='1'/></CadastralBlocks></KPT>"),
              ИтогГраницЗон::НетОбъектов);
    // The flag makes the import look for the lower-case layout, so the objects of the 2015
    // document are not found.
    m_geo.ИмпортСхемаСтрочная = true;
    EXPECT_EQ(импорт(kpt2015), ИтогГраницЗон::НетОбъектов);
    // Covers all three imports above: each returned before the dialog was reached.
    EXPECT_EQ(m_dialogs.показов, 0);
    EXPECT_TRUE(точки().size() <= 1);
}

TEST_F(BoundaryZones, DeclinedOrEmptyChoiceLeavesTheTableAsItWas) {
    using namespace boundary_zones_test;
    // A row that is already there; the imports below have to leave it exactly as it is.
    строки("СхемаКПТТочки", {{"", "1", "5", "6"}});
    // The empty function stands for a cancelled dialog, the other for OK with nothing marked; both
    // must end as a refusal with result 2.
    for (auto answer : {std::function<void(ВыборЗон&)>{}, отметить({}, {}, false)}) {
        m_dialogs.ответ = answer;
        EXPECT_EQ(импорт(kpt2015), ИтогГраницЗон::Отказ);
        EXPECT_EQ(m_run.ИмпортРезультатВыбора, 2);
    }
    // A zone whose contour is missing gathers nothing: the table stays too.
    m_dialogs.ответ = отметить({}, {0}, false);
    // The choice was confirmed, so the outcome counts as imported even though the zone has no
    // contour and no point was gathered.
    EXPECT_EQ(импорт("<KPT><Zones><Zone><AccountNumber>Z</AccountNumber></Zone></Zones></KPT>"),
              ИтогГраницЗон::Импортировано);
    EXPECT_EQ(точки(), (QList<QStringList>{{"", "1", "5", "6"}}));
    // Positions past the lists name nothing.
    m_dialogs.ответ = [](ВыборЗон& в) {
        // Written straight into the choice, because the model would give only positions that
        // exist. The document has one zone and three bounds, so the last valid positions are 0 and
        // 2, and bound 3 is the first one past the end.
        в.ИмпортВыбранныеЗоны = "/*/9";
        в.ИмпортВыбранныеГраницы = "/*/3";
        в.ДиалогПодтвержден = true;
    };
    EXPECT_EQ(импорт(kpt2015), ИтогГраницЗон::Импортировано);
    EXPECT_EQ(точки(), (QList<QStringList>{{"", "1", "5", "6"}}));
    EXPECT_EQ(m_window.добавлений, 0);  // a section of one instance takes them where it is
}

TEST_F(BoundaryZones, AnInstanceCountsEmptyUnlessItHoldsTypedTextOrAFilledTable) {
    // Every field of the title sheet emptied but the kinds that never count.
    auto очиститьТитульный = [this] {
        PlanDescriptions& d = m_env.описания();
        // The section's fields run from its own start up to the start of the next section; tables
        // are skipped and the other fields are blanked in instance 1.
        const int s = НомерРаздела("ТитульныйЛист");
        for (int i = d.НачалоРаздела(s); i < d.НачалоРаздела(s + 1); ++i)
            if (d.ЗаклВид(i) != u"Таблица")
                m_plan.setValue(НомерЭлемента(1, i), QString());
    };
    struct Case {
        const char* name;
        const char* section;
        std::function<void()> fill;
        bool empty;
    };
    // A ticked check box, a date and the table of cadastral numbers leave an instance empty, while
    // typed text or a row of points does not. The two title sheet cases differ only in the added
    // text.
    const Case cases[] = {
        {"new", "ОбразуемыеУчастки", [] {}, true},
        {"a check box", "ОбразуемыеУчастки", [&] { задать("ОУРеестрНомГрГал", "1"); }, true},
        {"a numbered table", "ОбразуемыеУчастки", [&] { строки("ОУКадНомТабл", {{"x"}}); }, true},
        {"typed text", "ОбразуемыеУчастки", [&] { задать("ОУНомерЗемУч", ":ЗУ1"); }, false},
        {"a filled table", "ОбразуемыеУчастки", [&] { строки("ОУТочкиЗемУч", {{"1", "5", "6"}}); }, false},
        {"a date", "ТитульныйЛист", [&] { очиститьТитульный(); задать("КИДата", "01.01.2020"); }, true},
        {"a date and text", "ТитульныйЛист",
         [&] {
             // Cleared first, so that a value already on the sheet cannot decide the result.
             очиститьТитульный();
             задать("КИДата", "01.01.2020");
             задать("КРЦель", "x");
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        поколение(8);
        c.fill();
        EXPECT_EQ(ГрафРазделПуст(m_env, c.section, 1), c.empty);
    }
}

// A section of one instance that holds data takes the objects where it is: no instance is
// asked for (the section commands would refuse it with a warning in the middle of the run).
TEST_F(BoundaryZones, ASectionOfOneInstanceHoldingDataTakesTheObjectsWhereItIs) {
    using namespace boundary_zones_test;
    // This text is what makes the instance count as holding data; it must still be there after the
    // import.
    задать("СхКПТНаим", "схема");
    m_window.добавить = [] {
        ADD_FAILURE() << "no instance is asked for";
        return false;
    };
    m_dialogs.ответ = отметить({}, {}, true);
    int экземпляр = 1;
    EXPECT_EQ(импорт(kpt2015, экземпляр), ИтогГраницЗон::Импортировано);
    EXPECT_EQ(экземпляр, 1);
    EXPECT_EQ(m_window.добавлений, 0);
    EXPECT_EQ(ключи(1), (QStringList{"77:01:0001001"}));
    EXPECT_EQ(значение("СхКПТНаим"), "схема");
}

// A repeatable drawing section holding data gets a new instance for the objects.
TEST_F(BoundaryZones, AnInstanceHoldingDataGetsANewOneForTheObjects) {
    using namespace boundary_zones_test;
    m_window.ключ = "ЧертежУчастков";
    m_window.подпись = РазделЯрлык(НомерРаздела("ЧертежУчастков"));
    строки("ЧУТочки", {{"", "1", "5", "6"}});
    // Plays the part of the section command: adds instance 2 and moves the caption to the new tab.
    // The callback returns only success, not the number of the instance.
    m_window.добавить = [this] {
        добавить(НомерРаздела("ЧертежУчастков"), 2);
        m_window.подпись = РазделЯрлык(НомерРаздела("ЧертежУчастков")) + " (2)";
        return true;
    };
    m_dialogs.ответ = отметить({}, {}, true);
    int экземпляр = 1;
    EXPECT_EQ(импорт(kpt2015, экземпляр), ИтогГраницЗон::Импортировано);
    EXPECT_EQ(экземпляр, 2);
    EXPECT_EQ(m_window.добавлений, 1);
    // The block's key lands in the new instance, and the next line checks that the old one still
    // has its own point.
    EXPECT_EQ(таблица("ЧУТочки", 2).text(1, 1), "77:01:0001001");
    EXPECT_EQ(таблица("ЧУТочки", 1).text(1, 2), "1");
}

TEST(ZoneChoiceModel, PagesOfSevenInTwoColumns) {
    struct Case {
        int n;
        bool paging;
        std::vector<int> page0;
        std::vector<int> afterForward;
    };
    // Half open: range(7, 15) gives 7 to 14.
    auto range = [](int a, int b) {
        std::vector<int> v;
        for (int i = a; i < b; ++i)
            v.push_back(i);
        return v;
    };
    // Two columns of seven show at most 14 entries, and a step moves by one column. With 15
    // entries the next page is 7 to 14, so it overlaps the first. From 7 to 14 entries paging is
    // reported as available, yet a step forward changes nothing.
    const Case cases[] = {
        {0, false, {}, {}},
        {6, false, range(0, 6), range(0, 6)},
        {7, true, range(0, 7), range(0, 7)},
        {8, true, range(0, 8), range(0, 8)},
        {14, true, range(0, 14), range(0, 14)},
        {15, true, range(0, 14), range(7, 15)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        QString labels;
        for (int i = 0; i < c.n; ++i)
            labels += "/*/" + QString::number(i + 1);
        СписокОтметок list(labels);
        EXPECT_EQ(list.листаниеДоступно(), c.paging);
        EXPECT_EQ(list.видимые(), c.page0);
        list.вперед();
        EXPECT_EQ(list.видимые(), c.afterForward);
        // A step past the last page must not be counted: the single step back below has to reach
        // the first page again.
        list.вперед();
        EXPECT_EQ(list.видимые(), c.afterForward);
        list.назад();
        EXPECT_EQ(list.видимые(), c.page0);
    }
}

TEST(ZoneChoiceModel, OkWritesPositionsTheBlockFlagAndRefusesAtTheTabLimit) {
    ВыборЗон выбор;
    // The third label begins with "(ЕЗП)". Marking all does not take it in, so only positions 0
    // and 1 are written back.
    выбор.ИмпортВыбранныеГраницы = "/*/A/*/B/*/(ЕЗП) C";
    выбор.ИмпортВыбранныеЗоны = "";
    выбор.ИмпортЕстьГраницаКвартала = false;
    МодельВыбораГраницЗон model(выбор);
    EXPECT_FALSE(model.кварталДоступен());
    EXPECT_FALSE(model.квартал());
    model.установитьКвартал(true);
    // The block box cannot be ticked when the extract has no block boundary; the request is
    // ignored.
    EXPECT_FALSE(model.квартал());
    EXPECT_TRUE(model.зоны().empty());
    model.границы().отметитьВсе();
    // 254 tabs are still accepted, while 255 are refused below.
    EXPECT_EQ(model.принять(выбор, 254), "");
    EXPECT_TRUE(выбор.ДиалогПодтвержден);
    EXPECT_EQ(выбор.ИмпортВыбранныеГраницы, "/*/0/*/1");
    EXPECT_EQ(выбор.ИмпортВыбранныеЗоны, "");
    EXPECT_FALSE(выбор.ИмпортГраницыКвартала);

    ВыборЗон полный;
    полный.ИмпортВыбранныеЗоны = "/*/Z";
    полный.ИмпортЕстьГраницаКвартала = true;
    МодельВыбораГраницЗон full(полный);
    // Nothing has been marked by the test: the block box starts ticked when the boundary exists,
    // and the zone starts marked as well.
    EXPECT_TRUE(full.квартал());
    EXPECT_EQ(full.принять(полный, 255), СообщениеПределВкладок);
    EXPECT_FALSE(полный.ДиалогПодтвержден);
    // The positions and the block flag are written even when accepting is refused, so a caller has
    // to look at the confirmation flag and not at the strings.
    EXPECT_EQ(полный.ИмпортВыбранныеЗоны, "/*/0");
    EXPECT_TRUE(полный.ИмпортГраницыКвартала);
}

TEST(ZoneChoiceModel, UkrainianTabsPerZoneAllPointsAndMarkedParcels) {
    // One flat list holds the parcels of all tabs: indexes 0 to 9 belong to K1 and 10 to 12 to K2.
    СписокУчастковУкраины parcels;
    for (int i = 0; i < 10; ++i)
        parcels.push_back({"K1", "ЗУ " + QString::number(i + 1), 0, i, 0});
    for (int i = 0; i < 3; ++i)
        parcels.push_back({"K2", "ЗУ " + QString::number(i + 1), 1, i, 0});
    ВыборЗон выбор;
    выбор.ИмпортВыбранныеГраницы = "/*/Территориальная зона 1/*/T2";
    выбор.ИмпортВыбранныеЗоны = "/*/x";

    МодельВыбораЗонУкраина model(выбор, parcels);
    ASSERT_EQ(model.вкладки().size(), 2u);
    EXPECT_EQ(model.вкладки()[0].подпись, "K1");
    EXPECT_EQ(model.вкладки()[1].число, 3);
    EXPECT_EQ(model.видимыеУчастки(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_TRUE(model.листаниеУчастковДоступно());
    model.впередУчастки();
    EXPECT_EQ(model.видимыеУчастки().front(), 0);  // 10 parcels: page 0 is the last
    model.выбратьВкладку(1);
    // The visible entries are indexes into the whole list, not places within the tab.
    EXPECT_EQ(model.видимыеУчастки(), (std::vector<int>{10, 11, 12}));
    EXPECT_TRUE(model.всеТочки());
    // While all points are wanted, single marks have no effect on the result, so they are not
    // offered.
    EXPECT_FALSE(model.отметкиДоступны());

    // All points: true, no zone, every parcel.
    СписокУчастковУкраины all = parcels;
    // Accepting rewrites both the choice and the parcel list, so each variant below works on fresh
    // copies.
    ВыборЗон a = выбор;
    model.принять(a, all);
    EXPECT_TRUE(a.ИмпортГраницыКвартала);
    EXPECT_EQ(a.ИмпортВыбранныеГраницы, "");
    EXPECT_EQ(a.ИмпортВыбранныеЗоны, "");
    EXPECT_EQ(all, parcels);
    EXPECT_TRUE(a.ДиалогПодтвержден);

    // "--" on the parcels: none, the zones kept; then one parcel marked.
    model.установитьВсеТочки(false);
    model.отметитьВсеУчастки(false);
    СписокУчастковУкраины none = parcels;
    ВыборЗон b = выбор;
    model.принять(b, none);
    EXPECT_FALSE(b.ИмпортГраницыКвартала);
    // The zones were marked from the start and are still marked, so both positions come out,
    // whereas the parcel list is cut down to the marked ones and ends up empty.
    EXPECT_EQ(b.ИмпортВыбранныеГраницы, "/*/0/*/1");
    EXPECT_TRUE(none.empty());
    // Index 11 in the flat list is the second parcel of K2.
    model.отметитьУчасток(11, true);
    model.зоны().отметить(0, false);
    СписокУчастковУкраины one = parcels;
    // The choice b is used a second time: the marks live in the model, and accepting overwrites
    // what the earlier call wrote.
    model.принять(b, one);
    EXPECT_EQ(b.ИмпортВыбранныеГраницы, "/*/1");
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one.front(), parcels[11]);
}

TEST(ZoneChoiceModel, UnavailableDialogsSaySoAndConfirmNothing) {
    // Has to exist before the call, since it collects the message that the dialogs would otherwise
    // show.
    ScriptedPrompter prompter;
    ВыборЗон выбор;
    // Set to true beforehand, so that false afterwards shows that the call itself cleared it.
    выбор.ДиалогПодтвержден = true;
    недоступныеДиалогиЗон().ПоказатьГраницыЗоны(выбор, 1);
    EXPECT_FALSE(выбор.ДиалогПодтвержден);
    EXPECT_EQ(prompter.texts(), QStringList{"Окно выбора границ и зон пока недоступно."});
}

}  // namespace
