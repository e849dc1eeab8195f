// The entries of a second-generation unified land use, each into an instance of its own, and
// the contour keys of the generation's parcels.

#include <optional>

#include "Extract2015Fixture.h"

#include "extractimport/generations/SecondGenerationImport.h"
#include "extractimport/generations/SecondGenerationLandUse.h"

namespace {

namespace second_land_use_test {

// A second-generation contour: a triangle at (x, 0), closed.
QByteArray кольцо(double x) {
    QByteArray s = "<Entity_Spatial Ent_Sys='1'><Spatial_Element>";
    const double dx[] = {0, 10, 10, 0};
    const double dy[] = {0, 0, 10, 0};
    for (int i = 0; i < 4; ++i)
        s += "<Spelement_Unit Su_Nmb='" + QByteArray::number(i % 3 + 1) + "'><Ordinate X='" +
             QByteArray::number(x + dx[i]) + "' Y='" + QByteArray::number(dy[i]) + "' Ord_Nmb='" +
             QByteArray::number(i + 1) + "'/></Spelement_Unit>";
    return s + "</Spatial_Element></Entity_Spatial>";
}

QByteArray документ(const QByteArray& участки) {
    return "<Region_Cadastr_Vidimus_KV Version='05'><Package><Cadastral_Blocks><Cadastral_Block "
           "CadastralNumber='50:21:0110110'><Parcels>" +
           участки + "</Parcels></Cadastral_Block></Cadastral_Blocks></Package></Region_Cadastr_Vidimus_KV>";
}

// A unified land use of three entries: one with its own number, one with a record number, one
// whose contour has the other generation's element name.
QByteArray езп() {
    return документ("<Parcel CadastralNumber='50:21:0110110:100' Name='02'>" + кольцо(1000) +
                    "<SubParcels><SubParcel><Object_Entry CadastralNumber='50:21:0110110:7'/>" + кольцо(100) +
                    "</SubParcel><SubParcel Number_Record='12' Number_PP='5'>" + кольцо(200) +
                    "</SubParcel><SubParcel Number_Record='3'><EntitySpatial><Spatial_Element/></EntitySpatial>"
                    "</SubParcel></SubParcels></Parcel>");
}

}  // namespace second_land_use_test

class SecondGenerationLandUse : public Extract2015Fixture {
protected:
    SecondGenerationLandUse() { m_importers.установить(ВидИзвлечения::Второе, &импортерВыписокВторого()); }

    // The parcel chosen with separate tabs and the parts option; the entries' dialog answered
    // with `записи` (list positions; none: OK with nothing ticked; null: Отмена).
    void ответ(int режим, std::optional<QList<int>> записи = std::nullopt) {
        m_window.ответ = [=, this](ImportRun& run) {
            if (run.ИмпортВыборЧастей) {
                m_список = run.ИмпортОбозначение;
                QString выбор;
                for (int p : записи.value_or(QList<int>{}))
                    выбор += "/*/" + QString::number(p);
                run.ИмпортОбозначение = выбор;
                run.ДиалогПодтвержден = записи.has_value();
                return;
            }
            ВыбратьОбъекты({0}, true)(run);
            run.ИмпортРежимВыбора = режим;
        };
    }
    bool естьТочки(int instance) { return !таблица("ОУТочкиЗемУч", instance).text(1, 2).isEmpty(); }
    // The numbers of column `col` of a points table.
    QList<double> числа(const QString& table, int col, int instance = 1) {
        QList<double> xs;
        TextGrid& grid = таблица(table, instance);
        for (int r = 1; r < grid.rows(); ++r)
            if (!grid.text(r, col).isEmpty())
                xs << grid.text(r, col).toDouble();
        return xs;
    }

    QString m_список;
};

TEST_F(SecondGenerationLandUse, DesignationsAndLabelsOfEntries) {
    const QString cn = "50:21:0110110:100";
    struct Case {
        const char* запись;
        int n;
        const char* обозначение;
        const char* подпись;
    };
    const Case cases[] = {
        {"<E><Object_Entry CadastralNumber='X'/></E>", 1, "X", "1 (X)"},
        {"<E><Object_Entry CadastralNumber=''/></E>", 2, "50:21:0110110:100/чзу2", "2 (50:21:0110110:100)"},
        {"<E Number_Record='12'/>", 3, "50:21:0110110:100/12", "3 (50:21:0110110:100/12)"},
        {"<E Number_Record=''/>", 4, "50:21:0110110:100/чзу4", "4 (50:21:0110110:100/чзу4)"},
        {"<E Number_PP='7'/>", 5, "50:21:0110110:100/чзу5", "5 (50:21:0110110:100/чзу5)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.запись);
        ТестовыйXML xml(QString::fromUtf8(c.запись));
        EXPECT_EQ(ОбозначениеЗаписиЕЗП(xml.корень(), cn, c.n), QString::fromUtf8(c.обозначение));
        EXPECT_EQ(ПодписьЗаписиЕЗП(xml.корень(), cn, c.n), QString::fromUtf8(c.подпись));
    }
}

// Every entry into an instance of its own, named by its designation; an entry whose contour
// has the other generation's name gets its instance without points.
TEST_F(SecondGenerationLandUse, EveryEntryIntoAnInstanceOfItsOwn) {
    вкладка("ОбразуемыеУчастки");
    ответ(0);
    EXPECT_EQ(импорт(second_land_use_test::езп()), ИтогИмпорта::Выполнен);
    EXPECT_EQ(m_window.добавлений, 3);
    EXPECT_EQ(значение("ОУНомерЗемУч", 1), "50:21:0110110:100");
    EXPECT_EQ(значение("ОУНомерЗемУч", 2), "50:21:0110110:7");
    EXPECT_EQ(значение("ОУНомерЗемУч", 3), "50:21:0110110:100/12");
    EXPECT_EQ(значение("ОУНомерЗемУч", 4), "50:21:0110110:100/3");
    EXPECT_EQ(значение("ОУНомКадКвар", 2), "50:21:0110110");
    EXPECT_TRUE(естьТочки(2));
    EXPECT_TRUE(естьТочки(3));
    EXPECT_FALSE(естьТочки(4)) << "only Entity_Spatial is this generation's contour";
    EXPECT_TRUE(числа("ОУТочкиЗемУч", 2, 2).contains(100)) << "the entry's own contour";
    EXPECT_FALSE(числа("ОУТочкиЗемУч", 2, 2).contains(200));
    EXPECT_TRUE(числа("ОУТочкиЗемУч", 2, 3).contains(200));
    EXPECT_FALSE(m_status.texts().contains("Импорт ЗУ, входящих в состав ЕЗП, пока не поддерживается."));
    EXPECT_EQ(статус(), "Импорт успешно завершен.");
}

// Chosen in the dialog: the labels, the chosen entry alone; OK with nothing ticked or Отмена
// imports no entry, the parcel itself stays imported.
TEST_F(SecondGenerationLandUse, EntriesChosenInTheDialog) {
    вкладка("ОбразуемыеУчастки");
    ответ(1, QList<int>{1});
    EXPECT_EQ(импорт(second_land_use_test::езп()), ИтогИмпорта::Выполнен);
    EXPECT_EQ(m_список, "/*/1 (50:21:0110110:7)/*/2 (50:21:0110110:100/12)/*/3 (50:21:0110110:100/3)");
    EXPECT_EQ(m_window.добавлений, 1);
    EXPECT_EQ(значение("ОУНомерЗемУч", 2), "50:21:0110110:100/12");

    for (const std::optional<QList<int>>& нет : {std::optional<QList<int>>{QList<int>{}}, std::optional<QList<int>>{}}) {
        SCOPED_TRACE(нет.has_value());
        вкладка("ОбразуемыеУчастки");
        m_window.добавлений = 0;
        m_prompter.answer(Answer::No);
        ответ(1, нет);
        EXPECT_EQ(импорт(second_land_use_test::езп()), ИтогИмпорта::Выполнен);
        EXPECT_EQ(m_window.добавлений, 0);
        EXPECT_EQ(значение("ОУНомерЗемУч", 1), "50:21:0110110:100");
    }
}

// Into a drawing section the dialog offers the entries with a contour element; the entries'
// points go into their instances' points tables, the other generation's element brings none.
TEST_F(SecondGenerationLandUse, ADrawingSectionTakesTheEntriesWithCoordinates) {
    using namespace second_land_use_test;
    вкладка("ЧертежУчастков");
    ответ(1, QList<int>{0, 2});
    const QByteArray безКонтура = документ(
        "<Parcel CadastralNumber='50:21:0110110:100' Name='02'>" + кольцо(1000) +
        "<SubParcels><SubParcel Number_Record='1'>" + кольцо(100) + "</SubParcel><SubParcel Number_Record='2'/>"
        "<SubParcel Number_Record='3'><EntitySpatial><Spatial_Element/></EntitySpatial></SubParcel>"
        "<SubParcel Number_Record='4'>" + кольцо(400) + "</SubParcel></SubParcels></Parcel>");
    EXPECT_EQ(импорт(безКонтура), ИтогИмпорта::Выполнен);
    EXPECT_EQ(m_список, "/*/1 (50:21:0110110:100/1)/*/2 (50:21:0110110:100/3)/*/3 (50:21:0110110:100/4)");
    EXPECT_EQ(m_window.добавлений, 2);
    EXPECT_TRUE(числа("ЧУТочки", 3).contains(1000));
    EXPECT_TRUE(числа("ЧУТочки", 3, 2).contains(100)) << "the first listed entry";
    EXPECT_TRUE(числа("ЧУТочки", 3, 3).contains(400)) << "the third listed entry";
}

// The keys of a parcel's own contour: none in a drawing section, the parcel's number in a text
// section, emptied there when each parcel goes to its own tab; the contours of "Contours" keep
// theirs.
TEST_F(SecondGenerationLandUse, ContourKeysOfTheGeneration) {
    using namespace second_land_use_test;
    const QByteArray один = документ("<Parcel CadastralNumber='50:21:0110110:1'>" + кольцо(100) + "</Parcel>");
    const QByteArray контуры = документ(
        "<Parcel CadastralNumber='50:21:0110110:2'><Contours><Contour Number_Record='1'>" + кольцо(300) +
        "</Contour><Contour Number_Record='2'>" + кольцо(400) + "</Contour></Contours></Parcel>");
    auto ключи = [this](const QString& table, int col) {
        QStringList keys;
        TextGrid& grid = таблица(table);
        for (int r = 1; r < grid.rows(); ++r)
            for (int c = 1; c <= col; ++c)
                if (grid.text(r, c).startsWith("50:21:"))
                    keys << grid.text(r, c);
        return keys;
    };
    вкладка("ЧертежУчастков");
    m_window.ответ = ВыбратьОбъекты({0});
    EXPECT_EQ(импорт(один), ИтогИмпорта::Выполнен);
    EXPECT_TRUE(ключи("ЧУТочки", 1).isEmpty()) << ключи("ЧУТочки", 1).join(' ').toStdString();
    EXPECT_TRUE(числа("ЧУТочки", 3).contains(100));

    вкладка("ОбразуемыеУчастки");
    EXPECT_EQ(импорт(один), ИтогИмпорта::Выполнен);
    EXPECT_EQ(ключи("ОУТочкиЗемУч", 3), QStringList{"50:21:0110110:1"});

    строки("ОУТочкиЗемУч", {});
    m_window.ответ = ВыбратьОбъекты({0}, true);
    EXPECT_EQ(импорт(один), ИтогИмпорта::Выполнен);
    EXPECT_TRUE(ключи("ОУТочкиЗемУч", 3).isEmpty()) << ключи("ОУТочкиЗемУч", 3).join(' ').toStdString();

    строки("ОУТочкиЗемУч", {});
    EXPECT_EQ(импорт(контуры), ИтогИмпорта::Выполнен);
    EXPECT_EQ(ключи("ОУТочкиЗемУч", 3), (QStringList{"50:21:0110110:2(1)", "50:21:0110110:2(2)"}));
}

}  // namespace
