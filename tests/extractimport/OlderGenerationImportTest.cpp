// The run of the older-generation import: refusals by mode, the instance of the caption, three
// parcels on their own instances, the derived parcel after the last parcel, a unified land use
// into the specified parcels, the systems table's working column; the registry-schema fixtures
// (an older plan of territory and an extract) read end to end.

#include "Extract2015Fixture.h"

#include "extractimport/run/Choosers.h"
#include "extractimport/generations/OlderGenerationImport.h"

namespace {

namespace older_generation_import_test {

QString данные(const QString& имя) { return QStringLiteral(TESSERA_TEST_DATA_DIR "/import/") + имя; }

QByteArray кольцоСтарое(int первый, double x) {
    QByteArray s = "<Entity_Spatial Ent_Sys='1'><Spatial_Element>";
    const double dx[] = {0, 10, 10, 0};
    const double dy[] = {0, 0, 10, 0};
    for (int i = 0; i < 4; ++i)
        s += "<Spelement_Unit Su_Nmb='" + QByteArray::number(первый + i % 3) + "'><Ordinate X='" +
             QByteArray::number(x + dx[i]) + "' Y='" + QByteArray::number(dy[i]) + "'/></Spelement_Unit>";
    return s + "</Spatial_Element></Entity_Spatial>";
}

// An older document: a plan of territory (mode 0), an extract (1) or a passport (2) of three
// parcels, with `потомок` a derived parcel after them.
QByteArray документСтарый(int режим, bool потомок = false, const QByteArray& имяПервого = "01") {
    const QByteArray корень = режим == 0 ? "Region_Cadastr" : режим == 1 ? "Region_Cadastr_Vidimus_KV" : "Region_Cadastr_Vidimus_KP";
    const QByteArray версия = режим == 0 ? "07" : режим == 1 ? "04" : "03";
    QByteArray s = "<" + корень + "><eDocument Version='" + версия +
                   "'/><Package><Federal><Cadastral_Regions><Cadastral_Region><Cadastral_Districts><Cadastral_District>"
                   "<Cadastral_Blocks><Cadastral_Block CadastralNumber='77:01:0001001'><Parcels>";
    for (int i = 0; i < 3; ++i)
        s += "<Parcel CadastralNumber='77:01:0001001:" + QByteArray::number(i + 1) + "' Name='" +
             (i == 0 ? имяПервого : QByteArray("01")) +
             "'><Areas><Area><Area>4</Area><Unit>055</Unit></Area></Areas>" + кольцоСтарое(10 * i + 1, 100.0 * (i + 1)) +
             "</Parcel>";
    if (потомок)
        s += "<OffspringParcel CadastralNumber='77:01:0001001:9'>" + кольцоСтарое(41, 500) + "</OffspringParcel>";
    return s + "</Parcels></Cadastral_Block></Cadastral_Blocks></Cadastral_District></Cadastral_Districts>"
               "</Cadastral_Region></Cadastral_Regions></Federal></Package></" + корень + ">";
}

}  // namespace older_generation_import_test

class OlderGenerationImport : public Extract2015Fixture {
protected:
    OlderGenerationImport() {
        поколение(3);
        m_importers.установить(ВидИзвлечения::Старое, &импортерВыписокСтарого());
    }
};

TEST_F(OlderGenerationImport, RefusalNamesTheKindOfDocument) {
    using namespace older_generation_import_test;
    const std::pair<int, const char*> cases[] = {{0, "государственного кадастра недвижимости"},
                                                 {1, "кадастрового плана территории"},
                                                 {2, "кадастрового паспорта"}};
    for (const auto& [режим, хвост] : cases) {
        SCOPED_TRACE(режим);
        вкладка("ТитульныйЛист");
        m_prompter.clear();
        EXPECT_EQ(импорт(документСтарый(режим)), ИтогИмпорта::НеВыполнен);
        EXPECT_EQ(m_prompter.texts(), QStringList{"В данный раздел \"" + m_window.подпись +
                                                  "\" не предусмотрен импорт сведений " + QString::fromUtf8(хвост) +
                                                  ". Выберите графический раздел и повторите операцию."});
        EXPECT_EQ(статус(), "Импорт невыполнен.");
        EXPECT_EQ(m_options.показан, 0);
    }
}

// A caption "(3)" names instance 3: its fields are the elements from 2000 on.
TEST_F(OlderGenerationImport, TheInstanceOfTheCaption) {
    using namespace older_generation_import_test;
    const int s = НомерРаздела("ОбразуемыеУчастки");
    добавить(s, 2);
    добавить(s, 3);
    вкладка("ОбразуемыеУчастки");
    m_window.подпись = РазделЯрлык(s) + " (3)";
    m_window.ответ = ВыбратьОбъекты({1});
    ASSERT_EQ(импорт(документСтарый(1)), ИтогИмпорта::Выполнен);
    EXPECT_GE(элемент("ОУНомерЗемУч", 3), 2000);
    EXPECT_LT(элемент("ОУНомерЗемУч", 3), 3000);
    EXPECT_EQ(значение("ОУНомерЗемУч", 3), "77:01:0001001:2");
    EXPECT_EQ(значение("ОУНомерЗемУч", 1), "");
    EXPECT_EQ(значение("ОУПлощадьЗемУч", 3), "4 кв.м ± 0 кв.м");
}

// Three parcels for separate tabs: the current instance and two new ones, in the list's order;
// the status line counts from 1.
TEST_F(OlderGenerationImport, ThreeParcelsOnSeparateTabs) {
    using namespace older_generation_import_test;
    вкладка("ОбразуемыеУчастки");
    m_window.ответ = ВыбратьОбъекты({2, 0, 1}, true);
    ASSERT_EQ(импорт(документСтарый(0)), ИтогИмпорта::Выполнен);
    EXPECT_EQ(m_window.добавлений, 2);
    EXPECT_EQ(значение("ОУНомерЗемУч", 1), "77:01:0001001:3");
    EXPECT_EQ(значение("ОУНомерЗемУч", 2), "77:01:0001001:1");
    EXPECT_EQ(значение("ОУНомерЗемУч", 3), "77:01:0001001:2");
    EXPECT_TRUE(m_status.texts().contains("Импорт участка 3"));
    EXPECT_TRUE(m_status.texts().contains("Импорт участка 1"));
    EXPECT_GE(таблица("ОУТочкиЗемУч", 2).rows(), 4);
    EXPECT_EQ(статус(), "Импорт успешно завершен.");
    EXPECT_TRUE(m_plan.ПланИзменен());
    // Without separate tabs every parcel goes into the one instance under the main parcel.
    вкладка("ОбразуемыеУчастки");
    m_prompter.answer(Answer::Yes);
    m_window.заполнен = true;
    const int добавлено = m_window.добавлений;
    m_window.ответ = ВыбратьОбъекты({0, 1, 2}, false, 1);
    ASSERT_EQ(импорт(документСтарый(0)), ИтогИмпорта::Выполнен);
    EXPECT_EQ(m_window.добавлений, добавлено);
    EXPECT_EQ(значение("ОУНомерЗемУч", 1), "77:01:0001001:2");
}

// The index after the last parcel is the first derived parcel; its own number reaches the
// fields through the derived parcel's paths.
TEST_F(OlderGenerationImport, TheIndexAfterTheLastParcelIsTheFirstDerivedParcel) {
    using namespace older_generation_import_test;
    вкладка("ОбразуемыеУчастки");
    m_window.ответ = [](ImportRun& run) {
        run.ИмпортСтрокаВыбора = "/*/3";
        run.ИмпортРежимВыбора = 2;
        run.ДиалогПодтвержден = true;
    };
    ASSERT_EQ(импорт(документСтарый(1, true)), ИтогИмпорта::Выполнен);
    EXPECT_EQ(значение("ОУНомерЗемУч"), "77:01:0001001:9");
    EXPECT_EQ(значение("ОУНомКадКвар"), "77:01:0001001");
}

// A unified land use alone into the specified parcels ticks the mark of its export; into the
// formed parcels it does not.
TEST_F(OlderGenerationImport, AUnifiedLandUseIntoTheSpecifiedParcelsIsMarked) {
    using namespace older_generation_import_test;
    const std::pair<const char*, const char*> cases[] = {{"УточняемыеУчастки", "1"}, {"ОбразуемыеУчастки", "0"}};
    for (const auto& [ключ, отметка] : cases) {
        SCOPED_TRACE(ключ);
        поколение(3);
        вкладка(ключ);
        m_window.ответ = ВыбратьОбъекты({0});
        ASSERT_EQ(импорт(документСтарый(1, false, "02")), ИтогИмпорта::Выполнен);
        EXPECT_EQ(значение("УУЕЗВыгружать"), QString::fromUtf8(отметка));
    }
}

// The working code column the run adds to the systems table goes at the end: a table of 11
// columns grown to 12 is left with 11; the table's own columns stay.
TEST_F(OlderGenerationImport, TheSystemsTableLosesOnlyItsWorkingColumn) {
    using namespace older_generation_import_test;
    поколение(8);
    TextGrid& grid = таблица("ИДСистемыКоординат");
    grid.setCols(11);
    вкладка("ОбразуемыеУчастки");
    m_window.ответ = ВыбратьОбъекты({0});
    const QByteArray kv = документСтарый(1).replace(
        "</Region_Cadastr_Vidimus_KV>",
        "<Coord_Systems><Coord_System Name='МСК-77' Cs_Id='1'/></Coord_Systems></Region_Cadastr_Vidimus_KV>");
    ASSERT_EQ(импорт(kv), ИтогИмпорта::Выполнен);
    EXPECT_EQ(grid.cols(), 11);
    EXPECT_EQ(grid.text(1, 1), "МСК-77");
    EXPECT_EQ(значение("ОУСистемаКоординат"), "МСК-77");
}

// The fixtures written from the registry's older schemas, read end to end.
TEST_F(OlderGenerationImport, TheOlderPlanOfTerritoryAndExtractFixtures) {
    using namespace older_generation_import_test;
    поколение(8);
    вкладка("ОбразуемыеУчастки");
    QString список;
    m_window.ответ = [&](ImportRun& run) {
        список = run.ИмпортСтрокаВыбора;
        ВыбратьОбъекты({1})(run);
    };
    ASSERT_EQ(импортФайла(данные("older_kpt07.xml")), ИтогИмпорта::Выполнен);
    EXPECT_EQ(ЭлементыСписка(список).size(), 3);
    EXPECT_EQ(значение("ОУНомерЗемУч"), "77:01:0001001:2");
    EXPECT_EQ(строка("ИДСистемыКоординат", таблица("ИДСистемыКоординат").rows() - 1).value(0), "МСК-77");
    EXPECT_EQ(значение("ОУСистемаКоординат"), "МСК-77");
    EXPECT_EQ(таблица("ОУТочкиЗемУч").rows(), 6) << "four points and the closing row";

    // The extract: the unified land use listed as such, its derived parcel after it; both
    // systems in the table.
    вкладка("ОбразуемыеУчастки");
    m_window.заполнен = true;
    m_prompter.answer(Answer::Yes);
    m_window.ответ = [&](ImportRun& run) {
        список = run.ИмпортСтрокаВыбора;
        ВыбратьОбъекты({1})(run);
    };
    ASSERT_EQ(импортФайла(данные("older_kv04.xml")), ИтогИмпорта::Выполнен);
    const QStringList элементы = ЭлементыСписка(список);
    ASSERT_EQ(элементы.size(), 2);
    EXPECT_TRUE(элементы[0].startsWith("(ЕЗП) 77:01:0001001:50")) << элементы[0].toStdString();
    EXPECT_EQ(значение("ОУНомерЗемУч"), "77:01:0001001:51");
    TextGrid& системы = таблица("ИДСистемыКоординат");
    QStringList имена;
    for (int r = 1; r < системы.rows(); ++r)
        имена << системы.text(r, 1);
    EXPECT_TRUE(имена.contains("МСК-77") && имена.contains("Местная")) << имена.join('|').toStdString();
    EXPECT_EQ(значение("ОУСистемаКоординат"), "Местная") << "the derived parcel lies in the second system";
}

// Отмена on the question of the source data or in the coordinate options ends the run cancelled
// with nothing cleared; a cancelled choice ends it not done.
TEST_F(OlderGenerationImport, CancelledRuns) {
    using namespace older_generation_import_test;
    вкладка("ИсходныеДанные");
    m_window.заполнен = true;
    m_prompter.answer(Answer::Cancel);
    EXPECT_EQ(импорт(документСтарый(1)), ИтогИмпорта::Отменен);
    EXPECT_EQ(m_options.показан, 0);
    вкладка("ОбразуемыеУчастки");
    m_prompter.answer(Answer::Yes);
    m_options.подтвердить = false;
    EXPECT_EQ(импорт(документСтарый(1)), ИтогИмпорта::Отменен);
    EXPECT_TRUE(m_window.очищено.isEmpty()) << "the clearing waits for the options' OK";
    m_options.подтвердить = true;
    m_window.заполнен = false;
    m_window.ответ = nullptr;
    EXPECT_EQ(импорт(документСтарый(1)), ИтогИмпорта::НеВыполнен);
    EXPECT_EQ(статус(), "Импорт невыполнен.");
}

}  // namespace
