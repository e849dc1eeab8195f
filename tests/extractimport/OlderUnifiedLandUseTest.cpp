// The entries of an older-generation unified land use, each into an instance of its own: the
// designations by the entry's content, every entry or the chosen ones, none; a drawing target
// gets the points only.

#include "Extract2015Fixture.h"

#include "extractimport/generations/OlderGenerationImport.h"

namespace {

namespace older_unified_land_use_test {

QString данныеЕЗП(const QString& имя) { return QStringLiteral(TESSERA_TEST_DATA_DIR "/import/") + имя; }

// The parcel dialog's OK for the first listed object on separate tabs with the parts option;
// the parts dialog answered with the given list positions (all when empty).
std::function<void(ImportRun&)> ЕЗППоВкладкам(int частей, QList<int> позиции = {}, int* показовЧастей = nullptr) {
    return [=](ImportRun& run) {
        if (run.ИмпортВыборЧастей) {
            if (показовЧастей)
                ++*показовЧастей;
            const int n = static_cast<int>(ЭлементыСписка(run.ИмпортОбозначение).size());
            QString выбор;
            if (позиции.isEmpty())
                for (int p = 0; p < n; ++p)
                    выбор += "/*/" + QString::number(p);
            for (int p : позиции)
                выбор += "/*/" + QString::number(p);
            run.ИмпортОбозначение = выбор;
            run.ДиалогПодтвержден = true;
            return;
        }
        ВыбратьОбъекты({0}, true)(run);
        run.ИмпортРежимВыбора = частей;
    };
}

QByteArray ЕЗПБезНомера(const QByteArray& записи) {
    return "<Region_Cadastr_Vidimus_KV><eDocument Version='04'/><Package><Federal><Cadastral_Regions><Cadastral_Region>"
           "<Cadastral_Districts><Cadastral_District><Cadastral_Blocks><Cadastral_Block><Parcels><Parcel Name='02'>" +
           записи + "</Parcel></Parcels></Cadastral_Block></Cadastral_Blocks></Cadastral_District></Cadastral_Districts>"
                    "</Cadastral_Region></Cadastral_Regions></Federal></Package></Region_Cadastr_Vidimus_KV>";
}

}  // namespace older_unified_land_use_test

class OlderUnifiedLandUse : public Extract2015Fixture {
protected:
    OlderUnifiedLandUse() {
        поколение(3);
        m_importers.установить(ВидИзвлечения::Старое, &импортерВыписокСтарого());
    }
};

// Every entry: an instance each, designated by the entry's number, cn/чзуn for an empty one, cn/7
// for the one known by its number only; that one brings its contour and sides.
TEST_F(OlderUnifiedLandUse, EveryEntryIntoAnInstanceOfItsOwn) {
    using namespace older_unified_land_use_test;
    вкладка("ОбразуемыеУчастки");
    m_window.ответ = ЕЗППоВкладкам(0);
    ASSERT_EQ(импортФайла(данныеЕЗП("older_kv04.xml")), ИтогИмпорта::Выполнен);
    EXPECT_EQ(m_window.добавлений, 3);
    EXPECT_EQ(значение("ОУНомерЗемУч", 1), "77:01:0001001:50");
    EXPECT_EQ(значение("ОУНомерЗемУч", 2), "77:01:0001001:7");
    EXPECT_EQ(значение("ОУНомерЗемУч", 3), "77:01:0001001:50/чзу2");
    EXPECT_EQ(значение("ОУНомерЗемУч", 4), "77:01:0001001:50/7");
    EXPECT_EQ(значение("ОУПлощадьЗемУч", 4), "103 кв.м ± 2 кв.м");
    EXPECT_EQ(таблица("ОУТочкиЗемУч", 2).text(1, 1), "") << "an entry without a contour gets no points";
    EXPECT_EQ(таблица("ОУТочкиЗемУч", 4).rows(), 6);
    EXPECT_GE(таблица("ОУГраницыЗемУч", 4).rows(), 5);
}

// The chosen entries only, numbered by their place in the list; no parts option or no entries:
// no instance.
TEST_F(OlderUnifiedLandUse, ChosenEntriesOrNone) {
    using namespace older_unified_land_use_test;
    вкладка("ОбразуемыеУчастки");
    int показов = 0;
    m_window.ответ = ЕЗППоВкладкам(1, {2}, &показов);
    ASSERT_EQ(импортФайла(данныеЕЗП("older_kv04.xml")), ИтогИмпорта::Выполнен);
    EXPECT_GE(показов, 1);
    EXPECT_EQ(m_window.добавлений, 1);
    EXPECT_EQ(значение("ОУНомерЗемУч", 2), "77:01:0001001:50/7");

    const int было = m_window.добавлений;
    m_window.ответ = ЕЗППоВкладкам(2);
    m_window.заполнен = true;
    m_prompter.answer(Answer::Yes);
    ASSERT_EQ(импортФайла(данныеЕЗП("older_kv04.xml")), ИтогИмпорта::Выполнен);
    EXPECT_EQ(m_window.добавлений, было);

    m_window.ответ = ЕЗППоВкладкам(0);
    m_prompter.answer(Answer::Yes);
    ASSERT_EQ(импорт(ЕЗПБезНомера("<SubParcels/>")), ИтогИмпорта::Выполнен);
    EXPECT_EQ(m_window.добавлений, было);
}

// A unified land use without a number: the designations begin with "/" and "/чзу"; an entry
// element without a number counts as one with an empty number.
TEST_F(OlderUnifiedLandUse, DesignationsWithoutTheParcelsNumber) {
    using namespace older_unified_land_use_test;
    вкладка("ОбразуемыеУчастки");
    m_window.ответ = ЕЗППоВкладкам(0);
    ASSERT_EQ(импорт(ЕЗПБезНомера("<SubParcels><SubParcel Number_PP='4'/><SubParcel><Object_Entry/></SubParcel>"
                                  "<SubParcel/></SubParcels>")),
              ИтогИмпорта::Выполнен);
    EXPECT_EQ(m_window.добавлений, 3) << m_window.показанныйСписок.toStdString();
    // The number fields find no number on the parcel; the block number is made of the designation.
    EXPECT_EQ(значение("ОУНомКадКвар", 2), "/4");
    EXPECT_EQ(значение("ОУНомКадКвар", 3), "/чзу2");
    EXPECT_EQ(значение("ОУНомКадКвар", 4), "/чзу3");
}

// A drawing target: the entries with a contour bring their points; nothing else is written.
TEST_F(OlderUnifiedLandUse, ADrawingTargetGetsThePointsOnly) {
    using namespace older_unified_land_use_test;
    вкладка("ЧертежУчастков");
    int показов = 0;
    m_window.ответ = ЕЗППоВкладкам(1, {}, &показов);
    ASSERT_EQ(импортФайла(данныеЕЗП("older_kv04.xml")), ИтогИмпорта::Выполнен);
    const int s = НомерРаздела("ЧертежУчастков");
    const int последний = m_plan.ЧислоЭкземпляров(s);
    EXPECT_EQ(m_window.показанныйСписок, "/*/1 (77:01:0001001:50/7)") << "only the entry with a contour is offered";
    ASSERT_EQ(последний, 2);
    EXPECT_EQ(таблица("ЧУТочки", последний).rows(), 6);
}

}  // namespace

// A parcel declared a unified land use that lists its contours ("Contours") rather than entries,
// imported with each parcel onto a tab of its own: every contour arrives, under its number.
TEST_F(OlderUnifiedLandUse, AUnifiedLandUseListingItsContoursBringsEveryContour) {
    using namespace older_unified_land_use_test;
    for (int generation : {3, 8}) {
    SCOPED_TRACE(generation);
    поколение(generation);
    вкладка("ОбразуемыеУчастки");
    m_window.ответ = ЕЗППоВкладкам(2);
    ASSERT_EQ(импортФайла(данныеЕЗП("older_kv04_unified_contours.xml")), ИтогИмпорта::Выполнен);
    const TextGrid& points = таблица("ОУТочкиЗемУч", 1);
    QStringList keys;
    int rows = 0;
    for (int r = 1; r < points.rows(); ++r) {
        if (points.text(r, 2).isEmpty() && !points.text(r, 1).isEmpty())
            keys << points.text(r, 1);
        rows += points.text(r, 2).isEmpty() ? 0 : 1;
    }
    EXPECT_EQ(keys, (QStringList{"77:01:0001001:70(1)", "77:01:0001001:70(2)", "77:01:0001001:70(3)"}));
    EXPECT_EQ(rows, 15);
}
}
