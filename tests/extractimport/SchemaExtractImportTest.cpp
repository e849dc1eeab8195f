// The import of the lower-case extract schemas: the tabs that take it, the one question about
// the points table, the index of the plots, an extract of zones without plots, and the layout
// flag ending with the run.

#include "Extract2015Fixture.h"

#include "extractimport/generations/SchemaExtractImport.h"
#include "extractimport/run/ZoneChoice.h"
#include "planfile/PlanWriter.h"

namespace {

namespace schema_extract_test {

// A lower-case contour: a square of side 10 at (x, 0), with its number_pp unless 0.
QByteArray контур(int номер, double x) {
    QByteArray s = "<contour>";
    if (номер)
        s += "<number_pp>" + QByteArray::number(номер) + "</number_pp>";
    s += "<entity_spatial><spatials_elements><spatial_element><ordinates>";
    const double dx[] = {0, 10, 10, 0};
    const double dy[] = {0, 0, 10, 10};
    for (int i = 0; i < 4; ++i)
        s += "<ordinate><x>" + QByteArray::number(x + dx[i]) + "</x><y>" + QByteArray::number(dy[i]) +
             "</y><ord_nmb>" + QByteArray::number(i + 1) + "</ord_nmb></ordinate>";
    return s + "</ordinates></spatial_element></spatials_elements></entity_spatial></contour>";
}

QByteArray земельный(const QByteArray& номер, double x) {
    return "<land_record><object><common_data><cad_number>" + номер +
           "</cad_number></common_data></object><contours_location><contours>" + контур(0, x) +
           "</contours></contours_location></land_record>";
}

QByteArray образуемый(const QByteArray& номер, double x) {
    return "<forming_parcel><nominal_number>" + номер + "</nominal_number><contours_location><contours>" +
           контур(0, x) + "</contours></contours_location></forming_parcel>";
}

// A plan of territory of two plots and one plot being formed.
QByteArray кпт() {
    return "<extract_cadastral_plan_territory><cadastral_blocks><cadastral_block><cadastral_number>77:02:0002002"
           "</cadastral_number><record_data><base_data><land_records>" +
           земельный("77:02:0002002:1", 100) + земельный("77:02:0002002:2", 200) +
           "</land_records></base_data></record_data><forming_parcels>" + образуемый(":ЗУ1", 300) +
           "</forming_parcels></cadastral_block></cadastral_blocks></extract_cadastral_plan_territory>";
}

// An extract of zones: one zone, no plots.
QByteArray зоны() {
    return "<extract_about_zones><cadastral_blocks><cadastral_block><cadastral_number>77:02:0002002</cadastral_number>"
           "<zones_and_territories_boundaries><zones_and_territories_record><b_object_zones_and_territories>"
           "<b_object><reg_numb_border>77.02.2.1</reg_numb_border></b_object></b_object_zones_and_territories>"
           "<b_contours_location><contours>" +
           контур(0, 5000) +
           "</contours></b_contours_location></zones_and_territories_record></zones_and_territories_boundaries>"
           "</cadastral_block></cadastral_blocks></extract_about_zones>";
}

}  // namespace schema_extract_test

class SchemaExtractImport : public Extract2015Fixture {
protected:
    SchemaExtractImport() { m_importers.установить(ВидИзвлечения::ЕГРН, &импортерВыписокСтрочных()); }

    // Column `col` of a points table, row by row from row 1, numbers as numbers.
    QStringList графа(const QString& table, int col, int instance = 1) {
        QStringList xs;
        TextGrid& grid = таблица(table, instance);
        for (int r = 1; r < grid.rows(); ++r) {
            const QString t = grid.text(r, col);
            bool number = false;
            const double v = t.toDouble(&number);
            xs << (number ? QString::number(v) : t);
        }
        return xs;
    }
};

TEST_F(SchemaExtractImport, TheSourceDataAreRefusedBeforeAnyDialog) {
    вкладка("ИсходныеДанные");
    EXPECT_EQ(импорт(schema_extract_test::кпт()), ИтогИмпорта::НеВыполнен);
    EXPECT_EQ(m_prompter.texts(),
              QStringList{"В данный раздел \"" + m_window.подпись +
                          "\" не предусмотрен импорт сведений из XML. Выберите графический раздел и повторите "
                          "операцию."});
    EXPECT_EQ(m_options.показан, 0);
    EXPECT_EQ(m_window.показов, 0);
    EXPECT_EQ(статус(), "Импорт невыполнен.");
}

// A text section is asked about its points table only: filled fields are neither asked about
// nor cleared; a filled points table is, and Нет appends.
TEST_F(SchemaExtractImport, ATextSectionIsAskedAboutItsPointsTableOnly) {
    вкладка("ОбразуемыеУчастки");
    задать("ОУНомерЗемУч", "77:02:0002002:99");
    m_window.заполнен = true;
    m_window.ответ = ВыбратьОбъекты({0});
    EXPECT_EQ(импорт(schema_extract_test::кпт()), ИтогИмпорта::Выполнен);
    EXPECT_TRUE(m_prompter.texts().isEmpty()) << m_prompter.texts().join('\n').toStdString();
    EXPECT_EQ(значение("ОУНомерЗемУч"), "77:02:0002002:99") << "no attribute is imported";
    EXPECT_TRUE(m_window.очищено.isEmpty());
    EXPECT_EQ(m_options.показан, 1);
    EXPECT_FALSE(m_options.последний.СхемаСтарая) << "the options caption of the refined parcels only";
    EXPECT_EQ(m_styles.показан, 0);
    const QStringList xs = графа("ОУТочкиЗемУч", 2);
    EXPECT_TRUE(xs.contains("100")) << xs.join(' ').toStdString();
    EXPECT_TRUE(xs.contains("110"));
    EXPECT_EQ(статус(), "Импорт успешно завершен.");

    m_window.ответ = ВыбратьОбъекты({1});
    m_prompter.answer(Answer::No);
    EXPECT_EQ(импорт(schema_extract_test::кпт()), ИтогИмпорта::Выполнен);
    ASSERT_EQ(m_prompter.texts().size(), 1);
    EXPECT_TRUE(m_prompter.texts()[0].startsWith("Таблица с координатами не пуста.")) << m_prompter.texts()[0].toStdString();
    const QStringList both = графа("ОУТочкиЗемУч", 2);
    EXPECT_TRUE(both.contains("100"));
    EXPECT_TRUE(both.contains("200")) << both.join(' ').toStdString();
    EXPECT_TRUE(m_window.очищено.isEmpty());
}

// The index counts the land records, then the plots being formed; a run of several names each
// by its index plus one.
TEST_F(SchemaExtractImport, IndexesCountLandRecordsThenFormedPlots) {
    вкладка("СхемаКПТ");
    QString список;
    m_window.ответ = [&](ImportRun& run) {
        список = run.ИмпортСтрокаВыбора;
        ВыбратьОбъекты({0, 2})(run);
    };
    EXPECT_EQ(импорт(schema_extract_test::кпт()), ИтогИмпорта::Выполнен);
    EXPECT_EQ(список, "/*/77:02:0002002:1--0/*/77:02:0002002:2--1/*/:ЗУ1--2");
    EXPECT_TRUE(m_status.texts().contains("Импорт участка 1"));
    EXPECT_TRUE(m_status.texts().contains("Импорт участка 3")) << m_status.texts().join('|').toStdString();
    const QStringList xs = графа("СхемаКПТТочки", 3);
    EXPECT_TRUE(xs.contains("100"));
    EXPECT_TRUE(xs.contains("300"));
    EXPECT_FALSE(xs.contains("200"));
    EXPECT_EQ(m_styles.показан, 1);
    // The plot read by the lower-case layout: its number from object/common_data.
    EXPECT_TRUE(графа("СхемаКПТТочки", 1).contains("77:02:0002002:1")) << графа("СхемаКПТТочки", 1).join(' ').toStdString();
}

// An extract of zones has no plots: the chooser says the file holds no coordinates, then the
// zones are offered; declined, the run brought nothing and is not done.
TEST_F(SchemaExtractImport, AnExtractOfZonesOffersItsZonesAfterTheNoCoordinatesMessage) {
    struct Диалоги final : ДиалогиВыбораЗон {
        void ПоказатьГраницыЗоны(ВыборЗон& выбор, int) override {
            ++показов;
            зоны = выбор.ИмпортВыбранныеЗоны;
            if (принять) {
                выбор.ИмпортВыбранныеЗоны = "/*/0";
                выбор.ДиалогПодтвержден = true;
            } else {
                выбор.ДиалогПодтвержден = false;
            }
        }
        void ПоказатьЗоныУкраина(ВыборЗон&, СписокУчастковУкраины&) override {}
        int показов = 0;
        bool принять = false;
        QString зоны;
    } диалоги;
    m_window.зоны = &диалоги;
    вкладка("ЧертежУчастков");
    EXPECT_EQ(импорт(schema_extract_test::зоны()), ИтогИмпорта::НеВыполнен);
    EXPECT_EQ(m_prompter.texts(), QStringList{"В XML-файле не содержится координат. Выберите, пожалуйста, для импорта в "
                                              "графический раздел другой файл."});
    EXPECT_EQ(m_window.показов, 0);
    EXPECT_EQ(диалоги.показов, 1);
    EXPECT_EQ(диалоги.зоны, "/*/77.02.2.1");

    диалоги.принять = true;
    EXPECT_EQ(импорт(schema_extract_test::зоны()), ИтогИмпорта::Выполнен);
    EXPECT_TRUE(графа("ЧУТочки", 3).contains("5000")) << графа("ЧУТочки", 3).join(' ').toStdString();
    EXPECT_TRUE(графа("ЧУТочки", 1).contains("77.02.2.1"));
}

// Отмена in the coordinate options ends the run cancelled with nothing cleared; the next
// 2015-generation import reads its own layout.
TEST_F(SchemaExtractImport, ACancelledRunLeavesTheLayoutOfTheNextImportAlone) {
    вкладка("СхемаКПТ");
    строки("СхемаКПТТочки", {{"", "1", "5", "5"}});
    m_prompter.answer(Answer::Yes);
    m_options.подтвердить = false;
    m_window.ответ = ВыбратьОбъекты({0});
    EXPECT_EQ(импорт(schema_extract_test::кпт()), ИтогИмпорта::Отменен);
    EXPECT_EQ(графа("СхемаКПТТочки", 3), QStringList{"5"}) << "Да clears only after the options' OK";

    m_options.подтвердить = true;
    m_prompter.answer(Answer::Yes);
    const QByteArray kvzu =
        "<KVZU><Parcels><Parcel CadastralNumber='50:20:1:1'><EntitySpatial EntSys='ID1'><SpatialElement>"
        "<SpelementUnit TypeUnit='Точка' SuNmb='1'><Ordinate X='700' Y='0' OrdNmb='1'/></SpelementUnit>"
        "<SpelementUnit TypeUnit='Точка' SuNmb='2'><Ordinate X='710' Y='0' OrdNmb='2'/></SpelementUnit>"
        "<SpelementUnit TypeUnit='Точка' SuNmb='3'><Ordinate X='710' Y='10' OrdNmb='3'/></SpelementUnit>"
        "<SpelementUnit TypeUnit='Точка' SuNmb='1'><Ordinate X='700' Y='0' OrdNmb='4'/></SpelementUnit>"
        "</SpatialElement></EntitySpatial></Parcel></Parcels></KVZU>";
    EXPECT_EQ(импорт(kvzu), ИтогИмпорта::Выполнен);
    const QStringList xs = графа("СхемаКПТТочки", 3);
    EXPECT_TRUE(xs.contains("700")) << xs.join(' ').toStdString();
    EXPECT_FALSE(xs.contains("5"));
}

// The scheme of the block has one instance: Отмена on the points question adds none, the window
// says so, and the points go below the rows already there.
TEST_F(SchemaExtractImport, TheSchemeOfTheBlockAppendsAfterCancel) {
    вкладка("СхемаКПТ");
    строки("СхемаКПТТочки", {{"", "1", "5", "5"}});
    m_prompter.answer(Answer::Cancel);
    m_window.ответ = ВыбратьОбъекты({0});
    EXPECT_EQ(импорт(schema_extract_test::кпт()), ИтогИмпорта::Выполнен);
    ASSERT_GE(m_prompter.texts().size(), 2);
    EXPECT_EQ(m_prompter.texts()[1],
              "Невозможно добавить раздел, т.к. в документе этот раздел может быть только в одном экземпляре.");
    const QStringList xs = графа("СхемаКПТТочки", 3);
    EXPECT_EQ(xs.value(0), "5");
    EXPECT_TRUE(xs.contains("100")) << xs.join(' ').toStdString();
}

// Nothing chosen in a text section: not done, the plan as it was.
TEST_F(SchemaExtractImport, AnEmptyChoiceImportsNothing) {
    вкладка("УточняемыеУчастки");
    const QString before = ЗаписьПлана::ТекстПлана(m_env);
    EXPECT_EQ(импорт(schema_extract_test::кпт()), ИтогИмпорта::НеВыполнен);
    EXPECT_EQ(m_window.показов, 1);
    EXPECT_TRUE(m_options.последний.УточняемыеГрафы);
    EXPECT_EQ(ЗаписьПлана::ТекстПлана(m_env), before);
}

}  // namespace
