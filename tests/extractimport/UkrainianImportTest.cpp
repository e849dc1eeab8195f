/*
 * Drives ИмпортУкраина through a whole run with the window and its dialogs replaced by test
 * doubles. The XML is built from string helpers, a callback marks zones and parcels in the choice
 * model, and the import writes the chosen points to the table of the current tab, which the tests
 * read back. The window, the run and the dialogs share state: the dialogs register themselves in
 * the window, and the run reaches them through it. A test therefore sets the tab, the answers and
 * any filled table before it calls импорт.
 */
#include <functional>

#include "import/ImportFixture.h"

#include "extractimport/run/ImportRun.h"
#include "extractimport/generations/UkrainianImport.h"
#include "extractimport/run/ZoneChoice.h"
#include "geometry/InsertOptions.h"
#include "import/DefaultStylesOpener.h"
#include "import/ImportOptionsForm.h"

namespace {
namespace ukrainian_import_test {

// Test double of the import window. The dialog pointers are null until ДиалогиУкраиныТеста is
// constructed over it, and the accessors dereference them unchecked, so that object must exist
// before an import runs. The environment is held by reference and must outlive the window.
class ОкноУкраины final : public ОкноИмпорта {
public:
    explicit ОкноУкраины(СредаПлана& среда) : m_env(среда) {}
    СредаПлана& среда() override { return m_env; }
    QString ключВкладки() const override { return ключ; }
    QString подписьВкладки() const override { return подпись; }
    int числоВкладок() const override { return 20; }
    // The call is counted even when no callback is set; in that case the new section is refused.
    bool ДобавитьРаздел() override {
        ++добавлений;
        return добавить ? добавить() : false;
    }
    bool РазделЗаполнен(const QString&, int) override { return false; }
    void ПоказатьВыбор(ImportRun& run) override { run.ДиалогПодтвержден = false; }
    ДиалогПараметровВставки& диалогПараметров() override { return *параметры; }
    ДиалогСтилейПоУмолчанию& диалогСтилей() override { return *стили; }
    ДиалогиВыбораЗон& диалогиЗон() override { return *зоны; }

    QString ключ = QStringLiteral("ЧертежУчастков");
    QString подпись = QStringLiteral("Чертеж");
    // The run's options and styles dialogs, answered by the test.
    ДиалогиВыбораЗон* зоны = nullptr;
    ДиалогПараметровВставки* параметры = nullptr;
    ДиалогСтилейПоУмолчанию* стили = nullptr;
    int добавлений = 0;
    std::function<bool()> добавить;

private:
    СредаПлана& m_env;
};

// The three dialogs of the run answered by the test: the zones installed, the options and the
// styles handed to the window.
class ДиалогиУкраиныТеста final : public ДиалогиВыбораЗон, public ДиалогПараметровВставки, public ДиалогСтилейПоУмолчанию {
public:
    // One object plays all three dialogs, so the window gets the same address under three base
    // types.
    explicit ДиалогиУкраиныТеста(ОкноУкраины& окно) {
        окно.зоны = this;
        окно.параметры = this;
        окно.стили = this;
    }
    void ПоказатьГраницыЗоны(ВыборЗон&, int) override {}
    // What was offered is recorded before anything is answered, so a test can check the lists even
    // if it chooses nothing. The answer changes only the model; принять then carries the marks
    // back into the choice and the parcels. An empty callback stands for a cancelled dialog.
    void ПоказатьЗоныУкраина(ВыборЗон& выбор, СписокУчастковУкраины& участки) override {
        ++выборов;
        зоны = выбор.ИмпортВыбранныеГраницы;
        предложены = участки;
        if (!ответ) {
            выбор.ДиалогПодтвержден = false;
            return;
        }
        МодельВыбораЗонУкраина м(выбор, участки);
        ответ(м);
        м.принять(выбор, участки);
    }
    // The flag is copied out during the call because the display settings belong to the caller.
    // The return value decides whether the run goes on to write.
    bool Показать(const ТаблицыПлана&, const ПоказПараметровВставки& показ, ПараметрыВставки&) override {
        украинаИдет = показ.УкраинаИдет;
        return параметрыПодтверждены;
    }
    // The overload without arguments is the styles dialog: it is counted and always confirmed.
    bool Показать() override {
        ++стилей;
        return true;
    }

    // By default the callback does nothing, which accepts the dialog just as it was offered. That
    // differs from an empty function, which cancels it.
    std::function<void(МодельВыбораЗонУкраина&)> ответ = [](МодельВыбораЗонУкраина&) {};
    bool параметрыПодтверждены = true;
    bool украинаИдет = false;
    int выборов = 0;
    int стилей = 0;
    QString зоны;
    СписокУчастковУкраины предложены;
};

// The boundary of an object: its outer lines and its inner boundaries' lines.
QString границы(const QStringList& внешние, const QList<QStringList>& внутренние = {}) {
    QString s = "<Externals><Boundary><Lines>";
    for (const QString& l : внешние)
        s += "<Line><ULID>" + l + "</ULID></Line>";
    s += "</Lines></Boundary>";
    // The Internals element is written only when there are inner boundaries, and it sits inside
    // Externals, next to the outer Boundary.
    if (!внутренние.isEmpty()) {
        s += "<Internals><Boundaries>";
        for (const QStringList& b : внутренние) {
            // The lines of an inner boundary stand directly under Boundary, without the Lines
            // element that wraps the outer ones, so the import has to find them in both places.
            s += "<Boundary>";
            for (const QString& l : b)
                s += "<Line><ULID>" + l + "</ULID></Line>";
            s += "</Boundary>";
        }
        s += "</Boundaries></Internals>";
    }
    return s + "</Externals>";
}

QString участок(const QString& граница) {
    return "<ParcelInfo><ParcelMetricInfo>" + граница + "</ParcelMetricInfo></ParcelInfo>";
}

// Points A..D on a 10 m grid, E at 512.75, F with a bad X (so on B's place), G and H apart, a
// second "A" elsewhere; lines 1 (A B C D A), 2 (D E F C), 3 (its points before its ULID), 4 (F),
// 5 (B), 6 (G), 7 (H); a second line 1 never read.
const QString точкиИЛинии =
    "<PointInfo>"
    "<Point><UIDP>A</UIDP><PN>1</PN><X>0</X><Y>0</Y></Point>"
    "<Point><UIDP>B</UIDP><X>0</X><Y>10</Y></Point>"
    "<Point><UIDP>C</UIDP><X>10</X><Y>10</Y></Point>"
    "<Point><UIDP>D</UIDP><X>10,0</X><Y>0</Y></Point>"
    "<Point><UIDP>E</UIDP><X>5 12,75</X><Y>0</Y><H>7</H></Point>"
    "<Point><UIDP>F</UIDP><X>abc</X><Y>10</Y></Point>"
    "<Point><UIDP>G</UIDP><X>30</X><Y>30</Y></Point>"
    "<Point><UIDP>H</UIDP><X>40</X><Y>40</Y></Point>"
    "<Point><UIDP>A</UIDP><X>99</X><Y>99</Y></Point>"
    "</PointInfo><PointInfo><Point><UIDP>Z</UIDP><X>1</X><Y>1</Y></Point></PointInfo>"
    "<Polyline>"
    "<PL><ULID>1</ULID><Points><P>A</P><P>B</P><P>C</P><P>D</P><P>A</P></Points></PL>"
    "<PL><ULID>2</ULID><Length>3</Length><Points><P>D</P><P>E</P><P>nope</P><P>F</P><P>C</P></Points></PL>"
    "<PL><Points><P>E</P></Points><ULID>3</ULID></PL>"
    "<PL><ULID>4</ULID><Points><P>F</P></Points></PL>"
    "<PL><ULID>5</ULID><Points><P>B</P><P>Z</P></Points></PL>"
    "<PL><ULID>6</ULID><Points><P>G</P></Points></PL>"
    "<PL><ULID>7</ULID><Points><P>H</P></Points></PL>"
    "<PL><ULID>1</ULID><Points><P>E</P></Points></PL>"
    "</Polyline>";

// Three territorial zones (the second without a number), a cadastral zone K N with a quarter
// of three parcels and a second quarter of one, a cadastral zone without a label.
const QString файлУкраины =
    "<UkrainianCadastralExchangeFile><InfoPart><MetricInfo>" + точкиИЛинии +
    "</MetricInfo><TerritorialZones>"
    "<TerritorialZoneInfo><TerritorialZoneNumber>T1</TerritorialZoneNumber>" +
    границы({"1"}) +
    "</TerritorialZoneInfo><TerritorialZoneInfo>" + границы({"3"}) +
    "</TerritorialZoneInfo><TerritorialZoneInfo><TerritorialZoneNumber>T3</TerritorialZoneNumber>" + границы({"2"}) +
    "</TerritorialZoneInfo></TerritorialZones>"
    "<CadastralZoneInfo><KOATUU>K</KOATUU><CadastralZoneNumber>N</CadastralZoneNumber><CadastralQuarters>"
    "<CadastralQuarterInfo><Parcels>" +
    участок(границы({"4"})) + участок(границы({})) + участок(границы({"2"}, {{"6"}, {"1"}})) +
    "</Parcels></CadastralQuarterInfo><CadastralQuarterInfo><Parcels>" + участок(границы({"7"})) +
    "</Parcels></CadastralQuarterInfo></CadastralQuarters></CadastralZoneInfo>"
    "<CadastralZoneInfo><CadastralQuarters/></CadastralZoneInfo>"
    "</InfoPart></UkrainianCadastralExchangeFile>";

}  // namespace ukrainian_import_test

class UkrainianImport : public ImportFixture {
protected:
    // Options and default point styles are set to their initial values, since the styles are
    // reached through a function and not owned by the fixture; a value left by another test would
    // show up in the cells compared here.
    UkrainianImport() {
        m_run.Параметры = ПараметрыВставки{};
        m_run.Параметры.ИмпортНумерация = 0;
        стилиТочекПоУмолчанию() = СтилиТочекПоУмолчанию{};
    }
    ~UkrainianImport() override { m_run.Параметры = ПараметрыВставки{}; }

    // The document is kept in a member so that its nodes stay valid after the call. The run is
    // started anew each time, which lets one test import several times.
    void импорт(const QString& xml = ukrainian_import_test::файлУкраины, int режим = 0) {
        m_doc = std::make_unique<ТестовыйXML>(xml);
        m_run.начать();
        ИмпортУкраина(m_run, m_doc->корень(), режим);
    }
    // Columns 1 to 4 of the points table of ЧертежУчастков (key, designation, X, Y).
    QList<QStringList> чертеж(int instance = 1) {
        TextGrid& grid = таблица("ЧУТочки", instance);
        QList<QStringList> rows;
        // Row 0 is the heading, so the returned list holds data rows only and an untouched table
        // may still give one blank row.
        for (int r = 1; r < grid.rows(); ++r)
            rows << QStringList{grid.text(r, 1), grid.text(r, 2), grid.text(r, 3), grid.text(r, 4)};
        return rows;
    }
    // Columns 1 to 3 of the points table of ОбразуемыеУчастки.
    QList<QStringList> ячейкиОУ() {
        TextGrid& grid = таблица("ОУТочкиЗемУч");
        QList<QStringList> rows;
        for (int r = 1; r < grid.rows(); ++r)
            rows << QStringList{grid.text(r, 1), grid.text(r, 2), grid.text(r, 3)};
        return rows;
    }
    // Marks only the zones and parcels given (positions from 0).
    void выбрать(std::vector<int> зоны, std::vector<int> участки) {
        // The two lists are captured by value because the callback runs later, inside the import,
        // when the parameters of this function no longer exist.
        m_dialogs.ответ = [=](МодельВыбораЗонУкраина& м) {
            // The tick for all points is on when the dialog opens; it is cleared so that the marks
            // below decide what is imported.
            м.установитьВсеТочки(false);
            // Each position is written, marked or not, so the result does not depend on the marks
            // the model starts with.
            for (int i = 0; i < м.зоны().size(); ++i)
                м.зоны().отметить(i, std::find(зоны.begin(), зоны.end(), i) != зоны.end());
            for (int i = 0; i < м.числоУчастков(); ++i)
                м.отметитьУчасток(i, std::find(участки.begin(), участки.end(), i) != участки.end());
        };
    }

    // The order of these members matters: the run takes the window and the options by
    // construction, and the dialogs need the window to register in.
    ukrainian_import_test::ОкноУкраины m_window{m_env};
    ПараметрыВставки m_runOptions;
    ImportRun m_run{m_window, m_runOptions};
    ukrainian_import_test::ДиалогиУкраиныТеста m_dialogs{m_window};
    std::unique_ptr<ТестовыйXML> m_doc;
};

TEST_F(UkrainianImport, LabelsOfZonesAndParcelsAsOffered) {
    выбрать({}, {});
    импорт();
    // A zone without a number is named by its position counted from 1, hence "Территориальная зона
    // 2" between T1 and T3.
    EXPECT_EQ(m_dialogs.зоны, "/*/T1/*/Территориальная зона 2/*/T3");
    ASSERT_EQ(m_dialogs.предложены.size(), 4u);
    // Parcels are labelled by their place within the quarter, so the count restarts: the third
    // parcel of the first quarter is "ЗУ 3", the only one of the second is "ЗУ 1". The last two
    // numbers are the same places counted from 0, parcel and then quarter. The leading space is
    // part of the zone label.
    EXPECT_EQ(m_dialogs.предложены[2], (УчастокУкраины{" K N", "ЗУ 3", 0, 2, 0}));
    EXPECT_EQ(m_dialogs.предложены[3], (УчастокУкраины{" K N", "ЗУ 1", 0, 0, 1}));
    EXPECT_TRUE(m_dialogs.украинаИдет);
    EXPECT_EQ(m_dialogs.стилей, 1);
    // Nothing chosen: not done, the table as it was.
    EXPECT_TRUE(m_run.ИмпортНеВыполнен);
    EXPECT_EQ(ПодписьКадастровойЗоны(ТестовыйXML("<CadastralZoneInfo/>").корень(), 3), "Кадастровая зона 3");
    // Text that is no number reads as 0, which is how point F gets its X. In the other value the
    // space is dropped and the comma taken as the decimal point.
    EXPECT_EQ(ЧислоУкраины("abc"), 0);
    EXPECT_EQ(ЧислоУкраины("5 12,75"), 512.75);
}

TEST_F(UkrainianImport, ZonesOneAndThreeThenAParcelEachPointOnceWithTheFirstKey) {
    // Positions count from 0: zones T1 and T3 and the third parcel. Points are compared by place,
    // not by name, which is why F is lost to B. A zero coordinate is written as "0", others with
    // two decimals, so "10,0" of D becomes "10.00".
    выбрать({0, 2}, {2});
    импорт();
    ASSERT_TRUE(m_run.ИмпортДобавитьДокумент);
    EXPECT_FALSE(m_run.ИмпортНеВыполнен);
    // Zone 1: A B C D (the closing A not again); zone 3: line 2 adds E only (D and C are taken,
    // F stands on B's place, the reference to no point is skipped); the parcel's outer line 2
    // adds nothing, its inner boundary 0 (line 6) G. No closing row.
    const QList<QStringList> expected{{"T1", "A", "0", "0"},         {"T1", "B", "0", "10.00"},
                                      {"T1", "C", "10.00", "10.00"}, {"T1", "D", "10.00", "0"},
                                      {"T3", "E", "512.75", "0"},    {" K N ЗУ 3(0)", "G", "30.00", "30.00"}};
    EXPECT_EQ(чертеж(), expected);
    TextGrid& grid = таблица("ЧУТочки");
    EXPECT_EQ((QStringList{grid.text(1, 5), grid.text(1, 6), grid.text(1, 7), grid.text(1, 8)}),
              (QStringList{"окружн.", "черный", "сплошная", "черный"}));
}

TEST_F(UkrainianImport, InnerBoundariesAndTheSecondQuarterTakeTheirKeys) {
    выбрать({}, {2, 3});
    импорт();
    ASSERT_TRUE(m_run.ИмпортДобавитьДокумент);
    QStringList keys;
    for (const QStringList& r : чертеж())
        keys << r[0] + ":" + r[1];
    // B stands on F's place (X "abc" reads 0): taken once, under the key met first.
    EXPECT_EQ(keys, (QStringList{" K N ЗУ 3:D", " K N ЗУ 3:E", " K N ЗУ 3:F", " K N ЗУ 3:C", " K N ЗУ 3(0):G",
                                 " K N ЗУ 3(1):A", " K N ЗУ 1:H"}));
}

TEST_F(UkrainianImport, ATextSectionShowsTheDesignationInColumnOne) {
    m_window.ключ = "ОбразуемыеУчастки";
    m_window.подпись = "ЗУ";
    выбрать({0}, {});
    импорт();
    ASSERT_TRUE(m_run.ИмпортДобавитьДокумент);
    // The styles dialog belongs to the drawing; a text section gets its points without being asked
    // about styles.
    EXPECT_EQ(m_dialogs.стилей, 0);
    QStringList rows;
    for (const QStringList& r : ячейкиОУ())
        rows << r.join(' ');
    EXPECT_EQ(rows, (QStringList{"A 0 0", "B 0 10.00", "C 10.00 10.00", "D 10.00 0"}));
}

TEST_F(UkrainianImport, ARefusedTabIsNamedInModeZeroOnly) {
    m_window.ключ = "ИсходныеДанные";
    m_window.подпись = "Исходные";
    for (const int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        // The message of mode 0 would otherwise still be in the list when mode 1 is checked.
        m_prompter.clear();
        импорт(ukrainian_import_test::файлУкраины, mode);
        EXPECT_TRUE(m_run.ИмпортНеВыполнен);
        // The tab is refused before the choice of zones is shown, in both modes.
        EXPECT_EQ(m_dialogs.выборов, 0);
        EXPECT_EQ(m_prompter.texts(),
                  mode == 0 ? QStringList{"В данный раздел \"Исходные\" не предусмотрен импорт сведений Украины. "
                                          "Выберите графический раздел и повторите операцию."}
                            : QStringList{});
    }
}

TEST_F(UkrainianImport, AFilledTableIsAskedAboutAndTheOptionsCancelKeepsIt) {
    struct Case {
        const char* name;
        Answer answer;
        bool optionsConfirmed;
        int rowsInFirst;  // data rows of instance 1 afterwards
        int added;
        bool done;
    };
    // The first instance starts with one typed row and zone T1 brings four points. Yes replaces
    // the row, giving 4; No appends, giving 1 + 4 = 5; Cancel leaves the 1 and puts the four into
    // a new section. With the options cancelled the 1 stays, whatever was answered before.
    const Case cases[] = {
        {"Да", Answer::Yes, true, 4, 0, true},
        {"Нет", Answer::No, true, 5, 0, true},
        {"Отмена", Answer::Cancel, true, 1, 1, true},
        {"Да, then the options cancelled", Answer::Yes, false, 1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs fresh tables, because the one before has left points and perhaps a
        // second instance.
        поколение(8);
        m_window.добавлений = 0;
        m_window.подпись = "Чертеж";
        // Plays the part of the window when a section is added: it makes the second instance and
        // changes the tab label to match. Only the Cancel case is expected to call it.
        m_window.добавить = [this] {
            добавить(НомерРаздела("ЧертежУчастков"), 2);
            m_window.подпись = "Чертеж(2)";
            return true;
        };
        строки("ЧУТочки", {{"", "7", "1", "1"}});
        m_prompter.clear();
        m_prompter.answer(c.answer);
        m_dialogs.параметрыПодтверждены = c.optionsConfirmed;
        выбрать({0}, {});
        импорт();
        EXPECT_EQ(m_prompter.texts().size(), 1);
        EXPECT_EQ(m_window.добавлений, c.added);
        EXPECT_EQ(чертеж(1).size(), c.rowsInFirst);
        EXPECT_EQ(m_run.ИмпортДобавитьДокумент, c.done);
        // Yes was answered, yet the typed row "7" is still there: the table may be cleared only
        // after the options are confirmed.
        if (!c.optionsConfirmed) {
            EXPECT_TRUE(m_run.ИмпортОтменен);
            EXPECT_EQ(чертеж(1).front()[1], "7");
        }
        if (c.added) {
            EXPECT_EQ(чертеж(2).size(), 4);
        }
    }
}

TEST_F(UkrainianImport, AllPointsOnAFileWithoutParcelsIsNotDone) {
    m_dialogs.ответ = [](МодельВыбораЗонУкраина&) {};  // "Импортировать все точки" left ticked
    // This file offers a zone but no parcel, and with all points ticked such a run ends as not
    // done although the zone has lines with points.
    импорт("<UkrainianCadastralExchangeFile>" + ukrainian_import_test::точкиИЛинии +
           "<TerritorialZoneInfo>" + ukrainian_import_test::границы({"1"}) + "</TerritorialZoneInfo>"
           "</UkrainianCadastralExchangeFile>");
    EXPECT_TRUE(m_run.ИмпортНеВыполнен);
    EXPECT_FALSE(m_run.ИмпортДобавитьДокумент);
    // One blank data row is allowed, as an untouched table may hold it; imported points would make
    // more.
    EXPECT_TRUE(чертеж().size() <= 1);
}

}  // namespace
