// The import of building contours: text sections refused, each entry one contour keyed by its
// object's number, separate tabs, the status lines, empty choices and files.

#include "Extract2015Fixture.h"

#include "extractimport/generations/BuildingImport.h"
#include "planfile/PlanWriter.h"

namespace {

namespace building_import_test {

// A contour element of the older layout: a square of side 10 at (x, 0).
QByteArray контур(double x, const char* имя = "EntitySpatial") {
    QByteArray s = QByteArray("<") + имя + " EntSys='ID1'><SpatialElement>";
    const double dx[] = {0, 10, 10, 0, 0};
    const double dy[] = {0, 0, 10, 10, 0};
    for (int i = 0; i < 5; ++i)
        s += "<SpelementUnit TypeUnit='Точка' SuNmb='" + QByteArray::number(i % 4 + 1) + "'><Ordinate X='" +
             QByteArray::number(x + dx[i]) + "' Y='" + QByteArray::number(dy[i]) + "' OrdNmb='" +
             QByteArray::number(i + 1) + "'/></SpelementUnit>";
    return s + "</SpatialElement></" + имя + ">";
}

// A passport of a building with a number and of a construction without one; the building has
// two contour elements when asked.
QByteArray паспорт(bool дваКонтура = false) {
    return "<KPOKS><Realty><Building CadastralNumber='50:20:1:5'>" + контур(100) +
           (дваКонтура ? контур(200) : QByteArray()) + "</Building><Construction>" + контур(300, "Entity_Spatial") +
           "</Construction></Realty></KPOKS>";
}

}  // namespace building_import_test

class BuildingImport : public Extract2015Fixture {
protected:
    BuildingImport() { m_importers.установить(ВидИзвлечения::ОКС, &импортерОКС()); }

    QStringList графа(int col, int instance = 1) {
        QStringList xs;
        TextGrid& grid = таблица("ЧУТочки", instance);
        for (int r = 1; r < grid.rows(); ++r) {
            bool number = false;
            const double v = grid.text(r, col).toDouble(&number);
            xs << (number ? QString::number(v) : grid.text(r, col));
        }
        return xs;
    }
};

TEST_F(BuildingImport, ATextSectionIsRefused) {
    вкладка("ОбразуемыеУчастки");
    const QString before = ЗаписьПлана::ТекстПлана(m_env);
    EXPECT_EQ(импорт(building_import_test::паспорт()), ИтогИмпорта::НеВыполнен);
    EXPECT_EQ(m_prompter.texts(), QStringList{"В данный раздел \"" + m_window.подпись +
                                              "\" не предусмотрен импорт сведений из XML. Импорт данного файла "
                                              "предусмотрен только в графический раздел."});
    EXPECT_EQ(m_options.показан, 0);
    EXPECT_EQ(ЗаписьПлана::ТекстПлана(m_env), before);
}

// Each object's contour under its number; one without a number is listed by its place and
// its points carry no key. One object alone: "Импорт ОКС...".
TEST_F(BuildingImport, KeysAndLabelsFollowTheObjectsNumbers) {
    вкладка("ЧертежУчастков");
    QString список;
    m_window.ответ = [&](ImportRun& run) {
        список = run.ИмпортСтрокаВыбора;
        EXPECT_TRUE(run.ИмпортВыборОКС);
        ВыбратьОбъекты({0, 1})(run);
    };
    EXPECT_EQ(импорт(building_import_test::паспорт()), ИтогИмпорта::Выполнен);
    EXPECT_EQ(список, "/*/50:20:1:5--0/*/2--1");
    EXPECT_TRUE(m_status.texts().contains("Импорт ОКС 1"));
    EXPECT_TRUE(m_status.texts().contains("Импорт ОКС 2"));
    EXPECT_EQ(m_styles.показан, 1);
    EXPECT_TRUE(m_options.последний.СхемаСтарая);
    const QStringList xs = графа(3);
    const QStringList keys = графа(1);
    ASSERT_EQ(xs.size(), keys.size());
    for (int r = 0; r < xs.size(); ++r) {
        if (xs[r] == "100" || xs[r] == "110") {
            EXPECT_EQ(keys[r], "50:20:1:5") << r;
        }
        if (xs[r] == "300" || xs[r] == "310") {
            EXPECT_EQ(keys[r], "") << r;
        }
    }
    EXPECT_TRUE(xs.contains("300")) << xs.join(' ').toStdString();
    EXPECT_EQ(статус(), "Импорт успешно завершен.");

    m_window.ответ = ВыбратьОбъекты({0});
    m_prompter.answer(Answer::Yes);
    EXPECT_EQ(импорт(building_import_test::паспорт()), ИтогИмпорта::Выполнен);
    EXPECT_TRUE(m_status.texts().contains("Импорт ОКС..."));
    EXPECT_FALSE(графа(3).contains("300")) << "Да cleared the table";
    EXPECT_TRUE(графа(1).contains("50:20:1:5"));
}

// Separate tabs: the second object in a new instance.
TEST_F(BuildingImport, SeparateTabsPutTheSecondObjectIntoANewInstance) {
    вкладка("ЧертежУчастков");
    m_window.ответ = ВыбратьОбъекты({0, 1}, true);
    EXPECT_EQ(импорт(building_import_test::паспорт()), ИтогИмпорта::Выполнен);
    EXPECT_EQ(m_window.добавлений, 1);
    EXPECT_TRUE(графа(3).contains("100"));
    EXPECT_FALSE(графа(3).contains("300"));
    EXPECT_TRUE(графа(3, 2).contains("300")) << графа(3, 2).join(' ').toStdString();
    EXPECT_FALSE(графа(3, 2).contains("100"));
}

// Two contours of one building are two entries; each brings its own contour under the
// building's number, and the construction after them keeps its own.
TEST_F(BuildingImport, EachContourOfABuildingIsAnEntryOfItsOwn) {
    вкладка("ЧертежУчастков");
    QString список;
    m_window.ответ = [&](ImportRun& run) {
        список = run.ИмпортСтрокаВыбора;
        ВыбратьОбъекты({1, 2})(run);
    };
    EXPECT_EQ(импорт(building_import_test::паспорт(true)), ИтогИмпорта::Выполнен);
    EXPECT_EQ(список, "/*/50:20:1:5--0/*/50:20:1:5--1/*/3--2");
    const QStringList xs = графа(3);
    EXPECT_FALSE(xs.contains("100")) << xs.join(' ').toStdString();
    EXPECT_TRUE(xs.contains("200"));
    EXPECT_TRUE(xs.contains("300"));
    const qsizetype r200 = xs.indexOf("200");
    EXPECT_EQ(графа(1).value(r200), "50:20:1:5");
}

// Nothing chosen, or a file without contours: not done, nothing recorded.
TEST_F(BuildingImport, NothingChosenOrNoContourIsNotDone) {
    вкладка("ЧертежУчастков");
    const QString before = ЗаписьПлана::ТекстПлана(m_env);
    EXPECT_EQ(импорт(building_import_test::паспорт()), ИтогИмпорта::НеВыполнен);
    EXPECT_EQ(m_window.показов, 1);
    EXPECT_EQ(ЗаписьПлана::ТекстПлана(m_env), before);
    EXPECT_EQ(импорт("<KVOKS><Realty><Building CadastralNumber='1'/><Uncompleted/></Realty></KVOKS>"),
              ИтогИмпорта::НеВыполнен);
    EXPECT_EQ(m_window.показов, 1) << "no dialog for a file without contours";
    EXPECT_EQ(статус(), "Импорт невыполнен.");
    EXPECT_EQ(ЗаписьПлана::ТекстПлана(m_env), before);
}

}  // namespace
