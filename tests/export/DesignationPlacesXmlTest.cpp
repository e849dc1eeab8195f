// One designation, one place: the document's check names a designation a plot's table gives two
// different places (the hole of an extract's parcel numbered 1 to 4 again, as the outer boundary is)
// by the row that gives it the second place, with both rows and places as they were typed; a ring's
// closing row, a vertex two contours share and a refined point whose refined place is not its
// existing one are one point each and are not named.

#include "ExportFixture.h"
#include "Generation8Export.h"

namespace {

class DesignationPlacesXml : public ExportFixture {
protected:
    // The problems of the document at the table, "column, row: text" (the column's caption).
    QStringList named(const QString& key) {
        QStringList texts;
        const auto document = exportGeneration8(plan);
        for (const ExportProblem& p : document->problems)
            if (p.where.field == field(key) && p.text.contains("указана в двух разных местах"))
                texts << describeProblem(p);
        return texts;
    }
};

// A square of 30 m with a square hole of 10 m whose four corners were given the outer boundary's
// numbers н1 to н4: each of the hole's rows is named at its row with the outer corner's row and
// place; its closing row, the first corner again, is not named twice. With the hole numbered н5 to
// н8 nothing is named; neither is a second contour that takes н3 at the corner it shares with the
// first.
TEST_F(DesignationPlacesXml, ADesignationAtTwoPlacesOfAPlotsTableIsNamedByBothRows) {
    fillFormedPlots(1, false);
    set(1, "ОУПлощадьЗемУч", "800 ± 10");
    QList<QStringList> rows = squareRing(1000.0, 2000.0, 30.0, 1);
    rows << QStringList{""} << squareRing(1010.0, 2010.0, 10.0, 1);
    table(1, "ОУТочкиЗемУч", rows);
    const QStringList doubled = named("ОУТочкиЗемУч");
    ASSERT_EQ(doubled.size(), 4) << doubled.join('\n').toStdString();
    const QString где = QStringLiteral("Образуемые, «%1», графа «%2», ")
                              .arg(plainCaption(ЗаклНадпись(field("ОУТочкиЗемУч"))),
                                   plainCaption(ГрафНадпись(*НомерНачальныйТаблицы("ОУТочкиЗемУч"))));
    EXPECT_EQ(doubled[0], где + "строка 7: точка н1 указана в двух разных местах: строка 1 (X 1000.00, Y 2000.00) и "
                                  "строка 7 (X 1010.00, Y 2010.00): у точек в разных местах должны быть разные "
                                  "обозначения — переименуйте одну из них или исправьте координаты");
    EXPECT_TRUE(doubled[3].startsWith(где + "строка 10: точка н4 указана в двух разных местах: строка 4 (X 1000.00, "
                                              "Y 2030.00) и строка 10 (X 1010.00, Y 2020.00)"))
        << doubled[3].toStdString();

    rows = squareRing(1000.0, 2000.0, 30.0, 1);
    rows << QStringList{""} << squareRing(1010.0, 2010.0, 10.0, 5);
    table(1, "ОУТочкиЗемУч", rows);
    EXPECT_EQ(named("ОУТочкиЗемУч"), QStringList{});

    // Two contours meeting at (1030, 2030): the second's corner there is н3 again.
    set(1, "ОУПлощадьЗемУч", "1300 ± 13");
    rows = squareRing(1000.0, 2000.0, 30.0, 1);
    rows.prepend({":ЗУ1(1)"});
    rows << QStringList{":ЗУ1(2)"};
    QList<QStringList> second = squareRing(1030.0, 2030.0, 20.0, 5);
    second[0][0] = second[4][0] = "н3";
    rows << second;
    table(1, "ОУТочкиЗемУч", rows);
    EXPECT_EQ(named("ОУТочкиЗемУч"), QStringList{});
}

// A refined plot's table names each pair by its own designation column: a point refined to
// another place keeps its designation in the existing pair and is not named; two existing places
// under one designation are, in the existing pair's column.
TEST_F(DesignationPlacesXml, EachPairOfARefinedPlotsTableIsComparedByItsOwnColumn) {
    refinedParcelOnly();
    const auto refined = [this](const QString& thirdExisting) {
        QList<QStringList> rows;
        for (const QStringList& corner : squareRing(1000.0, 2000.0, 20.0, 1)) {
            // The existing places lie 0.5 m west of the refined ones.
            const QString west = QString::number(corner[2].toDouble() - 0.5, 'f', 2);
            rows << QStringList{corner[0].mid(1), "", corner[1], west, corner[1], corner[2], "0.10", corner[4]};
        }
        rows[2][0] = thirdExisting;
        table(1, "УУТочки", rows);
        return named("УУТочки");
    };
    EXPECT_EQ(refined("3"), QStringList{});
    const QStringList doubled = refined("1");
    ASSERT_EQ(doubled.size(), 1) << doubled.join('\n').toStdString();
    EXPECT_TRUE(doubled[0].contains("строка 3: точка 1 указана в двух разных местах: строка 1 (X 1000.00, Y 1999.50) и "
                                    "строка 3 (X 1020.00, Y 2019.50)"))
        << doubled[0].toStdString();
}

}  // namespace
