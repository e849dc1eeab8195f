#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <memory>
#include <utility>

#include "planfile/PlanCopies.h"

#include "plan/PlanEnvironment.h"
#include "plan/PlanFileStamp.h"
#include "platform/GostCrypto.h"
#include "platform/Paths.h"
#include "platform/Prompter.h"
#include "platform/TextFile.h"

namespace {

// A plan's key: its canonical path while it exists (a plan reached through a linked folder is the
// plan the link leads to), else its absolute path cleaned.
QString fileKey(const QString& path) {
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

// The name of a new copy of the plan in `folder`: its name with the date and time, and a number
// in brackets after them when a copy of that second is there already (several saves in one
// second each keep their own).
QString copyPath(const QString& path, const QString& folder) {
    const QFileInfo info(path);
    const QString stem = info.completeBaseName() + u' ' +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH-mm-ss"));
    const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    QString copy = QDir(folder).filePath(stem + suffix);
    for (int n = 2; QFileInfo::exists(copy); ++n)
        copy = QDir(folder).filePath(stem + QStringLiteral(" (%1)").arg(n) + suffix);
    return copy;
}

// The files in `folder` named like the plan's copies: its name, a date and time, perhaps a
// number in brackets, its suffix; with `tail`, the files named so with `tail` after (the marks).
QFileInfoList copiesOf(const QString& path, const QString& folder, const QString& tail = {}) {
    const QFileInfo info(path);
    const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    const QRegularExpression name(u'^' + QRegularExpression::escape(info.completeBaseName()) +
                                  QStringLiteral(" \\d{4}-\\d{2}-\\d{2} \\d{2}-\\d{2}-\\d{2}( \\(\\d+\\))?") +
                                  QRegularExpression::escape(suffix + tail) + u'$');
    QFileInfoList found;
    for (const QFileInfo& entry : QDir(folder).entryInfoList(QDir::Files))
        if (name.match(entry.fileName()).hasMatch())
            found << entry;
    return found;
}

// A mark's lines: the plan's path, then (in the marks this version writes) the fingerprint of
// the bytes written over it; nothing when the mark cannot be read.
QStringList markLines(const QString& mark) {
    QFile file(mark);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines;
    for (int i = 0; i < 2 && !file.atEnd(); ++i)
        lines << QString::fromUtf8(file.readLine(64 * 1024)).trimmed();
    return lines;
}

QString markedPlan(const QString& mark) { return markLines(mark).value(0); }

// The copy a mark belongs to.
QString copyOfMark(const QString& mark) { return mark.chopped(КопииПлана::kMarkSuffix.size()); }

// Sets the modification time of a copy this program made; a failure changes nothing else.
void setModified(const QString& path, const QDateTime& time) {
    QFile file(path);
    if (file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
        file.setFileTime(time, QFileDevice::FileModificationTime);
}

// Whether the file's last bytes end a line: a write cut between two lines leaves a file that
// reads without an error, but the writer ends every plan with a line end.
bool endsWithLineEnd(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() == 0 || !file.seek(file.size() - 1))
        return false;
    return file.read(1) == "\n";
}

QByteArray fingerprint(const QByteArray& bytes) {
    ХешSha256 hash;
    hash.добавить(bytes.constData(), static_cast<size_t>(bytes.size()));
    return hash.итог();
}

}  // namespace

КопииПлана::КопииПлана(QString folder) : m_folder(std::move(folder)) {}

QString КопииПлана::ПапкаРезервныхКопий() { return Paths::userDataFolder() + QStringLiteral("/Резервные копии"); }

КопииПлана& КопииПлана::у(СредаПлана& среда) {
    std::shared_ptr<КопииПлана>& copies = среда.копииПлана();
    if (!copies)
        copies = std::make_shared<КопииПлана>(ПапкаРезервныхКопий());
    return *copies;
}

QString КопииПлана::метка(const QString& copy) { return copy + kMarkSuffix; }

QList<КопииПлана::Метка> КопииПлана::меткиПлана(const QString& path) const {
    const QString key = fileKey(path);
    QList<Метка> marks;
    for (const QFileInfo& mark : copiesOf(path, m_folder, kMarkSuffix)) {
        const QStringList lines = markLines(mark.filePath());
        if (!lines.isEmpty() && fileKey(lines.value(0)) == key)
            marks << Метка{mark, QByteArray::fromHex(lines.value(1).toLatin1())};
    }
    return marks;
}

void КопииПлана::учестьКопию(const QString& path, const QString& copy) {
    const QString key = fileKey(path);
    if (!m_firstCopies.contains(key) || !QFileInfo::exists(m_firstCopies.value(key)))
        m_firstCopies.insert(key, copy);
    m_owners.insert(fileKey(copy), key);
    const QString first = fileKey(m_firstCopies.value(key));
    QFileInfoList copies = copiesOf(path, m_folder);
    std::sort(copies.begin(), copies.end(), [](const QFileInfo& a, const QFileInfo& b) {
        const QDateTime at = a.lastModified(), bt = b.lastModified();
        return at != bt ? at > bt : a.fileName() > b.fileName();
    });
    int newer = 0;
    for (const QFileInfo& entry : copies) {
        const QString entryKey = fileKey(entry.filePath());
        if (entryKey == first || m_owners.value(entryKey, key) != key)
            continue;
        // The copy of a cut write of another plan of the same name is that plan's.
        const QString mark = метка(entry.filePath());
        if (QFileInfo::exists(mark) && fileKey(markedPlan(mark)) != key)
            continue;
        if (++newer > kKeptCopies && QFile::remove(entry.filePath()))
            QFile::remove(mark);
    }
}

std::optional<QString> КопииПлана::сохранитьКопию(const QString& path, QString* error) {
    const std::optional<QByteArray> bytes = TextFile::readBytes(path, error);
    if (!bytes)
        return std::nullopt;
    const QString copy = copyPath(path, m_folder);
    if (!QDir().mkpath(m_folder)) {
        if (error)
            *error = QStringLiteral("Не удается создать папку \"%1\".").arg(m_folder);
        return std::nullopt;
    }
    if (!TextFile::writeBytes(copy, *bytes, error))
        return std::nullopt;
    учестьКопию(path, copy);
    return copy;
}

bool КопииПлана::записатьИлиНаМесте(const QString& path, const QByteArray& bytes, QString* copy, QString* error) {
    if (copy)
        copy->clear();
    QString kept;
    QDateTime oldTime;
    // Before the plan is written over in place: its copy, and beside the copy, until the plan is
    // whole, the mark naming the plan and the fingerprint of what is written over it.
    const auto keepCopy = [&](const QByteArray& present, QString* why) {
        oldTime = QFileInfo(path).lastModified();
        const QString candidate = copyPath(path, m_folder);
        QString copyError;
        const QByteArray mark = fileKey(path).toUtf8() + "\n" + fingerprint(bytes).toHex() + "\n";
        const bool made = QDir().mkpath(m_folder) && TextFile::writeBytes(candidate, present, &copyError);
        if (!made || !TextFile::writeBytes(метка(candidate), mark, &copyError)) {
            if (made)
                QFile::remove(candidate);
            if (why)
                *why = QStringLiteral("Не удается записать файл \"%1\": папка не принимает новые файлы, "
                                      "а копию прежнего файла сохранить не удалось. %2")
                           .arg(path, copyError);
            return false;
        }
        kept = candidate;
        учестьКопию(path, kept);
        return true;
    };
    const TextFile::Written written = TextFile::writeBytesOrInPlace(path, bytes, keepCopy, error);
    if (written == TextFile::Written::Atomically) {
        уладить(path);
        return true;
    }
    if (kept.isEmpty())
        return false;
    if (copy)
        *copy = kept;
    if (written == TextFile::Written::Not) {
        if (error)
            *error += QStringLiteral(" Прежний файл сохранен в \"%1\".").arg(kept);
        return false;
    }
    // The copy takes the time of the plan it was made of.
    if (oldTime.isValid())
        setModified(kept, oldTime);
    QFile::remove(метка(kept));
    уладить(path);
    return true;
}

void КопииПлана::уладить(const QString& path) {
    const QDateTime written = QFileInfo(path).lastModified();
    if (!written.isValid())
        return;
    for (const Метка& mark : меткиПлана(path)) {
        // An older version dated the copy of a save in place ahead while the plan was written.
        const QFileInfo copy(copyOfMark(mark.файл.filePath()));
        if (copy.exists() && copy.lastModified() >= written)
            setModified(copy.filePath(), written.addSecs(-1));
        QFile::remove(mark.файл.filePath());
    }
}

std::optional<QString> КопииПлана::копияОборванногоПлана(const QString& path, bool cutLines) const {
    const std::optional<Оборванный> torn = оборванный(path, {cutLines, false, {}});
    return torn ? std::optional<QString>(torn->копия) : std::nullopt;
}

std::optional<КопииПлана::Оборванный> КопииПлана::оборванный(const QString& path, const Прочтение& reading) const {
    const bool cutLines = reading.оборваныСтроки;
    // Most plans have no mark: the plan's bytes are read and hashed only for one that has.
    const QList<Метка> marks = меткиПлана(path);
    if (marks.isEmpty())
        return std::nullopt;
    const QFileInfo plan(path);
    const QByteArray planPrint = reading.хэш.isEmpty() ? хешФайла(path) : reading.хэш;
    QList<Оборванный> found;
    for (const Метка& mark : marks) {
        const QFileInfo copy(copyOfMark(mark.файл.filePath()));
        if (!copy.isFile())
            continue;
        // The bytes written over the plan are whole when the plan holds them. A mark of one
        // line proves nothing by content: its copy was dated ahead until the plan was whole.
        const bool older = plan.lastModified() < copy.lastModified();
        const bool torn = mark.отпечаток.isEmpty() ? older || cutLines : planPrint != mark.отпечаток;
        if (!torn)
            continue;
        Признак why = Признак::НеДописан;
        if (mark.отпечаток.isEmpty())
            why = older ? Признак::Старше : Признак::Оборваны;
        else if (cutLines)
            why = Признак::Оборваны;
        else if (reading.безОшибок && plan.lastModified() > mark.файл.lastModified() && endsWithLineEnd(path))
            why = Признак::ИзмененПосле;
        found << Оборванный{copy.filePath(), why};
    }
    const auto first = std::min_element(found.begin(), found.end(), [](const Оборванный& a, const Оборванный& b) {
        const QFileInfo ai(a.копия), bi(b.копия);
        const QDateTime at = ai.lastModified(), bt = bi.lastModified();
        return at != bt ? at < bt : ai.fileName() < bi.fileName();
    });
    if (first == found.end())
        return std::nullopt;
    // A copy that cannot be read, or holds the plan's very bytes, offers nothing.
    const QByteArray copyPrint = хешФайла(first->копия);
    if (copyPrint.isEmpty() || copyPrint == planPrint)
        return std::nullopt;
    return *first;
}

bool КопииПлана::предложитьКопию(const QString& path, const Прочтение& reading, QString& copy) const {
    const std::optional<Оборванный> torn = оборванный(path, reading);
    if (!torn)
        return false;
    const QFileInfo kept(torn->копия);
    const QString text = torn->признак == Признак::ИзмененПосле ? вопросОНовомПлане(path, kept.fileName())
                                                                : вопросОбОборванномПлане(path, kept.fileName(), torn->признак);
    const Answer answer = prompter().messageNamed(text, MessageButtons::YesNo,
                                                  {QStringLiteral("Открыть копию"), QStringLiteral("Оставить план")},
                                                  MessageIcon::Warning, Answer::No);
    if (answer != Answer::Yes)
        return false;
    copy = torn->копия;
    return true;
}

QString КопииПлана::вопросОбОборванномПлане(const QString& path, const QString& copy, Признак признак) const {
    const QString why = признак == Признак::Старше    ? QStringLiteral("файл плана старше своей последней копии")
                        : признак == Признак::Оборваны ? QStringLiteral("в файле плана есть строки, оборванные посередине")
                                                      : QStringLiteral("его сохранение на месте не было закончено");
    return QStringLiteral("План \"%1\" может быть испорчен: %2. Так бывает, когда сохранение плана на месте было "
                       "прервано (программа или компьютер остановились во время записи): тогда в файле начало "
                       "нового плана соединено с концом прежнего.\n\n"
                       "Последняя копия плана \"%3\" в папке \"%4\" содержит план в том виде, в каком он был до "
                       "этого сохранения. Открыть копию? Файл плана останется как есть; чтобы заменить его копией, "
                       "сохраните открытую копию командой \"Сохранить как\" под именем плана.")
        .arg(QDir::toNativeSeparators(path), why, copy, QDir::toNativeSeparators(m_folder));
}

QString КопииПлана::вопросОНовомПлане(const QString& path, const QString& copy) const {
    return QStringLiteral("План \"%1\" изменен после прерванного сохранения: сохранение плана на месте было "
                          "прервано, но затем файл плана был записан целиком (например, другой программой) — он "
                          "читается без ошибок и записан позже, чем началось прерванное сохранение.\n\n"
                          "Последняя копия плана \"%2\" в папке \"%3\" содержит план в том виде, в каком он был до "
                          "прерванного сохранения, без более поздних изменений. Открыть копию? Файл плана останется "
                          "как есть; если сохранить копию под именем плана, более поздние изменения пропадут.")
        .arg(QDir::toNativeSeparators(path), copy, QDir::toNativeSeparators(m_folder));
}
