// The main window's import of a parcel's points from an older extract: rings closed, contour
// labels, the same-point test, and the run: the kind of file, the choice among several parcels,
// the question's clearing only once a file is taken, nothing changed by a file without points.

#include "Extract2015Fixture.h"

#include "extractimport/ExtractPointsImport.h"

namespace {

namespace extract_points_test {

// Builds one ring whose points are numbered from `первый` in Ord_Nmb, the number the tests later
// find as the designation. The ring is left open: closing it is the reader's work, so the expected
// counts are one more than the points given here.
QByteArray кольцоТочек(const QList<std::pair<const char*, const char*>>& xy, int первый = 1) {
    QByteArray s = "<Entity_Spatial><Spatial_Element>";
    int n = первый;
    for (const auto& [x, y] : xy)
        s += "<Spelement_Unit><Ordinate X='" + QByteArray(x) + "' Y='" + QByteArray(y) + "' Ord_Nmb='" +
             QByteArray::number(n++) + "'/></Spelement_Unit>";
    return s + "</Spatial_Element></Entity_Spatial>";
}

// The root element's name is a parameter because the import tells the kinds of extract apart by
// it. Every parcel gets the same three points, numbered from 10 * i + 1 (1 to 3, then 11 to 13),
// and one X is written with a decimal comma. The derived parcel has two points, 90 and 91.
QByteArray выпискаТочек(const QByteArray& корень, int участков, bool потомок = false) {
    QByteArray s = "<" + корень + "><Package><Parcels>";
    for (int i = 0; i < участков; ++i)
        s += "<Parcel CadastralNumber='77:1:" + QByteArray::number(i + 1) + "'>" +
             кольцоТочек({{"10", "20"}, {"12,5", "20"}, {"12.5", "25"}}, 10 * i + 1) + "</Parcel>";
    if (потомок)
        s += "<OffspringParcel CadastralNumber='77:1:9'>" + кольцоТочек({{"1", "1"}, {"2", "2"}}, 90) +
             "</OffspringParcel>";
    return s + "</Parcels></Package></" + корень + ">";
}

// Stands in for the window: it answers the import's questions from its fields and records what was
// asked of it, so a test sets the fields before the run and reads the records after it.
class ОкноТочек final : public ОкноТочекВыписки {
public:
    explicit ОкноТочек(СредаПлана& среда) : m_env(среда) {}
    СредаПлана& среда() override { return m_env; }
    QString ключВкладки() const override { return "ОбразуемыеУчастки"; }
    QString подписьВкладки() const override { return подпись; }
    bool РазделЗаполнен(const QString&, int) override { return заполнен; }
    void очиститьВкладку(const QString& k, int n) override { очищено << k + ' ' + QString::number(n); }
    // Counts the request and refuses it, so the import has to go on with the instance it already
    // has.
    bool ДобавитьРаздел() override {
        ++добавлений;
        return false;
    }
    std::optional<int> ВыбратьУчасток(const std::vector<Запись>& записи) override {
        // Cleared on each call, so the list holds the last choice offered; it stays empty when no
        // choice was asked for.
        показанные.clear();
        for (const Запись& з : записи)
            показанные << з.текст;
        return ответ;
    }
    ДиалогПараметровВставки& диалогПараметров() override { return *параметры; }
    QString подпись = "ЗУ";
    // "Параметры вставки", answered by the test.
    ДиалогПараметровВставки* параметры = nullptr;
    bool заполнен = false;
    QStringList очищено;
    int добавлений = 0;
    QStringList показанные;
    // An index into the list shown, where 0 is "Все участки"; no value stands for a cancelled
    // choice.
    std::optional<int> ответ;

private:
    СредаПлана& m_env;
};

}  // namespace extract_points_test

class ExtractPointsImport : public Extract2015Fixture {
protected:
    ExtractPointsImport() { m_окно.параметры = &m_options; }
    bool импортТочек(const QByteArray& xml, bool выписка = true) {
        // The file is queued before the run because the import asks the chooser for it. The
        // numbers after the table's key are the columns of the designation, X, Y and contour
        // label.
        m_chooser.choose(файл(xml));
        return ИмпортТочекИзВыписки(m_окно, m_экземпляр, {"ОУТочкиЗемУч", 1, 2, 3, 4}, выписка, m_insertOptions);
    }
    extract_points_test::ОкноТочек m_окно{m_env};
    int m_экземпляр = 1;
};

// A ring of n points gives n + 1 records, the last repeating the first; "12,5" reads as 12.5.
TEST_F(ExtractPointsImport, ARingIsClosedByItsFirstPoint) {
    using namespace extract_points_test;
    // Blanks inside a number are dropped (" 2 0 " is 20), and the X that is no number reads as 0
    // while its point is kept. Four points thus give five records.
    ТестовыйXML x(QString::fromUtf8(кольцоТочек({{"10", "20"}, {"12,5", " 2 0 "}, {"12.5", "25"}, {"x", "1"}})));
    ТочкиВыписки ч;
    ПрочитатьТочкиКонтураXML(ч, x.корень(), "К");
    ASSERT_EQ(ч.точки.size(), 5u);
    EXPECT_EQ(ч.точки[1].X, 12.5);
    EXPECT_EQ(ч.точки[1].Y, 20);
    EXPECT_EQ(ч.точки[3].X, 0);
    // The closing record repeats the designation, the coordinates and the contour label of the
    // first.
    EXPECT_EQ(ч.точки[4].Обозначение, "1");
    EXPECT_EQ(ч.точки[4].X, 10);
    EXPECT_EQ(ч.точки[4].КлючКонтура, "К");
}

TEST_F(ExtractPointsImport, ContourLabels) {
    using namespace extract_points_test;
    // Two points make three records once closed, so the loop below steps by 3 to take one label
    // from each ring.
    const QByteArray r = кольцоТочек({{"1", "1"}, {"2", "2"}});
    ТестовыйXML x(QString::fromUtf8("<Parcel CadastralNumber='КН'>" + r + "<Contours><Contour Number_PP='1'>" + r +
                                    r + "</Contour><Contour Number_PP='2'>" + r + "</Contour><Contour>" + r +
                                    "</Contour></Contours><SubParcels><SubParcel Number_PP='1'>" + r +
                                    "</SubParcel><SubParcel Number_PP=''>" + r + "</SubParcel><SubParcel>" + r +
                                    "</SubParcel></SubParcels></Parcel>"));
    ТочкиВыписки ч;
    ПрочитатьКонтурыУчасткаXML(ч, x.корень());
    QStringList метки;
    for (size_t i = 0; i < ч.точки.size(); i += 3)
        метки << ч.точки[i].КлючКонтура;
    // Eight rings are written but seven labels come back: the second ring set of contour 1 is not
    // read. A contour without a number gets an empty label, while a part with an empty or absent
    // number gets the parcel's own.
    EXPECT_EQ(метки, (QStringList{"КН", "КН(1)", "КН(2)", "", "КН/1", "КН", "КН"}));
}

TEST_F(ExtractPointsImport, TheSamePointTest) {
    TextGrid grid;
    grid.setCols(3);
    grid.setRows(3);
    grid.setText(1, 1, "1");
    // The padding shows that the cell is compared without its outer blanks: prefix and number join
    // into "н12".
    grid.setText(1, 2, "  н12  ");
    ТестовыйXML узел("<P><G Point_Pref='н' Num_Geopoint='12'/></P>");
    EXPECT_TRUE(проверкаТаЖеТочка(grid, 1, узел.корень()));
    ТестовыйXML второй("<P><A/><G Point_Pref='н' Num_Geopoint='12'/></P>");
    EXPECT_TRUE(проверкаТаЖеТочка(grid, 1, второй.корень()));
    // The point is looked for among the first two children only, so one in third place does not
    // match.
    ТестовыйXML третий("<P><A/><B/><G Point_Pref='н' Num_Geopoint='12'/></P>");
    EXPECT_FALSE(проверкаТаЖеТочка(grid, 1, третий.корень()));
    ТестовыйXML пустой("<P><A/><B/></P>");
    EXPECT_TRUE(проверкаТаЖеТочка(grid, 2, пустой.корень())) << "an empty designation matches a blank row";
    EXPECT_FALSE(проверкаТаЖеТочка(grid, 1, пустой.корень()));
    // Row 7 lies beyond the grid's three rows and gives false.
    EXPECT_FALSE(проверкаТаЖеТочка(grid, 7, узел.корень()));
}

// One parcel: no list; the points written as read, with "." and the rows numbered.
TEST_F(ExtractPointsImport, OneParcelIntoTheTable) {
    using namespace extract_points_test;
    // Reset first, so that the check at the end shows the import itself marked the plan as
    // changed.
    m_plan.УстановитьПланИзменен(false);
    ASSERT_TRUE(импортТочек(выпискаТочек("Region_Cadastr_Vidimus_KV", 1)));
    EXPECT_TRUE(m_окно.показанные.isEmpty());
    TextGrid& grid = таблица("ОУТочкиЗемУч");
    // The heading, three points and the closing row.
    ASSERT_EQ(grid.rows(), 5);
    EXPECT_EQ(строка("ОУТочкиЗемУч", 2).mid(0, 4), (QStringList{"2", "12.5", "20", "77:1:1"}));
    EXPECT_EQ(строка("ОУТочкиЗемУч", 4).mid(0, 3), (QStringList{"1", "10", "20"}));
    EXPECT_EQ(grid.text(4, 0), "4");
    EXPECT_EQ(статус(), "Импорт успешно завершен.");
    EXPECT_TRUE(m_plan.ПланИзменен());
}

// Several parcels: "Все участки" first, then the parcels and the derived parcel; "all" reads
// every Parcel and no derived parcel; a cancelled choice changes nothing.
TEST_F(ExtractPointsImport, TheChoiceAmongSeveralParcels) {
    using namespace extract_points_test;
    m_окно.ответ = 0;
    ASSERT_TRUE(импортТочек(выпискаТочек("Region_Cadastr", 2, true), false));
    EXPECT_EQ(m_окно.показанные, (QStringList{"Все участки", "77:1:1", "77:1:2", "77:1:9"}));
    // The heading and two closed rings of four rows: 1 + 2 * 4 = 9. The derived parcel would have
    // added three more.
    EXPECT_EQ(таблица("ОУТочкиЗемУч").rows(), 9);
    m_окно.ответ = 3;
    ASSERT_TRUE(импортТочек(выпискаТочек("Region_Cadastr", 2, true), false));
    // The rows are added below those of the run before: 9 + 2 points + 1 closing row = 12.
    EXPECT_EQ(таблица("ОУТочкиЗемУч").rows(), 12);
    EXPECT_EQ(строка("ОУТочкиЗемУч", 11).value(3), "77:1:9");
    m_окно.ответ.reset();
    EXPECT_FALSE(импортТочек(выпискаТочек("Region_Cadastr", 2, true), false));
    EXPECT_EQ(таблица("ОУТочкиЗемУч").rows(), 12);
}

// The kind of file against the one asked for.
TEST_F(ExtractPointsImport, TheKindOfFile) {
    using namespace extract_points_test;
    // The root element, whether a ГКН extract was asked for, and the single message expected. The
    // first two cases point to the other command; the last root belongs to neither kind.
    const std::tuple<const char*, bool, const char*> cases[] = {
        {"Region_Cadastr", true,
         "Файл не является выпиской из ГКН, а является выпиской из КПТ. Воспользуйтесь функцией \"Импорт из КПТ\"."},
        {"Region_Cadastr_Vidimus_KV", false,
         "Файл не является выпиской из КПТ, а является выпиской из ГКН. Воспользуйтесь функцией \"Импорт из ГКН\"."},
        {"KPT", true, "Обнаружены ошибки в формате файла. Файл не является выпиской из ГКН. Выберите другой файл."},
    };
    for (const auto& [корень, выписка, текст] : cases) {
        SCOPED_TRACE(корень);
        // Texts of the case before would otherwise add to this one's and break the comparison with
        // a single message.
        m_prompter.clear();
        EXPECT_FALSE(импортТочек(выпискаТочек(корень, 1), выписка));
        EXPECT_EQ(m_prompter.texts(), QStringList{QString::fromUtf8(текст)});
        EXPECT_EQ(таблица("ОУТочкиЗемУч").text(1, 2), "");
    }
}

// A filled instance answered Да is cleared only when a file gives points: a cancelled file dialog
// and a file without points leave it; Нет asks for a new instance, a refusal keeps the current.
TEST_F(ExtractPointsImport, TheQuestionsClearingWaitsForPoints) {
    using namespace extract_points_test;
    m_окно.заполнен = true;
    m_prompter.answer(Answer::Yes);
    m_chooser.cancel();
    // Called directly, because `импортТочек` would queue a file over the cancelled dialog.
    EXPECT_FALSE(ИмпортТочекИзВыписки(m_окно, m_экземпляр, {"ОУТочкиЗемУч", 1, 2, 3, 4}, true, m_insertOptions));
    EXPECT_EQ(статус(), "Импорт не выполнен.");
    m_prompter.answer(Answer::Yes);
    // The root is of the right kind and the parcel is there, so only the lack of points stops this
    // run.
    EXPECT_FALSE(импортТочек("<Region_Cadastr_Vidimus_KV><Parcel CadastralNumber='1'/></Region_Cadastr_Vidimus_KV>"));
    EXPECT_TRUE(m_окно.очищено.isEmpty());
    m_prompter.answer(Answer::Yes);
    ASSERT_TRUE(импортТочек(выпискаТочек("Region_Cadastr_Vidimus_KV", 1)));
    // One entry after three runs answered Yes: only the run that brought points cleared the
    // instance.
    EXPECT_EQ(m_окно.очищено, QStringList{"ОбразуемыеУчастки 1"});
    m_prompter.answer(Answer::No);
    ASSERT_TRUE(импортТочек(выпискаТочек("Region_Cadastr_Vidimus_KV", 1)));
    // The new instance was asked for once and refused, yet the import succeeded and the number
    // stayed 1.
    EXPECT_EQ(m_окно.добавлений, 1);
    EXPECT_EQ(m_экземпляр, 1);
}

}  // namespace
