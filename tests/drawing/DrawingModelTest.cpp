#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <optional>
#include <vector>

#include "drawing/DrawingModel.h"
#include "drawing/DrawingRoutine.h"
#include "drawing/PointPlaces.h"
#include "drawing/DrawingTableList.h"
#include "geometry/DrawingPoint.h"
#include "model/SectionTable.h"
#include "plan/TextGrid.h"
#include "support/QtPrinters.h"

namespace {

// A plan as the drawing model sees it: fields with their sections, grids and values by
// (key, instance).
class FakePlan : public ИсточникЧертежа {
public:
    std::map<QString, QString> sections;
    std::map<std::pair<QString, int>, TextGrid> grids;
    std::map<std::pair<QString, int>, QString> values;

    std::optional<QString> разделПоля(const QString& key) const override {
        const auto it = sections.find(key);
        return it == sections.end() ? std::nullopt : std::optional<QString>(it->second);
    }
    const TextGrid* таблица(const QString& key, int instance) const override {
        const auto it = grids.find({key, instance});
        return it == grids.end() ? nullptr : &it->second;
    }
    std::optional<QString> значение(const QString& key, int instance) const override {
        if (!sections.count(key))
            return std::nullopt;
        const auto it = values.find({key, instance});
        return it == values.end() ? QString() : it->second;
    }

    // Adds a table field with its data rows (cells from column 1 on).
    void table(const QString& key, const QString& section, int cols, const std::vector<QStringList>& rows,
               int instance = 1) {
        sections[key] = section;
        TextGrid grid(static_cast<int>(rows.size()) + 1, cols + 1);
        for (int r = 0; r < static_cast<int>(rows.size()); ++r)
            for (int c = 0; c < rows[r].size() && c < cols; ++c)
                grid.setText(r + 1, c + 1, rows[r][c]);
        grids[{key, instance}] = grid;
    }
};

QStringList keys(const МодельЧертежа& model) {
    QStringList list;
    for (const ТочкаЧертежа& p : model.ТочкиЧертежа)
        list << p.КлючКонтура;
    return list;
}

QStringList lineStyles(const МодельЧертежа& model) {
    QStringList list;
    for (const ТочкаЧертежа& p : model.ТочкиЧертежа)
        list << p.ТипЛинии;
    return list;
}

QStringList labels(const МодельЧертежа& model) {
    QStringList list;
    for (const ТочкаЧертежа& p : model.ТочкиЧертежа)
        list << p.Обозначение;
    return list;
}

const QString Образуемые = "ОбразуемыеУчастки";
const QString Уточняемые = "УточняемыеУчастки";
const QString Чертеж = "ЧертежУчастков";

}  // namespace

TEST(DrawingTableList, EntriesByGeneration) {
    EXPECT_EQ(СписокТаблицЧертежа(5).size(), 16);
    EXPECT_EQ(СписокТаблицЧертежа(6).size(), 19);
    EXPECT_EQ(СписокТаблицЧертежа(8).size(), 19);
    EXPECT_EQ(СписокТаблицЧертежа(2).size(), 16);
    QStringList from6;
    for (const ТаблицаЧертежа& entry : СписокТаблицЧертежа(8))
        from6 << entry.точки;
    EXPECT_EQ(from6, QStringList({"ОУТочкиЗемУч", "ОУТочкиЧастиЗемУч", "ИУГраницыЧастей", "ИУГраницыЧасти", "УУТочки",
                                  "УУГраницыЧасти", "УУУГраницыЧасти", "ОбразЧастиА", "ОЧГраницыЧасти", "ГПТочки",
                                  "РУТочки", "ЧУТочки", "АбрисАТочки", "АбрисБТочки", "АбрисВТочки", "АбрисГТочки",
                                  "ИДГеоОснова", "СхемаМежЗнТочки", "СхемаКПТТочки"}));
    EXPECT_FALSE(СписокТаблицЧертежа(5)[2].красная);  // ИУГраницыЧастей below 6
    EXPECT_TRUE(СписокТаблицЧертежа(6)[2].красная);
    EXPECT_TRUE(ДвеПарыКоординат("УУТочки", 5));
    EXPECT_TRUE(ДвеПарыКоординат("УУГраницыЧасти", 4));
    EXPECT_FALSE(ДвеПарыКоординат("УУГраницыЧасти", 5));
    EXPECT_FALSE(ДвеПарыКоординат("ОУТочкиЗемУч", 4));
}

TEST(DrawingModel, ASectionWithoutCoordinateTablesFindsNothing) {
    FakePlan plan;
    plan.table("ОУТочкиЗемУч", Образуемые, 3, {{"1", "10", "20"}});
    const МодельЧертежа model = СобратьМодельЧертежа(plan, "ТитульныйЛист", "Титульный", 8);
    EXPECT_FALSE(model.естьТаблицы);
    EXPECT_FALSE(model.построена());
    EXPECT_TRUE(model.ТочкиЧертежа.empty());
    EXPECT_TRUE(model.ЛинииЧертежа.empty());
    EXPECT_EQ(model.раздел, РазделТитульныйЛист);
    EXPECT_EQ(model.экземпляр, 1);
}

TEST(DrawingModel, TablesWithoutCompleteCoordinatesMakeNoPoint) {
    FakePlan plan;
    plan.table("ОУТочкиЗемУч", Образуемые, 3, {{"1", "10", ""}, {"2", "-", "20"}, {"3", "", ""}});
    const МодельЧертежа model = СобратьМодельЧертежа(plan, Образуемые, "Образуемые", 8);
    EXPECT_TRUE(model.естьТаблицы);
    EXPECT_FALSE(model.построена());
}

// A coordinate reads as typing reads it: a decimal comma and digit groups whole; a text typing
// refuses («abc», «12x», a wrong digit group, a number past the bound) or an empty coordinate of a
// point leaves that point out, named with its table, row, column and why, never drawn elsewhere.
TEST(DrawingModel, CoordinatesReadAsTypingReadsThemAndTheUnreadableAreNamed) {
    FakePlan plan;
    plan.table("ОУТочкиЗемУч", Образуемые, 3,
               {{"1", "1 234,56", " 7 654.3 "},
                {"2", "-", "5"},
                {"3", "abc", "12x"},
                {"4", "465 14345", "10"},
                {"5", "1000000000.01", "10"},
                {"6", "10", ""}});
    plan.grids[{"ОУТочкиЗемУч", 1}].setText(0, 2, "! X, м");
    plan.grids[{"ОУТочкиЗемУч", 1}].setText(0, 3, "! Y, м");
    const МодельЧертежа model = СобратьМодельЧертежа(plan, Образуемые, "Образуемые", 8);
    ASSERT_EQ(model.ТочкиЧертежа.size(), 1u);
    EXPECT_EQ(model.ТочкиЧертежа[0].X, 1234.56);
    EXPECT_EQ(model.ТочкиЧертежа[0].Y, 7654.3);
    QStringList named;
    for (const ТочкаВнеЧертежа& point : model.внеЧертежа)
        named << ОписаниеТочкиВнеЧертежа(point);
    EXPECT_EQ(named, (QStringList{"«ОУТочкиЗемУч», строка 2 (2), графа «X, м»: координата не заполнена",
                                  "«ОУТочкиЗемУч», строка 3 (3), графа «X, м»: «abc» не является числом",
                                  "«ОУТочкиЗемУч», строка 3 (3), графа «Y, м»: «12x» не является числом",
                                  "«ОУТочкиЗемУч», строка 4 (4), графа «X, м»: «465 14345» не является числом",
                                  "«ОУТочкиЗемУч», строка 5 (5), графа «X, м»: «1000000000.01» больше допустимого по "
                                  "модулю (1 000 000 000)",
                                  "«ОУТочкиЗемУч», строка 6 (6), графа «Y, м»: координата не заполнена"}))
        << named.join("\n").toStdString();
}

TEST(DrawingModel, HeaderRowsSplitContours) {
    FakePlan plan;
    plan.table("ОУТочкиЗемУч", Образуемые, 3,
               {{"(1)", "", ""},
                {"1", "0", "0"},
                {"2", "0", "10"},
                {"3", "10", "10"},
                {"(2)", "", ""},
                {"4", "20", "20"},
                {"5", "20", "30"},
                {"6", "30", "30"}});
    plan.sections["ОУНомерЗемУч"] = Образуемые;
    plan.values[{"ОУНомерЗемУч", 1}] = ":ЗУ1";
    const МодельЧертежа model = СобратьМодельЧертежа(plan, Образуемые, "Образуемые", 8);
    ASSERT_EQ(model.ТочкиЧертежа.size(), 6u);
    EXPECT_EQ(keys(model), QStringList({"(1)", "(1)", "(1)", "(2)", "(2)", "(2)"}));
    // The point before the second header ends its contour; the last data row ends the other.
    EXPECT_EQ(lineStyles(model), QStringList({"сплошная", "сплошная", "нет", "сплошная", "сплошная", "нет"}));
    EXPECT_EQ(labels(model), QStringList({"1", "2", "3", "4", "5", "6"}));
    for (const ТочкаЧертежа& p : model.ТочкиЧертежа) {
        EXPECT_EQ(p.ТипТочки, "окружн. зал.");
        EXPECT_EQ(p.ЦветТочки, "черный");
        EXPECT_EQ(p.ЦветЛинии, "красный");
        EXPECT_EQ(p.КлючТаблицы, "ОУТочкиЗемУч");
        EXPECT_FALSE(p.Курсив);
        EXPECT_FALSE(p.Подчеркнутая);
    }
}

TEST(DrawingModel, APointRepeatingTheFirstClosesItsContour) {
    FakePlan plan;
    plan.table("ОУТочкиЗемУч", Образуемые, 3,
               {{"(1)", "", ""},
                {"1", "0", "0"},
                {"2", "0", "10"},
                {"1", "0", "0"},
                {"7", "50", "50"},
                {"8", "50", "60"},
                {"9", "60", "60"}});
    const МодельЧертежа model = СобратьМодельЧертежа(plan, Образуемые, "Образуемые", 8);
    EXPECT_EQ(lineStyles(model), QStringList({"сплошная", "сплошная", "нет", "сплошная", "сплошная", "нет"}));
}

TEST(DrawingModel, WithoutHeadersTheKeyIsTheDesignationField) {
    FakePlan plan;
    plan.table("ОУТочкиЗемУч", Образуемые, 3, {{"1", "0", "0"}, {"2", "0", "10"}, {"3", "10", "10"}});
    plan.sections["ОУНомерЗемУч"] = Образуемые;
    plan.values[{"ОУНомерЗемУч", 1}] = ":ЗУ1";
    МодельЧертежа model = СобратьМодельЧертежа(plan, Образуемые, "Образуемые", 8);
    EXPECT_EQ(keys(model), QStringList({":ЗУ1", ":ЗУ1", ":ЗУ1"}));

    plan.values[{"ОУНомерЗемУч", 1}] = "-";
    model = СобратьМодельЧертежа(plan, Образуемые, "Образуемые", 8);
    EXPECT_EQ(keys(model), QStringList({"", "", ""}));

    plan.sections.erase("ОУНомерЗемУч");  // a description without the field
    model = СобратьМодельЧертежа(plan, Образуемые, "Образуемые", 8);
    EXPECT_EQ(keys(model), QStringList({"", "", ""}));
}

TEST(DrawingModel, ATwoPairRowGivesTwoRecords) {
    FakePlan plan;
    // УУТочки: 1 name, 2 refined name, 3-4 existing X and Y, 5-6 refined X and Y.
    plan.table("УУТочки", Уточняемые, 6,
               {{"1", "", "100", "200", "101", "201"},
                {"2", "", "110", "210", "", ""},
                {"3", "", "", "", "120", "220"}});
    const МодельЧертежа model = СобратьМодельЧертежа(plan, Уточняемые, "Уточняемые", 8);
    ASSERT_EQ(model.ТочкиЧертежа.size(), 4u);
    // Pass A: the refined positions, red lines.
    EXPECT_EQ(model.ТочкиЧертежа[0].X, 101);
    EXPECT_EQ(model.ТочкиЧертежа[0].Y, 201);
    EXPECT_EQ(model.ТочкиЧертежа[0].Обозначение, "1'");
    EXPECT_EQ(model.ТочкиЧертежа[0].ЦветЛинии, "красный");
    EXPECT_EQ(model.ТочкиЧертежа[1].X, 120);
    EXPECT_EQ(model.ТочкиЧертежа[1].Обозначение, "3'");
    // Pass B: the existing positions, underlined where no refined position is given.
    EXPECT_EQ(model.ТочкиЧертежа[2].X, 100);
    EXPECT_EQ(model.ТочкиЧертежа[2].Обозначение, "1'");
    EXPECT_EQ(model.ТочкиЧертежа[2].ЦветЛинии, "черный");
    EXPECT_FALSE(model.ТочкиЧертежа[2].Подчеркнутая);
    EXPECT_EQ(model.ТочкиЧертежа[3].X, 110);
    EXPECT_EQ(model.ТочкиЧертежа[3].СтрокаТаблицы, 2);
    EXPECT_TRUE(model.ТочкиЧертежа[3].Подчеркнутая);
    for (const ТочкаЧертежа& p : model.ТочкиЧертежа)
        EXPECT_EQ(p.ТипТочки, "окружн. зал.");
}

TEST(DrawingModel, GenerationFourReadsPartBoundariesAsTwoPairs) {
    FakePlan plan;
    // УУГраницыЧасти: 1 name, 2-3 X and Y, in generation 4 also 4-5 refined X and Y.
    plan.table("УУГраницыЧасти", Уточняемые, 5, {{"1", "10", "20", "11", "21"}});
    for (int generation : {2, 3, 4, 5}) {
        SCOPED_TRACE(generation);
        const МодельЧертежа model = СобратьМодельЧертежа(plan, Уточняемые, "Уточняемые", generation);
        if (generation == 4) {
            ASSERT_EQ(model.ТочкиЧертежа.size(), 2u);
            EXPECT_EQ(model.ТочкиЧертежа[0].X, 11);
            EXPECT_EQ(model.ТочкиЧертежа[1].X, 10);
        } else {
            ASSERT_EQ(model.ТочкиЧертежа.size(), 1u);
            EXPECT_EQ(model.ТочкиЧертежа[0].X, 10);
            EXPECT_EQ(model.ТочкиЧертежа[0].Обозначение, "1");
        }
    }
}

TEST(DrawingModel, StyledTablesTakeStylesAndKeysFromTheirColumns) {
    FakePlan plan;
    // 1 plot, 2 name, 3 X, 4 Y, 5 symbol, 6 point colour, 7 line type, 8 line colour, 9 italic, 10 underline.
    plan.table("ЧУТочки", Чертеж, 10,
               {{":ЗУ1", "1", "0", "0", "точка", "красный", "пунктирная", "зеленый", "да", ""},
                {":ЗУ1", "2", "0", "10", " станция ", "", "", "", "", "x"},
                {":ЗУ1", "3", "10", "10", "", "", "сплошная", "", "", ""},
                {":ЗУ2", "4", "20", "20", "", "", "сплошная", "", "", ""},
                {":ЗУ2", "5", "20", "30", "", "", "сплошная", "", "", ""},
                {":ЗУ2", "6", "30", "30", "", "", "сплошная", "", "", ""},
                {":ЗУ2", "7", "30", "40", "", "", "сплошная", "", "", ""}});
    const МодельЧертежа model = СобратьМодельЧертежа(plan, Чертеж, "Чертеж", 8);
    ASSERT_EQ(model.ТочкиЧертежа.size(), 7u);
    EXPECT_EQ(model.ТочкиЧертежа[0].ТипТочки, "точка");
    EXPECT_EQ(model.ТочкиЧертежа[0].ЦветТочки, "красный");
    EXPECT_EQ(model.ТочкиЧертежа[0].ЦветЛинии, "зеленый");
    EXPECT_TRUE(model.ТочкиЧертежа[0].Курсив);
    EXPECT_FALSE(model.ТочкиЧертежа[0].Подчеркнутая);
    EXPECT_EQ(model.ТочкиЧертежа[1].ТипТочки, " станция ");  // untrimmed, as the drawing reads it
    EXPECT_TRUE(model.ТочкиЧертежа[1].Подчеркнутая);
    EXPECT_EQ(keys(model), QStringList({":ЗУ1", ":ЗУ1", ":ЗУ1", ":ЗУ2", ":ЗУ2", ":ЗУ2", ":ЗУ2"}));
    // The last point of :ЗУ1 ends its run; the first of :ЗУ2 closes the contour, so :ЗУ2's contour
    // opens at its second point; the last data row ends it.
    EXPECT_EQ(lineStyles(model), QStringList({"пунктирная", "", "нет", "сплошная", "сплошная", "сплошная", "нет"}));
}

TEST(DrawingModel, HeadersAreNotLookedForInStyledTables) {
    FakePlan plan;
    plan.table("ЧУТочки", Чертеж, 10, {{":ЗУ1", "1", "0", "0"}, {":ЗУ1", "(2)", "", ""}, {":ЗУ1", "3", "5", "5"}});
    const МодельЧертежа model = СобратьМодельЧертежа(plan, Чертеж, "Чертеж", 8);
    EXPECT_EQ(keys(model), QStringList({":ЗУ1", ":ЗУ1"}));
    // The blank row ends the first contour; the last row's point only opens the next one.
    EXPECT_EQ(lineStyles(model), QStringList({"нет", ""}));
}

TEST(DrawingModel, LineRowsJoinTheRowsTheyName) {
    FakePlan plan;
    std::vector<QStringList> points;
    for (int i = 1; i <= 8; ++i)
        points.push_back({":ЗУ1", QString::number(i), QString::number(i * 10), QString::number(i * 100)});
    points[4] = {"1", "5", "55", "555"};  // row 5: designation 1, name 5
    plan.table("ЧУТочки", Чертеж, 10, points);
    plan.table("ЧУЛинии", Чертеж, 6,
               {{"1 | 5", "Строка 7", "пунктирная", " красный ", "да"},
                {"1|5", "строка7", "", "", ""},
                {"Строка 0", "Строка 1", "", "", ""},
                {"5", "Строка 1", "", "", ""},
                {"1 | 5", "Строка 9", "", "", ""},
                {"2 | 2", "Строка 1", "", "", ""},
                {"Строка", "Строка 2", "", "", ""},
                {"Строка 2,5", "СТРОКА 3.5", "", "", ""}});
    const МодельЧертежа model = СобратьМодельЧертежа(plan, Чертеж, "Чертеж", 8);
    ASSERT_EQ(model.ЛинииЧертежа.size(), 3u);
    const ЛинияЧертежа& first = model.ЛинииЧертежа[0];
    EXPECT_EQ(first.КлючТаблицы, "ЧУЛинии");
    EXPECT_EQ(first.СтрокаТаблицы, 1);
    EXPECT_EQ(first.X1, 55);
    EXPECT_EQ(first.Y1, 555);
    EXPECT_EQ(first.X2, 70);
    EXPECT_EQ(first.Y2, 700);
    EXPECT_EQ(first.ТипЛинии, "пунктирная");
    EXPECT_EQ(first.ЦветЛинии, "красный");
    EXPECT_TRUE(first.ПоказыватьДлину);
    EXPECT_EQ(model.ЛинииЧертежа[1].СтрокаТаблицы, 2);
    EXPECT_FALSE(model.ЛинииЧертежа[1].ПоказыватьДлину);
    // "Строка 2,5" reads row 2; "3.5" rounds to the even 4.
    EXPECT_EQ(model.ЛинииЧертежа[2].СтрокаТаблицы, 8);
    EXPECT_EQ(model.ЛинииЧертежа[2].X1, 20);
    EXPECT_EQ(model.ЛинииЧертежа[2].X2, 40);
}

TEST(DrawingModel, ARowReferencePastTheLastRowNamesNothing) {
    FakePlan plan;
    plan.table("ЧУТочки", Чертеж, 10, {{":ЗУ1", "1", "10", "20"}, {":ЗУ1", "2", "30", "40"}});
    plan.table("ЧУЛинии", Чертеж, 6, {{"Строка 1", "Строка 3", "", "", ""}, {"Строка 1", "Строка 2", "", "", ""}});
    const МодельЧертежа model = СобратьМодельЧертежа(plan, Чертеж, "Чертеж", 8);
    ASSERT_EQ(model.ЛинииЧертежа.size(), 1u);
    EXPECT_EQ(model.ЛинииЧертежа[0].СтрокаТаблицы, 2);
}

// A line end names a row whose coordinates read: a row left out of the drawing, or one without
// coordinates, ends no line (it is never drawn to 0 or to the leading digits).
TEST(DrawingModel, ALineEndOnARowThatCannotBeReadNamesNothing) {
    FakePlan plan;
    plan.table("ЧУТочки", Чертеж, 10,
               {{":ЗУ1", "1", "10", "20"}, {":ЗУ1", "2", "30", "40"}, {":ЗУ1", "3", "5 0", "60"}, {":ЗУ2", "", "", ""}});
    plan.table("ЧУЛинии", Чертеж, 6,
               {{"Строка 1", "Строка 3", "", "", ""}, {"Строка 4", "Строка 2", "", "", ""},
                {"Строка 1", "Строка 2", "", "", ""}});
    const МодельЧертежа model = СобратьМодельЧертежа(plan, Чертеж, "Чертеж", 8);
    ASSERT_EQ(model.ЛинииЧертежа.size(), 1u);
    EXPECT_EQ(model.ЛинииЧертежа[0].СтрокаТаблицы, 3);
    EXPECT_EQ(labels(model), (QStringList{"1", "2"}));
    ASSERT_EQ(model.внеЧертежа.size(), 1);
    EXPECT_EQ(model.внеЧертежа[0].строка, 3);
    EXPECT_EQ(model.внеЧертежа[0].текст, "5 0");
}

// Each pair of a two-pair row is read alone: a refined pair that cannot be read leaves out the
// refined position only, named, and the existing one is drawn.
TEST(DrawingModel, ATwoPairRowLosesOnlyThePairThatCannotBeRead) {
    FakePlan plan;
    plan.table("УУТочки", Уточняемые, 6,
               {{"1", "", "100", "200", "101", "201"}, {"2", "", "110", "210", "111", ""}, {"3", "", "12x", "220", "", ""}});
    const МодельЧертежа model = СобратьМодельЧертежа(plan, Уточняемые, "Уточняемые", 8);
    QStringList drawn;
    for (const ТочкаЧертежа& p : model.ТочкиЧертежа)
        drawn << QString("%1 %2").arg(p.СтрокаТаблицы).arg(p.X);
    EXPECT_EQ(drawn, (QStringList{"1 101", "1 100", "2 110"}));
    ASSERT_EQ(model.внеЧертежа.size(), 2);
    EXPECT_EQ(model.внеЧертежа[0].строка, 2);
    EXPECT_TRUE(model.внеЧертежа[0].текст.isEmpty());
    EXPECT_EQ(model.внеЧертежа[1].строка, 3);
    EXPECT_EQ(model.внеЧертежа[1].текст, "12x");
}

TEST(DrawingModel, ALineTableMissingFromTheDescriptionIsNotRead) {
    FakePlan plan;
    plan.table("ЧУТочки", Чертеж, 10, {{":ЗУ1", "1", "10", "20"}, {":ЗУ1", "2", "30", "40"}});
    plan.table("ЧУЛинии", Чертеж, 6, {{"Строка 1", "Строка 2", "", "", ""}});
    plan.sections.erase("ЧУЛинии");
    EXPECT_TRUE(СобратьМодельЧертежа(plan, Чертеж, "Чертеж", 8).ЛинииЧертежа.empty());
}

TEST(DrawingModel, TheInstanceComesFromTheTabCaption) {
    FakePlan plan;
    plan.table("ОУТочкиЗемУч", Образуемые, 3, {{"1", "1", "1"}});
    plan.table("ОУТочкиЗемУч", Образуемые, 3, {{"1", "3", "3"}, {"2", "4", "4"}}, 3);
    const МодельЧертежа model = СобратьМодельЧертежа(plan, Образуемые, "Образуемые (3)", 8);
    EXPECT_EQ(model.раздел, РазделОбразуемыеУчастки);
    EXPECT_EQ(model.экземпляр, 3);
    ASSERT_EQ(model.ТочкиЧертежа.size(), 2u);
    EXPECT_EQ(model.ТочкиЧертежа[0].X, 3);
}

TEST(DrawingModel, TablesOfOtherSectionsAndFilteredEntriesAreSkipped) {
    FakePlan plan;
    plan.table("ОУТочкиЗемУч", Образуемые, 3, {{"1", "1", "1"}});
    plan.table("ОУТочкиЧастиЗемУч", Образуемые, 3, {{"2", "2", "2"}});
    plan.table("УУТочки", Уточняемые, 6, {{"3", "", "3", "3", "", ""}});
    МодельЧертежа model = СобратьМодельЧертежа(plan, Образуемые, "Образуемые", 8);
    EXPECT_EQ(labels(model), QStringList({"1", "2"}));
    model = СобратьМодельЧертежа(plan, Образуемые, "Образуемые", 8, "ОУТочкиЧастиЗемУч");
    EXPECT_EQ(labels(model), QStringList({"2"}));
    model = СобратьМодельЧертежа(plan, Образуемые, "Образуемые", 8, "УУТочки");
    EXPECT_FALSE(model.естьТаблицы);
}

TEST(DrawingModel, BuildingFillsTheSetAndTheShownInstance) {
    FakePlan plan;
    plan.table("ОУТочкиЗемУч", Образуемые, 3, {{"1", "1", "1"}}, 2);
    НаборТочек set;
    set.ТочкиЧертежа.resize(5);
    set.ЛинииЧертежа.resize(3);
    set.НачалаКонтуров = {0, 2};
    bool found = false;
    const ПостроенныйЧертеж formed = ПостроитьМодельЧертежа(set, plan, Образуемые, "Образуемые (2)", 8, found);
    EXPECT_TRUE(formed.построен);
    EXPECT_TRUE(found);
    EXPECT_EQ(set.ТочкиЧертежа.size(), 1u);
    EXPECT_TRUE(set.ЛинииЧертежа.empty());
    EXPECT_EQ(set.НачалаКонтуров, (МассивНачал{0, 2}));  // not touched
    EXPECT_EQ(formed.раздел, РазделОбразуемыеУчастки);
    EXPECT_EQ(formed.экземпляр, 2);
    EXPECT_FALSE(set.ТочкиЧертежа[0].Изменена);

    // A section without coordinate tables empties the set and leaves `found` as it was.
    const ПостроенныйЧертеж scheme = ПостроитьМодельЧертежа(set, plan, "СхемаКПТ", "Схема КПТ", 8, found);
    EXPECT_FALSE(scheme.построен);
    EXPECT_TRUE(found);
    EXPECT_TRUE(set.ТочкиЧертежа.empty());
    EXPECT_EQ(scheme.раздел, РазделСхемаКПТ);
    EXPECT_EQ(scheme.экземпляр, 1);
    found = false;
    ПостроитьМодельЧертежа(set, plan, "СхемаКПТ", "Схема КПТ", 8, found);
    EXPECT_FALSE(found);
}

namespace {

// A model told in full: its records' sources, places, names, contours and styles, the points it
// left out, its section instance.
QStringList told(const МодельЧертежа& model) {
    QStringList list{QString("%1 %2 %3").arg(model.раздел).arg(model.экземпляр).arg(model.естьТаблицы)};
    for (const ТочкаЧертежа& p : model.ТочкиЧертежа)
        list << QStringList{p.КлючТаблицы, QString::number(p.СтрокаТаблицы), QString::number(p.X), QString::number(p.Y),
                            p.Обозначение, p.КлючКонтура, p.ТипТочки, p.ЦветТочки, p.ТипЛинии, p.ЦветЛинии,
                            QString::number(p.Курсив), QString::number(p.Подчеркнутая)}
                    .join('|');
    for (const ЛинияЧертежа& l : model.ЛинииЧертежа)
        list << QStringList{l.КлючТаблицы, QString::number(l.СтрокаТаблицы), QString::number(l.X1), QString::number(l.Y1),
                            QString::number(l.X2), QString::number(l.Y2), l.ТипЛинии, l.ЦветЛинии,
                            QString::number(l.ПоказыватьДлину)}
                    .join('|');
    for (const ТочкаВнеЧертежа& point : model.внеЧертежа)
        list << ОписаниеТочкиВнеЧертежа(point);
    return list;
}

}  // namespace

// The model read from a copy of the plan's tables (as F5 reads a large drawing on another thread)
// is the model read from the plan, tab by tab: plots named by a marker row and by their field,
// two coordinate pairs, styled contours, free lines, points that cannot be read, another
// instance, a filter; and it stays so while the plan changes after the copy.
TEST(DrawingModel, ACopyOfThePlansTablesReadsAsThePlan) {
    FakePlan plan;
    plan.table("ОУТочкиЗемУч", Образуемые, 3,
               {{":ЗУ1", "", ""}, {"1", "0", "0"}, {"2", "0", "10"}, {"3", "abc", "10"}, {"4", "10", "0"}, {"5", "0", "0"}});
    plan.table("ОУТочкиЧастиЗемУч", Образуемые, 3, {{"7", "1", "1"}, {"8", "2", "", ""}});
    plan.sections["ОУНомерЗемУч"] = Образуемые;
    plan.values[{"ОУНомерЗемУч", 1}] = ":ЗУ9";
    plan.table("УУТочки", Уточняемые, 6,
               {{"1", "", "100", "200", "101", "201"}, {"2", "", "110", "210", "", ""}, {"3", "", "", "", "120", "220"}});
    std::vector<QStringList> points;
    for (int i = 1; i <= 6; ++i)
        points.push_back({QString(":ЗУ%1").arg(i / 4 + 1), QString("н%1").arg(i), QString::number(i * 10),
                          QString::number(i * 100), "треуг.", "синий", i == 3 ? "нет" : "пунктирная", "красный",
                          i == 2 ? "+" : "", i == 5 ? "+" : ""});
    plan.table("ЧУТочки", Чертеж, 10, points);
    plan.table("ЧУЛинии", Чертеж, 6, {{"Строка 1", "Строка 6", "сплошная", "зеленый", "да"}, {"Строка 2", "Строка 9", "", "", ""}});
    plan.table("ЧУТочки", Чертеж, 10, {{":ЗУ1", "н1", "5", "5"}, {":ЗУ1", "н2", "6", "7"}}, 2);

    struct Case {
        QString key, caption, filter;
    };
    const Case cases[] = {{Образуемые, "Образуемые", ""},   {Образуемые, "Образуемые", "ОУТочкиЧастиЗемУч"},
                          {Уточняемые, "Уточняемые", ""},   {Чертеж, "Чертеж", ""},
                          {Чертеж, "Чертеж (2)", ""},       {Чертеж, "Чертеж (3)", ""},
                          {"ТитульныйЛист", "Титульный", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE((c.caption + " " + c.filter).toStdString());
        FakePlan changing = plan;
        const QStringList fromPlan = told(СобратьМодельЧертежа(changing, c.key, c.caption, 8, c.filter));
        const КопияИсточникаЧертежа copy(changing, c.key, c.caption, 8, c.filter);
        EXPECT_EQ(told(СобратьМодельЧертежа(copy, c.key, c.caption, 8, c.filter)), fromPlan);
        // The plan changed after the copy: the copy reads as the plan read when it was made.
        for (auto& [where, grid] : changing.grids)
            grid.setRows(2);
        changing.values[{"ОУНомерЗемУч", 1}] = ":ЗУ5";
        changing.sections.erase("ЧУЛинии");
        if (fromPlan.size() > 1) {
            EXPECT_NE(told(СобратьМодельЧертежа(changing, c.key, c.caption, 8, c.filter)), fromPlan)
                << "the plan's change shows in its own model";
        }
        EXPECT_EQ(told(СобратьМодельЧертежа(copy, c.key, c.caption, 8, c.filter)), fromPlan);
    }
    // How much a copy holds to read: the rows of its point tables.
    EXPECT_EQ(КопияИсточникаЧертежа(plan, Чертеж, "Чертеж", 8).строкТочек(), 7);
    EXPECT_EQ(КопияИсточникаЧертежа(plan, Чертеж, "Чертеж (3)", 8).строкТочек(), 0);
}

// The label each point prints with: one label a place, its first point carrying every name found
// there, a place whose first point has no name labelled by the name a later point gives it.
TEST(PointLabels, EveryNameOfAPlacePrintsOnceAtItsFirstPoint) {
    const auto точка = [](double x, double y, const char* name) {
        ТочкаЧертежа т;
        т.X = x;
        т.Y = y;
        т.Обозначение = QString::fromUtf8(name);
        return т;
    };
    struct Case {
        const char* name;
        МассивТочек точки;
        std::vector<std::optional<QString>> подписи;
        double допуск = 0;  // metres
    };
    const Case cases[] = {
        {"one name a place", {точка(1, 2, "н1"), точка(3, 4, "н2")}, {"н1", "н2"}},
        {"two names", {точка(1, 2, "н3"), точка(1, 2, "1"), точка(3, 4, "н4")}, {"н3 (1)", std::nullopt, "н4"}},
        {"the closing point", {точка(1, 2, "н1"), точка(3, 4, "н2"), точка(1, 2, "н1")}, {"н1", "н2", std::nullopt}},
        {"the first point unnamed", {точка(1, 2, ""), точка(1, 2, "н5")}, {"н5", std::nullopt}},
        {"no name at all", {точка(1, 2, ""), точка(1, 2, "")}, {"", std::nullopt}},
        // A centimetre apart: one place where the print cannot show them apart (1:410), two
        // where only equal coordinates are one.
        {"a centimetre apart at 1:410", {точка(1, 2, "н3"), точка(1, 2.01, "1")}, {"н3 (1)", std::nullopt},
         ДопускМестаТочек(410)},
        {"a centimetre apart, exact", {точка(1, 2, "н3"), точка(1, 2.01, "1")}, {"н3", "1"}},
        {"farther than the tolerance", {точка(1, 2, "н3"), точка(1.3, 2, "1")}, {"н3", "1"}, ДопускМестаТочек(410)},
        // A place is measured from its first point: a third point near the second but beyond the
        // tolerance from the first is a place of its own.
        {"no chain", {точка(0, 0, "а"), точка(0.15, 0, "б"), точка(0.3, 0, "в")}, {"а (б)", std::nullopt, "в"}, 0.2},
        {"across a cell's edge", {точка(0.199, 0, "а"), точка(0.201, 0, "б")}, {"а (б)", std::nullopt}, 0.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ПодписиМестТочек(c.точки, c.допуск), c.подписи);
    }
    EXPECT_DOUBLE_EQ(ДопускМестаТочек(410), 0.205);
    EXPECT_EQ(ДопускМестаТочек(0), 0);
}

// The places of a crowd of points, as found through the grid, are those of a search of every
// earlier place: a point is of the nearest place whose first point lies within the tolerance (the
// first such place on a tie), else a place of its own; without a tolerance only equal coordinates
// (and -0 apart from 0) share one.
TEST(DrawingModel, PlacesOfACrowdAreThoseOfASearchOfEveryPlace) {
    const auto search = [](const МассивТочек& точки, double допуск) {
        std::vector<size_t> места(точки.size()), первые;
        for (size_t i = 0; i < точки.size(); ++i) {
            std::optional<size_t> место;
            double ближе = 0;
            for (size_t первая : первые) {
                const double d = std::hypot(точки[первая].X - точки[i].X, точки[первая].Y - точки[i].Y);
                const bool равны = допуск > 0 ? d <= допуск
                                             : std::signbit(точки[первая].X) == std::signbit(точки[i].X) &&
                                                   std::signbit(точки[первая].Y) == std::signbit(точки[i].Y) && d == 0;
                if (равны && (!место || d < ближе)) {
                    место = первая;
                    ближе = d;
                }
            }
            if (!место) {
                первые.push_back(i);
                место = i;
            }
            места[i] = *место;
        }
        return места;
    };
    std::mt19937 random(140);
    std::uniform_real_distribution<double> near(-3, 3);
    МассивТочек точки;
    for (int i = 0; i < 3000; ++i) {
        ТочкаЧертежа т;
        // Points on a lattice of a tenth (many equal ones and many at the tolerance's distance)
        // and points anywhere near them.
        т.X = i % 3 ? std::round(near(random) * 10) / 10 : near(random);
        т.Y = i % 3 ? std::round(near(random) * 10) / 10 : near(random);
        if (i % 97 == 0)
            т.X = i % 2 ? 0.0 : -0.0;
        // Three names in all: no place holds more names than a label, none is split.
        т.Обозначение = QStringLiteral("н%1").arg(i % 3);
        точки.push_back(т);
    }
    for (const double допуск : {0.0, 0.1, 0.25, 0.7}) {
        SCOPED_TRACE(допуск);
        EXPECT_EQ(ИменаМестТочек(точки, допуск).места, search(точки, допуск));
    }
}
