/*
 * Runs the whole import command against a scripted file dialog, a test window and an importer
 * whose behaviour each test supplies. The command asks for a file, scans and recognises it, calls
 * the importer registered for its kind and turns the flags left in the run into a result, a status
 * text and the plan's changed mark. The tests follow each way out: cancel, unreadable file, no
 * importer, success, failure and a cancel during the run. A failed run must restore the plan,
 * while a cancelled one keeps its edits.
 */
#include <QDir>

#include "import/ImportFixture.h"
#include "ImportWindowFake.h"

#include "app/Globals.h"
#include "app/LoadingScope.h"
#include "app/UserFolders.h"
#include "extractimport/scan/ExtractScan.h"
#include "extractimport/ImportCommand.h"
#include "planfile/PlanWriter.h"
#include "platform/ScriptedShell.h"
#include "platform/SettingsStore.h"

namespace {

// An importer of the tests: what it does is the test's.
class ТестовыйИмпортер final : public ExtractImporter {
public:
    // Counts the call and notes the mode before the action runs. With no action set it leaves the
    // run's flags alone, which the command treats as an import that did nothing.
    void импортировать(ImportRun& run, ИсточникИзвлечения& источник, int режим) override {
        ++вызовов;
        последнийРежим = режим;
        if (действие)
            действие(run, источник);
    }
    int вызовов = 0;
    // Starts at -1 because 0 is a real mode; a 0 seen later proves that the importer was called.
    int последнийРежим = -1;
    std::function<void(ImportRun&, ИсточникИзвлечения&)> действие;
};

// Holds one complete import setup. The run refers to the window and the options, so both are
// declared before it, and the importer is declared before the registry that points to it. Several
// imports in one test go through the same run object.
class ImportCommand : public ImportFixture {
protected:
    ImportCommand() {
        папкиПользователя().ПапкаИмпорта = m_dir.path();
        задать("СведДокXML", "1");
        // As a plan read or made by the program holds it.
        задать("МПВерсияXML", m_env.ТекстВерсии(m_env.ВерсияXML()));
        // Only this kind gets an importer, and the registry is given the address of a member, so
        // it does not own it. Documents of other kinds end in the "пока недоступен" message.
        m_importers.установить(ВидИзвлечения::Выписка2015, &m_importer);
        // Comes after the settings above, so each test starts with a plan that counts as
        // unchanged.
        m_plan.УстановитьПланИзменен(false);
    }
    // Writes a file into the test's folder and returns its path. The QFile closes as it goes out
    // of scope, so the data is on disk before the import opens it. EXPECT is used because ASSERT
    // cannot stand in a function that returns a value.
    QString файл(const QString& name, const QByteArray& bytes) {
        const QString path = m_dir.path() + "/" + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // The answer is queued first, since the command opens the dialog as soon as it starts.
    ИтогИмпорта импорт(const QString& path) {
        m_chooser.choose(path);
        return ИмпортXML(m_run, m_importers);
    }
    QString статус() const { return m_status.currentStatus(); }

    QTemporaryDir m_dir;
    ScriptedFileChooser m_chooser;
    ТестовоеОкноИмпорта m_window{m_env};
    ПараметрыВставки m_runOptions;
    ImportRun m_run{m_window, m_runOptions};
    ТестовыйИмпортер m_importer;
    ИмпортерыИзвлечений m_importers;
};

const QByteArray кптКоманды = "<KPT><CertificationDoc><Number>5</Number><Date>2016-11-22</Date></CertificationDoc>"
                       "<Parcel CadastralNumber='1:1'/></KPT>";

TEST_F(ImportCommand, FileChoiceFolderAndFilter) {
    m_chooser.cancel();
    EXPECT_EQ(ИмпортXML(m_run, m_importers), ИтогИмпорта::Отменен);
    EXPECT_EQ(статус(), "Импорт не выполнен.");
    ASSERT_EQ(m_chooser.requests().size(), 1);
    EXPECT_EQ(m_chooser.requests()[0].title, "Импорт");
    EXPECT_EQ(m_chooser.requests()[0].folder, m_dir.path());
    EXPECT_EQ(m_chooser.requests()[0].filterIndex, 1);
    EXPECT_EQ(m_chooser.requests()[0].filter, "Файлы XML (*.XML) (*.xml);;Все файлы (*.*)");
    // A cancelled dialog must not store the filter choice.
    EXPECT_FALSE(SettingsStore::contains("User", "iImpExt1"));

    // A folder that is gone: the program's "Импорт", else the program folder.
    папкиПользователя().ПапкаИмпорта = "/nonexistent";
    m_chooser.leaveOnFilter(2);
    m_chooser.choose(m_dir.path() + "/нет.xml");
    ИмпортXML(m_run, m_importers);
    EXPECT_EQ(m_chooser.requests()[1].folder, ПапкаПрограммы());
    // The filter and the folder are remembered once a file has been chosen, even though that file
    // does not exist and the import goes no further.
    EXPECT_EQ(SettingsStore::value("User", "iImpExt1"), "2");
    EXPECT_EQ(папкиПользователя().ПапкаИмпорта, m_dir.path());
    EXPECT_EQ(m_prompter.texts(), QStringList{"Файл не был найден."});
    EXPECT_EQ(статус(), "Импорт не выполнен.");
    m_chooser.cancel();
    ИмпортXML(m_run, m_importers);
    // The third dialog opens on the filter stored by the second. Requests pile up over the test,
    // hence the index 2.
    EXPECT_EQ(m_chooser.requests()[2].filterIndex, 2);
}

// The file dialog cancelled while an outer loading silences the grid's events: the import leaves
// that silence to it, the flag raised until the outer guard ends; outside any, the flag is down
// after the cancel as before it.
TEST_F(ImportCommand, ACancelInsideALoadingLeavesItsSilenceToIt) {
    ASSERT_FALSE(ИдетЗагрузка);
    {
        // The block limits the guard's life: its destructor lowers the flag before the check that
        // follows the block.
        const ИдетЗагрузкаНаВремя outer;
        m_chooser.cancel();
        EXPECT_EQ(ИмпортXML(m_run, m_importers), ИтогИмпорта::Отменен);
        EXPECT_TRUE(ИдетЗагрузка) << "the cancelled import ended the outer loading's silence";
        // A file that is not there ends the import the same way.
        m_chooser.choose(m_dir.path() + "/нет.xml");
        ИмпортXML(m_run, m_importers);
        EXPECT_TRUE(ИдетЗагрузка);
    }
    EXPECT_FALSE(ИдетЗагрузка);
    m_chooser.cancel();
    EXPECT_EQ(ИмпортXML(m_run, m_importers), ИтогИмпорта::Отменен);
    EXPECT_FALSE(ИдетЗагрузка);
    EXPECT_EQ(статус(), "Импорт не выполнен.");
    // None of the three attempts got as far as an importer.
    EXPECT_EQ(m_importer.вызовов, 0);
}

TEST_F(ImportCommand, BadFilesLeaveThePlanUntouched) {
    строки("ИДДокументы", {{"Договор", "№1", ""}});
    // Filling the table may mark the plan as changed, so the mark is cleared before the snapshot
    // and any later change can be put down to the import.
    m_plan.УстановитьПланИзменен(false);
    // The plan's written text serves as the snapshot, so one comparison covers everything that
    // would be saved.
    const QString before = ЗаписьПлана::ТекстПлана(m_env);
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* message;
    };
    const Case cases[] = {
        {"not.xml", "не XML", "Обнаружены ошибки в формате файла. "},
        {"empty.xml", "", "Обнаружены ошибки в формате файла. "},
        {"cut.xml", кптКоманды.left(40), "Обнаружены ошибки в формате файла. Строка 1"},
        {"doctype.xml", "<!DOCTYPE a [<!ENTITY e \"x\">]><KPT>&e;</KPT>", "Обнаружены ошибки в формате файла. "},
        {"version.xml", "<Region_Cadastr Version=' 08'/>", "Невозможно получить сведения о версии схемы файла."},
        {"eDocument.xml", "<Region_Cadastr><eDocument Version='08'/></Region_Cadastr>", "Невозможно получить"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Messages collect in the prompter; clearing them lets each case demand exactly one.
        m_prompter.clear();
        EXPECT_EQ(импорт(файл(c.name, c.bytes)), ИтогИмпорта::Отменен);
        ASSERT_EQ(m_prompter.texts().size(), 1);
        // Only the beginning is compared, because the reason and place that follow differ from
        // case to case.
        EXPECT_TRUE(m_prompter.texts()[0].startsWith(QString::fromUtf8(c.message))) << m_prompter.texts()[0].toStdString();
        EXPECT_EQ(статус(), "Импорт не выполнен.");
        EXPECT_EQ(ЗаписьПлана::ТекстПлана(m_env), before);
        EXPECT_FALSE(m_plan.ПланИзменен());
    }
    EXPECT_TRUE(m_prompter.texts()[0].endsWith(" Файл не был открыт.") ||
                m_prompter.texts()[0].startsWith("Невозможно"));
    EXPECT_EQ(m_importer.вызовов, 0);
}

// A cut, empty or damaged file is told in the program's words with its place, and the reason
// ends with its full stop before "Файл не был открыт.".
TEST_F(ImportCommand, UnreadableFilesAreToldInRussian) {
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* reason;
    };
    // When several elements are open the innermost is named: CadastralBlock, not KPT. The "…"
    // marks a name that the cut may have shortened, so a complete name is shown without it.
    const Case cases[] = {
        {"empty.xml", "", "Файл пуст или не содержит XML-документа."},
        {"blank.xml", "  \r\n", "Файл пуст или не содержит XML-документа."},
        {"cut.xml", "<KPT><CadastralBlocks><CadastralBlock>", "Преждевременный конец файла: элемент <CadastralBlock> не закрыт."},
        // Cut inside a start tag: the name as far as it was read, the tag left open.
        {"cut in a tag.xml", "<KPT><CadastralBlocks><Cadast", "Преждевременный конец файла: элемент <Cadast… не закрыт."},
        {"cut in a prefixed tag.xml", "<KPT xmlns:ns3=\"urn:x\"><ns3:Bord",
         "Преждевременный конец файла: элемент <ns3:Bord… не закрыт."},
        {"mismatch.xml", "<KPT><A></B></KPT>", "Закрывающий тег не соответствует открытому элементу <A>."},
        {"bad character.xml", "<KPT>\x01</KPT>", "Недопустимый символ."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_prompter.clear();
        EXPECT_EQ(импорт(файл(c.name, c.bytes)), ИтогИмпорта::Отменен);
        ASSERT_EQ(m_prompter.texts().size(), 1);
        const QString text = m_prompter.texts()[0];
        // Start and end are checked apart, which leaves the position between them open. The blank
        // file shows that white space alone counts as an empty document.
        EXPECT_TRUE(text.startsWith("Обнаружены ошибки в формате файла. Строка ")) << text.toStdString();
        EXPECT_TRUE(text.endsWith(QString::fromUtf8(c.reason) + " Файл не был открыт.")) << text.toStdString();
    }
}

TEST_F(ImportCommand, KindsWithoutAnImporterSaySo) {
    // A null pointer takes the registration back, so a kind that is recognised correctly still has
    // nothing to run it.
    m_importers.установить(ВидИзвлечения::Выписка2015, nullptr);
    EXPECT_EQ(импорт(файл("kpt.xml", кптКоманды)), ИтогИмпорта::Отменен);
    EXPECT_EQ(m_prompter.texts(), QStringList{"Импорт документа «KPT» пока недоступен в программе."});
    m_prompter.clear();
    // The fixture registers no importer for this kind. The root has a version and the message
    // repeats it, whereas the KPT message above has none to show.
    импорт(файл("rc.xml", "<Region_Cadastr Version='08'/>"));
    EXPECT_EQ(m_prompter.texts(), QStringList{"Импорт документа «Region_Cadastr» версии 08 пока недоступен в программе."});
    EXPECT_EQ(статус(), "Импорт не выполнен.");
}

TEST_F(ImportCommand, SuccessMarksThePlanAndRecordsTheExtract) {
    m_importer.действие = [this](ImportRun& run, ИсточникИзвлечения& источник) {
        EXPECT_EQ(источник.скан().участки.size(), 1u);
        таблица("ИДГеоОснова").setText(1, 1, "импортировано");
        m_plan.УстановитьПланИзменен(false);  // as the older code did: the command raises it again
        // Asks the command to record the extract among the documents. This is also the sign of a
        // successful run; an importer that raises no flag is reported as not done.
        run.ИмпортДобавитьДокумент = true;
    };
    EXPECT_EQ(импорт(файл("kpt.xml", кптКоманды)), ИтогИмпорта::Выполнен);
    EXPECT_EQ(статус(), "Импорт успешно завершен.");
    EXPECT_TRUE(m_plan.ПланИзменен());
    // The record is built from CertificationDoc: number 5 and date 2016-11-22 become "№5 от
    // 22.11.2016". Only the first two columns are compared.
    EXPECT_EQ(строка("ИДДокументы", 1).mid(0, 2), (QStringList{"Кадастровый план территории", "№5 от 22.11.2016"}));
    EXPECT_EQ(m_importer.последнийРежим, 0);
}

TEST_F(ImportCommand, FailedRunPutsThePlanBack) {
    строки("ИДДокументы", {{"Договор", "№1", ""}});
    m_plan.УстановитьПланИзменен(false);
    const QString before = ЗаписьПлана::ТекстПлана(m_env);
    // The action damages an existing cell before reporting failure, so the comparison below passes
    // only if the old contents are really put back.
    m_importer.действие = [this](ImportRun& run, ИсточникИзвлечения&) {
        таблица("ИДДокументы").setText(1, 1, "испорчено");
        run.ИмпортНеВыполнен = true;
    };
    EXPECT_EQ(импорт(файл("kpt.xml", кптКоманды)), ИтогИмпорта::НеВыполнен);
    // The status of a failed run has "невыполнен" as one word, that of a cancelled one "не
    // выполнен" as two. The texts are compared exactly, so the two outcomes stay distinct.
    EXPECT_EQ(статус(), "Импорт невыполнен.");
    EXPECT_EQ(ЗаписьПлана::ТекстПлана(m_env), before);
    // Restoring covers the changed mark too: the plan was unchanged before the import and must be
    // so again.
    EXPECT_FALSE(m_plan.ПланИзменен());

    // Nothing imported and nothing said: not done either, and no record.
    m_importer.действие = nullptr;
    EXPECT_EQ(импорт(файл("kpt.xml", кптКоманды)), ИтогИмпорта::НеВыполнен);
    EXPECT_EQ(ЗаписьПлана::ТекстПлана(m_env), before);

    // The user's Отмена inside the run: what was done stays.
    m_importer.действие = [this](ImportRun& run, ИсточникИзвлечения&) {
        таблица("ИДДокументы").setText(1, 2, "изменено");
        run.ИмпортОтменен = true;
    };
    // A cancel outranks nothing having been imported: the result is Отменен, although this run has
    // raised no sign of success.
    EXPECT_EQ(импорт(файл("kpt.xml", кптКоманды)), ИтогИмпорта::Отменен);
    EXPECT_EQ(статус(), "Импорт не выполнен.");
    EXPECT_EQ(таблица("ИДДокументы").text(1, 2), "изменено");
    // Row 0 is the heading, so 2 rows mean the one original document: a cancelled run adds no
    // record of the extract.
    EXPECT_EQ(таблица("ИДДокументы").rows(), 2);
}

TEST_F(ImportCommand, Windows1251File) {
    QByteArray bytes = "<?xml version=\"1.0\" encoding=\"windows-1251\"?><KPT><CertificationDoc><Organization>";
    // Written as single bytes because a UTF-8 literal would hold two for each letter; here six
    // letters are six bytes, which read correctly only if the declared encoding is applied.
    bytes += QByteArray("\xD4\xE8\xEB\xE8\xE0\xEB");  // "Филиал"
    bytes += "</Organization></CertificationDoc></KPT>";
    m_importer.действие = [](ImportRun& run, ИсточникИзвлечения&) { run.ИмпортДобавитьДокумент = true; };
    EXPECT_EQ(импорт(файл("1251.xml", bytes)), ИтогИмпорта::Выполнен);
    // With neither number nor date the first part of the text is empty, and the organization still
    // follows its comma.
    EXPECT_EQ(строка("ИДДокументы", 1)[1], ", Филиал");
}

}  // namespace
