/*
 * Runs whole imports of .kzv object files through the import fixture and checks the resulting
 * points, messages and status text. A scripted table window replaces the plot list: a test sets
 * its выбор before calling импорт, and the window records how often it was asked and which plot
 * names it was given. The fixture plugs that window in on construction, so a choice holds until
 * the test changes it.
 */
#include "CoordinateImportFixture.h"

#include "coordimport/ObjectFileReader.h"
#include "coordimport/TableImportForm.h"

namespace {
namespace object_file_test {

// The table window answered by the test: the plots it was shown and the position chosen
// (-1 for none), or a cancel.
class ЗаданныйВыборУчастка final : public ДиалогТаблицы {
public:
    bool ПоказатьСтолбцы(РежимТаблицы, НастройкиИмпортаТаблиц&) override { return false; }
    std::optional<qint64> ВыбратьУчасток(const std::vector<УчастокОбъектов>& plots) override {
        ++показан;
        for (const УчастокОбъектов& plot : plots)
            имена << plot.Имя;
        if (!выбор)
            return std::nullopt;
        // The position is turned into a plot number by the form itself, so its own rule for
        // unusable numbers is tested too.
        ФормаEx form(РежимТаблицы::Участки, настройкиИмпортаТаблиц());
        form.Участки = plots;
        form.ВыбранУчасток = *выбор;
        return form.НомерУчастка();
    }
    std::optional<int> выбор = 0;
    int показан = 0;
    QStringList имена;
};

class ObjectFileImport : public CoordinateImport {
protected:
    ObjectFileImport() { m_window.таблица = &m_choice; }
    QStringList обозначения() const {
        QStringList names;
        for (const ТочкаЧертежа& p : m_run->прогон().Набор.ТочкиЧертежа)
            names << p.Обозначение;
        return names;
    }
    ЗаданныйВыборУчастка m_choice;
};

// The first field of a "ТЧ" record ties it to a plot number. Plot 2 mixes quoted and bare
// designations, and plot 3 has its number in quotes, which the reader takes as 0.
const QStringList триУчастка{"ТЕССЕРА 3.1", "ОБРАТНАЯ",   "\"УЧ\",1",          "Участок 1",
                             "\"ТЧ\",1,0,10,20,0,1",      "\"ТЧ\",1,0,11,21,0,2",
                             "\"УЧ\",2",                  "Участок 2",         "\"ТЧ\",2,0,30,40,0,\"н5\"",
                             "\"ТЧ\",2,0,31,41,0,н6",     "\"ТЧ\",2,0,32,40,0,н7",
                             "\"УЧ\",\"3\"",              "Участок 3",         "\"ТЧ\",3,0,50,60,0,9"};

// The points as the file lists them: neither numbered nor turned.
void вПорядкеФайла(ПараметрыВставки& options) {
    options.ИмпортНумерация = 0;
    options.ИмпортОтСевероЗапада = false;
    options.ИмпортПоЧасовой = false;
}

}  // namespace object_file_test

using object_file_test::ObjectFileImport;

TEST_F(ObjectFileImport, ThePlotChosenInTheListGivesItsPoints) {
    // Positions count from 0, so 1 picks "Участок 2" and the three records that start with 2.
    m_choice.выбор = 1;
    m_options.изменить = object_file_test::вПорядкеФайла;
    EXPECT_TRUE(импорт(файл("a.kzv", object_file_test::триУчастка)));
    EXPECT_EQ(m_choice.имена, (QStringList{"Участок 1", "Участок 2", "Участок 3"}));
    EXPECT_EQ(обозначения(), (QStringList{"н5", "н6", "н7"}));
    EXPECT_EQ(статус(), "Импортировано точек: 3");
}

TEST_F(ObjectFileImport, RefusalsAndACancel) {
    struct Case {
        QStringList lines;
        std::optional<int> choice;
        QStringList messages;
    };
    // Letter case is ignored in both header lines, but the trailing space in "ОБРАТНАЯ " is enough
    // for a refusal. A cancel gives no message, yet the import still counts as not done.
    const Case cases[] = {
        {{"x ТЕССЕРА", "ОБРАТНАЯ"}, 0, {ЧтениеФайлаОбъектов::НеФайлПрограммы}},
        {{"Тессера", "ОБРАТНАЯ "}, 0, {ЧтениеФайлаОбъектов::НеОбратная}},
        {{"ТЕССЕРА", "обратная", "\"ТЧ\",1,0,1,1,0,1"}, 0, {ЧтениеФайлаОбъектов::НетУчастков}},
        // The third plot's number is quoted: no plot is chosen.
        {object_file_test::триУчастка, 2, {ЧтениеФайлаОбъектов::НеВыбранУчасток}},
        {{"ТЕССЕРА", "ОБРАТНАЯ", "\"УЧ\",0", "А", "\"УЧ\",-1", "Б"}, 1, {ЧтениеФайлаОбъектов::НеВыбранУчасток}},
        {object_file_test::триУчастка, std::nullopt, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.join("|").toStdString());
        // The prompter is shared by the cases, so messages of an earlier one would spoil the
        // comparison.
        m_prompter.clear();
        m_choice.выбор = c.choice;
        EXPECT_FALSE(импорт(файл("b.kzv", c.lines)));
        EXPECT_EQ(m_prompter.texts(), c.messages);
        EXPECT_EQ(статус(), "Импорт не выполнен.");
    }
    // Checked after the loop, so this covers the refusals and the cancel together.
    EXPECT_FALSE(m_plan.ПланИзменен());
    EXPECT_TRUE(ТаблицаПустая(&таблица("ОУТочкиЗемУч")));
}

TEST_F(ObjectFileImport, ALonePlotIsReadWithItsOwnNumberFromAnLfOnlyFile) {
    const QString path = ПапкаПрограммы() + "/Импорт/lone.kzv";
    {
        // The inner scope closes the file, so its bytes are written out before the import reads
        // it.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(*CodePage::encode(
            QStringList{"тЕССЕРА", "Обратная", "\"ТЧ\",2,0,1,2,0,н1", "\"УЧ\",2", "Один", "\"ТЧ\",2,0,3,4,0,н2"}
                .join("\n")));
    }
    m_options.изменить = object_file_test::вПорядкеФайла;
    EXPECT_TRUE(импорт(path));
    // A single plot is taken without asking. Its number 2 selects the records, including the one
    // placed above the plot's own line.
    EXPECT_EQ(m_choice.показан, 0);
    EXPECT_EQ(обозначения(), (QStringList{"н1", "н2"}));
    EXPECT_EQ(статус(), "Импортировано точек: 2");
}

}  // namespace
