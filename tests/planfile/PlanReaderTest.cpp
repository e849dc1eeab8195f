#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <optional>

#include "PlanFileFixture.h"
#include "app/Globals.h"
#include "app/LoadingScope.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanFileState.h"
#include "plan/TextGrid.h"
#include "planfile/PlanCommands.h"
#include "planfile/PlanReader.h"
#include "planfile/PlanWriter.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"
#include "platform/ScriptedPrompter.h"
#include "platform/SettingsStore.h"
#include "platform/TextFile.h"
#include "support/QtPrinters.h"

namespace {

const QString planHeader = "\"Тессера:МежевойПлан\",\"412\",\"7.7.4\"\r\n";
const QString noVersionMessage =
    "При открытии в файле не найдено сведений о версии XML-схемы (приказа). Выбрана версия \"08\" по умолчанию.";

QString unknownVersionMessage(const QString& version) {
    return "В файле указана версия XML-схемы (приказа) \"" + version +
           "\", которую программа не знает. План открыт в версии \"08\".";
}

class PlanReader : public PlanFileFixture {
protected:
    // Writes a plan file (Windows-1251, CR LF) and opens it.
    bool open(const QString& text, const QString& name = "План.vmr") {
        const QString path = m_dir.path() + "/" + name;
        if (!TextFile::writeAll(path, text))
            return false;
        m_path = path;
        bool force = m_force;
        ЧтениеПлана::Открыть(m_env, path, force);
        m_force = force;
        return true;
    }
    QString m_path;
    bool m_force = false;
};

}  // namespace

TEST_F(PlanReader, VersionPass) {
    struct Case {
        QString value;  // with `line` false: no version line at all
        bool line;
        int generation;
        QString shown;
        bool message;
        bool force;
        // The version an unknown value's message names; null: the message of a file without one.
        QString unknown = {};
    };
    const Case cases[] = {
        {"Да", true, 2, "Версия 02", false, false},
        {"true", true, 2, "Версия 02", false, false},
        {"1", true, 2, "Версия 02", false, false},
        {"Нет", true, 3, "Версия 03", false, false},
        {"FALSE", true, 3, "Версия 03", false, false},
        {"нет", true, 8, "Версия 08", true, false, "нет"},
        {"Версия 05", true, 5, "Версия 05", false, false},
        {"Версия 2017", true, 8, "Версия 08", false, true},
        {"2017", true, 8, "Версия 08", false, true},
        {"07", true, 8, "Версия 08", false, false},
        {"Версия 11", true, 8, "Версия 08", true, false, "Версия 11"},
        {"Версия 09", true, 8, "Версия 08", true, false, "Версия 09"},
        {"Версия 2018", true, 8, "Версия 08", true, false, "Версия 2018"},
        {"", false, 8, "Версия 08", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        m_prompter.clear();
        m_env.m_version = 6;
        m_env.m_switches.clear();
        m_force = false;
        QString text = planHeader + "\"Раздел\",\"ТитульныйЛист\",\"1\",\"1\",\"0\"\r\n";
        text += "\"ТитульныйЛист\",\"1\",\"КИФИО\",\"Петров\"\r\n";
        if (c.line)
            text += "\"ТитульныйЛист\",\"1\",\"МПВерсияXML\",\"" + c.value + "\"\r\n";
        ASSERT_TRUE(open(text));
        EXPECT_EQ(m_env.m_version, c.generation);
        EXPECT_EQ(m_env.m_switches, (QList<int>{c.generation}));
        EXPECT_EQ(value("МПВерсияXML"), c.shown);
        const QString expected = c.unknown.isNull() ? noVersionMessage : unknownVersionMessage(c.unknown);
        EXPECT_EQ(m_prompter.texts().contains(expected), c.message);
        EXPECT_EQ(m_prompter.texts().size(), c.message ? 1 : 0);
        if (c.message) {
            EXPECT_EQ(m_prompter.shown().first().icon, MessageIcon::Information);
        }
        EXPECT_EQ(m_force, c.force);
        EXPECT_EQ(m_env.план().ПланИзменен(), c.force);
        EXPECT_EQ(value("КИФИО"), "Петров");
    }
}

TEST_F(PlanReader, TheVersionLineIsFoundAfterOtherLinesAndForceSkipsThePass) {
    m_env.m_version = 5;
    ASSERT_TRUE(open(planHeader + "\"ТитульныйЛист\",\"1\",\"КИФИО\",\"а\"\r\n\"Раздел\",\"X\"\r\n"
                              "\"ТитульныйЛист\",\"1\",\"МПВерсияXML\",\"Версия 04\"\r\n"
                              "\"ТитульныйЛист\",\"1\",\"МПВерсияXML\",\"Версия 06\"\r\n"));
    EXPECT_EQ(m_env.m_version, 4);
    // The later line is a damaged line: the field shows the generation the plan is read in.
    EXPECT_EQ(value("МПВерсияXML"), "Версия 04");

    m_env.m_switches.clear();
    m_force = true;
    ASSERT_TRUE(open(planHeader + "\"ТитульныйЛист\",\"1\",\"МПВерсияXML\",\"Версия 02\"\r\n"));
    EXPECT_TRUE(m_env.m_switches.isEmpty());
    EXPECT_EQ(value("МПВерсияXML"), "Версия 04");
    EXPECT_TRUE(m_env.план().ПланИзменен());
    EXPECT_EQ(m_env.m_notices, 2);
}

TEST_F(PlanReader, SectionLinesSetInstancesAndPrintFlags) {
    ASSERT_TRUE(open(planHeader + "\"Раздел\",\"ОбразуемыеУчастки\",\"2\",\"1\",\"0\"\r\n"
                              "\"Раздел\",\"УточняемыеУчастки\",\"3\",\"1\",\"1\",\"1\",\"0\",\"1\",\"1\"\r\n"
                              "\"Раздел\",\"ЧертежУчастков\",\"0\"\r\n"
                              "\"ТитульныйЛист\",\"1\",\"МПВерсияXML\",\"Версия 08\"\r\n"));
    const PlanDocument& plan = m_env.план();
    EXPECT_EQ(plan.ЧислоЭкземпляров(РазделОбразуемыеУчастки), 2);
    EXPECT_TRUE(plan.ЭкземплярыРазделов(РазделОбразуемыеУчастки, 1));
    EXPECT_FALSE(plan.ЭкземплярыРазделов(РазделОбразуемыеУчастки, 2));
    EXPECT_FALSE(plan.ПечатьЭкземпляров(РазделОбразуемыеУчастки, 1));
    EXPECT_TRUE(plan.ЭкземплярыРазделов(РазделУточняемыеУчастки, 3));
    EXPECT_FALSE(plan.ПечатьЭкземпляров(РазделУточняемыеУчастки, 1));
    EXPECT_TRUE(plan.ПечатьЭкземпляров(РазделУточняемыеУчастки, 2));
    EXPECT_TRUE(plan.ПечатьЭкземпляров(РазделУточняемыеУчастки, 3));
    EXPECT_EQ(plan.ЧислоЭкземпляров(РазделЧертежУчастков), 0);
    // The fields of instance 1 of the formed parcels were built, and none of instance 2.
    EXPECT_TRUE(plan.hasValue(m_env.элемент("ОУНомерЗемУч", 1)));
    EXPECT_FALSE(plan.hasValue(m_env.элемент("ОУНомерЗемУч", 2)));
    EXPECT_EQ(m_env.m_builds, 1);
}

TEST_F(PlanReader, AFileOfSectionLinesOnlyIsBuiltOnceAtTheEnd) {
    ASSERT_TRUE(open(planHeader + "\"Раздел\",\"ОбразуемыеУчастки\",\"1\",\"1\"\r\n"));
    EXPECT_EQ(m_env.m_builds, 1);
    EXPECT_TRUE(m_env.план().hasValue(m_env.элемент("ОУНомерЗемУч")));
}

TEST_F(PlanReader, GridsGrowToTheRowsTheCellLinesName) {
    QString text = planHeader + "\"ТитульныйЛист\",\"1\",\"МПВерсияXML\",\"Версия 08\"\r\n";
    text += "\"ИсходныеДанные\",\"1\",\"ИДГеоОснова\",\"40\",\"ИДГОКласс\",\"ГГС\"\r\n";
    text += "\"ИсходныеДанные\",\"1\",\"ИДГеоОснова\",\"\",\"ИДГОКласс\",\"пустая строка\"\r\n";
    text += "\"ИсходныеДанные\",\"1\",\"ИДГеоОснова\",\"abc\",\"ИДГОКласс\",\"не число\"\r\n";
    text += "\"ИсходныеДанные\",\"1\",\"ИДГеоОснова\",\"0\",\"ИДГОКласс\",\"заголовок\"\r\n";
    text += "\"ИсходныеДанные\",\"1\",\"ИДГеоОснова\",\"2\",\"НетТакой\",\"x\"\r\n";
    text += "\"ИсходныеДанные\",\"1\",\"ИДГеоОснова\",\"3\",\"ИДГОТип\"\r\n";
    text += "\"ИсходныеДанные\",\"1\",\"ИДГеоОснова\",\"999999999\",\"ИДГОТип\",\"огромная\"\r\n";
    text += "\"ИсходныеДанные\",\"1\",\"ИДГеоОснова\",\"5\",\"ИДГОНазвание\",\"<ENTER>\"\r\n";
    // A file that records 40 rows has at least 40 lines.
    text += QString("\r\n").repeated(30);
    ASSERT_TRUE(open(text));
    TextGrid* g = grid("ИДГеоОснова");
    ASSERT_TRUE(g);
    EXPECT_EQ(g->rows(), 41);
    for (int r = 1; r <= 40; ++r)
        EXPECT_EQ(g->text(r, 0), QString::number(r)) << r;
    EXPECT_EQ(g->text(40, 2), "ГГС");
    // The caption row keeps its captions.
    EXPECT_EQ(g->text(0, 2), "Класс");
    EXPECT_EQ(g->text(2, 1), "");
    EXPECT_EQ(g->text(3, 3), "");
    EXPECT_EQ(g->text(5, 1), "\r\n");
}

// A file holds a line for each cell of each row it records: a row number beyond the file's own
// lines, or rows that all the tables together would take beyond them, make a damaged line,
// passed over and counted, so that a few bytes cannot grow tables of any size.
TEST_F(PlanReader, RowsBeyondTheFilesOwnLinesAreDamagedLines) {
    const QString version = "\"ТитульныйЛист\",\"1\",\"МПВерсияXML\",\"Версия 08\"\r\n";
    const auto cell = [](const char* table, int row, const char* column) {
        return QStringLiteral("\"ИсходныеДанные\",\"1\",\"%1\",\"%2\",\"%3\",\"x\"\r\n")
            .arg(QString::fromUtf8(table))
            .arg(row)
            .arg(QString::fromUtf8(column));
    };
    struct Case {
        const char* name;
        QString body;  // after the header
        int geoRows;
        int systemRows;
        QList<int> passed;  // line numbers
    };
    const Case cases[] = {
        // Three lines naming row 100000 of two tables (the 188-byte file the fuzzing found).
        {"две таблицы по 100000 строк", cell("ИДГеоОснова", 100000, "ИДГОКласс") +
                                            cell("ИДСистемыКоординат", 100000, "ИДСКЗона"),
         2, 2, {2, 3}},
        // Four lines: row 4 is within them, row 5 is not.
        {"строка на границе", version + cell("ИДГеоОснова", 4, "ИДГОКласс") + cell("ИДСистемыКоординат", 5, "ИДСКЗона"),
         5, 2, {4}},
        // Five lines: the rows added to all the tables together stay within them (3 + 1 of 5).
        {"строки всех таблиц вместе", version + cell("ИДГеоОснова", 5, "ИДГОКласс") +
                                          cell("ИДСистемыКоординат", 5, "ИДСКЗона") +
                                          cell("ИДСистемыКоординат", 2, "ИДСКЗона"),
         6, 3, {4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_prompter.clear();
        ASSERT_TRUE(open(planHeader + c.body));
        EXPECT_EQ(grid("ИДГеоОснова")->rows(), c.geoRows);
        EXPECT_EQ(grid("ИДСистемыКоординат")->rows(), c.systemRows);
        EXPECT_TRUE(m_status.currentStatus().startsWith(
            QStringLiteral("Файл открыт с ошибками: пропущено строк: %1.").arg(c.passed.size())))
            << m_status.currentStatus().toStdString();
        const QString protocol = TextFile::readAll(ПапкаПрограммы() + "/Протокол открытия плана.txt").value_or("");
        for (int line : c.passed)
            EXPECT_TRUE(protocol.contains(QStringLiteral("Строка %1 пропущена: ").arg(line))) << line;
        EXPECT_EQ(protocol.count(" пропущена: "), c.passed.size());
    }
}

TEST_F(PlanReader, ValuesOfEveryKind) {
    QString text = planHeader;
    text += "\"Раздел\",\"ЗаключениеИнженера\",\"1\",\"1\",\"1\"\r\n";
    text += "\"ТитульныйЛист\",\"1\",\"МПВерсияXML\",\"Версия 08\"\r\n";
    text += "\"ТитульныйЛист\",\"1\",\"КИФИО\",\"две<ENTER>строки и \"\"\"\"кавычки\"\"\"\"\"\r\n";
    text += "\"ТитульныйЛист\",\"1\",\"КРЦель\",\"Уточнение\"\r\n";
    text += "\"ТитульныйЛист\",\"1\",\"КИДата\",\"7.3.2024\"\r\n";
    text += "\"Содержание\",\"1\",\"МПШиринаГраф\",\"да\"\r\n";
    text += "\"Содержание\",\"1\",\"МПВсеФайлыОдинПуть\",\"Нет\"\r\n";
    text += "\"Содержание\",\"1\",\"МППутьПлана\"\r\n";
    text += "\"ЗаключениеИнженера\",\"1\",\"ЗИ\",\"текст\"\r\n";
    ASSERT_TRUE(open(text));
    EXPECT_EQ(value("КИФИО"), "две\r\nстроки и \"кавычки\"");
    EXPECT_EQ(value("КРЦель"), "Уточнение");
    EXPECT_EQ(value("КИДата"), "07.03.2024");
    EXPECT_EQ(value("МПШиринаГраф"), "1");
    EXPECT_EQ(value("МПВсеФайлыОдинПуть"), "0");
    EXPECT_EQ(value("МППутьПлана"), "");
    EXPECT_EQ(value("ЗИ"), "текст");

    // An empty date, or one that does not convert, stays as the file holds it: the date of
    // the works is never made up as today's.
    for (const QString& kept : {QString(), QString("31.02.2024"), QString("дата не указана")}) {
        SCOPED_TRACE(kept.toStdString());
        ASSERT_TRUE(open(planHeader + "\"ТитульныйЛист\",\"1\",\"МПВерсияXML\",\"Версия 08\"\r\n" +
                         "\"ТитульныйЛист\",\"1\",\"КИДата\",\"" + kept + "\"\r\n"));
        EXPECT_EQ(value("КИДата"), kept);
        EXPECT_FALSE(m_env.план().ПланИзменен());
        // Saved again, it stays so.
        const QString again = m_dir.path() + "/Снова.vmr";
        ASSERT_TRUE(ЗаписьПлана::Записать(m_env, again));
        EXPECT_TRUE(TextFile::readAll(again).value_or("").contains("\"КИДата\",\"" + kept + "\"\r\n"));
    }
}

TEST_F(PlanReader, LinesThatDoNotFitArePassedOver) {
    QString text = planHeader;
    text += "\r\n";
    text += "без кавычек вовсе\r\n";
    text += "\"Раздел\",\"НетТакогоРаздела\",\"3\",\"1\",\"1\",\"1\"\r\n";
    text += "\"Раздел\",\"ОбразуемыеУчастки\"\r\n";
    text += "\"Раздел\",\"УточняемыеУчастки\",\"500\",\"1\"\r\n";
    text += "\"Растр\",\"НетТакогоРаздела\",\"1\",\"1\"\r\n";
    text += "\"Растр\",\"ЧертежУчастков\",\"301\",\"1\"\r\n";
    text += "\"ТитульныйЛист\",\"1\",\"МПВерсияXML\",\"Версия 08\"\r\n";
    text += "\"ТитульныйЛист\",\"0\",\"КИФИО\",\"нулевой экземпляр\"\r\n";
    text += "\"ТитульныйЛист\",\"-2\",\"КИФИО\",\"отрицательный\"\r\n";
    text += "\"ТитульныйЛист\",\"301\",\"КИФИО\",\"выше 300\"\r\n";
    text += "\"ТитульныйЛист\",\"1\",\"КлючДругогоПоколения\",\"x\"\r\n";
    text += "\"ТитульныйЛист\",\"1\"\r\n";
    text += "\"ТитульныйЛист\",\"1\",\"КИФИО\",\"незакрытая кавычка\r\n";
    text += "\"ТитульныйЛист\",\"1\",\"КРЦель\",\"a\"\"b\r\n";
    ASSERT_TRUE(open(text));
    EXPECT_EQ(value("КИФИО"), "незакрытая кавычка");
    EXPECT_EQ(value("КРЦель"), "a\"b");
    const PlanDocument& plan = m_env.план();
    EXPECT_EQ(plan.ЧислоЭкземпляров(РазделУточняемыеУчастки), 300);
    EXPECT_TRUE(plan.ЭкземплярыРазделов(РазделУточняемыеУчастки, 1));
    EXPECT_FALSE(m_env.растры().запись(РазделЧертежУчастков, 1).Зарегистрирован);
    // Passed over, but not in silence: counted in the status bar, named in the protocol.
    EXPECT_TRUE(m_status.currentStatus().startsWith(
        "Файл открыт с ошибками: пропущено строк: 10, прочитано не полностью: 2."))
        << m_status.currentStatus().toStdString();
    const QString protocol = TextFile::readAll(ПапкаПрограммы() + "/Протокол открытия плана.txt").value_or("");
    for (int line : {3, 4, 5, 7, 8, 10, 11, 12, 13, 14})
        EXPECT_TRUE(protocol.contains(QStringLiteral("Строка %1 пропущена: ").arg(line))) << line;
    for (int line : {15, 16})
        EXPECT_TRUE(protocol.contains(QStringLiteral("Строка %1 прочитана не полностью").arg(line))) << line;
    for (int line : {1, 2, 6, 9})
        EXPECT_FALSE(protocol.contains(QStringLiteral("Строка %1 ").arg(line))) << line;
    // And once in a message box, which the status bar's line may be too narrow to show whole.
    ASSERT_EQ(m_prompter.shown().size(), 1) << m_prompter.texts().join("|").toStdString();
    EXPECT_EQ(m_prompter.shown()[0].icon, MessageIcon::Warning);
    EXPECT_TRUE(m_prompter.texts()[0].contains("открыт с ошибками: пропущено строк: 10, прочитано не полностью: 2."));
}

// Section and raster lines are known by their first item alone, whatever stands before its
// quote, however the line ends and whatever quotes follow the word.
TEST_F(PlanReader, SectionAndRasterLinesAreKnownByTheirWholeFirstItem) {
    QString text = planHeader;
    text += "\"ТитульныйЛист\",\"1\",\"МПВерсияXML\",\"Версия 08\"\r\n";
    text += "\"Раздел\r\n";
    text += "x \"Растр\"\r\n";
    text += "\"Раздел\"\"\",\"ОбразуемыеУчастки\",\"3\",\"1\",\"1\",\"1\"\r\n";
    text += "\"Разделы\",\"ОбразуемыеУчастки\",\"3\",\"1\",\"1\",\"1\"\r\n";
    text += " ; \"Раздел\",\"ОбразуемыеУчастки\",\"2\",\"1\",\"1\",\"1\",\"1\"\r\n";
    text += "\"ОбразуемыеУчастки\",\"2\",\"ОУНомерЗемУч\",\"Раздел\"\r\n";
    ASSERT_TRUE(open(text));
    EXPECT_EQ(m_env.план().ЧислоЭкземпляров(РазделОбразуемыеУчастки), 2);
    EXPECT_EQ(value("ОУНомерЗемУч", 2), "Раздел");
    const QString protocol = TextFile::readAll(ПапкаПрограммы() + "/Протокол открытия плана.txt").value_or("");
    for (int line : {3, 4, 5, 6})
        EXPECT_TRUE(protocol.contains(QStringLiteral("Строка %1 пропущена: ").arg(line))) << line;
    for (int line : {1, 2, 7, 8})
        EXPECT_FALSE(protocol.contains(QStringLiteral("Строка %1 ").arg(line))) << line;
}

TEST_F(PlanReader, PathChecksRefuseWithTheirMessagesAndChangeNothing) {
    m_env.план().setValue(m_env.элемент("КИФИО"), "прежний план");
    m_env.план().файл().TextFile = "Прежний";
    ASSERT_TRUE(TextFile::writeAll(m_dir.path() + "/план.txt", planHeader));
    ASSERT_TRUE(QDir().mkpath(m_dir.path() + "/п.vmr"));
    QDir::setCurrent(m_dir.path());
    ASSERT_TRUE(TextFile::writeAll("a.vm", planHeader));
    struct Case {
        QString path;
        QString message;
    };
    const Case cases[] = {
        {m_dir.path() + "/нет.vmr", "Файл не существует. " + m_dir.path() + "/нет.vmr"},
        {m_dir.path() + "/п.vmr", "Файл не существует. " + m_dir.path() + "/п.vmr"},
        {"a.vm", "Длина имени файла меньше необходимой."},
        {m_dir.path() + "/план.txt", "Расширение файла не соответствует необходимому расширению *.vmr."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        m_prompter.clear();
        bool force = false;
        ЧтениеПлана::Открыть(m_env, c.path, force);
        EXPECT_EQ(m_prompter.texts(), QStringList{c.message});
        EXPECT_EQ(m_prompter.shown().first().icon, MessageIcon::Warning);
        EXPECT_EQ(m_status.currentStatus(), "Файл не открыт.");
        EXPECT_EQ(value("КИФИО"), "прежний план");
        EXPECT_EQ(m_env.план().файл().TextFile, "Прежний");
        EXPECT_FALSE(ИдетЗагрузка);
        EXPECT_EQ(m_env.m_resets, 0);
    }
    QDir::setCurrent(QDir::tempPath());
}

// The reading silences the field and grid events (the loading flag is up while it builds the
// plan's fields) and gives the flag back as it found it, whichever way it ends: a plan read inside
// another loading does not end that loading's silence, and one read alone leaves it down.
TEST_F(PlanReader, TheReadingRaisesTheLoadingFlagAndGivesBackWhatItFound) {
    const QString text = planHeader + "\"ТитульныйЛист\",\"1\",\"КИФИО\",\"Иванов\"\r\n";
    for (bool outer : {false, true}) {
        SCOPED_TRACE(outer ? "inside another loading" : "alone");
        std::optional<ИдетЗагрузкаНаВремя> loading;
        if (outer)
            loading.emplace();
        m_env.m_loadingWhileBuilt.clear();
        ASSERT_TRUE(open(text));
        EXPECT_EQ(value("КИФИО"), "Иванов");
        ASSERT_FALSE(m_env.m_loadingWhileBuilt.empty());
        for (bool seen : m_env.m_loadingWhileBuilt)
            EXPECT_TRUE(seen);
        EXPECT_EQ(ИдетЗагрузка, outer);
        // A path refused before any reading gives it back as well.
        bool force = false;
        ЧтениеПлана::Открыть(m_env, m_dir.path() + "/нет.vmr", force);
        EXPECT_EQ(m_status.currentStatus(), "Файл не открыт.");
        EXPECT_EQ(ИдетЗагрузка, outer);
        loading.reset();
        EXPECT_FALSE(ИдетЗагрузка);
    }
}

TEST_F(PlanReader, AnUnreadableFileKeepsThePlanAndItsName) {
    const QString path = m_dir.path() + "/закрыт.vmr";
    ASSERT_TRUE(TextFile::writeAll(path, planHeader));
    QFile::setPermissions(path, QFileDevice::WriteOwner);
    if (QFile(path).open(QIODevice::ReadOnly))
        GTEST_SKIP() << "running with rights that read any file";
    m_env.план().setValue(m_env.элемент("КИФИО"), "прежний план");
    m_env.план().файл().TextFile = "Прежний";
    bool force = false;
    ЧтениеПлана::Открыть(m_env, path, force);
    ASSERT_EQ(m_prompter.texts().size(), 1);
    EXPECT_TRUE(m_prompter.texts().first().startsWith("Возникла ошибка при открытии файла: "));
    EXPECT_TRUE(m_prompter.texts().first().endsWith(" Файл не был открыт."));
    EXPECT_EQ(value("КИФИО"), "прежний план");
    EXPECT_EQ(m_env.план().файл().TextFile, "Прежний");
}

TEST_F(PlanReader, PlanNameProgressAndRecentList) {
    QString text = planHeader + "\"ТитульныйЛист\",\"1\",\"МПВерсияXML\",\"Версия 08\"\r\n";
    // The same line again and again (a repeat of the same value is no fault).
    for (int i = 0; i < 99; ++i)
        text += "\"ТитульныйЛист\",\"1\",\"КИФИО\",\"Иванов\"\r\n";
    ASSERT_TRUE(open(text, "Объект 7.VMR"));
    EXPECT_EQ(m_env.план().файл().TextFile, m_dir.path() + "/Объект 7");
    EXPECT_EQ(m_env.план().файл().MainSFile, m_path);
    EXPECT_EQ(m_env.ПапкаПланаПоследняя(), m_dir.path());
    EXPECT_EQ(m_env.m_recent.first(), m_dir.path() + "/Объект 7");
    // 101 lines: a tick after every third line, 33 ticks in all.
    const QStringList& shown = m_status.texts();
    EXPECT_EQ(shown.first(), "Открытие файла: " + m_path);
    EXPECT_TRUE(shown.contains("Открытие файла: 2% :" + QString(49, u'.')));
    EXPECT_TRUE(shown.contains("Открытие файла: 66% " + QString(33, u':') + QString(17, u'.')));
    EXPECT_FALSE(shown.contains("Открытие файла: 68% " + QString(34, u':') + QString(16, u'.')));
    EXPECT_EQ(shown.last(), "Файл успешно открыт.");

    // A plan of the plans folder is named by its bare name.
    const QString plans = Paths::dataRoot() + "/Планы";
    ASSERT_TRUE(QDir().mkpath(plans));
    ASSERT_TRUE(TextFile::writeAll(plans + "/План 3.vmr", text));
    bool force = false;
    ЧтениеПлана::Открыть(m_env, plans + "/План 3.vmr", force);
    EXPECT_EQ(m_env.план().файл().TextFile, "План 3");
    EXPECT_EQ(m_env.m_recent.first(), "План 3");

    // With all files in one folder the name box shows the base name.
    text += "\"Содержание\",\"1\",\"МПВсеФайлыОдинПуть\",\"ДА\"\r\n";
    ASSERT_TRUE(open(text, "Общий.vmr"));
    EXPECT_EQ(m_env.план().файл().TextFile, "Общий");
    EXPECT_EQ(m_env.m_recent.first(), m_dir.path() + "/Общий");
}

TEST_F(PlanReader, AHandWrittenWindowsPlanKeepsEveryCyrillicValue) {
    const QString path = QStringLiteral(TESSERA_TEST_DATA_DIR) + "/plan/sample-1251.vmr";
    const auto bytes = TextFile::readBytes(path);
    ASSERT_TRUE(bytes);
    // The fixture is Windows-1251 with CR LF: no UTF-8 and no bare line feed in it.
    EXPECT_FALSE(QString::fromUtf8(*bytes).contains(u"Тессера"));
    EXPECT_EQ(bytes->count("\r\n"), bytes->count('\n'));
    bool force = false;
    ЧтениеПлана::Открыть(m_env, path, force);
    EXPECT_TRUE(m_prompter.shown().isEmpty()) << m_prompter.texts().join("|").toStdString();
    EXPECT_EQ(m_env.m_version, 8);
    EXPECT_EQ(value("МПВерсияXML"), "Версия 08");
    EXPECT_EQ(value("КИФИО"), "Ёлкина Жанна Щукиновна");
    EXPECT_EQ(value("КРЦель"), "Образование земельного участка путем раздела с сохранением исходного");
    EXPECT_EQ(value("КИДата"), "14.02.2025");
    EXPECT_EQ(value("МПШиринаГраф"), "1");
    EXPECT_EQ(value("ОУНомерЗемУч", 1), ":ЗУ1");
    EXPECT_EQ(value("ОУНомерЗемУч", 2), ":ЗУ2");
    EXPECT_EQ(value("ЗИ"), "Кадастровые работы выполнены в связи с образованием земельных участков.\r\n"
                           "Граница согласована «в установленном порядке» — №\u00A012.");
    EXPECT_EQ(m_env.план().ТекстыРасчета(m_env.элемент("ОУПлощадьРасчет", 2)), "Р = 1200 кв. м");
    TextGrid* points = grid("ОУТочкиЗемУч", 2);
    ASSERT_TRUE(points);
    EXPECT_EQ(points->rows(), 4);
    EXPECT_EQ(points->text(1, 1), "н1");
    EXPECT_EQ(points->text(3, 2), "512345.67");
    EXPECT_EQ(points->text(2, 4), "окружн.");
    TextGrid* basis = grid("ИДГеоОснова");
    EXPECT_EQ(basis->text(1, 1), "Пункт «Щербинка»");
    EXPECT_EQ(basis->text(1, 2), "ГГС 2 кл., \"центр\"");
    const РастрРаздела& raster = m_env.растры().запись(РазделЧертежУчастков, 1);
    EXPECT_TRUE(raster.Зарегистрирован);
    EXPECT_EQ(raster.ВысотаРастра, 2200);
    EXPECT_EQ(raster.МинX, 512000.5);
    EXPECT_EQ(raster.ФайлРастра, "C:\\Тессера\\Растры\\Съёмка №3.jpg");
}

// Regression: a file that is no plan was read as an empty plan, and the next save wrote
// the empty plan over it.
TEST_F(PlanReader, AFileThatIsNoPlanIsRefusedAndThePlanKeepsItsName) {
    QByteArray random;
    for (int i = 0; i < 100000; ++i)
        random.append(static_cast<char>((i * 7919 + (i >> 3) * 104729) & 0xFF));
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"случайные байты", random},
        {"пустой файл", {}},
        {"только заголовок", CodePage::encode(planHeader).value()},
        {"чужой текст", QByteArray("\"a\",\"1\",\"b\",\"c\"\r\nhello\r\n")},
        {"неизвестные поля", CodePage::encode(planHeader + "\"ТитульныйЛист\",\"1\",\"НетТакогоПоля\",\"x\"\r\n").value()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_prompter.clear();
        m_env.план().setValue(m_env.элемент("КИФИО"), "прежний план");
        m_env.план().файл().TextFile = "Прежний";
        m_env.план().файл().MainSFile = m_dir.path() + "/Прежний.vmr";
        const QString path = m_dir.path() + "/чужой.vmr";
        ASSERT_TRUE(TextFile::writeBytes(path, c.bytes));
        bool force = false;
        ЧтениеПлана::Открыть(m_env, path, force);
        EXPECT_EQ(m_prompter.texts(),
                  QStringList{"Файл \"" + path +
                              "\" не является файлом межевого плана: в нем нет ни одной строки плана. Файл не был открыт."});
        EXPECT_EQ(m_status.currentStatus(), "Файл не открыт.");
        EXPECT_EQ(value("КИФИО"), "прежний план");
        EXPECT_EQ(m_env.план().файл().TextFile, "Прежний");
        EXPECT_EQ(m_env.план().файл().MainSFile, m_dir.path() + "/Прежний.vmr");
        EXPECT_EQ(m_env.m_resets, 0);
        EXPECT_FALSE(ИдетЗагрузка);
        EXPECT_EQ(*TextFile::readBytes(path), c.bytes);
    }
}

TEST_F(PlanReader, AUtf8CopyOfAPlanOpensWithEveryValue) {
    const QString text = planHeader + "\"Раздел\",\"ТитульныйЛист\",\"1\",\"1\",\"0\"\r\n"
                                  "\"ТитульныйЛист\",\"1\",\"МПВерсияXML\",\"Версия 08\"\r\n"
                                  "\"ТитульныйЛист\",\"1\",\"КИФИО\",\"Ёлкина Жанна — №\u00A012\"\r\n";
    for (const QByteArray& prefix : {QByteArray(), QByteArray("\xEF\xBB\xBF")}) {
        SCOPED_TRACE(prefix.isEmpty() ? "без метки" : "с меткой");
        const QString path = m_dir.path() + "/utf8.vmr";
        ASSERT_TRUE(TextFile::writeBytes(path, prefix + text.toUtf8()));
        bool force = false;
        ЧтениеПлана::Открыть(m_env, path, force);
        EXPECT_TRUE(m_prompter.shown().isEmpty()) << m_prompter.texts().join("|").toStdString();
        EXPECT_EQ(value("КИФИО"), "Ёлкина Жанна — №\u00A012");
        EXPECT_EQ(value("МПВерсияXML"), "Версия 08");
        EXPECT_EQ(m_status.currentStatus(), "Файл успешно открыт. Он записан в кодировке UTF-8; "
                                            "при сохранении план будет записан в Windows-1251.");
    }
    // An ASCII-only UTF-8 plan and a Windows-1251 plan read as Windows-1251, as always.
    ASSERT_TRUE(open(text));
    EXPECT_EQ(value("КИФИО"), "Ёлкина Жанна — №\u00A012");
    EXPECT_EQ(m_status.currentStatus(), "Файл успешно открыт.");
}

TEST_F(PlanReader, ATruncatedFileKeepsEverythingBeforeTheCut) {
    const QString text = planHeader + "\"ТитульныйЛист\",\"1\",\"МПВерсияXML\",\"Версия 08\"\r\n"
                                  "\"ТитульныйЛист\",\"1\",\"КИФИО\",\"целая строка\"\r\n"
                                  "\"ТитульныйЛист\",\"1\",\"КРЦель\",\"оборванн";
    ASSERT_TRUE(open(text));
    EXPECT_EQ(value("КИФИО"), "целая строка");
    EXPECT_EQ(value("КРЦель"), "оборванн");
    // The cut line is told of once in a message box.
    ASSERT_EQ(m_prompter.shown().size(), 1) << m_prompter.texts().join("|").toStdString();
    EXPECT_TRUE(m_prompter.texts()[0].contains("прочитано не полностью: 1"));
}

namespace {

// A partly damaged plan: a line cut inside a quoted item, a line of control bytes and a cut
// end. The reading says how many lines it passed over (never "успешно") and names them by
// number in its protocol; the first save over the file keeps a copy of it as it was.
TEST_F(PlanReader, APartlyDamagedPlanNamesTheLinesItPassedOverAndKeepsACopy) {
    QString text = planHeader;                                                          // line 1
    text += "\"Раздел\",\"ОбразуемыеУчастки\",\"2\",\"1\",\"1\"\r\n";               // 2
    text += "\"ТитульныйЛист\",\"1\",\"МПВерсияXML\",\"Версия 08\"\r\n";            // 3
    text += "\"ОбразуемыеУчастки\",\"2\",\"ОУТочкиЗемУч\",\"1\",\"ОУТИ\r\n";        // 4: cut, passed over
    text += QString::fromLatin1("\x01\x02\x03\x1b\x07\x7f\r\n");                    // 5: control bytes
    text += "\"ОбразуемыеУчастки\",\"2\",\"ОУНомерЗемУч\",\":ЗУ2\"\r\n";            // 6
    text += "\"ОбразуемыеУчастки\",\"1\",\"ОУНомерЗемУч\",\":З";                    // 7: a cut end
    ASSERT_TRUE(open(text));
    EXPECT_EQ(value("ОУНомерЗемУч", 2), ":ЗУ2");
    EXPECT_EQ(value("ОУНомерЗемУч", 1), ":З") << "read as far as the line goes";

    const QString protocol = ПапкаПрограммы() + "/Протокол открытия плана.txt";
    const QString status = m_status.currentStatus();
    EXPECT_FALSE(status.contains("успешно")) << status.toStdString();
    EXPECT_TRUE(status.startsWith("Файл открыт с ошибками: пропущено строк: 2, прочитано не полностью: 1."))
        << status.toStdString();
    EXPECT_TRUE(status.contains(protocol)) << status.toStdString();
    const QString lines = TextFile::readAll(protocol).value_or("");
    EXPECT_TRUE(lines.contains("Файл: " + m_path)) << lines.toStdString();
    EXPECT_TRUE(lines.contains("Строка 4 пропущена: \"ОбразуемыеУчастки\",\"2\",\"ОУТочкиЗемУч\",\"1\",\"ОУТИ\r\n"));
    EXPECT_TRUE(lines.contains("Строка 5 пропущена: ??????\r\n")) << lines.toStdString();
    EXPECT_TRUE(lines.contains("Строка 7 прочитана не полностью"));
    EXPECT_FALSE(lines.contains("Строка 6"));

    // The first save over the file keeps a copy of it in the user's data folder; the next does not.
    const QByteArray original = *TextFile::readBytes(m_path);
    const QDir backups(Paths::userDataFolder() + "/Резервные копии");
    ASSERT_TRUE(КомандыПлана::СохранитьПлан(m_env));
    const QStringList copies = backups.entryList(QDir::Files);
    ASSERT_EQ(copies.size(), 1);
    EXPECT_EQ(TextFile::readBytes(backups.filePath(copies[0])), original);
    EXPECT_TRUE(m_status.currentStatus().contains(backups.filePath(copies[0]))) << m_status.currentStatus().toStdString();
    EXPECT_NE(TextFile::readBytes(m_path), original);
    m_env.план().УстановитьПланИзменен(true);
    ASSERT_TRUE(КомандыПлана::СохранитьПлан(m_env));
    EXPECT_EQ(backups.entryList(QDir::Files).size(), 1);

    // A whole file opens as before.
    ASSERT_TRUE(open(planHeader + "\"ТитульныйЛист\",\"1\",\"МПВерсияXML\",\"Версия 08\"\r\n", "Целый.vmr"));
    EXPECT_EQ(m_status.currentStatus(), "Файл успешно открыт.");
    EXPECT_TRUE(m_env.план().файл().ФайлСПропусками.isEmpty());
}

}  // namespace

// A file of thousands of unreadable lines among good ones: each is named in the protocol by its
// number and text, in the order of the file, the protocol being far longer than the pieces it
// is written in; the good lines are read all the same.
TEST_F(PlanReader, ThousandsOfUnreadableLinesAreEachNamedInTheProtocol) {
    QString text = planHeader + "\"ТитульныйЛист\",\"1\",\"МПВерсияXML\",\"Версия 08\"\r\n";
    QStringList expected;
    int line = 2;
    for (int i = 1; i <= 3000; ++i) {
        const QString badRow = QStringLiteral("\"ОбразуемыеУчастки\",\"1\",\"ОУТочкиЗемУч\",\"x%1\",\"ОУТИмя\",\"н1\"").arg(i);
        const QString badField = QStringLiteral("\"ОбразуемыеУчастки\",\"1\",\"НетТакогоПоля%1\",\"%1\",\"ОУТИмя\",\"н1\"").arg(i % 7);
        const QString good = QStringLiteral("\"ТитульныйЛист\",\"1\",\"КИФИО\",\"Иванов Иван\"");
        for (const QString& l : {badRow, badField}) {
            text += l + "\r\n";
            expected << QStringLiteral("Строка %1 пропущена: %2").arg(++line).arg(l);
        }
        text += good + "\r\n";
        ++line;
    }
    // A line longer than the protocol shows, with a control character; a line cut in a quote.
    const QString longLine = "\"НетТакогоРаздела\",\"1\",\"\x01" + QString(200, u'ж') + "\"";
    text += longLine + "\r\n";
    // Its first 120 characters: 24 before the control character, then 95 letters.
    expected << QStringLiteral("Строка %1 пропущена: ").arg(++line) + "\"НетТакогоРаздела\",\"1\",\"?" + QString(95, u'ж') + "…";
    text += "\"ТитульныйЛист\",\"1\",\"КРЦель\",\"без конца\r\n";
    expected << QStringLiteral("Строка %1 прочитана не полностью (оборвана внутри кавычек): ").arg(++line) +
                    "\"ТитульныйЛист\",\"1\",\"КРЦель\",\"без конца";
    ASSERT_TRUE(open(text));
    EXPECT_EQ(value("КИФИО"), "Иванов Иван");
    EXPECT_EQ(value("КРЦель"), "без конца");
    EXPECT_TRUE(m_status.currentStatus().startsWith(
        "Файл открыт с ошибками: пропущено строк: 6001, прочитано не полностью: 1. Номера строк - в протоколе"))
        << m_status.currentStatus().toStdString();
    const std::optional<QStringList> protocol = TextFile::readLines(ПапкаПрограммы() + "/Протокол открытия плана.txt");
    ASSERT_TRUE(protocol);
    ASSERT_GE(protocol->size(), 5);
    EXPECT_EQ(protocol->at(0), "Строки плана, которые не удалось прочитать");
    EXPECT_EQ(protocol->at(3), "Файл: " + m_path);
    EXPECT_EQ(protocol->at(4), "");
    EXPECT_EQ(protocol->mid(5), expected);
}

// Where the protocol cannot be written, the plan opens all the same and the user is told why.
TEST_F(PlanReader, AProtocolThatCannotBeWrittenIsNamedInTheStatusAndTheMessage) {
    // A folder stands in the protocol's place.
    ASSERT_TRUE(QDir(ПапкаПрограммы()).mkpath("Протокол открытия плана.txt"));
    QString text = planHeader + "\"ТитульныйЛист\",\"1\",\"МПВерсияXML\",\"Версия 08\"\r\n";
    for (int i = 0; i < 5000; ++i)
        text += "\"ТитульныйЛист\",\"1\",\"НетТакогоПоля\",\"x\"\r\n";
    text += "\"ТитульныйЛист\",\"1\",\"КИФИО\",\"Петров\"\r\n";
    ASSERT_TRUE(open(text));
    EXPECT_EQ(value("КИФИО"), "Петров");
    EXPECT_TRUE(m_status.currentStatus().startsWith(
        "Файл открыт с ошибками: пропущено строк: 5000 (протокол записать не удалось: Не удается записать файл"))
        << m_status.currentStatus().toStdString();
    ASSERT_EQ(m_prompter.texts().size(), 1);
    EXPECT_TRUE(m_prompter.texts()[0].contains("Протокол этих строк записать не удалось: Не удается записать файл"))
        << m_prompter.texts()[0].toStdString();
    QDir(ПапкаПрограммы()).rmdir("Протокол открытия плана.txt");
}

// A second section line for a section that already has one: the first rules, the second is a
// damaged line, and the text of the section survives a save, a reopening and another save. Both
// orders: a section on and then off, and off and then on.
TEST_F(PlanReader, ASecondSectionLineForOneSectionIsADamagedLine) {
    struct Case {
        QString first;
        QString second;
        bool on;
    };
    const Case cases[] = {
        {"\"Раздел\",\"ЗаключениеИнженера\",\"1\",\"1\",\"1\"", "\"Раздел\",\"ЗаключениеИнженера\",\"0\"", true},
        {"\"Раздел\",\"ЗаключениеИнженера\",\"0\"", "\"Раздел\",\"ЗаключениеИнженера\",\"1\",\"1\",\"1\"", false},
    };
    const QString protocol = ПапкаПрограммы() + "/Протокол открытия плана.txt";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first.toStdString());
        const QString text = planHeader + c.first + "\r\n" + c.second + "\r\n" +
                             "\"ТитульныйЛист\",\"1\",\"МПВерсияXML\",\"Версия 08\"\r\n"
                             "\"ЗаключениеИнженера\",\"1\",\"ЗИ\",\"Заключение кадастрового инженера\"\r\n";
        ASSERT_TRUE(open(text, "Заключение.vmr"));
        EXPECT_TRUE(m_status.currentStatus().startsWith("Файл открыт с ошибками: пропущено строк: 1."))
            << m_status.currentStatus().toStdString();
        EXPECT_TRUE(TextFile::readAll(protocol).value_or("").contains("Строка 3 пропущена: " + c.second + "\r\n"));
        EXPECT_EQ(m_env.план().файл().ФайлСПропусками, m_path);
        EXPECT_EQ(m_env.план().ЭкземплярыРазделов(РазделЗаключениеИнженера, 1), c.on);
        // Saved, reopened and saved again: the section and its text stay as the first line had them.
        ASSERT_TRUE(КомандыПлана::СохранитьПлан(m_env));
        const QByteArray saved = *TextFile::readBytes(m_path);
        bool force = false;
        ЧтениеПлана::Открыть(m_env, m_path, force);
        EXPECT_EQ(m_status.currentStatus(), "Файл успешно открыт.");
        EXPECT_EQ(m_env.план().ЭкземплярыРазделов(РазделЗаключениеИнженера, 1), c.on);
        if (c.on) {
            EXPECT_EQ(value("ЗИ"), "Заключение кадастрового инженера");
        }
        m_env.план().УстановитьПланИзменен(true);
        ASSERT_TRUE(КомандыПлана::СохранитьПлан(m_env));
        EXPECT_EQ(TextFile::readBytes(m_path), saved);
    }
}

// The stamp an opening records is that of the file as it lies: its size, its time and the hash of
// all its bytes (a UTF-8 file's mark too), taken from the reading itself.
TEST_F(PlanReader, TheOpeningRecordsTheStampOfTheFileAsRead) {
    const QString body = planHeader + "\"ТитульныйЛист\",\"1\",\"МПВерсияXML\",\"Версия 08\"\r\n"
                                      "\"ТитульныйЛист\",\"1\",\"КИФИО\",\"Петров\"\r\n";
    const QList<QByteArray> files{*CodePage::encode(body), "\xEF\xBB\xBF" + body.toUtf8()};
    for (const QByteArray& bytes : files) {
        const QString path = m_dir.path() + "/Отпечаток.vmr";
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        bool force = false;
        ЧтениеПлана::Открыть(m_env, path, force);
        ASSERT_EQ(value("КИФИО"), "Петров");
        const ОтпечатокФайла expected = СнятьОтпечаток(path);
        EXPECT_EQ(m_env.план().файл().отпечаток.размер, expected.размер);
        EXPECT_EQ(m_env.план().файл().отпечаток.изменен, expected.изменен);
        EXPECT_EQ(m_env.план().файл().отпечаток.хэш, expected.хэш);
        EXPECT_FALSE(ФайлИзменен(path, m_env.план().файл().отпечаток));
    }
}

// The file a plan was read from is that plan's own: the program's plan and another plan keep
// theirs, and the date lines the file did not hold are left out of this plan's text only.
TEST_F(PlanReader, TheFileReadIsThePlansOwn) {
    const СостояниеФайлаПлана programs = currentPlan().файл();
    ASSERT_TRUE(open(planHeader + "\"ТитульныйЛист\",\"1\",\"МПВерсияXML\",\"Версия 08\"\r\n", "Объект.vmr"));
    const СостояниеФайлаПлана& read = m_env.план().файл();
    EXPECT_EQ(read.TextFile, m_dir.path() + "/Объект");
    EXPECT_EQ(read.MainSFile, m_path);
    EXPECT_TRUE(read.отпечаток.снят());
    EXPECT_TRUE(read.датыБезСтроки.contains(m_env.элемент("КИДата")));
    EXPECT_FALSE(ЗаписьПлана::ТекстПлана(m_env).contains("\"КИДата\""));

    EXPECT_EQ(currentPlan().файл().TextFile, programs.TextFile);
    EXPECT_EQ(currentPlan().файл().MainSFile, programs.MainSFile);
    EXPECT_EQ(currentPlan().файл().датыБезСтроки, programs.датыБезСтроки);
    FakePlanEnvironment other;
    EXPECT_EQ(other.план().файл().TextFile, "План 1");
    EXPECT_TRUE(other.план().файл().MainSFile.isEmpty());
    EXPECT_FALSE(other.план().файл().отпечаток.снят());
    EXPECT_TRUE(ЗаписьПлана::ТекстПлана(other).contains("\"КИДата\""));
}

// The value lines of an instance no section line declares make the reader read the lines again
// with that instance built: every line passed over, before and after the first line of that
// instance, is named in the protocol once, and the instance's lines are all read.
TEST_F(PlanReader, ALineIsNamedOnceWhenTheLinesAreReadAgainForAnUndeclaredInstance) {
    const QString text = planHeader + "\"Раздел\",\"ОбразуемыеУчастки\",\"1\",\"1\",\"1\"\r\n" +
                         "\"ТитульныйЛист\",\"1\",\"МПВерсияXML\",\"Версия 08\"\r\n" +
                         "\"ТитульныйЛист\",\"1\",\"НетТакогоПоля\",\"до\"\r\n" +
                         "\"ОбразуемыеУчастки\",\"2\",\"ОУНомерЗемУч\",\":ЗУ2\"\r\n" +
                         "\"ТитульныйЛист\",\"1\",\"НетТакогоПоля\",\"после\"\r\n" +
                         "\"ОбразуемыеУчастки\",\"2\",\"ОУТочкиЗемУч\",\"1\",\"ОУТИмя\",\"н1\"\r\n";
    ASSERT_TRUE(open(text, "Неуказанный.vmr"));
    EXPECT_TRUE(m_status.currentStatus().startsWith("Файл открыт с ошибками: пропущено строк: 2, прочитано с "
                                                    "исправлением: 1."))
        << m_status.currentStatus().toStdString();
    const QString protocol = TextFile::readAll(ПапкаПрограммы() + "/Протокол открытия плана.txt").value_or("");
    EXPECT_EQ(protocol.count("Строка 4 пропущена"), 1) << protocol.toStdString();
    EXPECT_EQ(protocol.count("Строка 5 относится к экземпляру раздела"), 1) << protocol.toStdString();
    EXPECT_EQ(protocol.count("Строка 6 пропущена"), 1) << protocol.toStdString();
    EXPECT_EQ(protocol.count("Строка "), 3) << protocol.toStdString();
    EXPECT_EQ(value("ОУНомерЗемУч", 2), ":ЗУ2");
    const TextGrid* points = m_env.план().grid(m_env.элемент("ОУТочкиЗемУч", 2));
    ASSERT_NE(points, nullptr);
    EXPECT_EQ(points->text(1, m_env.описания().НомерГрафы("ОУТочкиЗемУч", "ОУТИмя")), "н1");
}
