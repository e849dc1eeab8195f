/*
 * Exercises the state behind the import dialogs without opening a window. Загрузить fills a form,
 * the test sets its public fields as a user would, and OK copies them into an option set or
 * returns settings. Some choices also go to SettingsStore, where a later Загрузить finds them, so
 * the order of OK and the next load matters within a test. One test runs the dialogs of a bare
 * ОкноИмпортаТочек instead, which refuse with a message.
 */
#include <gtest/gtest.h>

#include <functional>

#include "coordimport/CoordinateImportWindow.h"
#include "coordimport/CoordinateTextReaders.h"
#include "coordimport/MifColumnsForm.h"
#include "coordimport/TableImportForm.h"
#include "coordimport/TextImportForm.h"
#include "geometry/FakePlan.h"
#include "geometry/InsertOptions.h"
#include "import/DefaultStylesOpener.h"
#include "import/ImportOptionsForm.h"
#include "platform/ScriptedPrompter.h"
#include "platform/SettingsStore.h"
#include "support/QtPrinters.h"

namespace {

TEST(ImportOptionsForm, TheLoadProposesTheNumberAfterTheLargestInThePlan) {
    FakePlan plan;
    plan.addTab("ОбразуемыеУчастки", 1);
    // "н12" counts as 12 in spite of its prefix and "abc" gives no number, so the largest is 12
    // and 13 is proposed.
    plan.addTable(1, "ОУТочкиЗемУч", {{"5", "1", "1"}, {"н12", "2", "2"}, {"abc", "3", "3"}});
    ФормаПараметровВставки form;
    form.Загрузить(ПараметрыВставки{}, plan, {});
    EXPECT_EQ(form.НачальныйНомер, "13");
    EXPECT_FALSE(form.ПоказатьСтолбцы());
    EXPECT_EQ(form.Высота(), 7515);
    EXPECT_EQ(form.ЗаголовокСтолбцов(), "Столбцы для вставки (только для уточняемых)");
    // This call passes the start number itself instead of a plan: 0 is raised to 1, while the 3
    // loaded in a later test comes back from OK as 3. Showing the columns adds 840 to the height,
    // 8355 against 7515.
    form.Загрузить(ПараметрыВставки{}, 0, {true, false, true});
    EXPECT_EQ(form.НачальныйНомер, "1");
    EXPECT_TRUE(form.ПоказатьСтолбцы());
    EXPECT_EQ(form.Высота(), 8355);
    EXPECT_EQ(form.ЗаголовокСтолбцов(), "Столбцы для вставки (уточняемые, измененные)");
}

TEST(ImportOptionsForm, TheTypedStartNumberIsAWholeNumberOfAtLeastOne) {
    struct Case {
        const char* text;
        int number;
    };
    // Text that is no number and numbers below 1 both end as 1, not as the loaded 5. A fraction is
    // rounded, not cut: 12.6 gives 13.
    for (const Case& c : {Case{"0", 1}, {"-4", 1}, {"x", 1}, {"12.6", 13}, {"7", 7}}) {
        SCOPED_TRACE(c.text);
        ФормаПараметровВставки form;
        form.Загрузить(ПараметрыВставки{}, 5, {});
        form.НачальныйНомер = QString::fromUtf8(c.text);
        ПараметрыВставки options;
        form.OK(options);
        EXPECT_EQ(options.ИмпортНачальныйНомер, c.number);
    }
}

TEST(ImportOptionsForm, OkWritesEveryControlAndStoresOneNumber) {
    ФормаПараметровВставки form;
    ПараметрыВставки before;
    form.Загрузить(before, 3, {true, false, false});
    EXPECT_TRUE(form.СевероЗапад);
    EXPECT_FALSE(form.ОдинНомер);
    form.СевероЗапад = false;
    form.ПоменятьXY = true;
    form.Нумерация = 2;
    form.ПрефиксН = 0;
    form.ОдинНомер = true;
    form.СТекущейСтроки = true;
    form.Уточненные = true;
    form.ПустаяСтрока = false;
    form.БезСовпадающих = false;
    ПараметрыВставки options;
    // The start number was not edited after the load, so it must arrive as the loaded 3.
    form.OK(options);
    EXPECT_FALSE(options.ИмпортОтСевероЗапада);
    EXPECT_TRUE(options.ИмпортПоменятьXY);
    EXPECT_EQ(options.ИмпортНумерация, 2);
    EXPECT_EQ(options.ИмпортПрефиксН, 0);
    EXPECT_TRUE(options.ИмпортОдинНомер);
    EXPECT_TRUE(options.ИмпортСТекущейСтроки);
    EXPECT_TRUE(options.ИмпортУточненные);
    EXPECT_FALSE(options.ИмпортПустаяСтрока);
    EXPECT_FALSE(options.ИмпортБезСовпадающихТочек);
    EXPECT_EQ(options.ИмпортНачальныйНомер, 3);
    EXPECT_EQ(SettingsStore::value("User", "vil"), "1");
    // A later run shows the stored box ticked while the option set still says otherwise.
    ФормаПараметровВставки next;
    next.Загрузить(ПараметрыВставки{}, 1, {});
    EXPECT_TRUE(next.ОдинНомер);
    // Stored text that is no number, such as x, leaves the box unticked.
    SettingsStore::setValue("User", "vil", "x");
    next.Загрузить(ПараметрыВставки{}, 1, {});
    EXPECT_FALSE(next.ОдинНомер);
}

TEST(ImportOptionsForm, AShowingForTheUkrainianFileKeepsTheThreeOrderOptions) {
    ПараметрыВставки options;
    options.ИмпортОтСевероЗапада = true;
    options.ИмпортПоЧасовой = true;
    options.ИмпортПоменятьXY = true;
    options.ИмпортБезСовпадающихТочек = true;
    ФормаПараметровВставки form;
    // The second flag selects this showing. The three order boxes load unticked and unavailable
    // although the options hold true; the box for coinciding points loads from the options.
    form.Загрузить(options, 1, {false, true, false});
    EXPECT_FALSE(form.ПорядокДоступен());
    EXPECT_FALSE(form.СевероЗапад || form.ПоЧасовой || form.ПоменятьXY);
    EXPECT_TRUE(form.БезСовпадающих);
    form.БезСовпадающих = false;
    // OK gets the same set that was loaded. It has to skip the three order fields here, since
    // copying the unticked boxes would switch the options off, yet it still writes БезСовпадающих.
    form.OK(options);
    EXPECT_TRUE(options.ИмпортОтСевероЗапада && options.ИмпортПоЧасовой && options.ИмпортПоменятьXY);
    EXPECT_FALSE(options.ИмпортБезСовпадающихТочек);
}

// A coordinate import started from a window without dialogs of its own: each dialog of the run
// says in one line that it is not available and is never confirmed.
TEST(ImportOptionsForm, WithoutAWindowTheDialogsSaySoAndAreNotConfirmed) {
    FakePlan plan;
    ОкноИмпортаТочек window;
    НастройкиИмпортаТаблиц tables;
    ОтветыMIF answers;
    ПараметрыВставки options;
    // The dialogs return different types, so each lambda reduces its result to a bool; an optional
    // without a value counts as not confirmed.
    const struct {
        std::function<bool()> show;
        QString said;
    } cases[] = {
        {[&] { return window.диалогПараметров().Показать(plan, {}, options); }, "Окно параметров вставки пока недоступно."},
        {[&] { return window.диалогСтилей().Показать(); }, "Окно стилей по умолчанию пока недоступно."},
        {[&] { return window.диалогТекста().Показать(0, false).has_value(); },
         "Окно параметров импорта текста пока недоступно."},
        {[&] { return window.диалогMIF().Показать(ЗапросMIF{}, answers); },
         "Окно параметров импорта из MapInfo пока недоступно."},
        {[&] { return window.диалогТаблицы().ПоказатьСтолбцы(РежимТаблицы::Word, tables); },
         "Окно импорта таблиц пока недоступно."},
        {[&] { return window.диалогТаблицы().ВыбратьУчасток({}).has_value(); }, "Окно импорта таблиц пока недоступно."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said.toStdString());
        // A new prompter for each case keeps earlier messages out of texts(), so the comparison
        // also shows that exactly one line was said.
        ScriptedPrompter prompter;
        EXPECT_FALSE(c.show());
        EXPECT_EQ(prompter.texts(), QStringList{c.said});
    }
}

TEST(TextImportForm, SetZeroDefaultsAndTheStoredKeys) {
    ФормаИмпортаТекста form;
    form.Загрузить(0);
    EXPECT_EQ(form.ВидРазделителя, 0);
    EXPECT_EQ(form.Символ, ";");
    EXPECT_TRUE(form.ПробелыКакОдин && form.БезНачальныхПробелов && form.СОбозначениями);
    EXPECT_EQ(form.Столбцы, (std::array<QString, 3>{"0", "1", "2"}));
    form.ВидРазделителя = 2;
    form.Символ = "|";
    form.ПробелыКакОдин = false;
    // The columns are free text and are brought into range on OK: -4 becomes 0 and 40000 becomes
    // the largest column, 32767, which is also what the store receives.
    form.Столбцы = {"3", "-4", "40000"};
    const НастройкиИмпортаТекста saved = form.OK(0);
    EXPECT_EQ(saved.Разделитель, u'|');
    EXPECT_EQ(saved.Столбцы, (std::array<int, 3>{3, 0, ФормаИмпортаТекста::НаибольшийСтолбец}));
    // The keys end in the set number, 0 here, with the index of the item before it where there are
    // several: iImT20 is the third column of set 0.
    EXPECT_EQ(SettingsStore::value("User", "sImT0"), "|");
    EXPECT_EQ(SettingsStore::value("User", "bImTp10"), "0");
    EXPECT_EQ(SettingsStore::value("User", "bImTp20"), "1");
    EXPECT_EQ(SettingsStore::value("User", "iImT00"), "3");
    EXPECT_EQ(SettingsStore::value("User", "iImT20"), "32767");

    // An empty symbol stores a blank, and the next load selects "Пробел".
    form.Символ.clear();
    form.OK(0);
    ФормаИмпортаТекста next;
    next.Загрузить(0);
    EXPECT_EQ(next.ВидРазделителя, 0);
    // iImT00 still holds 3 from the last OK, so the 0 checked below is the work of БезОбозначений,
    // which also unticks the box and makes it unavailable.
    next.БезОбозначений();
    EXPECT_FALSE(next.СОбозначениями || next.ОбозначенияДоступны);
    EXPECT_EQ(next.Столбцы[0], "0");
    // Set 1 has its own values, a Tab and the columns 1, 2, 3; nothing saved for set 0 shows up in
    // it.
    EXPECT_EQ(НастройкиИмпортаТекста::Прочитать(1).Разделитель, u'\t');
    EXPECT_EQ(НастройкиИмпортаТекста::Прочитать(1).Столбцы, (std::array<int, 3>{1, 2, 3}));
}

}  // namespace
