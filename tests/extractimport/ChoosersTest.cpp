#include <QStringDecoder>
#include <QStringEncoder>

#include "import/ImportFixture.h"
#include "ImportWindowFake.h"

#include "extractimport/run/ChoiceModel.h"
#include "extractimport/run/Choosers.h"
#include "extractimport/scan/ExtractScan.h"

namespace {

class Choosers : public ImportFixture {
protected:
    // The source is stored in the fixture so that it outlives the call together with its scan.
    // строчные is set for files with lower-case element names such as land_record.
    int участки(const QByteArray& xml, bool строчные = false) {
        m_source = ИсточникИзвлечения::изБайт(xml);
        EXPECT_TRUE(m_source->скан().прочитан) << m_source->скан().ошибка.message().toStdString();
        return ВыборУчастков(m_run, m_source->скан(), строчные);
    }
    // The dialog confirmed with the entries of these indexes ticked.
    void подтвердить(const QList<int>& индексы) {
        // The indexes are captured by value because the function runs later, when the caller's
        // temporary list is gone. Each entry is set explicitly, so the initial ticks do not affect
        // the outcome.
        m_window.ответ = [индексы](ImportRun& run) {
            МодельВыбора model(run);
            for (int i = 0; i < model.size(); ++i)
                model.отметить(i, индексы.contains(i));
            model.принять(run, {});
        };
    }
    ТестовоеОкноИмпорта m_window{m_env};
    ПараметрыВставки m_runOptions;
    ImportRun m_run{m_window, m_runOptions};
    std::unique_ptr<ИсточникИзвлечения> m_source;
    QStringList m_marks;
};

TEST_F(Choosers, TwoParcelsAndOneChosen) {
    подтвердить({1});
    EXPECT_EQ(участки("<Region_Cadastr><Parcel CadastralNumber='A'/><Parcel CadastralNumber='B'/></Region_Cadastr>"), 0);
    EXPECT_EQ(m_window.показанныйСписок, "/*/A--0/*/B--1");
    EXPECT_EQ(m_run.ИмпортСтрокаВыбора, "/*/1");
    EXPECT_TRUE(m_run.ИмпортВыбранОдин);
    подтвердить({0, 1});
    EXPECT_EQ(участки("<R><Parcel CadastralNumber='A'/><Parcel CadastralNumber='B'/></R>"), 1);
    EXPECT_FALSE(m_run.ИмпортВыбранОдин);
    подтвердить({});
    EXPECT_EQ(участки("<R><Parcel CadastralNumber='A'/></R>"), 2);
    m_window.ответ = nullptr;  // cancelled: the list stays as built
    EXPECT_EQ(участки("<R><Parcel CadastralNumber='A'/></R>"), 2);
    // After a cancel the list is not empty and still holds labels, so only the result 2 shows that
    // nothing was chosen.
    EXPECT_EQ(m_run.ИмпортСтрокаВыбора, "/*/A--0");
}

TEST_F(Choosers, LabelsOfUnifiedLandUseAndDerivedParcels) {
    подтвердить({0});
    участки("<R><Parcel CadastralNumber='A'/><Parcel CadastralNumber='B'/><Parcel CadastralNumber='' Name='02'/>"
            "<Parcel Name='02' CadastralNumber='C'/></R>");
    // A parcel without a number is labelled by its place counted from 1, while the index after
    // "--" counts from 0: the third parcel is ЗУ3 with index 2.
    EXPECT_EQ(m_window.показанныйСписок, "/*/A--0/*/B--1/*/(ЕЗП) ЗУ3--2/*/(ЕЗП) C--3");
    участки("<KPZU><Parcel CadastralNumber='P'><OffspringParcel CadastralNumber=''/><OffspringParcel/></Parcel></KPZU>");
    // The number of a derived parcel is not simply its index plus one. The expected values add the
    // derived parcels listed before it: index 1 gives 2, and index 2 gives 3 + 1 = 4.
    EXPECT_EQ(m_window.показанныйСписок, "/*/P--0/*/ЗУ Потомок2--1/*/ЗУ Потомок4--2");
    // Outside KPZU a derived parcel takes its number only under "Parcels".
    участки("<KPT><Parcels><OffspringParcel CadastralNumber='D'/></Parcels><X><OffspringParcel CadastralNumber='E'/>"
            "</X></KPT>");
    EXPECT_EQ(m_window.показанныйСписок, "/*/D--0/*/ЗУ Потомок3--1");
    участки("<extract_cadastral_plan_territory><land_record/><land_record/><forming_parcel><nominal_number/>"
            "<contours_location><contours><contour><entity_spatial/></contour></contours></contours_location>"
            "</forming_parcel><forming_parcel/></extract_cadastral_plan_territory>",
            true);
    // The empty forming_parcel gets no entry, though the empty land_record elements do.
    EXPECT_EQ(m_window.показанныйСписок, "/*/ЗУ1--0/*/ЗУ2--1/*/ЗУ Потомок3--2");
}

TEST_F(Choosers, EachParcelKeepsItsOwnNumberAndTests) {
    // The second parcel has no number: the third keeps its own.
    m_run.ИмпортВГрафическийРаздел = true;
    // A drawing section lists just the parcels with coordinates, be they their own, in a part or
    // in a CompositionEZ entry. The indexes still count all five parcels, so C keeps 2 and E keeps
    // 4 after the others are dropped.
    подтвердить({0});
    участки("<R><Parcel CadastralNumber='A'><SubParcels><SubParcel><EntitySpatial/></SubParcel></SubParcels></Parcel>"
            "<Parcel/><Parcel CadastralNumber='C'><EntitySpatial/></Parcel><Parcel CadastralNumber='D'/>"
            "<Parcel CadastralNumber='E' Name='02'><CompositionEZ><En><EntitySpatial/></En></CompositionEZ></Parcel>"
            "</R>");
    // A parcel with parts that have coordinates does not drag the next ones in.
    EXPECT_EQ(m_window.показанныйСписок, "/*/A--0/*/C--2/*/(ЕЗП) E--4");
    EXPECT_TRUE(m_run.ИмпортЧастиПредложены);
    m_prompter.clear();
    EXPECT_EQ(участки("<R><Parcel CadastralNumber='A'/></R>"), 2);
    EXPECT_EQ(m_prompter.texts(), QStringList{"В XML-файле не содержится координат. Выберите, пожалуйста, для импорта "
                                              "в графический раздел другой файл."});
    m_run.ИмпортВГрафическийРаздел = false;
    m_prompter.clear();
    EXPECT_EQ(участки("<R/>"), 2);
    EXPECT_EQ(m_prompter.texts(), QStringList{"В XML-файле не содержится данных для импорта. Выберите, пожалуйста, для "
                                              "импорта другой файл."});
    // The one dialog belongs to the first file; the two files with nothing to offer gave a message
    // instead.
    EXPECT_EQ(m_window.показов, 1);
}

TEST_F(Choosers, Buildings) {
    подтвердить({0, 2});
    m_source = ИсточникИзвлечения::изБайт(
        "<KPOKS><Building CadastralNumber='1:1'><Entity_Spatial/><EntitySpatial/></Building><Construction>"
        "<EntitySpatial/></Construction></KPOKS>");
    EXPECT_EQ(ВыборОКС(m_run, m_source->скан()), 1);
    // Entries count contours, not buildings: the two contours of 1:1 take indexes 0 and 1, so the
    // construction without a number is labelled 3.
    EXPECT_EQ(m_window.показанныйСписок, "/*/1:1--0/*/1:1--1/*/3--2");
    EXPECT_EQ(m_run.ИмпортСтрокаВыбора, "/*/0/*/2");
    // The flag is lowered again by the time the chooser returns; the building import test sees it
    // raised while the dialog is shown.
    EXPECT_FALSE(m_run.ИмпортВыборОКС);
}

TEST_F(Choosers, PlanOfTerritorySample) {
    ТРЕБУЮТСЯ_ОБРАЗЦЫ();
    const auto kpt = ИсточникИзвлечения::изФайла(папкаОбразцов() + "/kpt10_cadastral_block.xml");
    ASSERT_TRUE(kpt->скан().прочитан);
    подтвердить({});
    ВыборУчастков(m_run, kpt->скан(), false);
    // Every entry starts with the separator, so counting separators counts entries. The drawing
    // section below keeps 98 of these 181.
    EXPECT_EQ(m_window.показанныйСписок.count("/*/"), 181);
    m_run.ИмпортВГрафическийРаздел = true;
    ВыборУчастков(m_run, kpt->скан(), false);
    EXPECT_EQ(m_window.показанныйСписок.count("/*/"), 98);
}

TEST_F(Choosers, SecondGenerationSampleAndItsWindows1251Copy) {
    ТРЕБУЮТСЯ_ОБРАЗЦЫ();
    QFile file(папкаОбразцов() + "/region_cadastr08_kpt.xml");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray utf8 = file.readAll();
    QString text = QStringDecoder(QStringDecoder::Utf8).decode(utf8);
    // Windows-1251 has no byte for the byte order mark, so a mark left in the text would make the
    // encoding report an error.
    text.remove(QChar(0xFEFF));
    text.replace("encoding=\"utf-8\"", "encoding=\"windows-1251\"");
    QStringEncoder cp1251("windows-1251");
    const QByteArray bytes1251 = cp1251.encode(text);
    ASSERT_FALSE(cp1251.hasError());
    for (const QByteArray& bytes : {utf8, bytes1251}) {
        // The answer records labels and initial ticks without calling принять, because the test
        // compares what is offered, not what is chosen. The trailing "-" shows that the unified
        // land use starts unticked.
        m_window.ответ = [this](ImportRun& run) {
            МодельВыбора model(run);
            m_marks.clear();
            for (const auto& e : model.элементы())
                m_marks << (e.подпись + (e.отмечен ? "+" : "-"));
        };
        участки(bytes);
        EXPECT_EQ(m_marks.size(), 15);
        EXPECT_TRUE(m_marks.contains("(ЕЗП) 26:05:023415:8-")) << m_marks.join(" ").toStdString();
    }
}

}  // namespace
