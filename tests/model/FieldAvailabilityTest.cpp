/*
 * Checks the rules that enable and disable form fields according to the values of controlling
 * fields. The tests fill a small in-memory instance, pass it on as two callbacks and get back an
 * ordered list of steps, which СвестиШаги folds to the final state. Field indices belong to the
 * description set in use, so the fixture loads the descriptions and switches to generation 8
 * before a key is looked up. The generation is shared state: tests for other generations switch
 * again, and teardown returns to 8.
 */
#include <gtest/gtest.h>

#include <QHash>
#include <QSet>

#include "model/DescriptionBuilder.h"
#include "model/DescriptionTables.h"
#include "model/FieldAvailability.h"
#include "model/GenerationSwitch.h"
#include "model/SectionTable.h"
#include "model/XmlVersion.h"
#include "support/QtPrinters.h"

namespace {

// One section instance: values by key, and the value controls disabled before the rules run.
struct Instance {
    QHash<QString, QString> values;
    QSet<QString> disabled;

    // Both callbacks capture this, so the reader must not outlive the instance. They look keys up
    // at call time: a key without a value reads as an empty string, and a key not listed in
    // disabled counts as enabled.
    ЧтениеЭкземпляра reader() const {
        return {[this](int d) { return values.value(ЗаклИмя(d)); },
                [this](int d) { return !disabled.contains(ЗаклИмя(d)); }};
    }
};

// Combo fields hold the displayed text and not the code, so a code such as "2" of dVidUU2017 has
// to be turned into its text before it goes into an instance.
QString text(const char* code, const char* classifier) {
    return НайтиВКлассификатореТекст(QString::fromUtf8(code), QString::fromUtf8(classifier));
}

class FieldAvailability : public testing::Test {
protected:
    void SetUp() override {
        ЗагрузитьОписанияРазделов(QString());
        switchTo(8);
    }
    void TearDown() override {
        switchTo(8);
        // Has to follow the switch, which leaves this section not repeatable for generation 8 and
        // would undo the line if it came later.
        УстановитьПовторяемостьРаздела(РазделОбразуемыеЧасти, true);
    }
    static void switchTo(int v) {
        УстановитьВерсиюXML(v);
        ИзменитьВерсиюXML(QString());
    }
    // A missing key is reported by name and the test goes on with the negative index; ASSERT
    // cannot stand in a function that returns a value.
    static int d(const QString& key) {
        const int index = НомерЗакладки(key);
        EXPECT_GE(index, 0) << key.toStdString();
        return index;
    }
    // The rule of one controlling field, folded to the final state of every part.
    ИтогДоступности field(const QString& key) { return СвестиШаги(ДоступностьПоля(ВерсияXML(), d(key), instance.reader())); }
    ИтогДоступности section(const QString& key) { return СвестиШаги(ДоступностьРаздела(ВерсияXML(), key, instance.reader())); }
    static bool value(const ИтогДоступности& r, const QString& key) { return r.доступно(d(key), ЧастьЗначение); }
    // Every record from the first key to the last.
    static QStringList range(const QString& first, const QString& last) {
        QStringList keys;
        for (int i = d(first); i <= d(last); ++i)
            keys << ЗаклИмя(i);
        return keys;
    }

    Instance instance;
};

const QStringList kUnified = {"УУРазделитЕЗП", "УУВключЕЗР",  "УУВключЕЗ",  "УУВключЕЗНовыеР",
                              "УУВключЕЗНовые", "УУИсключЕЗР", "УУИсключЕЗ"};

TEST_F(FieldAvailability, RangesOfSetFiveHoldTheFieldsTheRulesName) {
    // Pins the contents of the ranges used below: a field added between two end keys would
    // otherwise join the checks of other tests unnoticed.
    EXPECT_EQ(range("УУЭтоСмежник", "УУВходящийВЕЗП"),
              QStringList({"УУЭтоСмежник", "УУЕЗВыгружать", "УУТипСмежника", "УУВходящийВЕЗП"}));
    EXPECT_EQ(range("УУРазделитЕЗП", "УУИсключЕЗ"), kUnified);
    EXPECT_EQ(range("ОУВидИспользованияВидНовый", "ОУВидИспИндивОб").size(), 9);
    EXPECT_EQ(range("ОУЛесЦель", "ОУЛесВидыИсп").size(), 9);
    // The position here is the rule number used in the comments below: УУВыгрузитьУчасток is rule
    // 0, УУЕЗВыгружать rule 2, ОУВидИспользованияНовыйДАПр rule 3 and ОУРеестрНомГрГал rule 6.
    EXPECT_EQ(УправляющиеПоля(8), QStringList({"УУВыгрузитьУчасток", "УУЭтоСмежник", "УУЕЗВыгружать",
                                                "ОУВидИспользованияНовыйДАПр", "ОУЛесВид", "ОУЛесЦель",
                                                "ОУРеестрНомГрГал"}));
}

TEST_F(FieldAvailability, UploadUntickedDisablesTheWholeCascade) {
    // Kind "2" and the ticked box would enable fields further down if read as they stand. Rule 0
    // has disabled both controls by then, and the later rules must see that, although the instance
    // lists nothing as disabled.
    instance.values = {{"УУВыгрузитьУчасток", "0"},
                       {"УУЭтоСмежник", text("2", "dVidUU2017")},
                       {"УУЕЗВыгружать", "1"}};
    const QList<ШагДоступности> steps = ДоступностьПоля(8, d("УУВыгрузитьУчасток"), instance.reader());
    const ИтогДоступности r = СвестиШаги(steps);
    // Rule 0: value, caption and button of the four fields.
    for (const QString& key : range("УУЭтоСмежник", "УУВходящийВЕЗП")) {
        EXPECT_FALSE(value(r, key)) << key.toStdString();
        EXPECT_FALSE(r.доступно(d(key), ЧастьНадпись)) << key.toStdString();
    }
    // Rule 1 read "" (its control disabled), rule 2 read "0" (disabled box).
    for (const QString& key : kUnified) {
        EXPECT_FALSE(value(r, key)) << key.toStdString();
        EXPECT_FALSE(r.доступно(d(key), ЧастьНадпись)) << key.toStdString();
    }
    // Order: rule 0's four fields first, then rule 1, then rule 2.
    ASSERT_GE(steps.size(), 4 + 3 + 1 + 7);
    // Rule 0 gives steps 0 to 3, rule 1 steps 4 to 6, and rule 2 starts at 7 with the incoming
    // field and goes on with the seven of kUnified: 4 + 3 + 1 + 7 = 15. The order matters because
    // folding keeps the last state written for a part.
    EXPECT_EQ(steps[0].d, d("УУЭтоСмежник"));
    EXPECT_EQ(steps[4].d, d("УУТипСмежника"));
    EXPECT_EQ(steps[7].d, d("УУВходящийВЕЗП"));
    EXPECT_EQ(steps.last().d, d("УУИсключЕЗ"));
}

TEST_F(FieldAvailability, KindOfRefinementDecidesItsThreeFields) {
    // The flags are the expected states of УУТипСмежника, УУЕЗВыгружать and УУВходящийВЕЗП.
    struct Case {
        const char* code;  // of dVidUU2017, nullptr for an empty combo
        bool type, unified, incoming;
    };
    const Case cases[] = {{"-1", true, false, false}, {"0", false, true, false}, {"2", false, true, true},
                          {nullptr, false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code ? c.code : "empty");
        instance.values = {{"УУВыгрузитьУчасток", "1"},
                           {"УУЭтоСмежник", c.code ? text(c.code, "dVidUU2017") : QString()},
                           {"УУЕЗВыгружать", "0"}};
        const ИтогДоступности r = field("УУВыгрузитьУчасток");
        EXPECT_TRUE(value(r, "УУЭтоСмежник"));
        EXPECT_EQ(value(r, "УУТипСмежника"), c.type);
        EXPECT_EQ(value(r, "УУЕЗВыгружать"), c.unified);
        // УУВходящийВЕЗП: enabled by rule 1 at "2", then rule 2 with the box unticked.
        EXPECT_EQ(value(r, "УУВходящийВЕЗП"), c.incoming);
    }
}

TEST_F(FieldAvailability, UnifiedLandUseBoxSwapsTheIncomingFieldAndTheTables) {
    for (bool ticked : {false, true}) {
        SCOPED_TRACE(ticked);
        instance.values = {{"УУВыгрузитьУчасток", "1"},
                           {"УУЭтоСмежник", text("2", "dVidUU2017")},
                           {"УУЕЗВыгружать", ticked ? "1" : "0"}};
        const ИтогДоступности r = field("УУВыгрузитьУчасток");
        EXPECT_FALSE(value(r, "УУТипСмежника"));
        EXPECT_TRUE(value(r, "УУЕЗВыгружать"));
        EXPECT_EQ(value(r, "УУВходящийВЕЗП"), !ticked);
        for (const QString& key : kUnified)
            EXPECT_EQ(value(r, key), ticked) << key.toStdString();
        // The same from the box itself.
        const ИтогДоступности own = field("УУЕЗВыгружать");
        EXPECT_EQ(value(own, "УУВходящийВЕЗП"), !ticked);
        EXPECT_EQ(value(own, "УУВключЕЗ"), ticked);
    }
}

TEST_F(FieldAvailability, ATickedButDisabledBoxCountsAsUnticked) {
    instance.values = {{"УУЕЗВыгружать", "1"}, {"УУЭтоСмежник", text("2", "dVidUU2017")}};
    instance.disabled = {"УУЕЗВыгружать"};
    const ИтогДоступности r = field("УУЕЗВыгружать");
    EXPECT_FALSE(value(r, "УУВключЕЗ"));
    EXPECT_TRUE(value(r, "УУВходящийВЕЗП"));  // s is "0", and the kind is "2"
    // A disabled combo counts as empty.
    instance.values["УУЕЗВыгружать"] = "0";
    // Shows first that the field is enabled while the combo can be read, so the later change comes
    // from disabling the combo. The box reads "0" both times, disabled or not.
    ASSERT_TRUE(value(field("УУЕЗВыгружать"), "УУВходящийВЕЗП"));
    instance.disabled = {"УУЭтоСмежник"};
    EXPECT_FALSE(value(field("УУЕЗВыгружать"), "УУВходящийВЕЗП"));
    // The reading rule by itself: a disabled combo gives an empty text, a disabled box "0", and an
    // enabled control its own value.
    EXPECT_EQ(СостояниеУправляющегоПоля(d("УУЭтоСмежник"), text("2", "dVidUU2017"), false), "");
    EXPECT_EQ(СостояниеУправляющегоПоля(d("УУЕЗВыгружать"), "1", false), "0");
    EXPECT_EQ(СостояниеУправляющегоПоля(d("УУЕЗВыгружать"), "1", true), "1");
}

TEST_F(FieldAvailability, PermittedUseByTownPlanningWithRegistryNumber) {
    instance.values = {{"ОУВидИспользованияНовыйДАПр", text("3", "dPermittedType")}, {"ОУРеестрНомГрГал", "1"}};
    const ИтогДоступности r = field("ОУВидИспользованияНовыйДАПр");
    // With "3", rule 3 turns three fields off and four on; the remaining two depend on the box of
    // rule 6, which makes nine.
    for (const char* key : {"ОУВидИспользованияВидНовый", "ОУВидИспользованияВид", "ОУВидИспользованияВидДок"})
        EXPECT_FALSE(value(r, key)) << key;
    for (const char* key : {"ОУВидыИспользованияГрадР", "ОУВидыИспользованияГрад", "ОУВидИспЗонаР",
                            "ОУРеестрНомГрГал"})
        EXPECT_TRUE(value(r, key)) << key;
    // Rule 6 then narrows the last two.
    EXPECT_TRUE(value(r, "ОУРеестрНомГр"));
    EXPECT_FALSE(value(r, "ОУВидИспИндивОб"));
    EXPECT_TRUE(r.доступно(d("ОУВидыИспользованияГрад"), ЧастьЦветТаблицы));
    // Unticked: the reverse of the last two.
    instance.values["ОУРеестрНомГрГал"] = "0";
    const ИтогДоступности unticked = field("ОУВидИспользованияНовыйДАПр");
    EXPECT_FALSE(value(unticked, "ОУРеестрНомГр"));
    EXPECT_TRUE(value(unticked, "ОУВидИспИндивОб"));
}

TEST_F(FieldAvailability, PermittedUseByTheClassifierLeavesOneField) {
    instance.values = {{"ОУВидИспользованияНовыйДАПр", text("1", "dPermittedType")}, {"ОУРеестрНомГрГал", "1"}};
    const QList<ШагДоступности> steps = ДоступностьПоля(8, d("ОУВидИспользованияНовыйДАПр"), instance.reader());
    const ИтогДоступности r = СвестиШаги(steps);
    // Both fields of rule 6 are off here although its box holds "1". In the test above an unticked
    // box turned ОУВидИспИндивОб on, so the box alone does not decide this pair.
    for (const QString& key : range("ОУВидИспользованияВидНовый", "ОУВидИспИндивОб"))
        EXPECT_EQ(value(r, key), key == "ОУВидИспользованияВидНовый") << key.toStdString();
    EXPECT_FALSE(r.доступно(d("ОУВидыИспользованияГрад"), ЧастьЦветТаблицы));
    // The floating cell editors are hidden between rule 3 and rule 6.
    qsizetype hide = -1;
    // Rule 3 writes nine steps, 0 to 8, the hiding step comes at 9 and rule 6 adds two, 12 in all.
    // If no hiding step exists, hide stays -1 and the ASSERT fails.
    for (qsizetype i = 0; i < steps.size(); ++i)
        if (steps[i].вид == ШагДоступности::Вид::УбратьКомбо)
            hide = i;
    ASSERT_EQ(hide, 9);
    EXPECT_EQ(steps.size(), 9 + 1 + 2);
}

TEST_F(FieldAvailability, PermittedUseWithAnUnknownTextDisablesAllNine) {
    // A text that matches no known choice must close the whole group, and the ticked box changes
    // nothing about that.
    instance.values = {{"ОУВидИспользованияНовыйДАПр", "что-то другое"}, {"ОУРеестрНомГрГал", "1"}};
    const ИтогДоступности r = field("ОУВидИспользованияНовыйДАПр");
    for (const QString& key : range("ОУВидИспользованияВидНовый", "ОУВидИспИндивОб"))
        EXPECT_FALSE(value(r, key)) << key.toStdString();
}

TEST_F(FieldAvailability, PermittedUseByEarlierClassifierAndDocument) {
    instance.values = {{"ОУВидИспользованияНовыйДАПр", text("2", "dPermittedType")}};
    const ИтогДоступности r = field("ОУВидИспользованияНовыйДАПр");
    EXPECT_FALSE(value(r, "ОУВидИспользованияВидНовый"));
    EXPECT_TRUE(value(r, "ОУВидИспользованияВид"));
    EXPECT_TRUE(value(r, "ОУВидИспользованияВидДок"));
    EXPECT_FALSE(value(r, "ОУВидыИспользованияГрадР"));
    EXPECT_FALSE(value(r, "ОУРеестрНомГрГал"));
}

TEST_F(FieldAvailability, ForestFieldsFollowTheNaturalObject) {
    const QStringList forest = range("ОУЛесЦель", "ОУЛесВидыИсп");
    // Stops the test on a wrong range: with an empty list the loops below would pass without
    // checking anything.
    ASSERT_EQ(forest.size(), 9);
    // ОУЛесЦель holds a code that opens ОУЛесКатегория further down, yet it must not do so while
    // rule 4 keeps the combo disabled.
    instance.values = {{"ОУЛесВид", ""}, {"ОУЛесЦель", text("234001000000", "dForest_Use")}};
    ИтогДоступности r = field("ОУЛесВид");
    for (const QString& key : forest)
        EXPECT_FALSE(value(r, key)) << key.toStdString();
    EXPECT_FALSE(value(r, "ОУЛесКатегория"));  // rule 5 reads a disabled combo
    EXPECT_FALSE(r.доступно(d("ОУЛесКварталы"), ЧастьЦветТаблицы));

    instance.values["ОУЛесВид"] = "Лес";
    r = field("ОУЛесВид");
    for (const QString& key : forest)
        EXPECT_TRUE(value(r, key)) << key.toStdString();
    EXPECT_TRUE(value(r, "ОУЛесКатегория"));  // protective forests
    EXPECT_TRUE(r.доступно(d("ОУЛесКварталы"), ЧастьЦветТаблицы));

    instance.values["ОУЛесЦель"] = text("234002000000", "dForest_Use");
    EXPECT_FALSE(value(field("ОУЛесЦель"), "ОУЛесКатегория"));
}

TEST_F(FieldAvailability, PartsFollowTheFieldKinds) {
    instance.values = {{"УУВыгрузитьУчасток", "1"}, {"УУЕЗВыгружать", "1"}};
    // Goes through the raw steps because each carries its own mask of parts; the bits tell which
    // parts of a field the step writes.
    for (const ШагДоступности& step : ДоступностьПоля(8, d("УУЕЗВыгружать"), instance.reader())) {
        // The unified-land-use tables change no colour; only "Исправить" has a button part.
        EXPECT_FALSE(step.части & ЧастьЦветТаблицы) << ЗаклИмя(step.d).toStdString();
        if (ЗаклВид(step.d) != "Исправить") {
            EXPECT_FALSE(step.части & ЧастьКнопка) << ЗаклИмя(step.d).toStdString();
        }
    }
}

TEST_F(FieldAvailability, SectionPassRunsTheRulesOfItsSectionOnly) {
    instance.values = {{"УУВыгрузитьУчасток", "0"}, {"ОУЛесВид", "Лес"}};
    EXPECT_TRUE(ДоступностьРаздела(8, "ТитульныйЛист", instance.reader()).isEmpty());
    const ИтогДоступности refined = section("УточняемыеУчастки");
    EXPECT_FALSE(value(refined, "УУТипСмежника"));
    // записано asks whether a step wrote the part at all, so false here means that the other
    // section's rule did not run, not that it ran and disabled the field.
    EXPECT_FALSE(refined.записано(d("ОУЛесЦель"), ЧастьЗначение));
    const ИтогДоступности formed = section("ОбразуемыеУчастки");
    EXPECT_TRUE(value(formed, "ОУЛесЦель"));
    EXPECT_FALSE(formed.записано(d("УУТипСмежника"), ЧастьЗначение));
}

TEST_F(FieldAvailability, NothingBelowGenerationFiveNorOnTheDescriptionOfTwoAndThree) {
    instance.values = {{"УУВыгрузитьУчасток", "0"}};
    // Generation 7 works on field set 1, the same as 2 and 3, and so has no rules in spite of its
    // higher number.
    for (int v : {2, 3, 4, 7}) {
        SCOPED_TRACE(v);
        switchTo(v);
        const int box = НомерЗакладки("УУВыгрузитьУчасток");
        ASSERT_GE(box, 0);
        EXPECT_TRUE(ДоступностьПоля(v, box, instance.reader()).isEmpty());
        EXPECT_TRUE(ДоступностьРаздела(v, "УточняемыеУчастки", instance.reader()).isEmpty());
    }
}

TEST_F(FieldAvailability, GenerationFiveHasTheFirstThreeRules) {
    switchTo(5);
    EXPECT_EQ(УправляющиеПоля(5).size(), 3);
    // Generation 5 reads the kind from another classifier, dVidUU. The upload box is ticked, so it
    // is not rule 0 that closes the three fields.
    instance.values = {{"УУВыгрузитьУчасток", "1"}, {"УУЭтоСмежник", text("3", "dVidUU")}};
    const ИтогДоступности r = field("УУВыгрузитьУчасток");
    // "3" (a part only) enables none of the three.
    EXPECT_FALSE(value(r, "УУТипСмежника"));
    EXPECT_FALSE(value(r, "УУЕЗВыгружать"));
    EXPECT_FALSE(value(r, "УУВходящийВЕЗП"));
    EXPECT_FALSE(ЭтоУправляющееПоле("ОУЛесВид", 5));
    EXPECT_TRUE(ДоступностьРаздела(5, "ОбразуемыеУчастки", instance.reader()).isEmpty());
}

TEST_F(FieldAvailability, GenerationSixSwapsTheNewAndTheEarlierPermittedUse) {
    switchTo(6);
    for (bool ticked : {true, false}) {
        SCOPED_TRACE(ticked);
        instance.values = {{"ОУВидИспользованияНовыйДА", ticked ? "1" : "0"}};
        const ИтогДоступности r = field("ОУВидИспользованияНовыйДА");
        EXPECT_EQ(value(r, "ОУВидИспользованияВидНовый"), ticked);
        // Only the value part of the new field is written; its caption is left alone, while the
        // two earlier fields change both.
        EXPECT_FALSE(r.записано(d("ОУВидИспользованияВидНовый"), ЧастьНадпись));
        for (const char* key : {"ОУВидИспользованияВид", "ОУВидИспользованияВидДок"}) {
            EXPECT_EQ(value(r, key), !ticked) << key;
            EXPECT_EQ(r.доступно(d(key), ЧастьНадпись), !ticked) << key;
        }
    }
}

}  // namespace
