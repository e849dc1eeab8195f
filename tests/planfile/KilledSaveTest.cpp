// The program's half of scripts/killsave: a large plan saved in place (its folder takes no new
// file) by one process, which the script kills (kill -9) at a moment of the save, and the plan
// reopened by the next. Both steps are skipped unless the script runs them: TESSERA_KILLSAVE_DIR
// names the folder of the run (the plan in "общая/План.vmr", the plan before the save in
// "old.vmr", the user's data folder in "data").

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <cstdio>

#include "../plan/FakePlanEnvironment.h"
#include "planfile/PlanReader.h"
#include "planfile/PlanWriter.h"
#include "platform/ScriptedPrompter.h"
#include "platform/TextFile.h"
#include "support/QtPrinters.h"

namespace {

QString runFolder() { return QString::fromLocal8Bit(qgetenv("TESSERA_KILLSAVE_DIR")); }

// The run's own data folder (the backup folder's copies and marks), not the test's throwaway one.
void useRunFolder() { qputenv("XDG_DATA_HOME", QFile::encodeName(runFolder() + QStringLiteral("/data"))); }

QString planPath() { return runFolder() + QStringLiteral("/общая/План.vmr"); }

}  // namespace

// Opens the plan, gives it an engineer's name TESSERA_KILLSAVE_LENGTH letters long, writes the
// bytes the save is to write to "expected.vmr" (once), says "saving" and saves it in place.
TEST(KilledSave, Save) {
    if (runFolder().isEmpty())
        GTEST_SKIP() << "run by scripts/killsave";
    useRunFolder();
    FakePlanEnvironment env;
    bool force = false;
    ScriptedPrompter prompter;
    ЧтениеПлана::Открыть(env, planPath(), force);
    env.план().setValue(env.элемент("КИФИО"), QString(qEnvironmentVariableIntValue("TESSERA_KILLSAVE_LENGTH"), u'ш'));
    const QString expected = runFolder() + QStringLiteral("/expected.vmr");
    QString error;
    if (!QFileInfo::exists(expected)) {
        ASSERT_TRUE(ЗаписьПлана::Записать(env, expected, &error)) << error.toStdString();
    }
    std::printf("saving\n");
    std::fflush(stdout);
    QString copy;
    ASSERT_TRUE(ЗаписьПлана::Записать(env, planPath(), &error, &copy)) << error.toStdString();
    ASSERT_FALSE(copy.isEmpty()) << "written in place";
    std::printf("saved\n");
    std::fflush(stdout);
}

// After the kill: the plan opened as the program opens it, the question kept by «Оставить план»,
// and what it said checked against the bytes: the plan the save wrote, or the one before it, asks
// nothing; the new bytes up to some byte and the old ones from there is named cut. Prints
// "killsave: " and what the plan was.
TEST(KilledSave, Reopen) {
    if (runFolder().isEmpty())
        GTEST_SKIP() << "run by scripts/killsave";
    useRunFolder();
    const QByteArray plan = TextFile::readBytes(planPath()).value_or(QByteArray());
    const QByteArray written = TextFile::readBytes(runFolder() + QStringLiteral("/expected.vmr")).value_or(QByteArray());
    const QByteArray old = TextFile::readBytes(runFolder() + QStringLiteral("/old.vmr")).value_or(QByteArray());
    ASSERT_FALSE(written.isEmpty());
    ASSERT_FALSE(old.isEmpty());
    FakePlanEnvironment env;
    bool force = false;
    ScriptedPrompter prompter;
    prompter.answer(Answer::No);
    ЧтениеПлана::Открыть(env, planPath(), force);
    const QStringList questions = prompter.texts().filter(QStringLiteral("Открыть копию?"));
    qsizetype same = 0;
    while (same < plan.size() && same < written.size() && plan[same] == written[same])
        ++same;
    const char* kind = plan == written ? "whole, the new plan" : plan == old ? "whole, the old plan" : "cut";
    if (plan == written || plan == old) {
        EXPECT_TRUE(questions.isEmpty()) << questions.join(u'|').toStdString();
    } else {
        EXPECT_EQ(plan, written.left(same) + old.mid(same)) << "the new bytes up to the cut, the old ones after it";
        ASSERT_EQ(questions.size(), 1);
        EXPECT_TRUE(questions.first().startsWith(QStringLiteral("План \"%1\" оборван: ").arg(planPath())))
            << questions.first().toStdString();
    }
    const char* asked = questions.isEmpty()                                   ? ", not asked"
                        : questions.first().contains(QStringLiteral("\" оборван: ")) ? ", named cut"
                                                                                  : ", asked otherwise";
    std::printf("killsave: %s at %lld of %lld bytes%s\n", kind, static_cast<long long>(same),
                static_cast<long long>(written.size()), asked);
    std::fflush(stdout);
}
