#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <optional>

#include "PlanFileFixture.h"
#include "app/Globals.h"
#include "plan/PlanFileState.h"
#include "plan/PlanFileStamp.h"
#include "planfile/PlanCommands.h"
#include "planfile/PlanCopies.h"
#include "planfile/PlanReader.h"
#include "planfile/PlanWriter.h"
#include "planfile/RecentFiles.h"
#include "model/SectionTable.h"
#include "platform/Paths.h"
#include "platform/ScriptedPrompter.h"
#include "platform/ScriptedShell.h"
#include "platform/SettingsStore.h"
#include "platform/TextFile.h"
#include "support/FolderThatTakesNoNewFile.h"
#include "support/QtPrinters.h"

using namespace КомандыПлана;

namespace {

class PlanCommands : public PlanFileFixture {
protected:
    void SetUp() override {
        QDir(plans()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(plans()));
        m_env.план().setValue(m_env.элемент("КИФИО"), "Сидоров");
        m_env.план().setValue(m_env.элемент("МПВерсияXML"), "Версия 08");
    }

    // A plan file of old contents in the folder "общая", which then takes no new file, taken as
    // the plan being edited; null where the folder cannot be made so here.
    std::unique_ptr<FolderThatTakesNoNewFile> planInLockedFolder(const QString& name,
                                                                 const std::optional<QByteArray>& contents = {}) {
        const QString folder = m_dir.path() + "/общая";
        const QString path = folder + "/" + name + ".vmr";
        if (!QDir().mkpath(folder) ||
            !(contents ? TextFile::writeBytes(path, *contents) : TextFile::writeAll(path, "прежнее содержимое")))
            return nullptr;
        auto locked = std::make_unique<FolderThatTakesNoNewFile>(folder);
        if (!locked->holds())
            return nullptr;
        m_env.план().файл().MainSFile = path;
        m_env.план().файл().TextFile = folder + "/" + name;
        return locked;
    }

    ScriptedFileChooser m_chooser;
};

}  // namespace

TEST_F(PlanCommands, PlanNamesAndPaths) {
    EXPECT_EQ(ПутьФайлаПлана(m_env, " План 1 "), plans() + "/План 1.vmr");
    EXPECT_EQ(ПутьФайлаПлана(m_env, "/data/Объект"), "/data/Объект.vmr");
    EXPECT_EQ(ПутьФайлаПлана(m_env, "/data/Объект.VMR"), "/data/Объект.VMR");
    EXPECT_EQ(ПутьФайлаПлана(m_env, ""), "");
    EXPECT_EQ(ИмяПланаДляФайла(m_env, plans() + "/План 2.vmr"), "План 2");
    EXPECT_EQ(ИмяПланаДляФайла(m_env, "/data/Объект.vmr"), "/data/Объект");
    m_env.план().setChecked(m_env.элемент("МПВсеФайлыОдинПуть"), true);
    m_env.план().setValue(m_env.элемент("МППутьПлана"), "/data/объекты/");
    EXPECT_EQ(ПутьФайлаПлана(m_env, "План 1"), "/data/объекты/План 1.vmr");
    EXPECT_EQ(ИмяПланаДляФайла(m_env, "/data/Объект.vmr"), "Объект");
}

TEST_F(PlanCommands, SavingUnderTheNameOfTheNameBox) {
    m_env.план().файл().TextFile = "План 1";
    EXPECT_TRUE(СохранитьПлан(m_env));
    const QString path = plans() + "/План 1.vmr";
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_FALSE(m_env.план().ПланИзменен());
    EXPECT_EQ(m_env.план().файл().MainSFile, path);
    EXPECT_EQ(m_env.план().файл().TextFile, "План 1");
    EXPECT_EQ(m_status.currentStatus(), "Файл успешно сохранен.");
    EXPECT_EQ(ПоследниеФайлы::Прочитать().first(), "План 1");
    EXPECT_EQ(m_env.m_recent.first(), "План 1");
    EXPECT_TRUE(CodePage::decode(*TextFile::readBytes(path)).contains("\"КИФИО\",\"Сидоров\""));

    // A plan of another folder keeps its folder in the name box.
    m_env.план().файл().TextFile = m_dir.path() + "/Объект";
    EXPECT_TRUE(СохранитьПлан(m_env));
    EXPECT_TRUE(QFile::exists(m_dir.path() + "/Объект.vmr"));
    EXPECT_EQ(m_env.план().файл().TextFile, m_dir.path() + "/Объект");
    EXPECT_EQ(m_env.ПапкаПланаПоследняя(), m_dir.path());
}

TEST_F(PlanCommands, AllFilesInOneFolderSavesThereAndRecordsTheFolder) {
    m_env.план().setChecked(m_env.элемент("МПВсеФайлыОдинПуть"), true);
    m_env.план().setValue(m_env.элемент("МППутьПлана"), m_dir.path() + "/общая");
    m_env.план().файл().TextFile = "Участок";
    EXPECT_TRUE(СохранитьПлан(m_env));
    EXPECT_TRUE(QFile::exists(m_dir.path() + "/общая/Участок.vmr"));
    EXPECT_EQ(m_env.план().файл().TextFile, "Участок");
    EXPECT_EQ(value("МППутьПлана"), m_dir.path() + "/общая");

    СохранитьКак(m_env);  // cancelled: nothing changes
    m_chooser.choose(m_dir.path() + "/другая/Копия");
    ASSERT_TRUE(QDir().mkpath(m_dir.path() + "/другая"));
    EXPECT_TRUE(СохранитьКак(m_env));
    EXPECT_TRUE(QFile::exists(m_dir.path() + "/другая/Копия.vmr"));
    EXPECT_EQ(value("МППутьПлана"), m_dir.path() + "/другая");
}

TEST_F(PlanCommands, APlanNamedLikeATemplateIsSavedUnderAFreeName) {
    const QString example = plans() + "/План 1_2017.vmr";
    ASSERT_TRUE(TextFile::writeAll(example, "шаблон"));
    ASSERT_TRUE(TextFile::writeAll(plans() + "/План 1.vmr", "шаблон 03"));
    m_env.план().файл().TextFile = "План 1_2017";
    EXPECT_TRUE(СохранитьПлан(m_env));
    EXPECT_EQ(*TextFile::readAll(example), "шаблон");
    EXPECT_EQ(m_env.план().файл().TextFile, "План 2");
    EXPECT_TRUE(QFile::exists(plans() + "/План 2.vmr"));
    // Elsewhere the name is the user's own.
    m_env.план().файл().TextFile = m_dir.path() + "/План 1_2017";
    EXPECT_TRUE(СохранитьПлан(m_env));
    EXPECT_TRUE(QFile::exists(m_dir.path() + "/План 1_2017.vmr"));
}

TEST_F(PlanCommands, ASaveThatCannotBeDoneSaysSoAndKeepsTheOldFile) {
    const QString path = plans() + "/План 1.vmr";
    ASSERT_TRUE(TextFile::writeAll(path, "прежний файл"));
    m_env.план().файл().MainSFile = path;
    m_env.план().setValue(m_env.элемент("КИФИО"), "символ ≠");
    EXPECT_FALSE(Сохранить(m_env, "План 1"));
    EXPECT_EQ(*TextFile::readAll(path), "прежний файл");
    ASSERT_EQ(m_prompter.shown().size(), 1);
    // The field is named as the page shows it: by its caption and its section's tab.
    EXPECT_EQ(m_prompter.texts().first(),
              "Файл не сохранен. Символ \"≠\" в поле \"Фамилия, имя, отчество кадастрового инженера\" раздела \"" +
                  РазделЯрлык(РазделТитульныйЛист) + "\" нельзя записать в кодировке Windows-1251. "
                  "Замените его и сохраните план снова.");
    EXPECT_EQ(m_status.currentStatus(), "Не сохранено.");
    EXPECT_TRUE(m_env.план().ПланИзменен());

    m_prompter.clear();
    EXPECT_FALSE(Сохранить(m_env, "a|b"));
    EXPECT_EQ(m_prompter.texts(), QStringList{"Обнаружен недопустимый символ в имени файла |"});
    EXPECT_FALSE(QFile::exists(plans() + "/a|b.vmr"));

    // A quiet save reports nothing in the status bar.
    m_status.showStatus("прежнее");
    EXPECT_FALSE(Сохранить(m_env, "a?b", true));
    EXPECT_EQ(m_status.currentStatus(), "прежнее");
}

TEST_F(PlanCommands, ACharacterOfATableCellIsNamedByColumnRowTableAndSection) {
    TextGrid* points = grid("ОУТочкиЗемУч", 2);
    if (!points) {
        m_env.план().УстановитьЧислоЭкземпляров(РазделОбразуемыеУчастки, 2);
        m_env.план().УстановитьЭкземпляр(РазделОбразуемыеУчастки, 2, true);
        m_env.ПостроитьРаздел();
        points = grid("ОУТочкиЗемУч", 2);
    }
    ASSERT_TRUE(points);
    points->setRows(4);
    points->setText(3, 1, "н√");
    EXPECT_FALSE(Сохранить(m_env, "План 1"));
    ASSERT_EQ(m_prompter.texts().size(), 1);
    EXPECT_TRUE(m_prompter.texts().first().contains("Символ \"√\" в графе \""));
    EXPECT_TRUE(m_prompter.texts().first().contains(QString("\" строки 3 таблицы \"Сведения о характерных точках границ") +
                                                    "\" раздела \"" + РазделЯрлык(РазделОбразуемыеУчастки) + " (2)\""))
        << m_prompter.texts().first().toStdString();
}

// Regression: a name typed into the name box replaced another existing plan without a question.
TEST_F(PlanCommands, SavingOverAnotherExistingPlanAsksFirst) {
    const QString other = plans() + "/Чужой.vmr";
    ASSERT_TRUE(TextFile::writeAll(other, "другой план"));
    m_env.план().файл().MainSFile = plans() + "/Мой.vmr";
    m_env.план().файл().TextFile = "Чужой";
    m_prompter.answer(Answer::No);
    EXPECT_FALSE(СохранитьПлан(m_env));
    ASSERT_EQ(m_prompter.shown().size(), 1);
    EXPECT_EQ(m_prompter.texts().first(), "Файл \"" + other + "\" уже существует. Заменить его?");
    EXPECT_EQ(m_prompter.shown().first().buttons, MessageButtons::YesNo);
    EXPECT_EQ(*TextFile::readAll(other), "другой план");
    EXPECT_EQ(m_status.currentStatus(), "Не сохранено.");
    EXPECT_EQ(m_env.план().файл().MainSFile, plans() + "/Мой.vmr");

    // No answer given: the default is No.
    m_prompter.clear();
    EXPECT_FALSE(СохранитьПлан(m_env));
    EXPECT_EQ(*TextFile::readAll(other), "другой план");

    m_prompter.answer(Answer::Yes);
    EXPECT_TRUE(СохранитьПлан(m_env));
    EXPECT_TRUE(CodePage::decode(*TextFile::readBytes(other)).contains("\"КИФИО\",\"Сидоров\""));
    EXPECT_EQ(m_env.план().файл().MainSFile, other);

    // The plan's own file is written without a question.
    m_prompter.clear();
    EXPECT_TRUE(СохранитьПлан(m_env));
    EXPECT_TRUE(m_prompter.shown().isEmpty());
}

// Regression: "/" in the name box made folders inside the program folder.
TEST_F(PlanCommands, ANameWithACharacterNoFileNameTakesIsRefused) {
    struct Case {
        QString name;
        QString bad;
    };
    const Case cases[] = {
        {"a/b", "/"}, {"Новая папка/План", "/"}, {"x:y", ":"}, {"a\\b", "\\"}, {"что?", "?"},
        {"a*", "*"}, {"<a>", "<"}, {"a|b", "|"}, {"\"a\"", "\""}, {QString("a") + QChar(0) + "b", "NUL"},
        {m_dir.path() + "/у:ч", ":"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        m_prompter.clear();
        m_env.план().файл().TextFile = c.name;
        EXPECT_FALSE(СохранитьПлан(m_env));
        EXPECT_EQ(m_prompter.texts(), QStringList{"Обнаружен недопустимый символ в имени файла " + c.bad});
        EXPECT_EQ(m_status.currentStatus(), "Не сохранено.");
    }
    EXPECT_EQ(QDir(plans()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{});
    EXPECT_FALSE(QFileInfo::exists(m_dir.path() + "/у:ч.vmr"));
    // An absolute path is a folder and a name: only the name is checked.
    m_env.план().файл().TextFile = m_dir.path() + "/Объект 1";
    EXPECT_TRUE(СохранитьПлан(m_env));
    EXPECT_TRUE(QFileInfo::exists(m_dir.path() + "/Объект 1.vmr"));
}

TEST_F(PlanCommands, AFolderThatTakesNoNewFileGetsTheFileWrittenInPlaceAfterABackup) {
    const auto locked = planInLockedFolder("Объект");
    if (!locked)
        GTEST_SKIP() << "the folder still takes new files here (no immutable flag, running with all rights)";
    const QString folder = m_dir.path() + "/общая";
    const QString path = folder + "/Объект.vmr";
    EXPECT_TRUE(СохранитьПлан(m_env));
    EXPECT_TRUE(CodePage::decode(*TextFile::readBytes(path)).contains("\"КИФИО\",\"Сидоров\""));
    const QDir backups(Paths::userDataFolder() + "/Резервные копии");
    const QStringList copies = backups.entryList(QDir::Files);
    ASSERT_EQ(copies.size(), 1);
    EXPECT_TRUE(copies.first().startsWith("Объект "));
    EXPECT_TRUE(copies.first().endsWith(".vmr"));
    EXPECT_EQ(*TextFile::readAll(backups.filePath(copies.first())), "прежнее содержимое");
    EXPECT_EQ(m_status.currentStatus(), "Файл успешно сохранен. Папка плана не принимает новые файлы: файл записан "
                                        "на месте, прежний сохранен в \"" +
                                            backups.filePath(copies.first()) + "\".");
    // A new file there cannot be made: the failure is reported and nothing is kept.
    m_prompter.clear();
    m_env.план().файл().TextFile = folder + "/Новый";
    EXPECT_FALSE(СохранитьПлан(m_env));
    ASSERT_EQ(m_prompter.texts().size(), 1);
    EXPECT_TRUE(m_prompter.texts().first().startsWith("Файл не сохранен. Не удается записать файл"));
    // The message names the folder and why it refused the file.
    EXPECT_TRUE(m_prompter.texts().first().contains("папка \"" + folder + "\" недоступна для записи: нет прав на "
                                                    "создание файлов"))
        << m_prompter.texts().first().toStdString();
    EXPECT_EQ(backups.entryList(QDir::Files).size(), 1);
}

// Where the copy before a save in place cannot be kept (the backup folder cannot be made: a file
// stands in its place), the plan is not written over, and the refusal names no copy.
TEST_F(PlanCommands, ASaveInPlaceWhoseCopyCannotBeKeptWritesNothing) {
    const auto locked = planInLockedFolder("Объект");
    if (!locked)
        GTEST_SKIP() << "the folder still takes new files here (no immutable flag, running with all rights)";
    const QString path = m_dir.path() + "/общая/Объект.vmr";
    ASSERT_TRUE(QDir().mkpath(Paths::userDataFolder()));
    ASSERT_TRUE(TextFile::writeAll(Paths::userDataFolder() + "/Резервные копии", "не папка"));
    EXPECT_FALSE(СохранитьПлан(m_env));
    EXPECT_EQ(*TextFile::readAll(path), "прежнее содержимое");
    ASSERT_EQ(m_prompter.texts().size(), 1);
    EXPECT_TRUE(m_prompter.texts().first().contains("копию прежнего файла сохранить не удалось"))
        << m_prompter.texts().first().toStdString();
    EXPECT_FALSE(m_prompter.texts().first().contains("Прежний файл сохранен")) << m_prompter.texts().first().toStdString();
    QFile::remove(Paths::userDataFolder() + "/Резервные копии");
}

// A save in place cut in the middle of the write (here by a limit on the size of the files the
// program may write, as a crash cuts it) leaves the plan's first part new and the rest old, and
// beside the copy that holds the plan whole as it was a mark naming this plan and the fingerprint
// of the bytes meant for it, which the torn plan does not hold: opening it offers the copy. A plan
// of the same name in another folder,
// saved meanwhile and then put back with an old date (from an archive), is neither offered that
// copy nor changes it. A save that ends takes the mark away and gives the copy the time of the
// plan it was made of, so the plan written is newer than its copies and asks nothing.
TEST_F(PlanCommands, ASaveInPlaceCutInTheMiddleLeavesAMarkThatOffersTheCopy) {
    const QString path = m_dir.path() + "/общая/Обрыв.vmr";
    const QByteArray before = QByteArray("\"Тессера:МежевойПлан\"\r\n") + QByteArray(20000, 'x');
    const auto locked = planInLockedFolder("Обрыв", before);
    if (!locked)
        GTEST_SKIP() << "the folder still takes new files here (no immutable flag, running with all rights)";
    const QDir backups(Paths::userDataFolder() + "/Резервные копии");
    m_env.план().setValue(m_env.элемент("КИФИО"), QString(30000, u'ж'));

    // The plan's bytes pass the limit; the copy's do not.
    constexpr rlim_t limit = 24576;
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit cut = saved;
    cut.rlim_cur = limit;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &cut), 0);
    const bool written = СохранитьПлан(m_env);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(written);
    const QByteArray torn = TextFile::readBytes(path).value_or(QByteArray());
    EXPECT_EQ(torn.size(), static_cast<qsizetype>(limit));
    EXPECT_NE(torn, before);

    const КопииПлана copies(backups.path());
    const std::optional<QString> copy = copies.копияОборванногоПлана(path, false);
    ASSERT_TRUE(copy);
    EXPECT_EQ(TextFile::readBytes(*copy).value_or(QByteArray()), before);
    const QList<QByteArray> mark = TextFile::readBytes(КопииПлана::метка(*copy)).value_or(QByteArray()).split('\n');
    ASSERT_GE(mark.size(), 2);
    EXPECT_EQ(mark[0], path.toUtf8());
    EXPECT_EQ(mark[1].size(), 64);
    EXPECT_NE(QByteArray::fromHex(mark[1]), хешФайла(path));
    const QDateTime copyTime = QFileInfo(*copy).lastModified();

    // Another plan of the same name, saved whole in another folder and put back a month older.
    const QString other = m_dir.path() + "/архив/Обрыв.vmr";
    ASSERT_TRUE(QDir().mkpath(m_dir.path() + "/архив"));
    FakePlanEnvironment archived;
    archived.план().setValue(archived.элемент("КИФИО"), "Архивов");
    QString error;
    ASSERT_TRUE(ЗаписьПлана::Записать(archived, other, &error)) << error.toStdString();
    EXPECT_EQ(QFileInfo(*copy).lastModified(), copyTime);
    {
        QFile file(other);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addMonths(-1), QFileDevice::FileModificationTime));
    }
    EXPECT_FALSE(copies.копияОборванногоПлана(other, false));
    bool force = false;
    ЧтениеПлана::Открыть(archived, other, force);
    EXPECT_TRUE(m_prompter.texts().filter("Открыть копию?").isEmpty()) << m_prompter.texts().join("|").toStdString();
    EXPECT_EQ(archived.план().файл().MainSFile, other);

    // The torn plan itself is offered its own copy.
    m_prompter.clear();
    FakePlanEnvironment reopened;
    ЧтениеПлана::Открыть(reopened, path, force);
    const QStringList questions = m_prompter.texts().filter("Открыть копию?");
    ASSERT_EQ(questions.size(), 1) << m_prompter.texts().join("|").toStdString();
    EXPECT_TRUE(questions.first().startsWith("План \"" + path + "\" оборван: ")) << questions.first().toStdString();
    EXPECT_TRUE(questions.first().contains("Копия плана \"" + QFileInfo(*copy).fileName() + "\""))
        << questions.first().toStdString();

    // The save that ends: the plan is whole and newer than its copies, the marks are gone, the
    // torn plan is kept too.
    ASSERT_TRUE(СохранитьПлан(m_env));
    EXPECT_FALSE(copies.копияОборванногоПлана(path, false));
    EXPECT_TRUE(backups.entryList({"*" + КопииПлана::kMarkSuffix}, QDir::Files).isEmpty());
    QList<QByteArray> kept;
    for (const QFileInfo& entry : backups.entryInfoList({"Обрыв *"}, QDir::Files)) {
        const QByteArray bytes = TextFile::readBytes(entry.filePath()).value_or(QByteArray());
        if (bytes == before || bytes == torn) {
            EXPECT_LT(entry.lastModified(), QFileInfo(path).lastModified()) << entry.fileName().toStdString();
        }
        kept << bytes;
    }
    EXPECT_TRUE(kept.contains(before));
    EXPECT_TRUE(kept.contains(torn));
    m_prompter.clear();
    FakePlanEnvironment whole;
    ЧтениеПлана::Открыть(whole, path, force);
    EXPECT_TRUE(m_prompter.texts().filter("Открыть копию?").isEmpty()) << m_prompter.texts().join("|").toStdString();
}

// Save after save in place: the backups of the plan are the last few and the one made before
// the first save of this run, whatever the number of saves.
TEST_F(PlanCommands, SavesInPlaceKeepTheLastFewBackupsAndTheFirst) {
    const auto locked = planInLockedFolder("Участок");
    if (!locked)
        GTEST_SKIP() << "the folder still takes new files here (no immutable flag, running with all rights)";
    const int saves = КопииПлана::kKeptCopies + 5;
    for (int i = 1; i <= saves; ++i) {
        m_env.план().setValue(m_env.элемент("КИФИО"), "Сохранение " + QString::number(i));
        ASSERT_TRUE(СохранитьПлан(m_env));
    }
    const QDir backups(Paths::userDataFolder() + "/Резервные копии");
    QStringList kept;
    for (const QString& name : backups.entryList(QDir::Files)) {
        const QString text = *TextFile::readAll(backups.filePath(name));
        const qsizetype at = text.indexOf("Сохранение ");
        kept << (at < 0 ? text : text.mid(at, text.indexOf('"', at) - at));
    }
    kept.sort();
    QStringList expected{"прежнее содержимое"};
    for (int i = saves - КопииПлана::kKeptCopies; i < saves; ++i)
        expected << "Сохранение " + QString::number(i);
    expected.sort();
    EXPECT_EQ(kept, expected);
}

TEST_F(PlanCommands, SaveAsAsksForTheFile) {
    m_env.план().файл().TextFile = "План 4";
    m_chooser.cancel();
    EXPECT_FALSE(СохранитьКак(m_env));
    EXPECT_EQ(m_status.currentStatus(), "Не сохранено.");
    ASSERT_EQ(m_chooser.requests().size(), 1);
    EXPECT_EQ(m_chooser.requests().first().folder, plans() + "/План 4.vmr");
    EXPECT_EQ(m_chooser.requests().first().filter, "Межевой план (*.vmr);;Все файлы (*.*)");

    m_chooser.choose(m_dir.path() + "/Новое имя.vmr");
    EXPECT_TRUE(СохранитьКак(m_env));
    EXPECT_TRUE(QFile::exists(m_dir.path() + "/Новое имя.vmr"));
    EXPECT_EQ(m_env.план().файл().TextFile, m_dir.path() + "/Новое имя");
}

TEST_F(PlanCommands, TheQuestionBeforeThePlanIsReplaced) {
    m_env.план().файл().TextFile = "План 1";
    m_env.план().УстановитьПланИзменен(false);
    EXPECT_EQ(СохранитьСпросить(m_env), Answer::No);
    EXPECT_TRUE(m_prompter.shown().isEmpty());

    m_env.план().УстановитьПланИзменен(true);
    m_prompter.answer(Answer::No);
    EXPECT_EQ(СохранитьСпросить(m_env), Answer::No);
    EXPECT_EQ(m_prompter.texts().last(), "План \"План 1\" изменен. Сохранить изменения?");
    EXPECT_EQ(m_prompter.shown().last().buttons, MessageButtons::YesNoCancel);
    EXPECT_FALSE(QFile::exists(plans() + "/План 1.vmr"));

    m_prompter.answer(Answer::Cancel);
    EXPECT_EQ(СохранитьСпросить(m_env), Answer::Cancel);

    m_prompter.answer(Answer::Yes);
    EXPECT_EQ(СохранитьСпросить(m_env), Answer::Yes);
    EXPECT_TRUE(QFile::exists(plans() + "/План 1.vmr"));
    EXPECT_FALSE(m_env.план().ПланИзменен());

    // A save that fails keeps the plan: the answer is Cancel.
    m_env.план().setValue(m_env.элемент("КИФИО"), "√");
    m_prompter.answer(Answer::Yes);
    EXPECT_EQ(СохранитьСпросить(m_env), Answer::Cancel);
}

// The dialog starts in the folder last used and the choice changes it; the process's current
// folder stays where it was, whatever the dialog's answer.
TEST_F(PlanCommands, OpeningFromTheDialog) {
    const QString current = QDir::currentPath();
    const QString other = m_dir.path() + "/объекты";
    ASSERT_TRUE(QDir().mkpath(other));
    ASSERT_TRUE(TextFile::writeAll(other + "/Участок.vmr",
                                   "\"Тессера:МежевойПлан\",\"412\",\"7.7.4\"\r\n"
                                   "\"ТитульныйЛист\",\"1\",\"МПВерсияXML\",\"Версия 08\"\r\n"
                                   "\"ТитульныйЛист\",\"1\",\"КИФИО\",\"Из файла\"\r\n"));
    m_env.план().УстановитьПланИзменен(false);

    // Cancelled: the plans folder was offered and becomes the last folder.
    m_chooser.cancel();
    ОткрытьПланИзДиалога(m_env);
    ASSERT_EQ(m_chooser.requests().size(), 1);
    EXPECT_EQ(m_chooser.requests()[0].title, "Открыть");
    EXPECT_EQ(m_chooser.requests()[0].folder, plans());
    EXPECT_EQ(m_status.texts().mid(m_status.texts().size() - 2),
              (QStringList{"Выберите файл для открытия...", "Файл не был выбран."}));
    EXPECT_EQ(m_env.ПапкаПланаПоследняя(), plans());
    EXPECT_EQ(QDir::currentPath(), current);
    EXPECT_EQ(value("КИФИО"), "Сидоров");

    m_chooser.choose(other + "/Участок.vmr ");
    ОткрытьПланИзДиалога(m_env);
    EXPECT_EQ(value("КИФИО"), "Из файла");
    EXPECT_EQ(m_env.ПапкаПланаПоследняя(), other);
    EXPECT_EQ(QDir::currentPath(), current);
    EXPECT_EQ(m_status.currentStatus(), "Файл успешно открыт.");

    // The next dialog starts in that folder; an XML file is not read as a plan.
    m_chooser.choose(other + "/выписка.XML");
    ОткрытьПланИзДиалога(m_env);
    EXPECT_EQ(m_chooser.requests().last().folder, other);
    EXPECT_EQ(value("КИФИО"), "Из файла");

    // An empty name is refused with a warning.
    m_chooser.choose("  ");
    ОткрытьПланИзДиалога(m_env);
    EXPECT_EQ(m_prompter.texts().last(), "Файл не был выбран.");
}

TEST_F(PlanCommands, CancellingTheSaveQuestionLeavesEverything) {
    m_env.план().УстановитьПланИзменен(true);
    m_prompter.answer(Answer::Cancel);
    ОткрытьПланИзДиалога(m_env);
    EXPECT_TRUE(m_chooser.requests().isEmpty());
    EXPECT_EQ(value("КИФИО"), "Сидоров");
    EXPECT_TRUE(m_env.план().ПланИзменен());
}

TEST_F(PlanCommands, RecentPlansOpenFromTheirEntries) {
    ASSERT_TRUE(TextFile::writeAll(plans() + "/План 7.vmr", "\"Тессера:МежевойПлан\",\"412\",\"7.7.4\"\r\n"
                                                           "\"ТитульныйЛист\",\"1\",\"КИФИО\",\"седьмой\"\r\n"));
    m_env.план().УстановитьПланИзменен(false);
    ОткрытьПоследний(m_env, "План 7");
    EXPECT_EQ(value("КИФИО"), "седьмой");
    EXPECT_EQ(m_env.план().файл().TextFile, "План 7");

    m_prompter.clear();
    ОткрытьПоследний(m_env, m_dir.path() + "/нет.VMR");
    EXPECT_EQ(m_prompter.texts(), QStringList{"Файл не существует. " + m_dir.path() + "/нет.VMR"});
}

TEST(PlanCommandLine, ThePlanFileIsTheFirstArgumentThatIsNoOption) {
    const QString here = QDir::currentPath();
    EXPECT_EQ(ПланИзКоманднойСтроки({"tessera"}), "");
    EXPECT_EQ(ПланИзКоманднойСтроки({"tessera", "/data/План 1.vmr"}), "/data/План 1.vmr");
    EXPECT_EQ(ПланИзКоманднойСтроки({"tessera", "--verbose", "", "/data/a.vmr", "/data/b.vmr"}), "/data/a.vmr");
    EXPECT_EQ(ПланИзКоманднойСтроки({"tessera", "file:///data/%D0%9F%D0%BB%D0%B0%D0%BD.vmr"}), "/data/План.vmr");
    EXPECT_EQ(ПланИзКоманднойСтроки({"tessera", "Объект.vmr"}), here + "/Объект.vmr");
}
