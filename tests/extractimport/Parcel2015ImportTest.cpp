// The run of the 2015 extract import: the target tab, the questions before overwriting, the
// options and styles dialogs, the choice, one and several parcels, separate tabs, outcomes.

#include "Extract2015Fixture.h"

#include "extractimport/generations/ParcelAttributes2015.h"
#include "extractimport/run/ZoneChoice.h"
#include "planfile/PlanWriter.h"

namespace {

namespace parcel2015_import_test {

// A closed square ring of four points numbered from `первый`, its corner at (x, y).
QByteArray квадрат(int первый, double x, double y) {
    QByteArray s = "<EntitySpatial EntSys='ID1'><SpatialElement>";
    const double dx[] = {0, 10, 10, 0, 0};
    const double dy[] = {0, 0, 10, 10, 0};
    for (int i = 0; i < 5; ++i)
        s += "<SpelementUnit TypeUnit='Точка' SuNmb='" + QByteArray::number(первый + i % 4) + "'><Ordinate X='" +
             QByteArray::number(x + dx[i]) + "' Y='" + QByteArray::number(y + dy[i]) + "' OrdNmb='1'/></SpelementUnit>";
    return s + "</SpatialElement></EntitySpatial>";
}

QByteArray участок(const QByteArray& имя, const QByteArray& номер, int первый, double x) {
    return "<" + имя + " CadastralNumber='" + номер + "'><Area><Area>100</Area><Unit>055</Unit></Area>" +
           квадрат(первый, x, 0) + "</" + имя + ">";
}

// A plan of territory of three parcels and two derived parcels, each with its own square.
QByteArray кпт() {
    QByteArray s = "<KPT><CadastralBlocks><CadastralBlock><Parcels>";
    for (int i = 0; i < 3; ++i)
        s += участок("Parcel", "50:20:1:" + QByteArray::number(i + 1), 10 * i + 1, 100.0 * (i + 1));
    for (int i = 0; i < 2; ++i)
        s += участок("OffspringParcel", "50:20:1:" + QByteArray::number(i + 10), 10 * i + 41, 1000.0 * (i + 1));
    return s + "</Parcels></CadastralBlock></CadastralBlocks></KPT>";
}

}  // namespace parcel2015_import_test

class Parcel2015Import : public Extract2015Fixture {
protected:
    // The X column of the points of a drawing table, row by row, as numbers.
    QStringList иксы(const QString& table, int instance = 1) {
        QStringList xs;
        TextGrid& grid = таблица(table, instance);
        for (int r = 1; r < grid.rows(); ++r)
            xs << (grid.text(r, 3).isEmpty() ? QString() : QString::number(grid.text(r, 3).toDouble()));
        return xs;
    }
};

TEST_F(Parcel2015Import, ATabThatTakesNoImportIsRefusedBeforeAnyDialog) {
    вкладка("ТитульныйЛист");
    const QString before = m_plan.value(элемент("ОУНомерЗемУч"));
    EXPECT_EQ(импорт(parcel2015_import_test::кпт()), ИтогИмпорта::НеВыполнен);
    EXPECT_EQ(m_prompter.texts(),
              QStringList{"В данный раздел \"" + m_window.подпись +
                          "\" не предусмотрен импорт сведений из XML. Выберите графический раздел и повторите "
                          "операцию."});
    EXPECT_EQ(m_options.показан, 0);
    EXPECT_EQ(m_window.показов, 0);
    EXPECT_EQ(статус(), "Импорт невыполнен.");
    EXPECT_EQ(m_plan.value(элемент("ОУНомерЗемУч")), before);
}

// The index of the choice counts the parcels, then the derived parcels; the status line of
// several names each by its place in the document.
TEST_F(Parcel2015Import, IndexesCountParcelsThenDerivedParcels) {
    вкладка("СхемаКПТ");
    m_window.ответ = ВыбратьОбъекты({3, 4});
    EXPECT_EQ(импорт(parcel2015_import_test::кпт()), ИтогИмпорта::Выполнен);
    EXPECT_TRUE(m_status.texts().contains("Импорт участка 4"));
    EXPECT_TRUE(m_status.texts().contains("Импорт участка 5"));
    const QStringList xs = иксы("СхемаКПТТочки");
    EXPECT_TRUE(xs.contains("1000")) << xs.join(' ').toStdString();
    EXPECT_TRUE(xs.contains("2000"));
    EXPECT_FALSE(xs.contains("100"));
    EXPECT_EQ(m_styles.показан, 1) << "the styles dialog once per run, for a drawing section";
    EXPECT_TRUE(m_options.последний.СхемаСтарая);
    EXPECT_FALSE(m_options.последний.УточняемыеГрафы);
    EXPECT_EQ(статус(), "Импорт успешно завершен.");

    // One object chosen: the first derived parcel alone, "Импорт участка...".
    m_window.ответ = ВыбратьОбъекты({3});
    m_prompter.answer(Answer::Yes);  // clear the filled table
    m_status.showStatus({});
    EXPECT_EQ(импорт(parcel2015_import_test::кпт()), ИтогИмпорта::Выполнен);
    EXPECT_TRUE(m_status.texts().contains("Импорт участка..."));
    EXPECT_EQ(иксы("СхемаКПТТочки").count("1000"), 2) << иксы("СхемаКПТТочки").join(' ').toStdString();
    EXPECT_EQ(иксы("СхемаКПТТочки").count("2000"), 0);
}

TEST_F(Parcel2015Import, SeparateTabsPutEachParcelIntoAnInstanceOfItsOwn) {
    вкладка("ОбразуемыеУчастки");
    m_window.ответ = ВыбратьОбъекты({0, 2}, true);
    EXPECT_EQ(импорт(parcel2015_import_test::кпт()), ИтогИмпорта::Выполнен);
    EXPECT_EQ(значение("ОУНомерЗемУч", 1), "50:20:1:1");
    EXPECT_EQ(значение("ОУНомерЗемУч", 2), "50:20:1:3");
    EXPECT_EQ(значение("ОУПлощадьЗемУч", 2), "100 кв.м");
    EXPECT_EQ(m_window.добавлений, 1);
    EXPECT_EQ(m_window.подпись, РазделЯрлык(НомерРаздела("ОбразуемыеУчастки")) + " (2)");
    EXPECT_EQ(m_styles.показан, 0) << "text sections never see the styles dialog";
    EXPECT_FALSE(таблица("ОУТочкиЗемУч", 2).text(1, 2).isEmpty());
}

// On one tab the main parcel's attributes come in once, every parcel's points into the one
// table.
TEST_F(Parcel2015Import, OneTabTakesTheMainParcelsAttributesOnce) {
    вкладка("ОбразуемыеУчастки");
    m_window.ответ = ВыбратьОбъекты({0, 1}, false, 1);
    EXPECT_EQ(импорт(parcel2015_import_test::кпт()), ИтогИмпорта::Выполнен);
    EXPECT_EQ(значение("ОУНомерЗемУч"), "50:20:1:2");
    EXPECT_EQ(m_window.добавлений, 0);
    EXPECT_GE(таблица("ОУТочкиЗемУч").rows(), 9);
}

// A section of one instance, its points table filled, Отмена: no instance can be added, the
// window says so and the points are appended to the same table.
TEST_F(Parcel2015Import, SchemeOfTheBlockTakesThePointsBelowItsRowsAfterCancel) {
    вкладка("СхемаКПТ");
    строки("СхемаКПТТочки", {{"", "1", "5", "5"}});
    m_prompter.answer(Answer::Cancel);
    m_window.ответ = ВыбратьОбъекты({0});
    EXPECT_EQ(импорт(parcel2015_import_test::кпт()), ИтогИмпорта::Выполнен);
    ASSERT_GE(m_prompter.texts().size(), 2);
    EXPECT_TRUE(m_prompter.texts()[0].startsWith("Таблица с координатами не пуста."));
    EXPECT_EQ(m_prompter.texts()[1],
              "Невозможно добавить раздел, т.к. в документе этот раздел может быть только в одном экземпляре.");
    const QStringList xs = иксы("СхемаКПТТочки");
    EXPECT_EQ(xs.value(0), "5");
    EXPECT_TRUE(xs.contains("100"));
}

// The outcomes of the questions and of the options dialog.
TEST_F(Parcel2015Import, QuestionsAndOptionsDecideTheOutcome) {
    struct Case {
        const char* раздел;
        Answer ответ;
        bool параметры;
        ИтогИмпорта итог;
        const char* статус;
        QStringList очищено;
    };
    const Case cases[] = {
        {"ИсходныеДанные", Answer::Cancel, true, ИтогИмпорта::Отменен, "Импорт не выполнен.", {}},
        {"ИсходныеДанные", Answer::Yes, false, ИтогИмпорта::Отменен, "Импорт не выполнен.", {}},
        {"ИсходныеДанные", Answer::Yes, true, ИтогИмпорта::Выполнен, "Импорт успешно завершен.",
         {"ИсходныеДанные 1"}},
        {"ОбразуемыеУчастки", Answer::No, true, ИтогИмпорта::Выполнен, "Импорт успешно завершен.", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.раздел) + " " + std::to_string(int(c.ответ)) + " " + std::to_string(c.параметры));
        вкладка(QString::fromUtf8(c.раздел));
        m_window.заполнен = true;
        m_window.очищено.clear();
        m_window.ответ = ВыбратьОбъекты({0});
        m_options.подтвердить = c.параметры;
        m_prompter.clear();
        m_prompter.answer(c.ответ);
        EXPECT_EQ(импорт(parcel2015_import_test::кпт()), c.итог);
        EXPECT_EQ(статус(), QString::fromUtf8(c.статус));
        EXPECT_EQ(m_window.очищено, c.очищено);
        ASSERT_FALSE(m_prompter.texts().isEmpty());
        const QString repeatable = QString::fromUtf8(c.раздел) == "ИсходныеДанные" ? "отменить импорт" : "добавить новый раздел";
        EXPECT_TRUE(m_prompter.texts()[0].contains(repeatable)) << m_prompter.texts()[0].toStdString();
    }
}

// Nothing chosen in a text section: not done, nothing recorded, the plan as it was.
TEST_F(Parcel2015Import, AnEmptyChoiceImportsNothing) {
    вкладка("ОбразуемыеУчастки");
    const QString before = ЗаписьПлана::ТекстПлана(m_env);
    EXPECT_EQ(импорт(parcel2015_import_test::кпт()), ИтогИмпорта::НеВыполнен);
    EXPECT_EQ(m_window.показов, 1);
    EXPECT_EQ(статус(), "Импорт невыполнен.");
    EXPECT_EQ(ЗаписьПлана::ТекстПлана(m_env), before);
    // A file with no parcel at all: the chooser's own message.
    m_prompter.clear();
    EXPECT_EQ(импорт("<KVZU><Parcels/></KVZU>"), ИтогИмпорта::НеВыполнен);
    EXPECT_EQ(m_prompter.texts(), QStringList{"В XML-файле не содержится данных для импорта. Выберите, пожалуйста, для "
                                              "импорта другой файл."});
}

// A unified land use into the specified parcels with separate tabs: the parcel's own instance
// is marked for export alone, each entry gets an instance that names the unified land use.
TEST_F(Parcel2015Import, AUnifiedLandUseSpreadsItsEntriesOverInstances) {
    вкладка("УточняемыеУчастки");
    const QByteArray езп =
        "<KVZU><Parcels><Parcel CadastralNumber='50:20:1:100' Name='02'><Area><Area>300</Area><Unit>055</Unit></Area>"
        "<CompositionEZ><EntryParcel CadastralNumber='50:20:1:7'><Area><Area>100</Area><Unit>055</Unit></Area>" +
        parcel2015_import_test::квадрат(1, 0, 0) +
        "</EntryParcel><EntryParcel CadastralNumber='50:20:1:8'>" + parcel2015_import_test::квадрат(5, 50, 0) +
        "</EntryParcel></CompositionEZ></Parcel></Parcels></KVZU>";
    QStringList списки;
    m_window.ответ = [&](ImportRun& run) {
        if (run.ИмпортВыборЧастей) {
            списки << run.ИмпортОбозначение;
            run.ИмпортОбозначение = "/*/0/*/1";
            run.ДиалогПодтвержден = true;
        } else {
            списки << run.ИмпортСтрокаВыбора;
            ВыбратьОбъекты({0}, true)(run);
        }
    };
    EXPECT_EQ(импорт(езп), ИтогИмпорта::Выполнен);
    EXPECT_EQ(списки, (QStringList{"/*/(ЕЗП) 50:20:1:100--0", "/*/50:20:1:7/*/50:20:1:8"}));
    EXPECT_TRUE(m_options.последний.УточняемыеГрафы);
    EXPECT_EQ(значение("УУЕЗВыгружать", 1), "1");
    EXPECT_EQ(значение("УУНомерЗемУч", 1), "50:20:1:100");
    EXPECT_EQ(m_window.добавлений, 2);
    for (int n : {2, 3}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(значение("УУНомерЗемУч", n), n == 2 ? "50:20:1:7" : "50:20:1:8");
        EXPECT_EQ(значение("УУНомерКвартала", n), "50:20:1");
        EXPECT_EQ(значение("УУВходящийВЕЗП", n), "50:20:1:100");
    }
    EXPECT_EQ(значение("УУПлощадьЗемУч", 2), "100 кв.м");
}

// A drawing section without an importer of bounds and zones: the parcels come in, the status
// line says that the zones cannot be offered yet.
// After the parcels, a drawing section with rasters is offered the bounds and zones of the plan
// of territory in their own dialog; declining it leaves the run done with the parcels in.
TEST_F(Parcel2015Import, ADrawingSectionWithRastersOffersTheBlocksZonesAfterTheParcels) {
    struct Диалоги final : ДиалогиВыбораЗон {
        void ПоказатьГраницыЗоны(ВыборЗон& выбор, int) override {
            ++показов;
            зон = МодельВыбораГраницЗон(выбор).зоны().size();
            выбор.ДиалогПодтвержден = false;
        }
        void ПоказатьЗоныУкраина(ВыборЗон&, СписокУчастковУкраины&) override {}
        int показов = 0;
        int зон = -1;
    } диалоги;
    m_window.зоны = &диалоги;
    QByteArray kpt = parcel2015_import_test::кпт();
    kpt.replace("</Parcels>", "</Parcels><Zones><Zone><Description>d</Description>" +
                                  parcel2015_import_test::квадрат(90, 5000, 0) + "</Zone></Zones>");
    вкладка("ЧертежУчастков");
    m_window.ответ = ВыбратьОбъекты({1});
    EXPECT_EQ(импорт(kpt), ИтогИмпорта::Выполнен);
    EXPECT_EQ(диалоги.показов, 1);
    EXPECT_EQ(диалоги.зон, 1);
    EXPECT_TRUE(иксы("ЧУТочки").contains("200")) << иксы("ЧУТочки").join(" ").toStdString();
    EXPECT_FALSE(иксы("ЧУТочки").contains("5000"));

    // A text section never reaches the bounds and zones.
    вкладка("ОбразуемыеУчастки");
    m_window.ответ = ВыбратьОбъекты({1});
    EXPECT_EQ(импорт(kpt), ИтогИмпорта::Выполнен);
    EXPECT_EQ(диалоги.показов, 1);
}

}  // namespace
