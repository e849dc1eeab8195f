/*
 * Takes an open plan from one generation of the electronic document to another and checks the
 * prompts, the status line, the plan and the files on disk. The fixture sets up a temporary
 * program folder, the description tables of generation 8 and a new plan. A test queues its
 * answers, calls СменитьВерсиюXML with a target and then looks at what is left. Most changes save
 * the open plan, open a template and carry the values over, while 2 and 3 change into each other
 * in place. The generation and its tables are global, so field numbers hold only until the next
 * switch.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>

#include "model/DescriptionBuilder.h"
#include "model/DescriptionTables.h"
#include "model/GenerationSwitch.h"
#include "model/SectionTable.h"
#include "model/XmlVersion.h"
#include "plan/DescriptionEnvironment.h"
#include "plan/ElementNumber.h"
#include "plan/GenerationNotice.h"
#include "plan/PlanDocument.h"
#include "plan/PlanFileState.h"
#include "plan/TextGrid.h"
#include "planfile/GenerationChange.h"
#include "planfile/PlanReader.h"
#include "planfile/PlanWriter.h"
#include "model/QuotedLine.h"
#include "plan/SectionRasters.h"
#include "planfile/TemplatePlans.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"
#include "platform/ScriptedPrompter.h"
#include "platform/SettingsStore.h"
#include "support/QtPrinters.h"

namespace {

// These texts are compared in full with what was shown, so a new wording in the program has to be
// repeated here.
const QString kReplaceQuestion = QStringLiteral(
    "При изменении версии электронного документа изменяется состав полей. Программа сохранит текущий файл, после "
    "этого создаст новый файл и перенесет сведения из текущего файла в новый. При этом часть сведений может быть "
    "утеряна. Изменить версию?");
const QString kInPlaceQuestion = QStringLiteral("Изменить версию электронного документа?");
const QString kSuccess = QStringLiteral("Версия файла успешно изменена.");
const QString kNotChanged = QStringLiteral("Версия файла не изменена.");

// A file that cannot be opened gives the same empty result as an empty file, so a comparison of
// two results says something only if one of them is known to hold bytes.
QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A program folder with its plans folder and the shipped templates, the description tables
// built and switched to generation 8, and a new plan open.
class PlanGenerations : public testing::Test {
protected:
    // The order matters: the old data root is kept before it is replaced, and the tables are built
    // and switched before newPlan() looks up a field in them. Setting the number of the generation
    // does not by itself put its tables in use; ИзменитьВерсиюXML does that.
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        previousRoot = Paths::dataRoot();
        Paths::setDataRoot(folder.path());
        ЗагрузитьОписанияРазделов(QString());
        УстановитьВерсиюXML(8);
        ИзменитьВерсиюXML();
        templates = ШаблоныПланов::ЗаписатьНедостающиеШаблоны(folder.path());
        newPlan();
    }
    // The generation, the repeatability of the section and the data root outlive the fixture, so
    // they are put back for the tests that follow.
    void TearDown() override {
        УстановитьВерсиюXML(8);
        ИзменитьВерсиюXML();
        УстановитьПовторяемостьРаздела(РазделОбразуемыеЧасти, true);
        Paths::setDataRoot(previousRoot);
    }
    // A new plan of the current generation, named "Мой план" in the plans folder.
    void newPlan() {
        env.ОчиститьРедактор();
        env.ПостроитьРаздел();
        {
            // Writing the generation is no edit by the user. The inner block ends the suspender's
            // life here, so that later edits by a test mark the plan as changed again.
            PlanDocument::ChangeMarkSuspender quiet(plan);
            plan.setValue(field("МПВерсияXML"), env.ТекстВерсии(ВерсияXML()));
        }
        plan.УстановитьПланИзменен(false);
        plan.файл() = {};
        // The name has neither folder nor extension; saving turns it into "Мой план.vmr" in the
        // plans folder.
        plan.файл().TextFile = "Мой план";
    }
    // The number belongs to the tables in force, so it is looked up at each use and not kept
    // across a change of generation. An unknown key is recorded as a failure, but the negative
    // number is still returned.
    int field(const QString& key) const {
        const int d = НомерЗакладки(key);
        EXPECT_GE(d, 0) << key.toStdString();
        return d;
    }
    QString plans(const QString& name) const { return folder.path() + "/Планы/" + name; }

    QTemporaryDir folder;
    QString previousRoot;
    QStringList templates;
    TemporarySettings settings;
    // Answers are queued before the call that will ask. A prompt without a queued answer is
    // recorded as well, so shown() can be longer than the list of answers.
    ScriptedPrompter prompter;
    RecordingStatusSink status;
    PlanDocument plan;
    ТаблицаРастров rasters;
    // Built from plan and rasters, which therefore have to be declared before it.
    СредаОписаний env{plan, rasters};
};

TEST_F(PlanGenerations, TheCurrentGenerationDoesNothingAndSevenIsEight) {
    // The target is passed in and out: 7 comes back as 8. The result false means only that no
    // change took place, which here is no failure and leaves no prompt or status.
    int target = 8;
    EXPECT_FALSE(СменаВерсии::СменитьВерсиюXML(env, target));
    target = 7;  // item 0 of the version menu ("Версия 08")
    EXPECT_FALSE(СменаВерсии::СменитьВерсиюXML(env, target));
    EXPECT_EQ(target, 8);
    EXPECT_TRUE(prompter.shown().isEmpty());
    EXPECT_TRUE(status.texts().isEmpty());
}

TEST_F(PlanGenerations, UnsavedEditsAreSavedBeforeTheTemplateReplacesThePlan) {
    plan.setValue(field("КИФИО"), "Иванов Иван Иванович");
    ASSERT_TRUE(plan.ПланИзменен());
    // Kept to prove later that neither the change nor the next save wrote into the template. The
    // check for emptiness makes sure that there is something to compare.
    const QByteArray templateBefore = bytesOf(plans("План 1_05.vmr"));
    ASSERT_FALSE(templateBefore.isEmpty());

    prompter.answer(Answer::Yes);
    int target = 5;
    ASSERT_TRUE(СменаВерсии::СменитьВерсиюXML(env, target));

    // The question that announces the save came first.
    ASSERT_FALSE(prompter.shown().isEmpty());
    EXPECT_EQ(prompter.shown()[0].text, kReplaceQuestion);
    EXPECT_EQ(prompter.shown()[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(prompter.shown()[0].icon, MessageIcon::Question);

    // Nothing was lost: the plan that was open is in its file, edits included.
    const QString saved = plans("Мой план.vmr");
    ASSERT_TRUE(QFile::exists(saved));
    // The file is in a one-byte code page, so it has to be decoded before Russian text can be
    // looked for.
    EXPECT_TRUE(CodePage::decode(bytesOf(saved)).contains("\"КИФИО\",\"Иванов Иван Иванович\""));

    // The template of generation 5 is the open plan, under a name of its own.
    EXPECT_EQ(ВерсияXML(), 5);
    // Sets are numbered apart from generations: generation 5 uses set 3, while 3 uses set 1 and 8
    // uses set 5.
    EXPECT_EQ(НаборВИспользовании(), 3);
    EXPECT_EQ(plan.value(field("МПВерсияXML")), "Версия 05");
    EXPECT_EQ(plan.value(field("КИФИО")), "Иванов Иван Иванович") << "carried over, as the question promised";
    EXPECT_TRUE(plan.ПланИзменен());
    EXPECT_EQ(status.currentStatus(), kSuccess);
    EXPECT_EQ(plan.файл().TextFile, "План 2");  // "План 1.vmr" is the template of 2 and 3

    // Saving the new plan leaves the template as it was shipped.
    ASSERT_TRUE(СменаВерсии::СохранитьОткрытыйПлан(env));
    EXPECT_TRUE(QFile::exists(plans("План 2.vmr")));
    EXPECT_EQ(bytesOf(plans("План 1_05.vmr")), templateBefore);

    // The saved plan reads back as it was, in its own generation.
    bool force = false;
    // Opening the saved file also switches the tables from 5 back to 8, so the field lookup below
    // uses the right set.
    ЧтениеПлана::Открыть(env, saved, force);
    EXPECT_EQ(ВерсияXML(), 8);
    EXPECT_EQ(plan.value(field("КИФИО")), "Иванов Иван Иванович");
}

TEST_F(PlanGenerations, APlanNamedLikeATemplateIsSavedUnderAFreeName) {
    // The start-up name of a new plan is that of the template of generations 2 and 3.
    plan.файл().TextFile = "План 1";
    const QByteArray templateBefore = bytesOf(plans("План 1.vmr"));
    plan.setValue(field("КИФИО"), "Морозов");
    prompter.answer(Answer::Yes);
    int target = 6;
    ASSERT_TRUE(СменаВерсии::СменитьВерсиюXML(env, target));
    EXPECT_EQ(bytesOf(plans("План 1.vmr")), templateBefore);
    // One change needs two free names here. "План 1" belongs to the template, so the old plan is
    // saved as "План 2" and the new one becomes "План 3".
    ASSERT_TRUE(QFile::exists(plans("План 2.vmr")));
    EXPECT_TRUE(CodePage::decode(bytesOf(plans("План 2.vmr"))).contains("\"Морозов\""));
    EXPECT_EQ(plan.файл().TextFile, "План 3");  // the new plan of generation 6
    EXPECT_EQ(ВерсияXML(), 6);
}

TEST_F(PlanGenerations, AnswerNoChangesNothing) {
    plan.setValue(field("КИФИО"), "Петров");
    prompter.answer(Answer::No);
    int target = 6;
    EXPECT_FALSE(СменаВерсии::СменитьВерсиюXML(env, target));
    EXPECT_EQ(prompter.shown().size(), 1);
    EXPECT_EQ(ВерсияXML(), 8);
    EXPECT_EQ(plan.value(field("КИФИО")), "Петров");
    EXPECT_FALSE(QFile::exists(plans("Мой план.vmr")));
    // A refusal by the user leaves the status line untouched, unlike a failure, which writes
    // kNotChanged.
    EXPECT_TRUE(status.texts().isEmpty());
}

TEST_F(PlanGenerations, AMissingTemplateIsAFailureAndTheOpenPlanStays) {
    ASSERT_TRUE(QFile::remove(plans("План 1_04.vmr")));
    plan.setValue(field("КИФИО"), "Сидоров");
    prompter.answer(Answer::Yes);
    int target = 4;
    EXPECT_FALSE(СменаВерсии::СменитьВерсиюXML(env, target));
    // The template is looked for after the question but before the save. The user therefore sees
    // the question and then a warning with the full path, while the edits stay in the open plan,
    // still marked as changed.
    ASSERT_EQ(prompter.shown().size(), 2);
    EXPECT_TRUE(prompter.shown()[1].text.startsWith("Не найден шаблон плана новой версии: " + plans("План 1_04.vmr")));
    EXPECT_EQ(prompter.shown()[1].icon, MessageIcon::Warning);
    EXPECT_FALSE(status.texts().contains(kSuccess));
    EXPECT_EQ(status.currentStatus(), kNotChanged);
    EXPECT_EQ(ВерсияXML(), 8);
    EXPECT_EQ(plan.value(field("КИФИО")), "Сидоров");
    EXPECT_TRUE(plan.ПланИзменен());
    EXPECT_FALSE(QFile::exists(plans("Мой план.vmr")));  // nothing was replaced, nothing needed saving
}

TEST_F(PlanGenerations, APlanThatCannotBeSavedIsNotReplaced) {
    // The plan's folder is in fact a file: the save fails.
    QFile blocker(folder.path() + "/файл");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // A path that leads through an ordinary file cannot be created by any user, so the save fails
    // even where permissions would not stop it.
    plan.файл().TextFile = folder.path() + "/файл/План";
    plan.setValue(field("КИФИО"), "Кузнецов");
    prompter.answer(Answer::Yes);
    int target = 5;
    EXPECT_FALSE(СменаВерсии::СменитьВерсиюXML(env, target));
    // The failed save ends the change before the template is opened, so the second prompt is the
    // last one, and the generation and the edit stay.
    ASSERT_EQ(prompter.shown().size(), 2);
    EXPECT_TRUE(prompter.shown()[1].text.startsWith("Файл не сохранен")) << prompter.shown()[1].text.toStdString();
    EXPECT_EQ(status.currentStatus(), kNotChanged);
    EXPECT_EQ(ВерсияXML(), 8);
    EXPECT_EQ(plan.value(field("КИФИО")), "Кузнецов");
}

TEST_F(PlanGenerations, EightToThreeOpensTheSharedTemplateWithoutTheNotice) {
    prompter.answer(Answer::Yes);
    int target = 3;
    ASSERT_TRUE(СменаВерсии::СменитьВерсиюXML(env, target));
    EXPECT_EQ(ВерсияXML(), 3);
    EXPECT_EQ(НаборВИспользовании(), 1);
    EXPECT_EQ(plan.value(field("МПВерсияXML")), "Версия 03");
    EXPECT_EQ(ТекущиеСправочники(), СправочникиПолные());
    // The notice about changed lists belongs to the step to generation 2. The test does not fix
    // the number of other prompts, so it looks through them all.
    for (const auto& shown : prompter.shown())
        EXPECT_FALSE(shown.text.startsWith("При изменении версии электронного документа меняется")) << shown.text.toStdString();
}

TEST_F(PlanGenerations, EightToTwoOpensTheSharedTemplateAndTakesGenerationTwo) {
    prompter.answer(Answer::Yes);
    // Generations 2 and 3 share "План 1.vmr", so the target and not the file name decides which of
    // them the opened plan takes.
    int target = 2;
    ASSERT_TRUE(СменаВерсии::СменитьВерсиюXML(env, target));
    EXPECT_EQ(ВерсияXML(), 2);
    EXPECT_EQ(plan.value(field("МПВерсияXML")), "Версия 02");
    EXPECT_EQ(ТекущиеСправочники(), СправочникиКраткие());
    bool notice = false;
    for (const auto& shown : prompter.shown())
        notice |= shown.text.startsWith("При изменении версии электронного документа меняется состав справочников");
    EXPECT_TRUE(notice);
    // If the change ends with another status, the protocol file is printed to show what was not
    // carried over.
    EXPECT_EQ(status.currentStatus(), kSuccess) << CodePage::decode(bytesOf(folder.path() + "/Протокол смены версии.txt")).toStdString();
}

TEST_F(PlanGenerations, BetweenTwoAndThreeThePlanChangesInPlace) {
    // This first change only leads from 8 to 3 through the template; its prompts are cleared
    // before the part under test begins.
    prompter.answer(Answer::Yes);
    int target = 3;
    ASSERT_TRUE(СменаВерсии::СменитьВерсиюXML(env, target));
    plan.setValue(field("КИФИО"), "Орлов");
    // An unchanged name at the end shows that no template was opened and no new plan was started.
    const QString nameBefore = plan.файл().TextFile;
    prompter.clear();

    // 3 -> 2: the question with Yes preselected, the notice; Cancel dismisses it for good.
    prompter.answer(Answer::Yes);
    prompter.answer(Answer::Cancel);
    target = 2;
    ASSERT_TRUE(СменаВерсии::СменитьВерсиюXML(env, target));
    ASSERT_EQ(prompter.shown().size(), 2);
    EXPECT_EQ(prompter.shown()[0].text, kInPlaceQuestion);
    EXPECT_EQ(prompter.shown()[1].text,
              "При изменении версии электронного документа меняется состав справочников и классификаторов. Перед "
              "выгрузкой отредактируйте межевой план в соответствии с измененными списками, т.е. заново заполните те "
              "поля, значения которых выбираются из списка.\r\nБольше не показывать это сообщение - нажмите "
              "\"Отмена\".");
    EXPECT_EQ(prompter.shown()[1].buttons, MessageButtons::OkCancel);
    // The two settings work in opposite senses: "1" silences this notice, while NewVersionMsgBox
    // in the next test silences its own with "0".
    EXPECT_EQ(SettingsStore::value("Settings", "NoMSGVersionMPXML"), "1");
    EXPECT_EQ(ВерсияXML(), 2);
    EXPECT_EQ(ТекущиеСправочники(), СправочникиКраткие());
    EXPECT_EQ(plan.value(field("МПВерсияXML")), "Версия 02");
    EXPECT_EQ(plan.value(field("КИФИО")), "Орлов");
    EXPECT_EQ(plan.файл().TextFile, nameBefore);
    EXPECT_TRUE(plan.ПланИзменен());

    // 2 -> 3: the notice is not shown again.
    prompter.clear();
    prompter.answer(Answer::Yes);
    target = 3;
    ASSERT_TRUE(СменаВерсии::СменитьВерсиюXML(env, target));
    EXPECT_EQ(prompter.shown().size(), 1);
    EXPECT_EQ(plan.value(field("МПВерсияXML")), "Версия 03");
    EXPECT_EQ(ТекущиеСправочники(), СправочникиПолные());
    EXPECT_EQ(plan.value(field("КИФИО")), "Орлов");
}

TEST_F(PlanGenerations, NoticeOfTheNewGeneration) {
    struct Case {
        const char* stored;  // nullptr: absent
        bool shown;
    };
    // Only "0" hides the notice; an absent value, "1" and a text that is no number all let it
    // show.
    for (const Case& c : {Case{nullptr, true}, Case{"0", false}, Case{"1", true}, Case{"что-то", true}}) {
        SCOPED_TRACE(c.stored ? c.stored : "absent");
        // Each case starts without the setting, since a prompt answered with Cancel stores "0" and
        // would hide the next one.
        SettingsStore::remove("Settings", "NewVersionMsgBox");
        if (c.stored)
            SettingsStore::setValue("Settings", "NewVersionMsgBox", c.stored);
        prompter.clear();
        СменаВерсии::ПредупредитьОНовойВерсииXML();
        EXPECT_EQ(prompter.shown().size(), c.shown ? 1 : 0);
    }
    SettingsStore::remove("Settings", "NewVersionMsgBox");
    // Ok stores nothing, so the notice will come again, while Cancel below stores the "0" that
    // ends it.
    prompter.answer(Answer::Ok);
    СменаВерсии::ПредупредитьОНовойВерсииXML();
    EXPECT_FALSE(SettingsStore::contains("Settings", "NewVersionMsgBox"));
    prompter.answer(Answer::Cancel);
    СменаВерсии::ПредупредитьОНовойВерсииXML();
    EXPECT_EQ(SettingsStore::value("Settings", "NewVersionMsgBox"), "0");
}

TEST_F(PlanGenerations, SchemaGenerationFollowsTheFieldWithoutASwitch) {
    struct Case {
        int switchedTo;  // the generation whose set is in use
        const char* text;
        int expected;
        const char* fieldAfter;
    };
    // With the set of 8 in use "Версия 05" is taken at its word, but "Версия 04" becomes 8 and the
    // field is rewritten to match. The same text under the set of 4 stays 4. An empty or unknown
    // text gives 3.
    const Case cases[] = {
        {8, "Версия 05", 5, "Версия 05"},
        {8, "Версия 04", 8, "Версия 08"},
        {4, "Версия 04", 4, "Версия 04"},
        {8, "", 3, "Версия 03"},
        {8, "что-то", 3, "Версия 03"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " with the set of " + std::to_string(c.switchedTo));
        УстановитьВерсиюXML(c.switchedTo);
        ИзменитьВерсиюXML();
        newPlan();
        // Only the number goes back to 8 and the tables stay those of switchedTo, so the case with
        // 4 shows that the set in use decides and not the number.
        УстановитьВерсиюXML(8);
        // A copy to compare with afterwards: the call may change the number and the field but must
        // not switch the tables.
        const ОписанияЗакладок tablesBefore = ТекущиеЗакладки();
        plan.setValue(field("МПВерсияXML"), QString::fromUtf8(c.text));
        СменаВерсии::ОпределитьВерсиюСхемы(plan);
        EXPECT_EQ(ВерсияXML(), c.expected);
        EXPECT_EQ(plan.value(field("МПВерсияXML")), QString::fromUtf8(c.fieldAfter));
        EXPECT_EQ(ТекущиеЗакладки(), tablesBefore);
    }
}

TEST(GenerationCodes, SetInUseReadsTheCodeFour) {
    // The first argument is the code, the second the set in use. Code 4 takes its meaning from the
    // set: sets 1 to 5 turn it into 3, 4, 5, 6 and 8. Codes 5 and 6 keep their value in the sets
    // tried here, while 8 under set 2 becomes 3.
    EXPECT_EQ(СменаВерсии::ВерсияДляНабора(4, 1), 3);
    EXPECT_EQ(СменаВерсии::ВерсияДляНабора(5, 1), 5);
    EXPECT_EQ(СменаВерсии::ВерсияДляНабора(4, 2), 4);
    EXPECT_EQ(СменаВерсии::ВерсияДляНабора(8, 2), 3);
    EXPECT_EQ(СменаВерсии::ВерсияДляНабора(4, 3), 5);
    EXPECT_EQ(СменаВерсии::ВерсияДляНабора(4, 4), 6);
    EXPECT_EQ(СменаВерсии::ВерсияДляНабора(4, 5), 8);
    EXPECT_EQ(СменаВерсии::ВерсияДляНабора(6, 5), 6);
}

TEST(TemplateNames, ByTargetAndCurrentGeneration) {
    EXPECT_EQ(СменаВерсии::ИмяШаблонаВерсии(4, 8), "План 1_04.vmr");
    EXPECT_EQ(СменаВерсии::ИмяШаблонаВерсии(5, 2), "План 1_05.vmr");
    EXPECT_EQ(СменаВерсии::ИмяШаблонаВерсии(6, 3), "План 1_06.vmr");
    EXPECT_EQ(СменаВерсии::ИмяШаблонаВерсии(8, 5), "План 1_2017.vmr");
    EXPECT_EQ(СменаВерсии::ИмяШаблонаВерсии(2, 4), "План 1.vmr");
    EXPECT_EQ(СменаВерсии::ИмяШаблонаВерсии(3, 8), "План 1.vmr");
    // The empty name means that there is no template to open, because 2 and 3 change into each
    // other in place. From 4 or 8 both of them use "План 1.vmr".
    EXPECT_EQ(СменаВерсии::ИмяШаблонаВерсии(2, 3), "");
    EXPECT_EQ(СменаВерсии::ПутьШаблонаВерсии(5, 8, "/opt/tessera"), "/opt/tessera/Планы/План 1_05.vmr");
}

TEST_F(PlanGenerations, TemplatesNameTheirGenerationAndLeaveDatesToTheDay) {
    // The folder was empty when SetUp asked for the templates, so all five had to be written and
    // listed.
    EXPECT_EQ(templates.size(), 5);
    for (const auto& t : ШаблоныПланов::Шаблоны()) {
        SCOPED_TRACE(t.имяФайла.toStdString());
        const QString path = plans(t.имяФайла);
        ASSERT_TRUE(QFile::exists(path));
        // The date of the engineer's signature is left to the day the template is opened.
        EXPECT_TRUE(CodePage::decode(bytesOf(path)).contains("\"ТитульныйЛист\",\"1\",\"КИДата\",\"\""));
        // Opened for a change of generation, as the command opens it.
        ASSERT_TRUE(СменаВерсии::ОткрытьШаблонВерсии(env, t.поколение));
        EXPECT_EQ(plan.файл().MainSFile, path);
        EXPECT_EQ(ВерсияXML(), t.поколение);
        EXPECT_EQ(plan.value(field("МПВерсияXML")), env.ТекстВерсии(t.поколение));
        // The generation and the dates filled in on opening must not count as edits, or an
        // untouched plan would look unsaved.
        EXPECT_FALSE(plan.ПланИзменен());
        for (int d = 0; d < ЧислоЗакладок(); ++d) {
            // Date fields without a value are passed over; the check is that no date from the
            // making of a template is left in one.
            if (ЗаклВид(d) == "Дата" && plan.hasValue(d)) {
                EXPECT_EQ(plan.value(d), QDate::currentDate().toString("dd.MM.yyyy")) << ЗаклИмя(d).toStdString();
            }
        }
        // A template has to open with the same sections as a plan started from nothing.
        for (int s = 0; s < ЧислоРазделов; ++s)
            EXPECT_EQ(plan.ЭкземплярыРазделов(s, 1), РазделВНовомПлане(s)) << s;
    }
}

// The lines of a plan text but its header and its generation, a line each.
QStringList planLines(const QString& text) {
    QStringList lines;
    for (const QString& line : text.split("\r\n", Qt::SkipEmptyParts))
        if (!line.startsWith("\"Тессера:") && !line.contains("\"МПВерсияXML\""))
            lines << line;
    return lines;
}

// A value goes only where it keeps its meaning: tables, ticks and the other values apart.
int family(const QString& kind) {
    // The numbers serve only for comparison: 0 for tables, 1 for every kind that begins with
    // "Галочка" and 2 for the rest. A text that becomes a choice from a list stays in family 2 and
    // counts as shared.
    return kind == "Таблица" || kind == "ТаблицаН" ? 0 : kind.startsWith("Галочка") ? 1 : 2;
}

// The filled plan of the tests, with a sub-document text and a field generation 6 lacks,
// carried 08 -> 06 -> 08: whatever the three descriptions share comes back as it was, and
// what generation 6 has no field for is named by caption in the protocol.
TEST_F(PlanGenerations, AChangeOfGenerationCarriesTheSharedValuesThereAndBack) {
    const QString path = plans("Пример.vmr");
    // The test works on a copy, because the change of generation saves the open plan into its own
    // file.
    ASSERT_TRUE(QFile::copy(QStringLiteral(TESSERA_TEST_DATA_DIR) + "/plan/sample-1251.vmr", path));
    bool force = false;
    ЧтениеПлана::Открыть(env, path, force);
    ASSERT_EQ(ВерсияXML(), 8);
    // The fixture's point table is one of the test descriptions: the plan's own is filled here.
    const QString customer = "<Clients><Person><FamilyName>Ёлкина</FamilyName></Person></Clients>";
    plan.setValue(field("КРЗаказчикXML"), customer);
    plan.setValue(field("ОУЗонаСК"), "2");
    // The second instance is filled and not the first, so a transfer that ignored the instance
    // number would be noticed.
    plan.УстановитьТекстРасчета(НомерЭлемента(2, field("ОУАдресЗемУчРасчет")), "г. Тверь, ул. Советская, 1");
    TextGrid* filled = plan.grid(НомерЭлемента(2, field("ОУТочкиЗемУч")));
    ASSERT_NE(filled, nullptr);
    // One row of captions and three of data. Row 3 gets 512340.5 + 3, written as "512343.50",
    // which is looked for after the change.
    filled->setRows(4);
    for (int r = 1; r <= 3; ++r) {
        filled->setText(r, НомерГрафы("ОУТочкиЗемУч", "ОУТНомерТочки"), "н" + QString::number(r));
        filled->setText(r, НомерГрафы("ОУТочкиЗемУч", "ОУТочкиX"), QString::number(512340.5 + r, 'f', 2));
    }
    const QStringList before = planLines(ЗаписьПлана::ТекстПлана(env));
    // The kinds have to be collected now, since after the switch ЗаклВид answers for the fields of
    // generation 6.
    QHash<QString, QString> kinds8;
    for (int d = 0; d < ЧислоЗакладок(); ++d)
        kinds8.insert(ЗаклИмя(d), ЗаклВид(d));

    prompter.answer(Answer::Yes);
    int target = 6;
    ASSERT_TRUE(СменаВерсии::СменитьВерсиюXML(env, target));
    ASSERT_EQ(ВерсияXML(), 6);
    // Saved first, as the question says.
    EXPECT_TRUE(CodePage::decode(bytesOf(path)).contains("\"ОУЗонаСК\",\"2\""));
    EXPECT_EQ(plan.value(field("МПВерсияXML")), "Версия 06");
    EXPECT_EQ(plan.value(field("КИФИО")), "Ёлкина Жанна Щукиновна");
    EXPECT_EQ(plan.value(field("КИДата")), "14.02.2025");
    EXPECT_EQ(plan.value(field("КРЗаказчикXML")), customer);
    EXPECT_EQ(plan.value(НомерЭлемента(2, field("ОУНомерЗемУч"))), ":ЗУ2");
    EXPECT_EQ(plan.ТекстыРасчета(НомерЭлемента(2, field("ОУАдресЗемУчРасчет"))), "г. Тверь, ул. Советская, 1");
    const TextGrid* points = plan.grid(НомерЭлемента(2, field("ОУТочкиЗемУч")));
    ASSERT_NE(points, nullptr);
    ASSERT_EQ(points->rows(), 4);
    // Columns are looked up by name again, as their numbers too belong to the tables in force.
    EXPECT_EQ(points->text(3, НомерГрафы("ОУТочкиЗемУч", "ОУТНомерТочки")), "н3");
    EXPECT_EQ(points->text(3, НомерГрафы("ОУТочкиЗемУч", "ОУТочкиX")), "512343.50");
    EXPECT_TRUE(env.растры().запись(РазделЧертежУчастков, 1).Зарегистрирован);
    // The field generation 6 lacks, in the protocol by its caption.
    const QString protocol = folder.path() + "/Протокол смены версии.txt";
    // The one value not carried over is ОУЗонаСК, and the status line also tells where the
    // protocol lies.
    EXPECT_TRUE(status.currentStatus().contains("Не перенесено сведений: 1")) << status.currentStatus().toStdString();
    EXPECT_TRUE(status.currentStatus().contains(protocol)) << status.currentStatus().toStdString();
    EXPECT_TRUE(CodePage::decode(bytesOf(protocol)).contains("Поле \"Номер зоны системы координат\" раздела"))
        << CodePage::decode(bytesOf(protocol)).toStdString();

    // What generation 6 holds as generation 8 does.
    QStringList shared;
    // The tables of generation 6 are in force here, so each lookup asks whether that generation
    // has a place for the value. Section and raster lines name no field and are kept as they are.
    for (const QString& line : before) {
        const QStringList items = РазобратьСтрокиВКавычках(line);
        if (items[0] == "Раздел" || items[0] == "Растр") {
            shared << line;
            continue;
        }
        // A field that is missing, or that turned from one family into another, cannot bring its
        // value back and is left out.
        const int d = НомерЗакладки(items[2]);
        if (d < 0 || family(ЗаклВид(d)) != family(kinds8.value(items[2])))
            continue;
        // In a table line the fifth item names the column; a result of 0 or less means that
        // generation 6 has no such data column.
        if (family(ЗаклВид(d)) == 0 && НомерГрафы(items[2], items[4]) <= 0)
            continue;
        shared << line;
    }
    // Guards the loop at the end, which would pass without checking anything if the filter had
    // dropped every line.
    EXPECT_GT(shared.size(), 300);

    prompter.answer(Answer::Yes);
    target = 8;
    ASSERT_TRUE(СменаВерсии::СменитьВерсиюXML(env, target));
    ASSERT_EQ(ВерсияXML(), 8);
    // Nothing is lost on the way back, so the status is the plain success text without a count or
    // a protocol path.
    EXPECT_EQ(status.currentStatus(), kSuccess);
    const QStringList after = planLines(ЗаписьПлана::ТекстПлана(env));
    // A set is enough here: lines may come in another order, and the plan may hold more lines than
    // the shared ones.
    const QSet<QString> afterSet(after.begin(), after.end());
    for (const QString& line : shared)
        EXPECT_TRUE(afterSet.contains(line)) << line.toStdString();
    EXPECT_EQ(plan.value(field("ОУЗонаСК")), "") << "generation 6 had no place for it";
}

TEST_F(PlanGenerations, OnlyMissingTemplatesAreWritten) {
    // A file that is present stays as it is, even when its content is no plan at all; only the
    // name is looked at.
    const QString edited = plans("План 1_06.vmr");
    QFile file(edited);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("edited by the engineer");
    file.close();
    ASSERT_TRUE(QFile::remove(plans("План 1_2017.vmr")));
    const QStringList written = ШаблоныПланов::ЗаписатьНедостающиеШаблоны(folder.path());
    EXPECT_EQ(written, QStringList{plans("План 1_2017.vmr")});
    EXPECT_EQ(bytesOf(edited), QByteArray("edited by the engineer"));
    // A second run finds all the files in place and writes nothing.
    EXPECT_TRUE(ШаблоныПланов::ЗаписатьНедостающиеШаблоны(folder.path()).isEmpty());
    // Writing a template leaves the generation in force as it was.
    EXPECT_EQ(ВерсияXML(), 8);
    EXPECT_EQ(НаборВИспользовании(), 5);
}

}  // namespace
