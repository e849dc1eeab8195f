/*
 * Checks which columns a coordinate import would write to and when it refuses to start. The first
 * test reads the column table for each version and needs no plan; the others pass a cursor place
 * on the fixture's plan to НайтиЦельИмпорта. That call either returns a target, setting
 * ИмпортУточненные on the way if the table has refined columns, or leaves a message and perhaps a
 * status text. The target comes back with unshifted columns, and the test applies
 * СдвинутьКУточненным itself when the option ends up on.
 */
#include "CoordinateImportPlace.h"

namespace {

using ImportTarget = CoordinateImportPlace;

// The optional holds its own copy of the matching row, so it outlives the list searched here. An
// empty result means that the version has no such table, which the tests check as well.
std::optional<ГрафыТаблицыИмпорта> Строка(int version, const QString& key) {
    for (const ГрафыТаблицыИмпорта& row : ГрафыИмпорта(version))
        if (row.КлючТаблицы == key)
            return row;
    return std::nullopt;
}

TEST(ImportColumns, SeventeenRowsBelowGenerationSixTwentyFromIt) {
    // Versions 5 and 6 lie on either side of the change in row count, 3 and 4 on either side of
    // the move of X and Y in ИДГеоОснова.
    for (int v : {2, 3, 4, 5, 6, 8}) {
        SCOPED_TRACE(v);
        const auto rows = ГрафыИмпорта(v);
        EXPECT_EQ(rows.size(), v >= 6 ? 20u : 17u);
        EXPECT_EQ(rows.front().КлючТаблицы, "ОУТочкиЗемУч");
        EXPECT_EQ(rows.back().КлючТаблицы, "СхемаКПТТочки");
        EXPECT_EQ(Строка(v, "ОЧГраницыЧасти").has_value(), v >= 6);
        const auto geo = Строка(v, "ИДГеоОснова");
        ASSERT_TRUE(geo);
        EXPECT_EQ(geo->ГрафаОбозначения, 1);
        EXPECT_EQ(geo->ГрафаX, v <= 3 ? 3 : 4);
        EXPECT_EQ(geo->ГрафаY, v <= 3 ? 4 : 5);
    }
    const auto drawing = Строка(8, "ЧУТочки");
    ASSERT_TRUE(drawing);
    // ГрафаРадиуса and ГрафаЗнака are both 5: the two share one column of this table.
    EXPECT_EQ((std::vector<int>{drawing->ГрафаОбозначения, drawing->ГрафаX, drawing->ГрафаY, drawing->ГрафаКонтура,
                                drawing->ГрафаПримечания, drawing->ГрафаРадиуса, drawing->ГрафаЗнака,
                                drawing->ГрафаЦветаТочки, drawing->ГрафаТипаЛинии, drawing->ГрафаЦветаЛинии}),
              (std::vector<int>{2, 3, 4, 1, 11, 5, 5, 6, 7, 8}));
    EXPECT_EQ(Строка(8, "УУТочки")->КлючОбозначенияУчастка, "УУНомерЗемУч");
}

TEST_F(ImportTarget, TheCursorColumnPreselectsTheRefinedColumnsAndTheShiftMovesThem) {
    struct Case {
        int version;
        const char* section;
        const char* key;
        int col;
        bool refined;
        std::array<int, 3> columns;  // designation, X, Y after the shift when refined
    };
    // In УУТочки a cursor in column 5 turns the option on, and the shift takes 1, 3, 4 to 2, 5, 6;
    // in column 3 they stay 1, 3, 4. In УУГраницыЧасти X and Y move from 2, 3 to 4, 5 while the
    // designation stays in 1, so the shift is not one offset for every column.
    for (const Case& c : {Case{8, "УточняемыеУчастки", "УУТочки", 5, true, {2, 5, 6}},
                          Case{8, "УточняемыеУчастки", "УУТочки", 3, false, {1, 3, 4}},
                          Case{8, "УточняемыеУчастки", "УУТочки", 2, true, {2, 5, 6}},
                          Case{4, "УточняемыеУчастки", "УУГраницыЧасти", 4, true, {1, 4, 5}},
                          Case{4, "УточняемыеУчастки", "УУГраницыЧасти", 2, false, {1, 2, 3}}}) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.col));
        поколение(c.version);
        ПараметрыВставки options;
        // The option starts as the opposite of the expected value, so a search that left it alone
        // would fail in every case.
        options.ИмпортУточненные = !c.refined;
        // The place returned by место carries no column: the cursor column is written into the
        // grid itself, and the search has to read it there.
        auto target = НайтиЦельИмпорта(m_plan, m_env.описания(), место(c.section, c.key, c.col), options, m_prompter,
                                       m_status);
        ASSERT_TRUE(target);
        EXPECT_TRUE(target->УточняемыеГрафы);
        EXPECT_EQ(options.ИмпортУточненные, c.refined);
        if (options.ИмпортУточненные)
            СдвинутьКУточненным(target->Графы);
        EXPECT_EQ((std::array<int, 3>{target->Графы.ГрафаОбозначения, target->Графы.ГрафаX, target->Графы.ГрафаY}),
                  c.columns);
        EXPECT_EQ(target->Сетка, m_plan.grid(элемент(c.key)));
    }
    EXPECT_TRUE(m_prompter.shown().isEmpty());
}

TEST_F(ImportTarget, APlainPointTableOffersNoColumnChoiceAndKeepsThePreset) {
    ПараметрыВставки options;
    // Turned on beforehand, so that a search which cleared the option for a table without refined
    // columns would be noticed.
    options.ИмпортУточненные = true;
    const auto target =
        НайтиЦельИмпорта(m_plan, m_env.описания(), место("ОбразуемыеУчастки", "ОУТочкиЗемУч", 3), options, m_prompter, m_status);
    ASSERT_TRUE(target);
    EXPECT_FALSE(target->УточняемыеГрафы);
    EXPECT_TRUE(options.ИмпортУточненные);
    EXPECT_EQ(target->ИндексРаздела, НомерРаздела("ОбразуемыеУчастки"));
    EXPECT_EQ(target->НомерЭкземпляра, 1);
}

TEST_F(ImportTarget, FourRefusalsWithTheirTexts) {
    const int textField = элемент("ОУНомерЗемУч");
    QString tableN;
    // Takes the first field of this kind from the descriptions, so the test depends on no
    // particular field name.
    for (int d = 0; d < m_env.описания().fieldCount() && tableN.isEmpty(); ++d)
        if (m_env.описания().ЗаклВид(d) == "ТаблицаН")
            tableN = m_env.описания().ЗаклИмя(d);
    ASSERT_FALSE(tableN.isEmpty());
    const QString tableNSection = m_env.описания().ЗаклРаздел(m_env.описания().НомерЗакладки(tableN));
    struct Case {
        МестоИмпорта place;
        QString message;
        bool status;
    };
    // In order: a section label the plan does not have, no field under the cursor, a text field, a
    // table of the kind ТаблицаН, and a table without point columns. Only the first leaves the
    // status empty.
    const std::vector<Case> cases = {
        {{"ОбразуемыеУчастки", "Образуемые (2)", элемент("ОУТочкиЗемУч")}, РазделНеДобавлен, false},
        {{"ОбразуемыеУчастки", "Образуемые", -1}, ВыберитеТаблицу, true},
        {{"ОбразуемыеУчастки", "Образуемые", textField}, ТолькоВТаблицу, true},
        {{tableNSection, "x", элемент(tableN)}, ТолькоВТаблицу, true},
        {место("УточняемыеУчастки", "УУСмежные"), НетГрафТочек, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        m_prompter.clear();
        // A new sink for each case keeps an earlier status text from satisfying a later one; the
        // shared prompter is cleared for the same reason.
        RecordingStatusSink status;
        ПараметрыВставки options;
        EXPECT_FALSE(НайтиЦельИмпорта(m_plan, m_env.описания(), c.place, options, m_prompter, status));
        ASSERT_EQ(m_prompter.shown().size(), 1);
        EXPECT_EQ(m_prompter.shown()[0].text, c.message);
        EXPECT_EQ(m_prompter.shown()[0].icon, MessageIcon::Warning);
        EXPECT_EQ(status.texts(), c.status ? QStringList{"Импорт не выполнен."} : QStringList{});
    }
    EXPECT_FALSE(m_plan.ПланИзменен());
}

}  // namespace
