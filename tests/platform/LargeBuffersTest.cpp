#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/LargeBuffers.h"

namespace {

constexpr char kChildMark[] = "TESSERA_TEST_HEAP_CHILD";

// The child's side: the start as the program's main makes it, then what the process has: the
// environment it hands on and whether it started with the heap setting.
TEST(HeapOnHugePages, ChildSide) {
    if (!std::getenv(kChildMark))
        GTEST_SKIP() << "runs only as the child of HeapOnHugePages.TheStartGivesTheSettingAndTheProgramGivesBackTheEnvironment";
    const char* started = std::getenv("GLIBC_TUNABLES");
    const std::string startedWith = started ? started : "";
    const bool givenBack = ВернутьОкружениеЗапуска();
    const char* tunables = std::getenv("GLIBC_TUNABLES");
    const char* given = std::getenv("TESSERA_GIVEN_GLIBC_TUNABLES");
    std::printf("given-back=%s\n", givenBack ? "yes" : "no");
    std::printf("tunables=%s\n", tunables ? tunables : "(none)");
    std::printf("given=%s\n", given ? given : "(none)");
    std::printf("started-with-heap-setting=%s\n",
                startedWith.find("glibc.malloc.hugetlb=1") != std::string::npos ? "yes" : "no");
}

struct Child {
    QString output;
    QString line(const QString& key) const {
        for (const QString& l : output.split('\n'))
            if (l.startsWith(key + '='))
                return l.mid(key.size() + 1);
        return QStringLiteral("(missing)");
    }
};

// The child started through `env` with `variables` in front, as the desktop entry starts the
// program, from an environment whose tunables are `before` (null: none).
Child run(const QString& before, const QString& variables) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kChildMark), QStringLiteral("1"));
    env.remove(QStringLiteral("TESSERA_GIVEN_GLIBC_TUNABLES"));
    if (before.isNull())
        env.remove(QStringLiteral("GLIBC_TUNABLES"));
    else
        env.insert(QStringLiteral("GLIBC_TUNABLES"), before);
    child.setProcessEnvironment(env);
    QStringList arguments = variables.split(' ', Qt::SkipEmptyParts);
    arguments << QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))
              << QStringLiteral("--gtest_filter=HeapOnHugePages.ChildSide");
    child.start(QStringLiteral("env"), arguments);
    child.waitForFinished(60000);
    return {QString::fromLocal8Bit(child.readAllStandardOutput())};
}

// Started as the desktop entry starts it, the program runs with its heap on huge pages and hands
// on the environment it would have had; started otherwise, it leaves the environment alone.
TEST(HeapOnHugePages, TheStartGivesTheSettingAndTheProgramGivesBackTheEnvironment) {
    struct Case {
        QString before;
        QString variables;
        QString givenBack;
        QString tunables;
        QString started;
    };
    const QString desktop = QString::fromLatin1(ОкружениеКучиНаБольшихСтраницах);
    const Case cases[] = {
        {QString(), desktop, "yes", "(none)", "yes"},
        // The start script keeps a setting of one's own and says what it was.
        {QStringLiteral("glibc.malloc.check=0"),
         "GLIBC_TUNABLES=glibc.malloc.check=0:glibc.malloc.hugetlb=1 TESSERA_GIVEN_GLIBC_TUNABLES=glibc.malloc.check=0",
         "yes", "glibc.malloc.check=0", "yes"},
        // Started otherwise: nothing to give back, whatever the environment says.
        {QString(), QString(), "no", "(none)", "no"},
        {QStringLiteral("glibc.malloc.hugetlb=0"), QString(), "no", "glibc.malloc.hugetlb=0", "no"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.before + " | " + c.variables).toStdString());
        const Child child = run(c.before, c.variables);
        EXPECT_EQ(child.line("given-back"), c.givenBack) << child.output.toStdString();
        EXPECT_EQ(child.line("tunables"), c.tunables);
        EXPECT_EQ(child.line("given"), "(none)");
        EXPECT_EQ(child.line("started-with-heap-setting"), c.started);
    }
}

}  // namespace
