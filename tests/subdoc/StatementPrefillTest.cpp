/*
 * Checks how a statement is pre-filled from a plan: the statement type depends on whether the plan
 * has formed parcels, and the three change boxes on what the specified parcels contain. The
 * fixture describes an area field, a points table and a parts table, builds the editor and starts
 * with the instances turned off. Tests turn on instances, fill them and read the result as a type
 * name or as a string of three box digits. The last test goes through the real opening to show
 * that a stored statement is left alone.
 */
#include "support/QtPrinters.h"

#include "SubdocKit.h"
#include "plan/FakePlanEnvironment.h"

#include "model/SectionTable.h"
#include "plan/PlanDocument.h"
#include "subdoc/StatementPrefill.h"

namespace {

// A plan whose specified parcels have an area, points and parts; instances are set per case.
class StatementPrefill : public ::testing::Test {
public:
    // The fields are described first and the editor is built after that, so the build can see
    // them. The instances 1 to 3 of the three sections are then turned off, which gives each test
    // an empty plan to start from.
    StatementPrefill() {
        FixtureDescriptions& f = env.fixture();
        f.addField(РазделУточняемыеУчастки, "УУПлощадьЗемУч", "Текст");
        f.addField(РазделУточняемыеУчастки, "УУТочки", "Таблица", {}, "5");
        f.addField(РазделУточняемыеУчастки, "УУЧасти", "Таблица", {}, "3");
        f.addColumns("УУТочки", {{.key = "УУТИмя", .caption = "Обозначение"}, {.key = "УУТX", .caption = "X"}});
        f.addColumns("УУЧасти", {{.key = "УУЧНомер", .caption = "Номер"}});
        env.ОчиститьРедактор();
        env.ПостроитьРаздел();
        PlanDocument& plan = env.план();
        for (int s : {РазделОбразуемыеУчастки, РазделУточняемыеУчастки, РазделОбразуемыеЧасти})
            for (int j = 1; j <= 3; ++j)
                plan.УстановитьЭкземпляр(s, j, false);
    }
    // Instance j of the specified parcels with its area and its tables (one data row each).
    void specified(int j, const QString& area, const QStringList& point, const QStringList& part) {
        PlanDocument& plan = env.план();
        plan.УстановитьЭкземпляр(РазделУточняемыеУчастки, j, true);
        // The number of an element combines the instance with the field's number in the
        // descriptions, so parcels 1 and 3 have separate areas and tables.
        auto number = [&](const char* key) { return НомерЭлемента(j, env.описания().НомерЗакладки(key)); };
        plan.createValue(number("УУПлощадьЗемУч"), area);
        // Row 0 is the heading and row 1 the single data row. Missing cells stay unset: {"1"}
        // fills column 0 only.
        TextGrid* points = plan.createGrid(number("УУТочки"), 2, 3);
        for (int c = 0; c < point.size(); ++c)
            points->setText(1, c, point[c]);
        TextGrid* parts = plan.createGrid(number("УУЧасти"), 2, 2);
        for (int c = 0; c < part.size(); ++c)
            parts->setText(1, c, part[c]);
    }
    // The kind opened empty with every change box ticked, then pre-filled from the plan.
    std::pair<std::unique_ptr<ОписаниеПоддокумента>, ЗначенияПоддокумента> prefilled(const QString& kind) {
        auto d = loadKind(kind);
        auto v = ЗначенияПоддокумента::дляОписания(*d);
        // A kind without one of these boxes gives a negative number, and that box is skipped. The
        // others start ticked, so a "0" afterwards shows that the pre-fill cleared it.
        for (const char* id : {"Parcel/chArea", "Parcel/chLocation", "Parcel/chParts"})
            if (d->НомерЗакладки(id) >= 0)
                v.установить(d->НомерЗакладки(id), "1");
        ЗаполнитьЗаявлениеИзПлана(*d, v, env.план(), env.описания());
        return {std::move(d), std::move(v)};
    }
    // Gives one digit per box in the order area, location, parts: "110" means that only the parts
    // box was cleared.
    QString boxes() {
        auto [d, v] = prefilled("Parcel");
        QString text;
        for (const char* id : {"Parcel/chArea", "Parcel/chLocation", "Parcel/chParts"})
            text += v.значение(idOf(*d, id));
        return text;
    }
    QString statementType() {
        auto [d, v] = prefilled("StatementGKN");
        return v.значение(idOf(*d, "StatementGKN/Type"));
    }
    FakePlanEnvironment env;
};

// Without any parcel the boxes stay ticked and the type is the one for changes.
TEST_F(StatementPrefill, NothingInThePlan) {
    EXPECT_EQ(statementType(), "Учет изменений");
    EXPECT_EQ(boxes(), "111");
}

TEST_F(StatementPrefill, AFormedParcel) {
    env.план().УстановитьЭкземпляр(РазделОбразуемыеУчастки, 2, true);
    // The specified parcel is empty and would give cause to clear boxes, but the formed parcel
    // takes precedence.
    specified(1, "", {}, {});
    EXPECT_EQ(statementType(), "Постановка на учет");
    EXPECT_EQ(boxes(), "111");  // a "Parcel" is left as opened
}

TEST_F(StatementPrefill, SpecifiedParcelsDecideTheBoxes) {
    struct Case {
        const char* name;
        std::function<void(StatementPrefill&)> plan;
        const char* boxes;  // chArea, chLocation, chParts
    };
    // In the first case parcel 1 brings the area and parcel 3 the points, and one parcel is enough
    // to keep a box: "110". In the second a formed part keeps the parts box although the parts
    // table is empty. In the third "-" counts as no area and a point with nothing beyond column 0
    // as no point, while "чзу1" in column 1 counts as a part: "001".
    const QList<Case> cases = {
        {"area in one, points in another, no parts",
         [](StatementPrefill& t) {
             t.specified(1, "1200", {}, {});
             t.specified(3, "", {"1", "н1", "100"}, {});
         },
         "110"},
        {"no parts but a formed part",
         [](StatementPrefill& t) {
             t.specified(1, "1200", {"1", "н1"}, {});
             t.env.план().УстановитьЭкземпляр(РазделОбразуемыеЧасти, 1, true);
         },
         "111"},
        {"an area of - and points only in column 0",
         [](StatementPrefill& t) { t.specified(1, "-", {"1"}, {"", "чзу1"}); },
         "001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one plan, so the parcels and parts turned on by the previous case are
        // turned off again.
        for (int s : {РазделУточняемыеУчастки, РазделОбразуемыеЧасти})
            for (int j = 1; j <= 3; ++j)
                env.план().УстановитьЭкземпляр(s, j, false);
        c.plan(*this);
        EXPECT_EQ(statementType(), "Учет изменений");
        EXPECT_EQ(boxes(), QString::fromUtf8(c.boxes));
    }
}

TEST_F(StatementPrefill, OnlyAStatementOpenedEmptyIsPrefilled) {
    env.план().УстановитьЭкземпляр(РазделОбразуемыеУчастки, 1, true);
    // The plan has a formed parcel both times. The empty statement takes its type from that, while
    // the stored one keeps its code 2, shown as "Учет изменений".
    for (const QString& stored : {QString(), QStringLiteral("<StatementGKN><Type>2</Type></StatementGKN>")}) {
        auto d = loadKind("StatementGKN");
        ЗначенияПоддокумента v;
        ИсточникПоддокумента source;
        source.копия = ИсточникПоддокумента::Копия{"", stored, {}};
        // Supplied in both rounds, so it is the opening that decides whether to call it.
        source.заполнитьЗаявление = ЗаполнениеЗаявленияИзПлана(env.план(), env.описания());
        ОткрытьДокумент(*d, v, source);
        EXPECT_EQ(v.значение(idOf(*d, "StatementGKN/Type")),
                  stored.isEmpty() ? QStringLiteral("Постановка на учет") : QStringLiteral("Учет изменений"));
    }
}

}  // namespace
