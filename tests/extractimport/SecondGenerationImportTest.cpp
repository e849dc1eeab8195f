// The run of the second-generation import: refusals by mode, the status line of several
// parcels, the bounds and zones step of a plan of territory only, and the registry's sample
// plan of territory.

#include <QRegularExpression>

#include "Extract2015Fixture.h"

#include "extractimport/run/Choosers.h"
#include "extractimport/generations/SecondGenerationImport.h"
#include "extractimport/run/ZoneChoice.h"
#include "plan/GridHelpers.h"

namespace {

namespace second_generation_import_test {

QByteArray кольцо(int первый, double x) {
    QByteArray s = "<Entity_Spatial Ent_Sys='1'><Spatial_Element>";
    const double dx[] = {0, 10, 10, 0};
    const double dy[] = {0, 0, 10, 0};
    for (int i = 0; i < 4; ++i)
        s += "<Spelement_Unit Su_Nmb='" + QByteArray::number(первый + i % 3) + "'><Ordinate X='" +
             QByteArray::number(x + dx[i]) + "' Y='" + QByteArray::number(dy[i]) + "' Ord_Nmb='1'/></Spelement_Unit>";
    return s + "</Spatial_Element></Entity_Spatial>";
}

// A document of the generation: a plan of territory (mode 0) or an extract (mode 1).
QByteArray документ(int режим) {
    const QByteArray корень = режим == 0 ? "Region_Cadastr" : "Region_Cadastr_Vidimus_KV";
    const QByteArray версия = режим == 0 ? "08" : "05";
    QByteArray s = "<" + корень + " Version='" + версия + "'><Package><Cadastral_Blocks><Cadastral_Block "
                   "CadastralNumber='50:21:0110110'><Parcels>";
    for (int i = 0; i < 3; ++i)
        s += "<Parcel CadastralNumber='50:21:0110110:" + QByteArray::number(i + 1) +
             "'><Area><Area>4</Area><Unit>055</Unit></Area>" + кольцо(10 * i + 1, 100.0 * (i + 1)) + "</Parcel>";
    return s + "</Parcels></Cadastral_Block></Cadastral_Blocks></Package></" + корень + ">";
}

}  // namespace second_generation_import_test

class SecondGenerationImport : public Extract2015Fixture {
protected:
    SecondGenerationImport() { m_importers.установить(ВидИзвлечения::Второе, &импортерВыписокВторого()); }
};

TEST_F(SecondGenerationImport, RefusalNamesTheKindOfDocument) {
    using namespace second_generation_import_test;
    const std::pair<int, const char*> cases[] = {{0, "государственного кадастра недвижимости"},
                                                 {1, "кадастрового плана территории"}};
    for (const auto& [режим, хвост] : cases) {
        SCOPED_TRACE(режим);
        вкладка("ТитульныйЛист");
        m_prompter.clear();
        EXPECT_EQ(импорт(документ(режим)), ИтогИмпорта::НеВыполнен);
        EXPECT_EQ(m_prompter.texts(), QStringList{"В данный раздел \"" + m_window.подпись +
                                                  "\" не предусмотрен импорт сведений " + QString::fromUtf8(хвост) +
                                                  ". Выберите графический раздел и повторите операцию."});
    }
}

// Several parcels: the status line carries the chosen index itself; the options name the
// refined columns of the specified parcels only.
TEST_F(SecondGenerationImport, SeveralParcelsIntoTheirOwnInstances) {
    using namespace second_generation_import_test;
    вкладка("ОбразуемыеУчастки");
    m_window.ответ = ВыбратьОбъекты({1, 2}, true);
    EXPECT_EQ(импорт(документ(1)), ИтогИмпорта::Выполнен);
    EXPECT_TRUE(m_status.texts().contains("Импорт участка 1"));
    EXPECT_TRUE(m_status.texts().contains("Импорт участка 2"));
    EXPECT_FALSE(m_status.texts().contains("Импорт участка 3"));
    EXPECT_FALSE(m_options.последний.СхемаСтарая);
    EXPECT_EQ(значение("ОУНомерЗемУч", 1), "50:21:0110110:2");
    EXPECT_EQ(значение("ОУНомерЗемУч", 2), "50:21:0110110:3");
    EXPECT_EQ(значение("ОУНомКадКвар", 2), "50:21:0110110");
    EXPECT_EQ(значение("ОУПлощадьЗемУч", 2), "4 Квадратный метр ± 0 Квадратный метр");
    // The changed parcels take no refined columns in this generation.
    вкладка("ИзмененныеУчастки");
    m_window.ответ = ВыбратьОбъекты({0});
    импорт(документ(1));
    EXPECT_FALSE(m_options.последний.УточняемыеГрафы);
}

// Bounds and zones only for a plan of territory into a drawing section with rasters; an
// extract or a cancelled choice in such a section ends not done.
TEST_F(SecondGenerationImport, BoundsAndZonesOnlyForAPlanOfTerritory) {
    using namespace second_generation_import_test;
    struct Диалоги final : ДиалогиВыбораЗон {
        void ПоказатьГраницыЗоны(ВыборЗон& выбор, int) override {
            ++показов;
            выбор.ДиалогПодтвержден = false;
        }
        void ПоказатьЗоныУкраина(ВыборЗон&, СписокУчастковУкраины&) override {}
        int показов = 0;
    } диалоги;
    m_window.зоны = &диалоги;
    вкладка("ЧертежУчастков");
    m_window.ответ = ВыбратьОбъекты({0});
    EXPECT_EQ(импорт(документ(0)), ИтогИмпорта::Выполнен);
    m_prompter.answer(Answer::No);
    EXPECT_EQ(импорт(документ(1)), ИтогИмпорта::Выполнен);
    EXPECT_EQ(диалоги.показов, 0) << "neither document has bounds or zones to offer";
    m_window.ответ = nullptr;
    m_prompter.answer(Answer::No);
    EXPECT_EQ(импорт(документ(1)), ИтогИмпорта::НеВыполнен);
}

TEST_F(SecondGenerationImport, TheSamplePlanOfTerritory) {
    ТРЕБУЮТСЯ_ОБРАЗЦЫ();
    вкладка("ОбразуемыеУчастки");
    QString список;
    m_window.ответ = [&](ImportRun& run) {
        список = run.ИмпортСтрокаВыбора;
        ВыбратьОбъекты({0})(run);
    };
    const int столбцов = таблица("ИДСистемыКоординат").cols();
    ASSERT_EQ(импортФайла(папкаОбразцов() + "/region_cadastr08_kpt.xml"), ИтогИмпорта::Выполнен);
    EXPECT_TRUE(список.startsWith("/*/26:05:023415:1--0")) << список.toStdString();
    EXPECT_EQ(значение("ОУНомерЗемУч"), "26:05:023415:1");
    EXPECT_EQ(значение("ОУПлощадьЗемУч"), "4 Квадратный метр ± 0,05 Квадратный метр");
    EXPECT_EQ(значение("ОУНомКадКвар"), "26:05:023415");
    EXPECT_EQ(значение("ОУСистемаКоординат"), "МСК-26 от СК-95");
    EXPECT_EQ(строка("ИДСистемыКоординат", 1).value(0), "МСК-26 от СК-95");
    EXPECT_EQ(таблица("ИДСистемыКоординат").cols(), столбцов) << "the code column is taken off at the end";
    EXPECT_TRUE(значение("ОУАдресЗемУч").startsWith("Ставропольский край,Труновский р-н,Безопасное с,"))
        << значение("ОУАдресЗемУч").toStdString();
    EXPECT_GE(таблица("ОУТочкиЗемУч").rows(), 4);

    // The multi-contour parcel into a drawing section: each contour keyed by its record number.
    вкладка("СхемаКПТ");
    QString номер1659;
    m_window.ответ = [&](ImportRun& run) {
        const QStringList элементы = ЭлементыСписка(run.ИмпортСтрокаВыбора);
        for (const QString& e : элементы)
            if (e.startsWith("26:05:000000:1659--"))
                номер1659 = e.section("--", -1);
        run.ИмпортСтрокаВыбора = "/*/" + номер1659;
        ВыбратьОбъекты({})(run);
        run.ИмпортСтрокаВыбора = "/*/" + номер1659;
    };
    ASSERT_EQ(импортФайла(папкаОбразцов() + "/region_cadastr08_kpt.xml"), ИтогИмпорта::Выполнен);
    ASSERT_FALSE(номер1659.isEmpty());
    QStringList ключи;
    TextGrid& grid = таблица("СхемаКПТТочки");
    for (int r = 1; r < grid.rows(); ++r)
        if (!grid.text(r, 1).isEmpty() && !ключи.contains(grid.text(r, 1)))
            ключи << grid.text(r, 1);
    EXPECT_TRUE(ключи.contains("26:05:000000:1659(59)")) << ключи.join(' ').toStdString();
}

// The registry's larger plan of territory: every parcel listed for a text section, those with
// coordinates for a drawing section; the unified land uses marked as such.
TEST_F(SecondGenerationImport, TheChoiceListsOfTheSamplePlan) {
    ТРЕБУЮТСЯ_ОБРАЗЦЫ();
    const auto source = ИсточникИзвлечения::изФайла(папкаОбразцов() + "/std_kpt08_example.xml");
    ASSERT_TRUE(source->скан().прочитан);
    const std::pair<bool, int> cases[] = {{false, 263}, {true, 201}};
    for (const auto& [графика, listed] : cases) {
        SCOPED_TRACE(графика);
        m_run.ИмпортВГрафическийРаздел = графика;
        ВыборУчастков(m_run, source->скан(), false);
        const QStringList элементы = ЭлементыСписка(m_window.показанныйСписок);
        EXPECT_EQ(элементы.size(), listed);
        if (!графика) {
            EXPECT_EQ(элементы.filter(QRegularExpression("^\\(ЕЗП\\) ")).size(), 3);
        }
    }
}

// Several second-generation parcels chosen with all their parts: a unified land use among them
// is known by its own "Name", so its parts' points are gathered with the parcel's (the run's
// flag is clear for several parcels) and the parts tables of the ordinary parcel get theirs.
TEST_F(SecondGenerationImport, AUnifiedLandUseAmongSeveralParcelsKnownByItsName) {
    using namespace second_generation_import_test;
    auto участок = [&](int n, const QByteArray& имя, double x) {
        return "<Parcel CadastralNumber='50:21:0110110:" + QByteArray::number(n) + "' Name='" + имя +
               "'><Area><Area>4</Area><Unit>055</Unit></Area><SubParcels><SubParcel Number_Record='1'><Area><Area>1</Area>"
               "<Unit>055</Unit></Area>" +
               кольцо(100 * n + 1, x + 1000) + "</SubParcel></SubParcels>" + кольцо(10 * n + 1, x) + "</Parcel>";
    };
    const QByteArray документ =
        "<Region_Cadastr_Vidimus_KV Version='05'><Package><Cadastral_Blocks><Cadastral_Block "
        "CadastralNumber='50:21:0110110'><Parcels>" +
        участок(1, "01", 100) + участок(2, "02", 300) +
        "</Parcels></Cadastral_Block></Cadastral_Blocks></Package></Region_Cadastr_Vidimus_KV>";
    вкладка("ОбразуемыеУчастки");
    m_window.ответ = [](ImportRun& run) {
        ВыбратьОбъекты({0, 1}, true)(run);
        run.ИмпортРежимВыбора = 0;
    };
    ASSERT_EQ(импорт(документ), ИтогИмпорта::Выполнен);
    // The ordinary parcel: its part's points in the part's own table.
    QStringList части;
    for (int r = 1; r < таблица("ОУТочкиЧастиЗемУч", 1).rows(); ++r)
        части << таблица("ОУТочкиЧастиЗемУч", 1).text(r, 2);
    EXPECT_TRUE(части.contains("1100.00")) << части.join(' ').toStdString();
    // The unified land use: its part's points with the parcel's points, none in the part table.
    EXPECT_TRUE(ТаблицаПустая(&таблица("ОУТочкиЧастиЗемУч", 2), 0));
    QStringList иксы;
    for (int r = 1; r < таблица("ОУТочкиЗемУч", 2).rows(); ++r)
        иксы << таблица("ОУТочкиЗемУч", 2).text(r, 2);
    EXPECT_TRUE(иксы.contains("1300.00")) << иксы.join(' ').toStdString();
    EXPECT_TRUE(иксы.contains("300.00")) << иксы.join(' ').toStdString();
}

}  // namespace
