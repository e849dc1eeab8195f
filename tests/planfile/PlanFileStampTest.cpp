// The stamp of a plan file and the mark beside it: what tells a save that another program
// changed the file since it was read, and another copy of the program that the plan is open.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>

#include <functional>

#include "plan/PlanFileStamp.h"
#include "planfile/PlanLock.h"
#include "support/QtPrinters.h"

namespace {

namespace plan_file_stamp_test {

void write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

void setTime(const QString& path, const QDateTime& time) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
}

QByteArray read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeMark(const QString& plan, qint64 pid, const QString& host) {
    write(ЗамокПлана::ПутьЗамка(plan), QByteArray::number(pid) + '\n' + host.toUtf8() + '\n');
}

}  // namespace plan_file_stamp_test

TEST(PlanFileStamp, AChangeIsSeenBySizeTimeOrBytes) {
    using namespace plan_file_stamp_test;
    struct Case {
        const char* what;
        std::function<void(const QString&)> change;
        bool changed;
    };
    const QDateTime past = QDateTime::currentDateTime().addSecs(-3600);
    const std::vector<Case> cases{
        {"untouched", [](const QString&) {}, false},
        {"written again with the same bytes and time", [&](const QString& p) { write(p, "abcdef"); setTime(p, past); }, false},
        {"another size", [](const QString& p) { write(p, "abcdefg"); }, true},
        {"another time", [](const QString& p) { setTime(p, QDateTime::currentDateTime().addSecs(-60)); }, true},
        {"the same size and time, other bytes", [&](const QString& p) { write(p, "abcxyz"); setTime(p, past); }, true},
        {"gone", [](const QString& p) { QFile::remove(p); }, false},
    };
    for (const Case& c : cases) {
        QTemporaryDir folder;
        const QString path = folder.filePath("План.vmr");
        write(path, "abcdef");
        setTime(path, past);
        const ОтпечатокФайла stamp = СнятьОтпечаток(path);
        ASSERT_TRUE(stamp.снят());
        EXPECT_EQ(stamp.размер, 6);
        c.change(path);
        EXPECT_EQ(ФайлИзменен(path, stamp), c.changed) << c.what;
    }
    EXPECT_FALSE(СнятьОтпечаток("/нет/такого/файла.vmr").снят());
    EXPECT_FALSE(ФайлИзменен("/нет/такого/файла.vmr", {}));
}

TEST(PlanLock, TheMarkFollowsThePlanAndKeepsAnotherCopysMark) {
    using namespace plan_file_stamp_test;
    QTemporaryDir folder;
    const QString first = folder.filePath("Первый.vmr"), second = folder.filePath("Второй.vmr");
    write(first, "1");
    write(second, "2");
    const QByteArray own = QByteArray::number(QCoreApplication::applicationPid()) + '\n';
    EXPECT_EQ(ЗамокПлана::ПутьЗамка(first), folder.path() + "/.Первый.vmr.lock");

    ЗамокПлана::Следовать(first);
    EXPECT_TRUE(read(ЗамокПлана::ПутьЗамка(first)).startsWith(own));
    EXPECT_FALSE(ЗамокПлана::ЗанятДругой(first)) << "this process's own mark";
    ЗамокПлана::Следовать(second);
    EXPECT_FALSE(QFileInfo::exists(ЗамокПлана::ПутьЗамка(first)));
    EXPECT_TRUE(read(ЗамокПлана::ПутьЗамка(second)).startsWith(own));

    // A running process's mark: held, and kept when this process takes the plan.
    QProcess running;
    running.start("/bin/sleep", {"60"});
    ASSERT_TRUE(running.waitForStarted(60000));  // a minute: room for a busy machine
    writeMark(first, running.processId(), QSysInfo::machineHostName());
    EXPECT_EQ(ЗамокПлана::ЗанятДругой(first), running.processId());
    ЗамокПлана::Следовать(first);
    EXPECT_FALSE(QFileInfo::exists(ЗамокПлана::ПутьЗамка(second)));
    EXPECT_TRUE(read(ЗамокПлана::ПутьЗамка(first)).startsWith(QByteArray::number(running.processId())));
    ЗамокПлана::Освободить();
    EXPECT_TRUE(QFileInfo::exists(ЗамокПлана::ПутьЗамка(first))) << "another copy's mark stays";
    // Another computer's mark is taken as held: its process cannot be asked.
    writeMark(second, QCoreApplication::applicationPid(), "другой-компьютер");
    EXPECT_EQ(ЗамокПлана::ЗанятДругой(second), QCoreApplication::applicationPid());
    running.kill();
    // A minute: room for a busy machine; the check below needs the killed process gone.
    ASSERT_TRUE(running.waitForFinished(60000)) << "gave up waiting for the killed process to end";

    // The process is gone: its mark is taken for none and replaced.
    EXPECT_FALSE(ЗамокПлана::ЗанятДругой(first));
    ЗамокПлана::Следовать(first);
    EXPECT_TRUE(read(ЗамокПлана::ПутьЗамка(first)).startsWith(own));
    // A plan without a file: no mark.
    ЗамокПлана::Следовать({});
    EXPECT_FALSE(QFileInfo::exists(ЗамокПлана::ПутьЗамка(first)));
}

}  // namespace
