/*
 * Marks the plan open in this process with a hidden file beside it that holds the process id and
 * the host name, so that other processes can tell it is in use. Следовать gives up the previous
 * mark through Освободить before writing a new one, while ЗанятДругой judges a mark by its host
 * and by whether its process still runs. The held path is process-wide and is set only after the
 * mark is committed.
 */
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSysInfo>

#include <cerrno>
#include <csignal>

#include "planfile/PlanLock.h"

namespace ЗамокПлана {

namespace {

// The plan marked by this process and its mark's path.
QString& heldPlan() {
    static QString path;
    return path;
}

QString cleanPath(const QString& path) { return path.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

struct Mark {
    qint64 pid = 0;
    QString host;
};

std::optional<Mark> readMark(const QString& lockPath) {
    QFile file(lockPath);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QList<QByteArray> lines = file.read(4096).split('\n');
    bool ok = false;
    Mark mark;
    mark.pid = lines.value(0).trimmed().toLongLong(&ok);
    // Zero and negative numbers must not reach kill, where they address process groups.
    if (!ok || mark.pid <= 0)
        return std::nullopt;
    mark.host = QString::fromUtf8(lines.value(1).trimmed());
    return mark;
}

qint64 ownPid() { return QCoreApplication::applicationPid(); }

QString ownHost() { return QSysInfo::machineHostName(); }

// Signal 0 delivers nothing and only probes; EPERM still means that the process exists, under
// another user.
bool running(qint64 pid) { return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM; }

bool ownMark(const QString& lockPath) {
    const std::optional<Mark> mark = readMark(lockPath);
    return mark && mark->pid == ownPid() && mark->host == ownHost();
}

}  // namespace

// "/a/b.vmr" gives "/a/.b.vmr.lock".
QString ПутьЗамка(const QString& planPath) {
    const QFileInfo info(planPath);
    return QDir::cleanPath(info.absolutePath()) + QStringLiteral("/.") + info.fileName() + QStringLiteral(".lock");
}

std::optional<qint64> ЗанятДругой(const QString& planPath) {
    if (planPath.isEmpty())
        return std::nullopt;
    const std::optional<Mark> mark = readMark(ПутьЗамка(planPath));
    if (!mark)
        return std::nullopt;
    // A process of another host cannot be probed from here, so its mark always counts as held.
    if (mark->host != ownHost())
        return mark->pid;
    if (mark->pid == ownPid() || !running(mark->pid))
        return std::nullopt;
    return mark->pid;
}

void Освободить() {
    QString& held = heldPlan();
    if (held.isEmpty())
        return;
    const QString lock = ПутьЗамка(held);
    // Another process may have replaced the mark since; only our own is removed.
    if (ownMark(lock))
        QFile::remove(lock);
    held.clear();
}

void Следовать(const QString& planPath) {
    const QString path = cleanPath(planPath);
    // The same plan is marked again when its mark has vanished or names another process.
    if (path == heldPlan() && (path.isEmpty() || ownMark(ПутьЗамка(path))))
        return;
    Освободить();
    if (path.isEmpty() || !QFileInfo(path).isFile() || ЗанятДругой(path))
        return;
    // The mark appears under its name only at commit, so readers never meet a half-written one.
    QSaveFile file(ПутьЗамка(path));
    if (!file.open(QIODevice::WriteOnly))
        return;
    const QByteArray mark = QByteArray::number(ownPid()) + '\n' + ownHost().toUtf8() + '\n';
    if (file.write(mark) != mark.size()) {
        file.cancelWriting();
        return;
    }
    if (file.commit())
        heldPlan() = path;
}

QString ПредупреждениеОЗанятом(const QString& planPath, qint64 pid) {
    return QStringLiteral("План \"%1\" уже открыт в другом окне программы (процесс %2). Если изменить его в обоих "
                          "окнах, сохранится только одна из правок: перед тем как записать файл поверх изменений, "
                          "сделанных в другом окне, программа спросит, заменять ли его.")
        .arg(QDir::toNativeSeparators(planPath))
        .arg(pid);
}

}  // namespace ЗамокПлана
