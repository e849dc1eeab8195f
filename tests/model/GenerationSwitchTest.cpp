/*
 * Checks the switch between XML generations, which replaces the current field, column, help and
 * classifier tables, the section starts, the phrase list and the version marks of the window. A
 * typical test records a version, runs the switch, and compares what is current with the stored
 * sets. Settings files have to be written before the switch, which reads field sizes from the data
 * folder; the fixture points that folder to a temporary one. The tables are shared with other
 * tests, so teardown returns to generation 8 and the old folder.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <array>

#include "model/AddressTypes.h"
#include "model/DescriptionBuilder.h"
#include "model/DescriptionTables.h"
#include "model/GenerationSwitch.h"
#include "model/SectionTable.h"
#include "model/XmlVersion.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"
#include "support/QtPrinters.h"

namespace {

// Everything the switch makes current, to compare two moments.
struct Snapshot {
    ОписанияЗакладок fields;
    ОписанияГраф columns;
    НаборПодсказок help;
    НаборСправочников classifiers;
    std::array<int, 101> starts{};
    int auto_ = -1;
    ТаблицаТиповАдреса addressTypes;
    QStringList phrases;
    bool partsRepeatable = false;
    ВидВерсииОкна window;
    int set = 0;

    // Copies the tables by value, so a snapshot keeps its moment when a later switch replaces what
    // is current.
    static Snapshot take() {
        Snapshot s;
        s.fields = ТекущиеЗакладки();
        s.columns = ТекущиеГрафы();
        s.help = ТекущиеПодсказки();
        s.classifiers = ТекущиеСправочники();
        for (int i = 0; i <= 100; ++i)
            s.starts[size_t(i)] = НачалоРаздела(i);
        s.auto_ = lAuto();
        s.addressTypes = ТипыАдресаНовые();
        s.phrases = ЦелиРабот();
        s.partsRepeatable = РазделПовторяемый(РазделОбразуемыеЧасти);
        s.window = ТекущийВидВерсииОкна();
        s.set = НаборВИспользовании();
        return s;
    }
};

// Help sets that can be told apart (the built-in texts come with the description content).
НаборПодсказок helpSet(const QString& mark) {
    // The four lists are parallel: entry 0 is the text of a section, with an empty key, and entry
    // 1 that of a field. Each list needs an entry for each record.
    НаборПодсказок h;
    h.ПодскРаздел << "ТитульныйЛист" << "УточняемыеУчастки";
    h.ПодскИмя << "" << "УУТипСмежника";
    h.ПодскТекст << mark + " титульный" << mark + " тип смежника";
    h.ПодскНадписьТаблицы << "" << "";
    return h;
}

class RecordingWindow : public ОкноВерсии {
public:
    void показатьВерсию(const ВидВерсииОкна& вид) override { shown.append(вид); }
    QList<ВидВерсииОкна> shown;
};

void writeSettingsLines(const QString& path, const QStringList& lines) {
    // The file closes when the helper returns, so its lines are on disk before a switch reads
    // them.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(*CodePage::encode(lines.join("\r\n") + "\r\n"));
}

class GenerationSwitch : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        previousRoot = Paths::dataRoot();
        Paths::setDataRoot(folder.path());
        // Only recorded, with no switch made here, so that FirstSwitchAtStartUp can observe the
        // first one after loading.
        УстановитьВерсиюXML(8);
        ЗагрузитьОписанияРазделов(QString());
        // Comes after loading, which brings its own texts. Set 1 serves generations 2 to 5 and set
        // 2 serves 6 to 8, as the mapping table below expects.
        УстановитьХранимыеПодсказки(1, helpSet("первый"));
        УстановитьХранимыеПодсказки(2, helpSet("второй"));
    }
    void TearDown() override {
        УстановитьВерсиюXML(8);
        ИзменитьВерсиюXML();
        // Start-up state of the shared section flag and address lists for other tests.
        УстановитьПовторяемостьРаздела(РазделОбразуемыеЧасти, true);
        ЗаполнитьТипыАдресаНовые(8);
        Paths::setDataRoot(previousRoot);
    }
    void switchTo(int v) {
        УстановитьВерсиюXML(v);
        ИзменитьВерсиюXML();
    }
    QString path(const QString& name) const { return folder.path() + "/" + name; }
    int size(const QString& key) const { return ЗаклРазмер(НомерЗакладки(key)).toInt(); }

    QTemporaryDir folder;
    QString previousRoot;
};

TEST_F(GenerationSwitch, FirstSwitchAtStartUp) {
    // The builder leaves the short classifiers current, which have no "08".
    switchTo(8);
    const ВидВерсииОкна& w = ТекущийВидВерсииОкна();
    // The mark is looked up before the switch brings in the full classifiers, so this time no item
    // is marked although version 08 heads the menu.
    for (bool mark : w.отметкиМенюВерсий)
        EXPECT_FALSE(mark);
    EXPECT_EQ(w.подсказкаКнопки, "Изменить версию XML-схемы");
    EXPECT_EQ(w.картинкаКнопки, 60);
    EXPECT_EQ(ТекущиеСправочники(), СправочникиПолные());
    EXPECT_EQ(ТекущиеЗакладки().ЗаклИмя, ХранимыеЗакладки(5).ЗаклИмя);
    // Entry 20 lies just past the last field, so it equals the number of fields in the set, 497
    // for set 5.
    EXPECT_EQ(НачалоРаздела(20), 497);
    EXPECT_EQ(ТекущиеПодсказки(), helpSet("второй"));
    EXPECT_EQ(ЦелиРабот().size(), 12);
    EXPECT_EQ(w.пунктыМенюЦелей, ЦелиРабот());
    EXPECT_FALSE(РазделПовторяемый(РазделОбразуемыеЧасти));
    EXPECT_EQ(НаборВИспользовании(), 5);
}

TEST_F(GenerationSwitch, EightToFiveToEightRestoresEveryTableExactly) {
    // The first line gives КРЦель the size 7 at each switch to 8. The second must leave no trace
    // in the column widths, which the last check confirms.
    writeSettingsLines(path("ini_05.txt"), {R"("Размер","КРЦель","7")", R"("ИДГеоОснова","ИДГеоОснова","ИДГОНазвание","33")"});
    switchTo(8);
    const Snapshot first = Snapshot::take();
    ASSERT_EQ(size("КРЦель"), 7);

    // Changes made between switches never reach the stored sets.
    УстановитьЗаклРазмер(НомерЗакладки("КРЦель"), "25");
    // The size 25 above, this height and the width 77 go into the current tables only; after 8 to
    // 5 to 8 the size is 7 again and the other two are the set's own.
    УстановитьЗаклВысота(3, "999");
    УстановитьГрафШирина(0, "77");

    switchTo(5);
    const Snapshot five = Snapshot::take();
    EXPECT_NE(five.fields.ЗаклИмя, first.fields.ЗаклИмя);
    EXPECT_EQ(five.fields.ЗаклИмя, ХранимыеЗакладки(3).ЗаклИмя);
    EXPECT_EQ(five.columns.ГрафИмя, ХранимыеГрафы(3).ГрафИмя);
    EXPECT_EQ(five.help, helpSet("первый"));
    EXPECT_EQ(five.phrases.size(), 11);
    EXPECT_TRUE(five.partsRepeatable);
    // Item 0 is version 08 and the menu has no 07, so generation 5 is item 2.
    EXPECT_EQ(five.window.отметкиМенюВерсий, (std::array<bool, 6>{false, false, true, false, false, false}));

    switchTo(8);
    const Snapshot again = Snapshot::take();
    EXPECT_EQ(again.fields, first.fields);
    EXPECT_EQ(again.columns, first.columns);
    EXPECT_EQ(again.help, first.help);
    EXPECT_EQ(again.classifiers, first.classifiers);
    EXPECT_EQ(again.starts, first.starts);
    EXPECT_EQ(again.auto_, first.auto_);
    EXPECT_EQ(again.addressTypes, first.addressTypes);
    EXPECT_EQ(again.phrases, first.phrases);
    EXPECT_EQ(again.partsRepeatable, first.partsRepeatable);
    EXPECT_EQ(again.set, first.set);
    // Only the version menu differs: the first switch looked "08" up in the short set.
    EXPECT_EQ(again.window.отметкиМенюВерсий, (std::array<bool, 6>{true, false, false, false, false, false}));
    // The column widths stay the set's own; the user's widths are the editor reset's business.
    EXPECT_EQ(again.columns.ГрафШирина, ХранимыеГрафы(5).ГрафШирина);
}

// One row of expectations per generation. Help set, phrase count and repeat flag change together
// between 5 and 6, while the field sets follow their own pattern: 2, 3 and 7 share set 1.
struct Mapping {
    int version;
    int fieldSet;
    int helpSet;
    bool shortClassifiers;
    int phrases;
    bool partsRepeatable;
    int picture;
    int sizeFromFile;  // size of "КРЦель" from ini.txt (3), ini_04.txt (4) or ini_05.txt (5)
    int checkedItem;   // item of Версия1 with the mark, -1 for none
};

void PrintTo(const Mapping& m, std::ostream* os) { *os << "generation " << m.version; }

class GenerationMapping : public GenerationSwitch, public testing::WithParamInterface<Mapping> {};

TEST_P(GenerationMapping, MakesTheSetsOfTheGenerationCurrent) {
    const Mapping& m = GetParam();
    // Each file gives КРЦель another size, so the size found after the switch tells which file was
    // read: 3 for generations 2 and 3, 4 for 4, and 5 for the rest.
    writeSettingsLines(path("ini.txt"), {R"("Размер","КРЦель","3")"});
    writeSettingsLines(path("ini_04.txt"), {R"("Размер","КРЦель","4")"});
    writeSettingsLines(path("ini_05.txt"), {R"("Размер","КРЦель","5")"});
    switchTo(8);  // the full classifiers are current as the switch begins
    // For generation 8 this repeats the switch, and now "08" is found in the full classifiers, so
    // item 0 is marked.
    switchTo(m.version);

    EXPECT_EQ(НаборВИспользовании(), m.fieldSet);
    EXPECT_EQ(ТекущиеЗакладки().ЗаклИмя, ХранимыеЗакладки(m.fieldSet).ЗаклИмя);
    EXPECT_EQ(ТекущиеЗакладки().ЗаклРазмерИсходный, ХранимыеЗакладки(m.fieldSet).ЗаклРазмерИсходный);
    EXPECT_EQ(ТекущиеГрафы().ГрафИмя, ХранимыеГрафы(m.fieldSet).ГрафИмя);
    EXPECT_EQ(ТекущиеПодсказки(), helpSet(m.helpSet == 1 ? "первый" : "второй"));
    EXPECT_EQ(ТекущиеСправочники(), m.shortClassifiers ? СправочникиКраткие() : СправочникиПолные());
    EXPECT_EQ(ЦелиРабот().size(), m.phrases);
    EXPECT_EQ(ЦелиРабот(), ЦелиРаботВерсии(m.version));
    EXPECT_EQ(РазделПовторяемый(РазделОбразуемыеЧасти), m.partsRepeatable);
    EXPECT_EQ(ТекущийВидВерсииОкна().картинкаКнопки, m.picture);
    EXPECT_EQ(size("КРЦель"), m.sizeFromFile);
    EXPECT_EQ(ТипыАдресаНовые(), ТипыАдресаПоколения(m.version == 2 ? 2 : 8));
    for (int i = 0; i < ПунктовМенюВерсий; ++i)
        EXPECT_EQ(ТекущийВидВерсииОкна().отметкиМенюВерсий[size_t(i)], i == m.checkedItem) << i;
    if (m.fieldSet == 1) {
        for (int c = 0; c < ЧислоГраф(); ++c)
            ASSERT_TRUE(ГрафФильтрДокументов(c).isEmpty()) << c;
    }
    EXPECT_EQ(НачалоРаздела(20), ЧислоЗакладок());
    EXPECT_EQ(lAuto(), НомерЗакладки("МПАвтоФайл"));
}

INSTANTIATE_TEST_SUITE_P(Generations, GenerationMapping,
                         testing::Values(Mapping{2, 1, 1, true, 11, true, 40, 3, 5},
                                         Mapping{3, 1, 1, false, 11, true, 41, 3, 4},
                                         Mapping{4, 2, 1, false, 11, true, 42, 4, 3},
                                         Mapping{5, 3, 1, false, 11, true, 56, 5, 2},
                                         Mapping{6, 4, 2, false, 12, false, 57, 5, 1},
                                         // A plan file may name 7: set 1, help set 2, no menu mark.
                                         Mapping{7, 1, 2, false, 12, false, 40, 5, -1},
                                         Mapping{8, 5, 2, false, 12, false, 60, 5, 0}));

TEST_F(GenerationSwitch, GenerationSevenEmptiesTheDocumentFilterOfSetOne) {
    // Set 1 stores no filter: even a stored value never reaches the current columns.
    ОписанияГраф set1 = ХранимыеГрафы(1);
    ASSERT_GT(set1.size(), 0);
    set1.ГрафФильтрДокументов[0] = "5584";
    УстановитьХранимыеГрафы(1, set1);
    // Generation 7 falls on set 1, so it would show the "5584" just stored if the switch copied
    // the filter.
    switchTo(7);
    EXPECT_TRUE(ГрафФильтрДокументов(0).isEmpty());
    EXPECT_EQ(ТекущийВидВерсииОкна().картинкаКнопки, 40);
}

TEST_F(GenerationSwitch, FromTwoToEightTheVersionTextIsLookedUpInTheShortSet) {
    switchTo(8);
    // The mark for "02" is still found in the full classifiers; afterwards the short ones are
    // current, so the next switch looks for "08" in vain.
    switchTo(2);
    EXPECT_EQ(ТекущийВидВерсииОкна().отметкиМенюВерсий, (std::array<bool, 6>{false, false, false, false, false, true}));
    switchTo(8);
    for (bool mark : ТекущийВидВерсииОкна().отметкиМенюВерсий)
        EXPECT_FALSE(mark);
}

TEST_F(GenerationSwitch, SizeLinesAreRoundedToEvenAndOthersIgnored) {
    // A half rounds to the even neighbour: 12.5 becomes 12 and 13.5 becomes 14. A text that is no
    // number gives 0. Skipped are a keyword in lower case, an unknown field and a line without a
    // size.
    writeSettingsLines(path("ini_05.txt"),
                  {R"("Размер","КРЦель","12.5")", R"("Размер","КРЗаказчик","13.5")", R"("Размер","ЗИ","много")",
                   R"("размер","КИФИО","9")", R"("Размер","НетТакогоПоля","9")", R"("Размер","КИТелефон")"});
    switchTo(8);
    EXPECT_EQ(ЗаклРазмер(НомерЗакладки("КРЦель")), "12");
    EXPECT_EQ(ЗаклРазмер(НомерЗакладки("КРЗаказчик")), "14");
    EXPECT_EQ(ЗаклРазмер(НомерЗакладки("ЗИ")), "0");
    for (const char* key : {"КИФИО", "КИТелефон"}) {
        const int d = НомерЗакладки(key);
        ASSERT_GE(d, 0) << key;
        EXPECT_EQ(ЗаклРазмер(d), ЗаклРазмерИсходный(d)) << key;
    }
    // The default sizes stay the set's own.
    const int d = НомерЗакладки("КРЦель");
    EXPECT_EQ(ЗаклРазмерИсходный(d), ХранимыеЗакладки(5).ЗаклРазмерИсходный.at(d));
}

TEST_F(GenerationSwitch, SizesComeBackFromTheFileAfterSwitchingAway) {
    writeSettingsLines(path("ini_05.txt"), {R"("Размер","КРЦель","6")"});
    switchTo(8);
    УстановитьЗаклРазмер(НомерЗакладки("КРЦель"), "20");
    switchTo(6);
    EXPECT_EQ(size("КРЦель"), 6);  // 5, 6 and 8 share "ini_05.txt"
    switchTo(8);
    EXPECT_EQ(size("КРЦель"), 6);
}

TEST_F(GenerationSwitch, DefaultWidthsAndFirstColumnsFollowTheNewSet) {
    // Generations 3 and 7 would add nothing here, since they use the same field set 1 as 2.
    for (int v : {2, 4, 5, 6, 8}) {
        SCOPED_TRACE(v);
        switchTo(v);
        ASSERT_EQ(ТекущиеГрафы().ГрафШиринаИсходная, ТекущиеГрафы().ГрафШирина);
        int tablesN = 0;
        for (int d = 0; d < ЧислоЗакладок(); ++d) {
            const QString& kind = ЗаклВид(d);
            if (kind == "Таблица" || kind == "ТаблицаН") {
                // Every table field must have a first column, and its index is kept in the field
                // as text; fields of other kinds hold "-1".
                const std::optional<int> first = НомерНачальныйТаблицы(ЗаклИмя(d));
                ASSERT_TRUE(first) << ЗаклИмя(d).toStdString();
                ASSERT_EQ(ЗаклПерваяГрафа(d), QString::number(*first)) << ЗаклИмя(d).toStdString();
                tablesN += kind == "ТаблицаН";
            } else {
                ASSERT_EQ(ЗаклПерваяГрафа(d), "-1") << d;
            }
        }
        // Makes sure that set 5 has at least one "ТаблицаН", so that the check above was really
        // run for that kind.
        if (v == 8) {
            EXPECT_GT(tablesN, 0);
        }
    }
}

TEST_F(GenerationSwitch, PhraseMenuShrinksFromTwelveToEleven) {
    switchTo(8);
    EXPECT_EQ(ТекущийВидВерсииОкна().пунктыМенюЦелей.size(), 12);
    // Index 3 names different phrases in the two lists, so a phrase number has a meaning only
    // together with its generation.
    EXPECT_EQ(ЦелиРабот().at(3), "образованием земельного участка путем перераспределения земельного участка с "
                                 "кадастровым номером _ и земель, находящихся в государственной или муниципальной "
                                 "собственности");
    switchTo(5);
    EXPECT_EQ(ТекущийВидВерсииОкна().пунктыМенюЦелей.size(), 11);
    EXPECT_EQ(ЦелиРабот().at(3), "исправлением ошибки в местоположении границ земельного участка с кадастровым "
                                 "номером _, расположенного _");
}

TEST_F(GenerationSwitch, TheInstalledWindowIsToldOfEverySwitch) {
    // Made before the window is installed: the view is kept anyway, and the window below is told
    // of one switch, not two.
    switchTo(8);
    EXPECT_EQ(ТекущийВидВерсииОкна().картинкаКнопки, 60);
    RecordingWindow window;
    // Declared after the window and so destroyed before it, which keeps the service from referring
    // to a window that is gone.
    const Service<ОкноВерсии>::Scope installed(window);
    switchTo(4);
    ASSERT_EQ(window.shown.size(), 1);
    EXPECT_EQ(window.shown.last(), ТекущийВидВерсииОкна());
    EXPECT_EQ(window.shown.last().картинкаКнопки, 42);
    EXPECT_TRUE(window.shown.last().отметкиМенюВерсий[3]);
}

// Runs without the fixture: the codes and phrases are asked for by version number and no switch is
// made.
TEST(GenerationSwitchTexts, VersionMenuAndCodes) {
    EXPECT_EQ(ПодписиМенюВерсий()[0], "Версия 08");
    EXPECT_EQ(ПодписиМенюВерсий()[5], "Версия 02");
    EXPECT_EQ(КодВерсии(8), "08");
    EXPECT_EQ(КодВерсии(7), "07");
    EXPECT_EQ(ЦелиРаботВерсии(5).size(), 11);
    EXPECT_EQ(ЦелиРаботВерсии(7).size(), 12);
    for (const QString& phrase : ЦелиРаботВерсии(8) + ЦелиРаботВерсии(2))
        EXPECT_TRUE(phrase.contains('_')) << phrase.toStdString();
}

}  // namespace
