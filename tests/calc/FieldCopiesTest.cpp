/*
 * Checks the calculations that fill a field by copying: from the title sheet, from a plot section,
 * from an earlier instance of the same section, or from the place where the address classifier
 * file is found. A test sets the source fields, scripts the answers in the order the questions
 * will come, runs the calculation by key and compares the target field, the messages and the
 * caption counter. Where several plots could be the source, the choice goes through a replaceable
 * service, which ЗаданныйВыбор supplies. The classifier tests work with real files and an
 * environment variable.
 */
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include "CalcFixture.h"

#include "app/Globals.h"
#include "calc/FieldCopies.h"
#include "calc/ListChoice.h"

namespace {

// A choice window for the tests: it answers with the entry of a given text, or cancels.
class ЗаданныйВыбор final : public ВыборИзСписка {
public:
    // Registers the object as the choice service while it is being constructed, so declaring a
    // local variable is enough to give the command its window.
    ЗаданныйВыбор() : m_installed(*this) {}
    Service<ВыборИзСписка>::Scope m_installed;
    // Keeps the request for later checks, then compares entry texts exactly. An answer that
    // matches no entry returns nullopt, which the command takes as a cancelled choice.
    std::optional<ЗапросВыбора::Пункт> выбрать(const ЗапросВыбора& запрос) override {
        запросы.append(запрос);
        for (const ЗапросВыбора::Пункт& item : запрос.пункты)
            if (item.текст == ответ)
                return item;
        return std::nullopt;
    }
    QString ответ;
    QList<ЗапросВыбора> запросы;
};

using FieldCopies = CalcFixture;

TEST_F(FieldCopies, SelfRegulatingOrganisationFromTheTitleSheet) {
    задать("КИСРО", "Ассоциация «Кадастр»");
    задать("ЗИСРО", "старое");
    m_plan.УстановитьПланИзменен(false);
    // Answers the question about the filled target; the copy is made after the old text has been
    // cleared.
    m_prompter.answer(Answer::Ok);
    расчет("ЗИСРО");
    EXPECT_EQ(значение("ЗИСРО"), "Ассоциация «Кадастр»");
    EXPECT_EQ(m_env.заголовков, 1);

    // An empty source is no error: the target is emptied and the plan counts as changed.
    задать("КИСРО", "");
    m_prompter.answer(Answer::Ok);
    расчет("ЗИСРО");
    EXPECT_EQ(значение("ЗИСРО"), "");
    EXPECT_TRUE(m_plan.ПланИзменен());
}

// Cancel comes before anything is written, so the plan stays unmarked and the caption is not
// refreshed.
TEST_F(FieldCopies, CancelAtTheFieldQuestionKeepsTheTextAndTheCaption) {
    задать("КИСРО", "новое");
    задать("ЗИСРО", "старое");
    m_plan.УстановитьПланИзменен(false);
    m_prompter.answer(Answer::Cancel);
    расчет("ЗИСРО");
    EXPECT_EQ(m_prompter.texts().size(), 1);
    EXPECT_TRUE(m_prompter.texts()[0].endsWith("\" уже заполнено. Очистить поле?"));
    EXPECT_EQ(значение("ЗИСРО"), "старое");
    EXPECT_FALSE(m_plan.ПланИзменен());
    EXPECT_EQ(m_env.заголовков, 0);
}

// In generation 6 the same key is not covered, and the filled field is neither asked about nor
// cleared.
TEST_F(FieldCopies, SelfRegulatingOrganisationOnlyInGenerationEight) {
    поколение(6);
    задать("ЗИСРО", "старое");
    расчет("ЗИСРО");
    EXPECT_EQ(m_prompter.texts(), QStringList{НеПредусмотрен});
    EXPECT_EQ(значение("ЗИСРО"), "старое");
}

// The one remaining plot is instance 2, so the source has to be found among the existing instances
// and not assumed to be the first. No choice service is installed here; a needless choice would
// show a message and fail the last check.
TEST_F(FieldCopies, ActAreaFromTheOnlyRefinedPlotWithoutItsError) {
    убрать(РазделОбразуемыеУчастки, 1);
    убрать(РазделУточняемыеУчастки, 1);
    добавить(РазделУточняемыеУчастки, 2);
    // The area is cut before the error part: "1250 ± 12" gives "1250".
    задать("УУПлощадьЗемУч", "1250 ± 12", 2);
    задать("УУНомерЗемУч", "01:01:1:7", 2);
    расчет("АктСогласПлощ");
    EXPECT_EQ(значение("АктСогласПлощ"), "1250");
    расчет("АктСогласКН");
    EXPECT_EQ(значение("АктСогласКН"), "01:01:1:7");
    EXPECT_TRUE(m_prompter.shown().isEmpty());
}

// One formed and one refined plot are both possible sources, so the command has to ask.
TEST_F(FieldCopies, ChoiceAmongSeveralPlots) {
    задать("ОУНомерЗемУч", ":ЗУ1");
    задать("УУНомерЗемУч", "01:01:1:7");
    // Without the choice window the command says so in one line and writes nothing.
    расчет("АктСогласКН");
    EXPECT_EQ(m_prompter.texts(), QStringList{"Этот расчет пока недоступен в программе."});
    EXPECT_EQ(значение("АктСогласКН"), "");

    ЗаданныйВыбор choice;
    choice.ответ = "Уточняемые";
    расчет("АктСогласКН");
    ASSERT_EQ(choice.запросы.size(), 1);
    EXPECT_EQ(choice.запросы[0].заголовок, "Рассчитать из...");
    EXPECT_EQ(choice.запросы[0].надписьСписка, "Выберите раздел из списка:");
    EXPECT_EQ(choice.запросы[0].пункты.size(), 2);
    EXPECT_EQ(значение("АктСогласКН"), "01:01:1:7");

    // The field now holds the number from the run before, so the field question comes first and Ok
    // empties it. The choice is then cancelled, which is why the field ends up empty and does not
    // get its number back.
    choice.ответ = "";
    m_prompter.answer(Answer::Ok);
    расчет("АктСогласКН");
    EXPECT_EQ(статус(), "Расчет отменен.");
    EXPECT_EQ(значение("АктСогласКН"), "");
}

TEST_F(FieldCopies, NoPlotSections) {
    убрать(РазделОбразуемыеУчастки, 1);
    убрать(РазделУточняемыеУчастки, 1);
    расчет("АктСогласКН");
    EXPECT_EQ(m_prompter.texts(), QStringList{"Нет заполненных разделов \"Уточняемые\"!"});
    EXPECT_EQ(статус(), "Расчет не выполнен.");
}

// The kind and the authors are trimmed and joined by a line break; author rows that are blank or
// hold a dash are passed over. " K " with A, -, blank and " B " gives "K", then "A, B". Without
// authors the line break still stays at the end.
TEST_F(FieldCopies, SchemeDocumentNameFromKindAndAuthors) {
    задать("СхКПТНаимXML", " K ");
    строки("СхемаКПТАвтор", {{"A"}, {"-"}, {""}, {" B "}});
    расчет("СхКПТНаим");
    EXPECT_EQ(значение("СхКПТНаим"), "K\r\nA, B");
    строки("СхемаКПТАвтор", {{""}});
    m_prompter.answer(Answer::Ok);
    расчет("СхКПТНаим");
    EXPECT_EQ(значение("СхКПТНаим"), "K\r\n");
}

// The three runs climb the search order: no file leaves the old path and shows a message, a file
// in the program folder is taken, and one in the user's data folder wins over that. Empty files
// are enough, since it is their presence that counts.
TEST_F(FieldCopies, AddressClassifierPath) {
    задать("ПутьККладр", "старый");
    расчет("ПутьККладр");
    EXPECT_EQ(m_prompter.texts(), QStringList{"Адресный классификатор (КЛАДР) не найден."});
    EXPECT_EQ(значение("ПутьККладр"), "старый");

    QFile local(ПапкаПрограммы() + "/kladr.mdb");
    ASSERT_TRUE(local.open(QIODevice::WriteOnly));
    local.close();
    расчет("ПутьККладр");
    EXPECT_EQ(значение("ПутьККладр"), local.fileName());

    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Тессера ФИАС";
    ASSERT_TRUE(QDir().mkpath(data));
    QFile database(data + "/kladr.mdb");
    ASSERT_TRUE(database.open(QIODevice::WriteOnly));
    database.close();
    расчет("ПутьККладр");
    EXPECT_EQ(значение("ПутьККладр"), database.fileName());
}

// The calculation finds the classifier under a system data folder ($XDG_DATA_DIRS) before
// the program folder's file.
TEST_F(FieldCopies, AddressClassifierPathInASystemDataFolder) {
    const QString system = QDir::currentPath() + "/системная папка";
    // qgetenv returns an empty array for an unset variable as well as for an empty one, so a
    // separate flag is needed to restore the right state.
    const QByteArray before = qgetenv("XDG_DATA_DIRS");
    const bool had = qEnvironmentVariableIsSet("XDG_DATA_DIRS");
    // The first folder does not exist, so the search has to pass over it and go on to the second.
    qputenv("XDG_DATA_DIRS", QFile::encodeName("/нет/такой:" + system));
    // Nothing in the user's folders, whatever an earlier test left there.
    QFile::remove(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Тессера ФИАС/kladr.mdb");
    QFile::remove(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + "/Тессера ФИАС/kladr.mdb");
    const QString found = system + "/tessera/kladr/kladr.mdb";
    ASSERT_TRUE(QDir().mkpath(system + "/tessera/kladr"));
    QFile database(found);
    ASSERT_TRUE(database.open(QIODevice::WriteOnly));
    database.close();
    // A rival in the program folder: the check on the field proves that the system folder comes
    // first.
    QFile local(ПапкаПрограммы() + "/kladr.mdb");
    ASSERT_TRUE(local.open(QIODevice::WriteOnly));
    local.close();
    задать("ПутьККладр", "старый");
    расчет("ПутьККладр");
    EXPECT_EQ(значение("ПутьККладр"), found);
    EXPECT_TRUE(m_prompter.texts().isEmpty());
    if (had)
        qputenv("XDG_DATA_DIRS", before);
    else
        qunsetenv("XDG_DATA_DIRS");
    // Both places are emptied again, because a file left in the program folder would be found by a
    // later test that expects none.
    QDir(system).removeRecursively();
    local.remove();
}

using EarlierInstance = CalcFixture;

// The search runs backwards from instance 3. Instance 2 has an address text, but its record field
// holds just quotes and blanks and counts as unfilled, so instance 1 is the source. The record and
// the readable address are copied together.
TEST_F(EarlierInstance, AddressFromTheNearestFilledInstance) {
    добавить(РазделОбразуемыеУчастки, 2);
    добавить(РазделОбразуемыеУчастки, 3);
    задать("ОУАдрес", "адрес-запись 1", 1);
    задать("ОУАдресЗемУч", "адрес 1", 1);
    задать("ОУНомерЗемУч", ":ЗУ1", 1);
    задать("ОУАдрес", "' ' '", 2);
    задать("ОУАдресЗемУч", "адрес 2", 2);
    m_plan.УстановитьПланИзменен(false);
    m_prompter.answer(Answer::Yes);
    расчет("ОУАдресЗемУч", 3);
    const QString tab = РазделЯрлык(РазделОбразуемыеУчастки);
    EXPECT_EQ(m_prompter.texts(),
              QStringList{"Скопировать  адрес из раздела \"" + tab + "\" у образуемого участка \":ЗУ1\"?"});
    EXPECT_EQ(значение("ОУАдресЗемУч", 3), "адрес 1");
    EXPECT_EQ(значение("ОУАдрес", 3), "адрес-запись 1");
    EXPECT_EQ(статус(), "Расчет выполнен.");
    EXPECT_EQ(m_env.заголовков, 1);
    EXPECT_TRUE(m_plan.ПланИзменен());
}

// The question for parts names the section tab but no plot. After No the run ends quietly: nothing
// is copied, no status is shown and the caption is not refreshed.
TEST_F(EarlierInstance, QuestionNamesTheTabAndNoStops) {
    добавить(РазделОбразуемыеЧасти, 2);
    задать("ОбразЧастиСведенияОбОгрНев", "запись", 1);
    m_prompter.answer(Answer::No);
    расчет("ОбразЧастиСведенияОбОгр", 2);
    EXPECT_EQ(m_prompter.texts(), QStringList{"Скопировать  сведения об ограничениях (обременениях) вещных прав из "
                                              "раздела \"" +
                                              РазделЯрлык(РазделОбразуемыеЧасти) + "\"?"});
    EXPECT_EQ(значение("ОбразЧастиСведенияОбОгрНев", 2), "");
    EXPECT_TRUE(m_status.texts().isEmpty());
    EXPECT_EQ(m_env.заголовков, 0);
}

// Instance 2 is filled but comes later, and later instances are not searched.
TEST_F(EarlierInstance, FirstInstanceHasNothingToCopy) {
    добавить(РазделОбразуемыеУчастки, 2);
    задать("ОУАдрес", "адрес-запись 2", 2);
    расчет("ОУАдресЗемУч", 1);
    EXPECT_EQ(m_prompter.texts(),
              QStringList{"Невозможно выполнить расчет, т.к. не найдено данных для копирования."});
    EXPECT_EQ(статус(), "Расчет не выполнен.");
}

using EngineerDetails = CalcFixture;

// Yes to the first question fills the whole group of sender fields. The position is a fixed text
// and not a copy, and since it is already filled it brings the second question.
TEST_F(EngineerDetails, AllSenderFieldsAndTheFixedPosition) {
    задать("КИФИО", "  Иванов И. И. ");
    задать("КИЭлАдрес", "ki@example.ru");
    задать("XMLДолжность", "Директор");
    m_prompter.answer(Answer::Yes);
    m_prompter.answer(Answer::Yes);
    расчет("XMLФИО");
    ASSERT_EQ(m_prompter.texts().size(), 2);
    EXPECT_EQ(m_prompter.texts()[0],
              "Вставить данные о кадастровом инженере из Титульного листа - \"Да\", заполнить \"" +
                  m_env.описания().ЗаклНадпись(элемент("XMLФИО")) +
                  "\" из Титульного листа - \"Нет\", не заполнять - \"Отмена\"? (заполняется, если реквизиты пусты)");
    EXPECT_EQ(m_prompter.texts()[1], "Поле Должность уже заполнено. Заменить данные?");
    EXPECT_EQ(значение("XMLДолжность"), "Кадастровый инженер");
    EXPECT_EQ(значение("XMLФИО"), "Иванов И. И.");
    EXPECT_EQ(значение("XMLMail"), "ki@example.ru");
}

// No at a filled field ends the run there: the name written before it stays, and the field after
// it is neither asked about nor changed.
TEST_F(EngineerDetails, NoHalfwayKeepsTheFieldsDone) {
    задать("КИФИО", "Иванов");
    задать("КИАдрес", "Москва");
    задать("ИзвещениеПА", "старый");
    задать("ИзвещениеЕА", "старый");
    m_prompter.answer(Answer::Yes);
    m_prompter.answer(Answer::No);
    расчет("ИзвещениеФИО");
    EXPECT_EQ(значение("ИзвещениеФИО"), "Иванов");
    EXPECT_EQ(значение("ИзвещениеПА"), "старый");
    EXPECT_EQ(значение("ИзвещениеЕА"), "старый");
    EXPECT_TRUE(m_prompter.texts()[0].startsWith("Заполнить все данные о кадастровом инженере"));
}

// Both sources are filled in generation 6, so the result shows which one is preferred there. The
// target holds blanks, which count as empty, so no question about replacing it follows.
TEST_F(EngineerDetails, CurrentFieldOnlyAndTheSourceByGeneration) {
    for (int v : {6, 8, 5}) {
        SCOPED_TRACE(v);
        поколение(v);
        задать("КИАттестат", "аттестат");
        if (v == 6)
            задать("КИДокФЮДоп", "реестр");
        задать("ИзвещениеНА", "   ");
        m_prompter.answer(Answer::No);
        расчет("ИзвещениеНА");
        EXPECT_EQ(значение("ИзвещениеНА"), v == 6 ? "реестр" : "аттестат");
        EXPECT_EQ(m_prompter.texts().size(), 1);
        m_prompter.clear();
    }
}

}  // namespace
